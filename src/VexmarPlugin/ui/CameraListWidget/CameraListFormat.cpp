#include "CameraListFormat.h"

namespace {
const double kInchesPerMillimetre = 0.0393701;
const double kFeetPerMetre = 3.2808399;
} // namespace

namespace CameraListFormat {

QString focalLength(float millimetres, MeasureSystem measureSystem)
{
    if (measureSystem == Metric)
        return QString::number(millimetres, 'f', 1);
    return QString::number(millimetres * kInchesPerMillimetre, 'f', 1);
}

QString length(float metres, MeasureSystem measureSystem)
{
    if (measureSystem == Metric)
        return QString::number(metres, 'f', 1);
    return QString::number(metres * kFeetPerMetre, 'f', 1);
}

QString angle(float degrees)
{
    return QString::number(degrees, 'g', 6);
}

bool rowShowsSensorSize(const CameraItem &camera)
{
    return camera.shapeId != ThermalCamera && !camera.sensorSize.trimmed().isEmpty();
}

} // namespace CameraListFormat
