/*
 * Exercises saving and reading of project files: round trips, exact bytes, damaged input, size
 * bounds, and saves that fail or are killed. Most tests build groups and map positions, turn them
 * into a Content with createContent() and appendCameraList(), save it and read it back through
 * load(); the damage tests instead assemble XML text by hand and write it raw. initTestCase() must
 * run first, since it checks the shared temporary folder and installs the message handler that
 * feeds debugLines. main() has a second role: started with a flag, the program becomes the child
 * process that the kill test interrupts.
 */
#include "FixtureProjects.h"
#include "ProjectFile.h"
#include "ProjectGroups.h"
#include "SensorRatio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QProcess>
#include <QThread>
#include <QXmlStreamReader>

#include <csignal>
#include <cstdio>
#include <link.h>
#include <sys/resource.h>
#include <QtTest>

// The project file on its own: what is written, what reads back, and how
// damaged files are refused.
class TstProjectFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void writtenTree();
    void savedBytes_data();
    void savedBytes();
    void failedSaveKeepsOldFile();
    void killedSaveKeepsOldFile();
    void fullViewTexts_data();
    void fullViewTexts();
    void numberTexts_data();
    void numberTexts();
    void mapWords_data();
    void mapWords();
    void positionsFollowIdentifiers();
    void readerRepairsIdentities_data();
    void readerRepairsIdentities();
    void readerKeepsValuesFinite();
    void unwritableCharactersStayReadable();
    void damagedFiles_data();
    void damagedFiles();
    void compactFileAtTheSizeBound_data();
    void compactFileAtTheSizeBound();
    void saveKeepsWithinTheOpenBounds_data();
    void saveKeepsWithinTheOpenBounds();
    void readStopsWhenAsked();
    void loadsNoWebEngine();

private:
    QString write(const QString &name, const QByteArray &content) const;
    static bool load(const QString &path, ProjectFile::Project *project);
    // Shared by the tests and removed with the object. Tests that list a whole folder, or need a
    // second file of the same name, make a folder of their own.
    QTemporaryDir m_folder;
};

using FixtureProjects::positionsOf;

namespace {

// The value a float has after a trip through the file. The text keeps six significant digits, so
// 12.3456789 is written as "12.3457" and comes back as 12.3457; expected values pass through here
// before they are compared.
float stored(float value)
{
    return ProjectFile::realText(value).toFloat();
}

// The smallest complete file around a given camera list, on one line. The damage tests edit it
// with replace(), which does nothing when the searched text is absent, so a change to the wording
// or spacing here can turn a damaged sample back into a sound one.
QByteArray projectText(const QByteArray &cameraList)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DrovVexmarTool><Version>2.0.0.1</Version>"
           "<SavedTime>2026-12-17 10:00:00 Thu</SavedTime><MapInformation><MapType>Google</MapType>"
           "<ShowMode>Common</ShowMode><ZoomLevel>16</ZoomLevel><CenterPointX>1</CenterPointX>"
           "<CenterPointY>2</CenterPointY></MapInformation><CameraList>"
           + cameraList + "</CameraList></DrovVexmarTool>";
}

// The arguments go in unescaped. That lets a test pass markup such as a CDATA section as the
// identifier, or a text that is no number as the group number.
QByteArray groupText(const QByteArray &uuid, const QByteArray &groupNo, const QByteArray &inside = QByteArray())
{
    return "<CameraAndLensGroup><uuid>" + uuid + "</uuid><GroupNo>" + groupNo + "</GroupNo>" + inside
           + "</CameraAndLensGroup>";
}

// Compares field by field, in the order (read, written). A failing QCOMPARE returns from this
// function only: the test is marked as failed, but the caller goes on. The written group needs
// pixel counts that yield a ratio.
void compareGroups(const CameraAndLensGroup &read, const CameraAndLensGroup &written)
{
    QCOMPARE(read.id, written.id);
    QCOMPARE(read.groupNo, written.groupNo);
    const CameraItem &a = read.cameraItem;
    const CameraItem &b = written.cameraItem;
    QCOMPARE(a.model, b.model);
    QCOMPARE(a.shapeId, b.shapeId);
    QCOMPARE(a.shape, b.shape);
    QCOMPARE(a.viewType, b.viewType);
    QCOMPARE(a.cameraType, b.cameraType);
    QCOMPARE(a.sensorSize, b.sensorSize);
    QCOMPARE(a.sensorWidth, stored(b.sensorWidth));
    QCOMPARE(a.sensorLength, stored(b.sensorLength));
    QCOMPARE(a.pixelSize, stored(b.pixelSize));
    QCOMPARE(a.resolution, b.resolution);
    QCOMPARE(a.hPixel, b.hPixel);
    QCOMPARE(a.vPixel, b.vPixel);
    QCOMPARE(a.cameraPic, b.cameraPic);
    QCOMPARE(a.description, b.description);
    QCOMPARE(a.supportiveLens, b.supportiveLens);
    QCOMPARE(a.sensorSize2, b.sensorSize2);
    QCOMPARE(a.sensorWidth2, stored(b.sensorWidth2));
    QCOMPARE(a.sensorLength2, stored(b.sensorLength2));
    QCOMPARE(a.pixelSize2, stored(b.pixelSize2));
    QCOMPARE(a.resolution2, b.resolution2);
    QCOMPARE(a.hPixel2, b.hPixel2);
    QCOMPARE(a.vPixel2, b.vPixel2);
    QCOMPARE(a.minDistance, stored(b.minDistance));
    // Not stored: back at its default.
    QCOMPARE(a.id, 0);
    // Not stored either, but given again by the pixel counts.
    const Fraction ratio = SensorRatio::fromPixelCounts(b.hPixel, b.vPixel);
    // Without this, two empty ratios would compare equal and the check would prove nothing.
    QVERIFY(ratio.numerator > 0);
    QCOMPARE(a.sensorRatio.numerator, ratio.numerator);
    QCOMPARE(a.sensorRatio.denominator, ratio.denominator);

    QCOMPARE(read.installationParameter.height, stored(written.installationParameter.height));
    QCOMPARE(read.installationParameter.tilt, stored(written.installationParameter.tilt));

    const CustomizedLensItem &l = read.lensItem;
    const CustomizedLensItem &m = written.lensItem;
    QCOMPARE(l.lens.minFocal, stored(m.lens.minFocal));
    QCOMPARE(l.lens.maxFocal, stored(m.lens.maxFocal));
    QCOMPARE(l.lens.hFovMinFocal, stored(m.lens.hFovMinFocal));
    QCOMPARE(l.lens.hFovMaxFocal, stored(m.lens.hFovMaxFocal));
    QCOMPARE(l.lens.vFovMinFocal, stored(m.lens.vFovMinFocal));
    QCOMPARE(l.lens.vFovMaxFocal, stored(m.lens.vFovMaxFocal));
    QCOMPARE(l.lens.minFocusingDistance, stored(m.lens.minFocusingDistance));
    QCOMPARE(l.lens.lensDescription, m.lens.lensDescription);
    QCOMPARE(l.lensModel, m.lensModel);
    QCOMPARE(l.lensType, m.lensType);
    QCOMPARE(l.customizedFocalLength, stored(m.customizedFocalLength));
    QCOMPARE(l.customizedHorizontalFov, stored(m.customizedHorizontalFov));
    QCOMPARE(l.customizedVerticalFov, stored(m.customizedVerticalFov));
    // The lens identifiers and the lens's own model have no element in the file, so they read as 0
    // and empty whatever the written group held. LensModel is the separate field checked above.
    QCOMPARE(l.lensId, 0);
    QCOMPARE(l.lens.id, 0);
    QVERIFY(l.lens.model.isEmpty());

    const FieldOfViewParameter &v = read.fieldOfViewParameter;
    const FieldOfViewParameter &w = written.fieldOfViewParameter;
    QCOMPARE(v.minFocusingDistance, stored(w.minFocusingDistance));
    QCOMPARE(v.objectDistance, stored(w.objectDistance));
    QCOMPARE(v.objectHeight, stored(w.objectHeight));
    QCOMPARE(v.objectWidth, stored(w.objectWidth));
    QCOMPARE(v.firePointWidth, stored(w.firePointWidth));
    QCOMPARE(v.firePointHeight, stored(w.firePointHeight));
    QCOMPARE(v.firePointMaxDistance, stored(w.firePointMaxDistance));
    QCOMPARE(v.invasionRangeWidth, stored(w.invasionRangeWidth));
    QCOMPARE(v.invasionRangeHeight, stored(w.invasionRangeHeight));
    QCOMPARE(v.invasionRangeMaxDistance, stored(w.invasionRangeMaxDistance));
    QCOMPARE(v.foreignObjectWidth, stored(w.foreignObjectWidth));
    QCOMPARE(v.foreignObjectHeight, stored(w.foreignObjectHeight));
    QCOMPARE(v.foreignObjectMaxDistance, stored(w.foreignObjectMaxDistance));
    // These three distances have no element either. QCOMPARE on floats is relative, so an expected
    // 0 is matched by an exact 0 only.
    QCOMPARE(v.blindDistance, 0.0f);
    QCOMPARE(v.detectionMaxDistance, 0.0f);
    QCOMPARE(v.eagleEyeBlindRadius, 0.0f);
}

} // namespace

