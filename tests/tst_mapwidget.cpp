// The exported map widget on the real map pages: the map "Setup.xml" names,
// cameras of every kind as sectors or circles, the rotate buttons, restoring
// a project's map before and after the page has loaded, and reading the map
// state for saving when the page does not answer.

#include "BaiduMap.h"
#include "GoogleMap.h"
#include "MapFixture.h"
#include "MapShowWidget.h"
#include "OwnTime.h"
#include "MapWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QToolButton>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

using Calls = QList<QStringList>;

namespace {

// Fields not set here keep their defaults. With the default 10 m and 90 degrees the view is 2 * 10
// * tan(45) = 20 m wide and 10 m deep, which is where the pixel sizes expected further down come
// from.
CameraAndLensGroup makeGroup(const QString &id, int groupNo, int shapeId, bool fullView,
                             float distance = 10.0f, float fov = 90.0f)
{
    CameraAndLensGroup group;
    group.id = id;
    group.groupNo = groupNo;
    group.cameraItem.shapeId = shapeId;
    group.cameraItem.viewType = fullView;
    group.fieldOfViewParameter.objectDistance = distance;
    group.lensItem.customizedHorizontalFov = fov;
    return group;
}

// Every value is text, as in the saved state. A shape of "0" stands for a sector and "1" for a
// circle; the default makes a sector.
CameraMapInfo record(const QString &id, const QString &x, const QString &y,
                     const QString &rotation, const QString &shape = QStringLiteral("0"))
{
    CameraMapInfo info;
    info.id = id;
    info.cameraCenterPointX = x;
    info.cameraCenterPointY = y;
    info.rotationAngle = rotation;
    info.viewShape = shape;
    return info;
}

// A project's map state as the project reader hands it over.
MapInformationStruct projectState()
{
    MapInformationStruct info;
    // Map type and show mode are words when a project is opened, but mapInfoStruct() returns them
    // as number codes, for example "Baidu" comes back as "0".
    info.mapType = "Baidu";
    info.showMode = "Common";
    info.zoomLevel = "17";
    info.centerPointX = "120.15";
    info.centerPointY = "30.28";
    // The middle record's identifier matches no group of projectGroups(), so the restore tests
    // also cover a group without a record and a record without a group.
    info.cameraMapInfos = {record("g1", "120.151", "30.281", "40"), record("other", "120.152", "30.282", "50"),
                           record("g3", "120.153", "30.283", "0", "1")};
    return info;
}

// Goes with projectState(): g1 and g3 have a record there, g2 has none. g3 is the full-view one,
// in step with its record's shape "1".
QVector<CameraAndLensGroup> projectGroups()
{
    return {makeGroup("g1", 1, 1, false), makeGroup("g2", 2, 2, false),
            makeGroup("g3", 3, 3, true)};
}

// Returns the first match. An unknown identifier gives a default record, so callers can test for
// absence by its empty id.
CameraMapInfo recordOf(const MapInformationStruct &state, const QString &id)
{
    for (const CameraMapInfo &record : state.cameraMapInfos) {
        if (record.id == id)
            return record;
    }
    return CameraMapInfo();
}

// Takes a fresh snapshot of the page on each call, so the result does not follow later changes. A
// camera the page does not have gives an empty map, whose values read as an empty string or 0.
QVariantMap pageCamera(QWebEngineView *view, const QString &id)
{
    for (const QVariant &camera : MapFixture::snapshot(view).value("cameras").toList()) {
        if (camera.toMap().value("id").toString() == id)
            return camera.toMap();
    }
    return QVariantMap();
}

} // namespace

// QtTest runs the private slots in the order they are declared and feeds each test that has a
// "_data" partner one row at a time. Each test builds its own widget, so no camera or selection
// passes from one to the next; only the program folder is shared.
class TstMapWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void setupChoice_data();
    void setupChoice();
    void cameraKinds_data();
    void cameraKinds();
    void switchingFullView();
    void importBeforeLoad();
    void importAfterLoad();
    void rotateButtons();
    void roundTrip();
    void unansweredReadKeepsKnownState();
    void refusedReadBatchKeepsKnownState_data();
    void refusedReadBatchKeepsKnownState();
    void unreportedCameraKeepsItsPosition();
    void screenshotWithoutControls();

private:
    // The caller owns the result, and its page may still be loading; the tests of an early import
    // depend on that.
    std::unique_ptr<MapWidget> createWidget();
    std::unique_ptr<MapWidget> createLoadedWidget();
    static WebMap *mapOf(MapWidget *widget) { return widget->findChild<WebMap *>(); }
    static QWebEngineView *viewOf(MapWidget *widget) { return mapOf(widget)->view(); }
    static void click(MapWidget *widget, const char *button);

    // Filled once in initTestCase() and activated again for each widget. setupChoice() uses
    // folders of its own, as it needs a different "Setup.xml" for each row.
    MapFixture::ProgramFolder m_folder;
};

