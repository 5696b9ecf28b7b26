#include "MutilColumnFilterProxyModel.h"

#include "CameraInfoModel.h"

namespace {

// The focal, field-of-view and distance columns sort as numbers.
const int kFirstNumericColumn = CameraInfoModel::FocusColumn;
const int kLastNumericColumn = CameraInfoModel::CarIdentificationColumn;

} // namespace

MutilColumnFilterProxyModel::MutilColumnFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

MutilColumnFilterProxyModel::~MutilColumnFilterProxyModel() = default;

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
}

void MutilColumnFilterProxyModel::setShapeIdFilter(int shapeId)
{
    m_shapeIdFilter = shapeId;
}

void MutilColumnFilterProxyModel::setResolutionFilter(QString resolution)
{
    m_resolutionFilter = resolution;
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
}

void MutilColumnFilterProxyModel::setFocalTolerance(float tolerance)
{
    m_focalTolerance = tolerance;
}

bool MutilColumnFilterProxyModel::filterAcceptsRow(int sourceRow,
                                                   const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *source = sourceModel();
    if (!source)
        return false;

    const int shapeId = source->index(sourceRow, CameraInfoModel::ShapeColumn, sourceParent)
                            .data(CameraInfoModel::RoleA)
                            .toInt();
    const QString resolution =
        source->index(sourceRow, CameraInfoModel::ResolutionColumn, sourceParent)
            .data(Qt::DisplayRole)
            .toString();
    const QString supportiveLens =
        source->index(sourceRow, CameraInfoModel::SupportLensColumn, sourceParent)
            .data(CameraInfoModel::RoleA)
            .toString();

    if (m_shapeIdFilter == -1) {
        // Thermal cameras are listed only when asked for by kind.
        if (shapeId == ThermalCamera)
            return false;
    } else if (shapeId != m_shapeIdFilter) {
        return false;
    }

    if (!m_resolutionFilter.isEmpty() && m_resolutionFilter.trimmed() != resolution.trimmed())
        return false;

    if (!lensesPass(shapeId, rowLenses(supportiveLens)))
        return false;

    return keywordFound(sourceRow, sourceParent);
}

bool MutilColumnFilterProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (!left.isValid() || !right.isValid())
        return false;

    if (left.column() == right.column() && left.column() >= kFirstNumericColumn
        && left.column() <= kLastNumericColumn) {
        const QVariant leftData = sourceModel()->data(left, Qt::DisplayRole);
        const QVariant rightData = sourceModel()->data(right, Qt::DisplayRole);
        if (leftData.canConvert<QString>() && rightData.canConvert<QString>())
            return sortNumber(leftData.toString()) < sortNumber(rightData.toString());
    }
    return QSortFilterProxyModel::lessThan(left, right);
}

float MutilColumnFilterProxyModel::sortNumber(const QString &text)
{
    const int dash = text.indexOf("-");
    const QString number = dash >= 0 ? text.left(dash).trimmed() : text.trimmed();
    return number.toFloat();
}

QVector<int> MutilColumnFilterProxyModel::rowLenses(const QString &supportiveLens) const
{
    QVector<int> lenses;
    const QStringList parts = supportiveLens.split(";", Qt::KeepEmptyParts);
    for (const QString &part : parts) {
        const auto found = m_lensIndexesById.constFind(part.toInt());
        if (found != m_lensIndexesById.constEnd())
            lenses += found.value();
    }
    return lenses;
}

bool MutilColumnFilterProxyModel::focalPasses(const LensItem &lens) const
{
    if (m_focalLengthFilter == 0)
        return true;
    const float lower = lens.minFocal - m_focalTolerance;
    const float upper = lens.maxFocal + m_focalTolerance;
    return lower <= m_focalLengthFilter && m_focalLengthFilter <= upper;
}

bool MutilColumnFilterProxyModel::lensesPass(int shapeId, const QVector<int> &lenses) const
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

bool MutilColumnFilterProxyModel::keywordFound(int sourceRow, const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *source = sourceModel();
    const int columns = source->columnCount(sourceParent);
    for (int column = 0; column < columns; ++column) {
        const QString text = source->index(sourceRow, column, sourceParent).data().toString();
        if (text.contains(m_keyword))
            return true;
    }
    return false;
}
