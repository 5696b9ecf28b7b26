#include "MapWebPage.h"

#include "MapSources.h"
#include "QuorvelDebug.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

QWebEngineProfile *MapWebPage::s_profile = nullptr;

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
    // profile: the map's pages live until the main window goes.
    if (!s_profile) {
        s_profile = new QWebEngineProfile(QStringLiteral("QuorvelMap"));
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                               + QStringLiteral("/Quorvel/map");
        s_profile->setCachePath(folder);
        s_profile->setPersistentStoragePath(folder + QStringLiteral("/storage"));
        s_profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
        s_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        s_profile->setHttpUserAgent(userAgent());
        // The application's routines run in the reverse order of their adding:
        // the engine added its shut-down when this profile started it (or
        // earlier), so the profile goes after its pages and before the engine.
        qAddPostRoutine(&MapWebPage::deleteMapProfile);
    }
    return s_profile;
}

void MapWebPage::deleteMapProfile()
{
    delete s_profile;
    s_profile = nullptr;
}

void MapWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                          int lineNumber, const QString &sourceId)
{
    emit consoleMessage(static_cast<int>(level), message, lineNumber, sourceId);
    QWebEnginePage::javaScriptConsoleMessage(level, message, lineNumber, sourceId);
}

bool MapWebPage::isMapUrl(const QUrl &url) const
{
    // Local paths compared decoded: the engine may spell a path's awkward
    // characters otherwise than the program did.
    return url.isLocalFile() && m_mapUrl.isLocalFile() && url.toLocalFile() == m_mapUrl.toLocalFile();
}

bool MapWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // Frames inside the page do not take the map away.
    if (!isMainFrame || isMapUrl(url))
        return true;
    qCDebug(quorvelDebug) << "map page stays: navigation refused" << type << url;
    return false;
}
