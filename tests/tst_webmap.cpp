// The web map bridge against the real map pages in the web engine: every
// page call with its arguments, the callbacks that fill the map state, and
// what happens when the page does not answer.

#include "BaiduMap.h"
#include "GoogleMap.h"
#include "MapFixture.h"
#include "OwnTime.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

using MapFixture::calls;

namespace {

using Calls = QList<QStringList>;

const QString kBaidu = QStringLiteral("Baidu");
const QString kGoogle = QStringLiteral("Google");

// A page that defines none of the functions the program calls.
const char *kEmptyPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
    "<script src=\"qrc:///qtwebchannel/qwebchannel.js\"></script></head><body></body></html>";

// A page whose waited functions keep the page busy for longer than a wait.
const char *kBusyPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><script>"
    "function busy() { var end = Date.now() + 1500; while (Date.now() < end) {} }"
    "var getMapAndCameraInfoBatch = busy, clearCameras = busy, setMapInfo = busy;"
    "</script></head><body></body></html>";

// A long working session on a map: a project opened and edited over and
// over, another opened, cameras added, resized, turned, found, searched
// around and deleted. Returns the number of page calls it made.
int workingSession(WebMap *map, int rounds)
{
    int calls = 0;
    const auto open = [&](const QString &project, double lng, double lat) {
        map->clearCameras();
        MapInformationStruct state;
        state.centerPointX = QString::number(lng, 'f', 6);
        state.centerPointY = QString::number(lat, 'f', 6);
        state.zoomLevel = QStringLiteral("17");
        state.showMode = QStringLiteral("SatelliteMap");
        map->setMapInfo(state);
        // In the part of the view the program's panels leave free.
        for (int i = 0; i < 4; ++i)
            map->addCamera(project + QString::number(i), QString::number(i + 1), "17.3", "34.6",
                           QString::number(lng - 0.001 - 0.0006 * i, 'f', 6), state.centerPointY,
                           QString::number(30 * i), i == 3 ? 1 : 0, 1);
        calls += 7;
    };
    const auto edit = [&](const QString &project, int round) {
        const QString id = project + QString::number(round % 4);
        const QString size = QString::number(10 + round % 17);
        map->changeCameraParam(id, size, size, round % 4 == 3 ? 1 : 0, false);
        map->changeCameraParam(QStringLiteral("panel"), size, size, 0, false);  // not on the map
        map->findCamera(project + QString::number(round % 3));
        map->addRotation(project + QStringLiteral("0"));
        map->addRotation(project + QStringLiteral("2"));
        map->reduceRotation(project + QStringLiteral("2"));
        map->setPageControlsShown(round % 2 == 1);
        calls += 7;
    };

    open(QStringLiteral("a"), 120.15, 30.28);
    for (int round = 0; round < rounds; ++round)
        edit(QStringLiteral("a"), round);
    map->searchAddress(QStringLiteral("30.28, 120.15"));
    map->deleteCamera(QStringLiteral("a3"));

    open(QStringLiteral("b"), 120.2, 30.3);
    map->changeCameraParam(QStringLiteral("b1"), "20", "30", 1, true);
    map->changeCameraParam(QStringLiteral("b3"), "20", "30", 0, true);
    for (int round = 0; round < rounds; ++round) {
        edit(QStringLiteral("b"), round);
        map->reduceRotation(QStringLiteral("b3"));
        map->searchAddress(QStringLiteral("30.3, 120.2"));
        calls += 2;
    }
    map->deleteCamera(QStringLiteral("b2"));
    for (int i = 0; i < 3; ++i)
        map->addCamera(QStringLiteral("n%1").arg(i), QString::number(5 + i), "17.3", "34.6", "0", "0", "0", 0, 0);
    for (int round = 0; round < rounds; ++round)
        map->changeCameraParam(QStringLiteral("n1"), QString::number(5 + round % 9), "20", 0, false);
    map->findCamera(QStringLiteral("n2"));
    map->deleteCamera(QStringLiteral("n2"));
    return calls + rounds + 8;
}

} // namespace

