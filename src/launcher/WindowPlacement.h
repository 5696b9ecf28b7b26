#pragma once

#include <QRect>
#include <QSize>
#include <QString>

// Where the launcher puts its window on a screen's available area.
namespace WindowPlacement {

struct Placement
{
    QSize size;
    QPoint position;
    QSize minimumSize; // empty: the window keeps the one its contents ask for
};

// Large areas (at least 800 x 800) get 1280 x 800 centred on the area (by the
// embedded widget's size); smaller ones nearly the whole area, one pixel in.
Placement placementFor(const QRect &available, const QSize &embeddedSize);

// The one project file named on the command line (after the application took
// its own options out of argv), or empty for any other count.
QString projectFileArgument(int argc, const char *const *argv);

} // namespace WindowPlacement