// The folder has to be active before the widget is constructed, because the map is chosen from
// "Setup.xml" during construction. It is activated every time since setupChoice() leaves another
// folder active.
std::unique_ptr<MapWidget> TstMapWidget::createWidget()
{
    m_folder.activate();
    std::unique_ptr<MapWidget> widget(new MapWidget(nullptr));
    widget->resize(900, 600);
    widget->show();
    return widget;
}

// Gives null when the map or its page does not come up; QVERIFY cannot be used here because it
// returns without a value, so each caller checks the pointer. Recording starts only after the
// load, so a test begins with an empty call list.
std::unique_ptr<MapWidget> TstMapWidget::createLoadedWidget()
{
    std::unique_ptr<MapWidget> widget = createWidget();
    WebMap *map = mapOf(widget.get());
    if (!map || !MapFixture::waitUntil([&] { return map->isLoaded(); })
        || !MapFixture::waitForPage(map->view()))
        return nullptr;
    MapFixture::recordCalls(map->view());
    return widget;
}

// Finds the button by its object name and sends a real mouse click. A missing button fails the
// test, but QVERIFY leaves only this helper, so the calling test still runs on.
void TstMapWidget::click(MapWidget *widget, const char *button)
{
    auto *tool = widget->findChild<QToolButton *>(QString::fromLatin1(button));
    QVERIFY(tool);
    QTest::mouseClick(tool, Qt::LeftButton);
}

// Runs before the other tests, and a failure here keeps them from running. The value "1" selects
// the Baidu map, on which the expected pixel sizes and calls of the later tests are based.
void TstMapWidget::initTestCase()
{
    QVERIFY(m_folder.copyMapPages());
    QVERIFY(m_folder.writeSetup("1"));
}

void TstMapWidget::setupChoice_data()
{
    QTest::addColumn<QByteArray>("setup");  // empty: no file
    QTest::addColumn<QString>("map");
    const QByteArray setup = "<?xml version=\"1.0\"?><Setup><Map><Value>%1</Value></Map>"
                             "<Translator><Value>1</Value></Translator></Setup>";
    // QByteArray::replace() changes its object, so each row works on a copy of the constant
    // template.
    QTest::newRow("0 Google") << QByteArray(setup).replace("%1", "0") << "Google";
    QTest::newRow("1 Baidu") << QByteArray(setup).replace("%1", "1") << "Baidu";
    QTest::newRow("2 none") << QByteArray(setup).replace("%1", "2") << "";
    // No element here is called Map or Value, yet the 0 is taken: what counts is the first value
    // inside the first child of the root.
    QTest::newRow("by position, not name") << QByteArray("<Setup><Other><X>0</X></Other></Setup>") << "Google";
    QTest::newRow("empty value") << QByteArray(setup).replace("%1", "") << "";
    // The 1 can still be read before the cut, but a file that is not well formed must not select a
    // map.
    QTest::newRow("damaged") << QByteArray("<Setup><Map><Value>1</Va") << "";
    QTest::newRow("missing") << QByteArray() << "";
}

