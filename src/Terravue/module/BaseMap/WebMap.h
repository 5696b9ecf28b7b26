#pragma once

// What the Baidu and Google maps share: the view showing the page, the web
// channel the page answers through, the page calls and the map state the
// page's callbacks fill. The two providers differ only in the hooks below.

#include "BaseMap.h"
#include "PageCallQueue.h"

#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

class MapPageBridge;
class MapPageLife;
class QTimer;
class QWebChannel;
class QWebEngineView;

class WebMap : public BaseMap
{
    Q_OBJECT
public:
    // How long a waited page call waits for a page that says nothing.
    static constexpr int WaitTimeoutMs = 1000;
    // How long it waits at most for a page that is still answering a read.
    static constexpr int LongestWaitMs = 10 * WaitTimeoutMs;

    ~WebMap() override;

    void searchAddress(const QString &address) override;
    float metersPerPixel() override;
    void addCamera(const QString &id, const QString &groupNo, const QString &viewWidth,
                   const QString &viewDepth, const QString &centerX, const QString &centerY,
                   const QString &rotationAngle, const int &viewShape, const int &addMode) override;
    void deleteCamera(const QString &id) override;
    void changeCameraParam(const QString &id, const QString &viewWidth, const QString &viewDepth,
                           int viewShape, bool recreate) override;
    bool refreshMapInfo() override;
    void clearCameras() override;
    bool isSaved() override;
    void setIsSaved(bool saved) override;
    void setMapInfo(const MapInformationStruct &info) override;
    void addRotation(const QString &id) override;
    MapInformationStruct mapInfoStruct() override;
    void reduceRotation(const QString &id) override;
    void findCamera(const QString &id) override;
    bool isLoaded() override;

    // Hides the page's own buttons, scale and messages (not the map's
    // credits), for a picture of the map alone; shows them again with true.
    void setPageControlsShown(bool shown);

    // Camera records filled by the last read of the page.
    int cameraCount() const { return m_mapInfo.cameraMapInfos.size(); }
    int zoom() const { return m_zoom; }
    // Page calls kept until the page has loaded.
    int callsBeforeLoad() const { return m_callsBeforeLoad.scriptCount(); }
    QWebEngineView *view() const { return m_view; }
    // Makes the page and starts loading it now, rather than once the window
    // has shown its first frame; the view has no page of its own before.
    void startPage();
    // Waited calls that ran their wait (a nested event loop) so far.
    int waitsRun() const { return m_waitsRun; }
    // Loads of the page after it was lost, so far.
    int reloads() const;

public slots:
    // Called by the page over the web channel.
    void onGetZoom(QString zoom);
    void onGetCameraID(QString cameraID);
    void onGetMapInfo(QString mapType, QString mapCenterLng, QString mapCenterLat);
    void onGetTriangleCameraViewInfo(QString id, QString cameraCenterLng, QString cameraCenterLat,
                                     QString rotate);
    void onGetCircleCameraViewInfo(QString id, QString cameraCenterLng, QString cameraCenterLat);
    // Every camera's record of a read in one text (see PageBatch).
    void onGetCameraViewInfoBatch(QString records);
    void onMapChanged();
    // Result of each page load.
    void onSetFlag(bool ok);

protected:
    explicit WebMap(QWidget *parent = nullptr);

    // Provider hooks.
    virtual QString providerCode() const = 0;                // "0" Baidu, "1" Google
    virtual QString searchFunction() const = 0;
    virtual float metersPerPixelAt(int zoom) const = 0;
    // How setMapInfo's arguments reach the page.
    virtual void sendMapInfo(const QStringList &arguments) = 0;

    // Builds the view and the channel, publishing this map under objectName.
    void initUi(const QString &objectName);
    // The page of the program folder's "MapHtml/" folder as a local-file URL.
    static QString pageUrl(const QString &pageFile);
    // Loads the map page into the view once the page is made; the view shows nothing else.
    void loadUrl(const QString &url);

