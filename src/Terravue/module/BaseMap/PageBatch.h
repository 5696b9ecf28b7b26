#pragma once

// The batched forms of the page protocol, as pure text conversions: many
// cameras of an open in one importCameras call, and every camera's record
// of a read in one onGetCameraViewInfoBatch callback. Both carry a JSON
// array of records, each a JSON array of texts led by the camera's shape
// ("0" sector, "1" circle), in one string argument.

#include "MapInformationStruct.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace PageBatch {

// The longest text a read's record takes from the page, in characters: as
// long as a project file lets a text be.
constexpr int TextCapacity = 64 * 1024;

// Whether the page call places one camera of an open (importCamera,
// importCircleCamera), which an importCameras batch may carry instead.
bool isImport(const QString &function);

// The batch record of such a call: its arguments led by the shape code.
QStringList importRecord(const QString &function, const QStringList &arguments);

// Records as the JSON array the page parses.
QString jsonArray(const QVector<QStringList> &records);

// The camera records of a read's batch, in the page's order: ["0", id, lng,
// lat, rotation] for a sector, ["1", id, lng, lat] for a circle. Anything
// else refuses the whole batch (false, no records): text that is no such
// array, a record of another form, more than CameraCapacity records, a text
// longer than TextCapacity characters.
bool cameraRecords(const QString &batch, QVector<CameraMapInfo> *records);

} // namespace PageBatch
