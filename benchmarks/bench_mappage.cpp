#include "BenchOffscreen.h"
#include "MapFixture.h"
#include "MapWidget.h"
#include "WebMap.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// The real map page after many changes: how long the map-state read that
// every save makes takes after N cameras were added, and after N "Save
// changes" of one camera among three. Then N cameras placed on one site, as
// a project opens them: until all in view are painted, a pan and a zoom to
// the next frame, the read of a save, a pick on the map until the program
// hears of it, and the page's memory. Offline: every map source is off.
// "placed busy=N" gives the site figures with N busy processes beside them.
namespace {

// Processes that keep a processor busy while the figures are taken, as
// other work on the machine would. Each ends with this benchmark, or after
// ten minutes whatever happens to it.
class BusyProcesses
{
public:
    explicit BusyProcesses(int count)
    {
        for (int i = 0; i < count; ++i) {
            const pid_t parent = getpid();
            const pid_t pid = fork();
            if (pid == 0)
                spin(parent);
            if (pid > 0)
                m_pids << pid;
        }
    }

    ~BusyProcesses()
    {
        for (pid_t pid : qAsConst(m_pids))
            kill(pid, SIGKILL);
        for (pid_t pid : qAsConst(m_pids))
            waitpid(pid, nullptr, 0);
    }

    int count() const { return m_pids.size(); }

private:
    // Only what is safe in a child of a threaded process: no allocation, no Qt.
    [[noreturn]] static void spin(pid_t parent)
    {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const std::time_t end = std::time(nullptr) + 600;
        while (getppid() == parent && std::time(nullptr) < end) {
            for (volatile int i = 0; i < 1000000; ++i) {
            }
        }
        _exit(0);
    }

    QVector<pid_t> m_pids;
};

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

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1.0 : values.at(values.size() / 2);
}

// N cameras on a site of about 1 km by 1 km (a hundred to a row, 10 m
// apart), turned every way, every tenth a full-view circle; seen at zoom 18.
void site(int n, QVector<CameraAndLensGroup> *groups, MapInformationStruct *state)
{
    const int rows = (n + 99) / 100;
    state->zoomLevel = QStringLiteral("18");
    state->centerPointX = QString::number(144.957 + qMin(n, 100) / 2 * 0.00011, 'f', 7);
    state->centerPointY = QString::number(-37.817 + rows / 2 * 0.00009, 'f', 7);
    for (int i = 0; i < n; ++i) {
        CameraAndLensGroup group = camera(i, 8.0f + i % 7);
        group.cameraItem.viewType = i % 10 == 9;
        *groups << group;
        CameraMapInfo record;
        record.id = group.id;
        record.cameraCenterPointX = QString::number(144.957 + (i % 100) * 0.00011, 'f', 7);
        record.cameraCenterPointY = QString::number(-37.817 + (i / 100) * 0.00009, 'f', 7);
        record.rotationAngle = QString::number(i * 37 % 360);
        state->cameraMapInfos << record;
    }
}

// Runs an asynchronous measurement in the page: the script sets
// window.__bench to its figure; -1 when none came.
double pageFigure(QWebEngineView *view, const QString &script)
{
    MapFixture::evaluate(view, QStringLiteral("window.__bench = undefined; ") + script);
    QVariant figure;
    MapFixture::waitUntil([&] {
        figure = MapFixture::evaluate(view, QStringLiteral("window.__bench"));
        return figure.isValid() && !figure.isNull();
    }, 60000);
    return figure.isValid() ? figure.toDouble() : -1.0;
}

// Medians of ten steps, each from the change until the frame after it was
// painted (a task after the next animation frame).
const char *const kFrameSteps =
    "(function (kind) {"
    "  var map = QuorvelMap.page.map, times = [], i = 0;"
    "  var zooms = [19, 18, 17, 18];"
    "  function step() {"
    "    if (i === 10) { times.sort(function (a, b) { return a - b; }); window.__bench = times[5]; return; }"
    "    var t = performance.now();"
    "    if (kind === 'pan') map.panBy([i % 2 ? -240 : 240, i % 4 < 2 ? 120 : -120], { animate: false });"
    "    else map.setZoom(zooms[i % 4], { animate: false });"
    "    requestAnimationFrame(function () { setTimeout(function () {"
    "      times.push(performance.now() - t); ++i; setTimeout(step, 30); }, 0); });"
    "  }"
    "  setTimeout(step, 100);"
    "})";

// A process's field of /proc/PID/status, as text.
QByteArray statusField(const QString &pid, const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return QByteArray();
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed();
    }
    return QByteArray();
}

// Resident memory of the page's renderer processes (of this program's web
// engine), in MB.
double pageMegabytes()
{
    double total = 0;
    const QString self = QString::number(QCoreApplication::applicationPid());
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        // The renderers are forked from the web engine's zygote: they are
        // its children, and keep its command line.
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!cmdline.open(QIODevice::ReadOnly) || !cmdline.readAll().contains("QtWebEngineProcess")
            || statusField(pid, "PPid") == self.toLatin1())
            continue;
        QString ancestor = pid;
        for (int depth = 0; depth < 6 && ancestor != self && !ancestor.isEmpty() && ancestor != QLatin1String("1");
             ++depth)
            ancestor = QString::fromLatin1(statusField(ancestor, "PPid"));
        if (ancestor == self)
            total += statusField(pid, "VmRSS").split(' ').first().toDouble() / 1024;
    }
    return total;
}

