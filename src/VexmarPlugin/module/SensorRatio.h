#pragma once

#include "VexmarStruct.h"

// A sensor's aspect ratio from its pixel counts. The catalogue gives it to
// each camera it reads, and the project file to each camera it opens, since
// the file does not store it.
namespace SensorRatio {

// Euclid's remainder loop on the signed values (the sign follows the
// remainders); 0 when b is 0 (no ratio), b when a is 0.
int greatestCommonDivisor(int a, int b);

// The ratio reduced; 0/1 when the counts give none.
Fraction fromPixelCounts(int hPixel, int vPixel);

} // namespace SensorRatio
