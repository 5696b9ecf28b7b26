/*
 * Checks the basic pieces the program stands on: an XML store and its writer, a shared-instance
 * helper, checked connections, the target path, dialogs and the application shell. The store is
 * tested mainly by writing bytes into a temporary folder, loading them under bounds, saving and
 * loading again, so that reader and writer are held to the same rules. Dialogs are driven through
 * handlers or a timer, because they would otherwise wait for a user. The target path and the
 * dialog handlers are process-wide state, so a test that sets one puts it back before it ends. The
 * named pipe test needs a POSIX system.
 */
#include "GenericDS.h"
#include "XmlWriter.h"
#include "MorvaneFunctions.h"
#include "ShareTools.h"
#include "TestedConnect.h"
#include "UiSingleton.h"
#include "BaseDialog.h"
#include "ScreenFit.h"
#include "FancyLineEdit.h"
#include "FileDialog.h"
#include "WarningDlg.h"
#include "ToolApplicationHull.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QToolButton>
#include <QBuffer>
#include <QXmlStreamReader>
#include <QtTest>

#include <sys/stat.h>

namespace {
// Passes itself to the base template, which then hands out one shared object of this type. The
// value of 42 shows that the object was really constructed.
struct Counted : korrin::UiSingleton<Counted>
{
    int value = 42;
};
} // namespace

// Slots run in the order declared here, in one process. A slot ending in _data supplies the rows
// for the slot named like it, which runs once per row.
class TstPlatform : public QObject
{
    Q_OBJECT

private slots:
    void genericDsRoundTrip();
    void genericDsMissingPartsReadEmpty();
    void genericDsSaveIsAtomic();
    void genericDsRefusesHostileFiles_data();
    void genericDsRefusesHostileFiles();
    void genericDsLoadBounds_data();
    void genericDsLoadBounds();
    void genericDsStopsWhenAsked();
    void xmlWriterWritesOnlyXmlCharacters_data();
    void xmlWriterWritesOnlyXmlCharacters();
    void genericDsReadsOnlyRegularFiles();
    void genericDsReadsTextWhole_data();
    void genericDsReadsTextWhole();
    void genericDsValuesSurviveSaving_data();
    void genericDsValuesSurviveSaving();
    void genericDsSavesWhatItLoaded_data();
    void genericDsSavesWhatItLoaded();
    void genericDsRefusesUnreadableSave_data();
    void genericDsRefusesUnreadableSave();
    void genericDsNeverSavesBeyondDepthBound();
    void genericDsChildListFollowsChanges();
    void singletonIsShared();
    void qualifiedFunctionName_data();
    void qualifiedFunctionName();
    void failedConnectionIsReported();
    void targetPathOverride();
    void degreeSignFromCodePage936();
    void baseDialogExecHandler();
    void baseDialogTakesDesignerLayout();
    void dialogFitsTheAvailableArea_data();
    void dialogFitsTheAvailableArea();
    void shownDialogStaysOnTheScreen();
    void warningHandler();
    void shellFindsSetupFileInAnyCase();
    void saveDialogSuffix_data();
    void saveDialogSuffix();
    void saveDialogAsksBeforeReplacingSuffixedFile();
    void fancyLineEditClearsWhatIsTyped();
};

// Writes a small tree and reads it back. The second value holds characters with a meaning in XML,
// so it only returns unchanged if the writer escapes them and the reader undoes it. Children are
// counted from 0.
void TstPlatform::genericDsRoundTrip()
{
    QTemporaryDir dir;
    korrin::GenericDS root;
    QVERIFY(root.CreateASRoot("DrovVexmarTool"));
    korrin::GenericDS cameras = root.CreateChild("Cameras");
    cameras.CreateChild("Camera").SetValue("first");
    cameras.CreateChild("Camera").SetValue("a < b & \"c\"");
    const QString path = dir.filePath("p.xml");
    QVERIFY(root.SaveXML(path));

    korrin::GenericDS loaded;
    QVERIFY(loaded.loadXML(path));
    QCOMPARE(loaded.GetName(), QStringLiteral("DrovVexmarTool"));
    korrin::GenericDS list = loaded.GetChildByName("Cameras");
    QCOMPARE(list.GetChildrenCount(), 2);
    QCOMPARE(list.GetChild(1).GetValue(), QStringLiteral("a < b & \"c\""));
    // A second handle shares the element.
    korrin::GenericDS alias = list;
    alias.CreateChild("Camera");
    QCOMPARE(list.GetChildrenCount(), 3);
}

