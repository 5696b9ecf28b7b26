/*
 * Gives WebMap what differs for the Google page: provider code, search function, scale and how the
 * map state is sent.
 */
#include "GoogleMap.h"

#include "MapScript.h"

#include <QWebEngineView>

GoogleMap::GoogleMap(QWidget *parent)
    : WebMap(parent)
{
    initUi(QStringLiteral("GoogleMap"));
    const QString url = pageUrl(QStringLiteral("GoogleMap.html"));
    // The load result is announced by signalMapComplete; not a tested connection.
    connect(m_view, SIGNAL(loadFinished(bool)), this, SLOT(onSetFlag(bool)));
    // Loading starts only after the connection above, so its result cannot be missed.
    loadUrl(url);
}

GoogleMap::~GoogleMap() = default;

QString GoogleMap::providerCode() const
{
    return QStringLiteral("1");
}

QString GoogleMap::searchFunction() const
{
    return QStringLiteral("searchAddress");
}

float GoogleMap::metersPerPixelAt(int zoom) const
{
    return MapScript::googleMetersPerPixel(zoom);
}

void GoogleMap::sendMapInfo(const QStringList &arguments)
{
    // Sent once and waited for; the Baidu map also sends it beforehand without waiting.
    runJavaScriptAndWait(QStringLiteral("setMapInfo"), arguments);
}
