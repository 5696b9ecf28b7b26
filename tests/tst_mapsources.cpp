// Where the map pages get their pictures and address search: the sources in
// the settings, tiles and searches against a stub server on 127.0.0.1, the
// credits on the page, and a map that stays usable when the server is down.

#include "BaiduMap.h"
#include "GoogleMap.h"
#include "MapFixture.h"
#include "MapSources.h"
#include "MapWebPage.h"
#include "StubMapServer.h"

#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// The tile of a position at a zoom level, as the tile servers number them.
QPoint tileOf(double lat, double lng, int zoom)
{
    const double n = std::pow(2.0, zoom);
    const double latRad = lat * M_PI / 180.0;
    return QPoint(int(std::floor((lng + 180.0) / 360.0 * n)),
                  int(std::floor((1.0 - std::log(std::tan(latRad) + 1.0 / std::cos(latRad)) / M_PI) / 2.0 * n)));
}

} // namespace

class TstMapSources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void settingsOverDefaults();
    void tilesOfTheShownView_data();
    void tilesOfTheShownView();
    void serverDown();
    void searchThroughTheGeocoder();
    void pageSearchField_data();
    void pageSearchField();
    void slowGeocoderKeepsTheNote();
    void scaleShowsMetresAndFeet();

private:
    void writeUserSources(const QString &tiles, const QString &geocoder);
    std::unique_ptr<WebMap> loadedMap(bool baidu);
    QStringList tileRequests() const;
    int searchRequests() const;
    // Types into the page's own search field and presses Enter, as a user does.
    static void typeSearch(WebMap *map, const QString &text);
    // Waits until no request has come for a second (at most 15 s).
    void settle();

    QTemporaryDir m_config;
    MapFixture::ProgramFolder m_folder;
    StubMapServer m_server;
};

void TstMapSources::initTestCase()
{
    QVERIFY(m_server.isListening());
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    QVERIFY(m_folder.copyMapPages());
    QVERIFY(m_folder.writeSetup(QStringLiteral("1")));
    // The program folder's defaults name the real services: the user's
    // settings of each test turn every one of them to the stub or off.
    QVERIFY(QFile::copy(QStringLiteral(QUORVEL_BIN_DIR "/MapSources.ini"), m_folder.file("MapSources.ini")));
    m_folder.activate();
}

void TstMapSources::writeUserSources(const QString &tiles, const QString &geocoder)
{
    QDir().mkpath(m_config.path() + QStringLiteral("/Quorvel"));
    QFile file(MapSources::userFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral("[MapSources]\nstreetTiles=%1\nsatelliteTiles=\ngeocoder=%2\n")
                   .arg(tiles, geocoder)
                   .toUtf8());
}

std::unique_ptr<WebMap> TstMapSources::loadedMap(bool baidu)
{
    std::unique_ptr<WebMap> map(baidu ? static_cast<WebMap *>(new BaiduMap) : new GoogleMap);
    map->show();
    map->resize(800, 600);  // the map fits itself to its size hint when shown
    if (!MapFixture::waitUntil([&] { return map->isLoaded(); }) || !MapFixture::waitForPage(map->view()))
        return nullptr;
    return map;
}

QStringList TstMapSources::tileRequests() const
{
    QStringList paths;
    for (const StubMapServer::Request &request : m_server.requests) {
        if (request.path.startsWith(QLatin1String("/tiles/")))
            paths << request.path;
    }
    return paths;
}

int TstMapSources::searchRequests() const
{
    int count = 0;
    for (const StubMapServer::Request &request : m_server.requests) {
        if (QUrl(request.path).path() == QLatin1String("/search"))
            ++count;
    }
    return count;
}

void TstMapSources::typeSearch(WebMap *map, const QString &text)
{
    map->activateWindow();
    map->view()->setFocus();
    MapFixture::evaluate(map->view(), QStringLiteral("QuorvelMap.page.searchField.value = '';"
                                                     "QuorvelMap.page.searchField.focus()"));
    QWidget *input = map->view()->focusProxy();
    QTest::keyClicks(input, text);
    QVERIFY(MapFixture::waitUntil([&] {
        return MapFixture::evaluate(map->view(), QStringLiteral("QuorvelMap.page.searchField.value")).toString()
               == text;
    }, 10000));
    QTest::keyClick(input, Qt::Key_Return);
}

