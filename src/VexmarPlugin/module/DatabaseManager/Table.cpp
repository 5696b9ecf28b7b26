#include "Table.h"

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
    m_query.setForwardOnly(true);
    if (!m_query.exec(QStringLiteral("select* from %1").arg(m_tableName))) {
        m_columnCount = 0;
        return false;
    }
    m_columnCount = m_query.record().count();
    return true;
}

QVariant Table::value(int column) const
{
    if (column < 0 || column >= m_columnCount)
        return QVariant();
    return m_query.value(column);
}

float Table::floatValue(int column) const
{
    const float number = value(column).toFloat();
    return std::isfinite(number) ? number : 0.0f;
}

} // namespace Vexmar