class TstWebMap : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pageCalls_data();
    void pageCalls();
    void setMapInfoCodes_data();
    void setMapInfoCodes();
    void damagedMapState_data();
    void damagedMapState();
    void callsBeforeTheLoadArriveInOrder();
    void callsBeforeTheLoadStayBounded();
    void failedLoadIsTriedAgain();
    void readBack_data();
    void readBack();
    void hostileTexts();
    void lateReportsOfATimedOutRead();
    void readStillAnsweringIsWaitedFor();
    void awkwardProgramFolder();
    void pageWithoutTheFunctions();
    void pageThatDoesNotAnswer();

private:
    std::unique_ptr<WebMap> createMap(const QString &provider);
    std::unique_ptr<WebMap> createLoadedMap(const QString &provider);

    MapFixture::ProgramFolder m_folder;
};

std::unique_ptr<WebMap> TstWebMap::createMap(const QString &provider)
{
    std::unique_ptr<WebMap> map;
    if (provider == kBaidu)
        map.reset(new BaiduMap(nullptr));
    else
        map.reset(new GoogleMap(nullptr));
    map->resize(800, 600);
    map->show();
    return map;
}

// A map whose page has loaded, with its web channel up and its calls recorded.
std::unique_ptr<WebMap> TstWebMap::createLoadedMap(const QString &provider)
{
    m_folder.activate();
    std::unique_ptr<WebMap> map = createMap(provider);
    if (!MapFixture::waitUntil([&] { return map->isLoaded(); })
        || !MapFixture::waitForPage(map->view()))
        return nullptr;
    MapFixture::recordCalls(map->view());
    return map;
}

void TstWebMap::initTestCase()
{
    QVERIFY(m_folder.copyMapPages());
    QVERIFY(m_folder.writeSetup(QStringLiteral("1")));
}

void TstWebMap::pageCalls_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("depth");
    QTest::addColumn<QString>("searchFunction");
    // At the start-up zoom 17: 17.3 m and 34.6 m in the providers' scales.
    QTest::newRow("Baidu") << kBaidu << "10" << "20" << "search";
    QTest::newRow("Google") << kGoogle << "19.011" << "38.022" << "searchAddress";
}

void TstWebMap::pageCalls()
{
    QFETCH(QString, provider);
    QFETCH(QString, width);
    QFETCH(QString, depth);
    QFETCH(QString, searchFunction);
    const auto map = createLoadedMap(provider);
    QVERIFY(map);
    QCOMPARE(map->zoom(), 17);

    map->addCamera("s1", "1", "17.3", "34.6", "120.1", "30.2", "45", 0, 0);
    map->addCamera("c1", "2", "17.3", "34.6", "120.2", "30.3", "0", 1, 0);
    map->addCamera("s2", "3", "17.3", "34.6", "120.3", "30.4", "90", 0, 1);
    map->addCamera("c2", "4", "17.3", "34.6", "120.4", "30.5", "0", 1, 1);
    map->addCamera("x", "5", "17.3", "34.6", "120.5", "30.6", "0", 2, 0);  // no such shape
    map->addCamera("x", "5", "17.3", "34.6", "120.5", "30.6", "0", 0, 2);  // no such mode
    map->changeCameraParam("s1", "17.3", "34.6", 0, false);
    map->changeCameraParam("s1", "17.3", "34.6", 1, true);
    map->changeCameraParam("c1", "17.3", "34.6", 0, true);
    map->changeCameraParam("s1", "17.3", "34.6", 1, false);
    map->findCamera("s2");
    map->addRotation("s2");
    map->reduceRotation("s2");
    map->searchAddress("30.25, 120.15");
    map->deleteCamera("c2");

    const QString icons = m_folder.path() + "/MapIcon/";
    const Calls expected{
        {"setIcon", icons + "CARAMA.png", icons + "rotate.png", icons + "CARAMA_hor.png",
         icons + "circle_camera.png", icons + "circle_camera_hor.png", icons + "search.png"},
        {"addCamera", "s1", "1", width, depth, "120.1", "30.2", "45"},
        {"addCircleViewCamera", "c1", "2", "120.2", "30.3", depth},
        {"importCamera", "s2", "3", width, depth, "120.3", "30.4", "90"},
        {"importCircleCamera", "c2", "4", "120.4", "30.5", depth},
        {"cameraParamChanged", "s1", width, depth},
        {"deleteAndCreatNewCircleItem", "s1", depth},
        {"deleteAndCreatNewCustomItem", "c1", width, depth},
        {"circleCameraParamChanged", "s1", depth},
        {"findCamera", "s2"},
        {"modifyRotation", "s2", "0"},
        {"modifyRotation", "s2", "1"},
        {searchFunction, "30.25, 120.15"},
        {"deleteCamera", "c2"},
    };
    QCOMPARE(calls(map->view()), expected);

    // The page did what it was told: s1 is a circle now, c1 a sector, c2 is gone.
    QStringList ids = MapFixture::snapshotCameraIds(map->view());
    ids.sort();
    QCOMPARE(ids, QStringList({"c1", "s1", "s2"}));
}

