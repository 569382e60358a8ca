/*
 * Turns numbers and dates into export text, replacing values that cannot be written with zero or
 * an empty string.
 */
#include "exchange/ExportSupport.h"

#include "exchange/CalendarDate.h"

#include <charconv>
#include <cmath>

namespace exchange {

QString fixedText(double v, int decimals)
{
    if (!std::isfinite(v))
        v = 0.0;
    // The largest double has 309 integer digits; with sign and point, 89 decimals still fit.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    return QString::fromLatin1(buf, r.ptr - buf);
}

QString dateText(const tav::Date& v, const QString& pattern)
{
    if (v.isNull())
        return QString();
    const QDateTime d = localDateTime(v.timeIntervalSinceReferenceDate());
    return d.isValid() ? d.toString(pattern) : QString();
}

} // namespace exchange
