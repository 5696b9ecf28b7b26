/*
 * Drives a preview panel with three stacked pages: a pixel-density picture, an ordinary ratio
 * picture and a thermal ratio picture. onGetCameraAndLensGroupInfo keeps the camera group it
 * receives, branches on the camera's shape, and passes the computed heights through one of the two
 * onProPortionChanged overloads to the matching picture. A change of target height recalculates
 * the ordinary picture from that kept group. Once the panel is built, page changes go through
 * showPage, which keeps the checked button and the visible page in step.
 */
#include "MonitorMainWindow.h"
#include "ui_MonitorMainWindow.h"

#include "AdaptiveSBox.h"
#include "Label.h"
#include "LensCalculator.h"
#include "MonitorSimulate.h"
#include "PixelPicture.h"
#include "PreviewMath.h"
#include "RadioButton.h"
#include "TestedConnect.h"
#include "ThermalRatioSimulate.h"

#include <QButtonGroup>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOption>

namespace {
// The values index both the pages of stackedWidget and the button array in showPage, so a new or
// moved page has to change in all three places.
enum Page { PixelPage = 0, RatioPage = 1, ThermalRatioPage = 2 };

// onChangeUnitSystem searches the height label for this text. A translation of "(m):" or "(ft):"
// must therefore contain the translation of the bare unit, or the replacement finds nothing.
QString unitText(int measureSystem)
{
    return measureSystem == Metric ? MonitorMainWindow::tr("(m)") : MonitorMainWindow::tr("(ft)");
}
} // namespace

MonitorMainWindow::MonitorMainWindow(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::MonitorMainWindow)
    , m_pixelPicture(nullptr)
    , m_monitorSimulate(nullptr)
    , m_heightLabel(nullptr)
    , m_targetHeightSpinBox(nullptr)
    , m_thermalRatioSimulate(nullptr)
    , m_buttonGroup(nullptr)
    , m_measureSystem(Metric)
    , m_isHidden(false)
{
    ui->setupUi(this);
    // The order matters: initConnection and the calls after it use widgets that initUi creates.
    initUi();
    initConnection();
    // initUi leaves the stack on the ratio page, so this moves on to the thermal page. Had the
    // stack been left on the pixel page, onShowRatioImage would have stayed there.
    onShowRatioImage(ThermalRatio);
    // Start sizes. onSetRatioImageSizeBySensorRatio later replaces the thermal one, while the
    // ordinary picture keeps this size.
    m_thermalRatioSimulate->setFixedSize(PreviewMath::RatioPictureWidth,
                                         PreviewMath::RatioPictureHeight);
    m_monitorSimulate->setFixedSize(PreviewMath::RatioPictureWidth,
                                    PreviewMath::RatioPictureHeight);
    setTabOrder(ui->pixelPicBtn, ui->ratioImageBtn);
    setTabOrder(ui->ratioImageBtn, ui->thermalRatioBtn);
}

MonitorMainWindow::~MonitorMainWindow()
{
    // Only the form object needs deleting; the widgets and button groups have this panel as their
    // parent, and Qt deletes them with it.
    delete ui;
}

void MonitorMainWindow::initUi()
{
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // The panel floats over the side view, which repaints whole on every
    // change: an opaque panel is left out of those repaints.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // One pixel all round for the panel's own border, which the pages would
    // otherwise paint over.
    ui->verticalLayout->setContentsMargins(1, 1, 1, 1);

    // The group is exclusive, so checking one page button unchecks the others; showPage relies on
    // this.
    auto *pageButtons = new QButtonGroup(this);
    pageButtons->setExclusive(true);
    for (QPushButton *button : {ui->pixelPicBtn, ui->ratioImageBtn, ui->thermalRatioBtn}) {
        pageButtons->addButton(button);
        button->setCheckable(true);
    }
    ui->thermalRatioBtn->setChecked(true);

    m_pixelPicture = new PixelPicture(this);
    ui->pixelPicLayout->addWidget(m_pixelPicture);
    ui->stackedWidget->setCurrentIndex(PixelPage);

    // Has to come before initToolTips, which reads the height label and the spin box created here.
    initRatioPages();
    initToolTips();

    ui->shrinkBtn->setFixedSize(20, 20);
    ui->shrinkBtn->setCheckable(true);
    ui->shrinkBtn->setChecked(false);
}