    // Calls the page function. Before the page has loaded, calls are kept
    // and sent in order once it has: a page that is still loading has none
    // of its functions yet. Only what the page then needs is kept.
    void runJavaScript(const QString &function, const QStringList &arguments = QStringList());
    // Calls the page function and waits for its result, until the page has
    // said nothing for WaitTimeoutMs (while a read's reports keep coming, up
    // to LongestWaitMs). True when the result came in time; before the page has loaded the call
    // is kept like any other and false is returned at once. Touches no member after the wait,
    // so the map may be destroyed meanwhile; callers check a QPointer.
    // onResult runs whenever the result arrives, also after the wait.
    bool runJavaScriptAndWait(const QString &function, const QStringList &arguments = QStringList(),
                              const std::function<void()> &onResult = std::function<void()>());

    void showEvent(QShowEvent *event) override;

    QWebEngineView *m_view = nullptr;
    QPointer<QWebChannel> m_channel;
    // What the page is given to call on the channel.
    QPointer<MapPageBridge> m_bridge;

private slots:
    // Reads the map state without waiting for the page, so that a page that
    // is lost later is drawn again as the user left it.
    void readStateQuietly();

private:
    // Makes the call on the loaded page; imports of an open wait for the
    // next call or the event loop and go together (sendImports).
    void sendCall(const QString &function, const QStringList &arguments);
    void sendImports();
    // A report of the running read came in: the page is answering.
    void heardReport();
    void sendIconsOnce();
    bool acceptsMapReport() const;
    bool acceptsChangeReport() const;
    // A camera the page reported outside a read: the user moved or turned it.
    void reportCameraChange(const QString &id, const QString &centerLng, const QString &centerLat,
                            const QString &rotation, const QString &viewShape);
    // The program replaces what the page shows (a clear, a delete): returns
    // the new content number.
    int replaceContent();
    // The result callback of a content change: the page has reached it.
    std::function<void(const QVariant &)> pageReached(int content);
    // Marks a read of the page as outstanding and as the one taking the
    // page's reports; returns its serial.
    int startRead();
    // A new camera record with its id and centre filled in; nothing outside
    // a read or beyond the capacity.
    CameraMapInfo *nextCameraRecord(const QString &id, const QString &centerLng,
                                    const QString &centerLat);
    MapInformationStruct emptyMapInfo() const;
    // The page has loaded: sends the kept calls.
    void takeLoadedPage();
    // Whatever was sent is gone with the document.
    void losePage();

    MapPageLife *m_life = nullptr;

    int m_zoom = 17;
    bool m_iconPending = true;
    // Imports made since the last call, as importCameras records.
    QVector<QStringList> m_importBatch;
    // Reports of reads taken so far; shared with the waits, which outlive no map.
    QSharedPointer<int> m_reportsHeard = QSharedPointer<int>::create(0);
    // The running read's batch of cameras was refused: the read failed.
    bool m_readRefused = false;
    PageCallQueue m_callsBeforeLoad;
    MapInformationStruct m_mapInfo;
    bool m_isSaved = true;
    int m_waitsRun = 0;
    QTimer *m_quietReadTimer = nullptr;

    // Reads of the page whose script result has not come back yet. The page
    // answers each read with its callbacks before the result, so callbacks
    // belong to the running read only when no earlier read is outstanding.
    // Shared with the result callbacks, which may come after this map is gone.
    QSharedPointer<QSet<int>> m_pendingReads = QSharedPointer<QSet<int>>::create();
    int m_lastReadSerial = 0;
    int m_collectingSerial = 0;  // the read whose wait is running, 0 for none
    int m_collectingContent = 0;
    bool m_mapInfoReported = false;
    // Waited calls whose wait is running now; shared with the waits, which
    // may end after this map is gone.
    QSharedPointer<int> m_waitsRunning = QSharedPointer<int>::create(0);

    // The content number: raised each time the program replaces what the
    // page shows, so that nothing sent for what was shown before (a read,
    // a report of the page's) reaches what is shown now.
    int m_content = 0;
    // The content number the page has answered up to.
    int m_pageContent = 0;
};
