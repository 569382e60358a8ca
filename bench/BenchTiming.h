#pragma once
// The best (shortest) of several timed runs, in seconds: the figure least disturbed by the
// machine. And the verdicts on a benchmark's targets: each figure compared with its target
// prints "met" or "MISSED", and a benchmark with a missed target exits non-zero.
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

inline double bestSeconds(int runs, const std::function<void()>& f)
{
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, double(t.nsecsElapsed()) / 1e9);
    }
    return best;
}

namespace bench {

inline int& missedTargets()
{
    static int missed = 0;
    return missed;
}

// "met", or "MISSED" counted against the benchmark.
inline const char* verdict(bool met)
{
    if (!met)
        ++missedTargets();
    return met ? "met" : "MISSED";
}
inline const char* below(double figure, double limit)
{
    return verdict(figure < limit);
}
inline const char* atMost(double figure, double limit)
{
    return verdict(figure <= limit);
}
inline const char* atLeast(double figure, double limit)
{
    return verdict(figure >= limit);
}

// The benchmark's exit code: 1 when a target was missed or `failed` (a check of its own), else 0.
inline int exitCode(bool failed = false)
{
    if (missedTargets() > 0)
        std::printf("%d target(s) MISSED\n", missedTargets());
    else
        std::printf("every target met\n");
    std::fflush(stdout);
    return failed || missedTargets() > 0 ? 1 : 0;
}

} // namespace bench
