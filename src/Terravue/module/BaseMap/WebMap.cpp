#include "WebMap.h"

#include "MapPageBridge.h"
#include "MapScript.h"
#include "MapWebPage.h"
#include "PageBatch.h"
#include "MorvaneFunctions.h"
#include "QuorvelDebug.h"

#include <QChildEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QSharedPointer>
#include <QTimer>
#include <QUrl>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>

#include <functional>
#include <utility>

namespace {

// How long the page waits for the window's first frame at most.
constexpr int kLatestPageStartMs = 1000;
// A lost page is loaded again after this, longer after each failure, and
// given up after so many failures in a row (a page file that is gone).
constexpr int kFirstReloadDelayMs = 100;
constexpr int kLatestReloadDelayMs = 5000;
constexpr int kMostFailedReloads = 8;
// The map state is read this long after the user's last change of the map.
constexpr int kQuietReadDelayMs = 1000;

// The mark each loaded map document carries.
QString documentMark(int serial)
{
    return QStringLiteral("window.quorvelMapDocument = %1").arg(serial);
}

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
    m_closing = true;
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
    m_reloadTimer = new QTimer(this);
    m_reloadTimer->setSingleShot(true);
    connect(m_reloadTimer, &QTimer::timeout, this, &WebMap::reloadLostPage);
    m_quietReadTimer = new QTimer(this);
    m_quietReadTimer->setSingleShot(true);
    m_quietReadTimer->setInterval(kQuietReadDelayMs);
    connect(m_quietReadTimer, &QTimer::timeout, this, &WebMap::readStateQuietly);
    // Calls to the page wait for its load as before; until then they are kept.
    QTimer::singleShot(0, this, &WebMap::startPageAfterFirstFrame);
}

// The window this map is in, once the program has shown it; the map itself
// when it stands alone or its window is not shown (then nothing waits).
void WebMap::startPageAfterFirstFrame()
{
    QWidget *top = window();
    QWindow *shown = top->isVisible() ? top->windowHandle() : nullptr;
    if (!shown || shown->isExposed()) {
        startPage();
        return;
    }
    m_watchedWindow = shown;
    shown->installEventFilter(this);
    // A window started minimised, say, is not shown for a while: the page
    // does not wait for it.
    QTimer::singleShot(kLatestPageStartMs, this, &WebMap::startPage);
}

bool WebMap::eventFilter(QObject *watched, QEvent *event)
{
    const bool dragEvent = event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove
                           || event->type() == QEvent::Drop;
    // The view and the engine's widget inside it refuse drags and drops.
    if (dragEvent && (watched == m_view || watched->parent() == m_view)) {
        event->ignore();
        return true;
    }
    if (watched == m_view) {
        // The engine's own widget inside the view takes the events first:
        // it gets the same treatment.
        if (event->type() == QEvent::ChildAdded) {
            if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child())) {
                child->setAcceptDrops(false);
                child->installEventFilter(this);
            }
        }
        return BaseMap::eventFilter(watched, event);
    }
    if (watched == m_watchedWindow && event->type() == QEvent::Expose && m_watchedWindow->isExposed()) {
        m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = nullptr;
        // The window paints its first frame as it handles this event: the
        // page starts right after.
        QTimer::singleShot(0, this, &WebMap::startPage);
    }
    return BaseMap::eventFilter(watched, event);
}

void WebMap::startPage()
{
    if (m_pageStarted)
        return;
    m_pageStarted = true;
    if (m_watchedWindow) {
        m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = nullptr;
    }
    auto *page = new MapWebPage(m_view);
    m_view->setPage(page);
    page->setWebChannel(m_channel);
    connect(page, &QWebEnginePage::renderProcessTerminated, this, &WebMap::onRenderProcessTerminated);
    // Something dropped on the map is no input of the program's: the view
    // takes no drops, so the page cannot be taken away by one.
    m_view->setAcceptDrops(false);
    m_view->installEventFilter(this);
    for (QWidget *child : m_view->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        child->setAcceptDrops(false);
        child->installEventFilter(this);
    }
    loadPage();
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
    if (url.isEmpty())
        return;
    m_pageUrl = url;
    if (m_pageStarted)
        loadPage();
}

