#pragma once

// The web page of a map view: it announces the page's console messages, so
// that a fault in a page shows up outside the web engine too.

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

signals:
    void consoleMessage(int level, const QString &message, int lineNumber, const QString &sourceId);

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceId) override;

private:
    // Deletes the profile as the application goes; pages of it must be gone.
    static void deleteMapProfile();

    static QWebEngineProfile *s_profile;
};
