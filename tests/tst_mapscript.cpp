// The map library's pure helpers: how page calls are written, the providers'
// scale tables, the sizes a camera-and-lens group is sent with, the map
// state record, and the calls kept for a page that has not loaded.

#include "MapInformationStruct.h"
#include "MapScript.h"
#include "MapWidgetTools.h"
#include "PageBatch.h"
#include "PageCallQueue.h"

#include <QtTest>

#include <limits>

// Checks text and record helpers that need no window or running page, by comparing their results
// with expected values. Qt Test calls the private slots one after another; a slot ending in _data
// first fills a table, and the slot of the same name then runs once per row, fetching columns by
// name and type. The slots share no state, since inputs are built locally. Expected queue scripts
// are written with callExpression itself, so the queue rows check which calls remain and in what
// order, while quoting is pinned by the literal and call rows.
class TstMapScript : public QObject
{
    Q_OBJECT

private slots:
    void jsonStringLiteral_data();
    void jsonStringLiteral();
    void callExpression();
    void metersPerPixel_data();
    void metersPerPixel();
    void pixelText_data();
    void pixelText();
    void modeAndZoomTexts();
    void groupTexts_data();
    void groupTexts();
    void recordDefaultsAndCopies();
    void reportedState();
    void knownPositionsKept();
    void cameraRecordsReplacedAndTurnsDropped();
    void callsKeptBeforeTheLoad_data();
    void callsKeptBeforeTheLoad();
    void cameraBatch_data();
    void cameraBatch();
    void batchTextsComeBackUnchanged();
};

// The expected column is the exact text, surrounding quotes included, so a literal that is valid
// JSON but escaped in another way also fails. In the C++ source a backslash is doubled once more:
// "\"a\\\"b\"" is the eight-character-or-shorter text an engine reads as a"b.
void TstMapScript::jsonStringLiteral_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("literal");
    QTest::newRow("plain id") << "3f2a-11" << "\"3f2a-11\"";
    QTest::newRow("number") << "19.011" << "\"19.011\"";
    QTest::newRow("path") << "/opt/Quorvel 1/MapIcon/CARAMA.png" << "\"/opt/Quorvel 1/MapIcon/CARAMA.png\"";
    // Text outside ASCII goes through as it is. Just the characters that would break a literal or
    // its transport are turned into escapes.
    QTest::newRow("chinese address") << QString::fromUtf8("杭州市") << QString::fromUtf8("\"杭州市\"");
    QTest::newRow("empty") << "" << "\"\"";
    QTest::newRow("quote") << "a\"b" << "\"a\\\"b\"";
    QTest::newRow("backslash") << "a\\b" << "\"a\\\\b\"";
    QTest::newRow("line breaks") << "a\nb\rc\td" << "\"a\\nb\\rc\\td\"";
    QTest::newRow("control") << QString(QChar(1)) << "\"\\u0001\"";
    // JSON allows these two separators raw inside a string, but JavaScript before ES2019 treats
    // them as line ends, which would break a literal placed in a script. Hence the escapes.
    QTest::newRow("line separator") << QString(QChar(0x2028)) + QChar(0x2029) << "\"\\u2028\\u2029\"";
    // An HTML parser ends an inline script at this tag even inside a string. Writing the slash as
    // \/ hides the tag, and both JSON and JavaScript read it back as a plain slash.
    QTest::newRow("script end") << "</script>" << "\"<\\/script>\"";
    // Half a surrogate pair has no valid UTF-8 form, so it must be escaped to survive the
    // conversion. The complete pair in the next row stays raw.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << "\"\\ud800\"";
    QTest::newRow("surrogate pair") << QString::fromUtf8("\xF0\x9F\x93\xB7") << QString::fromUtf8("\"\xF0\x9F\x93\xB7\"");
    // The quotes in the text are escaped, so what looks like the end of one call and the start of
    // another stays inside a single string argument.
    QTest::newRow("code") << "\"); alert(1); (\"" << "\"\\\"); alert(1); (\\\"\"";
}

void TstMapScript::jsonStringLiteral()
{
    QFETCH(QString, text);
    QFETCH(QString, literal);
    // The literal is wrapped in brackets because a JSON document in Qt 5 must have an array or
    // object at its top; a bare string would not parse.
    QCOMPARE(MapScript::jsonStringLiteral(text), literal);
    // Whatever the text, the literal parses back to exactly it.
    const QJsonDocument parsed = QJsonDocument::fromJson(("[" + literal + "]").toUtf8());
    // The lone surrogate is checked by its literal alone, as it is not valid Unicode text for a
    // parser to give back. The test looks for that exact code unit, so the valid surrogate pair
    // row, which starts with another one, still makes the round trip.
    if (!text.contains(QChar(0xD800)))
        QCOMPARE(parsed.array().at(0).toString(), text);
}

