#include "CameraInfoModel.h"
#include "ModelRecords.h"
#include "MutilColumnFilterProxyModel.h"

#include <QRandomGenerator>
#include <QStandardItemModel>
#include <QtTest>

using namespace ModelRecords;

namespace {

// A small catalogue with one camera per case the filters tell apart.
QVector<LensItem> fixtureLenses()
{
    // Arguments are id, model, shortest and longest focal length in millimetres. The expected
    // lists below are worked out from these ranges, so a changed number here changes which cameras
    // the focal rows expect. With the tolerance of 1 used there, lens 1 covers 3 to 13 and lens 2
    // covers 1.8 to 3.8.
    return {lens(1, "Z4-12", 4, 12),
            lens(2, "F2.8", 2.8f, 2.8f),
            lens(3, "T25 Thermal Lens", 25, 25),
            lens(4, "V4 Common Lens", 4, 4),
            lens(7, "Twin4", 4, 4),
            lens(7, "Twin20", 20, 20)};
}

// Lens ids are joined by semicolons and point into fixtureLenses(). The order matters too:
// resolutionNumbers() changes the camera at index 4 and then looks it up as Thermal E.
QVector<CameraItem> fixtureCameras()
{
    // The description is the one place where "bullet" occurs, so the keyword rows can show that
    // this column is searched.
    CameraItem common = camera(1, "Common A", CommonCamera, "1", "1920x1080");
    common.description = "outdoor bullet";
    // The leading space in the resolution is deliberate: it shows that row text is trimmed before
    // it is compared with the filter.
    CameraItem dome = camera(2, "Dome B", DomeCamera, "2", " 2560x1440");
    // Type 0 is what the keyword "analog" finds, and Dome B is the one listed camera expected for
    // it.
    dome.cameraType = 0;
    return {common,
            dome,
            camera(3, "Bolt C", BoltCamera, "1;2", "1920x1080"),
            // A thermal and a visible lens: judged by the thermal lens alone.
            camera(4, "Thermal D", ThermalCamera, "3;4", "384x288"),
            // One lens: judged like any other camera.
            camera(5, "Thermal E", ThermalCamera, "4", "640x512"),
            // No lens of the catalogue: never listed.
            camera(6, "Orphan F", CommonCamera, "99", "1920x1080"),
            // Two lenses, neither a thermal lens: never listed.
            camera(7, "Thermal G", ThermalCamera, "4;1", "384x288"),
            // Three lenses: judged like any other camera.
            camera(8, "Thermal H", ThermalCamera, "3;4;1", "384x288"),
            // Two catalogue lenses share id 7: both count.
            camera(9, "Twin I", EagleEyeCamera, "7", "1920x1080")};
}

// Returns the model names sorted by text, so a comparison tells which rows are listed but says
// nothing about their order. Use listedInOrder() where the order counts.
QStringList visibleModels(const QSortFilterProxyModel &proxy)
{
    return sortedColumnTexts(proxy, 1);
}

} // namespace

// Qt Test runs the private slots as test functions. A slot named like another plus "_data" fills
// the table for it, and the test then runs once per table row, so the two names must be changed
// together. The class has no fields, so no test depends on what an earlier one left behind.
class TstFilterProxy : public QObject
{
    Q_OBJECT

private slots:
    void initialState();
    void filters_data();
    void filters();
    void focalFilterUnits();
    void numericColumnsSortByNumber_data();
    void numericColumnsSortByNumber();
    void sortThroughProxy();
    void followsSourceRowChanges();
    void followsCatalogueChanges();
    void keywordStaysWithinOneColumn_data();
    void keywordStaysWithinOneColumn();
    void sortFollowsChangedTexts();
    void applyFiltersFewAndManyChanges();
    void kindChangeKeepsOrderOfTies_data();
    void kindChangeKeepsOrderOfTies();
    void resolutionNumbers();
    void sortedAsByThePlainComparison_data();
    void sortedAsByThePlainComparison();
};

// Before the chooser sets a kind filter the proxy lists every kind but
// thermal cameras, rather than judging rows on an unset value.
void TstFilterProxy::initialState()
{
    // Nothing is set before the getters are read, so these are the constructed defaults: -1 means
    // no kind chosen, and 0 or an empty text means that filter is off.
    MutilColumnFilterProxyModel proxy;
    QCOMPARE(proxy.shapeIdFilter(), -1);
    QCOMPARE(proxy.resolutionFilter(), QString());
    QCOMPARE(proxy.focalLengthFilter(), 0.0f);
    QCOMPARE(proxy.focalTolerance(), 0.0f);
    QCOMPARE(proxy.measureSystem(), Metric);
    QVERIFY(proxy.keywordFilter().isEmpty());

    CameraInfoModel model;
    model.setCameraAndLensItems(fixtureCameras(), fixtureLenses());
    proxy.setLensItems(fixtureLenses());
    proxy.setSourceModel(&model);
    // Five of the nine cameras are missing: Thermal D, E, G and H because of their kind, Orphan F
    // because lens 99 is not in the catalogue.
    QCOMPARE(visibleModels(proxy),
             QStringList({"Bolt C", "Common A", "Dome B", "Twin I"}));
}

