#include "logbook/GasComputations.h"

#include "platform/text/Numbers.h"

#include <array>
#include <cstdint>

namespace logbook {

PressureDrops calcDeltaPressure(int depart, int fin, int depart2, int fin2)
{
    // Computed in 64 bits: pressures come from user text and may be extreme.
    auto diff = [](int a, int b) { return tav::clampToInt(static_cast<long long>(a) - b); };
    return {diff(depart, fin), diff(depart2, fin2)};
}

namespace {
struct Band {
    double upTo;
    double rate;
};
// Upper bounds of the bands, lowest first; anything above the last bound uses kAboveRate.
constexpr std::array<Band, 47> kBands{{
    {0.62, 0.14}, {0.64, 0.15}, {0.66, 0.16}, {0.68, 0.17}, {0.72, 0.18}, {0.74, 0.19},
    {0.76, 0.20}, {0.78, 0.21}, {0.80, 0.22}, {0.82, 0.23}, {0.84, 0.24}, {0.86, 0.25},
    {0.88, 0.26}, {0.90, 0.28}, {0.92, 0.29}, {0.94, 0.30}, {0.96, 0.31}, {0.98, 0.32},
    {1.00, 0.33}, {1.02, 0.35}, {1.04, 0.36}, {1.06, 0.38}, {1.08, 0.40}, {1.10, 0.42},
    {1.14, 0.43}, {1.16, 0.44}, {1.18, 0.46}, {1.20, 0.47}, {1.22, 0.48}, {1.24, 0.51},
    {1.26, 0.52}, {1.28, 0.54}, {1.30, 0.56}, {1.32, 0.57}, {1.34, 0.60}, {1.36, 0.62},
    {1.38, 0.63}, {1.40, 0.65}, {1.42, 0.68}, {1.44, 0.71}, {1.46, 0.74}, {1.48, 0.78},
    {1.50, 0.83}, {1.52, 0.93}, {1.54, 1.04}, {1.56, 1.19}, {1.58, 1.47},
}};
constexpr double kAboveRate = 2.22;
} // namespace

double cnsRatePerMinute(double ppO2)
{
    for (const Band& b : kBands)
        if (ppO2 <= b.upTo)
            return b.rate;
    return kAboveRate; // also NaN, which compares false with every bound
}

double calculSncClock(double ppO2, double minutes)
{
    return minutes * cnsRatePerMinute(ppO2);
}

Consumption calculVolumeAirConsomme(int depart, int fin, int minutes, int volume, float averageDepth)
{
    Consumption c;
    const long long used = static_cast<long long>(depart) - fin;
    c.pressionConsommee = tav::clampToInt(used);
    c.volumeDisponible = tav::clampToInt(static_cast<long long>(volume) * depart);
    c.volumeConsomme = tav::clampToInt(static_cast<long long>(volume) * used);
    // A depth factor of 0 (a mean depth of -10 m) gives rates that are not finite; the text
    // says so instead of showing a number.
    const float depthFactor = averageDepth / 10.0f + 1.0f;
    if (minutes > 0) {
        const float t = static_cast<float>(minutes);
        c.pressionParMinute = static_cast<float>(c.pressionConsommee) / t;
        c.sac = (static_cast<float>(c.volumeConsomme) / t) / depthFactor;
        c.sacBar = c.pressionParMinute / depthFactor;
    }
    c.showable = depart >= 1 && minutes >= 1;
    return c;
}

} // namespace logbook
