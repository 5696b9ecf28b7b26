/*
 * Paints half rings around the item's origin, each in its own colour, then lays one hatched half
 * disc over them. The rings are kept and painted in the order addRing received them, and the last
 * one sets the size of the hatch, so the outermost ring has to be added last.
 */
#include "CircleEffectItem.h"

#include "ItemPainting.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

using ItemPainting::finiteOrZero;

CircleEffectItem::CircleEffectItem(QGraphicsItem *parent) : QGraphicsItem(parent) {}

QRectF CircleEffectItem::boundingRect() const
{
    if (m_rings.isEmpty())
        return QRectF();
    const double r = m_rings.last().outerRadius;
    return QRectF(-r / 2, -r / 2, r, r).normalized();
}

QPainterPath CircleEffectItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void CircleEffectItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_rings.isEmpty())
        return;
    for (const RingParameter &ring : m_rings) {
        ItemPainting::applyZoneFill(painter, QColor(ring.color));
        painter->drawPath(halfRingPath(ring.innerRadius, ring.outerRadius));
    }
    // Equal radii make halfRingPath return the whole half disc, so the hatch runs across the inner
    // rings too.
    const double outer = m_rings.last().outerRadius;
    ItemPainting::applyHatch(painter);
    painter->drawPath(halfRingPath(outer, outer));
}

void CircleEffectItem::addRing(const RingParameter &ring)
{
    prepareGeometryChange();
    m_rings.append(RingParameter(finiteOrZero(ring.innerRadius), finiteOrZero(ring.outerRadius),
                                 ring.color));
}

void CircleEffectItem::clear()
{
    prepareGeometryChange();
    m_rings.clear();
}

QVector<RingParameter> CircleEffectItem::rings() const
{
    return m_rings;
}

QPainterPath CircleEffectItem::halfRingPath(double innerRadius, double outerRadius)
{
    const QRectF square(-outerRadius, -outerRadius, 2 * outerRadius, 2 * outerRadius);
    // Starting from an empty path joins the arc to the origin: a half disc.
    QPainterPath path;
    // Qt counts angles anticlockwise from three o'clock, so 180 degrees from -90 run from the
    // bottom through the right side to the top.
    path.arcTo(square, -90, 180);
    // Radii 30 and 50 give a width of 20; the square, 100 wide, shrinks by 20 on each side to a
    // hole 60 wide, which is radius 30.
    const double width = outerRadius - innerRadius;
    if (std::fabs(width) > 1e-6) {
        QPainterPath hole;
        hole.addEllipse(square.adjusted(width, width, -width, -width));
        path -= hole;
    }
    return path;
}
