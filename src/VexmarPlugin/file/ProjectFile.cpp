/*
 * Turns a project into bounded XML and back. For a save, createContent() and appendCameraList()
 * build a Content, and save() writes it through BoundedXml, which notes the first broken limit so
 * that the target file is replaced only by a whole document. For a read, loadDocument() applies
 * limits derived from the same writer and checks the outline, then read() fills the records and
 * repairs identifiers and numbers. The field tables drive both directions, so a field added to one
 * is written, read and counted in the limits together.
 */
#include "ProjectFile.h"

#include "SensorRatio.h"
#include "XmlWriter.h"
#include "QuorvelDebug.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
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
    // The variant lists the member types that writeFields() and readFields() convert; a further
    // type needs a branch of its own in both, as their last branch takes what is left for a real
    // number.
    const char *name;
    std::variant<QString Record::*, int Record::*, bool Record::*, float Record::*> member;
};

// The names are the file format: after a renaming, files already written no longer give that
// member its value. The order is only the order of writing, since reading looks each name up.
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

// The writer with the open's bounds: the first text past MaxTextLength is
// noted and stops the save, as does content past MaxContentBytes. Characters
// XML cannot hold are dropped, so that a camera's other texts stay saved.
class BoundedXml
{
public:
    explicit BoundedXml(QIODevice *device)
        : m_xml(device, korrin::XmlWriter::Unwritable::Drop)
    {
    }

    void startDocument() { m_xml.startDocument(); }
    // Every element of the format that holds elements holds only elements.
    void startElement(const char *name) { m_xml.startElement(name, true); }
    void endElement() { m_xml.endElement(); }
    bool finish() { return m_xml.finish(); }

    void textElement(const char *name, const QString &text)
    {
        // Only the first overlong text is kept as the reason. The text is still written here; the
        // save stops at the next call of refused().
        if (!isStorableText(text) && m_refusal.reason == SaveRefusal::None) {
            m_refusal.reason = SaveRefusal::TextTooLong;
            m_refusal.camera = m_camera;
            m_refusal.groupNo = m_groupNo;
            m_refusal.element = QLatin1String(name);
        }
        m_xml.textElement(name, text);
    }

    void setCamera(int index, int groupNo)
    {
        m_camera = index;
        m_groupNo = groupNo;
    }

    // Checked after each camera: a refused save stops there.
    bool refused()
    {
        if (m_refusal.reason == SaveRefusal::None && m_xml.contentBytes() > MaxContentBytes)
            m_refusal.reason = SaveRefusal::FileTooLarge;
        return m_refusal.reason != SaveRefusal::None;
    }

    const SaveRefusal &refusal() const { return m_refusal; }
    qint64 contentBytes() const { return m_xml.contentBytes(); }

private:
    korrin::XmlWriter m_xml;
    SaveRefusal m_refusal;
    // Stays -1 until setCamera() is called, so a refusal that carries it concerns a text of the
    // project itself, such as the zoom level.
    int m_camera = -1;
    int m_groupNo = 0;
};

// The type of the member pointer decides the text: a QString as it is, a bool as 1 or 0, an int in
// decimal and a float through realText(). The lambda is compiled for each type of the variant, so
// if constexpr has to keep out the calls that do not fit.
template <typename Record, size_t N>
void writeFields(BoundedXml &xml, const Record &record, const Field<Record> (&fields)[N])
{
    for (const Field<Record> &field : fields) {
        std::visit(
            [&](auto member) {
                using Value = std::decay_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<Value, QString>)
                    xml.textElement(field.name, record.*member);
                else if constexpr (std::is_same_v<Value, bool>)
                    xml.textElement(field.name, record.*member ? QStringLiteral("1") : QStringLiteral("0"));
                else if constexpr (std::is_same_v<Value, int>)
                    xml.textElement(field.name, QString::number(record.*member));
                else
                    xml.textElement(field.name, realText(record.*member));
            },
            field.member);
    }
}

