#pragma once

// The median wall time of repeated runs, the figure the benchmarks report:
// one slow run (a page fault, another process) does not move it.

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

inline double medianMilliseconds(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