void TstMapWidget::setupChoice()
{
    QFETCH(QByteArray, setup);
    QFETCH(QString, map);
    // Declared before the widget, so it is destroyed after it and the pages stay in place for the
    // widget's whole life.
    MapFixture::ProgramFolder folder;
    QVERIFY(folder.copyMapPages());
    if (!setup.isEmpty())
        QVERIFY(folder.writeFile("Setup.xml", setup));
    folder.activate();
    std::unique_ptr<MapWidget> widget(new MapWidget(nullptr));
    widget->resize(400, 300);

    // Checked in both directions: the named map exists and the other one does not. For an empty
    // name both must be absent.
    QCOMPARE(widget->findChild<BaiduMap *>() != nullptr, map == "Baidu");
    QCOMPARE(widget->findChild<GoogleMap *>() != nullptr, map == "Google");
    QVERIFY(widget->isSaved());

    if (!map.isEmpty()) {
        // Only the map that exists can be switched to; that marks it changed.
        const bool baidu = map == "Baidu";
        // The slot is called by name. Asking for the map that was not created changes nothing, so
        // the widget still counts as saved.
        QMetaObject::invokeMethod(widget.get(), "onMapTypeChanged",
                                  Q_ARG(MapTypeSwitch, baidu ? SwitchToGoogle : SwitchToBaidu));
        QVERIFY(widget->isSaved());
        QMetaObject::invokeMethod(widget.get(), "onMapTypeChanged",
                                  Q_ARG(MapTypeSwitch, baidu ? SwitchToBaidu : SwitchToGoogle));
        QVERIFY(!widget->isSaved());
        // The QPointer turns null when the view is destroyed, which makes the ownership visible
        // after the reset.
        QPointer<QWebEngineView> view = viewOf(widget.get());
        widget.reset();
        QVERIFY(!view);  // the views go with the widget
        return;
    }

    // Without a map everything completes at once and harmlessly, and saving
    // keeps the state the project was opened with.
    // The main thread's own time: a busy machine's delays are not waits.
    OwnTime timer;
    timer.start();
    // From here on there is no map. Each public call is made once, including the rotate buttons,
    // which exist even without a map.
    const CameraAndLensGroup group = makeGroup("g1", 1, 1, false);
    widget->onAddCamera(group);
    widget->onCamerasChanged(group);
    widget->onFindCamera(group);
    widget->onSearchAdress("30.2, 120.1");
    widget->onDeleteCamera("g1");
    widget->onMapTypeChanged(SwitchToBaidu);
    widget->onMapTypeChanged(SwitchToGoogle);
    widget->onGetMapAndCameraInfo();
    click(widget.get(), "m_addRotateAngle");
    click(widget.get(), "m_reduceRotateAngle");
    // Without a map there is nothing to save, so the request to mark the widget as changed has no
    // effect.
    widget->setIsSaved(false);
    QVERIFY(widget->isSaved());
    widget->clearCameras();
    MapInformationStruct opened = projectState();
    opened.mapType = "Google";
    opened.showMode = "SatelliteMap";
    widget->importCameraAndGroups(projectGroups(), opened);
    // An import waits only for a page to load. With no page it is finished at once, and its state
    // is kept for saving.
    QVERIFY(!widget->isImportPending());
    // Starts as false so that the check below proves the call has set it.
    bool complete = false;
    const MapInformationStruct saved = widget->mapInfoStruct(&complete);
    QVERIFY(complete);
    QCOMPARE(saved.mapType, QString("1"));   // saved again as "Google"
    QCOMPARE(saved.showMode, QString("1"));  // and "SatelliteMap"
    QCOMPARE(saved.centerPointX, QString("120.15"));
    QCOMPARE(saved.cameraMapInfos[0].id, QString("g1"));
    QCOMPARE(saved.cameraMapInfos[0].cameraCenterPointX, QString("120.151"));
    QCOMPARE(saved.cameraMapInfos[2].cameraCenterPointY, QString("30.283"));
    QVERIFY(!widget->mapScreenshot().isNull());
    QVERIFY(timer.elapsedMs() < WebMap::WaitTimeoutMs);  // not one wait for a page
}

void TstMapWidget::cameraKinds_data()
{
    QTest::addColumn<int>("shapeId");
    QTest::addColumn<bool>("fullView");
    QTest::addColumn<QStringList>("call");
    // 10 m at 90 degrees: 20 m wide, 10 m deep; on the Baidu map at zoom 17
    // (1.73 m a pixel) 11.5607 and 5.78035 pixels.
    const QStringList sector{"addCamera", "id", "7", "11.5607", "5.78035", "0", "0", "0"};
    // A circle has no width, only the radius at the end. The zeros stand where importCircleCamera
    // carries a position; in the sector call they stand where importCamera carries position and
    // rotation.
    const QStringList circle{"addCircleViewCamera", "id", "7", "0", "0", "5.78035"};
    // Only the full-view flag decides between sector and circle, not the shape number: shape 6
    // occurs below once as each.
    QTest::newRow("common") << 1 << false << sector;
    QTest::newRow("bolt") << 2 << false << sector;
    QTest::newRow("fish-eye") << 3 << true << circle;
    QTest::newRow("eagle-eye") << 4 << false << sector;
    QTest::newRow("thermal") << 5 << false << sector;
    QTest::newRow("dome") << 6 << false << sector;
    QTest::newRow("full-view dome") << 6 << true << circle;
}

void TstMapWidget::cameraKinds()
{
    QFETCH(int, shapeId);
    QFETCH(bool, fullView);
    QFETCH(QStringList, call);
    const auto widget = createLoadedWidget();
    QVERIFY(widget);
    widget->onAddCamera(makeGroup("id", 7, shapeId, fullView));
    const Calls received = MapFixture::calls(viewOf(widget.get()));
    // The first camera brings a setIcon call ahead of its own, so exactly two calls are expected,
    // in this order.
    QCOMPARE(received.size(), 2);
    QCOMPARE(received.at(0).value(0), QString("setIcon"));
    QCOMPARE(received.at(1), call);
    // The call alone does not show that the page acted on it, so the drawn shape is read back as
    // well.
    QCOMPARE(pageCamera(viewOf(widget.get()), "id").value("shape").toString(),
             QString(fullView ? "circle" : "sector"));
}

