#pragma once

#include <QSize>

class QWidget;

namespace korrin {

// Maximises and restores a window; meant as a second base of a title bar,
// which has no window frame of its own to do it.
class WidgetSizeFactory
{
public:
    WidgetSizeFactory();
    virtual ~WidgetSizeFactory();

    // Whether the window is maximised: the state the last ShowMaximized or
    // ShowNormal left it in.
    bool IsMaximized(const QWidget *window) const;
    void ShowMaximized(QWidget *window);
    // Restores the window; a valid size is also given to it.
    void ShowNormal(QWidget *window, const QSize &size);
};

} // namespace korrin
