/*
 * Computes the sizes, shares, colours and number texts of the preview without touching a widget.
 * The share functions leave a zero divisor to the caller, so a share can come out infinite or NaN;
 * clampedRatio turns it into a value that can be drawn.
 */
#include "PreviewMath.h"

#include <cmath>

namespace PreviewMath {

namespace {
const QColor SandGround(255, 231, 169);
const QColor WaterGround(66, 87, 146);
} // namespace

float clampedRatio(float ratio)
{
    // Written so that NaN, which fails every comparison, ends up as 0.
    if (!(ratio >= RatioFloor))
        return 0;
    // Positive infinity, as from a view width of 0, ends here too and becomes 10.
    if (ratio > RatioCeiling)
        return RatioCeiling;
    return ratio;
}

std::optional<QSize> thermalPictureSize(const QSize &page, const Fraction &sensorRatio)
{
    if (page.width() <= 0 || page.height() <= 0)
        return std::nullopt;
    if (sensorRatio.denominator == 0)
        return std::nullopt;
    const float w = float(page.width());
    const float h = float(page.height());
    const float pageRatio = w / h;
    const float r = float(sensorRatio.numerator) / float(sensorRatio.denominator);
    if (!std::isfinite(r) || r < 0)
        return std::nullopt;
    // A page at least as wide in proportion as the sensor fills its height, otherwise its width:
    // 146 by 117 at 4:3 gives 146 by 109. A ratio of 0 takes the first branch, so the division by
    // r below never meets 0.
    if (pageRatio >= r) {
        const float width = h * r;
        return QSize(int(width), page.height());
    }
    const float height = w / r;
    return QSize(page.width(), int(height));
}

QString densityNumber(int densityPerMetre, int measureSystem)
{
    if (measureSystem == Metric)
        return QString::number(densityPerMetre);
    // 100 per metre is 30.48 per foot, shown as 30.
    return QString::number(densityPerMetre / 3.2808399, 'f', 0);
}

ObjectTarget objectTarget(int objectType)
{
    switch (objectType) {
    case People:
        return {true, PreviewSkin::PeoplePicture, SandGround};
    case Car:
        return {true, PreviewSkin::CarPicture, SandGround};
    case Boat:
        return {true, PreviewSkin::BoatPicture, WaterGround};
    default:
        return {false, nullptr, SandGround};
    }
}

std::optional<ObjectShares> objectShares(int objectType, float farHeight, float viewWidth)
{
    switch (objectType) {
    case People:
        return ObjectShares{float(1.7 / farHeight), float(0.5 / viewWidth)};
    case Car:
        return ObjectShares{float(2.3 / farHeight), float(2.3 / viewWidth)};
    case Boat:
        return ObjectShares{10.0f / farHeight, 10.0f / viewWidth};
    default:
        return std::nullopt;
    }
}

float skyRatio(float farHeight, float farHeightDown)
{
    // 3 m above the ground and 1 m below it give 0.75.
    return farHeight / (farHeight + farHeightDown);
}

SkyAndGround skyAndGround(const QSize &size, float skyRatio)
{
    SkyAndGround split;
    if (size.isEmpty())
        return split;
    const int w = size.width();
    const int h = size.height();
    // Kept unrounded for placing objects against the horizon; only the rectangles are cut to whole
    // pixels.
    split.skyHeight = h * skyRatio;
    split.sky = QRect(0, 0, w, int(split.skyHeight));
    split.ground = QRect(0, int(split.skyHeight), w, int(h - split.skyHeight));
    return split;
}

} // namespace PreviewMath
