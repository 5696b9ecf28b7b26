/*
 * Paints a picture handle and holds it to one line while it moves. The direction, fixed coordinate
 * and limits are only stored by their setters; itemChange applies them through constrainedPosition
 * when a position is proposed, by a drag or by setPos. So they have to be set before the position
 * they should govern. Size and anchor decide the rectangle that serves as bounds, picking area and
 * picture target. The rotate arrow is a child item, so it moves and turns with the handle.
 */
#include "OneDimensionalMoveItem.h"

#include "RotateItem.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

namespace {

const char *const RotatePicture =
    ":/CommonSkin/Drafmoor/Images/Drafmoore/PaintBorard/icon_rotate.svg";

// Falls back to 0 when neither number is finite, so the result is finite for any input.
double finiteOr(double value, double fallback)
{
    if (std::isfinite(value))
        return value;
    return std::isfinite(fallback) ? fallback : 0.0;
}

// min(maximum, max(value, minimum)); a bound that is not a number is no bound.
double clampToRange(double value, double minimum, double maximum)
{
    if (!std::isnan(minimum))
        value = std::max(value, minimum);
    // Applied last, the maximum wins when the bounds cross: a range of 50 to 10 turns 30 into 10.
    if (!std::isnan(maximum))
        value = std::min(maximum, value);
    return value;
}

// The handle's look when its picture cannot be loaded: a plain marker.
void paintDefaultHandle(QPainter *painter, const QRectF &rect, bool hovered)
{
    painter->setPen(QPen(QColor("#1e88e5"), 1));
    painter->setBrush(hovered ? QColor("#90caf9") : QColor("#ffffff"));
    const QRectF inner = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    if (rect.width() <= 12 && rect.height() <= 12)
        painter->drawEllipse(inner);
    else
        painter->drawRoundedRect(inner, 3, 3);
}

} // namespace

OneDimensionalMoveItem::OneDimensionalMoveItem(const QString &picturePath, QGraphicsItem *parent)
    : QGraphicsPixmapItem(parent)
{
    setPixmap(picturePath);
    setAcceptHoverEvents(true);
    // Without ItemSendsGeometryChanges Qt would not report position changes to itemChange, and the
    // handle would move freely.
    setFlags(ItemIsMovable | ItemSendsGeometryChanges);
    m_rotateItem = new RotateItem(QString::fromLatin1(RotatePicture), this);
    // With the default width of 20 the arrow sits at x = -55; a later setSize does not move it.
    m_rotateItem->setPos(-(boundingRect().width() + 3 + 7 + 25), 0);
    m_rotateItem->hide();
}

QRectF OneDimensionalMoveItem::boundingRect() const
{
    // Width 20 covers x from -20 to 0 here, and -10 to 10 when centred; y is centred either way.
    if (m_anchor == RightAnchor)
        return QRectF(-m_width, -m_height / 2, m_width, m_height);
    return QRectF(-m_width / 2, -m_height / 2, m_width, m_height);
}

QPainterPath OneDimensionalMoveItem::shape() const
{
    // The base class would take the shape from its own pixmap, which this class leaves unset, so
    // the whole rectangle is given instead.
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void OneDimensionalMoveItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                   QWidget *)
{
    // Qt 5.15 folds the high-quality hint into plain antialiasing.
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const bool hovered = option && (option->state & QStyle::State_MouseOver);
    const QPixmap &picture = hovered ? m_hoverPixmap : m_pixmap;
    const QRectF bounds = boundingRect();
    const QRect target(int(bounds.x()), int(bounds.y()), int(bounds.width()), int(bounds.height()));
    if (picture.isNull())
        paintDefaultHandle(painter, target, hovered);
    else
        painter->drawPixmap(target, picture);
}

void OneDimensionalMoveItem::setPixmap(const QString &path)
{
    // The scene sets the pictures on every redraw; load only what changed.
    if (path != m_pixmapPath || m_pixmap.isNull()) {
        m_pixmapPath = path;
        m_pixmap = QPixmap(path);
    }
    // This replaces any separate hover picture, so setHoverPixmap has to come after setPixmap.
    setHoverPixmap(path);
}