namespace {
// The reader's debug lines, kept here when a test asks for them.
QStringList *debugLines = nullptr;
} // namespace

void TstProjectFile::initTestCase()
{
    // Without the folder every later write would fail, each with a misleading message of its own.
    QVERIFY(m_folder.isValid());
    // Turns the reader's debug category on. positionsFollowIdentifiers() counts those lines and
    // would find none otherwise.
    QLoggingCategory::setFilterRules(QStringLiteral("quorvel.debug=true"));
    // The reader's debug lines would drown the test log.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        // A message handler is a plain function pointer, so the lambda can capture nothing and
        // reaches the list through the global debugLines. While that is null, debug lines are
        // dropped; warnings and worse still go to stderr.
        if (type != QtDebugMsg)
            fprintf(stderr, "%s\n", qPrintable(message));
        else if (debugLines)
            debugLines->append(message);
    });
}

// Puts raw bytes under the given name in the shared folder, replacing an earlier file, and returns
// the path even if the open failed; the failure then shows in the test that reads it. The QFile
// closes on return, so the content is on disk before the path is used.
QString TstProjectFile::write(const QString &name, const QByteArray &content) const
{
    const QString path = QDir(m_folder.path()).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

// As an open reads a file: within the project's bounds.
bool TstProjectFile::load(const QString &path, ProjectFile::Project *project)
{
    // An empty optional means the file was refused. The caller's project is then left untouched,
    // so tests look at it only after a successful load.
    std::optional<ProjectFile::Project> read = ProjectFile::readFile(path);
    if (!read)
        return false;
    *project = std::move(*read);
    return true;
}

void TstProjectFile::roundTrip_data()
{
    QTest::addColumn<int>("count");
    // No cameras at all is a valid project: it must save, open and give back an empty list
    // together with its map state.
    QTest::newRow("empty") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("three") << 3;
    QTest::newRow("hundred, every kind") << 100;
    QTest::newRow("hundred and fifty") << 150;
}

// Saves generated groups with their map records and expects every stored field back. The map state
// is compared first, then each group with the map record that belongs to it.
void TstProjectFile::roundTrip()
{
    QFETCH(int, count);
    const QVector<CameraAndLensGroup> groups = ProjectGroups::groups(count);
    const MapInformationStruct positions = positionsOf(groups);
    ProjectFile::Content content = ProjectFile::createContent(positions);
    ProjectFile::appendCameraList(content, groups, positions);
    const QString path = QDir(m_folder.path()).filePath(QStringLiteral("round%1.vxp").arg(count));
    QVERIFY(ProjectFile::save(content, path));

    ProjectFile::Project project;
    QVERIFY(load(path, &project));
    QCOMPARE(project.mapState.mapType, QStringLiteral("Google"));
    QCOMPARE(project.mapState.showMode, QStringLiteral("SatelliteMap"));
    QCOMPARE(project.mapState.zoomLevel, QStringLiteral("17"));
    QCOMPARE(project.mapState.centerPointX, QStringLiteral("116.404"));
    QCOMPARE(project.mapState.centerPointY, QStringLiteral("39.915"));
    QCOMPARE(project.groups.size(), count);
    for (int i = 0; i < count; ++i) {
        compareGroups(project.groups.at(i), groups.at(i));
        // The records go in with the cameras in reverse order: of three groups, group 0 has record
        // 2. The reader returns them in group order, so this holds only if the save matches
        // records by identifier and not by index.
        const CameraMapInfo &expected = positions.cameraMapInfos.at(count - 1 - i);
        const CameraMapInfo &record = project.mapState.cameraMapInfos.at(i);
        QCOMPARE(record.id, groups.at(i).id);
        QCOMPARE(record.cameraCenterPointX, expected.cameraCenterPointX);
        QCOMPARE(record.cameraCenterPointY, expected.cameraCenterPointY);
        QCOMPARE(record.rotationAngle, expected.rotationAngle);
        // The view shape has no element under MapInfo, so it reads as "0".
        QCOMPARE(record.viewShape, QStringLiteral("0"));
    }
    // One record for each group, and none left over beyond those compared in the loop.
    QCOMPARE(project.mapState.cameraMapInfos.size(), count);
}

// Other programs read these files by element name and position: the tree,
// its order and its texts as written.
void TstProjectFile::writtenTree()
{
    QVector<CameraAndLensGroup> groups = ProjectGroups::groups(1);
    // Set by hand so that the written texts checked below are known: true must come out as "1" and
    // 2.8f as "2.8".
    groups[0].cameraItem.viewType = true;
    groups[0].lensItem.lens.minFocal = 2.8f;
    const MapInformationStruct positions = positionsOf(groups);
    ProjectFile::Content content = ProjectFile::createContent(positions);
    ProjectFile::appendCameraList(content, groups, positions);
    const QString path = QDir(m_folder.path()).filePath(QStringLiteral("tree.vxp"));
    QVERIFY(ProjectFile::save(content, path));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Read with a plain XML reader and not with ProjectFile, so that a mistake made alike by the
    // writer and the reader cannot cancel out.
    QXmlStreamReader xml(&file);
    QStringList names;
    QHash<QString, QString> texts; // the last text under each name
    // Text is filed under the element started last. Whitespace has to be skipped: after the
    // closing tag of Tilt that element is still the last name, and the indentation that follows
    // would overwrite "12.3457". Names that occur twice, such as CenterPointX, keep the later
    // text, so the checks below use names that occur once.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement())
            names << xml.name().toString();
        else if (xml.isCharacters() && !xml.isWhitespace())
            texts[names.last()] = xml.text().toString();
    }
    // atEnd() is also true after an error, so leaving the loop does not yet mean that the whole
    // file was read.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));

    const QString expected = QStringLiteral(
        "DrovVexmarTool Version SavedTime MapInformation MapType ShowMode ZoomLevel CenterPointX CenterPointY "
        "CameraList CameraAndLensGroup uuid GroupNo "
        "CameraInfo Model ShapeId Shape IsFullView CameraNetType SensorSize SensorWidth SensorLength PixelSize "
        "Resolution H-Pixel V-Pixel CameraPicture CameraDescription SupportiveLens VisibleSensorSize "
        "VisibleSensorWidth VisibleSensorLength VisiblePixel VisibleResolution VisibleHPixel VisibleVPixel "
        "VisibleMinFocusingDistance "
        "InstallationParameter Height Tilt "
        "CustomizedLensPara MinFocal MaxFocal HorizontalFovOfMinFocus HorizontalFovOfMaxFocus "
        "VerticalFovOfMinFocus VerticalFovOfMaxFocus MinFocusingDistance LensDescription LensModel LensType "
        "CustomizedFocalLength CustomizedHorizontalFov CustomizedVerticalFov "
        "FieldOfViewParameter Min.FocusingDistance ObjectDistance ObjectHeight ObjectWidth FirePointWidth "
        "FirePointHeight FirePointMaxDistance InvasionRangeWidth InvasionRangeHeight InvasionRangeMaxDistance "
        "ForeignObjectWidth ForeignObjectHeight ForeignObjectMaxDistance "
        "MapInfo CenterPointX CenterPointY RotationAngle");
    QCOMPARE(names.join(QLatin1Char(' ')), expected);

    QCOMPARE(texts.value(QStringLiteral("Version")), QStringLiteral("2.0.0.1"));
    // The time is that of the run, so only its form can be checked: date, time, and one word
    // without blanks at the end.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d \\S+$"))
                 .match(texts.value(QStringLiteral("SavedTime"))).hasMatch(),
             qPrintable(texts.value(QStringLiteral("SavedTime"))));
    QCOMPARE(texts.value(QStringLiteral("MapType")), QStringLiteral("Google"));
    QCOMPARE(texts.value(QStringLiteral("ShowMode")), QStringLiteral("SatelliteMap"));
    QCOMPARE(texts.value(QStringLiteral("GroupNo")), QStringLiteral("1"));
    QCOMPARE(texts.value(QStringLiteral("IsFullView")), QStringLiteral("1"));
    QCOMPARE(texts.value(QStringLiteral("MinFocal")), QStringLiteral("2.8"));
    // Six significant digits switch to an exponent at a million, hence "1e+06". Programs reading
    // this element have to accept that form.
    QCOMPARE(texts.value(QStringLiteral("MinFocusingDistance")), QStringLiteral("1e+06"));
    QCOMPARE(texts.value(QStringLiteral("Tilt")), QStringLiteral("12.3457"));
}

