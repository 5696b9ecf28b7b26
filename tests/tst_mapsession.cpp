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
#include "MapPageNotice.h"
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
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

#include <signal.h>

// Drives a real main window and its web map page with slot calls, mouse clicks and page scripts,
// then compares what three sides say: the page's snapshot, the widgets' state and the project file
// read back from disk. The tests build a Session each, which owns the folder, the window and the
// cameras. Most of them open its project, wait for the cameras to be drawn, disturb the page or
// the project, and check that the sides agree again. The page runs in another process, so a step
// that depends on it waits for a condition before the next one starts. Between tests only the
// recorded dialogs and the channel warning list are shared.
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
    void replacedContentStaysAway_data();
    void replacedContentStaysAway();
    void userChangeThenLoss_data();
    void userChangeThenLoss();
    void numbersAfterLoss();
    void manyLossesThenBack();

private:
    // Records the messages the program shows and hands out queued file names: a test puts a path
    // in fileAnswers before the action that asks for one, and reads messages after it.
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
    // Record i belongs to group i. Tests that move a single camera or compare places index both
    // lists alike and rely on this.
    state.cameraMapInfos.resize(groups.size());
    for (int i = 0; i < groups.size(); ++i) {
        CameraMapInfo &record = state.cameraMapInfos[i];
        record.id = groups.at(i).id;
        // The digit is appended to the text, so the cameras stand at 120.151, 120.152 and 120.153
        // east and 30.281, 30.282 and 30.283 north. No two share a place, so a mix-up of records
        // shows.
        record.cameraCenterPointX = QStringLiteral("120.15%1").arg(i + 1);
        record.cameraCenterPointY = QStringLiteral("30.28%1").arg(i + 1);
        // Gives 40, 80 and 120 degrees. Later checks count from these: one click on
        // m_reduceRotateAngle takes the first camera to 45 and the second to 85.
        record.rotationAngle = QString::number(40 * (i + 1));
        record.viewShape = QStringLiteral("0");
    }
    return state;
}

// Three cameras numbered 1 to 3, sectors unless fullView names one.
QVector<CameraAndLensGroup> threeGroups(int fullView = -1)
{
    QVector<CameraAndLensGroup> groups;
    for (int i = 0; i < 3; ++i) {
        CameraAndLensGroup group = ProjectGroups::group(0);
        group.groupNo = i + 1;
        // True for the named index only: threeGroups(2) marks the third camera, while the default
        // of -1 matches no index and leaves all three alike.
        group.cameraItem.viewType = i == fullView;
        groups << group;
    }
    return groups;
}

// A program folder of its own, a project of three cameras to open from it
// and a shown main window. prepareFolder changes the folder before the
// window, which reads it as it is built.
struct Session
{
    // The folder is prepared in the initializer list because the window is a member too and is
    // already built when the body runs. The result is kept in prepared instead of being checked
    // here, since a constructor cannot fail a test by itself.
    explicit Session(const std::function<bool(ProgramFolder &)> &prepareFolder = nullptr,
                     const QVector<CameraAndLensGroup> &projectGroups = threeGroups())
        : prepared(!prepareFolder || prepareFolder(folder))
        , groups(projectGroups)
    {
        tool.resize(1280, 800);
        tool.show();
        // Both lookups give null when the window has no such child, so tests check the pointers,
        // or call ready(), before they use them.
        map = tool.findChild<WebMap *>();
        host = tool.findChild<MapShowWidget *>();
    }

    // Writes the project with its cameras placed as state says.
    bool save(const MapInformationStruct &state, const QString &file = QString())
    {
        // The state goes in twice: once for the map's own values and once with the camera list,
        // which takes its places from it. The cameras are the session's groups, so another set of
        // cameras cannot be saved through this method.
        ProjectFile::Content content = ProjectFile::createContent(state);
        ProjectFile::appendCameraList(content, groups, state);
        return ProjectFile::save(content, file.isEmpty() ? path : file);
    }

    // Saves the project at its own places and opens it.
    void open()
    {
        // The result is kept, not returned: ready() and the tests look at saved afterwards. Places
        // set through save() before this call are overwritten by those of mapState.
        saved = save(mapState(groups));
        tool.openFile(path);
    }

    // Waits until the opened project is drawn: first the load, then the page itself, then as many
    // cameras on the page as the session has groups. The order matters, as the null check on map
    // guards the later steps and a snapshot needs a page that answers. It is false without waiting
    // when open() was not called, because saved starts as false.
    bool ready()
    {
        return prepared && saved && map && MapFixture::waitUntil([this] { return map->isLoaded(); })
               && MapFixture::waitForPage(map->view())
               && MapFixture::waitUntil([this] { return MapFixture::snapshotCameraIds(map->view()).size() == groups.size(); },
                                        5000);
    }

    // The mark of the document the map draws on now.
    int document() { return MapFixture::evaluate(map->view(), QStringLiteral("window.quorvelMapDocument")).toInt(); }

    ProgramFolder folder{QStringLiteral("1")};
    // Must stay between folder and tool: members are built in the order of declaration, so
    // prepareFolder gets a finished folder and runs before the window reads it. In the other
    // direction the window is destroyed before the folder it works in.
    const bool prepared;
    const QString path = folder.filePath(QStringLiteral("site.vxp"));
    VexmarTool tool;
    // The window owns both widgets; these are plain pointers that are valid as long as tool is.
    WebMap *map = nullptr;
    MapShowWidget *host = nullptr;
    QVector<CameraAndLensGroup> groups;
    bool saved = false;
};

