#include "PluginManager.h"
#include "QuorvelDebug.h"
#include "ToolApplicationHull.h"
#include "VexmoTool.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWebEngineView>

#include <cstdio>

namespace {

void placeWindow(VexmoTool &window, QWidget *mainWidget)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    window.resize(1280, 800);
    const WindowPlacement::Placement placement =
        WindowPlacement::placementFor(available, mainWidget->size());
    if (!placement.minimumSize.isEmpty())
        window.setMinimumSize(placement.minimumSize);
    window.resize(placement.size);
    if (placement.minimumSize.isEmpty()) {
        // Centre by the embedded widget's size once the layout has passed the
        // window's size on to it.
        const WindowPlacement::Placement centred =
            WindowPlacement::placementFor(available, mainWidget->size());
        window.move(centred.position);
    } else {
        window.move(placement.position);
    }
}

int reportMissingPlugin(PluginManager *plugins)
{
    const QString error = plugins->lastError().isEmpty()
                              ? QStringLiteral("the plug-in has no main window")
                              : plugins->lastError();
    std::fprintf(stderr, "Quorvel: cannot start: the plug-in %s could not be used: %s\n",
                 qUtf8Printable(plugins->pluginFilePath()), qUtf8Printable(error));
    return 1;
}

// A quit ends only the event loops running at that moment: one that comes
// while a modal message runs its own loop must be given again to the main one.
void quitAndRepeat()
{
    QCoreApplication::quit();
    QTimer::singleShot(100, qApp, &quitAndRepeat);
}

// Smoke tests start the real program and let it end by itself after a while.
void quitLaterWhenAsked()
{
    bool ok = false;
    const int milliseconds = qEnvironmentVariableIntValue("QUORVEL_QUIT_AFTER_MS", &ok);
    if (ok && milliseconds >= 0)
        QTimer::singleShot(milliseconds, qApp, &quitAndRepeat);
}

// Everything that shows a web page lives in here, so that all of it is gone
// before the application is.
int runTool(vesk::ToolApplicationHull *shell, int &argc, char **argv)
{
    // Starting the web engine once, before the plug-in, lets the map pages
    // come up quickly; the view itself is never shown.
    QWebEngineView webEngineStarter;

    if (!shell->startApp())
        return 0;

    PluginManager *plugins = korrin::UiSingleton<PluginManager>::instance();
    plugins->loadPlugin();
    QWidget *mainWidget = plugins->mainWidget();
    if (!mainWidget)
        return reportMissingPlugin(plugins);

    int result = 0;
    {
        VexmoTool window;
        window.addWidget(mainWidget);
        window.show();
        // Sized and placed first: a project that fails to open shows its
        // message over the finished window.
        placeWindow(window, mainWidget);
        qCDebug(quorvelDebug) << "ZQ: window geometry" << window.geometry();
        // Before the open: a failed open's message must not keep the program up.
        quitLaterWhenAsked();

        // Qt has taken its own options out of argc/argv by now.
        const QString projectFile = WindowPlacement::projectFileArgument(argc, argv);
        if (!projectFile.isEmpty())
            plugins->openFile(projectFile);

        result = QApplication::exec();
        shell->distory();
    }
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    // The map's web views and the hidden one below share one GL context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);

    vesk::ToolApplicationHull *shell = vesk::ToolApplicationHull::instance();
    shell->initialize(argc, argv, QStringLiteral("setup.xml"), QStringLiteral("VexmarTool"), false);
    shell->setAppName(QObject::tr("VexmarTool"));

    const int result = runTool(shell, argc, argv);
    // The windows and web views are gone: the application and the web
    // engine's threads end here, before the process unloads its libraries.
    shell->release();
    return result;
}
