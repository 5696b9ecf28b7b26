#pragma once

#include <QPoint>
#include <QWidget>

namespace korrin {

// The title frame of a frameless window: dragging it with the left button
// moves the window, and (unless switched off) a double click maximises or
// restores the window.
class FancyTitle : public QWidget
{
    Q_OBJECT
public:
    explicit FancyTitle(QWidget *parent = nullptr);
    ~FancyTitle() override;

    void SetOpenDoubleClickEnable(bool enable);
    bool IsOpenDoubleClickEnable() const;

signals:
    // The window was maximised or restored from the title frame.
    void SignalWndSizeStatusChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool m_doubleClickEnabled = true;
    bool m_dragging = false;
    bool m_triedSystemMove = false;
    QPoint m_dragOffset; // press point relative to the window's top left
};

} // namespace korrin
