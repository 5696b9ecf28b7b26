#pragma once

#include <QStyledItemDelegate>

namespace korrin {

// An item delegate that draws no focus frame around the current cell. A very
// long text is cut before it is measured or drawn: it would be elided anyway,
// and laying out a megabyte of text takes seconds.
class NoCheckDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit NoCheckDelegate(QObject *parent = nullptr);
    ~NoCheckDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    static constexpr int MaxShownChars = 256;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

} // namespace korrin
