#pragma once
// Dates from file components, normalised as the platform's calendar does: a month or day of 0
// (or beyond its range) rolls into the neighbouring month or year, hours and minutes carry
// into days. The result is always a valid local date and time (clamped to years -9999..9999).
#include <QDateTime>

namespace exchange {

// `year` is astronomical (0 = 1 BC), as the calendar's components are.
QDateTime calendarDate(long long year, long long month, long long day, long long hour, long long minute);

} // namespace exchange

namespace exchange {

// The archive's instants (seconds since 2001-01-01 00:00 UTC) and local date-times.
double secondsSince2001(const QDateTime& local);
// Invalid for a value that is not finite or lies beyond the years the calendar handles.
QDateTime localDateTime(double secondsSince2001);

} // namespace exchange
