/*
 * Converts between camera placement, field of view, focal length, pixel density and distance with
 * plain trigonometry. The methods keep no state and can be called in any order; several are
 * inverses of one another, so a change to one formula usually needs its counterpart changed too.
 * Results pass through finiteOrZero or truncatedToInt, with explicit tests ahead of divisions
 * whose divisor may be zero. Intermediate values are often rounded to float on purpose or through
 * float parameters, so regrouping an expression can change the last digits.
 */
#include "LensCalculator.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

// The shortened constants are deliberate: the figures planners compare with
// were all computed with them.
constexpr double Pi = 3.1415926;
constexpr double HalfPi = 1.5707963;

// Target sizes (metres) and the pixels a target must cover, for the man and
// car distances of thermal cameras.
constexpr double ManSize = 0.75;
constexpr double CarSize = 2.3;
constexpr double DetectionPixels = 1.5;
constexpr double RecognitionPixels = 6;
constexpr double IdentificationPixels = 12;

// The formulas want the double-precision library functions on single-precision
// values; calling through double parameters keeps the float overloads out.
double tanOf(double radians)
{
    return std::tan(radians);
}

double atanOf(double value)
{
    return std::atan(value);
}

// Rounds a result to float. An overflow or a degenerate quotient gives 0, so
// no inf or NaN reaches the records and the views.
float finiteOrZero(double value)
{
    // The test follows the narrowing because a finite double such as 1e39 only becomes infinite as
    // a float.
    const float rounded = static_cast<float>(value);
    return std::isfinite(rounded) ? rounded : 0.0f;
}

// Truncates toward zero; values beyond int's range saturate, NaN gives 0.
int truncatedToInt(double value)
{
    if (std::isnan(value))
        return 0;
    // Out-of-range conversions to int are undefined, so the limits are tested first. They lie one
    // beyond int's range because a value like 2147483647.5 still truncates to INT_MAX.
    if (value >= 2147483648.0)
        return INT_MAX;
    if (value <= -2147483649.0)
        return INT_MIN;
    return static_cast<int>(value);
}

float targetDistance(float focal, float pixelSize, double targetSize, double pixelsOnTarget)
{
    if (pixelSize == 0)
        return 0;
    // Millimetres over micrometres leave a factor of 1000. A 50 mm lens with 10 micrometre pixels
    // and a 0.75 m target on 1.5 pixels gives 50 * 0.75 / 10 / 1.5 * 1000 = 2500 m.
    return finiteOrZero(focal * targetSize / pixelSize / pixelsOnTarget * 1000);
}

} // namespace

LensCalculator::LensCalculator() = default;

LensCalculator::~LensCalculator() = default;

float LensCalculator::radianToDegree(float radians) const
{
    return finiteOrZero(radians * 180 / Pi);
}

float LensCalculator::degreeToRadian(float degrees) const
{
    return finiteOrZero(degrees * Pi / 180);
}

// The bands test just their lower bound, so they must stay in descending order. Integer division
// makes the scale move in steps: 120 gives 120 / 50 + 45 = 47. The cap of 100 is reached from a
// density of 5000.
int LensCalculator::displayScaleFromPixelDensity(int density) const
{
    const int n = density;
    if (n >= 500)
        return std::min(n / 250 + 80, 100);
    if (n >= 400)
        return n / 50 + 80;
    if (n >= 300)
        return n / 50 + 70;
    if (n >= 250)
        return n / 50 + 60;
    if (n >= 150)
        return n / 50 + 50;
    if (n >= 50)
        return n / 50 + 45;
    if (n >= 30)
        return n / 10 + 40;
    if (n >= 20)
        return n / 10 + 35;
    if (n >= 10)
        return n / 5 + 25;
    if (n >= 5)
        return n / 2 + 20;
    return n + 5;
}

