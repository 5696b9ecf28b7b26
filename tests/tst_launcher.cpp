#include "PluginManager.h"
#include "VexmoTool.h"
#include "WindowPlacement.h"

#include "DisplayedProgram.h"
#include "MorvaneFunctions.h"
#include "PluginInterface.h"
#include "ProgramFolder.h"
#include "WarningDlg.h"

#include <QDir>
#include <QApplication>
#include <QFile>
#include <QPluginLoader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <memory>
#include <vector>

#include <sys/stat.h>

// The environment the real program runs in here: on the offscreen platform
// or, with a real X server, without one named; the map page without a
// sandbox; quitting by itself after quitAfterMs when that is not negative.
static QProcessEnvironment programEnvironment(bool offscreen, int quitAfterMs)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (offscreen)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    else
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    if (quitAfterMs >= 0)
        environment.insert(QStringLiteral("QUORVEL_QUIT_AFTER_MS"), QString::number(quitAfterMs));
    return environment;
}

static constexpr bool underAddressSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

// Stands for the plug-in's main widget: it counts the close questions asked.
class ClosingWidget : public QWidget
{
    Q_OBJECT
public:
    int questions = 0;
public slots:
    void onCloseApp() { ++questions; }
};

// The launcher: where its window goes, which argument opens a project, and
// what it says when the plug-in cannot be used.
class TstLauncher : public QObject
{
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
    void projectFileArgument_data();
    void projectFileArgument();
    void missingPluginIsReported();
    void pluginLoadsOnce();
    void projectFileAfterQtOptions();
    void programWithoutPluginFailsLoudly();
    void programStartsAndQuitsCleanly();
    void closingByHandEndsCleanly_data();
    void closingByHandEndsCleanly();
    void failedOpenStillQuits_data();
    void failedOpenStillQuits();
    void windowSystemCloseAsksFirst();
    void windowFitsTheScreen_data();
    void windowFitsTheScreen();
    void normalStartIsQuiet();
    void failedProjectOpensOverPlacedWindow();
};

void TstLauncher::placement_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QSize>("minimum");

    QTest::newRow("full hd") << QRect(0, 0, 1920, 1040) << QSize(1280, 800) << QPoint(320, 120) << QSize();
    QTest::newRow("laptop") << QRect(0, 0, 1366, 768) << QSize(1364, 766) << QPoint(1, 1) << QSize(1361, 763);
    QTest::newRow("narrow but tall") << QRect(0, 0, 1024, 800) << QSize(1280, 800) << QPoint(-128, 0) << QSize();
    QTest::newRow("panel on the left") << QRect(64, 0, 1856, 1080) << QSize(1280, 800) << QPoint(64 + 288, 140)
                                       << QSize();
    QTest::newRow("second screen") << QRect(1920, 30, 1366, 738) << QSize(1364, 736) << QPoint(1921, 31)
                                   << QSize(1361, 733);
}

void TstLauncher::placement()
{
    QFETCH(QRect, available);
    QFETCH(QSize, size);
    QFETCH(QPoint, position);
    QFETCH(QSize, minimum);
    const WindowPlacement::Placement placement = WindowPlacement::placementFor(available, QSize(1280, 800));
    QCOMPARE(placement.size, size);
    QCOMPARE(placement.position, position);
    QCOMPARE(placement.minimumSize, minimum);
}

void TstLauncher::projectFileArgument_data()
{
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << QByteArrayList{"Quorvel"} << QString();
    QTest::newRow("one") << QByteArrayList{"Quorvel", "/tmp/site plan.vxp"} << QStringLiteral("/tmp/site plan.vxp");
    QTest::newRow("utf-8") << QByteArrayList{"Quorvel", "/tmp/Baustelle-\xc3\xa4\xc3\xb6.vxp"}
                           << QStringLiteral("/tmp/Baustelle-\u00e4\u00f6.vxp");
    QTest::newRow("two") << QByteArrayList{"Quorvel", "a.vxp", "b.vxp"} << QString();
}

void TstLauncher::projectFileArgument()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(QString, expected);
    QVector<const char *> argv;
    for (const QByteArray &argument : arguments)
        argv.append(argument.constData());
    argv.append(nullptr);
    QCOMPARE(WindowPlacement::projectFileArgument(arguments.size(), argv.constData()), expected);
}

