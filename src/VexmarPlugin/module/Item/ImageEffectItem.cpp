/*
 * Paints a band lying along the x axis: the coloured zones first, then a hatch over the whole
 * band, then, if switched on, a distance text at the zone ends. The setters fill the state that
 * paint and labelRects read, and replace numbers that are not finite with 0. Zones are drawn with
 * the heights and positions they were given; they are not fitted to the band's own geometry.
 */
#include "ImageEffectItem.h"

#include "ItemPainting.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

using ItemPainting::finiteOrZero;

namespace {

QFont zoneLabelFont()
{
    QFont font(QStringLiteral("SimSun"), 10);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// A trapezium symmetric about y = 0: heights 20 and 60 give corners at y = 10 and -10 at startX,
// and at 30 and -30 at endX.
QPolygonF bandPolygon(double startX, double startHeight, double endX, double endHeight)
{
    return QPolygonF({QPointF(startX, startHeight / 2), QPointF(endX, endHeight / 2),
                      QPointF(endX, -endHeight / 2), QPointF(startX, -startHeight / 2)});
}

// EffectZone takes both heights before both x positions; swapping them would still compile.
EffectZone finiteZone(const EffectZone &zone)
{
    return EffectZone(finiteOrZero(zone.startHeight), finiteOrZero(zone.endHeight),
                      finiteOrZero(zone.startX), finiteOrZero(zone.endX));
}

} // namespace

ImageEffectItem::ImageEffectItem(QGraphicsItem *parent) : QGraphicsItem(parent) {}

QRectF ImageEffectItem::boundingRect() const
{
    // The band never reaches beyond the far end of the scene.
    return QRectF(0, -m_farHeight / 2, 9999, m_farHeight).normalized();
}

// Follows the slanted edges of the band, so hit tests leave out the empty corners of the bounding
// rectangle.
QPainterPath ImageEffectItem::shape() const
{
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(0, m_nearHeight / 2);
    path.lineTo(m_length, m_farHeight / 2);
    path.lineTo(m_length, -m_farHeight / 2);
    path.lineTo(0, -m_nearHeight / 2);
    path.lineTo(0, 0);
    return path;
}

void ImageEffectItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // QMap iterates in ascending key order, so where zones overlap the higher key is painted on
    // top.
    for (auto it = m_zones.constBegin(); it != m_zones.constEnd(); ++it) {
        ItemPainting::applyZoneFillForKey(painter, it.key());
        const EffectZone &zone = it.value();
        painter->drawPolygon(bandPolygon(zone.startX, zone.startHeight, zone.endX, zone.endHeight),
                             Qt::OddEvenFill);
    }

    // applyHatch does not touch the pen. After a zone fill there is none, so the hatch has no
    // outline; without zones the painter's own pen draws one.
    ItemPainting::applyHatch(painter);
    painter->drawPolygon(bandPolygon(0, m_nearHeight, m_length, m_farHeight));

    if (!m_showText)
        return;
    // The hatch left the opacity at 0.3, which would make the text faint.
    painter->setOpacity(1);
    painter->setPen(QColor(ItemPainting::TextColor));
    painter->setFont(zoneLabelFont());
    // A second pass, so that no zone fill or hatch covers a label.
    for (auto it = m_zones.constBegin(); it != m_zones.constEnd(); ++it) {
        if (zoneHasLabel(it.key()))
            painter->drawText(QPointF(it.value().endX, 0), zoneLabel(it.value(), m_scale));
    }
}

void ImageEffectItem::setGeometry(double nearHeight, double farHeight, double length)
{
    // Has to precede the new values, because boundingRect depends on the far height.
    prepareGeometryChange();
    m_nearHeight = finiteOrZero(nearHeight);
    m_farHeight = finiteOrZero(farHeight);
    m_length = finiteOrZero(length);
}

void ImageEffectItem::setZones(const QMap<int, EffectZone> &zones)
{
    // The new map replaces the old zones completely; nothing is merged.
    m_zones.clear();
    for (auto it = zones.constBegin(); it != zones.constEnd(); ++it)
        m_zones.insert(it.key(), finiteZone(it.value()));
}

void ImageEffectItem::setScale(double scale)
{
    m_scale = finiteOrZero(scale);
}

void ImageEffectItem::setShowText(bool show)
{
    m_showText = show;
}

double ImageEffectItem::nearHeight() const
{
    return m_nearHeight;
}

double ImageEffectItem::farHeight() const
{
    return m_farHeight;
}

double ImageEffectItem::length() const
{
    return m_length;
}

QMap<int, EffectZone> ImageEffectItem::zones() const
{
    return m_zones;
}

double ImageEffectItem::scale() const
{
    return m_scale;
}

bool ImageEffectItem::showText() const
{
    return m_showText;
}

bool ImageEffectItem::zoneHasLabel(int zone)
{
    return zone == DetectionZone || zone == RecognitionZone || zone == IdentificationZone;
}

QString ImageEffectItem::zoneLabel(const EffectZone &zone, double scale)
{
    // An endX of 250 at scale 0.1 reads "25.0": the distance is counted from x = 0 of the item.
    return QString::number(zone.endX * scale, 'f', 1);
}

QVector<QRectF> ImageEffectItem::labelRects() const
{
    QVector<QRectF> rects;
    if (!m_showText)
        return rects;
    // Font, origin and zone filter match those in paint; a change to one must be made in both.
    const QFont font = zoneLabelFont();
    for (auto it = m_zones.constBegin(); it != m_zones.constEnd(); ++it) {
        if (zoneHasLabel(it.key()))
            rects.append(ItemPainting::textRectAt(font, QPointF(it.value().endX, 0),
                                                  zoneLabel(it.value(), m_scale)));
    }
    return rects;
}
