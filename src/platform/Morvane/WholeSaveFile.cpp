#include "WholeSaveFile.h"

namespace korrin {

WholeSaveFile::WholeSaveFile(const QString &name)
    : QSaveFile(name)
{
}

WholeSaveFile::~WholeSaveFile() = default;

bool WholeSaveFile::commitWhole(QString *reason)
{
    // commit() heeds no failed flush of the last buffered bytes, and its
    // close clears the error of a failed write: both are looked at first.
    if (!m_stalled && error() == QFileDevice::NoError && flush() && commit())
        return true;
    // A flush cut short keeps no reason either; one more asks for the rest.
    if (isOpen())
        flush();
    return cancel(reason);
}

bool WholeSaveFile::cancel(QString *reason)
{
    // Cancelling replaces the reason, so it is taken first.
    if (reason)
        *reason = error() != QFileDevice::NoError ? errorString() : QString();
    cancelWriting();
    return false;
}

// A short write is no failure by itself: the rest is written again, so a
// disk that takes no more says why on that write.
qint64 WholeSaveFile::writeData(const char *data, qint64 len)
{
    qint64 written = 0;
    while (written < len) {
        const qint64 step = QSaveFile::writeData(data + written, len - written);
        if (step <= 0) {
            m_stalled = true;
            return -1;
        }
        written += step;
    }
    return written;
}

} // namespace korrin