// No arguments gives empty parentheses. Arguments are quoted as strings even when they look like
// numbers, as "0" does here, and are joined by a comma and one space.
void TstMapScript::callExpression()
{
    QCOMPARE(MapScript::callExpression("getMapAndCameraInfo"), QString("getMapAndCameraInfo()"));
    QCOMPARE(MapScript::callExpression("modifyRotation", {"id-1", "0"}),
             QString("modifyRotation(\"id-1\", \"0\")"));
    QCOMPARE(MapScript::callExpression("search", {"a\"b"}), QString("search(\"a\\\"b\")"));
}

// The two tables cover different zooms: 10 to 19 for the first scale column and 13 to 20 for the
// second. Outside its range a table answers 0, also for zero and negative zooms, and pixelText
// turns a scale of 0 into "0" instead of dividing by it.
void TstMapScript::metersPerPixel_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<float>("baidu");
    QTest::addColumn<float>("google");
    QTest::newRow("9") << 9 << 0.0f << 0.0f;
    QTest::newRow("10") << 10 << 219.0f << 0.0f;
    QTest::newRow("11") << 11 << 110.01f << 0.0f;
    QTest::newRow("12") << 12 << 55.11f << 0.0f;
    QTest::newRow("13") << 13 << 27.58f << 14.48f;
    QTest::newRow("14") << 14 << 13.8f << 7.26f;
    QTest::newRow("15") << 15 << 6.9f << 3.62f;
    QTest::newRow("16") << 16 << 3.45f << 1.81f;
    QTest::newRow("17") << 17 << 1.73f << 0.91f;
    QTest::newRow("18") << 18 << 0.86f << 0.45f;
    QTest::newRow("19") << 19 << 0.43f << 0.23f;
    QTest::newRow("20") << 20 << 0.0f << 0.11f;
    QTest::newRow("21") << 21 << 0.0f << 0.0f;
    QTest::newRow("0") << 0 << 0.0f << 0.0f;
    QTest::newRow("negative") << -5 << 0.0f << 0.0f;
}

void TstMapScript::metersPerPixel()
{
    QFETCH(int, zoom);
    QFETCH(float, baidu);
    QFETCH(float, google);
    // QCOMPARE allows floats a small relative difference. Against an expected 0 that margin
    // shrinks to nothing, so the rows outside a table demand exactly 0.
    QCOMPARE(MapScript::baiduMetersPerPixel(zoom), baidu);
    QCOMPARE(MapScript::googleMetersPerPixel(zoom), google);
}

void TstMapScript::pixelText_data()
{
    QTest::addColumn<QString>("meters");
    QTest::addColumn<float>("scale");
    QTest::addColumn<QString>("pixels");
    QTest::newRow("baidu 17 width") << "17.3" << 1.73f << "10";
    QTest::newRow("baidu 17 depth") << "34.6" << 1.73f << "20";
    QTest::newRow("google 17 width") << "17.3" << 0.91f << "19.011";
    QTest::newRow("google 17 depth") << "34.6" << 0.91f << "38.022";
    QTest::newRow("outside the table") << "34.6" << 0.0f << "0";
    // The scale must be above 0.1, not equal to it, while 0.11 in the next row still divides. The
    // type matters here: 0.1f widened to double is slightly more than 0.1, so a comparison against
    // a double 0.1 would let this row through and give about 346.
    QTest::newRow("scale at the limit") << "34.6" << 0.1f << "0";
    QTest::newRow("google 20") << "1.1" << 0.11f << "10";
    QTest::newRow("not a number") << "abc" << 1.73f << "0";
    QTest::newRow("empty") << "" << 1.73f << "0";
    // Qt's number parsing accepts "inf" and "nan" as valid, so a successful conversion is not
    // enough; the value must be finite as well.
    QTest::newRow("infinite") << "inf" << 1.73f << "0";
    QTest::newRow("nan") << "nan" << 1.73f << "0";
    // 1e300 fits a double but not a float, and must not come out as an infinite or enormous size.
    QTest::newRow("huge") << "1e300" << 1.73f << "0";
}

void TstMapScript::pixelText()
{
    QFETCH(QString, meters);
    QFETCH(float, scale);
    QFETCH(QString, pixels);
    QCOMPARE(MapScript::pixelText(meters, scale), pixels);
}

