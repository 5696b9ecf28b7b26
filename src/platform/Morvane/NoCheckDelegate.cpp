/*
 * Draws items through the stock delegate from a copy of the option without its focus flag, and
 * shortens the text as the option is filled in.
 */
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

void NoCheckDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // 256 units stay whole; 257 become the first 256 and an ellipsis.
    if (option->text.size() > MaxShownChars)
        option->text = option->text.left(MaxShownChars) + QChar(0x2026);
}

} // namespace korrin
