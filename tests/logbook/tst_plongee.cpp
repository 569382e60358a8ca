/*
 * Checks how dives are archived and read back, field by field and across class versions. The
 * layout table at the top is written out by hand, apart from the field table of Plongee, and
 * serves three ways: to check that table, to check the groups found in a written archive, and to
 * produce archives of older versions. StreamWalker decodes the bytes without the Unarchiver, so
 * matching mistakes in writing and reading cannot cancel out. A new archived field therefore needs
 * an entry in the layout at its exact place, along with new totals and version numbers in the
 * tests.
 */
#include "logbook/Plongee.h"
#include "platform/archive/Archiver.h"
#include "platform/archive/Foundation.h"

#include <QtTest>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// The dive's archive layout at class version 25: type code and first version of each group.
struct Run {
    char code;
    int count;
    // Class version from which the run is archived; 0 means it is in every layout.
    int since;
};
// The order is the order in the archive, so a run may be split but not moved. The counts add up to
// 134: eight fields came with version 25 and one with version 24, which leaves 126 and 125 for the
// versions before.
const Run kLayout[] = {
    {'@', 7, 0}, {'i', 3, 0}, {'@', 1, 0}, {'@', 5, 0}, {'i', 1, 0}, {'@', 5, 0}, {'@', 1, 0}, {'f', 1, 0},
    {'i', 3, 0}, {'i', 1, 24}, {'i', 5, 0}, {'i', 1, 25},                                   // switches
    {'i', 5, 0}, {'i', 1, 25}, {'i', 5, 0}, {'i', 1, 25}, {'i', 5, 0}, {'i', 1, 25}, {'i', 5, 0}, {'i', 1, 25},
    {'i', 19, 0}, {'i', 6, 0}, {'f', 1, 0}, {'i', 11, 0}, {'i', 1, 25}, {'@', 3, 0}, {'i', 2, 25}, {'@', 1, 0},
    {'i', 11, 0}, {'@', 3, 0}, {'i', 1, 0}, {'@', 12, 0}, {'i', 1, 0}, {'f', 1, 0}, {'i', 1, 0}, {'@', 1, 0},
    {'i', 1, 0},
};
// One archived field, after the runs have been expanded.
struct Slot {
    char code;
    int since;
};
// Expands the runs and drops fields newer than the version asked for. The later ones close up, so
// the same field can have a different position in each version.
std::vector<Slot> layout(int version)
{
    std::vector<Slot> out;
    for (const Run& r : kLayout)
        for (int i = 0; i < r.count; ++i)
            if (r.since <= version)
                out.push_back({r.code, r.since});
    return out;
}

// A small typed-stream reader of its own: walks the groups and keeps, for each object, its
// class, version and the type string of each of its groups.
class StreamWalker {
public:
    struct Obj {
        std::string cls;
        // Stays -1 until the class of the object has been read.
        int version = -1;
        std::vector<std::string> groups;
        std::vector<int> children; // objects met inside, by index
    };
    std::vector<Obj> objects;
    bool ok = true;