// Mode names are matched exactly and with case: "common" and the code "1" itself both give an
// empty string, so a value already translated cannot be passed through a second time. decimalInt
// takes whole numbers only; "17.5" gives 0 instead of being cut to 17, and 0 lies outside both
// scale tables.
void TstMapScript::modeAndZoomTexts()
{
    QCOMPARE(MapScript::showModeCode("Common"), QString("0"));
    QCOMPARE(MapScript::showModeCode("SatelliteMap"), QString("1"));
    QCOMPARE(MapScript::showModeCode("1"), QString());
    QCOMPARE(MapScript::showModeCode("common"), QString());
    QCOMPARE(MapScript::decimalInt("17"), 17);
    QCOMPARE(MapScript::decimalInt("17.5"), 0);
    QCOMPARE(MapScript::decimalInt("x"), 0);
    QCOMPARE(MapScript::decimalInt(""), 0);
}

namespace {

// Fills the fields these size checks depend on. The distance is in meters and the horizontal field
// of view in degrees, as the row values and their expected widths show.
CameraAndLensGroup group(float distance, float fov, bool fullView, int groupNo = 1)
{
    CameraAndLensGroup g;
    g.id = QStringLiteral("g");
    g.groupNo = groupNo;
    g.cameraItem.viewType = fullView;
    g.fieldOfViewParameter.objectDistance = distance;
    g.lensItem.customizedHorizontalFov = fov;
    return g;
}

} // namespace

// Depth is the object distance, and width is 2 * distance * tan(fov / 2). For 10 at 90 degrees
// that is 2 * 10 * 1 = 20; for 12.5 at 60 degrees it is 25 * 0.57735 = 14.4338, cut to six
// significant digits.
void TstMapScript::groupTexts_data()
{
    QTest::addColumn<float>("distance");
    QTest::addColumn<float>("fov");
    QTest::addColumn<bool>("fullView");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("depth");
    QTest::addColumn<int>("shape");
    QTest::newRow("10 m at 90 degrees") << 10.0f << 90.0f << false << "20" << "10" << 0;
    QTest::newRow("six digits") << 12.5f << 60.0f << false << "14.4338" << "12.5" << 0;
    // A full view changes the shape code to 1 but not the sizes, which are computed as for a
    // sector.
    QTest::newRow("full view") << 10.0f << 90.0f << true << "20" << "10" << 1;
    QTest::newRow("no distance") << 0.0f << 90.0f << false << "0" << "0" << 0;
    // NaN fails ordinary comparisons, so a check such as "distance <= 0" would miss it. Both texts
    // fall back to "0" here.
    QTest::newRow("nan distance") << std::numeric_limits<float>::quiet_NaN() << 90.0f << false
                                  << "0" << "0" << 0;
    // The fallback applies to each text on its own: a bad angle spoils the width, while the depth
    // needs just the distance and stays "10".
    QTest::newRow("infinite fov") << 10.0f << std::numeric_limits<float>::infinity() << false
                                  << "0" << "10" << 0;
}

void TstMapScript::groupTexts()
{
    QFETCH(float, distance);
    QFETCH(float, fov);
    QFETCH(bool, fullView);
    QFETCH(QString, width);
    QFETCH(QString, depth);
    QFETCH(int, shape);
    const CameraAndLensGroup g = group(distance, fov, fullView, 42);
    QCOMPARE(MapWidgetTools::viewWidthText(g), width);
    QCOMPARE(MapWidgetTools::viewDepthText(g), depth);
    QCOMPARE(MapWidgetTools::viewShape(g), shape);
    QCOMPARE(MapWidgetTools::groupNoText(g), QString("42"));
}

void TstMapScript::recordDefaultsAndCopies()
{
    const MapInformationStruct info;
    QCOMPARE(info.mapType, QString("0"));
    QCOMPARE(info.showMode, QString("0"));
    QCOMPARE(info.zoomLevel, QString("16"));
    QCOMPARE(info.centerPointX, QString("30"));
    QCOMPARE(info.centerPointY, QString("119"));
    QVERIFY(info.cameraMapInfos.isEmpty());
    const CameraMapInfo record;
    QVERIFY(record.id.isEmpty());
    for (const QString &text : {record.cameraCenterPointX, record.cameraCenterPointY, record.viewShape,
                                record.reserved1, record.reserved2, record.rotationAngle})
        QCOMPARE(text, QString("0"));

    // Records follow the cameras, past the hundredth too, and copy with the record.
    MapInformationStruct filled;
    // Resizing fills the list with default records, so the untouched one at index 148 must still
    // hold "0" at the end of the test.
    filled.cameraMapInfos.resize(150);
    filled.cameraMapInfos[149].id = "last";
    filled.cameraMapInfos[149].rotationAngle = "33.5";
    MapInformationStruct copy(filled);
    MapInformationStruct assigned;
    assigned = filled;
    // Changed after both copies were made. Qt containers share their data until one side writes,
    // so this write shows that the copies keep their own values.
    filled.cameraMapInfos[149].id = "changed";
    QCOMPARE(copy.cameraMapInfos.size(), 150);
    QCOMPARE(copy.cameraMapInfos[149].id, QString("last"));
    QCOMPARE(assigned.cameraMapInfos[149].rotationAngle, QString("33.5"));
    QCOMPARE(assigned.cameraMapInfos[148].cameraCenterPointX, QString("0"));
}

