/*
 * Fills each polygon in its zone's colour, in key order, then hatches their union; insert drops
 * points that are not finite, so the drawing code meets only finite ones.
 */
#include "PolygonItem.h"

#include "ItemParameter.h"
#include "ItemPainting.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

PolygonItem::PolygonItem(QGraphicsItem *parent) : QGraphicsItem(parent) {}

QRectF PolygonItem::boundingRect() const
{
    // The area is fixed, right of and above the origin, so polygons have to stay within x 0 to
    // 9999 and y -9999 to 0.
    return QRectF(0, -9999, 9999, 9999);
}

QPainterPath PolygonItem::shape() const
{
    QPainterPath united;
    for (const QVector<QPointF> &polygon : m_zones) {
        if (polygon.isEmpty())
            continue;
        QPainterPath path;
        path.moveTo(polygon.first());
        for (int i = 1; i < polygon.size(); ++i)
            path.lineTo(polygon.at(i));
        // For paths, + is a union, so overlapping polygons are hatched once rather than twice.
        united = united + path;
    }
    return united;
}

void PolygonItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // QMultiMap iterates in ascending key order; polygons of one zone share a colour.
    for (auto it = m_zones.constBegin(); it != m_zones.constEnd(); ++it) {
        ItemPainting::applyZoneFillForKey(painter, it.key());
        if (!it.value().isEmpty())
            painter->drawPolygon(QPolygonF(it.value()), Qt::OddEvenFill);
    }
    ItemPainting::applyHatch(painter);
    painter->drawPath(shape());
}

void PolygonItem::insert(int zone, QVector<QPointF> polygon)
{
    prepareGeometryChange();
    m_zones.insert(zone, ItemPainting::finitePoints(polygon));
}

void PolygonItem::clear()
{
    prepareGeometryChange();
    m_zones.clear();
}

QMultiMap<int, QVector<QPointF>> PolygonItem::zones() const
{
    return m_zones;
}