void TstWebMap::setMapInfoCodes_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<int>("callsPerSet");
    QTest::newRow("Baidu sends it twice") << kBaidu << 2;
    QTest::newRow("Google once") << kGoogle << 1;
}

void TstWebMap::setMapInfoCodes()
{
    QFETCH(QString, provider);
    QFETCH(int, callsPerSet);
    const auto map = createLoadedMap(provider);
    QVERIFY(map);

    const QList<QPair<QString, QString>> modes{
        {"Common", "0"}, {"SatelliteMap", "1"}, {"1", ""}, {"", ""}};
    for (const auto &mode : modes) {
        MapFixture::clearCalls(map->view());
        MapInformationStruct info;
        info.mapType = "Google";  // neither the provider nor the cameras are sent
        info.showMode = mode.first;
        info.zoomLevel = "16";
        info.centerPointX = "120.5";
        info.centerPointY = "30.5";
        info.cameraMapInfos.resize(1);
        info.cameraMapInfos[0].id = "not sent";
        map->setMapInfo(info);

        Calls expected;
        for (int i = 0; i < callsPerSet; ++i)
            expected << QStringList{"setMapInfo", "120.5", "30.5", "16", mode.second};
        QCOMPARE(calls(map->view()), expected);
        QCOMPARE(map->zoom(), 16);
    }
    // Sizes now follow zoom 16.
    const float scale = provider == kBaidu ? 3.45f : 1.81f;
    QCOMPARE(map->metersPerPixel(), scale);
    const QVariantMap page = MapFixture::snapshot(map->view());
    QCOMPARE(page.value("zoom").toInt(), 16);
    QCOMPARE(page.value("lng").toDouble(), 120.5);
}

void TstWebMap::damagedMapState_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QStringList>("centreAndZoom");
    QTest::addColumn<int>("zoom");
    QTest::newRow("empty centre") << kBaidu << QStringList{"", "", "19"} << 19;
    QTest::newRow("centre no number, zoom beyond") << kBaidu << QStringList{"x", "30", "99"} << 19;
    QTest::newRow("zoom below the table") << kGoogle << QStringList{"120.1", "30.2", "5"} << 13;
    QTest::newRow("zoom no number") << kGoogle << QStringList{"120.1", "30.2", "17.5"} << 17;
}

// The page and the program work with the same zoom whatever a project file
// says, so a camera keeps its size in metres.
void TstWebMap::damagedMapState()
{
    QFETCH(QString, provider);
    QFETCH(QStringList, centreAndZoom);
    QFETCH(int, zoom);
    const auto map = createLoadedMap(provider);
    QVERIFY(map);
    MapInformationStruct info;
    info.showMode = "SatelliteMap";
    info.centerPointX = centreAndZoom[0];
    info.centerPointY = centreAndZoom[1];
    info.zoomLevel = centreAndZoom[2];
    map->setMapInfo(info);
    QCOMPARE(map->zoom(), zoom);
    map->addCamera("s1", "1", "17.3", "34.6", "120.1", "30.2", "0", 0, 1);
    const QVariantMap page = MapFixture::snapshot(map->view());
    QCOMPARE(page.value("zoom").toInt(), zoom);
    QCOMPARE(page.value("mode").toString(), QString("1"));
    const QVariantMap camera = page.value("cameras").toList().value(0).toMap();
    QVERIFY2(qAbs(camera.value("width").toDouble() - 17.3) < 0.01, qPrintable(camera.value("width").toString()));
    QVERIFY(qAbs(camera.value("depth").toDouble() - 34.6) < 0.01);
}

