/*
 * Tests the camera and lens catalogue reader against real SQLite files instead of mocks. A test
 * that needs a catalogue writes one into a folder of its own, makes that folder the current
 * program folder, calls init() on the shared manager and copies the records out to compare them.
 * The manager outlives each test, so its records and its connection carry over until the next
 * init() or close(). Several tests also compare folder listings, file digests or captured messages
 * taken around the read, since reading must leave no trace on disk and print nothing.
 */
#include "CatalogueFixture.h"
#include "DatabaseManager.h"
#include "MorvaneFunctions.h"
#include "SensorRatio.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtTest>

#include <sys/stat.h>

#include <climits>
#include <cmath>

using CatalogueFixture::ProgramFolder;
using Vexmar::DatabaseManager;

namespace {

// Collects every message Qt or the code under test prints while alive: reading
// a bad catalogue must stay silent.
class MessageCatcher
{
public:
    // Empties the shared list before installing the handler, so a catcher starts with no messages
    // from an earlier one. While it is installed, messages are only stored and are not passed on
    // to the previous handler.
    MessageCatcher() { s_messages.clear(); m_previous = qInstallMessageHandler(&MessageCatcher::handle); }
    // Puts back the handler that was active before. Without this, Qt would keep calling handle()
    // after the test that wanted it had ended.
    ~MessageCatcher() { qInstallMessageHandler(m_previous); }
    QStringList messages() const { return s_messages; }

private:
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        s_messages << message;
    }
    // Static because Qt takes a plain function pointer as its message handler, which carries no
    // object. Two catchers alive at once would therefore share this list, and the second would
    // clear what the first had collected.
    static QStringList s_messages;
    QtMessageHandler m_previous = nullptr;
};
QStringList MessageCatcher::s_messages;

// Returns an empty array when the file cannot be opened. Two unreadable files would thus compare
// equal, so a digest check means something only if the file could be read the first time.
QByteArray fileDigest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
}

// Lists files, folders and hidden entries sorted by name, so two listings taken at different
// moments can be compared directly and a stray journal or other side file makes them differ.
QStringList folderEntries(const QString &path)
{
    return QDir(path).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                QDir::Name);
}

// One camera row, every column distinct so a shifted column shows.
const char kFullCameraRow[] =
    "INSERT INTO CameraParametersTable VALUES (7, 'VX-T1', 5, 'Thermal', 1, 2, 'VOx 384x288', "
    "6.528, 4.896, 17, '384x288', 384, 288, 'the description', 'CAM-1007', '3;4', '1/2.7\"', "
    "5.376, 3.04, 2, '2688x1520', 2688, 1520, 2.5)";

// The value at position 9, 7.5, is there to be ignored: lensColumnsByPosition() expects a focusing
// distance of 0 in spite of it.
const char kFullLensRow[] =
    "INSERT INTO LensParametersTable VALUES (3, 'VX-T1 Thermal Lens', 2, 25, 75, 17.5, 5.9, 14, "
    "4.7, 7.5, 'germanium zoom')";

} // namespace

// Holds no state of its own. What the tests share lies outside the class: the single manager and
// the target path. A test must therefore activate its folder before init(), and must not rely on
// records left by another test.
class TstDatabaseManager : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    // Qt Test pairs a slot named x_data with the slot x: the first fills a table, and the second
    // runs once per row and fetches the columns by name. Renaming one without the other breaks the
    // pair.
    void greatestCommonDivisor_data();
    void greatestCommonDivisor();
    void sensorRatio_data();
    void sensorRatio();
    void cameraColumnsByPosition();
    void lensColumnsByPosition();
    void nullAndTextInNumericColumns();
    void shortRowsReadAsDefaults();
    void catalogueChoice_data();
    void catalogueChoice();
    void emptyCameraTable();
    void missingLensTable();
    void missingCatalogue_data();
    void missingCatalogue();
    void catalogueIsNotWritten();
    void initTwiceDoesNotDouble();
    void shippedCatalogue_data();
    void shippedCatalogue();
    void damagedAndHostileCatalogues_data();
    void damagedAndHostileCatalogues();
    void folderNameCannotChangeTheOpen();

private:
    // Hands out the process-wide instance, so successive init() calls in different tests act on
    // the same object. This is what lets the tests notice stale or doubled records.
    static DatabaseManager *manager() { return korrin::UiSingleton<DatabaseManager>::instance(); }
    // Starts from an empty vector on each call, so the size seen by a test is the number of
    // records the manager holds and not a sum over calls.
    static QVector<CameraItem> cameras()
    {
        QVector<CameraItem> items;
        manager()->cameraItems(items);
        return items;
    }
    static QVector<LensItem> lenses()
    {
        QVector<LensItem> items;
        manager()->lensItems(items);
        return items;
    }
};

void TstDatabaseManager::cleanup()
{
    // Qt Test runs this after each test function and each data row, also after a failed one. It
    // withdraws the folder path that the test set, so the next test does not start out pointing at
    // a folder that may be gone.
    korrin::SetTargetPath(QString());
}

void TstDatabaseManager::greatestCommonDivisor_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("result");
    // Worked through by remainders: 1920 % 1080 = 840, 1080 % 840 = 240, 840 % 240 = 120, 240 %
    // 120 = 0, so the last divisor, 120, is the result.
    QTest::newRow("1920x1080") << 1920 << 1080 << 120;
    QTest::newRow("2560x1920") << 2560 << 1920 << 640;
    QTest::newRow("coprime") << 7 << 3 << 1;
    // The zero cases are not symmetric: a zero second argument gives 0, while a zero first
    // argument gives the second one back. A caller that divides by the result has to handle the 0
    // first.
    QTest::newRow("b zero") << 1280 << 0 << 0;
    QTest::newRow("a zero") << 0 << 1080 << 1080;
    QTest::newRow("both zero") << 0 << 0 << 0;
    // Signed remainders, as C++ takes them: the sign follows the loop.
    QTest::newRow("negative a") << -1920 << 1080 << -120;
    // Here the remainders run 840, -240, 120, 0 and end on a positive divisor, whereas for -1920
    // and 1080 they run -840, 240, -120, 0 and end on a negative one. Normalising the sign in the
    // function would break these rows.
    QTest::newRow("negative b") << 1920 << -1080 << 120;
    QTest::newRow("a zero, negative b") << 0 << -1080 << -1080;
    // INT_MIN % -1 traps on x86 when taken in 32 bits.
    QTest::newRow("INT_MIN, -1") << INT_MIN << -1 << -1;
    QTest::newRow("INT_MIN, INT_MIN") << INT_MIN << INT_MIN << INT_MIN;
    // INT_MAX % INT_MIN leaves INT_MAX, then INT_MIN % INT_MAX leaves -1, and INT_MAX % -1 is 0,
    // so the result is -1.
    QTest::newRow("INT_MAX, INT_MIN") << INT_MAX << INT_MIN << -1;
}