// Missing parts read as empty and need no checks by the caller: a lookup in an empty store gives
// an empty handle, and further lookups on that handle are allowed too.
void TstPlatform::genericDsMissingPartsReadEmpty()
{
    korrin::GenericDS store;
    QVERIFY(!store.loadXML("/nonexistent/Setup.xml"));
    // Starts with some text to show that GetValue clears its argument when there is nothing to
    // read, and doesn't leave the old value standing.
    QString value = "x";
    store.GetChildByName("Translator").GetChildByName("Value").GetValue(value);
    QVERIFY(value.isEmpty());
    QCOMPARE(value.toInt(), 0);
    QCOMPARE(store.GetChild(5).GetValue(), QString());

    QTemporaryDir dir;
    QFile broken(dir.filePath("broken.xml"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // Neither element is closed. A file that ends too early must be refused as a whole, not loaded
    // up to the break.
    broken.write("<Setup><Translator>");
    broken.close();
    QVERIFY(!store.loadXML(broken.fileName()));
}

void TstPlatform::genericDsSaveIsAtomic()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.xml");
    korrin::GenericDS first;
    first.CreateASRoot("Root");
    first.CreateChild("A").SetValue("1");
    QVERIFY(first.SaveXML(path));
    // A save into a folder that does not exist fails and writes nothing.
    QVERIFY(!first.SaveXML(dir.filePath("missing/keep.xml")));
    korrin::GenericDS again;
    // The earlier file has to be readable with its old content after the failed save to another
    // path.
    QVERIFY(again.loadXML(path));
    QCOMPARE(again.GetChildByName("A").GetValue(), QStringLiteral("1"));
}

namespace {
// Writes the bytes to one fixed name in the folder, so a second call with the same folder replaces
// the first file. The file is closed when the function returns, before a reader opens the path. If
// it can't be opened the result is an empty path.
QString writeFixture(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath("fixture.xml");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(bytes);
    return path;
}

// nested(3) gives three opening tags and then three closing ones. The outermost element counts as
// level 1, so depth equals the number of levels.
QByteArray nested(int depth)
{
    return QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
}

// The text in the codec's encoding, without the byte order mark it may write.
QByteArray withoutMark(const char *codec, const QString &text)
{
    // IgnoreHeader keeps the encoder from putting a byte order mark in front; callers add one by
    // hand where they want it. The caller owns the encoder, so the scoped pointer deletes it. A
    // codec name Qt doesn't know would give a null codec here.
    const QScopedPointer<QTextEncoder> encoder(QTextCodec::codecForName(codec)->makeEncoder(QTextCodec::IgnoreHeader));
    return encoder->fromUnicode(text);
}

// An unreadable file and an empty one both give an empty array. That is enough for comparing a
// file before and after a save.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

void TstPlatform::genericDsRefusesHostileFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("loads");
    QTest::newRow("26,000 levels") << nested(26000) << false;
    // The bound is inclusive: MaxDepth levels load, one more is refused. Using the constant keeps
    // both rows right if the bound changes.
    QTest::newRow("depth at the bound") << nested(korrin::GenericDS::MaxDepth) << true;
    QTest::newRow("depth past the bound") << nested(korrin::GenericDS::MaxDepth + 1) << false;
    // A document type that declares nothing is refused as well, so refusal doesn't depend on an
    // entity being declared or used.
    QTest::newRow("DOCTYPE") << QByteArray("<!DOCTYPE a><a/>") << false;
    QTest::newRow("entity") << QByteArray("<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>") << false;
    // XML 1.0 excludes certain characters, also when written as a reference. The rows try them as
    // references, as raw bytes, in an attribute value and in names.
    QTest::newRow("U+FFFE") << QByteArray("<a>&#xFFFE;</a>") << false;
    QTest::newRow("U+FFFF") << QByteArray("<a>&#xFFFF;</a>") << false;
    // EF BF BE is the UTF-8 form of U+FFFE.
    QTest::newRow("raw U+FFFE") << QByteArray("<a>\xef\xbf\xbe</a>") << false;
    QTest::newRow("past U+10FFFF") << QByteArray("<a>&#x110000;</a>") << false;
    QTest::newRow("lone surrogate") << QByteArray("<a>&#xD800;</a>") << false;
    QTest::newRow("NUL reference") << QByteArray("<a>&#0;</a>") << false;
    QTest::newRow("U+0001 reference") << QByteArray("<a>&#1;</a>") << false;
    QTest::newRow("raw control byte") << QByteArray("<a>\x01</a>") << false;
    QTest::newRow("control in attribute") << QByteArray("<a k=\"&#1;\"/>") << false;
    QTest::newRow("control in attribute name") << QByteArray("<a k\x07\x07=\"1\"/>") << false;
    QTest::newRow("control in element name") << QByteArray("<a\x02b/>") << false;
    // The blanks alone fill the bound, and the tags add 7 bytes to it.
    QTest::newRow("larger than the bound")
        << QByteArray("<a>") + QByteArray(int(korrin::GenericDS::MaxFileSize), ' ') + QByteArray("</a>")
        << false;
}

// A refused file leaves the handle's document as it was.
void TstPlatform::genericDsRefusesHostileFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, loads);
    QTemporaryDir dir;
    korrin::GenericDS store;
    // The old root makes a half-done load visible: after a refusal its name must still be "Kept",
    // after a success it is the new root's "a".
    store.CreateASRoot("Kept");
    QCOMPARE(store.loadXML(writeFixture(dir, bytes)), loads);
    QCOMPARE(store.GetName(), loads ? QStringLiteral("a") : QStringLiteral("Kept"));
}