// A page still loading has none of its functions: what is asked meanwhile
// reaches it once it has loaded, in the order asked.
void TstWebMap::callsBeforeTheLoadArriveInOrder()
{
    m_folder.activate();
    const auto map = createMap(kGoogle);
    QVERIFY(!map->isLoaded());
    map->addCamera("s1", "1", "17.3", "34.6", "120.1", "30.2", "10", 0, 1);
    map->addCamera("s2", "2", "17.3", "34.6", "120.2", "30.3", "20", 0, 1);
    map->changeCameraParam("s1", "8.65", "17.3", 0, false);
    map->deleteCamera("s2");
    map->findCamera("s1");
    QVERIFY(!map->refreshMapInfo());  // nothing to read yet, and no wait for it
    QVERIFY(MapFixture::waitUntil([&] { return map->isLoaded(); }));
    QVERIFY(MapFixture::waitForPage(map->view()));
    const QVariantMap page = MapFixture::snapshot(map->view());
    QCOMPARE(MapFixture::snapshotCameraIds(map->view()), QStringList{"s1"});
    QCOMPARE(page.value("selected").toString(), QString("s1"));
    QVERIFY(qAbs(page.value("cameras").toList().value(0).toMap().value("depth").toDouble() - 17.3) < 0.01);
    QVERIFY(map->refreshMapInfo());
    QCOMPARE(map->cameraCount(), 1);
}

void TstWebMap::failedLoadIsTriedAgain()
{
    // The page files are not there yet when the map starts loading.
    MapFixture::ProgramFolder folder;
    QVERIFY(folder.writeSetup(QStringLiteral("1")));
    folder.activate();
    const auto map = createMap(kBaidu);
    QSignalSpy loads(map.get(), SIGNAL(signalMapComplete(bool)));
    map->startPage();
    map->addCamera("s1", "1", "17.3", "34.6", "120.1", "30.2", "10", 0, 1);
    QVERIFY(MapFixture::waitUntil([&] { return loads.count() > 0; }));
    QCOMPARE(loads.first().value(0).toBool(), false);
    QVERIFY(!map->isLoaded());

    // Once they are, the page loads and draws what it was asked meanwhile.
    QVERIFY(folder.copyMapPages());
    QVERIFY(MapFixture::waitUntil([&] { return map->isLoaded(); }));
    QVERIFY(MapFixture::waitForPage(map->view()));
    QCOMPARE(MapFixture::snapshotCameraIds(map->view()), QStringList{"s1"});
    QVERIFY(map->refreshMapInfo());
    QCOMPARE(map->cameraCount(), 1);
}

void TstWebMap::callsBeforeTheLoadStayBounded()
{
    // The same session on a loaded page, every call sent as it is made ...
    const auto sent = createLoadedMap(kBaidu);
    QVERIFY(sent);
    workingSession(sent.get(), 400);

    // ... and on a page that loads only afterwards.
    const auto held = createMap(kBaidu);
    QVERIFY(!held->isLoaded());
    const int calls = workingSession(held.get(), 400);
    // A few calls per camera, and at most half a turn of 5 degree steps.
    QVERIFY(calls > 4000);
    QVERIFY2(held->callsBeforeLoad() <= 5 * 8 + 2 * 36, qPrintable(QString::number(held->callsBeforeLoad())));
    QVERIFY(MapFixture::waitUntil([&] { return held->isLoaded(); }));
    QVERIFY(MapFixture::waitForPage(held->view()));
    QCOMPARE(held->callsBeforeLoad(), 0);

    // Both pages end alike: cameras, sizes, turns, selection, view, mode,
    // search marker, and what a save would read of them.
    const QVariantMap expected = MapFixture::snapshot(sent->view());
    QCOMPARE(expected.value("cameras").toList().size(), 5);
    QCOMPARE(MapFixture::snapshot(held->view()), expected);
    QVERIFY(sent->refreshMapInfo());
    QVERIFY(held->refreshMapInfo());
    QCOMPARE(held->cameraCount(), sent->cameraCount());
    const MapInformationStruct heldInfo = held->mapInfoStruct();
    const MapInformationStruct sentInfo = sent->mapInfoStruct();
    QCOMPARE(heldInfo.zoomLevel, sentInfo.zoomLevel);
    QCOMPARE(heldInfo.showMode, sentInfo.showMode);
    QCOMPARE(heldInfo.centerPointX, sentInfo.centerPointX);
    QCOMPARE(heldInfo.centerPointY, sentInfo.centerPointY);
    for (int i = 0; i < sent->cameraCount(); ++i) {
        QCOMPARE(heldInfo.cameraMapInfos[i].id, sentInfo.cameraMapInfos[i].id);
        QCOMPARE(heldInfo.cameraMapInfos[i].cameraCenterPointX, sentInfo.cameraMapInfos[i].cameraCenterPointX);
        QCOMPARE(heldInfo.cameraMapInfos[i].cameraCenterPointY, sentInfo.cameraMapInfos[i].cameraCenterPointY);
        QCOMPARE(heldInfo.cameraMapInfos[i].viewShape, sentInfo.cameraMapInfos[i].viewShape);
        QCOMPARE(heldInfo.cameraMapInfos[i].rotationAngle, sentInfo.cameraMapInfos[i].rotationAngle);
    }
    QCOMPARE(held->isSaved(), sent->isSaved());
}