void TstDatabaseManager::greatestCommonDivisor()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, result);
    QCOMPARE(SensorRatio::greatestCommonDivisor(a, b), result);
}

void TstDatabaseManager::sensorRatio_data()
{
    QTest::addColumn<int>("hPixel");
    QTest::addColumn<int>("vPixel");
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    // The pixel counts divided by their common divisor: 1920 / 120 = 16 and 1080 / 120 = 9.
    QTest::newRow("16/9") << 1920 << 1080 << 16 << 9;
    QTest::newRow("4/3") << 2560 << 1920 << 4 << 3;
    QTest::newRow("1/1") << 3072 << 3072 << 1 << 1;
    // A missing width or height gives 0/1, not 0/0, so the denominator stays usable as a divisor.
    // The three rows cover either side being zero and both.
    QTest::newRow("no width") << 0 << 1080 << 0 << 1;
    QTest::newRow("no height") << 1280 << 0 << 0 << 1;
    QTest::newRow("nothing") << 0 << 0 << 0 << 1;
    QTest::newRow("largest int") << INT_MAX << INT_MAX << 1 << 1;
}

void TstDatabaseManager::sensorRatio()
{
    QFETCH(int, hPixel);
    QFETCH(int, vPixel);
    QFETCH(int, numerator);
    QFETCH(int, denominator);

    ProgramFolder folder;
    // The ratio is not a stored column: only the pixel counts go into the catalogue, and the
    // reader has to derive the fraction from them. The test thus covers the whole way from table
    // to record, not just the arithmetic.
    QVERIFY(folder.writeCatalogue(CatalogueFixture::englishCatalogue(),
                                  {CatalogueFixture::camera(1, "A", 1, hPixel, vPixel)}, {}));
    folder.activate();

    QVERIFY(manager()->init());
    const QVector<CameraItem> items = cameras();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().hPixel, hPixel);
    QCOMPARE(items.first().vPixel, vPixel);
    QCOMPARE(items.first().sensorRatio.numerator, numerator);
    QCOMPARE(items.first().sensorRatio.denominator, denominator);
}

void TstDatabaseManager::cameraColumnsByPosition()
{
    ProgramFolder folder;
    // Appends one literal row to the table definitions instead of using the camera() helper,
    // because that row sets every column and can reveal two that have been swapped.
    QVERIFY(folder.writeCatalogueSql(CatalogueFixture::englishCatalogue(),
                                     CatalogueFixture::tablesSql() + QLatin1String(kFullCameraRow)));
    folder.activate();

    QVERIFY(manager()->init());
    const QVector<CameraItem> items = cameras();
    QCOMPARE(items.size(), 1);
    const CameraItem &c = items.first();
    QCOMPARE(c.id, 7);
    QCOMPARE(c.model, QStringLiteral("VX-T1"));
    QCOMPARE(c.shapeId, 5);
    QCOMPARE(c.shape, QStringLiteral("Thermal"));
    QCOMPARE(c.viewType, true);
    QCOMPARE(c.cameraType, 2);
    QCOMPARE(c.sensorSize, QStringLiteral("VOx 384x288"));
    QCOMPARE(c.sensorWidth, 6.528f);
    QCOMPARE(c.sensorLength, 4.896f);
    QCOMPARE(c.pixelSize, 17.0f);
    QCOMPARE(c.resolution, QStringLiteral("384x288"));
    QCOMPARE(c.hPixel, 384);
    QCOMPARE(c.vPixel, 288);
    // Derived from the first sensor's 384 and 288, whose common divisor is 96: 384 / 96 = 4 and
    // 288 / 96 = 3. The second sensor's 2688x1520 must not enter into it.
    QCOMPARE(c.sensorRatio.numerator, 4);
    QCOMPARE(c.sensorRatio.denominator, 3);
    // The table holds the description before the picture name.
    QCOMPARE(c.description, QStringLiteral("the description"));
    QCOMPARE(c.cameraPic, QStringLiteral("CAM-1007"));
    QCOMPARE(c.supportiveLens, QStringLiteral("3;4"));
    QCOMPARE(c.sensorSize2, QStringLiteral("1/2.7\""));
    QCOMPARE(c.sensorWidth2, 5.376f);
    QCOMPARE(c.sensorLength2, 3.04f);
    QCOMPARE(c.pixelSize2, 2.0f);
    QCOMPARE(c.resolution2, QStringLiteral("2688x1520"));
    QCOMPARE(c.hPixel2, 2688);
    QCOMPARE(c.vPixel2, 1520);
    QCOMPARE(c.minDistance, 2.5f);
}

