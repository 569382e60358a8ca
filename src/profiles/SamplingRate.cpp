/*
 * Converts between rate codes and intervals, and derives the graph's and readout's time factors
 * from one table.
 */
#include "profiles/SamplingRate.h"

namespace SamplingRate {
namespace {
// The position is the code, so reordering entries would change what existing codes mean.
constexpr int kIntervals[codeCount] = {10, 20, 30, 60, 120, 4, 1, 5};

bool valid(int code) { return code >= 0 && code < codeCount; }
} // namespace

std::optional<int> intervalSeconds(int code)
{
    if (!valid(code))
        return std::nullopt;
    return kIntervals[code];
}

float samplesPerFiveMinutes(int code)
{
    if (!valid(code))
        return 30.0f;
    return 300.0f / float(kIntervals[code]);
}

double readoutDivisor(int code)
{
    if (!valid(code))
        return 3900.0;
    // Code 7 (5 s) gives 39000 / 5 = 7800.
    return 39000.0 / double(kIntervals[code]);
}

QString deltaText(int code)
{
    if (!valid(code))
        return QString();
    return QString::number(double(float(kIntervals[code])), 'f', 1);
}

std::optional<int> codeForInterval(int seconds)
{
    // The intervals are all distinct, so at most one code matches.
    for (int code = 0; code < codeCount; ++code)
        if (kIntervals[code] == seconds)
            return code;
    return std::nullopt;
}

} // namespace SamplingRate