void TstPlatform::genericDsLoadBounds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("maxChildren");
    QTest::addColumn<int>("maxElements");
    QTest::addColumn<int>("maxAttributes");
    QTest::addColumn<qint64>("maxLayoutBytes");
    QTest::addColumn<bool>("loads");
    // Rows that aren't about a bound set it to the largest int, so that only the bound under test
    // can decide the result.
    const int any = std::numeric_limits<int>::max();
    const int attributes = korrin::GenericDS::MaxAttributes;
    // Five children of one element, with repeated names, which count separately. Together with the
    // root there are six elements.
    const QByteArray fiveChildren = "<r><a/><b/><a/><b/><a/></r>";
    const QByteArray deep = "<r><a><b><c/><c/></b><b/></a></r>"; // 6 elements, at most 2 children
    QTest::newRow("children at the bound") << fiveChildren << 5 << 100 << attributes << 0LL << true;
    QTest::newRow("children past the bound") << fiveChildren << 4 << 100 << attributes << 0LL << false;
    QTest::newRow("elements at the bound") << deep << 2 << 6 << attributes << 0LL << true;
    QTest::newRow("elements past the bound") << deep << 2 << 5 << attributes << 0LL << false;
    // With 2 allowed the same text loads although it holds five child elements in all, so the
    // count is taken per parent. With 1 it fails, because "a" already has two.
    QTest::newRow("children counted per element") << deep << 1 << 100 << attributes << 0LL << false;

    // Attributes are counted before the parser meets them: each start tag's
    // are checked against each other, at a cost of their number squared.
    const QByteArray two = "<r a=\"1\" b='2'/>";
    QTest::newRow("attributes at the bound") << two << any << any << 2 << 0LL << true;
    QTest::newRow("attributes past the bound") << two << any << any << 1 << 0LL << false;
    // Two attributes in the file but one per start tag, so a bound of 1 lets it load.
    QTest::newRow("attributes counted per element") << QByteArray("<r a=\"1\"><s b=\"2\"/></r>") << any << any << 1
                                                    << 0LL << true;
    // An '=' or '>' inside quotes neither adds an attribute nor ends the tag. Both values also
    // contain the other kind of quote, which mustn't close them.
    QTest::newRow("'=' and '>' in quoted values") << QByteArray("<r a=\"=>='\" b='\"=>'/>") << any << any << 2
                                                  << 0LL << true;
    // With a bound of 0 a single wrongly counted '=' would refuse the file, so this row shows that
    // none of these places is taken for a start tag with attributes.
    QTest::newRow("'=' in text, comments, CDATA and instructions")
        << QByteArray("<?xml version=\"1.0\"?><r><!-- a=b <c d=e> --><?p c=d?><![CDATA[<e f=g>]]>g=h<s/></r>") << any
        << any << 0 << 0LL << true;
    QTest::newRow("an attribute where none may be") << QByteArray("<r><s a=\"1\"/></r>") << any << any << 0 << 0LL
                                                    << false;
    // Names k0 to k199999 differ, so the tag is well formed and its number of attributes is what
    // gets it refused.
    QByteArray manyAttributes = "<r";
    for (int i = 0; i < 200000; ++i)
        manyAttributes += " k" + QByteArray::number(i) + "=\"1\"";
    manyAttributes += "/>";
    QTest::newRow("200,000 attributes, 2 MB") << manyAttributes << any << any << attributes << 0LL << false;
    // In little-endian UTF-16, U+223C is the bytes 3C 22, which look like '<' and a quote, and
    // U+3D3C is 3C 3D, which look like '<' and '='. Counting by bytes would be misled; counting by
    // characters finds two attributes.
    const QString twoWide = QStringLiteral("<r a=\"\u223C=\" b=\"2\"><s>\u3D3C=</s></r>");
    // Takes the string's memory as it is, two bytes per unit, in the machine's own byte order. The
    // mark FF FE in the rows below therefore fits on a little-endian machine.
    const QByteArray utf16(reinterpret_cast<const char *>(twoWide.utf16()), twoWide.size() * 2);
    QTest::newRow("UTF-16, attributes at the bound") << "\xFF\xFE" + utf16 << any << any << 2 << 0LL << true;
    QTest::newRow("UTF-16, attributes past the bound") << "\xFF\xFE" + utf16 << any << any << 1 << 0LL << false;

    // The bound holds for the characters the reader sees: a file is read as
    // UTF-8, UTF-16 or UTF-32 only, and one declaring another encoding is
    // refused before it is parsed. In UTF-7 '=' and quotes may be written
    // "+AD0-" and "+ACI-"; in ISO-2022-JP a name's bytes may look like a quote.
    const QByteArray declared = "<?xml version=\"1.0\" encoding=\"%1\"?>";
    const auto declaring = [&declared](const char *encoding) { return QByteArray(declared).replace("%1", encoding); };
    // plainAttributes(2) gives ' k0="1" k1="1"'. The numbers keep the names distinct, since an
    // element may not have the same attribute twice.
    const auto plainAttributes = [](int count) {
        QByteArray tag;
        for (int i = 0; i < count; ++i)
            tag += " k" + QByteArray::number(i) + "=\"1\"";
        return tag;
    };
    const auto utf7 = [&](int count) {
        // "+AD0AIg-" stands for an equals sign and an opening quote, "+ACI-" for the closing one.
        // The attributes themselves thus contain neither character as a plain byte.
        return declaring("UTF-7") + "<r" + plainAttributes(count).replace("=\"1\"", "+AD0AIg-1+ACI-") + "/>";
    };
    // The first name is a hiragana letter whose second byte is '"'.
    const auto iso2022jp = [&](int count) {
        // The escape sequences switch to two-byte characters for one letter and back to ASCII.
        // This attribute counts as one, so count - 1 plain ones follow.
        return declaring("ISO-2022-JP") + "<r \x1b$B\x24\x22\x1b(B=\"1\"" + plainAttributes(count - 1) + "/>";
    };
    QTest::newRow("UTF-8 declared, attributes at the bound")
        << declaring("UTF-8") + "<r" + plainAttributes(attributes) + "/>" << any << any << attributes << 0LL << true;
    // Within the attribute bound and still refused: it is the declared encoding that decides, not
    // the number.
    QTest::newRow("UTF-7, attributes at the bound") << utf7(attributes) << any << any << attributes << 0LL << false;
    QTest::newRow("UTF-7, 40,000 attributes") << utf7(40000) << any << any << attributes << 0LL << false;
    QTest::newRow("ISO-2022-JP, attributes at the bound") << iso2022jp(attributes) << any << any << attributes << 0LL
                                                          << false;
    QTest::newRow("ISO-2022-JP, 20,000 attributes") << iso2022jp(20000) << any << any << attributes << 0LL << false;
    const QByteArray plain = "<r a=\"1\"/>";
    QTest::newRow("ISO-8859-1 declared") << declaring("ISO-8859-1") + plain << any << any << 1 << 0LL << false;
    // The encoding's name is compared without regard to case, for the accepted names as for the
    // refused one in the next row.
    QTest::newRow("utf-8 in small letters") << declaring("utf-8") + plain << any << any << 1 << 0LL << true;
    QTest::newRow("Utf-7 in mixed letters") << declaring("Utf-7") + plain << any << any << 1 << 0LL << false;
    // UTF-16 is an accepted encoding, but these bytes are UTF-8, so the declaration contradicts
    // the file.
    QTest::newRow("UTF-16 declared in UTF-8") << declaring("UTF-16") + plain << any << any << 1 << 0LL << false;
    QTest::newRow("the encoding in single quotes, blanks around '='")
        << QByteArray("<?xml version='1.0'\tencoding = 'UTF-7' ?>") + plain << any << any << 1 << 0LL << false;
    // The replacement puts two encoding entries into one declaration. The first is harmless on its
    // own, so checking just that one would let the second through.
    QTest::newRow("a second encoding") << QByteArray(declared).replace("%1\"", "UTF-8\" encoding=\"UTF-7\"") + plain
                                       << any << any << 1 << 0LL << false;
    // Without its end mark the declaration runs on into the root element, and no encoding may be
    // taken from it.
    QTest::newRow("a declaration left open") << declaring("UTF-8").replace("?>", "") + plain << any << any << 1
                                             << 0LL << false;
    // Declared in the encoding it names, with or without a byte order mark.
    const auto encoded = [&](const char *codec, const char *encoding, const QByteArray &mark) {
        const QString text = QString::fromLatin1(declaring(encoding)) + QStringLiteral("<r a=\"\u00E9\"/>");
        return mark + withoutMark(codec, text);
    };
    const QByteArray none;
    const QByteArray mark16le("\xFF\xFE", 2), mark16be("\xFE\xFF", 2);
    // The lengths are given because these marks contain zero bytes; without them the array would
    // end at the first zero, and the big-endian mark would be empty.
    const QByteArray mark32le("\xFF\xFE\0\0", 4), mark32be("\0\0\xFE\xFF", 4);
    QTest::newRow("UTF-8 with a mark") << encoded("UTF-8", "UTF-8", "\xEF\xBB\xBF") << any << any << 1 << 0LL << true;
    QTest::newRow("UTF-16LE with a mark") << encoded("UTF-16LE", "UTF-16", mark16le) << any << any << 1 << 0LL << true;
    QTest::newRow("UTF-16BE with a mark") << encoded("UTF-16BE", "UTF-16", mark16be) << any << any << 1 << 0LL << true;
    QTest::newRow("UTF-16LE named, without a mark") << encoded("UTF-16LE", "utf-16le", none) << any << any << 1 << 0LL
                                                    << true;
    // Read as little-endian, whatever the first bytes say.
    QTest::newRow("UTF-16 without a mark") << encoded("UTF-16BE", "UTF-16", none) << any << any << 1 << 0LL << false;
    QTest::newRow("UTF-16BE named") << encoded("UTF-16BE", "UTF-16BE", mark16be) << any << any << 1 << 0LL << true;
    // Naming a byte order binds the file to it: a little-endian mark and text under a big-endian
    // name are refused, while the plain name UTF-16 goes with either mark.
    QTest::newRow("UTF-16BE named in little-endian") << encoded("UTF-16LE", "UTF-16BE", mark16le) << any << any << 1
                                                     << 0LL << false;
    QTest::newRow("UTF-8 named in UTF-16") << encoded("UTF-16LE", "UTF-8", mark16le) << any << any << 1 << 0LL
                                           << false;
    QTest::newRow("UTF-32LE with a mark") << encoded("UTF-32LE", "UTF-32", mark32le) << any << any << 1 << 0LL << true;
    QTest::newRow("UTF-32BE named, without a mark") << encoded("UTF-32BE", "UTF-32BE", none) << any << any << 1 << 0LL
                                                    << true;
    QTest::newRow("UTF-16 named in UTF-32") << encoded("UTF-32LE", "UTF-16", mark32le) << any << any << 1 << 0LL
                                            << false;

    // The size bound leaves out the white space between elements up to the
    // room the caller gives it.
    const int size = int(korrin::GenericDS::MaxFileSize);
    // The two tags take 7 bytes, so the whole text is exactly size bytes long.
    const QByteArray atTheBound = "<r>" + QByteArray(size - 7, 'x') + "</r>";
    // Six bytes of layout: around the root, and between the elements.
    const QByteArray declaration = "<?xml version=\"1.0\"?>";
    // The four tags take 14 bytes, so declaration, tags and text make up exactly size bytes. The
    // six bytes of layout come on top: a line feed before the root, a line feed and two blanks
    // before the inner element, and two line feeds after it and after the root.
    const QByteArray indented =
        declaration + "\n<r>\n  <s>" + QByteArray(size - 14 - declaration.size(), 'x') + "</s>\n</r>\n";
    QTest::newRow("content at the size bound") << atTheBound << any << any << attributes << 0LL << true;
    // Drops the old opening tag and puts "<r>x" in its place, which adds one byte of text. Room
    // for 1024 bytes of layout doesn't help, as text isn't layout.
    QTest::newRow("content past the size bound") << "<r>x" + atTheBound.mid(3) << any << any << attributes << 1024LL
                                                 << false;
    QTest::newRow("indentation within its room") << indented << any << any << attributes << 6LL << true;
    QTest::newRow("indentation past its room") << indented << any << any << attributes << 5LL << false;
}