    // Reads the whole stream at once: the signature, a number that is skipped, then a root group
    // that must hold a single object. Callers look at ok before using objects.
    explicit StreamWalker(const QByteArray& d) : m_d(d)
    {
        if (d.size() < 16 || d.mid(2, 11) != "streamtyped") {
            ok = false;
            return;
        }
        m_pos = 13;
        readInt();
        std::string t = readShared();
        if (t != "@")
            ok = false;
        else
            readObject();
        // Leftover or overrun bytes mean that some value was read with the wrong width.
        if (m_pos != m_d.size())
            ok = false;
    }

private:
    // At the end of the data this clears ok and returns 0, which is none of the markers, so
    // callers fall through to their ordinary branch.
    signed char peek() { return m_pos < m_d.size() ? static_cast<signed char>(m_d[m_pos]) : (ok = false, 0); }
    signed char byte() { signed char c = peek(); ++m_pos; return c; }
    // Copies the bytes as they stand, in the byte order of the machine; memcpy is needed because
    // the position is seldom aligned for T. Past the end it returns zero and does not move.
    template <class T> T raw()
    {
        T v{};
        if (m_pos + qsizetype(sizeof v) > m_d.size()) {
            ok = false;
            return v;
        }
        std::memcpy(&v, m_d.constData() + m_pos, sizeof v);
        m_pos += sizeof v;
        return v;
    }
    // Small numbers are a single signed byte. Markers -127, -126 and -121 announce 2, 4 or 8
    // bytes, so 7 takes one byte and 300 takes three.
    long long readInt()
    {
        const signed char h = byte();
        if (h == -127)
            return raw<qint16>();
        if (h == -126)
            return raw<qint32>();
        if (h == -121)
            return raw<qint64>();
        return h;
    }
    // Type strings and class names are written out once and referred to afterwards. Marker -124
    // introduces a new string, which joins m_strings; -123 is nil and takes no entry; anything
    // else is a reference.
    std::string readShared()
    {
        const signed char h = peek();
        if (h == -124) {
            ++m_pos;
            const long long n = readInt();
            std::string s(m_d.constData() + m_pos, size_t(n));
            m_pos += n;
            m_strings.push_back(s);
            return s;
        }
        if (h == -123) {
            ++m_pos;
            return {};
        }
        const long long label = readInt();
        // References count up from -110, so -110 is the first string and -109 the second.
        const long long index = label + 110;
        if (index < 0 || index >= static_cast<long long>(m_strings.size())) {
            ok = false;
            return {};
        }
        return m_strings[size_t(index)];
    }
    // Returns the class's entry in the object table.
    int readClass(std::string& name, int& version)
    {
        const signed char h = peek();
        if (h == -124) {
            ++m_pos;
            const int label = int(m_table.size());
            // The entry is taken before the name and superclass are read, because the superclass
            // takes the next one and references rely on that order.
            m_table.push_back(-1);
            name = readShared();
            version = int(readInt());
            m_classNames[label] = {name, version};
            std::string superName;
            int superVersion = 0;
            // The superclass chain is read by recursion and ends at a nil marker or at a class
            // already known.
            if (peek() == -123)
                ++m_pos;
            else
                readClass(superName, superVersion);
            return label;
        }
        const int index = int(readInt() + 110);
        name = m_classNames[index].first;
        version = m_classNames[index].second;
        return index;
    }
    // Returns the index in objects, or -1 for nil and for a repeated object, so that children
    // lists an object only where it is first written.
    int readObject()
    {
        const signed char h = peek();
        if (h == -123) {
            ++m_pos;
            return -1;
        }
        if (h != -124) {
            readInt(); // a reference to an object already read
            return -1;
        }
        ++m_pos;
        // An object takes its table entry before its class does; swapping the two would shift
        // later references.
        m_table.push_back(int(objects.size()));
        // An index is kept instead of a reference, since reading nested objects grows the vector
        // and may move its elements.
        const int me = int(objects.size());
        objects.push_back({});
        std::string cls;
        int version = 0;
        readClass(cls, version);
        objects[size_t(me)].cls = cls;
        objects[size_t(me)].version = version;
        // The groups run up to the end marker -122. Testing ok as well stops the loop on damaged
        // data, where that marker may not come.
        while (ok && peek() != -122) {
            const std::string type = readShared();
            objects[size_t(me)].groups.push_back(type);
            // One group can hold several values, one for each character of its type string.
            for (char c : type)
                readValue(c, me);
        }
        ++m_pos;
        return me;
    }
    void readValue(char c, int owner)
    {
        switch (c) {
        case 'c': case 'C': case 'B': ++m_pos; break;
        case 'i': case 'I': case 's': case 'S': case 'l': case 'L': case 'q': case 'Q': readInt(); break;
        case 'f':
            // Marker -125 announces the raw bytes; without it the number was written in the
            // compact integer form.
            if (peek() == -125) { ++m_pos; raw<float>(); } else readInt();
            break;
        case 'd':
            if (peek() == -125) { ++m_pos; raw<double>(); } else readInt();
            break;
        case '+': { const long long n = readInt(); m_pos += n; break; }
        case '*':
            // A new C string also takes a table entry, apart from its text in m_strings.
            if (peek() == -124) { ++m_pos; m_table.push_back(-1); readShared(); }
            else if (peek() == -123) ++m_pos;
            else readInt();
            break;
        case '@': {
            const int child = readObject();
            if (child >= 0)
                objects[size_t(owner)].children.push_back(child);
            break;
        }
        // The width of an unknown type cannot be guessed, so nothing after it could be read
        // correctly.
        default: ok = false;
        }
    }
    QByteArray m_d;
    qsizetype m_pos = 0;
    std::vector<std::string> m_strings;
    // Objects, classes and C strings share this numbering in order of appearance; -1 marks an
    // entry that is not an object.
    std::vector<int> m_table;
    // Keyed by the position of the class in m_table, which is what a class reference resolves to.
    std::map<int, std::pair<std::string, int>> m_classNames;
};