// Each row gives kind, resolution, focal length, keyword and the models expected, in the order of
// the columns added here. Expected names must be in text order because visibleModels() sorts them.
// The focal rows count on the tolerance of 1 that filters() sets.
void TstFilterProxy::filters_data()
{
    QTest::addColumn<int>("shapeId");
    QTest::addColumn<QString>("resolution");
    QTest::addColumn<float>("focal");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("expected");

    const QStringList allButThermal = {"Bolt C", "Common A", "Dome B", "Twin I"};

    QTest::newRow("no filter") << -1 << "" << 0.0f << "" << allButThermal;
    // Thermal G has this kind too but stays out, as it has exactly two lenses and neither is a
    // thermal one.
    QTest::newRow("thermal kind") << 5 << "" << 0.0f << ""
                                  << QStringList({"Thermal D", "Thermal E", "Thermal H"});
    QTest::newRow("common kind") << 1 << "" << 0.0f << "" << QStringList({"Common A"});
    QTest::newRow("dome kind") << 6 << "" << 0.0f << "" << QStringList({"Dome B"});
    QTest::newRow("kind without cameras") << 3 << "" << 0.0f << "" << QStringList();
    QTest::newRow("resolution, spaces trimmed")
        << -1 << " 1920x1080 " << 0.0f << "" << QStringList({"Bolt C", "Common A", "Twin I"});
    QTest::newRow("resolution, row text trimmed")
        << -1 << "2560x1440" << 0.0f << "" << QStringList({"Dome B"});
    // The resolution is compared with regard to letter case, unlike the keyword: a capital X finds
    // nothing.
    QTest::newRow("resolution, letter case differs")
        << -1 << "1920X1080" << 0.0f << "" << QStringList();
    // Lens 1 reaches down to 4 - 1 = 3, lens 2 up to 2.8 + 1 = 3.8, and Twin4 down to 3, so each
    // of the four listed cameras has a lens that fits.
    QTest::newRow("focal 3 within tolerance of 4-12 and 2.8")
        << -1 << "" << 3.0f << "" << QStringList({"Bolt C", "Common A", "Dome B", "Twin I"});
    // The bound itself counts: 12 + 1 = 13 still matches lens 1, which Bolt C and Common A carry.
    QTest::newRow("focal 13 at the upper bound")
        << -1 << "" << 13.0f << "" << QStringList({"Bolt C", "Common A"});
    // Lens 1 starts at 3, so Common A drops out. Bolt C stays through its second lens, which
    // covers 1.8 to 3.8: one fitting lens is enough.
    QTest::newRow("focal 2.5 below 4-12")
        << -1 << "" << 2.5f << "" << QStringList({"Bolt C", "Dome B"});
    // 13.5 falls in the gap between lens 1, which ends at 13, and Twin20, which starts at 19.
    QTest::newRow("focal 13.5 beyond every lens") << -1 << "" << 13.5f << "" << QStringList();
    QTest::newRow("focal 20, second lens of a shared id")
        << -1 << "" << 20.0f << "" << QStringList({"Twin I"});
    // Thermal D also has the 4 mm lens but is judged by its 25 mm lens, which covers 24 to 26, so
    // it is not listed. Thermal H has three lenses and matches through any of them.
    QTest::newRow("thermal, focal of the visible lens")
        << 5 << "" << 4.0f << "" << QStringList({"Thermal E", "Thermal H"});
    QTest::newRow("thermal, focal of the thermal lens")
        << 5 << "" << 25.0f << "" << QStringList({"Thermal D", "Thermal H"});
    QTest::newRow("keyword in the description")
        << -1 << "" << 0.0f << "BULLET" << QStringList({"Common A"});
    QTest::newRow("keyword in the camera type")
        << -1 << "" << 0.0f << "analog" << QStringList({"Dome B"});
    // Without a kind filter thermal cameras stay hidden even when the keyword matches their kind
    // text; the next row shows that choosing the kind brings them back.
    QTest::newRow("keyword in the kind text, thermal hidden")
        << -1 << "" << 0.0f << "thermal" << QStringList();
    QTest::newRow("keyword and kind")
        << 5 << "" << 0.0f << "thermal" << QStringList({"Thermal D", "Thermal E", "Thermal H"});
    QTest::newRow("keyword that matches nothing") << -1 << "" << 0.0f << "zzz" << QStringList();
    // The filters are joined by "and": Common A is of kind 1, has this resolution, covers 12 with
    // lens 1 and has "bullet" in its description.
    QTest::newRow("all filters")
        << 1 << "1920x1080" << 12.0f << "bullet" << QStringList({"Common A"});
}

