#pragma once

#include <QStyledItemDelegate>

// The base of the plug-in's own item delegates: they paint the item's
// standard look without the focus frame and draw their content over it.
class FocuslessDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit FocuslessDelegate(QObject *parent = nullptr);
    ~FocuslessDelegate() override;

protected:
    // The standard item painting (background, selection, text) without the
    // focus frame around the current cell.
    void paintWithoutFocus(QPainter *painter, const QStyleOptionViewItem &option,
                           const QModelIndex &index) const;
};
