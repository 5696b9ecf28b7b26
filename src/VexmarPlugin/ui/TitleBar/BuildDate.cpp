/*
 * Reads the stamped build date by fixed column positions and packs it into one number: "Nov 21
 * 2017" becomes 2017 * 10000 + 11 * 100 + 21 = 20171121.
 */
#include "BuildDate.h"

#include "BuildDateStamp.h"

#include <QStringList>

namespace BuildDate {

quint32 fromCompilerDate(const QString &date)
{
    static const QStringList months = {
        QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
        QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
        QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    if (date.size() != 11 || date.at(3) != QLatin1Char(' ') || date.at(6) != QLatin1Char(' '))
        return 0;
    // indexOf gives -1 for an unknown name, so month becomes 0 and fails the range check below.
    const int month = months.indexOf(date.left(3)) + 1;
    bool dayOk = false;
    bool yearOk = false;
    // A one-digit day is padded with a blank, as in "Mar  5 2018"; trimmed takes it off before the
    // conversion.
    const int day = date.mid(4, 2).trimmed().toInt(&dayOk);
    const int year = date.mid(7, 4).toInt(&yearOk);
    if (month < 1 || !dayOk || day < 1 || day > 31 || !yearOk || year < 1)
        return 0;
    return static_cast<quint32>(year) * 10000u + static_cast<quint32>(month) * 100u
           + static_cast<quint32>(day);
}

quint32 current()
{
    return fromCompilerDate(QStringLiteral(QUORVEL_BUILD_DATE));
}

} // namespace BuildDate