namespace {
// Gives an empty array both for an empty file and for one that cannot be opened. A test for which
// that matters checks for it, as savedBytes() does with its fixture.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

void TstProjectFile::savedBytes_data()
{
    // One row for each fixture project, so a new name in the list needs a stored file of the same
    // name under tests/data/projects.
    QTest::addColumn<QString>("name");
    for (const QString &name : FixtureProjects::names())
        QTest::newRow(qPrintable(name)) << name;
}

// The bytes a save writes for fixed projects, pinned so that a change to the
// file's layout or escaping shows here (the fixtures were written with the
// present escaping). The store, saving the same file after loading it, writes
// the same bytes: both go through one writer.
void TstProjectFile::savedBytes()
{
    QFETCH(QString, name);
    const FixtureProjects::Project fixture = FixtureProjects::project(name);
    ProjectFile::Content content = ProjectFile::createContent(fixture.mapState);
    // Replaces the time set by createContent(); with the current time the bytes would differ at
    // every run.
    content.savedTime = FixtureProjects::SavedTime;
    ProjectFile::appendCameraList(content, fixture.groups, fixture.mapState);
    const QString path = QDir(m_folder.path()).filePath(name + QStringLiteral(".vxp"));
    QVERIFY(ProjectFile::save(content, path));
    const QByteArray expected =
        fileBytes(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/projects/%1.vxp").arg(name));
    // Tells a missing or unreadable fixture apart from a real difference in the bytes.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(fileBytes(path), expected);

    korrin::GenericDS store;
    // The store reads the file just written and saves it under another name. Equal bytes also mean
    // that the saved time passes through the store and is not set anew.
    QVERIFY(store.loadXML(path));
    const QString again = QDir(m_folder.path()).filePath(name + QStringLiteral("-store.vxp"));
    QVERIFY(store.SaveXML(again));
    QCOMPARE(fileBytes(again), expected);
}

// A write that fails halfway (here: past the file size the process may
// write) leaves the earlier file byte for byte, and no stray file beside it.
void TstProjectFile::failedSaveKeepsOldFile()
{
    // A folder of its own, because the last check expects exactly one file in it.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kept.vxp"));
    ProjectFile::Content small = ProjectFile::createContent(MapInformationStruct());
    QVERIFY(ProjectFile::save(small, path));
    const QByteArray before = fileBytes(path);

    ProjectFile::Content large = ProjectFile::createContent(MapInformationStruct());
    // 300 groups pass the 65,536 byte limit as soon as each takes 219 bytes, and the tags of a
    // single group are longer than that.
    ProjectFile::appendCameraList(large, ProjectGroups::groups(300), MapInformationStruct());
    rlimit limit;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    const rlimit saved = limit;
    limit.rlim_cur = 64 * 1024;
    // By default this signal ends the process. Ignored, it lets the write fail with an error that
    // save() can report, so it has to be ignored before the limit drops and restored after the
    // limit is back.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    // The result is kept and checked later: a QVERIFY failing here would return with the low limit
    // still in force for the rest of the run.
    const bool written = ProjectFile::save(large, path);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!written);
    // Three things must hold together: the save reports failure, the old bytes are intact, and no
    // temporary file remains in the folder.
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.vxp")});
}

namespace {
// A project large enough that a save takes a while.
ProjectFile::Content largeContent()
{
    ProjectFile::Content content = ProjectFile::createContent();
    // Parent and child build this content separately and the parent compares bytes, so nothing in
    // it may depend on the process or the moment. The time is fixed here and the identifiers in
    // the loop below.
    content.savedTime = FixtureProjects::SavedTime;
    QVector<CameraAndLensGroup> groups = ProjectGroups::groups(3000);
    for (int i = 0; i < groups.size(); ++i)
        groups[i].id = FixtureProjects::fixedId(i);
    // An empty map state has no record for any camera, so every position is written as "0".
    ProjectFile::appendCameraList(content, groups, MapInformationStruct());
    return content;
}

// Run as a child: saves the large project to the path again and again until
// it is killed, telling when the first save starts.
int keepSaving(const QString &path)
{
    // Built before the announcement, so that the parent's delay falls into the saving and not into
    // the preparation.
    const ProjectFile::Content content = largeContent();
    std::printf("saving\n");
    // Standard output is a pipe here and therefore buffered. Without the flush the line would stay
    // in the child while the parent waits for it.
    std::fflush(stdout);
    // The loop has no exit, which is why the function returns nothing in spite of its type; only
    // the parent's kill ends it.
    for (;;)
        ProjectFile::save(content, path);
}
} // namespace

// A save killed at any moment leaves the file either as it was or as a
// complete save wrote it, never in part.
void TstProjectFile::killedSaveKeepsOldFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kept.vxp"));
    QVERIFY(ProjectFile::save(ProjectFile::createContent(), path));
    // The only two states allowed later: the small project from before, and the bytes of a
    // complete save of the large one, made here by the same code the child runs.
    const QByteArray before = fileBytes(path);
    const QString complete = folder.filePath(QStringLiteral("complete.vxp"));
    QVERIFY(ProjectFile::save(largeContent(), complete));
    const QByteArray after = fileBytes(complete);