void TstDatabaseManager::lensColumnsByPosition()
{
    ProgramFolder folder;
    QVERIFY(folder.writeCatalogueSql(CatalogueFixture::englishCatalogue(),
                                     CatalogueFixture::tablesSql() + QLatin1String(kFullLensRow)));
    folder.activate();

    QVERIFY(manager()->init());
    // An empty camera table beside a filled lens table is a valid catalogue, so init() succeeds
    // and the lens is still read.
    QVERIFY(cameras().isEmpty());
    const QVector<LensItem> items = lenses();
    QCOMPARE(items.size(), 1);
    const LensItem &l = items.first();
    QCOMPARE(l.id, 3);
    QCOMPARE(l.model, QStringLiteral("VX-T1 Thermal Lens"));
    // The lens type is text in the record even though the row stores the number 2. Later tests
    // rely on this when they expect a word in that column to survive.
    QCOMPARE(l.lensType, QStringLiteral("2"));
    QCOMPARE(l.minFocal, 25.0f);
    QCOMPARE(l.maxFocal, 75.0f);
    QCOMPARE(l.hFovMinFocal, 17.5f);
    QCOMPARE(l.hFovMaxFocal, 5.9f);
    QCOMPARE(l.vFovMinFocal, 14.0f);
    QCOMPARE(l.vFovMaxFocal, 4.7f);
    // Position 9 holds 7.5 but catalogue lenses never carry a focusing distance.
    QCOMPARE(l.minFocusingDistance, 0.0f);
    QCOMPARE(l.lensDescription, QStringLiteral("germanium zoom"));
}

void TstDatabaseManager::nullAndTextInNumericColumns()
{
    // NULL everywhere, then text in every numeric column, then values no float
    // holds (1e999 is stored as infinity, 1e300 overflows a float).
    const QString sql = CatalogueFixture::tablesSql()
        + QStringLiteral("INSERT INTO CameraParametersTable VALUES (NULL, NULL, NULL, NULL, NULL, NULL, "
                         "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                         "NULL, NULL, NULL, NULL, NULL)"
                         ";INSERT INTO CameraParametersTable VALUES ('x', 'M', 'kind', 'S', '', 'y', "
                         "'s', 'wide', 'tall', 'px', 'r', 'h', 'v', 'd', 'p', 'l', 's2', 'a', 'b', 'c', "
                         "'r2', 'h2', 'v2', 'far')"
                         ";INSERT INTO CameraParametersTable VALUES (3, 'Inf', 1, 'S', 0, 1, 's', "
                         "1e999, -1e999, 1e300, 'r', 1920, 1080, 'd', 'p', '', '', 'nan', 'inf', "
                         "'-inf', '', 0, 0, 1e999)"
                         ";INSERT INTO LensParametersTable VALUES (NULL, NULL, NULL, NULL, NULL, NULL, "
                         "NULL, NULL, NULL, NULL, NULL)"
                         ";INSERT INTO LensParametersTable VALUES ('x', 'L', 'zoom', 'a', 'b', 'c', "
                         "'d', 'e', 'f', 'g', 'h')"
                         ";INSERT INTO LensParametersTable VALUES (4, 'Inf', 1, 1e999, 1e300, 'nan', "
                         "'inf', -1e999, 0, 0, '')");
    ProgramFolder folder;
    QVERIFY(folder.writeCatalogueSql(CatalogueFixture::englishCatalogue(), sql));
    folder.activate();

    // Installed only after the fixture has been written, so that it records what init() and the
    // later reads print and not what building the catalogue prints.
    MessageCatcher catcher;
    QVERIFY(manager()->init());
    // Joining the messages and comparing with an empty string makes a failure show the text of the
    // unwanted messages, which a check on the list size would not.
    QCOMPARE(catcher.messages().join("|"), QString());

    const QVector<CameraItem> cameraRows = cameras();
    QCOMPARE(cameraRows.size(), 3); // no row is skipped
    // Rows 0 and 1 hold NULL and text respectively, and both must come out as the same zeros. The
    // 0/1 ratio follows from the pixel counts having become 0.
    for (int row = 0; row < 2; ++row) {
        const CameraItem &c = cameraRows.at(row);
        QCOMPARE(c.id, 0);
        QCOMPARE(c.shapeId, 0);
        QCOMPARE(c.cameraType, 0);
        QCOMPARE(c.viewType, false);
        QCOMPARE(c.sensorWidth, 0.0f);
        QCOMPARE(c.pixelSize, 0.0f);
        QCOMPARE(c.hPixel, 0);
        QCOMPARE(c.vPixel, 0);
        QCOMPARE(c.sensorRatio.numerator, 0);
        QCOMPARE(c.sensorRatio.denominator, 1);
        QCOMPARE(c.sensorWidth2, 0.0f);
        QCOMPARE(c.hPixel2, 0);
        QCOMPARE(c.minDistance, 0.0f);
    }
    QCOMPARE(cameraRows.at(0).model, QString());
    QCOMPARE(cameraRows.at(0).description, QString());
    QCOMPARE(cameraRows.at(1).model, QStringLiteral("M"));
    QCOMPARE(cameraRows.at(1).cameraPic, QStringLiteral("p"));

    // The third row mixes unusable floats with good pixel counts. Infinity, NaN and values too
    // large for a float all become 0, while 1920x1080 still gives a numerator of 16, so one bad
    // column does not spoil the others.
    const CameraItem &inf = cameraRows.at(2);
    QCOMPARE(inf.sensorWidth, 0.0f);
    QCOMPARE(inf.sensorLength, 0.0f);
    QCOMPARE(inf.pixelSize, 0.0f);
    QCOMPARE(inf.sensorWidth2, 0.0f);
    QCOMPARE(inf.sensorLength2, 0.0f);
    QCOMPARE(inf.pixelSize2, 0.0f);
    QCOMPARE(inf.minDistance, 0.0f);
    QCOMPARE(inf.sensorRatio.numerator, 16);

    const QVector<LensItem> lensRows = lenses();
    QCOMPARE(lensRows.size(), 3);
    for (const LensItem &l : lensRows) {
        // Row 2 gets its zeros from infinities, NaN and an overflowing 1e300, the other rows from
        // NULL and text. The loop can treat the three alike because the outcome must not depend on
        // the cause.
        for (float value : {l.minFocal, l.maxFocal, l.hFovMinFocal, l.hFovMaxFocal,
                            l.vFovMinFocal, l.vFovMaxFocal, l.minFocusingDistance})
            QCOMPARE(value, 0.0f);
    }
    QCOMPARE(lensRows.at(0).id, 0);
    QCOMPARE(lensRows.at(0).lensType, QString());
    QCOMPARE(lensRows.at(1).id, 0);
    QCOMPARE(lensRows.at(1).lensType, QStringLiteral("zoom")); // carried on as stored
    QCOMPARE(lensRows.at(1).lensDescription, QStringLiteral("h"));
}

