/*
 * Answers the filters' and the sort's questions about a row from stored values and turns to the
 * source model only for what is not stored yet. A lookup that misses first sizes the rows to the
 * source, then reads the row's fields; its joined texts follow only when asked for. A sort copies
 * one column's texts as keys, sorts the keys once into ranks, and from then on compares two ranks.
 * Rows, keys and ranks are all indexed by source row, so an insertion or removal shifts the rows
 * and drops the keys and ranks.
 */
#include "SourceRowCache.h"

#include "CameraInfoModel.h"

#include <QAbstractItemModel>

#include <algorithm>
#include <cmath>

namespace {

// The focal, field-of-view and distance columns sort as numbers.
const int kFirstNumericColumn = CameraInfoModel::FocusColumn;
const int kLastNumericColumn = CameraInfoModel::CarIdentificationColumn;

bool isNumericColumn(int column)
{
    return column >= kFirstNumericColumn && column <= kLastNumericColumn;
}

// Texts of rows keyed again pile up; past this many the keys start afresh.
const int kMaxKeyTexts = 1 << 24;

} // namespace

const QChar SourceRowCache::kTextSeparator(0x1F);

void SourceRowCache::setSource(const QAbstractItemModel *source)
{
    m_source = source;
    forget();
}

void SourceRowCache::setLenses(const QVector<LensItem> &lenses)
{
    // Lenses may share an id: ids 7, 9, 7 give 7 -> {0, 2} and 9 -> {1}.
    m_lensIndexesById.clear();
    for (int i = 0; i < lenses.size(); ++i)
        m_lensIndexesById[lenses.at(i).id].append(i);
    // The rows' lens indexes point into the former list.
    forget();
}

void SourceRowCache::rowsInserted(int first, int last)
{
    // first may equal the size, which appends. A larger first means the rows here are not in step
    // with the source: with nothing kept, an insertion at 5 forgets, while one at 0 passes and
    // leaves any wrong size to sync.
    if (first < 0 || last < first || size_t(first) > m_rows.size()) {
        forget();
        return;
    }
    // The new rows start out invalid and are read on first use; those behind them move along with
    // what they already hold.
    m_rows.insert(m_rows.begin() + first, size_t(last - first + 1), Row());
    forgetOrders();
}

void SourceRowCache::rowsRemoved(int first, int last)
{
    if (first < 0 || last < first || size_t(last) >= m_rows.size()) {
        forget();
        return;
    }
    m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
    forgetOrders();
}

void SourceRowCache::rowsChanged(int first, int last)
{
    // Clamped to the rows kept: a change of rows 3 to 9 with five rows kept marks 3 and 4.
    const size_t end = std::min(size_t(qMax(last, 0)) + 1, m_rows.size());
    for (size_t row = size_t(qMax(first, 0)); row < end; ++row) {
        // The flag is enough: keptRow replaces the whole Row on the next read, its texts and
        // resolution number included.
        m_rows[row].valid = false;
        // An unread key changes nothing here: ranks exist only once every key is read, and a
        // failed ranking was caused by a key that had been read.
        if (row < m_keys.size() && m_keys[row].state != SortKey::Unread) {
            m_keys[row] = SortKey();
            m_ranks.clear();
            m_rankingFailed = false;
        }
    }
}

void SourceRowCache::forget()
{
    m_rows.clear();
    // Numbering starts at 0 again, so a resolution number obtained before this may name another
    // text afterwards. The lens index stays, as it comes from the lens list and not from the
    // source.
    m_resolutionTexts.clear();
    m_resolutionIdByText.clear();
    forgetOrders();
}

void SourceRowCache::forgetOrders()
{
    m_keys.clear();
    m_keyTexts.clear();
    m_ranks.clear();
    m_rankingFailed = false;
}

// The one place where kept rows are found not to fit the source.
bool SourceRowCache::sync()
{
    if (!m_source)
        return false;
    // Only the count is compared. A source that changes its contents but keeps its number of rows
    // has to be reported through rowsChanged or forget.
    const size_t rows = size_t(m_source->rowCount());
    if (m_rows.size() != rows) {
        // Row references taken earlier are dead after this, so sync has to run before a caller
        // takes one.
        forget();
        m_rows.resize(rows);
    }
    return true;
}

