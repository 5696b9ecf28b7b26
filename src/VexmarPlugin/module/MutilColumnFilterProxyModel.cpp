#include "MutilColumnFilterProxyModel.h"

#include "CameraInfoModel.h"
#include "TestedConnect.h"

#include <algorithm>
#include <cmath>

namespace {

// The focal, field-of-view and distance columns sort as numbers.
const int kFirstNumericColumn = CameraInfoModel::FocusColumn;
const int kLastNumericColumn = CameraInfoModel::CarIdentificationColumn;

// Up to this many rows entering or leaving the listing cost less one by one
// than listing and sorting every row afresh.
const int kFewChangedRows = 100;

// Ends every column's text in a row's joined texts, so that a keyword
// without it is found in the joined texts only where one column holds it.
const QChar kTextSeparator(0x1F);

struct SourceConnection
{
    const char *signal;
    const char *slot;
};

// Connected ahead of the base class's own connections, so that the rows the
// base class judges again are read afresh.
const SourceConnection kSourceConnections[] = {
    {SIGNAL(rowsAboutToBeInserted(QModelIndex, int, int)),
     SLOT(onSourceRowsAboutToBeInserted(QModelIndex, int, int))},
    {SIGNAL(rowsAboutToBeRemoved(QModelIndex, int, int)),
     SLOT(onSourceRowsAboutToBeRemoved(QModelIndex, int, int))},
    {SIGNAL(dataChanged(QModelIndex, QModelIndex, QVector<int>)),
     SLOT(onSourceDataChanged(QModelIndex, QModelIndex))},
    {SIGNAL(rowsAboutToBeMoved(QModelIndex, int, int, QModelIndex, int)), SLOT(forgetSourceRows())},
    {SIGNAL(columnsAboutToBeInserted(QModelIndex, int, int)), SLOT(forgetSourceRows())},
    {SIGNAL(columnsAboutToBeRemoved(QModelIndex, int, int)), SLOT(forgetSourceRows())},
    {SIGNAL(columnsAboutToBeMoved(QModelIndex, int, int, QModelIndex, int)),
     SLOT(forgetSourceRows())},
    {SIGNAL(modelAboutToBeReset()), SLOT(forgetSourceRows())},
    {SIGNAL(layoutAboutToBeChanged(QList<QPersistentModelIndex>, QAbstractItemModel::LayoutChangeHint)),
     SLOT(forgetSourceRows())},
};

} // namespace

MutilColumnFilterProxyModel::MutilColumnFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

MutilColumnFilterProxyModel::~MutilColumnFilterProxyModel() = default;

void MutilColumnFilterProxyModel::setSourceModel(QAbstractItemModel *sourceModel)
{
    if (QAbstractItemModel *old = this->sourceModel())
        disconnectSource(old);
    forgetSourceRows();
    if (sourceModel)
        connectSource(sourceModel);
    QSortFilterProxyModel::setSourceModel(sourceModel);
}

void MutilColumnFilterProxyModel::connectSource(QAbstractItemModel *source)
{
    for (const SourceConnection &connection : kSourceConnections)
        VX_CONNECT(source, connection.signal, this, connection.slot);
}

void MutilColumnFilterProxyModel::disconnectSource(QAbstractItemModel *source)
{
    for (const SourceConnection &connection : kSourceConnections)
        QObject::disconnect(source, connection.signal, this, connection.slot);
}

void MutilColumnFilterProxyModel::onSourceRowsAboutToBeInserted(const QModelIndex &parent,
                                                                int first, int last)
{
    if (parent.isValid())
        return;
    if (first < 0 || last < first || size_t(first) > m_sourceRows.size()) {
        forgetSourceRows();
        return;
    }
    m_sourceRows.insert(m_sourceRows.begin() + first, size_t(last - first + 1), SourceRow());
    forgetSortKeys();
}