// Takes a fresh snapshot on each call, so it can be polled inside a wait. An unknown id gives an
// empty map, whose numbers read as 0.0; a check that must tell a missing camera from one at zero
// needs a further test.
QVariantMap pageCamera(QWebEngineView *view, const QString &id)
{
    for (const QVariant &camera : MapFixture::snapshot(view).value(QStringLiteral("cameras")).toList()) {
        if (camera.toMap().value(QStringLiteral("id")).toString() == id)
            return camera.toMap();
    }
    return QVariantMap();
}

} // namespace

// A Qt message handler is a plain function without a context argument, so the list it fills has to
// be reachable from outside the test. It points to a local list of the running test and is null
// otherwise.
QStringList *channelWarnings = nullptr;

// Collects the messages about properties without a notify signal, which a web channel gives for
// objects it cannot watch. The handler replaces Qt's own and passes nothing on, so other messages
// are not printed while it is installed.
void recordChannelWarnings(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (channelWarnings && message.contains(QLatin1String("notify signal")))
        channelWarnings->append(message);
}

void TstMapSession::initTestCase()
{
    VexmarWidgetFixture::prepareTestCase();
    m_dialogs.install();
    // Turns down each korrin::BaseDialog at once. A modal dialog would otherwise sit in its own
    // event loop until a user closed it, and the run would stop there.
    korrin::BaseDialog::setExecHandler([](korrin::BaseDialog *) { return QDialog::Rejected; });
}

void TstMapSession::init()
{
    // Runs before each data row as well, so messages and unused file answers of one row cannot
    // reach the next one's checks.
    m_dialogs.clear();
}

void TstMapSession::openWhileThePageLoads()
{
    // A page of its own that keeps the map busy for a while before it loads.
    Session session([](ProgramFolder &folder) {
        // QFile::remove takes a file or a link but not a real folder, so this step relies on
        // MapHtml being a link in the program folder. With a copy in its place the page can be
        // changed without touching the one in QUORVEL_BIN_DIR.
        const QString pages = folder.filePath(QStringLiteral("MapHtml"));
        if (!QFile::remove(pages) || !MapFixture::copyFolder(QStringLiteral(QUORVEL_BIN_DIR "/MapHtml"), pages))
            return false;
        QFile html(pages + QStringLiteral("/BaiduMap.html"));
        if (!html.open(QIODevice::ReadOnly))
            return false;
        QByteArray page = html.readAll();
        html.close();
        // A script in the head blocks the parsing of the page, so the load cannot finish for about
        // 1.5 seconds. That leaves the time in which the project is opened.
        page.replace("<head>", "<head><script>var end = Date.now() + 1500; while (Date.now() < end) {}</script>");
        // A failed write returns -1 and a short one fewer bytes; either makes the preparation
        // fail, so the test does not go on with half a page.
        return html.open(QIODevice::WriteOnly | QIODevice::Truncate) && html.write(page) == page.size();
    });
    QVERIFY(session.prepared);
    VexmarTool &tool = session.tool;
    auto *host = session.host;
    auto *map = session.map;
    const QVector<CameraAndLensGroup> &groups = session.groups;
    QVERIFY(host && map);
    // The premise of the test: were the page loaded already, the open below would take the
    // ordinary way and prove nothing.
    QVERIFY(!map->isLoaded());
    session.open();
    QVERIFY(session.saved);
    QVERIFY(m_dialogs.messages.isEmpty());

    QVERIFY(MapFixture::waitUntil([&] { return map->isLoaded(); }));
    // Looked at right after the load is seen, with no further wait, so an import that is put off
    // past the load would fail here.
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
    // This button adds to the angle: the first camera goes from 40 to 45 degrees. The host turns
    // its current camera, so the click also shows that host and page mean the same one.
    QTest::mouseClick(host->findChild<QToolButton *>(QStringLiteral("m_reduceRotateAngle")), Qt::LeftButton);
    QVERIFY(MapFixture::waitUntil(
        [&] { return pageCamera(map->view(), first).value(QStringLiteral("rotation")).toDouble() == 45.0; },
        5000));
    // The third camera keeps its 3 * 40 = 120 degrees, so the turn reached the selected camera and
    // not this one.
    QCOMPARE(pageCamera(map->view(), groups[2].id).value(QStringLiteral("rotation")).toDouble(), 120.0);
}

