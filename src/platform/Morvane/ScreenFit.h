#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace korrin {

// Where a window goes on a screen's available area (logical pixels).
namespace ScreenFit {

// A window that fits the area keeps its size, moved only as far as it takes
// to lie inside. A larger one is cut to the area and centred on it, so its
// edges (title, close button, scroll bars) stay on screen. A minimum larger
// than the area wins; the window then starts at the area's top left, so its
// title can still be dragged.
QRect fittedGeometry(const QRect &wanted, const QRect &available, const QSize &minimum = QSize());

// The available area of the screen the window belongs to: its parent's
// window's screen, else the screen under its top left, else the primary one.
QRect availableAreaFor(const QWidget *window);

} // namespace ScreenFit
} // namespace korrin