void TstDatabaseManager::shortRowsReadAsDefaults()
{
    // Tables narrower than the reader expects: the missing columns read as
    // the record's defaults, silently.
    ProgramFolder folder;
    QVERIFY(folder.writeCatalogueSql(
        CatalogueFixture::englishCatalogue(),
        QStringLiteral("CREATE TABLE CameraParametersTable (Id INTEGER, Model TEXT, ShapeId INTEGER);"
                       "INSERT INTO CameraParametersTable VALUES (5, 'Narrow', 6);"
                       "CREATE TABLE LensParametersTable (Id INTEGER, Model TEXT);"
                       "INSERT INTO LensParametersTable VALUES (9, 'Short');")));
    folder.activate();

    MessageCatcher catcher;
    QVERIFY(manager()->init());
    QCOMPARE(catcher.messages().join("|"), QString());
    const QVector<CameraItem> cameraRows = cameras();
    QCOMPARE(cameraRows.size(), 1);
    QCOMPARE(cameraRows.first().model, QStringLiteral("Narrow"));
    QCOMPARE(cameraRows.first().shapeId, 6);
    QCOMPARE(cameraRows.first().hPixel, 0);
    // A column that is absent keeps the record's default, 1 here, whereas a column that is present
    // but NULL reads as 0, as nullAndTextInNumericColumns() expects. The two cases must stay
    // distinct.
    QCOMPARE(cameraRows.first().cameraType, 1);
    QCOMPARE(cameraRows.first().description, QString());
    const QVector<LensItem> lensRows = lenses();
    QCOMPARE(lensRows.size(), 1);
    QCOMPARE(lensRows.first().id, 9);
    QCOMPARE(lensRows.first().lensDescription, QString());
}

void TstDatabaseManager::catalogueChoice_data()
{
    QTest::addColumn<QByteArray>("setup"); // null: no Setup.xml at all
    QTest::addColumn<QString>("model");

    // Puts a Map value of 0 ahead of the Translator value, so a reader that took the first Value
    // element it met would choose English in the rows that expect Chinese.
    auto setupWith = [](const char *value) {
        return QByteArray("<?xml version=\"1.0\"?><Setup><Map><Value>0</Value></Map>"
                          "<Translator><Value>")
            + value + "</Value></Translator></Setup>";
    };
    QTest::newRow("1: Chinese") << setupWith("1") << "Chinese";
    QTest::newRow("padded 1") << setupWith(" 1 ") << "Chinese";
    QTest::newRow("0") << setupWith("0") << "English";
    QTest::newRow("2") << setupWith("2") << "English";
    QTest::newRow("empty") << setupWith("") << "English";
    QTest::newRow("text") << setupWith("zh") << "English";
    // The reverse trap: the only Value is 1 but belongs to Map, so it must not select the Chinese
    // catalogue.
    QTest::newRow("no Translator") << QByteArray("<Setup><Map><Value>1</Value></Map></Setup>")
                                   << "English";
    // The text breaks off after the 1, before any closing tag. A value from a file that does not
    // parse to its end must not count, so the choice falls back to English.
    QTest::newRow("damaged file") << QByteArray("<Setup><Translator><Value>1") << "English";
    QTest::newRow("no file") << QByteArray() << "English";
}

void TstDatabaseManager::catalogueChoice()
{
    QFETCH(QByteArray, setup);
    QFETCH(QString, model);

    ProgramFolder folder;
    if (!setup.isNull())
        QVERIFY(folder.writeFile(QStringLiteral("Setup.xml"), setup));
    // Both catalogues are present and differ only in the model name, which makes the name of the
    // single camera read tell which file was opened.
    QVERIFY(folder.writeCatalogue(CatalogueFixture::englishCatalogue(),
                                  {CatalogueFixture::camera(1, "English", 1, 1920, 1080)}, {}));
    QVERIFY(folder.writeCatalogue(CatalogueFixture::chineseCatalogue(),
                                  {CatalogueFixture::camera(1, "Chinese", 1, 1920, 1080)}, {}));
    folder.activate();

    QVERIFY(manager()->init());
    const QVector<CameraItem> items = cameras();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().model, model);
}

void TstDatabaseManager::emptyCameraTable()
{
    ProgramFolder folder;
    QVERIFY(folder.writeCatalogue(CatalogueFixture::englishCatalogue(), {},
                                  {CatalogueFixture::lens(1, "L1", 4, 4),
                                   CatalogueFixture::lens(2, "L2", 2.8f, 12)}));
    folder.activate();

    // No rows is not a failure. Only a table that is missing makes init() return false, as
    // missingLensTable() shows.
    QVERIFY(manager()->init());
    QVERIFY(cameras().isEmpty());
    const QVector<LensItem> items = lenses();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(1).model, QStringLiteral("L2"));
    QCOMPARE(items.at(1).maxFocal, 12.0f);
}

void TstDatabaseManager::missingLensTable()
{
    ProgramFolder folder;
    // The single-table definition needs the ';' added before the next statement, while the rows
    // after tablesSql() are appended without one.
    QVERIFY(folder.writeCatalogueSql(CatalogueFixture::englishCatalogue(),
                                     CatalogueFixture::cameraTableSql() + ';'
                                         + QLatin1String(kFullCameraRow)));
    folder.activate();

    MessageCatcher catcher;
    // One missing table fails the whole read, even though the camera table before it is complete
    // and its row was taken in.
    QVERIFY(!manager()->init());
    QCOMPARE(catcher.messages().join("|"), QString());
    // The cameras were read, but the caller takes neither list after a failure.
    QCOMPARE(cameras().size(), 1);
    QVERIFY(lenses().isEmpty());
}

