// The main window with its map page over a working session: an open while
// the page is still loading (as from the command line) loses nothing of what
// the map was asked meanwhile and waits for nothing, the opened view is shown
// and saved however the project was opened, the camera list and the map
// agree on the current camera, a file dropped on the map leaves it as it
// was, a page that is lost is drawn again, and no step leaves an error in
// the page's console or a web channel warning.

#include "VexmarTool.h"

#include "BaseDialog.h"
#include "CameraListWidget.h"
#include "FileDialog.h"
#include "MapFixture.h"
#include "MapShowWidget.h"
#include "MapWebPage.h"
#include "MapWidget.h"
#include "ProductSelectWidget.h"
#include "ProgramFolder.h"
#include "RecordedDialogs.h"
#include "ProjectFile.h"
#include "ProjectGroups.h"
#include "VexmarWidget.h"
#include "VexmarWidgetFixture.h"
#include "WarningDlg.h"
#include "WebMap.h"

#include <QAbstractItemView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>
#include <QToolButton>
#include <QtTest>

#include <memory>

#include <signal.h>

class TstMapSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void openWhileThePageLoads();
    void openKeepsTheMapView_data();
    void openKeepsTheMapView();
    void sessionLeavesNoError();
    void dropLeavesTheMap_data();
    void dropLeavesTheMap();
    void lostPageIsDrawnAgain_data();
    void lostPageIsDrawnAgain();

private:
    RecordedDialogs m_dialogs;
};

namespace {

// The project's map: three cameras at their own places and turns.
MapInformationStruct mapState(const QVector<CameraAndLensGroup> &groups)
{
    MapInformationStruct state;
    state.mapType = QStringLiteral("0");
    state.showMode = QStringLiteral("0");
    state.zoomLevel = QStringLiteral("17");
    state.centerPointX = QStringLiteral("120.15");
    state.centerPointY = QStringLiteral("30.28");
    state.cameraMapInfos.resize(groups.size());
    for (int i = 0; i < groups.size(); ++i) {
        CameraMapInfo &record = state.cameraMapInfos[i];
        record.id = groups.at(i).id;
        record.cameraCenterPointX = QStringLiteral("120.15%1").arg(i + 1);
        record.cameraCenterPointY = QStringLiteral("30.28%1").arg(i + 1);
        record.rotationAngle = QString::number(40 * (i + 1));
        record.viewShape = QStringLiteral("0");
    }
    return state;
}

QVariantMap pageCamera(QWebEngineView *view, const QString &id)
{
    for (const QVariant &camera : MapFixture::snapshot(view).value(QStringLiteral("cameras")).toList()) {
        if (camera.toMap().value(QStringLiteral("id")).toString() == id)
            return camera.toMap();
    }
    return QVariantMap();
}

} // namespace

QStringList *channelWarnings = nullptr;

void recordChannelWarnings(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (channelWarnings && message.contains(QLatin1String("notify signal")))
        channelWarnings->append(message);
}

void TstMapSession::initTestCase()
{
    VexmarWidgetFixture::prepareTestCase();
    m_dialogs.install();
    korrin::BaseDialog::setExecHandler([](korrin::BaseDialog *) { return QDialog::Rejected; });
}

void TstMapSession::init()
{
    m_dialogs.clear();
}