// Sets neutral filters first and attaches the source, then applies the values of the table row, so
// the change is made on a proxy that already has its rows.
void TstFilterProxy::filters()
{
    QFETCH(int, shapeId);
    QFETCH(QString, resolution);
    QFETCH(float, focal);
    QFETCH(QString, keyword);
    QFETCH(QStringList, expected);

    CameraInfoModel model;
    model.setCameraAndLensItems(fixtureCameras(), fixtureLenses());
    MutilColumnFilterProxyModel proxy;
    proxy.setShapeIdFilter(-1);
    proxy.setResolutionFilter(QString());
    proxy.setFocalLengthFilter(0);
    proxy.setKeywordFilter(QRegExp());
    proxy.setFilterRegExp(QRegExp());
    proxy.setLensItems(fixtureLenses());
    proxy.setSourceModel(&model);
    proxy.setFocalTolerance(1);

    proxy.setShapeIdFilter(shapeId);
    proxy.setResolutionFilter(resolution);
    proxy.setFocalLengthFilter(focal);
    // FixedString takes the keyword literally, so characters that are special in a pattern have no
    // meaning here. An empty keyword lets every row through.
    proxy.setKeywordFilter(QRegExp(keyword, Qt::CaseInsensitive, QRegExp::FixedString));
    // The pattern of the base class is not used as a filter here. Setting it makes
    // QSortFilterProxyModel filter its rows again, now with the values stored by the setters
    // above.
    proxy.setFilterRegExp(QRegExp());

    QCOMPARE(visibleModels(proxy), expected);
}

// The same input of 0.5 is tried in both unit systems. The getter returns millimetres in either
// case, not the number the user typed.
void TstFilterProxy::focalFilterUnits()
{
    CameraInfoModel model;
    model.setCameraAndLensItems(fixtureCameras(), fixtureLenses());
    MutilColumnFilterProxyModel proxy;
    proxy.setLensItems(fixtureLenses());
    proxy.setSourceModel(&model);
    proxy.setFocalTolerance(1);

    // Read as millimetres, 0.5 lies below the lowest reach of the catalogue, 2.8 - 1 = 1.8, so
    // nothing is listed.
    proxy.setFocalLengthFilter(0.5f);
    proxy.setFilterRegExp(QRegExp());
    QCOMPARE(proxy.focalLengthFilter(), 0.5f);
    QCOMPARE(visibleModels(proxy), QStringList());

    // Inches from the user, millimetres inside: 0.5 in is 12.7 mm.
    proxy.setMeasureSystem(British);
    // The value has to be set again after the unit is chosen, since the conversion belongs to this
    // call: 0.5 * 25.4 = 12.7, which lies within the 3 to 13 of lens 1.
    proxy.setFocalLengthFilter(0.5f);
    proxy.setFilterRegExp(QRegExp());
    QCOMPARE(proxy.focalLengthFilter(), 12.7f);
    QCOMPARE(visibleModels(proxy), QStringList({"Bolt C", "Common A"}));

    // Zero means no focal filter and stays zero in inches as well.
    proxy.setFocalLengthFilter(0);
    QCOMPARE(proxy.focalLengthFilter(), 0.0f);

    // A switch keeps the stored filter as it is.
    proxy.setFocalLengthFilter(0.5f);
    proxy.changeMeasureSystem(Metric);
    QCOMPARE(proxy.measureSystem(), Metric);
    QCOMPARE(proxy.focalLengthFilter(), 12.7f);
}

// Texts as the numeric columns may show them, with the number each sorts by: a range counts by its
// lower end, spaces around it are ignored, and a text without a number counts as 0.
void TstFilterProxy::numericColumnsSortByNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("number");

    QTest::newRow("range") << "2.8-12.0" << 2.8f;
    QTest::newRow("spaced range") << " 2.8 - 12.0" << 2.8f;
    QTest::newRow("plain") << " 4.0 " << 4.0f;
    QTest::newRow("distance") << "2254.9" << 2254.9f;
    QTest::newRow("dash only") << "-" << 0.0f;
    QTest::newRow("no number") << "abc" << 0.0f;
    QTest::newRow("empty") << "" << 0.0f;
}

void TstFilterProxy::numericColumnsSortByNumber()
{
    QFETCH(QString, text);
    QFETCH(float, number);
    QCOMPARE(MutilColumnFilterProxyModel::sortNumber(text), number);
}

