/*
 * Paints a filled and hatched outline, with a bent leader line below it that ends at a text label.
 * The outline comes from setPoints, while the bounding rectangle and the label's place come from
 * setSize, so a caller has to keep the two in step. The static placement methods depend on the
 * width alone.
 */
#include "TriangleItem.h"

#include "ItemPainting.h"
#include "ItemParameter.h"

#include <QObject>
#include <QPainter>
#include <QPainterPath>

using ItemPainting::finiteOrZero;

TriangleItem::TriangleItem(QGraphicsItem *parent) : QGraphicsItem(parent) {}

QRectF TriangleItem::boundingRect() const
{
    // The extra 30 pixels below the ground hold the leader line and label.
    return QRectF(-m_width / 2, -m_height, m_width, m_height + 30).normalized();
}

QPainterPath TriangleItem::shape() const
{
    QPainterPath path;
    // One point or none gives an empty path. A longer path is left open here; filling closes it
    // implicitly.
    if (m_points.size() <= 1)
        return path;
    path.moveTo(m_points.first());
    for (int i = 1; i < m_points.size(); ++i)
        path.lineTo(m_points.at(i));
    return path;
}

void TriangleItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QPainterPath outline = shape();
    ItemPainting::applyZoneFill(painter, QColor(EffectZoneColor::Undetectable));
    painter->drawPath(outline);
    ItemPainting::applyHatch(painter);
    painter->drawPath(outline);

    // Leader and text are drawn at full opacity, whatever the fills above used.
    painter->setOpacity(1);
    QPen pen;
    pen.setColor(QColor(ItemPainting::TextColor));
    painter->setPen(pen);
    painter->setFont(ItemPainting::labelFont(this));
    if (usesNarrowLabel(m_width)) {
        // At width 40, q is 10 and this leader runs (10, 0), (0, 25), (-20, 25), exactly the wide
        // one, so nothing jumps at the switch.
        const double q = m_width / 4;
        painter->drawLine(QPointF(q, 0), QPointF(q - 10, 25));
        painter->drawLine(QPointF(q - 10, 25), QPointF(q - 30, 25));
    } else {
        painter->drawLine(QPointF(10, 0), QPointF(0, 25));
        painter->drawLine(QPointF(0, 25), QPointF(-20, 25));
    }
    painter->drawText(labelPosition(m_width), label());
}

void TriangleItem::setSize(double width, double height)
{
    prepareGeometryChange();
    m_width = finiteOrZero(width);
    m_height = finiteOrZero(height);
}

void TriangleItem::setPoints(const QVector<QPointF> &points)
{
    prepareGeometryChange();
    m_points = ItemPainting::finitePoints(points);
}

void TriangleItem::setValue(double value)
{
    m_value = finiteOrZero(value);
}

double TriangleItem::width() const
{
    return m_width;
}

double TriangleItem::height() const
{
    return m_height;
}

QVector<QPointF> TriangleItem::points() const
{
    return m_points;
}

double TriangleItem::value() const
{
    return m_value;
}

QString TriangleItem::label() const
{
    return QObject::tr("Blind Aera ") + QString::number(m_value, 'f', 1);
}

bool TriangleItem::usesNarrowLabel(double width)
{
    // Width 40 still counts as narrow, since 20 is not above 20.
    return !(width / 2 > 20);
}

QRectF TriangleItem::labelRect() const
{
    return ItemPainting::textRectAt(ItemPainting::labelFont(this), labelPosition(m_width), label());
}

QPointF TriangleItem::labelPosition(double width)
{
    if (!usesNarrowLabel(width))
        return QPointF(-20, 40);
    // Follows the leader's left end at q - 30: width 20 gives x = -25.
    return QPointF(width / 4 - 30, 40);
}