void TstMapSession::openWhileThePageLoads()
{
    ProgramFolder folder(QStringLiteral("1"));
    // A page of its own that keeps the map busy for a while before it loads.
    const QString pages = folder.filePath(QStringLiteral("MapHtml"));
    QVERIFY(QFile::remove(pages));
    QVERIFY(MapFixture::copyFolder(QStringLiteral(QUORVEL_BIN_DIR "/MapHtml"), pages));
    QFile html(pages + QStringLiteral("/BaiduMap.html"));
    QVERIFY(html.open(QIODevice::ReadOnly));
    QByteArray page = html.readAll();
    html.close();
    page.replace("<head>", "<head><script>var end = Date.now() + 1500; while (Date.now() < end) {}</script>");
    QVERIFY(html.open(QIODevice::WriteOnly | QIODevice::Truncate));
    html.write(page);
    html.close();

    QVector<CameraAndLensGroup> groups;
    for (int i = 0; i < 3; ++i) {
        CameraAndLensGroup group = ProjectGroups::group(0);
        group.groupNo = i + 1;
        group.cameraItem.viewType = false;
        groups << group;
    }
    const QString path = folder.filePath(QStringLiteral("site.vxp"));
    ProjectFile::Content content = ProjectFile::createContent(mapState(groups));
    ProjectFile::appendCameraList(content, groups, mapState(groups));
    QVERIFY(ProjectFile::save(content, path));

    VexmarTool tool;
    tool.resize(1280, 800);
    tool.show();
    auto *host = tool.findChild<MapShowWidget *>();
    auto *map = tool.findChild<WebMap *>();
    QVERIFY(host && map);
    QVERIFY(!map->isLoaded());
    tool.openFile(path);
    QVERIFY(m_dialogs.messages.isEmpty());

    QVERIFY(MapFixture::waitUntil([&] { return map->isLoaded(); }));
    QVERIFY(!tool.findChild<MapWidget *>()->isImportPending());
    QVERIFY(MapFixture::waitForPage(map->view()));
    QCOMPARE(MapFixture::snapshotCameraIds(map->view()),
             QStringList({groups[0].id, groups[1].id, groups[2].id}));
    // Drawn from the calls kept for the load: nothing waited for the page,
    // neither the open nor the load (a wait in the load's handling held the
    // page and the window until it ran out).
    QCOMPARE(map->waitsRun(), 0);

    // The list shows the first camera; the map has it selected and turns it.
    auto *listView = tool.findChild<CameraListWidget *>()->findChild<QAbstractItemView *>(QStringLiteral("cameraListView"));
    QVERIFY(listView);
    QCOMPARE(listView->currentIndex().row(), 0);
    const QString first = groups[0].id;
    QCOMPARE(host->currentCameraId(), first);
    QCOMPARE(MapFixture::snapshot(map->view()).value(QStringLiteral("selected")).toString(), first);
    QTest::mouseClick(host->findChild<QToolButton *>(QStringLiteral("m_reduceRotateAngle")), Qt::LeftButton);
    QVERIFY(MapFixture::waitUntil(
        [&] { return pageCamera(map->view(), first).value(QStringLiteral("rotation")).toDouble() == 45.0; },
        5000));
    QCOMPARE(pageCamera(map->view(), groups[2].id).value(QStringLiteral("rotation")).toDouble(), 120.0);
}

void TstMapSession::openKeepsTheMapView_data()
{
    QTest::addColumn<bool>("commandLine");
    QTest::addColumn<bool>("mapPageShown");
    QTest::addColumn<bool>("pageLoaded");
    for (const bool commandLine : {true, false}) {
        for (const bool mapPageShown : {false, true}) {
            for (const bool pageLoaded : {false, true}) {
                QTest::addRow("%s, %s, page %s", commandLine ? "command line" : "Open",
                              mapPageShown ? "map page" : "side view", pageLoaded ? "loaded" : "loading")
                    << commandLine << mapPageShown << pageLoaded;
            }
        }
    }
}

