/*
 * Keeps a list of lines, paints each with its own pen, and derives the bounds from the picking
 * shape, so whatever changes the list announces a geometry change first.
 */
#include "LineItem.h"

#include "ItemPainting.h"

#include <QPainter>
#include <QPainterPath>

LineItem::LineItem(QGraphicsItem *parent) : QGraphicsItem(parent) {}

QRectF LineItem::boundingRect() const
{
    return ItemPainting::finiteBounds(shape());
}

QPainterPath LineItem::shape() const
{
    // Picking reaches 3.5 to each side of a line; the bounds come from this width too, so a pen
    // wider than 7 would paint outside them.
    return ItemPainting::strokedLines(m_lines, 7);
}

void LineItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    for (const LineParameter &line : m_lines) {
        painter->setPen(QPen(QBrush(line.color), line.width, Qt::PenStyle(line.penStyle)));
        painter->drawLine(line.p1, line.p2);
    }
}

void LineItem::addLine(const LineParameter &line)
{
    // A line with an end that is not a number has nowhere to be drawn.
    if (!ItemPainting::isFinitePoint(line.p1) || !ItemPainting::isFinitePoint(line.p2))
        return;
    prepareGeometryChange();
    m_lines.append(line);
}

void LineItem::clear()
{
    prepareGeometryChange();
    m_lines.clear();
}

QVector<LineParameter> LineItem::lines() const
{
    return m_lines;
}