    // The delays spread the kill over different moments of a save, from its very start to some way
    // into the repeated saving. All rounds use one path, so once a child has completed a save,
    // later rounds start from the large file; both states are accepted in each round.
    for (int delayMs : {0, 5, 20, 60, 150}) {
        QProcess child;
        // Starts this same program again; main() sees the flag and calls keepSaving() instead of
        // running the tests.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--keep-saving"), path});
        // Waits for the child's announcement. Counting the delay from the process start would
        // mostly measure how long the program takes to load.
        QVERIFY(child.waitForReadyRead(60000));
        QThread::msleep(delayMs);
        child.kill();
        // The file may be read only after the child is gone, otherwise it could still change
        // during the comparison.
        QVERIFY(child.waitForFinished(60000));
        const QByteArray now = fileBytes(path);
        QVERIFY2(now == before || now == after, qPrintable(QStringLiteral("%1 bytes after %2 ms")
                                                                .arg(now.size())
                                                                .arg(delayMs)));
    }
}

void TstProjectFile::fullViewTexts_data()
{
    // The writer uses "1", but the words are read as well. An element without text counts as
    // false.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("fullView");
    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("true") << QByteArray("true") << true;
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("false") << QByteArray("false") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TstProjectFile::fullViewTexts()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, fullView);
    // The group holds this one element only. Everything else is missing and falls back to its
    // default, so the text under test alone decides the result.
    const QByteArray inside = "<CameraInfo><IsFullView>" + text + "</IsFullView></CameraInfo>";
    ProjectFile::Project project;
    QVERIFY(load(write(QStringLiteral("fullview.vxp"), projectText(groupText("{a}", "1", inside))), &project));
    QCOMPARE(project.groups.at(0).cameraItem.viewType, fullView);
}

void TstProjectFile::numberTexts_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    // As a double, 2.8f is about 2.79999995. Rounded to six digits it gives "2.8" again, so the
    // float's noise does not reach the file.
    QTest::newRow("2.8") << 2.8f << "2.8";
    QTest::newRow("many digits") << 12.3456789f << "12.3457";
    QTest::newRow("a million") << 1000000.0f << "1e+06";
    QTest::newRow("zero") << 0.0f << "0";
}

void TstProjectFile::numberTexts()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    // German writes a decimal comma. With it as the default locale, a conversion that followed the
    // locale would give "2,8" and the file could not be read elsewhere.
    QLocale::setDefault(QLocale(QLocale::German));
    QCOMPARE(ProjectFile::realText(value), text);
    // The default locale is global to the process, so it is set to C for the tests that follow.
    QLocale::setDefault(QLocale::c());
}

void TstProjectFile::mapWords_data()
{
    QTest::addColumn<QString>("mapType");
    QTest::addColumn<QString>("mapWord");
    QTest::addColumn<QString>("showMode");
    QTest::addColumn<QString>("showWord");
    // The two settings arrive in two forms: as number codes, or as the words of an opened file.
    // Both functions must accept either and give the word that is written.
    QTest::newRow("page's codes 0") << "0" << "Baidu" << "0" << "Common";
    QTest::newRow("page's codes 1") << "1" << "Google" << "1" << "SatelliteMap";
    // A text that is neither a known word nor a number is treated like code 0, and so is an empty
    // one.
    QTest::newRow("no number") << "x" << "Baidu" << "" << "Common";
    // Words pass through unchanged. Were they taken for codes, opening a Google project and saving
    // it would turn it into Baidu.
    QTest::newRow("opened file's words") << "Google" << "Google" << "SatelliteMap" << "SatelliteMap";
}

void TstProjectFile::mapWords()
{
    QFETCH(QString, mapType);
    QFETCH(QString, mapWord);
    QFETCH(QString, showMode);
    QFETCH(QString, showWord);
    QCOMPARE(ProjectFile::mapTypeText(mapType), mapWord);
    QCOMPARE(ProjectFile::showModeText(showMode), showWord);
}

