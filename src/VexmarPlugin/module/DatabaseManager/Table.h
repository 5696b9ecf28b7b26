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
    // Read the value at position column of the current row into member with
    // Qt's conversion (NULL and non-numbers give 0, false or ""). A column the
    // table does not have leaves member as it is.
    void read(int column, int &member) const;
    void read(int column, bool &member) const;
    void read(int column, QString &member) const;
    // Infinities and NaN read as 0: they would poison every formula.
    void read(int column, float &member) const;

    QString m_tableName;
    QSqlQuery m_query;

private:
    int m_columnCount = 0;
};

} // namespace Vexmar