// Bounds set by the caller stop a read as soon as they are passed, already in
// the check made without a document, and a refused file leaves the handle's
// document as it was.
void TstPlatform::genericDsLoadBounds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, maxChildren);
    QFETCH(int, maxElements);
    QFETCH(int, maxAttributes);
    QFETCH(qint64, maxLayoutBytes);
    QFETCH(bool, loads);
    QTemporaryDir dir;
    korrin::GenericDS store;
    store.CreateASRoot("Kept");
    korrin::GenericDS::LoadBounds bounds;
    bounds.maxChildren = maxChildren;
    bounds.maxElements = maxElements;
    bounds.maxAttributes = maxAttributes;
    bounds.maxLayoutBytes = maxLayoutBytes;
    // isLoadable works on the bytes alone, without a store, and must give the same answer as the
    // load from a file that follows.
    QCOMPARE(korrin::GenericDS::isLoadable(bytes, bounds), loads);
    QCOMPARE(store.loadXML(writeFixture(dir, bytes), bounds), loads);
    QCOMPARE(store.GetName(), loads ? QStringLiteral("r") : QStringLiteral("Kept"));
}

void TstPlatform::xmlWriterWritesOnlyXmlCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    // Above U+FFFF, so QString holds it as two surrogates. The rows below use it whole and with
    // its halves swapped.
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("U+0001") << QStringLiteral("a\u0001b") << QStringLiteral("ab");
    // The length is given because the text contains a zero character, at which it would otherwise
    // end.
    QTest::newRow("NUL") << QString::fromUtf16(u"a\0b", 3) << QStringLiteral("ab");
    QTest::newRow("U+001F beside markup") << QStringLiteral("<\u001F&") << QStringLiteral("<&");
    QTest::newRow("U+FFFE") << QStringLiteral("\u00E9\uFFFE\u00E9") << QStringLiteral("\u00E9\u00E9");
    QTest::newRow("U+FFFF") << QStringLiteral("\uFFFFx") << QStringLiteral("x");
    QTest::newRow("lone high surrogate") << QString(QChar(0xD800)) + QStringLiteral("x") << QStringLiteral("x");
    QTest::newRow("lone low surrogate") << QStringLiteral("x") + QChar(0xDC00) << QStringLiteral("x");
    // A low surrogate before a high one is no pair. Both count as lone, so nothing is left.
    QTest::newRow("swapped pair") << QString(emoji.at(1)) + emoji.at(0) << QString();
    QTest::newRow("pairs, tab, line feed, carriage return")
        << emoji + QStringLiteral("\t\n\r]]>") + emoji << emoji + QStringLiteral("\t\n\r]]>") + emoji;
}

// The writer itself keeps out what XML cannot hold, in texts and attribute
// values: made to drop, it writes the rest, which reads back; made to refuse,
// it reports the document failed.
void TstPlatform::xmlWriterWritesOnlyXmlCharacters()
{
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QTemporaryDir dir;
    // The same text goes through both modes in three places: an attribute, a text element and a
    // text written into an open element.
    for (const auto unwritable : {korrin::XmlWriter::Unwritable::Drop, korrin::XmlWriter::Unwritable::Refuse}) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        korrin::XmlWriter writer(&buffer, unwritable);
        writer.startDocument();
        writer.startElement("r", true);
        writer.attribute("k", text);
        writer.textElement("t", text);
        writer.startElement("u", false);
        writer.text(text);
        writer.endElement();
        const bool written = writer.finish();
        if (unwritable == korrin::XmlWriter::Unwritable::Refuse) {
            // When refusing, the document succeeds exactly if nothing would have been dropped,
            // that is if the kept text equals the input.
            QCOMPARE(written, kept == text);
            continue;
        }
        QVERIFY(written);
        korrin::GenericDS store;
        QVERIFY(store.loadXML(writeFixture(dir, buffer.data())));
        QCOMPARE(store.GetChildByName("t").GetValue(), kept);
        QCOMPARE(store.GetChildByName("u").GetValue(), kept);
        // The attribute reads back through the store's own save.
        const QString saved = dir.filePath("saved.xml");
        // The checks on the store cover element text; for the attribute the saved file is read
        // with Qt's own reader. XML turns bare tabs and line ends in attribute values into blanks,
        // so they must be written as references to come back.
        QVERIFY(store.SaveXML(saved));
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader reader(&file);
        // Reads on to the first start element, the root, which carries the attribute. The work is
        // done in the condition, so the body stays empty.
        while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::StartElement) {
        }
        QCOMPARE(reader.attributes().value(QLatin1String("k")).toString(), kept);
    }
}

// A read asked to stop ends there, refused, however much of the file is
// left; one never asked reads to the end, asking after every token. Tags of
// as many attributes as allowed are the dearest tokens a file may hold.
void TstPlatform::genericDsStopsWhenAsked()
{
    const int attributes = korrin::GenericDS::MaxAttributes;
    // Each copy carries the largest allowed number of attributes, so the file stays within the
    // bounds and a refusal can only come from the request to stop.
    QByteArray tag = "<a";
    for (int i = 0; i < attributes; ++i)
        tag += " k" + QByteArray::number(i) + "=\"1\"";
    tag += "/>";
    const int elements = 20000;
    QTemporaryDir dir;
    const QString path = writeFixture(dir, "<r>" + tag.repeated(elements) + "</r>");
    int asked = 0;
    int stopAt = 0;
    korrin::GenericDS::LoadBounds bounds;
    // Counts the questions and says yes when the count reaches stopAt. It holds references to both
    // locals, so they can be reset between loads, and a stopAt of -1 is never reached.
    bounds.stopRequested = [&] { return ++asked == stopAt; };
    korrin::GenericDS store;
    store.CreateASRoot("Kept");
    for (const int stop : {1, 2, 1000}) {
        asked = 0;
        stopAt = stop;
        QVERIFY(!store.loadXML(path, bounds));
        // Equal counts mean that the reader asked no further after the yes, and that it did ask as
        // often as the row wanted.
        QCOMPARE(asked, stop);
        QCOMPARE(store.GetName(), QStringLiteral("Kept"));
    }
    asked = 0;
    stopAt = -1;
    QVERIFY(store.loadXML(path, bounds));
    QCOMPARE(store.GetChildrenCount(), elements);
    // A start and an end for each element and the root.
    QVERIFY2(asked >= 2 * (elements + 1), qPrintable(QString::number(asked)));
}