SourceRowCache::Row &SourceRowCache::row(int sourceRow)
{
    // A kept row is returned without even asking the source for its row count. A negative index
    // turns into a huge size_t and fails the bound.
    if (size_t(sourceRow) < m_rows.size() && m_rows[size_t(sourceRow)].valid)
        return m_rows[size_t(sourceRow)];
    if (!sync() || sourceRow < 0 || size_t(sourceRow) >= m_rows.size()) {
        static Row none;
        // The blank row is shared and handed out as writable, so it is reset at every miss.
        // Callers recognise it by valid being false.
        none = Row();
        return none;
    }
    return keptRow(sourceRow);
}

const SourceRowCache::Row &SourceRowCache::rowWithTexts(int sourceRow)
{
    Row &kept = row(sourceRow);
    // The blank row gets no texts and no ends, so valid must be checked before a column's text is
    // taken from the result.
    if (kept.valid && !kept.textsRead)
        readTexts(kept, sourceRow, QModelIndex());
    return kept;
}

int SourceRowCache::resolutionId(int sourceRow)
{
    Row &kept = row(sourceRow);
    if (!kept.valid)
        return -1;
    if (kept.resolutionId < 0)
        kept.resolutionId = resolutionIdOf(kept.trimmedResolution);
    return kept.resolutionId;
}

int SourceRowCache::resolutionIdOf(const QString &text)
{
    const auto known = m_resolutionIdByText.constFind(text);
    if (known != m_resolutionIdByText.constEnd())
        return known.value();
    // The number is the position the text is about to take in the list, so it is read before the
    // append. Asked for in turn, "A", "B", "A" give 0, 1, 0.
    const int id = m_resolutionTexts.size();
    m_resolutionIdByText.insert(text, id);
    m_resolutionTexts.append(text);
    return id;
}

bool SourceRowCache::readTextsAhead(int first, int count)
{
    // Without a source there is nothing to wait for, and true ends a caller's loop.
    if (!sync())
        return true;
    const int rows = int(m_rows.size());
    // Added in 64 bits so that a large count cannot overflow. With 1000 rows, first 900 and count
    // 200 end at 1000 and return true; first 0 and count 200 end at 200 and return false.
    const int end = int(qMin<qint64>(rows, qint64(qMax(first, 0)) + qMax(count, 0)));
    for (int row = qMax(first, 0); row < end; ++row) {
        Row &kept = keptRow(row);
        if (!kept.textsRead)
            readTexts(kept, row, QModelIndex());
    }
    return end >= rows;
}

// Within a call, after sync: reads the row if it is not kept.
SourceRowCache::Row &SourceRowCache::keptRow(int sourceRow)
{
    Row &kept = m_rows[size_t(sourceRow)];
    if (!kept.valid)
        kept = read(sourceRow, QModelIndex());
    return kept;
}

SourceRowCache::Row SourceRowCache::read(int sourceRow, const QModelIndex &parent) const
{
    Row row;
    // Set whatever the source returns: missing data is kept as 0 or an empty text and not asked
    // for again.
    row.valid = true;
    row.shapeId = m_source->index(sourceRow, CameraInfoModel::ShapeColumn, parent)
                      .data(CameraInfoModel::RoleA)
                      .toInt();
    row.trimmedResolution = m_source->index(sourceRow, CameraInfoModel::ResolutionColumn, parent)
                                .data(Qt::DisplayRole)
                                .toString()
                                .trimmed();

    // The ids joined by ";": a part that is no number reads as 0, and an id
    // brings every lens that has it.
    const QString ids = m_source->index(sourceRow, CameraInfoModel::SupportLensColumn, parent)
                            .data(CameraInfoModel::RoleA)
                            .toString();
    int start = 0;
    // An empty list still goes round once, and so does the empty part after a final ";". Both look
    // up id 0, which adds nothing unless a lens has that id.
    for (;;) {
        int end = ids.indexOf(QLatin1Char(';'), start);
        if (end < 0)
            end = ids.size();
        const auto found = m_lensIndexesById.constFind(ids.midRef(start, end - start).toInt());
        if (found != m_lensIndexesById.constEnd()) {
            for (int index : found.value())
                row.lenses.append(index);
        }
        if (end >= ids.size())
            break;
        start = end + 1;
    }
    return row;
}

