#include "VexmarPlugin.h"

#include "VexmarTool.h"

#include <QFile>

VexmarPlugin::VexmarPlugin(QObject *parent)
    : QObject(parent)
{
    m_widget = new VexmarTool();
    // The skin may be absent; the window then keeps Qt's default look.
    QFile styleSheet(QStringLiteral(":/PluginSkin/Qss/VexmarPlugin/VexmarPlugin.qss"));
    if (styleSheet.open(QIODevice::ReadOnly))
        m_widget->setStyleSheet(QString::fromUtf8(styleSheet.readAll()));
}

QString VexmarPlugin::pluginVendor()
{
    return QStringLiteral("drov");
}

QString VexmarPlugin::pluginName()
{
    return QStringLiteral("VexmarPlugin");
}

QString VexmarPlugin::pluginModule()
{
    return QStringLiteral("Vexmar");
}

QString VexmarPlugin::pluginVersion()
{
    return QStringLiteral("0.1");
}

QList<QVariant> VexmarPlugin::reservedListA()
{
    return {};
}

QList<QVariant> VexmarPlugin::reservedListB()
{
    return {};
}

bool VexmarPlugin::reservedFlagA()
{
    return true;
}

bool VexmarPlugin::reservedFlagB()
{
    return true;
}

void VexmarPlugin::reservedHook()
{
}

QWidget *VexmarPlugin::mainWidget()
{
    return m_widget;
}

void VexmarPlugin::openFile(QString path)
{
    m_widget->openFile(path);
}
