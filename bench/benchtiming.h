#pragma once

#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace velmora::bench {

// The median wall time of runs of a function, in milliseconds.
template <typename F>
double medianMs(int runs, F &&function)
{
    std::vector<double> times;
    times.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        function();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// One figure per line, "name: value", so that scripts can read them.
inline void report(const char *name, double value)
{
    QTextStream(stdout) << name << ": " << QString::number(value, 'f', 3) << Qt::endl;
}

} // namespace velmora::bench
