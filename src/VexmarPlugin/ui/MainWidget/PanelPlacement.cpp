/*
 * Computes the list's rectangle; overlap is tested at the shown place even when slid out, so
 * sliding changes only x.
 */
#include "PanelPlacement.h"

#include <QtGlobal>

namespace PanelPlacement {

QRect cameraList(const QSize &window, bool shown, const QRect &pageButtons, int minimumHeight)
{
    const int bottom = window.height() - CameraListBottomInset;
    const QRect shownPlace(window.width() - ShownInset, CameraListTop, PanelWidth, bottom - CameraListTop);
    int top = CameraListTop;
    // Buttons at y 60, 30 high, have bottom() 89, so the list starts at 96.
    if (pageButtons.isValid() && shownPlace.intersects(pageButtons))
        top = pageButtons.bottom() + 1 + ClearanceBelowButtons;
    const int x = window.width() - (shown ? ShownInset : HiddenInset);
    return QRect(x, top, PanelWidth, qMax(qMax(0, minimumHeight), bottom - top));
}

} // namespace PanelPlacement
