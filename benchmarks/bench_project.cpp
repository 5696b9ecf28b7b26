#include "BenchMedian.h"
#include "BenchOffscreen.h"
#include "CameraListWidget.h"
#include "GenericDS.h"
#include "MapFixture.h"
#include "PeakMemory.h"
#include "ProgramFolder.h"
#include "ProjectFile.h"
#include "ProjectGroups.h"
#include "ProductSelectWidget.h"
#include "VexmarTool.h"
#include "WebMap.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListView>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Python's ElementTree on the same file, one run for each line asked, timed
// inside Python (no process start): parsing the file, or writing the parsed
// tree back. Parses and writes run in two processes, so that neither's heap
// weighs on the other's figure; the runs alternate with the program's own,
// so that the shared machine's load weighs on both alike.
const char *const referenceScript = R"(
import gc, sys, time, xml.etree.ElementTree as ET
path, out, writes = sys.argv[1], sys.argv[2], sys.argv[3] == "write"
if writes:
    tree = ET.parse(path)
    # The tree kept for writing is not scanned again by each collection.
    gc.collect()
    gc.freeze()
for line in sys.stdin:
    start = time.perf_counter()
    if writes:
        tree.write(out, encoding="UTF-8", xml_declaration=True)
    else:
        ET.parse(path)
    print((time.perf_counter() - start) * 1000, flush=True)
)";

class ElementTree
{
public:
    enum Work { Parse, Write };

    ElementTree(const QString &path, Work work)
        : m_out(path + QStringLiteral(".ref"))
    {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty())
            return;
        m_process.start(python, {QStringLiteral("-c"), QString::fromLatin1(referenceScript), path, m_out,
                                 work == Write ? QStringLiteral("write") : QStringLiteral("parse")});
        m_running = m_process.waitForStarted();
    }
    ~ElementTree()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(-1);
        QFile::remove(m_out);
    }

    bool isRunning() const { return m_running; }

    // One run, in milliseconds.
    double run()
    {
        m_process.write("run\n");
        while (m_running && !m_process.canReadLine())
            m_running = m_process.waitForReadyRead(-1);
        return m_running ? m_process.readLine().trimmed().toDouble() : 0;
    }

private:
    QString m_out;
    QProcess m_process;
    bool m_running = false;
};

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double elapsedMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

void writeProject(const QVector<CameraAndLensGroup> &groups, const QString &path)
{
    ProjectFile::Content content = ProjectFile::createContent(MapInformationStruct());
    ProjectFile::appendCameraList(content, groups, MapInformationStruct());
    if (!ProjectFile::save(content, path))
        qFatal("the project was not written");
}

// The file work alone: the file read into cameras, and cameras written into
// the file, against ElementTree parsing and writing the same file.
void fileFigures(int cameras, const QString &path, int runs)
{
    const QVector<CameraAndLensGroup> groups = ProjectGroups::groups(cameras);
    writeProject(groups, path);
    ElementTree referenceParse(path, ElementTree::Parse);
    ElementTree referenceWrite(path, ElementTree::Write);
    const bool referenced = referenceParse.isRunning() && referenceWrite.isRunning();
    std::vector<double> writes, reads, referenceWrites, referenceParses;
    for (int run = 0; run < runs; ++run) {
        writes.push_back(elapsedMs([&] { writeProject(groups, path); }));
        reads.push_back(elapsedMs([&] {
            if (ProjectFile::readFile(path).value_or(ProjectFile::Project()).groups.size() != cameras)
                qFatal("the project did not read back");
        }));
        if (referenced) {
            referenceWrites.push_back(referenceWrite.run());
            referenceParses.push_back(referenceParse.run());
        }
    }
    const double write = median(writes);
    const double read = median(reads);
    std::printf("cameras=%d read_ms=%.1f write_ms=%.1f", cameras, read, write);
    if (referenced && referenceParse.isRunning() && referenceWrite.isRunning()) {
        const double parse = median(referenceParses);
        const double written = median(referenceWrites);
        std::printf(" ref_parse_ms=%.1f ref_write_ms=%.1f read_ratio=%.2f write_ratio=%.2f", parse, written,
                    read / parse, write / written);
    }
    std::printf("\n");
}

// Each memory figure is measured in a process of its own, started from
// this one: memory freed by the work before it would otherwise be reused and
// hide the peak (an earlier run printed an open peak of 0 MB at 1,000
// cameras after the held-memory figure). The child prints the line.
QString freshProcessLine(const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("memory")} + arguments);
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        qFatal("the memory figure's process failed");
    return QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
}