// A camera the map has no record of is written at "0"; every camera of a
// file, the 101st and those after it too, reads its own map record.
void TstProjectFile::positionsFollowIdentifiers()
{
    const QVector<CameraAndLensGroup> groups = ProjectGroups::groups(101);
    MapInformationStruct positions = positionsOf(groups);
    // The records are in reverse order, so the last one belongs to group 0. With its identifier
    // changed, group 0 has no record, while the other 100 still have theirs.
    positions.cameraMapInfos.last().id = QStringLiteral("someone else");
    ProjectFile::Content content = ProjectFile::createContent(positions);
    ProjectFile::appendCameraList(content, groups, positions);
    const QString path = QDir(m_folder.path()).filePath(QStringLiteral("positions.vxp"));
    QVERIFY(ProjectFile::save(content, path));
    ProjectFile::Project project;
    QStringList lines;
    // The handler appends to this local list. The pointer is cleared straight after the load and
    // before the first check, since a failing check returns and would leave it pointing at a
    // destroyed list.
    debugLines = &lines;
    const bool loaded = load(path, &project);
    debugLines = nullptr;
    QVERIFY(loaded);
    QCOMPARE(project.groups.size(), 101);
    // Group 0 still gets a record on reading, with "0" for the position and the angle. Records
    // therefore stay in step with the groups, and an index into one fits the other.
    QCOMPARE(project.mapState.cameraMapInfos[0].cameraCenterPointX, QStringLiteral("0"));
    QCOMPARE(project.mapState.cameraMapInfos[0].rotationAngle, QStringLiteral("0"));
    QCOMPARE(project.mapState.cameraMapInfos.size(), 101);
    QCOMPARE(project.mapState.cameraMapInfos.at(99).id, groups.at(99).id);
    QCOMPARE(project.mapState.cameraMapInfos.at(100).id, groups.at(100).id);
    QCOMPARE(project.mapState.cameraMapInfos.at(100).cameraCenterPointX, QStringLiteral("116.5"));
    // The angle is 7 degrees per index, kept below 360: 700 for index 100 becomes 340, the figure
    // in the last debug line below.
    QCOMPARE(project.mapState.cameraMapInfos.at(100).rotationAngle, QString::number(100 * 7 % 360));

    // The map centre, then four lines for every group, the 101st included.
    QCOMPARE(lines.size(), 2 + 4 * 101);
    QCOMPARE(lines.at(0), QStringLiteral("ZQ:centerPointXNode \"116.404\""));
    QCOMPARE(lines.at(1), QStringLiteral("ZQ:centerPointYNode \"39.915\""));
    // Two lines for the centre and four for each of the 100 groups before it, so group 100 starts
    // at index 402 and ends the list at 405.
    const int last = 2 + 4 * 100;
    QCOMPARE(lines.at(last), QStringLiteral("ZQ:group.id \"%1\"").arg(groups.at(100).id));
    QCOMPARE(lines.at(last + 1), QStringLiteral("ZQ:cameraCenterPointX \"116.5\""));
    QCOMPARE(lines.at(last + 2), QStringLiteral("ZQ:cameraCenterPointY \"40\""));
    QCOMPARE(lines.at(last + 3), QStringLiteral("ZQ:rotationAngle \"340\""));
}

void TstProjectFile::readerRepairsIdentities_data()
{
    QTest::addColumn<QByteArray>("cameraList");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<bool>("identifiersDistinct");
    QTest::newRow("as stored") << groupText("{a}", "4") + groupText("{b}", "2") << QList<int>{4, 2} << true;
    // A negative number is replaced by one more than the largest valid one in the file: 4 is
    // present, so -3 becomes 5.
    QTest::newRow("negative") << groupText("{a}", "4") + groupText("{b}", "-3") << QList<int>{4, 5} << true;
    // The replacement is 8 although the 7 stands after the faulty group, so the largest number
    // must be known for the whole list before any is given out.
    QTest::newRow("beyond int") << groupText("{a}", "99999999999") + groupText("{b}", "7") << QList<int>{8, 7}
                                << true;
    // With no other group to count from, the number comes out as 0, and the file still opens.
    QTest::newRow("not a number") << groupText("{a}", "seven") << QList<int>{0} << true;
    // Repeated and empty identifiers are replaced by distinct ones. The group numbers are sound in
    // these rows and stay as they are.
    QTest::newRow("duplicate identifier") << groupText("{a}", "1") + groupText("{a}", "2") << QList<int>{1, 2}
                                          << true;
    QTest::newRow("empty identifier") << groupText("", "1") + groupText("", "2") << QList<int>{1, 2} << true;
}

void TstProjectFile::readerRepairsIdentities()
{
    QFETCH(QByteArray, cameraList);
    QFETCH(QList<int>, numbers);
    ProjectFile::Project project;
    QVERIFY(load(write(QStringLiteral("identities.vxp"), projectText(cameraList)), &project));
    QCOMPARE(project.groups.size(), numbers.size());
    // A set drops duplicates, so its size equals the number of groups only when all identifiers
    // differ.
    QSet<QString> identifiers;
    for (int i = 0; i < numbers.size(); ++i) {
        QCOMPARE(project.groups.at(i).groupNo, numbers.at(i));
        QVERIFY(!project.groups.at(i).id.isEmpty());
        identifiers.insert(project.groups.at(i).id);
        // The map record carries the identifier the list will carry.
        QCOMPARE(project.mapState.cameraMapInfos[i].id, project.groups.at(i).id);
    }
    QCOMPARE(identifiers.size(), numbers.size());
    // Holds for the rows "as stored" and "negative". There "{a}" is unique and must survive, so a
    // reader that gave every group a fresh identifier would fail.
    if (numbers.size() == 2 && cameraList.contains("{a}</uuid><GroupNo>4"))
        QCOMPARE(project.groups.at(0).id, QStringLiteral("{a}"));
}

// Non-finite numbers, picture names leaving their folder and missing elements.
void TstProjectFile::readerKeepsValuesFinite()
{
    // Each kind of bad number appears once: inf, nan, a finite text too large for a double, and
    // -inf. Sound values stand between them, to show that one bad element does not spoil its
    // neighbours.
    const QByteArray inside =
        "<CameraInfo><Model>M</Model><ShapeId>5</ShapeId><SensorWidth>inf</SensorWidth>"
        "<SensorLength>nan</SensorLength><PixelSize>1e999</PixelSize><CameraPicture>../../etc/passwd</CameraPicture>"
        "<IsFullView>true</IsFullView></CameraInfo><InstallationParameter><Height>3.5</Height>"
        "<Tilt>-inf</Tilt></InstallationParameter>";
    ProjectFile::Project project;
    QVERIFY(load(write(QStringLiteral("finite.vxp"), projectText(groupText("{a}", "1", inside))), &project));
    const CameraAndLensGroup &group = project.groups.at(0);
    // A value that is not finite becomes 0 instead of making the file unreadable.
    QCOMPARE(group.cameraItem.sensorWidth, 0.0f);
    QCOMPARE(group.cameraItem.sensorLength, 0.0f);
    QCOMPARE(group.cameraItem.pixelSize, 0.0f);
    QCOMPARE(group.installationParameter.tilt, 0.0f);
    QCOMPARE(group.installationParameter.height, 3.5f);
    // A picture name with a path in it is dropped entirely, not shortened to its last part.
    QVERIFY(group.cameraItem.cameraPic.isEmpty());
    QVERIFY(group.cameraItem.viewType);
    QCOMPARE(group.cameraItem.shapeId, 5);
    // The whole lens element is missing here; its numbers start at 0 and are not left
    // uninitialised.
    QCOMPARE(group.lensItem.customizedFocalLength, 0.0f);
}