// Finds the downward tilt at which the upper edge of the view passes through the object's top.
// With a drop of 10 m at 10 m distance and a 30 degree view, the top lies 45 degrees below the
// horizon, so the tilt is 45 + 15 = 60. An object top above the camera can give a negative, upward
// tilt.
float LensCalculator::cameraTiltFromObjectDistance(float distance, float objectHeight,
                                                   float installationHeight,
                                                   float verticalFov) const
{
    const float drop = installationHeight - objectHeight;
    // At equal heights the upper edge has to be horizontal, which takes half the view angle and
    // avoids dividing by the drop.
    if (drop == 0)
        return finiteOrZero(verticalFov / 2);
    if (drop > 0)
        return finiteOrZero(90 - (radianToDegree(atanOf(distance / drop)) - verticalFov / 2));
    const float rise = objectHeight - installationHeight;
    return finiteOrZero(verticalFov / 2 - (90 - radianToDegree(atanOf(distance / rise))));
}

float LensCalculator::viewWidthAtDistance(float distance, float fov) const
{
    return finiteOrZero((2 * distance) * tanOf(degreeToRadian(fov / 2)));
}

// The inverse of cameraTiltFromObjectDistance for the height. The edge angle is measured from the
// vertical: tilt 60 and view 30 give 45, so a camera at 12 m sees down to about 12 - 10 / 1 = 2 m
// at a distance of 10 m.
float LensCalculator::objectHeightFromCameraTilt(float verticalFov, float tilt,
                                                 float installationHeight, float distance) const
{
    const float edgeAngle = 90 - tilt + verticalFov / 2;
    const double slope = tanOf(degreeToRadian(edgeAngle));
    if (slope == 0)
        return 0;
    return finiteOrZero((installationHeight * slope - distance) / slope);
}

float LensCalculator::fovFromViewWidth(float distance, float width) const
{
    // The single-precision arc tangent is part of the expected figures.
    return finiteOrZero(2 * radianToDegree(std::atan2(width / 2, distance)));
}

// Positive tilt points down, so the edge rises with distance only while the tilt is below half the
// view angle.
float LensCalculator::upperEdgeHeightAtDistance(float installationHeight, float tilt,
                                                float verticalFov, float distance) const
{
    return finiteOrZero(installationHeight
                        + distance * tanOf(degreeToRadian(verticalFov / 2 - tilt)));
}

// Measures downward from the ground and is negative while the lower edge is still above it. A
// camera at 3 m with tilt 30 and view 30 gives about 10 * 1 - 3 = 7 at a distance of 10 m.
float LensCalculator::lowerEdgeDepthAtDistance(float installationHeight, float tilt,
                                               float verticalFov, float distance) const
{
    return finiteOrZero(distance * tanOf(degreeToRadian(verticalFov / 2 + tilt))
                        - installationHeight);
}

float LensCalculator::viewWidthForFov(float fov, float distance) const
{
    return finiteOrZero(distance * tanOf(degreeToRadian(fov / 2)) * 2);
}

// Between the ends of a zoom lens, focal length x field of view is taken to
// vary linearly with the focal length.
float LensCalculator::fovAtFocalLength(float minFocal, float fovAtMinFocal, float maxFocal,
                                       float fovAtMaxFocal, float focal) const
{
    const float span = maxFocal - minFocal;
    if (span == 0 || focal == 0)
        return 0;
    const float p1 = minFocal * fovAtMinFocal;
    const float p2 = maxFocal * fovAtMaxFocal;
    // For 4 mm at 80 degrees and 12 mm at 30, the products are 320 and 360. At 8 mm the product is
    // 340, so the view is 340 / 8 = 42.5 degrees.
    return finiteOrZero(((p2 - p1) * (focal - minFocal) / span + p1) / focal);
}

