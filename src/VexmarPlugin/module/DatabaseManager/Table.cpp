#include "Table.h"

#include <QSqlDriver>
#include <QSqlRecord>
#include <QVariant>

#include <cmath>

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

bool Table::selectAllRows()
{
    // Without an open catalogue there is nothing to read (and exec would only complain).
    const QSqlDriver *driver = m_query.driver();
    if (!driver || !driver->isOpen()) {
        m_columnCount = 0;
        return false;
    }
    m_query.setForwardOnly(true);
    if (!m_query.exec(QStringLiteral("select* from %1").arg(m_tableName))) {
        m_columnCount = 0;
        return false;
    }
    m_columnCount = m_query.record().count();
    return true;
}

void Table::read(int column, int &member) const
{
    if (column < m_columnCount)
        member = m_query.value(column).toInt();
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

} // namespace Vexmar
