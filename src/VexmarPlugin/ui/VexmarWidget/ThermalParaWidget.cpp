/*
 * Works out, for three kinds of target, the largest distance at which a target of the entered size
 * still covers its number of pixels. A changed size box runs the slot of its row, which reads both
 * boxes of the row, asks targetMaxDistance() and writes the result into the row's distance field;
 * a new focal length or pixel size does so for all three rows. Sizes and distances pass in and out
 * in metric units, whatever unit is displayed. setMeasureSystem() first puts the unit into the
 * captions, and changeMeasureSystem() can then exchange it.
 */
#include "ThermalParaWidget.h"
#include "ui_ThermalParaWidget.h"

#include "LensCalculator.h"
#include "TestedConnect.h"
#include "VexmarStruct.h"

#include <array>

namespace {
// Pixels a target has to cover at its largest distance, one number per kind of target.
const int kFirePointPixels = 2;
const int kInvadePixels = 4;
const int kTempAlarmPixels = 5;

QString labelText(QWidget *label)
{
    return static_cast<QLabel *>(label)->text();
}

void setLabelText(QWidget *label, const QString &text)
{
    static_cast<QLabel *>(label)->setText(text);
}

// connection() and disconnection() read the same pairs, so neither can miss a box that the other
// handles.
struct SizeConnection
{
    const QObject *sender;
    const char *slot;
};

// The six size boxes, each reporting to the slot of its distance, in the
// order they are connected and disconnected.
std::array<SizeConnection, 6> sizeConnections(const Ui::ThermalParaWidget *ui)
{
    return {{
        {ui->firePointWidthSpinBox, SLOT(onFirePointSizeChanged(double))},
        {ui->firePointHeightSpinBox, SLOT(onFirePointSizeChanged(double))},
        {ui->invadeWidthSpinBox, SLOT(onInvadeSizeChanged(double))},
        {ui->invadeHeightSpinBox, SLOT(onInvadeSizeChanged(double))},
        {ui->tempAlarmWidthSpinBox, SLOT(onTempAlarmSizeChanged(double))},
        {ui->tempAlarmHeightSpinBox, SLOT(onTempAlarmSizeChanged(double))},
    }};
}
} // namespace

ThermalParaWidget::ThermalParaWidget(QWidget *parent)
    : QWidget(parent)
    , ui(nullptr)
    , m_focalLength(0)
    , m_pixelSize(0)
    , m_isShrunk(false)
    , m_measureSystem(1)
{
    ui = new Ui::ThermalParaWidget;
    ui->setupUi(this);
    // Start values are set before the boxes are connected, so they trigger no calculation while
    // the focal length is still 0.
    initUi();
    connection();
    // Connected here and not in connection(), so that a change of units leaves the button
    // connected.
    VX_CONNECT(ui->shrinkBtn, SIGNAL(clicked()), this, SLOT(onShrinkWidget()));
}

ThermalParaWidget::~ThermalParaWidget()
{
    delete ui;
}

QList<AdaptiveSBox *> ThermalParaWidget::sizeBoxes() const
{
    return {ui->firePointWidthSpinBox, ui->firePointHeightSpinBox, ui->invadeWidthSpinBox,
            ui->invadeHeightSpinBox,   ui->tempAlarmWidthSpinBox,  ui->tempAlarmHeightSpinBox};
}

QList<QWidget *> ThermalParaWidget::rowLabels() const
{
    return {ui->firePointWidthLabel,  ui->firePointHeightLabel,  ui->fireMaxDistanceLabel,
            ui->invadeWidthLabel,     ui->invadeHeightLabel,     ui->invadeMaxDistanceLabel,
            ui->tempAlarmWidthLabel,  ui->tempAlarmHeightLabel,  ui->tempAlarmMaxDistanceLabel};
}

void ThermalParaWidget::initUi()
{
    for (AdaptiveSBox *box : sizeBoxes()) {
        box->setMeasureSystem(m_measureSystem);
        box->setUnitType(1);
        box->setDecimals(1);
        box->setSingleStep(0.1);
        box->setMetricMinimum(0);
        box->setMetricMaximum(50);
        box->setMetricValue(1);
    }

    for (AdaptiveEdit *edit :
         {ui->firePointDistanceEdit, ui->invadeDistanceEdit, ui->tempAlarmDistanceEdit}) {
        edit->setEnabled(false);
        edit->setMeasureSystem(m_measureSystem);
        edit->setUnitType(1);
    }

    ui->shrinkBtn->setCheckable(true);
    // Checked stands for unfolded, in line with m_isShrunk being false; each click flips both.
    ui->shrinkBtn->setChecked(true);

    // Tooltips keep the texts of this moment: captions without a unit.
    ui->m_thermalLabel->setToolTip(ui->m_thermalLabel->text());
    for (QWidget *label : rowLabels())
        label->setToolTip(labelText(label));
    for (AdaptiveSBox *box : sizeBoxes())
        box->setToolTip(box->text());
    for (AdaptiveEdit *edit :
         {ui->firePointDistanceEdit, ui->invadeDistanceEdit, ui->tempAlarmDistanceEdit})
        edit->setToolTip(edit->text());
}

