/*
 * Turns camera groups into the texts and numbers a map page call takes, and map states into edited
 * copies. Nothing is kept between calls and no argument is altered; MapWidget stores the returned
 * state as its last known one. An opened project's state passes through reportedState and
 * withoutFullViewTurns before it is stored, and pageState prepares the stored state for drawing a
 * lost page again.
 */
#include "MapWidgetTools.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace MapWidgetTools {

namespace {

QString generalNumber(double value)
{
    // Six significant digits, so 12.3456789 gives "12.3457" and 1234567 switches to the exponent
    // form "1.23457e+06".
    return QString::number(value, 'g', 6);
}

} // namespace

float viewWidth(const CameraAndLensGroup &group)
{
    const float distance = group.fieldOfViewParameter.objectDistance;
    const float fov = group.lensItem.customizedHorizontalFov;
    // Degrees over 360 times pi is half the angle in radians: 90 degrees gives about 0.785, whose
    // tangent is about 1, so a distance of 10 gives a width of about 20.
    const double halfAngle = double(fov / 360.0f) * 3.1415926;
    const float width = float(double(2.0f * distance) * std::tan(halfAngle));
    // A NaN or infinite result becomes 0, so the text made from it is still a number.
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
    // Values other than these names pass unchanged, so a state already holding the codes comes out
    // the same.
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

MapInformationStruct withoutFullViewTurns(const MapInformationStruct &state,
                                          const QVector<CameraAndLensGroup> &groups)
{
    MapInformationStruct turned = state;
    // Groups and records pair by index, as in restoreCameras, and a pair with differing ids is
    // left alone.
    const int count = qMin(groups.size(), turned.cameraMapInfos.size());
    for (int i = 0; i < count; ++i) {
        CameraMapInfo &record = turned.cameraMapInfos[i];
        if (groups.at(i).cameraItem.viewType && record.id == groups.at(i).id)
            record.rotationAngle = QStringLiteral("0");
    }
    return turned;
}

MapInformationStruct pageState(const MapInformationStruct &reported)
{
    // Only showMode is turned back into its name; mapType keeps its code.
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
    cleared.cameraMapInfos.clear();
    return cleared;
}

MapInformationStruct withCamera(const MapInformationStruct &state, const CameraMapInfo &record)
{
    MapInformationStruct placed = state;
    QVector<CameraMapInfo> &records = placed.cameraMapInfos;
    const auto earlier = std::find_if(records.begin(), records.end(),
                                      [&record](const CameraMapInfo &known) { return known.id == record.id; });
    // A known camera is replaced in its place even when the list is full; a new one is then
    // dropped.
    if (earlier != records.end())
        *earlier = record;
    else if (records.size() < MapInformationStruct::CameraCapacity)
        records.append(record);
    return placed;
}

MapInformationStruct withoutCamera(const MapInformationStruct &state, const QString &id)
{
    MapInformationStruct kept = state;
    QVector<CameraMapInfo> &records = kept.cameraMapInfos;
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [&id](const CameraMapInfo &record) { return record.id == id; }),
                  records.end());
    return kept;
}

MapInformationStruct withKnownPositions(const MapInformationStruct &read,
                                        const MapInformationStruct &known)
{
    QSet<QString> reported;
    reported.reserve(read.cameraMapInfos.size());
    for (const CameraMapInfo &record : read.cameraMapInfos)
        reported.insert(record.id);
    MapInformationStruct merged = read;
    // With A and B read and B and C known, the result is A, B, C, with B as read. A deleted camera
    // must therefore leave the known state too, or the next read would bring it back.
    for (const CameraMapInfo &record : known.cameraMapInfos) {
        if (!record.id.isEmpty() && !reported.contains(record.id)
            && merged.cameraMapInfos.size() < MapInformationStruct::CameraCapacity)
            merged.cameraMapInfos.append(record);
    }
    return merged;
}

} // namespace MapWidgetTools
