#pragma once

#include "ItemParameter.h"

#include <QGraphicsItem>
#include <QVector>

// The fish-eye density bands of the side view, each a rectangle centred on
// the item's x axis.
class RectEffectItem : public QGraphicsItem
{
public:
    explicit RectEffectItem(QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

    void addRect(const RectParameter &rect);
    void clear();
    // Height of the first band, 0 without bands.
    double firstHeight() const;
    QVector<RectParameter> rects() const;

private:
    QVector<RectParameter> m_rects;
};
