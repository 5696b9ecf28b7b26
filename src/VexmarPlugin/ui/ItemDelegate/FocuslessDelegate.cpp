/*
 * Paints an item through the standard delegate from a local copy of its style option with the
 * focus state cleared, so the caller's option keeps its own flags.
 */
#include "FocuslessDelegate.h"

FocuslessDelegate::FocuslessDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

FocuslessDelegate::~FocuslessDelegate() = default;

void FocuslessDelegate::paintWithoutFocus(QPainter *painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    QStyleOptionViewItem viewOption(option);
    initStyleOption(&viewOption, index);
    if (option.state & QStyle::State_HasFocus)
        viewOption.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, viewOption, index);
}
