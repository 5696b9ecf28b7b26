#pragma once

// How focal lengths read in each unit system. Records hold millimetres; in
// British units they are shown in inches with two decimals, since one decimal
// makes common lenses a few tenths of a millimetre apart (2.7 mm and 4 mm)
// read alike.

#include "VexmarStruct.h"

#include <QString>

namespace FocalLengthText {

constexpr double kInchesPerMillimetre = 0.0393701;
constexpr int kInchDecimals = 2;

// The decimals a focal length is shown with: metricDecimals in millimetres,
// two in inches.
int decimals(MeasureSystem measureSystem, int metricDecimals = 1);

// The number alone, in the unit of the system (millimetres or inches).
QString number(double millimetres, MeasureSystem measureSystem, int metricDecimals = 1);

} // namespace FocalLengthText
