#pragma once

#include "MainWindowTitile.h"

namespace Ui {
class TitleBar;
}

namespace korrin {
class PlaneMenu;
}

class AboutDialog;

// The main window's title bar: the program's logo and caption, the window
// buttons, and a menu button that opens the About panel.
class TitleBar : public korrin::MainWindowTitile
{
    Q_OBJECT
public:
    explicit TitleBar(QWidget *parent = nullptr);
    ~TitleBar() override;

    // Opens the user manual (the main window's F1).
    void showUserHelp();

    AboutDialog *aboutDialog() const;
    korrin::PlaneMenu *aboutMenu() const;

public slots:
    void onShowAboutDialog();

private:
    void initUi();

    Ui::TitleBar *ui = nullptr;
    AboutDialog *m_aboutDialog = nullptr;
    korrin::PlaneMenu *m_aboutMenu = nullptr;
};
