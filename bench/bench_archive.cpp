// Writes then reads a synthetic logbook-sized archive: 3,500 records of 134 mixed fields, each
// with seven series of 600 numbers (NSMutableArray of NSNumber), about 170 MB. Prints the
// seconds and MB/s of each direction.
#include "platform/archive/Record.h"
#include <QElapsedTimer>
#include <cstdio>

namespace {

constexpr int kRecords = 3500;
constexpr int kSamples = 600;

// 134 fields like the dive record's: 25 texts, 60 ints, 32 floats, 6 floats written as ints,
// 4 dates, 7 series.
class BenchDive : public tav::Record {
    TAV_RECORD(BenchDive)
    TAV_PROPERTY(QString, t0, setT0)
    TAV_PROPERTY(QString, t1, setT1)
    TAV_PROPERTY(QString, t2, setT2)
    TAV_PROPERTY(QString, t3, setT3)
    TAV_PROPERTY(QString, t4, setT4)
    TAV_PROPERTY(QString, t5, setT5)
    TAV_PROPERTY(QString, t6, setT6)
    TAV_PROPERTY(QString, t7, setT7)
    TAV_PROPERTY(QString, t8, setT8)
    TAV_PROPERTY(QString, t9, setT9)
    TAV_PROPERTY(QString, t10, setT10)
    TAV_PROPERTY(QString, t11, setT11)
    TAV_PROPERTY(QString, t12, setT12)
    TAV_PROPERTY(QString, t13, setT13)
    TAV_PROPERTY(QString, t14, setT14)
    TAV_PROPERTY(QString, t15, setT15)
    TAV_PROPERTY(QString, t16, setT16)
    TAV_PROPERTY(QString, t17, setT17)
    TAV_PROPERTY(QString, t18, setT18)
    TAV_PROPERTY(QString, t19, setT19)
    TAV_PROPERTY(QString, t20, setT20)
    TAV_PROPERTY(QString, t21, setT21)
    TAV_PROPERTY(QString, t22, setT22)
    TAV_PROPERTY(QString, t23, setT23)
    TAV_PROPERTY(QString, t24, setT24)
    TAV_PROPERTY(int, n0, setN0)
    TAV_PROPERTY(int, n1, setN1)
    TAV_PROPERTY(int, n2, setN2)
    TAV_PROPERTY(int, n3, setN3)
    TAV_PROPERTY(int, n4, setN4)
    TAV_PROPERTY(int, n5, setN5)
    TAV_PROPERTY(int, n6, setN6)
    TAV_PROPERTY(int, n7, setN7)
    TAV_PROPERTY(int, n8, setN8)
    TAV_PROPERTY(int, n9, setN9)
    TAV_PROPERTY(int, n10, setN10)
    TAV_PROPERTY(int, n11, setN11)
    TAV_PROPERTY(int, n12, setN12)
    TAV_PROPERTY(int, n13, setN13)
    TAV_PROPERTY(int, n14, setN14)
    TAV_PROPERTY(int, n15, setN15)
    TAV_PROPERTY(int, n16, setN16)
    TAV_PROPERTY(int, n17, setN17)
    TAV_PROPERTY(int, n18, setN18)
    TAV_PROPERTY(int, n19, setN19)
    TAV_PROPERTY(int, n20, setN20)
    TAV_PROPERTY(int, n21, setN21)
    TAV_PROPERTY(int, n22, setN22)
    TAV_PROPERTY(int, n23, setN23)
    TAV_PROPERTY(int, n24, setN24)
    TAV_PROPERTY(int, n25, setN25)
    TAV_PROPERTY(int, n26, setN26)
    TAV_PROPERTY(int, n27, setN27)
    TAV_PROPERTY(int, n28, setN28)
    TAV_PROPERTY(int, n29, setN29)
    TAV_PROPERTY(int, n30, setN30)
    TAV_PROPERTY(int, n31, setN31)
    TAV_PROPERTY(int, n32, setN32)
    TAV_PROPERTY(int, n33, setN33)
    TAV_PROPERTY(int, n34, setN34)
    TAV_PROPERTY(int, n35, setN35)
    TAV_PROPERTY(int, n36, setN36)
    TAV_PROPERTY(int, n37, setN37)
    TAV_PROPERTY(int, n38, setN38)
    TAV_PROPERTY(int, n39, setN39)
    TAV_PROPERTY(int, n40, setN40)
    TAV_PROPERTY(int, n41, setN41)
    TAV_PROPERTY(int, n42, setN42)
    TAV_PROPERTY(int, n43, setN43)
    TAV_PROPERTY(int, n44, setN44)
    TAV_PROPERTY(int, n45, setN45)
    TAV_PROPERTY(int, n46, setN46)
    TAV_PROPERTY(int, n47, setN47)
    TAV_PROPERTY(int, n48, setN48)
    TAV_PROPERTY(int, n49, setN49)
    TAV_PROPERTY(int, n50, setN50)
    TAV_PROPERTY(int, n51, setN51)
    TAV_PROPERTY(int, n52, setN52)
    TAV_PROPERTY(int, n53, setN53)
    TAV_PROPERTY(int, n54, setN54)
    TAV_PROPERTY(int, n55, setN55)
    TAV_PROPERTY(int, n56, setN56)
    TAV_PROPERTY(int, n57, setN57)
    TAV_PROPERTY(int, n58, setN58)
    TAV_PROPERTY(int, n59, setN59)
    TAV_PROPERTY(float, x0, setX0)
    TAV_PROPERTY(float, x1, setX1)
    TAV_PROPERTY(float, x2, setX2)
    TAV_PROPERTY(float, x3, setX3)
    TAV_PROPERTY(float, x4, setX4)
    TAV_PROPERTY(float, x5, setX5)
    TAV_PROPERTY(float, x6, setX6)
    TAV_PROPERTY(float, x7, setX7)
    TAV_PROPERTY(float, x8, setX8)
    TAV_PROPERTY(float, x9, setX9)
    TAV_PROPERTY(float, x10, setX10)
    TAV_PROPERTY(float, x11, setX11)
    TAV_PROPERTY(float, x12, setX12)
    TAV_PROPERTY(float, x13, setX13)
    TAV_PROPERTY(float, x14, setX14)
    TAV_PROPERTY(float, x15, setX15)
    TAV_PROPERTY(float, x16, setX16)
    TAV_PROPERTY(float, x17, setX17)
    TAV_PROPERTY(float, x18, setX18)
    TAV_PROPERTY(float, x19, setX19)
    TAV_PROPERTY(float, x20, setX20)
    TAV_PROPERTY(float, x21, setX21)
    TAV_PROPERTY(float, x22, setX22)
    TAV_PROPERTY(float, x23, setX23)
    TAV_PROPERTY(float, x24, setX24)
    TAV_PROPERTY(float, x25, setX25)
    TAV_PROPERTY(float, x26, setX26)
    TAV_PROPERTY(float, x27, setX27)
    TAV_PROPERTY(float, x28, setX28)
    TAV_PROPERTY(float, x29, setX29)
    TAV_PROPERTY(float, x30, setX30)
    TAV_PROPERTY(float, x31, setX31)
    TAV_PROPERTY(float, b0, setB0)
    TAV_PROPERTY(float, b1, setB1)
    TAV_PROPERTY(float, b2, setB2)
    TAV_PROPERTY(float, b3, setB3)
    TAV_PROPERTY(float, b4, setB4)
    TAV_PROPERTY(float, b5, setB5)
    TAV_PROPERTY(tav::Date, d0, setD0)
    TAV_PROPERTY(tav::Date, d1, setD1)
    TAV_PROPERTY(tav::Date, d2, setD2)
    TAV_PROPERTY(tav::Date, d3, setD3)
    TAV_PROPERTY(tav::NumberArray, s0, setS0)
    TAV_PROPERTY(tav::NumberArray, s1, setS1)
    TAV_PROPERTY(tav::NumberArray, s2, setS2)
    TAV_PROPERTY(tav::NumberArray, s3, setS3)
    TAV_PROPERTY(tav::NumberArray, s4, setS4)
    TAV_PROPERTY(tav::NumberArray, s5, setS5)
    TAV_PROPERTY(tav::NumberArray, s6, setS6)
};
TAV_DEFINE_RECORD_NAMED(BenchDive, "Plongee", 25, tav::VersionCheck::RefuseNewer)

const tav::FieldTable& BenchDive::staticFieldTable()
{
    static const tav::FieldTable table{
        TAV_FIELD(BenchDive, t0),
        TAV_FIELD(BenchDive, t1),
        TAV_FIELD(BenchDive, t2),
        TAV_FIELD(BenchDive, t3),
        TAV_FIELD(BenchDive, t4),
        TAV_FIELD(BenchDive, t5),
        TAV_FIELD(BenchDive, t6),
        TAV_FIELD(BenchDive, t7),
        TAV_FIELD(BenchDive, t8),
        TAV_FIELD(BenchDive, t9),
        TAV_FIELD(BenchDive, t10),
        TAV_FIELD(BenchDive, t11),
        TAV_FIELD(BenchDive, t12),
        TAV_FIELD(BenchDive, t13),
        TAV_FIELD(BenchDive, t14),
        TAV_FIELD(BenchDive, t15),
        TAV_FIELD(BenchDive, t16),
        TAV_FIELD(BenchDive, t17),
        TAV_FIELD(BenchDive, t18),
        TAV_FIELD(BenchDive, t19),
        TAV_FIELD(BenchDive, t20),
        TAV_FIELD(BenchDive, t21),
        TAV_FIELD(BenchDive, t22),
        TAV_FIELD(BenchDive, t23),
        TAV_FIELD(BenchDive, t24),
        TAV_FIELD(BenchDive, n0),
        TAV_FIELD(BenchDive, n1),
        TAV_FIELD(BenchDive, n2),
        TAV_FIELD(BenchDive, n3),
        TAV_FIELD(BenchDive, n4),
        TAV_FIELD(BenchDive, n5),
        TAV_FIELD(BenchDive, n6),
        TAV_FIELD(BenchDive, n7),
        TAV_FIELD(BenchDive, n8),
        TAV_FIELD(BenchDive, n9),
        TAV_FIELD(BenchDive, n10),
        TAV_FIELD(BenchDive, n11),
        TAV_FIELD(BenchDive, n12),
        TAV_FIELD(BenchDive, n13),
        TAV_FIELD(BenchDive, n14),
        TAV_FIELD(BenchDive, n15),
        TAV_FIELD(BenchDive, n16),
        TAV_FIELD(BenchDive, n17),
        TAV_FIELD(BenchDive, n18),
        TAV_FIELD(BenchDive, n19),
        TAV_FIELD(BenchDive, n20),
        TAV_FIELD(BenchDive, n21),
        TAV_FIELD(BenchDive, n22),
        TAV_FIELD(BenchDive, n23),
        TAV_FIELD(BenchDive, n24),
        TAV_FIELD(BenchDive, n25),
        TAV_FIELD(BenchDive, n26),
        TAV_FIELD(BenchDive, n27),
        TAV_FIELD(BenchDive, n28),
        TAV_FIELD(BenchDive, n29),
        TAV_FIELD(BenchDive, n30),
        TAV_FIELD(BenchDive, n31),
        TAV_FIELD(BenchDive, n32),
        TAV_FIELD(BenchDive, n33),
        TAV_FIELD(BenchDive, n34),
        TAV_FIELD(BenchDive, n35),
        TAV_FIELD(BenchDive, n36),
        TAV_FIELD(BenchDive, n37),
        TAV_FIELD(BenchDive, n38),
        TAV_FIELD(BenchDive, n39),
        TAV_FIELD(BenchDive, n40),
        TAV_FIELD(BenchDive, n41),
        TAV_FIELD(BenchDive, n42),
        TAV_FIELD(BenchDive, n43),
        TAV_FIELD(BenchDive, n44),
        TAV_FIELD(BenchDive, n45),
        TAV_FIELD(BenchDive, n46),
        TAV_FIELD(BenchDive, n47),
        TAV_FIELD(BenchDive, n48),
        TAV_FIELD(BenchDive, n49),
        TAV_FIELD(BenchDive, n50),
        TAV_FIELD(BenchDive, n51),
        TAV_FIELD(BenchDive, n52),
        TAV_FIELD(BenchDive, n53),
        TAV_FIELD(BenchDive, n54),
        TAV_FIELD(BenchDive, n55),
        TAV_FIELD(BenchDive, n56),
        TAV_FIELD(BenchDive, n57),
        TAV_FIELD(BenchDive, n58),
        TAV_FIELD(BenchDive, n59),
        TAV_FIELD(BenchDive, x0),
        TAV_FIELD(BenchDive, x1),
        TAV_FIELD(BenchDive, x2),
        TAV_FIELD(BenchDive, x3),
        TAV_FIELD(BenchDive, x4),
        TAV_FIELD(BenchDive, x5),
        TAV_FIELD(BenchDive, x6),
        TAV_FIELD(BenchDive, x7),
        TAV_FIELD(BenchDive, x8),
        TAV_FIELD(BenchDive, x9),
        TAV_FIELD(BenchDive, x10),
        TAV_FIELD(BenchDive, x11),
        TAV_FIELD(BenchDive, x12),
        TAV_FIELD(BenchDive, x13),
        TAV_FIELD(BenchDive, x14),
        TAV_FIELD(BenchDive, x15),
        TAV_FIELD(BenchDive, x16),
        TAV_FIELD(BenchDive, x17),
        TAV_FIELD(BenchDive, x18),
        TAV_FIELD(BenchDive, x19),
        TAV_FIELD(BenchDive, x20),
        TAV_FIELD(BenchDive, x21),
        TAV_FIELD(BenchDive, x22),
        TAV_FIELD(BenchDive, x23),
        TAV_FIELD(BenchDive, x24),
        TAV_FIELD(BenchDive, x25),
        TAV_FIELD(BenchDive, x26),
        TAV_FIELD(BenchDive, x27),
        TAV_FIELD(BenchDive, x28),
        TAV_FIELD(BenchDive, x29),
        TAV_FIELD(BenchDive, x30),
        TAV_FIELD(BenchDive, x31),
        TAV_FIELD_FLOAT_AS_INT(BenchDive, b0),
        TAV_FIELD_FLOAT_AS_INT(BenchDive, b1),
        TAV_FIELD_FLOAT_AS_INT(BenchDive, b2),
        TAV_FIELD_FLOAT_AS_INT(BenchDive, b3),
        TAV_FIELD_FLOAT_AS_INT(BenchDive, b4),
        TAV_FIELD_FLOAT_AS_INT(BenchDive, b5),
        TAV_FIELD(BenchDive, d0),
        TAV_FIELD(BenchDive, d1),
        TAV_FIELD(BenchDive, d2),
        TAV_FIELD(BenchDive, d3),
        TAV_FIELD(BenchDive, s0),
        TAV_FIELD(BenchDive, s1),
        TAV_FIELD(BenchDive, s2),
        TAV_FIELD(BenchDive, s3),
        TAV_FIELD(BenchDive, s4),
        TAV_FIELD(BenchDive, s5),
        TAV_FIELD(BenchDive, s6),
    };
    return table;
}

// One of the seven profile series, with the number types the dive record holds.
tav::NumberArray series(int s)
{
    tav::NumberArray a;
    a.reserve(kSamples);
    for (int k = 0; k < kSamples; ++k) {
        if (s == 0) a.append(k < 300 ? k * 0.1 + 0.05 : (600 - k) * 0.1 + 0.05, 'd'); // depth
        else if (s == 6) a.append(200.0 - k * 0.27, 'd');                            // pressure
        else if (s == 5) a.appendInt(k % 150 == 0 ? 2 : 0, 'i');                     // gas switches
        else a.appendInt((k + s) % 50 == 0 ? 1 : 0, 'i');                            // marks
    }
    return a;
}

std::vector<tav::RecordPtr> makeLogbook()
{
    std::vector<tav::RecordPtr> records;
    records.reserve(kRecords);
    for (int r = 0; r < kRecords; ++r) {
        auto d = BenchDive::create();
        int i = 0, s = 0;
        for (const tav::Field& f : d->fieldTable().fields()) {
            switch (f.kind) {
            case tav::FieldKind::Int: d->setValueOfField(f, (r * 7 + i * 13) % (i < 30 ? 100 : 40000)); ++i; break;
            case tav::FieldKind::Float:
            case tav::FieldKind::FloatAsInt: d->setValueOfField(f, float((r % 97) * 0.25 + i * 1.1)); ++i; break;
            case tav::FieldKind::String: d->setValueOfField(f, QStringLiteral("Texte %1 de la plongée %2").arg(i++).arg(r)); break;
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

int main()
{
    const auto records = makeLogbook();
    QElapsedTimer t;
    t.start();
    const QByteArray bytes = tav::archiveRecords(records);
    const double writeSeconds = t.nsecsElapsed() / 1e9;
    const double mb = bytes.size() / 1e6;

    t.restart();
    std::vector<std::shared_ptr<BenchDive>> read;
    QString error;
    const bool ok = tav::unarchiveRecords<BenchDive>(bytes, &read, &error);
    const double readSeconds = t.nsecsElapsed() / 1e9;
    if (!ok || read.size() != records.size()) {
        std::fprintf(stderr, "read failed: %s\n", qPrintable(error));
        return 1;
    }
    // Not timed: what was read is what was written.
    for (size_t r : {size_t(0), records.size() / 2, records.size() - 1})
        for (const tav::Field& f : read[r]->fieldTable().fields())
            if (read[r]->valueOfField(f) != records[r]->valueOfField(f)) {
                std::fprintf(stderr, "record %zu differs in %s\n", r, f.name);
                return 1;
            }
    std::printf("archive of %d records, %.1f MB\n", kRecords, mb);
    std::printf("write: %.3f s, %.0f MB/s (target 200)\n", writeSeconds, mb / writeSeconds);
    std::printf("read:  %.3f s, %.0f MB/s (target 300)\n", readSeconds, mb / readSeconds);
    return 0;
}
