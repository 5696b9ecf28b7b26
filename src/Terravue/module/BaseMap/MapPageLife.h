#pragma once

// The life of a map page in its view: made once the window has shown its
// first frame, loaded, marked as the program's document, found lost (its
// renderer ended, or it loaded anew by itself) and loaded again for as long
// as the program runs, with a notice over the view meanwhile. It keeps
// drags and drops away from the view. What is said to the page is the
// map's business; this only tells it when the page came and went.

#include <QObject>
#include <QPointer>
#include <QString>

class MapPageNotice;
class QTimer;
class QWebChannel;
class QWebEngineView;
class QWidget;
class QWindow;

class MapPageLife : public QObject
{
    Q_OBJECT
public:
    // host is the widget the view sits in; its window's first frame is waited for.
    MapPageLife(QWidget *host, QWebEngineView *view, QWebChannel *channel);

    // Waits for the host window's first frame, then makes the page and loads it.
    void startAfterFirstFrame();
    // Makes the page and starts loading it now.
    void startPage();
    // The page to load; loaded at once when the page has been made.
    void setUrl(const QString &url);
    // The view's load result.
    void onLoadFinished(bool ok);
    // A page that is away is loaded now rather than when its next attempt
    // is due (the user showed the map or asked for it).
    void retryNow();
    // From now on nothing is loaded again: the map is going.
    void close() { m_closing = true; }

    bool isLoaded() const { return m_isLoaded; }
    bool isClosing() const { return m_closing; }
    // The notice over the view while the page is away; hidden otherwise.
    MapPageNotice *notice() const { return m_notice; }
    // Loads of the page after it was lost, so far.
    int reloads() const { return m_reloads; }

signals:
    // The map page has loaded and carries this program's mark.
    void loaded();
    // A first load that did not bring the map page; another is on its way.
    void loadFailed();
    // What was drawn on the page is gone; the page is being loaded again.
    void lost();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadPage();
    void refuseDrags();
    // The page has loaded: marks the document as ours.
    void take();
    // After a load that failed or that the page made by itself: is the
    // document the one the program drew on? Loses it when it is not.
    void checkDocument(bool loadedAnew);
    void lose();
    void onRenderProcessTerminated();
    void scheduleReload();
    void reloadLostPage();
    void showNotice(bool shown);

    QWidget *m_host = nullptr;
    QWebEngineView *m_view = nullptr;
    QPointer<QWebChannel> m_channel;

    // The page and its web engine are made once the window has shown its
    // first frame: starting the engine takes longer than the rest of the
    // program's start. The URL waits meanwhile.
    bool m_pageStarted = false;
    QString m_pageUrl;
    QPointer<QWindow> m_watchedWindow;

    bool m_isLoaded = false;
    bool m_closing = false;
    // Each loaded document is marked with its own number, so that a load
    // that failed (a refused navigation leaves the map as it was) can be told
    // from one that replaced the map.
    int m_documentSerial = 0;
    int m_documentCheck = 0;
    // Loads of a lost page that failed one after the other.
    int m_failedReloads = 0;
    int m_reloads = 0;
    QTimer *m_reloadTimer = nullptr;
    MapPageNotice *m_notice = nullptr;
};
