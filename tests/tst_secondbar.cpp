/*
 * Tests a tool bar's file, export and unit widgets, and the registration of the *.vxp file type
 * that constructing a FileOperateWidget carries out. The registration tests let a widget's
 * construction stand for a program start, then read back the settings, desktop entry, MIME package
 * and icons it left. These tests share one temporary folder, which init() empties and which the
 * target path and the XDG variables point into, so the real user's settings stay out of play.
 * Damage, foreign values or a moved folder must be in place before the widget is built, because
 * nothing else sets off the registration.
 */
#include "ClassesRootSettings.h"
#include "DesktopFileAssociation.h"
#include "ExportWidget.h"
#include "FileOperateWidget.h"
#include "FileTypeRegistration.h"
#include "MorvaneFunctions.h"
#include "SignalRecorder.h"
#include "StandardWidget.h"
#include "ToolBarButton.h"
#include "VexmarStruct.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QDirIterator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {
// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// contains() check in the caller.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Reads the value named ".", the same name setRegistered() is given where a test wants to set what
// this function returns.
QString registered(const char *key)
{
    ClassesRootSettings settings(QString::fromLatin1(key));
    return settings.value(QStringLiteral(".")).toString();
}

// The value's name is a parameter because one row of registrationNeeded() stores a value called
// "Extra", which registered() must not find.
void setRegistered(const char *key, const QString &name, const QString &value)
{
    ClassesRootSettings settings(QString::fromLatin1(key));
    settings.setValue(name, value);
}

// Opening with WriteOnly truncates, so old content is replaced as a whole. The parent folder has
// to exist already; true means that all bytes were accepted.
bool writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// An icon file of square PNG pictures, one per size, each filled with its colour.
QByteArray iconFile(const QList<QPair<int, QColor>> &pictures)
{
    // The directory and the pictures grow in two separate arrays, since each directory entry needs
    // the offset of a picture that comes after the whole directory.
    QByteArray header;
    QByteArray images;
    QDataStream out(&header, QIODevice::WriteOnly);
    // QDataStream writes big-endian unless told otherwise, while the icon format is little-endian.
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(pictures.size());
    // Three 16-bit fields make 6 bytes and each entry takes 16. With four pictures the first one
    // starts at 6 + 64 = 70, the second at 70 plus the PNG size of the first.
    const int firstOffset = 6 + 16 * pictures.size();
    for (const auto &picture : pictures) {
        QImage image(picture.first, picture.first, QImage::Format_ARGB32);
        image.fill(picture.second);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // The side is stored in one byte, which cannot hold 256; the icon format writes 0 for that
        // size.
        const quint8 side = picture.first >= 256 ? 0 : quint8(picture.first);
        out << side << side << quint8(0) << quint8(0) << quint16(1) << quint16(32)
            << quint32(png.size()) << quint32(firstOffset + images.size());
        // Appended only after the entry is written: until then images.size() is the length of the
        // pictures before this one, which is what the offset needs.
        images += png;
    }
    return header + images;
}
} // namespace

// Qt Test runs the private slots in the order of their declaration, with init() and cleanup()
// around each data row too. A slot ending in _data supplies the rows for the slot of the same
// name, and the helpers below are not slots, so they are not run as tests.
class TstSecondBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fileButtonsSendTheirSignals();
    void exportButtonsSendTheirSignals();
    void buttonsFitTheirTexts();
    void unitSwitch();

    void quoting_data();
    void quoting();
    void openCommandIsOneQuotedProgramPath();

    void firstStartRegistersType();
    void desktopKnowsTheType();
    void secondStartWritesNothing();
    void secondStartRepairs_data();
    void secondStartRepairs();
    void iconSizesFromTheirOwnEntries_data();
    void iconSizesFromTheirOwnEntries();
    void registrationNeeded_data();
    void registrationNeeded();
    void movedProgramRegistersAgain();

private:
    QString programFolder() const { return m_root.filePath(QStringLiteral("program")); }
    QMap<QString, QByteArray> registrationFiles() const;

    // One folder serves the whole run and is deleted with the test object; init() clears its
    // contents between tests.
    QTemporaryDir m_root;
};

