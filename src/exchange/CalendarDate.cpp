#include "exchange/CalendarDate.h"

#include <algorithm>
#include <cmath>

namespace exchange {
namespace {

long long floorDiv(long long a, long long b)
{
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// QDate has no year 0: astronomical 0 is its -1.
int qtYear(long long astronomical) { return int(astronomical <= 0 ? astronomical - 1 : astronomical); }

long long clampComponent(long long v)
{
    // Keeps the arithmetic below far from overflow; the result is clamped anyway.
    return std::clamp(v, -100000000LL, 100000000LL);
}

} // namespace

QDateTime calendarDate(long long year, long long month, long long day, long long hour, long long minute)
{
    year = clampComponent(year);
    month = clampComponent(month);
    day = clampComponent(day);
    hour = clampComponent(hour);
    minute = clampComponent(minute);

    long long months = year * 12 + (month - 1);
    months = std::clamp(months, -9999LL * 12, 9999LL * 12 + 11);
    const long long y = floorDiv(months, 12);
    const int m = int(months - y * 12) + 1;

    const long long minutes = hour * 60 + minute;
    const long long carryDays = floorDiv(minutes, 1440);
    const int minuteOfDay = int(minutes - carryDays * 1440);

    const long long first = QDate(qtYear(y), m, 1).toJulianDay();
    const long long lo = QDate(-10000, 1, 1).toJulianDay();
    const long long hi = QDate(9999, 12, 31).toJulianDay();
    const long long jd = first + (day - 1) + carryDays;
    QTime t(minuteOfDay / 60, minuteOfDay % 60);
    if (jd < lo)
        return QDateTime(QDate::fromJulianDay(lo), QTime(0, 0));
    if (jd > hi)
        return QDateTime(QDate::fromJulianDay(hi), QTime(23, 59));
    const QDate date = QDate::fromJulianDay(jd);
    QDateTime result(date, t);
    if (!result.isValid()) {
        // A time the clocks skip (the spring change) moves on by the length of the skip, as the
        // calendar does: counted in elapsed time from the day before.
        result = QDateTime(date.addDays(-1), QTime(12, 0)).addSecs(12 * 3600 + minuteOfDay * 60);
    }
    return result;
}

namespace {
constexpr qint64 kUnixToReference = 978307200; // seconds from 1970 to 2001-01-01 UTC
}

double secondsSince2001(const QDateTime& local)
{
    return double(local.toMSecsSinceEpoch() - kUnixToReference * 1000) / 1000.0;
}

QDateTime localDateTime(double secondsSince2001)
{
    // About 10,000 years either way: beyond that the calendar's arithmetic is not meaningful.
    if (!(secondsSince2001 > -3.2e11 && secondsSince2001 < 2.5e11))
        return QDateTime();
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(secondsSince2001 * 1000.0)) + kUnixToReference * 1000);
}

} // namespace exchange
