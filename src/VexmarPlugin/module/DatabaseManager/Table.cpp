/*
 * Runs the select over one catalogue table and turns the values of the current row into plain
 * members. selectAllInto drives it in a fixed order: selectAllRows once, nextRow until it returns
 * false, then readToEnd to tell a complete read from a broken one. The read functions work on the
 * row nextRow last reached and rely on the column count selectAllRows stored.
 */
#include "Table.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QVariant>

#include <cmath>
#include <limits>

namespace Vexmar {

Table::Table(const QString &tableName)
    : m_tableName(tableName)
{
}

Table::~Table() = default;

void Table::setQuery(const QSqlQuery &query)
{
    m_query = query;
}

bool Table::isTable()
{
    // A view may never end (a recursive one), and only tables are catalogues.
    m_query.setForwardOnly(true);
    m_query.prepare(QStringLiteral("SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE"));
    m_query.addBindValue(m_tableName);
    if (!m_query.exec() || !m_query.next())
        return false;
    const bool table = m_query.value(0).toString() == QLatin1String("table");
    // Ends the lookup so that the same query object can run the row select next.
    m_query.finish();
    return table;
}

bool Table::selectAllRows()
{
    // Reset before any early return: after a failed select the column count is 0, so read() leaves
    // its members alone.
    m_columnCount = 0;
    m_rowCount = 0;
    m_rowBoundReached = false;
    // Without an open catalogue there is nothing to read (and exec would only complain).
    const QSqlDriver *driver = m_query.driver();
    if (!driver || !driver->isOpen() || !isTable())
        return false;
    m_query.setForwardOnly(true);
    if (!m_query.exec(QStringLiteral("select* from %1").arg(m_tableName)))
        return false;
    m_columnCount = m_query.record().count();
    return true;
}

bool Table::nextRow()
{
    if (m_rowCount >= MaxRows) {
        m_rowBoundReached = true;
        return false;
    }
    if (!m_query.next())
        return false;
    ++m_rowCount;
    return true;
}

bool Table::readToEnd() const
{
    // next() returns false both at the end and on an error; the query's last error tells the two
    // apart.
    return !m_rowBoundReached && !m_query.lastError().isValid();
}

int Table::integerValue(const QVariant &value)
{
    qint64 number = 0;
    switch (value.userType()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        number = value.toLongLong();
        break;
    case QMetaType::Double: {
        // The negated comparison below also rejects NaN. 4.0 passes as 4, while 4.5 differs from
        // its truncation and gives 0.
        const double real = value.toDouble();
        // Within ±2^53 a double is exact; beyond it no int fits anyway.
        if (!(std::fabs(real) <= 9007199254740992.0) || real != std::trunc(real))
            return 0;
        number = qint64(real);
        break;
    }
    case QMetaType::QString: {
        bool ok = false;
        number = value.toString().toLongLong(&ok);
        if (!ok)
            return 0;
        break;
    }
    default:
        return 0;
    }
    // 3000000000 is above 2147483647, so it reads as 0 instead of wrapping to a wrong number.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return 0;
    return int(number);
}

void Table::read(int column, int &member) const
{
    if (column < m_columnCount)
        member = integerValue(m_query.value(column));
}

void Table::read(int column, bool &member) const
{
    if (column < m_columnCount)
        member = m_query.value(column).toBool();
}

void Table::read(int column, QString &member) const
{
    if (column < m_columnCount)
        member = m_query.value(column).toString();
}

void Table::read(int column, float &member) const
{
    if (column < m_columnCount) {
        const float number = m_query.value(column).toFloat();
        member = std::isfinite(number) ? number : 0.0f;
    }
}

void Table::readLength(int column, float &member) const
{
    // An absent column leaves member as it was, so a negative value set beforehand becomes 0 too.
    read(column, member);
    if (member < 0)
        member = 0;
}

void Table::readLength(int column, int &member) const
{
    read(column, member);
    if (member < 0)
        member = 0;
}

} // namespace Vexmar