void TstDatabaseManager::missingCatalogue_data()
{
    QTest::addColumn<QString>("setupValue");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("English") << "0" << CatalogueFixture::englishCatalogue();
    QTest::newRow("Chinese") << "1" << CatalogueFixture::chineseCatalogue();
}

void TstDatabaseManager::missingCatalogue()
{
    QFETCH(QString, setupValue);
    QFETCH(QString, fileName);

    // The other language's catalogue is there; the chosen one is not.
    ProgramFolder folder;
    QVERIFY(folder.writeSetup(setupValue));
    // Picks the catalogue that the setup value does not ask for. If the reader fell back to
    // whichever file exists, init() would succeed and the test would fail.
    const QString other = fileName == CatalogueFixture::englishCatalogue()
        ? CatalogueFixture::chineseCatalogue()
        : CatalogueFixture::englishCatalogue();
    QVERIFY(folder.writeCatalogue(other, {CatalogueFixture::camera(1, "X", 1, 1920, 1080)}, {}));
    folder.activate();

    // A successful read first, so a failed one can be told from stale records.
    {
        // This folder has no Setup.xml, so the English catalogue is read for both data rows,
        // including the one whose own folder asks for Chinese.
        ProgramFolder good;
        QVERIFY(good.writeCatalogue(CatalogueFixture::englishCatalogue(),
                                    {CatalogueFixture::camera(1, "Old", 1, 1920, 1080)}, {}));
        good.activate();
        QVERIFY(manager()->init());
        QCOMPARE(cameras().size(), 1);
    }
    // Needed again because the good folder made itself current. Without it, init() would not look
    // at the folder under test.
    folder.activate();

    // Taken after the successful read and just before the failing one, so any difference
    // afterwards comes from the failed init().
    const QStringList before = folderEntries(folder.path());
    MessageCatcher catcher;
    QVERIFY(!manager()->init());
    QCOMPARE(catcher.messages().join("|"), QString());
    QVERIFY(cameras().isEmpty());
    QVERIFY(lenses().isEmpty());
    // No empty catalogue is left behind.
    QVERIFY(!folder.exists(fileName));
    QCOMPARE(folderEntries(folder.path()), before);

    // A file that is not a database at all fails the same way and stays as it was.
    const QByteArray garbage("this is not an SQLite database, just some text");
    // Creates the file the setup asks for, which did not exist until now. The failure therefore
    // comes from its content and no longer from its absence.
    QVERIFY(folder.writeFile(fileName, garbage));
    QVERIFY(!manager()->init());
    QCOMPARE(catcher.messages().join("|"), QString());
    QFile file(folder.filePath(fileName));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), garbage);
}

void TstDatabaseManager::catalogueIsNotWritten()
{
    ProgramFolder folder;
    QVERIFY(folder.writeCatalogue(CatalogueFixture::englishCatalogue(),
                                  {CatalogueFixture::camera(1, "A", 1, 1920, 1080)},
                                  {CatalogueFixture::lens(1, "L", 4, 4)}));
    const QString path = folder.filePath(CatalogueFixture::englishCatalogue());
    // Takes away write permission before the digest and listing are recorded, so the test also
    // shows that init() succeeds on a file its owner may only read.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser);
    const QByteArray digest = fileDigest(path);
    const QStringList before = folderEntries(folder.path());
    folder.activate();

    QVERIFY(manager()->init());
    QCOMPARE(cameras().size(), 1);
    QCOMPARE(fileDigest(path), digest);
    QCOMPARE(folderEntries(folder.path()), before); // no journal either
}

void TstDatabaseManager::initTwiceDoesNotDouble()
{
    ProgramFolder first;
    QVERIFY(first.writeCatalogue(CatalogueFixture::englishCatalogue(),
                                 {CatalogueFixture::camera(1, "A", 1, 1920, 1080),
                                  CatalogueFixture::camera(2, "B", 2, 2560, 1440)},
                                 {CatalogueFixture::lens(1, "L", 4, 4)}));
    first.activate();

    MessageCatcher catcher;
    QVERIFY(manager()->init());
    // The second call on an unchanged folder must replace the records. If it appended, the counts
    // below would be 4 and 2 instead of 2 and 1.
    QVERIFY(manager()->init());
    QCOMPARE(cameras().size(), 2);
    QCOMPARE(lenses().size(), 1);

    // A later init reads whatever the program folder now holds.
    ProgramFolder second;
    QVERIFY(second.writeCatalogue(CatalogueFixture::englishCatalogue(),
                                  {CatalogueFixture::camera(9, "C", 6, 1280, 720)}, {}));
    second.activate();
    QVERIFY(manager()->init());
    const QVector<CameraItem> items = cameras();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().model, QStringLiteral("C"));
    // The first folder had a lens and the second has none, so a lens left here would mean that
    // init() refreshed only the cameras.
    QVERIFY(lenses().isEmpty());
    // Replacing the connection does not make Qt complain either.
    QCOMPARE(catcher.messages().join("|"), QString());
}

void TstDatabaseManager::shippedCatalogue_data()
{
    QTest::addColumn<QString>("setupValue");
    QTest::addColumn<QString>("commonShape");
    QTest::newRow("CameraInfo.db") << "0" << "Common Camera";
    QTest::newRow("CameraInfo_CN.db") << "1" << QString::fromUtf8("普通摄像机");
}