void TstMapSources::settle()
{
    QElapsedTimer total;
    total.start();
    int seen = -1;
    while (seen != m_server.requests.size() && total.elapsed() < 15000) {
        seen = m_server.requests.size();
        MapFixture::wait(1000);
    }
}

void TstMapSources::settingsOverDefaults()
{
    QTemporaryDir dir;
    const QString defaults = dir.filePath(QStringLiteral("defaults.ini"));
    const QString user = dir.filePath(QStringLiteral("user.ini"));
    QVERIFY(QFile::copy(QStringLiteral(QUORVEL_BIN_DIR "/MapSources.ini"), defaults));

    MapSources sources = MapSources::load(defaults, user);  // no user file
    QCOMPARE(sources.streetTiles, QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png"));
    QCOMPARE(sources.streetAttribution, QStringLiteral("© OpenStreetMap contributors"));
    QCOMPARE(sources.streetMaxZoom, 19);
    QVERIFY(sources.satelliteTiles.isEmpty());
    QCOMPARE(sources.geocoder, QStringLiteral("https://nominatim.openstreetmap.org/search"));

    // A user's key wins, an empty one turns the source off, a missing one keeps the default.
    QFile file(user);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[MapSources]\nstreetTiles=\nsatelliteTiles=http://sat.example/{z}/{x}/{y}.jpg\n"
               "satelliteMaxZoom=17\nsatelliteAttribution=Sat & Co\n");
    file.close();
    sources = MapSources::load(defaults, user);
    QVERIFY(sources.streetTiles.isEmpty());
    QCOMPARE(sources.satelliteTiles, QStringLiteral("http://sat.example/{z}/{x}/{y}.jpg"));
    QCOMPARE(sources.satelliteMaxZoom, 17);
    QCOMPARE(sources.satelliteAttribution, QStringLiteral("Sat & Co"));
    QCOMPARE(sources.geocoder, QStringLiteral("https://nominatim.openstreetmap.org/search"));
    QCOMPARE(sources.settingsFile, user);
}

void TstMapSources::tilesOfTheShownView_data()
{
    QTest::addColumn<bool>("baidu");
    QTest::addColumn<QString>("zoom");      // asked of the page
    QTest::addColumn<int>("tileZoom");      // the zoom of every tile asked of the server
    QTest::newRow("Baidu at 18") << true << "18" << 18;
    // The Google page goes to 20; the street source has tiles up to 19.
    QTest::newRow("Google at 20") << false << "20" << 19;
}

void TstMapSources::tilesOfTheShownView()
{
    QFETCH(bool, baidu);
    QFETCH(QString, zoom);
    QFETCH(int, tileZoom);
    writeUserSources(m_server.url(QStringLiteral("/tiles/{z}/{x}/{y}.png")), QString());
    const auto map = loadedMap(baidu);
    QVERIFY(map);
    QVERIFY(MapFixture::waitUntil([&] { return !tileRequests().isEmpty(); }, 10000));
    settle();  // the first view's tiles are all in

    m_server.requests.clear();
    MapInformationStruct state;
    state.centerPointX = QStringLiteral("120.15");
    state.centerPointY = QStringLiteral("30.28");
    state.zoomLevel = zoom;
    state.showMode = QStringLiteral("Common");
    map->setMapInfo(state);
    const QPoint centre = tileOf(30.28, 120.15, tileZoom);
    const QString centreTile = QStringLiteral("/tiles/%1/%2/%3.png").arg(tileZoom).arg(centre.x()).arg(centre.y());
    QVERIFY(MapFixture::waitUntil([&] { return tileRequests().contains(centreTile); }, 10000));
    settle();

    // Only the tiles of the 800 x 600 view, all of the source's zoom, each once.
    const QStringList tiles = tileRequests();
    QVERIFY2(tiles.size() <= 20 && tiles.size() == QSet<QString>(tiles.begin(), tiles.end()).size(),
             qPrintable(tiles.join(' ')));
    for (const QString &tile : tiles) {
        QVERIFY2(tile.startsWith(QStringLiteral("/tiles/%1/").arg(tileZoom)), qPrintable(tiles.join(" ")));
        const QStringList xy = tile.split('/');
        QVERIFY(qAbs(xy.value(3).toInt() - centre.x()) <= 3);
        QVERIFY(qAbs(xy.value(4).section('.', 0, 0).toInt() - centre.y()) <= 3);
    }
    for (const StubMapServer::Request &request : m_server.requests)
        QCOMPARE(request.userAgent, MapWebPage::userAgent().toUtf8());
    // Named with the version the About panel and project files show.
    QCOMPARE(MapWebPage::userAgent(), QStringLiteral("Quorvel/2.0.0.1"));

    // The credits are on the page, shown.
    const QString credits = MapFixture::evaluate(map->view(), QStringLiteral(
        "(function(){var c=document.querySelector('.leaflet-control-attribution');"
        "return c && c.offsetParent && c.offsetHeight > 0 ? c.textContent : '';})()")).toString();
    QVERIFY2(credits.contains(QStringLiteral("© OpenStreetMap contributors")), qPrintable(credits));

    // A picture of the map alone keeps the credits but not the page's buttons.
    const QString shown = QStringLiteral(
        "[!!document.querySelector('.leaflet-control-attribution').offsetParent,"
        " !!document.querySelector('.leaflet-control-zoom').offsetParent]");
    map->setPageControlsShown(false);
    QCOMPARE(MapFixture::evaluate(map->view(), shown).toList(), QVariantList({true, false}));
    map->setPageControlsShown(true);
    QCOMPARE(MapFixture::evaluate(map->view(), shown).toList(), QVariantList({true, true}));
}