void OneDimensionalMoveItem::setHoverPixmap(const QString &path)
{
    if (path != m_hoverPixmapPath || m_hoverPixmap.isNull()) {
        m_hoverPixmapPath = path;
        m_hoverPixmap = QPixmap(path);
    }
}

void OneDimensionalMoveItem::setLimit(bool enabled, double minimum, double maximum)
{
    m_limited = enabled;
    m_minimum = minimum;
    m_maximum = maximum;
}

void OneDimensionalMoveItem::setDirection(int direction, double fixedCoordinate)
{
    m_direction = direction;
    m_fixedCoordinate = fixedCoordinate;
}

void OneDimensionalMoveItem::setSize(double width, double height)
{
    // boundingRect depends on these values, so the scene must hear of the change before it
    // happens.
    prepareGeometryChange();
    m_width = std::isfinite(width) ? width : 0.0;
    m_height = std::isfinite(height) ? height : 0.0;
}

void OneDimensionalMoveItem::setAnchor(int anchor)
{
    prepareGeometryChange();
    m_anchor = anchor;
}

void OneDimensionalMoveItem::setRotateItemVisible(bool visible)
{
    m_rotateItem->setVisible(visible);
}

bool OneDimensionalMoveItem::isOnRotateItem(const QPointF &scenePos) const
{
    // A hidden arrow (a fish-eye camera's) must not start a rotation.
    if (!m_rotateItem->isVisible())
        return false;
    // mapFromScene undoes the handle's position and rotation, so the test holds at any angle.
    return m_rotateItem->boundingRect().contains(m_rotateItem->mapFromScene(scenePos));
}

RotateItem *OneDimensionalMoveItem::rotateItem() const
{
    return m_rotateItem;
}

QString OneDimensionalMoveItem::pixmapPath() const
{
    return m_pixmapPath;
}

QString OneDimensionalMoveItem::hoverPixmapPath() const
{
    return m_hoverPixmapPath;
}

bool OneDimensionalMoveItem::isLimited() const
{
    return m_limited;
}

double OneDimensionalMoveItem::minimum() const
{
    return m_minimum;
}

double OneDimensionalMoveItem::maximum() const
{
    return m_maximum;
}

int OneDimensionalMoveItem::direction() const
{
    return m_direction;
}

double OneDimensionalMoveItem::fixedCoordinate() const
{
    return m_fixedCoordinate;
}

double OneDimensionalMoveItem::width() const
{
    return m_width;
}

double OneDimensionalMoveItem::height() const
{
    return m_height;
}

int OneDimensionalMoveItem::anchor() const
{
    return m_anchor;
}

QPointF OneDimensionalMoveItem::constrainedPosition(const QPointF &proposed, const QPointF &current,
                                                    int direction, double fixedCoordinate,
                                                    bool limited, double minimum, double maximum)
{
    double x = finiteOr(proposed.x(), current.x());
    double y = finiteOr(proposed.y(), current.y());
    if (direction == Horizontal) {
        // An infinite bound can push the clamped value to infinity; the current coordinate is kept
        // then.
        if (limited)
            x = finiteOr(clampToRange(x, minimum, maximum), current.x());
        // The line wins over the pointer: Horizontal with y fixed at 40 and limits 0 to 100 turns
        // (130, 55) into (100, 40).
        y = finiteOr(fixedCoordinate, y);
    } else if (direction == Vertical) {
        if (limited)
            y = finiteOr(clampToRange(y, minimum, maximum), current.y());
        x = finiteOr(fixedCoordinate, x);
    }
    return QPointF(x, y);
}

QVariant OneDimensionalMoveItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change != ItemPositionChange)
        return QGraphicsPixmapItem::itemChange(change, value);
    // The returned point replaces the proposed one; pos() is still the old position at this stage.
    return constrainedPosition(value.toPointF(), pos(), m_direction, m_fixedCoordinate, m_limited,
                               m_minimum, m_maximum);
}
