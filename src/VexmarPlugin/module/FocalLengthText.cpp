/*
 * Turns a focal length held in millimetres into display text for the chosen unit system; anything
 * but Metric is shown in inches.
 */
#include "FocalLengthText.h"

namespace FocalLengthText {

int decimals(MeasureSystem measureSystem, int metricDecimals)
{
    return measureSystem == Metric ? metricDecimals : kInchDecimals;
}

QString number(double millimetres, MeasureSystem measureSystem, int metricDecimals)
{
    // 4 mm becomes 0.1574804 and is shown as "0.16".
    const double shown = measureSystem == Metric ? millimetres : millimetres * kInchesPerMillimetre;
    return QString::number(shown, 'f', decimals(measureSystem, metricDecimals));
}

} // namespace FocalLengthText
