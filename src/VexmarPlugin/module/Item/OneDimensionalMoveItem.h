#pragma once

#include <QGraphicsPixmapItem>
#include <QPixmap>
#include <QString>

class RotateItem;

// A picture handle the user drags along one line (horizontal or vertical),
// optionally within a range. It carries a hidden rotate arrow as its child.
class OneDimensionalMoveItem : public QGraphicsPixmapItem
{
public:
    enum Direction { FreeDirection = 0, Horizontal = 1, Vertical = 2 };
    enum Anchor { CentreAnchor = 0, RightAnchor = 1 };

    explicit OneDimensionalMoveItem(const QString &picturePath, QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

    // Sets both the normal and the hover picture.
    void setPixmap(const QString &path);
    void setHoverPixmap(const QString &path);
    // Range of the free coordinate: x of a horizontal handle, y of a vertical one.
    void setLimit(bool enabled, double minimum, double maximum);
    // 1 horizontal (y fixed), 2 vertical (x fixed), any other value free.
    void setDirection(int direction, double fixedCoordinate);
    void setSize(double width, double height);
    // 1: the right edge lies at the position; any other value: centred.
    void setAnchor(int anchor);
    void setRotateItemVisible(bool visible);
    // Whether the scene point lies on the rotate arrow; a hidden arrow
    // takes no presses.
    bool isOnRotateItem(const QPointF &scenePos) const;

    RotateItem *rotateItem() const;
    QString pixmapPath() const;
    QString hoverPixmapPath() const;
    bool isLimited() const;
    double minimum() const;
    double maximum() const;
    int direction() const;
    double fixedCoordinate() const;
    double width() const;
    double height() const;
    int anchor() const;

    // Where a proposed position ends up on the handle's line; a coordinate
    // that is not finite keeps the current one.
    static QPointF constrainedPosition(const QPointF &proposed, const QPointF &current,
                                       int direction, double fixedCoordinate, bool limited,
                                       double minimum, double maximum);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    QString m_pixmapPath;
    QString m_hoverPixmapPath;
    bool m_limited = false;
    double m_minimum = 0;
    double m_maximum = 0;
    int m_direction = FreeDirection;
    double m_fixedCoordinate = 0;
    double m_width = 20;
    double m_height = 20;
    int m_anchor = CentreAnchor;
    RotateItem *m_rotateItem = nullptr;
    QPixmap m_pixmap;
    QPixmap m_hoverPixmap;
};
