#pragma once

#include "UiSingleton.h"

#include <QMap>
#include <QObject>
#include <QString>

class Interface;
class QWidget;

// Loads the plug-in from the program folder and keeps its root object.
class PluginManager : public QObject, public korrin::UiSingleton<PluginManager>
{
    Q_OBJECT
    friend class korrin::UiSingleton<PluginManager>;

public:
    // True when the loader handed back a root object.
    bool loadPlugin();
    // The plug-in's main widget, or null when no usable plug-in is registered.
    QWidget *mainWidget();
    void openFile(QString path);

    // The file the loader was asked for and why it failed, for the user.
    QString pluginFilePath() const;
    QString lastError() const;

private:
    PluginManager() = default;
    ~PluginManager() override = default;

    QMap<QString, Interface *> m_plugins;
    QString m_lastError;
};