void MutilColumnFilterProxyModel::onSourceRowsAboutToBeRemoved(const QModelIndex &parent,
                                                               int first, int last)
{
    if (parent.isValid())
        return;
    if (first < 0 || last < first || size_t(last) >= m_sourceRows.size()) {
        forgetSourceRows();
        return;
    }
    m_sourceRows.erase(m_sourceRows.begin() + first, m_sourceRows.begin() + last + 1);
    forgetSortKeys();
}

void MutilColumnFilterProxyModel::onSourceDataChanged(const QModelIndex &topLeft,
                                                      const QModelIndex &bottomRight)
{
    if (!topLeft.isValid() || !bottomRight.isValid()) {
        forgetSourceRows();
        return;
    }
    if (topLeft.parent().isValid())
        return;
    const size_t last = std::min(size_t(qMax(bottomRight.row(), 0)) + 1, m_sourceRows.size());
    m_resolutionIds.clear();
    for (size_t row = size_t(qMax(topLeft.row(), 0)); row < last; ++row) {
        m_sourceRows[row].valid = false;
        forgetSortKey(int(row));
    }
}

void MutilColumnFilterProxyModel::forgetSourceRows()
{
    m_sourceRows.clear();
    forgetSortKeys();
}

void MutilColumnFilterProxyModel::setMeasureSystem(MeasureSystem measureSystem)
{
    m_measureSystem = measureSystem;
}

void MutilColumnFilterProxyModel::changeMeasureSystem(MeasureSystem measureSystem)
{
    // The focal filter stays as stored: the number typed counts in the new
    // unit from the next filter change on.
    m_measureSystem = measureSystem;
}

void MutilColumnFilterProxyModel::setLensItems(QVector<LensItem> lensItems)
{
    m_lensItems = lensItems;
    m_lensIndexesById.clear();
    for (int i = 0; i < m_lensItems.size(); ++i)
        m_lensIndexesById[m_lensItems.at(i).id].append(i);
    // The rows' lens indexes point into the former list.
    forgetSourceRows();
}

void MutilColumnFilterProxyModel::setShapeIdFilter(int shapeId)
{
    m_shapeIdFilter = shapeId;
}

void MutilColumnFilterProxyModel::setResolutionFilter(QString resolution)
{
    m_resolutionFilter = resolution;
    m_trimmedResolutionFilter = m_resolutionFilter.trimmed();
}

void MutilColumnFilterProxyModel::setFocalLengthFilter(float focalLength)
{
    if (m_measureSystem == Metric)
        m_focalLengthFilter = focalLength;
    else
        m_focalLengthFilter = float(focalLength * 25.4);
}

void MutilColumnFilterProxyModel::setKeywordFilter(QRegExp keyword)
{
    m_keyword = keyword;
    const bool plain = m_keyword.pattern().isEmpty()
                       || m_keyword.patternSyntax() == QRegExp::FixedString;
    m_keywordInJoinedTexts = plain && !m_keyword.pattern().contains(kTextSeparator);
}

void MutilColumnFilterProxyModel::setFocalTolerance(float tolerance)
{
    m_focalTolerance = tolerance;
}

void MutilColumnFilterProxyModel::applyFilters()
{
    const QAbstractItemModel *source = sourceModel();
    if (!source) {
        invalidate();
        return;
    }
    int changed = 0;
    const int rows = source->rowCount();
    for (int row = 0; row < rows && changed <= kFewChangedRows; ++row) {
        const bool listed = mapFromSource(source->index(row, 0)).isValid();
        if (listed != filterAcceptsRow(row, QModelIndex()))
            ++changed;
    }
    if (changed <= kFewChangedRows)
        invalidateFilter();
    else
        invalidate();
}

bool MutilColumnFilterProxyModel::filterAcceptsRow(int sourceRow,
                                                   const QModelIndex &sourceParent) const
{
    if (!sourceModel())
        return false;
    if (sourceParent.isValid()) {
        SourceRow row = readSourceRow(sourceRow, sourceParent);
        return rowAccepted(row, sourceRow, sourceParent);
    }
    return rowAccepted(cachedSourceRow(sourceRow), sourceRow, sourceParent);
}

