#include "LensTable.h"

#include <QVariant>

namespace Vexmar {

LensTable::LensTable(const QString &tableName)
    : Table(tableName)
{
}

bool LensTable::selectAll(QVector<LensItem> &out)
{
    return selectAllInto(out, [this] { return currentItem(); });
}

LensItem LensTable::currentItem() const
{
    LensItem item;
    read(0, item.id);
    read(1, item.model);
    // Nothing interprets the lens type; its stored value is carried as text.
    read(2, item.lensType);
    readLength(3, item.minFocal);
    readLength(4, item.maxFocal);
    read(5, item.hFovMinFocal);
    read(6, item.hFovMaxFocal);
    read(7, item.vFovMinFocal);
    read(8, item.vFovMaxFocal);
    // Position 9 is not read: catalogue lenses carry no focusing distance.
    read(10, item.lensDescription);
    return item;
}

} // namespace Vexmar
