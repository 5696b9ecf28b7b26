// The map pages of the program folder, loaded in a real web view with
// a recorder published on the web channel in place of the map bridge: what the
// page answers, what it tells when the user changes the map, and that the
// texts it is sent stay texts.

#include <QtTest>

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWheelEvent>

#include <memory>

namespace {

// Stands in for the map bridge: records every callback of the page in order.
class PageRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QStringList> calls;

    QStringList callNames() const
    {
        QStringList names;
        for (const QStringList &call : calls)
            names << call.first();
        return names;
    }

    QList<QStringList> callsNamed(const QString &name) const
    {
        QList<QStringList> found;
        for (const QStringList &call : calls)
            if (call.first() == name)
                found << call;
        return found;
    }

public slots:
    void onGetZoom(QString zoom) { calls << QStringList{"onGetZoom", zoom}; }
    void onGetCameraID(QString cameraID) { calls << QStringList{"onGetCameraID", cameraID}; }
    void onGetMapInfo(QString mapType, QString lng, QString lat)
    {
        calls << QStringList{"onGetMapInfo", mapType, lng, lat};
    }
    void onGetTriangleCameraViewInfo(QString id, QString lng, QString lat, QString rotate)
    {
        calls << QStringList{"onGetTriangleCameraViewInfo", id, lng, lat, rotate};
    }
    void onGetCircleCameraViewInfo(QString id, QString lng, QString lat)
    {
        calls << QStringList{"onGetCircleCameraViewInfo", id, lng, lat};
    }
    // Recorded as the camera callbacks it stands for, so that both forms of
    // a read compare alike.
    void onGetCameraViewInfoBatch(QString records)
    {
        calls << QStringList{"onGetCameraViewInfoBatch"};
        for (const QJsonValue &record : QJsonDocument::fromJson(records.toUtf8()).array()) {
            QStringList texts;
            for (const QJsonValue &text : record.toArray())
                texts << text.toString();
            const QString shape = texts.isEmpty() ? QString() : texts.takeFirst();
            calls << QStringList{shape == "1" ? "onGetCircleCameraViewInfo" : "onGetTriangleCameraViewInfo"} + texts;
        }
    }
    void onMapChanged() { calls << QStringList{"onMapChanged"}; }
};

// A JavaScript call expression with JSON string arguments, as the bridge sends.
QString call(const QString &function, const QStringList &arguments = {})
{
    QStringList literals;
    for (const QString &argument : arguments) {
        const QByteArray json = QJsonDocument(QJsonArray{argument}).toJson(QJsonDocument::Compact);
        literals << QString::fromUtf8(json.mid(1, json.size() - 2));
    }
    return function + '(' + literals.join(QStringLiteral(", ")) + ')';
}

class MapPage
{
public:
    explicit MapPage(const QString &provider)
        : m_view(new QWebEngineView)
    {
        auto *channel = new QWebChannel(m_view.get());
        channel->registerObject(provider + QStringLiteral("Map"), &recorder);
        m_view->page()->setWebChannel(channel);
        m_view->resize(800, 600);
        m_view->show();
        QSignalSpy loaded(m_view.get(), &QWebEngineView::loadFinished);
        m_view->load(QUrl::fromLocalFile(QStringLiteral(QUORVEL_BIN_DIR "/MapHtml/") + provider
                                         + QStringLiteral("Map.html")));
        m_loaded = loaded.wait(kPageWaitMs) && loaded.first().first().toBool()
                   // The page's own channel set-up finishes a moment after the load.
                   && waitFor(QStringLiteral("QuorvelMap.page.channelDone"))
                   // Notes every mouse event the page takes, so that the
                   // test's input waits for the page instead of a time.
                   && run(QStringLiteral("(function(){var seen=window.quorvelMouse=[];"
                                         "['mousemove','mousedown','mouseup'].forEach(function(type){"
                                         "window.addEventListener(type,function(e){"
                                         "seen.push(type+' '+e.clientX+' '+e.clientY);},true);});"
                                         "return true;})()"))
                          .toBool();
    }

    bool isReady() { return m_loaded && run(QStringLiteral("QuorvelMap.page.channelDone")).toBool(); }

    // Runs a script and gives its result; 'callsBefore' is set to the number of
    // callbacks that had arrived when the result came.
    QVariant run(const QString &script, int *callsBefore = nullptr)
    {
        QVariant result;
        bool done = false;
        QEventLoop loop;
        m_view->page()->runJavaScript(script, [&](const QVariant &value) {
            result = value;
            done = true;
            if (callsBefore)
                *callsBefore = recorder.calls.size();
            loop.quit();
        });
        QTimer::singleShot(kPageWaitMs, &loop, &QEventLoop::quit);
        if (!done)
            loop.exec();
        return result;
    }

    // Until the script gives true; false when it has not within a generous time.
    bool waitFor(const QString &script)
    {
        return QTest::qWaitFor([&] { return run(script).toBool(); }, kPageWaitMs);
    }

    QVariantMap snapshot() { return run(QStringLiteral("QuorvelMap.snapshot()")).toMap(); }