void TstSecondBar::initTestCase()
{
    // QSignalSpy stores signal arguments as QVariant and looks their type up by name, so the type
    // must be registered before unitSwitch() makes its spy.
    qRegisterMetaType<MeasureSystem>("MeasureSystem");
}

// Each test gets a program folder with the icon and empty configuration and
// data folders of its own.
void TstSecondBar::init()
{
    QVERIFY(m_root.isValid());
    // This removes the root folder too, and mkpath() below makes it again along with the program
    // folder. Files left by an earlier test would turn a first start into a second one.
    QDir(m_root.path()).removeRecursively();
    QVERIFY(QDir().mkpath(programFolder()));
    QVERIFY(QFile::copy(QStringLiteral(QUORVEL_BIN_DIR "/VexmarTool.ico"),
                        programFolder() + QStringLiteral("/VexmarTool.ico")));
    // The path and both variables are set before the test builds a widget. The config and data
    // folders are only named here, not created, so the registration has to make them itself.
    korrin::SetTargetPath(programFolder());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_root.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_root.filePath(QStringLiteral("data"))));
}

void TstSecondBar::cleanup()
{
    // The path is global state; clearing it keeps one test's folder from staying set after the
    // test has ended.
    korrin::SetTargetPath(QString());
}

void TstSecondBar::fileButtonsSendTheirSignals()
{
    FileOperateWidget widget;
    SignalRecorder recorder(&widget);
    for (const char *name : {"saveBtn", "openBtn", "newBtn", "saveAsBtn"})
        QTest::mouseClick(widget.findChild<QToolButton *>(QLatin1String(name)), Qt::LeftButton);
    // The names are compared in click order, so a button that sent a second signal, or another
    // button's signal, would fail here as well.
    QCOMPARE(recorder.names(), (QStringList{"signalSaveFile", "signalImportFile",
                                            "signalNewCameraList", "signalSaveAs"}));
}

void TstSecondBar::exportButtonsSendTheirSignals()
{
    ExportWidget widget;
    SignalRecorder recorder(&widget);
    auto *picture = widget.findChild<QToolButton *>(QStringLiteral("positionPicExportBtn"));
    auto *report = widget.findChild<QToolButton *>(QStringLiteral("cameraInfoExportBtn"));
    // The widget is never shown, but for a child isHidden() is true only after an explicit hide,
    // so this does tell the picture button apart from the report button.
    QVERIFY(picture->isHidden());
    QTest::mouseClick(report, Qt::LeftButton);
    // click() works without a mouse event, so the signal can be tested although the button is
    // hidden.
    picture->click();
    QCOMPARE(recorder.names(), (QStringList{"signalExportCameraList", "signalExportPic"}));
}

void TstSecondBar::buttonsFitTheirTexts()
{
    FileOperateWidget file;
    ExportWidget exporter;
    QList<QToolButton *> buttons;
    for (const char *name : {"newBtn", "openBtn", "saveBtn", "saveAsBtn"})
        buttons << file.findChild<QToolButton *>(QLatin1String(name));
    buttons << exporter.findChild<QToolButton *>(QStringLiteral("cameraInfoExportBtn"));
    for (QToolButton *button : buttons) {
        QVERIFY(button);
        // A text 40 pixels wide gives a button of 90. Minimum and maximum are both compared with
        // this value, which makes the width fixed.
        const int expected = button->fontMetrics().horizontalAdvance(button->text()) + 50;
        QCOMPARE(button->minimumWidth(), expected);
        QCOMPARE(button->maximumWidth(), expected);
        QCOMPARE(button->toolTip(), button->text());
    }
    // A longer (translated) text makes the button wider by as much.
    const QFontMetrics metrics(buttons.first()->font());
    // Taking the difference of two widths cancels the constant margin: (a + 50) - (b + 50) leaves
    // a - b, the difference of the texts alone.
    QCOMPARE(ToolBarButton::widthForText(metrics, QStringLiteral("Nouveau projet"))
                 - ToolBarButton::widthForText(metrics, QStringLiteral("New")),
             metrics.horizontalAdvance(QStringLiteral("Nouveau projet"))
                 - metrics.horizontalAdvance(QStringLiteral("New")));
}

