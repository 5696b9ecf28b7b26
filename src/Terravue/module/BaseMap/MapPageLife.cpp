#include "MapPageLife.h"

#include "MapPageNotice.h"
#include "MapWebPage.h"
#include "QuorvelDebug.h"

#include <QChildEvent>
#include <QTimer>
#include <QUrl>
#include <QWebChannel>
#include <QWebEngineView>
#include <QWidget>
#include <QWindow>

namespace {

// How long the page waits for the window's first frame at most.
constexpr int kLatestPageStartMs = 1000;
// A lost page is loaded again after this, longer after each failure up to
// the latest delay, and never given up: a renderer ended as it starts (under
// memory pressure, say) may start the next time.
constexpr int kFirstReloadDelayMs = 100;
constexpr int kLatestReloadDelayMs = 10000;
constexpr int kMostDoublings = 7;

// The mark each loaded map document carries.
QString documentMark(int serial)
{
    return QStringLiteral("window.quorvelMapDocument = %1").arg(serial);
}

} // namespace

MapPageLife::MapPageLife(QWidget *host, QWebEngineView *view, QWebChannel *channel)
    : QObject(host)
    , m_host(host)
    , m_view(view)
    , m_channel(channel)
{
    m_reloadTimer = new QTimer(this);
    m_reloadTimer->setSingleShot(true);
    connect(m_reloadTimer, &QTimer::timeout, this, &MapPageLife::reloadLostPage);
    m_notice = new MapPageNotice(host);
    m_notice->hide();
    connect(m_notice, &MapPageNotice::retryRequested, this, &MapPageLife::retryNow);
    // The notice covers the host whatever its size.
    host->installEventFilter(this);
}

// The window the host is in, once the program has shown it; the host itself
// when it stands alone or its window is not shown (then nothing waits).
void MapPageLife::startAfterFirstFrame()
{
    QWidget *top = m_host->window();
    QWindow *shown = top->isVisible() ? top->windowHandle() : nullptr;
    if (!shown || shown->isExposed()) {
        startPage();
        return;
    }
    m_watchedWindow = shown;
    shown->installEventFilter(this);
    // A window started minimised, say, is not shown for a while: the page
    // does not wait for it.
    QTimer::singleShot(kLatestPageStartMs, this, &MapPageLife::startPage);
}

bool MapPageLife::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host) {
        if (event->type() == QEvent::Resize)
            m_notice->setGeometry(m_host->rect());
        return QObject::eventFilter(watched, event);
    }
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
        return QObject::eventFilter(watched, event);
    }
    if (watched == m_watchedWindow && event->type() == QEvent::Expose && m_watchedWindow->isExposed()) {
        m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = nullptr;
        // The window paints its first frame as it handles this event: the
        // page starts right after.
        QTimer::singleShot(0, this, &MapPageLife::startPage);
    }
    return QObject::eventFilter(watched, event);
}

void MapPageLife::startPage()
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
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            &MapPageLife::onRenderProcessTerminated);
    refuseDrags();
    loadPage();
}

void MapPageLife::refuseDrags()
{
    // Something dropped on the map is no input of the program's: the view
    // takes no drops, so the page cannot be taken away by one.
    m_view->setAcceptDrops(false);
    m_view->installEventFilter(this);
    for (QWidget *child : m_view->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        child->setAcceptDrops(false);
        child->installEventFilter(this);
    }
}

void MapPageLife::setUrl(const QString &url)
{
    if (url.isEmpty())
        return;
    m_pageUrl = url;
    if (m_pageStarted)
        loadPage();
}

void MapPageLife::loadPage()
{
    if (m_pageUrl.isEmpty())
        return;
    const QUrl url(m_pageUrl, QUrl::StrictMode);
    static_cast<MapWebPage *>(m_view->page())->setMapUrl(url);
    m_view->load(url);
}

void MapPageLife::onLoadFinished(bool ok)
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
        showNotice(true);
        emit loadFailed();
        scheduleReload();
        return;
    }
    take();
}

void MapPageLife::take()
{
    m_isLoaded = true;
    m_failedReloads = 0;
    showNotice(false);
    m_view->page()->runJavaScript(documentMark(++m_documentSerial));
    emit loaded();
}

void MapPageLife::checkDocument(bool loadedAnew)
{
    const int check = ++m_documentCheck;
    const int serial = m_documentSerial;
    QPointer<MapPageLife> self(this);
    m_view->page()->runJavaScript(
        QStringLiteral("window.quorvelMapDocument === %1").arg(serial),
        [self, check, serial, loadedAnew](const QVariant &ours) {
            if (!self || self->m_closing || check != self->m_documentCheck || !self->m_isLoaded
                || serial != self->m_documentSerial || ours.toBool())
                return;
            qCDebug(quorvelDebug) << "map page lost: it loaded anew" << loadedAnew;
            self->lose();
            // The new document is the map page, loaded: draw on it.
            if (loadedAnew)
                self->take();
            else
                self->scheduleReload();
        });
}

void MapPageLife::onRenderProcessTerminated()
{
    if (m_closing)
        return;
    qCDebug(quorvelDebug) << "map page lost: its renderer ended";
    if (m_isLoaded)
        lose();
    scheduleReload();
}

void MapPageLife::lose()
{
    m_isLoaded = false;
    showNotice(true);
    emit lost();
}

void MapPageLife::showNotice(bool shown)
{
    if (shown) {
        m_notice->setGeometry(m_host->rect());
        m_notice->raise();
    }
    m_notice->setVisible(shown);
}

void MapPageLife::scheduleReload()
{
    // One load at a time: a second would abort the first, whose failure
    // would start another.
    if (m_closing || !m_pageStarted || m_reloadTimer->isActive())
        return;
    if (m_failedReloads == kMostDoublings)
        qCWarning(quorvelDebug) << "the map page could not be loaded, trying on:" << m_pageUrl;
    m_reloadTimer->start(
        qMin(kLatestReloadDelayMs, kFirstReloadDelayMs << qMin(m_failedReloads, kMostDoublings)));
    ++m_failedReloads;
}

void MapPageLife::retryNow()
{
    // Only between attempts: a load under way is the attempt, and a second
    // would abort it.
    if (m_closing || m_isLoaded || !m_reloadTimer->isActive())
        return;
    m_reloadTimer->stop();
    reloadLostPage();
}

void MapPageLife::reloadLostPage()
{
    if (m_closing || m_isLoaded)
        return;
    ++m_reloads;
    loadPage();
}
