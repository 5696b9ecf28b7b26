#pragma once

#include "ItemParameter.h"

#include <QGraphicsItem>
#include <QMap>

// The pixel-density band of an ordinary camera's view cone. The item's x axis
// runs along the cone and y = 0 is its middle; the band is nearHeight tall at
// x = 0 and farHeight tall at x = length.
class ImageEffectItem : public QGraphicsItem
{
public:
    explicit ImageEffectItem(QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

    void setGeometry(double nearHeight, double farHeight, double length);
    void setZones(const QMap<int, EffectZone> &zones);
    // Units per scene pixel, used by the distance labels.
    void setScale(double scale);
    void setShowText(bool show);

    double nearHeight() const;
    double farHeight() const;
    double length() const;
    QMap<int, EffectZone> zones() const;
    double scale() const;
    bool showText() const;

    // The distance label at a zone's far end; zone 0 has none.
    static bool zoneHasLabel(int zone);
    static QString zoneLabel(const EffectZone &zone, double scale);

    // Where the zone labels are painted, in item coordinates (none while
    // the text is off).
    QVector<QRectF> labelRects() const;

private:
    double m_nearHeight = 0;
    double m_farHeight = 0;
    double m_length = 0;
    QMap<int, EffectZone> m_zones;
    double m_scale = 0.1;
    bool m_showText = false;
};