// The names in a saved file become the codes for the page: "Google" to "1" and "Baidu" to "0",
// "SatelliteMap" to "1" and "Common" to "0". Zoom and camera records pass through unchanged.
void TstMapScript::reportedState()
{
    MapInformationStruct file;
    file.mapType = "Google";
    file.showMode = "SatelliteMap";
    file.zoomLevel = "15";
    file.cameraMapInfos.resize(1);
    file.cameraMapInfos[0].id = "a";
    file.cameraMapInfos[0].cameraCenterPointX = "120.1";
    MapInformationStruct state = MapWidgetTools::reportedState(file);
    QCOMPARE(state.mapType, QString("1"));
    QCOMPARE(state.showMode, QString("1"));
    QCOMPARE(state.zoomLevel, QString("15"));
    QCOMPARE(state.cameraMapInfos[0].cameraCenterPointX, QString("120.1"));

    file.mapType = "Baidu";
    file.showMode = "Common";
    state = MapWidgetTools::reportedState(file);
    QCOMPARE(state.mapType, QString("0"));
    QCOMPARE(state.showMode, QString("0"));

    // An unknown map type is handed on as it stands, unlike an unknown mode name, for which
    // showModeCode gives an empty string.
    file.mapType = "odd";
    QCOMPARE(MapWidgetTools::reportedState(file).mapType, QString("odd"));

    // Takes the cameras out of a copy and leaves the map's own settings, such as the zoom of 15,
    // in place.
    const MapInformationStruct cleared = MapWidgetTools::withoutCameras(state);
    QVERIFY(cleared.cameraMapInfos.isEmpty());
    QCOMPARE(cleared.zoomLevel, QString("15"));
}

// A read that lacks a camera keeps the camera's last known record; what the
// read reported wins, and a deleted camera is forgotten.
void TstMapScript::knownPositionsKept()
{
    // Both coordinates get the same text, so either one tells which of the two lists a merged
    // record came from.
    const auto record = [](const QString &id, const QString &x) {
        CameraMapInfo r;
        r.id = id;
        r.cameraCenterPointX = x;
        r.cameraCenterPointY = x;
        r.rotationAngle = QStringLiteral("15");
        return r;
    };
    MapInformationStruct known;
    for (int i = 0; i < 150; ++i)
        known.cameraMapInfos << record(QStringLiteral("c%1").arg(i), QStringLiteral("1.%1").arg(i));
    MapInformationStruct read;
    read.zoomLevel = QStringLiteral("18");
    // One camera that is already known, now at another position, and one that is not.
    read.cameraMapInfos << record(QStringLiteral("c140"), QStringLiteral("9.5"))
                        << record(QStringLiteral("new"), QStringLiteral("7"));

    // The read's records come first in their own order, then the known ones it lacks in theirs.
    // That makes 2 + 150 - 1 = 151: "c140" at index 0, "new" at 1, "c0" at 2 and "c149" last.
    const MapInformationStruct merged = MapWidgetTools::withKnownPositions(read, known);
    QCOMPARE(merged.zoomLevel, QString("18"));
    QCOMPARE(merged.cameraMapInfos.size(), 151);
    QCOMPARE(merged.cameraMapInfos.at(0).cameraCenterPointX, QString("9.5"));
    QCOMPARE(merged.cameraMapInfos.at(1).id, QString("new"));
    QCOMPARE(merged.cameraMapInfos.at(2).id, QString("c0"));
    QCOMPARE(merged.cameraMapInfos.last().id, QString("c149"));
    QCOMPARE(merged.cameraMapInfos.last().cameraCenterPointY, QString("1.149"));
    // The size alone would not show which record was left out, so this counts that "c140" appears
    // once and not in both its old and its new form.
    int c140 = 0;
    for (const CameraMapInfo &r : merged.cameraMapInfos)
        c140 += r.id == QLatin1String("c140");
    QCOMPARE(c140, 1);

    // Removal closes the gap and keeps the order, so "c121" moves to index 120. The source is the
    // original list, which the merge left as it was.
    const MapInformationStruct without = MapWidgetTools::withoutCamera(known, QStringLiteral("c120"));
    QCOMPARE(without.cameraMapInfos.size(), 149);
    QCOMPARE(without.cameraMapInfos.at(120).id, QString("c121"));
}