// Builds 2 * 2 * 2 = 8 rows, named like "command line, side view, page loading".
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

    Session session;
    VexmarTool &tool = session.tool;
    const QVector<CameraAndLensGroup> &groups = session.groups;
    const QString &path = session.path;
    MapInformationStruct opened = mapState(groups);
    // Zoom and centre differ from those of mapState (17, 120.15, 30.28), so a view that comes from
    // anywhere but this file cannot pass for the opened one.
    opened.zoomLevel = QStringLiteral("18");
    opened.centerPointX = QStringLiteral("120.155070");
    opened.centerPointY = QStringLiteral("30.274084");
    // The list's current camera lies far out of the opened view.
    opened.cameraMapInfos[0].cameraCenterPointX = QStringLiteral("120.17");
    opened.cameraMapInfos[0].cameraCenterPointY = QStringLiteral("30.26");
    QVERIFY(session.save(opened));

    auto *product = tool.findChild<ProductSelectWidget *>();
    auto *map = tool.findChild<WebMap *>();
    QVERIFY(product && map);
    // Without this click the map page stays hidden and the project is drawn on a page that does
    // not have its final size yet.
    if (mapPageShown)
        product->onMapBtnClicked();
    if (pageLoaded) {
        QVERIFY(MapFixture::waitUntil([&] { return map->isLoaded(); }));
        QVERIFY(MapFixture::waitForPage(map->view()));
    }
    // openFile is given the path directly, while onImportFile asks for one, so the answer has to
    // be queued before the call.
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
    // A view change that comes late, such as a pan to the current camera, must have happened
    // before the comparison, or it would go unnoticed.
    MapFixture::wait(300);

    // Saves and reads the file back, so the comparison covers what reached the disk. A file that
    // cannot be read gives an empty project, and the checks then fail on its values.
    const auto savedView = [&]() {
        tool.onSaveFile();
        return ProjectFile::readFile(path).value_or(ProjectFile::Project()).mapState;
    };
    // Compares the file, the page and the saved flag with the opened view. The save comes first,
    // so isSaved() at the end also shows that reading the page did not count as a change. QCOMPARE
    // and QVERIFY leave only this lambda on failure; the test runs on but is already marked as
    // failed.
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
    // Showing the page resizes it, which could shift its centre; the view must hold through that
    // as well. Rows that began with the map page shown have been through it.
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
    // The comparison above has just saved, so the flag turning false is the sign that the program
    // has heard of the move. Saving earlier could still write the old centre.
    QVERIFY(MapFixture::waitUntil([&] { return !tool.findChild<MapWidget *>()->isSaved(); }, 5000));
    const MapInformationStruct moved = savedView();
    QCOMPARE(moved.zoomLevel, QStringLiteral("18"));
    // A pan by 120 pixels to the right moves the centre east, so the longitude must grow clearly,
    // while the latitude stays because the vertical part is 0.
    QVERIFY(moved.centerPointX.toDouble() - 120.155070 > 1e-4);
    QVERIFY(qAbs(moved.centerPointY.toDouble() - 30.274084) < 1e-6);
}

void TstMapSession::sessionLeavesNoError()
{
    QStringList warnings;
    channelWarnings = &warnings;
    // Installed before the session is built, so warnings given while the window sets up its
    // channel are caught too.
    qInstallMessageHandler(recordChannelWarnings);
    Session session;
    VexmarTool &tool = session.tool;
    auto *map = session.map;
    QVERIFY(map);
    // Its messages are heard from the start of the load on.
    map->startPage();
    auto *page = qobject_cast<MapWebPage *>(map->view()->page());
    QVERIFY(page);
    QStringList errors;
    QObject::connect(page, &MapWebPage::consoleMessage, page,
                     [&errors](int level, const QString &message, int line, const QString &source) {
                         // Warnings and plain log output of the page do not count, only errors.
                         if (level == QWebEnginePage::ErrorMessageLevel)
                             errors << QStringLiteral("%1 (%2:%3)").arg(message, source).arg(line);
                     });
    // Console messages come from the renderer's process through the event loop, so an error of the
    // step just done needs a moment to arrive. The list is not emptied between steps: the first
    // step that fails is the one that ends the test and names the place.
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

    auto *host = session.host;
    QTest::mouseClick(host->findChild<QToolButton *>(QStringLiteral("m_addRotateAngle")), Qt::LeftButton);
    QTest::mouseClick(host->findChild<QToolButton *>(QStringLiteral("m_reduceRotateAngle")), Qt::LeftButton);
    QVERIFY(step("rotate"));

    auto *listView = tool.findChild<CameraListWidget *>()->findChild<QAbstractItemView *>(QStringLiteral("cameraListView"));
    const QModelIndex first = listView->model()->index(0, 0);
    // Puts the list on its first camera, so that the pick of the second one on the page below is a
    // real change which has to travel from the page to the program.
    QTest::mouseClick(listView->viewport(), Qt::LeftButton, {}, listView->visualRect(first).center());
    const QString picked = MapFixture::snapshotCameraIds(map->view()).value(1);
    // The id is passed as a quoted JSON string, so whatever characters it has, the script stays
    // valid.
    MapFixture::evaluate(map->view(), QStringLiteral("QuorvelMap.page.pick(%1)")
                                          .arg(QString::fromUtf8(QJsonDocument(QJsonArray{picked}).toJson(QJsonDocument::Compact)).mid(1).chopped(1)));
    QVERIFY(MapFixture::waitUntil([&] { return host->currentCameraId() == picked; }, 5000));
    QVERIFY(step("select"));

    const QString path = QDir(session.folder.path()).filePath(QStringLiteral("session.vxp"));
    // This session has no project file yet, so saving asks for a name; the answer must be queued
    // first.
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
    // Without a current row, value(-1) gives a default group. This check keeps the comparisons
    // below from passing merely because no side has a current camera.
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

    // The handler goes first and the pointer after it, both before the list they serve goes out of
    // scope. Passing null brings back Qt's own handler, so the result below is printed normally.
    qInstallMessageHandler(nullptr);
    channelWarnings = nullptr;
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
}

namespace {

// Sends the three events in the order a real drag has, at the middle of the target. sendEvent
// handles them before it returns and does not take them over, so events and data may live on the
// stack. The drop is sent even if the target refused the earlier events, which is harder on it
// than a real drag.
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
    Session session;
    session.open();
    QVERIFY(session.ready());
    const QString path = session.path;
    WebMap *map = session.map;
    QWebEngineView *view = map->view();
    const QUrl mapUrl = view->url();
    const int document = session.document();
    QVERIFY(document > 0);

