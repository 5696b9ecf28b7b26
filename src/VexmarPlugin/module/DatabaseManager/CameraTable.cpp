/*
 * Turns camera table rows into CameraItem records: selectAll hands the base class a callback that
 * builds one record from the current row, by column position.
 */
#include "CameraTable.h"

#include "SensorRatio.h"

#include <QVariant>

namespace Vexmar {

CameraTable::CameraTable(const QString &tableName)
    : Table(tableName)
{
}

bool CameraTable::selectAll(QVector<CameraItem> &out)
{
    return selectAllInto(out, [this] { return currentItem(); });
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

    // Computed rather than read from a column, so both pixel counts must be filled in first.
    item.sensorRatio = SensorRatio::fromPixelCounts(item.hPixel, item.vPixel);

    // The table keeps the description before the picture name.
    read(13, item.description);
    read(14, item.cameraPic);
    read(15, item.supportiveLens);
    // Columns 16 to 22 repeat the order of 6 to 12, shifted by ten, for the second set of sensor
    // fields.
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