// Solves the line of fovAtFocalLength for the focal length: with the same lens, 42.5 degrees gives
// -2400 / -300 = 8 mm. The result is not clamped to the lens's range.
float LensCalculator::focalLengthForFov(float minFocal, float fovAtMinFocal, float maxFocal,
                                        float fovAtMaxFocal, float fov) const
{
    const float p1 = minFocal * fovAtMinFocal;
    const float p2 = maxFocal * fovAtMaxFocal;
    const float denominator = (p2 - p1) + (minFocal - maxFocal) * fov;
    if (denominator == 0)
        return 0;
    return finiteOrZero(((p2 - p1) * minFocal + (minFocal - maxFocal) * p1) / denominator);
}

float LensCalculator::focalLengthForMaxFov(float minFocal, float fovAtMinFocal, float maxFocal,
                                           float fovAtMaxFocal) const
{
    return focalLengthForFov(minFocal, fovAtMinFocal, maxFocal, fovAtMaxFocal, 179);
}

// Divides the pixels by the view width in metres and drops the fraction: 1930 pixels across about
// 20 m give 96.
int LensCalculator::pixelDensityAtDistance(int pixels, float distance, float fov) const
{
    if (fov == 0 || distance == 0)
        return 0;
    const double width = (2 * distance) * tanOf(degreeToRadian(fov / 2));
    // A field of view too small to survive the rounding spans nothing.
    if (width == 0)
        return 0;
    return truncatedToInt(pixels / width);
}

// Inverse of pixelDensityAtDistance, apart from the fraction that one truncates.
float LensCalculator::distanceForPixelDensity(int density, int pixels, float fov) const
{
    if (fov == 0 || density == 0)
        return 0;
    // 64 bits: twice a huge density must not overflow.
    const std::int64_t doubledDensity = 2 * static_cast<std::int64_t>(density);
    const double denominator = static_cast<double>(doubledDensity)
                               * tanOf(degreeToRadian(fov / 2));
    if (denominator == 0)
        return 0;
    return finiteOrZero(pixels / denominator);
}

int LensCalculator::pixelDensityFromFocalLength(float pixelSize, float distance, float focal) const
{
    if (pixelSize == 0 || distance == 0)
        return 0;
    const float spread = pixelSize * distance;
    if (spread == 0) // both so small that the product underflows
        return 0;
    // The 1000 turns the focal length into micrometres: 8 mm, 2 micrometre pixels and 20 m give
    // 8000 / 40 = 200 pixels per metre.
    return truncatedToInt((1000 * focal) / spread);
}

float LensCalculator::groundDistanceForPixelDensity(int density, float pixelSize, float focal,
                                                    float installationHeight) const
{
    if (pixelSize == 0 || density == 0)
        return 0;
    const float spread = density * pixelSize;
    if (spread == 0)
        return 0;
    // The density fixes the distance along the line of sight; Pythagoras then takes out the
    // mounting height. For density 200, 2 micrometres and 8 mm it is 20 m, and a camera at 12 m
    // leaves sqrt(400 - 144) = 16 m on the ground.
    const float slantDistance = (1000 * focal) / spread;
    const double groundSquare = std::pow(static_cast<double>(slantDistance), 2)
                                - std::pow(static_cast<double>(installationHeight), 2);
    // The camera is higher than the slant distance reaches.
    if (groundSquare < 0)
        return 0;
    return finiteOrZero(std::sqrt(groundSquare));
}

// Spreads the pixels evenly over half a turn and counts those covering the metre below the
// object's top. With drop 1 and distance 1 that metre spans 45 - 26.57 degrees, or 0.3217 radians,
// so 3000 pixels give 307.
int LensCalculator::fishEyePixelDensityAtDistance(int pixels, float installationHeight,
                                                  float objectHeight, float distance) const
{
    const float drop = installationHeight - objectHeight;
    const double pixelsPerRadian = pixels / Pi;
    double density = 0;
    if (drop == 0) {
        // A quarter turn replaces atan(distance / 0), and the lower end, with a drop of 1, reduces
        // to atan(distance).
        density = (HalfPi - atanOf(distance)) * pixelsPerRadian;
    } else {
        // The metre below an object top one metre above the camera ends at the
        // camera's own height, where the formula has no slope to take.
        if (drop + 1 == 0)
            return 0;
        density = (atanOf(distance / drop) - atanOf(distance / (drop + 1))) * pixelsPerRadian;
    }
    // For a positive distance, an object top less than a metre above the camera gives a negative
    // difference, reported as 0.
    if (density < 0)
        return 0;
    return truncatedToInt(density);
}