void TstDatabaseManager::shippedCatalogue()
{
    QFETCH(QString, setupValue);
    QFETCH(QString, commonShape);

    // Copies of the built catalogue, so the program folder itself is not touched.
    ProgramFolder folder;
    QVERIFY(folder.writeSetup(setupValue));
    // Both catalogues are copied, so the setup value alone decides which one is read. The path is
    // joined from literals because QStringLiteral accepts nothing else.
    for (const QString &name : {CatalogueFixture::englishCatalogue(), CatalogueFixture::chineseCatalogue()})
        QVERIFY2(QFile::copy(QStringLiteral(QUORVEL_BIN_DIR "/") + name, folder.filePath(name)),
                 qPrintable(name));
    folder.activate();

    QVERIFY(manager()->init());
    const QVector<CameraItem> cameraRows = cameras();
    const QVector<LensItem> lensRows = lenses();
    QVERIFY(cameraRows.size() >= 20);

    QHash<int, LensItem> lensById;
    for (const LensItem &l : lensRows) {
        // Cameras refer to lenses by id, and a second lens with the same id would silently replace
        // the first in this hash, so uniqueness is checked before inserting.
        QVERIFY2(!lensById.contains(l.id), qPrintable(l.model));
        lensById.insert(l.id, l);
        QVERIFY2(l.minFocal > 0 && l.maxFocal >= l.minFocal, qPrintable(l.model));
        // A longer focal length sees a narrower angle, so the field of view at the shortest focal
        // length must be at least as wide as at the longest. Equality covers fixed lenses.
        QVERIFY2(l.hFovMinFocal >= l.hFovMaxFocal && l.vFovMinFocal >= l.vFovMaxFocal,
                 qPrintable(l.model));
        QVERIFY2(l.hFovMaxFocal > 0 && l.hFovMinFocal <= 180, qPrintable(l.model));
    }

    // The camera applied at start-up: an ordinary network camera with a zoom lens.
    const CameraItem &first = cameraRows.first();
    QCOMPARE(first.shapeId, int(CommonCamera));
    QCOMPARE(first.shape, commonShape);
    QCOMPARE(first.cameraType, 1);
    // The lens list is text with ids separated by semicolons, such as "3;4", and the first id is
    // the one used here. An unknown id would give a default lens and fail the zoom check below.
    const LensItem firstLens = lensById.value(first.supportiveLens.split(';').first().toInt());
    QVERIFY(firstLens.maxFocal > firstLens.minFocal);

    QSet<int> kinds;
    QSet<QString> models;
    bool duplicateModel = false, analog = false;
    int mostLenses = 0;
    for (const CameraItem &c : cameraRows) {
        kinds.insert(c.shapeId);
        // The test for a repeat must come before the insert, or every model would find itself in
        // the set and count as a duplicate.
        duplicateModel |= models.contains(c.model);
        models.insert(c.model);
        analog |= c.cameraType != 1;
        QVERIFY2(c.sensorRatio.numerator > 0 && c.sensorRatio.denominator > 0, qPrintable(c.model));
        QCOMPARE(c.resolution, QStringLiteral("%1x%2").arg(c.hPixel).arg(c.vPixel));
        // Sensor size = pixel count x pixel size.
        QVERIFY2(qAbs(c.sensorWidth - c.hPixel * c.pixelSize / 1000) < 0.01f, qPrintable(c.model));
        QVERIFY2(qAbs(c.sensorLength - c.vPixel * c.pixelSize / 1000) < 0.01f, qPrintable(c.model));
        QVERIFY(c.cameraPic.startsWith(QLatin1String("CAM-")));

        // Splitting an empty list yields one empty string, which converts to id 0, so a camera
        // without lenses is not skipped but sent through the lookup below.
        const QStringList ids = c.supportiveLens.split(';');
        mostLenses = qMax(mostLenses, ids.size());
        QStringList lensModels;
        for (const QString &id : ids) {
            QVERIFY2(lensById.contains(id.toInt()), qPrintable(c.model + ": " + id));
            lensModels << lensById.value(id.toInt()).model;
        }
        // The fish-eye model spreads the sensor's height over 180 degrees: the
        // lens's 180-degree image circle (pi x focal length) must fill it, or
        // every density comes out too high.
        if (c.shapeId == FishEyeCamera) {
            for (const QString &id : ids) {
                // For a focal length of 1.6 the circle is about 5.03, which passes for sensor
                // heights from about 4.57 to 5.59. The 10 percent margin is taken from the sensor
                // height.
                const double circle = M_PI * lensById.value(id.toInt()).minFocal;
                QVERIFY2(qAbs(circle - c.sensorLength) < 0.1 * c.sensorLength, qPrintable(c.model));
            }
        }
        if (c.shapeId == ThermalCamera) {
            // Thermal cameras carry two sensors and need exactly two lenses in a fixed order, the
            // thermal one first and the common one second. Reversing the ids in the catalogue
            // fails here.
            QCOMPARE(lensModels.size(), 2);
            QVERIFY(lensModels.at(0).endsWith(QLatin1String("Thermal Lens")));
            QVERIFY(lensModels.at(1).endsWith(QLatin1String("Common Lens")));
            QVERIFY(c.sensorWidth2 > 0 && c.hPixel2 > 0 && c.vPixel2 > 0 && c.pixelSize2 > 0);
            QVERIFY(!c.resolution2.isEmpty() && !c.sensorSize2.isEmpty());
        } else {
            // For other shapes the second sensor must be left empty, so a nonzero second pixel
            // count appears on thermal cameras alone.
            QCOMPARE(c.hPixel2, 0);
        }
    }
    // Guards the variety of the catalogue: each of the six shapes occurs, at least one model name
    // is repeated, at least one camera has a type other than 1, and the longest lens list has five
    // entries. A repeated name also means that a model does not identify a row.
    QCOMPARE(kinds, (QSet<int>{1, 2, 3, 4, 5, 6}));
    QVERIFY(duplicateModel);
    QVERIFY(analog);
    QCOMPARE(mostLenses, 5);
}