void TstSecondBar::unitSwitch()
{
    StandardWidget widget;
    auto *metric = widget.findChild<QToolButton *>(QStringLiteral("metricBtn"));
    auto *british = widget.findChild<QToolButton *>(QStringLiteral("britishBtn"));
    QVERIFY(metric->isChecked());
    QCOMPARE(metric->toolTip(), QStringLiteral("Metric"));
    QSignalSpy spy(&widget, SIGNAL(signalUnitSystem(MeasureSystem)));

    QTest::mouseClick(british, Qt::LeftButton);
    // The second click hits a button that is already checked. It changes no state but still sends
    // the signal, hence three signals for two changes of unit.
    QTest::mouseClick(british, Qt::LeftButton);
    QVERIFY(british->isChecked());
    QTest::mouseClick(metric, Qt::LeftButton);
    QVERIFY(metric->isChecked() && !british->isChecked());

    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(0).at(0).value<MeasureSystem>(), British);
    QCOMPARE(spy.at(1).at(0).value<MeasureSystem>(), British);
    QCOMPARE(spy.at(2).at(0).value<MeasureSystem>(), Metric);
}

// In the expected text a backslash passes through two layers: quoting puts one before a special
// character, then the desktop file's own string escaping doubles it.
void TstSecondBar::quoting_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("desktopExec"); // as written into the file
    QTest::newRow("plain") << "/opt/Quorvel/Quorvel" << "/opt/Quorvel/Quorvel";
    QTest::newRow("dots, dashes, equals") << "/opt/q-1.2/a=b/Quorvel" << "/opt/q-1.2/a=b/Quorvel";
    QTest::newRow("blanks") << "/home/a b/Quorvel" << "\"/home/a b/Quorvel\"";
    // The file holds two backslashes before the dollar sign and before each backquote, and quotes
    // around the whole path.
    QTest::newRow("shell characters") << "/x/$HOME`id`/Q" << "\"/x/\\\\$HOME\\\\`id\\\\`/Q\"";
    QTest::newRow("quote") << "/x/a\"b/Q" << "\"/x/a\\\\\"b/Q\"";
    QTest::newRow("single quote") << "/x/it's/Q" << "\"/x/it's/Q\"";
    // One backslash in the path becomes two by quoting and four in the file; the C++ literal
    // doubles these once more to eight.
    QTest::newRow("backslash") << "/x/a\\b/Q" << "\"/x/a\\\\\\\\b/Q\"";
    QTest::newRow("tilde, semicolon, brackets") << "/x/~a;b(c)/Q" << "\"/x/~a;b(c)/Q\"";
    // A percent sign is doubled, as a single one would start a field code, but it does not call
    // for quotes. In the next row the blank does.
    QTest::newRow("percent alone") << "/x/100%/Q" << "/x/100%%/Q";
    QTest::newRow("percent and blank") << "/x/100 %/Q" << "\"/x/100 %%/Q\"";
}

void TstSecondBar::quoting()
{
    QFETCH(QString, argument);
    QFETCH(QString, desktopExec);
    // The registry's command line gives the same argument back.
    const QString command = FileTypeRegistration::openCommand(argument);
    // The command must split into exactly two arguments: the path, unchanged by quoting and
    // unquoting, and the placeholder for the file.
    QCOMPARE(FileTypeRegistration::splitCommandLine(command), (QStringList{argument, "%1"}));
    QCOMPARE(FileTypeRegistration::desktopExecArgument(argument), desktopExec);
    // The conversion splits the command, quotes the program anew and puts %f in place of %1:
    // "/home/a b/Quorvel" "%1" becomes "/home/a b/Quorvel" %f.
    QCOMPARE(FileTypeRegistration::desktopExecFromCommand(command), desktopExec + " %f");
}

void TstSecondBar::openCommandIsOneQuotedProgramPath()
{
    QCOMPARE(FileTypeRegistration::openCommand(QStringLiteral("/opt/my tools/Quorvel")),
             QStringLiteral("\"/opt/my tools/Quorvel\" \"%1\""));
    // Without a program name the result is empty, not a lone %f, both for an empty command and for
    // one whose first argument is an empty pair of quotes.
    QCOMPARE(FileTypeRegistration::desktopExecFromCommand(QString()), QString());
    QCOMPARE(FileTypeRegistration::desktopExecFromCommand(QStringLiteral("\"\" \"%1\"")), QString());
}