// A named pipe would block the open until a writer comes; a folder is no file.
void TstPlatform::genericDsReadsOnlyRegularFiles()
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.xml");
    // Nobody opens the pipe for writing, so a reader that simply opened it would hang the whole
    // test run. The file kind has to be checked first.
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    korrin::GenericDS store;
    QVERIFY(!store.loadXML(pipe));
    QVERIFY(!store.loadXML(dir.path()));
    // The ordinary file in the same folder shows that the two refusals come from the kind of file
    // and not from the folder.
    QVERIFY(store.loadXML(writeFixture(dir, "<a/>")));
}

void TstPlatform::genericDsReadsTextWhole_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("value");
    // A character above U+FFFF has to arrive as a full surrogate pair, not cut to 16 bits. The raw
    // form further down must give the same value.
    QTest::newRow("U+1F600") << QByteArray("&#x1F600;") << QString::fromUcs4(U"\U0001F600");
    QTest::newRow("U+10000") << QByteArray("&#x10000;") << QString::fromUcs4(U"\U00010000");
    QTest::newRow("U+10FFFF") << QByteArray("&#x10FFFF;") << QString::fromUcs4(U"\U0010FFFF");
    QTest::newRow("raw U+1F600") << QByteArray("\xf0\x9f\x98\x80") << QString::fromUcs4(U"\U0001F600");
    QTest::newRow("CDATA") << QByteArray("<![CDATA[x]]>") << QStringLiteral("x");
    QTest::newRow("CDATA in text") << QByteArray("a<![CDATA[b]]>c") << QStringLiteral("abc");
    // Inside CDATA nothing is markup, so "&amp;" stays five characters long.
    QTest::newRow("CDATA markup") << QByteArray("<![CDATA[<b>&amp;]]>") << QStringLiteral("<b>&amp;");
    // Written as a reference, the carriage return is kept. A bare one would be turned into a line
    // feed by XML's line end rule.
    QTest::newRow("carriage return") << QByteArray("a&#13;b") << QStringLiteral("a\rb");
    // Blank text counts as layout where an element has children and as its value where it has
    // none, as the next row shows.
    QTest::newRow("layout beside children") << QByteArray("\n  <b/>\n") << QString();
    QTest::newRow("blank leaf") << QByteArray("  ") << QStringLiteral("  ");
}

// Read as written, and the same again after a save.
void TstPlatform::genericDsReadsTextWhole()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, value);
    QTemporaryDir dir;
    korrin::GenericDS store;
    QVERIFY(store.loadXML(writeFixture(dir, "<Model>" + content + "</Model>")));
    QCOMPARE(store.GetValue(), value);
    const QString saved = dir.filePath("saved.xml");
    // The second half checks the writer with the reader's result: what was read from CDATA or a
    // reference may be written in another form but must mean the same.
    QVERIFY(store.SaveXML(saved));
    korrin::GenericDS again;
    QVERIFY(again.loadXML(saved));
    QCOMPARE(again.GetValue(), value);
}

void TstPlatform::genericDsValuesSurviveSaving_data()
{
    QTest::addColumn<QString>("value");
    // Line ends test the reader's normalization: "\r\n" and "\r" come back only if the writer
    // writes the carriage returns as references.
    QTest::newRow("line ends") << QStringLiteral("a\r\nb\rc\n");
    QTest::newRow("blank") << QStringLiteral(" \t ");
    QTest::newRow("outer spaces") << QStringLiteral("  x  ");
    // "]]>" must not stand unescaped in XML text, and "&amp;" must return as typed, not as a
    // single '&'. The next row has the brackets overlap in several ways.
    QTest::newRow("markup") << QStringLiteral("]]> <a> &amp; \"'");
    QTest::newRow("brackets") << QStringLiteral("]]]>]>]]>>]]");
    QTest::newRow("above U+FFFF") << QString::fromUcs4(U"\U0001F600\U0010FFFF");
}

// A value survives both in a leaf and in an element that has children, where
// the writer's indentation must not become part of it.
void TstPlatform::genericDsValuesSurviveSaving()
{
    QFETCH(QString, value);
    QTemporaryDir dir;
    korrin::GenericDS root;
    root.CreateASRoot("Root");
    root.CreateChild("Leaf").SetValue(value);
    korrin::GenericDS parent = root.CreateChild("Parent");
    parent.CreateChild("Child").SetValue("1");
    // The value is set after the child exists, so SetValue has to leave children alone. The last
    // check of this test looks for the child.
    parent.SetValue(value);
    const QString path = dir.filePath("v.xml");
    QVERIFY(root.SaveXML(path));
    korrin::GenericDS loaded;
    QVERIFY(loaded.loadXML(path));
    QCOMPARE(loaded.GetChildByName("Leaf").GetValue(), value);
    QCOMPARE(loaded.GetChildByName("Parent").GetValue(), value);
    QCOMPARE(loaded.GetChildByName("Parent").GetChild(0).GetValue(), QStringLiteral("1"));
}

void TstPlatform::genericDsSavesWhatItLoaded_data()
{
    QTest::addColumn<QByteArray>("codec"); // empty: the text's bytes stand as they are
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("grows");
    // Both characters have an escaped form, "&gt;" and "&quot;". Written that way 20 MB would grow
    // to four or six times their size.
    const int size = 20 * 1024 * 1024;
    QTest::newRow("20 MB of >") << QByteArray() << QByteArray(size, '>') << QString(size, QLatin1Char('>')) << false;
    QTest::newRow("20 MB of quotes") << QByteArray() << QByteArray(size, '"') << QString(size, QLatin1Char('"'))
                                     << false;
    // The euro sign: two bytes in UTF-16, three in UTF-8.
    const int euros = int(korrin::GenericDS::MaxFileSize / 3) + 1024 * 1024;
    const QString value(euros, QChar(0x20AC));
    QTest::newRow("UTF-16, larger than the bound in UTF-8")
        << QByteArray("UTF-16LE") << withoutMark("UTF-16LE", value) << value << true;
}

// A file within the read bound saves whatever size it takes when written; a
// text that stood as plain characters in a UTF-8 file is written no longer
// than it stood there, so the saved file opens again.
void TstPlatform::genericDsSavesWhatItLoaded()
{
    QFETCH(QByteArray, codec);
    QFETCH(QByteArray, text);
    QFETCH(QString, value);
    QFETCH(bool, grows);
    // The tags need the same encoding as the text between them; with no codec named, their bytes
    // stand as they are.
    const auto markup = [&codec](const char *tag) {
        return codec.isEmpty() ? QByteArray(tag) : withoutMark(codec.constData(), QString::fromLatin1(tag));
    };
    QTemporaryDir dir;
    const QString path = writeFixture(dir, markup("<Root><Text>") + text + markup("</Text></Root>"));
    text.clear();
    korrin::GenericDS store;
    QVERIFY(store.loadXML(path));
    // A plain check and not QCOMPARE, which on a failure would turn texts of many megabytes into
    // messages.
    QVERIFY(store.GetChildByName("Text").GetValue() == value);
    const QString saved = dir.filePath("saved.xml");
    QVERIFY(store.SaveXML(saved));
    const qint64 savedSize = QFileInfo(saved).size();
    if (grows) {
        // This file must be saved although it is now too large to be read under the default
        // bounds, so the test ends without loading it again.
        QVERIFY(savedSize > korrin::GenericDS::MaxFileSize);
        return;
    }
    // The 64 bytes are for what the writer adds besides the text. A single escape per character
    // would go far beyond them: 20,971,520 signs as "&gt;" take 83,886,080 bytes.
    QVERIFY2(savedSize <= QFileInfo(path).size() + 64, qPrintable(QString::number(savedSize)));
    korrin::GenericDS again;
    QVERIFY(again.loadXML(saved));
    QVERIFY(again.GetChildByName("Text").GetValue() == value);
}

