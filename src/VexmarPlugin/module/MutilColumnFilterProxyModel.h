#pragma once

// Filters the camera chooser's rows by kind, resolution, focal length (over
// the lenses each camera supports) and a keyword searched in every column,
// and sorts the focal, angle and distance columns by number.
//
// Every filter change judges every row again, and a catalogue reaches ten
// thousand rows: what the filters read of a row is kept per source row and
// read again only when the source changes.

#include "VexmarStruct.h"

#include <QHash>
#include <QRegExp>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QVarLengthArray>
#include <QVector>

#include <vector>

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

    // A source row's resolution text, trimmed, as the resolution filter
    // compares it; read once.
    const QString &trimmedResolution(int sourceRow) const;

    // The distinct non-empty trimmed resolutions of the listed rows, each
    // where a listed row first has it.
    QStringList listedResolutions() const;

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
    // What the filters read of one source row.
    struct SourceRow
    {
        bool valid = false;
        int shapeId = 0;
        QString trimmedResolution;
        // Indexes into m_lensItems of the lenses the row supports, in order.
        QVarLengthArray<int, 4> lenses;
        // The display texts of every column, each followed by kTextSeparator;
        // column c's text ends at textEnds[c]. Read when first needed.
        bool textsRead = false;
        QString texts;
        QVarLengthArray<int, 20> textEnds;
        // Bit c set: column c's display data is invalid (no text at all), or
        // valid but no string. Only the first 64 columns are told apart;
        // sorting reads the others from the source.
        quint64 invalidTexts = 0;
        quint64 otherTexts = 0;

        QStringRef text(int column) const;
    };

    // What a row sorts by in the sort column: its text, copied side by side
    // with the other rows' into m_sortTexts so that sorting compares within
    // one small block of memory, or its number in the numeric columns.
    struct SortKey
    {
        enum State : quint8 { Unread, Text, NoText, NoString };
        State state = Unread;
        int start = 0;
        int size = 0;
        float number = 0;
    };

    SourceRow readSourceRow(int sourceRow, const QModelIndex &sourceParent) const;
    void readSourceTexts(SourceRow &row, int sourceRow, const QModelIndex &sourceParent) const;
    SourceRow &cachedSourceRow(int sourceRow) const;
    bool cachedLessThan(const QModelIndex &left, const QModelIndex &right, bool *less) const;
    const SortKey &sortKey(int sourceRow, int column) const;
    void forgetSortKey(int sourceRow) const;
    void forgetSortKeys() const;
    void forgetRanks() const;
    bool keysLessThan(const SortKey &l, const SortKey &r, int column) const;
    bool rankSourceRows(int column) const;
    bool rowAccepted(SourceRow &row, int sourceRow, const QModelIndex &sourceParent) const;
    bool focalPasses(const LensItem &lens) const;
    bool lensesPass(int shapeId, const QVarLengthArray<int, 4> &lenses) const;
    bool keywordFound(SourceRow &row, int sourceRow, const QModelIndex &sourceParent) const;
    bool keywordFoundInColumns(int sourceRow, const QModelIndex &sourceParent) const;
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
    // Lens id -> indexes of every catalogue lens with that id, in catalogue
    // order, so a row's lenses are found without scanning the catalogue.
    QHash<int, QVector<int>> m_lensIndexesById;
    QString m_trimmedResolutionFilter;
    // Top-level source rows, in source order; filled as rows are judged.
    mutable std::vector<SourceRow> m_sourceRows;
    // Sort keys of the top-level source rows in m_sortKeyColumn.
    mutable int m_sortKeyColumn = -1;
    mutable std::vector<SortKey> m_sortKeys;
    mutable QString m_sortTexts;
    // Each top-level source row's place in m_rankColumn's order, equal for
    // rows that compare equal; empty until every row's key is read.
    mutable std::vector<int> m_sortRanks;
    mutable int m_rankColumn = -1;
    mutable Qt::CaseSensitivity m_rankCase = Qt::CaseSensitive;
    mutable bool m_rankingFailed = false;
    // Each top-level source row's trimmed resolution as an index into
    // m_resolutionTexts, -1 until read.
    mutable std::vector<int> m_resolutionIds;
    mutable QStringList m_resolutionTexts;
    mutable QHash<QString, int> m_resolutionIdByText;
};
