#pragma once

#include "GenericDS.h"
#include "MapInformationStruct.h"
#include "VexmarStruct.h"

#include <QString>

#include <QVector>

#include <functional>
#include <optional>

// The project file (*.vxp): the camera list and the map state as an XML tree
// under "DrovVexmarTool". Pure conversions between the records and the store,
// so the main window only decides when to write and read.
namespace ProjectFile {

// Far above real use: a file with more cameras is refused, so that a small
// damaged file cannot fill the memory with empty cameras.
constexpr int MaxCameras = 10000;
static_assert(MaxCameras <= MapInformationStruct::CameraCapacity,
              "every camera a project holds keeps its map record");

// Far above any text of a real camera, lens or map position, in characters
// (a character beyond the BMP counts once): a file holding a longer one is
// refused rather than shown, printed and saved again cut, and a save that
// would write one refuses instead.
constexpr int MaxTextLength = 64 * 1024;

// What a project file may hold besides the line breaks and indentation
// between elements: the store's bound. The file itself may be larger by the
// indentation the writer gives MaxCameras cameras, so a file at this bound
// written without indentation still opens once it is saved indented.
constexpr qint64 MaxContentBytes = korrin::GenericDS::MaxFileSize;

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

// Why a save wrote nothing when a bound refused it: whatever is saved opens.
struct SaveRefusal
{
    enum Reason { None, TooManyCameras, TextTooLong, FileTooLarge };
    Reason reason = None;
    // TextTooLong: the camera's index in the list (-1 for the file's header),
    // its number as the list shows it, and the element that would hold the text.
    int camera = -1;
    int groupNo = 0;
    QString element;
    // With reason None: the system's reason why the file could not be
    // written ("No space left on device"), empty when it is not known.
    QString systemReason;
};

// "Version", "SavedTime" (now) and "MapInformation" from the map state, and
// no camera yet.
Content createContent(const MapInformationStruct &mapState = MapInformationStruct());

// The cameras of "CameraList"; each takes its map position from the record
// of cameraPositions that carries its identifier ("0" when none does: a
// camera that never had a position).
void appendCameraList(Content &content, const QVector<CameraAndLensGroup> &groups,
                      const MapInformationStruct &cameraPositions);

// Writes the file straight from the content, atomically: a failed write
// leaves the file that was there. A project the open would refuse (more than
// MaxCameras cameras, a text past MaxTextLength, more than MaxContentBytes)
// is refused, naming why in refusal, and the file is left as it was.
bool save(const Content &content, const QString &filePath, const Progress &progress = Progress(),
          SaveRefusal *refusal = nullptr);

// What the store may read of a project file: MaxCameras cameras, each with
// the elements the program writes for one and a few more, no attributes, and
// MaxContentBytes besides the indentation the writer gives that many cameras.
korrin::GenericDS::LoadBounds loadBounds();

// The root's name and its first four children's names and order, and no
// more than MaxCameras cameras.
bool isProjectDocument(const korrin::GenericDS &root);

// Characters, a surrogate pair counting once.
int characterCount(const QString &text);

// Whether a text read from a file is within MaxTextLength.
bool isStorableText(const QString &text);

// Reads a document that passed isProjectDocument; stops at the first text
// past MaxTextLength, flagging the project.
Project read(const korrin::GenericDS &root);

// Loads the file into the document within loadBounds() and checks that it is
// a project. A load asked to stop ends refused.
bool loadDocument(korrin::GenericDS &document, const QString &filePath,
                  const std::function<bool()> &stopRequested = {});

// The project in the file, or none when the file is no project to open (no
// XML, another tree, past a bound) or the read was asked to stop. The
// document is let go as soon as the cameras are read from it.
std::optional<Project> readFile(const QString &filePath, const std::function<bool()> &stopRequested = {});

// Texts as the file stores them.
QString realText(float value);
QString mapTypeText(const QString &mapType);
QString showModeText(const QString &showMode);

} // namespace ProjectFile