namespace {

// How a fixture catalogue is made beyond its SQL text.
enum class Damage { None, DamagedPage, WalHeader, Fifo, Locked };

// One camera row with the given values in place of a plain one's.
QString cameraRow(const QString &id, const QString &shapeId, const QString &sensorWidth,
                  const QString &pixelSize, const QString &hPixel, const QString &vPixel,
                  const QString &minDistance = QStringLiteral("2.5"))
{
    // The values go in as raw SQL text, not as bound parameters, so a data row can pass an integer
    // beyond 64-bit limits, a fraction or a negative number just as a catalogue might store it.
    return QStringLiteral("INSERT INTO CameraParametersTable VALUES (%1, 'C', %2, 'S', 0, 1, "
                          "'1/2.8\"', %3, 3.1, %4, '1920x1080', %5, %6, 'd', 'p', '1', '', 0, 0, 0, "
                          "'', 0, 0, %7);")
        .arg(id, shapeId, sensorWidth, pixelSize, hPixel, vPixel, minDistance);
}

QString lensRow(const QString &id, const QString &minFocal, const QString &maxFocal,
                const QString &hFovMin = QStringLiteral("90"))
{
    return QStringLiteral("INSERT INTO LensParametersTable VALUES (%1, 'L', 1, %2, %3, %4, 30, 50, "
                          "17, 0, 'l');")
        .arg(id, minFocal, maxFocal, hFovMin);
}

QVariant fieldOf(const CameraItem &c, const LensItem &l, const QString &name)
{
    // Lets a data row name only the fields it cares about. Lens fields carry the prefix "lens."
    // because both records have an id. A misspelt name yields an invalid QVariant.
    const QHash<QString, QVariant> fields{
        {"id", c.id}, {"shapeId", c.shapeId}, {"sensorWidth", c.sensorWidth},
        {"pixelSize", c.pixelSize}, {"hPixel", c.hPixel}, {"vPixel", c.vPixel},
        {"ratio", QStringLiteral("%1/%2").arg(c.sensorRatio.numerator).arg(c.sensorRatio.denominator)},
        {"minDistance", c.minDistance}, {"lens.id", l.id}, {"lens.minFocal", l.minFocal},
        {"lens.maxFocal", l.maxFocal}, {"lens.hFovMinFocal", l.hFovMinFocal}};
    return fields.value(name);
}

// Overwrites one page of an SQLite file so that reading stops there with an error.
bool damagePage(const QString &path, int page)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const QByteArray header = file.read(100);
    // An SQLite header keeps the page size as a big-endian 16-bit number at offset 16, so the
    // bytes 0x10 0x00 mean 4096. Sizes below 512 are refused, as is a file too short to contain
    // the page.
    const int pageSize = (uchar(header.at(16)) << 8) | uchar(header.at(17));
    if (pageSize < 512 || file.size() < qint64(page) * pageSize)
        return false;
    // SQLite numbers pages from 1, so page 6 with 4096-byte pages starts at byte 20480. The header
    // and schema on page 1 stay intact, and the file keeps its length.
    file.seek(qint64(page - 1) * pageSize);
    return file.write(QByteArray(pageSize, '\xff')) == pageSize;
}

bool execOn(const QString &path, const QString &connection, const QStringList &statements)
{
    // The connection stays registered under its name after the return, which is how a transaction
    // begun here can hold its lock. The local handle and query are gone by then, so the caller can
    // call removeDatabase() without Qt reporting the connection as still in use.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    bool ok = db.open();
    QSqlQuery query(db);
    for (const QString &statement : statements)
        ok = ok && query.exec(statement);
    return ok;
}

} // namespace

// Lets Qt store the enum in a QVariant, which QTest::addColumn and QFETCH need. It has to stand at
// global scope and ahead of the first use as a column type.
Q_DECLARE_METATYPE(Damage)

void TstDatabaseManager::damagedAndHostileCatalogues_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("cameraCount");
    QTest::addColumn<QVariantMap>("fields"); // of the first camera and lens

    const QString tables = CatalogueFixture::tablesSql();
    QString manyRows;
    // 300 rows with 200-character descriptions hold at least 60000 bytes, enough to spread the
    // table over many pages and give damagePage() a sixth page to overwrite.
    for (int i = 1; i <= 300; ++i)
        manyRows += cameraRow(QString::number(i), "1", "5.4", "2.9", "1920", "1080")
                        .replace("'d'", "'" + QString(200, QLatin1Char('d')) + "'");
    const QString plain = cameraRow("1", "1", "5.4", "2.9", "1920", "1080") + lensRow("1", "4", "8");

    // Rows ahead of the damaged page may be readable, yet the result must be false: running into
    // an error is not the same as reaching the end of the table.
    QTest::newRow("error part way") << tables + manyRows << Damage::DamagedPage << false << 0
                                    << QVariantMap();
    QTest::newRow("header asks for WAL") << tables + plain << Damage::WalHeader << true << 1
                                         << QVariantMap{{"hPixel", 1920}};
    QTest::newRow("named pipe") << QString() << Damage::Fifo << false << 0 << QVariantMap();
    QTest::newRow("locked by another connection") << tables + plain << Damage::Locked << true << 1
                                                  << QVariantMap{{"hPixel", 1920}};
    // The view yields rows without end under the name of the camera table. init() must still
    // return, and with false, so the reader cannot simply loop until the rows run out.
    QTest::newRow("endless view")
        << CatalogueFixture::lensTableSql() + ";" + lensRow("1", "4", "8")
               + "CREATE VIEW CameraParametersTable AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                 "SELECT i + 1 FROM n) SELECT i, 'C', 1, 'S', 0, 1, '', 5, 3, 2.9, '', 1920, 1080, "
                 "'', '', '1', '', 0, 0, 0, '', 0, 0, 0 FROM n;"
        << Damage::None << false << 0 << QVariantMap();
    // Out-of-range integers become 0 and are not cut to 32 bits. Cutting would turn 10000001920
    // into 1410067328, a wrong but positive pixel count. The height stays 1080, and the ratio
    // becomes 0/1.
    QTest::newRow("integers past int")
        << tables + cameraRow("9223372036854775807", "1", "5.4", "2.9", "10000001920", "1080")
               + lensRow("-9223372036854775808", "4", "8")
        << Damage::None << true << 1
        << QVariantMap{{"id", 0}, {"hPixel", 0}, {"vPixel", 1080}, {"ratio", "0/1"}, {"lens.id", 0}};
    // A fraction is rejected as a whole, not rounded or truncated: 1.9 gives shape 0, neither 1
    // nor 2. The next row shows the counterpart, where 2.0 has no fraction and is accepted as 2.
    QTest::newRow("fraction in an integer column")
        << tables + cameraRow("2.5", "1.9", "5.4", "2.9", "1920.5", "1080") + lensRow("1", "4", "8")
        << Damage::None << true << 1
        << QVariantMap{{"id", 0}, {"shapeId", 0}, {"hPixel", 0}, {"vPixel", 1080}};
    QTest::newRow("whole real in an integer column")
        << tables + cameraRow("3", "2.0", "5.4", "2.9", "1920", "1080") + lensRow("1", "4", "8")
        << Damage::None << true << 1 << QVariantMap{{"id", 3}, {"shapeId", 2}, {"hPixel", 1920}};
    // Negative sizes, pixel counts and focal lengths become 0, but the minimum distance of -1 and
    // the field of view of -90 are kept. The rule therefore applies per column and not to all
    // numbers alike.
    QTest::newRow("negative lengths")
        << tables + cameraRow("4", "1", "-5.4", "-2.9", "-1920", "-1080", "-1")
               + lensRow("1", "-4", "-8", "-90")
        << Damage::None << true << 1
        << QVariantMap{{"sensorWidth", 0.0f}, {"pixelSize", 0.0f}, {"hPixel", 0}, {"vPixel", 0},
                       {"ratio", "0/1"}, {"minDistance", -1.0f}, {"lens.minFocal", 0.0f},
                       {"lens.maxFocal", 0.0f}, {"lens.hFovMinFocal", -90.0f}};
}

