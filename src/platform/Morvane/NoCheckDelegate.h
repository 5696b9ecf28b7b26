#pragma once

#include <QStyledItemDelegate>

namespace korrin {

// An item delegate that draws no focus frame around the current cell.
class NoCheckDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit NoCheckDelegate(QObject *parent = nullptr);
    ~NoCheckDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

} // namespace korrin