void TstFilterProxy::sortThroughProxy()
{
    // A stand-in source: the sort needs only the display texts, and every row
    // passes the filter through its kind, resolution and lens columns.
    const QStringList texts = {"4.0", "10.0", "2.8-12.0", "-", "9"};
    // The 18 columns leave room for column 16, where the lens ids are read. The kind in column 2
    // and the lens ids are stored under Qt::UserRole + 1, apart from the display texts.
    QStandardItemModel source(texts.size(), 18);
    for (int row = 0; row < texts.size(); ++row) {
        source.setData(source.index(row, 2), CommonCamera, Qt::UserRole + 1);
        source.setData(source.index(row, 16), "1", Qt::UserRole + 1);
        source.setData(source.index(row, 5), texts.at(row));
        source.setData(source.index(row, 6), texts.at(row));
        source.setData(source.index(row, 14), texts.at(row));
    }
    MutilColumnFilterProxyModel proxy;
    // Id 1 matches the lens id written into each source row; without such a lens the proxy would
    // list none of them.
    proxy.setLensItems({lens(1, "L", 4, 4)});
    proxy.setSourceModel(&source);
    QCOMPARE(proxy.rowCount(), texts.size());

    auto column = [&proxy](int c) {
        QStringList out;
        for (int row = 0; row < proxy.rowCount(); ++row)
            out << proxy.index(row, c).data().toString();
        return out;
    };

    proxy.sort(6, Qt::AscendingOrder);
    // By number the texts are 0, 2.8, 4, 9 and 10. As text, "10.0" would come before "2.8-12.0",
    // which is what column 5 shows below.
    QCOMPARE(column(6), QStringList({"-", "2.8-12.0", "4.0", "9", "10.0"}));
    proxy.sort(14, Qt::DescendingOrder);
    QCOMPARE(column(14), QStringList({"10.0", "9", "4.0", "2.8-12.0", "-"}));
    // Other columns keep the text order.
    proxy.sort(5, Qt::AscendingOrder);
    QCOMPARE(column(5), QStringList({"-", "10.0", "2.8-12.0", "4.0", "9"}));
}

namespace {

// A stand-in source row that passes every filter but the kind filter.
QList<QStandardItem *> standInRow(const QString &name, int shapeId)
{
    QList<QStandardItem *> row;
    for (int column = 0; column < 18; ++column)
        row << new QStandardItem;
    row[1]->setText(name);
    row[2]->setData(shapeId, Qt::UserRole + 1);
    row[16]->setData(QStringLiteral("1"), Qt::UserRole + 1);
    return row;
}

// Keeps the order of the proxy, unlike visibleModels(), so it checks sorting and filtering at
// once.
QStringList listedInOrder(const QAbstractItemModel &proxy)
{
    QStringList names;
    for (int row = 0; row < proxy.rowCount(); ++row)
        names << proxy.index(row, 1).data().toString();
    return names;
}

} // namespace

// What the proxy keeps of each source row must follow the source: rows
// inserted, removed and changed, one at a time.
void TstFilterProxy::followsSourceRowChanges()
{
    QStandardItemModel source(0, 18);
    source.appendRow(standInRow("a", CommonCamera));
    source.appendRow(standInRow("b", ThermalCamera));
    source.appendRow(standInRow("c", CommonCamera));
    source.appendRow(standInRow("d", CommonCamera));
    MutilColumnFilterProxyModel proxy;
    proxy.setLensItems({lens(1, "L", 4, 4)});
    proxy.setSourceModel(&source);
    proxy.sort(1, Qt::AscendingOrder);
    QCOMPARE(listedInOrder(proxy), QStringList({"a", "c", "d"}));

    // From a, b, c, d this leaves a, c, d; with e put first and f at index 2 the source is e, a,
    // f, c, d. Anything kept by row number must shift along, or a row would be judged by its
    // neighbour's kind.
    source.removeRow(1);
    source.insertRow(0, standInRow("e", ThermalCamera));
    source.insertRow(2, standInRow("f", CommonCamera));
    proxy.invalidate();
    QCOMPARE(listedInOrder(proxy), QStringList({"a", "c", "d", "f"}));

    // Source rows now: e, a, f, c, d.
    source.setData(source.index(3, 2), ThermalCamera, Qt::UserRole + 1);
    source.setData(source.index(0, 2), DomeCamera, Qt::UserRole + 1);
    source.setData(source.index(4, 1), QStringLiteral("b"));
    QCOMPARE(listedInOrder(proxy), QStringList({"a", "b", "e", "f"}));

    source.setData(source.index(2, 15), QStringLiteral("needle"));
    proxy.setKeywordFilter(QRegExp("NEEDLE", Qt::CaseInsensitive, QRegExp::FixedString));
    proxy.invalidate();
    QCOMPARE(listedInOrder(proxy), QStringList({"f"}));

    // The keyword is still set, so row a must enter the listing as soon as its text in column 15
    // matches.
    source.setData(source.index(1, 15), QStringLiteral("a needle too"));
    QCOMPARE(listedInOrder(proxy), QStringList({"a", "f"}));
}

