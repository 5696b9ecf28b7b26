/*
 * Draws an x axis and a y axis from the item's origin, with numbers along both. setAxis builds the
 * lines and the label texts from the scales stored at that moment, so a new scale shows only after
 * the next setAxis. The constructor makes lines but no labels. paint and labelRects take font and
 * positions from the same helpers, which keeps the reported rectangles on the painted text.
 */
#include "AxisItem.h"

#include "ItemPainting.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <climits>
#include <cmath>

namespace {

const int LabelStep = 100; // scene pixels between two tick labels

QFont axisFont()
{
    QFont font(QStringLiteral("SimSun"), 10);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// The start of the label's baseline: label 3 begins at x = 300, 15 pixels below the axis.
QPointF xLabelOrigin(int i)
{
    return QPointF(i * LabelStep, 15);
}

// Scene y grows downwards, so labels further up have a more negative y: label 2 starts at (-15,
// -200).
QPointF yLabelOrigin(int k)
{
    return QPointF(-15, -k * LabelStep);
}

} // namespace

AxisItem::AxisItem(int width, int height, QGraphicsItem *parent)
    : QGraphicsItem(parent), m_width(width), m_height(height)
{
    const QColor color("#89919f");
    m_lines.append(LineParameter(QPointF(0, 0), QPointF(width, 0), color, Qt::SolidLine, 1));
    m_lines.append(LineParameter(QPointF(0, 0), QPointF(0, -height), color, Qt::SolidLine, 1));
}

QRectF AxisItem::boundingRect() const
{
    return ItemPainting::finiteBounds(shape());
}

QPainterPath AxisItem::shape() const
{
    // The stroke reaches 12.5 pixels to either side of each line, far wider than the one pixel
    // painted.
    return ItemPainting::strokedLines(m_lines, 25);
}

void AxisItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    for (const LineParameter &line : m_lines) {
        painter->setPen(QPen(line.color, 1));
        painter->drawLine(line.p1, line.p2);
    }

    painter->setPen(QColor(22, 102, 102));
    painter->setFont(axisFont());
    for (int i = 0; i < m_xLabels.size(); ++i)
        painter->drawText(xLabelOrigin(i), m_xLabels.at(i));
    // The y axis's "0" would sit on the x axis's "0".
    for (int k = 1; k < m_yLabels.size(); ++k)
        painter->drawText(yLabelOrigin(k), m_yLabels.at(k));
}

QVector<QRectF> AxisItem::labelRects() const
{
    QVector<QRectF> rects;
    const QFont font = axisFont();
    for (int i = 0; i < m_xLabels.size(); ++i)
        rects.append(ItemPainting::textRectAt(font, xLabelOrigin(i), m_xLabels.at(i)));
    // Starts at 1 like the loop in paint, so the unpainted "0" of the y axis gets no rectangle.
    for (int k = 1; k < m_yLabels.size(); ++k)
        rects.append(ItemPainting::textRectAt(font, yLabelOrigin(k), m_yLabels.at(k)));
    return rects;
}

void AxisItem::setAxis(int width, int height)
{
    // Must come before the lines change: boundingRect is computed from them, and the scene needs
    // the old bounds first.
    prepareGeometryChange();
    m_lines.clear();
    // A zero length gets no line, but labelsFor still gives it the single label "0".
    if (width != 0)
        m_lines.append(LineParameter(QPointF(0, 0), QPointF(width, 0), QColor(Qt::black),
                                     Qt::SolidLine, 1));
    if (height != 0)
        m_lines.append(LineParameter(QPointF(0, 0), QPointF(0, -height), QColor(Qt::black),
                                     Qt::SolidLine, 1));
    m_width = width;
    m_height = height;
    m_xLabels = labelsFor(width, m_xScale);
    m_yLabels = labelsFor(height, m_yScale);
}

void AxisItem::setXScale(double scale)
{
    // A scale that is not finite is stored as 0, which makes every label of the axis "0".
    m_xScale = ItemPainting::finiteOrZero(scale);
}

void AxisItem::setYScale(double scale)
{
    m_yScale = ItemPainting::finiteOrZero(scale);
}

double AxisItem::xScale() const
{
    return m_xScale;
}

double AxisItem::yScale() const
{
    return m_yScale;
}

int AxisItem::lastXLabelValue() const
{
    return labelValue(m_xLabels);
}

int AxisItem::lastYLabelValue() const
{
    return labelValue(m_yLabels);
}

QVector<LineParameter> AxisItem::lines() const
{
    return m_lines;
}

QStringList AxisItem::xLabels() const
{
    return m_xLabels;
}

QStringList AxisItem::yLabels() const
{
    return m_yLabels;
}

int AxisItem::axisWidth() const
{
    return m_width;
}

int AxisItem::axisHeight() const
{
    return m_height;
}

QStringList AxisItem::labelsFor(int length, double scale)
{
    QStringList labels;
    // Integer division drops the rest: 250 pixels give last = 2 and, at scale 0.1, the labels 0,
    // 10 and 20. A length of -100 or less gives no labels.
    const int last = length / LabelStep;
    for (int i = 0; i <= last; ++i)
        labels.append(QString::number(double(i) * LabelStep * scale, 'f', 0));
    return labels;
}

int AxisItem::labelValue(const QStringList &labels)
{
    if (labels.isEmpty())
        return 0;
    // Read back from the label text, so the result carries the same rounding as the painted
    // number.
    const double value = labels.last().toDouble();
    if (!std::isfinite(value))
        return 0;
    // Clamped, since converting a double outside the int range is undefined.
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    return int(value);
}
