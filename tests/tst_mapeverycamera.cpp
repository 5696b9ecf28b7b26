// The main window with its map page over projects of more than a hundred
// cameras: every camera is drawn from the file, can be moved and turned,
// and is saved at its own place; none is saved at 0 / 0 after a save.

#include "VexmarTool.h"

#include "BaseDialog.h"
#include "CameraListWidget.h"
#include "FileDialog.h"
#include "MapFixture.h"
#include "MapShowWidget.h"
#include "MapWidget.h"
#include "ProductSelectWidget.h"
#include "ProgramFolder.h"
#include "ProjectFile.h"
#include "RecordedDialogs.h"
#include "ProjectGroups.h"
#include "VexmarWidget.h"
#include "VexmarWidgetFixture.h"
#include "WarningDlg.h"
#include "WebMap.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

class TstMapEveryCamera : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void movedAndTurnedInALargeProject_data();
    void movedAndTurnedInALargeProject();
    void tenThousandCamerasKeepTheirPlaces();
    void addedCameraSurvivesReopen();

private:
    RecordedDialogs m_dialogs;
};

namespace {

// A site in Melbourne: camera i of count on a grid of its own, each turned
// its own way; full-view cameras (circles) are not turned.
ProjectFile::Project placedProject(int count)
{
    ProjectFile::Project project;
    project.mapState.mapType = QStringLiteral("Baidu");
    project.mapState.showMode = QStringLiteral("Common");
    project.mapState.zoomLevel = QStringLiteral("18");
    project.mapState.centerPointX = QStringLiteral("144.9631");
    project.mapState.centerPointY = QStringLiteral("-37.8136");
    project.groups.reserve(count);
    for (int i = 0; i < count; ++i) {
        CameraAndLensGroup group = ProjectGroups::group(i);
        group.fieldOfViewParameter.objectDistance = 12.0f + i % 9;
        group.lensItem.customizedHorizontalFov = 40.0f + i % 5 * 10;
        project.groups << group;
        CameraMapInfo record;
        record.id = group.id;
        record.cameraCenterPointX = QString::number(144.96 + (i % 100) * 0.00004, 'f', 7);
        record.cameraCenterPointY = QString::number(-37.8145 + (i / 100) * 0.00004, 'f', 7);
        record.rotationAngle = group.cameraItem.viewType ? QStringLiteral("0") : QString::number(i * 7 % 360);
        project.mapState.cameraMapInfos << record;
    }
    return project;
}

bool writeProject(const ProjectFile::Project &project, const QString &path)
{
    ProjectFile::Content content = ProjectFile::createContent(project.mapState);
    ProjectFile::appendCameraList(content, project.groups, project.mapState);
    return ProjectFile::save(content, path);
}

QString jsString(const QString &text)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

int pageCameraCount(QWebEngineView *view)
{
    return MapFixture::evaluate(view, QStringLiteral("QuorvelMap.page.cameras.size")).toInt();
}

QHash<QString, QVariantMap> pageCameras(QWebEngineView *view)
{
    QHash<QString, QVariantMap> cameras;
    for (const QVariant &camera : MapFixture::snapshot(view).value(QStringLiteral("cameras")).toList())
        cameras.insert(camera.toMap().value(QStringLiteral("id")).toString(), camera.toMap());
    return cameras;
}

// The file's record of each camera, by identifier.
QHash<QString, CameraMapInfo> savedRecords(const QString &path)
{
    QHash<QString, CameraMapInfo> records;
    for (const CameraMapInfo &record : ProjectFile::readFile(path).value_or(ProjectFile::Project()).mapState.cameraMapInfos)
        records.insert(record.id, record);
    return records;
}

// A project of that many cameras, each placed, saved in a program folder of
// its own, and a shown main window to open it in.
struct PlacedSite
{
    explicit PlacedSite(int cameras)
        : project(placedProject(cameras))
    {
        written = writeProject(project, path);
        tool.resize(1280, 800);
        tool.show();
        map = tool.findChild<WebMap *>();
    }

    bool ready() const { return written && map; }

    // Opens the project as the command line does, with the map page shown,
    // until the page has drawn every camera.
    bool openOnTheMapPage(int timeoutMs)
    {
        tool.findChild<ProductSelectWidget *>()->onMapBtnClicked();
        tool.openFile(path);
        return MapFixture::waitUntil([&] { return map->isLoaded(); }) && MapFixture::waitForPage(map->view())
               && MapFixture::waitUntil([&] { return pageCameraCount(map->view()) == project.groups.size(); },
                                        timeoutMs);
    }

    // Before the window, which reads the program folder as it is built.
    ProgramFolder folder{QStringLiteral("1")};
    const QString path = folder.filePath(QStringLiteral("site.vxp"));
    const ProjectFile::Project project;
    bool written = false;
    VexmarTool tool;
    WebMap *map = nullptr;
};

} // namespace

