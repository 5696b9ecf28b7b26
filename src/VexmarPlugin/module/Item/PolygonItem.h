#pragma once

#include <QGraphicsItem>
#include <QMultiMap>
#include <QPointF>
#include <QVector>

// The pixel-density zones of a thermal camera as polygons; a zone may hold
// several polygons.
class PolygonItem : public QGraphicsItem
{
public:
    explicit PolygonItem(QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

    // Adds one more polygon under the zone; those already held stay.
    void insert(int zone, QVector<QPointF> polygon);
    void clear();
    QMultiMap<int, QVector<QPointF>> zones() const;

private:
    QMultiMap<int, QVector<QPointF>> m_zones;
};
