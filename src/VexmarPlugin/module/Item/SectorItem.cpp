/*
 * Paints a translucent pie with a text beside the horizontal axis. setSector stores the angles and
 * the text, textPosition chooses the text's place from the angles, and setLabelOffset moves it
 * from there. paint and labelRect follow the same choices, so an area measured with labelRect is
 * where the text will appear.
 */
#include "SectorItem.h"

#include "ItemPainting.h"
#include "ItemParameter.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

bool equals(double a, double b)
{
    return std::fabs(a - b) < 1e-6;
}

// QPainter takes whole sixteenths of a degree; a start angle only matters
// modulo a turn and a span beyond a turn draws the full disc.
int sixteenths(double degrees)
{
    return int(degrees) * 16;
}

} // namespace

SectorItem::SectorItem(QGraphicsItem *parent) : QGraphicsItem(parent) {}

QRectF SectorItem::boundingRect() const
{
    return m_rectangle;
}

QPainterPath SectorItem::shape() const
{
    QPainterPath path;
    path.addRect(m_rectangle);
    return path;
}

void SectorItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // This setting also covers the text of an empty span; a normal label goes back to full opacity
    // below.
    painter->setOpacity(0.4);
    painter->setFont(ItemPainting::labelFont(this));
    if (isEmptySpan(m_spanAngle)) {
        painter->setPen(QPen(QColor(EffectZoneColor::Detection)));
        painter->drawText(QPointF(95, -4) + m_labelOffset, m_text);
        return;
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(QColor(EffectZoneColor::Detection), Qt::SolidPattern));
    // Reducing the start and bounding the span keep the int conversion small; fmod keeps the sign,
    // so -450 becomes -90.
    const double start = std::fmod(m_startAngle, 360.0);
    const double span = qBound(-360.0, m_spanAngle, 360.0);
    painter->drawPie(m_rectangle, sixteenths(start), sixteenths(span));

    QPointF position;
    // A sector that does not start or end on the horizontal axis is drawn without text.
    if (!textPosition(m_startAngle, m_spanAngle, &position))
        return;
    position += m_labelOffset;
    painter->setOpacity(1);
    ItemPainting::drawTextBackdrop(painter, ItemPainting::textRectAt(painter, position, m_text));
    painter->setPen(QPen(QColor(ItemPainting::TextColor)));
    painter->drawText(position, m_text);
}

void SectorItem::setSector(double startAngle, double spanAngle, const QString &text)
{
    m_startAngle = ItemPainting::finiteOrZero(startAngle);
    m_spanAngle = ItemPainting::finiteOrZero(spanAngle);
    m_text = text;
}

double SectorItem::startAngle() const
{
    return m_startAngle;
}

double SectorItem::spanAngle() const
{
    return m_spanAngle;
}

QString SectorItem::text() const
{
    return m_text;
}

QRectF SectorItem::rectangle() const
{
    return m_rectangle;
}

QRectF SectorItem::labelRect() const
{
    if (m_text.isEmpty())
        return QRectF();
    const QFont font = ItemPainting::labelFont(this);
    // paint puts no light patch under this text, so the bare text rectangle is returned.
    if (isEmptySpan(m_spanAngle))
        return ItemPainting::textRectAt(font, QPointF(95, -4) + m_labelOffset, m_text);
    QPointF position;
    if (!textPosition(m_startAngle, m_spanAngle, &position))
        return QRectF();
    // The current offset is included, so a shift worked out from this area comes on top of it.
    return ItemPainting::backdropRect(
        ItemPainting::textRectAt(font, position + m_labelOffset, m_text));
}

void SectorItem::setLabelOffset(const QPointF &offset)
{
    m_labelOffset = offset;
}

QPointF SectorItem::labelOffset() const
{
    return m_labelOffset;
}

bool SectorItem::textPosition(double startAngle, double spanAngle, QPointF *position)
{
    QPointF result;
    const double end = startAngle + spanAngle;
    // The end is tested first, so start 0 with span 180 goes to the left, at (-95, -4). Item y
    // grows downwards: -4 lies above the axis and 14 below it.
    if (equals(end, 180))
        result = QPointF(-95, -4);
    else if (equals(startAngle, 180) || equals(startAngle, -180))
        result = QPointF(-95, 14);
    else if (equals(end, 0))
        result = QPointF(70, 14);
    else if (equals(startAngle, 0))
        result = QPointF(70, -4);
    else
        return false;
    // Callers that only ask whether a text has a place may pass null.
    if (position)
        *position = result;
    return true;
}

bool SectorItem::isEmptySpan(double spanAngle)
{
    return std::fabs(spanAngle) < 1e-7;
}
