/*
 * Turns the texts of one dive's element tree into bounded form values for the exchange readers,
 * and opens the file they read from. A missing element arrives as node -1 and falls through each
 * lookup, so the callers chain lookups without checking every step.
 */
#include "exchange/ReaderSupport.h"

#include "exchange/CalendarDate.h"
#include "platform/text/Numbers.h"

#include <QFile>

#include <algorithm>

namespace exchange {

long long wholeNumber(const ElementTree& t, int node)
{
    return node < 0 ? 0 : tav::parseLongLongUtf8(t.text(node));
}

void readDateAndTime(const ElementTree& t, const DateNames& n, ImportedDive& dive)
{
    const int root = t.root();
    const int time = t.lastChild(root, n.time);
    // When the time element is absent, `time` is -1, both lookups give -1 and wholeNumber turns
    // that into hour 0, minute 0.
    const long long hour = wholeNumber(t, t.lastChild(time, n.hour));
    const long long minute = wholeNumber(t, t.lastChild(time, n.minute));
    const int date = t.lastChild(root, n.date);
    if (date >= 0)
        dive.date = calendarDate(wholeNumber(t, t.lastChild(date, n.year)), wholeNumber(t, t.lastChild(date, n.month)),
                                 wholeNumber(t, t.lastChild(date, n.day)), hour, minute);
    else
        dive.date = calendarDate(0, 0, 0, 0, 0);
    dive.time = calendarDate(0, 0, 0, hour, minute);
}

float depthSample(std::string_view text)
{
    // A text of "1e30" becomes 10000.
    return std::clamp(tav::parseFloatUtf8(text), -10000.0f, 10000.0f);
}

double fractionPercent(std::string_view text)
{
    // The clamp follows the scaling, so a file that writes 32 instead of 0.32 gives 3200 and then
    // 100.
    return std::clamp(tav::parseDoubleUtf8(text) * 100.0, 0.0, 100.0);
}

QString boundedText(const ElementTree& t, int node, double limit)
{
    const double v = tav::parseDoubleUtf8(t.text(node));
    // A value exactly at the limit keeps its own text. The limit is written with six significant
    // digits, so 100000 stays plain, while 1000000 would come out as "1e+06".
    if (v > limit || v < -limit)
        return QString::number(v > 0 ? limit : -limit);
    return t.string(node);
}

ReadResult readFile(const QString& path, const std::function<ReadResult(QIODevice&)>& read)
{
    // The file is a local object, so `read` has to finish with the device before it returns.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ReadResult r;
        r.error = XmlStream::faultText(XmlStream::Fault::Unreadable) + QLatin1Char('\n') + file.errorString();
        return r;
    }
    return read(file);
}

} // namespace exchange