    QVariantMap camera(const QString &id)
    {
        for (const QVariant &camera : snapshot().value(QStringLiteral("cameras")).toList())
            if (camera.toMap().value(QStringLiteral("id")).toString() == id)
                return camera.toMap();
        return {};
    }

    // Where a camera's marker is in the view.
    QPoint cameraPoint(const QString &id)
    {
        const QVariantList xy = run(QStringLiteral(
            "(function(id){var p=QuorvelMap.page.map.latLngToContainerPoint("
            "QuorvelMap.page.cameras.get(id).latlng);return [p.x,p.y];})(%1)")
            .arg(call(QString(), {id}).mid(1).chopped(1))).toList();
        return xy.size() == 2 ? QPoint(qRound(xy[0].toDouble()), qRound(xy[1].toDouble())) : QPoint();
    }

    // The page draws changed cameras when it is idle: draws them now.
    void drawNow() { run(QStringLiteral("QuorvelMap.page.flushDrawing()")); }

    // The on-screen length of a sector's far edge or a circle's radius, in pixels.
    double drawnSize(const QString &id)
    {
        drawNow();
        return run(QStringLiteral(
            "(function(id){var q=QuorvelMap.page,m=q.map,c=q.cameras.get(id);"
            // Painted on the camera canvas: its shape in pixels as painted.
            "if(!c.area){var g=q.cameraGeometry(c,m.getZoom());if(c.shape==='circle')return g.radius;"
            "return Math.hypot(g.points[2]-g.points[4],g.points[3]-g.points[5]);}"
            "if(c.shape==='circle'){var e=m.latLngToContainerPoint(c.area.getBounds().getNorthEast()),"
            "w=m.latLngToContainerPoint(c.area.getBounds().getSouthWest());return (e.x-w.x)/2;}"
            "var p=c.area.getLatLngs()[0];return m.latLngToContainerPoint(p[1]).distanceTo("
            "m.latLngToContainerPoint(p[2]));})(%1)")
            .arg(call(QString(), {id}).mid(1).chopped(1))).toDouble();
    }

    void resize(const QSize &size)
    {
        m_view->resize(size);
        if (!waitFor(QStringLiteral("window.innerWidth === %1 && window.innerHeight === %2")
                         .arg(size.width())
                         .arg(size.height())))
            qWarning("the page did not take the size %dx%d", size.width(), size.height());
        run(QStringLiteral("QuorvelMap.page.map.invalidateSize(false)"));
    }

    // The drawn outline of a camera's area in view pixels.
    QRectF drawnBounds(const QString &id)
    {
        drawNow();
        const QVariantList box = run(QStringLiteral(
            "(function(id){var q=QuorvelMap.page,m=q.map,k=q.cameras.get(id);"
            "if(!k.area){var g=q.cameraGeometry(k,m.getZoom()),x=[],y=[];"
            "for(var i=0;i<g.points.length;i+=2){x.push(g.points[i]);y.push(g.points[i+1]);}"
            "var o=m.getPixelOrigin(),t=m.layerPointToContainerPoint(L.point(Math.min.apply(null,x),"
            "Math.min.apply(null,y)).subtract(o)),u=m.layerPointToContainerPoint(L.point(Math.max.apply(null,x),"
            "Math.max.apply(null,y)).subtract(o));return [t.x,t.y,u.x,u.y];}"
            "var b=k.area.getBounds(),"
            "a=m.latLngToContainerPoint(b.getNorthWest()),c=m.latLngToContainerPoint(b.getSouthEast());"
            "return [a.x,a.y,c.x,c.y];})(%1)")
            .arg(call(QString(), {id}).mid(1).chopped(1))).toList();
        return box.size() == 4 ? QRectF(QPointF(box[0].toDouble(), box[1].toDouble()),
                                        QPointF(box[2].toDouble(), box[3].toDouble()))
                               : QRectF();
    }

    // The widget of the view that takes the input events.
    QWidget *inputTarget() const { return m_view->focusProxy(); }
    QPoint globalPoint(const QPoint &pos) const { return m_view->mapToGlobal(pos); }

