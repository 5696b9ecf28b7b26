/*
 * Sets up a tree view as a flat table with whole-row selection.
 */
#include "TableView.h"

#include <QHeaderView>

namespace korrin {

TableView::TableView(QWidget *parent)
    : QTreeView(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setAlternatingRowColors(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Stops editing started by the user; a call to edit() still opens an editor.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(true);
}

TableView::~TableView() = default;

} // namespace korrin
