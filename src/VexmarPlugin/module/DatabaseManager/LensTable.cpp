#include "LensTable.h"

#include <QVariant>

namespace Vexmar {

LensTable::LensTable(const QString &tableName)
    : Table(tableName)
{
}

bool LensTable::selectAll(QVector<LensItem> &out)
{
    if (!selectAllRows())
        return false;
    while (m_query.next())
        out.append(currentItem());
    return true;
}

LensItem LensTable::currentItem() const
{
    LensItem item;
    item.id = value(0).toInt();
    item.model = value(1).toString();
    // Nothing interprets the lens type; its stored value is carried as text.
    item.lensType = value(2).toString();
    item.minFocal = floatValue(3);
    item.maxFocal = floatValue(4);
    item.hFovMinFocal = floatValue(5);
    item.hFovMaxFocal = floatValue(6);
    item.vFovMinFocal = floatValue(7);
    item.vFovMaxFocal = floatValue(8);
    // Position 9 is not read: catalogue lenses carry no focusing distance.
    item.lensDescription = value(10).toString();
    return item;
}

} // namespace Vexmar