// A unit switch renders every text again, a refill brings other rows and a
// new lens list other lenses: the next filter change must see all of them.
void TstFilterProxy::followsCatalogueChanges()
{
    CameraInfoModel model;
    model.setCameraAndLensItems(fixtureCameras(), fixtureLenses());
    MutilColumnFilterProxyModel proxy;
    proxy.setLensItems(fixtureLenses());
    proxy.setSourceModel(&model);
    // Sets the keyword, filters again and returns the models found. Searching for a text tells
    // whether the proxy sees the current texts or older ones.
    auto keyword = [&proxy](const QString &text) {
        proxy.setKeywordFilter(QRegExp(text, Qt::CaseInsensitive, QRegExp::FixedString));
        proxy.invalidate();
        return visibleModels(proxy);
    };

    QCOMPARE(keyword("0.16-0.47"), QStringList());
    // The unit is switched on the source, not on the proxy. The 4 to 12 mm of lens 1 become 4 /
    // 25.4 = 0.16 and 12 / 25.4 = 0.47, a text that did not exist a moment before.
    model.changeMeasureSystem(British);
    QCOMPARE(keyword("0.16-0.47"), QStringList({"Common A"}));

    // As many rows as before, all of them others.
    QVector<CameraItem> renamed = fixtureCameras();
    for (CameraItem &camera : renamed)
        camera.model.prepend(QStringLiteral("New "));
    model.setCameraAndLensItems(renamed, fixtureLenses());
    QCOMPARE(keyword("new"), QStringList({"New Bolt C", "New Common A", "New Dome B", "New Twin I"}));
    model.addCameraItem(camera(10, "Added Y", DomeCamera, "1"));
    QCOMPARE(keyword("added"), QStringList({"Added Y"}));

    // Lens 1 leaves the catalogue: Added Y has no lens left.
    proxy.setLensItems({lens(2, "F2.8", 2.8f, 2.8f)});
    QCOMPARE(keyword("added"), QStringList());
}

void TstFilterProxy::keywordStaysWithinOneColumn_data()
{
    QTest::addColumn<QRegExp>("keyword");
    QTest::addColumn<QStringList>("expected");

    const auto fixed = [](const QString &text) {
        return QRegExp(text, Qt::CaseInsensitive, QRegExp::FixedString);
    };
    // The first row shows that part of a model is enough. The next three would match if the
    // columns were searched as one joined text, with or without the 0x1F character between them.
    QTest::newRow("within the model") << fixed("B1") << QStringList({"AB1"});
    QTest::newRow("across model and kind") << fixed("B1Common") << QStringList();
    QTest::newRow("across kind and type")
        << fixed(QStringLiteral("Camera") + QChar(0x1F) + QStringLiteral("IPC")) << QStringList();
    QTest::newRow("separator alone") << fixed(QString(QChar(0x1F))) << QStringList();
    // The anchors refer to the text of a single column: "AB1" matches from its start to its end,
    // whatever the other columns hold.
    QTest::newRow("pattern") << QRegExp("^ab[0-9]$", Qt::CaseInsensitive) << QStringList({"AB1"});
    // The case setting of the keyword itself is honoured: a small b does not find "AB1".
    QTest::newRow("wildcard") << QRegExp("*b1", Qt::CaseSensitive, QRegExp::Wildcard)
                              << QStringList();
}

// The columns are searched one by one: a keyword never spans two of them.
void TstFilterProxy::keywordStaysWithinOneColumn()
{
    QFETCH(QRegExp, keyword);
    QFETCH(QStringList, expected);

    CameraInfoModel model;
    model.setCameraAndLensItems({camera(1, "AB1", CommonCamera, "1"), camera(2, "CD", CommonCamera, "1")},
                                fixtureLenses());
    MutilColumnFilterProxyModel proxy;
    proxy.setLensItems(fixtureLenses());
    proxy.setSourceModel(&model);
    proxy.setKeywordFilter(keyword);
    proxy.invalidate();
    QCOMPARE(visibleModels(proxy), expected);
}

// Sorting compares what the proxy keeps of each row: a changed text sorts by
// its new value, and a cell without text sorts after every text.
void TstFilterProxy::sortFollowsChangedTexts()
{
    QStandardItemModel source(0, 18);
    for (const QString &name : {"a", "b", "c"})
        source.appendRow(standInRow(name, CommonCamera));
    // Column 6 sorts by number and column 4 by text. Row c gets no text in either, so it must come
    // last in ascending order.
    source.setData(source.index(0, 6), QStringLiteral("12.0"));
    source.setData(source.index(1, 6), QStringLiteral("2.8-12.0"));
    source.setData(source.index(0, 4), QStringLiteral("y"));
    source.setData(source.index(1, 4), QStringLiteral("x"));
    MutilColumnFilterProxyModel proxy;
    proxy.setLensItems({lens(1, "L", 4, 4)});
    proxy.setSourceModel(&source);

    proxy.sort(6, Qt::AscendingOrder);
    QCOMPARE(listedInOrder(proxy), QStringList({"b", "a", "c"}));
    // 1.0 is now below the 2.8 of row b, so a moves to the front without another sort() call.
    source.setData(source.index(0, 6), QStringLiteral("1.0"));
    QCOMPARE(listedInOrder(proxy), QStringList({"a", "b", "c"}));
    proxy.sort(6, Qt::DescendingOrder);
    // Descending order turns the whole listing round, so the row without text comes first.
    QCOMPARE(listedInOrder(proxy), QStringList({"c", "b", "a"}));

    proxy.sort(4, Qt::AscendingOrder);
    QCOMPARE(listedInOrder(proxy), QStringList({"b", "a", "c"}));
    // The cell had no data before; once it holds "w" it sorts ahead of "x" and "y".
    source.setData(source.index(2, 4), QStringLiteral("w"));
    QCOMPARE(listedInOrder(proxy), QStringList({"c", "b", "a"}));
}

