#pragma once

#include "Table.h"
#include "VexmarStruct.h"

#include <QVector>

namespace Vexmar {

// Reads "LensParametersTable" into lens records, columns by position.
class LensTable : public Table
{
public:
    explicit LensTable(const QString &tableName);

    // Appends one record per row; false (out untouched) when the table
    // cannot be read.
    bool selectAll(QVector<LensItem> &out);

private:
    LensItem currentItem() const;
};

} // namespace Vexmar
