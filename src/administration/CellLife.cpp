/*
 * Turns a cell's fitting date and life in months into an end date, then measures how much of that
 * life has passed at a given moment.
 */
#include "administration/CellLife.h"

#include "application/Defaults.h"
#include "platform/defaults/UserDefaults.h"

#include <cmath>

namespace cellLife {

int monthsFromDefaults()
{
    return tav::UserDefaults::standard().integerForKey(prefs::kCellLife);
}

tav::Date endOfLife(const tav::Date& fitted, int months)
{
    if (fitted.isNull())
        return {};
    return tav::Date(fitted.timeIntervalSinceReferenceDate() + double(lifeSeconds(months)));
}

std::optional<double> percentUsed(const tav::Date& end, const QDateTime& from, const QDateTime& now)
{
    if (end.isNull() || !from.isValid() || !now.isValid())
        return std::nullopt;
    const double start = tav::Date::fromDateTime(from).timeIntervalSinceReferenceDate();
    const double span = end.timeIntervalSinceReferenceDate() - start;
    const double elapsed = tav::Date::fromDateTime(now).timeIntervalSinceReferenceDate() - start;
    if (span == 0)
        return std::nullopt;
    // Not clamped: a 12-month life spans 31,557,600 s, so 15,778,800 s elapsed gives 50. Past the
    // end it exceeds 100, and before `from` it is negative.
    const double percent = elapsed * 100 / span;
    if (!std::isfinite(percent))
        return std::nullopt;
    return percent;
}

} // namespace cellLife
