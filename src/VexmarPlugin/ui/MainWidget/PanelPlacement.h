#pragma once

#include <QRect>
#include <QSize>

// Where the main window's floating camera list sits, measured from the
// window's right and bottom edges.
namespace PanelPlacement {

constexpr int PanelWidth = 300;
constexpr int ShownInset = 310;
constexpr int HiddenInset = 10;
constexpr int CameraListTop = 80;
// The list ends this far above the window's bottom, 10 pixels over the preview.
constexpr int CameraListBottomInset = 195;
// Space kept between the page buttons and a list moved below them.
constexpr int ClearanceBelowButtons = 6;

// The camera list in a window of the given size, shown or slid out to the
// right. pageButtons (window coordinates) is never covered: where the shown
// list would reach them (a small or scaled screen), the list starts below them
// and is shorter by as much; slid out it keeps the same top. It is never
// shorter than minimumHeight, so its buttons stay whole, reached under the
// preview panel once that is slid down.
QRect cameraList(const QSize &window, bool shown, const QRect &pageButtons, int minimumHeight = 0);

} // namespace PanelPlacement