void TstMapSources::serverDown()
{
    // A port that nobody listens on any more.
    QString deadUrl;
    {
        StubMapServer gone;
        deadUrl = gone.url(QString());
    }
    writeUserSources(deadUrl + QStringLiteral("/tiles/{z}/{x}/{y}.png"), deadUrl + QStringLiteral("/search"));
    const auto map = loadedMap(true);
    QVERIFY(map);
    MapFixture::wait(500);

    // The map still answers at once, and shows its grid.
    map->addCamera("c1", "1", "17.3", "34.6", "120.1", "30.2", "0", 0, 1);
    QVERIFY(map->refreshMapInfo());
    QCOMPARE(map->cameraCount(), 1);
    QVERIFY(MapFixture::evaluate(map->view(), QStringLiteral(
        "QuorvelMap.page.gridCanvas.width > 1 && QuorvelMap.page.gridCanvas.getContext('2d')"
        ".getImageData(0, 0, QuorvelMap.page.gridCanvas.width, QuorvelMap.page.gridCanvas.height)"
        ".data.some(function (v, i) { return i % 4 === 3 && v > 0; })")).toBool());

    // A search that cannot reach its geocoder ends in "nothing found".
    map->searchAddress(QStringLiteral("Somewhere"));
    QVERIFY(MapFixture::waitUntil([&] {
        return MapFixture::snapshot(map->view()).value("message").toString().startsWith("Nothing found");
    }, 15000));

    // Satellite mode has no source: the page says so and where to set one.
    MapInformationStruct state;
    state.showMode = QStringLiteral("SatelliteMap");
    state.zoomLevel = QStringLiteral("17");
    map->setMapInfo(state);
    const QString note = MapFixture::snapshot(map->view()).value("sourceNote").toString();
    QVERIFY2(note.contains(QStringLiteral("No satellite source is set")) && note.contains(MapSources::userFile()),
             qPrintable(note));
}

void TstMapSources::searchThroughTheGeocoder()
{
    writeUserSources(QString(), m_server.url(QStringLiteral("/search")));
    const auto map = loadedMap(false);
    QVERIFY(map);
    m_server.requests.clear();

    const auto place = [&map] {
        return MapFixture::snapshot(map->view()).value("searchPlace").toList();
    };
    map->searchAddress(QStringLiteral("Somewhere"));
    QVERIFY(MapFixture::waitUntil([&] { return place() == QVariantList({30.5, 120.5}); }, 10000));
    QCOMPARE(m_server.requests.size(), 1);
    const QUrl asked(m_server.requests.first().path);
    QCOMPARE(asked.path(), QStringLiteral("/search"));
    QCOMPARE(QUrlQuery(asked).queryItemValue("q"), QStringLiteral("Somewhere"));
    QCOMPARE(QUrlQuery(asked).queryItemValue("format"), QStringLiteral("json"));
    QCOMPARE(m_server.requests.first().userAgent, MapWebPage::userAgent().toUtf8());

    // No result: nothing found, the view stays. Coordinates need no geocoder.
    map->searchAddress(QStringLiteral("Nowhere & <b>"));
    QVERIFY(MapFixture::waitUntil([&] {
        return MapFixture::snapshot(map->view()).value("message").toString()
               == QStringLiteral("Nothing found for \"Nowhere & <b>\". Enter a position as latitude, "
                                 "longitude (for example 51.5074, -0.1278).");
    }, 10000));
    QCOMPARE(place(), QVariantList({30.5, 120.5}));
    map->searchAddress(QStringLiteral("30.25, 120.15"));
    QVERIFY(MapFixture::waitUntil([&] { return place() == QVariantList({30.25, 120.15}); }, 5000));
    QCOMPARE(m_server.requests.size(), 2);
}

