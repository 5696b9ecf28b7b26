/*
 * Keeps the input boxes of a camera panel consistent with each other and sends the resulting
 * camera, installation, lens and field-of-view records to the rest of the program. An edit arrives
 * in a slot, which notes the edited box in m_editingWidget, suspends the inputs with
 * disconnection(), derives the dependent values and writes them to the other boxes. A change of
 * lens or focal length goes through applyFocalLength() first and then recomputeTail(), which ends
 * in groupAndEmit(). The boxes themselves hold the numbers, in metric form, and
 * collectParameters() reads them back together with m_cameraItem and m_lensItem. Each
 * disconnection() needs one matching connection(), or the panel stops reacting to input.
 */
#include "VexmarWidget.h"
#include "ui_VexmarWidget.h"

#include "AdaptiveEdit.h"
#include "AdaptiveSBox.h"
#include "CameraPicDelegate.h"
#include "CameraPicLabel.h"
#include "CameraSelectWidget.h"
#include "DatabaseManager.h"
#include "FocalLengthText.h"
#include "LensCalculator.h"
#include "LensListItem.h"
#include "ShownText.h"
#include "TestedConnect.h"
#include "ThermalParaWidget.h"
#include "VerScrollBar.h"

#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QListWidgetItem>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QUuid>

#include <array>
#include <cmath>
#include <functional>

namespace {

// Two focal lengths closer than this count as equal. It decides whether a lens is fixed and widens
// the range tests, so that float rounding does not push a value out of a lens's own range.
const float kFixedLensTolerance = 0.0001f;
// Upper bound of the object height in metres for every kind but fish-eye, where the installation
// height is the bound instead.
const double kObjectHeightMaximum = 100.0;
// Longest focal length a bolt camera accepts, in millimetres. applyLensRanges() also uses it as
// the point at which the narrowest field of view is worked out, so the two ranges change together.
const double kBoltFocalMaximum = 200.0;
const double kBoltFovMaximum = 179.0;
// One degree in radians: std::tan takes radians, while the boxes and the lens data are in degrees.
const double kDegreeToRadian = 0.017453292519943295;
// Room the button's frame takes on each side of its text.
const int kCameraButtonPadding = 8;

// applyFocalLength() puts one of these two frames on the focal length box; the warning frame can
// appear for bolt cameras alone.
const char kNormalFocalStyle[] =
    "border-image:url(:/CommonSkin/SpinBox/Images/Public/Control/SpinBox/inputbox.png) 1px 1px "
    "1px 1px;";
const char kWarningFocalStyle[] =
    "border-image:url(:/CommonSkin/SpinBox/Images/Public/Control/SpinBox/inputbox_yellow.png) 1px "
    "1px 1px 1px;";

// Setting a style sheet styles the widget again even when it is unchanged.
void setStyleSheetIfNew(QWidget *widget, const QString &styleSheet)
{
    if (widget->styleSheet() != styleSheet)
        widget->setStyleSheet(styleSheet);
}

// A computed value that is not a number (a division by a zero angle in odd
// catalogue data) must not travel on in a record.
float finiteOr(double value, float fallback)
{
    // std::isfinite rejects infinities as well as NaN, so a division such as 10.0 / 0.0 also ends
    // in the fallback.
    return std::isfinite(value) ? static_cast<float>(value) : fallback;
}

// Whatever reached the boxes (a project file may hold anything), the records
// the panel sends carry numbers only.
void keepFinite(InstallationParameter &installation, CustomizedLensItem &lens,
                FieldOfViewParameter &fieldOfView)
{
    // Changes the caller's record in place. Finite values pass unchanged, negative ones included,
    // so the -1 that marks a missing fish-eye distance survives.
    const auto clean = [](float &value) {
        if (!std::isfinite(value))
            value = 0;
    };
    clean(installation.height);
    clean(installation.tilt);
    clean(lens.customizedFocalLength);
    clean(lens.customizedHorizontalFov);
    clean(lens.customizedVerticalFov);
    // Pointers let one loop repair the fields in place. A float field added to the record is
    // covered only once it is listed here as well.
    for (float *value :
         {&fieldOfView.blindDistance, &fieldOfView.objectDistance, &fieldOfView.objectHeight,
          &fieldOfView.objectWidth, &fieldOfView.lowerBoundary, &fieldOfView.detectionMaxDistance,
          &fieldOfView.recognitionMaxDistance, &fieldOfView.identificationMaxDistance,
          &fieldOfView.detectionMaxDistance2, &fieldOfView.recognitionMaxDistance2,
          &fieldOfView.identificationMaxDistance2, &fieldOfView.manMaxDetectDistance,
          &fieldOfView.carMaxDetectDistance, &fieldOfView.firePointWidth,
          &fieldOfView.firePointHeight, &fieldOfView.firePointMaxDistance,
          &fieldOfView.invasionRangeWidth, &fieldOfView.invasionRangeHeight,
          &fieldOfView.invasionRangeMaxDistance, &fieldOfView.foreignObjectWidth,
          &fieldOfView.foreignObjectHeight, &fieldOfView.foreignObjectMaxDistance,
          &fieldOfView.minFocusingDistance, &fieldOfView.eagleEyeBlindRadius})
        clean(*value);
}

// One input wired to a slot of the panel. The receiver is always the panel and is therefore not
// stored. The strings come from SIGNAL and SLOT, which yield literals, so the plain pointers stay
// valid after inputConnections() has returned.
struct InputConnection
{
    const QObject *sender;
    const char *signal;
    const char *slot;
};

// The input boxes whose changes drive the recomputation, in the order they are
// connected and disconnected together.
std::array<InputConnection, 8> inputConnections(const Ui::VexmarWidgetClass *ui)
{
    // Some boxes are heard through signalValueChanged and others through valueChanged;
    // disconnecting needs the very same string, which is why both directions read this table. The
    // array size must equal the number of entries: with too few, the last ones would hold null
    // pointers.
    return {{
        {ui->lensListWidget, SIGNAL(currentRowChanged(int)), SLOT(onLensModeChanged(int))},
        {ui->focalLengthSpinBox, SIGNAL(signalValueChanged(double)),
         SLOT(onFocalLengthChanged(double))},
        {ui->installationHeightSpinBox, SIGNAL(signalValueChanged(double)),
         SLOT(onInstallationHeightChanged(double))},
        {ui->cameraTiltSpinBox, SIGNAL(valueChanged(double)),
         SLOT(onInstallationTiltChanged(double))},
        {ui->hFovSpinBox, SIGNAL(valueChanged(double)), SLOT(onHFovChanged(double))},
        {ui->distanceSpinBox, SIGNAL(signalValueChanged(double)), SLOT(onDistanceChanged(double))},
        {ui->heightSpinBox, SIGNAL(signalValueChanged(double)),
         SLOT(onObjectHeightChanged(double))},
        {ui->widthSpinBox, SIGNAL(signalValueChanged(double)), SLOT(onObjectWidthChanged(double))},
    }};
}

// A form row: its label and its box, shown or hidden together.
void setRowShown(QWidget *label, QWidget *field, bool shown)
{
    if (shown) {
        label->show();
        field->show();
    } else {
        label->hide();
        field->hide();
    }
}

// Every kind's layout starts by hiding the sensor-ratio row and the two
// detection rows: no camera kind shows them.
void hideRatioAndDetectionRows(Ui::VexmarWidgetClass *ui)
{
    // Hidden boxes still carry data: writeBack() fills the two detection distances for a thermal
    // camera, and collectParameters() reads them back into the record.
    setRowShown(ui->sensorRtioLabel, ui->sensorRatioCbx, false);
    setRowShown(ui->manMaxDisLabel, ui->maxMaxDetectDisSpinBox, false);
    setRowShown(ui->carMaxDetectDisLabel, ui->carMaxDetectDisSpinBox, false);
}

// The rows that differ between camera kinds. The target-height row goes with
// the tilt and width rows but no kind offers it, so it stays hidden: showing
// it only to hide it again would lay the panel out twice on every pick.
void setKindRows(Ui::VexmarWidgetClass *ui, bool tiltAndWidth, bool minDistance)
{
    // Thermal cameras get all three of these rows, fish-eye cameras none, and the remaining kinds
    // tilt and width without the minimum distance.
    setRowShown(ui->cameraTiltLabel, ui->cameraTiltSpinBox, tiltAndWidth);
    setRowShown(ui->widthLabel, ui->widthSpinBox, tiltAndWidth);
    setRowShown(ui->minDistanceLabel, ui->minDistanceEdit, minDistance);
    setRowShown(ui->targetHeightLabel, ui->targetHeightSpinBox, false);
}

} // namespace

// The order matters. The thermal panel must exist before initUi() places it and links its tab
// order, and the catalogue must be read before initUi() hands it to the chooser. The first camera
// comes last, because applying it writes to boxes that initUi() has set up; the connection() call
// at its end is also what first wires the input boxes.
VexmarWidget::VexmarWidget(QWidget *parent)
    : korrin::Widget(parent)
    , ui(new Ui::VexmarWidgetClass)
{
    ui->setupUi(this);
    m_isChinese = CameraPicDelegate::languageValue() == 1 ? 1 : 0;
    m_thermalParaWidget = new ThermalParaWidget(this);

    Vexmar::DatabaseManager *database = Vexmar::DatabaseManager::instance();
    // If the database cannot be opened, nothing is read into the two lists; with no camera in them
    // the panel opens without applying one.
    if (database->init()) {
        database->cameraItems(m_cameraItems);
        database->lensItems(m_lensItems);
    }

    initUi();
    initConnection();

    if (!m_cameraItems.isEmpty()) {
        // applyCamera() does not touch the picture, so each caller updates it separately.
        applyCamera(m_cameraItems.first());
        updateCameraPicture(m_cameraItems.first());
    }
}

