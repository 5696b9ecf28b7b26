#pragma once

#include <QWidget>

namespace Ui {
class VexmoTool;
}

// The program's frameless top-level window; it embeds the plug-in's main widget.
class VexmoTool : public QWidget
{
    Q_OBJECT
public:
    explicit VexmoTool(QWidget *parent = nullptr);
    ~VexmoTool() override;

    // The window becomes the widget's parent and owner; null is ignored.
    void addWidget(QWidget *widget);

protected:
    // A close asked for by the window system (Alt+F4, the session ending) goes
    // through the embedded window's own close question, so nothing unsaved is
    // lost; the program's own close() after that question is let through.
    void closeEvent(QCloseEvent *event) override;

private:
    Ui::VexmoTool *ui;
    QWidget *m_mainWidget = nullptr;
};
