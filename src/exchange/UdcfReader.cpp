/*
 * Reads UDCF dives by turning each DIVE element, once it is held as a small tree, into an
 * ImportedDive for the sink. The group reader walks the file and calls back for each dive; diveOf
 * then picks values from the tree by element id. Values the file lacks mostly stay unset, but the
 * greatest depth is worked out from the samples, and so is the dive time when the file gives none.
 */
#include "exchange/UdcfReader.h"

#include "profiles/SamplingRate.h"

#include "exchange/GroupReader.h"
#include "exchange/ReaderSupport.h"
#include "platform/text/Numbers.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace exchange {
namespace {

// NameTable::id gives a name's position in its list plus one, and 0 for an unlisted name. The ids
// must therefore follow the order in udcfNames, with Other first: PLACE is 1, DATE is 2.
enum Name {
    Other, PLACE, DATE, TIME, YEAR, MONTH, DAY, HOUR, MINUTE, TEMPERATURE, ALTITUDE,
    SURFACEINTERVAL, SAMPLES, DELTA, D, GASES, MIX, O2, HE, TANK, TANKVOLUME, PSTART, PEND,
    DIVETIME
};

NameTable udcfNames()
{
    return NameTable({"PLACE", "DATE", "TIME", "YEAR", "MONTH", "DAY", "HOUR", "MINUTE",
                      "TEMPERATURE", "ALTITUDE", "SURFACEINTERVAL", "SAMPLES", "DELTA", "D",
                      "GASES", "MIX", "O2", "HE", "TANK", "TANKVOLUME", "PSTART", "PEND",
                      "DIVETIME"},
                     NameTable::anyCase);
}

// Beyond any real tank or dive time; keeps later sums far from overflow.
constexpr double kLimit = 100000;

// Takes percentages. 21/0 leaves 79 nitrogen and is kind 0, 32/0 is kind 1, 18/45 leaves 37 and is
// kind 2, and 20/80 leaves none and is kind 3. A mix such as 16/0 matches no case and keeps -1,
// but its three percentages are still filled in.
ImportedDive::Gas gasOf(double o2, double he)
{
    const double n2 = 100.0 - o2 - he;
    ImportedDive::Gas g;
    if (o2 == 21 && n2 == 79)
        g.kind = 0;
    else if (o2 > 21 && he == 0)
        g.kind = 1;
    else if (he > 0 && n2 > 0)
        g.kind = 2;
    else if (he > 0 && n2 == 0)
        g.kind = 3;
    g.o2 = QString::number(std::lround(o2));
    g.he = QString::number(std::lround(he));
    g.n2 = QString::number(std::lround(n2));
    return g;
}

ImportedDive diveOf(const ElementTree& t)
{
    ImportedDive dive;
    const int root = t.root();
    if (const int e = t.lastChild(root, PLACE); e >= 0)
        dive.place = t.string(e);

    readDateAndTime(t, {DATE, TIME, YEAR, MONTH, DAY, HOUR, MINUTE}, dive);

    if (const int e = t.lastChild(root, TEMPERATURE); e >= 0)
        dive.waterTemperature = t.string(e);
    if (const int e = t.lastChild(root, ALTITUDE); e >= 0)
        dive.altitude = t.string(e);
    // Only the exact text "infinity" is taken over; any other interval leaves the field unset.
    if (const int e = t.lastChild(root, SURFACEINTERVAL); e >= 0 && t.text(e) == "infinity")
        dive.surfaceInterval = QStringLiteral("--:--");

    const int samples = t.firstChild(root, SAMPLES);
    // The depth comes from the samples and is kept in whole metres: 18.6 sets it to 18, and a
    // later 18.2 gives 18 again. Without samples it is 0.
    int maxDepth = 0;
    for (int c = samples >= 0 ? t.node(samples).firstChild : -1; c >= 0; c = t.node(c).nextSibling) {
        if (t.node(c).name != D)
            continue;
        const float v = depthSample(t.text(c));
        dive.depths.push_back(v);
        if (v > float(maxDepth))
            maxDepth = tav::saturatingInt(v);
    }
    dive.maxDepth = QString::number(maxDepth);
    // Stays -1 without a DELTA, which rules out working out a dive time. Otherwise the span counts
    // the gaps between samples: 181 samples 20 seconds apart give 180 * 20 / 60 = 60 minutes. An
    // interval without a sampling-rate code still serves for this.
    int deltaSeconds = -1;
    if (const int e = t.lastChild(samples, DELTA); e >= 0) {
        deltaSeconds = tav::parseIntUtf8(t.text(e));
        if (const auto code = SamplingRate::codeForInterval(deltaSeconds))
            dive.samplingRate = *code;
    }

    // The dive time: the file's own when it gives one, else the span of the samples.
    if (const int e = t.lastChild(root, DIVETIME); e >= 0)
        dive.diveTime = boundedText(t, e, kLimit);
    else if (deltaSeconds > 0 && dive.depths.size() > 1)
        dive.diveTime = QString::number(std::min<long long>((long long)(dive.depths.size() - 1) * deltaSeconds / 60, kLimit));

    // Only the first mix and its first tank are used. A missing GASES gives -1, which the outer
    // lookup passes on.
    const int mix = t.firstChild(t.firstChild(root, GASES), MIX);
    if (mix >= 0) {
        dive.gas = gasOf(fractionPercent(t.text(t.lastChild(mix, O2))),
                         fractionPercent(t.text(t.lastChild(mix, HE))));
        const int tank = t.firstChild(mix, TANK);
        if (const int e = t.lastChild(tank, TANKVOLUME); e >= 0)
            dive.tankVolume = boundedText(t, e, kLimit);
        if (const int e = t.lastChild(tank, PSTART); e >= 0)
            dive.startPressure = boundedText(t, e, kLimit);
        if (const int e = t.lastChild(tank, PEND); e >= 0)
            dive.endPressure = boundedText(t, e, kLimit);
    }
    return dive;
}

} // namespace


ReadResult readUdcf(QIODevice& device, const DiveSink& sink)
{
    // The table remembers ids by the address of the parser's name strings, so each read needs a
    // fresh one.
    NameTable names = udcfNames();
    const GroupLayout layout{{"REPGROUP"}, "DIVE", NameTable::anyCase};
    return readLastGroup(device, layout, names, {sink.restart, [&](const ElementTree& t) { return sink.dive(diveOf(t)); }});
}

ReadResult readUdcfFile(const QString& path, const DiveSink& sink)
{
    return readFile(path, [&](QIODevice& d) { return readUdcf(d, sink); });
}

} // namespace exchange