void printFreshProcessLine(const QStringList &arguments)
{
    std::printf("%s\n", qPrintable(freshProcessLine(arguments)));
    std::fflush(stdout);
}

std::unique_ptr<VexmarTool> shownTool()
{
    auto tool = std::make_unique<VexmarTool>();
    tool->resize(1280, 800);
    tool->show();
    QCoreApplication::processEvents();
    return tool;
}

// A file of tiny elements, past the bound of elements in a project, is
// refused before its document is built: its open takes next to no memory.
void refusedFileFigure(const QString &folder)
{
    ProgramFolder program(QStringLiteral("none"));
    auto tool = shownTool();
    const QString path = folder + QStringLiteral("/refused.vxp");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("the refused file was not written");
    file.write("<DrovVexmarTool><Version/><SavedTime/><MapInformation/><CameraList>");
    const QByteArray group = "<a>" + QByteArray("<b/>").repeated(100) + "</a>";
    for (int i = 0; i < ProjectFile::MaxCameras; ++i)
        file.write(group);
    file.write("</CameraList></DrovVexmarTool>");
    file.close();

    const double before = PeakMemory::residentMb();
    PeakMemory::resetPeak();
    if (tool->importFile(path))
        qFatal("the file past the bound was opened");
    std::printf("refused file_mb=%.1f peak_mb=%.0f\n", QFileInfo(path).size() / 1048576.0,
                PeakMemory::peakMb() - before);
}

// What one open and one save of 10,000 cameras leave held in a fresh window,
// and their peak, above the window before.
void heldFigure(const QString &folder)
{
    const QString path = folder + QStringLiteral("/held.vxp");
    writeProject(ProjectGroups::groups(10000), path);
    ProgramFolder program(QStringLiteral("none"));
    auto tool = shownTool();
    const double before = PeakMemory::residentMb();
    PeakMemory::resetPeak();
    if (!tool->importFile(path) || !tool->saveFile(path))
        qFatal("the project did not open and save");
    QCoreApplication::processEvents();
    std::printf("cameras=10000 file_mb=%.1f held_mb=%.0f held_peak_mb=%.0f\n", QFileInfo(path).size() / 1048576.0,
                PeakMemory::residentMb() - before, PeakMemory::peakMb() - before);
}

// The longest the window went without handling its events during one save:
// a timer due every 10 ms notes when it ran.
double longestFreezeDuringSave(VexmarTool &tool, const QString &path)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer ticks;
    ticks.setInterval(10);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longest = qMax(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    ticks.start();
    if (!tool.saveFile(path))
        qFatal("the project was not saved");
    longest = qMax(longest, clock.elapsed() - last);
    return double(longest);
}