void TstSecondBar::firstStartRegistersType()
{
    FileOperateWidget widget;

    // The program path is that of the running test executable, whereas the icon is looked for in
    // the target path set by init(). The two can therefore change independently, which
    // movedProgramRegistersAgain() relies on.
    const QString program = QCoreApplication::applicationFilePath();
    const QString icon = programFolder() + QStringLiteral("/VexmarTool.ico");
    QCOMPARE(registered(FileTypeRegistration::ExtensionKey), QStringLiteral("vxpFile"));
    QCOMPARE(registered(FileTypeRegistration::IconKey), icon);
    QCOMPARE(registered(FileTypeRegistration::CommandKey),
             QLatin1Char('"') + program + QStringLiteral("\" \"%1\""));
    // Guards the isolation itself: if the store lay outside the test's config folder, these tests
    // would write into the user's settings.
    QVERIFY(ClassesRootSettings::storePath().startsWith(m_root.filePath(QStringLiteral("config"))));

    const QString entry = readText(DesktopFileAssociation::desktopEntryPath());
    QVERIFY(DesktopFileAssociation::desktopEntryPath().startsWith(
        m_root.filePath(QStringLiteral("data/applications/"))));
    // The line breaks at both ends of the searched text make it match a complete line, so extra
    // arguments after %f would fail.
    QVERIFY2(entry.contains(QStringLiteral("\nExec=")
                            + FileTypeRegistration::desktopExecArgument(program)
                            + QStringLiteral(" %f\n")),
             qPrintable(entry));
    QVERIFY(entry.contains(QStringLiteral("\nMimeType=application/x-quorvel-project;\n")));
    QVERIFY(entry.contains(QStringLiteral("\nIcon=quorvel\n")));
    // Task bars find the entry, and so its name, by the windows' class.
    QVERIFY(entry.contains(QStringLiteral("\nStartupWMClass=") + QCoreApplication::applicationName()
                           + QLatin1Char('\n')));
    for (const int size : {16, 48, 256}) {
        QVERIFY(QFileInfo::exists(DesktopFileAssociation::iconPath("apps", "quorvel", size)));
        QVERIFY(QFileInfo::exists(
            DesktopFileAssociation::iconPath("mimetypes", "application-x-quorvel-project", size)));
    }

    const QString package = readText(DesktopFileAssociation::mimePackagePath());
    QVERIFY(package.contains(QStringLiteral("<mime-type type=\"application/x-quorvel-project\">")));
    QVERIFY(package.contains(QStringLiteral("<glob pattern=\"*.vxp\"/>")));
    // The cache is made by an external tool, so it can only be expected where that tool is
    // installed.
    if (!QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty())
        QVERIFY(QFileInfo::exists(m_root.filePath(QStringLiteral("data/mime/mime.cache"))));
}

// What a file manager asks: the type of a file named *.vxp.
void TstSecondBar::desktopKnowsTheType()
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty())
        QSKIP("xdg-mime, gio or update-mime-database is not installed");
    FileOperateWidget widget;

    const QString project = m_root.filePath(QStringLiteral("x.vxp"));
    QFile file(project);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?>\n<DrovVexmarTool/>\n");
    // Closing flushes the text to disk before another process is asked about the file.
    file.close();

    // This copy includes the XDG folders set by init(), which is how the tools started below find
    // the test's registration instead of the user's.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // xdg-mime asks the shared-mime-info database through gio on such a desktop.
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    QProcess query;
    query.setProcessEnvironment(environment);
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("filetype"), project});
    QVERIFY(query.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(query.readAllStandardOutput()).trimmed(),
             QStringLiteral("application/x-quorvel-project"));

    // The same QProcess is started again once its first run has finished; it keeps the environment
    // given above.
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"),
                          QStringLiteral("application/x-quorvel-project")});
    QVERIFY(query.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(query.readAllStandardOutput()).trimmed(),
             QStringLiteral("quorvel.desktop"));
}

