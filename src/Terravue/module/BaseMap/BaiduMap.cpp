#include "BaiduMap.h"

#include "MapPageBridge.h"
#include "MapScript.h"
#include "QuorvelDebug.h"

#include <QCloseEvent>
#include <QWebChannel>
#include <QWebEngineView>

BaiduMap::BaiduMap(QWidget *parent)
    : WebMap(parent)
{
    initUi(QStringLiteral("BaiduMap"));
    const QString url = pageUrl(QStringLiteral("BaiduMap.html"));
    // The load result is announced by signalMapComplete; not a tested connection.
    connect(m_view, SIGNAL(loadFinished(bool)), this, SLOT(onSetFlag(bool)));
    loadUrl(url);
    qCDebug(quorvelDebug) << "========loadSuccess";
}

BaiduMap::~BaiduMap()
{
    if (m_channel && m_bridge)
        m_channel->deregisterObject(m_bridge);
}

QString BaiduMap::providerCode() const
{
    return QStringLiteral("0");
}

QString BaiduMap::searchFunction() const
{
    return QStringLiteral("search");
}

float BaiduMap::metersPerPixelAt(int zoom) const
{
    return MapScript::baiduMetersPerPixel(zoom);
}

void BaiduMap::sendMapInfo(const QStringList &arguments)
{
    // The Baidu page is sent the state twice: once at once, then waited.
    runJavaScript(QStringLiteral("setMapInfo"), arguments);
    runJavaScriptAndWait(QStringLiteral("setMapInfo"), arguments);
}

void BaiduMap::closeEvent(QCloseEvent *event)
{
    if (m_channel && m_bridge)
        m_channel->deregisterObject(m_bridge);
    WebMap::closeEvent(event);
}
