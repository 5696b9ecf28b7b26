#pragma once

#include <QString>

// The build date as the About panel shows it.
namespace BuildDate {

// A compiler date text "Mmm dd yyyy" ("Nov 21 2017", "Mar  5 2018") as the
// number yyyymmdd; 0 when the text is not such a date.
quint32 fromCompilerDate(const QString &date);

// The date of the build (stamped at every build, UTC), as yyyymmdd.
quint32 current();

} // namespace BuildDate
