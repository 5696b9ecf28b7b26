#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVector>

namespace Vexmar {

// One catalogue table: its name and the query that reads it. The query is
// unbound until the manager has opened the catalogue and hands one over.
class Table
{
public:
    explicit Table(const QString &tableName);
    virtual ~Table();

    void setQuery(const QSqlQuery &query);

    // Far above any real catalogue: a bigger table is taken as damaged.
    static constexpr int MaxRows = 1000000;

    // A whole number that fits an int; anything else (NULL, a fraction, text
    // that is no integer, a value outside the int range) reads as 0.
    static int integerValue(const QVariant &value);

protected:
    // Runs "select* from <table>" on a real table (not a view); false when
    // there is none or the statement fails.
    bool selectAllRows();
    // The next row, while there is one and the row bound is not reached.
    bool nextRow();
    // After the last nextRow(): whether every row was read, without an error
    // part way and within the bound.
    bool readToEnd() const;
    // Every row of the table as readRow() makes it from the current row,
    // appended to out only when the whole table was read: a read that ends in
    // an error (a damaged page) is no complete table.
    template <typename Item, typename ReadRow>
    bool selectAllInto(QVector<Item> &out, ReadRow readRow)
    {
        if (!selectAllRows())
            return false;
        QVector<Item> rows;
        while (nextRow())
            rows.append(readRow());
        if (!readToEnd())
            return false;
        out += rows;
        return true;
    }
    // Read the value at position column of the current row into member with
    // Qt's conversion (NULL and non-numbers give 0, false or ""). A column the
    // table does not have leaves member as it is.
    void read(int column, int &member) const;
    void read(int column, bool &member) const;
    void read(int column, QString &member) const;
    // Infinities and NaN read as 0: they would poison every formula.
    void read(int column, float &member) const;
    // Lengths and pixel counts: a negative one reads as 0 (missing) as well.
    void readLength(int column, float &member) const;
    void readLength(int column, int &member) const;

    QString m_tableName;
    QSqlQuery m_query;

private:
    bool isTable();

    int m_columnCount = 0;
    int m_rowCount = 0;
    bool m_rowBoundReached = false;
};

} // namespace Vexmar
