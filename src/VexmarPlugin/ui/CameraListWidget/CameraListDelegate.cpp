#include "CameraListDelegate.h"

#include "CameraListFormat.h"
#include "CameraListRow.h"
#include "ShownText.h"

#include <QEvent>
#include <QHelpEvent>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

namespace {
const QColor kTextColour(102, 102, 102);
const int kFontPixelSize = 12;
const int kLeft = 10;
const int kSensorLeft = 150;
const int kTextGap = 8;
const int kFirstBaseline = 16;
const int kSecondBaseline = 43;
const int kThirdBaseline = 70;
// The skin's focus ring, drawn instead of the style's dotted frame.
const QColor kFocusColour(0x1f, 0x6f, 0xc8);
const int kFocusWidth = 2;
// Enough for the rows of any list on screen many times over.
const int kElidedTextsKept = 2048;
} // namespace

CameraListDelegate::CameraListDelegate(QObject *parent)
    : FocuslessDelegate(parent)
{
}

CameraListDelegate::~CameraListDelegate() = default;

void CameraListDelegate::setMeasureSystem(MeasureSystem measureSystem)
{
    m_measureSystem = measureSystem;
}

QString CameraListDelegate::titleText(const CameraAndLensGroup &group) const
{
    return QString::number(group.groupNo) + tr(":") + ShownText::head(group.cameraItem.model);
}

QString CameraListDelegate::focalText(const CameraAndLensGroup &group) const
{
    const QString unit = m_measureSystem == Metric ? tr("(mm)") : tr("(in)");
    return tr("focus length: ")
           + CameraListFormat::focalLength(group.lensItem.customizedFocalLength, m_measureSystem)
           + unit;
}

QString CameraListDelegate::sensorText(const CameraAndLensGroup &group) const
{
    if (!CameraListFormat::rowShowsSensorSize(group.cameraItem))
        return QString();
    return tr("sensor size: ") + ShownText::head(group.cameraItem.sensorSize);
}

QString CameraListDelegate::resolutionText(const CameraAndLensGroup &group) const
{
    return tr("resolution: ") + ShownText::head(group.cameraItem.resolution);
}

QString CameraListDelegate::elided(const QFont &font, const QString &text, int width) const
{
    QFont regular = font;
    regular.setBold(false);
    if (regular != m_elidedFont || m_elided.size() >= kElidedTextsKept) {
        m_elided.clear();
        m_elidedFont = regular;
    }
    const QString key = (font.bold() ? QStringLiteral("b") : QStringLiteral("r")) + QString::number(width)
                        + QLatin1Char(':') + text;
    const auto found = m_elided.constFind(key);
    if (found != m_elided.constEnd())
        return found.value();
    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
    m_elided.insert(key, shown);
    return shown;
}

void CameraListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    paintWithoutFocus(painter, option, index);

    const CameraAndLensGroup group = CameraListRow::groupFromIndex(index);
    const QPoint origin = option.rect.topLeft();

    painter->save();
    painter->setPen(kTextColour);
    QFont font;
    font.setPixelSize(kFontPixelSize);
    font.setBold(true);
    painter->setFont(font);
    // Texts wider than the row end in an ellipsis instead of running past it.
    const int textWidth = option.rect.width() - kLeft;
    painter->drawText(origin + QPoint(kLeft, kFirstBaseline), elided(font, titleText(group), textWidth));

    font.setBold(false);
    painter->setFont(font);
    const QString focal = focalText(group);
    painter->drawText(origin + QPoint(kLeft, kSecondBaseline), focal);
    const QString sensor = sensorText(group);
    if (!sensor.isEmpty()) {
        // A long focal text (large values, wide fonts) pushes the sensor
        // text right rather than running into it.
        const QFontMetrics metrics(font);
        const int focalEnd = kLeft + metrics.horizontalAdvance(focal) + kTextGap;
        const int sensorLeft = qMax(kSensorLeft, focalEnd);
        // A row narrowed by the scroll bar ends the text with an ellipsis
        // instead of cutting it off mid-character.
        const QString shown = elided(font, sensor, option.rect.width() - sensorLeft);
        painter->drawText(origin + QPoint(sensorLeft, kSecondBaseline), shown);
    }
    painter->drawText(origin + QPoint(kLeft, kThirdBaseline), elided(font, resolutionText(group), textWidth));

    // The current row of a focused list: where the arrow keys and Delete act.
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(kFocusColour, kFocusWidth));
        painter->setBrush(Qt::NoBrush);
        const int inset = kFocusWidth / 2;
        painter->drawRect(QRectF(option.rect).adjusted(inset, inset, -inset, -inset));
    }
    painter->restore();
}

bool CameraListDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                     const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonPress)
        emit signalHideTooltip();
    return FocuslessDelegate::editorEvent(event, model, option, index);
}

bool CameraListDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                   const QStyleOptionViewItem &option, const QModelIndex &index)
{
    Q_UNUSED(view)
    Q_UNUSED(option)
    // The list shows its own bubble in place of the standard tooltip.
    if (event->type() == QEvent::ToolTip && index.isValid()) {
        emit signalShowTooltip(index);
        return true;
    }
    return false;
}
