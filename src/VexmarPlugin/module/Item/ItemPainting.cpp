/*
 * Shared helpers for painted items: painter set-up for fills and hatches, text rectangles, and
 * checks that keep infinities and NaN out of geometry. The fill and hatch functions leave their
 * settings on the painter, so the order of calls matters and callers must set opacity and pen
 * again before drawing text. drawTextBackdrop restores the painter it was given.
 */
#include "ItemPainting.h"

#include "ItemParameter.h"

#include <QBrush>
#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <cmath>

namespace ItemPainting {

void applyZoneFill(QPainter *painter, const QColor &color)
{
    painter->setOpacity(0.4);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(color, Qt::SolidPattern));
}

void applyZoneFillForKey(QPainter *painter, int zone)
{
    if (EffectZoneColor::isKnown(zone)) {
        applyZoneFill(painter, QColor(EffectZoneColor::name(zone)));
        return;
    }
    // An unknown zone takes the colour of the brush already set. Putting that brush back keeps its
    // pattern, which applyZoneFill would have made solid.
    const QBrush previous = painter->brush();
    applyZoneFill(painter, previous.color());
    painter->setBrush(previous);
}

void applyHatch(QPainter *painter)
{
    painter->setOpacity(0.3);
    painter->setBrush(QBrush(QColor("#000000"), Qt::BDiagPattern));
}

void drawTextBackdrop(QPainter *painter, const QRectF &textRect)
{
    if (textRect.isEmpty())
        return;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(255, 255, 255, 225));
    painter->drawRoundedRect(backdropRect(textRect), 2, 2);
    painter->restore();
}

QRectF textRectAt(const QPainter *painter, const QPointF &origin, const QString &text)
{
    return textRectAt(painter->font(), origin, text);
}

// Text is drawn from its baseline, so the top lies one ascent above origin: y = 50 with ascent 12
// and descent 3 covers 38 to 53.
QRectF textRectAt(const QFont &font, const QPointF &origin, const QString &text)
{
    const QFontMetricsF metrics(font);
    return QRectF(origin.x(), origin.y() - metrics.ascent(), metrics.horizontalAdvance(text),
                  metrics.ascent() + metrics.descent());
}

QRectF backdropRect(const QRectF &textRect)
{
    return textRect.adjusted(-2, 0, 2, 0);
}

// Without an item, or before the item is in a scene, the default font is used.
QFont labelFont(const QGraphicsItem *item)
{
    return item && item->scene() ? item->scene()->font() : QFont();
}

double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

bool isFinitePoint(const QPointF &point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

// Bad points are dropped, not moved to 0, so no false corner appears at the origin. The result can
// be shorter than the input, and its indexes may then differ.
QVector<QPointF> finitePoints(const QVector<QPointF> &points)
{
    QVector<QPointF> result;
    result.reserve(points.size());
    for (const QPointF &point : points) {
        if (isFinitePoint(point))
            result.append(point);
    }
    return result;
}

// One bad number empties the whole rectangle, since a partly repaired one would lie in the wrong
// place.
QRectF finiteRect(const QRectF &rect)
{
    if (std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
        && std::isfinite(rect.height()))
        return rect;
    return QRectF();
}

QRectF finiteBounds(const QPainterPath &path)
{
    return finiteRect(path.boundingRect());
}

QPainterPath strokedLines(const QVector<LineParameter> &lines, qreal width)
{
    QPainterPath path;
    for (const LineParameter &line : lines) {
        // A moveTo for each line keeps the segments separate; otherwise the path would join one
        // line's end to the next. The lines' own widths are not used.
        path.moveTo(line.p1);
        path.lineTo(line.p2);
    }
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    return stroker.createStroke(path);
}

} // namespace ItemPainting