    const QUrl file = QUrl::fromLocalFile(path);
    // Set up before the action, so a load that finishes at once is counted and not missed.
    QSignalSpy finished(view, SIGNAL(loadFinished(bool)));
    if (how == QLatin1String("drop on view")) {
        sendDrop(view, file);
    } else if (how == QLatin1String("drop on engine widget")) {
        // The view passes its focus to an inner widget that belongs to the engine. A drop sent
        // there does not go to the view first, so this row reaches another path than the one
        // above.
        QVERIFY(view->focusProxy());
        sendDrop(view->focusProxy(), file);
    } else if (how == QLatin1String("drop link")) {
        // Names under the invalid top-level domain are reserved and never resolve, so this row
        // depends on no server even if the link were followed.
        sendDrop(view, QUrl(QStringLiteral("https://example.invalid/elsewhere")));
    } else if (how == QLatin1String("load")) {
        view->load(file);
        // A refused load is reported as finished too; checking sooner would look at the map before
        // the refusal was dealt with.
        QVERIFY(MapFixture::waitUntil([&] { return finished.count() > 0; }, 10000));
    } else {
        // Here the page itself starts the navigation, whereas the row above starts it from the
        // program's side.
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
    // The same address alone would not prove much, since a map loaded anew has it too. The
    // unchanged document mark and the reload count of 0 together show that the page was left in
    // place and not repaired afterwards.
    QCOMPARE(session.document(), document);
    QCOMPARE(map->reloads(), 0);
    QCOMPARE(MapFixture::snapshotCameraIds(view).size(), 3);

    // The map still follows the program: an added camera is drawn and saved with its place.
    session.tool.findChild<VexmarWidget *>()->onAddCamera();
    QVERIFY(MapFixture::waitUntil([&] { return MapFixture::snapshotCameraIds(view).size() == 4; }, 5000));
    // The added camera comes last in the snapshot, after the three opened ones. Were it missing,
    // the id would be empty.
    const QString added = MapFixture::snapshotCameraIds(view).value(3);
    session.tool.onSaveFile();
    QVERIFY2(m_dialogs.messages.filter(QStringLiteral("did not answer")).isEmpty(), qPrintable(m_dialogs.messages.join('\n')));
    const MapInformationStruct saved = ProjectFile::readFile(path).value_or(ProjectFile::Project()).mapState;
    const QVariantMap shown = pageCamera(view, added);
    // The loop checks nothing when no record matches, so the flag is what makes a camera missing
    // from the file fail.
    bool found = false;
    for (const CameraMapInfo &record : saved.cameraMapInfos) {
        if (record.id != added)
            continue;
        found = true;
        QVERIFY(qAbs(record.cameraCenterPointX.toDouble() - shown.value(QStringLiteral("lng")).toDouble()) < 1e-6);
        QVERIFY(qAbs(record.cameraCenterPointY.toDouble() - shown.value(QStringLiteral("lat")).toDouble()) < 1e-6);
        // A camera missing from the snapshot reads as 0.0, which would agree with a record saved
        // at zero; this rules that case out.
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
    Session session;
    session.open();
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
    // Makes the second camera the host's current one, which is the one the rotation buttons turn:
    // 80 becomes 85.
    host->findCamera(session.groups[1].id);
    QTest::mouseClick(host->findChild<QToolButton *>(QStringLiteral("m_reduceRotateAngle")), Qt::LeftButton);
    // The loss must come after this read: by then the program has heard from the page where the
    // added camera was put, which the opened file does not tell.
    QVERIFY(MapFixture::waitUntil([&] { return read.count() > 0; }, 10000));
    const QVariantList before = MapFixture::snapshot(view).value(QStringLiteral("cameras")).toList();
    QCOMPARE(before.size(), 4);
    QCOMPARE(before.at(1).toMap().value(QStringLiteral("rotation")).toDouble(), 85.0);
    const int document = session.document();

    if (killRenderer) {
        // Needed before the signal is sent: kill with a process id of 0 means the caller's own
        // process group, so the test would end itself.
        QVERIFY(view->page()->renderProcessPid() > 0);
        QCOMPARE(::kill(pid_t(view->page()->renderProcessPid()), SIGKILL), 0);
    } else {
        view->page()->triggerAction(QWebEnginePage::Reload);
    }
    // The mark must have grown, because the map can still count as loaded, with the old page's
    // cameras, until the loss is noticed. Without it the wait could end on the page that is about
    // to go.
    QVERIFY(MapFixture::waitUntil([&] {
        return map->isLoaded() && session.document() > document
               && MapFixture::snapshotCameraIds(view).size() == 4;
    }));
    // A killed renderer is answered by the map with one reload of its own. The reload triggered on
    // the page is not one the map started, so it is not counted.
    QCOMPARE(map->reloads(), killRenderer ? 1 : 0);
    QVERIFY(MapFixture::waitForPage(view));

    // Every camera at its place and turn, once, in the same order.
    const QVariantList after = MapFixture::snapshot(view).value(QStringLiteral("cameras")).toList();
    // Equal sizes together with equal ids at each index show that no camera was drawn twice when
    // the page came back.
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
    // The file is held against the snapshot from before the loss, not the page drawn again, so an
    // error made in redrawing cannot hide itself by being saved.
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

namespace {

// Ends the page's renderer as memory pressure would; its process id, 0 when none runs.
qint64 killRenderer(QWebEngineView *view)
{
    const qint64 pid = view->page()->renderProcessPid();
    // A kill that fails gives 0 as well, so callers need only check for a result above 0. SIGKILL
    // cannot be caught, so the page has no chance to hand over anything before it ends.
    if (pid > 0 && ::kill(pid_t(pid), SIGKILL) != 0)
        return 0;
    return pid;
}

MapInformationStruct savedState(const QString &path)
{
    return ProjectFile::readFile(path).value_or(ProjectFile::Project()).mapState;
}

// Gives the first record with this id, or null. The pointer leads into state, so state must
// outlive it: keep the state in a variable and do not pass a temporary.
const CameraMapInfo *recordOf(const MapInformationStruct &state, const QString &id)
{
    for (const CameraMapInfo &record : state.cameraMapInfos) {
        if (record.id == id)
            return &record;
    }
    return nullptr;
}

// Takes a QVariant so that the text of a project file and the numbers of a page snapshot can be
// compared alike. Text that is not a number reads as 0.0.
bool near(const QVariant &value, double expected, double tolerance = 1e-6)
{
    return qAbs(value.toDouble() - expected) <= tolerance;
}

// Quotes text for use in a page script. The text is put into a JSON array and the brackets are cut
// off: cam becomes ["cam"] and then "cam", with quotes and backslashes inside it escaped.
QString jsonText(const QString &text)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// Works on its own copy, so the caller's list keeps its order.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

QStringList idsOf(const QVector<CameraAndLensGroup> &groups)
{
    QStringList ids;
    for (const CameraAndLensGroup &group : groups)
        ids << group.id;
    return ids;
}

} // namespace

// An open, a New or a delete while a read of the page is out, with the page
// lost as the change starts, after it, or not at all: nothing of what was
// shown before comes back, on the page, in a save while the page is away,
// or on the page drawn again.
void TstMapSession::replacedContentStaysAway_data()
{
    // Builds 3 * 3 = 9 rows, named like "New, loss after it".
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("loss");
    for (const char *change : {"open", "New", "delete"}) {
        for (const char *loss : {"none", "as it starts", "after it"})
            QTest::addRow("%s, loss %s", change, loss) << change << loss;
    }
}

void TstMapSession::replacedContentStaysAway()
{
    QFETCH(QString, change);
    QFETCH(QString, loss);
    Session session;
    session.open();
    QVERIFY(session.ready());
    WebMap *map = session.map;
    QWebEngineView *view = map->view();

    // The other project: two cameras at another site.
    const QVector<CameraAndLensGroup> others = threeGroups().mid(0, 2);
    MapInformationStruct otherState = mapState(others);
    otherState.zoomLevel = QStringLiteral("16");
    otherState.centerPointX = QStringLiteral("121.5");
    otherState.centerPointY = QStringLiteral("31.2");
    for (int i = 0; i < others.size(); ++i) {
        // The places become 121.501 and 121.502 east, 31.201 and 31.202 north, more than a degree
        // from the first site. Anything left over from there is far outside the tolerance.
        otherState.cameraMapInfos[i].cameraCenterPointX = QStringLiteral("121.50%1").arg(i + 1);
        otherState.cameraMapInfos[i].cameraCenterPointY = QStringLiteral("31.20%1").arg(i + 1);
    }
    const QString otherPath = session.folder.filePath(QStringLiteral("other.vxp"));
    // Written by hand because Session::save always writes the session's own cameras.
    ProjectFile::Content content = ProjectFile::createContent(otherState);
    ProjectFile::appendCameraList(content, others, otherState);
    QVERIFY(ProjectFile::save(content, otherPath));

    // The values for the delete row, less the deleted camera. New empties the list of ids but
    // keeps the centre, so an empty project is expected to stay at 120.15, 30.28.
    QStringList expectedIds = idsOf(session.groups);
    double expectedLng = 120.15;
    double expectedLat = 30.28;
    QString savePath = session.path;
    const QString deleted = session.groups[1].id;

    // A read of what is shown now is out as the change is made, and answered
    // after it: the page is busy for a while first.
    view->page()->runJavaScript(QStringLiteral("var end = Date.now() + 400; while (Date.now() < end) {}"));
    // Called by name through the meta object; the result is false when no such method can be
    // invoked, so a renamed one fails here and does not quietly skip the read.
    QVERIFY(QMetaObject::invokeMethod(map, "readStateQuietly"));
    qint64 killed = 0;
    if (loss == QLatin1String("as it starts"))
        QVERIFY((killed = killRenderer(view)) > 0);
    if (change == QLatin1String("open")) {
        QVERIFY(session.tool.importFile(otherPath));
        expectedIds = idsOf(others);
        expectedLng = 121.5;
        expectedLat = 31.2;
        savePath = otherPath;
    } else if (change == QLatin1String("New")) {
        session.tool.onCreateNewCameraListWithoutSaveFile();
        expectedIds.clear();
        savePath = session.folder.filePath(QStringLiteral("new.vxp"));
        m_dialogs.fileAnswers << savePath;
    } else {
        auto *list = session.tool.findChild<CameraListWidget *>();
        auto *listView = list->findChild<QAbstractItemView *>(QStringLiteral("cameraListView"));
        // onDeleteCamera works on the list's current camera, so the second row is made current
        // first; its id is the one kept in deleted.
        listView->setCurrentIndex(listView->model()->index(1, 0));
        list->onDeleteCamera();
        expectedIds.removeOne(deleted);
    }
    if (loss == QLatin1String("after it"))
        QVERIFY((killed = killRenderer(view)) > 0);

    // The process id must differ from the killed one, as the map may count as loaded until it
    // learns of the loss. In rows without a loss killed is 0 and a running renderer passes. The
    // ids are sorted, so the order of drawing does not matter here.
    const auto showsOnlyTheNewContent = [&] {
        return map->isLoaded() && view->page()->renderProcessPid() != killed && MapFixture::waitForPage(view, 2000)
               && sorted(MapFixture::snapshotCameraIds(view)) == sorted(expectedIds);
    };
    QVERIFY(MapFixture::waitUntil(showsOnlyTheNewContent));
    // The read out has been answered or lost by now: a round trip after it.
    MapFixture::evaluate(view, QStringLiteral("1"));

    // A save while the page is away writes what the program knows.
    killed = killRenderer(view);
    QVERIFY(killed > 0);
    // The program learns of the loss through the event loop; a save before that would still take
    // the page for present.
    QVERIFY(MapFixture::waitUntil([&] { return !map->isLoaded(); }));
    m_dialogs.clear();
    if (change == QLatin1String("New"))
        m_dialogs.fileAnswers << savePath;
    auto *mapWidget = session.tool.findChild<MapWidget *>();
    // Set to false when the page could not be asked. The values returned are then those the
    // program holds, and they must already be the new ones.
    bool complete = true;
    const MapInformationStruct known = mapWidget->mapInfoStruct(&complete);
    QVERIFY(!complete);
    QVERIFY(near(known.centerPointX, expectedLng) && near(known.centerPointY, expectedLat));
    // Only strangers are looked for, not missing cameras. After New the expected list is empty, so
    // a single record would fail.
    for (const CameraMapInfo &record : known.cameraMapInfos)
        QVERIFY2(expectedIds.contains(record.id), qPrintable(record.id));
    session.tool.onSaveFile();
    QVERIFY2(!m_dialogs.messages.filter(QStringLiteral("The map is not loaded")).isEmpty(),
             qPrintable(m_dialogs.messages.join('\n')));
    // The file has been written, yet the project still counts as unsaved, because the page could
    // not confirm its content.
    QVERIFY(!mapWidget->isSaved());
    const MapInformationStruct saved = savedState(savePath);
    QVERIFY2(near(saved.centerPointX, expectedLng) && near(saved.centerPointY, expectedLat),
             qPrintable(saved.centerPointX + ", " + saved.centerPointY));
    for (const CameraMapInfo &record : saved.cameraMapInfos)
        QVERIFY2(expectedIds.contains(record.id), qPrintable(record.id));
    if (change == QLatin1String("open")) {
        QCOMPARE(saved.zoomLevel, QStringLiteral("16"));
        for (int i = 0; i < others.size(); ++i) {
            const CameraMapInfo *record = recordOf(saved, others[i].id);
            QVERIFY(record);
            // Compared as text, without a tolerance: with no page to ask, the places must come out
            // just as they were read from the file.
            QCOMPARE(record->cameraCenterPointX, otherState.cameraMapInfos[i].cameraCenterPointX);
        }
    }

    // Drawn again where the program left it.
    QVERIFY(MapFixture::waitUntil(showsOnlyTheNewContent));
    const QVariantMap shown = MapFixture::snapshot(view);
    QVERIFY(near(shown.value(QStringLiteral("lng")), expectedLng) && near(shown.value(QStringLiteral("lat")), expectedLat));
}

// A change of the user's on the map and the page lost at once: the page
// comes back as the user left it and the next save writes it.
void TstMapSession::userChangeThenLoss_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("camera moved") << "move";
    QTest::newRow("camera turned by its handle") << "handle";
    QTest::newRow("camera turned by the buttons") << "buttons";
    QTest::newRow("map moved") << "pan";
    QTest::newRow("display mode switched") << "mode";
}

void TstMapSession::userChangeThenLoss()
{
    QFETCH(QString, change);
    Session session;
    session.open();
    QVERIFY(session.ready());
    WebMap *map = session.map;
    QWebEngineView *view = map->view();
    const QString id = session.groups[1].id;
    // A single arg call fills both places of %1. The script leaves the picked camera in c, which
    // the parts added for the single rows go on to use.
    const QString pick = QStringLiteral("QuorvelMap.page.pick(%1); QuorvelMap.page.flushDrawing(); "
                                        "var c = QuorvelMap.page.cameras.get(%1);").arg(jsonText(id));

    // The user works on the map page, shown.
    session.tool.findChild<ProductSelectWidget *>()->onMapBtnClicked();
    QVERIFY(MapFixture::waitUntil([&] {
        return MapFixture::evaluate(view, QStringLiteral("QuorvelMap.page.map.getSize().x")).toInt() == view->width();
    }));
    if (change == QLatin1String("move")) {
        // Leaflet's setLatLng moves the marker without any drag events, so the three are fired by
        // hand to make the page treat it as a user's drag. The script ends in true so that its
        // result is a plain value and not a Leaflet object.
        MapFixture::evaluate(view, pick + QStringLiteral(
            "c.marker.setLatLng(L.latLng(c.latlng.lat + 0.0004, c.latlng.lng + 0.0006));"
            "c.marker.fire('dragstart'); c.marker.fire('drag'); c.marker.fire('dragend'); true"));
    } else if (change == QLatin1String("handle")) {
        // Turns the camera from 80 to 200 degrees; the dragend on the handle then stands for the
        // user letting go.
        MapFixture::evaluate(view, pick + QStringLiteral(
            "QuorvelMap.page.rotate(c, 200); QuorvelMap.page.rotateHandle.fire('dragend'); true"));
    } else if (change == QLatin1String("buttons")) {
        // The buttons act on the host's current camera, so it is set to the one whose turn is
        // compared.
        session.host->findCamera(id);
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(session.host->findChild<QToolButton *>(QStringLiteral("m_addRotateAngle")), Qt::LeftButton);
    } else if (change == QLatin1String("pan")) {
        MapFixture::evaluate(view, QStringLiteral("QuorvelMap.page.map.panBy([150, -60], { animate: false }); true"));
    } else {
        MapFixture::evaluate(view, QStringLiteral("document.querySelectorAll('.qv-mode-button')[1].click(); true"));
    }
    // The snapshots are taken after the change and before the kill, so they hold what the user
    // last saw. Nothing is saved or waited for in between, as the loss is meant to follow at once.
    const QVariantMap before = MapFixture::snapshot(view);
    const QVariantMap camera = pageCamera(view, id);
    QCOMPARE(killRenderer(view) > 0, true);

    // The reload count is asked first, because the dead page can still count as loaded for a
    // moment.
    QVERIFY(MapFixture::waitUntil([&] {
        return map->reloads() > 0 && map->isLoaded() && MapFixture::waitForPage(view, 2000)
               && MapFixture::snapshotCameraIds(view).size() == 3;
    }));
    const QVariantMap after = MapFixture::snapshot(view);
    const QVariantMap cameraAfter = pageCamera(view, id);
    // A camera picked on the map is found by the program, which may bring
    // it into view: a pan of the program's, which leaves the saved view.
    const bool viewChanged = change == QLatin1String("pan") || change == QLatin1String("mode");
    if (viewChanged) {
        QVERIFY(near(after.value(QStringLiteral("lng")), before.value(QStringLiteral("lng")).toDouble()));
        QVERIFY(near(after.value(QStringLiteral("lat")), before.value(QStringLiteral("lat")).toDouble()));
    }
    QCOMPARE(after.value(QStringLiteral("zoom")), before.value(QStringLiteral("zoom")));
    QCOMPARE(after.value(QStringLiteral("mode")), before.value(QStringLiteral("mode")));
    QVERIFY(near(cameraAfter.value(QStringLiteral("lng")), camera.value(QStringLiteral("lng")).toDouble()));
    QVERIFY(near(cameraAfter.value(QStringLiteral("lat")), camera.value(QStringLiteral("lat")).toDouble()));
    QVERIFY(near(cameraAfter.value(QStringLiteral("rotation")), camera.value(QStringLiteral("rotation")).toDouble(), 0.01));

    session.tool.onSaveFile();
    QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join('\n')));
    const MapInformationStruct saved = savedState(session.path);
    if (viewChanged)
        QVERIFY(near(saved.centerPointX, before.value(QStringLiteral("lng")).toDouble()));
    // The opened file had the mode as "0", but a save writes it as a word: page mode "1" becomes
    // SatelliteMap, anything else Common.
    QCOMPARE(saved.showMode, before.value(QStringLiteral("mode")).toString() == QLatin1String("1")
                                 ? QStringLiteral("SatelliteMap") : QStringLiteral("Common"));
    const CameraMapInfo *record = recordOf(saved, id);
    QVERIFY(record);
    QVERIFY(near(record->cameraCenterPointX, camera.value(QStringLiteral("lng")).toDouble()));
    QVERIFY(near(record->cameraCenterPointY, camera.value(QStringLiteral("lat")).toDouble()));
    QVERIFY(near(record->rotationAngle, camera.value(QStringLiteral("rotation")).toDouble(), 0.01));
}

