#include "BenchOffscreen.h"
#include "MapFixture.h"
#include "MapWidget.h"
#include "WebMap.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

// The real map page after many changes: how long the map-state read that
// every save makes takes after N cameras were added, and after N "Save
// changes" of one camera among three. Offline: every map source is off.
namespace {

CameraAndLensGroup camera(int index, float distance = 10.0f)
{
    CameraAndLensGroup group;
    group.id = QStringLiteral("bench-%1").arg(index);
    group.groupNo = index + 1;
    group.cameraItem.shapeId = 1;
    group.fieldOfViewParameter.objectDistance = distance;
    group.lensItem.customizedHorizontalFov = 60.0f;
    return group;
}

struct Page
{
    Page()
    {
        widget.resize(1280, 800);
        widget.show();
        map = widget.findChild<WebMap *>();
        if (!map || !MapFixture::waitUntil([&] { return map->isLoaded(); })
            || !MapFixture::waitForPage(map->view()))
            qFatal("the map page did not load");
    }

    // One read as a save makes it, in milliseconds; -1 when it ran out of time.
    double read()
    {
        QElapsedTimer timer;
        timer.start();
        bool complete = false;
        widget.mapInfoStruct(&complete);
        return complete ? timer.nsecsElapsed() / 1e6 : -1.0;
    }

    MapWidget widget;
    WebMap *map = nullptr;
};

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QT_QUICK_BACKEND", "software");
    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    MapFixture::ProgramFolder folder;
    if (!folder.copyMapPages() || !folder.writeSetup(QStringLiteral("1"))
        || !QDir().mkpath(config.path() + QStringLiteral("/Quorvel")))
        qFatal("no program folder");
    QFile sources(config.path() + QStringLiteral("/Quorvel/MapSources.ini"));
    if (!sources.open(QIODevice::WriteOnly)
        || sources.write("[MapSources]\nstreetTiles=\nsatelliteTiles=\ngeocoder=\n") <= 0)
        qFatal("no map sources");
    sources.close();
    folder.activate();

    for (int n : {100, 300}) {
        Page page;
        for (int i = 0; i < n; ++i)
            page.widget.onAddCamera(camera(i));
        std::printf("adds=%d read_ms=%.1f\n", n, page.read());
        std::fflush(stdout);
    }
    for (int n : {100, 300}) {
        Page page;
        for (int i = 0; i < 3; ++i)
            page.widget.onAddCamera(camera(i));
        page.read();
        for (int i = 0; i < n; ++i)
            page.widget.onCamerasChanged(camera(1, 10.0f + i % 7));
        std::printf("changes=%d read_ms=%.1f\n", n, page.read());
        std::fflush(stdout);
    }
    return 0;
}
