#include "CameraTable.h"

#include <QVariant>

#include <limits>

namespace Vexmar {

CameraTable::CameraTable(const QString &tableName)
    : Table(tableName)
{
}

bool CameraTable::selectAll(QVector<CameraItem> &out)
{
    return selectAllInto(out, [this] { return currentItem(); });
}

Fraction CameraTable::sensorRatio(int hPixel, int vPixel)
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

int CameraTable::greatestCommonDivisor(int a, int b)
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

CameraItem CameraTable::currentItem() const
{
    CameraItem item;
    read(0, item.id);
    read(1, item.model);
    read(2, item.shapeId);
    read(3, item.shape);
    read(4, item.viewType);
    read(5, item.cameraType);
    read(6, item.sensorSize);
    readLength(7, item.sensorWidth);
    readLength(8, item.sensorLength);
    readLength(9, item.pixelSize);
    read(10, item.resolution);
    readLength(11, item.hPixel);
    readLength(12, item.vPixel);

    item.sensorRatio = sensorRatio(item.hPixel, item.vPixel);

    // The table keeps the description before the picture name.
    read(13, item.description);
    read(14, item.cameraPic);
    read(15, item.supportiveLens);
    read(16, item.sensorSize2);
    readLength(17, item.sensorWidth2);
    readLength(18, item.sensorLength2);
    readLength(19, item.pixelSize2);
    read(20, item.resolution2);
    readLength(21, item.hPixel2);
    readLength(22, item.vPixel2);
    read(23, item.minDistance);
    return item;
}

} // namespace Vexmar