bool MutilColumnFilterProxyModel::prepareKeywordSearch(int first, int count)
{
    const QAbstractItemModel *source = sourceModel();
    if (!source)
        return true;
    const int rows = source->rowCount();
    const int end = int(qMin<qint64>(rows, qint64(qMax(first, 0)) + qMax(count, 0)));
    for (int row = qMax(first, 0); row < end; ++row) {
        SourceRow &kept = cachedSourceRow(row);
        if (!kept.textsRead)
            readSourceTexts(kept, row, QModelIndex());
    }
    return end >= rows;
}

const QString &MutilColumnFilterProxyModel::trimmedResolution(int sourceRow) const
{
    static const QString none;
    if (!sourceModel() || sourceRow < 0 || sourceRow >= sourceModel()->rowCount())
        return none;
    return cachedSourceRow(sourceRow).trimmedResolution;
}

bool MutilColumnFilterProxyModel::rowAccepted(SourceRow &row, int sourceRow,
                                              const QModelIndex &sourceParent) const
{
    if (m_shapeIdFilter == -1) {
        // Thermal cameras are listed only when asked for by kind.
        if (row.shapeId == ThermalCamera)
            return false;
    } else if (row.shapeId != m_shapeIdFilter) {
        return false;
    }

    if (!m_resolutionFilter.isEmpty() && m_trimmedResolutionFilter != row.trimmedResolution)
        return false;

    if (!lensesPass(row.shapeId, row.lenses))
        return false;

    return keywordFound(row, sourceRow, sourceParent);
}

MutilColumnFilterProxyModel::SourceRow &
MutilColumnFilterProxyModel::cachedSourceRow(int sourceRow) const
{
    if (size_t(sourceRow) < m_sourceRows.size() && m_sourceRows[size_t(sourceRow)].valid)
        return m_sourceRows[size_t(sourceRow)];

    // A source that changed without saying so is read again as a whole.
    const int rows = sourceModel()->rowCount();
    if (m_sourceRows.size() != size_t(rows)) {
        m_sourceRows.clear();
        forgetSortKeys();
        m_sourceRows.resize(size_t(rows));
    }
    SourceRow &row = m_sourceRows[size_t(sourceRow)];
    row = readSourceRow(sourceRow, QModelIndex());
    forgetSortKey(sourceRow);
    return row;
}

MutilColumnFilterProxyModel::SourceRow
MutilColumnFilterProxyModel::readSourceRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *source = sourceModel();
    SourceRow row;
    row.valid = true;
    row.shapeId = source->index(sourceRow, CameraInfoModel::ShapeColumn, sourceParent)
                      .data(CameraInfoModel::RoleA)
                      .toInt();
    row.trimmedResolution = source->index(sourceRow, CameraInfoModel::ResolutionColumn, sourceParent)
                                .data(Qt::DisplayRole)
                                .toString()
                                .trimmed();

    // The ids joined by ";": a part that is no number reads as 0, and an id
    // brings every catalogue lens that has it.
    const QString ids = source->index(sourceRow, CameraInfoModel::SupportLensColumn, sourceParent)
                            .data(CameraInfoModel::RoleA)
                            .toString();
    int start = 0;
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

void MutilColumnFilterProxyModel::readSourceTexts(SourceRow &row, int sourceRow,
                                                  const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *source = sourceModel();
    row.textsRead = true;
    row.texts.clear();
    row.textEnds.clear();
    row.invalidTexts = 0;
    row.otherTexts = 0;
    const int columns = source->columnCount(sourceParent);
    QVarLengthArray<QString, 20> texts(columns);
    int length = 0;
    for (int column = 0; column < columns; ++column) {
        const QVariant text = source->index(sourceRow, column, sourceParent).data();
        if (column < 64 && !text.isValid())
            row.invalidTexts |= quint64(1) << column;
        else if (column < 64 && text.userType() != QMetaType::QString)
            row.otherTexts |= quint64(1) << column;
        texts[column] = text.toString();
        length += texts[column].size() + 1;
    }
    row.texts.reserve(length);
    row.textEnds.reserve(columns);
    for (const QString &text : texts) {
        row.texts += text;
        row.textEnds.append(row.texts.size());
        row.texts += kTextSeparator;
    }
}