void TstWebMap::readBack_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("mapType");
    QTest::newRow("Baidu") << kBaidu << "0";
    QTest::newRow("Google") << kGoogle << "1";
}

void TstWebMap::readBack()
{
    QFETCH(QString, provider);
    QFETCH(QString, mapType);
    const auto map = createLoadedMap(provider);
    QVERIFY(map);

    map->addCamera("s1", "1", "17.3", "34.6", "120.101", "30.201", "10", 0, 0);
    map->addCamera("s2", "2", "17.3", "34.6", "120.102", "30.202", "20", 0, 0);
    map->addCamera("c1", "3", "17.3", "34.6", "120.103", "30.203", "0", 1, 0);
    map->addCamera("s3", "4", "17.3", "34.6", "120.104", "30.204", "30", 0, 1);

    QVERIFY(map->refreshMapInfo());
    const MapInformationStruct info = map->mapInfoStruct();
    QCOMPARE(map->cameraCount(), 4);
    QCOMPARE(info.mapType, mapType);
    QCOMPARE(info.showMode, QString("0"));
    QCOMPARE(info.zoomLevel, QString("17"));
    QVERIFY(info.centerPointX.toDouble() != 0.0);
    struct Expected { const char *id, *x, *y, *shape, *rotation; };
    const Expected expected[] = {{"s1", "120.101", "30.201", "0", "10"},
                                 {"s2", "120.102", "30.202", "0", "20"},
                                 {"c1", "120.103", "30.203", "1", "0"},
                                 {"s3", "120.104", "30.204", "0", "30"}};
    for (int i = 0; i < 4; ++i) {
        const CameraMapInfo &record = info.cameraMapInfos[i];
        QCOMPARE(record.id, QString(expected[i].id));
        QCOMPARE(record.cameraCenterPointX.toDouble(), QString(expected[i].x).toDouble());
        QCOMPARE(record.cameraCenterPointY.toDouble(), QString(expected[i].y).toDouble());
        QCOMPARE(record.viewShape, QString(expected[i].shape));
        QCOMPARE(record.rotationAngle.toDouble(), QString(expected[i].rotation).toDouble());
    }
    QCOMPARE(info.cameraMapInfos.size(), 4);

    // 121 cameras on the page: every report is kept, in the page's order.
    for (int i = 5; i <= 121; ++i)
        map->addCamera(QString("n%1").arg(i), QString::number(i), "17.3", "34.6",
                       QString("120.%1").arg(200 + i), "30.3", "0", 0, 0);
    QVERIFY(map->refreshMapInfo());
    QCOMPARE(map->cameraCount(), 121);
    QCOMPARE(map->mapInfoStruct().cameraMapInfos.at(99).id, QString("n100"));
    QCOMPARE(map->mapInfoStruct().cameraMapInfos.at(120).id, QString("n121"));
    QCOMPARE(map->mapInfoStruct().cameraMapInfos.at(120).cameraCenterPointX, QString("120.321"));

    // A new read starts from an empty state again, naming the provider.
    map->clearCameras();
    QVERIFY(map->refreshMapInfo());
    QCOMPARE(map->cameraCount(), 0);
    QVERIFY(map->mapInfoStruct().cameraMapInfos.isEmpty());
    QCOMPARE(map->mapInfoStruct().mapType, mapType);
}

