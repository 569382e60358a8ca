#pragma once
// The life of a rebreather's oxygen cell: from the day it was fitted and the cell life the
// user set (preference "cell life", in months of 30 days 10 h 30 min), its end of life and the
// share of that life used, as the servicing log's form and synthesis card show them.
#include "platform/archive/ArchiveValues.h"

#include <QDateTime>
#include <optional>

namespace cellLife {

// A month of cell life: 30 days, 10 hours and 30 minutes.
inline constexpr qint64 kSecondsPerMonth = 2629800;

// The life in seconds, in 64 bits (above 816 months it would not fit in 32).
constexpr qint64 lifeSeconds(int months)
{
    return qint64(months) * kSecondsPerMonth;
}

// The preference "cell life", read afresh (absent: 0).
int monthsFromDefaults();

// The end of life of a cell fitted at `fitted`; nil without a fitting date.
tav::Date endOfLife(const tav::Date& fitted, int months);

// The share of the life used, in percent, seen from `from` (the date the fitting-date picker
// shows): (now - from) * 100 / (end - from). None when there is no end or no `from`, or when
// the span is 0 (a life of 0 months, a picker on the end date): the indicator then shows 0
// and no number.
std::optional<double> percentUsed(const tav::Date& end, const QDateTime& from, const QDateTime& now);

} // namespace cellLife
