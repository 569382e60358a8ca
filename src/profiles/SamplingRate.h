#pragma once
// The sampling-rate code of a dive (0..7) and every table indexed by it. The codes are not
// the rank of the interval: 0..4 run from 10 s to 120 s, then 5, 6 and 7 stand for 4, 1 and 5 s.
#include <QString>
#include <optional>

namespace SamplingRate {

constexpr int codeCount = 8;

// Seconds between two samples; none for a code outside 0..7.
std::optional<int> intervalSeconds(int code);

// Samples in five minutes of the graph's time axis (single precision: 2.5 for code 4);
// 30 for a code outside 0..7, negative ones included.
float samplesPerFiveMinutes(int code);

// The profile readout's divisor: 39000 / interval (the 650-unit plot width times 60 s);
// 3900 for a code outside 0..7.
double readoutDivisor(int code);

// The interval written as DELTA by the exports ("%.1f": "10.0", "1.0"); empty outside 0..7.
QString deltaText(int code);

// The code whose interval is `seconds` (the DELTA read by the import); none for any other.
std::optional<int> codeForInterval(int seconds);

} // namespace SamplingRate