QStringRef MutilColumnFilterProxyModel::SourceRow::text(int column) const
{
    const int start = column == 0 ? 0 : textEnds.at(column - 1) + 1;
    return QStringRef(&texts, start, textEnds.at(column) - start);
}

bool MutilColumnFilterProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (!left.isValid() || !right.isValid())
        return false;

    bool less = false;
    if (cachedLessThan(left, right, &less))
        return less;

    if (left.column() == right.column() && left.column() >= kFirstNumericColumn
        && left.column() <= kLastNumericColumn) {
        const QVariant leftData = sourceModel()->data(left, Qt::DisplayRole);
        const QVariant rightData = sourceModel()->data(right, Qt::DisplayRole);
        if (leftData.canConvert<QString>() && rightData.canConvert<QString>())
            return sortNumber(leftData.toString()) < sortNumber(rightData.toString());
    }
    return QSortFilterProxyModel::lessThan(left, right);
}

// Sorting a listing compares each row a dozen times or more: rows whose
// texts are kept compare by their sort keys, without reading the source.
// Gives false when the comparison needs the source's data.
bool MutilColumnFilterProxyModel::cachedLessThan(const QModelIndex &left, const QModelIndex &right,
                                                 bool *less) const
{
    const int column = left.column();
    if (column != right.column() || column >= 64 || left.model() != sourceModel()
        || left.model() != right.model() || left.parent().isValid() || right.parent().isValid())
        return false;

    if (sortRole() == Qt::DisplayRole && !isSortLocaleAware() && rankSourceRows(column)) {
        *less = m_sortRanks[size_t(left.row())] < m_sortRanks[size_t(right.row())];
        return true;
    }

    // Copies: keying one row may set every key aside.
    const SortKey l = sortKey(left.row(), column);
    const SortKey r = sortKey(right.row(), column);
    if (l.state == SortKey::NoString || r.state == SortKey::NoString)
        return false;

    const bool bothTexts = l.state == SortKey::Text && r.state == SortKey::Text;
    if (column >= kFirstNumericColumn && column <= kLastNumericColumn && bothTexts) {
        *less = l.number < r.number;
        return true;
    }

    // As the base class compares display texts: no text sorts after any text.
    if (sortRole() != Qt::DisplayRole || isSortLocaleAware())
        return false;
    if (l.state == SortKey::NoText)
        *less = false;
    else if (r.state == SortKey::NoText)
        *less = true;
    else
        *less = QStringRef(&m_sortTexts, l.start, l.size)
                    .compare(QStringRef(&m_sortTexts, r.start, r.size), sortCaseSensitivity())
                < 0;
    return true;
}

const MutilColumnFilterProxyModel::SortKey &
MutilColumnFilterProxyModel::sortKey(int sourceRow, int column) const
{
    // Texts of rows keyed again pile up; start afresh now and then.
    if (column != m_sortKeyColumn || m_sortKeys.size() != m_sourceRows.size()
        || m_sortTexts.size() > (1 << 24)) {
        m_sortKeyColumn = column;
        m_sortKeys.assign(m_sourceRows.size(), SortKey());
        forgetRanks();
        m_sortTexts.clear();
    }
    if (size_t(sourceRow) < m_sortKeys.size() && m_sortKeys[size_t(sourceRow)].state != SortKey::Unread)
        return m_sortKeys[size_t(sourceRow)];

    const SourceRow &row = cachedSourceRow(sourceRow);
    // Reading the row may have read the whole source afresh.
    if (m_sortKeys.size() != m_sourceRows.size()) {
        m_sortKeys.assign(m_sourceRows.size(), SortKey());
        forgetRanks();
        m_sortTexts.clear();
    }
    SortKey &key = m_sortKeys[size_t(sourceRow)];
    QString read;
    QStringRef text;
    if (row.textsRead) {
        const quint64 bit = quint64(1) << column;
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
        const QVariant data = sourceModel()->index(sourceRow, column).data();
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
        key.start = m_sortTexts.size();
        key.size = text.size();
        m_sortTexts.append(text);
        if (column >= kFirstNumericColumn && column <= kLastNumericColumn)
            key.number = sortNumber(text.toString());
    }
    return key;
}