// A child's text; one past the bound reads as empty and is noted, so that
// the caller refuses the file.
QString childText(const korrin::GenericDS &parent, const QString &name, bool *overlong)
{
    // The flag is only set here, never cleared, so one flag can gather the result of many calls.
    const QString text = parent.GetChildByName(name).GetValue();
    if (isStorableText(text))
        return text;
    *overlong = true;
    return QString();
}

// A number that is no number, or not finite, reads as 0.
float readReal(const QString &text)
{
    // Text such as "abc" already gives 0 in toFloat(); "inf" and "nan" can parse and are caught by
    // the finite test.
    const float value = text.toFloat();
    return std::isfinite(value) ? value : 0.0f;
}

// Reverses writeFields() with lenient conversions: an int that does not parse, such as "12.5",
// becomes 0, and a bool is false for an empty text, "0" or "false" and true for other texts. After
// an overlong text the remaining fields are still read, so the caller must look at the flag.
template <typename Record, size_t N>
void readFields(const korrin::GenericDS &parent, Record &record, const Field<Record> (&fields)[N],
                bool *overlong)
{
    for (const Field<Record> &field : fields) {
        const QString text = childText(parent, QLatin1String(field.name), overlong);
        std::visit(
            [&](auto member) {
                using Value = std::decay_t<decltype(record.*member)>;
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
    // The whole name is dropped, not cut: "../a.png" and "a..b.png" both become empty.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1String("..")))
        return QString();
    return name;
}

// Group numbers: an integer beyond int's range or a negative one is replaced
// by a fresh number after the file's largest; anything else reads as stored.
bool isOutOfRangeGroupNumber(const QString &text)
{
    // The pattern tells a number too large for int from text that is no number. "3000000000" fails
    // toInt() but matches, so it gets a fresh number; "abc" and an empty text do not match and
    // keep the 0 that readGroup() gives them.
    static const QRegularExpression integer(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (ok)
        return value < 0;
    return integer.match(text).hasMatch();
}

// Elements added here outside the field tables must also be counted in loadBounds(). The position
// comes from a separate record, which the caller matches by identifier.
void writeGroup(BoundedXml &xml, const CameraAndLensGroup &group, const CameraMapInfo &position)
{
    xml.startElement("CameraAndLensGroup");
    xml.textElement("uuid", group.id);
    xml.textElement("GroupNo", QString::number(group.groupNo));
    xml.startElement("CameraInfo");
    writeFields(xml, group.cameraItem, cameraFields);
    xml.endElement();
    xml.startElement("InstallationParameter");
    writeFields(xml, group.installationParameter, installationFields);
    xml.endElement();
    xml.startElement("CustomizedLensPara");
    writeFields(xml, group.lensItem.lens, catalogueLensFields);
    writeFields(xml, group.lensItem, chosenLensFields);
    xml.endElement();
    xml.startElement("FieldOfViewParameter");
    writeFields(xml, group.fieldOfViewParameter, fieldOfViewFields);
    xml.endElement();
    xml.startElement("MapInfo");
    xml.textElement("CenterPointX", position.cameraCenterPointX);
    xml.textElement("CenterPointY", position.cameraCenterPointY);
    xml.textElement("RotationAngle", position.rotationAngle);
    xml.endElement();
    xml.endElement();
}

void writeCameraList(BoundedXml &xml, const Content &content, const Progress &progress)
{
    // The empty element is still needed, because isProjectDocument() expects CameraList as the
    // fourth child.
    if (content.groups.isEmpty()) {
        xml.textElement("CameraList", QString());
        return;
    }
    // A later record with the same identifier wins; free records share the empty one.
    const QVector<CameraMapInfo> &records = content.cameraPositions.cameraMapInfos;
    QHash<QString, int> recordById;
    recordById.reserve(records.size());
    for (int i = 0; i < records.size(); ++i)
        recordById.insert(records.at(i).id, i);
    // Used for a group that has no record, so that its MapInfo element is written all the same.
    const CameraMapInfo noPosition;
    const int total = content.groups.size();
    xml.startElement("CameraList");
    for (int i = 0; i < total; ++i) {
        const CameraAndLensGroup &group = content.groups.at(i);
        const auto record = recordById.constFind(group.id);
        xml.setCamera(i, group.groupNo);
        writeGroup(xml, group,
                   record == recordById.constEnd() ? noPosition : records.at(*record));
        // The elements still open are left so, since save() discards a refused document.
        if (xml.refused())
            return;
        // Reports after every 256 cameras and at the end: 600 cameras give 256, 512 and 600. An
        // empty function is allowed.
        if (progress && (i % 256 == 255 || i + 1 == total))
            progress(i + 1, total);
    }
    xml.endElement();
}

// isProjectDocument() checks the names and order of the four children written here, and read()
// takes the third and fourth by index, so the order cannot change on one side alone.
void writeContent(BoundedXml &xml, const Content &content, const Progress &progress)
{
    xml.startDocument();
    xml.startElement("DrovVexmarTool");
    xml.textElement("Version", content.version);
    xml.textElement("SavedTime", content.savedTime);
    xml.startElement("MapInformation");
    xml.textElement("MapType", mapTypeText(content.mapState.mapType));
    xml.textElement("ShowMode", showModeText(content.mapState.showMode));
    xml.textElement("ZoomLevel", content.mapState.zoomLevel);
    xml.textElement("CenterPointX", content.mapState.centerPointX);
    xml.textElement("CenterPointY", content.mapState.centerPointY);
    xml.endElement();
    // An overlong text of the map state stops the save here, before any camera is written.
    if (!xml.refused())
        writeCameraList(xml, content, progress);
}

// Bad numbers do not make this fail; only an overlong text is reported. A GroupNo too large for
// int reads as 0 here and is replaced later by repairIdentities().
CameraAndLensGroup readGroup(const korrin::GenericDS &node, bool *overlong)
{
    CameraAndLensGroup group;
    group.id = childText(node, QStringLiteral("uuid"), overlong);
    group.groupNo = childText(node, QStringLiteral("GroupNo"), overlong).toInt(nullptr, 10);
    readFields(node.GetChildByName(QStringLiteral("CameraInfo")), group.cameraItem, cameraFields, overlong);
    group.cameraItem.cameraPic = safePictureName(group.cameraItem.cameraPic);
    // Not stored: the thermal preview's shape comes from the pixel counts,
    // as the catalogue gives it.
    group.cameraItem.sensorRatio =
        SensorRatio::fromPixelCounts(group.cameraItem.hPixel, group.cameraItem.vPixel);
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
    // freshNumber has one entry for each group. The largest usable number is found first, so that
    // new numbers start above all stored ones: 3, -1 and 7 become 3, 8 and 7.
    int largest = 0;
    for (int i = 0; i < groups.size(); ++i) {
        if (!freshNumber.at(i))
            largest = qMax(largest, groups.at(i).groupNo);
    }
    QSet<QString> seen;
    for (int i = 0; i < groups.size(); ++i) {
        CameraAndLensGroup &group = groups[i];
        // At INT_MAX the count stops instead of overflowing, and further groups share that number.
        if (freshNumber.at(i))
            group.groupNo = largest < INT_MAX ? ++largest : largest;
        // The first group with an identifier keeps it; later ones with the same identifier get a
        // new one. Repeated group numbers are left as stored.
        if (group.id.isEmpty() || seen.contains(group.id))
            group.id = QUuid::createUuid().toString();
        seen.insert(group.id);
    }
}

} // namespace

// Counts a surrogate pair as one character, so a letter followed by one emoji outside the basic
// plane is three units but two characters. A lone surrogate counts as one. Stopping one before the
// end keeps at(i + 1) in range, and for an empty text the loop does not run.
int characterCount(const QString &text)
{
    int count = text.size();
    const int last = text.size() - 1;
    for (int i = 0; i < last; ++i) {
        if (text.at(i).isHighSurrogate() && text.at(i + 1).isLowSurrogate()) {
            --count;
            ++i;
        }
    }
    return count;
}

bool isStorableText(const QString &text)
{
    // A text of no more units than the bound has no more characters.
    return text.size() <= MaxTextLength || characterCount(text) <= MaxTextLength;
}

// Six significant digits: 12.3456789 is stored as 12.3457 and 1234567 as 1.23457e+06, so a value
// read back can differ slightly from the one saved.
QString realText(float value)
{
    return QString::number(double(value), 'g', 6);
}

// A project opened from a file holds the file's words until the map reports
// its own state; they keep their meaning when saved again.
QString mapTypeText(const QString &mapType)
{
    if (mapType == QLatin1String("Google") || mapType == QLatin1String("Baidu"))
        return mapType;
    // A code is taken as a number: "1" gives Google, while "0", an empty text or an unknown word
    // gives Baidu.
    return mapType.toInt(nullptr, 10) != 0 ? QStringLiteral("Google") : QStringLiteral("Baidu");
}

QString showModeText(const QString &showMode)
{
    if (showMode == QLatin1String("SatelliteMap") || showMode == QLatin1String("Common"))
        return showMode;
    return showMode.toInt(nullptr, 10) != 0 ? QStringLiteral("SatelliteMap") : QStringLiteral("Common");
}

Content createContent(const MapInformationStruct &mapState)
{
    Content content;
    content.version = QCoreApplication::translate("VexmarTool", "2.0.0.1");
    content.savedTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss ddd"));
    content.mapState = mapState;
    return content;
}

// The view of the map stays in mapState; of cameraPositions only the camera records are used when
// writing.
void appendCameraList(Content &content, const QVector<CameraAndLensGroup> &groups,
                      const MapInformationStruct &cameraPositions)
{
    content.groups = groups;
    content.cameraPositions = cameraPositions;
}

// False with a reason of None means that the file could not be opened, written or put in place;
// another reason names the broken limit. refusal may be null.
bool save(const Content &content, const QString &filePath, const Progress &progress, SaveRefusal *refusal)
{
    if (refusal)
        *refusal = SaveRefusal();
    if (content.groups.size() > MaxCameras) {
        if (refusal)
            refusal->reason = SaveRefusal::TooManyCameras;
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // or refused save leaves the earlier project as it was.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    BoundedXml xml(&file);
    writeContent(xml, content, progress);
    // The last check covers the closing tags.
    const bool written = xml.finish() && !xml.refused();
    if (!written) {
        if (refusal)
            *refusal = xml.refusal();
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

namespace {

// The line breaks and indentation the writer gives a project of that many
// cameras (one at least): what a file may hold beyond MaxContentBytes.
qint64 layoutBytes(int cameras)
{
    // Runs the real writer on default groups in memory and takes the content off the total, so the
    // result follows the format without a second description of it. An empty list would not do, as
    // it is written without the inner elements.
    Content content;
    content.groups.resize(cameras);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    BoundedXml xml(&buffer);
    writeContent(xml, content, Progress());
    xml.finish();
    return buffer.size() - xml.contentBytes();
}

} // namespace

// Ties the limits of loading to what the writer produces. With the tables as they are, one group
// is 62 elements: 23 camera fields, 2 for the installation, 8 and 5 for the lens, 13 for the field
// of view and 11 others.
korrin::GenericDS::LoadBounds loadBounds()
{
    // One group as written: itself, "uuid", "GroupNo", four records with their
    // fields, and "MapInfo" with three texts.
    const int groupElements = 3 + 1 + int(std::size(cameraFields)) + 1 + int(std::size(installationFields))
                              + 1 + int(std::size(catalogueLensFields)) + int(std::size(chosenLensFields))
                              + 1 + int(std::size(fieldOfViewFields)) + 4;
    korrin::GenericDS::LoadBounds bounds;
    bounds.maxChildren = MaxCameras;
    // Each camera may have 8 elements more than it is written with, 70 at present. The 10 elements
    // a project has outside its groups fit in the 64.
    bounds.maxElements = 64 + MaxCameras * (groupElements + 8);
    // The format has none.
    bounds.maxAttributes = 0;
    // Each further camera adds the same indentation, so the difference between two and one is
    // multiplied instead of writing MaxCameras groups. If one gave 900 bytes and two gave 1700, a
    // limit of three cameras would come to 900 + 800 * 2 = 2500. Being static, it is measured
    // once.
    static const qint64 layout = [] {
        const qint64 one = layoutBytes(1);
        return one + (layoutBytes(2) - one) * (MaxCameras - 1);
    }();
    bounds.maxLayoutBytes = layout;
    return bounds;
}

// Only the outline is checked: the root, its first four children by name and order, and the number
// of cameras. Further children are tolerated, and the fields inside are left to read().
bool isProjectDocument(const korrin::GenericDS &root)
{
    static const char *const names[] = {"Version", "SavedTime", "MapInformation", "CameraList"};
    if (root.IsNull() || root.GetName() != QLatin1String("DrovVexmarTool")
        || root.GetChildrenCount() < 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (root.GetChild(i).GetName() != QLatin1String(names[i]))
            return false;
    }
    return root.GetChild(3).GetChildrenCount() <= MaxCameras;
}

// root must have passed isProjectDocument(), as the third and fourth children are taken by index.
// After an overlong text the result is incomplete and hasOverlongText is set, so the caller must
// test it before using the groups.
Project read(const korrin::GenericDS &root)
{
    Project project;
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
    // The positions wait for a second pass, because repairIdentities() may change the identifiers
    // their records carry.
    QVector<korrin::GenericDS> mapInfoNodes;
    mapInfoNodes.reserve(count);
    for (int i = 0; i < count; ++i) {
        const korrin::GenericDS node = cameraList.GetChild(i);
        project.groups.append(readGroup(node, overlong));
        if (*overlong)
            return project;
        // Judged from the text again, as the converted number no longer tells "0" from a number
        // too large for int.
        freshNumber.append(isOutOfRangeGroupNumber(node.GetChildByName(QStringLiteral("GroupNo")).GetValue()));
        mapInfoNodes.append(node.GetChildByName(QStringLiteral("MapInfo")));
    }
    repairIdentities(project.groups, freshNumber);

    // Record i belongs to the i-th group, for every group.
    project.mapState.cameraMapInfos.reserve(count);
    for (int i = 0; i < count; ++i) {
        CameraMapInfo position;
        position.id = project.groups.at(i).id;
        position.cameraCenterPointX = childText(mapInfoNodes.at(i), QStringLiteral("CenterPointX"), overlong);
        position.cameraCenterPointY = childText(mapInfoNodes.at(i), QStringLiteral("CenterPointY"), overlong);
        position.rotationAngle = childText(mapInfoNodes.at(i), QStringLiteral("RotationAngle"), overlong);
        if (*overlong)
            return project;
        project.mapState.cameraMapInfos.append(position);
        qCDebug(quorvelDebug) << "ZQ:group.id" << position.id;
        qCDebug(quorvelDebug) << "ZQ:cameraCenterPointX" << position.cameraCenterPointX;
        qCDebug(quorvelDebug) << "ZQ:cameraCenterPointY" << position.cameraCenterPointY;
        qCDebug(quorvelDebug) << "ZQ:rotationAngle" << position.rotationAngle;
    }
    return project;
}

bool loadDocument(korrin::GenericDS &document, const QString &filePath, const std::function<bool()> &stopRequested)
{
    korrin::GenericDS::LoadBounds bounds = loadBounds();
    bounds.stopRequested = stopRequested;
    return document.loadXML(filePath, bounds) && isProjectDocument(document);
}

std::optional<Project> readFile(const QString &filePath, const std::function<bool()> &stopRequested)
{
    korrin::GenericDS document;
    if (!loadDocument(document, filePath, stopRequested))
        return std::nullopt;
    Project project = read(document);
    // One overlong text refuses the whole file, because read() stops there and the groups after it
    // would be lacking.
    if (project.hasOverlongText)
        return std::nullopt;
    return project;
}

} // namespace ProjectFile
