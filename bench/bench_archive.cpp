// Writes then reads a synthetic logbook-sized archive: 3,500 records of 134 mixed fields, each
// with seven series of 600 numbers (NSMutableArray of NSNumber), about 170 MB. Prints the
// seconds and MB/s of each direction.
#include "BenchTiming.h"
#include "platform/archive/Record.h"
#include <QElapsedTimer>
#include <cstdio>

namespace {

// With seven series of 600 numbers a record, the logbook holds 14.7 million numbers against
// 444,500 other field values, so the series dominate both timings.
constexpr int kRecords = 3500;
// series() has the literals 300 and 600 built into its depth curve. Change them along with this:
// with 700 samples, k = 650 would give a depth of -4.95.
constexpr int kSamples = 600;

// 134 fields like the dive record's: 25 texts, 60 ints, 32 floats, 6 floats written as ints,
// 4 dates, 7 series.
#define BENCH_DIVE_FIELDS(X) \
    X(String, t0, setT0, 0) \
    X(String, t1, setT1, 0) \
    X(String, t2, setT2, 0) \
    X(String, t3, setT3, 0) \
    X(String, t4, setT4, 0) \
    X(String, t5, setT5, 0) \
    X(String, t6, setT6, 0) \
    X(String, t7, setT7, 0) \
    X(String, t8, setT8, 0) \
    X(String, t9, setT9, 0) \
    X(String, t10, setT10, 0) \
    X(String, t11, setT11, 0) \
    X(String, t12, setT12, 0) \
    X(String, t13, setT13, 0) \
    X(String, t14, setT14, 0) \
    X(String, t15, setT15, 0) \
    X(String, t16, setT16, 0) \
    X(String, t17, setT17, 0) \
    X(String, t18, setT18, 0) \
    X(String, t19, setT19, 0) \
    X(String, t20, setT20, 0) \
    X(String, t21, setT21, 0) \
    X(String, t22, setT22, 0) \
    X(String, t23, setT23, 0) \
    X(String, t24, setT24, 0) \
    X(Int, n0, setN0, 0) \
    X(Int, n1, setN1, 0) \
    X(Int, n2, setN2, 0) \
    X(Int, n3, setN3, 0) \
    X(Int, n4, setN4, 0) \
    X(Int, n5, setN5, 0) \
    X(Int, n6, setN6, 0) \
    X(Int, n7, setN7, 0) \
    X(Int, n8, setN8, 0) \
    X(Int, n9, setN9, 0) \
    X(Int, n10, setN10, 0) \
    X(Int, n11, setN11, 0) \
    X(Int, n12, setN12, 0) \
    X(Int, n13, setN13, 0) \
    X(Int, n14, setN14, 0) \
    X(Int, n15, setN15, 0) \
    X(Int, n16, setN16, 0) \
    X(Int, n17, setN17, 0) \
    X(Int, n18, setN18, 0) \
    X(Int, n19, setN19, 0) \
    X(Int, n20, setN20, 0) \
    X(Int, n21, setN21, 0) \
    X(Int, n22, setN22, 0) \
    X(Int, n23, setN23, 0) \
    X(Int, n24, setN24, 0) \
    X(Int, n25, setN25, 0) \
    X(Int, n26, setN26, 0) \
    X(Int, n27, setN27, 0) \
    X(Int, n28, setN28, 0) \
    X(Int, n29, setN29, 0) \
    X(Int, n30, setN30, 0) \
    X(Int, n31, setN31, 0) \
    X(Int, n32, setN32, 0) \
    X(Int, n33, setN33, 0) \
    X(Int, n34, setN34, 0) \
    X(Int, n35, setN35, 0) \
    X(Int, n36, setN36, 0) \
    X(Int, n37, setN37, 0) \
    X(Int, n38, setN38, 0) \
    X(Int, n39, setN39, 0) \
    X(Int, n40, setN40, 0) \
    X(Int, n41, setN41, 0) \
    X(Int, n42, setN42, 0) \
    X(Int, n43, setN43, 0) \
    X(Int, n44, setN44, 0) \
    X(Int, n45, setN45, 0) \
    X(Int, n46, setN46, 0) \
    X(Int, n47, setN47, 0) \
    X(Int, n48, setN48, 0) \
    X(Int, n49, setN49, 0) \
    X(Int, n50, setN50, 0) \
    X(Int, n51, setN51, 0) \
    X(Int, n52, setN52, 0) \
    X(Int, n53, setN53, 0) \
    X(Int, n54, setN54, 0) \
    X(Int, n55, setN55, 0) \
    X(Int, n56, setN56, 0) \
    X(Int, n57, setN57, 0) \
    X(Int, n58, setN58, 0) \
    X(Int, n59, setN59, 0) \
    X(Float, x0, setX0, 0) \
    X(Float, x1, setX1, 0) \
    X(Float, x2, setX2, 0) \
    X(Float, x3, setX3, 0) \
    X(Float, x4, setX4, 0) \
    X(Float, x5, setX5, 0) \
    X(Float, x6, setX6, 0) \
    X(Float, x7, setX7, 0) \
    X(Float, x8, setX8, 0) \
    X(Float, x9, setX9, 0) \
    X(Float, x10, setX10, 0) \
    X(Float, x11, setX11, 0) \
    X(Float, x12, setX12, 0) \
    X(Float, x13, setX13, 0) \
    X(Float, x14, setX14, 0) \
    X(Float, x15, setX15, 0) \
    X(Float, x16, setX16, 0) \
    X(Float, x17, setX17, 0) \
    X(Float, x18, setX18, 0) \
    X(Float, x19, setX19, 0) \
    X(Float, x20, setX20, 0) \
    X(Float, x21, setX21, 0) \
    X(Float, x22, setX22, 0) \
    X(Float, x23, setX23, 0) \
    X(Float, x24, setX24, 0) \
    X(Float, x25, setX25, 0) \
    X(Float, x26, setX26, 0) \
    X(Float, x27, setX27, 0) \
    X(Float, x28, setX28, 0) \
    X(Float, x29, setX29, 0) \
    X(Float, x30, setX30, 0) \
    X(Float, x31, setX31, 0) \
    X(FloatAsInt, b0, setB0, 0) \
    X(FloatAsInt, b1, setB1, 0) \
    X(FloatAsInt, b2, setB2, 0) \
    X(FloatAsInt, b3, setB3, 0) \
    X(FloatAsInt, b4, setB4, 0) \
    X(FloatAsInt, b5, setB5, 0) \
    X(Date, d0, setD0, 0) \
    X(Date, d1, setD1, 0) \
    X(Date, d2, setD2, 0) \
    X(Date, d3, setD3, 0) \
    X(Numbers, s0, setS0, 0) \
    X(Numbers, s1, setS1, 0) \
    X(Numbers, s2, setS2, 0) \
    X(Numbers, s3, setS3, 0) \
    X(Numbers, s4, setS4, 0) \
    X(Numbers, s5, setS5, 0) \
    X(Numbers, s6, setS6, 0)

// The one list BENCH_DIVE_FIELDS is handed both to the declaration here and to the definition
// below, so a field is added in a single place and the two cannot disagree.
class BenchDive : public tav::Record {
    TAV_RECORD(BenchDive)
    TAV_FIELDS(BENCH_DIVE_FIELDS)
};
TAV_DEFINE_RECORD_NAMED(BenchDive, "Plongee", 25, tav::VersionCheck::RefuseNewer)
TAV_DEFINE_FIELDS(BenchDive, BENCH_DIVE_FIELDS)

// One of the seven profile series, with the number types the dive record holds.
tav::NumberArray series(int s)
{
    tav::NumberArray a;
    a.reserve(kSamples);
    for (int k = 0; k < kSamples; ++k) {
        // Depth rises to 30.05 at k = 300 and falls back to 0.15 at k = 599. The letter beside
        // each value gives its number type, 'd' for a double and 'i' for an int.
        if (s == 0) a.append(k < 300 ? k * 0.1 + 0.05 : (600 - k) * 0.1 + 0.05, 'd'); // depth
        else if (s == 6) a.append(200.0 - k * 0.27, 'd');                            // pressure
        else if (s == 5) a.appendInt(k % 150 == 0 ? 2 : 0, 'i');                     // gas switches
        else a.appendInt((k + s) % 50 == 0 ? 1 : 0, 'i');                            // marks
    }
    return a;
}

// Fills the fields by walking the record's field table, so a row added to the list is filled too
// if its kind has a case here. The values depend only on the record number and the field's
// position.
std::vector<tav::RecordPtr> makeLogbook()
{
    std::vector<tav::RecordPtr> records;
    records.reserve(kRecords);
    for (int r = 0; r < kRecords; ++r) {
        auto d = BenchDive::create();
        // `i` numbers the fields other than series and `s` the series. Each case has to advance
        // its own counter, or neighbouring fields would get equal values and series() would repeat
        // a curve.
        int i = 0, s = 0;
        for (const tav::Field& f : d->fieldTable().fields()) {
            switch (f.kind) {
            // Fields numbered below 30 stay under 100 and later ones grow with the record: for r =
            // 2, field 25 gets (14 + 325) % 100 = 39 and field 30 gets 14 + 390 = 404.
            case tav::FieldKind::Int: d->setValueOfField(f, (r * 7 + i * 13) % (i < 30 ? 100 : 40000)); ++i; break;
            case tav::FieldKind::Float:
            case tav::FieldKind::FloatAsInt: d->setValueOfField(f, float((r % 97) * 0.25 + i * 1.1)); ++i; break;
            // Field and record number are both in the text, so no two texts of the logbook are
            // equal, and the accented letter keeps them from being plain ASCII.
            case tav::FieldKind::String: d->setValueOfField(f, QStringLiteral("Texte %1 de la plongée %2").arg(i++).arg(r)); break;
            // One day per record, and 3600.5 seconds per field, so odd field numbers give a date
            // with half a second in it.
            case tav::FieldKind::Date: d->setValueOfField(f, 600000000.0 + r * 86400.0 + (i++) * 3600.5); break;
            case tav::FieldKind::Numbers: d->setValueOfField(f, QVariant::fromValue(series(s++))); break;
            default: break;
            }
        }
        records.push_back(d);
    }
    return records;
}

} // namespace