// Few rows entering or leaving the listing go one by one, many are listed
// afresh: either way the listing is the filtered rows in sorted order.
void TstFilterProxy::applyFiltersFewAndManyChanges()
{
    QVector<CameraItem> cameras;
    for (int i = 0; i < 400; ++i) {
        // The number is padded to three digits so that text order equals number order: C009 comes
        // before C010. Odd numbers are common cameras and even ones dome cameras, 200 of each.
        CameraItem item = camera(i + 1, QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')),
                                 i % 2 ? CommonCamera : DomeCamera, "1");
        // Five rows are "rare": 0, 97, 194, 291 and 388.
        item.description = i % 97 == 0 ? QStringLiteral("rare") : QStringLiteral("plain");
        cameras << item;
    }
    CameraInfoModel model;
    model.setCameraAndLensItems(cameras, fixtureLenses());
    MutilColumnFilterProxyModel proxy;
    proxy.setLensItems(fixtureLenses());
    proxy.setSourceModel(&model);
    proxy.sort(1, Qt::DescendingOrder);

    // Works out the listing from the camera data alone, without model or proxy. It looks in model
    // and description only, so keywords must be chosen with that in mind.
    auto expected = [&cameras](int kind, const QString &keyword) {
        QStringList names;
        for (const CameraItem &item : cameras) {
            if ((kind == -1 || item.shapeId == kind)
                && (item.model + item.description).contains(keyword))
                names << item.model;
        }
        std::sort(names.begin(), names.end(), std::greater<QString>());
        return names;
    };
    // Both setters come first and applyFilters() once after them, so a change of kind and keyword
    // reaches the listing as one step.
    auto apply = [&proxy](int kind, const QString &keyword) {
        proxy.setShapeIdFilter(kind);
        proxy.setKeywordFilter(QRegExp(keyword, Qt::CaseInsensitive, QRegExp::FixedString));
        proxy.applyFilters();
        return listedInOrder(proxy);
    };

    // Both "rare" and "plain" contain an "a", so this keyword lists all 400 rows and serves as the
    // full listing to return to.
    QCOMPARE(apply(-1, "a"), expected(-1, "a"));
    QCOMPARE(apply(-1, "plain"), expected(-1, "plain"));  // 5 rows leave
    QCOMPARE(apply(-1, "a"), expected(-1, "a"));          // and come back
    QCOMPARE(apply(CommonCamera, "a"), expected(CommonCamera, "a"));  // 200 leave
    QCOMPARE(apply(-1, "a"), expected(-1, "a"));                      // 200 come back
    // Kind and keyword change together, from 400 rows down to three: C388, C194 and C000.
    QCOMPARE(apply(DomeCamera, "rare"), expected(DomeCamera, "rare"));
}

// Many rows share a sort text or number: after each kind change the listing
// is the rows of that kind in sorted order.
void TstFilterProxy::kindChangeKeepsOrderOfTies_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::newRow("text ascending") << 4 << int(Qt::AscendingOrder);
    QTest::newRow("text descending") << 4 << int(Qt::DescendingOrder);
    QTest::newRow("number ascending") << 6 << int(Qt::AscendingOrder);
    QTest::newRow("number descending") << 6 << int(Qt::DescendingOrder);
}

void TstFilterProxy::kindChangeKeepsOrderOfTies()
{
    QFETCH(int, column);
    QFETCH(int, order);
    // Ten keys over 300 rows give many ties. As numbers even different texts tie: "10" with
    // "10.0", and "a", "b" and the empty text all at 0.
    const QStringList keys = {"b", "a", "", "10", "9", "a", "2.8-12", "b", "9", "10.0"};
    QStandardItemModel source(0, 18);
    for (int i = 0; i < 300; ++i) {
        source.appendRow(standInRow(QString::number(i), i % 3 ? CommonCamera : DomeCamera));
        // Every eleventh row has no text at all: it sorts after every text.
        if (i % 11)
            source.setData(source.index(i, column), keys.at(i % keys.size()));
    }
    MutilColumnFilterProxyModel proxy;
    proxy.setLensItems({lens(1, "L", 4, 4)});
    proxy.setSourceModel(&source);
    proxy.sort(column, Qt::SortOrder(order));

    // A strict comparison made straight from the source: a cell with text comes before one
    // without, and two cells without text tie.
    auto less = [&](int l, int r) {
        const QVariant a = source.index(l, column).data();
        const QVariant b = source.index(r, column).data();
        if (!a.isValid() || !b.isValid())
            return a.isValid() && !b.isValid();
        if (column == 6)
            return MutilColumnFilterProxyModel::sortNumber(a.toString())
                   < MutilColumnFilterProxyModel::sortNumber(b.toString());
        return a.toString() < b.toString();
    };
    // First compares the set of listed rows with the rows of that kind, then walks through
    // neighbouring pairs. The rows are named by their source row number, which is how a listed
    // name leads back to its cell.
    auto check = [&](int kind) {
        const QStringList listed = listedInOrder(proxy);
        QStringList rows;
        for (int row = 0; row < source.rowCount(); ++row) {
            if (kind == -1 || (row % 3 ? CommonCamera : DomeCamera) == kind)
                rows << QString::number(row);
        }
        QStringList sortedListed = listed;
        std::sort(sortedListed.begin(), sortedListed.end());
        std::sort(rows.begin(), rows.end());
        if (sortedListed != rows)
            return false;
        for (int i = 1; i < listed.size(); ++i) {
            const int prev = listed.at(i - 1).toInt();
            const int next = listed.at(i).toInt();
            // Fails only if a pair is strictly the wrong way round, so tied rows may stand in
            // either order here. sortedAsByThePlainComparison() is the test that also fixes the
            // order of ties.
            if (order == Qt::AscendingOrder ? less(next, prev) : less(prev, next))
                return false;
        }
        return true;
    };

    // The sequence goes from all rows to one kind and back, and also straight from one kind to the
    // other, where every listed row leaves and all others enter.
    for (int kind : {-1, int(CommonCamera), -1, int(DomeCamera), int(CommonCamera), int(DomeCamera)}) {
        proxy.setShapeIdFilter(kind);
        proxy.applyFilters();
        QVERIFY2(check(kind), qPrintable(QString::number(kind)));
    }
    // A changed text moves its row from the next sort on.
    source.setData(source.index(1, column), QStringLiteral("0"));
    proxy.setShapeIdFilter(-1);
    proxy.applyFilters();
    QVERIFY(check(-1));
}