// A camera the user moved or turned takes its earlier record's place, or
// comes after the others; a full-view camera opened with a turn has none.
void TstMapScript::cameraRecordsReplacedAndTurnsDropped()
{
    MapInformationStruct known;
    for (const char *id : {"a", "b"}) {
        CameraMapInfo record;
        record.id = QLatin1String(id);
        record.rotationAngle = QStringLiteral("40");
        known.cameraMapInfos << record;
    }
    CameraMapInfo moved;
    moved.id = QStringLiteral("a");
    moved.cameraCenterPointX = QStringLiteral("120.5");
    // The match is by id and the whole record is replaced at its old index, so the size stays 2.
    // The result is a new state; known keeps its first record with the turn of 40, which the later
    // check relies on.
    MapInformationStruct placed = MapWidgetTools::withCamera(known, moved);
    QCOMPARE(placed.cameraMapInfos.size(), 2);
    QCOMPARE(placed.cameraMapInfos.at(0).cameraCenterPointX, QStringLiteral("120.5"));
    moved.id = QStringLiteral("c");
    placed = MapWidgetTools::withCamera(placed, moved);
    QCOMPARE(placed.cameraMapInfos.size(), 3);
    QCOMPARE(placed.cameraMapInfos.at(2).id, QStringLiteral("c"));

    // Group i goes with record i, as an open places them.
    QVector<CameraAndLensGroup> groups(3);
    groups[0].id = QStringLiteral("a");
    groups[1].id = QStringLiteral("b");
    groups[1].cameraItem.viewType = true;
    groups[2].id = QStringLiteral("x");
    groups[2].cameraItem.viewType = true;
    // Just the turn of "b" goes back to "0". The ordinary camera "a" keeps its 40.
    const MapInformationStruct opened = MapWidgetTools::withoutFullViewTurns(known, groups);
    QCOMPARE(opened.cameraMapInfos.at(0).rotationAngle, QStringLiteral("40"));
    QCOMPARE(opened.cameraMapInfos.at(1).rotationAngle, QStringLiteral("0"));
    QCOMPARE(opened.cameraMapInfos.size(), 2);
}

