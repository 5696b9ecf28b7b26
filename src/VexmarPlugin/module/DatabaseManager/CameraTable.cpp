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
    if (!selectAllRows())
        return false;
    while (m_query.next())
        out.append(currentItem());
    return true;
}

int CameraTable::greatestCommonDivisor(int a, int b)
{
    if (b == 0)
        return 0;
    // Magnitudes in 64 bits: INT_MIN % -1 would trap, and -INT_MIN overflows.
    qint64 x = qAbs(qint64(a));
    qint64 y = qAbs(qint64(b));
    while (x % y != 0) {
        const qint64 remainder = x % y;
        x = y;
        y = remainder;
    }
    return y <= std::numeric_limits<int>::max() ? int(y) : 0;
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
    read(7, item.sensorWidth);
    read(8, item.sensorLength);
    read(9, item.pixelSize);
    read(10, item.resolution);
    read(11, item.hPixel);
    read(12, item.vPixel);

    // A negative pixel count has no aspect ratio: the record keeps 0/1.
    const int divisor = greatestCommonDivisor(item.hPixel, item.vPixel);
    if (divisor != 0 && item.hPixel >= 0 && item.vPixel > 0) {
        item.sensorRatio.numerator = item.hPixel / divisor;
        item.sensorRatio.denominator = item.vPixel / divisor;
    }

    // The table keeps the description before the picture name.
    read(13, item.description);
    read(14, item.cameraPic);
    read(15, item.supportiveLens);
    read(16, item.sensorSize2);
    read(17, item.sensorWidth2);
    read(18, item.sensorLength2);
    read(19, item.pixelSize2);
    read(20, item.resolution2);
    read(21, item.hPixel2);
    read(22, item.vPixel2);
    read(23, item.minDistance);
    return item;
}

} // namespace Vexmar
