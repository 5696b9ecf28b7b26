#pragma once

// The process's resident memory and its peak, in MB, as Linux reports them;
// -1 where /proc is not there. Resetting the peak lets one step be measured
// on its own.

#include <QByteArray>
#include <QFile>

namespace PeakMemory {

inline double statusMegabytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field)) // "VmHWM:    123456 kB"
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toDouble() / 1024;
    }
    return -1;
}

inline double residentMb()
{
    return statusMegabytes("VmRSS:");
}

inline double peakMb()
{
    return statusMegabytes("VmHWM:");
}

// From here on the peak counts from the present resident memory.
inline void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace PeakMemory
