#include "exchange/UddfReader.h"

#include "exchange/GroupReader.h"
#include "exchange/ReaderSupport.h"
#include "platform/text/Numbers.h"

#include <algorithm>

namespace exchange {
namespace {

enum Name {
    Other, date, time, year, month, day, hour, minute, airtemperature, lowesttemperature,
    greatestdepth, notes, text, samples, waypoint, divetime, depth
};

NameTable uddfNames()
{
    return NameTable({"date", "time", "year", "month", "day", "hour", "minute", "airtemperature",
                      "lowesttemperature", "greatestdepth", "notes", "text", "samples", "waypoint",
                      "divetime", "depth"},
                     NameTable::exact);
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
    readDateAndTime(t, {date, time, year, month, day, hour, minute}, dive);
    dive.airTemperature = celsiusOf(t, t.lastChild(root, airtemperature));
    dive.waterTemperature = celsiusOf(t, t.lastChild(root, lowesttemperature));
    if (const int e = t.lastChild(root, greatestdepth); e >= 0)
        dive.maxDepth = boundedText(t, e, 10000);
    if (const int e = t.lastChild(t.lastChild(root, notes), text); e >= 0)
        dive.notes = t.string(e);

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