void ThermalParaWidget::connection()
{
    for (const SizeConnection &size : sizeConnections(ui))
        VX_CONNECT(size.sender, SIGNAL(signalValueChanged(double)), this, size.slot);
}

void ThermalParaWidget::disconnection()
{
    for (const SizeConnection &size : sizeConnections(ui))
        disconnect(size.sender, SIGNAL(signalValueChanged(double)), this, size.slot);
}

// Appends the unit, so "Width" becomes "Width(m):"; a second call would append another. The boxes
// are not touched here: changeMeasureSystem() hands them the new system.
void ThermalParaWidget::setMeasureSystem(int measureSystem)
{
    const QString unit = measureSystem == 1 ? tr("(m):") : tr("(ft):");
    for (QWidget *label : rowLabels())
        setLabelText(label, labelText(label) + unit);
    m_measureSystem = measureSystem;
}

void ThermalParaWidget::changeMeasureSystem(int measureSystem)
{
    // With the slots cut off, a box that reports its converted value starts no recalculation.
    disconnection();
    for (AdaptiveSBox *box : sizeBoxes())
        box->setMeasureSystem(measureSystem);
    for (AdaptiveEdit *edit :
         {ui->firePointDistanceEdit, ui->invadeDistanceEdit, ui->tempAlarmDistanceEdit})
        edit->setMeasureSystem(measureSystem);
    connection();

    // The test comes after the boxes are set, because setMeasureSystem() may have stored this
    // system without telling them; the captions are right already.
    if (measureSystem == m_measureSystem)
        return;
    const QString newUnit = measureSystem == 1 ? tr("(m)") : tr("(ft)");
    // The old unit comes from m_measureSystem, which therefore changes last. The colon is not part
    // of the match and stays: "Width(m):" becomes "Width(ft):".
    const QString oldUnit = m_measureSystem == 1 ? tr("(m)") : tr("(ft)");
    for (QWidget *label : rowLabels())
        setLabelText(label, labelText(label).replace(oldUnit, newUnit));
    m_measureSystem = measureSystem;
}

// Both values are stored before the first update, since each update reads them.
void ThermalParaWidget::setFocalLengthAndPixelSize(float focalLength, float pixelSize)
{
    m_focalLength = focalLength;
    m_pixelSize = pixelSize;
    updateFirePointDistance();
    updateInvadeDistance();
    updateTempAlarmDistance();
}

// Reads metric values even while feet are displayed. The foreignObject fields carry the tempAlarm
// row, here and in setFieldOfViewParameter().
void ThermalParaWidget::fillFieldOfViewParameter(FieldOfViewParameter &fieldOfView)
{
    fieldOfView.firePointWidth = float(ui->firePointWidthSpinBox->metricValue());
    fieldOfView.firePointHeight = float(ui->firePointHeightSpinBox->metricValue());
    fieldOfView.firePointMaxDistance = float(ui->firePointDistanceEdit->metricValue());
    fieldOfView.invasionRangeWidth = float(ui->invadeWidthSpinBox->metricValue());
    fieldOfView.invasionRangeHeight = float(ui->invadeHeightSpinBox->metricValue());
    fieldOfView.invasionRangeMaxDistance = float(ui->invadeDistanceEdit->metricValue());
    fieldOfView.foreignObjectWidth = float(ui->tempAlarmWidthSpinBox->metricValue());
    fieldOfView.foreignObjectHeight = float(ui->tempAlarmHeightSpinBox->metricValue());
    fieldOfView.foreignObjectMaxDistance = float(ui->tempAlarmDistanceEdit->metricValue());
}