void TstMapScript::callsKeptBeforeTheLoad_data()
{
    // Calls as "function arg arg ...", what the queue gives back likewise.
    QTest::addColumn<QStringList>("made");
    QTest::addColumn<QStringList>("kept");
    // A later size call for the same camera replaces the earlier one and stands at the later
    // call's place, here after the import of "t". Replacing it in the old place would change the
    // order of the calls.
    QTest::newRow("latest size per camera")
        << QStringList{"importCamera s 1 10 20 120.1 30.2 0", "cameraParamChanged s 5 6",
                       "importCamera t 2 10 20 120.2 30.2 0", "cameraParamChanged s 7 8",
                       "circleCameraParamChanged t 9"}
        << QStringList{"importCamera s 1 10 20 120.1 30.2 0", "importCamera t 2 10 20 120.2 30.2 0",
                       "cameraParamChanged s 7 8", "circleCameraParamChanged t 9"};
    QStringList fullTurnAndTwo{"importCamera s 1 10 20 120.1 30.2 0"};
    // Turns the same way are counted modulo StepsPerTurn, so two more than a full turn leaves two
    // calls.
    for (int i = 0; i < PageCallQueue::StepsPerTurn + 2; ++i)
        fullTurnAndTwo << "modifyRotation s 0";
    QTest::newRow("a full turn is none")
        << fullTurnAndTwo
        << QStringList{"importCamera s 1 10 20 120.1 30.2 0", "modifyRotation s 0", "modifyRotation s 0"};
    // Two steps each way add up to no turn, yet one of each is kept, "0" before "1", so that the
    // camera still counts as turned. A full turn in one direction leaves nothing.
    QTest::newRow("turns that cancel still turned")
        << QStringList{"importCamera s 1 10 20 120.1 30.2 0", "modifyRotation s 1", "modifyRotation s 0",
                       "modifyRotation s 1", "modifyRotation s 0"}
        << QStringList{"importCamera s 1 10 20 120.1 30.2 0", "modifyRotation s 0", "modifyRotation s 1"};
    // The queue has to follow the camera's current shape. The first and last turns reach a circle
    // and are dropped; the middle one reaches the sector and stays, together with the call that
    // made that sector. The size 7 8 is dropped, being overtaken by the change back to a circle.
    QTest::newRow("turns on the sector, not the circle")
        << QStringList{"importCircleCamera c 1 120.1 30.2 9", "modifyRotation c 0",
                       "deleteAndCreatNewCustomItem c 5 6", "modifyRotation c 0", "cameraParamChanged c 7 8",
                       "deleteAndCreatNewCircleItem c 9", "modifyRotation c 0"}
        << QStringList{"importCircleCamera c 1 120.1 30.2 9", "deleteAndCreatNewCustomItem c 5 6",
                       "modifyRotation c 0", "deleteAndCreatNewCircleItem c 9"};
    // Calls on a camera that was never placed are dropped, apart from size calls. Of those the
    // last one remains, even though the two name different cameras.
    QTest::newRow("calls on cameras not placed")
        << QStringList{"deleteAndCreatNewCustomItem x 5 6", "findCamera x", "modifyRotation x 0",
                       "deleteCamera x", "cameraParamChanged x 5 6", "cameraParamChanged y 1 2"}
        << QStringList{"cameraParamChanged y 1 2"};
    // Deleting removes the camera's add, turn and find calls, and no delete call is needed because
    // the page never gets the camera. As "b" was the selected one, a size call with zeros takes
    // their place.
    QTest::newRow("deleting the selected camera")
        << QStringList{"addCamera a 1 10 20 0 0 0", "addCamera b 2 10 20 0 0 0", "modifyRotation b 0",
                       "findCamera b", "deleteCamera b"}
        << QStringList{"addCamera a 1 10 20 0 0 0", "cameraParamChanged b 0 0"};
    // Here "a" was selected after "b", so deleting "b" leaves no size call behind, and the
    // selection of "a" stays.
    QTest::newRow("deleting another camera")
        << QStringList{"addCamera a 1 10 20 0 0 0", "addCamera b 2 10 20 0 0 0", "findCamera b",
                       "findCamera a", "deleteCamera b"}
        << QStringList{"addCamera a 1 10 20 0 0 0", "findCamera a"};
    // Clearing drops the camera calls before it, including the selection, but not the icon and
    // search calls. Repeated clears merge into one, and the last showPageControls wins.
    QTest::newRow("clearing")
        << QStringList{"setIcon 1 2 3 4 5 6", "addCamera a 1 10 20 0 0 0", "search 30,120", "findCamera a",
                       "clearCameras", "showPageControls 0", "clearCameras", "showPageControls 1"}
        << QStringList{"setIcon 1 2 3 4 5 6", "search 30,120", "clearCameras", "showPageControls 1"};
    // With no camera call between them, a later complete setMapInfo makes the earlier ones
    // needless, so one clear and the latest state are left.
    QTest::newRow("opened one after the other")
        << QStringList{"clearCameras", "setMapInfo 120.1 30.2 17 0", "setMapInfo 120.1 30.2 17 0",
                       "clearCameras", "setMapInfo 121 31 18 1", "setMapInfo 121 31 18 1"}
        << QStringList{"clearCameras", "setMapInfo 121 31 18 1"};
    // The zoom "x" and the empty mode cannot be set, so those two are taken from the earlier call
    // and written into the later one: 17 and 1 with the new centre 121 31.
    QTest::newRow("a damaged state keeps what it cannot set")
        << QStringList{"setMapInfo 120.1 30.2 17 1", "setMapInfo 121 31 x -"}
        << QStringList{"setMapInfo 121 31 17 1"};
    // A centre with one bad part cannot be merged like zoom and mode, so the first call stays for
    // its centre and the last for its zoom and mode. The middle one adds nothing to these two.
    // 1e999 overflows a double and counts as damaged too.
    QTest::newRow("a damaged centre does not stand for a sound one")
        << QStringList{"setMapInfo 120.1 30.2 17 1", "setMapInfo 200 x 18 0", "setMapInfo 1e999 - 16 0"}
        << QStringList{"setMapInfo 120.1 30.2 17 1", "setMapInfo 1e999 - 16 0"};
    // Camera sizes are in pixels and belong to the zoom in force when they were sent: by the first
    // scale table 17.3 m is 10 pixels at zoom 17 but about 20 at 18. Dropping the first setMapInfo
    // would place the camera at the wrong zoom.
    QTest::newRow("sizes sent at another zoom")
        << QStringList{"setMapInfo 120.1 30.2 17 0", "importCamera s 1 10 20 120.1 30.2 0",
                       "setMapInfo 120.1 30.2 18 0"}
        << QStringList{"setMapInfo 120.1 30.2 17 0", "importCamera s 1 10 20 120.1 30.2 0",
                       "setMapInfo 120.1 30.2 18 0"};
}