// Writes a dive the way an older version of the application did: the layout of `version`,
// each int field holding its position + 1 so that misalignment shows.
class OldDive final : public tav::Object {
public:
    // The class information belongs to the instance because the version varies, and it bears the
    // name Plongee so that the reader creates a real dive from it.
    explicit OldDive(int version) : m_version(version)
    {
        m_info.name = "Plongee";
        m_info.version = version;
        m_info.superclass = &tav::foundation::NSObject();
    }
    const tav::ClassInfo& classInfo() const override { return m_info; }
    void encodeWithCoder(tav::Archiver& coder) const override
    {
        int position = 0;
        for (const Slot& s : layout(m_version)) {
            // Objects advance the position too although they are written as nil, so a number read
            // back gives the place of its field in the whole layout.
            ++position;
            if (s.code == 'i')
                coder.encodeInt(position);
            else if (s.code == 'f')
                coder.encodeFloat(float(position) + 0.5f);
            else
                coder.encodeObject(tav::ObjectPtr());
        }
    }
    // This class is only written; reading its archives produces Plongee objects.
    void initWithCoder(tav::Unarchiver&) override {}

private:
    int m_version;
    tav::ClassInfo m_info;
};

QByteArray oldLogbook(int version)
{
    auto root = std::make_shared<tav::ArrayObject>();
    root->isMutable = true;
    root->items.push_back(std::make_shared<OldDive>(version));
    return tav::Archiver::archivedDataWithRootObject(root);
}

// A dive with a mix of cases: fractional depths, sixth-level fields that need version 25, the -50
// of a blank temperature, an empty string, and strings left unset.
PlongeePtr sampleDive()
{
    auto p = std::make_shared<Plongee>();
    p->setNoPlongee(12);
    p->setLieu(QStringLiteral("Marseille"));
    p->setSite(QString(QLatin1String(""))); // empty, not nil
    p->setDate(tav::Date(740140200.5));
    p->setProfondeur(25.5f);
    p->setDecoDepth_Level_1(4.5f);
    p->setDecoDepth_Level_6(6.0f);
    p->setDeco_Level_6_sw(1);
    p->setLowSetpoint(3);
    p->setHighGF(85);
    p->setLowGF(30);
    p->setDeco_TTS(14);
    p->setTempEau(-50);
    p->setLestage(7.25f);
    tav::NumberArray depth;
    for (double d : {0.0, 3.3, 12.75, 0.0})
        depth.append(d);
    p->setProfilProfondeur(depth);
    tav::NumberArray marks;
    for (int m : {0, 1, 0, 1})
        marks.appendInt(m);
    p->setSURF_Flag(marks);
    p->setDifficulte(3);
    return p;
}

} // namespace

class TestPlongee : public QObject {
    Q_OBJECT
private slots:
    void fieldTable()
    {
        const auto& fields = Plongee::staticFieldTable().fields();
        QCOMPARE(int(fields.size()), Plongee::archivedFieldCount);
        const auto expected = layout(25);
        QCOMPARE(int(expected.size()), 134);
        for (size_t i = 0; i < fields.size(); ++i) {
            QCOMPARE(fields[i].typeCode[0], expected[i].code);
            QCOMPARE(fields[i].since > 0 ? fields[i].since : 0, expected[i].since);
        }
        // Index 46 follows 27 fields, the version 24 one, and three sets of six level fields: 27 +
        // 1 + 18 = 46. It holds a float but is archived with the int type code.
        QCOMPARE(QByteArray(fields[46].name), QByteArray("decoDepth_Level_1"));
        QCOMPARE(fields[46].kind, tav::FieldKind::FloatAsInt);
        QCOMPARE(int(layout(24).size()), 126);
        QCOMPARE(int(layout(23).size()), 125);
    }

    // The second dive is left at its defaults, to show that unset fields still write their group
    // and keep the count at 134.
    void writtenLogbookDecodesIndependently()
    {
        const QByteArray data = logbook::archiveDives({sampleDive(), std::make_shared<Plongee>()});
        StreamWalker w(data);
        QVERIFY(w.ok);
        QVERIFY(!w.objects.empty());
        QCOMPARE(w.objects[0].cls, std::string("NSMutableArray"));
        QCOMPARE(w.objects[0].groups.front(), std::string("i"));
        int dives = 0;
        for (const auto& o : w.objects) {
            if (o.cls != "Plongee")
                continue;
            ++dives;
            QCOMPARE(o.version, 25);
            QCOMPARE(int(o.groups.size()), 134);
            const auto expected = layout(25);
            for (size_t i = 0; i < expected.size(); ++i)
                QCOMPARE(o.groups[i], std::string(1, expected[i].code));
        }
        QCOMPARE(dives, 2);
    }

