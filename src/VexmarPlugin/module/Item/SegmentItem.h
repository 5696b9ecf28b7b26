#pragma once

#include <QGraphicsItem>
#include <QString>

// A dimension line with end ticks and its number, centred on the origin.
class SegmentItem : public QGraphicsItem
{
public:
    explicit SegmentItem(QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

    void setSegment(double length, const QString &text);
    // For a segment that the scene turns by -90 degrees, so its text reads
    // horizontally.
    void setVertical(bool vertical);

    double length() const;
    bool isVertical() const;
    QString text() const;

    // Where the number is painted, in item coordinates (empty without a
    // length), and how far it is moved from its own place to stay clear of
    // other numbers.
    QRectF labelRect() const;
    void setLabelOffset(const QPointF &offset);
    QPointF labelOffset() const;

private:
    double m_length = 0;
    bool m_vertical = false;
    QString m_text;
    QPointF m_labelOffset;
};