void TstMapSession::openKeepsTheMapView()
{
    QFETCH(bool, commandLine);
    QFETCH(bool, mapPageShown);
    QFETCH(bool, pageLoaded);

    ProgramFolder folder(QStringLiteral("1"));
    QVector<CameraAndLensGroup> groups;
    for (int i = 0; i < 3; ++i) {
        CameraAndLensGroup group = ProjectGroups::group(0);
        group.groupNo = i + 1;
        group.cameraItem.viewType = false;
        groups << group;
    }
    MapInformationStruct opened = mapState(groups);
    opened.zoomLevel = QStringLiteral("18");
    opened.centerPointX = QStringLiteral("120.155070");
    opened.centerPointY = QStringLiteral("30.274084");
    // The list's current camera lies far out of the opened view.
    opened.cameraMapInfos[0].cameraCenterPointX = QStringLiteral("120.17");
    opened.cameraMapInfos[0].cameraCenterPointY = QStringLiteral("30.26");
    const QString path = folder.filePath(QStringLiteral("site.vxp"));
    ProjectFile::Content content = ProjectFile::createContent(opened);
    ProjectFile::appendCameraList(content, groups, opened);
    QVERIFY(ProjectFile::save(content, path));

    VexmarTool tool;
    tool.resize(1280, 800);
    tool.show();
    auto *product = tool.findChild<ProductSelectWidget *>();
    auto *map = tool.findChild<WebMap *>();
    QVERIFY(product && map);
    if (mapPageShown)
        product->onMapBtnClicked();
    if (pageLoaded) {
        QVERIFY(MapFixture::waitUntil([&] { return map->isLoaded(); }));
        QVERIFY(MapFixture::waitForPage(map->view()));
    }
    if (commandLine) {
        tool.openFile(path);
    } else {
        m_dialogs.fileAnswers << path;
        tool.onImportFile();
    }
    QVERIFY(m_dialogs.messages.isEmpty());
    QVERIFY(MapFixture::waitUntil([&] { return map->isLoaded(); }));
    QVERIFY(MapFixture::waitForPage(map->view()));
    QVERIFY(MapFixture::waitUntil([&] { return MapFixture::snapshotCameraIds(map->view()).size() == 3; }, 5000));
    MapFixture::wait(300);

    const auto savedView = [&]() {
        tool.onSaveFile();
        return ProjectFile::readFile(path).value_or(ProjectFile::Project()).mapState;
    };
    const auto compareView = [&]() {
        const MapInformationStruct saved = savedView();
        QCOMPARE(saved.zoomLevel, QStringLiteral("18"));
        QVERIFY(qAbs(saved.centerPointX.toDouble() - 120.155070) < 1e-6);
        QVERIFY(qAbs(saved.centerPointY.toDouble() - 30.274084) < 1e-6);
        const QVariantMap shown = MapFixture::snapshot(map->view());
        QCOMPARE(shown.value(QStringLiteral("zoom")).toInt(), 18);
        QVERIFY(qAbs(shown.value(QStringLiteral("lng")).toDouble() - 120.155070) < 1e-6);
        QVERIFY(qAbs(shown.value(QStringLiteral("lat")).toDouble() - 30.274084) < 1e-6);
        QCOMPARE(shown.value(QStringLiteral("selected")).toString(), groups[0].id);
        QVERIFY(tool.findChild<MapWidget *>()->isSaved());
    };
    compareView();
    if (!mapPageShown) {
        product->onMapBtnClicked();
        // The page takes its size on the next frame, and settles after it.
        QVERIFY(MapFixture::waitUntil([&] {
            return MapFixture::evaluate(map->view(), QStringLiteral("QuorvelMap.page.map.getSize().x")).toInt()
                   == map->view()->width();
        }, 5000));
        MapFixture::wait(300);
        compareView();
    }
    QVERIFY(m_dialogs.messages.isEmpty());

    // Once the user moves the map, the map's own centre is saved.
    MapFixture::evaluate(map->view(), QStringLiteral("QuorvelMap.page.map.panBy([120, 0], { animate: false })"));
    QVERIFY(MapFixture::waitUntil([&] { return !tool.findChild<MapWidget *>()->isSaved(); }, 5000));
    const MapInformationStruct moved = savedView();
    QCOMPARE(moved.zoomLevel, QStringLiteral("18"));
    QVERIFY(moved.centerPointX.toDouble() - 120.155070 > 1e-4);
    QVERIFY(qAbs(moved.centerPointY.toDouble() - 30.274084) < 1e-6);
}