    // Sends a mouse event and waits until the page has taken it.
    bool mouse(QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
    {
        const int before = run(QStringLiteral("window.quorvelMouse.length")).toInt();
        QWidget *target = inputTarget();
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, pos, m_view->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
        const char *name = type == QEvent::MouseMove           ? "mousemove"
                           : type == QEvent::MouseButtonPress ? "mousedown"
                                                               : "mouseup";
        const QString seen = QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(pos.x()).arg(pos.y());
        if (waitFor(QStringLiteral("window.quorvelMouse.indexOf(%1, %2) >= 0")
                        .arg(call(QString(), {seen}).mid(1).chopped(1))
                        .arg(before)))
            return true;
        qWarning("the page did not take the %s", qPrintable(seen));
        return false;
    }

    // Waits until the page has drawn a frame: what it does on its next
    // frame (a dragged marker following the pointer) is done then.
    bool nextFrame()
    {
        run(QStringLiteral("window.quorvelFramed = false;"
                           "requestAnimationFrame(function () { window.quorvelFramed = true; }); true"));
        return waitFor(QStringLiteral("window.quorvelFramed"));
    }

    bool drag(const QPoint &from, const QPoint &to)
    {
        drawNow();
        if (!mouse(QEvent::MouseMove, from, Qt::NoButton) || !mouse(QEvent::MouseButtonPress, from, Qt::LeftButton))
            return false;
        for (int step = 1; step <= 20; ++step) {
            if (!mouse(QEvent::MouseMove, from + (to - from) * step / 20, Qt::LeftButton))
                return false;
        }
        return nextFrame() && mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    bool click(const QPoint &at)
    {
        drawNow();
        return mouse(QEvent::MouseMove, at, Qt::NoButton) && mouse(QEvent::MouseButtonPress, at, Qt::LeftButton)
               && mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }

    PageRecorder recorder;

private:
    // A guard against a hang, generous for a loaded machine.
    static constexpr int kPageWaitMs = 60000;

    std::unique_ptr<QWebEngineView> m_view;
    bool m_loaded = false;
};

bool near(const QVariant &value, double expected, double tolerance = 1e-3)
{
    return qAbs(value.toDouble() - expected) <= tolerance;
}

const QString kLng = QStringLiteral("119.0005");
const QString kLat = QStringLiteral("30.0003");
// What the page tells as the user changes the map, and as the user moves
// or turns a camera: the map as it is now, the camera, then the change.
const QStringList kViewChanged{"onGetZoom", "onGetMapInfo", "onMapChanged"};
const QStringList kCameraChanged{"onGetZoom", "onGetMapInfo", "onGetTriangleCameraViewInfo", "onMapChanged"};

} // namespace

class TestMapPages : public QObject
{
    Q_OBJECT

private slots:
    void answersWithEveryCameraBeforeTheCallEnds_data();
    void answersWithEveryCameraBeforeTheCallEnds();
    void importCamerasPlacesAsTheCallsOneByOne();
    void sizesKeepTheirMetresWhenZooming_data();
    void sizesKeepTheirMetresWhenZooming();
    void textsStayTexts();
    void searchUnderstandsCoordinates_data();
    void searchUnderstandsCoordinates();
    void setMapInfoRestoresTheViewQuietly_data();
    void setMapInfoRestoresTheViewQuietly();
    void rotationCodesTurnSectors();
    void wideSectorsStayBounded_data();
    void wideSectorsStayBounded();
    void newCamerasLandWhereThePanelsLeaveRoom();
    void programChangesKeepTheirPlaceAndReportNothing();
    void userChangesAreReported();
    void paintedCamerasAnswerTheMouse();
};

void TestMapPages::answersWithEveryCameraBeforeTheCallEnds_data()
{
    QTest::addColumn<QString>("provider");
    QTest::newRow("Baidu") << "Baidu";
    QTest::newRow("Google") << "Google";
}

void TestMapPages::answersWithEveryCameraBeforeTheCallEnds()
{
    QFETCH(QString, provider);
    MapPage page(provider);
    QVERIFY(page.isReady());

    page.run(call("addCamera", {"s1", "1", "10", "20", "119.0005", "30.0003", "45"}));
    // A project's texts come back as they were, however many digits they have.
    page.run(call("importCamera", {"s2", "2", "10", "20", "118.999", "29.99951234567", "-159.5"}));
    page.run(call("addCircleViewCamera", {"c3", "3", "118.9985", "30.001", "8"}));
    page.run(call("addCamera", {"s4", "4", "10", "20", "119.0015", "29.999", "300"}));
    const QString awkward = QString("q\"5\\\n</script>") + QChar(0x2028);
    page.run(call("importCircleCamera", {awkward, "5", "119.002", "30.002", "8"}));
    page.run(call("setMapInfo", {"119.0001", "30.0002", "16", "1"}));
    page.recorder.calls.clear();

    int callsBefore = -1;
    page.run(call("getMapAndCameraInfo"), &callsBefore);
    QList<QStringList> expected{
        {"onGetZoom", "16"},
        {"onGetMapInfo", "1", "119.0001", "30.0002"},
        {"onGetTriangleCameraViewInfo", "s1", "119.0005", "30.0003", "45"},
        {"onGetTriangleCameraViewInfo", "s2", "118.999", "29.99951234567", "-159.5"},
        {"onGetCircleCameraViewInfo", "c3", "118.9985", "30.001"},
        {"onGetTriangleCameraViewInfo", "s4", "119.0015", "29.999", "300"},
        {"onGetCircleCameraViewInfo", awkward, "119.002", "30.002"},
    };
    QCOMPARE(callsBefore, expected.size());
    QCOMPARE(page.recorder.calls, expected);

    // The same read with every camera in one callback: the same records, in order.
    page.recorder.calls.clear();
    page.run(call("getMapAndCameraInfoBatch"), &callsBefore);
    expected.insert(2, {"onGetCameraViewInfoBatch"});
    QCOMPARE(callsBefore, expected.size());
    QCOMPARE(page.recorder.calls, expected);
}

// One importCameras call places every camera as its importCamera and
// importCircleCamera calls would, and leaves out records of another form.
void TestMapPages::importCamerasPlacesAsTheCallsOneByOne()
{
    MapPage one("Google"), batched("Google");
    QVERIFY(one.isReady() && batched.isReady());
    QJsonArray records;
    for (int i = 0; i < 300; ++i) {
        const QString id = QString("cam \"%1\"").arg(i);
        const QString lng = QString::number(144.957 + (i % 20) * 0.0003, 'f', 7);
        const QString lat = QString::number(-37.817 + (i / 20) * 0.0002, 'f', 7);
        const QStringList sector{id, QString::number(i + 1), "19.011", "38.022", lng, lat, QString::number(i * 37 % 360)};
        const QStringList circle{id, QString::number(i + 1), lng, lat, "20"};
        const bool isCircle = i % 3 == 2;
        one.run(call(isCircle ? "importCircleCamera" : "importCamera", isCircle ? circle : sector));
        records << QJsonArray::fromStringList(QStringList{isCircle ? "1" : "0"} + (isCircle ? circle : sector));
    }
    // Not placed: no texts, a number, the wrong number of texts, an unknown shape.
    records << QJsonArray{"0", "n1", "1", "19", "38", 144.96, "-37.8", "0"}
            << QJsonArray::fromStringList({"0", "n2", "1", "19", "38", "144.96", "-37.8"})
            << QJsonArray::fromStringList({"1", "n3", "1", "144.96", "-37.8", "20", "0"})
            << QJsonArray::fromStringList({"2", "n4", "1", "144.96", "-37.8", "20"}) << QJsonValue("n5");
    batched.run(call("importCameras", {QString::fromUtf8(QJsonDocument(records).toJson(QJsonDocument::Compact))}));

    const QVariantList placed = batched.snapshot().value("cameras").toList();
    QCOMPARE(placed.size(), 300);
    QCOMPARE(placed, one.snapshot().value("cameras").toList());
    const QVariantMap sector = placed.at(298).toMap();
    QCOMPARE(sector.value("id").toString(), QString("cam \"298\""));
    QCOMPARE(sector.value("shape").toString(), QString("sector"));
    QCOMPARE(sector.value("rotation").toDouble(), 298 * 37 % 360 * 1.0);
    QVERIFY(qAbs(sector.value("lat").toDouble() - (-37.817 + 14 * 0.0002)) < 1e-9);
    QVERIFY(qAbs(sector.value("lng").toDouble() - (144.957 + 18 * 0.0003)) < 1e-9);

    // A batch that is no array of records places nothing and keeps what is there.
    for (const QString &hostile : {QString("not json"), QString("{\"0\": []}"), QString("[[[]]]"), QString()}) {
        batched.run(call("importCameras", {hostile}));
        QCOMPARE(batched.snapshot().value("cameras").toList(), placed);
    }
}

void TestMapPages::sizesKeepTheirMetresWhenZooming_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("width17");   // pixels the bridge sends for 17.3 m at zoom 17
    QTest::addColumn<QString>("depth17");   // ... and for 34.6 m
    QTest::addColumn<QString>("width18");   // pixels for 17.3 m at zoom 18
    QTest::addColumn<QString>("depth18");
    QTest::newRow("Baidu") << "Baidu" << "10" << "20" << "20.1163" << "40.2326";
    QTest::newRow("Google") << "Google" << "19.011" << "38.022" << "38.4444" << "76.8889";
}