// The camera picked in the list, and after a second loss the next one, is
// drawn again with its own number, kind, size and turn, as every other.
void TstMapSession::numbersAfterLoss()
{
    // The third camera is of the other kind, so a redraw that gave all cameras the kind of the
    // current one would show.
    Session session(nullptr, threeGroups(2));
    session.open();
    QVERIFY(session.ready());
    QWebEngineView *view = session.map->view();
    auto *listView = session.tool.findChild<CameraListWidget *>()->findChild<QAbstractItemView *>(
        QStringLiteral("cameraListView"));
    QVERIFY(listView);

    // The second pass starts on a page that has been drawn again once, so what the first recovery
    // left behind is tested too.
    for (const int row : {1, 2}) {
        const QModelIndex index = listView->model()->index(row, 0);
        QTest::mouseClick(listView->viewport(), Qt::LeftButton, {}, listView->visualRect(index).center());
        // Waits until the click has reached the host; a loss before that would test the previous
        // camera.
        QVERIFY(MapFixture::waitUntil([&] { return session.host->currentCameraId() == session.groups[row].id; }));
        const QVariantList before = MapFixture::snapshot(view).value(QStringLiteral("cameras")).toList();
        const int document = session.document();
        QVERIFY(killRenderer(view) > 0);
        QVERIFY(MapFixture::waitUntil([&] {
            return session.map->isLoaded() && MapFixture::waitForPage(view, 2000) && session.document() > document
                   && MapFixture::snapshotCameraIds(view).size() == 3;
        }));
        const QVariantList after = MapFixture::snapshot(view).value(QStringLiteral("cameras")).toList();
        QCOMPARE(after.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const QVariantMap was = before.at(i).toMap();
            const QVariantMap is = after.at(i).toMap();
            QCOMPARE(is.value(QStringLiteral("id")), was.value(QStringLiteral("id")));
            // Held against the number each camera was given, 1 to 3, not only against the earlier
            // snapshot, so a number that was wrong from the start fails as well.
            QCOMPARE(is.value(QStringLiteral("groupNo")).toString(), QString::number(i + 1));
            for (const char *key : {"shape", "depth", "width", "rotation"})
                QCOMPARE(is.value(QLatin1String(key)), was.value(QLatin1String(key)));
        }
    }
}