void TstMapSession::sessionLeavesNoError()
{
    QStringList warnings;
    channelWarnings = &warnings;
    qInstallMessageHandler(recordChannelWarnings);
    ProgramFolder folder(QStringLiteral("1"));
    VexmarTool tool;
    tool.resize(1280, 800);
    tool.show();
    auto *map = tool.findChild<WebMap *>();
    QVERIFY(map);
    // Its messages are heard from the start of the load on.
    map->startPage();
    auto *page = qobject_cast<MapWebPage *>(map->view()->page());
    QVERIFY(page);
    QStringList errors;
    QObject::connect(page, &MapWebPage::consoleMessage, page,
                     [&errors](int level, const QString &message, int line, const QString &source) {
                         if (level == QWebEnginePage::ErrorMessageLevel)
                             errors << QStringLiteral("%1 (%2:%3)").arg(message, source).arg(line);
                     });
    const auto step = [&](const char *what) {
        MapFixture::wait(200);
        return errors.isEmpty() ? true : (qWarning() << what << errors, false);
    };

    QVERIFY(MapFixture::waitUntil([&] { return map->isLoaded(); }));
    QVERIFY(MapFixture::waitForPage(map->view()));
    QVERIFY(step("load"));

    auto *panel = tool.findChild<VexmarWidget *>();
    for (int i = 0; i < 3; ++i)
        panel->onAddCamera();
    panel->onSaveChanges();
    QVERIFY(step("add"));

    auto *host = tool.findChild<MapShowWidget *>();
    QTest::mouseClick(host->findChild<QToolButton *>(QStringLiteral("m_addRotateAngle")), Qt::LeftButton);
    QTest::mouseClick(host->findChild<QToolButton *>(QStringLiteral("m_reduceRotateAngle")), Qt::LeftButton);
    QVERIFY(step("rotate"));

    auto *listView = tool.findChild<CameraListWidget *>()->findChild<QAbstractItemView *>(QStringLiteral("cameraListView"));
    const QModelIndex first = listView->model()->index(0, 0);
    QTest::mouseClick(listView->viewport(), Qt::LeftButton, {}, listView->visualRect(first).center());
    const QString picked = MapFixture::snapshotCameraIds(map->view()).value(1);
    MapFixture::evaluate(map->view(), QStringLiteral("QuorvelMap.page.pick(%1)")
                                          .arg(QString::fromUtf8(QJsonDocument(QJsonArray{picked}).toJson(QJsonDocument::Compact)).mid(1).chopped(1)));
    QVERIFY(MapFixture::waitUntil([&] { return host->currentCameraId() == picked; }, 5000));
    QVERIFY(step("select"));

    const QString path = QDir(folder.path()).filePath(QStringLiteral("session.vxp"));
    m_dialogs.fileAnswers << path;
    tool.onSaveFile();
    QVERIFY(QFile::exists(path));
    QVERIFY(step("save"));

    QVERIFY(tool.importFile(path));
    QVERIFY(MapFixture::waitUntil([&] { return MapFixture::snapshotCameraIds(map->view()).size() == 3; }, 5000));
    // Opened on a loaded page too, the list and the map share the current camera.
    const QString listCurrent = tool.findChild<CameraListWidget *>()
                                    ->cameraAndLensGroups()
                                    .value(listView->currentIndex().row())
                                    .id;
    QVERIFY(!listCurrent.isEmpty());
    QCOMPARE(host->currentCameraId(), listCurrent);
    QCOMPARE(MapFixture::snapshot(map->view()).value(QStringLiteral("selected")).toString(), listCurrent);
    QVERIFY(step("open"));

    MapFixture::evaluate(map->view(), QStringLiteral("document.querySelectorAll('.qv-mode-button')[1].click()"));
    QVERIFY(step("satellite"));
    MapFixture::evaluate(map->view(), QStringLiteral("document.querySelectorAll('.qv-mode-button')[0].click()"));
    map->searchAddress(QStringLiteral("30.1, 120.1"));
    map->searchAddress(QStringLiteral("Market Street"));
    QVERIFY(step("map mode and search"));

    qInstallMessageHandler(nullptr);
    channelWarnings = nullptr;
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
}

namespace {

// A project of three cameras at their places and turns, saved in a program
// folder of its own and opened in a shown main window.
struct LoadedSession
{
    LoadedSession()
    {
        tool.resize(1280, 800);
        tool.show();
        map = tool.findChild<WebMap *>();
        for (int i = 0; i < 3; ++i) {
            CameraAndLensGroup group = ProjectGroups::group(0);
            group.groupNo = i + 1;
            group.cameraItem.viewType = false;
            groups << group;
        }
        ProjectFile::Content content = ProjectFile::createContent(mapState(groups));
        ProjectFile::appendCameraList(content, groups, mapState(groups));
        saved = ProjectFile::save(content, path);
        tool.openFile(path);
    }

    bool ready()
    {
        return saved && map && MapFixture::waitUntil([this] { return map->isLoaded(); })
               && MapFixture::waitForPage(map->view())
               && MapFixture::waitUntil([this] { return MapFixture::snapshotCameraIds(map->view()).size() == 3; },
                                        5000);
    }

    // The mark of the document the map draws on now.
    int document() { return MapFixture::evaluate(map->view(), QStringLiteral("window.quorvelMapDocument")).toInt(); }

