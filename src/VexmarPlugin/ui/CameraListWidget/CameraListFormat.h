#pragma once

// Text formats shared by the camera list's rows and its tooltip. Records stay
// metric; these only render them for the unit system shown.

#include "VexmarStruct.h"

#include <QString>

namespace CameraListFormat {

// A focal length held in millimetres: millimetres with one decimal when
// metric, inches with two otherwise.
QString focalLength(float millimetres, MeasureSystem measureSystem);
// A length held in metres, one decimal: metres when metric, feet otherwise.
QString length(float metres, MeasureSystem measureSystem);
// An angle in degrees, six significant digits without trailing zeros.
QString angle(float degrees);
// Whether a row shows the camera's sensor text: not for thermal cameras, and
// not when the text is blank.
bool rowShowsSensorSize(const CameraItem &camera);

} // namespace CameraListFormat
