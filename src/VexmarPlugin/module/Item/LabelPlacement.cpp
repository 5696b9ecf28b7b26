/*
 * Searches outwards from a label's own place for the nearest vertical shift that overlaps none of
 * the rectangles already taken, trying upwards before downwards.
 */
#include "LabelPlacement.h"

namespace LabelPlacement {

namespace {
bool isClear(const QRectF &rect, const QVector<QRectF> &taken)
{
    for (const QRectF &other : taken) {
        if (rect.intersects(other))
            return false;
    }
    return true;
}
} // namespace

qreal freeShift(const QRectF &rect, const QVector<QRectF> &taken, qreal step, int maxSteps)
{
    if (isClear(rect, taken))
        return 0;
    for (int k = 1; k <= maxSteps; ++k) {
        for (const qreal shift : {-k * step, k * step}) {
            if (isClear(rect.translated(0, shift), taken))
                return shift;
        }
    }
    // Zero here means no room was found, so the label keeps its place and overlaps.
    return 0;
}

} // namespace LabelPlacement