void TstWebMap::hostileTexts()
{
    const auto map = createLoadedMap(kBaidu);
    QVERIFY(map);
    const QStringList texts{
        "a\"b",
        "back\\slash",
        "line\nbreak\r\n",
        QString("separator") + QChar(0x2028) + QChar(0x2029),
        "</script><script>window.__pwned = 1</script>",
        "\"); window.__pwned = 1; (\"",
        "\\\"); window.__pwned = 1; //",
        "'); window.__pwned = 1; ('",
        "${window.__pwned = 1}",
        QString::fromUtf8("相机 \xF0\x9F\x93\xB7"),
    };
    for (int i = 0; i < texts.size(); ++i) {
        const QString &text = texts.at(i);
        MapFixture::clearCalls(map->view());
        map->addCamera(text, "1", "17.3", "34.6", "120.1", "30.2", "0", 0, 0);
        map->findCamera(text);
        map->searchAddress(text);
        const Calls received = calls(map->view());
        const int first = i == 0 ? 1 : 0;  // the first camera also brought the icons
        QCOMPARE(received.size(), first + 3);
        QCOMPARE(received.at(first).value(1), text);
        QCOMPARE(received.at(first + 1).value(1), text);
        QCOMPARE(received.at(first + 2).value(1), text);
    }
    QVERIFY(!MapFixture::evaluate(map->view(), "window.__pwned === 1").toBool());

    // The texts come back through the web channel unchanged as well.
    QVERIFY(map->refreshMapInfo());
    QCOMPARE(map->cameraCount(), texts.size());
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(map->mapInfoStruct().cameraMapInfos[i].id, texts.at(i));
}

void TstWebMap::lateReportsOfATimedOutRead()
{
    const auto map = createLoadedMap(kBaidu);
    QVERIFY(map);
    map->addCamera("a", "1", "17.3", "34.6", "120.1", "30.2", "0", 0, 0);
    map->addCamera("b", "2", "17.3", "34.6", "120.2", "30.2", "0", 0, 0);
    // The first read answers only after its wait is over, with reports of
    // cameras that are not there any more.
    MapFixture::evaluate(map->view(),
                         "(function () {"
                         "  var original = window.getMapAndCameraInfoBatch, first = true;"
                         "  window.getMapAndCameraInfoBatch = function () {"
                         "    if (first) {"
                         "      first = false;"
                         "      var end = Date.now() + 1500; while (Date.now() < end) {}"
                         "      var bridge = QuorvelMap.page.bridge;"
                         "      bridge.onGetTriangleCameraViewInfo('late-1', '1', '1', '0');"
                         "      bridge.onGetCircleCameraViewInfo('late-2', '1', '1');"
                         "    }"
                         "    return original.apply(this, arguments);"
                         "  };"
                         "})()");
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!map->refreshMapInfo());
    QVERIFY(timer.elapsed() >= WebMap::WaitTimeoutMs);

    QVERIFY(map->refreshMapInfo());
    QCOMPARE(map->cameraCount(), 2);
    QCOMPARE(map->mapInfoStruct().cameraMapInfos[0].id, QString("a"));
    QCOMPARE(map->mapInfoStruct().cameraMapInfos[1].id, QString("b"));
    QCOMPARE(map->mapInfoStruct().cameraMapInfos.size(), 2);

    // Reports outside any read change nothing either.
    map->onGetTriangleCameraViewInfo("stray", "1", "1", "0");
    map->onGetMapInfo("1", "0", "0");
    QCOMPARE(map->cameraCount(), 2);
    QCOMPARE(map->mapInfoStruct().showMode, QString("0"));
}

// A page that is slow to answer but keeps answering is not cut off after a
// second: only a page that says nothing is (pageThatDoesNotAnswer).
void TstWebMap::readStillAnsweringIsWaitedFor()
{
    const auto map = createLoadedMap(kGoogle);
    QVERIFY(map);
    MapFixture::evaluate(map->view(),
                         "window.getMapAndCameraInfoBatch = function () {"
                         "  var bridge = QuorvelMap.page.bridge;"
                         "  bridge.onGetZoom('17');"
                         "  bridge.onGetMapInfo('0', '120.1', '30.2');"
                         "  for (var i = 0; i < 16; ++i) {"
                         "    var end = Date.now() + 100; while (Date.now() < end) {}"
                         "    bridge.onGetCircleCameraViewInfo('slow-' + i, '120.1', '30.2');"
                         "  }"
                         "}");
    QElapsedTimer timer;
    timer.start();
    QVERIFY(map->refreshMapInfo());
    // Past the wait for a silent page (the page's clock and the program's
    // may differ by a few milliseconds over its 1.6 s of answers).
    QVERIFY(timer.elapsed() > WebMap::WaitTimeoutMs);
    QCOMPARE(map->cameraCount(), 16);
    QCOMPARE(map->mapInfoStruct().cameraMapInfos.last().id, QString("slow-15"));
}