// Every file of the registration, by its path under the test's folders: the
// settings, the desktop entry, the MIME package and the icons (not what the
// desktop's own tools make of them).
QMap<QString, QByteArray> TstSecondBar::registrationFiles() const
{
    // Keys are paths relative to the root and values are whole contents, so comparing two maps
    // finds added, missing and changed files at once.
    QMap<QString, QByteArray> files;
    for (const QString &folder : {QStringLiteral("config"), QStringLiteral("data")}) {
        QDirIterator it(m_root.filePath(folder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString name = QDir(m_root.path()).relativeFilePath(path);
            // For example, data/mime/mime.cache is left out, but
            // data/mime/packages/quorvel-project.xml is kept.
            if ((name.startsWith(QLatin1String("data/mime/")) && !name.startsWith(QLatin1String("data/mime/packages/")))
                || name.endsWith(QLatin1String("/mimeinfo.cache")))
                continue;
            QFile file(path);
            // An unreadable file stays in the map under a marker text, so it shows as a difference
            // instead of dropping out unnoticed.
            files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
        }
    }
    return files;
}

void TstSecondBar::secondStartWritesNothing()
{
    { FileOperateWidget first; }
    const QMap<QString, QByteArray> files = registrationFiles();
    // Without a minimum, an empty snapshot would equal another empty one and the test would pass
    // with nothing registered.
    QVERIFY(files.size() > 4);
    // Rewriting a file with the same bytes would escape the comparison of contents, but it would
    // replace this old time stamp.
    const QDateTime long_ago(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
    for (const QString &name : files.keys()) {
        QFile file(m_root.filePath(name));
        // setFileTime() needs an open file, and ReadWrite, unlike WriteOnly, leaves the content in
        // place.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(long_ago, QFileDevice::FileModificationTime));
    }

    FileOperateWidget second;
    QCOMPARE(registrationFiles(), files);
    for (const QString &name : files.keys())
        QCOMPARE(QFileInfo(m_root.filePath(name)).lastModified().toUTC(), long_ago);
}

void TstSecondBar::secondStartRepairs_data()
{
    QTest::addColumn<QString>("file"); // under the test's folders
    QTest::addColumn<QString>("damage"); // "missing", "stale" or "unwritable"
    const QString desktopEntry = QStringLiteral("data/applications/quorvel.desktop");
    const QString package = QStringLiteral("data/mime/packages/quorvel-project.xml");
    const QString icon = QStringLiteral("data/icons/hicolor/48x48/apps/quorvel.png");
    const QString typeIcon = QStringLiteral("data/icons/hicolor/256x256/mimetypes/application-x-quorvel-project.png");
    QTest::newRow("settings missing") << "config/Quorvel/ClassesRoot.ini" << "missing";
    QTest::newRow("desktop entry missing") << desktopEntry << "missing";
    QTest::newRow("desktop entry stale") << desktopEntry << "stale";
    QTest::newRow("MIME package missing") << package << "missing";
    QTest::newRow("MIME package stale") << package << "stale";
    QTest::newRow("program icon missing") << icon << "missing";
    QTest::newRow("type icon stale") << typeIcon << "stale";
    // For the unwritable rows the path names a folder, not a file of the registration.
    QTest::newRow("applications folder unwritable, then fixed") << "data/applications" << "unwritable";
    QTest::newRow("MIME folder unwritable, then fixed") << "data/mime" << "unwritable";
}

// Whatever part of the registration is missing or stale, the next start
// writes it again, and the desktop's databases learn the type.
void TstSecondBar::secondStartRepairs()
{
    QFETCH(QString, file);
    QFETCH(QString, damage);
    { FileOperateWidget reference; }
    const QMap<QString, QByteArray> complete = registrationFiles();
    // Catches a row whose path is no longer written by the registration. Folders never appear in
    // the snapshot, so the unwritable rows are exempt.
    QVERIFY(complete.contains(file) || damage == QLatin1String("unwritable"));

    const QString path = m_root.filePath(file);
    if (damage == QLatin1String("missing")) {
        QVERIFY(QFile::remove(path));
    } else if (damage == QLatin1String("stale")) {
        QVERIFY(writeText(path, "left over from an older version\n"));
    } else {
        // A file where the folder belongs: the first start cannot write the entry.
        QVERIFY(QDir(m_root.filePath(QStringLiteral("data"))).removeRecursively());
        // The reference start has already registered everything; both folders are removed so that
        // the failing start begins from nothing.
        QVERIFY(QDir(m_root.filePath(QStringLiteral("config"))).removeRecursively());
        // The data folder is needed again at once, because writeText() does not create parent
        // folders.
        QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("data"))));
        QVERIFY(writeText(path, "not a folder\n"));
        { FileOperateWidget failing; }
        // What could be written was written all the same.
        const QMap<QString, QByteArray> partial = registrationFiles();
        // A file must be absent exactly when it lies below the blocked folder. With
        // data/applications blocked, quorvel.desktop is missing while the settings, MIME package
        // and icons are there. The added slash keeps a folder whose name merely begins alike from
        // matching.
        for (const QString &name : complete.keys())
            QCOMPARE(partial.contains(name), !name.startsWith(file + QLatin1Char('/')));
        // Only the obstacle is removed. The folder itself is not made here, so the next start has
        // to create it.
        QVERIFY(QFile::remove(path));
    }

    { FileOperateWidget second; }
    // The repaired state must equal the undamaged one byte for byte, with no file too many.
    QCOMPARE(registrationFiles(), complete);
    if (!QStandardPaths::findExecutable(QStringLiteral("update-desktop-database")).isEmpty())
        QVERIFY(readText(m_root.filePath(QStringLiteral("data/applications/mimeinfo.cache")))
                    .contains(QStringLiteral("application/x-quorvel-project=quorvel.desktop")));
}

