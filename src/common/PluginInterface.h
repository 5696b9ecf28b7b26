#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class QWidget;

// The abstract faces through which the launcher and the plug-in meet. The two
// are built apart and share nothing but this header, so the order of the
// virtual functions is binding; default visibility keeps their type
// information one across the library boundary for the launcher's dynamic casts.
class Q_DECL_EXPORT Interface
{
public:
    virtual ~Interface() {}

    virtual QString pluginVendor() = 0;
    virtual QString pluginName() = 0;
    virtual QString pluginModule() = 0;
    virtual QString pluginVersion() = 0;
    virtual QList<QVariant> reservedListA() = 0;
    virtual QList<QVariant> reservedListB() = 0;
    virtual bool reservedFlagA() = 0;
    virtual bool reservedFlagB() = 0;
};

class Q_DECL_EXPORT LensPluginInterface : public Interface
{
public:
    virtual void reservedHook() = 0;
    // Created without a parent; the caller's window takes ownership.
    virtual QWidget *mainWidget() = 0;
    // Opens a project file; the plug-in reports a failure itself.
    virtual void openFile(QString path) = 0;
};
