#include "ItemTooltip.h"
#include "ui_ItemTooltip.h"

#include "CameraListFormat.h"

#include <QPainter>
#include <QStyleOption>

namespace {
const char kBubble[] = ":/CommonSkin/VexmarPlugin/Images/VexmarPlugin/ProductSel/DeviceList/BUBBLE.png";
const int kSize = 200;

enum Row {
    ResolutionRow,
    SensorFormatRow,
    FocusLengthRow,
    InstallHeightRow,
    TiltRow,
    HFovRow,
    VFovRow,
    ObjectDistanceRow,
    ObjectHeightRow,
    ObjectWidthRow
};

QString withColon(const QString &unit)
{
    return unit + QLatin1Char(':');
}
} // namespace

ItemTooltip::ItemTooltip(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ItemTooltip)
{
    ui->setupUi(this);
    // A separate frameless window owned by the list, so it can stand beside it.
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(kSize, kSize);
    m_background.load(QString::fromLatin1(kBubble));
}

ItemTooltip::~ItemTooltip()
{
    delete ui;
}

QString ItemTooltip::focalUnit(MeasureSystem measureSystem)
{
    return measureSystem == Metric ? tr("(mm)") : tr("(in)");
}

QString ItemTooltip::lengthUnit(MeasureSystem measureSystem)
{
    return measureSystem == Metric ? tr("(m)") : tr("(ft)");
}

void ItemTooltip::setMeasureSystem(MeasureSystem measureSystem)
{
    m_measureSystem = measureSystem;
    const QString focal = withColon(focalUnit(measureSystem));
    const QString length = withColon(lengthUnit(measureSystem));
    ui->focusLengthLabel->setText(ui->focusLengthLabel->text() + focal);
    for (QLabel *label : {ui->installHeightLabel, ui->objectDistanceLabel, ui->objectHeightLabel,
                          ui->objectWidthLabel})
        label->setText(label->text() + length);
}

void ItemTooltip::changeMeasureSystem(MeasureSystem measureSystem)
{
    if (measureSystem == m_measureSystem)
        return;

    const QString oldFocal = focalUnit(m_measureSystem);
    const QString newFocal = focalUnit(measureSystem);
    const QString oldLength = lengthUnit(m_measureSystem);
    const QString newLength = lengthUnit(measureSystem);
    ui->focusLengthLabel->setText(ui->focusLengthLabel->text().replace(oldFocal, newFocal));
    for (QLabel *label : {ui->installHeightLabel, ui->objectDistanceLabel, ui->objectHeightLabel,
                          ui->objectWidthLabel})
        label->setText(label->text().replace(oldLength, newLength));

    m_measureSystem = measureSystem;
    setLengthValues();
}

void ItemTooltip::setCameraParameters(const CameraItem &cameraItem,
                                      const InstallationParameter &installationParameter,
                                      const CustomizedLensItem &lensItem,
                                      const FieldOfViewParameter &fieldOfViewParameter)
{
    m_installationParameter = installationParameter;
    m_lensItem = lensItem;
    m_fieldOfViewParameter = fieldOfViewParameter;

    // A fish-eye camera looks straight down: it has no tilt and no object width.
    const bool fishEye = cameraItem.shapeId == FishEyeCamera;
    setRowVisible(TiltRow, !fishEye);
    setRowVisible(ObjectWidthRow, !fishEye);

    ui->resolutionVarLabel->setText(cameraItem.resolution);
    const bool hasSensor = !cameraItem.sensorSize.isEmpty();
    if (hasSensor)
        ui->sensorFormatVarLabel->setText(cameraItem.sensorSize);
    setRowVisible(SensorFormatRow, hasSensor);

    setLengthValues();
    ui->tiltVarLabel->setText(CameraListFormat::angle(installationParameter.tilt));
    ui->hFovVarLabel->setText(CameraListFormat::angle(lensItem.customizedHorizontalFov));
    ui->vFovVarLabel->setText(CameraListFormat::angle(lensItem.customizedVerticalFov));
}

void ItemTooltip::setLengthValues()
{
    using CameraListFormat::length;
    ui->focusLengthVarLabel->setText(
        CameraListFormat::focalLength(m_lensItem.customizedFocalLength, m_measureSystem));
    ui->installHeightVarLabel->setText(length(m_installationParameter.height, m_measureSystem));
    ui->objectDistanceVarLabel->setText(
        length(m_fieldOfViewParameter.objectDistance, m_measureSystem));
    ui->objectHeightVarLabel->setText(length(m_fieldOfViewParameter.objectHeight, m_measureSystem));
    ui->objectWidthVarLabel->setText(length(m_fieldOfViewParameter.objectWidth, m_measureSystem));
}

void ItemTooltip::setRowVisible(int row, bool visible)
{
    for (int column = 0; column < 2; ++column) {
        if (QLayoutItem *item = ui->gridLayout->itemAtPosition(row, column)) {
            if (QWidget *widget = item->widget())
                widget->setVisible(visible);
        }
    }
}

void ItemTooltip::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    if (!m_background.isNull()) {
        painter.drawPixmap(QRect(0, 0, width(), height()), m_background);
        return;
    }
    // Without the bubble picture a plain panel keeps the labels readable on
    // the translucent window.
    painter.setPen(QColor(200, 200, 200));
    painter.setBrush(Qt::white);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
