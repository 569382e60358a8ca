/*
 * Writes synthetic dive files of a chosen size and returns the figures an importer's result can be
 * compared with. Each dive takes a maximum depth from a seeded generator, and its samples then
 * follow a shape function that draws from the same generator. Every depth is an integer number of
 * centimetres, added to the checksum and printed as metres from that one value, so no rounding
 * separates the two. Changing the order or number of draws changes all later depths and the
 * checksum.
 */
#pragma once
// Deterministic inputs for the exchange benchmark: UDCF and UDDF 2.2.0 files of many dives with
// long profiles, and the checksum of their depths (in centimetres) that an import must give back.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>

namespace bench {

// SplitMix64: a counter moved by a fixed odd step, then scrambled. Unsigned 64-bit arithmetic
// wraps the same way on each platform, so a seed gives the same file everywhere.
class Random {
public:
    explicit Random(uint64_t seed) : m_state(seed) {}
    uint64_t next()
    {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1. n must be positive: zero would divide by zero, and a negative n turns into
    // a huge unsigned divisor.
    int below(int n) { return int(next() % uint64_t(n)); }

private:
    uint64_t m_state;
};

struct Input {
    int dives = 0;
    int samples = 0;
    long long depthChecksum = 0; // sum of every sample's depth in centimetres
    qint64 bytes = 0;
};

// The depth of sample i of a dive, in centimetres: a descent, a bottom phase, an ascent.
inline int depthCm(Random& r, int i, int n, int maxCm)
{
    // With n = 600 and maxCm = 3000 the descent is 60 samples and the ascent 120: sample 30 is at
    // 1500, a bottom sample between 2250 and 3000, sample 540 at 1475 and sample 599 at 0. When n
    // is too small for a phase its length is 0 and its branch, with the division, is not reached.
    const int descent = n / 10, ascent = n / 5;
    int cm;
    if (i < descent)
        cm = maxCm * i / descent;
    else if (i >= n - ascent)
        cm = maxCm * (n - 1 - i) / ascent;
    else
        cm = maxCm - r.below(maxCm / 4 + 1);
    return cm;
}

// 1205 becomes "12.05": both decimals are written even when the first is zero. cm must not be
// negative.
inline void appendCm(QByteArray& out, int cm)
{
    out += QByteArray::number(cm / 100);
    out += '.';
    const int c = cm % 100;
    out += char('0' + c / 10);
    out += char('0' + c % 10);
}

enum class Format { Udcf, Uddf };

inline Input writeInput(const QString& path, Format format, int dives, int samples)
{
    Input in;
    in.dives = dives;
    in.samples = samples;
    QFile f(path);
    // On failure bytes stays 0 although dives and samples are already filled in, so bytes tells
    // the caller whether a file was written.
    if (!f.open(QIODevice::WriteOnly))
        return in;
    Random r(format == Format::Udcf ? 20140307 : 20130412);
    const bool udcf = format == Format::Udcf;
    QByteArray out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += udcf ? "<PROFILE UDCF=\"1\">\n  <UNITS>METRIC</UNITS>\n  <REPGROUP>\n"
                : "<uddf version=\"2.2.0\">\n  <profiledata>\n  <repetitiongroup id=\"1\">\n";
    for (int d = 0; d < dives; ++d) {
        const int maxCm = 1000 + r.below(5000);
        // Days stop at 28, so each date exists in whatever month it falls.
        const QByteArray year = QByteArray::number(2000 + d % 20), month = QByteArray::number(1 + d % 12),
                         day = QByteArray::number(1 + d % 28), hour = QByteArray::number(6 + d % 12),
                         minute = QByteArray::number(d % 60);
        if (udcf) {
            out += "    <DIVE>\n      <PLACE>Bench site " + QByteArray::number(d % 97) + "</PLACE>\n";
            out += "      <DATE><YEAR>" + year + "</YEAR><MONTH>" + month + "</MONTH><DAY>" + day + "</DAY></DATE>\n";
            out += "      <TIME><HOUR>" + hour + "</HOUR><MINUTE>" + minute + "</MINUTE></TIME>\n";
            out += "      <TEMPERATURE>" + QByteArray::number(8 + d % 20) + "</TEMPERATURE>\n";
            out += "      <GASES><MIX><O2>0.32</O2><HE>0.00</HE><TANK><TANKVOLUME>12</TANKVOLUME><PSTART>200</PSTART>"
                   "<PEND>50</PEND></TANK></MIX></GASES>\n";
            out += "      <SAMPLES>\n      <DELTA>10</DELTA>\n";
        } else {
            out += "    <dive id=\"" + QByteArray::number(d + 1) + "\">\n";
            out += "      <date><year>" + year + "</year><month>" + month + "</month><day>" + day + "</day></date>\n";
            out += "      <time><hour>" + hour + "</hour><minute>" + minute + "</minute></time>\n";
            out += "      <airtemperature>293.1</airtemperature><lowesttemperature>285.1</lowesttemperature>\n";
            out += "      <greatestdepth>";
            appendCm(out, maxCm);
            out += "</greatestdepth>\n      <notes><text>Bench dive</text></notes>\n      <samples>\n";
        }
        for (int i = 0; i < samples; ++i) {
            const int cm = depthCm(r, i, samples, maxCm);
            in.depthChecksum += cm;
            if (udcf) {
                out += "      <D>";
                appendCm(out, cm);
                out += "</D>\n";
            } else {
                out += "      <waypoint><depth>";
                appendCm(out, cm);
                // Ten seconds a sample, the same interval the UDCF branch declares once in DELTA.
                out += "</depth><divetime>" + QByteArray::number(i * 10) + "</divetime></waypoint>\n";
            }
        }
        out += udcf ? "      </SAMPLES>\n    </DIVE>\n" : "      </samples>\n    </dive>\n";
        // Written and emptied dive by dive, so memory holds the text of one dive, not of the whole
        // file.
        f.write(out);
        in.bytes += out.size();
        out.clear();
    }
    out += udcf ? "  </REPGROUP>\n</PROFILE>\n" : "  </repetitiongroup>\n  </profiledata>\n</uddf>\n";
    f.write(out);
    in.bytes += out.size();
    return in;
}

} // namespace bench