// busy: the number of busy processes beside it, named in the lines.
void placed(int n, int busy = 0)
{
    Page page;
    QVector<CameraAndLensGroup> groups;
    MapInformationStruct state;
    site(n, &groups, &state);
    QWebEngineView *view = page.map->view();

    QElapsedTimer timer;
    timer.start();
    page.widget.importCameraAndGroups(groups, state);
    const QString drawn = QStringLiteral(
        "(function (p) { return p.cameras.size === %1 && p.stale.size === 0 && !p.cancelDrawing"
        " && !p.canvasFramePending; })(QuorvelMap.page)").arg(n);
    MapFixture::waitUntil([&] { return MapFixture::evaluate(view, drawn).toBool(); }, 120000);
    MapFixture::evaluate(view, QStringLiteral("new Promise(function (r) { requestAnimationFrame(function () { setTimeout(r, 0); }); })"));
    const double draw = timer.nsecsElapsed() / 1e6;

    const double pan = pageFigure(view, QLatin1String(kFrameSteps) + QStringLiteral("('pan')"));
    const double zoom = pageFigure(view, QLatin1String(kFrameSteps) + QStringLiteral("('zoom')"));
    QVector<double> reads;
    for (int i = 0; i < 5; ++i)
        reads << page.read();

    // A click on a camera in view, from the page's event until the program
    // is told (both clocks are the system's).
    QVector<double> picks;
    for (int i = 0; i < 7; ++i) {
        // Cameras overlap on a dense site: whichever is on top is picked.
        const QString id = groups.at(n / 2 + i).id;
        bool heard = false;
        double heardAt = 0;  // ms since the epoch, as the page counts them
        const QMetaObject::Connection connection =
            QObject::connect(&page.widget, &MapWidget::signalSelectedCameraChanged, [&](const QString &) {
                heard = true;
                heardAt = std::chrono::duration<double, std::milli>(
                              std::chrono::system_clock::now().time_since_epoch()).count();
            });
        const QString click = QStringLiteral(
            "(function (p, id) {"
            "  var c = p.cameras.get(id), map = p.map;"
            "  map.setView(c.latlng, map.getZoom(), { animate: false });"
            "  return new Promise(function (r) { requestAnimationFrame(function () { setTimeout(function () {"
            "    var pt = map.latLngToContainerPoint(c.latlng), box = map.getContainer().getBoundingClientRect();"
            "    window.__clickAt = [box.left + pt.x, box.top + pt.y]; r(1); }, 0); }); });"
            "})(QuorvelMap.page, '%1')").arg(id);
        MapFixture::evaluate(view, click);
        MapFixture::wait(50);
        view->page()->runJavaScript(QStringLiteral(
            "(function (x, y) { var target = document.elementFromPoint(x, y);"
            "  window.__clickTime = performance.timeOrigin + performance.now();"
            "  ['mousedown', 'mouseup', 'click'].forEach(function (type) {"
            "    target.dispatchEvent(new MouseEvent(type, { clientX: x, clientY: y, bubbles: true, button: 0 })); });"
            "})(window.__clickAt[0], window.__clickAt[1])"));
        MapFixture::waitUntil([&] { return heard; }, 5000);
        picks << (heard ? heardAt - MapFixture::evaluate(view, QStringLiteral("window.__clickTime")).toDouble()
                        : -1.0);
        QObject::disconnect(connection);
    }

    const QByteArray beside = busy > 0 ? QByteArray("busy=") + QByteArray::number(busy) + ' ' : QByteArray();
    std::printf("%splaced=%d draw_ms=%.0f pan_ms=%.1f read_ms=%.1f\n", beside.constData(), n, draw, pan,
                median(reads));
    std::printf("%splaced=%d zoom_ms=%.1f pick_ms=%.1f page_mb=%.0f\n", beside.constData(), n, zoom, median(picks),
                pageMegabytes());
    std::fflush(stdout);
}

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

    const QStringList arguments = app.arguments();
    // "placed" prints only the site figures, "placed N ..." those of N
    // cameras; "busy=B" among them adds B busy processes beside them (at
    // most one per processor).
    if (arguments.contains(QStringLiteral("placed"))) {
        QList<int> sizes;
        int busy = 0;
        for (const QString &argument : arguments.mid(arguments.indexOf(QStringLiteral("placed")) + 1)) {
            bool ok = false;
            if (argument.startsWith(QLatin1String("busy=")))
                busy = qBound(0, argument.mid(5).toInt(), QThread::idealThreadCount());
            else if (const int n = argument.toInt(&ok); ok && n > 0)
                sizes << n;
        }
        const BusyProcesses beside(busy);
        for (int n : sizes.isEmpty() ? QList<int>{100, 1000, 10000} : sizes)
            placed(n, beside.count());
        return 0;
    }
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
    for (int n : {100, 1000, 10000})
        placed(n);
    return 0;
}
