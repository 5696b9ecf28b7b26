/*
 * Declares a scene item that keeps its lines by value and derives both its picking shape and its
 * bounds from them, so adding or clearing lines changes its geometry.
 */
#pragma once

#include "ItemParameter.h"

#include <QGraphicsItem>
#include <QVector>

// Plain straight lines: view edges, the optical axis, the camera-height line.
class LineItem : public QGraphicsItem
{
public:
    explicit LineItem(QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

    void addLine(const LineParameter &line);
    void clear();
    QVector<LineParameter> lines() const;

private:
    QVector<LineParameter> m_lines;
};
