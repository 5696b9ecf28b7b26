#pragma once

#include <QGraphicsPixmapItem>
#include <QPixmap>
#include <QPointF>
#include <QString>

#include <memory>

class QSvgRenderer;

// The arrow beside a drag handle. Dragging it turns the parent handle so that
// the arrow, which lies on the parent's negative x axis, points at the mouse.
class RotateItem : public QGraphicsPixmapItem
{
public:
    explicit RotateItem(const QString &svgPath, QGraphicsItem *parent = nullptr);
    ~RotateItem() override;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;
    int type() const override;

    void setParentRotation(double degrees);
    // p relative to the parent's position at the start of the drag.
    void rotateParentTowards(QPointF p);

    QString picturePath() const;
    QPointF lastPoint() const;
    QPointF referencePosition() const;

    // The parent rotation that points the arrow at p; current when p is the
    // origin itself.
    static double rotationTowards(const QPointF &p, double current);

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void useArrowCursor();
    // Paints the picture, or a plain arrow when it cannot be loaded.
    void paintArrow(QPainter *painter, const QRectF &target) const;

    QString m_picturePath;
    double m_width = 14;
    double m_height = 14;
    QGraphicsPixmapItem *m_referenceItem = nullptr;
    QPointF m_lastPoint;
    std::unique_ptr<QSvgRenderer> m_renderer; // null when the picture is missing
    QPixmap m_cursorPixmap;
};