// The page lost twelve times in a row, each time as its renderer starts: the
// map pane says so meanwhile, a save says the map is not loaded and keeps
// every position, and the map comes back with every camera, also one added
// while it was away, whose place the next save writes.
void TstMapSession::manyLossesThenBack()
{
    Session session;
    session.open();
    QVERIFY(session.ready());
    WebMap *map = session.map;
    QWebEngineView *view = map->view();
    auto *notice = map->findChild<MapPageNotice *>();
    QVERIFY(notice);
    // isVisible would be false just because the map page is not the one shown. isVisibleTo asks
    // whether the notice would show if the map did.
    QVERIFY(!notice->isVisibleTo(map));
    int ended = 0;
    QObject::connect(view->page(), &QWebEnginePage::renderProcessTerminated, view, [&ended] { ++ended; });

    qint64 last = 0;
    for (int loss = 1; loss <= 12; ++loss) {
        qint64 pid = 0;
        // Waits for a process id that is neither 0 nor the one just killed, and the kill follows
        // at once, so each new renderer dies as it starts.
        QVERIFY(MapFixture::waitUntil([&] {
            pid = view->page()->renderProcessPid();
            return pid > 0 && pid != last;
        }));
        QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
        last = pid;
        // Exactly one more end for each kill: a renderer that ended by itself would push the count
        // past loss and fail here.
        QVERIFY(MapFixture::waitUntil([&] { return ended == loss; }));
        QVERIFY(!map->isLoaded());
        QVERIFY(notice->isVisibleTo(map));
        if (loss == 1) {
            // Added while the map is away, then saved.
            session.tool.findChild<VexmarWidget *>()->onAddCamera();
            session.tool.onSaveFile();
            QCOMPARE(m_dialogs.messages.filter(QStringLiteral("The map is not loaded")).size(), 1);
            QVERIFY(!session.tool.findChild<MapWidget *>()->isSaved());
            const MapInformationStruct saved = savedState(session.path);
            // Built from the three opened cameras, so the added one, whose place is not known yet,
            // is left out of the comparison.
            const MapInformationStruct opened = mapState(session.groups);
            for (const CameraMapInfo &place : opened.cameraMapInfos) {
                const CameraMapInfo *record = recordOf(saved, place.id);
                QVERIFY(record);
                QCOMPARE(record->cameraCenterPointX, place.cameraCenterPointX);
                QCOMPARE(record->rotationAngle, place.rotationAngle);
            }
        }
        // Tried again now rather than when the next attempt is due (up
        // to 10 s apart by now); the last time by showing the map page.
        const int reloads = map->reloads();
        // Losses 1 to 11 are followed by a click on the notice's button, the twelfth by showing
        // the map page.
        if (loss < 12)
            QTest::mouseClick(notice->retryButton(), Qt::LeftButton);
        else
            session.tool.findChild<ProductSelectWidget *>()->onMapBtnClicked();
        // No wait in between: the reload must start within the click itself, and only once.
        QCOMPARE(map->reloads(), reloads + 1);
    }

    QVERIFY(MapFixture::waitUntil([&] {
        return map->isLoaded() && MapFixture::waitForPage(view, 2000) && MapFixture::snapshotCameraIds(view).size() == 4;
    }));
    QVERIFY(!notice->isVisibleTo(map));
    const QString added = MapFixture::snapshotCameraIds(view).value(3);
    // The message about the map not being loaded, from the save during the first loss, is still
    // recorded and would fail the check below.
    m_dialogs.clear();
    session.tool.onSaveFile();
    QVERIFY2(m_dialogs.messages.isEmpty(), qPrintable(m_dialogs.messages.join('\n')));
    QVERIFY(session.tool.findChild<MapWidget *>()->isSaved());
    const MapInformationStruct saved = savedState(session.path);
    const CameraMapInfo *record = recordOf(saved, added);
    QVERIFY(record);
    const QVariantMap shown = pageCamera(view, added);
    QVERIFY(near(record->cameraCenterPointX, shown.value(QStringLiteral("lng")).toDouble()));
    QVERIFY(near(record->cameraCenterPointY, shown.value(QStringLiteral("lat")).toDouble()));
    // Rules out that the camera was saved at zero and also read as zero from a page that lacks it.
    QVERIFY(record->cameraCenterPointX.toDouble() != 0.0);
}

// Makes a QApplication, which widgets need, and runs the slots in their declared order. The class
// is declared in a source file, so the code moc generates for it has to be included after it.
QTEST_MAIN(TstMapSession)
#include "tst_mapsession.moc"
