#include "SensorRatio.h"

#include <QtGlobal>

#include <limits>

namespace SensorRatio {

int greatestCommonDivisor(int a, int b)
{
    if (b == 0)
        return 0;
    // The remainders in 64 bits: INT_MIN % -1 traps in 32. Every remainder is
    // smaller in magnitude than the divisor before it, so the result fits.
    qint64 x = a;
    qint64 y = b;
    while (x % y != 0) {
        const qint64 remainder = x % y;
        x = y;
        y = remainder;
    }
    return int(y);
}

Fraction fromPixelCounts(int hPixel, int vPixel)
{
    // Without a divisor (no vertical pixels) the ratio stays 0/1. INT_MIN / -1
    // has no int result and traps: such a count keeps 0/1 as well.
    Fraction ratio;
    const int divisor = greatestCommonDivisor(hPixel, vPixel);
    if (divisor == 0)
        return ratio;
    const qint64 numerator = qint64(hPixel) / divisor;
    const qint64 denominator = qint64(vPixel) / divisor;
    if (numerator <= std::numeric_limits<int>::max() && denominator <= std::numeric_limits<int>::max()) {
        ratio.numerator = int(numerator);
        ratio.denominator = int(denominator);
    }
    return ratio;
}

} // namespace SensorRatio
