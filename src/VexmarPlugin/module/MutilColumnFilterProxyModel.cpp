/*
 * Filters camera rows by kind, resolution, focal length and keyword, and sorts the numeric columns
 * by value. The filter setters only store their criterion; the listing follows when applyFilters
 * is called. Fields and texts of top-level rows come from the cache in m_rows, which slots on the
 * source's signals keep in step, while rows under a parent are read directly. Filtering and
 * sorting both depend on that cache, so a new way for the source to change needs an entry in the
 * connection table.
 */
#include "MutilColumnFilterProxyModel.h"

#include "CameraInfoModel.h"
#include "TestedConnect.h"

namespace {

// The focal, field-of-view and distance columns sort as numbers.
const int kFirstNumericColumn = CameraInfoModel::FocusColumn;
// The range test in lessThan relies on the columns between these two being numeric as well.
const int kLastNumericColumn = CameraInfoModel::CarIdentificationColumn;

// Up to this many rows entering or leaving the listing cost less one by one
// than listing and sorting every row afresh.
const int kFewChangedRows = 100;

// A signal and slot signature as text. Connecting and disconnecting walk the same table, so they
// cannot drift apart.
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

// The order matters: the cache has to know the new source before the base class starts asking for
// rows, and Qt calls directly connected slots in the order of connection. A null source only drops
// the old connections and is passed on.
void MutilColumnFilterProxyModel::setSourceModel(QAbstractItemModel *sourceModel)
{
    if (QAbstractItemModel *old = this->sourceModel())
        disconnectSource(old);
    m_rows.setSource(sourceModel);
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

// Runs before the source inserts, so the cache has made room when the base class judges the new
// rows. Insertions under a parent do not concern the cached top-level rows.
void MutilColumnFilterProxyModel::onSourceRowsAboutToBeInserted(const QModelIndex &parent,
                                                                int first, int last)
{
    if (!parent.isValid())
        m_rows.rowsInserted(first, last);
}

void MutilColumnFilterProxyModel::onSourceRowsAboutToBeRemoved(const QModelIndex &parent,
                                                               int first, int last)
{
    if (!parent.isValid())
        m_rows.rowsRemoved(first, last);
}

void MutilColumnFilterProxyModel::onSourceDataChanged(const QModelIndex &topLeft,
                                                      const QModelIndex &bottomRight)
{
    // Without valid corners the extent of the change is unknown, so everything cached is dropped.
    // Changes under a parent are ignored.
    if (!topLeft.isValid() || !bottomRight.isValid())
        m_rows.forget();
    else if (!topLeft.parent().isValid())
        m_rows.rowsChanged(topLeft.row(), bottomRight.row());
}

void MutilColumnFilterProxyModel::forgetSourceRows()
{
    m_rows.forget();
}

// Belongs before setFocalLengthFilter, which converts with the unit set at that moment.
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
    // Rows refer to their lenses by index into this list, so the cache and m_lensItems have to be
    // replaced together.
    m_rows.setLenses(m_lensItems);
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
    // A plain keyword can be searched in the row's joined texts because, without the separator in
    // it, a match cannot run from one column into the next. Patterns need the columns one by one,
    // where anchors such as ^ refer to a single text.
    m_keywordInJoinedTexts = plain && !m_keyword.pattern().contains(SourceRowCache::kTextSeparator);
}

void MutilColumnFilterProxyModel::setFocalTolerance(float tolerance)
{
    m_focalTolerance = tolerance;
}

// Counts the rows whose listing would change and picks the cheaper refresh. Counting stops at the
// 101st change, since the full rebuild is then certain. Set all criteria before calling it.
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
        // The setters do not tell the base class, so its mapping still shows the listing under the
        // earlier criteria.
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
    // The fields are judged first, so that texts are searched only for rows that already pass.
    const bool accepted = sourceParent.isValid() ? fieldsPass(m_rows.read(sourceRow, sourceParent))
                                                 : fieldsPass(m_rows.row(sourceRow));
    return accepted && keywordFound(sourceRow, sourceParent);
}

bool MutilColumnFilterProxyModel::prepareKeywordSearch(int first, int count)
{
    return m_rows.readTextsAhead(first, count);
}

int MutilColumnFilterProxyModel::resolutionId(int sourceRow) const
{
    return m_rows.resolutionId(sourceRow);
}

