#pragma once

// Pure helpers of the map widget: the texts a camera-and-lens group is placed
// on the map with, and the map state kept for saving.

#include "MapInformationStruct.h"
#include "VexmarStruct.h"

#include <QString>

namespace MapWidgetTools {

// Width of the view at the object distance, in metres: 2 d tan(fov / 2).
// 0 when the group's values give no finite width.
float viewWidth(const CameraAndLensGroup &group);
// The texts sent to the map: width and depth (six significant digits) and
// the group number.
QString viewWidthText(const CameraAndLensGroup &group);
QString viewDepthText(const CameraAndLensGroup &group);
QString groupNoText(const CameraAndLensGroup &group);
// 1 (circle) for a full-view camera, 0 (sector) otherwise.
int viewShape(const CameraAndLensGroup &group);

// A project file's map state as the map would report it: the file's
// provider and mode words ("Baidu"/"Google", "Common"/"SatelliteMap") become
// the codes "0"/"1", so that saving it again writes what the file held.
// Other texts stay as they are.
MapInformationStruct reportedState(const MapInformationStruct &fromFile);

// The state with the turn of every full-view camera among groups (placed
// at the record of its index, as an open places it) at "0": a circle has none.
MapInformationStruct withoutFullViewTurns(const MapInformationStruct &state,
                                          const QVector<CameraAndLensGroup> &groups);

// A reported state in the words a map is restored from ("0"/"1" become
// "Common"/"SatelliteMap"), so that restoring it shows its mode.
MapInformationStruct pageState(const MapInformationStruct &reported);

// The state with every camera record free.
MapInformationStruct withoutCameras(const MapInformationStruct &state);
// The state with the camera's record in place of its earlier one, or added
// after the others when it had none (up to the capacity).
MapInformationStruct withCamera(const MapInformationStruct &state, const CameraMapInfo &record);
// The state without the record of one camera.
MapInformationStruct withoutCamera(const MapInformationStruct &state, const QString &id);

// A read of the map with the records of the known state that the read lacks
// added after its own: a camera the page did not report keeps its last known
// position instead of losing it.
MapInformationStruct withKnownPositions(const MapInformationStruct &read,
                                        const MapInformationStruct &known);

} // namespace MapWidgetTools