void TestMapPages::sizesKeepTheirMetresWhenZooming()
{
    QFETCH(QString, provider);
    QFETCH(QString, width17);
    QFETCH(QString, depth17);
    QFETCH(QString, width18);
    QFETCH(QString, depth18);
    MapPage page(provider);
    QVERIFY(page.isReady());
    QCOMPARE(page.snapshot().value("zoom").toInt(), 17);

    page.run(call("addCamera", {"s", "1", width17, depth17, kLng, kLat, "0"}));
    page.run(call("addCircleViewCamera", {"c", "2", "119.001", kLat, depth17}));
    QVERIFY(near(page.camera("s").value("width"), 17.3));
    QVERIFY(near(page.camera("s").value("depth"), 34.6));
    QVERIFY(near(page.camera("c").value("depth"), 34.6));
    const double sectorAt17 = page.drawnSize("s");
    const double circleAt17 = page.drawnSize("c");
    QVERIFY(sectorAt17 > 5);

    // The user zooms in: the page tells its new zoom level, the ground sizes
    // stay and the drawings grow with the map.
    page.recorder.calls.clear();
    page.run("QuorvelMap.page.map.setZoom(18); true");
    QTRY_COMPARE(page.recorder.callNames(), kViewChanged);
    QCOMPARE(page.recorder.calls.first(), (QStringList{"onGetZoom", "18"}));
    QVERIFY(near(page.camera("s").value("width"), 17.3));
    QVERIFY(qAbs(page.drawnSize("s") - 2 * sectorAt17) < 0.5);
    QVERIFY(qAbs(page.drawnSize("c") - 2 * circleAt17) < 0.5);

    // Sizes sent for the new zoom level mean the same metres.
    page.run(call("cameraParamChanged", {"s", width18, depth18}));
    page.run(call("circleCameraParamChanged", {"c", depth18}));
    QVERIFY(near(page.camera("s").value("width"), 17.3));
    QVERIFY(near(page.camera("s").value("depth"), 34.6));
    QVERIFY(near(page.camera("c").value("depth"), 34.6));
}