void TstLauncher::missingPluginIsReported()
{
    QTemporaryDir folder;
    korrin::SetTargetPath(folder.path());
    PluginManager *plugins = korrin::UiSingleton<PluginManager>::instance();
    QVERIFY(!plugins->loadPlugin());
    QVERIFY(!plugins->mainWidget());
    QVERIFY(!plugins->lastError().isEmpty());
    QVERIFY(plugins->pluginFilePath().startsWith(folder.path()));
    plugins->openFile(QStringLiteral("nothing.vxp")); // nothing registered: no effect
    korrin::SetTargetPath(QString());
}

// The real plug-in from a program folder without a map: one root object
// however often it is asked for, with one main window, through the manager.
void TstLauncher::pluginLoadsOnce()
{
    ProgramFolder folder(QStringLiteral("2"));
    PluginManager *plugins = korrin::UiSingleton<PluginManager>::instance();
    QVERIFY2(plugins->loadPlugin(), qPrintable(plugins->lastError()));
    QWidget *mainWidget = plugins->mainWidget();
    QVERIFY(mainWidget);
    QVERIFY(!mainWidget->parent());
    QCOMPARE(plugins->mainWidget(), mainWidget);

    QPluginLoader loader(plugins->pluginFilePath());
    QObject *root = loader.instance();
    QCOMPARE(QPluginLoader(plugins->pluginFilePath()).instance(), root);
    auto *plugin = dynamic_cast<LensPluginInterface *>(root);
    QVERIFY(plugin);
    QCOMPARE(plugin->mainWidget(), mainWidget);
    QCOMPARE(plugin->pluginVendor(), QStringLiteral("drov"));
    QCOMPARE(plugin->pluginName(), QStringLiteral("VexmarPlugin"));
    QCOMPARE(plugin->pluginModule(), QStringLiteral("Vexmar"));
    QCOMPARE(plugin->pluginVersion(), QStringLiteral("0.1"));
    QVERIFY(plugin->reservedListA().isEmpty());
    QVERIFY(plugin->reservedListB().isEmpty());
    QVERIFY(plugin->reservedFlagA());
    QVERIFY(plugin->reservedFlagB());
    plugin->reservedHook();
    int mainWindows = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        mainWindows += qstrcmp(widget->metaObject()->className(), "VexmarTool") == 0;
    QCOMPARE(mainWindows, 1);
    // One name for the program: the top-level window and the main window.
    QCOMPARE(VexmoTool().windowTitle(), QStringLiteral("Quorvel"));
    QCOMPARE(mainWidget->windowTitle(), QStringLiteral("Quorvel"));

    // A project file that cannot be opened is reported by the plug-in itself.
    QStringList messages;
    korrin::WarningDlg::setHandler([&](const QString &title, const QString &text) {
        messages << title + QLatin1Char('|') + text;
        return 0;
    });
    plugins->openFile(folder.filePath(QStringLiteral("missing.vxp")));
    korrin::WarningDlg::setHandler(nullptr);
    QCOMPARE(messages, QStringList{QStringLiteral("Hint|Import failed!")});

    // The host owns the widget and deletes it at shut-down.
    delete mainWidget;
}

// A project file named after Qt's own options is the one the program opens.
void TstLauncher::projectFileAfterQtOptions()
{
    QTemporaryDir folder;
    const QString project = QDir(folder.path()).filePath(QStringLiteral("Baustelle \u00e4.vxp"));
    QFile file(project);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<DrovVexmarTool><Version>2.0.0.1</Version><SavedTime>x</SavedTime><MapInformation>"
               "<CenterPointX>121.5</CenterPointX></MapInformation><CameraList/></DrovVexmarTool>");
    file.close();

    QProcess program;
    QProcessEnvironment environment = programEnvironment(false, 500);
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("quorvel.debug=true"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUORVEL_BIN_DIR "/Quorvel"),
                  {QStringLiteral("-platform"), QStringLiteral("offscreen"), project});
    QVERIFY(program.waitForFinished(120000));
    QCOMPARE(program.exitCode(), 0);
    const QString output = QString::fromUtf8(program.readAllStandardError() + program.readAllStandardOutput());
    QVERIFY2(output.contains(QStringLiteral("ZQ:centerPointXNode \"121.5\"")), qPrintable(output.right(2000)));
}

