#pragma once

// Painting recipes and number guards shared by the side view's items.

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

class QFont;
class QGraphicsItem;
class QPainter;
class QPainterPath;
struct LineParameter;

namespace ItemPainting {

// Colour of the numbers and texts the items draw.
inline const char *const TextColor = "#3695ff";

// Translucent solid fill of a density zone, without outline.
void applyZoneFill(QPainter *painter, const QColor &color);
// Zone fill in the colour of a zone key; a key outside the four zones keeps
// the brush of the zone painted before it.
void applyZoneFillForKey(QPainter *painter, int zone);
// Translucent black diagonal hatch laid over a band; keeps the pen.
void applyHatch(QPainter *painter);

// A light patch under a number, so that it stays readable where it crosses a
// band, a sight line or an axis label; keeps the painter's pen and brush.
void drawTextBackdrop(QPainter *painter, const QRectF &textRect);
// The rectangle a text drawn with drawText(origin, text) covers.
QRectF textRectAt(const QPainter *painter, const QPointF &origin, const QString &text);
// The same for a font, so that a label's place is known before it is painted.
QRectF textRectAt(const QFont &font, const QPointF &origin, const QString &text);
// The area a text's light patch covers.
QRectF backdropRect(const QRectF &textRect);
// The font the side view's numbers are painted in: the scene's.
QFont labelFont(const QGraphicsItem *item);

// A length or coordinate that is not a finite number counts as 0, so that a
// degenerate input paints nothing instead of poisoning the scene with NaN.
double finiteOrZero(double value);
bool isFinitePoint(const QPointF &point);
// The polygon without its points that are not finite.
QVector<QPointF> finitePoints(const QVector<QPointF> &points);
// An empty rectangle when any of its values is not finite.
QRectF finiteRect(const QRectF &rect);
// The path's bounding rectangle, empty when it is not finite.
QRectF finiteBounds(const QPainterPath &path);

// The area within width / 2 of the lines: what a line item can be picked by.
QPainterPath strokedLines(const QVector<LineParameter> &lines, qreal width);

} // namespace ItemPainting