void SourceRowCache::readTexts(Row &row, int sourceRow, const QModelIndex &parent) const
{
    row.textsRead = true;
    row.texts.clear();
    row.textEnds.clear();
    row.invalidTexts = 0;
    row.otherTexts = 0;
    const int columns = m_source->columnCount(parent);
    QVarLengthArray<QString, 20> texts(columns);
    int length = 0;
    for (int column = 0; column < columns; ++column) {
        const QVariant text = m_source->index(sourceRow, column, parent).data();
        // The bound keeps the shift below the 64 bits of the mask. A value that is no string is
        // still joined through toString, so a keyword finds it; its bit only concerns the sort.
        if (column < 64 && !text.isValid())
            row.invalidTexts |= quint64(1) << column;
        else if (column < 64 && text.userType() != QMetaType::QString)
            row.otherTexts |= quint64(1) << column;
        texts[column] = text.toString();
        length += texts[column].size() + 1;
    }
    // length counts the separators as well, so the joined text is allocated once.
    row.texts.reserve(length);
    row.textEnds.reserve(columns);
    // The texts "AB", "" and "C" are joined with three separators to six characters, and their
    // ends are 2, 3 and 5.
    for (const QString &text : texts) {
        row.texts += text;
        row.textEnds.append(row.texts.size());
        row.texts += kTextSeparator;
    }
}

QStringRef SourceRowCache::Row::text(int column) const
{
    // Skips the separator after the previous column: with ends 2, 3 and 5, column 2 starts at 4
    // and is one character long. The result points into this row's texts and must not outlive
    // them.
    const int start = column == 0 ? 0 : textEnds.at(column - 1) + 1;
    return QStringRef(&texts, start, textEnds.at(column) - start);
}

// Sorting a listing compares each row a dozen times or more: ranked rows
// compare by rank, others by their keys, without reading the source.
bool SourceRowCache::lessThan(int left, int right, int column, bool plainTexts,
                              Qt::CaseSensitivity caseSensitivity, bool *less)
{
    // Reported changes clear the ranks, so ranks that hold are used without calling the source at
    // all.
    if (plainTexts && ranksHold(column, caseSensitivity) && size_t(left) < m_ranks.size()
        && size_t(right) < m_ranks.size()) {
        *less = m_ranks[size_t(left)] < m_ranks[size_t(right)];
        return true;
    }
    if (!sync() || column < 0 || column >= 64 || left < 0 || right < 0
        || size_t(left) >= m_rows.size() || size_t(right) >= m_rows.size())
        return false;
    // One unsuitable row stops the ranking of the whole column, but other pairs can still be
    // compared by their keys below.
    if (plainTexts && rankRows(column, caseSensitivity)) {
        *less = m_ranks[size_t(left)] < m_ranks[size_t(right)];
        return true;
    }

    useKeysOf(column);
    // Both references stay good: useKeysOf has already sized m_keys, and sortKey only fills in its
    // elements.
    const SortKey &l = sortKey(left);
    const SortKey &r = sortKey(right);
    if (l.state == SortKey::NoString || r.state == SortKey::NoString)
        return false;
    if (isNumericColumn(column) && l.state == SortKey::Text && r.state == SortKey::Text) {
        *less = l.number < r.number;
        return true;
    }
    if (!plainTexts)
        return false;
    *less = keysLessThan(l, r, caseSensitivity);
    return true;
}

void SourceRowCache::useKeysOf(int column)
{
    if (column != m_keyColumn || m_keys.size() != m_rows.size() || m_keyTexts.size() > kMaxKeyTexts) {
        // The ranks were built from the keys being dropped and go with them.
        forgetOrders();
        m_keyColumn = column;
        m_keys.assign(m_rows.size(), SortKey());
    }
}

