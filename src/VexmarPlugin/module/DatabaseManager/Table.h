#pragma once

#include <QSqlQuery>
#include <QString>

namespace Vexmar {

// One catalogue table: its name and the query that reads it. The query is
// unbound until the manager has opened the catalogue and hands one over.
class Table
{
public:
    explicit Table(const QString &tableName);
    virtual ~Table();

    void setQuery(const QSqlQuery &query);

protected:
    // Runs "select* from <table>"; false when the statement fails.
    bool selectAllRows();
    // The value at position column of the current row; an invalid value
    // (which converts to 0, false or "") when the row has fewer columns.
    QVariant value(int column) const;
    // Qt's float conversion, with infinities and NaN read as 0.
    float floatValue(int column) const;

    QString m_tableName;
    QSqlQuery m_query;

private:
    int m_columnCount = 0;
};

} // namespace Vexmar