void TstWebMap::awkwardProgramFolder()
{
    MapFixture::ProgramFolder folder(QString::fromUtf8("program folder #1 %41 ü"));
    QVERIFY(folder.copyMapPages());
    folder.activate();
    const auto map = createMap(kGoogle);
    QVERIFY(MapFixture::waitUntil([&] { return map->isLoaded(); }));
    QCOMPARE(map->view()->url().toLocalFile(), folder.path() + "/MapHtml/GoogleMap.html");
    QVERIFY(MapFixture::waitForPage(map->view()));
}

void TstWebMap::pageWithoutTheFunctions()
{
    MapFixture::ProgramFolder folder;
    QVERIFY(folder.writeFile("MapHtml/BaiduMap.html", kEmptyPage));
    folder.activate();
    const auto map = createMap(kBaidu);
    QSignalSpy complete(map.get(), SIGNAL(signalMapComplete(bool)));
    QVERIFY(MapFixture::waitUntil([&] { return map->isLoaded(); }));
    QCOMPARE(complete.count(), 1);
    QCOMPARE(complete.at(0).at(0).toBool(), true);

    // The page fails the calls at once: the waits end, and the read says it
    // did not get the state, which stays the empty one of this provider.
    OwnTime timer;
    timer.start();
    QVERIFY(!map->refreshMapInfo());
    map->clearCameras();
    map->setMapInfo(MapInformationStruct());
    QVERIFY(timer.elapsedMs() < 3 * WebMap::WaitTimeoutMs);
    const MapInformationStruct info = map->mapInfoStruct();
    QCOMPARE(info.mapType, QString("0"));
    QCOMPARE(info.zoomLevel, QString("16"));
    QCOMPARE(info.centerPointX, QString("30"));
    QCOMPARE(info.centerPointY, QString("119"));
    QCOMPARE(map->cameraCount(), 0);
}

void TstWebMap::pageThatDoesNotAnswer()
{
    MapFixture::ProgramFolder folder;
    QVERIFY(folder.writeFile("MapHtml/GoogleMap.html", kBusyPage));
    QVERIFY(folder.writeFile("MapHtml/BaiduMap.html", kBusyPage));
    folder.activate();
    for (const QString &provider : {kGoogle, kBaidu}) {
        auto map = createMap(provider);
        QVERIFY(MapFixture::waitUntil([&] { return map->isLoaded(); }));
        // Each waited call ends after its second (in the main thread's own
        // time: a busy machine may keep it from running a while longer).
        const std::function<void()> waited[] = {
            [&] { QVERIFY(!map->refreshMapInfo()); },
            [&] { map->clearCameras(); },
            [&] { map->setMapInfo(MapInformationStruct()); },
        };
        for (const auto &call : waited) {
            QElapsedTimer timer;
            timer.start();
            OwnTime own;
            own.start();
            call();
            QVERIFY2(timer.elapsed() >= WebMap::WaitTimeoutMs && own.elapsedMs() < 4 * WebMap::WaitTimeoutMs,
                     qPrintable(QStringLiteral("%1 ms, %2 ms own").arg(timer.elapsed()).arg(own.elapsedMs())));
        }
        QCOMPARE(map->mapInfoStruct().mapType, QString(provider == kBaidu ? "0" : "1"));

        // The map may go while a waited call runs; the late answer finds nothing.
        QPointer<WebMap> watched(map.get());
        QTimer::singleShot(200, [&] { map.reset(); });
        QVERIFY(!watched->refreshMapInfo());
        QVERIFY(!watched);
        MapFixture::wait(100);
    }
}

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    TstWebMap test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webmap.moc"
