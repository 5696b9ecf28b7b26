#include "WindowPlacement.h"

namespace WindowPlacement {

Placement placementFor(const QRect &available, const QSize &embeddedSize)
{
    Placement placement;
    const int width = available.width();
    const int height = available.height();
    if (height >= 800 && width >= 800) {
        placement.size = QSize(1280, 800);
        // The origin of the area counts: a panel on the left or top, or a
        // second screen, moves it away from (0, 0).
        placement.position = available.topLeft()
                             + QPoint((width - embeddedSize.width()) / 2,
                                      (height - embeddedSize.height()) / 2);
    } else {
        placement.minimumSize = QSize(width - 5, height - 5);
        placement.size = QSize(width - 2, height - 2);
        placement.position = available.topLeft() + QPoint(1, 1);
    }
    return placement;
}

QString projectFileArgument(int argc, const char *const *argv)
{
    if (argc != 2 || !argv || !argv[1])
        return QString();
    return QString::fromUtf8(argv[1]);
}

} // namespace WindowPlacement