void WebMap::loadPage()
{
    if (m_pageUrl.isEmpty())
        return;
    const QUrl url(m_pageUrl, QUrl::StrictMode);
    static_cast<MapWebPage *>(m_view->page())->setMapUrl(url);
    m_view->load(url);
}

void WebMap::runJavaScript(const QString &function, const QStringList &arguments)
{
    if (!m_isLoaded) {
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
        if (m_importBatch.size() >= MapInformationStruct::CameraCapacity)
            sendImports();
        return;
    }
    sendImports();
    m_view->page()->runJavaScript(MapScript::callExpression(function, arguments));
}

void WebMap::sendImports()
{
    if (m_importBatch.isEmpty() || !m_isLoaded)
        return;
    const QVector<QStringList> batch = std::exchange(m_importBatch, {});
    m_view->page()->runJavaScript(
        MapScript::callExpression(QStringLiteral("importCameras"), {PageBatch::jsonArray(batch)}));
}

bool WebMap::runJavaScriptAndWait(const QString &function, const QStringList &arguments,
                                  const std::function<void()> &onResult)
{
    if (!m_isLoaded) {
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
    call->loop.exec(QEventLoop::AllEvents);
    return call->answered;
}

void WebMap::showEvent(QShowEvent *event)
{
    adjustSize();
    BaseMap::showEvent(event);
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
    runJavaScript(QStringLiteral("deleteCamera"), {id});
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
    if (!m_isLoaded)
        return false;

    const int outerSerial = m_collectingSerial;
    const int serial = startRead();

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
    return answered && m_mapInfoReported && !m_readRefused;
}

int WebMap::startRead()
{
    const int serial = ++m_lastReadSerial;
    m_pendingReads->insert(serial);
    m_collectingSerial = serial;
    return serial;
}

void WebMap::readStateQuietly()
{
    if (!m_isLoaded)
        return;
    // Never within another read: it would take that read's reports.
    if (!m_pendingReads->isEmpty()) {
        m_quietReadTimer->start();
        return;
    }
    m_mapInfo = emptyMapInfo();
    m_mapInfoReported = false;
    m_readRefused = false;
    sendImports();
    const int serial = startRead();
    QPointer<WebMap> self(this);
    m_view->page()->runJavaScript(
        MapScript::callExpression(QStringLiteral("getMapAndCameraInfoBatch")),
        [self, pending = m_pendingReads, serial](const QVariant &) {
            pending->remove(serial);
            if (!self || self->m_closing || self->m_collectingSerial != serial)
                return;
            self->m_collectingSerial = 0;
            // A read started since has taken the state over.
            if (self->m_lastReadSerial == serial && self->m_isLoaded && self->m_mapInfoReported
                && !self->m_readRefused)
                emit self->signalMapStateRead();
        });
}

void WebMap::clearCameras()
{
    runJavaScriptAndWait(QStringLiteral("clearCameras"));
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
    return m_isLoaded;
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
           && m_pendingReads->contains(m_collectingSerial);
}

void WebMap::onGetMapInfo(QString mapType, QString mapCenterLng, QString mapCenterLat)
{
    if (!acceptsMapReport()) {
        qCDebug(quorvelDebug) << "map report outside a read dropped";
        return;
    }
    m_mapInfo.zoomLevel = QString::number(m_zoom);
    m_mapInfo.mapType = providerCode();
    m_mapInfo.showMode = mapType;
    m_mapInfo.centerPointX = mapCenterLng;
    m_mapInfo.centerPointY = mapCenterLat;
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
    if (!acceptsMapReport()) {
        qCDebug(quorvelDebug) << "camera report outside a read dropped:" << id;
        return nullptr;
    }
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

void WebMap::onGetTriangleCameraViewInfo(QString id, QString cameraCenterLng,
                                         QString cameraCenterLat, QString rotate)
{
    CameraMapInfo *record = nextCameraRecord(id, cameraCenterLng, cameraCenterLat);
    if (!record)
        return;
    record->viewShape = QStringLiteral("0");
    record->rotationAngle = rotate;
}

void WebMap::onGetCircleCameraViewInfo(QString id, QString cameraCenterLng, QString cameraCenterLat)
{
    CameraMapInfo *record = nextCameraRecord(id, cameraCenterLng, cameraCenterLat);
    if (!record)
        return;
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
    qCDebug(quorvelDebug) << "ZQ: map page loaded" << ok;
    const bool showsMap = ok && static_cast<MapWebPage *>(m_view->page())->isMapUrl(m_view->url());
    if (m_isLoaded) {
        // A load that failed may have been a refused navigation, which
        // leaves the map as it was; a load that succeeded was the page
        // loading itself anew (a reload), which leaves it empty.
        checkDocument(showsMap);
        return;
    }
    if (!showsMap) {
        emit signalMapComplete(false);
        scheduleReload();
        return;
    }
    takeLoadedPage();
    emit signalMapComplete(true);
}

void WebMap::takeLoadedPage()
{
    // Reads sent to a page that was replaced may never be answered; they
    // must not keep later reads from taking the new page's reports.
    m_pendingReads->clear();
    m_isLoaded = true;
    m_failedReloads = 0;
    QWebEnginePage *page = m_view->page();
    page->runJavaScript(documentMark(++m_documentSerial));
    const QVector<QStringList> calls = m_callsBeforeLoad.takeCalls();
    for (QStringList call : calls) {
        const QString function = call.takeFirst();
        sendCall(function, call);
    }
    sendImports();
}

void WebMap::checkDocument(bool loadedAnew)
{
    const int check = ++m_documentCheck;
    const int serial = m_documentSerial;
    QPointer<WebMap> self(this);
    m_view->page()->runJavaScript(
        QStringLiteral("window.quorvelMapDocument === %1").arg(serial),
        [self, check, serial, loadedAnew](const QVariant &ours) {
            if (!self || self->m_closing || check != self->m_documentCheck || !self->m_isLoaded
                || serial != self->m_documentSerial || ours.toBool())
                return;
            qCDebug(quorvelDebug) << "map page lost: it loaded anew" << loadedAnew;
            self->losePage();
            if (loadedAnew) {
                // The new document is the map page, loaded: draw on it.
                self->takeLoadedPage();
                emit self->signalMapComplete(true);
            } else {
                self->scheduleReload();
            }
        });
}

void WebMap::onRenderProcessTerminated()
{
    if (m_closing)
        return;
    qCDebug(quorvelDebug) << "map page lost: its renderer ended";
    if (m_isLoaded)
        losePage();
    scheduleReload();
}

void WebMap::losePage()
{
    // Whatever was sent is gone with the document: the map is drawn again
    // from what the program knows, into the calls kept for the next load.
    m_isLoaded = false;
    m_pendingReads->clear();
    m_importBatch.clear();
    m_callsBeforeLoad = PageCallQueue();
    m_iconPending = true;
    emit signalMapLost();
}

void WebMap::scheduleReload()
{
    // One load at a time: a second would abort the first, whose failure
    // would start another.
    if (m_closing || !m_pageStarted || m_reloadTimer->isActive())
        return;
    if (m_failedReloads >= kMostFailedReloads) {
        qCWarning(quorvelDebug) << "the map page could not be loaded:" << m_pageUrl;
        return;
    }
    m_reloadTimer->start(qMin(kLatestReloadDelayMs, kFirstReloadDelayMs << m_failedReloads));
    ++m_failedReloads;
}

void WebMap::reloadLostPage()
{
    if (m_closing || m_isLoaded)
        return;
    ++m_reloads;
    loadPage();
}