// The slots stay connected, so in each row the distance comes after the sizes: a distance
// recalculated meanwhile is replaced by the given one.
void ThermalParaWidget::setFieldOfViewParameter(const FieldOfViewParameter &fieldOfView)
{
    ui->firePointWidthSpinBox->setMetricValue(fieldOfView.firePointWidth);
    ui->firePointHeightSpinBox->setMetricValue(fieldOfView.firePointHeight);
    ui->firePointDistanceEdit->setMetricValue(fieldOfView.firePointMaxDistance, 1);
    ui->invadeWidthSpinBox->setMetricValue(fieldOfView.invasionRangeWidth);
    ui->invadeHeightSpinBox->setMetricValue(fieldOfView.invasionRangeHeight);
    ui->invadeDistanceEdit->setMetricValue(fieldOfView.invasionRangeMaxDistance, 1);
    ui->tempAlarmWidthSpinBox->setMetricValue(fieldOfView.foreignObjectWidth);
    ui->tempAlarmHeightSpinBox->setMetricValue(fieldOfView.foreignObjectHeight);
    ui->tempAlarmDistanceEdit->setMetricValue(fieldOfView.foreignObjectMaxDistance, 1);
}

QWidget *ThermalParaWidget::firstTabWidget()
{
    return ui->firePointWidthSpinBox;
}

// Each pair begins with the widget that ended the one before, which makes one chain starting at
// firstTabWidget(). Tab passes over the distance fields while they are disabled.
void ThermalParaWidget::setTabOrders()
{
    setTabOrder(ui->firePointWidthSpinBox, ui->firePointHeightSpinBox);
    setTabOrder(ui->firePointHeightSpinBox, ui->firePointDistanceEdit);
    setTabOrder(ui->firePointDistanceEdit, ui->invadeWidthSpinBox);
    setTabOrder(ui->invadeWidthSpinBox, ui->invadeHeightSpinBox);
    setTabOrder(ui->invadeHeightSpinBox, ui->invadeDistanceEdit);
    setTabOrder(ui->invadeDistanceEdit, ui->tempAlarmWidthSpinBox);
    setTabOrder(ui->tempAlarmWidthSpinBox, ui->tempAlarmHeightSpinBox);
    setTabOrder(ui->tempAlarmHeightSpinBox, ui->tempAlarmDistanceEdit);
}

// Gets one distance per dimension and returns the shorter, since beyond it one dimension no longer
// covers the pixels: from 120 and 80 it returns 80. A fire point has its width handled by a
// calculation of its own; the other targets use the same one for both dimensions.
float ThermalParaWidget::targetMaxDistance(int pixels, float width, float height,
                                           float focalLength, float pixelSize, bool firePoint)
{
    LensCalculator calculator;
    float a = 0;
    float b = 0;
    if (firePoint) {
        a = calculator.maxDistanceForTargetPixels(pixels, height, focalLength, pixelSize);
        b = calculator.maxDistanceForTargetWidthPixels(pixels, width, focalLength, pixelSize);
    } else {
        a = calculator.maxDistanceForTargetPixels(pixels, width, focalLength, pixelSize);
        b = calculator.maxDistanceForTargetPixels(pixels, height, focalLength, pixelSize);
    }
    // The smaller target dimension decides.
    return a < b ? a : b;
}

// Uses metric sizes and the last stored focal length and pixel size; the two updates below differ
// in pixel count and in not being a fire point.
void ThermalParaWidget::updateFirePointDistance()
{
    const float distance = targetMaxDistance(
        kFirePointPixels, float(ui->firePointWidthSpinBox->metricValue()),
        float(ui->firePointHeightSpinBox->metricValue()), m_focalLength, m_pixelSize, true);
    ui->firePointDistanceEdit->setMetricValue(distance, 1);
}

void ThermalParaWidget::updateInvadeDistance()
{
    const float distance = targetMaxDistance(
        kInvadePixels, float(ui->invadeWidthSpinBox->metricValue()),
        float(ui->invadeHeightSpinBox->metricValue()), m_focalLength, m_pixelSize, false);
    ui->invadeDistanceEdit->setMetricValue(distance, 1);
}

void ThermalParaWidget::updateTempAlarmDistance()
{
    const float distance = targetMaxDistance(
        kTempAlarmPixels, float(ui->tempAlarmWidthSpinBox->metricValue()),
        float(ui->tempAlarmHeightSpinBox->metricValue()), m_focalLength, m_pixelSize, false);
    ui->tempAlarmDistanceEdit->setMetricValue(distance, 1);
}

// The reported number is ignored: the update reads both boxes again, in metric units.
void ThermalParaWidget::onFirePointSizeChanged(double)
{
    updateFirePointDistance();
}

void ThermalParaWidget::onInvadeSizeChanged(double)
{
    updateInvadeDistance();
}

void ThermalParaWidget::onTempAlarmSizeChanged(double)
{
    updateTempAlarmDistance();
}

void ThermalParaWidget::onShrinkWidget()
{
    // Starts as false, so the first click hides the content and the next shows it again.
    m_isShrunk = !m_isShrunk;
    ui->widget->setVisible(!m_isShrunk);
}
