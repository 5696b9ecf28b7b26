#pragma once

// Filters the camera chooser's rows by kind, resolution, focal length (over
// the lenses each camera supports) and a keyword searched in every column,
// and sorts the focal, angle and distance columns by number.
//
// Every filter change judges every row again, and a catalogue reaches ten
// thousand rows: what the filters and the sort read of a row is kept in a
// SourceRowCache, which the source's change reports keep up to date.

#include "SourceRowCache.h"
#include "VexmarStruct.h"

#include <QRegExp>
#include <QSortFilterProxyModel>
#include <QVarLengthArray>
#include <QVector>

class MutilColumnFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit MutilColumnFilterProxyModel(QObject *parent = nullptr);
    ~MutilColumnFilterProxyModel() override;

    void setSourceModel(QAbstractItemModel *sourceModel) override;

    void setMeasureSystem(MeasureSystem measureSystem);
    void changeMeasureSystem(MeasureSystem measureSystem);
    void setLensItems(QVector<LensItem> lensItems);
    void setShapeIdFilter(int shapeId);
    void setResolutionFilter(QString resolution);
    void setFocalLengthFilter(float focalLength);
    void setKeywordFilter(QRegExp keyword);
    void setFocalTolerance(float tolerance);

    MeasureSystem measureSystem() const { return m_measureSystem; }
    int shapeIdFilter() const { return m_shapeIdFilter; }
    QString resolutionFilter() const { return m_resolutionFilter; }
    float focalLengthFilter() const { return m_focalLengthFilter; }
    float focalTolerance() const { return m_focalTolerance; }
    QRegExp keywordFilter() const { return m_keyword; }

    // Judges every row again after filter changes. Few rows that change
    // their listing are removed and inserted one by one; many are listed and
    // sorted afresh at once, since every run of scattered rows removed or
    // inserted costs the base class the whole list.
    void applyFilters();

    // The rows' texts are read when a keyword or a sort first needs them;
    // this reads those of up to count source rows from first on ahead, so
    // that the first keyword typed does not wait. True once no source row
    // lies past them.
    bool prepareKeywordSearch(int first, int count);

    // A source row's resolution, trimmed as the resolution filter compares
    // it, as a number that the rows of one text share; -1 for no such row.
    int resolutionId(int sourceRow) const;
    QString resolutionText(int resolutionId) const;
    // One more than the highest number given so far.
    int resolutionCount() const;

    // The number a focal, angle or distance text sorts by: a range sorts by
    // its lower end, a text that is no number by 0.
    static float sortNumber(const QString &text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private slots:
    void onSourceRowsAboutToBeInserted(const QModelIndex &parent, int first, int last);
    void onSourceRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void onSourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void forgetSourceRows();

private:
    bool fieldsPass(const SourceRowCache::Row &row) const;
    bool focalPasses(const LensItem &lens) const;
    bool lensesPass(int shapeId, const QVarLengthArray<int, 4> &lenses) const;
    bool keywordFound(int sourceRow, const QModelIndex &sourceParent) const;
    bool keywordFoundInColumns(int sourceRow, const QModelIndex &sourceParent) const;
    bool cachedLessThan(const QModelIndex &left, const QModelIndex &right, bool *less) const;
    void connectSource(QAbstractItemModel *source);
    void disconnectSource(QAbstractItemModel *source);

    MeasureSystem m_measureSystem = Metric;
    QRegExp m_keyword;
    // A fixed-string keyword (or none) is looked for in a row's joined texts;
    // a pattern, or a keyword that holds the separator, column by column.
    bool m_keywordInJoinedTexts = true;
    // -1 lists every kind but thermal cameras.
    int m_shapeIdFilter = -1;
    QString m_resolutionFilter;
    // Millimetres; exactly 0 means no focal filter.
    float m_focalLengthFilter = 0;
    float m_focalTolerance = 0;
    QVector<LensItem> m_lensItems;
    QString m_trimmedResolutionFilter;
    // Read as the filters and the sort first need it.
    mutable SourceRowCache m_rows;
};
