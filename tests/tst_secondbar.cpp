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

#include <QCoreApplication>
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
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString registered(const char *key)
{
    ClassesRootSettings settings(QString::fromLatin1(key));
    return settings.value(QStringLiteral(".")).toString();
}

void setRegistered(const char *key, const QString &name, const QString &value)
{
    ClassesRootSettings settings(QString::fromLatin1(key));
    settings.setValue(name, value);
}
} // namespace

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
    void registrationNeeded_data();
    void registrationNeeded();
    void movedProgramRegistersAgain();

private:
    QString programFolder() const { return m_root.filePath(QStringLiteral("program")); }

    QTemporaryDir m_root;
};

void TstSecondBar::initTestCase()
{
    qRegisterMetaType<MeasureSystem>("MeasureSystem");
}

// Each test gets a program folder with the icon and empty configuration and
// data folders of its own.
void TstSecondBar::init()
{
    QVERIFY(m_root.isValid());
    QDir(m_root.path()).removeRecursively();
    QVERIFY(QDir().mkpath(programFolder()));
    QVERIFY(QFile::copy(QStringLiteral(QUORVEL_BIN_DIR "/VexmarTool.ico"),
                        programFolder() + QStringLiteral("/VexmarTool.ico")));
    korrin::SetTargetPath(programFolder());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_root.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_root.filePath(QStringLiteral("data"))));
}

void TstSecondBar::cleanup()
{
    korrin::SetTargetPath(QString());
}

void TstSecondBar::fileButtonsSendTheirSignals()
{
    FileOperateWidget widget;
    SignalRecorder recorder(&widget);
    for (const char *name : {"saveBtn", "openBtn", "newBtn", "saveAsBtn"})
        QTest::mouseClick(widget.findChild<QToolButton *>(QLatin1String(name)), Qt::LeftButton);
    QCOMPARE(recorder.names(), (QStringList{"signalSaveFile", "signalImportFile",
                                            "signalNewCameraList", "signalSaveAs"}));
}

void TstSecondBar::exportButtonsSendTheirSignals()
{
    ExportWidget widget;
    SignalRecorder recorder(&widget);
    auto *picture = widget.findChild<QToolButton *>(QStringLiteral("positionPicExportBtn"));
    auto *report = widget.findChild<QToolButton *>(QStringLiteral("cameraInfoExportBtn"));
    QVERIFY(picture->isHidden());
    QTest::mouseClick(report, Qt::LeftButton);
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
        const int expected = button->fontMetrics().horizontalAdvance(button->text()) + 50;
        QCOMPARE(button->minimumWidth(), expected);
        QCOMPARE(button->maximumWidth(), expected);
        QCOMPARE(button->toolTip(), button->text());
    }
    // A longer (translated) text makes the button wider by as much.
    const QFontMetrics metrics(buttons.first()->font());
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
    QTest::mouseClick(british, Qt::LeftButton);
    QVERIFY(british->isChecked());
    QTest::mouseClick(metric, Qt::LeftButton);
    QVERIFY(metric->isChecked() && !british->isChecked());

    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(0).at(0).value<MeasureSystem>(), British);
    QCOMPARE(spy.at(1).at(0).value<MeasureSystem>(), British);
    QCOMPARE(spy.at(2).at(0).value<MeasureSystem>(), Metric);
}

void TstSecondBar::quoting_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("desktopExec"); // as written into the file
    QTest::newRow("plain") << "/opt/Quorvel/Quorvel" << "\"/opt/Quorvel/Quorvel\"";
    QTest::newRow("blanks") << "/home/a b/Quorvel" << "\"/home/a b/Quorvel\"";
    QTest::newRow("shell characters") << "/x/$HOME`id`/Q" << "\"/x/\\\\$HOME\\\\`id\\\\`/Q\"";
    QTest::newRow("quote") << "/x/a\"b/Q" << "\"/x/a\\\\\"b/Q\"";
    QTest::newRow("backslash") << "/x/a\\b/Q" << "\"/x/a\\\\\\\\b/Q\"";
    QTest::newRow("percent") << "/x/100%/Q" << "\"/x/100%%/Q\"";
}

void TstSecondBar::quoting()
{
    QFETCH(QString, argument);
    QFETCH(QString, desktopExec);
    // The registry's command line gives the same argument back.
    const QString command = FileTypeRegistration::openCommand(argument);
    QCOMPARE(FileTypeRegistration::splitCommandLine(command), (QStringList{argument, "%1"}));
    QCOMPARE(FileTypeRegistration::desktopExecArgument(argument), desktopExec);
    QCOMPARE(FileTypeRegistration::desktopExecFromCommand(command), desktopExec + " %f");
}

void TstSecondBar::openCommandIsOneQuotedProgramPath()
{
    QCOMPARE(FileTypeRegistration::openCommand(QStringLiteral("/opt/my tools/Quorvel")),
             QStringLiteral("\"/opt/my tools/Quorvel\" \"%1\""));
    QCOMPARE(FileTypeRegistration::desktopExecFromCommand(QString()), QString());
    QCOMPARE(FileTypeRegistration::desktopExecFromCommand(QStringLiteral("\"\" \"%1\"")), QString());
}

