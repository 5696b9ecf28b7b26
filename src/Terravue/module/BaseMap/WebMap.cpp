#include "WebMap.h"

#include "MapPageBridge.h"
#include "MapPageLife.h"
#include "MapScript.h"
#include "MorvaneFunctions.h"
#include "PageBatch.h"
#include "QuorvelDebug.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QSharedPointer>
#include <QTimer>
#include <QUrl>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>
#include <utility>

namespace {

// Imports go to the page in batches of this many: few calls, and the page
// places the first cameras of a large open while the program sends the rest.
constexpr int kImportBatchRecords = 1000;
// The map state is read this long after the user's last change of the map.
constexpr int kQuietReadDelayMs = 1000;

// One waited call: the loop it runs and whether the page's result ended it.
struct PendingCall
{
    QEventLoop loop;
    bool answered = false;
};

} // namespace

WebMap::WebMap(QWidget *parent)
    : BaseMap(parent)
{
}

WebMap::~WebMap()
{
    // The page runs its outstanding result callbacks when it goes: let it go
    // while this map is still whole, and not loaded again as it ends.
    if (m_life)
        m_life->close();
    delete m_view;
    m_view = nullptr;
}

void WebMap::initUi(const QString &objectName)
{
    m_view = new QWebEngineView(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    m_channel = new QWebChannel(this);
    m_bridge = new MapPageBridge(this);
    m_channel->registerObject(objectName, m_bridge);
    m_mapInfo = emptyMapInfo();
    m_life = new MapPageLife(this, m_view, m_channel);
    connect(m_life, &MapPageLife::loaded, this, &WebMap::takeLoadedPage);
    connect(m_life, &MapPageLife::loadFailed, this, [this] { emit signalMapComplete(false); });
    connect(m_life, &MapPageLife::lost, this, &WebMap::losePage);
    m_quietReadTimer = new QTimer(this);
    m_quietReadTimer->setSingleShot(true);
    m_quietReadTimer->setInterval(kQuietReadDelayMs);
    connect(m_quietReadTimer, &QTimer::timeout, this, &WebMap::readStateQuietly);
    // Calls to the page wait for its load as before; until then they are kept.
    QTimer::singleShot(0, m_life, &MapPageLife::startAfterFirstFrame);
}

void WebMap::startPage()
{
    m_life->startPage();
}

int WebMap::reloads() const
{
    return m_life->reloads();
}

QString WebMap::pageUrl(const QString &pageFile)
{
    // A local-file URL built from the path, so folders with spaces, '#', '%'
    // or non-ASCII names still name the file.
    return QUrl::fromLocalFile(korrin::GetTargetPath() + QStringLiteral("MapHtml/") + pageFile)
        .toString(QUrl::FullyEncoded);
}

void WebMap::loadUrl(const QString &url)
{
    m_life->setUrl(url);
}

void WebMap::runJavaScript(const QString &function, const QStringList &arguments)
{
    if (!m_life->isLoaded()) {
        m_callsBeforeLoad.add(function, arguments);
        return;
    }
    sendCall(function, arguments);
}

// An open places every camera with a call of its own: on a large site the
// page calls, not the page's work, took most of the open. They go to the
// page as one importCameras call instead; any other call sends them first,
// so the page still sees every call in the order it was made.
void WebMap::sendCall(const QString &function, const QStringList &arguments)
{
    if (PageBatch::isImport(function)) {
        if (m_importBatch.isEmpty())
            QTimer::singleShot(0, this, &WebMap::sendImports);
        m_importBatch << PageBatch::importRecord(function, arguments);
        if (m_importBatch.size() >= kImportBatchRecords)
            sendImports();
        return;
    }
    sendImports();
    m_view->page()->runJavaScript(MapScript::callExpression(function, arguments));
}

void WebMap::sendImports()
{
    if (m_importBatch.isEmpty() || !m_life->isLoaded())
        return;
    const QVector<QStringList> batch = std::exchange(m_importBatch, {});
    m_view->page()->runJavaScript(
        MapScript::callExpression(QStringLiteral("importCameras"), {PageBatch::jsonArray(batch)}));
}

bool WebMap::runJavaScriptAndWait(const QString &function, const QStringList &arguments,
                                  const std::function<void()> &onResult)
{
    if (!m_life->isLoaded()) {
        runJavaScript(function, arguments);
        return false;
    }
    sendImports();
    const QString script = MapScript::callExpression(function, arguments);
    // The call is shared with the result callback, which may come after the
    // wait has ended or after this map is gone.
    const auto call = QSharedPointer<PendingCall>::create();
    // A page that says nothing ends the wait after WaitTimeoutMs; one whose
    // reports are still coming in (a large site on a busy machine) is given
    // the time it takes, within LongestWaitMs.
    QTimer silence;
    silence.setSingleShot(true);
    silence.setTimerType(Qt::PreciseTimer);  // a coarse one may end the wait early
    QElapsedTimer waited;
    waited.start();
    int heard = *m_reportsHeard;
    connect(&silence, &QTimer::timeout, &call->loop,
            [&silence, &waited, &heard, reports = m_reportsHeard, loop = &call->loop] {
                if (*reports != heard && waited.elapsed() + WaitTimeoutMs <= LongestWaitMs) {
                    heard = *reports;
                    silence.start(WaitTimeoutMs);
                    return;
                }
                loop->quit();
            });
    silence.start(WaitTimeoutMs);
    m_view->page()->runJavaScript(script, [call, onResult](const QVariant &) {
        if (onResult)
            onResult();
        if (!call->loop.isRunning())
            return;
        call->answered = true;
        call->loop.quit();
    });
    ++m_waitsRun;
    const QSharedPointer<int> waiting = m_waitsRunning;
    ++*waiting;
    call->loop.exec(QEventLoop::AllEvents);
    --*waiting;
    return call->answered;
}

void WebMap::showEvent(QShowEvent *event)
{
    adjustSize();
    BaseMap::showEvent(event);
    // The user looks at the map: a page that is away is loaded at once.
    m_life->retryNow();
    qCDebug(quorvelDebug) << "ZQ: map page shown";
}

MapInformationStruct WebMap::emptyMapInfo() const
{
    // The default record, but naming this map's own provider: a page that
    // does not answer must not have its state saved as the other provider.
    MapInformationStruct info;
    info.mapType = providerCode();
    return info;
}

void WebMap::searchAddress(const QString &address)
{
    runJavaScript(searchFunction(), {address});
}

float WebMap::metersPerPixel()
{
    return metersPerPixelAt(m_zoom);
}

void WebMap::sendIconsOnce()
{
    if (!m_iconPending)
        return;
    const QString folder = korrin::GetTargetPath() + QStringLiteral("MapIcon/");
    QStringList icons;
    for (const char *name : {"CARAMA.png", "rotate.png", "CARAMA_hor.png", "circle_camera.png",
                             "circle_camera_hor.png", "search.png"})
        icons << folder + QLatin1String(name);
    runJavaScript(QStringLiteral("setIcon"), icons);
    m_iconPending = false;
}

void WebMap::addCamera(const QString &id, const QString &groupNo, const QString &viewWidth,
                       const QString &viewDepth, const QString &centerX, const QString &centerY,
                       const QString &rotationAngle, const int &viewShape, const int &addMode)
{
    sendIconsOnce();
    const float scale = metersPerPixel();
    const QString width = MapScript::pixelText(viewWidth, scale);
    const QString depth = MapScript::pixelText(viewDepth, scale);

    QString function;
    QStringList arguments;
    if (viewShape == 0) {
        function = addMode == 0 ? QStringLiteral("addCamera") : QStringLiteral("importCamera");
        arguments = QStringList{id, groupNo, width, depth, centerX, centerY, rotationAngle};
    } else if (viewShape == 1) {
        function = addMode == 0 ? QStringLiteral("addCircleViewCamera")
                                : QStringLiteral("importCircleCamera");
        arguments = QStringList{id, groupNo, centerX, centerY, depth};
    }
    if (function.isEmpty() || (addMode != 0 && addMode != 1))
        return;
    runJavaScript(function, arguments);
}

void WebMap::deleteCamera(const QString &id)
{
    const int content = replaceContent();
    if (!m_life->isLoaded()) {
        runJavaScript(QStringLiteral("deleteCamera"), {id});
        return;
    }
    sendImports();
    m_view->page()->runJavaScript(MapScript::callExpression(QStringLiteral("deleteCamera"), {id}),
                                  pageReached(content));
}

int WebMap::replaceContent()
{
    // Reads out now were made for what the page showed before.
    m_collectingSerial = 0;
    return ++m_content;
}

std::function<void(const QVariant &)> WebMap::pageReached(int content)
{
    QPointer<WebMap> self(this);
    return [self, content](const QVariant &) {
        if (self && content > self->m_pageContent)
            self->m_pageContent = content;
    };
}

void WebMap::changeCameraParam(const QString &id, const QString &viewWidth,
                               const QString &viewDepth, int viewShape, bool recreate)
{
    const float scale = metersPerPixel();
    const QString width = MapScript::pixelText(viewWidth, scale);
    const QString depth = MapScript::pixelText(viewDepth, scale);
    if (viewShape == 0) {
        const QString function = recreate ? QStringLiteral("deleteAndCreatNewCustomItem")
                                          : QStringLiteral("cameraParamChanged");
        runJavaScript(function, {id, width, depth});
    } else if (viewShape == 1) {
        const QString function = recreate ? QStringLiteral("deleteAndCreatNewCircleItem")
                                          : QStringLiteral("circleCameraParamChanged");
        runJavaScript(function, {id, depth});
    }
}

bool WebMap::refreshMapInfo()
{
    m_mapInfo = emptyMapInfo();
    m_mapInfoReported = false;
    m_readRefused = false;
    // A page that has not loaded has nothing to tell, now or later.
    if (!m_life->isLoaded())
        return false;

    const int outerSerial = m_collectingSerial;
    const int serial = startRead();
    const int content = m_content;

    // Every result of a read, a late one too, marks that read answered, so
    // that the callbacks of later reads are taken again.
    QPointer<WebMap> self(this);
    // Every camera in one answer: one channel message per camera took
    // longer than a wait on a busy machine.
    const bool answered = runJavaScriptAndWait(
        QStringLiteral("getMapAndCameraInfoBatch"), QStringList(),
        [pending = m_pendingReads, serial] { pending->remove(serial); });
    if (!self)
        return false;
    // An outer read that has been answered meanwhile takes no more reports.
    m_collectingSerial = m_pendingReads->contains(outerSerial) ? outerSerial : 0;
    // What the program showed when the read began has been replaced since:
    // the answer tells nothing of what is shown now.
    if (content != m_content)
        return false;
    return answered && m_mapInfoReported && !m_readRefused;
}

int WebMap::startRead()
{
    const int serial = ++m_lastReadSerial;
    m_pendingReads->insert(serial);
    m_collectingSerial = serial;
    m_collectingContent = m_content;
    return serial;
}

void WebMap::readStateQuietly()
{
    if (!m_life->isLoaded())
        return;
    // Never within another read, which it would take the reports of, nor
    // within a waited call: an open waits for the page between clearing it
    // and showing the opened view, and a read then would see neither.
    if (!m_pendingReads->isEmpty() || *m_waitsRunning > 0) {
        m_quietReadTimer->start();
        return;
    }
    m_mapInfo = emptyMapInfo();
    m_mapInfoReported = false;
    m_readRefused = false;
    sendImports();
    const int serial = startRead();
    const int content = m_content;
    QPointer<WebMap> self(this);
    m_view->page()->runJavaScript(
        MapScript::callExpression(QStringLiteral("getMapAndCameraInfoBatch")),
        [self, pending = m_pendingReads, serial, content](const QVariant &) {
            pending->remove(serial);
            if (!self || self->m_life->isClosing() || self->m_collectingSerial != serial
                || self->m_content != content)
                return;
            self->m_collectingSerial = 0;
            // A read started since has taken the state over.
            if (self->m_lastReadSerial == serial && self->m_life->isLoaded() && self->m_mapInfoReported
                && !self->m_readRefused)
                emit self->signalMapStateRead();
        });
}

void WebMap::clearCameras()
{
    const int content = replaceContent();
    const auto reached = pageReached(content);
    runJavaScriptAndWait(QStringLiteral("clearCameras"), QStringList(),
                         [reached] { reached(QVariant()); });
}

bool WebMap::isSaved()
{
    return m_isSaved;
}

void WebMap::setIsSaved(bool saved)
{
    m_isSaved = saved;
}

void WebMap::setMapInfo(const MapInformationStruct &info)
{
    // The page keeps its zoom for a text that is no zoom level and brings
    // any other into its range: sizes are worked out for the zoom it shows.
    m_zoom = MapScript::pageZoom(info.zoomLevel, m_zoom,
                                 [this](int zoom) { return metersPerPixelAt(zoom); });
    sendMapInfo({info.centerPointX, info.centerPointY, info.zoomLevel,
                 MapScript::showModeCode(info.showMode)});
}

void WebMap::addRotation(const QString &id)
{
    runJavaScript(QStringLiteral("modifyRotation"), {id, QStringLiteral("0")});
}

MapInformationStruct WebMap::mapInfoStruct()
{
    return m_mapInfo;
}

void WebMap::reduceRotation(const QString &id)
{
    runJavaScript(QStringLiteral("modifyRotation"), {id, QStringLiteral("1")});
}

void WebMap::findCamera(const QString &id)
{
    runJavaScript(QStringLiteral("findCamera"), {id});
}

void WebMap::setPageControlsShown(bool shown)
{
    runJavaScript(QStringLiteral("showPageControls"),
                  {shown ? QStringLiteral("1") : QStringLiteral("0")});
}

bool WebMap::isLoaded()
{
    return m_life->isLoaded();
}

void WebMap::onGetZoom(QString zoom)
{
    m_zoom = MapScript::decimalInt(zoom);
}

void WebMap::onGetCameraID(QString cameraID)
{
    emit signalSelectedCameraChanged(cameraID);
}

bool WebMap::acceptsMapReport() const
{
    // Only the running read takes reports, and only once every earlier read
    // has been answered: late reports of a read that timed out are dropped.
    return m_collectingSerial != 0 && m_pendingReads->size() == 1
           && m_pendingReads->contains(m_collectingSerial) && m_collectingContent == m_content;
}

bool WebMap::acceptsChangeReport() const
{
    // A report the page made before it reached the program's last clear or
    // delete tells of what was shown before.
    return m_life->isLoaded() && m_pageContent == m_content;
}

void WebMap::onGetMapInfo(QString mapType, QString mapCenterLng, QString mapCenterLat)
{
    // The page tells of the map as it is now, also of a change of the user's as it happens.
    if (acceptsChangeReport())
        emit signalMapViewReported(QString::number(m_zoom), mapType, mapCenterLng, mapCenterLat);
    if (!acceptsMapReport())
        return;
    m_mapInfo.zoomLevel = QString::number(m_zoom);
    m_mapInfo.mapType = providerCode();
    m_mapInfo.showMode = mapType;
    m_mapInfo.centerPointX = mapCenterLng;
    m_mapInfo.centerPointY = mapCenterLat;
    // A read's cameras follow its map report: reports before it told of a
    // change of the user's made before the page ran the read.
    m_mapInfo.cameraMapInfos.clear();
    m_mapInfoReported = true;
    heardReport();
}

void WebMap::heardReport()
{
    ++*m_reportsHeard;
}

CameraMapInfo *WebMap::nextCameraRecord(const QString &id, const QString &centerLng,
                                        const QString &centerLat)
{
    if (!acceptsMapReport() || !m_mapInfoReported)
        return nullptr;
    // No project holds more cameras: a page that reports more is not the program's.
    if (m_mapInfo.cameraMapInfos.size() >= MapInformationStruct::CameraCapacity) {
        qCDebug(quorvelDebug) << "camera report beyond" << MapInformationStruct::CameraCapacity
                 << "cameras not kept:" << id;
        return nullptr;
    }
    heardReport();
    m_mapInfo.cameraMapInfos.append(CameraMapInfo());
    CameraMapInfo *record = &m_mapInfo.cameraMapInfos.last();
    record->id = id;
    record->cameraCenterPointX = centerLng;
    record->cameraCenterPointY = centerLat;
    return record;
}

void WebMap::reportCameraChange(const QString &id, const QString &centerLng,
                                const QString &centerLat, const QString &rotation,
                                const QString &viewShape)
{
    if (acceptsChangeReport())
        emit signalCameraReported(id, centerLng, centerLat, rotation, viewShape);
    else
        qCDebug(quorvelDebug) << "camera report outside a read dropped:" << id;
}

void WebMap::onGetTriangleCameraViewInfo(QString id, QString cameraCenterLng,
                                         QString cameraCenterLat, QString rotate)
{
    CameraMapInfo *record = nextCameraRecord(id, cameraCenterLng, cameraCenterLat);
    if (!record) {
        if (!acceptsMapReport() || !m_mapInfoReported)
            reportCameraChange(id, cameraCenterLng, cameraCenterLat, rotate, QStringLiteral("0"));
        return;
    }
    record->viewShape = QStringLiteral("0");
    record->rotationAngle = rotate;
}

void WebMap::onGetCircleCameraViewInfo(QString id, QString cameraCenterLng, QString cameraCenterLat)
{
    CameraMapInfo *record = nextCameraRecord(id, cameraCenterLng, cameraCenterLat);
    if (!record) {
        // A full-view camera has no turn.
        if (!acceptsMapReport() || !m_mapInfoReported)
            reportCameraChange(id, cameraCenterLng, cameraCenterLat, QStringLiteral("0"),
                               QStringLiteral("1"));
        return;
    }
    record->viewShape = QStringLiteral("1");
}

void WebMap::onGetCameraViewInfoBatch(QString records)
{
    if (!acceptsMapReport()) {
        qCDebug(quorvelDebug) << "camera batch outside a read dropped";
        return;
    }
    heardReport();
    QVector<CameraMapInfo> read;
    if (!PageBatch::cameraRecords(records, &read)) {
        // The read fails, so every position known before is kept.
        qCWarning(quorvelDebug) << "camera batch of the map page refused:" << records.size() << "characters";
        m_readRefused = true;
        return;
    }
    m_mapInfo.cameraMapInfos = read;
}

void WebMap::onMapChanged()
{
    m_isSaved = false;
    m_quietReadTimer->start();
}

void WebMap::onSetFlag(bool ok)
{
    m_life->onLoadFinished(ok);
}

void WebMap::takeLoadedPage()
{
    // Reads sent to a page that was replaced may never be answered; they
    // must not keep later reads from taking the new page's reports.
    m_pendingReads->clear();
    // The new page holds only what the kept calls draw.
    m_pageContent = m_content;
    const QVector<QStringList> calls = m_callsBeforeLoad.takeCalls();
    for (QStringList call : calls) {
        const QString function = call.takeFirst();
        sendCall(function, call);
    }
    sendImports();
    // The page places cameras that came without a place: read them soon.
    m_quietReadTimer->start();
    emit signalMapComplete(true);
}

void WebMap::losePage()
{
    // Whatever was sent is gone with the document: the map is drawn again
    // from what the program knows, into the calls kept for the next load.
    m_pendingReads->clear();
    m_importBatch.clear();
    m_callsBeforeLoad = PageCallQueue();
    m_iconPending = true;
    emit signalMapLost();
}