void MutilColumnFilterProxyModel::forgetSortKey(int sourceRow) const
{
    if (size_t(sourceRow) < m_sortKeys.size()
        && m_sortKeys[size_t(sourceRow)].state != SortKey::Unread) {
        m_sortKeys[size_t(sourceRow)] = SortKey();
        forgetRanks();
    }
}

void MutilColumnFilterProxyModel::forgetRanks() const
{
    m_sortRanks.clear();
    m_rankingFailed = false;
}

void MutilColumnFilterProxyModel::forgetSortKeys() const
{
    m_sortKeys.clear();
    forgetRanks();
    m_resolutionIds.clear();
}

QStringList MutilColumnFilterProxyModel::listedResolutions() const
{
    QStringList resolutions;
    const QAbstractItemModel *source = sourceModel();
    if (!source)
        return resolutions;
    const size_t sourceRows = size_t(source->rowCount());
    if (m_resolutionIds.size() != sourceRows) {
        m_resolutionIds.assign(sourceRows, -1);
        m_resolutionTexts.clear();
        m_resolutionIdByText.clear();
    }
    std::vector<bool> listed(size_t(m_resolutionTexts.size()), false);
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        const int sourceRow = mapToSource(index(row, 0)).row();
        if (sourceRow < 0 || size_t(sourceRow) >= m_resolutionIds.size())
            continue;
        int &id = m_resolutionIds[size_t(sourceRow)];
        if (id < 0) {
            const QString &text = cachedSourceRow(sourceRow).trimmedResolution;
            // Reading the row may have read the whole source afresh.
            if (m_resolutionIds.size() != sourceRows)
                return listedResolutions();
            const auto known = m_resolutionIdByText.constFind(text);
            if (known != m_resolutionIdByText.constEnd()) {
                id = known.value();
            } else {
                id = m_resolutionTexts.size();
                m_resolutionIdByText.insert(text, id);
                m_resolutionTexts.append(text);
                listed.push_back(false);
            }
        }
        if (!listed[size_t(id)]) {
            listed[size_t(id)] = true;
            if (!m_resolutionTexts.at(id).isEmpty())
                resolutions.append(m_resolutionTexts.at(id));
        }
    }
    return resolutions;
}

bool MutilColumnFilterProxyModel::keysLessThan(const SortKey &l, const SortKey &r, int column) const
{
    if (column >= kFirstNumericColumn && column <= kLastNumericColumn && l.state == SortKey::Text
        && r.state == SortKey::Text)
        return l.number < r.number;
    // As the base class compares display texts: no text sorts after any text.
    if (l.state == SortKey::NoText)
        return false;
    if (r.state == SortKey::NoText)
        return true;
    return QStringRef(&m_sortTexts, l.start, l.size)
               .compare(QStringRef(&m_sortTexts, r.start, r.size), sortCaseSensitivity())
           < 0;
}

