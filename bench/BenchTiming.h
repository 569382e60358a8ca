#pragma once
// The best (shortest) of several timed runs, in seconds: the figure least disturbed by the machine.
#include <QElapsedTimer>
#include <algorithm>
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