// Builds the logbook, times one write and one read in memory, checks the result and only then
// prints the speeds. Each direction runs once, not as the best of several runs, so a busy machine
// shows in the figures.
int main()
{
    // Made before the timer starts, so filling the fields is not counted as writing.
    const auto records = makeLogbook();
    QElapsedTimer t;
    t.start();
    const QByteArray bytes = tav::archiveRecords(records);
    const double writeSeconds = t.nsecsElapsed() / 1e9;
    // Megabytes of a million bytes. Both speeds divide this same archive size by their own time.
    const double mb = bytes.size() / 1e6;

    // Restarting drops the write time and the size calculation from the read's figure.
    t.restart();
    std::vector<std::shared_ptr<BenchDive>> read;
    QString error;
    const bool ok = tav::unarchiveRecords<BenchDive>(bytes, &read, &error);
    const double readSeconds = t.nsecsElapsed() / 1e9;
    // The count is checked as well as the result, because the comparison below indexes both lists
    // with the same positions. When only the count is wrong, the error text may be empty.
    if (!ok || read.size() != records.size()) {
        std::fprintf(stderr, "read failed: %s\n", qPrintable(error));
        return 1;
    }
    // Not timed: what was read is what was written.
    for (size_t r : {size_t(0), records.size() / 2, records.size() - 1})
        for (const tav::Field& f : read[r]->fieldTable().fields())
            if (read[r]->valueOfField(f) != records[r]->valueOfField(f)) {
                // Records 0, 1750 and 3499 are compared field by field. The first difference ends
                // the run with exit code 1, before any speed is printed.
                std::fprintf(stderr, "record %zu differs in %s\n", r, f.name);
                return 1;
            }
    std::printf("archive of %d records, %.1f MB\n", kRecords, mb);
    // The verdict is reached while the arguments are evaluated, and a miss is counted then, so
    // both print calls must come before exitCode(). A speed of exactly 200 counts as met.
    std::printf("write: %.3f s, %.0f MB/s (target 200: %s)\n", writeSeconds, mb / writeSeconds,
                bench::atLeast(mb / writeSeconds, 200));
    std::printf("read:  %.3f s, %.0f MB/s (target 300: %s)\n", readSeconds, mb / readSeconds,
                bench::atLeast(mb / readSeconds, 300));
    // Gives 1 when either speed missed its target, the same code as a failed read or a differing
    // field.
    return bench::exitCode();
}
