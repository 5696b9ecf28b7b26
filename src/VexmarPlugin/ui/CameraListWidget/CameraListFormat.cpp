/*
 * Renders stored metric numbers as text without a unit, which the caller adds, and decides whether
 * a row has sensor text.
 */
#include "CameraListFormat.h"

#include "FocalLengthText.h"

namespace {
const double kFeetPerMetre = 3.2808399;
} // namespace

namespace CameraListFormat {

QString focalLength(float millimetres, MeasureSystem measureSystem)
{
    return FocalLengthText::number(millimetres, measureSystem);
}

QString length(float metres, MeasureSystem measureSystem)
{
    if (measureSystem == Metric)
        return QString::number(metres, 'f', 1);
    return QString::number(metres * kFeetPerMetre, 'f', 1);
}

QString angle(float degrees)
{
    // Six digits hide float noise, so 0.1f gives "0.1"; from a million up the text turns to
    // exponent form.
    return QString::number(degrees, 'g', 6);
}

bool rowShowsSensorSize(const CameraItem &camera)
{
    return camera.shapeId != ThermalCamera && !camera.sensorSize.trimmed().isEmpty();
}

} // namespace CameraListFormat
