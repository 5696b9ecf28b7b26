/*
 * Draws a measured length as a line on the item's x axis, with its number beside it. setSegment
 * supplies both, and paint and labelRect then work out the number's place separately from the same
 * font, length test and offset. A change to the placement in one must be made in the other, or the
 * rectangle reported for the label no longer matches the painted one.
 */
#include "SegmentItem.h"

#include "ItemPainting.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

SegmentItem::SegmentItem(QGraphicsItem *parent) : QGraphicsItem(parent) {}

QRectF SegmentItem::boundingRect() const
{
    // The strip under the line where the number goes.
    return QRectF(-m_length / 2, 10, m_length, 20).normalized();
}

QPainterPath SegmentItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void SegmentItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Also catches negative lengths and the 0 stored for a non-finite one; labelRect uses the same
    // limit.
    if (m_length < 1e-6)
        return;
    const double half = m_length / 2;
    painter->setPen(QPen(QColor(ItemPainting::TextColor)));
    painter->drawLine(QPointF(-half, 0), QPointF(half, 0));
    painter->drawLine(QPointF(-half, -3), QPointF(-half, 3));
    painter->drawLine(QPointF(half, -3), QPointF(half, 3));

    painter->setFont(ItemPainting::labelFont(this));
    // Translating before rotating keeps the offset in the item's unturned axes, as labelRect does
    // by translating last.
    painter->translate(m_labelOffset);
    const QFontMetricsF metrics(painter->font());
    const double w = metrics.horizontalAdvance(m_text);
    const double h = metrics.ascent() + metrics.descent();
    if (m_vertical) {
        // The quarter turn sends (x, y) to (-y, x): a 30 by 12 text covers x -6 to 6 and y 1 to
        // 31.
        painter->rotate(90);
        const QRectF textRect(1, -h / 2, w, h);
        ItemPainting::drawTextBackdrop(painter, textRect);
        painter->drawText(textRect, Qt::AlignCenter, m_text);
    } else {
        const QRectF textRect(-w / 2, 1, w, h);
        ItemPainting::drawTextBackdrop(painter, textRect);
        painter->drawText(textRect, Qt::AlignCenter, m_text);
    }
}

void SegmentItem::setSegment(double length, const QString &text)
{
    // Must precede the new length, because boundingRect is computed from it.
    prepareGeometryChange();
    m_length = ItemPainting::finiteOrZero(length);
    m_text = text;
}

void SegmentItem::setVertical(bool vertical)
{
    m_vertical = vertical;
}

double SegmentItem::length() const
{
    return m_length;
}

bool SegmentItem::isVertical() const
{
    return m_vertical;
}

QString SegmentItem::text() const
{
    return m_text;
}

QRectF SegmentItem::labelRect() const
{
    if (m_length < 1e-6)
        return QRectF();
    const QFontMetricsF metrics(ItemPainting::labelFont(this));
    const double w = metrics.horizontalAdvance(m_text);
    const double h = metrics.ascent() + metrics.descent();
    const QRectF text = m_vertical
                            ? QTransform().rotate(90).mapRect(
                                ItemPainting::backdropRect(QRectF(1, -h / 2, w, h)))
                            : ItemPainting::backdropRect(QRectF(-w / 2, 1, w, h));
    return text.translated(m_labelOffset);
}

void SegmentItem::setLabelOffset(const QPointF &offset)
{
    m_labelOffset = offset;
}

QPointF SegmentItem::labelOffset() const
{
    return m_labelOffset;
}