VexmarWidget::~VexmarWidget()
{
    // The form object is a plain struct and not a QObject, so it needs this delete. The widgets it
    // points to are children of the panel and go with it.
    delete ui;
}

// ---------------------------------------------------------------------------
// Pure helpers

bool VexmarWidget::isFixedLens(const LensItem &lens)
{
    // Both tests together mean that the two ends differ by less than the tolerance. A lens of 8 to
    // 8 mm passes; one of 2.8 to 12 mm fails the second test, as 2.8 is not above 11.9999.
    return lens.maxFocal + kFixedLensTolerance > lens.minFocal
           && lens.minFocal > lens.maxFocal - kFixedLensTolerance;
}

// Distance from the camera's foot to the point where the lower edge of the view meets the ground:
// the height divided by the tangent of the lower edge's angle below the horizon. With a height of
// 4 m, a tilt of 25 degrees and a vertical view of 40, the lower edge lies at 45 degrees and the
// result is 4 m. When that edge never meets the ground, the object distance stands in for the
// result.
float VexmarWidget::blindDistance(double installationHeight, double tilt, double verticalFov,
                                  float objectDistance)
{
    const double lowerEdge = tilt + verticalFov / 2.0;
    // Straight down or past the vertical: the camera sees its own foot.
    if (tilt >= 90 || lowerEdge > 90)
        return 0;
    // Along or above the horizon the lower edge never reaches the ground.
    if (lowerEdge <= 0)
        return objectDistance;
    const double slope = std::tan(lowerEdge * kDegreeToRadian);
    if (slope == 0)
        return objectDistance;
    return finiteOr(installationHeight / slope, objectDistance);
}

// Finds the focal length that gives the wanted horizontal view. Callers pass the present focal
// length as the fallback, so a view with no usable answer leaves the focal length as it is. The
// test is written as a negation so that NaN takes the fallback as well.
float VexmarWidget::focalLengthForHorizontalFov(const LensItem &lens, float hFov, float fallback)
{
    // A field of view of 0 (a scene width of 0 dragged in the side view) has
    // no focal length: the zoom formula would give a negative one.
    if (!(hFov > 0))
        return fallback;
    // Equal ends leave no range to interpolate over, so focal length and angle are taken as
    // inversely proportional: a 4 mm lens with 80 degrees needs 4 * 80 / 40 = 8 mm for 40 degrees.
    if (lens.minFocal == lens.maxFocal)
        return finiteOr(lens.minFocal * lens.hFovMinFocal / hFov, fallback);
    LensCalculator calculator;
    const float focal = finiteOr(calculator.focalLengthForFov(lens.minFocal, lens.hFovMinFocal,
                                                              lens.maxFocal, lens.hFovMaxFocal, hFov),
                                 fallback);
    // A zoom lens can still yield zero or a negative length for an angle far outside its data; no
    // lens has one, so the present value is kept.
    return focal > 0 ? focal : fallback;
}

// Builds the hint from metric focal lengths, whatever unit is shown. In metric, 4 to 12 reads
// "4.0-12.0mm", or "4-12mm" with short numbers; in the other system FocalLengthText does the
// formatting and shortNumbers has no effect. A fixed lens shows its lower end alone.
QString VexmarWidget::focalLengthToolTip(float minFocal, float maxFocal, bool fixedLens,
                                         MeasureSystem measureSystem, bool shortNumbers)
{
    const bool metric = measureSystem == Metric;
    const auto format = [metric, shortNumbers](float focal) {
        if (!metric)
            return FocalLengthText::number(focal, British);
        return shortNumbers ? QString::number(focal) : QString::number(focal, 'f', 1);
    };
    const QString unit = metric ? tr("mm") : tr("in");
    if (fixedLens)
        return tr("Focal length of selected lens:%1%2").arg(format(minFocal), unit);
    return tr("Focal length of selected lens:%1-%2%3").arg(format(minFocal), format(maxFocal), unit);
}

// Turns a camera's list of lens ids, separated by semicolons, into catalogue entries. The result
// follows the order of the id list and not that of the catalogue, and an id listed twice gives its
// lenses twice: "7;3;7" yields lens 7, lens 3, lens 7. Ids missing from the catalogue are skipped.
// Text that is not a number, an empty part included, is looked up as id 0.
QVector<LensItem> VexmarWidget::supportiveLenses(const QString &supportiveLens,
                                                 const QVector<LensItem> &lensItems)
{
    // Catalogue positions by id, so a long id list costs no scan per id.
    QHash<int, QVector<int>> positionsById;
    for (int i = 0; i < lensItems.size(); ++i)
        positionsById[lensItems.at(i).id].append(i);
    QVector<LensItem> lenses;
    const QStringList parts = supportiveLens.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    for (const QString &part : parts) {
        const auto found = positionsById.constFind(part.toInt());
        if (found == positionsById.constEnd())
            continue;
        // Several catalogue entries may share an id; all of them are taken, in catalogue order.
        for (int position : found.value())
            lenses.append(lensItems.at(position));
    }
    return lenses;
}

// ---------------------------------------------------------------------------
// Form, state and wiring