void TestMapPages::textsStayTexts()
{
    MapPage page("Baidu");
    QVERIFY(page.isReady());
    const QString hostile = QString::fromUtf8("a\"b\\c\nd\u2028e</script><img src=x onerror=\"window.hacked=1\">')+alert(1)//");
    const QString group = QStringLiteral("<b>7</b>");

    page.run(call("addCamera", {hostile, group, "10", "20", kLng, kLat, "0"}));
    page.run(call("search", {hostile}));
    page.run(call("setIcon", {hostile, hostile, hostile, hostile, hostile, hostile}));
    page.recorder.calls.clear();
    page.run(call("getMapAndCameraInfo"));

    QCOMPARE(page.recorder.callsNamed("onGetTriangleCameraViewInfo").value(0).value(1), hostile);
    QCOMPARE(page.camera(hostile).value("groupNo").toString(), group);
    page.drawNow();
    QCOMPARE(page.run("document.querySelector('.qv-label').textContent").toString(), group);
    QVERIFY(page.snapshot().value("message").toString().contains(hostile.trimmed()));
    QTest::qWait(200);
    QCOMPARE(page.run("typeof window.hacked").toString(), QStringLiteral("undefined"));
    QCOMPARE(page.run("document.querySelectorAll('b, img[src=\"x\"]').length").toInt(), 0);
    // A text that is not an absolute path leaves the page's own icons in place.
    QVERIFY(page.run("QuorvelMap.page.icons.camera").toString().endsWith("MapIcon/CARAMA.png"));
}

void TestMapPages::searchUnderstandsCoordinates_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("found");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lng");
    QTest::newRow("comma") << "30.5, 120.25" << true << 30.5 << 120.25;
    QTest::newRow("blank") << " 30.5 120.25 " << true << 30.5 << 120.25;
    QTest::newRow("semicolon, negative") << "-33.86;151.2" << true << -33.86 << 151.2;
    QTest::newRow("hemispheres") << "33.86S, 70.5W" << true << -33.86 << -70.5;
    QTest::newRow("degree signs, wide comma") << QString::fromUtf8("30.5\u00B0\uFF0C120.25\u00B0") << true << 30.5 << 120.25;
    QTest::newRow("a name") << "West Lake" << false << 0.0 << 0.0;
    QTest::newRow("empty") << "" << false << 0.0 << 0.0;
    QTest::newRow("latitude out of range") << "95, 10" << false << 0.0 << 0.0;
    QTest::newRow("three numbers") << "1, 2, 3" << false << 0.0 << 0.0;
    QTest::newRow("not a number") << "NaN, Infinity" << false << 0.0 << 0.0;
}

void TestMapPages::searchUnderstandsCoordinates()
{
    QFETCH(QString, query);
    QFETCH(bool, found);
    QFETCH(double, lat);
    QFETCH(double, lng);
    for (const QString provider : {"Baidu", "Google"}) {
        MapPage page(provider);
        QVERIFY(page.isReady());
        const QVariantMap before = page.snapshot();
        page.run(call(provider == "Baidu" ? "search" : "searchAddress", {query}));
        const QVariantMap after = page.snapshot();
        if (found) {
            // The place lies in the middle of the part the program's panels leave free.
            const QVariantList place = after.value("searchPlace").toList();
            QVERIFY(place.size() == 2 && near(place[0], lat, 1e-6) && near(place[1], lng, 1e-6));
            QVERIFY(page.run(QStringLiteral(
                "(function(){var p=QuorvelMap.page,c=p.map.latLngToContainerPoint(p.searchMarker.getLatLng()),"
                "a=p.freeArea().getCenter();return Math.abs(c.x-a.x)+Math.abs(c.y-a.y);})()")).toDouble() < 1.5);
            QCOMPARE(after.value("message").toString(), QString());
            QCOMPARE(after.value("zoom"), before.value("zoom"));
            QTRY_COMPARE(page.recorder.callNames(), kViewChanged);
        } else {
            QVERIFY(near(after.value("lat"), before.value("lat").toDouble(), 1e-9));
            QVERIFY(near(after.value("lng"), before.value("lng").toDouble(), 1e-9));
            QVERIFY(!after.value("searchMarker").toBool());
            QVERIFY(after.value("message").toString().startsWith("Nothing found"));
            QTest::qWait(100);
            QCOMPARE(page.recorder.calls, QList<QStringList>());
        }
    }
}