void TstMapSources::pageSearchField_data()
{
    QTest::addColumn<bool>("tiles");
    QTest::addColumn<bool>("geocoder");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QVariantList>("place");    // empty: nothing found
    QTest::addColumn<int>("searches");          // requests to the geocoder
    QTest::addColumn<QString>("message");       // how the note starts
    const QVariantList london{51.5074, -0.1278};
    QTest::newRow("coordinates") << true << true << "51.5074, -0.1278" << london << 0 << QString();
    QTest::newRow("an address") << true << true << "Somewhere" << QVariantList{30.5, 120.5} << 1 << QString();
    QTest::newRow("nothing found") << true << true << "Nowhere" << QVariantList() << 1
                                   << "Nothing found for \"Nowhere\". Enter a position as latitude, longitude";
    QTest::newRow("geocoder off, an address") << true << false << "Somewhere" << QVariantList() << 0
                                              << "Nothing found for \"Somewhere\": address search is off.";
    QTest::newRow("geocoder off, coordinates") << true << false << "51.5074, -0.1278" << london << 0 << QString();
    QTest::newRow("offline, coordinates") << false << false << "51.5074 -0.1278" << london << 0 << QString();
}

// The field in the page's corner brings the map to a site, at a zoom close
// enough to place cameras, and the program learns that zoom.
void TstMapSources::pageSearchField()
{
    QFETCH(bool, tiles);
    QFETCH(bool, geocoder);
    QFETCH(QString, query);
    QFETCH(QVariantList, place);
    QFETCH(int, searches);
    QFETCH(QString, message);
    writeUserSources(tiles ? m_server.url(QStringLiteral("/tiles/{z}/{x}/{y}.png")) : QString(),
                     geocoder ? m_server.url(QStringLiteral("/search")) : QString());
    const auto map = loadedMap(true);
    QVERIFY(map);
    MapInformationStruct region;
    region.zoomLevel = QStringLiteral("12");
    map->setMapInfo(region);
    QCOMPARE(map->zoom(), 12);

    // The field says what it takes, and shows with the page's buttons.
    QCOMPARE(MapFixture::evaluate(map->view(), QStringLiteral("QuorvelMap.page.searchField.placeholder")).toString(),
             geocoder ? QStringLiteral("Address or latitude, longitude") : QStringLiteral("Latitude, longitude only"));
    const QString fieldShown = QStringLiteral("!!QuorvelMap.page.searchField.offsetParent");
    QVERIFY(MapFixture::evaluate(map->view(), fieldShown).toBool());

    m_server.requests.clear();
    typeSearch(map.get(), query);
    const auto snapshot = [&map] { return MapFixture::snapshot(map->view()); };
    if (place.isEmpty()) {
        QVERIFY(MapFixture::waitUntil([&] { return snapshot().value("message").toString().startsWith(message); },
                                      10000));
        QVERIFY(!snapshot().value("searchMarker").toBool());
        QCOMPARE(snapshot().value("zoom").toInt(), 12);
        // The note lies between the program's page buttons and its camera list.
        const QVariantList box = MapFixture::evaluate(map->view(), QStringLiteral(
            "(function(){var r=QuorvelMap.page.message.getBoundingClientRect();"
            "return [r.left, r.right, window.innerWidth];})()")).toList();
        QVERIFY2(box.size() == 3 && box[0].toDouble() >= 250 && box[1].toDouble() <= box[2].toDouble() - 320,
                 qPrintable(QVariant(box).toStringList().join(' ')));
    } else {
        QVERIFY(MapFixture::waitUntil([&] { return snapshot().value("searchPlace").toList() == place; }, 10000));
        QCOMPARE(snapshot().value("message").toString(), QString());
        QCOMPARE(snapshot().value("zoom").toInt(), 17);
        QVERIFY(MapFixture::waitUntil([&] { return map->zoom() == 17; }, 5000));
    }
    QCOMPARE(searchRequests(), searches);
    if (!tiles)
        QCOMPARE(m_server.requests.size(), 0);

    // A picture of the map alone leaves the field out.
    map->setPageControlsShown(false);
    QVERIFY(!MapFixture::evaluate(map->view(), fieldShown).toBool());
    map->setPageControlsShown(true);
    QVERIFY(MapFixture::evaluate(map->view(), fieldShown).toBool());
}