QString MutilColumnFilterProxyModel::resolutionText(int resolutionId) const
{
    // An id outside the known range gives an empty string.
    return resolutionId >= 0 && resolutionId < m_rows.resolutionCount()
               ? m_rows.resolutionText(resolutionId)
               : QString();
}

int MutilColumnFilterProxyModel::resolutionCount() const
{
    return m_rows.resolutionCount();
}

bool MutilColumnFilterProxyModel::fieldsPass(const SourceRowCache::Row &row) const
{
    if (m_shapeIdFilter == -1) {
        // Thermal cameras are listed only when asked for by kind.
        if (row.shapeId == ThermalCamera)
            return false;
    } else if (row.shapeId != m_shapeIdFilter) {
        return false;
    }

    // Emptiness is tested on the untrimmed filter: one made of blanks still applies and lets
    // through only rows without a resolution text.
    if (!m_resolutionFilter.isEmpty() && m_trimmedResolutionFilter != row.trimmedResolution)
        return false;

    return lensesPass(row.shapeId, row.lenses);
}

// Tries the cache first, then numeric comparison of the source's texts, and finally the base
// class. Invalid indexes compare as not less.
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

// Sorting a listing compares each row a dozen times or more: top-level rows
// compare by what the cache keeps of them. Gives false when the comparison
// needs the source's data.
bool MutilColumnFilterProxyModel::cachedLessThan(const QModelIndex &left, const QModelIndex &right,
                                                 bool *less) const
{
    const int column = left.column();
    // Mixed columns, columns from 64 on, rows under a parent and indexes of another model are left
    // to the caller's slower path.
    if (column != right.column() || column >= 64 || left.model() != sourceModel()
        || left.model() != right.model() || left.parent().isValid() || right.parent().isValid())
        return false;
    // Tells the cache whether a plain text comparison would agree with the sort settings in force.
    const bool plainTexts = sortRole() == Qt::DisplayRole && !isSortLocaleAware();
    return m_rows.lessThan(left.row(), right.row(), column, plainTexts, sortCaseSensitivity(), less);
}

float MutilColumnFilterProxyModel::sortNumber(const QString &text)
{
    return SourceRowCache::sortNumber(text);
}

bool MutilColumnFilterProxyModel::focalPasses(const LensItem &lens) const
{
    if (m_focalLengthFilter == 0)
        return true;
    // The tolerance widens both ends, which are inclusive: a 4 to 12 mm lens with tolerance 0.5
    // passes filters from 3.5 to 12.5.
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
        // The first lens marked as thermal decides. If neither is marked, the row is rejected even
        // without a focal filter.
        for (int index : lenses) {
            const LensItem &lens = m_lensItems.at(index);
            if (lens.model.contains("Thermal Lens"))
                return focalPasses(lens);
        }
        return false;
    }
    // One passing lens is enough. A row without lenses is rejected, also when no focal filter is
    // set.
    for (int index : lenses) {
        if (focalPasses(m_lensItems.at(index)))
            return true;
    }
    return false;
}

bool MutilColumnFilterProxyModel::keywordFound(int sourceRow, const QModelIndex &sourceParent) const
{
    if (!m_keywordInJoinedTexts)
        return keywordFoundInColumns(sourceRow, sourceParent);
    // The empty keyword is found in any column, so in any row that has one.
    if (m_keyword.pattern().isEmpty())
        return sourceModel()->columnCount(sourceParent) > 0;
    // Rows under a parent are not cached, so their texts are gathered into a temporary row.
    if (sourceParent.isValid()) {
        SourceRowCache::Row row;
        m_rows.readTexts(row, sourceRow, sourceParent);
        return row.texts.contains(m_keyword.pattern(), m_keyword.caseSensitivity());
    }
    return m_rows.rowWithTexts(sourceRow).texts.contains(m_keyword.pattern(),
                                                         m_keyword.caseSensitivity());
}

bool MutilColumnFilterProxyModel::keywordFoundInColumns(int sourceRow,
                                                        const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *source = sourceModel();
    // indexIn records its match in the object it is called on, so the search uses a copy and
    // leaves the stored keyword alone.
    QRegExp keyword = m_keyword;
    const int columns = source->columnCount(sourceParent);
    for (int column = 0; column < columns; ++column) {
        const QString text = source->index(sourceRow, column, sourceParent).data().toString();
        if (keyword.indexIn(text) != -1)
            return true;
    }
    return false;
}
