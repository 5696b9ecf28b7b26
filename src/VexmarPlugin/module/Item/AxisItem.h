#pragma once

#include "ItemParameter.h"

#include <QGraphicsItem>
#include <QStringList>
#include <QVector>

// The two axes of a view with a numbered tick label every 100 scene pixels.
// The labels are lengths: pixels times the scale (units per scene pixel).
class AxisItem : public QGraphicsItem
{
public:
    AxisItem(int width, int height, QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

    // Rebuilds the lines and both label lists from the current scales.
    void setAxis(int width, int height);

    void setXScale(double scale);
    void setYScale(double scale);
    double xScale() const;
    double yScale() const;

    // The last label as a number, truncated; 0 without labels.
    int lastXLabelValue() const;
    int lastYLabelValue() const;

    QVector<LineParameter> lines() const;
    QStringList xLabels() const;
    QStringList yLabels() const;
    int axisWidth() const;
    int axisHeight() const;

    // Label i of an axis of the given length: the value at i * 100 pixels.
    static QStringList labelsFor(int length, double scale);
    static int labelValue(const QStringList &labels);

    // Where the tick labels are painted, in item coordinates.
    QVector<QRectF> labelRects() const;

private:
    QVector<LineParameter> m_lines;
    int m_width = 0;
    int m_height = 0;
    QStringList m_xLabels;
    QStringList m_yLabels;
    double m_xScale = 0.1;
    double m_yScale = 0.1;
};