void MonitorMainWindow::initRatioPages()
{
    m_monitorSimulate = new MonitorSimulate(this);
    ui->monitorLayout->addWidget(m_monitorSimulate, 0, Qt::AlignLeft);
    ui->stackedWidget->setCurrentIndex(RatioPage);

    m_heightLabel = new korrin::Label(this);
    m_heightLabel->setText(tr("Height"));
    ui->targetHeightLayout->addWidget(m_heightLabel, 0, Qt::AlignLeft);

    m_targetHeightSpinBox = new AdaptiveSBox(this);
    m_targetHeightSpinBox->setMeasureSystem(m_measureSystem);
    m_targetHeightSpinBox->setUnitType(1);
    m_targetHeightSpinBox->setDecimals(1);
    m_targetHeightSpinBox->setSingleStep(0.1);
    // The height is set as a metric value and read back with metricValue() in
    // updateCommonProportion, so the calculation there needs no unit conversion.
    m_targetHeightSpinBox->setMetricValue(2.0);
    ui->targetHeightLayout->addWidget(m_targetHeightSpinBox, 0, Qt::AlignLeft);
    ui->targetHeightLayout->addStretch();

    m_thermalRatioSimulate = new ThermalRatioSimulate(this);
    ui->thermalImageRatioLayout->addWidget(m_thermalRatioSimulate, 0, Qt::AlignLeft);

    m_buttonGroup = new QButtonGroup(this);
    const QString texts[] = {tr("People"), tr("Car"), tr("Boat")};
    // The button ids are the ObjectType values themselves, which lets onButtonClicked cast an id
    // straight back. Both arrays must keep the same order.
    const int ids[] = {People, Car, Boat};
    for (int i = 0; i < 3; ++i) {
        auto *radio = new korrin::RadioButton(this);
        radio->setFixedWidth(70);
        radio->setText(texts[i]);
        radio->setToolTip(texts[i]);
        ui->radioBtnsLayout->addWidget(radio, 0, Qt::AlignLeft);
        m_buttonGroup->addButton(radio, ids[i]);
    }
    // Checking a button from code emits no buttonClicked, so this marks the first choice without
    // running onButtonClicked.
    m_buttonGroup->button(People)->setChecked(true);
}

void MonitorMainWindow::initToolTips()
{
    for (QPushButton *button : {ui->pixelPicBtn, ui->ratioImageBtn, ui->thermalRatioBtn})
        button->setToolTip(button->text());
    m_heightLabel->setToolTip(m_heightLabel->text());
    m_targetHeightSpinBox->setToolTip(m_targetHeightSpinBox->text());
}

void MonitorMainWindow::initConnection()
{
    // The signatures are matched as text at run time, so a renamed slot still compiles. The three
    // page buttons share one slot, which tells them apart by sender().
    VX_CONNECT(ui->pixelPicBtn, SIGNAL(clicked()), this, SLOT(onChangePicture()));
    VX_CONNECT(ui->ratioImageBtn, SIGNAL(clicked()), this, SLOT(onChangePicture()));
    VX_CONNECT(ui->thermalRatioBtn, SIGNAL(clicked()), this, SLOT(onChangePicture()));
    VX_CONNECT(m_buttonGroup, SIGNAL(buttonClicked(int)), this, SLOT(onButtonClicked(int)));
    VX_CONNECT(m_targetHeightSpinBox, SIGNAL(signalValueChanged(double)), this,
               SLOT(onTargetObjectHeightChanged(double)));
    VX_CONNECT(ui->shrinkBtn, SIGNAL(clicked()), this, SLOT(onShrinkBtnClicked()));
}

// Writes the unit into the label, which onChangeUnitSystem can later swap. The spin box is not
// touched here; it gets its unit in onChangeUnitSystem.
void MonitorMainWindow::setMeasureSystem(MeasureSystem measureSystem)
{
    m_measureSystem = measureSystem;
    // Set, not appended: a second call must not read "Height(m):(m):".
    const QString suffix = measureSystem == Metric ? tr("(m):") : tr("(ft):");
    m_heightLabel->setText(tr("Height") + suffix);
    m_pixelPicture->setMeasureSystem(measureSystem);
}

