#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <QStyleOptionViewItem>
#include <QVector>

#include <vector>

class QAbstractItemModel;
class QModelIndex;
class CameraTabeleView;

// The width a column of the chooser's table fits its texts to, the same as
// QTreeView::sizeHintForColumn gives, in a fraction of its time. That asks
// the delegate for up to a thousand rows, a layout of each text every time;
// here each cell's text is measured once per catalogue, unit system and
// font, and the delegate is asked only for the rows of the widest texts.
// Every width is the delegate's own, so the columns keep the widths the
// view's own fitting gives them.
class CameraColumnWidths
{
public:
    explicit CameraColumnWidths(CameraTabeleView *view);

    // The rows' texts have changed: a new catalogue, another unit system.
    void forget();
    // As the view's sizeHintForColumn(column) for each of the columns: -1
    // for an empty list.
    QVector<int> contentsWidths(const QVector<int> &columns);

    // The rows [first, last] that QTreeView::sizeHintForColumn measures in a
    // flat list of rowCount rows, when the rows from firstShown to lastShown
    // are in view (-1: none) and at most precision rows are measured (less
    // than 0: every row; 0, the rows in view by their heights, is left to
    // the view). Its order of work decides which rows those are.
    struct RowRange
    {
        int first = 0;
        int last = -1;
    };
    static RowRange measuredRows(int firstShown, int lastShown, int rowCount, int precision);

private:
    // A cell's text width, for choosing the widest cells; kNoText when the
    // cell has no text.
    float textWidth(const QModelIndex &sourceCell, const QModelIndex &shownCell);
    float measure(const QString &text);
    std::vector<float> &columnCache(int column, int sourceRows);
    RowRange rowsInView() const;
    int contentsWidth(int column, const RowRange &range, const QVector<int> &sourceRows,
                      const QStyleOptionViewItem &option);

    static constexpr float kUnknown = -2;
    static constexpr float kNoText = -1;

    CameraTabeleView *m_view;
    QFont m_font;
    // Per column, per source row: the text width of the cell, or kUnknown.
    std::vector<std::vector<float>> m_widths;
    // Texts many rows share (kinds, lenses, descriptions) are measured once.
    QHash<QString, float> m_textWidths;
};
