#pragma once

// Times a call many times and reports the median run to QtTest, and returns
// it, so that a benchmark of a slow call does not rest on a single sample and
// the work of preparing each run stays out of the figure.

#include <QElapsedTimer>
#include <QVector>
#include <QtTest>

#include <algorithm>

namespace MedianRun {

template<typename Prepare, typename Measured>
double report(Prepare prepare, Measured measured, int runs = 15)
{
    QVector<double> times;
    for (int run = 0; run < runs; ++run) {
        prepare(run);
        QElapsedTimer timer;
        timer.start();
        measured(run);
        times.append(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    const double median = times.at(times.size() / 2);
    QTest::setBenchmarkResult(median, QTest::WalltimeMilliseconds);
    return median;
}

} // namespace MedianRun
