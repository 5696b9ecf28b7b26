/*
 * Turns a project into an XML tree and back. To save, createDocument() builds the root and hands
 * out the empty camera list node, appendCameraList() fills it and save() writes the tree. To load,
 * isProjectDocument() has to accept the root before read() is called, because read() takes
 * children by position. Field tables drive both writing and reading, so an element name and its
 * member are paired in one place. Overlong text does not stop read() with an error but sets
 * hasOverlongText, which the caller must check before using the result.
 */
#include "ProjectFile.h"

#include "CameraTable.h"
#include "QuorvelDebug.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>
#include <QVariant>

#include <cmath>
#include <iterator>
#include <variant>

namespace ProjectFile {

namespace {

// One stored field of a record: the element's name and the member it holds.
template <typename Record>
struct Field
{
    const char *name;
    // The member's type selects the alternative, and with it the conversion to and from text. A
    // member of a further type needs a new alternative here and a branch in both writeFields() and
    // readFields().
    std::variant<QString Record::*, int Record::*, bool Record::*, float Record::*> member;
};

// Table order is the order of the elements in the file, while reading goes by name. The names are
// therefore the file format: after renaming one, files saved earlier no longer supply that field.
// An added entry is written, read and counted in loadBounds() without further changes.
const Field<CameraItem> cameraFields[] = {
    {"Model", &CameraItem::model},
    {"ShapeId", &CameraItem::shapeId},
    {"Shape", &CameraItem::shape},
    {"IsFullView", &CameraItem::viewType},
    {"CameraNetType", &CameraItem::cameraType},
    {"SensorSize", &CameraItem::sensorSize},
    {"SensorWidth", &CameraItem::sensorWidth},
    {"SensorLength", &CameraItem::sensorLength},
    {"PixelSize", &CameraItem::pixelSize},
    {"Resolution", &CameraItem::resolution},
    {"H-Pixel", &CameraItem::hPixel},
    {"V-Pixel", &CameraItem::vPixel},
    {"CameraPicture", &CameraItem::cameraPic},
    {"CameraDescription", &CameraItem::description},
    {"SupportiveLens", &CameraItem::supportiveLens},
    {"VisibleSensorSize", &CameraItem::sensorSize2},
    {"VisibleSensorWidth", &CameraItem::sensorWidth2},
    {"VisibleSensorLength", &CameraItem::sensorLength2},
    {"VisiblePixel", &CameraItem::pixelSize2},
    {"VisibleResolution", &CameraItem::resolution2},
    {"VisibleHPixel", &CameraItem::hPixel2},
    {"VisibleVPixel", &CameraItem::vPixel2},
    {"VisibleMinFocusingDistance", &CameraItem::minDistance},
};

const Field<InstallationParameter> installationFields[] = {
    {"Height", &InstallationParameter::height},
    {"Tilt", &InstallationParameter::tilt},
};

// "CustomizedLensPara" holds the catalogue lens's values first, then the chosen ones.
const Field<LensItem> catalogueLensFields[] = {
    {"MinFocal", &LensItem::minFocal},
    {"MaxFocal", &LensItem::maxFocal},
    {"HorizontalFovOfMinFocus", &LensItem::hFovMinFocal},
    {"HorizontalFovOfMaxFocus", &LensItem::hFovMaxFocal},
    {"VerticalFovOfMinFocus", &LensItem::vFovMinFocal},
    {"VerticalFovOfMaxFocus", &LensItem::vFovMaxFocal},
    {"MinFocusingDistance", &LensItem::minFocusingDistance},
    {"LensDescription", &LensItem::lensDescription},
};

// Stored in the same element as the catalogue fields above, so no name may occur in both tables; a
// lookup by name could not tell them apart.
const Field<CustomizedLensItem> chosenLensFields[] = {
    {"LensModel", &CustomizedLensItem::lensModel},
    {"LensType", &CustomizedLensItem::lensType},
    {"CustomizedFocalLength", &CustomizedLensItem::customizedFocalLength},
    {"CustomizedHorizontalFov", &CustomizedLensItem::customizedHorizontalFov},
    {"CustomizedVerticalFov", &CustomizedLensItem::customizedVerticalFov},
};

const Field<FieldOfViewParameter> fieldOfViewFields[] = {
    {"Min.FocusingDistance", &FieldOfViewParameter::minFocusingDistance},
    {"ObjectDistance", &FieldOfViewParameter::objectDistance},
    {"ObjectHeight", &FieldOfViewParameter::objectHeight},
    {"ObjectWidth", &FieldOfViewParameter::objectWidth},
    {"FirePointWidth", &FieldOfViewParameter::firePointWidth},
    {"FirePointHeight", &FieldOfViewParameter::firePointHeight},
    {"FirePointMaxDistance", &FieldOfViewParameter::firePointMaxDistance},
    {"InvasionRangeWidth", &FieldOfViewParameter::invasionRangeWidth},
    {"InvasionRangeHeight", &FieldOfViewParameter::invasionRangeHeight},
    {"InvasionRangeMaxDistance", &FieldOfViewParameter::invasionRangeMaxDistance},
    {"ForeignObjectWidth", &FieldOfViewParameter::foreignObjectWidth},
    {"ForeignObjectHeight", &FieldOfViewParameter::foreignObjectHeight},
    {"ForeignObjectMaxDistance", &FieldOfViewParameter::foreignObjectMaxDistance},
};

// Texts of the document go through here, so that characters XML cannot hold are removed before
// they reach the tree.
void appendText(korrin::GenericDS &parent, const char *name, const QString &text)
{
    korrin::GenericDS child = parent.CreateChild(QLatin1String(name));
    child.SetValue(xmlSafeText(text));
}

template <typename Record, size_t N>
void writeFields(korrin::GenericDS &parent, const Record &record, const Field<Record> (&fields)[N])
{
    // The array is taken by reference so that its length N is deduced from the table and cannot
    // get out of step with it.
    for (const Field<Record> &field : fields) {
        std::visit(
            [&](auto member) {
                using Value = std::decay_t<decltype(record.*member)>;
                // The choice has to be made at compile time: the lambda is instantiated for each
                // member type, and a branch meant for another type need not fit this one.
                if constexpr (std::is_same_v<Value, QString>)
                    appendText(parent, field.name, record.*member);
                else if constexpr (std::is_same_v<Value, bool>)
                    appendText(parent, field.name, record.*member ? QStringLiteral("1") : QStringLiteral("0"));
                else if constexpr (std::is_same_v<Value, int>)
                    appendText(parent, field.name, QString::number(record.*member));
                else
                    appendText(parent, field.name, realText(record.*member));
            },
            field.member);
    }
}

// A child's text; one past the bound reads as empty and is noted, so that
// the caller refuses the file.
QString childText(const korrin::GenericDS &parent, const QString &name, bool *overlong)
{
    // The flag is only ever raised here, never cleared, so one flag can gather the result of many
    // reads.
    const QString text = parent.GetChildByName(name).GetValue();
    if (isStorableText(text))
        return text;
    *overlong = true;
    return QString();
}

// A number that is no number, or not finite, reads as 0.
float readReal(const QString &text)
{
    // toFloat() yields 0 for text such as "abc", but "inf" and "nan" are accepted as numbers. The
    // finite test turns those into 0 too, so that they cannot spread through later calculations.
    const float value = text.toFloat();
    return std::isfinite(value) ? value : 0.0f;
}

template <typename Record, size_t N>
void readFields(const korrin::GenericDS &parent, Record &record, const Field<Record> (&fields)[N],
                bool *overlong)
{
    for (const Field<Record> &field : fields) {
        // Read before the type is looked at, so the length bound holds for numbers and flags as
        // well as for texts.
        const QString text = childText(parent, QLatin1String(field.name), overlong);
        std::visit(
            [&](auto member) {
                using Value = std::decay_t<decltype(record.*member)>;
                // The inverse of writeFields(). A flag is false for empty text, "0" and "false"
                // and true for anything else, so "1" as written reads as true. An integer that
                // cannot be parsed becomes 0.
                if constexpr (std::is_same_v<Value, QString>)
                    record.*member = text;
                else if constexpr (std::is_same_v<Value, bool>)
                    record.*member = QVariant(text).toBool();
                else if constexpr (std::is_same_v<Value, int>)
                    record.*member = text.toInt(nullptr, 10);
                else
                    record.*member = readReal(text);
            },
            field.member);
    }
}

// A picture name from a file must stay a name inside the picture folders.
QString safePictureName(const QString &name)
{
    // The whole name is dropped, not trimmed: "a/b.png" gives an empty name. The test for ".." is
    // plain containment, so "cam..png" is dropped as well.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1String("..")))
        return QString();
    return name;
}

// Group numbers: an integer beyond int's range or a negative one is replaced
// by a fresh number after the file's largest; anything else reads as stored.
bool isOutOfRangeGroupNumber(const QString &text)
{
    // Needed because toInt() fails alike on "3000000000" and on "abc". The first is an integer and
    // matches, so it gets a fresh number; the second does not match and stays the 0 that
    // readGroup() stored. "-4" parses and is caught by its sign. Static, so the pattern is built
    // only once.
    static const QRegularExpression integer(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (ok)
        return value < 0;
    return integer.match(text).hasMatch();
}

void writeGroup(korrin::GenericDS &cameraListNode, const CameraAndLensGroup &group,
                const CameraMapInfo &position)
{
    // Each element added to a group here must also be counted in loadBounds(), or a large project
    // could exceed the element bound when loaded.
    korrin::GenericDS node = cameraListNode.CreateChild(QStringLiteral("CameraAndLensGroup"));
    appendText(node, "uuid", group.id);
    appendText(node, "GroupNo", QString::number(group.groupNo));

    korrin::GenericDS camera = node.CreateChild(QStringLiteral("CameraInfo"));
    writeFields(camera, group.cameraItem, cameraFields);
    korrin::GenericDS installation = node.CreateChild(QStringLiteral("InstallationParameter"));
    writeFields(installation, group.installationParameter, installationFields);
    korrin::GenericDS lens = node.CreateChild(QStringLiteral("CustomizedLensPara"));
    // Two tables fill one element; readGroup() reads them back from the same node.
    writeFields(lens, group.lensItem.lens, catalogueLensFields);
    writeFields(lens, group.lensItem, chosenLensFields);
    korrin::GenericDS fieldOfView = node.CreateChild(QStringLiteral("FieldOfViewParameter"));
    writeFields(fieldOfView, group.fieldOfViewParameter, fieldOfViewFields);

    // Written for a group without a known position too, with the texts of a default record, so
    // that groups have the same structure.
    korrin::GenericDS mapInfo = node.CreateChild(QStringLiteral("MapInfo"));
    appendText(mapInfo, "CenterPointX", position.cameraCenterPointX);
    appendText(mapInfo, "CenterPointY", position.cameraCenterPointY);
    appendText(mapInfo, "RotationAngle", position.rotationAngle);
}

CameraAndLensGroup readGroup(const korrin::GenericDS &node, bool *overlong)
{
    CameraAndLensGroup group;
    // The map position is not read here: it is keyed by the identifier, which repairIdentities()
    // may still replace.
    group.id = childText(node, QStringLiteral("uuid"), overlong);
    group.groupNo = childText(node, QStringLiteral("GroupNo"), overlong).toInt(nullptr, 10);
    readFields(node.GetChildByName(QStringLiteral("CameraInfo")), group.cameraItem, cameraFields, overlong);
    // Has to follow the reading of the camera fields, which has just stored the name as the file
    // gives it.
    group.cameraItem.cameraPic = safePictureName(group.cameraItem.cameraPic);
    // Not stored: the thermal preview's shape comes from the pixel counts,
    // as the catalogue gives it.
    group.cameraItem.sensorRatio =
        Vexmar::CameraTable::sensorRatio(group.cameraItem.hPixel, group.cameraItem.vPixel);
    readFields(node.GetChildByName(QStringLiteral("InstallationParameter")),
               group.installationParameter, installationFields, overlong);
    const korrin::GenericDS lens = node.GetChildByName(QStringLiteral("CustomizedLensPara"));
    readFields(lens, group.lensItem.lens, catalogueLensFields, overlong);
    readFields(lens, group.lensItem, chosenLensFields, overlong);
    readFields(node.GetChildByName(QStringLiteral("FieldOfViewParameter")),
               group.fieldOfViewParameter, fieldOfViewFields, overlong);
    return group;
}

// Every group must be told apart by its identifier and carry a usable number:
// the camera list, the map and the next save all key on them.
void repairIdentities(QVector<CameraAndLensGroup> &groups, const QVector<bool> &freshNumber)
{
    // The first pass finds the largest number among those that are kept, the second hands out new
    // ones above it. Stored 3, -1, 7, -2 become 3, 8, 7, 9. With no usable number in the file,
    // counting starts at 1.
    int largest = 0;
    for (int i = 0; i < groups.size(); ++i) {
        if (!freshNumber.at(i))
            largest = qMax(largest, groups.at(i).groupNo);
    }
    QSet<QString> seen;
    for (int i = 0; i < groups.size(); ++i) {
        CameraAndLensGroup &group = groups[i];
        // The test keeps ++largest from overflowing, which is undefined for a signed int; at the
        // ceiling the group gets INT_MAX itself.
        if (freshNumber.at(i))
            group.groupNo = largest < INT_MAX ? ++largest : largest;
        // The first group with an identifier keeps it; later ones with the same, and those with
        // none, get a new one.
        if (group.id.isEmpty() || seen.contains(group.id))
            group.id = QUuid::createUuid().toString();
        seen.insert(group.id);
    }
}

bool isXmlChar(uint code)
{
    // The character range of XML 1.0: tab, line feed and carriage return are the only control
    // characters below 0x20, and surrogates, 0xFFFE and 0xFFFF are left out.
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF)
           || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

} // namespace

bool isStorableText(const QString &text)
{
    // size() counts UTF-16 units, so a character outside the basic plane counts as two. A text of
    // exactly MaxTextLength still passes.
    return text.size() <= MaxTextLength;
}

QString realText(float value)
{
    // Six significant digits with a decimal point whatever the locale, as toFloat() expects on
    // reading. 12.345678 is stored as "12.3457", so a value can come back slightly rounded.
    return QString::number(double(value), 'g', 6);
}

// A project opened from a file holds the file's words until the map reports
// its own state; they keep their meaning when saved again.
QString mapTypeText(const QString &mapType)
{
    if (mapType == QLatin1String("Google") || mapType == QLatin1String("Baidu"))
        return mapType;
    // Otherwise the text is taken as a number: "1" gives "Google", while "0", empty text and text
    // that is no number give "Baidu".
    return mapType.toInt(nullptr, 10) != 0 ? QStringLiteral("Google") : QStringLiteral("Baidu");
}

QString showModeText(const QString &showMode)
{
    if (showMode == QLatin1String("SatelliteMap") || showMode == QLatin1String("Common"))
        return showMode;
    // Same rule as for the map type, with "Common" for zero and for text that does not parse.
    return showMode.toInt(nullptr, 10) != 0 ? QStringLiteral("SatelliteMap") : QStringLiteral("Common");
}

QString xmlSafeText(const QString &text)
{
    // Checked as whole code points: a character beyond 0xFFFF is a surrogate pair in a QString,
    // and testing its halves one by one would reject both.
    const QVector<uint> codes = text.toUcs4();
    bool clean = true;
    for (uint code : codes)
        clean = clean && isXmlChar(code);
    // The usual case returns the same shared string without building a second one.
    if (clean)
        return text;
    QVector<uint> kept;
    kept.reserve(codes.size());
    for (uint code : codes) {
        if (isXmlChar(code))
            kept.append(code);
    }
    return QString::fromUcs4(kept.constData(), kept.size());
}

// The root's four children are created in the order isProjectDocument() checks, and read() takes
// the third and fourth by index, so a new child may only go after them. cameraListNode is written
// through without a test and must not be null.
korrin::GenericDS createDocument(const MapInformationStruct &mapState, korrin::GenericDS *cameraListNode)
{
    korrin::GenericDS root;
    root.CreateASRoot(QStringLiteral("DrovVexmarTool"));
    appendText(root, "Version", QCoreApplication::translate("VexmarTool", "2.0.0.1"));
    appendText(root, "SavedTime",
               QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss ddd")));

    korrin::GenericDS mapInformation = root.CreateChild(QStringLiteral("MapInformation"));
    // Both words are normalised on writing, whether the state came from the map or from an opened
    // file.
    appendText(mapInformation, "MapType", mapTypeText(mapState.mapType));
    appendText(mapInformation, "ShowMode", showModeText(mapState.showMode));
    appendText(mapInformation, "ZoomLevel", mapState.zoomLevel);
    appendText(mapInformation, "CenterPointX", mapState.centerPointX);
    appendText(mapInformation, "CenterPointY", mapState.centerPointY);

    *cameraListNode = root.CreateChild(QStringLiteral("CameraList"));
    return root;
}

void appendCameraList(korrin::GenericDS &cameraListNode, const QVector<CameraAndLensGroup> &groups,
                      const MapInformationStruct &cameraPositions)
{
    // The node then holds an empty value and no children, which read() takes as a project with no
    // cameras.
    if (groups.isEmpty()) {
        cameraListNode.SetValue(QString());
        return;
    }
    // A later record with the same identifier wins; free records share the empty one.
    QHash<QString, int> recordById;
    for (int i = 0; i < MapInformationStruct::CameraCapacity; ++i)
        recordById.insert(cameraPositions.cameraMapInfos[i].id, i);
    // Stands in for a group the map has no record of, such as one beyond the map's capacity.
    const CameraMapInfo noPosition;
    for (const CameraAndLensGroup &group : groups) {
        // Positions are matched by identifier, not by index, because the map's records need not be
        // in the order of the groups. constFind() leaves the table unchanged when nothing is
        // found.
        const auto record = recordById.constFind(group.id);
        writeGroup(cameraListNode, group,
                   record == recordById.constEnd() ? noPosition : cameraPositions.cameraMapInfos[*record]);
    }
}

bool save(const korrin::GenericDS &root, const QString &filePath)
{
    return root.SaveXML(filePath);
}

// Derives the limits from the field tables, so they grow with the format. With the present tables
// a group comes to 3 + 1 + 23 + 1 + 2 + 1 + 8 + 5 + 1 + 13 + 4 = 62 elements.
korrin::GenericDS::LoadBounds loadBounds()
{
    // One group as written: itself, "uuid", "GroupNo", four records with their
    // fields, and "MapInfo" with three texts.
    const int groupElements = 3 + 1 + int(std::size(cameraFields)) + 1 + int(std::size(installationFields))
                              + 1 + int(std::size(catalogueLensFields)) + int(std::size(chosenLensFields))
                              + 1 + int(std::size(fieldOfViewFields)) + 4;
    korrin::GenericDS::LoadBounds bounds;
    bounds.maxChildren = MaxCameras;
    // Allows 62 + 8 = 70 elements per camera, the 8 being slack. The 64 covers what lies outside
    // the groups, which createDocument() writes as ten elements: the root, its four children and
    // the five map texts.
    bounds.maxElements = 64 + MaxCameras * (groupElements + 8);
    return bounds;
}

bool isProjectDocument(const korrin::GenericDS &root)
{
    static const char *const names[] = {"Version", "SavedTime", "MapInformation", "CameraList"};
    // The null test comes first, so that name and children are asked only of a real node. More
    // than four children are accepted; fewer would make the indexed access below run past the end.
    if (root.IsNull() || root.GetName() != QLatin1String("DrovVexmarTool")
        || root.GetChildrenCount() < 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (root.GetChild(i).GetName() != QLatin1String(names[i]))
            return false;
    }
    // The camera limit is checked here because read() reserves and loops by the child count
    // without a test of its own.
    return root.GetChild(3).GetChildrenCount() <= MaxCameras;
}

// Requires a root that isProjectDocument() has accepted. Groups are read first, then their
// identities are repaired, and only then are the map positions filled in.
Project read(const korrin::GenericDS &root)
{
    Project project;
    // Points into the result, so an overlong text found by a helper marks the project directly.
    // One found in the map texts below is noticed at the first group, or simply returned with the
    // project if there are no cameras.
    bool *overlong = &project.hasOverlongText;
    const korrin::GenericDS mapInformation = root.GetChild(2);
    project.mapState.mapType = childText(mapInformation, QStringLiteral("MapType"), overlong);
    project.mapState.showMode = childText(mapInformation, QStringLiteral("ShowMode"), overlong);
    project.mapState.zoomLevel = childText(mapInformation, QStringLiteral("ZoomLevel"), overlong);
    project.mapState.centerPointX = childText(mapInformation, QStringLiteral("CenterPointX"), overlong);
    project.mapState.centerPointY = childText(mapInformation, QStringLiteral("CenterPointY"), overlong);
    qCDebug(quorvelDebug) << "ZQ:centerPointXNode" << project.mapState.centerPointX;
    qCDebug(quorvelDebug) << "ZQ:centerPointYNode" << project.mapState.centerPointY;

    const korrin::GenericDS cameraList = root.GetChild(3);
    const int count = cameraList.GetChildrenCount();
    project.groups.reserve(count);
    QVector<bool> freshNumber;
    freshNumber.reserve(count);
    QVector<korrin::GenericDS> mapInfoNodes;
    mapInfoNodes.reserve(count);
    for (int i = 0; i < count; ++i) {
        const korrin::GenericDS node = cameraList.GetChild(i);
        project.groups.append(readGroup(node, overlong));
        // Leaves with a partial project: later groups are absent, identities are not repaired and
        // positions are empty. Only the flag tells the caller so.
        if (*overlong)
            return project;
        // The raw text is examined again, because the number in the group no longer shows whether
        // a 0 came from "abc" or from an integer too large for int.
        freshNumber.append(isOutOfRangeGroupNumber(node.GetChildByName(QStringLiteral("GroupNo")).GetValue()));
        // The node is set aside until the identifiers are final.
        mapInfoNodes.append(node.GetChildByName(QStringLiteral("MapInfo")));
    }
    // Must come before the positions are built: they copy the group's identifier, and with an old
    // one appendCameraList() would not find them at the next save.
    repairIdentities(project.groups, freshNumber);

    // Record i belongs to the i-th group; only the first 100 have one.
    for (int i = 0; i < count; ++i) {
        CameraMapInfo position;
        position.id = project.groups.at(i).id;
        position.cameraCenterPointX = childText(mapInfoNodes.at(i), QStringLiteral("CenterPointX"), overlong);
        position.cameraCenterPointY = childText(mapInfoNodes.at(i), QStringLiteral("CenterPointY"), overlong);
        position.rotationAngle = childText(mapInfoNodes.at(i), QStringLiteral("RotationAngle"), overlong);
        // Tested before the capacity, so an overlong text also marks the file when it belongs to a
        // group whose position is not kept.
        if (*overlong)
            return project;
        if (i < MapInformationStruct::CameraCapacity)
            project.mapState.cameraMapInfos[i] = position;
        qCDebug(quorvelDebug) << "ZQ:group.id" << position.id;
        qCDebug(quorvelDebug) << "ZQ:cameraCenterPointX" << position.cameraCenterPointX;
        qCDebug(quorvelDebug) << "ZQ:cameraCenterPointY" << position.cameraCenterPointY;
        qCDebug(quorvelDebug) << "ZQ:rotationAngle" << position.rotationAngle;
    }
    return project;
}

} // namespace ProjectFile
