/*
 * Loads one library through QPluginLoader and files its root object under a fixed key. The other
 * calls look that entry up again and cast it, so before a successful loadPlugin() mainWidget()
 * gives null and openFile() does nothing.
 */
#include "PluginManager.h"

#include "MorvaneFunctions.h"
#include "PluginInterface.h"

#include <QPluginLoader>

namespace {
const char pluginKey[] = "VexmarPlugin";

LensPluginInterface *lensPlugin(const QMap<QString, Interface *> &plugins)
{
    // A missing key and a root of another type both end as null here, so one check covers both.
    return dynamic_cast<LensPluginInterface *>(plugins.value(QLatin1String(pluginKey), nullptr));
}
} // namespace

QString PluginManager::pluginFilePath() const
{
    // The loader adds the platform's prefix and suffix (libVexmarPlugin.so).
    return korrin::GetTargetPath() + QString::fromUtf8("VexmarToolPlugins/VexmarPlugin");
}

bool PluginManager::loadPlugin()
{
    // The loader is not unloaded: the library stays for the rest of the process.
    QPluginLoader loader(pluginFilePath());
    QObject *root = loader.instance();
    if (!root) {
        m_lastError = loader.errorString();
        return false;
    }
    // A failed cast is stored as null and the method still returns true; lastError() and a null
    // mainWidget() tell of it.
    m_plugins.insert(QLatin1String(pluginKey), dynamic_cast<Interface *>(root));
    if (!m_plugins.value(QLatin1String(pluginKey)))
        m_lastError = QStringLiteral("the plug-in's root object is not a Quorvel plug-in");
    else if (!lensPlugin(m_plugins))
        m_lastError = QStringLiteral("the plug-in offers no main window");
    return true;
}

QWidget *PluginManager::mainWidget()
{
    LensPluginInterface *plugin = lensPlugin(m_plugins);
    return plugin ? plugin->mainWidget() : nullptr;
}

void PluginManager::openFile(QString path)
{
    if (LensPluginInterface *plugin = lensPlugin(m_plugins))
        plugin->openFile(path);
}

QString PluginManager::lastError() const
{
    return m_lastError;
}
