#pragma once

// Measures how long the main thread goes without handling events: a short
// timer notes the largest gap between its ticks while the monitor runs.
// A gap counts the thread's own time only (OwnTime): the time it stood ready
// while other processes had every CPU is the machine's, not the program's.

#include "OwnTime.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

class BusyMonitor
{
public:
    BusyMonitor()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }

    void start()
    {
        m_longest = 0;
        m_longestWall = 0;
        m_clock.start();
        m_own.start();
        m_last = 0;
        m_lastWall = 0;
        m_timer.start();
    }

    // The longest stretch without events since start(), the one running now included.
    qint64 stop()
    {
        tick();
        m_timer.stop();
        return m_longest;
    }

    // The same stretch in wall time, for the record: it grows with the machine's load.
    qint64 longestWallMs() const { return m_longestWall; }

private:
    void tick()
    {
        const qint64 now = m_own.elapsedMs();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
        const qint64 wall = m_clock.elapsed();
        m_longestWall = std::max(m_longestWall, wall - m_lastWall);
        m_lastWall = wall;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    OwnTime m_own;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    qint64 m_lastWall = 0;
    qint64 m_longestWall = 0;
};