void TestMapPages::setMapInfoRestoresTheViewQuietly_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<QList<QStringList>>("calls");
    const QList<QStringList> none;
    QTest::newRow("satellite") << "Baidu" << QStringList{"120.1", "30.2", "18", "1"} << 18 << "1" << true << none;
    QTest::newRow("common") << "Google" << QStringList{"120.1", "30.2", "20", "0"} << 20 << "0" << true << none;
    QTest::newRow("no mode keeps it") << "Baidu" << QStringList{"120.1", "30.2", "15", ""} << 15 << "0" << true << none;
    QTest::newRow("zoom beyond the table")
        << "Google" << QStringList{"120.1", "30.2", "12", "0"} << 13 << "0" << true
        << QList<QStringList>{{"onGetZoom", "13"}};
    QTest::newRow("zoom not a number")
        << "Baidu" << QStringList{"120.1", "30.2", "x", "0"} << 17 << "0" << true
        << QList<QStringList>{{"onGetZoom", "17"}};
    QTest::newRow("latitude out of range keeps the centre")
        << "Baidu" << QStringList{"30", "119", "16", "0"} << 16 << "0" << false << none;
    // A damaged centre of a project file: zoom and mode still apply.
    QTest::newRow("empty centre") << "Baidu" << QStringList{"", "", "19", "1"} << 19 << "1" << false << none;
    QTest::newRow("centre not a number, zoom far beyond")
        << "Google" << QStringList{"east", "30.2", "99", "1"} << 20 << "1" << false
        << QList<QStringList>{{"onGetZoom", "20"}};
}

void TestMapPages::setMapInfoRestoresTheViewQuietly()
{
    QFETCH(QString, provider);
    QFETCH(QStringList, arguments);
    QFETCH(int, zoom);
    QFETCH(QString, mode);
    QFETCH(bool, centred);
    QFETCH(QList<QStringList>, calls);
    MapPage page(provider);
    QVERIFY(page.isReady());
    const QVariantMap before = page.snapshot();

    page.run(call("setMapInfo", arguments));
    page.run(call("setMapInfo", arguments));  // the Baidu bridge sends it twice
    QTest::qWait(100);
    const QVariantMap after = page.snapshot();
    QCOMPARE(after.value("zoom").toInt(), zoom);
    QCOMPARE(after.value("mode").toString(), mode);
    if (centred) {
        QVERIFY(near(after.value("lng"), 120.1, 1e-6));
        QVERIFY(near(after.value("lat"), 30.2, 1e-6));
    } else {
        QVERIFY(near(after.value("lat"), before.value("lat").toDouble(), 1e-6));
    }
    QList<QStringList> expected = calls;
    expected += calls;
    QCOMPARE(page.recorder.calls, expected);
}

void TestMapPages::rotationCodesTurnSectors()
{
    MapPage page("Google");
    QVERIFY(page.isReady());
    page.run(call("addCamera", {"s", "1", "10", "20", kLng, kLat, "0"}));
    page.run(call("addCircleViewCamera", {"c", "2", "119.001", kLat, "10"}));

    page.run(call("modifyRotation", {"s", "0"}));
    QCOMPARE(page.camera("s").value("rotation").toDouble(), 5.0);
    page.run(call("modifyRotation", {"s", "1"}));
    page.run(call("modifyRotation", {"s", "1"}));
    QCOMPARE(page.camera("s").value("rotation").toDouble(), 355.0);
    QTRY_COMPARE(page.recorder.callsNamed("onMapChanged").size(), 3);

    page.recorder.calls.clear();
    page.run(call("modifyRotation", {"s", "2"}));
    page.run(call("modifyRotation", {"c", "0"}));
    page.run(call("modifyRotation", {"unknown", "0"}));
    QTest::qWait(100);
    QCOMPARE(page.camera("s").value("rotation").toDouble(), 355.0);
    QCOMPARE(page.recorder.calls, QList<QStringList>());
}

void TestMapPages::wideSectorsStayBounded_data()
{
    QTest::addColumn<QString>("width");   // pixels, as the bridge sends them
    // The outline of a sector pointing north with a depth of 20 px: its
    // bounds in the bridge's pixels (the page draws at Leaflet's own scale,
    // so only the proportions are compared).
    QTest::addColumn<QSizeF>("bounds");
    QTest::newRow("90 degrees: the triangle") << "40" << QSizeF(40, 20);
    QTest::newRow("120 degrees: still the triangle") << "69.282" << QSizeF(69.282, 20);
    // The far corners would be 80 px out: the outline is cut at 1.5 x the depth.
    QTest::newRow("150 degrees: cut by a circle") << "149.282" << QSizeF(57.96, 20);
    // 2 x depth x tan(90 degrees) in single precision: a half disc.
    QTest::newRow("180 degrees: a half disc") << "4.37e8" << QSizeF(40, 20);
}

void TestMapPages::wideSectorsStayBounded()
{
    QFETCH(QString, width);
    QFETCH(QSizeF, bounds);
    MapPage page("Baidu");
    QVERIFY(page.isReady());
    page.run(call("addCamera", {"w", "1", width, "20", kLng, kLat, "0"}));
    const QRectF drawn = page.drawnBounds("w");
    QVERIFY(drawn.height() > 10);
    const double ratio = bounds.width() / bounds.height();
    QVERIFY2(qAbs(drawn.width() / drawn.height() - ratio) < 0.05 * ratio,
             qPrintable(QStringLiteral("%1 x %2").arg(drawn.width()).arg(drawn.height())));
}