void TstMapEveryCamera::initTestCase()
{
    VexmarWidgetFixture::prepareTestCase();
    m_dialogs.install();
    korrin::BaseDialog::setExecHandler([](korrin::BaseDialog *) { return QDialog::Rejected; });
}

void TstMapEveryCamera::init()
{
    m_dialogs.clear();
}

void TstMapEveryCamera::movedAndTurnedInALargeProject_data()
{
    QTest::addColumn<bool>("commandLine");
    QTest::addColumn<bool>("mapPageShown");
    for (const bool commandLine : {true, false}) {
        for (const bool mapPageShown : {false, true}) {
            QTest::addRow("%s, %s", commandLine ? "command line" : "Open", mapPageShown ? "map page" : "side view")
                << commandLine << mapPageShown;
        }
    }
}

// 150 cameras, each placed: all are drawn where the file puts them; the
// 140th is moved and turned on the map; the save keeps every other place
// and turn to the letter, and the reopened map shows them all.
void TstMapEveryCamera::movedAndTurnedInALargeProject()
{
    QFETCH(bool, commandLine);
    QFETCH(bool, mapPageShown);
    PlacedSite site(150);
    QVERIFY(site.ready());
    VexmarTool &tool = site.tool;
    WebMap *map = site.map;
    const ProjectFile::Project &project = site.project;
    const QString &path = site.path;
    if (mapPageShown)
        tool.findChild<ProductSelectWidget *>()->onMapBtnClicked();
    if (commandLine) {
        tool.openFile(path);
    } else {
        m_dialogs.fileAnswers << path;
        tool.onImportFile();
    }
    QVERIFY(MapFixture::waitUntil([&] { return map->isLoaded(); }));
    QVERIFY(MapFixture::waitForPage(map->view()));
    QVERIFY(MapFixture::waitUntil([&] { return pageCameraCount(map->view()) == 150; }, 10000));
    QHash<QString, QVariantMap> drawn = pageCameras(map->view());
    for (int i = 0; i < 150; ++i) {
        const CameraMapInfo &record = project.mapState.cameraMapInfos.at(i);
        const QVariantMap camera = drawn.value(record.id);
        QVERIFY2(!camera.isEmpty(), qPrintable(QString::number(i)));
        QCOMPARE(camera.value(QStringLiteral("lng")).toDouble(), record.cameraCenterPointX.toDouble());
        QCOMPARE(camera.value(QStringLiteral("lat")).toDouble(), record.cameraCenterPointY.toDouble());
        QCOMPARE(camera.value(QStringLiteral("rotation")).toDouble(), record.rotationAngle.toDouble());
    }

    // Camera 140 is picked on the map, dragged and turned a step.
    const int moved = 139;
    const QString id = project.groups.at(moved).id;
    QVERIFY(!project.groups.at(moved).cameraItem.viewType);
    MapFixture::evaluate(map->view(), QStringLiteral("QuorvelMap.page.pick(%1)").arg(jsString(id)));
    auto *host = tool.findChild<MapShowWidget *>();
    QVERIFY(MapFixture::waitUntil([&] { return host->currentCameraId() == id; }, 5000));
    const QString marker = QStringLiteral("QuorvelMap.page.cameras.get(%1).marker").arg(jsString(id));
    QVERIFY(MapFixture::waitUntil(
        [&] { return MapFixture::evaluate(map->view(), QStringLiteral("!!") + marker).toBool(); }, 5000));
    MapFixture::evaluate(map->view(), marker + QStringLiteral(".setLatLng([-37.8125, 144.9655]);")
                                          + marker + QStringLiteral(".fire('dragend')"));
    host->onAddRotate();
    const double turned = project.mapState.cameraMapInfos.at(moved).rotationAngle.toDouble() + 5;
    QVERIFY(MapFixture::waitUntil([&] {
        return pageCameras(map->view()).value(id).value(QStringLiteral("rotation")).toDouble() == turned;
    }, 5000));
    QVERIFY(MapFixture::waitUntil([&] { return !tool.findChild<MapWidget *>()->isSaved(); }, 5000));

    tool.onSaveFile();
    QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join('\n')));
    const QHash<QString, CameraMapInfo> saved = savedRecords(path);
    QCOMPARE(saved.size(), 150);
    for (int i = 0; i < 150; ++i) {
        const CameraMapInfo &record = project.mapState.cameraMapInfos.at(i);
        const CameraMapInfo written = saved.value(record.id);
        if (i == moved) {
            QCOMPARE(written.cameraCenterPointX.toDouble(), 144.9655);
            QCOMPARE(written.cameraCenterPointY.toDouble(), -37.8125);
            QCOMPARE(written.rotationAngle.toDouble(), turned);
            continue;
        }
        QCOMPARE(written.cameraCenterPointX, record.cameraCenterPointX);
        QCOMPARE(written.cameraCenterPointY, record.cameraCenterPointY);
        QCOMPARE(written.rotationAngle, record.rotationAngle);
    }

    // Opened again, the map shows every camera where it was saved.
    QVERIFY(tool.importFile(path));
    QVERIFY(MapFixture::waitUntil([&] { return !tool.findChild<MapWidget *>()->isImportPending(); }));
    QVERIFY(MapFixture::waitUntil([&] {
        return pageCameras(map->view()).value(id).value(QStringLiteral("lat")).toDouble() == -37.8125
               && pageCameraCount(map->view()) == 150;
    }, 10000));
    drawn = pageCameras(map->view());
    for (const CameraMapInfo &record : saved) {
        const QVariantMap camera = drawn.value(record.id);
        QCOMPARE(camera.value(QStringLiteral("lng")).toDouble(), record.cameraCenterPointX.toDouble());
        QCOMPARE(camera.value(QStringLiteral("lat")).toDouble(), record.cameraCenterPointY.toDouble());
        QCOMPARE(camera.value(QStringLiteral("rotation")).toDouble(), record.rotationAngle.toDouble());
    }
}

