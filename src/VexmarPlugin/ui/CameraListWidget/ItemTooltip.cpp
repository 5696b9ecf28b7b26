#include "ItemTooltip.h"
#include "ui_ItemTooltip.h"

#include "CameraListFormat.h"
#include "ShownText.h"

#include <QBitmap>
#include <QPainter>
#include <QStyleOption>

namespace {
const char kBubble[] = ":/CommonSkin/VexmarPlugin/Images/VexmarPlugin/ProductSel/DeviceList/BUBBLE.png";
const int kSize = 200;
// Between a caption and its value.
const int kColumnGap = 6;
// A catalogue text wider than this ends in an ellipsis rather than widening
// the bubble past the screen.
const int kMaxValueWidth = 240;
// The bubble picture's plain middle, stretched when the window grows.
const int kStretchLeft = 20;
const int kStretchRight = 100;
const int kStretchTop = 100;
const int kStretchBottom = 180;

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

QString shownValue(const QLabel *label, const QString &text)
{
    return ShownText::elided(text, label->fontMetrics(), kMaxValueWidth);
}
} // namespace

ItemTooltip::ItemTooltip(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ItemTooltip)
{
    ui->setupUi(this);
    // Catalogue and project texts are shown as they are, never as markup.
    ui->resolutionVarLabel->setTextFormat(Qt::PlainText);
    ui->sensorFormatVarLabel->setTextFormat(Qt::PlainText);
    // A separate frameless window owned by the list, so it can stand beside it.
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(kSize, kSize);
    m_background.load(QString::fromLatin1(kBubble));
    fitToContents();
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
    fitToContents();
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
    fitToContents();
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

    ui->resolutionVarLabel->setText(shownValue(ui->resolutionVarLabel, cameraItem.resolution));
    const bool hasSensor = !cameraItem.sensorSize.isEmpty();
    if (hasSensor)
        ui->sensorFormatVarLabel->setText(shownValue(ui->sensorFormatVarLabel, cameraItem.sensorSize));
    setRowVisible(SensorFormatRow, hasSensor);

    setLengthValues();
    ui->tiltVarLabel->setText(CameraListFormat::angle(installationParameter.tilt));
    ui->hFovVarLabel->setText(CameraListFormat::angle(lensItem.customizedHorizontalFov));
    ui->vFovVarLabel->setText(CameraListFormat::angle(lensItem.customizedVerticalFov));
    fitToContents();
}

void ItemTooltip::fitToContents()
{
    // 200 x 200 holds the rows in the narrow fonts the bubble was made for;
    // wider fonts or all ten rows grow it rather than cut captions or the
    // last row off.
    int captionWidth = 0;
    int valueWidth = 0;
    int height = 0;
    for (int row = 0; row < ui->gridLayout->rowCount(); ++row) {
        QLayoutItem *caption = ui->gridLayout->itemAtPosition(row, 0);
        QLayoutItem *value = ui->gridLayout->itemAtPosition(row, 1);
        if (!caption || !value || caption->widget()->isHidden())
            continue;
        captionWidth = qMax(captionWidth, caption->widget()->sizeHint().width());
        valueWidth = qMax(valueWidth, value->widget()->sizeHint().width());
        height += qMax(caption->widget()->minimumHeight(), value->widget()->sizeHint().height());
    }
    const QMargins margins = ui->verticalLayout_3->contentsMargins();
    const QSize size(qMax(kSize, margins.left() + captionWidth + kColumnGap + valueWidth
                                     + margins.right()),
                     qMax(kSize, margins.top() + height + margins.bottom()));
    setFixedSize(size);
    m_bubble = bubbleAtSize(m_background, size);
    // The bubble's own outline, so that it is round and pointed even where no
    // compositor draws translucent windows.
    if (!m_bubble.isNull())
        setMask(m_bubble.mask());
}

QPixmap ItemTooltip::bubbleAtSize(const QPixmap &picture, const QSize &size)
{
    if (picture.isNull() || size.isEmpty())
        return QPixmap();
    if (picture.size() != QSize(kSize, kSize) || size == picture.size())
        return picture.scaled(size);
    // Grown in its plain middle only: the corners keep their radius and the
    // pointer its shape and its height below the top.
    const int sourceX[] = {0, kStretchLeft, kStretchRight, kSize};
    const int sourceY[] = {0, kStretchTop, kStretchBottom, kSize};
    const int targetX[] = {0, kStretchLeft, size.width() - (kSize - kStretchRight), size.width()};
    const int targetY[] = {0, kStretchTop, size.height() - (kSize - kStretchBottom), size.height()};
    QPixmap bubble(size);
    bubble.fill(Qt::transparent);
    QPainter painter(&bubble);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRect source(QPoint(sourceX[column], sourceY[row]),
                               QPoint(sourceX[column + 1] - 1, sourceY[row + 1] - 1));
            const QRect target(QPoint(targetX[column], targetY[row]),
                               QPoint(targetX[column + 1] - 1, targetY[row + 1] - 1));
            painter.drawPixmap(target, picture, source);
        }
    }
    return bubble;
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
    if (!m_bubble.isNull()) {
        painter.drawPixmap(QRect(0, 0, width(), height()), m_bubble);
        return;
    }
    // Without the bubble picture a plain panel keeps the labels readable on
    // the translucent window.
    painter.setPen(QColor(200, 200, 200));
    painter.setBrush(Qt::white);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