// A filter change lists and sorts thousands of rows afresh, in an order that
// the filter does not change: every source row is ranked once per sort
// column, rows that compare equal alike, so that sorting compares numbers.
bool MutilColumnFilterProxyModel::rankSourceRows(int column) const
{
    if (!m_sortRanks.empty() && m_rankColumn == column && m_rankCase == sortCaseSensitivity()
        && m_sortRanks.size() == m_sourceRows.size() && m_sortKeys.size() == m_sourceRows.size())
        return true;
    // Rows that cannot be ranked stay so until a key is read again.
    if (m_rankingFailed && m_rankColumn == column && m_rankCase == sortCaseSensitivity())
        return false;
    forgetRanks();
    m_rankColumn = column;
    m_rankCase = sortCaseSensitivity();
    const QAbstractItemModel *source = sourceModel();
    const int rows = source->rowCount();
    std::vector<int> order(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        order[size_t(row)] = row;
        const SortKey &key = sortKey(row, column);
        // Keys the source must compare, or numbers that order nothing.
        if (key.state == SortKey::NoString || std::isnan(key.number)) {
            m_rankingFailed = true;
            return false;
        }
    }
    // Keying a row may have set every key aside.
    if (m_sortKeyColumn != column || m_sortKeys.size() != size_t(rows)
        || m_sourceRows.size() != size_t(rows)) {
        m_rankingFailed = true;
        return false;
    }
    for (const SortKey &key : m_sortKeys) {
        if (key.state == SortKey::Unread) {
            m_rankingFailed = true;
            return false;
        }
    }
    const auto less = [&](int l, int r) {
        return keysLessThan(m_sortKeys[size_t(l)], m_sortKeys[size_t(r)], column);
    };
    std::sort(order.begin(), order.end(), less);
    std::vector<int> ranks(static_cast<size_t>(rows));
    int rank = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && less(order[i - 1], order[i]))
            ++rank;
        ranks[size_t(order[i])] = rank;
    }
    m_sortRanks.swap(ranks);
    return true;
}

float MutilColumnFilterProxyModel::sortNumber(const QString &text)
{
    const int dash = text.indexOf("-");
    const QString number = dash >= 0 ? text.left(dash).trimmed() : text.trimmed();
    return number.toFloat();
}

bool MutilColumnFilterProxyModel::focalPasses(const LensItem &lens) const
{
    if (m_focalLengthFilter == 0)
        return true;
    const float lower = lens.minFocal - m_focalTolerance;
    const float upper = lens.maxFocal + m_focalTolerance;
    return lower <= m_focalLengthFilter && m_focalLengthFilter <= upper;
}

bool MutilColumnFilterProxyModel::lensesPass(int shapeId,
                                             const QVarLengthArray<int, 4> &lenses) const
{
    // A thermal camera with a thermal and a visible lens is found by the
    // focal length of its thermal lens only.
    if (shapeId == ThermalCamera && lenses.size() == 2) {
        for (int index : lenses) {
            const LensItem &lens = m_lensItems.at(index);
            if (lens.model.contains("Thermal Lens"))
                return focalPasses(lens);
        }
        return false;
    }
    for (int index : lenses) {
        if (focalPasses(m_lensItems.at(index)))
            return true;
    }
    return false;
}

bool MutilColumnFilterProxyModel::keywordFound(SourceRow &row, int sourceRow,
                                               const QModelIndex &sourceParent) const
{
    if (!m_keywordInJoinedTexts)
        return keywordFoundInColumns(sourceRow, sourceParent);
    // The empty keyword is found in any column, so in any row that has one.
    if (m_keyword.pattern().isEmpty())
        return sourceModel()->columnCount(sourceParent) > 0;
    if (!row.textsRead)
        readSourceTexts(row, sourceRow, sourceParent);
    return row.texts.contains(m_keyword.pattern(), m_keyword.caseSensitivity());
}

bool MutilColumnFilterProxyModel::keywordFoundInColumns(int sourceRow,
                                                        const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *source = sourceModel();
    QRegExp keyword = m_keyword;
    const int columns = source->columnCount(sourceParent);
    for (int column = 0; column < columns; ++column) {
        const QString text = source->index(sourceRow, column, sourceParent).data().toString();
        if (keyword.indexIn(text) != -1)
            return true;
    }
    return false;
}
