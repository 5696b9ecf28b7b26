#include "NoCheckDelegate.h"

namespace korrin {

NoCheckDelegate::NoCheckDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

NoCheckDelegate::~NoCheckDelegate() = default;

void NoCheckDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);
}

} // namespace korrin
