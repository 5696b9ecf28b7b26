/*
 * Keeps one pool with a single thread that never expires, configured on first use.
 */
#include "FileThread.h"

#include <QThreadPool>

QThreadPool &FileThread::pool()
{
    static QThreadPool pool;
    static const bool configured = [] {
        pool.setMaxThreadCount(1);
        pool.setExpiryTimeout(-1);
        return true;
    }();
    Q_UNUSED(configured)
    return pool;
}