void TstPlatform::genericDsRefusesUnreadableSave_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    // The first rows pair a good name with a value XML can't hold, the later ones a good value
    // with a name that is no XML name.
    QTest::newRow("U+FFFE") << "Name" << QString(QChar(0xFFFE));
    QTest::newRow("U+FFFF") << "Name" << QString(QChar(0xFFFF));
    QTest::newRow("lone surrogate") << "Name" << QString(QChar(0xD800));
    QTest::newRow("NUL") << "Name" << QString(QChar(0));
    QTest::newRow("U+0001") << "Name" << QStringLiteral("a\x01");
    QTest::newRow("space in name") << "My Camera" << "x";
    QTest::newRow("tab ending name") << "Camera\t" << "x";
    QTest::newRow("digit first") << "1Camera" << "x";
}

// Such a save fails and the old file stays as it was.
void TstPlatform::genericDsRefusesUnreadableSave()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QTemporaryDir dir;
    const QString path = dir.filePath("project.xml");
    korrin::GenericDS store;
    store.CreateASRoot("Root");
    store.CreateChild("Good").SetValue("kept");
    QVERIFY(store.SaveXML(path));
    const QByteArray before = fileBytes(path);
    // The tree accepts the bad name or value without complaint. It is the save that must notice,
    // before it has touched the old file.
    store.CreateChild(name).SetValue(value);
    QVERIFY(!store.SaveXML(path));
    QCOMPARE(fileBytes(path), before);
}

// Loading never builds a tree deeper than the bound; one built deeper by hand
// is not written (and writing it neither recurses nor crashes).
void TstPlatform::genericDsNeverSavesBeyondDepthBound()
{
    QTemporaryDir dir;
    korrin::GenericDS root;
    root.CreateASRoot("Root");
    korrin::GenericDS node = root;
    // The root is level 1, so MaxDepth - 1 children make a tree exactly at the bound. Assigning
    // the new child to node moves the handle down while root keeps the whole tree.
    for (int depth = 1; depth < korrin::GenericDS::MaxDepth; ++depth)
        node = node.CreateChild("a");
    const QString path = dir.filePath("deep.xml");
    QVERIFY(root.SaveXML(path));
    korrin::GenericDS loaded;
    QVERIFY(loaded.loadXML(path));
    // Goes on from the same node until the tree has 6000 levels, which goes past the bound as long
    // as MaxDepth is below that.
    for (int depth = korrin::GenericDS::MaxDepth; depth < 6000; ++depth)
        node = node.CreateChild("a");
    QVERIFY(!root.SaveXML(dir.filePath("deeper.xml")));
    // The refusal must leave no partly written file behind.
    QVERIFY(!QFile::exists(dir.filePath("deeper.xml")));
}

// Children listed by index follow every change made through any handle.
void TstPlatform::genericDsChildListFollowsChanges()
{
    korrin::GenericDS root;
    root.CreateASRoot("Root");
    korrin::GenericDS list = root.CreateChild("List");
    for (int i = 0; i < 3; ++i)
        list.CreateChild("Item").SetValue(QString::number(i));
    korrin::GenericDS other = root.CreateChild("Other");
    other.CreateChild("X");
    // Asks two elements in turn, so a list of children kept from one question must not be used to
    // answer for another element.
    QCOMPARE(list.GetChildrenCount(), 3);
    QCOMPARE(other.GetChildrenCount(), 1);
    QCOMPARE(list.GetChild(2).GetValue(), QStringLiteral("2"));
    korrin::GenericDS alias = root.GetChildByName("List");
    // The child is added through a second handle to the same element after the first handle has
    // been asked for its count, so a remembered list would now be out of date.
    alias.CreateChild("Item").SetValue("3");
    QCOMPARE(list.GetChildrenCount(), 4);
    QCOMPARE(list.GetChild(3).GetValue(), QStringLiteral("3"));
    // An index just past the end and a negative one both give a null handle, so a caller can test
    // the result and need not check the range first.
    QVERIFY(list.GetChild(4).IsNull());
    QVERIFY(list.GetChild(-1).IsNull());
}

// Two calls must give the same address. The object belongs to the helper, so the test doesn't
// delete it.
void TstPlatform::singletonIsShared()
{
    Counted *a = korrin::UiSingleton<Counted>::instance();
    Counted *b = korrin::UiSingleton<Counted>::instance();
    QVERIFY(a);
    QCOMPARE(a, b);
    QCOMPARE(a->value, 42);
}

void TstPlatform::qualifiedFunctionName_data()
{
    QTest::addColumn<QString>("pretty");
    QTest::addColumn<QString>("expected");
    // The texts look like the compiler's full function signatures. Return type, argument list and
    // a trailing const have to go; class and namespace have to stay.
    QTest::newRow("member") << "void VexmarWidget::connection()" << "VexmarWidget::connection";
    QTest::newRow("namespace") << "bool korrin::Widget::init(int, const QString&)"
                               << "korrin::Widget::init";
    // The return type contains blanks and a comma itself, so cutting at the first blank would
    // leave part of it in front of the name.
    QTest::newRow("template return") << "QVector<QPair<int, int> > Model::rows() const"
                                     << "Model::rows";
    // A constructor has no return type, so there is nothing to cut in front.
    QTest::newRow("constructor") << "VexmarTool::VexmarTool(QWidget*)" << "VexmarTool::VexmarTool";
    QTest::newRow("free") << "int main(int, char**)" << "main";
}

void TstPlatform::qualifiedFunctionName()
{
    QFETCH(QString, pretty);
    QFETCH(QString, expected);
    // The temporary byte array lives until the end of the whole expression, so the pointer into it
    // stays valid during the call.
    QCOMPARE(TestedConnect::qualifiedFunctionName(pretty.toLatin1().constData()), expected);
}

void TstPlatform::failedConnectionIsReported()
{
#ifndef QT_NO_DEBUG
    // The assertion would end the program, so the failure path can be tested only where
    // QT_NO_DEBUG is defined.
    QSKIP("a debug build asserts on a failed connection");
#else
    QObject sender;
    // Expected messages have to be announced before the call that causes them. An announced
    // message that doesn't come fails the test, so both lines are also checks.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("QObject::connect: No such signal.*"));
    // The report must name the file, the line and the calling function without its return type and
    // arguments, the form that qualifiedFunctionName produces.
    QTest::ignoreMessage(QtDebugMsg,
                         QRegularExpression("^connect failure! .*tst_platform\\.cpp:\\d+ in "
                                            "TstPlatform::failedConnectionIsReported$"));
    QVERIFY(!VX_CONNECT(&sender, SIGNAL(noSuchSignal()), &sender, SLOT(deleteLater())));
    // A connection that exists returns true and reports nothing. The signal isn't sent here, so
    // deleteLater never runs on this object on the stack.
    QVERIFY(VX_CONNECT(&sender, SIGNAL(objectNameChanged(QString)), &sender, SLOT(deleteLater())));
#endif
}