// A control character in a name never makes the saved file unreadable.
void TstProjectFile::unwritableCharactersStayReadable()
{
    QVector<CameraAndLensGroup> groups = ProjectGroups::groups(1);
    // XML 1.0 allows neither U+0001 nor U+FFFF, not even escaped. Both are left out when saving,
    // and the text around them closes up to "badname".
    groups[0].cameraItem.model = QStringLiteral("bad") + QChar(0x1) + QStringLiteral("name") + QChar(0xFFFF);
    // Tab and line feed are allowed and must come back unchanged, so the filter may not remove
    // control characters wholesale.
    groups[0].cameraItem.description = QStringLiteral("tab\tand\nline");
    // Surrogates without a partner: the high one is followed by a letter, the low one comes after
    // a blank. Each is dropped alone, which gives "lonehigh low"; real pairs must pass, as the
    // astral rows of the bounds test check.
    groups[0].cameraItem.shape = QStringLiteral("lone") + QChar(0xD800) + QStringLiteral("high ")
                                 + QChar(0xDC00) + QStringLiteral("low");
    ProjectFile::Content content = ProjectFile::createContent(MapInformationStruct());
    ProjectFile::appendCameraList(content, groups, MapInformationStruct());
    const QString path = QDir(m_folder.path()).filePath(QStringLiteral("control.vxp"));
    QVERIFY(ProjectFile::save(content, path));
    ProjectFile::Project project;
    QVERIFY(load(path, &project));
    QCOMPARE(project.groups.at(0).cameraItem.model, QStringLiteral("badname"));
    QCOMPARE(project.groups.at(0).cameraItem.description, QStringLiteral("tab\tand\nline"));
    QCOMPARE(project.groups.at(0).cameraItem.shape, QStringLiteral("lonehigh low"));
}

void TstProjectFile::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("cameras");

    // The sound base for most rows. Each one changes a single thing in it, so a refusal can be
    // traced to that change.
    const QByteArray good = projectText(groupText("{a}", "1"));
    QTest::newRow("sound") << good << true << 1;
    QTest::newRow("truncated") << good.left(good.size() / 2) << false << 0;
    QTest::newRow("empty file") << QByteArray() << false << 0;
    QByteArray wrongRoot = good;
    // Replaces the opening and the closing tag alike. The file stays well formed, and the name of
    // the root is the only reason left to refuse it.
    wrongRoot.replace("DrovVexmarTool", "OtherTool");
    QTest::newRow("wrong root") << wrongRoot << false << 0;
    QByteArray swapped = good;
    swapped.replace("<Version>2.0.0.1</Version><SavedTime>2026-12-17 10:00:00 Thu</SavedTime>",
                    "<SavedTime>x</SavedTime><Version>2.0.0.1</Version>");
    QTest::newRow("wrong child order") << swapped << false << 0;
    // A group element without any content still counts as a camera; its fields take their defaults
    // and its identifier is made up by the reader.
    QTest::newRow("missing elements") << projectText("<CameraAndLensGroup/>") << true << 1;
    QTest::newRow("text and comments between elements")
        << QByteArray(good).replace("<CameraList>", "<CameraList>text<!-- note -->") << true << 1;
    // The version is not a condition for opening a file.
    QTest::newRow("other version") << QByteArray(good).replace("2.0.0.1", "9.9") << true << 1;
    // The entities are small, b being 40 characters long, and nothing refers to them. The file is
    // refused all the same.
    QTest::newRow("doctype with entities")
        << "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
           + good.mid(good.indexOf("<DrovVexmarTool>"))
        << false << 0;
    // 30,000 levels, all of them closed properly: the depth is the problem here and not the
    // syntax.
    QTest::newRow("deep nesting") << projectText(QByteArray("<a>").repeated(30000) + QByteArray("</a>").repeated(30000))
                                  << false << 0;
    QTest::newRow("invalid utf-8") << QByteArray(good).replace("<uuid>{a}", "<uuid>\xff\xfe{a}") << false << 0;
    // Text in a CDATA section counts as ordinary text. damagedFiles() checks for this row that the
    // identifier is "{c}".
    QTest::newRow("cdata text") << projectText(groupText("<![CDATA[{c}]]>", "3")) << true << 1;
    QByteArray many;
    // Every group has its own identifier and number, so the reader has nothing to repair and the
    // rows test the count alone.
    for (int i = 0; i < 10000; ++i)
        many += groupText("{g" + QByteArray::number(i) + "}", QByteArray::number(i + 1));
    QTest::newRow("10,000 cameras") << projectText(many) << true << 10000;
    QTest::newRow("10,001 cameras") << projectText(many + groupText("{last}", "1")) << false << 0;
    // Past the bound of elements in a project, refused before it is built,
    // and so also when its elements stand in comments that make them look
    // more numerous than they are.
    const QByteArray tiny = "<a>" + QByteArray("<b/>").repeated(100) + "</a>";
    QTest::newRow("tiny elements past the bound") << projectText(tiny.repeated(ProjectFile::MaxCameras)) << false << 0;
    QTest::newRow("many '<' in a comment")
        << QByteArray(good).replace("<CameraList>", "<CameraList><!--" + QByteArray("<b").repeated(800000) + "-->")
        << true << 1;
    // One attribute on any expected element is enough for a refusal, so the writer must go on
    // storing everything as element text.
    QTest::newRow("an attribute") << QByteArray(good).replace("<uuid>", "<uuid k=\"1\">") << false << 0;
    QByteArray manyAttributes = "<CameraList";
    for (int i = 0; i < 200000; ++i)
        manyAttributes += " k" + QByteArray::number(i) + "=\"1\"";
    QTest::newRow("200,000 attributes, 2 MB") << QByteArray(good).replace("<CameraList", manyAttributes) << false << 0;
    // Read only as UTF-8, UTF-16 or UTF-32: in another declared encoding the
    // attributes the reader sees are not those counted before it.
    const auto declaring = [&good](const QByteArray &encoding) {
        return QByteArray(good).replace("encoding=\"UTF-8\"", "encoding=\"" + encoding + "\"");
    };
    // These attributes contain neither an equals sign nor a quote as plain bytes, so a count made
    // on the bytes would miss them.
    QByteArray hiddenAttributes = "<CameraList";
    for (int i = 0; i < 40000; ++i)
        hiddenAttributes += " k" + QByteArray::number(i) + "+AD0AIg-1+ACI-";
    QTest::newRow("UTF-7, 40,000 attributes") << declaring("UTF-7").replace("<CameraList", hiddenAttributes) << false
                                              << 0;
    // Without any attribute the file is still refused, so it is the declared encoding that
    // decides.
    QTest::newRow("UTF-7, no attribute") << declaring("UTF-7") << false << 0;
    QTest::newRow("ISO-2022-JP, a name like a quote")
        << declaring("ISO-2022-JP").replace("<CameraList", "<CameraList \x1b$B\x24\x22\x1b(B=\"1\" k=\"1\"")
        << false << 0;
    // The content is plain ASCII and would read the same in this encoding, yet the declaration
    // alone is enough to refuse it.
    QTest::newRow("ISO-8859-1") << declaring("ISO-8859-1") << false << 0;
    QTest::newRow("utf-8 in small letters") << declaring("utf-8") << true << 1;
    // The encoder is told to write no byte order mark, because the row puts the mark in front
    // itself. makeEncoder() passes ownership to the caller, hence the scoped pointer.
    const QScopedPointer<QTextEncoder> utf16(QTextCodec::codecForName("UTF-16LE")->makeEncoder(QTextCodec::IgnoreHeader));
    QTest::newRow("UTF-16 with a mark") << "\xFF\xFE" + utf16->fromUnicode(QString::fromLatin1(declaring("UTF-16")))
                                        << true << 1;
    // Blanks between elements may make a file long without making it too large to open.
    QTest::newRow("50 MB of padding")
        << QByteArray(good).replace("<CameraList>", "<CameraList>" + QByteArray(50 * 1024 * 1024, ' ')) << true << 1;
}