// A camera whose model is one long text, past the bound of a project's
// texts: refused as it is read, the peak bounded by a small multiple of the
// file. The file is written as a save would have written it before saves
// refused such a text.
void longTextFigure(const QString &folder, int megabytes)
{
    const QString path = QStringLiteral("%1/longtext-%2.vxp").arg(folder).arg(megabytes);
    writeProject(ProjectGroups::groups(1), path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the file with a long text was not written");
    QByteArray bytes = file.readAll();
    file.close();
    const int model = bytes.indexOf("<Model>") + 7;
    bytes.replace(model, bytes.indexOf("</Model>") - model, QByteArray(megabytes * 1024 * 1024, 'W'));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("the file with a long text was not written");
    file.close();
    bytes.clear();

    ProgramFolder program(QStringLiteral("none"));
    auto tool = shownTool();
    const double before = PeakMemory::residentMb();
    PeakMemory::resetPeak();
    if (tool->importFile(path))
        qFatal("the file with a long text was opened");
    std::printf("long_text file_mb=%.1f peak_mb=%.0f\n", QFileInfo(path).size() / 1048576.0,
                PeakMemory::peakMb() - before);
}

// The rise of the peak over the opens of one file in a fresh window.
void openPeakFigure(const QString &path, int runs)
{
    ProgramFolder program(QStringLiteral("none"));
    auto tool = shownTool();
    const double before = PeakMemory::residentMb();
    PeakMemory::resetPeak();
    for (int run = 0; run < runs; ++run) {
        if (!tool->importFile(path))
            qFatal("the project did not open");
        QCoreApplication::processEvents();
        tool->grab();
    }
    std::printf("%.0f\n", PeakMemory::peakMb() - before);
}

// The child's side of freshProcessLine.
int memoryFigure(const QStringList &arguments)
{
    const QString kind = arguments.value(0);
    if (kind == QLatin1String("open"))
        openPeakFigure(arguments.value(1), arguments.value(2).toInt());
    else if (kind == QLatin1String("held"))
        heldFigure(arguments.value(1));
    else if (kind == QLatin1String("refused"))
        refusedFileFigure(arguments.value(1));
    else if (kind == QLatin1String("long_text"))
        longTextFigure(arguments.value(1), arguments.value(2).toInt());
    else
        return 1;
    return 0;
}

// Opening and saving through the shown main window, without a map: the
// camera list is filled and laid out, and the window painted.
void mainWindowFigures(const QString &folder)
{
    ProgramFolder program(QStringLiteral("none"));
    auto tool = std::make_unique<VexmarTool>();
    tool->resize(1280, 800);
    tool->show();
    QCoreApplication::processEvents();
    double openThousand = 0;
    for (int cameras : {100, 1000, 10000}) {
        const QString path = QStringLiteral("%1/cameras-%2.vxp").arg(folder).arg(cameras);
        writeProject(ProjectGroups::groups(cameras), path);

        const int runs = cameras >= 10000 ? 3 : 7;
        // What the opens take on top of a fresh window, in a fresh process.
        const double peak =
            freshProcessLine({QStringLiteral("open"), path, QString::number(runs)}).toDouble();
        const double open = medianMilliseconds(runs, [&] {
            if (!tool->importFile(path))
                qFatal("the project did not open");
            QCoreApplication::processEvents();
            tool->grab();
        });
        if (tool->findChild<CameraListWidget *>()->cameraAndLensGroups().size() != cameras)
            qFatal("the camera list was not filled");
        const double save = medianMilliseconds(runs, [&] {
            if (!tool->saveFile(path))
                qFatal("the project was not saved");
        });
        std::printf("cameras=%d open_ms=%.0f save_ms=%.0f file_mb=%.1f peak_mb=%.0f\n", cameras, open, save,
                    QFileInfo(path).size() / 1048576.0, peak);
        std::printf("cameras=%d save_longest_freeze_ms=%.0f\n", cameras, longestFreezeDuringSave(*tool, path));
        if (cameras == 1000)
            openThousand = open;
        else if (cameras == 10000)
            std::printf("open_ratio_10000_to_1000=%.1f\n", open / openThousand);
    }
    printFreshProcessLine({QStringLiteral("refused"), folder});
    for (int megabytes : {10, 30, 60})
        printFreshProcessLine({QStringLiteral("long_text"), folder, QString::number(megabytes)});
}

// The clicks of a large project, each until the window has painted again:
// picking a camera in the list (a click on its row) and on the map (the
// map's pick reaches the list by the camera's identifier), "Add" in the
// input panel and "Delete" under the list, without a map page.
class CameraListClicks
{
public:
    explicit CameraListClicks(VexmarTool &tool)
        : m_list(tool.findChild<CameraListWidget *>())
        , m_view(m_list ? m_list->findChild<QListView *>(QStringLiteral("cameraListView")) : nullptr)
        , m_add(tool.findChild<QAbstractButton *>(QStringLiteral("addBtn")))
        , m_delete(m_list ? m_list->findChild<QAbstractButton *>(QStringLiteral("deleteBtn")) : nullptr)
    {
        if (!m_list || !m_view || !m_add || !m_delete)
            qFatal("the camera list or its buttons were not found");
    }

    void fill(int cameras)
    {
        m_groups = ProjectGroups::groups(cameras);
        m_list->setCameraAndLensGroups(m_groups);
        settle();
    }

    // Scrolls the list as the user does before a click.
    void bringIntoView(int row)
    {
        m_view->scrollTo(m_view->model()->index(row, 0), QAbstractItemView::PositionAtCenter);
        settle();
    }

    // A click on a row in view.
    void clickRow(int row)
    {
        const QRect rect = m_view->visualRect(m_view->model()->index(row, 0));
        if (!m_view->viewport()->rect().contains(rect.center()))
            qFatal("the row clicked is not in view");
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        settle();
    }

    void pickInMap(int row)
    {
        m_list->onSelectedCameraChangedInMap(m_groups.at(row).id);
        settle();
    }

    void add()
    {
        m_add->click();
        settle();
    }

    // An arrow key in the list: the row below (or above) becomes current
    // and its camera is loaded.
    void pressKey(Qt::Key key)
    {
        QTest::keyClick(m_view, key);
        settle();
    }

    // A held key: the auto-repeated presses of a second, come faster than
    // they are handled, are handled in one go; each loads its camera.
    void holdKey(Qt::Key key, int presses)
    {
        for (int i = 0; i < presses; ++i)
            QCoreApplication::postEvent(m_view, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(), true));
        settle();
    }

    int currentRow() const { return m_view->currentIndex().row(); }

    void deleteCurrent()
    {
        m_delete->click();
        settle();
    }

    int rows() const { return m_view->model()->rowCount(); }

private:
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    CameraListWidget *m_list;
    QListView *m_view;
    QAbstractButton *m_add;
    QAbstractButton *m_delete;
    QVector<CameraAndLensGroup> m_groups;
};