void MonitorMainWindow::onChangeUnitSystem(MeasureSystem measureSystem)
{
    // Done before the early return, because setMeasureSystem may already have stored this unit
    // without telling the spin box.
    m_targetHeightSpinBox->setMeasureSystem(measureSystem);
    if (measureSystem == m_measureSystem)
        return;
    QString text = m_heightLabel->text();
    // Swaps only the unit and keeps the rest: "Height(m):" becomes "Height(ft):". m_measureSystem
    // must still hold the old unit here, so it is assigned last.
    text.replace(unitText(m_measureSystem), unitText(measureSystem), Qt::CaseSensitive);
    m_heightLabel->setText(text);
    m_pixelPicture->setMeasureSystem(measureSystem);
    m_measureSystem = measureSystem;
}

void MonitorMainWindow::onSetPixelDensity(CameraAndLensGroup cameraAndLensGroup)
{
    m_pixelPicture->setPixelDensity(cameraAndLensGroup);
}

void MonitorMainWindow::onSetClosePixelDensityVisible(bool visible)
{
    if (visible)
        m_pixelPicture->showClosePixelDensity();
    else
        m_pixelPicture->hideClosePixelDensity();
}

void MonitorMainWindow::onSetRatioImageSizeBySensorRatio(Fraction sensorRatio)
{
    const QWidget *page =
        ui->stackedWidget->currentIndex() == PixelPage ? ui->page_2 : ui->thermalImageRatioPage;
    const std::optional<QSize> size =
        PreviewMath::thermalPictureSize(page->size(), sensorRatio);
    // A ratio that has no meaning, or a page not laid out yet, gets the default picture.
    m_thermalRatioSimulate->setFixedSize(
        size.value_or(QSize(PreviewMath::RatioPictureWidth, PreviewMath::RatioPictureHeight)));
}

// Offers only the ratio button that fits the camera type, then opens its page unless the pixel
// page is showing.
void MonitorMainWindow::onShowRatioImage(RationType ratioType)
{
    const bool thermal = ratioType == ThermalRatio;
    ui->thermalRatioBtn->setVisible(thermal);
    ui->ratioImageBtn->setVisible(!thermal);
    // The input panel sends no close-density visibility for a thermal camera,
    // so a thermal camera chosen after a fish-eye one would keep it hidden.
    if (thermal)
        m_pixelPicture->showClosePixelDensity();
    // A user looking at the pixel page stays there when the camera type changes; only the ratio
    // pages replace each other.
    if (ui->stackedWidget->currentIndex() == PixelPage) {
        showPage(PixelPage);
        return;
    }
    showPage(thermal ? ThermalRatioPage : RatioPage);
}

// With both ratio buttons hidden, a ratio page left open would have no visible button of its own.
// A later onShowRatioImage brings a button back but stays on the pixel page.
void MonitorMainWindow::onHideRatioImage()
{
    ui->ratioImageBtn->hide();
    ui->thermalRatioBtn->hide();
    showPage(PixelPage);
}

// The two overloads differ only in their number of floats: four feed the ordinary picture, three
// the thermal one. A default argument on this one could make calls ambiguous.
void MonitorMainWindow::onProPortionChanged(float objectHeight, float nearHeight, float farHeiht,
                                            float farHeightDown)
{
    m_monitorSimulate->setProportion(objectHeight, nearHeight, farHeiht, farHeightDown);
}

void MonitorMainWindow::onProPortionChanged(float iFarHeiht, float iFarHeightDown,
                                            float iViewWidth)
{
    m_thermalRatioSimulate->setProportion(iFarHeiht, iFarHeightDown, iViewWidth);
}

void MonitorMainWindow::onObjectTypeChanged(ObjectType objectType)
{
    m_thermalRatioSimulate->setObjectType(objectType);
}