    void roundTripBitForBit()
    {
        const PlongeePtr dive = sampleDive();
        std::vector<PlongeePtr> back;
        QString error;
        QVERIFY2(logbook::unarchiveDives(logbook::archiveDives({dive}), &back, &error), qPrintable(error));
        QCOMPARE(int(back.size()), 1);
        QVERIFY(back[0]->sameFieldsAs(*dive));
        // The properties that are never archived count too.
        back[0]->setComputerMode(1);
        QVERIFY(!back[0]->sameFieldsAs(*dive));
        // The property is put back first, so that the next comparison can fail only because of
        // etranger.
        back[0]->setComputerMode(0);
        back[0]->etranger = 1;
        QVERIFY(!back[0]->sameFieldsAs(*dive));
        back[0]->etranger = 0;
        QCOMPARE(back[0]->decoDepth_Level_1(), 4.5f);
        QVERIFY(back[0]->lieu() == QLatin1String("Marseille"));
        // Empty and nil strings must stay apart: the site was set to an empty text, the gps was
        // never set.
        QVERIFY(!back[0]->site().isNull() && back[0]->site().isEmpty());
        QVERIFY(back[0]->gps().isNull());
        QCOMPARE(back[0]->date().timeIntervalSinceReferenceDate(), 740140200.5);
        QCOMPARE(back[0]->SURF_Flag().typeAt(1), 'i');
        QCOMPARE(back[0]->profilProfondeur().at(2), 12.75);
    }

    void levelDepthTravelsAsBits()
    {
        // 4.5 is written as the integer of its bit pattern, not as 4 or 4.5.
        auto dive = std::make_shared<Plongee>();
        dive->setDecoDepth_Level_1(4.5f);
        const QByteArray data = logbook::archiveDives({dive});
        quint32 bits;
        const float v = 4.5f;
        std::memcpy(&bits, &v, 4);
        // 0x82 is the marker -126 of a four-byte integer. The bits of 4.5f are 0x40900000, too
        // large for a shorter form, so marker and bits stand side by side in the data.
        QByteArray pattern("\x82", 1);
        pattern.append(reinterpret_cast<const char*>(&bits), 4);
        QVERIFY(data.contains(pattern));
    }

    void nilSeriesReadEmpty()
    {
        std::vector<PlongeePtr> back;
        QString error;
        QVERIFY(logbook::unarchiveDives(logbook::archiveDives({std::make_shared<Plongee>()}), &back, &error));
        QVERIFY(back[0]->profilProfondeur().isEmpty());
        QVERIFY(back[0]->GAZ_Flag().isEmpty());
    }

    // The dive must keep its single sample when the caller goes on appending to its own array.
    void seriesSetterCopies()
    {
        Plongee p;
        tav::NumberArray a;
        a.append(1.0);
        p.setProfilProfondeur(a);
        a.append(2.0);
        QCOMPARE(p.profilProfondeur().size(), 1);
    }

    void olderVersions_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("24") << 24;
        QTest::newRow("23") << 23;
        // No field was added between 20 and 23, so both have the same 125-field layout.
        QTest::newRow("20") << 20;
    }
    void olderVersions()
    {
        QFETCH(int, version);
        std::vector<PlongeePtr> back;
        QString error;
        QVERIFY2(logbook::unarchiveDives(oldLogbook(version), &back, &error), qPrintable(error));
        QCOMPARE(int(back.size()), 1);
        const Plongee& p = *back[0];
        // Seven object fields come first, so the first int has position 8 in every version.
        QCOMPARE(p.noPlongee(), 8);
        QCOMPARE(p.deco_Level_6_sw(), 0);
        QCOMPARE(p.decoO2_Level_6(), 0);
        QCOMPARE(p.decoHe_Level_6(), 0);
        QCOMPARE(p.decoDepth_Level_6(), 0.f);
        QCOMPARE(p.decoTime_Level_6(), 0);
        QCOMPARE(p.lowSetpoint(), 0);
        QCOMPARE(p.highGF(), 0);
        QCOMPARE(p.lowGF(), 0);
        // 27 fields precede this one, which puts it at position 28; before version 24 it is absent
        // and must read as 0.
        QCOMPARE(p.deco_TTS(), version >= 24 ? 28 : 0);
        // The last field is read in its place: nothing slid.
        QCOMPARE(p.difficulte(), version >= 24 ? 126 : 125);
        QCOMPARE(p.lestage(), float(version >= 24 ? 123 : 122) + 0.5f);
    }

    // The layout for 26 is the same as for 25, so the bytes would fit; the refusal has to come
    // from the class version alone.
    void newerVersionRefused()
    {
        std::vector<PlongeePtr> back;
        QString error;
        QVERIFY(!logbook::unarchiveDives(oldLogbook(26), &back, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(back.empty());
    }

    // Values are converted to the type of the field, so the text 45 becomes the int 45. An unknown
    // key is reported by returning false.
    void keyValueAccess()
    {
        Plongee p;
        QVERIFY(p.setValueForKey(QStringLiteral("temps"), QStringLiteral("45")));
        QCOMPARE(p.temps(), 45);
        QVERIFY(p.setValueForKey(QStringLiteral("profondeur"), 25.5));
        QCOMPARE(p.valueForKey(QStringLiteral("profondeur")).toFloat(), 25.5f);
        QVERIFY(!p.setValueForKey(QStringLiteral("noSuchField"), 1));
    }
};

QTEST_GUILESS_MAIN(TestPlongee)
#include "tst_plongee.moc"