// Within a call, after useKeysOf.
const SourceRowCache::SortKey &SourceRowCache::sortKey(int sourceRow)
{
    SortKey &key = m_keys[size_t(sourceRow)];
    if (key.state != SortKey::Unread)
        return key;

    const Row &row = keptRow(sourceRow);
    const int column = m_keyColumn;
    // Declared outside the branches because text may refer into it after the else block ends.
    QString read;
    QStringRef text;
    if (row.textsRead) {
        const quint64 bit = quint64(1) << column;
        // A column the source does not have is left to the source's own comparison too.
        if (column >= row.textEnds.size() || (row.otherTexts & bit))
            key.state = SortKey::NoString;
        else if (row.invalidTexts & bit)
            key.state = SortKey::NoText;
        else
            key.state = SortKey::Text;
        if (key.state == SortKey::Text)
            text = row.text(column);
    } else {
        // Only the sort column: the other texts wait for a keyword.
        const QVariant data = m_source->index(sourceRow, column).data();
        if (!data.isValid())
            key.state = SortKey::NoText;
        else if (data.userType() != QMetaType::QString)
            key.state = SortKey::NoString;
        else
            key.state = SortKey::Text;
        read = data.toString();
        text = QStringRef(&read);
    }
    if (key.state == SortKey::Text) {
        // An offset, not a pointer: the append can move the whole buffer.
        key.start = m_keyTexts.size();
        key.size = text.size();
        m_keyTexts.append(text);
        if (isNumericColumn(column))
            key.number = sortNumber(text.toString());
    }
    return key;
}

bool SourceRowCache::keysLessThan(const SortKey &l, const SortKey &r,
                                  Qt::CaseSensitivity caseSensitivity) const
{
    if (isNumericColumn(m_keyColumn) && l.state == SortKey::Text && r.state == SortKey::Text)
        return l.number < r.number;
    // As the base proxy compares display texts: no text sorts after any text.
    if (l.state == SortKey::NoText)
        return false;
    if (r.state == SortKey::NoText)
        return true;
    return QStringRef(&m_keyTexts, l.start, l.size)
               .compare(QStringRef(&m_keyTexts, r.start, r.size), caseSensitivity)
           < 0;
}

bool SourceRowCache::ranksHold(int column, Qt::CaseSensitivity caseSensitivity) const
{
    return !m_ranks.empty() && m_keyColumn == column && m_rankCase == caseSensitivity;
}

// A filter change lists and sorts thousands of rows afresh, in an order that
// the filter does not change: every row is ranked once per sort column, rows
// that compare equal alike, so that sorting compares numbers.
bool SourceRowCache::rankRows(int column, Qt::CaseSensitivity caseSensitivity)
{
    if (ranksHold(column, caseSensitivity))
        return true;
    useKeysOf(column);
    // Remembered so that a sort does not walk the rows again at each comparison only to fail at
    // the same key.
    if (m_rankingFailed && m_rankCase == caseSensitivity)
        return false;
    // When only the case sensitivity differs, the keys are still in place and just the order is
    // worked out again.
    m_ranks.clear();
    m_rankingFailed = false;
    m_rankCase = caseSensitivity;

    const size_t rows = m_rows.size();
    std::vector<int> order(rows);
    for (size_t row = 0; row < rows; ++row) {
        order[row] = int(row);
        const SortKey &key = sortKey(int(row));
        // Keys the source must compare, or numbers that order nothing.
        if (key.state == SortKey::NoString || std::isnan(key.number)) {
            // A NaN would count as equal to both 2 and 5 although 2 sorts before 5, and std::sort
            // needs a consistent order.
            m_rankingFailed = true;
            return false;
        }
    }
    const auto less = [this, caseSensitivity](int l, int r) {
        return keysLessThan(m_keys[size_t(l)], m_keys[size_t(r)], caseSensitivity);
    };
    std::sort(order.begin(), order.end(), less);
    std::vector<int> ranks(rows);
    int rank = 0;
    // The rank rises only where a row differs from the one before it. Numbers 4, 2.8, 4 in rows 0
    // to 2 get ranks 1, 0, 1, so the order std::sort leaves equal rows in does not matter.
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && less(order[i - 1], order[i]))
            ++rank;
        ranks[size_t(order[i])] = rank;
    }
    // Stored only when complete, since ranksHold takes any ranks present as finished.
    m_ranks.swap(ranks);
    return true;
}

float SourceRowCache::sortNumber(const QString &text)
{
    // "2.8 - 12" is cut to "2.8" and gives 2.8. A text with a unit, such as "6 mm", does not
    // convert and gives 0.
    const int dash = text.indexOf("-");
    const QString number = dash >= 0 ? text.left(dash).trimmed() : text.trimmed();
    return number.toFloat();
}
