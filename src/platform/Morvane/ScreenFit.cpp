/*
 * Computes a window's place from plain rectangles, and separately finds the free area of its
 * screen. The two functions share no state; an invalid area, as comes back without a screen,
 * leaves the wanted rectangle unchanged.
 */
#include "ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace korrin {
namespace ScreenFit {

namespace {

// The start of a span of the given length inside [areaStart, areaStart + areaLength).
int startInside(int start, int length, int areaStart, int areaLength)
{
    // qBound needs a lower limit not above the upper one, which a longer span would break.
    if (length >= areaLength)
        return areaStart;
    // In an area from 0 to 1000, a span of 300 wanted at 900 moves to 700.
    return qBound(areaStart, start, areaStart + areaLength - length);
}

int centredStart(int length, int areaStart, int areaLength)
{
    if (length >= areaLength)
        return areaStart;
    return areaStart + (areaLength - length) / 2;
}

} // namespace

QRect fittedGeometry(const QRect &wanted, const QRect &available, const QSize &minimum)
{
    if (!available.isValid())
        return wanted;
    const QSize areaSize = available.size();
    if (wanted.width() <= areaSize.width() && wanted.height() <= areaSize.height()) {
        return QRect(QPoint(startInside(wanted.x(), wanted.width(), available.x(), areaSize.width()),
                            startInside(wanted.y(), wanted.height(), available.y(), areaSize.height())),
                     wanted.size());
    }
    // The minimum is applied last and so wins: wanted 1200, area 1000 and minimum 1100 give 1100.
    const QSize size = wanted.size().boundedTo(areaSize).expandedTo(minimum.isValid() ? minimum : QSize(0, 0));
    return QRect(QPoint(centredStart(size.width(), available.x(), areaSize.width()),
                        centredStart(size.height(), available.y(), areaSize.height())),
                 size);
}

QRect availableAreaFor(const QWidget *window)
{
    QScreen *screen = nullptr;
    if (window && window->parentWidget())
        screen = window->parentWidget()->window()->screen();
    if (!screen && window)
        screen = QGuiApplication::screenAt(window->geometry().topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace ScreenFit
} // namespace korrin