void TstProjectFile::damagedFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, opens);
    QFETCH(int, cameras);
    ProjectFile::Project project;
    QCOMPARE(load(write(QStringLiteral("damaged.vxp"), content), &project), opens);
    // After a refusal the project was not filled, so there is nothing to count.
    if (opens)
        QCOMPARE(project.groups.size(), cameras);
    if (QTest::currentDataTag() == QLatin1String("cdata text"))
        QCOMPARE(project.groups.at(0).id, QStringLiteral("{c}"));
}

namespace {
// The file as written, without the line breaks and indentation between
// elements (no text of these projects holds a line break).
QByteArray compacted(const QByteArray &indented)
{
    QByteArray compact;
    compact.reserve(indented.size());
    // Works on bytes, line by line: the line feed goes with the split and the leading blanks with
    // the inner loop. Blanks inside or at the end of a line stay, since they can belong to a text.
    for (const QByteArray &line : indented.split('\n')) {
        int start = 0;
        while (start < line.size() && line.at(start) == ' ')
            ++start;
        compact.append(line.constData() + start, line.size() - start);
    }
    return compact;
}

// The two steps a save needs in their fixed order: first the header with the map state, then the
// cameras with their positions.
ProjectFile::Content contentOf(const QVector<CameraAndLensGroup> &groups, const MapInformationStruct &mapState)
{
    ProjectFile::Content content = ProjectFile::createContent(mapState);
    ProjectFile::appendCameraList(content, groups, mapState);
    return content;
}
} // namespace

void TstProjectFile::compactFileAtTheSizeBound_data()
{
    QTest::addColumn<int>("pastTheBound");
    QTest::addColumn<bool>("opens");
    QTest::newRow("at the bound") << 0 << true;
    QTest::newRow("a byte past the bound") << 1 << false;
}

// A file of 10,000 cameras written without indentation up to the size bound
// opens, is saved indented (larger than the bound) and opens again whole.
void TstProjectFile::compactFileAtTheSizeBound()
{
    QFETCH(int, pastTheBound);
    QFETCH(bool, opens);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("compact.vxp"));
    QVector<CameraAndLensGroup> groups = ProjectGroups::groups(ProjectFile::MaxCameras);
    for (int i = 0; i < groups.size(); ++i) {
        groups[i].id = FixtureProjects::fixedId(i);
        // Not empty, so that padding adds its own length and no more.
        groups[i].cameraItem.description = QStringLiteral("d");
    }
    const MapInformationStruct positions = positionsOf(groups);
    QVERIFY(ProjectFile::save(contentOf(groups, positions), path));
    // The number of bytes still free under the bound once indentation is taken away. It must be
    // positive, or the padding below would have a negative length.
    const qint64 missing = ProjectFile::MaxContentBytes - compacted(fileBytes(path)).size();
    QVERIFY(missing > 0);
    for (int i = 0; i < groups.size(); ++i) {
        // Spreads the free bytes evenly and gives the remainder to the first group. With 25,003
        // bytes for 10,000 groups, each gets 2 and the first 2 + 5,003. The letter is one byte in
        // UTF-8, so characters and bytes agree.
        const qint64 padding = missing / groups.size() + (i == 0 ? missing % groups.size() : 0);
        groups[i].cameraItem.description += QString(int(padding), QLatin1Char('d'));
    }
    QVERIFY(ProjectFile::save(contentOf(groups, positions), path));
    // The extra byte, when wanted, goes in behind the first description's opening tag, which is 19
    // characters long; it becomes part of a text and leaves the XML well formed.
    QByteArray compact = compacted(fileBytes(path));
    QCOMPARE(compact.size(), ProjectFile::MaxContentBytes);
    // The save refuses past the bound, so the byte is added to the file.
    if (pastTheBound)
        compact.insert(compact.indexOf("<CameraDescription>d") + 19, 'd');
    QCOMPARE(compact.size(), ProjectFile::MaxContentBytes + pastTheBound);
    // Goes into the shared folder, while the indented file of the same name stays in the local
    // one.
    write(QStringLiteral("compact.vxp"), compact);

    ProjectFile::Project project;
    QCOMPARE(load(QDir(m_folder.path()).filePath(QStringLiteral("compact.vxp")), &project), opens);
    if (!opens)
        return;
    const QString saved = folder.filePath(QStringLiteral("indented.vxp"));
    QVERIFY(ProjectFile::save(contentOf(project.groups, project.mapState), saved));
    // The indented file is larger than the bound and still has to open, so the bound cannot apply
    // to the plain file size.
    QVERIFY(QFileInfo(saved).size() > ProjectFile::MaxContentBytes);
    ProjectFile::Project again;
    QVERIFY(load(saved, &again));
    QCOMPARE(again.groups.size(), ProjectFile::MaxCameras);
    // The read groups are compared with the originals, so the first and last camera must survive
    // two saves and two reads.
    compareGroups(again.groups.constFirst(), groups.constFirst());
    compareGroups(again.groups.constLast(), groups.constLast());
    QCOMPARE(again.mapState.cameraMapInfos[0].cameraCenterPointX, project.mapState.cameraMapInfos[0].cameraCenterPointX);
}

