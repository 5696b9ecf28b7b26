#pragma once

#include <QGraphicsItem>
#include <QPointF>
#include <QRectF>
#include <QString>

// An angle arc with its text, such as the tilt at the camera.
class SectorItem : public QGraphicsItem
{
public:
    explicit SectorItem(QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

    // Degrees, counter-clockwise as in Qt, 0 pointing to +x.
    void setSector(double startAngle, double spanAngle, const QString &text);
    double startAngle() const;
    double spanAngle() const;
    QString text() const;
    QRectF rectangle() const;

    // Where the text goes for a drawn arc; false when it gets no text.
    static bool textPosition(double startAngle, double spanAngle, QPointF *position);
    // Whether the span is too small to draw an arc.
    static bool isEmptySpan(double spanAngle);

    // Where the text is painted, in item coordinates (empty without text),
    // and how far it is moved from its own place to stay clear of others.
    QRectF labelRect() const;
    void setLabelOffset(const QPointF &offset);
    QPointF labelOffset() const;

private:
    double m_startAngle = 0;
    double m_spanAngle = 0;
    QString m_text;
    QRectF m_rectangle = QRectF(-65, -65, 130, 130);
    QPointF m_labelOffset;
};
