#pragma once

#include "Table.h"
#include "VexmarStruct.h"

#include <QVector>

namespace Vexmar {

// Reads "CameraParametersTable" into camera records, columns by position.
class CameraTable : public Table
{
public:
    explicit CameraTable(const QString &tableName);

    // Appends one record per row; false (out untouched) when the table
    // cannot be read.
    bool selectAll(QVector<CameraItem> &out);

    // Euclid's remainder loop on the signed values (the sign follows the
    // remainders); 0 when b is 0 (no ratio), b when a is 0.
    static int greatestCommonDivisor(int a, int b);
    // The sensor's aspect ratio from its pixel counts, reduced; 0/1 when the
    // counts give none.
    static Fraction sensorRatio(int hPixel, int vPixel);

private:
    CameraItem currentItem() const;
};

} // namespace Vexmar