void TstSecondBar::firstStartRegistersType()
{
    FileOperateWidget widget;

    const QString program = QCoreApplication::applicationFilePath();
    const QString icon = programFolder() + QStringLiteral("/VexmarTool.ico");
    QCOMPARE(registered(FileTypeRegistration::ExtensionKey), QStringLiteral("vxpFile"));
    QCOMPARE(registered(FileTypeRegistration::IconKey), icon);
    QCOMPARE(registered(FileTypeRegistration::CommandKey),
             QLatin1Char('"') + program + QStringLiteral("\" \"%1\""));
    QVERIFY(ClassesRootSettings::storePath().startsWith(m_root.filePath(QStringLiteral("config"))));

    const QString entry = readText(DesktopFileAssociation::desktopEntryPath());
    QVERIFY(DesktopFileAssociation::desktopEntryPath().startsWith(
        m_root.filePath(QStringLiteral("data/applications/"))));
    QVERIFY2(entry.contains(QStringLiteral("\nExec=\"") + program + QStringLiteral("\" %f\n")),
             qPrintable(entry));
    QVERIFY(entry.contains(QStringLiteral("\nMimeType=application/x-quorvel-project;\n")));
    QVERIFY(entry.contains(QStringLiteral("\nIcon=quorvel\n")));
    QVERIFY(QFileInfo::exists(DesktopFileAssociation::iconPath("apps", "quorvel")));
    QVERIFY(QFileInfo::exists(
        DesktopFileAssociation::iconPath("mimetypes", "application-x-quorvel-project")));

    const QString package = readText(DesktopFileAssociation::mimePackagePath());
    QVERIFY(package.contains(QStringLiteral("<mime-type type=\"application/x-quorvel-project\">")));
    QVERIFY(package.contains(QStringLiteral("<glob pattern=\"*.vxp\"/>")));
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
    file.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // xdg-mime asks the shared-mime-info database through gio on such a desktop.
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    QProcess query;
    query.setProcessEnvironment(environment);
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("filetype"), project});
    QVERIFY(query.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(query.readAllStandardOutput()).trimmed(),
             QStringLiteral("application/x-quorvel-project"));

    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"),
                          QStringLiteral("application/x-quorvel-project")});
    QVERIFY(query.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(query.readAllStandardOutput()).trimmed(),
             QStringLiteral("quorvel.desktop"));
}

void TstSecondBar::secondStartWritesNothing()
{
    { FileOperateWidget first; }
    const QByteArray settings = readText(ClassesRootSettings::storePath()).toUtf8();
    QVERIFY(!settings.isEmpty());
    // Were anything written again, these would come back.
    QVERIFY(QFile::remove(DesktopFileAssociation::desktopEntryPath()));
    QVERIFY(QFile::remove(DesktopFileAssociation::mimePackagePath()));

    FileOperateWidget second;
    QCOMPARE(readText(ClassesRootSettings::storePath()).toUtf8(), settings);
    QVERIFY(!QFileInfo::exists(DesktopFileAssociation::desktopEntryPath()));
    QVERIFY(!QFileInfo::exists(DesktopFileAssociation::mimePackagePath()));
}

void TstSecondBar::registrationNeeded_data()
{
    QTest::addColumn<QString>("iconValueName"); // empty: no icon key at all
    QTest::addColumn<QString>("iconValue");
    QTest::addColumn<bool>("openSubkey");
    QTest::addColumn<bool>("needed");
    const QString current = QStringLiteral("<current>");
    QTest::newRow("no icon key") << "" << "" << true << true;
    QTest::newRow("icon key with another value only") << "Extra" << current << true << true;
    QTest::newRow("icon of another folder") << "." << "/old/place/VexmarTool.ico" << true << true;
    QTest::newRow("open verb without command") << "." << current << false << true;
    QTest::newRow("current icon and command key") << "." << current << true << false;
}

// Only the icon entry and the open verb decide; the extension and the text of
// the command are kept as they are (they may be the user's own choice).
void TstSecondBar::registrationNeeded()
{
    QFETCH(QString, iconValueName);
    QFETCH(QString, iconValue);
    QFETCH(bool, openSubkey);
    QFETCH(bool, needed);
    const QString userCommand = QStringLiteral("\"/usr/bin/other\" \"%1\"");
    setRegistered(FileTypeRegistration::ExtensionKey, ".", "userType");
    if (!iconValueName.isEmpty()) {
        if (iconValue == QLatin1String("<current>"))
            iconValue = FileTypeRegistration::iconPath();
        setRegistered(FileTypeRegistration::IconKey, iconValueName, iconValue);
    }
    if (openSubkey)
        setRegistered(FileTypeRegistration::CommandKey, ".", userCommand);

    FileOperateWidget widget;
    QCOMPARE(registered(FileTypeRegistration::IconKey) == FileTypeRegistration::iconPath(), true);
    QCOMPARE(registered(FileTypeRegistration::ExtensionKey),
             needed ? QStringLiteral("vxpFile") : QStringLiteral("userType"));
    QCOMPARE(registered(FileTypeRegistration::CommandKey) == userCommand, !needed);
    QCOMPARE(QFileInfo::exists(DesktopFileAssociation::desktopEntryPath()), needed);
}

void TstSecondBar::movedProgramRegistersAgain()
{
    { FileOperateWidget first; }
    const QString moved = m_root.filePath(QStringLiteral("moved program"));
    QVERIFY(QDir(m_root.path()).rename(QStringLiteral("program"), QStringLiteral("moved program")));
    korrin::SetTargetPath(moved);

    FileOperateWidget second;
    QCOMPARE(registered(FileTypeRegistration::IconKey), moved + QStringLiteral("/VexmarTool.ico"));
    QCOMPARE(registered(FileTypeRegistration::CommandKey),
             FileTypeRegistration::openCommand(QCoreApplication::applicationFilePath()));
}

QTEST_MAIN(TstSecondBar)
#include "tst_secondbar.moc"
