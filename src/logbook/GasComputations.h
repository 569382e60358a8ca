#pragma once
// The logbook's gas figures: pressure drop of both tanks, consumption of tank 1 with the
// surface consumption (SAC), and the CNS oxygen clock. Pure functions over the form's values,
// so the refresh, the synthesis card and the tests share one computation.

namespace logbook {

struct PressureDrops {
    int tank1 = 0; // start - end, negative when the end pressure is higher
    int tank2 = 0;
};
PressureDrops calcDeltaPressure(int depart, int fin, int depart2, int fin2);

// CNS percentage of a dive spent wholly at `ppO2` (bar) for `minutes`. The rate is the one of
// the band holding ppO2; a band includes its upper bound and excludes its lower one.
double calculSncClock(double ppO2, double minutes);
// The rate (percent of the limit per minute) of the band holding ppO2.
double cnsRatePerMinute(double ppO2);

struct Consumption {
    int pressionConsommee = 0;     // bar used from tank 1
    float pressionParMinute = 0.f; // bar per minute
    int volumeDisponible = 0;      // litres at surface pressure
    int volumeConsomme = 0;        // litres used
    float sac = 0.f;               // surface consumption, litres per minute
    float sacBar = 0.f;            // surface consumption, bar per minute
    bool showable = false;         // false: no start pressure or no dive time (error text)
};
// D, F start and end pressure (bar), T dive time (min), V tank volume (L), the mean depth (m).
// Every rate is computed in single precision; a dive time of 0 or less gives rates of 0, a
// depth factor of 0 rates that are not finite.
Consumption calculVolumeAirConsomme(int depart, int fin, int minutes, int volume, float averageDepth);

} // namespace logbook
