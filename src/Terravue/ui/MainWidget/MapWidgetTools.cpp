#include "MapWidgetTools.h"

#include <cmath>

namespace MapWidgetTools {

namespace {

QString generalNumber(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

float viewWidth(const CameraAndLensGroup &group)
{
    const float distance = group.fieldOfViewParameter.objectDistance;
    const float fov = group.lensItem.customizedHorizontalFov;
    const double halfAngle = double(fov / 360.0f) * 3.1415926;
    const float width = float(double(2.0f * distance) * std::tan(halfAngle));
    return std::isfinite(width) ? width : 0.0f;
}

QString viewWidthText(const CameraAndLensGroup &group)
{
    return generalNumber(viewWidth(group));
}

QString viewDepthText(const CameraAndLensGroup &group)
{
    const float depth = group.fieldOfViewParameter.objectDistance;
    return generalNumber(std::isfinite(depth) ? depth : 0.0f);
}

QString groupNoText(const CameraAndLensGroup &group)
{
    return QString::number(group.groupNo);
}

int viewShape(const CameraAndLensGroup &group)
{
    return group.cameraItem.viewType ? 1 : 0;
}

MapInformationStruct reportedState(const MapInformationStruct &fromFile)
{
    MapInformationStruct state = fromFile;
    if (state.mapType == QLatin1String("Baidu"))
        state.mapType = QStringLiteral("0");
    else if (state.mapType == QLatin1String("Google"))
        state.mapType = QStringLiteral("1");
    if (state.showMode == QLatin1String("Common"))
        state.showMode = QStringLiteral("0");
    else if (state.showMode == QLatin1String("SatelliteMap"))
        state.showMode = QStringLiteral("1");
    return state;
}

MapInformationStruct pageState(const MapInformationStruct &reported)
{
    MapInformationStruct state = reported;
    if (state.showMode == QLatin1String("0"))
        state.showMode = QStringLiteral("Common");
    else if (state.showMode == QLatin1String("1"))
        state.showMode = QStringLiteral("SatelliteMap");
    return state;
}

MapInformationStruct withoutCameras(const MapInformationStruct &state)
{
    MapInformationStruct cleared = state;
    cleared.cameraMapInfos = MapInformationStruct().cameraMapInfos;
    return cleared;
}

} // namespace MapWidgetTools