void TstSecondBar::iconSizesFromTheirOwnEntries_data()
{
    QTest::addColumn<QList<int>>("entries"); // sizes of the file's pictures
    QTest::addColumn<QList<int>>("sizes");   // installed sizes
    QTest::addColumn<QList<int>>("sources"); // for each, the picture it is made from
    QTest::newRow("like the shipped icon") << QList<int>{16, 32, 48, 256}
                                           << QList<int>{16, 24, 32, 48, 64, 128, 256}
                                           << QList<int>{16, 32, 32, 48, 256, 256, 256};
    // Size 24 comes from the 48 picture, the smallest that is large enough, and not from 256,
    // which stands first in the file. Sizes 64 and 128 have only 256 above them.
    QTest::newRow("largest first") << QList<int>{256, 48, 16}
                                   << QList<int>{16, 24, 32, 48, 64, 128, 256}
                                   << QList<int>{16, 48, 48, 48, 256, 256, 256};
    // When no picture is large enough the largest one is enlarged, here 16 up to 48, and the list
    // of installed sizes ends there.
    QTest::newRow("only a small picture") << QList<int>{16} << QList<int>{16, 24, 32, 48}
                                          << QList<int>{16, 16, 16, 16};
}

// Each installed size comes from the best picture of the icon file: the
// smallest that is at least as large, so a large icon is never the 16-pixel
// picture scaled up.
void TstSecondBar::iconSizesFromTheirOwnEntries()
{
    QFETCH(QList<int>, entries);
    QFETCH(QList<int>, sizes);
    QFETCH(QList<int>, sources);
    // One colour per picture size makes the source of an installed icon recognisable after
    // scaling.
    const QMap<int, QColor> colours = {
        {16, Qt::red}, {32, Qt::green}, {48, Qt::blue}, {256, Qt::yellow}};
    QList<QPair<int, QColor>> pictures;
    for (const int entry : entries)
        pictures.append({entry, colours.value(entry)});
    // Replaces the icon that init() copied, and has to happen before the widget reads it.
    QVERIFY(writeText(programFolder() + QStringLiteral("/VexmarTool.ico"), iconFile(pictures)));

    FileOperateWidget widget;
    for (int i = 0; i < sizes.size(); ++i) {
        for (const auto &[context, name] : {std::pair<QString, QString>{"apps", "quorvel"},
                                           {"mimetypes", "application-x-quorvel-project"}}) {
            const QImage image(DesktopFileAssociation::iconPath(context, name, sizes.at(i)));
            QCOMPARE(image.size(), QSize(sizes.at(i), sizes.at(i)));
            // The pictures are filled evenly, so the middle pixel keeps the source's colour
            // whatever the scaling does at the edges.
            QCOMPARE(image.pixelColor(sizes.at(i) / 2, sizes.at(i) / 2), colours.value(sources.at(i)));
        }
    }
    // Names the size that would follow the last one installed: 512 after 256, or 48 * 4 / 3 = 64
    // after 48. It must not exist.
    const int larger = sizes.last() == 256 ? 512 : sizes.last() * 4 / 3;
    QVERIFY(!QFileInfo::exists(DesktopFileAssociation::iconPath("apps", "quorvel", larger)));
}

