#include "exchange/UddfReader.h"

#include "exchange/CalendarDate.h"
#include "exchange/GroupReader.h"
#include "exchange/ReaderSupport.h"
#include "platform/text/Numbers.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace exchange {
namespace {

// clang-format off
enum Name {
    Other, date, time, year, month, day, hour, minute, airtemperature, lowesttemperature,
    greatestdepth, notes, text, samples, waypoint, divetime, depth,
    informationbeforedive, informationafterdive, datetime, para
};

NameTable uddfNames()
{
    return NameTable({"date", "time", "year", "month", "day", "hour", "minute", "airtemperature", "lowesttemperature",
                      "greatestdepth", "notes", "text", "samples", "waypoint", "divetime", "depth",
                      "informationbeforedive", "informationafterdive", "datetime", "para"},
                     NameTable::exact);
}
// clang-format on

// The years a dive's date may lie in; outside them the file gave no date that can be read.
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2100;

// A 3.x "datetime" ("2014-04-02T10:00:00", seconds, fraction and zone optional, the time too):
// the wall-clock date and time the file gives, as the 2.x date and time elements give them.
bool readDateTime(const QString& text, ImportedDive& dive)
{
    static const QRegularExpression form(
        QStringLiteral("^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[T ](\\d{1,2}):(\\d{1,2}))?"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return false;
    const auto n = [&m](int i) { return m.captured(i).toLongLong(); };
    dive.date = calendarDate(n(1), n(2), n(3), n(4), n(5));
    dive.time = calendarDate(0, 0, 0, n(4), n(5));
    return true;
}

// Kelvin as the file gives it, in whole degrees Celsius truncated toward zero (273.1, not
// 273.15, is the offset the logbook has always used).
QString celsiusOf(const ElementTree& t, int node)
{
    const float kelvin = node < 0 ? 0.0f : tav::parseFloatUtf8(t.text(node));
    return QString::number(tav::saturatingInt(double(kelvin) - 273.1));
}

ImportedDive diveOf(const ElementTree& t)
{
    ImportedDive dive;
    const int root = t.root();
    // UDDF 3.x keeps the date, time and air temperature before the dive, the depth, water
    // temperature and notes after it; they are read there when the 2.x elements are absent.
    const int before = t.lastChild(root, informationbeforedive);
    const int after = t.lastChild(root, informationafterdive);
    const auto orIn = [&](int parent, int name) {
        const int e = t.lastChild(root, name);
        return e >= 0 ? e : t.lastChild(parent, name);
    };
    const int stamp = t.lastChild(before, datetime);
    if (t.lastChild(root, date) >= 0 || stamp < 0 || !readDateTime(t.string(stamp), dive))
        readDateAndTime(t, {date, time, year, month, day, hour, minute}, dive);
    if (const int y = dive.date.date().year(); y < kFirstYear || y > kLastYear)
        dive.date = QDateTime();
    dive.airTemperature = celsiusOf(t, orIn(before, airtemperature));
    dive.waterTemperature = celsiusOf(t, orIn(after, lowesttemperature));
    if (const int e = orIn(after, greatestdepth); e >= 0)
        dive.maxDepth = boundedText(t, e, 10000);
    if (const int e = t.lastChild(t.lastChild(root, notes), text); e >= 0) {
        dive.notes = t.string(e);
    } else if (const int n = t.lastChild(after, notes); n >= 0) {
        // 3.x notes are paragraphs, one line each.
        QStringList paragraphs;
        for (int c = t.node(n).firstChild; c >= 0; c = t.node(c).nextSibling)
            if (t.node(c).name == para)
                paragraphs << t.string(c);
        if (!paragraphs.isEmpty())
            dive.notes = paragraphs.join(QLatin1Char('\n'));
    }

    const int s = t.lastChild(root, samples);
    int lastWaypoint = -1;
    for (int c = s >= 0 ? t.node(s).firstChild : -1; c >= 0; c = t.node(c).nextSibling) {
        if (t.node(c).name != waypoint)
            continue;
        dive.depths.push_back(depthSample(t.text(t.lastChild(c, depth))));
        lastWaypoint = c;
    }
    if (const int e = t.lastChild(lastWaypoint, divetime); e >= 0)
        dive.diveTime = QString::number(std::clamp(tav::parseLongLongUtf8(t.text(e)) / 60, -100000LL, 100000LL));
    return dive;
}

} // namespace

ReadResult readUddf(QIODevice& device, const DiveSink& sink)
{
    NameTable names = uddfNames();
    const GroupLayout layout{{"profiledata", "repetitiongroup"}, "dive", NameTable::exact};
    return readLastGroup(device, layout, names, {sink.restart, [&](const ElementTree& t) { return sink.dive(diveOf(t)); }});
}

ReadResult readUddfFile(const QString& path, const DiveSink& sink)
{
    return readFile(path, [&](QIODevice& d) { return readUddf(d, sink); });
}

} // namespace exchange
