#pragma once

// The time the calling thread has taken since start(), less the time it stood
// ready but waited for a CPU: what its own work and its own waits took, not
// how busy the machine was. Linux counts that wait per thread
// (/proc/thread-self/schedstat); where it does not, this is wall time.

#include <QElapsedTimer>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

class OwnTime
{
public:
    void start()
    {
        m_clock.start();
        m_waitedNs = cpuWaitNs();
    }

    qint64 elapsedMs() const
    {
        const qint64 waitedMs = (cpuWaitNs() - m_waitedNs) / 1000000;
        return qMax<qint64>(0, m_clock.elapsed() - waitedMs);
    }

    // The nanoseconds the calling thread has waited for a CPU in its life.
    static qint64 cpuWaitNs()
    {
        const int file = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
        if (file < 0)
            return 0;
        char text[128] = {};
        const ssize_t size = ::read(file, text, sizeof text - 1);
        ::close(file);
        // "<ns on a CPU> <ns waiting for one> <time slices>"
        unsigned long long running = 0;
        unsigned long long waiting = 0;
        if (size <= 0 || std::sscanf(text, "%llu %llu", &running, &waiting) != 2)
            return 0;
        return qint64(waiting);
    }

private:
    QElapsedTimer m_clock;
    qint64 m_waitedNs = 0;
};
