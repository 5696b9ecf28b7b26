#include "RotateItem.h"

#include <QCursor>
#include <QFile>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSvgRenderer>

#include <cmath>

namespace {

// The arrow's angle is measured with this value of pi on purpose, so that the
// arrow lands where it always has.
const double ArrowPi = 3.1415;
const double DegreesToRadians = 3.14159265358979 / 180;

// A plain curved arrow, drawn when the picture cannot be loaded.
void paintDefaultArrow(QPainter *painter, const QRectF &rect)
{
    const QColor color("#1e88e5");
    painter->setPen(QPen(color, 1.5));
    painter->setBrush(Qt::NoBrush);
    const QRectF arc = rect.adjusted(2, 2, -2, -2);
    painter->drawArc(arc, 30 * 16, 240 * 16);
    const QPointF tip(arc.center().x() + arc.width() / 2 * std::cos(30 * DegreesToRadians),
                      arc.center().y() - arc.height() / 2 * std::sin(30 * DegreesToRadians));
    painter->setBrush(color);
    painter->drawPolygon(QPolygonF({tip + QPointF(-3, -3), tip + QPointF(3, -1),
                                    tip + QPointF(0, 3)}));
}

} // namespace

RotateItem::RotateItem(const QString &svgPath, QGraphicsItem *parent)
    : QGraphicsPixmapItem(parent), m_picturePath(svgPath), m_referenceItem(new QGraphicsPixmapItem)
{
    setAcceptHoverEvents(true);
    // Loaded once; a missing picture is not looked for again on every paint.
    if (QFile::exists(svgPath)) {
        m_renderer = std::make_unique<QSvgRenderer>(svgPath);
        if (!m_renderer->isValid())
            m_renderer.reset();
    }
}

RotateItem::~RotateItem()
{
    delete m_referenceItem;
}

QRectF RotateItem::boundingRect() const
{
    return QRectF(-m_width / 2, -m_height / 2, m_width, m_height);
}

QPainterPath RotateItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void RotateItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Qt 5.15 folds the high-quality hint into plain antialiasing.
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    paintArrow(painter, boundingRect());
}

void RotateItem::paintArrow(QPainter *painter, const QRectF &target) const
{
    if (m_renderer)
        m_renderer->render(painter, target);
    else
        paintDefaultArrow(painter, target);
}

int RotateItem::type() const
{
    return 1;
}

void RotateItem::setParentRotation(double degrees)
{
    if (parentItem() && std::isfinite(degrees))
        parentItem()->setRotation(degrees);
}

void RotateItem::rotateParentTowards(QPointF p)
{
    if (!parentItem())
        return;
    setParentRotation(rotationTowards(p, parentItem()->rotation()));
}

QString RotateItem::picturePath() const
{
    return m_picturePath;
}

QPointF RotateItem::lastPoint() const
{
    return m_lastPoint;
}

QPointF RotateItem::referencePosition() const
{
    return m_referenceItem->pos();
}

double RotateItem::rotationTowards(const QPointF &p, double current)
{
    const double x = p.x();
    const double y = p.y();
    if (!std::isfinite(x) || !std::isfinite(y))
        return current;
    const double theta = std::atan2(std::fabs(y), std::fabs(x)) * 180 / ArrowPi;
    if (x == 0 && y == 0)
        return current;
    if (x == 0)
        return y > 0 ? 270 : 90;
    if (y == 0)
        return x < 0 ? 360 : 180;
    if (x < 0 && y < 0)
        return theta + 360;
    if (x > 0 && y < 0)
        return 180 - theta;
    if (x > 0 && y > 0)
        return theta + 180;
    return 360 - theta; // x < 0, y > 0
}

void RotateItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    useArrowCursor();
    QGraphicsPixmapItem::hoverEnterEvent(event);
}

void RotateItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    useArrowCursor();
    QGraphicsPixmapItem::hoverMoveEvent(event);
}

void RotateItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(Qt::ArrowCursor);
    QGraphicsPixmapItem::hoverLeaveEvent(event);
}

void RotateItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    useArrowCursor();
    // The parent's position at the press is the fixed centre of the turn.
    m_referenceItem->setPos(parentItem() ? parentItem()->pos() : QPointF());
    // Kept accepted and not passed on, so this item grabs the following moves.
    event->accept();
}

void RotateItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    const QPointF scenePos = event->scenePos();
    if (scenePos.x() > 0) {
        // Right of the mast the camera can only look straight up or down.
        if (parentItem())
            setParentRotation(scenePos.y() >= parentItem()->pos().y() ? -90 : 90);
        return;
    }
    const QPointF p = m_referenceItem->mapFromScene(scenePos);
    m_lastPoint = p;
    rotateParentTowards(p);
    QGraphicsPixmapItem::mouseMoveEvent(event);
}

void RotateItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsPixmapItem::mouseReleaseEvent(event);
}

void RotateItem::useArrowCursor()
{
    const QSize size{int(m_width), int(m_height)};
    if (m_cursorPixmap.isNull()) {
        // Drawn by the SVG renderer itself, so the cursor does not depend on
        // an image-format plug-in.
        m_cursorPixmap = QPixmap(size);
        m_cursorPixmap.fill(Qt::transparent);
        QPainter painter(&m_cursorPixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        paintArrow(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    setCursor(QCursor(m_cursorPixmap, size.width() / 2, size.height() / 2));
}