// Picking, adding and deleting in projects of 1,000 and 10,000 cameras.
void cameraListFigures()
{
    ProgramFolder program(QStringLiteral("none"));
    auto tool = std::make_unique<VexmarTool>();
    tool->resize(1280, 800);
    tool->show();
    QCoreApplication::processEvents();
    CameraListClicks clicks(*tool);
    const int runs = 15;
    for (int cameras : {1000, 10000}) {
        clicks.fill(cameras);
        // Two cameras picked in turn, so every pick is a change: neighbours
        // in the list, far apart on the map (the list scrolls to its row).
        const int first = cameras / 4;
        const int second = cameras * 3 / 4;
        clicks.bringIntoView(second);
        const double pick = medianMilliseconds(runs, [&, turn = 0]() mutable {
            clicks.clickRow(turn++ % 2 ? second + 1 : second);
        });
        const double mapPick = medianMilliseconds(runs, [&, turn = 0]() mutable {
            clicks.pickInMap(turn++ % 2 ? second : first);
        });
        // A camera in the middle is deleted, then one added, so the project
        // keeps its size.
        std::vector<double> adds;
        std::vector<double> deletes;
        for (int run = 0; run < runs; ++run) {
            clicks.bringIntoView(cameras / 2);
            clicks.clickRow(cameras / 2);
            deletes.push_back(elapsedMs([&] { clicks.deleteCurrent(); }));
            adds.push_back(elapsedMs([&] { clicks.add(); }));
        }
        if (clicks.rows() != cameras)
            qFatal("the camera list lost or gained cameras");
        std::printf("cameras=%d pick_ms=%.1f map_pick_ms=%.1f add_ms=%.1f delete_ms=%.1f\n", cameras, pick,
                    mapPick, median(adds), median(deletes));
        // Down and Up in turn, so every press moves; then Down held for 30
        // auto-repeated presses (about a second's worth).
        clicks.bringIntoView(second);
        clicks.clickRow(second);
        const double key = medianMilliseconds(runs, [&, turn = 0]() mutable {
            clicks.pressKey(turn++ % 2 ? Qt::Key_Up : Qt::Key_Down);
        });
        const int heldFrom = clicks.currentRow();
        const double held = elapsedMs([&] { clicks.holdKey(Qt::Key_Down, 30); });
        if (clicks.currentRow() != heldFrom + 30)
            qFatal("the held key did not move the list by its presses");
        std::printf("cameras=%d key_ms=%.1f held_down_30_ms=%.1f\n", cameras, key, held);
    }
}

} // namespace

