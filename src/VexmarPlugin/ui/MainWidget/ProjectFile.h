#pragma once

#include "GenericDS.h"
#include "MapInformationStruct.h"
#include "VexmarStruct.h"

#include <QString>

#include <functional>
#include <QVector>

// The project file (*.vxp): the camera list and the map state as an XML tree
// under "DrovVexmarTool". Pure conversions between the records and the store,
// so the main window only decides when to write and read.
namespace ProjectFile {

// Far above real use: a file with more cameras is refused, so that a small
// damaged file cannot fill the memory with empty cameras.
constexpr int MaxCameras = 10000;
static_assert(MaxCameras <= MapInformationStruct::CameraCapacity,
              "every camera a project holds keeps its map record");

// Far above any text of a real camera, lens or map position: a file holding
// a longer one is refused rather than shown, printed and saved again cut.
constexpr int MaxTextLength = 64 * 1024;

struct Project
{
    QVector<CameraAndLensGroup> groups;
    MapInformationStruct mapState;
    // A text past MaxTextLength was met: the file is no project to open.
    bool hasOverlongText = false;
};

// What one save writes, gathered before anything is written: the file's
// header and the cameras with the map records that place them.
struct Content
{
    QString version;
    QString savedTime;
    MapInformationStruct mapState;
    QVector<CameraAndLensGroup> groups;
    MapInformationStruct cameraPositions;
};

// Called with the number of cameras written so far and their total.
using Progress = std::function<void(int written, int total)>;

// "Version", "SavedTime" (now) and "MapInformation" from the map state, and
// no camera yet.
Content createContent(const MapInformationStruct &mapState = MapInformationStruct());

// The cameras of "CameraList"; each takes its map position from the record
// of cameraPositions that carries its identifier ("0" when none does: a
// camera that never had a position).
void appendCameraList(Content &content, const QVector<CameraAndLensGroup> &groups,
                      const MapInformationStruct &cameraPositions);

// Writes the file straight from the content, atomically: a failed write
// leaves the file that was there. No size bound: whatever was opened can be
// saved again when the disk allows.
bool save(const Content &content, const QString &filePath, const Progress &progress = Progress());

// What the store may read of a project file: MaxCameras cameras, each with
// the elements the program writes for one and a few more.
korrin::GenericDS::LoadBounds loadBounds();

// The root's name and its first four children's names and order, and no
// more than MaxCameras cameras.
bool isProjectDocument(const korrin::GenericDS &root);

// Whether a text read from a file is within MaxTextLength.
bool isStorableText(const QString &text);

// Reads a document that passed isProjectDocument; stops at the first text
// past MaxTextLength, flagging the project.
Project read(const korrin::GenericDS &root);

// Texts as the file stores them.
QString realText(float value);
QString mapTypeText(const QString &mapType);
QString showModeText(const QString &showMode);
// Removes what XML 1.0 cannot hold, so a written file always reads back.
QString xmlSafeText(const QString &text);

} // namespace ProjectFile