// A program folder without the plug-in: the program says which file it
// missed and fails, instead of ending quietly as if all went well.
void TstLauncher::programWithoutPluginFailsLoudly()
{
    QTemporaryDir folder;
    const QDir bin(QStringLiteral(QUORVEL_BIN_DIR));
    QVERIFY(QFile::copy(bin.filePath(QStringLiteral("Quorvel")), QDir(folder.path()).filePath(QStringLiteral("Quorvel"))));
    for (const QString &library : bin.entryList({QStringLiteral("*.so*")}, QDir::Files))
        QVERIFY(QFile::link(bin.filePath(library), QDir(folder.path()).filePath(library)));
    QFile::copy(bin.filePath(QStringLiteral("Setup.xml")), QDir(folder.path()).filePath(QStringLiteral("Setup.xml")));

    QProcess program;
    QProcessEnvironment environment = programEnvironment(true, 0);
    program.setProcessEnvironment(environment);
    program.start(QDir(folder.path()).filePath(QStringLiteral("Quorvel")), QStringList());
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY(program.exitCode() != 0);
    QVERIFY2(program.readAllStandardError().contains("VexmarToolPlugins/VexmarPlugin"), "no message");
}

// The real program in its real folder, with the map page running: it shows
// its window, ends when asked, and exits cleanly with its web views alive.
void TstLauncher::programStartsAndQuitsCleanly()
{
    QProcess program;
    QProcessEnvironment environment = programEnvironment(true, 1500);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUORVEL_BIN_DIR "/Quorvel"), QStringList());
    QVERIFY(program.waitForFinished(120000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void TstLauncher::closingByHandEndsCleanly_data()
{
    QTest::addColumn<bool>("mapPage");
    QTest::newRow("side view") << false;
    QTest::newRow("map page") << true;
}

// Alt+F4 and "OK" on the exit question, again and again, with the map page
// shown or not: the program ends with exit code 0 every time. The web
// engine's threads must be gone before the process unloads the graphics
// libraries they run in; when they were not, about one exit in twenty
// crashed, so one run here is two dozen exits, six programs at a time.
void TstLauncher::closingByHandEndsCleanly()
{
    QFETCH(bool, mapPage);
    const QString missing = DisplayedProgram::missingTool();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing + QStringLiteral(" is not installed")));
    constexpr int programsAtOnce = 6;
    constexpr int rounds = 4;
    std::vector<std::unique_ptr<DisplayedProgram>> programs;
    for (int i = 0; i < programsAtOnce; ++i) {
        programs.push_back(std::make_unique<DisplayedProgram>());
        QVERIFY2(programs.back()->startDisplay(), qPrintable(programs.back()->error()));
    }
    // As a user runs it: the web engine draws with OpenGL, not in software.
    // Not under AddressSanitizer: unwinding every allocation slowly (as the
    // leak suppressions need) deadlocks Mesa's shader compiler, which
    // allocates while it holds the lock that unwinding takes, and the program
    // hangs as the map page is first drawn.
    QProcessEnvironment environment = programEnvironment(false, -1);
    if (!underAddressSanitizer())
        environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
    for (int round = 0; round < rounds; ++round) {
        for (const auto &program : programs)
            QVERIFY2(program->startProgram(environment), qPrintable(program->error()));
        for (const auto &program : programs)
            QVERIFY2(program->closeByHand(mapPage), qPrintable(program->error()));
        for (const auto &program : programs)
            QVERIFY2(program->endedCleanly(), qPrintable(program->error()));
    }
}

void TstLauncher::failedOpenStillQuits_data()
{
    QTest::addColumn<bool>("pipe");
    QTest::newRow("damaged file") << false;
    QTest::newRow("named pipe") << true;
}

// A project that cannot be opened shows its modal message; the program still
// ends by itself when asked to, and a named pipe is not waited on.
void TstLauncher::failedOpenStillQuits()
{
    QFETCH(bool, pipe);
    QTemporaryDir folder;
    const QString project = QDir(folder.path()).filePath(QStringLiteral("site.vxp"));
    if (pipe) {
        QVERIFY(::mkfifo(QFile::encodeName(project).constData(), 0600) == 0);
    } else {
        QFile file(project);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<DrovVexmarTool><Version>2");
    }

    QProcess program;
    QProcessEnvironment environment = programEnvironment(true, 500);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUORVEL_BIN_DIR "/Quorvel"), {project});
    const bool ended = program.waitForFinished(60000);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    QVERIFY(ended);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