void TstMapScript::callsKeptBeforeTheLoad()
{
    QFETCH(QStringList, made);
    QFETCH(QStringList, kept);
    // "-" stands for an empty argument.
    const auto parts = [](const QString &call) {
        // The split is at single spaces, so an argument in the rows cannot contain one. The
        // pattern below is anchored at both ends, so it empties a lone "-" but leaves a negative
        // number alone.
        QStringList parts = call.split(QLatin1Char(' '));
        parts.replaceInStrings(QRegularExpression(QStringLiteral("^-$")), QString());
        return parts;
    };
    PageCallQueue queue;
    for (const QString &call : made) {
        QStringList arguments = parts(call);
        const QString function = arguments.takeFirst();
        queue.add(function, arguments);
    }
    QStringList expected;
    for (const QString &call : kept) {
        QStringList arguments = parts(call);
        const QString function = arguments.takeFirst();
        expected << MapScript::callExpression(function, arguments);
    }
    // Counted before the scripts are taken, because taking them empties the queue, as the last
    // check confirms.
    QCOMPARE(queue.scriptCount(), expected.size());
    QCOMPARE(queue.takeScripts(), expected);
    QVERIFY(queue.isEmpty());
}

namespace {

// A batch of n sector records "c0" .. whose texts are otherwise plain.
QString sectorBatch(int n)
{
    QVector<QStringList> records;
    // A sector record is five texts: shape "0", id, two coordinates and the turn. A circle has
    // shape "1" and four texts, without the turn.
    for (int i = 0; i < n; ++i)
        records << QStringList{"0", QString("c%1").arg(i), "120.1", "30.2", "15"};
    return PageBatch::jsonArray(records);
}

// Adds the quotes and escapes nothing, so it suits just text that needs no escape, such as the
// long runs of "x" here.
QString quoted(const QString &text)
{
    return '"' + text + '"';
}

} // namespace

void TstMapScript::cameraBatch_data()
{
    QTest::addColumn<QString>("batch");
    QTest::addColumn<int>("records");  // -1: refused

    const QString longest(PageBatch::TextCapacity, QChar('x'));
    const QString camera = QString::fromUtf8("\xF0\x9F\x93\xB7");  // two UTF-16 units, one character
    QTest::newRow("sector and circle") << R"([["0","s1","120.101","30.201","10"],["1","c1","120.103","30.203"]])" << 2;
    QTest::newRow("empty") << "[]" << 0;
    QTest::newRow("blanks between") << " [ [ \"1\" , \"c\" , \"1\" , \"2\" ] ]\n" << 1;
    QTest::newRow("capacity") << sectorBatch(MapInformationStruct::CameraCapacity)
                              << MapInformationStruct::CameraCapacity;
    QTest::newRow("longest text") << "[[\"1\"," + quoted(longest) + ",\"1\",\"2\"]]" << 1;
    // One unit less than the capacity plus a two-unit character makes TextCapacity + 1 UTF-16
    // units but TextCapacity characters. The row is accepted, so the limit counts characters and
    // not QString::size().
    QTest::newRow("longest text, wide characters")
        << "[[\"1\"," + quoted(longest.left(PageBatch::TextCapacity - 1) + camera) + ",\"1\",\"2\"]]" << 1;

    // Too many records refuse the whole batch; it is not cut down to the first CameraCapacity
    // ones.
    QTest::newRow("one more than capacity") << sectorBatch(MapInformationStruct::CameraCapacity + 1) << -1;
    QTest::newRow("text too long") << "[[\"1\"," + quoted(longest + 'x') + ",\"1\",\"2\"]]" << -1;
    QTest::newRow("nothing") << "" << -1;
    QTest::newRow("no array") << R"({"0":"s1"})" << -1;
    QTest::newRow("not closed") << R"([["1","c","1","2"])" << -1;
    QTest::newRow("text not closed") << R"([["1","c","1","2)" << -1;
    QTest::newRow("trailing text") << R"([["1","c","1","2"]] x)" << -1;
    QTest::newRow("trailing comma") << R"([["1","c","1","2"],])" << -1;
    QTest::newRow("sector without turn") << R"([["0","s","1","2"]])" << -1;
    QTest::newRow("circle with turn") << R"([["1","c","1","2","3"]])" << -1;
    QTest::newRow("too many texts") << R"([["0","s","1","2","3","4"]])" << -1;
    QTest::newRow("unknown shape") << R"([["2","s","1","2","3"]])" << -1;
    QTest::newRow("number, not text") << R"([["0","s",1,"2","3"]])" << -1;
    QTest::newRow("nested") << R"([["0","s",["1"],"2","3"]])" << -1;
    // An ordinary C++ string, so the \n is a real line break, which JSON forbids inside a string.
    // The raw strings around it keep their backslashes for the reader to decode.
    QTest::newRow("raw line break") << "[[\"1\",\"a\nb\",\"1\",\"2\"]]" << -1;
    QTest::newRow("bad escape") << R"([["1","a\qb","1","2"]])" << -1;
    QTest::newRow("short unicode escape") << R"([["1","a\u12","1","2"]])" << -1;
    QTest::newRow("signed unicode escape") << R"([["1","a\u+123","1","2"]])" << -1;
    // One good record among bad ones keeps nothing either.
    QTest::newRow("good then bad") << R"([["1","c","1","2"],["9"]])" << -1;
}