void VexmarWidget::initUi()
{
    setStyleSheet(QStringLiteral("korrin::Widget{width:272px;};"));
    ui->selectCameraBtn->setCursor(Qt::PointingHandCursor);
    ui->lensModeLabel->hide();
    ui->lensModeCbx->hide();
    ui->lensListWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->sensorFormatEdit->setEnabled(false);
    // The vertical view is a result of the focal length. The box has no entry in
    // inputConnections(), so a typed value would drive nothing.
    ui->vFovSpinBox->setEnabled(false);

    // No range is set here, since it depends on the lens and comes from applyLensRanges(). The
    // focal length box uses unit type 2, while the length boxes below use 1.
    AdaptiveSBox *focal = ui->focalLengthSpinBox;
    focal->setMeasureSystem(m_measureSystem);
    focal->setUnitType(2);
    focal->setDecimals(FocalLengthText::decimals(m_measureSystem));
    focal->setSingleStep(0.1);

    // Lengths in metres, one decimal; bounds first so that they show at once.
    const auto setUpLength = [this](AdaptiveSBox *box, std::optional<double> value, double minimum,
                                    double maximum) {
        box->setMeasureSystem(m_measureSystem);
        box->setUnitType(1);
        box->setDecimals(1);
        box->setSingleStep(0.1);
        box->setMetricMinimum(minimum);
        box->setMetricMaximum(maximum);
        // The value is written even when it stays the same, so that the new bounds apply to it.
        // The width box passes no start value because recomputeTail() derives the width from the
        // distance and the view.
        box->setMetricValue(value ? *value : box->metricValue());
    };
    setUpLength(ui->installationHeightSpinBox, 4.0, 0, 50);

    ui->cameraTiltSpinBox->setDecimals(1);
    ui->cameraTiltSpinBox->setRange(-180, 180);
    ui->cameraTiltSpinBox->setContextMenuPolicy(Qt::NoContextMenu);
    ui->hFovSpinBox->setContextMenuPolicy(Qt::NoContextMenu);
    ui->vFovSpinBox->setContextMenuPolicy(Qt::NoContextMenu);

    setUpLength(ui->distanceSpinBox, 10.0, 0, 10000);
    setUpLength(ui->heightSpinBox, 2.0, 0, kObjectHeightMaximum);
    setUpLength(ui->widthSpinBox, std::nullopt, 0, 10000);
    setUpLength(ui->targetHeightSpinBox, 2.0, 0, 999999.0);

    ui->objectTypeLabel->hide();
    ui->objectTypeCbx->hide();

    ui->boundarySpinBox->setMetricMinimum(0);
    ui->boundarySpinBox->setMetricMaximum(100);
    ui->boundarySpinBox->setMetricValue(0);
    ui->boundarySpinBox->hide();
    ui->boundaryLabel->hide();

    ui->minDistanceEdit->setEnabled(false);

    ui->thermalParaLayout->addWidget(m_thermalParaWidget);
    ui->thermalParaLayout->addItem(
        new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // This call switches units without appending to the captions; appending happens once, when
    // setMeasureSystem() passes the system on.
    m_thermalParaWidget->changeMeasureSystem(m_measureSystem);

    setTabOrders();

    m_cameraSelectWidget = new CameraSelectWidget(this);
    m_cameraSelectWidget->setCameraAndLensItems(m_cameraItems, m_lensItems);
    // The chooser gets the same tolerance that rebuildBoltLensRows() uses, so both judge by one
    // value whether a lens fits a focal length.
    m_cameraSelectWidget->setFocalTolerance(m_focalTolerance);

    ui->scrollArea->setVerticalScrollBar(new korrin::VerScrollBar(this));
    ui->scrollArea->setStyleSheet(QStringLiteral("background-color: #f0f0f0;"));
    // Must come before initConnection(), which connects to the list's vertical scroll bar:
    // replacing the bar afterwards would delete the connected one, and scrolling would no longer
    // create row widgets.
    ui->lensListWidget->setVerticalScrollBar(new korrin::VerScrollBar(this));
    ui->lensListWidget->setStyleSheet(
        QStringLiteral("QListWidget:item:selected{background-color:#CCE9EF;}"));

    const QList<QLabel *> labels = {ui->m_basicLabel,       ui->resolutionLabel,
                                    ui->sensorFormatLabel,  ui->sensorRtioLabel,
                                    ui->focusLengthLabel,   ui->instalHeightLabel,
                                    ui->cameraTiltLabel,    ui->m_viewLabel,
                                    ui->horizontalLabel,    ui->verticalLabel,
                                    ui->m_fieldLabel,       ui->distanceLabel,
                                    ui->heightLabel,        ui->widthLabel,
                                    ui->minDistanceLabel};
    // Taken while the captions are still bare: setMeasureSystem() adds the unit later, so these
    // hints carry none and need no change when the unit system does.
    for (QLabel *label : labels)
        label->setToolTip(label->text());
    const QList<QAbstractSpinBox *> boxes = {ui->installationHeightSpinBox, ui->cameraTiltSpinBox,
                                             ui->hFovSpinBox, ui->vFovSpinBox,
                                             ui->distanceSpinBox, ui->widthSpinBox};
    for (QAbstractSpinBox *box : boxes)
        box->setToolTip(box->text());
    ui->selectCameraBtn->setToolTip(ui->selectCameraBtn->text());
    ui->sensorFormatEdit->setToolTip(ui->sensorFormatEdit->text());
    ui->minDistanceEdit->setToolTip(ui->minDistanceEdit->text());
    ui->addBtn->setToolTip(ui->addBtn->text());
    ui->saveChangesBtn->setToolTip(ui->saveChangesBtn->text());
}

void VexmarWidget::setTabOrders()
{
    const QList<QWidget *> chain = {
        ui->selectCameraBtn,        ui->lensListWidget,        ui->resolutionCbx,
        ui->sensorFormatEdit,       ui->sensorRatioCbx,        ui->focalLengthSpinBox,
        ui->installationHeightSpinBox, ui->cameraTiltSpinBox,  ui->hFovSpinBox,
        ui->vFovSpinBox,            ui->distanceSpinBox,       ui->heightSpinBox,
        ui->widthSpinBox,           ui->targetHeightSpinBox,   ui->objectTypeCbx,
        ui->boundarySpinBox,        ui->minDistanceEdit,       ui->maxMaxDetectDisSpinBox,
        ui->carMaxDetectDisSpinBox, m_thermalParaWidget->firstTabWidget()};
    // Each call places one widget directly behind another, so the pairs have to be linked from
    // front to back. The chain ends at the first field of the thermal panel, which then continues
    // with its own fields.
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
    m_thermalParaWidget->setTabOrders();
    setTabOrder(ui->addBtn, ui->saveChangesBtn);
}

void VexmarWidget::initConnection()
{
    // These connections last as long as the panel. disconnection() covers just the table in
    // inputConnections(), so the buttons and the preview-only boxes keep working while the inputs
    // are suspended.
    VX_CONNECT(ui->selectCameraBtn, SIGNAL(clicked()), this, SLOT(onShowCameraSelectWidget()));
    VX_CONNECT(ui->addBtn, SIGNAL(clicked()), this, SLOT(onAddCamera()));
    VX_CONNECT(ui->saveChangesBtn, SIGNAL(clicked()), this, SLOT(onSaveChanges()));
    VX_CONNECT(ui->targetHeightSpinBox, SIGNAL(signalValueChanged(double)), this,
               SLOT(onTargetObjectHeightChanged(double)));
    VX_CONNECT(ui->objectTypeCbx, SIGNAL(currentIndexChanged(int)), this,
               SLOT(onObjectTypeChanged(int)));
    // Lens rows get their widgets as they come into view.
    VX_CONNECT(ui->lensListWidget->verticalScrollBar(), SIGNAL(valueChanged(int)), this,
               SLOT(createVisibleLensRowWidgets()));
    ui->lensListWidget->viewport()->installEventFilter(this);
}

bool VexmarWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Rows also come into view without any scrolling, when the list is first shown or grows; the
    // scroll bar's signal would miss both cases.
    if (watched == ui->lensListWidget->viewport()
        && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
        createVisibleLensRowWidgets();
    // The event is passed on and never consumed here, so the list still handles its own showing
    // and resizing.
    return korrin::Widget::eventFilter(watched, event);
}

// Ends one suspension; the inputs are wired again when the outermost one ends. If a slot that
// suspends is called while applyCamera() has already done so, the depth runs 1, 2, 1, 0 and the
// boxes stay silent until applyCamera() is done. An extra call at depth 0 does not go negative,
// and m_inputConnected prevents a second set of connections, which would run each slot twice per
// change.
void VexmarWidget::connection()
{
    if (m_inputSuspendDepth > 0)
        --m_inputSuspendDepth;
    if (m_inputSuspendDepth > 0 || m_inputConnected)
        return;
    for (const InputConnection &input : inputConnections(ui))
        VX_CONNECT(input.sender, input.signal, this, input.slot);
    m_inputConnected = true;
}

// Silences the inputs so that values written by the code are not taken for edits, which would
// start further recomputations. The depth rises even when the inputs are already disconnected,
// because each caller will make its own connection() call.
void VexmarWidget::disconnection()
{
    ++m_inputSuspendDepth;
    if (!m_inputConnected)
        return;
    for (const InputConnection &input : inputConnections(ui))
        disconnect(input.sender, input.signal, this, input.slot);
    m_inputConnected = false;
}

// Each of the three layout methods sets the rows, the thermal panel and the ratio picture, so
// switching from any kind to any other leaves nothing of the former layout behind.
void VexmarWidget::setThermalLayout()
{
    hideRatioAndDetectionRows(ui);
    setKindRows(ui, true, true);
    emit signalShowRatioImage(ThermalRatio);
    m_thermalParaWidget->show();
}

void VexmarWidget::setFishEyeLayout()
{
    hideRatioAndDetectionRows(ui);
    m_thermalParaWidget->hide();
    setKindRows(ui, false, false);
    emit signalHideRatioImage();
}

void VexmarWidget::setCommonLayout()
{
    hideRatioAndDetectionRows(ui);
    m_thermalParaWidget->hide();
    setKindRows(ui, true, false);
    emit signalShowRatioImage(CommonRatio);
}

// Appends to the caption texts, so a second call would add a second unit; later switches go
// through onChangeUnitSystem(), which replaces it. The panel's own boxes are not switched here.
void VexmarWidget::setMeasureSystem(MeasureSystem measureSystem)
{
    m_measureSystem = measureSystem;
    const bool metric = measureSystem == Metric;
    const QString lengthSuffix = metric ? tr("(m):") : tr("(ft):");
    const QString focalSuffix = metric ? tr("(mm):") : tr("(in):");

    ui->focusLengthLabel->setText(ui->focusLengthLabel->text() + focalSuffix);
    const QList<QLabel *> lengthLabels = {
        ui->instalHeightLabel, ui->distanceLabel,    ui->heightLabel,
        ui->widthLabel,        ui->targetHeightLabel, ui->boundaryLabel,
        ui->minDistanceLabel,  ui->manMaxDisLabel,   ui->carMaxDetectDisLabel};
    for (QLabel *label : lengthLabels)
        label->setText(label->text() + lengthSuffix);

    m_thermalParaWidget->setMeasureSystem(measureSystem);
    m_cameraSelectWidget->setMeasureSystem(measureSystem);
}

// ---------------------------------------------------------------------------
// Field-of-view collection

void VexmarWidget::collectParameters(CameraItem &camera, InstallationParameter &installation,
                                     CustomizedLensItem &lens, FieldOfViewParameter &fieldOfView)
{
    // Builds the records from what the boxes hold right now, so it has to run after the
    // write-backs. metricValue() gives metres and millimetres whatever unit is shown. Of the
    // camera argument only the kind is used; the pixel data come from m_cameraItem.
    const float height = ui->installationHeightSpinBox->metricValue();
    const float tilt = ui->cameraTiltSpinBox->value();
    const float focal = ui->focalLengthSpinBox->metricValue();
    const float hFov = ui->hFovSpinBox->value();
    const float vFov = ui->vFovSpinBox->value();

    installation.height = height;
    installation.tilt = tilt;

    // The record keeps the whole catalogue lens beside the values in use.
    // onShowCameraListItemPara() falls back on that copy when the lens is not among the rows.
    lens.lensId = m_lensItem.id;
    lens.lens = m_lensItem;
    lens.lensModel = m_lensItem.model;
    lens.lensType = m_lensItem.lensType;
    lens.customizedFocalLength = focal;
    lens.customizedHorizontalFov = hFov;
    lens.customizedVerticalFov = vFov;

    fieldOfView.objectDistance = ui->distanceSpinBox->metricValue();
    fieldOfView.objectHeight = ui->heightSpinBox->metricValue();
    fieldOfView.objectWidth = ui->widthSpinBox->metricValue();
    fieldOfView.lowerBoundary = ui->boundarySpinBox->metricValue();
    fieldOfView.manMaxDetectDistance = ui->maxMaxDetectDisSpinBox->metricValue();
    fieldOfView.carMaxDetectDistance = ui->carMaxDetectDisSpinBox->metricValue();

    LensCalculator calculator;
    const float pixelSize = m_cameraItem.pixelSize;
    const int vPixel = m_cameraItem.vPixel;
    // Required pixel densities for detection, recognition and identification, in that order. Every
    // branch below fills nearDistances in the same order, since the index alone links a distance
    // to its field.
    const int densities[3] = {30, 250, 500};
    float nearDistances[3] = {0, 0, 0};

    switch (camera.shapeId) {
    case ThermalCamera:
        // Thermal distances depend on the focal length and the pixel size alone; the density table
        // is not used for them.
        nearDistances[0] = finiteOr(calculator.manDetectionMaxDistance(focal, pixelSize), 0);
        nearDistances[1] = finiteOr(calculator.manRecognitionMaxDistance(focal, pixelSize), 0);
        nearDistances[2] = finiteOr(calculator.manIdentificationMaxDistance(focal, pixelSize), 0);
        break;
    case BoltCamera:
        for (int i = 0; i < 3; ++i)
            nearDistances[i] = finiteOr(
                calculator.groundDistanceForPixelDensity(densities[i], pixelSize, focal, height), 0);
        break;
    case FishEyeCamera: {
        // A fish-eye camera has a near and a far distance for each density. Here -1 marks a
        // distance that does not exist, where the other kinds use 0. The far values go into fields
        // of their own, which no other branch fills.
        float farDistances[3] = {-1, -1, -1};
        for (int i = 0; i < 3; ++i) {
            // Without pixels the density is never reached.
            if (vPixel <= 0) {
                nearDistances[i] = -1;
                continue;
            }
            const FishEyeDistancePair pair = calculator.fishEyeDistancesForPixelDensity(
                densities[i], vPixel, height, fieldOfView.objectHeight);
            nearDistances[i] = finiteOr(pair.nearDistance, -1);
            farDistances[i] = finiteOr(pair.farDistance, -1);
        }
        fieldOfView.detectionMaxDistance2 = farDistances[0];
        fieldOfView.recognitionMaxDistance2 = farDistances[1];
        fieldOfView.identificationMaxDistance2 = farDistances[2];
        break;
    }
    default:
        for (int i = 0; i < 3; ++i)
            nearDistances[i] =
                finiteOr(calculator.distanceForPixelDensity(densities[i], vPixel, vFov), 0);
        // The blind radius is 0.4 times the mounting height, so a camera at 10 m gets 4 m.
        if (camera.shapeId == EagleEyeCamera)
            fieldOfView.eagleEyeBlindRadius =
                float(ui->installationHeightSpinBox->metricValue() * 0.4);
        break;
    }
    fieldOfView.detectionMaxDistance = nearDistances[0];
    fieldOfView.recognitionMaxDistance = nearDistances[1];
    fieldOfView.identificationMaxDistance = nearDistances[2];

    // The panel adds the target sizes and distances to the record. This has to precede
    // keepFinite(), so that its numbers are checked too.
    if (camera.shapeId == ThermalCamera)
        m_thermalParaWidget->fillFieldOfViewParameter(fieldOfView);

    // From the boxes' own values: a float copy of 5.3 m or 1.1 degrees moves
    // the result by a float step.
    fieldOfView.blindDistance =
        blindDistance(ui->installationHeightSpinBox->metricValue(), ui->cameraTiltSpinBox->value(),
                      ui->vFovSpinBox->value(), fieldOfView.objectDistance);
    keepFinite(installation, lens, fieldOfView);
}

CameraAndLensGroup VexmarWidget::collectGroup()
{
    // The group number is not filled in here: onAddCamera() and onSaveChanges() set it themselves,
    // each from a different counter.
    CameraAndLensGroup group;
    group.cameraItem = m_cameraItem;
    collectParameters(group.cameraItem, group.installationParameter, group.lensItem,
                      group.fieldOfViewParameter);
    group.id = m_currentGroupId;
    return group;
}

void VexmarWidget::emitInitialParameters()
{
    // Sends the present state without changing it. What the constructor emitted for the first
    // camera went out before the panel's owner could connect to anything. A single group is
    // collected for all the signals, so their receivers get the same numbers.
    const CameraAndLensGroup group = collectGroup();
    emit signalCameraModelChanged(group.cameraItem, group.installationParameter, group.lensItem,
                                  group.fieldOfViewParameter);
    emit signalParaChangedToMap(group);
    emit signalSetPixelDensity(group);
    emit signalSendCameraAndLensGroupInfo(group);
    emit signalShowRatioImage(group.cameraItem.shapeId == ThermalCamera ? ThermalRatio
                                                                        : CommonRatio);
}

// ---------------------------------------------------------------------------
// Applying a camera

void VexmarWidget::applyCamera(const CameraItem &camera)
{
    // Makes the given camera current and works through everything that depends on it: captions,
    // lens rows, layout, ranges, focal length and geometry. m_cameraItem is set first because
    // fillLensList() and collectParameters() read it.
    disconnection();
    m_cameraItem = camera;
    showCameraInfo(camera);
    m_supportiveLensItems = supportiveLenses(camera.supportiveLens, m_lensItems);
    fillLensList(m_supportiveLensItems);

    if (camera.shapeId == ThermalCamera) {
        setThermalLayout();
        emit signalSetSensorRatio(camera.sensorRatio);
        // Set by onShowCameraSelectWidget() when the pick crosses between thermal and non-thermal.
        // Only then are height and distance reset, here to 10 m and 40 m and below to 4 m and 10
        // m; between cameras on the same side the user's values stay.
        if (m_cameraKindChanged) {
            ui->installationHeightSpinBox->setMetricValue(10.0);
            ui->distanceSpinBox->setMetricValue(40.0);
        }
        selectThermalLensRow();
        setObjectHeightMaximum(kObjectHeightMaximum);
    } else {
        if (m_cameraKindChanged) {
            ui->installationHeightSpinBox->setMetricValue(4.0);
            ui->distanceSpinBox->setMetricValue(10.0);
        }
        if (!m_supportiveLensItems.isEmpty()) {
            m_lensItem = m_supportiveLensItems.first();
            m_lensModel = m_lensItem.model;
            // The lens is already chosen; this merely marks the first row with its model. Other
            // rows may carry the same model, so the search stops at one.
            for (int row = 0; row < ui->lensListWidget->count(); ++row) {
                if (lensOfRow(row).model == m_lensModel) {
                    ui->lensListWidget->setCurrentRow(row);
                    break;
                }
            }
        }
        if (camera.shapeId == FishEyeCamera) {
            setFishEyeLayout();
            const double height = ui->installationHeightSpinBox->metricValue();
            // The object may not be taller than the camera is mounted. With the camera at 4 m and
            // an object of 6 m, the object drops to 4 m. The slot is called by hand because the
            // inputs are suspended and the box's change reaches nobody; its own suspension nests
            // inside this one.
            if (ui->heightSpinBox->metricValue() > height) {
                ui->heightSpinBox->setMetricValue(height);
                onObjectHeightChanged(height);
            }
            setObjectHeightMaximum(height);
            emit signalSetClosePixelDensityVisible(false);
        } else {
            setCommonLayout();
            // A fish-eye camera shown before capped the object height.
            setObjectHeightMaximum(kObjectHeightMaximum);
            emit signalSetClosePixelDensityVisible(true);
        }
    }

    // Ranges come before values: an angle written to a box is held to the range then in force, and
    // that would still be the previous lens's. The new lens starts at its shortest focal length,
    // which gives its widest view.
    applyLensRanges();
    applyFocalLength(m_lensItem, m_lensItem.minFocal);

    // Runs after applyFocalLength(), because the width and the tilt are computed from the angles
    // it has just written.
    recomputeTail(ui->hFovSpinBox->value());
    connection();

    // Collected after recomputeTail(), so the record carries the width and tilt just written back
    // and not those of the previous camera.
    CameraItem cameraItem = m_cameraItem;
    InstallationParameter installation;
    CustomizedLensItem lens;
    FieldOfViewParameter fieldOfView;
    collectParameters(cameraItem, installation, lens, fieldOfView);
    emit signalCameraModelChanged(cameraItem, installation, lens, fieldOfView);
}

void VexmarWidget::showCameraInfo(const CameraItem &camera)
{
    // The text is measured with this very font further down; bold letters are wider, so metrics of
    // the former font would let the text run past the button.
    QFont font = ui->selectCameraBtn->font();
    font.setUnderline(true);
    font.setBold(true);
    ui->selectCameraBtn->setFont(font);
    // Catalogue texts of any length keep the panel's width: the button ends
    // inside the 290-pixel left column, so its text is cut to what it shows.
    const QFontMetrics metrics(font);
    // Padding is taken off both sides: a button 200 pixels wide leaves 184 for the text.
    const int textWidth = ui->selectCameraBtn->width() - 2 * kCameraButtonPadding;
    ui->selectCameraBtn->setText(metrics.elidedText(
        CameraSelectWidget::elidedEntry(tr("%1").arg(ShownText::head(camera.model)), metrics), Qt::ElideRight,
        textWidth));
    // Its own sheet wins over the skin's, so it carries its focus ring itself.
    setStyleSheetIfNew(ui->selectCameraBtn,
                       QStringLiteral("QPushButton{border:2px solid transparent; background-color:transparent;}"
                                      "QPushButton:focus{border-color:#1f6fc8;}"));

    // Just the shown text may be shortened; the full resolution is kept as the entry's data.
    // Clearing first leaves this camera's resolution as the single entry.
    ui->resolutionCbx->clear();
    ui->resolutionCbx->addItem(
        CameraSelectWidget::elidedEntry(camera.resolution, QFontMetrics(ui->resolutionCbx->font())),
        camera.resolution);

    const bool thermal = camera.shapeId == ThermalCamera;
    ui->sensorFormatLabel->setVisible(!thermal);
    ui->sensorFormatEdit->setVisible(!thermal);
    if (!thermal) {
        ui->sensorFormatEdit->setText(tr("%1").arg(ShownText::head(camera.sensorSize)));
        // A text wider than the box shows its start.
        ui->sensorFormatEdit->setCursorPosition(0);
    }
}

// In one step: removing rows one by one makes the view rescan every row
// widget on each removal, which freezes the panel for a camera with
// thousands of lenses.
void VexmarWidget::removeLensRows()
{
    QListWidget *list = ui->lensListWidget;
    // Collected before clear(), since the rows can no longer be asked for their widgets
    // afterwards. Rows that never came into view contribute null pointers, which qDeleteAll()
    // passes over harmlessly.
    QVector<QWidget *> rowWidgets;
    rowWidgets.reserve(list->count());
    for (int row = 0; row < list->count(); ++row)
        rowWidgets.append(list->itemWidget(list->item(row)));
    list->clear();
    // In the order they were made, each is found first among its siblings.
    qDeleteAll(rowWidgets);
}

// The row's widget is made when the row comes into view: a camera may list
// thousands of lenses, and making a widget for each takes about a second.
void VexmarWidget::appendLensRow(const LensItem &lens)
{
    QListWidget *list = ui->lensListWidget;
    list->addItem(QString());
    QListWidgetItem *item = list->item(list->count() - 1);
    // The row's data is where the lens is stored; lensOfRow() and the row widget both read it from
    // here.
    item->setData(Qt::UserRole, QVariant::fromValue(lens));
    // A fixed size lets the view compute its scroll range and the rows in sight before any row
    // widget exists.
    item->setSizeHint(QSize(50, 50));
}

// Rows that already show these lenses keep their widgets: picking cameras
// that take the same lenses makes none again. They are left as new rows
// are, with none current and the first in view.
void VexmarWidget::showLensRows(const QVector<LensItem> &lenses)
{
    QListWidget *list = ui->lensListWidget;
    // The rows count as the same only if number, order and content all match. Whichever path
    // follows may change the current row, so every caller suspends the inputs first; otherwise
    // onLensModeChanged() would run in the middle of its work.
    bool same = list->count() == lenses.size();
    for (int row = 0; same && row < lenses.size(); ++row)
        same = lensOfRow(row) == lenses.at(row);
    if (same) {
        list->setCurrentRow(-1);
        list->scrollToTop();
        return;
    }
    removeLensRows();
    for (const LensItem &lens : lenses)
        appendLensRow(lens);
}

void VexmarWidget::createVisibleLensRowWidgets()
{
    // Gives widgets to the rows inside the viewport that have none yet. While the list is hidden
    // it does nothing, because the viewport's Show event calls it again later.
    QListWidget *list = ui->lensListWidget;
    if (m_lensRowWidgetsHeld || list->count() == 0 || !list->isVisible())
        return;
    const QRect area = list->viewport()->rect();
    const QModelIndex top = list->indexAt(area.topLeft());
    // Starts at the row under the top left corner and stops at the first row below the lower edge.
    // With rows 50 pixels high, no spacing and a viewport of 200 pixels scrolled to the top, rows
    // 0 to 3 are handled; row 4 begins at 200, past the bottom at 199, and ends the loop.
    for (int row = top.isValid() ? top.row() : 0; row < list->count(); ++row) {
        QListWidgetItem *item = list->item(row);
        const QRect rect = list->visualItemRect(item);
        if (rect.top() > area.bottom())
            break;
        // Rows that already have their widget are skipped, so calling this on each scroll step
        // repeats no work.
        if (rect.bottom() < area.top() || list->itemWidget(item))
            continue;
        auto *rowWidget = new LensListItem(this);
        rowWidget->setLensItem(item->data(Qt::UserRole).value<LensItem>());
        rowWidget->setMeasureSystem(m_measureSystem);
        list->setItemWidget(item, rowWidget);
    }
}

LensItem VexmarWidget::lensOfRow(int row) const
{
    QListWidgetItem *item = ui->lensListWidget->item(row);
    // A row number outside the list, -1 included, has no item and yields an empty lens.
    return item ? item->data(Qt::UserRole).value<LensItem>() : LensItem();
}

void VexmarWidget::fillLensList(QVector<LensItem> lenses)
{
    showLensRows(lenses);
    createVisibleLensRowWidgets();

    // The list is offered to the user for bolt cameras. Other kinds keep their rows hidden, and
    // applyCamera() and selectThermalLensRow() still look up lenses in them. With no rows at all,
    // the visibility stays as it was.
    if (ui->lensListWidget->count() > 0) {
        const bool bolt = m_cameraItem.shapeId == BoltCamera;
        ui->lensModelLabel->setVisible(bolt);
        ui->lensListWidget->setVisible(bolt);
    }
}

void VexmarWidget::selectThermalLensRow()
{
    // A single lens is taken as it is, without marking its row. Among several, the first whose
    // model contains the thermal name wins; if none does, m_lensItem is left unchanged. The name
    // is translated, so the catalogue's models have to carry it in the panel's language to be
    // found.
    QListWidget *list = ui->lensListWidget;
    if (list->count() == 1) {
        m_lensItem = lensOfRow(0);
        return;
    }
    const QString thermalLens = tr("Thermal Lens");
    for (int row = 0; row < list->count(); ++row) {
        const LensItem lens = lensOfRow(row);
        if (lens.model.contains(thermalLens)) {
            list->setCurrentRow(row);
            m_lensItem = lens;
            return;
        }
    }
}

void VexmarWidget::updateCameraPicture(const CameraItem &camera)
{
    const QString path = CameraPicDelegate::cameraPicturePath(camera.cameraPic, camera.shapeId,
                                                              camera.cameraType, m_isChinese);
    // Without a picture file the one shown before stays in place.
    if (path.isEmpty() || !QFile::exists(path))
        return;
    ui->label->setPicture(QPixmap(path));
    ui->label->update();
}

// Focal and field-of-view ranges of the current lens; a bolt camera takes any
// lens up to 200 mm and 179 degrees.
void VexmarWidget::applyLensRanges()
{
    const LensItem &lens = m_lensItem;
    AdaptiveSBox *focal = ui->focalLengthSpinBox;
    if (shape() != BoltCamera) {
        focal->setMetricMaximum(lens.maxFocal);
        focal->setMetricMinimum(lens.minFocal);
        // The widest view belongs to the shortest focal length, so the box's maximum comes from
        // the minFocal end. A lens of 2.8 to 12 mm with 100 and 30 degrees gives a box from 30 to
        // 100.
        ui->hFovSpinBox->setMaximum(lens.hFovMinFocal);
        ui->hFovSpinBox->setMinimum(lens.hFovMaxFocal);
        ui->vFovSpinBox->setMaximum(lens.vFovMinFocal);
        ui->vFovSpinBox->setMinimum(lens.vFovMaxFocal);
        // A fixed lens leaves nothing to choose, so neither the focal length nor the horizontal
        // view can be edited.
        const bool fixed = isFixedLens(lens);
        focal->setEnabled(!fixed);
        ui->hFovSpinBox->setEnabled(!fixed);
    } else {
        LensCalculator calculator;
        // Lens data whose field of view does not shrink with the focal length
        // gives no limit; the box then keeps the whole bolt range.
        float hLimit = calculator.focalLengthForMaxFov(lens.minFocal, lens.hFovMinFocal,
                                                       lens.maxFocal, lens.hFovMaxFocal);
        // Written as a negation so that NaN, for which every comparison is false, becomes 0 just
        // as a negative limit does.
        if (!(hLimit >= 0))
            hLimit = 0;
        ui->hFovSpinBox->setMaximum(kBoltFovMaximum);
        float vLimit = calculator.focalLengthForMaxFov(lens.minFocal, lens.vFovMinFocal,
                                                       lens.maxFocal, lens.vFovMaxFocal);
        if (!(vLimit >= 0))
            vLimit = 0;
        // The longer of the two limits applies, as a shorter focal length would open one of the
        // two views too far: limits of 1.5 and 2.1 mm let the box start at 2.1.
        focal->setMetricMinimum(vLimit > hLimit ? vLimit : hLimit);
        focal->setMetricMaximum(kBoltFocalMaximum);

        // The narrowest view is the one at the longest focal length allowed. A fixed 8 mm lens
        // with 40 degrees gets 8 * 40 / 200 = 1.6 degrees.
        float hFovMinimum;
        if (lens.minFocal == lens.maxFocal) {
            // A fixed lens has no zoom line; its field of view at 200 mm comes
            // from the same inverse proportion the focal length step uses, so
            // the box cannot reach 0 degrees.
            hFovMinimum = finiteOr(lens.maxFocal * lens.hFovMaxFocal / kBoltFocalMaximum, 0);
        } else {
            hFovMinimum = calculator.fovAtFocalLength(lens.minFocal, lens.hFovMinFocal,
                                                      lens.maxFocal, lens.hFovMaxFocal,
                                                      kBoltFocalMaximum);
        }
        ui->hFovSpinBox->setMinimum(finiteOr(hFovMinimum, 0));
        focal->setEnabled(true);
        ui->hFovSpinBox->setEnabled(true);
        ui->vFovSpinBox->setMaximum(kBoltFovMaximum);
        ui->vFovSpinBox->setMinimum(1);
    }
    // Both boxes show results and cannot be typed into. The width can still change by a drag in
    // the side view, which reaches the box through onObjectWidthChangedInView().
    ui->vFovSpinBox->setEnabled(false);
    ui->widthSpinBox->setEnabled(false);
}

// The stored bound shows from the box's next refresh; rewrite the value so
// the new range is in force now.
void VexmarWidget::setObjectHeightMaximum(double maximum)
{
    ui->heightSpinBox->setMetricMaximum(maximum);
    ui->heightSpinBox->setMetricValue(ui->heightSpinBox->metricValue());
}

// ---------------------------------------------------------------------------
// Recomputation steps

void VexmarWidget::applyFocalLength(LensItem lens, float focalLength)
{
    // Writes the focal length and the two view angles that follow from it, leaving out the box
    // being edited. The angles come from the lens passed in, while m_lensItem decides whether it
    // counts as fixed. The mark for the edited box is cleared at the end, so a caller that still
    // needs it must set it again.
    const bool fixed = isFixedLens(m_lensItem);
    AdaptiveSBox *focal = ui->focalLengthSpinBox;
    // Rewriting the box the user is typing in would replace the text under the cursor.
    if (m_editingWidget != focal)
        focal->setMetricValue(focalLength);

    // For a bolt camera the frame warns when the focal length lies outside the current lens's
    // range or when no row is marked. With a fixed 8 mm lens, 10 mm gives the warning frame. Other
    // kinds always get the normal one.
    bool normalStyle = true;
    if (shape() == BoltCamera) {
        normalStyle = m_lensItem.minFocal - kFixedLensTolerance < focalLength
                      && focalLength < m_lensItem.maxFocal + kFixedLensTolerance
                      && ui->lensListWidget->currentItem() != nullptr;
    }
    setStyleSheetIfNew(focal, QString::fromLatin1(normalStyle ? kNormalFocalStyle : kWarningFocalStyle));
    // The ends of the range are stored on the box because onChangeUnitSystem() reads them back to
    // rebuild the hint in the new unit.
    focal->setUserData(QVariant(lens.minFocal), 0);
    focal->setUserData(QVariant(lens.maxFocal), 1);
    focal->setToolTip(focalLengthToolTip(lens.minFocal, lens.maxFocal, fixed, m_measureSystem, false));

    // Comes after the focal length has been written, since updateThermalDistances() reads it from
    // the box.
    if (shape() == ThermalCamera)
        updateThermalDistances();

    float hFov = 0;
    float vFov = 0;
    // A bolt camera may be given a focal length its fixed lens does not have, so the angles are
    // scaled inversely: 8 mm with 40 degrees becomes 8 * 40 / 10 = 32 degrees at 10 mm. A focal
    // length of 0 or less has no such angle, and the boxes keep what they show.
    if (shape() == BoltCamera && fixed) {
        if (!(focalLength > 0))
            return;
        hFov = lens.maxFocal * lens.hFovMaxFocal / focalLength;
        vFov = lens.maxFocal * lens.vFovMaxFocal / focalLength;
    } else if (fixed) {
        // On other kinds a fixed lens never leaves its focal length, so the catalogue angles are
        // used without any computing.
        hFov = lens.hFovMinFocal;
        vFov = lens.vFovMinFocal;
    } else {
        LensCalculator calculator;
        hFov = calculator.fovAtFocalLength(lens.minFocal, lens.hFovMinFocal, lens.maxFocal,
                                           lens.hFovMaxFocal, focalLength);
        vFov = calculator.fovAtFocalLength(lens.minFocal, lens.vFovMinFocal, lens.maxFocal,
                                           lens.vFovMaxFocal, focalLength);
    }
    if (m_editingWidget != ui->hFovSpinBox)
        ui->hFovSpinBox->setValue(finiteOr(hFov, 0));
    if (m_editingWidget != ui->vFovSpinBox)
        ui->vFovSpinBox->setValue(finiteOr(vFov, 0));
    m_editingWidget = nullptr;
}

void VexmarWidget::updateThermalDistances()
{
    m_thermalParaWidget->setFocalLengthAndPixelSize(ui->focalLengthSpinBox->metricValue(),
                                                    m_cameraItem.pixelSize);
}

// Puts a record's values into the boxes, all but the one being edited, and then clears the edit
// mark. It serves both computed values and those of a saved group.
void VexmarWidget::writeBack(FieldOfViewParameter values)
{
    if (m_editingWidget != ui->distanceSpinBox)
        ui->distanceSpinBox->setMetricValue(values.objectDistance);
    if (m_editingWidget != ui->heightSpinBox)
        ui->heightSpinBox->setMetricValue(values.objectHeight);
    // A fish-eye camera has no width row, so that box is left alone for it. The minimum distance
    // is a property of the camera and comes from m_cameraItem, not from the record.
    if (shape() != FishEyeCamera) {
        if (shape() == ThermalCamera) {
            ui->minDistanceEdit->setMetricValue(m_cameraItem.minDistance, 1);
            ui->maxMaxDetectDisSpinBox->setMetricValue(values.manMaxDetectDistance);
            ui->carMaxDetectDisSpinBox->setMetricValue(values.carMaxDetectDistance);
        }
        if (m_editingWidget != ui->widthSpinBox)
            ui->widthSpinBox->setMetricValue(values.objectWidth);
    }
    ui->boundarySpinBox->setMetricValue(values.lowerBoundary);
    m_editingWidget = nullptr;
}

// Writes height and tilt and reports the finished state. When reached through recomputeTail() the
// edit mark is already cleared, so both boxes are written; the height and tilt slots call it
// directly with their own box still marked, and that box keeps its typed text.
void VexmarWidget::groupAndEmit(float height, float tilt)
{
    if (m_editingWidget != ui->installationHeightSpinBox)
        ui->installationHeightSpinBox->setMetricValue(height);
    if (m_editingWidget != ui->cameraTiltSpinBox)
        ui->cameraTiltSpinBox->setValue(tilt);
    m_editingWidget = nullptr;

    // Collected after both boxes are written, because the record is read from them.
    const CameraAndLensGroup group = collectGroup();
    emit signalParaChangedToMap(group);
    emit signalSetPixelDensity(group);
    emit signalSendCameraAndLensGroupInfo(group);
}

void VexmarWidget::rebuildBoltLensRows()
{
    // Reduces the rows to the lenses that suit the focal length in the box, so the box must hold
    // the wanted value before the call. m_lensItem becomes the remembered lens again if that still
    // covers the focal length.
    const float focal = ui->focalLengthSpinBox->metricValue();
    QVector<LensItem> fitting;
    int markedRow = -1;
    for (const LensItem &lens : qAsConst(m_supportiveLensItems)) {
        // Listing uses the wider m_focalTolerance, marking the narrow one below. With a tolerance
        // of 1 mm and 9 mm in the box, a fixed 8 mm lens would be listed but not marked.
        if (!(focal >= lens.minFocal - m_focalTolerance && lens.maxFocal + m_focalTolerance >= focal))
            continue;
        fitting.append(lens);
        if (lens.model == m_lensModel && lens.minFocal - kFixedLensTolerance < focal
            && focal < lens.maxFocal + kFixedLensTolerance) {
            m_lensItem = lens;
            markedRow = fitting.size() - 1;
        }
    }
    showLensRows(fitting);
    // Marking waits until the rows are in place: markedRow is a position in the new list, and
    // showLensRows() leaves no row current.
    if (markedRow >= 0) {
        ui->lensListWidget->setCurrentRow(markedRow);
    } else {
        ui->lensListWidget->setCurrentRow(-1);
        // Clearing the model tells the record that no listed lens is in use, while the lens's
        // optical data stay for the computations. m_lensModel keeps the name, so going back to a
        // suitable focal length marks the lens again.
        m_lensItem.model.clear();
    }
    createVisibleLensRowWidgets();
}

// Width, write-back, tilt and the group, shared by the slots that change the
// distance, the object or the field of view, and by applying a camera.
void VexmarWidget::recomputeTail(float hFov, std::optional<float> width,
                                 std::optional<float> objectHeight)
{
    // Expects the view angles to be in their boxes already, so a changed focal length must go
    // through applyFocalLength() first. An omitted width is computed from distance and view, and
    // an omitted object height is read from its box.
    LensCalculator calculator;
    const bool fishEye = shape() == FishEyeCamera;
    const float height = ui->installationHeightSpinBox->metricValue();
    const float distance = ui->distanceSpinBox->metricValue();
    const float object = objectHeight ? *objectHeight : float(ui->heightSpinBox->metricValue());
    float viewWidth = 0;
    // A given width is used as it is: the width slot passes the new one, and the height slot
    // passes the present one, which a change of height does not affect. For a fish-eye camera
    // without a given width it stays 0.
    if (width)
        viewWidth = *width;
    else if (!fishEye)
        viewWidth = calculator.viewWidthAtDistance(distance, hFov);

    FieldOfViewParameter values;
    values.objectDistance = distance;
    values.objectHeight = object;
    values.objectWidth = finiteOr(viewWidth, 0);
    // Nothing here changes the boundary, but writeBack() writes every field of the record, so the
    // present value has to be carried along or it would be lost.
    values.lowerBoundary = ui->boundarySpinBox->metricValue();
    if (shape() == ThermalCamera) {
        const float focal = ui->focalLengthSpinBox->metricValue();
        values.manMaxDetectDistance = calculator.manDetectionMaxDistance(focal, m_cameraItem.pixelSize);
        values.carMaxDetectDistance = calculator.carDetectionMaxDistance(focal, m_cameraItem.pixelSize);
    }
    writeBack(values);

    // The tilt follows from the distance, the object's height, the camera's height and the
    // vertical view, so a change to any of them turns the camera. A fish-eye camera has no tilt
    // and gets 0.
    const float tilt = fishEye ? 0.f
                               : calculator.cameraTiltFromObjectDistance(
                                     distance, object, height, ui->vFovSpinBox->value());
    groupAndEmit(height, finiteOr(tilt, 0));
}

// ---------------------------------------------------------------------------
// Value slots

void VexmarWidget::emitRecords(RecordsSignal signal)
{
    // The value slots differ in the signal they finish with, so they pass it as a member pointer.
    // They call this after the write-backs, and the records hold the final values.
    const CameraAndLensGroup group = collectGroup();
    emit(this->*signal)(group.cameraItem, group.installationParameter, group.lensItem,
                        group.fieldOfViewParameter);
}

// The argument is unused; the box is read through metricValue(), which does not depend on the unit
// shown. The bolt rows are rebuilt before applyFocalLength(), because that may replace m_lensItem,
// which the next step computes with.
void VexmarWidget::onFocalLengthChanged(double)
{
    m_editingWidget = ui->focalLengthSpinBox;
    disconnection();
    if (shape() == BoltCamera)
        rebuildBoltLensRows();
    applyFocalLength(m_lensItem, ui->focalLengthSpinBox->metricValue());
    recomputeTail(ui->hFovSpinBox->value());
    connection();
    emitRecords(&VexmarWidget::signalFocalLengthChanged);
}

// Takes the lens of the newly current row. With no current row the number is -1, there is no item,
// and the present lens stays; the geometry is still recomputed and reported.
void VexmarWidget::onLensModeChanged(int currentRow)
{
    m_editingWidget = nullptr;
    disconnection();
    QListWidgetItem *item = ui->lensListWidget->item(currentRow);
    const QVariant data = item ? item->data(Qt::UserRole) : QVariant();
    if (data.userType() == qMetaTypeId<LensItem>()) {
        m_lensItem = data.value<LensItem>();
        m_lensModel = m_lensItem.model;
        const float focal = ui->focalLengthSpinBox->metricValue();
        float focalLength = focal;
        // Moves the focal length into the new lens's range by the shortest way: with 10 mm set, a
        // lens of 2.8 to 8 mm gives 8, and with 2 mm set it gives 2.8. A value already inside is
        // kept.
        if (focal < m_lensItem.minFocal - kFixedLensTolerance)
            focalLength = m_lensItem.minFocal;
        else if (focal > m_lensItem.maxFocal + kFixedLensTolerance)
            focalLength = m_lensItem.maxFocal;
        applyFocalLength(m_lensItem, focalLength);
    }
    recomputeTail(ui->hFovSpinBox->value());
    connection();
    emitRecords(&VexmarWidget::signalLensModeChanged);
}

void VexmarWidget::onHFovChanged(double hFov)
{
    m_editingWidget = ui->hFovSpinBox;
    disconnection();
    // Works backwards from the angle to the focal length; applyFocalLength() then sets the
    // matching vertical view and leaves the edited horizontal box alone.
    const float focal =
        focalLengthForHorizontalFov(m_lensItem, hFov, ui->focalLengthSpinBox->metricValue());
    if (shape() == BoltCamera)
        rebuildBoltLensRows();
    applyFocalLength(m_lensItem, focal);
    recomputeTail(hFov);
    connection();
    emitRecords(&VexmarWidget::signalHFovChanged);
}

// The lens and its angles do not depend on the distance, so the tail alone is enough: it derives a
// new width and a new tilt.
void VexmarWidget::onDistanceChanged(double)
{
    m_editingWidget = ui->distanceSpinBox;
    disconnection();
    recomputeTail(ui->hFovSpinBox->value());
    connection();
    emitRecords(&VexmarWidget::signalDistanceChanged);
}

// Also called directly by applyCamera() when a fish-eye camera lowers the object. The width is
// passed on unchanged, since an object's height moves the tilt but not the width of the view.
void VexmarWidget::onObjectHeightChanged(double objectHeight)
{
    m_editingWidget = ui->heightSpinBox;
    disconnection();
    recomputeTail(ui->hFovSpinBox->value(), float(ui->widthSpinBox->metricValue()),
                  float(objectHeight));
    connection();
    emitRecords(&VexmarWidget::signalObjectHeightChanged);
}

void VexmarWidget::onObjectWidthChanged(double objectWidth)
{
    m_editingWidget = ui->widthSpinBox;
    disconnection();
    LensCalculator calculator;
    // The chain runs backwards here: width and distance give the horizontal view, and that view
    // gives the focal length.
    const float hFov = calculator.fovFromViewWidth(ui->distanceSpinBox->metricValue(),
                                                   ui->widthSpinBox->metricValue());
    const float focal =
        focalLengthForHorizontalFov(m_lensItem, hFov, ui->focalLengthSpinBox->metricValue());
    // Written now and not left to applyFocalLength(), because rebuildBoltLensRows() reads the
    // focal length from the box in between.
    ui->focalLengthSpinBox->setMetricValue(focal);
    LensItem lens = m_lensItem;
    // The marked row's lens is copied before the rebuild, which may remove that row. With no row
    // marked, m_lensItem is used.
    if (QListWidgetItem *item = ui->lensListWidget->currentItem()) {
        const QVariant data = item->data(Qt::UserRole);
        lens = data.userType() == qMetaTypeId<LensItem>() ? data.value<LensItem>() : LensItem();
    }
    if (shape() == BoltCamera)
        rebuildBoltLensRows();
    applyFocalLength(lens, focal);
    // The focal step is done with the edited box; the write-back that follows
    // must still leave the typed width alone.
    m_editingWidget = ui->widthSpinBox;
    recomputeTail(hFov, float(objectWidth));
    connection();
    emitRecords(&VexmarWidget::signalObjectWidthChanged);
}

// Keeps distance and object height and turns the camera to fit the new height. A fish-eye camera
// has no tilt to adjust; there the height limits the object instead.
void VexmarWidget::onInstallationHeightChanged(double installationHeight)
{
    m_editingWidget = ui->installationHeightSpinBox;
    disconnection();
    const float height = ui->installationHeightSpinBox->metricValue();
    const float objectHeight = ui->heightSpinBox->metricValue();
    float tilt = 0;
    if (shape() != FishEyeCamera) {
        LensCalculator calculator;
        tilt = finiteOr(calculator.cameraTiltFromObjectDistance(ui->distanceSpinBox->metricValue(),
                                                                objectHeight, height,
                                                                ui->vFovSpinBox->value()),
                        0);
    } else if (ui->heightSpinBox->metricValue() > installationHeight) {
        // A fish-eye camera cannot hang below the object it looks down on.
        // Compared as the boxes hold them: a float copy of the object height
        // would count a camera at the same height as below it.
        const double objectHeightValue = ui->heightSpinBox->metricValue();
        // With an object of 2 m, a camera set to 1.5 m goes back up to 2 m. Nothing is reported in
        // this case, and the early return must make its own connection() call to balance the
        // suspension.
        ui->installationHeightSpinBox->setMetricValue(objectHeightValue);
        setObjectHeightMaximum(objectHeightValue);
        connection();
        return;
    } else {
        // The object's limit follows the camera, so raising the camera makes room for taller
        // objects.
        setObjectHeightMaximum(height);
    }
    groupAndEmit(height, tilt);
    connection();
    emitRecords(&VexmarWidget::signalInstallationHeightChanged);
}

void VexmarWidget::onInstallationTiltChanged(double installationTilt)
{
    // Returns before disconnection(), so the suspension count stays balanced.
    if (shape() == FishEyeCamera)
        return;
    m_editingWidget = ui->cameraTiltSpinBox;
    disconnection();
    LensCalculator calculator;
    const float height = ui->installationHeightSpinBox->metricValue();
    // The reverse of the other slots: the distance stays and the object height follows from the
    // tilt. That is why the slot finishes with the signal for a changed object height.
    const float objectHeight = calculator.objectHeightFromCameraTilt(
        ui->vFovSpinBox->value(), installationTilt, height, ui->distanceSpinBox->metricValue());
    ui->heightSpinBox->setMetricValue(finiteOr(objectHeight, 0));
    groupAndEmit(height, installationTilt);
    connection();
    emitRecords(&VexmarWidget::signalObjectHeightChanged);
}

// ---------------------------------------------------------------------------
// Drags in the side view arrive in the unit shown, like typed values.

void VexmarWidget::onCameraHeightChangedInView(double height)
{
    ui->installationHeightSpinBox->setShownValueAndNotify(height);
}

void VexmarWidget::onDistanceChangedInView(double distance)
{
    ui->distanceSpinBox->setShownValueAndNotify(distance);
}

void VexmarWidget::onObjectHeightChangedInView(double height)
{
    ui->heightSpinBox->setShownValueAndNotify(height);
}

void VexmarWidget::onObjectWidthChangedInView(double width)
{
    ui->widthSpinBox->setShownValueAndNotify(width);
}

void VexmarWidget::onCameraAngleChangedInView(double angle)
{
    // An angle is the same in both unit systems, so the plain setter does, and the box's
    // valueChanged signal leads on to the tilt slot.
    ui->cameraTiltSpinBox->setValue(angle);
}

// ---------------------------------------------------------------------------
// Preview-only values

void VexmarWidget::onTargetObjectHeightChanged(double)
{
    // Changes no box. It works out the height of the view's upper edge at the blind distance and
    // at the object distance, and the depth of its lower edge at the object distance, and sends
    // them with the target's height. Fish-eye cameras are left out, as they have no tilt to
    // compute these from.
    const CameraAndLensGroup group = collectGroup();
    if (group.cameraItem.shapeId == FishEyeCamera)
        return;
    LensCalculator calculator;
    const float height = group.installationParameter.height;
    const float tilt = group.installationParameter.tilt;
    const float vFov = group.lensItem.customizedVerticalFov;
    const FieldOfViewParameter &fieldOfView = group.fieldOfViewParameter;
    const float nearHeight =
        calculator.upperEdgeHeightAtDistance(height, tilt, vFov, fieldOfView.blindDistance);
    const float farHeight =
        calculator.upperEdgeHeightAtDistance(height, tilt, vFov, fieldOfView.objectDistance);
    const float farHeightDown =
        calculator.lowerEdgeDepthAtDistance(height, tilt, vFov, fieldOfView.objectDistance);
    emit signalProPortionChanged(float(ui->targetHeightSpinBox->metricValue()),
                                 finiteOr(nearHeight, 0), finiteOr(farHeight, 0),
                                 finiteOr(farHeightDown, 0));
}

void VexmarWidget::onObjectTypeChanged(int index)
{
    // The position in the box is taken as the enumerator's value, so the entries must stay in the
    // order of ObjectType.
    emit signalObjectTypeChanged(static_cast<ObjectType>(index));
}

// ---------------------------------------------------------------------------
// "Add", "Save changes" and the group numbers

void VexmarWidget::setAddCheck(const AddCheck &check)
{
    m_addCheck = check;
}

void VexmarWidget::onAddCamera()
{
    // Without a check installed, adding always goes ahead. A refusal returns before an id or a
    // number is used up, so the numbering keeps no gap.
    if (m_addCheck && !m_addCheck())
        return;
    CameraAndLensGroup group = collectGroup();
    // The added group becomes the current one, so a following "Save changes" goes to it. With 3 as
    // the next number, the group gets 3, the current number becomes 3 and the next one 4.
    group.id = QUuid::createUuid().toString();
    group.groupNo = m_nextGroupNum;
    m_currentGroupNum = m_nextGroupNum;
    ++m_nextGroupNum;
    m_currentGroupId = group.id;
    emit signalAddCamera(group);
    emit signalAddToMap(group);
}

void VexmarWidget::onSaveChanges()
{
    // collectGroup() supplies the id of the group last added or loaded, and its number is added
    // here, so receivers can tell which entry to replace.
    CameraAndLensGroup group = collectGroup();
    group.groupNo = m_currentGroupNum;
    emit signalSaveChanges(group);
    emit signalSaveParasToMap(group);
}

void VexmarWidget::onSetDefaultCameraAndLensGroupNum()
{
    m_nextGroupNum = 1;
    m_currentGroupNum = 1;
    // The camera list is empty now: the group last added or loaded is gone.
    m_currentGroupId = QStringLiteral("Default");
}

void VexmarWidget::onSetCameraAndLensGroupNum(int num)
{
    // Affects just the next group to be added; the number of the current group stays.
    m_nextGroupNum = num;
}

// ---------------------------------------------------------------------------
// Chooser, unit switch and saved groups

void VexmarWidget::onShowCameraSelectWidget()
{
    if (m_cameraSelectWidget->exec() != QDialog::Accepted)
        return;
    const CameraItem camera = m_cameraSelectWidget->selectedCamera();
    // An empty model means that no camera was picked, even though the dialog was accepted.
    if (camera.model.isEmpty())
        return;
    // Has to be worked out before m_cameraItem is overwritten, as it compares the old kind with
    // the new. Going from bolt to fish-eye gives false, from bolt to thermal true.
    m_cameraKindChanged =
        (camera.shapeId == ThermalCamera) != (m_cameraItem.shapeId == ThermalCamera);
    m_cameraItem = camera;
    updateCameraPicture(m_cameraItem);
    applyCamera(m_cameraItem);
}

void VexmarWidget::onChangeUnitSystem(MeasureSystem measureSystem)
{
    // Converting the boxes changes the numbers they show; with the inputs wired, that would count
    // as a series of edits.
    disconnection();
    const QList<AdaptiveSBox *> boxes = {
        ui->focalLengthSpinBox, ui->installationHeightSpinBox, ui->distanceSpinBox,
        ui->heightSpinBox,      ui->widthSpinBox,              ui->targetHeightSpinBox,
        ui->boundarySpinBox,    ui->maxMaxDetectDisSpinBox,    ui->carMaxDetectDisSpinBox};
    {
        // Silently: rounding the old shown value must not become the kept one;
        // the unit switch below shows the kept value again.
        const QSignalBlocker blocker(ui->focalLengthSpinBox);
        ui->focalLengthSpinBox->setDecimals(FocalLengthText::decimals(measureSystem));
    }
    for (AdaptiveSBox *box : boxes)
        box->setMeasureSystem(measureSystem);
    connection();

    // The boxes are switched above even when the system is the same, because setMeasureSystem()
    // stores the system without touching them. The captions already carry the right unit in that
    // case, and a replacement has nothing to do.
    if (measureSystem == m_measureSystem)
        return;

    const bool toMetric = measureSystem == Metric;
    const bool fromMetric = m_measureSystem == Metric;
    const QString newLength = toMetric ? tr("(m)") : tr("(ft)");
    const QString newFocal = toMetric ? tr("(mm)") : tr("(in)");
    const QString oldLength = fromMetric ? tr("(m)") : tr("(ft)");
    const QString oldFocal = fromMetric ? tr("(mm)") : tr("(in)");

    // Swaps the unit inside the caption, so "(m):" becomes "(ft):" with the colon kept. This
    // relies on the translated units being the same texts that setMeasureSystem() appended.
    ui->focusLengthLabel->setText(
        ui->focusLengthLabel->text().replace(oldFocal, newFocal, Qt::CaseSensitive));
    const QList<QLabel *> lengthLabels = {
        ui->instalHeightLabel, ui->distanceLabel,    ui->heightLabel,
        ui->widthLabel,        ui->targetHeightLabel, ui->boundaryLabel,
        ui->minDistanceLabel,  ui->manMaxDisLabel,   ui->carMaxDetectDisLabel};
    for (QLabel *label : lengthLabels)
        label->setText(label->text().replace(oldLength, newLength, Qt::CaseSensitive));

    ui->minDistanceEdit->setMeasureSystem(measureSystem);
    for (int row = 0; row < ui->lensListWidget->count(); ++row) {
        QListWidgetItem *item = ui->lensListWidget->item(row);
        // A row that has not come into view has no widget and is skipped;
        // createVisibleLensRowWidgets() later makes it in the system stored at the end of this
        // method.
        if (auto *rowWidget = qobject_cast<LensListItem *>(ui->lensListWidget->itemWidget(item)))
            rowWidget->setMeasureSystem(measureSystem);
    }

    // These are the ends applyFocalLength() stored on the box, so the hint keeps describing the
    // same range and only its unit changes.
    const float minFocal = ui->focalLengthSpinBox->userData(0).toFloat();
    const float maxFocal = ui->focalLengthSpinBox->userData(1).toFloat();
    const bool fixed = maxFocal + kFixedLensTolerance > minFocal
                       && minFocal > maxFocal - kFixedLensTolerance;
    ui->focalLengthSpinBox->setToolTip(
        focalLengthToolTip(minFocal, maxFocal, fixed, measureSystem, true));

    m_thermalParaWidget->changeMeasureSystem(measureSystem);
    m_cameraSelectWidget->changeMeasureSystem(measureSystem);
    m_measureSystem = measureSystem;
}

// Loads a saved group into the panel. It takes its own copy, so whatever the receivers of the
// signals sent along the way do to the original, the values read further down stay the same.
void VexmarWidget::onShowCameraListItemPara(CameraAndLensGroup cameraAndLensGroup)
{
    const CameraAndLensGroup &group = cameraAndLensGroup;
    m_currentGroupId = group.id;
    m_currentGroupNum = group.groupNo;

    // The preview is left as applying the group's camera would leave it.
    const int kind = group.cameraItem.shapeId;
    if (kind == ThermalCamera) {
        emit signalShowRatioImage(ThermalRatio);
        setThermalLayout();
        emit signalSetSensorRatio(group.cameraItem.sensorRatio);
    } else if (kind == FishEyeCamera) {
        setFishEyeLayout();
        emit signalSetClosePixelDensityVisible(false);
    } else {
        setCommonLayout();
        emit signalSetClosePixelDensityVisible(true);
    }

    disconnection();
    m_cameraItem = group.cameraItem;
    showCameraInfo(group.cameraItem);
    updateCameraPicture(m_cameraItem);
    ui->installationHeightSpinBox->setMetricValue(group.installationParameter.height);

    m_supportiveLensItems = supportiveLenses(m_cameraItem.supportiveLens, m_lensItems);
    // A bolt camera's rows are made again below for its focal length: their
    // widgets are made once, then, not twice on every pick of one.
    m_lensRowWidgetsHeld = kind == BoltCamera;
    fillLensList(m_supportiveLensItems);
    m_lensRowWidgetsHeld = false;
    // Focal length and model are set before the bolt rows are rebuilt: rebuildBoltLensRows()
    // filters by the box and marks by m_lensModel.
    ui->focalLengthSpinBox->setMetricValue(group.lensItem.customizedFocalLength);
    m_lensItem.model = group.lensItem.lensModel;
    m_lensModel = group.lensItem.lensModel;
    if (kind == BoltCamera)
        rebuildBoltLensRows();

    QListWidget *list = ui->lensListWidget;
    // Marks the first row whose lens passes the test and makes that lens current. The result says
    // whether there was one, so that several tests can be tried in turn.
    const auto selectFirstRow = [this, list](const std::function<bool(const LensItem &)> &fits) {
        for (int row = 0; row < list->count(); ++row) {
            const LensItem lens = lensOfRow(row);
            if (fits(lens)) {
                list->setCurrentRow(row);
                m_lensItem = lens;
                return true;
            }
        }
        return false;
    };
    // Read after the rebuild, which empties the model when the saved lens does not cover the saved
    // focal length. The search is then skipped and the lens stored in the group is used.
    const QString savedModel = m_lensItem.model;
    const auto sameModel = [&savedModel](const LensItem &lens) { return lens.model == savedModel; };
    bool found = false;
    if (!savedModel.isEmpty()) {
        if (kind == BoltCamera) {
            found = selectFirstRow(sameModel);
        } else {
            const QString thermalLens = tr("Thermal Lens");
            // The thermal name is tried first, as in selectThermalLensRow(); the saved model
            // counts only if no row carries that name.
            found = selectFirstRow(
                        [&thermalLens](const LensItem &lens) { return lens.model.contains(thermalLens); })
                    || selectFirstRow(sameModel);
        }
    }
    // The group brings its own copy of the lens, so it can be shown even when the camera's list no
    // longer contains that lens.
    if (!found) {
        list->setCurrentRow(-1);
        m_lensItem = group.lensItem.lens;
    }

    applyLensRanges();
    applyFocalLength(m_lensItem, group.lensItem.customizedFocalLength);
    // Restores the saved distance, object height and width. The tilt is not taken from the group
    // but computed again below.
    writeBack(group.fieldOfViewParameter);

    const float height = ui->installationHeightSpinBox->metricValue();
    if (kind == FishEyeCamera) {
        // The object is brought down to the camera's height before that height becomes its limit,
        // the same rule applyCamera() keeps for fish-eye cameras.
        if (ui->heightSpinBox->metricValue() > height)
            ui->heightSpinBox->setMetricValue(height);
        setObjectHeightMaximum(height);
    } else {
        setObjectHeightMaximum(kObjectHeightMaximum);
    }

    float tilt = 0;
    if (kind != FishEyeCamera) {
        LensCalculator calculator;
        // Uses the vertical view saved in the group and not the one in the box, which may have
        // been rounded or held to the lens's range.
        tilt = finiteOr(calculator.cameraTiltFromObjectDistance(
                            ui->distanceSpinBox->metricValue(), ui->heightSpinBox->metricValue(),
                            height, group.lensItem.customizedVerticalFov),
                        0);
    }
    groupAndEmit(height, tilt);

    if (kind == ThermalCamera) {
        m_thermalParaWidget->show();
        m_thermalParaWidget->setFieldOfViewParameter(group.fieldOfViewParameter);
    } else {
        m_thermalParaWidget->hide();
    }
    connection();
    emitRecords(&VexmarWidget::signalShowCameraListItemPara);
}