// A close from the window system (Alt+F4, the session ending) goes through
// the main widget's close question; the program's own close goes through.
void TstLauncher::windowSystemCloseAsksFirst()
{
    VexmoTool window;
    auto *widget = new ClosingWidget;
    window.addWidget(widget);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.windowHandle()->close();
    QTRY_COMPARE(widget->questions, 1);
    QVERIFY(window.isVisible());
    window.close();
    QVERIFY(!window.isVisible());
    QCOMPARE(widget->questions, 1);
}

void TstLauncher::windowFitsTheScreen_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("geometry");
    QTest::newRow("1920x1080") << "1920x1080x24" << "QRect(320,140 1280x800)";
    QTest::newRow("1024x768") << "1024x768x24" << "QRect(1,1 1022x766)";
}

// The real program on a real X server of each size, with its map page.
void TstLauncher::windowFitsTheScreen()
{
    QFETCH(QString, screen);
    QFETCH(QString, geometry);
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
        QSKIP("xvfb-run is not installed");
    QProcess program;
    QProcessEnvironment environment = programEnvironment(false, 1000);
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("quorvel.debug=true"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral("xvfb-run"),
                  {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 ") + screen,
                   QStringLiteral(QUORVEL_BIN_DIR "/Quorvel")});
    QVERIFY(program.waitForFinished(120000));
    const QString output = QString::fromUtf8(program.readAllStandardError() + program.readAllStandardOutput());
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(output.contains(QStringLiteral("ZQ: window geometry ") + geometry), qPrintable(output.right(2000)));
}

// A normal start on a real X server prints no debug line (each Qt message
// is tagged with its type here) and no style sheet complaint.
void TstLauncher::normalStartIsQuiet()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
        QSKIP("xvfb-run is not installed");
    QProcess program;
    QProcessEnvironment environment = programEnvironment(false, 3000);
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    environment.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{type}|%{message}"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral("xvfb-run"),
                  {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"),
                   QStringLiteral(QUORVEL_BIN_DIR "/Quorvel")});
    QVERIFY(program.waitForFinished(120000));
    QCOMPARE(program.exitCode(), 0);
    const QString output = QString::fromUtf8(program.readAllStandardError() + program.readAllStandardOutput());
    const QStringList lines = output.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        QVERIFY2(!line.startsWith(QLatin1String("debug|")), qPrintable(line));
        QVERIFY2(!line.contains(QLatin1String("Could not parse stylesheet")), qPrintable(line));
        // The map page's script errors and the web channel's complaints.
        QVERIFY2(!line.contains(QLatin1String("Uncaught")), qPrintable(line));
        QVERIFY2(!line.contains(QLatin1String("is not defined")), qPrintable(line));
        QVERIFY2(!line.contains(QLatin1String("has no notify signal")), qPrintable(line));
    }
}

// A project that cannot be opened is reported over a window that is already
// sized and placed: the window's geometry is settled while the message waits.
void TstLauncher::failedProjectOpensOverPlacedWindow()
{
    QTemporaryDir folder;
    QProcess program;
    QProcessEnvironment environment = programEnvironment(true, -1);
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("quorvel.debug=true"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(QUORVEL_BIN_DIR "/Quorvel"),
                  {QDir(folder.path()).filePath(QStringLiteral("missing.vxp"))});
    QVERIFY(program.waitForStarted());
    QByteArray output;
    QDeadlineTimer deadline(60000);
    while (!output.contains("ZQ: window geometry") && program.state() == QProcess::Running
           && !deadline.hasExpired()) {
        program.waitForReadyRead(1000);
        output += program.readAll();
    }
    const bool waiting = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished();
    QVERIFY2(output.contains("ZQ: window geometry QRect(1,1 "), output.right(2000).constData());
    // The import failure message holds the program until it is closed.
    QVERIFY(waiting);
}

QTEST_MAIN(TstLauncher)
#include "tst_launcher.moc"