// The path is returned with a slash at its end, even though it was set without one, so a file name
// can be appended directly.
void TstPlatform::targetPathOverride()
{
    QTemporaryDir dir;
    korrin::SetTargetPath(dir.path());
    QCOMPARE(korrin::GetTargetPath(), dir.path() + "/");
    QCOMPARE(korrin::GetTargetPathFile("Setup.xml"), dir.path() + "/Setup.xml");
    // An empty path takes the override away and the application's own folder counts again. Without
    // this, later tests would look into a folder that has been deleted.
    korrin::SetTargetPath(QString());
    QCOMPARE(korrin::GetTargetPath(), QCoreApplication::applicationDirPath() + "/");
}

void TstPlatform::degreeSignFromCodePage936()
{
    // In code page 936 the two bytes A1 E3 are one character, the degree sign. Read as Latin-1
    // they would give two.
    QCOMPARE(korrin::ConvertToUnicode(QByteArray("\xA1\xE3"), nullptr), QString(QChar(0x00B0)));
}

void TstPlatform::baseDialogExecHandler()
{
    korrin::BaseDialog dialog(false, true, false, false, true, true, true);
    dialog.setTitle("Hint");
    QSignalSpy accepted(&dialog, SIGNAL(accepted()));
    QSignalSpy cancelled(&dialog, SIGNAL(signalCancelButtonClicked()));
    // The handler runs in place of the dialog's own waiting loop, so exec returns in a test where
    // nobody clicks. Clicking the real button keeps the path from button to signal and result
    // under test.
    korrin::BaseDialog::setExecHandler([](korrin::BaseDialog *d) {
        d->cancelButton()->click();
        return d->result();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(cancelled.count(), 1);
    // Cancelling must send its own signal once and must not count as accepting.
    QCOMPARE(accepted.count(), 0);
    korrin::BaseDialog::setExecHandler([](korrin::BaseDialog *d) {
        d->okButton()->click();
        return d->result();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(accepted.count(), 1);
    // The handler is static and would otherwise answer for dialogs in later tests as well.
    korrin::BaseDialog::setExecHandler({});
    QCOMPARE(dialog.title(), QStringLiteral("Hint"));
}

void TstPlatform::baseDialogTakesDesignerLayout()
{
    korrin::BaseDialog dialog(false, false, false, false, true, false, false);
    QWidget *form = dialog.getSetupUiWidget();
    QVERIFY(form);
    // The widget must come without a layout, because QWidget doesn't take a second one and setup
    // code made by Designer installs its own. The form owns the layout created here.
    QVERIFY(!form->layout());
    auto *layout = new QVBoxLayout(form);
    QCOMPARE(form->layout(), layout);
    QCOMPARE(dialog.getSetupUiWidget(), form);
}

void TstPlatform::dialogFitsTheAvailableArea_data()
{
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("fitted");

    // Screens in logical pixels: 1920 x 1080 at scale 2 is 960 x 540.
    const QRect dialog(360, 240, 1200, 600);
    QTest::newRow("1920x1080 at 1: kept") << dialog << QRect(0, 0, 1920, 1080) << QSize() << dialog;
    QTest::newRow("1920x1080 at 2") << QRect(0, 0, 1200, 600) << QRect(0, 0, 960, 540) << QSize()
                                    << QRect(0, 0, 960, 540);
    // 1366 / 1.5 is about 911 and 768 / 1.5 is 512. Both sides are too small for the dialog, so it
    // takes the whole area, and the negative position doesn't matter.
    QTest::newRow("1366x768 at 1.5") << QRect(-145, -44, 1200, 600) << QRect(0, 0, 911, 512) << QSize()
                                     << QRect(0, 0, 911, 512);
    QTest::newRow("1366x768 at 2") << QRect(0, 0, 1200, 600) << QRect(0, 0, 683, 384) << QSize()
                                   << QRect(0, 0, 683, 384);
    // The width is cut to 1024 while the height stays at 600. Once the size has changed the dialog
    // is centred: (768 - 600) / 2 gives the 84.
    QTest::newRow("too wide only: centred") << QRect(0, 0, 1200, 600) << QRect(0, 0, 1024, 768) << QSize()
                                            << QRect(0, 84, 1024, 600);
    QTest::newRow("panel at the top") << QRect(0, 0, 1200, 600) << QRect(0, 30, 960, 510) << QSize()
                                      << QRect(0, 30, 960, 510);
    // A dialog that fits keeps its size and is only moved as far as needed: 1920 - 1200 is 720 and
    // 1080 - 600 is 480.
    QTest::newRow("fits, moved back inside") << QRect(900, 700, 1200, 600) << QRect(0, 0, 1920, 1080)
                                             << QSize() << QRect(720, 480, 1200, 600);
    QTest::newRow("fits, left of the area") << QRect(-50, -20, 350, 220) << QRect(0, 0, 1366, 768) << QSize()
                                            << QRect(0, 0, 350, 220);
    // The area starts at x 1920, so the result must be placed relative to the area and not to the
    // origin.
    QTest::newRow("second screen at 2") << QRect(1700, 100, 1200, 600) << QRect(1920, 0, 683, 384)
                                        << QSize() << QRect(1920, 0, 683, 384);
    QTest::newRow("second screen, fits") << QRect(2000, 50, 1200, 600) << QRect(1920, 0, 1366, 768)
                                         << QSize() << QRect(2000, 50, 1200, 600);
    // The minimum wins over the area: the width stays at 700 on 683 and runs over the right edge,
    // with the left edge at 0. The minimum height of 300 is below 384 and changes nothing.
    QTest::newRow("minimum wider than the area") << QRect(0, 0, 1200, 600) << QRect(0, 0, 683, 384)
                                                 << QSize(700, 300) << QRect(0, 0, 700, 384);
    QTest::newRow("minimum within the area") << QRect(0, 0, 1200, 600) << QRect(0, 0, 683, 384)
                                             << QSize(600, 300) << QRect(0, 0, 683, 384);
    // An empty area gives nothing to fit into, so the wish is returned as it is.
    QTest::newRow("no screen") << dialog << QRect() << QSize() << dialog;
}

void TstPlatform::dialogFitsTheAvailableArea()
{
    QFETCH(QRect, wanted);
    QFETCH(QRect, available);
    QFETCH(QSize, minimum);
    QFETCH(QRect, fitted);
    QCOMPARE(korrin::ScreenFit::fittedGeometry(wanted, available, minimum), fitted);
}

void TstPlatform::shownDialogStaysOnTheScreen()
{
    // The offscreen screen (800 x 600) is smaller than the dialog wants.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget parent;
    // The parent sits at the right edge of the screen, so a dialog placed by its parent would
    // easily run over the edge.
    parent.setGeometry(area.right() - 300, area.top() + 50, 300, 200);
    parent.show();
    korrin::BaseDialog dialog(false, false, false, false, true, false, false, &parent);
    // Wider than the screen by 400 but only half as high, so just the width has to be cut.
    dialog.resize(area.width() + 400, area.height() / 2);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // frameGeometry includes what a window manager puts around the dialog; the whole of it must be
    // on the screen.
    QVERIFY(area.contains(dialog.frameGeometry()));
    QCOMPARE(dialog.width(), area.width());
    // Mapped to screen coordinates, because a dialog whose close button lies outside can't be
    // closed with the mouse.
    const QRect close(dialog.closeButton()->mapToGlobal(QPoint(0, 0)), dialog.closeButton()->size());
    QVERIFY(area.contains(close));

    // Shown again, it still wants its own size, and one that fits is kept.
    dialog.hide();
    dialog.show();
    QCOMPARE(dialog.width(), area.width());
    dialog.hide();
    // Sets a new wish while the dialog is hidden. It must replace the old wide one and not be
    // stretched to the width used before.
    dialog.resize(200, 100);
    dialog.show();
    QCOMPARE(dialog.size(), QSize(200, 100));
    QVERIFY(area.contains(dialog.frameGeometry()));
}

void TstPlatform::warningHandler()
{
    QStringList seen;
    // The handler takes the place of the message window and records what would have been shown. It
    // refers to the local list, so it has to be removed before this test returns.
    korrin::WarningDlg::setHandler([&](const QString &title, const QString &text) {
        seen << title << text;
        return 0;
    });
    korrin::WarningDlg::ShowMessageInfo("Hint", "Import failed!");
    korrin::WarningDlg::setHandler({});
    QCOMPARE(seen, QStringList({"Hint", "Import failed!"}));
}

// The file on disk is "Setup.xml" while "setup.xml" is asked for, and the path reported must be
// the one that exists on disk. This matters on file systems that tell upper and lower case apart.
void TstPlatform::shellFindsSetupFileInAnyCase()
{
    QTemporaryDir dir;
    QFile setup(dir.filePath("Setup.xml"));
    QVERIFY(setup.open(QIODevice::WriteOnly));
    setup.close();
    korrin::SetTargetPath(dir.path());
    int argc = 1;
    // A writable array, since argv holds pointers to non-const characters. The null pointer at the
    // end follows the rule for main's arguments.
    char name[] = "Quorvel";
    char *argv[] = {name, nullptr};
    vesk::ToolApplicationHull *hull = vesk::ToolApplicationHull::instance();
    QVERIFY(hull->initialize(argc, argv, "setup.xml", "VexmarTool", false));
    QCOMPARE(hull->setupFilePath(), dir.filePath("Setup.xml"));
    // The test's main function has already created the application, and there may be just one, so
    // the shell has to take over the existing object.
    QCOMPARE(hull->application(), qApp);
    QVERIFY(hull->startApp());
    hull->distory();
    // Shutting the shell down must not destroy an application it didn't create; the tests after
    // this one still need it.
    QVERIFY(QCoreApplication::instance());
    korrin::SetTargetPath(QString());
}

void TstPlatform::saveDialogSuffix_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    // The suffix is what follows "*." in the pattern, whether or not a description and brackets
    // surround it. A pattern for any file gives an empty suffix, so nothing would be added to a
    // name.
    QTest::newRow("project") << "Files (*.vxp)" << "vxp";
    QTest::newRow("report") << "Files (*.pdf)" << "pdf";
    QTest::newRow("bare pattern") << "*.vxp" << "vxp";
    QTest::newRow("any file") << "All (*)" << "";
}

void TstPlatform::saveDialogSuffix()
{
    QFETCH(QString, filter);
    QFETCH(QString, suffix);
    QCOMPARE(korrin::FileDialog::defaultSuffix(filter), suffix);
}

// A name typed without the suffix names the file with it: an existing file
// of that name is not replaced without the dialog's question.
void TstPlatform::saveDialogAsksBeforeReplacingSuffixedFile()
{
    QTemporaryDir dir;
    QFile existing(dir.filePath("plan.vxp"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();

    QString question;
    // 0 means the file dialog hasn't been filled in, 1 that the name is typed and accepting is
    // under way, 2 that the question has been answered with No.
    int step = 0;
    QTimer driver;
    driver.setInterval(20);
    // getSaveFileName blocks in an event loop of its own. The timer keeps firing in that loop and
    // acts on whichever modal window is on top at the moment, the question or the file dialog.
    connect(&driver, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            question = box->text();
            box->button(QMessageBox::No)->click();
            step = 2;
        } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            if (step == 0) {
                // Typed without the suffix, although "plan.vxp" exists. "fileNameEdit" is the name
                // of the line edit in Qt's own dialog, so the test needs that dialog and not the
                // system's.
                dialog->findChild<QLineEdit *>("fileNameEdit")->setText("plan");
                step = 1;
                // Accepting opens the question, which waits in yet another loop. Queuing the call
                // lets this function return first, so that the timer can fire again and answer.
                // The slot is protected in QFileDialog and is therefore called by name.
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            } else if (step == 2) {
                // After the No the file dialog stays open for another name. Rejecting it ends the
                // call with an empty path.
                dialog->reject();
            }
        }
    });
    driver.start();
    const QString chosen = korrin::FileDialog::getSaveFileName(nullptr, "Save file", dir.path(), "Files (*.vxp)");
    driver.stop();
    QVERIFY(chosen.isEmpty());
    // The question must name the file with its suffix, which shows that the suffix was added
    // before looking for an existing file.
    QVERIFY2(question.contains("plan.vxp"), qPrintable(question));
}

// The clear button comes with the first text and stays, however often the
// edit is emptied and filled again.
void TstPlatform::fancyLineEditClearsWhatIsTyped()
{
    korrin::FancyLineEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // The second round types into the edit after the button has emptied it, to see that the button
    // still works then.
    for (int round = 0; round < 2; ++round) {
        QTest::keyClicks(&edit, QStringLiteral("Leipzig"));
        QVERIFY(edit.isClearButtonEnabled());
        // This is the object name Qt gives the action behind a line edit's clear button. The
        // lookup depends on it and would give null if Qt changed it.
        auto *clear = edit.findChild<QAction *>(QStringLiteral("_q_qlineeditclearaction"));
        QVERIFY(clear);
        QToolButton *button = nullptr;
        // The action belongs to a tool button inside the edit. Comparing the default action finds
        // the right one even if the edit holds further buttons.
        for (QToolButton *candidate : edit.findChildren<QToolButton *>()) {
            if (candidate->defaultAction() == clear)
                button = candidate;
        }
        QVERIFY(button);
        // Clicks the button itself and doesn't trigger the action, so the way a user takes is the
        // one tested.
        button->click();
        QCOMPARE(edit.text(), QString());
    }
    // Asked after the last click, when the edit is empty again.
    QVERIFY(!edit.IsButtonVisible());
}

// Creates the application the tests above rely on and runs the slots. The moc code has to be
// included here because the class with Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TstPlatform)
#include "tst_platform.moc"