// Solves g*x^2 - x + g*d*(d + 1) = 0 for the ground distances x at which the
// vertical metre below the object's top subtends density * pi / pixels.
FishEyeDistancePair LensCalculator::fishEyeDistancesForPixelDensity(int density, int pixels,
                                                                    float installationHeight,
                                                                    float objectHeight) const
{
    FishEyeDistancePair pair;
    if (pixels == 0 || density == 0)
        return pair;
    if (objectHeight > installationHeight)
        return pair;

    const float drop = installationHeight - objectHeight;
    const float slope = static_cast<float>(tanOf(density * Pi / pixels));
    if (slope == 0 || !std::isfinite(slope))
        return pair;
    // This is 1 - 4g^2 * d(d + 1). For d = 1 and g = 1/3 it is 1/9, so the root is 1/3 and the
    // distances are 1 and 2.
    const float discriminant = static_cast<float>(
        1 - 4 * slope * (slope * std::pow(static_cast<double>(drop), 2) + drop * slope));
    // Negative means the density is not reached at any distance. The negated test turns NaN away
    // as well.
    if (!(discriminant >= 0))
        return pair;

    const double root = std::sqrt(static_cast<double>(discriminant));
    const float nearRoot = static_cast<float>((1 - root) / (2 * slope));
    const float farRoot = static_cast<float>((1 + root) / (2 * slope));
    // The roots are judged separately, so one distance may be set while the other keeps its -1.
    if (nearRoot >= 0 && std::isfinite(nearRoot))
        pair.nearDistance = nearRoot;
    if (farRoot >= 0 && std::isfinite(farRoot))
        pair.farDistance = farRoot;
    return pair;
}

float LensCalculator::maxDistanceForTargetPixels(int pixels, float targetSize, float focal,
                                                 float pixelSize) const
{
    if (pixels == 0 || pixelSize == 0)
        return 0;
    // The same relation as targetDistance, but computed in single precision, so the two can differ
    // in the last digits. 0.5 m, 8 mm, 2 micrometres and 20 pixels give 100 m.
    return finiteOrZero(((targetSize * focal) / pixelSize) / pixels * 1000);
}

float LensCalculator::maxDistanceForTargetWidthPixels(int pixels, float targetSize, float focal,
                                                      float pixelSize) const
{
    // One pixel size serves both directions, so width and height share the formula.
    return maxDistanceForTargetPixels(pixels, targetSize, focal, pixelSize);
}

float LensCalculator::manDetectionMaxDistance(float focal, float pixelSize) const
{
    return targetDistance(focal, pixelSize, ManSize, DetectionPixels);
}

float LensCalculator::carDetectionMaxDistance(float focal, float pixelSize) const
{
    return targetDistance(focal, pixelSize, CarSize, DetectionPixels);
}

float LensCalculator::manRecognitionMaxDistance(float focal, float pixelSize) const
{
    // Four times the detection pixels bring the distance down to a quarter, 625 m instead of 2500
    // in the example above.
    return targetDistance(focal, pixelSize, ManSize, RecognitionPixels);
}

float LensCalculator::carRecognitionMaxDistance(float focal, float pixelSize) const
{
    return targetDistance(focal, pixelSize, CarSize, RecognitionPixels);
}

float LensCalculator::manIdentificationMaxDistance(float focal, float pixelSize) const
{
    return targetDistance(focal, pixelSize, ManSize, IdentificationPixels);
}

float LensCalculator::carIdentificationMaxDistance(float focal, float pixelSize) const
{
    return targetDistance(focal, pixelSize, CarSize, IdentificationPixels);
}