void TestMapPages::newCamerasLandWhereThePanelsLeaveRoom()
{
    MapPage page("Google");
    QVERIFY(page.isReady());
    page.resize(QSize(1280, 760));
    // The camera list and the preview float over the right 310 px of the map.
    const QRect free(0, 90, 1280 - 310, 760 - 90);
    QSet<QPair<int, int>> places;
    for (int i = 0; i < 10; ++i) {
        const QString id = QStringLiteral("n%1").arg(i);
        page.run(call("addCamera", {id, QString::number(i + 1), "10", "20", "0", "0", "0"}));
        const QPoint at = page.cameraPoint(id);
        QVERIFY2(free.contains(at), qPrintable(QStringLiteral("%1 at %2, %3").arg(id).arg(at.x()).arg(at.y())));
        places.insert({at.x(), at.y()});
    }
    QCOMPARE(places.size(), 10);
    // Drawn on their own once the page is idle: the selected one as a
    // marker, the others on the camera canvas.
    QTRY_COMPARE(page.run(QStringLiteral("document.querySelectorAll('.qv-camera').length")).toInt(), 1);
    QTRY_COMPARE(page.run(QStringLiteral("QuorvelMap.page.drawnOnCanvas.length")).toInt(), 9);

    // A camera added again without a position keeps its place and is brought into view.
    page.run(QStringLiteral("QuorvelMap.page.map.panBy([4000, 0], {animate: false})"));
    QVERIFY(!free.contains(page.cameraPoint("n3")));
    page.run(call("addCamera", {"n3", "4", "10", "20", "0", "0", "0"}));
    QVERIFY(free.contains(page.cameraPoint("n3")));
}

void TestMapPages::programChangesKeepTheirPlaceAndReportNothing()
{
    MapPage page("Baidu");
    QVERIFY(page.isReady());
    page.run(call("addCamera", {"a", "1", "10", "20", kLng, kLat, "30"}));
    page.run(call("addCamera", {"b", "2", "10", "20", "0", "0", "0"}));     // no position yet
    page.run(call("addCamera", {"c", "3", "10", "20", "0", "0", "0"}));
    // Cameras without a position go to the part of the view the program's
    // panels leave free, apart.
    QVERIFY(page.cameraPoint("b") != page.cameraPoint("c"));
    QVERIFY(page.cameraPoint("b").x() < 800 - 320);

    page.run(call("deleteAndCreatNewCircleItem", {"a", "10"}));
    QCOMPARE(page.camera("a").value("shape").toString(), QStringLiteral("circle"));
    QVERIFY(near(page.camera("a").value("depth"), 17.3));
    page.run(call("deleteAndCreatNewCustomItem", {"a", "20", "40"}));
    QCOMPARE(page.camera("a").value("shape").toString(), QStringLiteral("sector"));
    QCOMPARE(page.camera("a").value("rotation").toDouble(), 30.0);
    page.run(call("cameraParamChanged", {"unknown", "1", "2"}));
    page.run(call("findCamera", {"b"}));
    page.run(call("deleteCamera", {"b"}));
    page.run(call("deleteCamera", {"b"}));

    page.recorder.calls.clear();
    page.run(call("getMapAndCameraInfo"));
    QCOMPARE(page.recorder.calls.value(2),
             (QStringList{"onGetTriangleCameraViewInfo", "a", "119.0005", "30.0003", "30"}));
    QCOMPARE(page.recorder.calls.value(3).value(1), QStringLiteral("c"));
    QCOMPARE(page.recorder.calls.size(), 4);
    QVERIFY(page.recorder.callsNamed("onMapChanged").isEmpty());

    page.run(call("clearCameras"));
    page.recorder.calls.clear();
    page.run(call("getMapAndCameraInfo"));
    QCOMPARE(page.recorder.calls.size(), 2);
}

