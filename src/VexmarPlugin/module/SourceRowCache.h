#pragma once

// What the camera filter proxy reads of its source's top-level rows, kept so
// that judging and sorting ten thousand rows at every filter change does not
// ask the source for each of them again: per row the values the filters
// judge, the texts the keyword search reads and a number for its
// resolution; per sort column each row's sort key and its rank in that
// column's order.
//
// One rule says when anything is read again. What is kept stands until the
// source reports a change (rows inserted, removed, changed, moved, a reset
// or a new layout; the proxy passes the reports on) or the lenses change: a
// report forgets the rows it names, their sort keys (every row's, when rows
// come or go) and every rank. What is not kept is read when asked for;
// before reading, the cache checks once that it is sized to the source's
// rows, and forgets everything when not (a source after a reset, or one
// that changed without saying so). That check comes first in a call and
// nowhere else, so nothing that one call has read is set aside by what it
// reads next.

#include "VexmarStruct.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVector>

#include <vector>

class SourceRowCache
{
public:
    // What the filters read of one row.
    struct Row
    {
        bool valid = false;
        int shapeId = 0;
        QString trimmedResolution;
        // See resolutionId; -1 until asked for.
        int resolutionId = -1;
        // Indexes into the lens list of the lenses the row supports, in order.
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

    // Ends every column's text in a row's joined texts, so that a keyword
    // without it is found in the joined texts only where one column holds it.
    static const QChar kTextSeparator;

    void setSource(const QAbstractItemModel *source);
    // The row's lenses are indexes into this list.
    void setLenses(const QVector<LensItem> &lenses);

    // The source's reports.
    void rowsInserted(int first, int last);
    void rowsRemoved(int first, int last);
    void rowsChanged(int first, int last);
    void forget();

    // A top-level row, its texts read or not.
    Row &row(int sourceRow);
    const Row &rowWithTexts(int sourceRow);
    // Reads the texts of up to count rows from first on. True once no row
    // lies past them.
    bool readTextsAhead(int first, int count);
    // A top-level row's trimmed resolution as a number that the rows of one
    // text share, numbered as first asked for; -1 for no such row.
    int resolutionId(int sourceRow);
    const QString &resolutionText(int id) const { return m_resolutionTexts.at(id); }
    int resolutionCount() const { return m_resolutionTexts.size(); }

    // Any row of the source, read afresh and not kept.
    Row read(int sourceRow, const QModelIndex &parent) const;
    void readTexts(Row &row, int sourceRow, const QModelIndex &parent) const;

    // Compares two top-level rows by their texts in column (< 64), as the
    // base proxy compares display texts, or by number in the numeric columns.
    // plainTexts: texts compare as strings in the given case sensitivity;
    // otherwise only numbers are compared here. False when the source's data
    // must be compared instead.
    bool lessThan(int left, int right, int column, bool plainTexts,
                  Qt::CaseSensitivity caseSensitivity, bool *less);

    // The number a focal, angle or distance text sorts by: a range sorts by
    // its lower end, a text that is no number by 0.
    static float sortNumber(const QString &text);

private:
    // What a row sorts by in the sort column: its text, copied side by side
    // with the other rows' into m_keyTexts so that sorting compares within
    // one small block of memory, or its number in the numeric columns.
    struct SortKey
    {
        enum State : quint8 { Unread, Text, NoText, NoString };
        State state = Unread;
        int start = 0;
        int size = 0;
        float number = 0;
    };

    bool sync();
    Row &keptRow(int sourceRow);
    int resolutionIdOf(const QString &text);
    void useKeysOf(int column);
    const SortKey &sortKey(int sourceRow);
    bool keysLessThan(const SortKey &l, const SortKey &r, Qt::CaseSensitivity caseSensitivity) const;
    bool ranksHold(int column, Qt::CaseSensitivity caseSensitivity) const;
    bool rankRows(int column, Qt::CaseSensitivity caseSensitivity);
    void forgetOrders();

    // Gone with the source, should it go before the proxy.
    QPointer<const QAbstractItemModel> m_source;
    // Lens id -> indexes of every lens with that id, in list order, so a
    // row's lenses are found without scanning the list.
    QHash<int, QVector<int>> m_lensIndexesById;

    // Top-level source rows, in source order.
    std::vector<Row> m_rows;
    // Resolution number -> text, and back.
    QStringList m_resolutionTexts;
    QHash<QString, int> m_resolutionIdByText;

    // Sort keys of the rows in m_keyColumn; empty or one per row.
    int m_keyColumn = -1;
    std::vector<SortKey> m_keys;
    QString m_keyTexts;
    // Each row's place in the keys' order, equal for rows that compare
    // equal; empty until every row's key is read.
    std::vector<int> m_ranks;
    Qt::CaseSensitivity m_rankCase = Qt::CaseSensitive;
    // Rows that cannot be ranked stay so until a key is forgotten.
    bool m_rankingFailed = false;
};
