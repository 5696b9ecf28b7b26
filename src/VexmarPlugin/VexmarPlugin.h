#pragma once

#include "PluginInterface.h"

#include <QObject>
#include <QString>

class VexmarTool;

// The plug-in's root object: builds the main window and answers the host.
class VexmarPlugin : public QObject, public LensPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "DROV.Castrell.VexmarPlugin/0.1")

public:
    explicit VexmarPlugin(QObject *parent = nullptr);

    QString pluginVendor() override;
    QString pluginName() override;
    QString pluginModule() override;
    QString pluginVersion() override;
    QList<QVariant> reservedListA() override;
    QList<QVariant> reservedListB() override;
    bool reservedFlagA() override;
    bool reservedFlagB() override;

    void reservedHook() override;
    QWidget *mainWidget() override;
    void openFile(QString path) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Handed to the host, which owns it from then on.
    VexmarTool *m_widget = nullptr;
    // The skin's style sheet, until the main window is first polished.
    QString m_styleSheet;
};