void TstMapWidget::switchingFullView()
{
    const auto widget = createLoadedWidget();
    QVERIFY(widget);
    QWebEngineView *view = viewOf(widget.get());
    // Shape 6 is the dome, which can be either a sector or a circle, so the same camera can be
    // switched both ways.
    CameraAndLensGroup group = makeGroup("g", 1, 6, false);
    widget->onAddCamera(group);
    group.cameraItem.viewType = true;
    widget->onCamerasChanged(group);
    // The same change again: the first call swaps the sector for a circle, the second finds a
    // circle already there and only updates its radius.
    widget->onCamerasChanged(group);
    group.cameraItem.viewType = false;
    widget->onCamerasChanged(group);
    // A group never placed (the input panel's start-up group) is only updated.
    CameraAndLensGroup startUp = makeGroup("start", 0, 1, true);
    widget->onCamerasChanged(startUp);
    widget->onCamerasChanged(startUp);
    widget->onDeleteCamera("start");
    widget->onDeleteCamera("g");
    // A switch deletes and recreates the item, while a change without a switch sends parameters
    // only. The group "start" was never added, so even its first full-view change must not create
    // an item.
    const Calls expected{
        {"addCamera", "g", "1", "11.5607", "5.78035", "0", "0", "0"},
        {"deleteAndCreatNewCircleItem", "g", "5.78035"},
        {"circleCameraParamChanged", "g", "5.78035"},
        {"deleteAndCreatNewCustomItem", "g", "11.5607", "5.78035"},
        {"circleCameraParamChanged", "start", "5.78035"},
        {"circleCameraParamChanged", "start", "5.78035"},
        {"deleteCamera", "start"},
        {"deleteCamera", "g"},
    };
    Calls received = MapFixture::calls(view);
    received.removeFirst();  // setIcon
    QCOMPARE(received, expected);
    // Also shows that the parameter updates for "start" put nothing on the page, as its deletion
    // came before that of "g".
    QVERIFY(MapFixture::snapshotCameraIds(view).isEmpty());
}

void TstMapWidget::importBeforeLoad()
{
    // A new project drops an import that still waits for the page.
    {
        // A widget of its own, gone at the end of the block, so the dropped import cannot affect
        // the one tested below.
        const auto widget = createWidget();
        widget->importCameraAndGroups(projectGroups(), projectState());
        QVERIFY(widget->isImportPending());
        widget->clearCameras();
        QVERIFY(!widget->isImportPending());
    }

    const auto widget = createWidget();
    WebMap *map = mapOf(widget.get());
    // Nothing has run the event loop long enough for the load to finish. If this fails, the rest
    // would test an import after the load instead.
    QVERIFY(!map->isLoaded());
    widget->importCameraAndGroups(projectGroups(), projectState());
    QVERIFY(widget->isImportPending());
    widget->onImportInfo(false);  // a failed load restores nothing
    QVERIFY(widget->isImportPending());

    QVERIFY(MapFixture::waitUntil([&] { return map->isLoaded(); }));
    // The import has to be done by the time the map reports itself loaded, with no further wait in
    // between.
    QVERIFY(!widget->isImportPending());
    QVERIFY(MapFixture::waitForPage(map->view()));
    // The second group's identifier differs from the second record's: it stays off the map.
    QCOMPARE(MapFixture::snapshotCameraIds(map->view()), QStringList({"g1", "g3"}));
    const QVariantMap g1 = pageCamera(map->view(), "g1");
    // The map takes the X value as longitude and the Y value as latitude.
    QCOMPARE(g1.value("lng").toDouble(), 120.151);
    QCOMPARE(g1.value("lat").toDouble(), 30.281);
    QCOMPARE(g1.value("rotation").toDouble(), 40.0);
    QCOMPARE(pageCamera(map->view(), "g3").value("shape").toString(), QString("circle"));
    const QVariantMap page = MapFixture::snapshot(map->view());
    QCOMPARE(page.value("lng").toDouble(), 120.15);
    QCOMPARE(page.value("zoom").toInt(), 17);
    // Drawn from the calls kept for the load: nothing waited for the page.
    QCOMPARE(map->waitsRun(), 0);

    // A page that loads anew (a reload) is drawn again, each camera once.
    MapFixture::evaluate(map->view(), "window.before = true");
    // The marker set on the old page's window does not survive a reload. Without it the wait could
    // end at once on the old page, which also shows two cameras.
    map->view()->reload();
    QVERIFY(MapFixture::waitUntil([&] {
        return !MapFixture::evaluate(map->view(), "!!window.before").toBool()
               && MapFixture::snapshotCameraIds(map->view()).size() == 2;
    }));
    QCOMPARE(MapFixture::snapshotCameraIds(map->view()), QStringList({"g1", "g3"}));
    const QVariantMap again = pageCamera(map->view(), "g1");
    QCOMPARE(again.value("lng").toDouble(), 120.151);
    QCOMPARE(again.value("rotation").toDouble(), 40.0);
    QCOMPARE(MapFixture::snapshot(map->view()).value("lng").toDouble(), 120.15);
    QVERIFY(map->isLoaded());
}

