/*
 * Reads and changes a window's maximised state through QWidget, keeping no state of its own and
 * ignoring null windows.
 */
#include "WidgetSizeFactory.h"

#include <QWidget>

namespace korrin {

WidgetSizeFactory::WidgetSizeFactory() = default;

WidgetSizeFactory::~WidgetSizeFactory() = default;

bool WidgetSizeFactory::IsMaximized(const QWidget *window) const
{
    return window && window->windowState().testFlag(Qt::WindowMaximized);
}

void WidgetSizeFactory::ShowMaximized(QWidget *window)
{
    if (window)
        window->showMaximized();
}

void WidgetSizeFactory::ShowNormal(QWidget *window, const QSize &size)
{
    if (!window)
        return;
    window->showNormal();
    // Applied after the restore, so it replaces the size the window had before it was maximised.
    if (size.isValid())
        window->resize(size);
}

} // namespace korrin
