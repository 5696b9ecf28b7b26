#pragma once

// Value records and the pixel-density zone vocabulary shared by the side
// view's items and the scene that fills them. Coordinates are scene pixels.

#include <QColor>
#include <QPointF>
#include <QString>

struct LineParameter
{
    QPointF p1 = QPointF(0, 0);
    QPointF p2 = QPointF(0, 1);
    QColor color = QColor(Qt::black);
    int penStyle = Qt::SolidLine; // a Qt::PenStyle
    int width = 1;                // pen width in pixels

    LineParameter() = default;
    LineParameter(const QPointF &p1, const QPointF &p2, const QColor &color, int penStyle,
                  int width)
        : p1(p1), p2(p2), color(color), penStyle(penStyle), width(width)
    {
    }
};

struct RingParameter
{
    double innerRadius = 0;
    double outerRadius = 0;
    QString color = QStringLiteral("#000000");

    RingParameter() = default;
    RingParameter(double innerRadius, double outerRadius, const QString &color)
        : innerRadius(innerRadius), outerRadius(outerRadius), color(color)
    {
    }
};

struct RectParameter
{
    double startX = 0;
    double endX = 0;
    double height = 0;
    QString color = QStringLiteral("#000000");

    RectParameter() = default;
    RectParameter(double startX, double endX, double height, const QString &color)
        : startX(startX), endX(endX), height(height), color(color)
    {
    }
};

// One stretch of a density band: full heights at its two ends and its extent
// along the band.
struct EffectZone
{
    double startHeight = 0;
    double endHeight = 0;
    double startX = 0;
    double endX = 0;

    EffectZone() = default;
    EffectZone(double startHeight, double endHeight, double startX, double endX)
        : startHeight(startHeight), endHeight(endHeight), startX(startX), endX(endX)
    {
    }
};

// Zone keys of the density bands; the number is the map key the items sort by.
enum EffectZoneType {
    UndetectableZone = 0,   // below 30 pixels per metre
    DetectionZone = 1,      // at least 30 pixels per metre
    RecognitionZone = 2,    // at least 250 pixels per metre
    IdentificationZone = 3  // at least 500 pixels per metre
};

namespace EffectZoneColor {

inline const char *const Undetectable = "#dadada";
inline const char *const Detection = "#1f95e2";
inline const char *const Recognition = "#ffc119";
inline const char *const Identification = "#0fd885";

// The colour name of a zone key; an empty string for a key outside 0 to 3.
QString name(int zone);
// Whether the key is one of the four zones.
bool isKnown(int zone);

} // namespace EffectZoneColor