void TstMapWidget::importAfterLoad()
{
    const auto widget = createLoadedWidget();
    QVERIFY(widget);
    QWebEngineView *view = viewOf(widget.get());
    // A camera from before the import, which must disappear when the project's own cameras arrive.
    widget->onAddCamera(makeGroup("old", 9, 1, false));
    // Drops the calls made for "old", so that the list compared below holds the import alone.
    MapFixture::clearCalls(view);

    widget->importCameraAndGroups(projectGroups(), projectState());
    QVERIFY(!widget->isImportPending());
    // The order matters: clearing comes first so that it cannot remove restored cameras, and the
    // view is set before the cameras are placed. The last "0" of setMapInfo is the code for
    // "Common". g2 has no record and therefore no call.
    const Calls expected{
        {"clearCameras"},
        {"setMapInfo", "120.15", "30.28", "17", "0"},
        {"setMapInfo", "120.15", "30.28", "17", "0"},
        {"importCamera", "g1", "1", "11.5607", "5.78035", "120.151", "30.281", "40"},
        {"importCircleCamera", "g3", "3", "120.153", "30.283", "5.78035"},
    };
    QCOMPARE(MapFixture::calls(view), expected);
    QCOMPARE(MapFixture::snapshotCameraIds(view), QStringList({"g1", "g3"}));

    // A restored camera switches between sector and circle like an added one.
    MapFixture::clearCalls(view);
    CameraAndLensGroup g1 = projectGroups().at(0);
    g1.cameraItem.viewType = true;
    widget->onCamerasChanged(g1);
    // A single call is enough, which shows that the import also recorded g1 as a placed sector.
    // Otherwise only its parameters would be sent, as for a group never added.
    QCOMPARE(MapFixture::calls(view), Calls({{"deleteAndCreatNewCircleItem", "g1", "5.78035"}}));
}

void TstMapWidget::rotateButtons()
{
    const auto widget = createLoadedWidget();
    QVERIFY(widget);
    QWebEngineView *view = viewOf(widget.get());
    QSignalSpy selected(widget.get(), SIGNAL(signalSelectedCameraChanged(QString)));

    click(widget.get(), "m_addRotateAngle");
    click(widget.get(), "m_reduceRotateAngle");
    // No camera has been added, changed or picked yet, so the buttons have no target.
    QVERIFY(MapFixture::calls(view).isEmpty());

    // The start-up group reaches the map as a change: the buttons turn it.
    widget->onCamerasChanged(makeGroup("start", 0, 1, false));
    MapFixture::clearCalls(view);
    click(widget.get(), "m_addRotateAngle");
    click(widget.get(), "m_reduceRotateAngle");
    QCOMPARE(MapFixture::calls(view),
             Calls({{"modifyRotation", "start", "1"}, {"modifyRotation", "start", "0"}}));

    // A camera picked on the page becomes the one the buttons turn.
    widget->onAddCamera(makeGroup("a", 1, 1, false));
    widget->onAddCamera(makeGroup("b", 2, 1, false));
    // Calls the bridge as the page does when a camera is picked. The answer reaches the widget
    // through the event loop, so the signal has to be waited for.
    MapFixture::evaluate(view, "QuorvelMap.page.bridge.onGetCameraID('a')");
    QVERIFY(MapFixture::waitUntil([&] { return selected.count() == 1; }, 5000));
    QCOMPARE(selected.at(0).at(0).toString(), QString("a"));
    const double before = pageCamera(view, "a").value("rotation").toDouble();
    click(widget.get(), "m_addRotateAngle");
    click(widget.get(), "m_addRotateAngle");
    const double after = pageCamera(view, "a").value("rotation").toDouble();
    // Adding lowers the page's angle by 5 degrees a click. The 360 and the remainder take care of
    // the wrap: from 0 to 350 gives 0 - 350 + 360 = 10, and from 0 to -10 gives 370, again 10.
    QCOMPARE(std::fmod(before - after + 360.0, 360.0), 10.0);
    // b was added last, but the pick on the page decides, so b must not have turned.
    QCOMPARE(pageCamera(view, "b").value("rotation").toDouble(), 0.0);

    // Once that camera is gone the buttons send nothing.
    widget->onDeleteCamera("a");
    MapFixture::clearCalls(view);
    click(widget.get(), "m_addRotateAngle");
    click(widget.get(), "m_reduceRotateAngle");
    QVERIFY(MapFixture::calls(view).isEmpty());

    // Nor after the list is cleared.
    widget->onCamerasChanged(makeGroup("b", 2, 1, false));
    // The change just before gave the buttons a target again, as it did for "start", so the
    // silence checked below comes from clearing.
    widget->clearCameras();
    MapFixture::clearCalls(view);
    click(widget.get(), "m_reduceRotateAngle");
    QVERIFY(MapFixture::calls(view).isEmpty());
}