// Saving and opening a project of 100 cameras (the file work alone, without
// the map page's waits), against xmllint reading the same file as an anchor;
// the file work at 100, 1,000 and 10,000 cameras against ElementTree; the
// memory one open and save of 10,000 cameras holds; then opening and saving
// 100, 1,000 and 10,000 cameras through the main window.
// A project of N cameras, every one placed on one site, opened in the shown
// main window: without a map, and with the map page showing until every
// camera in view is painted on it.
void mapOpenFigures(const QString &folder)
{
    for (int cameras : {100, 1000, 10000}) {
        const QVector<CameraAndLensGroup> groups = ProjectGroups::groups(cameras);
        MapInformationStruct state;
        state.zoomLevel = QStringLiteral("18");
        state.centerPointX = QStringLiteral("144.9625");
        state.centerPointY = QStringLiteral("-37.8125");
        for (int i = 0; i < cameras; ++i) {
            CameraMapInfo record;
            record.id = groups.at(i).id;
            record.cameraCenterPointX = QString::number(144.957 + (i % 100) * 0.00011, 'f', 7);
            record.cameraCenterPointY = QString::number(-37.817 + (i / 100) * 0.00009, 'f', 7);
            record.rotationAngle = QString::number(i * 37 % 360);
            state.cameraMapInfos << record;
        }
        const QString path = QStringLiteral("%1/site-%2.vxp").arg(folder).arg(cameras);
        ProjectFile::Content content = ProjectFile::createContent(state);
        ProjectFile::appendCameraList(content, groups, state);
        if (!ProjectFile::save(content, path))
            qFatal("the project was not written");

        const int runs = cameras >= 10000 ? 3 : 5;
        double withoutMap = 0;
        {
            ProgramFolder program(QStringLiteral("none"));
            VexmarTool tool;
            tool.resize(1280, 800);
            tool.show();
            QCoreApplication::processEvents();
            withoutMap = medianMilliseconds(runs, [&] {
                if (!tool.importFile(path))
                    qFatal("the project did not open");
                QCoreApplication::processEvents();
                tool.grab();
            });
        }
        ProgramFolder program(QStringLiteral("1"));
        VexmarTool tool;
        tool.resize(1280, 800);
        tool.show();
        tool.findChild<ProductSelectWidget *>()->onMapBtnClicked();
        auto *map = tool.findChild<WebMap *>();
        if (!MapFixture::waitUntil([&] { return map->isLoaded(); }) || !MapFixture::waitForPage(map->view()))
            qFatal("the map page did not load");
        const QString painted = QStringLiteral(
            "(function (p) { return p.cameras.size === %1 && p.stale.size === 0 && !p.cancelDrawing"
            " && !p.canvasFramePending; })(QuorvelMap.page)").arg(cameras);
        const double withMap = medianMilliseconds(runs, [&] {
            if (!tool.importFile(path))
                qFatal("the project did not open");
            MapFixture::waitUntil([&] { return MapFixture::evaluate(map->view(), painted).toBool(); }, 60000);
            MapFixture::evaluate(map->view(), QStringLiteral(
                "new Promise(function (r) { requestAnimationFrame(function () { setTimeout(r, 0); }); })"));
            QCoreApplication::processEvents();
            tool.grab();
        });
        std::printf("placed=%d open_ms=%.0f map_open_ms=%.0f map_ratio=%.2f\n", cameras, withoutMap, withMap,
                    withMap / withoutMap);
        std::fflush(stdout);
    }
}

int main(int argc, char **argv)
{
    // The map page's web engine, as the test suites run it, with every map
    // source off: nothing is fetched.
    QTemporaryDir config;
    QDir(config.path()).mkpath(QStringLiteral("Quorvel"));
    QFile sources(config.filePath(QStringLiteral("Quorvel/MapSources.ini")));
    if (!sources.open(QIODevice::WriteOnly) || sources.write("[MapSources]\nstreetTiles=\nsatelliteTiles=\ngeocoder=\n") <= 0)
        qFatal("no map sources");
    sources.close();
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QT_QUICK_BACKEND", "software");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    if (app.arguments().value(1) == QLatin1String("memory"))
        return memoryFigure(app.arguments().mid(2));
    // "clicks": only the figures of picking, adding and deleting.
    if (app.arguments().contains(QStringLiteral("clicks"))) {
        cameraListFigures();
        return 0;
    }
    QTemporaryDir folder;
    // "mapopen": only the opens with and without the map page.
    if (app.arguments().contains(QStringLiteral("mapopen"))) {
        mapOpenFigures(folder.path());
        return 0;
    }
    const QString path = folder.filePath(QStringLiteral("bench.vxp"));
    const QVector<CameraAndLensGroup> groups = ProjectGroups::groups(100);
    const MapInformationStruct mapState;

    const double save = medianMilliseconds(31, [&] { writeProject(groups, path); });
    const double open = medianMilliseconds(31, [&] {
        korrin::GenericDS document;
        if (!document.loadXML(path) || !ProjectFile::isProjectDocument(document)
            || ProjectFile::read(document).groups.size() != 100)
            qFatal("the project did not read back");
    });
    std::printf("save, 100 cameras:          %.2f ms (median)\n", save);
    std::printf("open, 100 cameras:          %.2f ms (median)\n", open);
    std::printf("save + open:                %.2f ms\n", save + open);

    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty()) {
        std::printf("xmllint is not installed: no anchor\n");
    } else {
        const double lint = medianMilliseconds(11, [&] {
            QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
        });
        std::printf("xmllint --noout, same file: %.2f ms (median, a process start included)\n", lint);
        std::printf("ratio (save + open) / xmllint: %.2f\n", (save + open) / lint);
    }

    printFreshProcessLine({QStringLiteral("held"), folder.path()});
    for (int cameras : {100, 1000, 10000})
        fileFigures(cameras, folder.filePath(QStringLiteral("file-%1.vxp").arg(cameras)), cameras >= 10000 ? 5 : 21);
    mainWindowFigures(folder.path());
    cameraListFigures();
    mapOpenFigures(folder.path());
    return 0;
}