void TstSecondBar::registrationNeeded_data()
{
    QTest::addColumn<QString>("iconValueName"); // empty: no icon key at all
    QTest::addColumn<QString>("iconValue");
    QTest::addColumn<bool>("openSubkey");
    QTest::addColumn<bool>("extensionEntry");
    QTest::addColumn<bool>("needed");
    // A marker stands in for the real path because the rows are built before init() sets the
    // target path that iconPath() depends on.
    const QString current = QStringLiteral("<current>");
    QTest::newRow("no icon key") << "" << "" << true << true << true;
    QTest::newRow("icon key with another value only") << "Extra" << current << true << true << true;
    QTest::newRow("icon of another folder") << "." << "/old/place/VexmarTool.ico" << true << true << true;
    QTest::newRow("open verb without command") << "." << current << false << true << true;
    // A missing extension entry calls for registration too, whereas an entry naming another type,
    // as in the last row, does not.
    QTest::newRow("no extension entry") << "." << current << true << false << true;
    QTest::newRow("current icon and command key") << "." << current << true << true << false;
}

// Only the icon entry and the open verb decide; the extension and the text of
// the command are kept as they are (they may be the user's own choice).
void TstSecondBar::registrationNeeded()
{
    QFETCH(QString, iconValueName);
    QFETCH(QString, iconValue);
    QFETCH(bool, openSubkey);
    QFETCH(bool, extensionEntry);
    QFETCH(bool, needed);
    const QString userCommand = QStringLiteral("\"/usr/bin/other\" \"%1\"");
    // The type name and the command differ from what the registration writes, so the checks below
    // can tell a kept value from an overwritten one.
    if (extensionEntry)
        setRegistered(FileTypeRegistration::ExtensionKey, ".", "userType");
    if (!iconValueName.isEmpty()) {
        if (iconValue == QLatin1String("<current>"))
            iconValue = FileTypeRegistration::iconPath();
        setRegistered(FileTypeRegistration::IconKey, iconValueName, iconValue);
    }
    if (openSubkey)
        setRegistered(FileTypeRegistration::CommandKey, ".", userCommand);

    FileOperateWidget widget;
    // Holds for all rows: either the icon was current from the start or the registration has just
    // set it.
    QCOMPARE(registered(FileTypeRegistration::IconKey) == FileTypeRegistration::iconPath(), true);
    QCOMPARE(registered(FileTypeRegistration::ExtensionKey),
             needed ? QStringLiteral("vxpFile") : QStringLiteral("userType"));
    // When registration is needed it replaces the command as well, even one that was already
    // there; otherwise the user's command survives.
    QCOMPARE(registered(FileTypeRegistration::CommandKey) == userCommand, !needed);
    // The row that needs no registration also gets no desktop entry, so the whole step is skipped
    // and not just the settings.
    QCOMPARE(QFileInfo::exists(DesktopFileAssociation::desktopEntryPath()), needed);
}

void TstSecondBar::movedProgramRegistersAgain()
{
    { FileOperateWidget first; }
    const QString moved = m_root.filePath(QStringLiteral("moved program"));
    // Renaming leaves nothing at the old place, so the icon path stored by the first start no
    // longer leads to a file.
    QVERIFY(QDir(m_root.path()).rename(QStringLiteral("program"), QStringLiteral("moved program")));
    korrin::SetTargetPath(moved);

    FileOperateWidget second;
    QCOMPARE(registered(FileTypeRegistration::IconKey), moved + QStringLiteral("/VexmarTool.ico"));
    // The test executable has not moved, so this command is the same as before; the changed icon
    // path alone brings about the new registration.
    QCOMPARE(registered(FileTypeRegistration::CommandKey),
             FileTypeRegistration::openCommand(QCoreApplication::applicationFilePath()));
}

// Supplies main() with the QApplication that widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TstSecondBar)
#include "tst_secondbar.moc"