void TstProjectFile::saveKeepsWithinTheOpenBounds_data()
{
    QTest::addColumn<int>("cameras");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("refusal");
    const int longest = ProjectFile::MaxTextLength;
    // One character, but two UTF-16 units in a QString. It separates a bound counted in characters
    // from one counted by QString::size().
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    const QString description = QStringLiteral("CameraDescription");
    QTest::newRow("the longest text") << 1 << description << QString(longest, QLatin1Char('W'))
                                      << int(ProjectFile::SaveRefusal::None);
    // 32,769 characters are 65,538 units, just past what 16 bits can count.
    QTest::newRow("32,769 astral characters") << 1 << description << emoji.repeated(32769)
                                              << int(ProjectFile::SaveRefusal::None);
    // Twice as many units as the longest plain text and still accepted, so the bound counts
    // characters. One more character is refused further down.
    QTest::newRow("the longest text of astral characters")
        << 1 << description << emoji.repeated(longest) << int(ProjectFile::SaveRefusal::None);
    QTest::newRow("a character past the bound") << 1 << description << QString(longest + 1, QLatin1Char('W'))
                                                 << int(ProjectFile::SaveRefusal::TextTooLong);
    QTest::newRow("an astral character past the bound") << 1 << description << emoji.repeated(longest + 1)
                                                        << int(ProjectFile::SaveRefusal::TextTooLong);
    // The bound holds for the map's texts as well, not only for those of cameras.
    QTest::newRow("a map text past the bound") << 1 << QStringLiteral("ZoomLevel")
                                               << QString(longest + 1, QLatin1Char('1'))
                                               << int(ProjectFile::SaveRefusal::TextTooLong);
    QTest::newRow("10,000 cameras") << ProjectFile::MaxCameras << description << QStringLiteral("d")
                                    << int(ProjectFile::SaveRefusal::None);
    QTest::newRow("10,001 cameras") << ProjectFile::MaxCameras + 1 << description << QStringLiteral("d")
                                    << int(ProjectFile::SaveRefusal::TooManyCameras);
    // Every text and the number of cameras are within their own bounds; only the sum is too large,
    // so this needs a check of its own.
    QTest::newRow("10,000 cameras of the longest texts")
        << ProjectFile::MaxCameras << description << QString(longest, QLatin1Char('W'))
        << int(ProjectFile::SaveRefusal::FileTooLarge);
}

// Whatever a save writes, the open reads; what it would not read is refused,
// naming why, and the file stays as it was.
void TstProjectFile::saveKeepsWithinTheOpenBounds()
{
    QFETCH(int, cameras);
    QFETCH(QString, element);
    QFETCH(QString, text);
    QFETCH(int, refusal);
    QVector<CameraAndLensGroup> groups = ProjectGroups::groups(cameras);
    MapInformationStruct mapState = positionsOf(groups);
    if (element == QLatin1String("ZoomLevel")) {
        mapState.zoomLevel = text;
    } else {
        // QString shares its data until it is changed, so giving the longest text to 10,000 groups
        // does not copy it 10,000 times.
        for (CameraAndLensGroup &group : groups)
            group.cameraItem.description = text;
    }
    // Content that is no project at all, so that the slightest overwriting by a refused save would
    // show.
    const QString path = write(QStringLiteral("bounds.vxp"), "earlier");
    ProjectFile::SaveRefusal refused;
    // Set to a refusal beforehand. The rows that expect None thereby check that a successful save
    // also writes the reason.
    refused.reason = ProjectFile::SaveRefusal::FileTooLarge;
    const bool written = ProjectFile::save(contentOf(groups, mapState), path, {}, &refused);
    QCOMPARE(int(refused.reason), refusal);
    QCOMPARE(written, refusal == ProjectFile::SaveRefusal::None);
    if (!written) {
        // A refused save leaves the old bytes in place and no second file whose name starts alike.
        QCOMPARE(fileBytes(path), QByteArray("earlier"));
        QCOMPARE(QDir(m_folder.path()).entryList({QStringLiteral("bounds*")}, QDir::Files),
                 QStringList{QStringLiteral("bounds.vxp")});
        // Only a text that is too long has a place to name. For a camera that is its index and
        // group number, here 0 and 1 as the first one already fails; for a map text they are -1
        // and 0.
        if (refusal == ProjectFile::SaveRefusal::TextTooLong) {
            QCOMPARE(refused.element, element);
            QCOMPARE(refused.camera, element == QLatin1String("CameraDescription") ? 0 : -1);
            QCOMPARE(refused.groupNo, element == QLatin1String("CameraDescription") ? 1 : 0);
        }
        return;
    }
    ProjectFile::Project project;
    QVERIFY(load(path, &project));
    QCOMPARE(project.groups.size(), cameras);
    // Whatever was accepted must come back unshortened, the last camera included.
    QVERIFY(project.groups.constLast().cameraItem.description == text);
}

// A read asked to stop is refused, the file left unread.
void TstProjectFile::readStopsWhenAsked()
{
    const QString path = write(QStringLiteral("stopped.vxp"), projectText(groupText("{a}", "1").repeated(2000)));
    // The same file is first read without a stop request, so that the refusal in the next check
    // can only come from the callback.
    QVERIFY(ProjectFile::readFile(path));
    QVERIFY(!ProjectFile::readFile(path, [] { return true; }));
}

// The file layer takes the map state record without the map library: a
// program reading projects loads nothing of the web engine.
void TstProjectFile::loadsNoWebEngine()
{
    QStringList loaded;
    // Calls the function once for each shared object loaded in this process. It is a C interface,
    // so the lambda captures nothing and the list travels through the untyped pointer; returning 0
    // asks for the next object.
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *names) {
            static_cast<QStringList *>(names)->append(QString::fromLocal8Bit(info->dlpi_name));
            return 0;
        },
        &loaded);
    // Shows that the list really was filled. With an empty list the check for the web engine would
    // pass without having looked at anything.
    QVERIFY2(!loaded.filter(QStringLiteral("libQt5Core")).isEmpty(), qPrintable(loaded.join(QLatin1Char('\n'))));
    const QStringList engine = loaded.filter(QStringLiteral("WebEngine"));
    QVERIFY2(engine.isEmpty(), qPrintable(engine.join(QLatin1Char('\n'))));
}

// Written out instead of using the QtTest macro, because the flag has to be handled before the
// tests start. The application object comes first in both roles; no GUI is needed, so
// QCoreApplication is enough.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Only the exact form with flag and path is taken here. Other arguments, such as the name of a
    // single test, go on to QtTest.
    if (argc == 3 && qstrcmp(argv[1], "--keep-saving") == 0)
        return keepSaving(QString::fromLocal8Bit(argv[2]));
    TstProjectFile test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_projectfile.moc"
