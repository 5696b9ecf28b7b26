#pragma once

#include "DialogAbout.h"

// The About panel of the title bar's menu: the program's picture, name and
// version with its build date, "User Help" (the user manual) and
// "Open Source Software License" (the folder of licence texts).
class AboutDialog : public korrin::DialogAbout
{
    Q_OBJECT
public:
    explicit AboutDialog(QObject *parent = nullptr);
    ~AboutDialog() override;

    // "v2.0.0.1" built on 2017-11-21 -> "v2.0.0.1build20171121".
    static QString versionText(const QString &version, quint32 buildDate);

signals:
    // Sent just before and right after a failure message about the manual.
    void signalCover();
    void signalDiscover();

public slots:
    // True when the manual was handed to the desktop.
    bool onGetHelp();
    bool onGetSoftwareLicense();

private:
    QWidget *messageParent() const;
};