// Rows of one trimmed resolution share a number, whose text is that
// resolution; numbers follow the source as it is filled again.
void TstFilterProxy::resolutionNumbers()
{
    QVector<CameraItem> cameras = fixtureCameras();
    CameraInfoModel model;
    model.setCameraAndLensItems(cameras, fixtureLenses());
    MutilColumnFilterProxyModel proxy;
    proxy.setLensItems(fixtureLenses());
    proxy.setSourceModel(&model);

    // Checks every source row, including those the filter hides: its number lies between 0 and
    // resolutionCount() - 1, leads back to the trimmed text, and is the same for equal texts.
    // Different texts cannot share a number, as one number has one text.
    auto check = [&model, &proxy] {
        QHash<QString, int> idByText;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QString trimmed = text(model, row, 5).trimmed();
            const int id = proxy.resolutionId(row);
            // For a text not met before, value() falls back to id itself, so the first row of each
            // resolution passes this part.
            if (id < 0 || id >= proxy.resolutionCount() || proxy.resolutionText(id) != trimmed
                || idByText.value(trimmed, id) != id)
                return false;
            idByText.insert(trimmed, id);
        }
        return true;
    };
    QVERIFY(check());
    QCOMPARE(proxy.resolutionText(proxy.resolutionId(findRow(model, 1, "Dome B"))),
             QStringLiteral("2560x1440"));
    // A row outside the source gives -1, and a number past the last one gives an empty text.
    QCOMPARE(proxy.resolutionId(-1), -1);
    QCOMPARE(proxy.resolutionId(model.rowCount()), -1);
    QCOMPARE(proxy.resolutionText(proxy.resolutionCount()), QString());

    // Index 4 is Thermal E, which the default filter hides. Its new resolution still needs a
    // number after the refill, with the spaces trimmed.
    cameras[4].resolution = QStringLiteral(" 320x240 ");
    model.setCameraAndLensItems(cameras, fixtureLenses());
    QVERIFY(check());
    QCOMPARE(proxy.resolutionText(proxy.resolutionId(findRow(model, 1, "Thermal E"))),
             QStringLiteral("320x240"));
}

namespace {

// The proxy as it would sort without what it keeps of the rows: every
// comparison reads the source.
class PlainlySortedProxy : public MutilColumnFilterProxyModel
{
protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        const QVariant l = sourceModel()->data(left);
        const QVariant r = sourceModel()->data(right);
        // Columns 6 to 14 compare by number if both cells convert to a string. Everything else
        // goes to the base class, which follows the sort case setting and puts cells without data
        // last.
        if (left.column() >= 6 && left.column() <= 14 && l.canConvert<QString>()
            && r.canConvert<QString>())
            return sortNumber(l.toString()) < sortNumber(r.toString());
        return QSortFilterProxyModel::lessThan(left, right);
    }
};

// Source row numbers identify a row even when names repeat, as they do after several "new" rows
// have been inserted, so tied rows can be told apart.
QList<int> sourceRowsInOrder(const QSortFilterProxyModel &proxy)
{
    QList<int> rows;
    for (int row = 0; row < proxy.rowCount(); ++row)
        rows << proxy.mapToSource(proxy.index(row, 0)).row();
    return rows;
}