void TstMapWidget::roundTrip()
{
    // Two sectors of different size and one circle, so that a mix-up of records or shapes between
    // saving and opening would show.
    const QVector<CameraAndLensGroup> groups{makeGroup("r1", 1, 1, false),
                                             makeGroup("r2", 2, 5, false, 30.0f, 40.0f),
                                             makeGroup("r3", 3, 3, true, 5.0f, 180.0f)};
    // Declared outside the block because it has to outlive the first widget; the second one starts
    // with nothing but this state.
    MapInformationStruct saved;
    {
        const auto widget = createLoadedWidget();
        QVERIFY(widget);
        for (const CameraAndLensGroup &group : groups)
            widget->onAddCamera(group);
        // Turn r2 with the buttons after picking it.
        QSignalSpy selected(widget.get(), SIGNAL(signalSelectedCameraChanged(QString)));
        MapFixture::evaluate(viewOf(widget.get()), "QuorvelMap.page.bridge.onGetCameraID('r2')");
        QVERIFY(MapFixture::waitUntil([&] { return selected.count() == 1; }, 5000));
        // Each click on the reduce button raises the page's angle by 5 degrees, so three clicks
        // take r2 from 0 to the 15 checked below.
        click(widget.get(), "m_reduceRotateAngle");
        click(widget.get(), "m_reduceRotateAngle");
        click(widget.get(), "m_reduceRotateAngle");

        bool complete = false;
        saved = widget->mapInfoStruct(&complete);
        QVERIFY(complete);
        QCOMPARE(saved.mapType, QString("0"));
        const QPixmap picture = widget->mapScreenshot();
        QCOMPARE(picture.size(), widget->size());
    }
    // The records follow the order in which the cameras were added, and the loop at the end
    // compares them by index.
    QCOMPARE(saved.cameraMapInfos[0].id, QString("r1"));
    QCOMPARE(saved.cameraMapInfos[1].id, QString("r2"));
    QCOMPARE(saved.cameraMapInfos[2].id, QString("r3"));
    QCOMPARE(saved.cameraMapInfos[1].rotationAngle.toDouble(), 15.0);
    QCOMPARE(saved.cameraMapInfos[2].viewShape, QString("1"));

    // As the project file hands the state back.
    MapInformationStruct opened = saved;
    // The saved state holds codes, but the import expects the words, so both fields are translated
    // back before it.
    opened.mapType = "Baidu";
    opened.showMode = "Common";
    const auto widget = createWidget();
    widget->importCameraAndGroups(groups, opened);
    WebMap *map = mapOf(widget.get());
    // Reading earlier could return the imported values without the page having drawn them, so both
    // the load and the import must be finished.
    QVERIFY(MapFixture::waitUntil([&] { return map->isLoaded() && !widget->isImportPending(); }));
    QVERIFY(MapFixture::waitForPage(map->view()));
    bool complete = false;
    const MapInformationStruct again = widget->mapInfoStruct(&complete);
    QVERIFY(complete);
    QCOMPARE(again.zoomLevel, saved.zoomLevel);
    QCOMPARE(again.centerPointX.toDouble(), saved.centerPointX.toDouble());
    QCOMPARE(again.centerPointY.toDouble(), saved.centerPointY.toDouble());
    // Both sizes are checked before the loop uses fixed indexes.
    QCOMPARE(again.cameraMapInfos.size(), 3);
    QCOMPARE(saved.cameraMapInfos.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const CameraMapInfo &a = saved.cameraMapInfos[i];
        const CameraMapInfo &b = again.cameraMapInfos[i];
        QCOMPARE(b.id, a.id);
        // Positions and angles are compared as numbers, since the same value may come back written
        // differently.
        QCOMPARE(b.cameraCenterPointX.toDouble(), a.cameraCenterPointX.toDouble());
        QCOMPARE(b.cameraCenterPointY.toDouble(), a.cameraCenterPointY.toDouble());
        QCOMPARE(b.viewShape, a.viewShape);
        QCOMPARE(b.rotationAngle.toDouble(), a.rotationAngle.toDouble());
    }
}

