#pragma once

#include <QGraphicsItem>
#include <QPointF>
#include <QString>
#include <QVector>

// The blind area under an eagle-eye camera with its labelled leader line.
class TriangleItem : public QGraphicsItem
{
public:
    explicit TriangleItem(QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

    void setSize(double width, double height);
    void setPoints(const QVector<QPointF> &points);
    // The number shown in the label.
    void setValue(double value);

    double width() const;
    double height() const;
    QVector<QPointF> points() const;
    double value() const;
    QString label() const;

    // Whether the label hangs off the narrow-triangle leader (width / 2 <= 20).
    static bool usesNarrowLabel(double width);
    // Where the label text starts.
    static QPointF labelPosition(double width);
    // Where the label is painted, in item coordinates.
    QRectF labelRect() const;

private:
    double m_width = 0;
    double m_height = 0;
    QVector<QPointF> m_points;
    double m_value = 0;
};
