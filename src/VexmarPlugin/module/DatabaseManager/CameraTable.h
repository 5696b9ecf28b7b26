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

private:
    CameraItem currentItem() const;
};

} // namespace Vexmar