// A camera the page lost (its drawing gone, the program not told) is saved
// at its last known place rather than at none; a deleted one is forgotten.
void TstMapWidget::unreportedCameraKeepsItsPosition()
{
    auto widget = createLoadedWidget();
    QVERIFY(widget);
    QWebEngineView *view = viewOf(widget.get());
    widget->importCameraAndGroups(projectGroups(), projectState());
    QVERIFY(MapFixture::waitUntil([&] { return MapFixture::snapshotCameraIds(view).size() == 2; }, 5000));
    // Calls the page's own function and not the widget's slot, so the widget still believes that
    // g3 is on the map.
    MapFixture::evaluate(view, "deleteCamera('g3')");

    bool complete = false;
    MapInformationStruct saved = widget->mapInfoStruct(&complete);
    QVERIFY(complete);
    // The read itself succeeds and is complete; only the place of g3 comes from what was known
    // before.
    QCOMPARE(recordOf(saved, "g3").cameraCenterPointX, QString("120.153"));
    QCOMPARE(recordOf(saved, "g3").cameraCenterPointY, QString("30.283"));
    QCOMPARE(recordOf(saved, "g1").cameraCenterPointX, QString("120.151"));

    // Deleting through the widget also removes the remembered position. Otherwise g3 would be
    // saved again although the user has removed it.
    widget->onDeleteCamera("g3");
    saved = widget->mapInfoStruct(&complete);
    QVERIFY(complete);
    QVERIFY(recordOf(saved, "g3").id.isEmpty());
    QCOMPARE(recordOf(saved, "g1").rotationAngle, QString("40"));
}

void TstMapWidget::unansweredReadKeepsKnownState()
{
    auto widget = createLoadedWidget();
    QVERIFY(widget);
    QWebEngineView *view = viewOf(widget.get());
    widget->importCameraAndGroups(projectGroups(), projectState());
    // From now on the page is too busy to answer a read in time.
    MapFixture::evaluate(view, "window.getMapAndCameraInfoBatch = function () {"
                               "  var end = Date.now() + 1500; while (Date.now() < end) {} }");
    // Starts as true so that the check below proves the call has reported the missing answer.
    bool complete = true;
    const MapInformationStruct saved = widget->mapInfoStruct(&complete);
    QVERIFY(!complete);
    // The state kept from the import is also returned as codes, just like one read from the page.
    QCOMPARE(saved.mapType, QString("0"));
    QCOMPARE(saved.showMode, QString("0"));
    QCOMPARE(saved.centerPointX, QString("120.15"));
    QCOMPARE(saved.cameraMapInfos[0].id, QString("g1"));
    QCOMPARE(saved.cameraMapInfos[0].cameraCenterPointX, QString("120.151"));
    QCOMPARE(saved.cameraMapInfos[0].rotationAngle, QString("40"));

    // The widget may go while it waits; its views go with it.
    QPointer<QWebEngineView> watchedView(view);
    QPointer<MapWidget> watched(widget.get());
    // Fires while mapInfoStruct() waits, since that wait runs the event loop. The widget is thus
    // destroyed in the middle of its own call.
    QTimer::singleShot(200, [&] { widget.reset(); });
    complete = true;
    // Called through the QPointer, because the unique_ptr is reset during the call. The result is
    // returned by value and stays usable after the widget is gone.
    const MapInformationStruct last = watched->mapInfoStruct(&complete);
    QVERIFY(!watched);
    QVERIFY(!watchedView);
    QVERIFY(!complete);
    QCOMPARE(last.cameraMapInfos[0].id, QString("g1"));
    // Runs the event loop a little longer, so that a late reply meant for the destroyed widget
    // would still arrive within this test.
    MapFixture::wait(100);
}

// Each row is a script expression that is pasted into the page's answer. A sector record has five
// fields, shape, id, X, Y and rotation; a circle record has four, without the rotation.
void TstMapWidget::refusedReadBatchKeepsKnownState_data()
{
    // A script giving the batch the page answers with.
    QTest::addColumn<QString>("batch");
    // The brackets are never closed, so the text cannot be parsed as JSON.
    QTest::newRow("malformed") << "'[[\"0\",\"g1\",\"1\",\"2\"'";
    QTest::newRow("more records than a project holds")
        << "JSON.stringify(Array.from({ length: 10001 }, function (_, i) { return ['1', 'c' + i, '1', '2']; }))";
    // The record is well formed apart from its X value, which is 64 * 1024 + 1 = 65537 characters
    // long.
    QTest::newRow("text longer than a project file's")
        << "JSON.stringify([['0', 'g1', '1'.repeat(64 * 1024 + 1), '30.281', '40']])";
}

