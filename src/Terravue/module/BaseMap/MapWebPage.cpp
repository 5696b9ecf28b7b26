#include "MapWebPage.h"

#include "MapSources.h"

#include <QStandardPaths>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

MapWebPage::MapWebPage(QObject *parent)
    : QWebEnginePage(mapProfile(), parent)
{
    // The pages read their sources from this object before their own scripts run.
    QWebEngineScript settings;
    settings.setName(QStringLiteral("quorvelMapSettings"));
    settings.setInjectionPoint(QWebEngineScript::DocumentCreation);
    settings.setWorldId(QWebEngineScript::MainWorld);
    settings.setSourceCode(QStringLiteral("window.quorvelMapSettings = %1;")
                               .arg(MapSources::load().pageSettings()));
    scripts().insert(settings);
    // The pages are local files that ask the geocoder over HTTP; they run
    // only their own scripts and take every answer as data.
    QWebEnginePage::settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
}

QString MapWebPage::userAgent()
{
    return QStringLiteral("Quorvel/" QUORVEL_VERSION);
}

QWebEngineProfile *MapWebPage::mapProfile()
{
    // Made once and kept for the whole run, like the web engine's default
    // profile: pages of it may live until the very end.
    static QWebEngineProfile *profile = [] {
        auto *made = new QWebEngineProfile(QStringLiteral("QuorvelMap"));
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                               + QStringLiteral("/Quorvel/map");
        made->setCachePath(folder);
        made->setPersistentStoragePath(folder + QStringLiteral("/storage"));
        made->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
        made->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        made->setHttpUserAgent(userAgent());
        return made;
    }();
    return profile;
}

void MapWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                          int lineNumber, const QString &sourceId)
{
    emit consoleMessage(static_cast<int>(level), message, lineNumber, sourceId);
    QWebEnginePage::javaScriptConsoleMessage(level, message, lineNumber, sourceId);
}
