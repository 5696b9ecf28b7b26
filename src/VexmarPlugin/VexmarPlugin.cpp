#include "VexmarPlugin.h"

#include "VexmarTool.h"

#include <QEvent>
#include <QFile>

VexmarPlugin::VexmarPlugin(QObject *parent)
    : QObject(parent)
{
    m_widget = new VexmarTool();
    // The skin may be absent; the window then keeps Qt's default look.
    QFile styleSheet(QStringLiteral(":/PluginSkin/Qss/VexmarPlugin/VexmarPlugin.qss"));
    if (styleSheet.open(QIODevice::ReadOnly)) {
        m_styleSheet = QString::fromUtf8(styleSheet.readAll());
        // Every widget is styled again whenever the window's style sheet is
        // set or the window is put into the host's: set once the host has
        // placed it and shows it, the window is styled once, not twice.
        m_widget->installEventFilter(this);
    }
}

bool VexmarPlugin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget && event->type() == QEvent::Polish) {
        m_widget->removeEventFilter(this);
        m_widget->setStyleSheet(m_styleSheet);
        m_styleSheet.clear();
    }
    return QObject::eventFilter(watched, event);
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