void TstMapWidget::refusedReadBatchKeepsKnownState()
{
    QFETCH(QString, batch);
    auto widget = createLoadedWidget();
    QVERIFY(widget);
    QWebEngineView *view = viewOf(widget.get());
    widget->importCameraAndGroups(projectGroups(), projectState());
    MapFixture::evaluate(view, "window.answerRead = window.getMapAndCameraInfoBatch;"
                               "window.getMapAndCameraInfoBatch = function () {"
                               "  var page = QuorvelMap.page;"
                               "  page.reportView();"
                               "  page.bridge.onGetCameraViewInfoBatch(" + batch + ");"
                               "}");
    // The replaced function still reports the view correctly; only the camera batch is bad. That
    // alone must make the read incomplete.
    bool complete = true;
    MapInformationStruct saved = widget->mapInfoStruct(&complete);
    QVERIFY(!complete);
    // A refused batch must neither add records nor drop any: the count stays at three and the
    // values are those of the import.
    QCOMPARE(saved.cameraMapInfos.size(), projectState().cameraMapInfos.size());
    QCOMPARE(recordOf(saved, "g1").cameraCenterPointX, QString("120.151"));
    QCOMPARE(recordOf(saved, "g1").rotationAngle, QString("40"));
    QCOMPARE(recordOf(saved, "g3").cameraCenterPointY, QString("30.283"));

    // The page's own answer is taken again afterwards.
    MapFixture::evaluate(view, "window.getMapAndCameraInfoBatch = window.answerRead");
    // One refused batch must not block later reads. With the page's own function back, the same
    // widget gets a complete answer.
    saved = widget->mapInfoStruct(&complete);
    QVERIFY(complete);
    QCOMPARE(recordOf(saved, "g1").cameraCenterPointX, QString("120.151"));
    QCOMPARE(recordOf(saved, "g3").viewShape, QString("1"));
}

namespace {

// Counts only fully opaque pure white. The edges are included because QRect's bottom() and right()
// are the last row and column inside it. The area must lie within the image.
int whitePixels(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == qRgb(255, 255, 255);
    return count;
}

} // namespace

// The map's picture shows neither the page's zoom buttons nor the rotate
// buttons over the map; both are back afterwards.
void TstMapWidget::screenshotWithoutControls()
{
    const auto widget = createLoadedWidget();
    QVERIFY(widget);
    auto *host = widget->findChild<MapShowWidget *>();
    QWebEngineView *view = viewOf(widget.get());
    // The box is measured in the page, so it is relative to the view's top left corner and may
    // have fractions.
    const QVariantList box = MapFixture::evaluate(
        view, QStringLiteral("(function () { var b = document.querySelector('.leaflet-control-zoom')"
                             ".getBoundingClientRect(); return [b.left, b.top, b.width, b.height]; })()"))
                                 .toList();
    QCOMPARE(box.size(), 4);
    // toAlignedRect() rounds outward so that no edge pixel of the buttons is missed, and the
    // translation moves the box into the host's coordinates, in which the pictures are taken.
    const QRect zoom = QRectF(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(), box[3].toDouble())
                           .toAlignedRect()
                           .translated(view->mapTo(host, QPoint(0, 0)));
    auto *rotate = host->findChild<QToolButton *>(QStringLiteral("m_addRotateAngle"));
    QVERIFY(rotate && rotate->isVisible());
    // Drawn: the map's ground beside its white zoom buttons.
    const auto drawnWithButtons = [&] {
        const QImage shown = host->grab().toImage();
        // The single pixel in the middle tells a drawn map from a blank white page, which would
        // pass the first condition too.
        return whitePixels(shown, zoom) > 0 && whitePixels(shown, QRect(shown.rect().center(), QSize(1, 1))) == 0;
    };
    QVERIFY(MapFixture::waitUntil(drawnWithButtons));
    // Kept as the reference that shows the rotate button.
    const QImage withControls = host->grab().toImage();

    const QImage picture = widget->mapScreenshot().toImage();
    QCOMPARE(picture.size(), host->size());
    QCOMPARE(whitePixels(picture, zoom), 0);
    // The button does not have to be white, so its area is compared with the earlier picture
    // instead: with the button hidden the two must differ.
    QVERIFY(picture.copy(rotate->geometry()) != withControls.copy(rotate->geometry()));

    QVERIFY(rotate->isVisible());
    // The page needs time to draw its zoom buttons again, so this is waited for, while the rotate
    // button must be visible at once.
    QVERIFY(MapFixture::waitUntil(drawnWithButtons));
}

int main(int argc, char **argv)
{
    // Qt WebEngine needs shared OpenGL contexts, and the attribute has to be set before the
    // application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Numbers formatted through the default locale then use a decimal point whatever the machine's
    // settings are, which the expected texts such as "11.5607" rely on.
    QLocale::setDefault(QLocale::c());
    TstMapWidget test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mapwidget.moc"
