/*
 * Draws bands, each in its own colour, under one common hatch; the bounds come from the first and
 * last band alone, so the order of addRect calls matters.
 */
#include "RectEffectItem.h"

#include "ItemPainting.h"

#include <QPainter>
#include <QPainterPath>

using ItemPainting::finiteOrZero;

RectEffectItem::RectEffectItem(QGraphicsItem *parent) : QGraphicsItem(parent) {}

QRectF RectEffectItem::boundingRect() const
{
    if (m_rects.isEmpty())
        return QRectF();
    const double startX = m_rects.first().startX;
    const double height = m_rects.first().height;
    // Bands must run in order along x and be no higher than the first: 0 to 40 and 40 to 100 at
    // height 10 give x 0 to 100, y -5 to 5.
    return QRectF(startX, -height / 2, m_rects.last().endX - startX, height).normalized();
}

QPainterPath RectEffectItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void RectEffectItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_rects.isEmpty())
        return;
    for (const RectParameter &rect : m_rects) {
        ItemPainting::applyZoneFill(painter, QColor(rect.color));
        painter->drawRect(QRectF(rect.startX, -rect.height / 2, rect.endX - rect.startX,
                                 rect.height));
    }
    ItemPainting::applyHatch(painter);
    painter->drawRect(boundingRect());
}

void RectEffectItem::addRect(const RectParameter &rect)
{
    prepareGeometryChange();
    // Zero stands in for values that are not finite, which keeps NaN out of the bounds.
    m_rects.append(RectParameter(finiteOrZero(rect.startX), finiteOrZero(rect.endX),
                                 finiteOrZero(rect.height), rect.color));
}

void RectEffectItem::clear()
{
    prepareGeometryChange();
    m_rects.clear();
}

double RectEffectItem::firstHeight() const
{
    return m_rects.isEmpty() ? 0.0 : m_rects.first().height;
}

QVector<RectParameter> RectEffectItem::rects() const
{
    return m_rects;
}