// Every catalogue is read completely or not at all, and the program folder
// holds exactly the files it held before.
void TstDatabaseManager::damagedAndHostileCatalogues()
{
    QFETCH(QString, sql);
    QFETCH(Damage, damage);
    QFETCH(bool, read);
    QFETCH(int, cameraCount);
    QFETCH(QVariantMap, fields);

    ProgramFolder folder;
    const QString path = folder.filePath(CatalogueFixture::englishCatalogue());
    // A pipe in place of the file would block a plain open for reading until a writer appeared.
    // The SQL column is unused for this row.
    if (damage == Damage::Fifo)
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(folder.writeCatalogueSql(CatalogueFixture::englishCatalogue(), sql));
    if (damage == Damage::DamagedPage)
        QVERIFY(damagePage(path, 6));
    const QString other = QStringLiteral("other");
    // Switching to WAL marks the file header permanently. The connection is removed before the
    // folder is listed, so its side files are not part of the expected listing, and any that
    // init() creates will show.
    if (damage == Damage::WalHeader) {
        QVERIFY(execOn(path, other, {"PRAGMA journal_mode=WAL"}));
        QSqlDatabase::removeDatabase(other);
    }
    // Keeps an exclusive transaction open on a second connection during the whole read. The data
    // row expects init() to succeed regardless of that lock.
    if (damage == Damage::Locked)
        QVERIFY(execOn(path, other, {"BEGIN EXCLUSIVE"}));
    folder.activate();
    const QStringList before = folderEntries(folder.path());
    // Reading a pipe would block the test itself.
    const QByteArray digest = damage == Damage::Fifo ? QByteArray() : fileDigest(path);

    QCOMPARE(manager()->init(), read);
    // The count and fields are compared only after a successful read. For the failing rows, the
    // return value and the untouched folder are what is checked.
    if (read) {
        const QVector<CameraItem> cameraRows = cameras();
        QCOMPARE(cameraRows.size(), cameraCount);
        const QVector<LensItem> lensRows = lenses();
        QCOMPARE(lensRows.size(), 1);
        for (auto field = fields.cbegin(); field != fields.cend(); ++field)
            QCOMPARE(fieldOf(cameraRows.first(), lensRows.first(), field.key()), field.value());
    }
    // Closed before the folder is listed and the file hashed, so anything written or left behind
    // on closing is caught too.
    manager()->close();
    QCOMPARE(folderEntries(folder.path()), before);
    if (damage != Damage::Fifo)
        QCOMPARE(fileDigest(path), digest);
    if (damage == Damage::Locked) {
        // The lock is released only after the checks. The temporary handle dies at the end of this
        // statement, so removeDatabase() finds no copy in use.
        QSqlDatabase::database(other).rollback();
        QSqlDatabase::removeDatabase(other);
    }
}

// The path goes into an SQLite URI: none of its characters may add a
// parameter (such as a writable mode) or cut the path short.
void TstDatabaseManager::folderNameCannotChangeTheOpen()
{
    QTemporaryDir dir;
    // Each odd character has a meaning in a URI: '?' starts the parameters, '&' separates them,
    // '#' starts a fragment, and "%41" would decode to "A". Unescaped, the name would cut the path
    // short and supply its own mode.
    const QString folder = dir.filePath(QStringLiteral("a?mode=rwc&immutable=0#x%41 b"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/CameraInfo.db");
    QVERIFY(CatalogueFixture::writeCatalogue(path, {CatalogueFixture::camera(1, "Odd", 1, 1920, 1080)}, {}));
    // The one '?' allowed is the separator in front of the URI's own parameters, so the one in the
    // folder name must have been escaped.
    QCOMPARE(DatabaseManager::catalogueUri(path).count(QLatin1Char('?')), 1);

    korrin::SetTargetPath(folder);
    QVERIFY(manager()->init());
    QCOMPARE(cameras().size(), 1);
    QCOMPARE(cameras().first().model, QStringLiteral("Odd"));
    manager()->close();
    // With a writable, creating mode SQLite would make the missing file and succeed. Both the
    // failed open and the absent file are checked, since either alone could hide a changed mode.
    QVERIFY(!manager()->open(folder + QStringLiteral("/missing.db")));
    QVERIFY(!QFile::exists(folder + QStringLiteral("/missing.db")));
}

// Provides main() with an application object, which Qt needs to load the SQLite driver plugin. The
// include after it is required because a class with Q_OBJECT declared in a .cpp file needs its moc
// output compiled in the same unit.
QTEST_MAIN(TstDatabaseManager)
#include "tst_databasemanager.moc"
