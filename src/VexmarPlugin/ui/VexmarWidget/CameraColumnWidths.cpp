#include "CameraColumnWidths.h"

#include "CameraTabeleView.h"
#include "NoCheckDelegate.h"

#include <QAbstractProxyModel>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Texts within this many pixels of the widest are all handed to the
// delegate: a measured width and the delegate's layout of the same text may
// differ by rounding.
constexpr float kTolerance = 1.5f;

// The delegate lays out no trailing blanks of a line that a line break
// ends; those of the last line take their room.
QStringRef withoutTrailingBlanks(const QStringRef &line)
{
    int end = line.size();
    while (end > 0 && line.at(end - 1).isSpace())
        --end;
    return line.left(end);
}

} // namespace

CameraColumnWidths::CameraColumnWidths(CameraTabeleView *view)
    : m_view(view)
{
}

void CameraColumnWidths::forget()
{
    m_widths.clear();
    m_textWidths.clear();
}

CameraColumnWidths::RowRange CameraColumnWidths::measuredRows(int firstShown, int lastShown,
                                                              int rowCount, int precision)
{
    RowRange range;
    if (rowCount <= 0)
        return range;
    const int bottom = rowCount - 1;
    int start = firstShown;
    int end = lastShown;
    if (start < 0 || end < 0 || end == bottom) {
        end = bottom;
        start = precision < 0 ? 0 : qMax(0, end - precision);
    }
    // The rows in view first, then one above and one below in turn.
    int measured = 0;
    range.first = start;
    for (int row = start; row <= end; ++row) {
        range.last = row;
        if (++measured == precision)
            return range;
    }
    --end;
    while (measured != precision && (start > 0 || end < bottom)) {
        if ((measured % 2 && start > 0) || end == bottom)
            range.first = --start;
        else
            range.last = qMax(range.last, ++end);
        ++measured;
    }
    return range;
}

CameraColumnWidths::RowRange CameraColumnWidths::rowsInView() const
{
    const QAbstractItemModel *rows = m_view->model();
    const int rowCount = rows->rowCount();
    const int bottom = m_view->viewport()->height();
    const QModelIndex first = m_view->indexAt(QPoint(0, 0));
    const QModelIndex last = m_view->indexAt(QPoint(0, bottom));
    RowRange shown;
    shown.first = first.isValid() ? first.row() : -1;
    shown.last = last.isValid() ? last.row() : (shown.first < 0 ? -1 : rowCount - 1);
    return measuredRows(shown.first, shown.last, rowCount, m_view->header()->resizeContentsPrecision());
}

QVector<int> CameraColumnWidths::contentsWidths(const QVector<int> &columns)
{
    QVector<int> widths;
    widths.reserve(columns.size());
    QAbstractItemModel *rows = m_view->model();
    const auto *proxy = qobject_cast<const QAbstractProxyModel *>(rows);
    // A precision of 0 measures the rows in view by their heights: the view
    // does that quickly itself.
    if (!rows || !proxy || !proxy->sourceModel() || m_view->header()->resizeContentsPrecision() == 0) {
        for (int column : columns)
            widths.append(static_cast<const QAbstractItemView *>(m_view)->sizeHintForColumn(column));
        return widths;
    }
    if (rows->rowCount() == 0) {
        widths.fill(-1, columns.size());
        return widths;
    }

    m_view->ensurePolished();
    const QStyleOptionViewItem option = m_view->cellOption();
    if (option.font != m_font) {
        forget();
        m_font = option.font;
    }
    const RowRange range = rowsInView();
    QVector<int> sourceRows;
    sourceRows.reserve(range.last - range.first + 1);
    for (int row = range.first; row <= range.last; ++row)
        sourceRows.append(proxy->mapToSource(rows->index(row, 0)).row());
    for (int column : columns)
        widths.append(contentsWidth(column, range, sourceRows, option));
    return widths;
}

int CameraColumnWidths::contentsWidth(int column, const RowRange &range, const QVector<int> &sourceRows,
                                      const QStyleOptionViewItem &option)
{
    QAbstractItemModel *rows = m_view->model();
    const QAbstractItemModel *source = static_cast<const QAbstractProxyModel *>(rows)->sourceModel();
    std::vector<float> &cache = columnCache(column, source->rowCount());
    float widest = kNoText;
    for (int i = 0; i < sourceRows.size(); ++i) {
        float &width = cache[size_t(sourceRows.at(i))];
        if (width == kUnknown)
            width = textWidth(source->index(sourceRows.at(i), column), rows->index(range.first + i, column));
        widest = qMax(widest, width);
    }

    // The delegate sizes the widest texts, one row for each width there,
    // and a cell without text (narrower than any text, but the only kind of
    // cell in a column without any).
    QVector<float> asked;
    bool askedNoText = false;
    int contents = 0;
    for (int i = 0; i < sourceRows.size(); ++i) {
        const float width = cache[size_t(sourceRows.at(i))];
        const bool noText = width == kNoText;
        if (noText ? askedNoText : (width < widest - kTolerance || asked.contains(width)))
            continue;
        if (noText)
            askedNoText = true;
        else
            asked.append(width);
        const QModelIndex shown = rows->index(range.first + i, column);
        contents = qMax(contents, m_view->itemDelegate(shown)->sizeHint(option, shown).width());
    }
    return contents;
}

std::vector<float> &CameraColumnWidths::columnCache(int column, int sourceRows)
{
    if (m_widths.size() <= size_t(column))
        m_widths.resize(size_t(column) + 1);
    std::vector<float> &cache = m_widths[size_t(column)];
    if (cache.size() != size_t(sourceRows))
        cache.assign(size_t(sourceRows), kUnknown);
    return cache;
}

float CameraColumnWidths::textWidth(const QModelIndex &sourceCell, const QModelIndex &shownCell)
{
    const QVariant value = sourceCell.data(Qt::DisplayRole);
    if (!value.isValid())
        return kNoText;
    const auto *delegate = qobject_cast<const QStyledItemDelegate *>(m_view->itemDelegate(shownCell));
    QString text = delegate ? delegate->displayText(value, m_view->locale()) : value.toString();
    // As the delegate cuts it before laying it out.
    if (text.size() > korrin::NoCheckDelegate::MaxShownChars)
        text = text.left(korrin::NoCheckDelegate::MaxShownChars) + QChar(0x2026);
    return measure(text);
}

float CameraColumnWidths::measure(const QString &text)
{
    const auto known = m_textWidths.constFind(text);
    if (known != m_textWidths.constEnd())
        return known.value();
    const QFontMetricsF metrics(m_font);
    qreal width = 0;
    // One line of the cell per line of the text.
    const QChar separators[] = {QLatin1Char('\n'), QChar::LineSeparator};
    int start = 0;
    for (int i = 0; i <= text.size(); ++i) {
        if (i < text.size() && std::find(std::begin(separators), std::end(separators), text.at(i))
                                   == std::end(separators))
            continue;
        const QStringRef line = text.midRef(start, i - start);
        const bool lastLine = i == text.size();
        width = qMax(width, metrics.horizontalAdvance(
                                (lastLine ? line : withoutTrailingBlanks(line)).toString()));
        start = i + 1;
    }
    const float measured = float(width);
    m_textWidths.insert(text, measured);
    return measured;
}
