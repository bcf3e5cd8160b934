#pragma once

#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace velmora::bench {

// The machines that run the benchmark are noisy, so a ratio is never made of two separate medians: the
// baseline and the measured operation run alternately, and the figure is the median of the per-pair ratios.
inline constexpr int MinimumPairs = 21;

template <typename F>
double elapsedMs(F &&function)
{
    QElapsedTimer timer;
    timer.start();
    function();
    return timer.nsecsElapsed() / 1e6;
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median of measured / baseline over pairs of runs, each pair run back to back.
template <typename B, typename M>
double medianPairRatio(int pairs, B &&baseline, M &&measured)
{
    std::vector<double> ratios;
    ratios.reserve(pairs);
    for (int i = 0; i < std::max(pairs, MinimumPairs); ++i) {
        const double base = elapsedMs(baseline);
        const double ours = elapsedMs(measured);
        ratios.push_back(ours / std::max(base, 1e-6));
    }
    return median(std::move(ratios));
}

// The median wall time of runs of a function, in milliseconds, for figures that are times rather than ratios.
template <typename F>
double medianMs(int runs, F &&function)
{
    std::vector<double> times;
    times.reserve(runs);
    for (int i = 0; i < runs; ++i)
        times.push_back(elapsedMs(function));
    return median(std::move(times));
}

// One figure per line, "name: value", so that scripts can read them.
inline void report(const char *name, double value)
{
    QTextStream(stdout) << name << ": " << QString::number(value, 'f', 3) << Qt::endl;
}

} // namespace velmora::bench