// The largest project the program takes, opened with the map page showing
// and saved at once: every position and turn is written as it was read.
void TstMapEveryCamera::tenThousandCamerasKeepTheirPlaces()
{
    PlacedSite site(ProjectFile::MaxCameras);
    QVERIFY(site.ready());
    VexmarTool &tool = site.tool;
    WebMap *map = site.map;
    const ProjectFile::Project &project = site.project;
    const QString &path = site.path;
    QVERIFY(site.openOnTheMapPage(60000));

    tool.onSaveFile();
    QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join('\n')));
    const QHash<QString, CameraMapInfo> saved = savedRecords(path);
    QCOMPARE(saved.size(), ProjectFile::MaxCameras);
    int unchanged = 0;
    for (const CameraMapInfo &record : project.mapState.cameraMapInfos) {
        const CameraMapInfo written = saved.value(record.id);
        unchanged += written.cameraCenterPointX == record.cameraCenterPointX
                     && written.cameraCenterPointY == record.cameraCenterPointY
                     && written.rotationAngle == record.rotationAngle;
    }
    QCOMPARE(unchanged, ProjectFile::MaxCameras);
}

// A camera added to a project of 120 is placed where the map put it, saved
// there and drawn there again after the project is opened again.
void TstMapEveryCamera::addedCameraSurvivesReopen()
{
    PlacedSite site(120);
    QVERIFY(site.ready());
    VexmarTool &tool = site.tool;
    WebMap *map = site.map;
    const ProjectFile::Project &project = site.project;
    const QString &path = site.path;
    QVERIFY(site.openOnTheMapPage(10000));

    tool.findChild<VexmarWidget *>()->onAddCamera();
    auto *cameras = tool.findChild<CameraListWidget *>();
    QCOMPARE(cameras->cameraCount(), 121);
    const QString added = cameras->cameraAndLensGroups().constLast().id;
    QVERIFY(MapFixture::waitUntil([&] { return pageCameraCount(map->view()) == 121; }, 5000));
    const QVariantMap placed = pageCameras(map->view()).value(added);
    QVERIFY(placed.value(QStringLiteral("lat")).toDouble() != 0.0);

    tool.onSaveFile();
    const CameraMapInfo written = savedRecords(path).value(added);
    QVERIFY(qAbs(written.cameraCenterPointX.toDouble() - placed.value(QStringLiteral("lng")).toDouble()) < 1e-6);
    QVERIFY(qAbs(written.cameraCenterPointY.toDouble() - placed.value(QStringLiteral("lat")).toDouble()) < 1e-6);

    QVERIFY(tool.importFile(path));
    QVERIFY(MapFixture::waitUntil([&] { return !tool.findChild<MapWidget *>()->isImportPending(); }));
    QVERIFY(MapFixture::waitUntil([&] { return pageCameras(map->view()).contains(added); }, 10000));
    const QVariantMap reopened = pageCameras(map->view()).value(added);
    QCOMPARE(reopened.value(QStringLiteral("lng")).toDouble(), written.cameraCenterPointX.toDouble());
    QCOMPARE(reopened.value(QStringLiteral("lat")).toDouble(), written.cameraCenterPointY.toDouble());
    QCOMPARE(pageCameraCount(map->view()), 121);
}

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TstMapEveryCamera test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mapeverycamera.moc"