// A cell of few possible values, so that many rows tie: texts in two cases,
// numbers written in several ways, texts that are no numbers, an empty text,
// no text at all, and data that is no string.
QVariant randomCell(QRandomGenerator &random, int column)
{
    static const QStringList texts = {"a", "A", "b", "B", "ab", "aB", "", "10", "9"};
    static const QStringList numbers = {"4", "4.0", " 4 ", "10", "9", "2.8-12", "2.8 - 4",
                                        "-", "", "abc", "nan", "0"};
    const bool numeric = column >= 6 && column <= 14;
    // Of 20 equally likely picks, 0 gives a cell without data and 1 the integer 5; the other 18
    // take a text from the pool.
    const int pick = int(random.bounded(20));
    if (pick == 0)
        return QVariant();
    if (pick == 1)
        return 5;
    const QStringList &pool = numeric ? numbers : texts;
    return pool.at(int(random.bounded(pool.size())));
}

// Leaves columns 1, 2 and 16 alone, so the row keeps its name and still passes the filter by its
// kind and lens.
void fillRandomRow(QStandardItemModel &source, int row, QRandomGenerator &random)
{
    for (int column = 3; column <= 15; ++column)
        source.setData(source.index(row, column), randomCell(random, column));
}

} // namespace

void TstFilterProxy::sortedAsByThePlainComparison_data()
{
    QTest::addColumn<quint32>("seed");
    // A fixed seed repeats the same steps on every run, so a failing row can be run again by its
    // name.
    for (quint32 seed : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

// A random catalogue of many ties, sorted, filtered and changed at random:
// at every step the listing is in the order the plain comparison gives,
// ties included.
void TstFilterProxy::sortedAsByThePlainComparison()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    const int kinds[] = {-1, int(CommonCamera), int(DomeCamera)};
    const int columns[] = {1, 3, 4, 6, 9, 14, 15};

    QStandardItemModel source(0, 18);
    for (int row = 0; row < 300; ++row) {
        source.appendRow(standInRow(QString::number(row), row % 3 ? CommonCamera : DomeCamera));
        fillRandomRow(source, row, random);
    }
    MutilColumnFilterProxyModel proxy;
    PlainlySortedProxy plain;
    // The cast gives both list elements one type, which the loop needs to deduce the list. Both
    // proxies watch the same source and get the same calls, so their listings can be compared
    // after each step.
    for (MutilColumnFilterProxyModel *each : {&proxy, static_cast<MutilColumnFilterProxyModel *>(&plain)}) {
        each->setLensItems({lens(1, "L", 4, 4)});
        each->setSourceModel(&source);
    }

    QString steps;
    for (int step = 0; step < 60; ++step) {
        // All the choices are drawn before the switch, whether the step uses them or not. Removing
        // or moving a draw changes what every seed tests.
        const int what = int(random.bounded(6));
        const int column = columns[random.bounded(int(sizeof columns / sizeof *columns))];
        const auto order = random.bounded(2) ? Qt::AscendingOrder : Qt::DescendingOrder;
        const int kind = kinds[random.bounded(3)];
        const auto caseSensitivity = random.bounded(2) ? Qt::CaseSensitive : Qt::CaseInsensitive;
        // The source starts with 300 rows and loses at most one in each of 60 steps, so there is
        // always a row to choose.
        const int row = int(random.bounded(source.rowCount()));
        switch (what) {
        case 0:
            steps += QStringLiteral(" sort %1/%2").arg(column).arg(order);
            proxy.sort(column, order);
            plain.sort(column, order);
            break;
        case 1:
            steps += QStringLiteral(" kind %1").arg(kind);
            for (MutilColumnFilterProxyModel *each : {&proxy, static_cast<MutilColumnFilterProxyModel *>(&plain)}) {
                each->setShapeIdFilter(kind);
                each->applyFilters();
            }
            break;
        case 2:
            steps += QStringLiteral(" case %1").arg(caseSensitivity);
            proxy.setSortCaseSensitivity(caseSensitivity);
            plain.setSortCaseSensitivity(caseSensitivity);
            break;
        case 3:
            steps += QStringLiteral(" cell %1,%2").arg(row).arg(column);
            source.setData(source.index(row, column), randomCell(random, column));
            break;
        case 4:
            steps += QStringLiteral(" insert %1").arg(row);
            // Index 0 of kinds is -1, the value for no filter, so 1 + 0 or 1 + 1 picks a real
            // kind. The cells are filled after the row is in the source, so each one reaches the
            // proxies as a change of its own.
            source.insertRow(row, standInRow(QStringLiteral("new"), kinds[1 + random.bounded(2)]));
            fillRandomRow(source, row, random);
            break;
        default:
            steps += QStringLiteral(" remove %1").arg(row);
            source.removeRow(row);
        }
        // Compared after every step, so the failure message ends with the step that made the two
        // listings differ, after all the steps that led there.
        QVERIFY2(sourceRowsInOrder(proxy) == sourceRowsInOrder(plain), qPrintable(steps));
    }
}

// Supplies main(). The moc output is included below because the class with Q_OBJECT is defined in
// a source file rather than a header.
QTEST_MAIN(TstFilterProxy)
#include "tst_filterproxy.moc"