void TestMapPages::userChangesAreReported()
{
    MapPage page("Baidu");
    QVERIFY(page.isReady());
    page.run(call("addCamera", {"a", "1", "10", "20", kLng, kLat, "0"}));
    page.run(call("addCircleViewCamera", {"b", "2", "118.9995", kLat, "10"}));
    page.recorder.calls.clear();

    // Picking a camera.
    QVERIFY(page.click(page.cameraPoint("b")));
    QTRY_COMPARE(page.recorder.calls, (QList<QStringList>{{"onGetCameraID", "b"}}));
    QCOMPARE(page.snapshot().value("selected").toString(), QStringLiteral("b"));

    // Dragging a camera: it is picked, moves, and is reported where it was
    // left before the map counts as changed.
    page.recorder.calls.clear();
    const QPoint from = page.cameraPoint("a");
    QVERIFY(page.drag(from, from + QPoint(100, 40)));
    QTRY_COMPARE(page.recorder.callsNamed("onMapChanged").size(), 1);
    QCOMPARE(page.recorder.callNames(), QStringList{"onGetCameraID"} + kCameraChanged);
    QCOMPARE(page.recorder.calls.first(), (QStringList{"onGetCameraID", "a"}));
    const QStringList moved = page.recorder.callsNamed("onGetTriangleCameraViewInfo").value(0);
    QCOMPARE(moved.value(1), QStringLiteral("a"));
    QVERIFY(near(moved.value(2), page.camera("a").value("lng").toDouble(), 1e-6));
    QVERIFY(near(moved.value(3), page.camera("a").value("lat").toDouble(), 1e-6));
    // The marker starts to follow once the pointer has left the click tolerance.
    QVERIFY((page.cameraPoint("a") - (from + QPoint(100, 40))).manhattanLength() <= 8);

    // Turning the picked sector with its handle: a quarter turn clockwise.
    page.recorder.calls.clear();
    const QPoint camera = page.cameraPoint("a");
    const QVariantList handle = page.run(
        "(function(){var p=QuorvelMap.page.map.latLngToContainerPoint("
        "QuorvelMap.page.rotateHandle.getLatLng());return [p.x,p.y];})()").toList();
    QCOMPARE(handle.size(), 2);
    const QPoint handlePoint(qRound(handle[0].toDouble()), qRound(handle[1].toDouble()));
    const int reach = camera.y() - handlePoint.y();
    QVERIFY(reach > 20);
    QVERIFY(page.drag(handlePoint, camera + QPoint(reach, 0)));
    QTRY_COMPARE(page.recorder.callNames(), kCameraChanged);
    QVERIFY(near(page.camera("a").value("rotation"), 90, 6));
    QVERIFY(near(page.recorder.calls.at(2).value(4), page.camera("a").value("rotation").toDouble(), 0.01));

    // Panning the map.
    page.recorder.calls.clear();
    QVERIFY(page.drag(QPoint(200, 500), QPoint(300, 450)));
    QTRY_COMPARE(page.recorder.callNames(), kViewChanged);
    QVERIFY(near(page.recorder.calls.at(1).value(2), page.snapshot().value("lng").toDouble(), 1e-6));

    // Zooming with the wheel: the page tells its new zoom level first.
    page.recorder.calls.clear();
    QWheelEvent wheel(QPointF(400, 300), page.globalPoint(QPoint(400, 300)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(page.inputTarget(), &wheel);
    QTRY_COMPARE(page.recorder.callNames(), kViewChanged);
    QCOMPARE(page.recorder.calls.first(), (QStringList{"onGetZoom", "16"}));

    // Switching to the satellite view.
    page.recorder.calls.clear();
    const QVariantList button = page.run(
        "(function(){var r=document.querySelectorAll('.qv-mode-button')[1].getBoundingClientRect();"
        "return [r.left+r.width/2,r.top+r.height/2];})()").toList();
    QCOMPARE(button.size(), 2);
    QVERIFY(page.click(QPoint(qRound(button[0].toDouble()), qRound(button[1].toDouble()))));
    QTRY_COMPARE(page.recorder.callNames(), kViewChanged);
    QCOMPARE(page.recorder.calls.at(1).value(1), QStringLiteral("1"));
    QCOMPARE(page.snapshot().value("mode").toString(), QStringLiteral("1"));
}

// Cameras other than the selected one are painted on a canvas: a click on
// such a camera's area picks it, and a press as soon as the pointer reaches
// its icon drags it, as with a marker.
void TestMapPages::paintedCamerasAnswerTheMouse()
{
    MapPage page("Baidu");
    QVERIFY(page.isReady());
    page.run(call("addCamera", {"a", "1", "20", "60", kLng, kLat, "0"}));
    page.run(call("addCircleViewCamera", {"b", "2", "118.999", kLat, "10"}));
    page.run(call("addCamera", {"c", "3", "20", "60", "119.001", kLat, "90"}));
    page.drawNow();
    QCOMPARE(page.run(QStringLiteral("QuorvelMap.page.drawnOnCanvas.map(function (c) { return c.id; }).join()"))
                 .toString(),
             QStringLiteral("a,b"));
    page.recorder.calls.clear();

    // Into the sector, well clear of the icon.
    const QPoint a = page.cameraPoint("a");
    QVERIFY(page.click(a + QPoint(0, -45)));
    QTRY_COMPARE(page.recorder.calls, (QList<QStringList>{{"onGetCameraID", "a"}}));
    QCOMPARE(page.snapshot().value("selected").toString(), QStringLiteral("a"));

    // Pressed the moment the pointer is on the icon: the camera, not the map, moves.
    page.recorder.calls.clear();
    const QPoint b = page.cameraPoint("b");
    const QVariantMap centre = page.snapshot();
    QVERIFY(page.drag(b, b + QPoint(60, 30)));
    QTRY_COMPARE(page.recorder.callsNamed("onMapChanged").size(), 1);
    QCOMPARE(page.recorder.calls.first(), (QStringList{"onGetCameraID", "b"}));
    QVERIFY((page.cameraPoint("b") - (b + QPoint(60, 30))).manhattanLength() <= 8);
    QCOMPARE(page.snapshot().value("lng"), centre.value("lng"));
    // The painted picture follows: a is painted again, b is the marker now.
    page.drawNow();
    QCOMPARE(page.run(QStringLiteral("QuorvelMap.page.drawnOnCanvas.map(function (c) { return c.id; }).join()"))
                 .toString(),
             QStringLiteral("a,c"));
}

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    TestMapPages test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mappages.moc"