void MonitorMainWindow::onGetCameraAndLensGroupInfo(CameraAndLensGroup cameraAndLensGroup)
{
    // Kept before the branch, since onTargetObjectHeightChanged recalculates later without
    // receiving a group.
    m_cameraAndLensGroup = cameraAndLensGroup;
    if (m_cameraAndLensGroup.cameraItem.shapeId != ThermalCamera) {
        updateCommonProportion();
        return;
    }
    const InstallationParameter &installation = m_cameraAndLensGroup.installationParameter;
    const CustomizedLensItem &lens = m_cameraAndLensGroup.lensItem;
    const float distance = m_cameraAndLensGroup.fieldOfViewParameter.objectDistance;
    LensCalculator calculator;
    const float farHeight = calculator.upperEdgeHeightAtDistance(
        installation.height, installation.tilt, lens.customizedVerticalFov, distance);
    const float farHeightDown = calculator.lowerEdgeDepthAtDistance(
        installation.height, installation.tilt, lens.customizedVerticalFov, distance);
    // The thermal picture takes the width of the view in place of a target height and a near
    // height, so the blind distance plays no part in this branch.
    const float viewWidth = calculator.viewWidthForFov(lens.customizedHorizontalFov, distance);
    onProPortionChanged(farHeight, farHeightDown, viewWidth);
}

// The argument is ignored; updateCommonProportion reads the metric value from the spin box
// instead.
void MonitorMainWindow::onTargetObjectHeightChanged(double)
{
    updateCommonProportion();
}

void MonitorMainWindow::updateCommonProportion()
{
    const InstallationParameter &installation = m_cameraAndLensGroup.installationParameter;
    const CustomizedLensItem &lens = m_cameraAndLensGroup.lensItem;
    const FieldOfViewParameter &field = m_cameraAndLensGroup.fieldOfViewParameter;
    LensCalculator calculator;
    // Near and far height come from the same formula and differ only in distance: the blind
    // distance here, the object distance below. If either is 0, MonitorSimulate::setProportion
    // keeps its previous picture.
    const float nearHeight =
        calculator.upperEdgeHeightAtDistance(installation.height, installation.tilt,
                                             lens.customizedVerticalFov, field.blindDistance);
    const float farHeight =
        calculator.upperEdgeHeightAtDistance(installation.height, installation.tilt,
                                             lens.customizedVerticalFov, field.objectDistance);
    const float farHeightDown =
        calculator.lowerEdgeDepthAtDistance(installation.height, installation.tilt,
                                            lens.customizedVerticalFov, field.objectDistance);
    onProPortionChanged(float(m_targetHeightSpinBox->metricValue()), nearHeight, farHeight,
                        farHeightDown);
}

void MonitorMainWindow::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // WA_OpaquePaintEvent stops Qt from erasing the area first, so the whole exposed rectangle
    // must be filled or old pixels would remain.
    painter.fillRect(event->rect(), palette().brush(backgroundRole()));
    // A plain QWidget subclass has to draw PE_Widget itself for style sheet backgrounds and
    // borders to appear.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void MonitorMainWindow::onChangePicture()
{
    // sender() is valid only while a signal is being delivered. Called directly, this would get
    // null and fall through to the thermal page.
    const QObject *button = sender();
    if (button == ui->pixelPicBtn)
        showPage(PixelPage);
    else if (button == ui->ratioImageBtn)
        showPage(RatioPage);
    else
        showPage(ThermalRatioPage);
}

void MonitorMainWindow::onButtonClicked(int id)
{
    onObjectTypeChanged(static_cast<ObjectType>(id));
}

void MonitorMainWindow::onShrinkBtnClicked()
{
    // The signal carries the new state, so it is negated before the flag flips: the first click
    // sends true, the second false. The flag follows clicks only, not the panel's real visibility.
    emit hideMonitorMainWindow(!m_isHidden);
    m_isHidden = !m_isHidden;
}

void MonitorMainWindow::showPage(int index)
{
    QPushButton *buttons[] = {ui->pixelPicBtn, ui->ratioImageBtn, ui->thermalRatioBtn};
    // setChecked emits no clicked signal, so this does not re-enter onChangePicture. The index
    // must be one of the Page values, as it is not checked.
    buttons[index]->setChecked(true);
    ui->stackedWidget->setCurrentIndex(index);
}
