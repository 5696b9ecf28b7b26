#pragma once

// Filters the camera chooser's rows by kind, resolution, focal length (over
// the lenses each camera supports) and a keyword searched in every column,
// and sorts the focal, angle and distance columns by number.

#include "VexmarStruct.h"

#include <QHash>
#include <QRegExp>
#include <QSortFilterProxyModel>
#include <QVector>

class MutilColumnFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit MutilColumnFilterProxyModel(QObject *parent = nullptr);
    ~MutilColumnFilterProxyModel() override;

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

    // The number a focal, angle or distance text sorts by: a range sorts by
    // its lower end, a text that is no number by 0.
    static float sortNumber(const QString &text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    // Indexes into m_lensItems of the lenses a row supports, in order.
    QVector<int> rowLenses(const QString &supportiveLens) const;
    bool focalPasses(const LensItem &lens) const;
    bool lensesPass(int shapeId, const QVector<int> &lenses) const;
    bool keywordFound(int sourceRow, const QModelIndex &sourceParent) const;

    MeasureSystem m_measureSystem = Metric;
    QRegExp m_keyword;
    // -1 lists every kind but thermal cameras.
    int m_shapeIdFilter = -1;
    QString m_resolutionFilter;
    // Millimetres; exactly 0 means no focal filter.
    float m_focalLengthFilter = 0;
    float m_focalTolerance = 0;
    QVector<LensItem> m_lensItems;
    // Lens id -> indexes of every catalogue lens with that id, in catalogue
    // order, so a row's lenses are found without scanning the catalogue.
    QHash<int, QVector<int>> m_lensIndexesById;
};
