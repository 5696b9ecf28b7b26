#pragma once

#include "FocuslessDelegate.h"
#include "VexmarStruct.h"

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QPoint>
#include <QStyleOptionButton>

class LensMenu;
class QPushButton;

// Delegate of the camera chooser's lens column: one flat button per lens,
// at most five to a grid column, and the lens bubble in place of a tooltip
// over a button.
class LensItemDelegate : public FocuslessDelegate
{
    Q_OBJECT
public:
    explicit LensItemDelegate(QObject *parent = nullptr);
    ~LensItemDelegate() override;

    // The rows behind the indexes changed (filter, re-sort): forget the buttons.
    void clearButtonCache();
    void setMeasureSystem(MeasureSystem measureSystem);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    static const int LensColumn = 16;
    static const int ButtonsPerColumn = 5;

    // Grid of n lens buttons: the columns and rows they take.
    static QSize buttonGrid(int buttonCount);
    // Rectangle of button j in a cell, the grid centred on the cell.
    static QRect buttonRect(const QRect &cell, int buttonCount, int button, int buttonWidth,
                            int buttonHeight, int spacing);

protected:
    // Keeps the top-level bubble from outliving the pointer's stay in the
    // lens column or the chooser's visibility.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void hideLensMenu();

    mutable QMap<QModelIndex, QList<QStyleOptionButton>> m_buttonCache;
    QPoint m_mousePos;
    QPoint m_mouseGlobalPos;
    QPushButton *m_templateButton;
    int m_spacing;
    int m_buttonWidth;
    int m_buttonHeight;
    int m_mouseState;
    LensMenu *m_lensMenu;
    MeasureSystem m_measureSystem;
};
