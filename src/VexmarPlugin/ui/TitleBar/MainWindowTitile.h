#pragma once

#include "FancyTitle.h"

#include "WidgetSizeFactory.h"

class QIcon;

namespace korrin {

class Label;
class ToolButton;

// The title bar of a frameless main window: logo and caption on the left;
// menu, minimise, maximise/restore and close buttons on the right. Minimise
// and maximise act on the window; close only asks (signalCloseApp1), so that
// the window can ask the user first.
class MainWindowTitile : public FancyTitle, public WidgetSizeFactory
{
    Q_OBJECT
public:
    explicit MainWindowTitile(QWidget *parent = nullptr);
    ~MainWindowTitile() override;

    void setTitleIcon(const QIcon &icon);
    void setTitleText(const QString &text);

signals:
    void signalCloseApp1();
    void signalSystemMenu();
    void signalMinBtnClicked();
    void signalMaxBtnClicked();

public slots:
    void minimizeWindow();
    void maxOrRestoreWindow();
    void closeWindow();
    void displaySystemMenu();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

    Label *m_labelTitle = nullptr;
    ToolButton *m_btnIcon = nullptr;
    ToolButton *m_btnMinimize = nullptr;
    ToolButton *m_btnMaximize = nullptr;
    ToolButton *m_btnClose = nullptr;
    ToolButton *m_btnSystemMenu = nullptr;

private:
    void initUi();
};

} // namespace korrin