    // Before the window, which reads the program folder as it is built.
    ProgramFolder folder{QStringLiteral("1")};
    const QString path = folder.filePath(QStringLiteral("site.vxp"));
    VexmarTool tool;
    WebMap *map = nullptr;
    QVector<CameraAndLensGroup> groups;
    bool saved = false;
};

void sendDrop(QWidget *target, const QUrl &url)
{
    QMimeData data;
    data.setUrls({url});
    const QPoint place = target->rect().center();
    QDragEnterEvent enter(place, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(place, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(place, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

} // namespace

void TstMapSession::dropLeavesTheMap_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("file dropped on the view") << "drop on view";
    QTest::newRow("file dropped on the engine's widget") << "drop on engine widget";
    QTest::newRow("link dropped on the view") << "drop link";
    QTest::newRow("file loaded into the view") << "load";
    QTest::newRow("page follows a link to the file") << "page link";
}

void TstMapSession::dropLeavesTheMap()
{
    QFETCH(QString, how);
    LoadedSession session;
    QVERIFY(session.ready());
    const QString path = session.path;
    WebMap *map = session.map;
    QWebEngineView *view = map->view();
    const QUrl mapUrl = view->url();
    const int document = session.document();
    QVERIFY(document > 0);

    const QUrl file = QUrl::fromLocalFile(path);
    QSignalSpy finished(view, SIGNAL(loadFinished(bool)));
    if (how == QLatin1String("drop on view")) {
        sendDrop(view, file);
    } else if (how == QLatin1String("drop on engine widget")) {
        QVERIFY(view->focusProxy());
        sendDrop(view->focusProxy(), file);
    } else if (how == QLatin1String("drop link")) {
        sendDrop(view, QUrl(QStringLiteral("https://example.invalid/elsewhere")));
    } else if (how == QLatin1String("load")) {
        view->load(file);
        QVERIFY(MapFixture::waitUntil([&] { return finished.count() > 0; }, 10000));
    } else {
        MapFixture::evaluate(view, QStringLiteral("location.href = %1")
                                       .arg(QString::fromUtf8(QJsonDocument(QJsonArray{file.toString()})
                                                                  .toJson(QJsonDocument::Compact))
                                                .mid(1)
                                                .chopped(1)));
        QVERIFY(MapFixture::waitUntil([&] { return finished.count() > 0; }, 10000));
    }
    // One more round trip: the check of the document after a refused load has run.
    MapFixture::evaluate(view, QStringLiteral("1"));
    QVERIFY(map->isLoaded());
    QCOMPARE(view->url(), mapUrl);
    QCOMPARE(session.document(), document);
    QCOMPARE(map->reloads(), 0);
    QCOMPARE(MapFixture::snapshotCameraIds(view).size(), 3);

    // The map still follows the program: an added camera is drawn and saved with its place.
    session.tool.findChild<VexmarWidget *>()->onAddCamera();
    QVERIFY(MapFixture::waitUntil([&] { return MapFixture::snapshotCameraIds(view).size() == 4; }, 5000));
    const QString added = MapFixture::snapshotCameraIds(view).value(3);
    session.tool.onSaveFile();
    QVERIFY2(m_dialogs.messages.filter(QStringLiteral("did not answer")).isEmpty(), qPrintable(m_dialogs.messages.join('\n')));
    const MapInformationStruct saved = ProjectFile::readFile(path).value_or(ProjectFile::Project()).mapState;
    const QVariantMap shown = pageCamera(view, added);
    bool found = false;
    for (const CameraMapInfo &record : saved.cameraMapInfos) {
        if (record.id != added)
            continue;
        found = true;
        QVERIFY(qAbs(record.cameraCenterPointX.toDouble() - shown.value(QStringLiteral("lng")).toDouble()) < 1e-6);
        QVERIFY(qAbs(record.cameraCenterPointY.toDouble() - shown.value(QStringLiteral("lat")).toDouble()) < 1e-6);
        QVERIFY(record.cameraCenterPointX.toDouble() != 0.0);
    }
    QVERIFY(found);
}

void TstMapSession::lostPageIsDrawnAgain_data()
{
    QTest::addColumn<bool>("killRenderer");
    QTest::newRow("renderer killed") << true;
    QTest::newRow("page loaded anew") << false;
}

void TstMapSession::lostPageIsDrawnAgain()
{
    QFETCH(bool, killRenderer);
    LoadedSession session;
    QVERIFY(session.ready());
    const QString path = session.path;
    WebMap *map = session.map;
    QWebEngineView *view = map->view();

    // A camera added without a place, and the second camera turned by
    // hand; the program reads the map quietly after the turn, unsaved.
    QSignalSpy read(map, SIGNAL(signalMapStateRead()));
    session.tool.findChild<VexmarWidget *>()->onAddCamera();
    QVERIFY(MapFixture::waitUntil([&] { return MapFixture::snapshotCameraIds(view).size() == 4; }, 5000));
    auto *host = session.tool.findChild<MapShowWidget *>();
    host->findCamera(session.groups[1].id);
    QTest::mouseClick(host->findChild<QToolButton *>(QStringLiteral("m_reduceRotateAngle")), Qt::LeftButton);
    QVERIFY(MapFixture::waitUntil([&] { return read.count() > 0; }, 10000));
    const QVariantList before = MapFixture::snapshot(view).value(QStringLiteral("cameras")).toList();
    QCOMPARE(before.size(), 4);
    QCOMPARE(before.at(1).toMap().value(QStringLiteral("rotation")).toDouble(), 85.0);
    const int document = session.document();

    if (killRenderer) {
        QVERIFY(view->page()->renderProcessPid() > 0);
        QCOMPARE(::kill(pid_t(view->page()->renderProcessPid()), SIGKILL), 0);
    } else {
        view->page()->triggerAction(QWebEnginePage::Reload);
    }
    QVERIFY(MapFixture::waitUntil([&] {
        return map->isLoaded() && session.document() > document
               && MapFixture::snapshotCameraIds(view).size() == 4;
    }));
    QCOMPARE(map->reloads(), killRenderer ? 1 : 0);
    QVERIFY(MapFixture::waitForPage(view));

    // Every camera at its place and turn, once, in the same order.
    const QVariantList after = MapFixture::snapshot(view).value(QStringLiteral("cameras")).toList();
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i) {
        const QVariantMap was = before.at(i).toMap();
        const QVariantMap is = after.at(i).toMap();
        QCOMPARE(is.value(QStringLiteral("id")), was.value(QStringLiteral("id")));
        QVERIFY(qAbs(is.value(QStringLiteral("lng")).toDouble() - was.value(QStringLiteral("lng")).toDouble()) < 1e-6);
        QVERIFY(qAbs(is.value(QStringLiteral("lat")).toDouble() - was.value(QStringLiteral("lat")).toDouble()) < 1e-6);
        QCOMPARE(is.value(QStringLiteral("rotation")).toDouble(), was.value(QStringLiteral("rotation")).toDouble());
        QCOMPARE(is.value(QStringLiteral("depth")).toDouble(), was.value(QStringLiteral("depth")).toDouble());
    }
    const QVariantMap shown = MapFixture::snapshot(view);
    QCOMPARE(shown.value(QStringLiteral("zoom")).toInt(), 17);
    QCOMPARE(shown.value(QStringLiteral("selected")).toString(), session.groups[1].id);

    // The next save answers and writes every place and turn shown before.
    session.tool.onSaveFile();
    QVERIFY2(m_dialogs.messages.filter(QStringLiteral("did not answer")).isEmpty(), qPrintable(m_dialogs.messages.join('\n')));
    const MapInformationStruct saved = ProjectFile::readFile(path).value_or(ProjectFile::Project()).mapState;
    QCOMPARE(saved.zoomLevel, QStringLiteral("17"));
    for (const QVariant &camera : before) {
        const QVariantMap was = camera.toMap();
        bool found = false;
        for (const CameraMapInfo &record : saved.cameraMapInfos) {
            if (record.id != was.value(QStringLiteral("id")).toString())
                continue;
            found = true;
            QVERIFY(qAbs(record.cameraCenterPointX.toDouble() - was.value(QStringLiteral("lng")).toDouble()) < 1e-6);
            QVERIFY(qAbs(record.cameraCenterPointY.toDouble() - was.value(QStringLiteral("lat")).toDouble()) < 1e-6);
            QCOMPARE(record.rotationAngle.toDouble(), was.value(QStringLiteral("rotation")).toDouble());
        }
        QVERIFY2(found, qPrintable(was.value(QStringLiteral("id")).toString()));
    }
}

QTEST_MAIN(TstMapSession)
#include "tst_mapsession.moc"
