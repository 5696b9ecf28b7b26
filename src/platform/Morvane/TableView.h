#pragma once

#include <QTreeView>

namespace korrin {

// The toolkit's table: a flat tree view, so that "QTreeView::item" style
// sheets reach its rows.
class TableView : public QTreeView
{
    Q_OBJECT
public:
    explicit TableView(QWidget *parent = nullptr);
    ~TableView() override;
};

} // namespace korrin
