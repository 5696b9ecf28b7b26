#pragma once

#include "ItemParameter.h"

#include <QGraphicsItem>
#include <QVector>

// The fish-eye density rings of the top view: half rings to the right of the
// item's origin.
class CircleEffectItem : public QGraphicsItem
{
public:
    explicit CircleEffectItem(QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

    void addRing(const RingParameter &ring);
    void clear();
    QVector<RingParameter> rings() const;

    // The right half of a ring; a ring without width is the whole half disc.
    static QPainterPath halfRingPath(double innerRadius, double outerRadius);

private:
    QVector<RingParameter> m_rings;
};
