#pragma once

#include <QRectF>
#include <QVector>

// Keeps the side view's numbers from hiding one another: a label that would
// cover one already placed is moved up or down by whole steps.
namespace LabelPlacement {

// The vertical shift for rect, tried in the order 0, -step, +step,
// -2 step, +2 step ... up to maxSteps steps each way, that keeps it clear of
// every rect in taken; 0 when every shift collides.
qreal freeShift(const QRectF &rect, const QVector<QRectF> &taken, qreal step, int maxSteps);

} // namespace LabelPlacement