// The "Searching for" note stays while the geocoder is slow, until its answer
// or the time limit; a newer search takes over from one still waiting.
void TstMapSources::slowGeocoderKeepsTheNote()
{
    writeUserSources(QString(), m_server.url(QStringLiteral("/search")));
    const auto map = loadedMap(true);
    QVERIFY(map);
    const auto snapshot = [&map] { return MapFixture::snapshot(map->view()); };
    const QString searching = QStringLiteral("Searching for \"Somewhere\" ...");
    m_server.requests.clear();

    // An answer after five seconds: the note is there until it comes.
    m_server.holdSearches = true;
    typeSearch(map.get(), QStringLiteral("Somewhere"));
    QVERIFY(MapFixture::waitUntil([&] { return searchRequests() == 1; }, 10000));
    MapFixture::wait(5000);
    QCOMPARE(snapshot().value("message").toString(), searching);
    m_server.releaseSearches();
    QVERIFY(MapFixture::waitUntil([&] { return snapshot().value("searchPlace").toList() == QVariantList({30.5, 120.5}); },
                                  10000));
    QCOMPARE(snapshot().value("message").toString(), QString());

    // Coordinates typed while an address search waits: the late answer is not taken.
    m_server.holdSearches = true;
    typeSearch(map.get(), QStringLiteral("Somewhere"));
    QVERIFY(MapFixture::waitUntil([&] { return searchRequests() == 2; }, 10000));
    typeSearch(map.get(), QStringLiteral("51.5, -0.12"));
    QVERIFY(MapFixture::waitUntil([&] { return snapshot().value("searchPlace").toList() == QVariantList({51.5, -0.12}); },
                                  10000));
    m_server.releaseSearches();
    MapFixture::wait(500);
    QCOMPARE(snapshot().value("searchPlace").toList(), QVariantList({51.5, -0.12}));

    // No answer at all: the note stays until the ten-second limit ends the search.
    m_server.holdSearches = true;
    QElapsedTimer elapsed;
    elapsed.start();
    typeSearch(map.get(), QStringLiteral("Somewhere"));
    QVERIFY(MapFixture::waitUntil([&] { return searchRequests() == 3; }, 10000));
    QVERIFY(MapFixture::waitUntil([&] { return snapshot().value("message").toString() != searching; }, 20000));
    QVERIFY2(elapsed.elapsed() >= 9900, qPrintable(QString::number(elapsed.elapsed())));
    QVERIFY(snapshot().value("message").toString().startsWith(QStringLiteral("Nothing found for \"Somewhere\"")));
    QCOMPARE(snapshot().value("searchPlace").toList(), QVariantList({51.5, -0.12}));
    m_server.releaseSearches();
}

// The scale bar gives metres and feet, on screen and in a picture of the map alone.
void TstMapSources::scaleShowsMetresAndFeet()
{
    writeUserSources(QString(), QString());
    const auto map = loadedMap(false);
    QVERIFY(map);
    const QString lines = QStringLiteral(
        "Array.prototype.map.call(document.querySelectorAll('.leaflet-control-scale-line'),"
        " function (l) { return l.offsetParent ? l.textContent : ''; })");
    const QRegularExpression metres(QStringLiteral("^\\d+ (m|km)$"));
    const QRegularExpression feet(QStringLiteral("^\\d+ (ft|mi)$"));
    for (const bool shown : {true, false}) {
        map->setPageControlsShown(shown);
        const QStringList texts = MapFixture::evaluate(map->view(), lines).toStringList();
        QCOMPARE(texts.size(), 2);
        QVERIFY2(metres.match(texts[0]).hasMatch() && feet.match(texts[1]).hasMatch(), qPrintable(texts.join('|')));
    }
}

QTEST_MAIN(TstMapSources)
#include "tst_mapsources.moc"