void TstMapScript::cameraBatch()
{
    QFETCH(QString, batch);
    QFETCH(int, records);
    // Starts with one record in the list: a refused batch must leave it empty, and an accepted one
    // must replace its content instead of adding to it.
    QVector<CameraMapInfo> read{CameraMapInfo()};
    QCOMPARE(PageBatch::cameraRecords(batch, &read), records >= 0);
    QCOMPARE(read.size(), qMax(records, 0));
    // Record counts cannot show a mix-up of fields, so the row with both shapes also has its texts
    // compared.
    if (QByteArray(QTest::currentDataTag()) == "sector and circle") {
        QCOMPARE(read.at(0).id, QString("s1"));
        QCOMPARE(read.at(0).viewShape, QString("0"));
        QCOMPARE(read.at(0).cameraCenterPointX, QString("120.101"));
        QCOMPARE(read.at(0).cameraCenterPointY, QString("30.201"));
        QCOMPARE(read.at(0).rotationAngle, QString("10"));
        QCOMPARE(read.at(1).id, QString("c1"));
        QCOMPARE(read.at(1).viewShape, QString("1"));
        QCOMPARE(read.at(1).rotationAngle, QString("0"));  // a circle keeps the default
    }
}

// What the page's JSON.stringify and the program's writer escape is read
// back as the text it was.
void TstMapScript::batchTextsComeBackUnchanged()
{
    // Texts that need an escape, a wide character and an empty text. The lone surrogate is
    // included because the batch reader, unlike the JSON parser check above, must give it back
    // exactly.
    const QStringList texts{"a\"b", "back\\slash", "line\nbreak\r\n\t", QString(QChar(0x2028)),
                            "</script>", QString(QChar(1)), QString(QChar(0xD800)),
                            QString::fromUtf8("相机 \xF0\x9F\x93\xB7"), ""};
    QVector<QStringList> records;
    for (const QString &text : texts)
        records << QStringList{"0", text, "1", "2", text};
    QVector<CameraMapInfo> read;
    QVERIFY(PageBatch::cameraRecords(PageBatch::jsonArray(records), &read));
    QCOMPARE(read.size(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(read.at(i).id, texts.at(i));
        QCOMPARE(read.at(i).rotationAngle, texts.at(i));
    }
    // Escapes the writer does not use.
    QVERIFY(PageBatch::cameraRecords(R"([["1","\/\u00e9\ud83d\udcf7\b\f","1","2"]])", &read));
    QCOMPARE(read.at(0).id, QString::fromUtf8("/é\xF0\x9F\x93\xB7\b\f"));

    // The function name becomes the shape code in front, "0" for importCamera and "1" for
    // importCircleCamera, and the arguments follow unchanged and in order.
    QCOMPARE(PageBatch::importRecord("importCamera", {"s", "1", "10", "20", "120", "30", "45"}),
             QStringList({"0", "s", "1", "10", "20", "120", "30", "45"}));
    QCOMPARE(PageBatch::importRecord("importCircleCamera", {"c", "2", "120", "30", "20"}),
             QStringList({"1", "c", "2", "120", "30", "20"}));
}

// Supplies a main() with a core application and no GUI, so the tests run without a display. The
// moc file is included below because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_GUILESS_MAIN(TstMapScript)
#include "tst_mapscript.moc"
