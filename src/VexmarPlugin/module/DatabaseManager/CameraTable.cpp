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
    item.id = value(0).toInt();
    item.model = value(1).toString();
    item.shapeId = value(2).toInt();
    item.shape = value(3).toString();
    item.viewType = value(4).toBool();
    item.cameraType = value(5).toInt();
    item.sensorSize = value(6).toString();
    item.sensorWidth = floatValue(7);
    item.sensorLength = floatValue(8);
    item.pixelSize = floatValue(9);
    item.resolution = value(10).toString();
    item.hPixel = value(11).toInt();
    item.vPixel = value(12).toInt();

    // A negative pixel count has no aspect ratio: the record keeps 0/1.
    const int divisor = greatestCommonDivisor(item.hPixel, item.vPixel);
    if (divisor != 0 && item.hPixel >= 0 && item.vPixel > 0) {
        item.sensorRatio.numerator = item.hPixel / divisor;
        item.sensorRatio.denominator = item.vPixel / divisor;
    }

    // The table keeps the description before the picture name.
    item.description = value(13).toString();
    item.cameraPic = value(14).toString();
    item.supportiveLens = value(15).toString();
    item.sensorSize2 = value(16).toString();
    item.sensorWidth2 = floatValue(17);
    item.sensorLength2 = floatValue(18);
    item.pixelSize2 = floatValue(19);
    item.resolution2 = value(20).toString();
    item.hPixel2 = value(21).toInt();
    item.vPixel2 = value(22).toInt();
    item.minDistance = floatValue(23);
    return item;
}

} // namespace Vexmar
