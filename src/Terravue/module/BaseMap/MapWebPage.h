#pragma once

// The web page of a map view: it announces the page's console messages, so
// that a fault in a page shows up outside the web engine too, and it never
// leaves the map: a file or link dropped on it, or a link clicked in it,
// would take the map away from the program.

#include <QUrl>
#include <QWebEnginePage>

class MapWebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    // A page of the map profile carrying the map sources in force now.
    explicit MapWebPage(QObject *parent = nullptr);

    // The one profile of the map pages: it names the program to every server
    // ("Quorvel/<version>") and keeps a disk cache in the user's cache folder,
    // so tiles seen once come from the cache as HTTP caching allows.
    static QWebEngineProfile *mapProfile();
    static QString userAgent();

    // The map page, the one document this page may show.
    void setMapUrl(const QUrl &url) { m_mapUrl = url; }
    // True when url names the map page (whatever its fragment).
    bool isMapUrl(const QUrl &url) const;

signals:
    void consoleMessage(int level, const QString &message, int lineNumber, const QString &sourceId);

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceId) override;
    // Refuses every navigation of the page to anything but the map page.
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    // Deletes the profile as the application goes; pages of it must be gone.
    static void deleteMapProfile();

    static QWebEngineProfile *s_profile;
    QUrl m_mapUrl;
};
