#pragma once

#include "PixelPictureTypes.h"
#include "VexmarStruct.h"

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// The arithmetic of the preview pictures, kept apart from the widgets.
namespace PreviewMath {

// The default size of both ratio pictures.
inline constexpr int RatioPictureWidth = 146;
inline constexpr int RatioPictureHeight = 117;

// Shares below this are drawn as nothing, shares above RatioCeiling are
// drawn at RatioCeiling.
inline constexpr float RatioFloor = 0.0001f;
inline constexpr float RatioCeiling = 10.0f;

// A share of the picture as drawn: below the floor (negative and NaN
// included) 0, above the ceiling the ceiling.
float clampedRatio(float ratio);

// The largest size of the sensor's aspect ratio that fits the page, filling
// its height or its width; nothing when the page is empty or the ratio has
// no meaning (no denominator, negative). A ratio of 0 gives width 0.
std::optional<QSize> thermalPictureSize(const QSize &page, const Fraction &sensorRatio);

// A pixel density per metre as shown: the whole number per metre, or per
// foot rounded when the unit system is not metric (1).
QString densityNumber(int densityPerMetre, int measureSystem);

// What the thermal ratio picture draws for an object type.
struct ObjectTarget
{
    bool known = false;
    const char *picture = nullptr;
    QColor ground;
};
ObjectTarget objectTarget(int objectType);

// The object's height and width as shares of the view's height above the
// horizon and of its width; nothing for an unknown type.
struct ObjectShares
{
    float height = 0;
    float width = 0;
};
std::optional<ObjectShares> objectShares(int objectType, float farHeight, float viewWidth);

// The sky's share of the view at the object distance.
float skyRatio(float farHeight, float farHeightDown);

// The colour of the sky in both ratio pictures.
inline const QColor SkyColour(111, 146, 200);

// How both ratio pictures split a widget of a given size: the sky takes the
// top skyRatio of the height, the ground the rest. Empty for an empty size.
struct SkyAndGround
{
    QRect sky;
    QRect ground;
    float skyHeight = 0;
};
SkyAndGround skyAndGround(const QSize &size, float skyRatio);

} // namespace PreviewMath
