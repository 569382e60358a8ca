// The cards of the rebreather servicing log, the compressor maintenance log and the budget
// forecast in their files: every value written and read back alike; the rebreather's older
// versions (0 to 2) read with what they hold and saved again at version 3; files that hold
// other than what their stored version announces refused; the two records without a version
// branch read any stored version with their one layout.
#include "administration/Budget.h"
#include "administration/Compresseur.h"
#include "administration/Rebreather.h"
#include "platform/archive/Foundation.h"
#include "support/ArchiveVersions.h"
#include "support/RecordAtVersion.h"
#include "support/TestText.h"

#include <QtTest>

using tst::S;

namespace {

// A rebreather card as our writer writes it for an older class version.
using RebreatherWrittenAt = tst::RecordAtVersion<Rebreather>;

tav::Date day(int y, int m, int d)
{
    return tav::Date::fromDateTime(QDateTime(QDate(y, m, d), QTime(0, 0), Qt::UTC));
}

// A card with every value set, none at its zero.
Rebreather fullRebreather()
{
    Rebreather r;
    r.setDate(day(2024, 3, 1));
    r.setRebreatherTime(S("12:40"));
    r.setSofnoTime(tav::Date(5400));
    int n = 1;
    for (const tav::Field& f : r.fieldTable().fields())
        if (f.kind == tav::FieldKind::Int)
            r.setValueOfField(f, n++ % 2 ? 1 : 2 + n); // flags on, counts of their own
    r.setMpO2Value(1.3f);
    r.setCell1_in(day(2024, 3, 1));
    r.setCell2_in(day(2023, 11, 15));
    r.setCell3_in(day(2022, 1, 2));
    r.setCell4_in(day(2021, 6, 30));
    r.setCell5_in(tav::Date(-0.5));
    r.setNotes(S("Flushed, dried"));
    return r;
}

QByteArray fileOf(std::vector<tav::RecordPtr> records)
{
    return tav::archiveRecords(records);
}

template <class R> std::vector<std::shared_ptr<R>> read(const QByteArray& bytes, QString* error = nullptr)
{
    std::vector<std::shared_ptr<R>> out;
    QString why;
    if (!tav::unarchiveRecords<R>(bytes, &out, &why))
        out.clear();
    if (error)
        *error = why;
    return out;
}

bool isNil(const tav::Record& r, const tav::Field& f)
{
    const QVariant v = r.valueOfField(f);
    return f.kind == tav::FieldKind::String ? v.toString().isNull()
                                            : f.kind == tav::FieldKind::Date && !v.toDateTime().isValid();
}

// The first field of two records that differs, empty when all are alike.
QString firstDifference(const tav::Record& a, const tav::Record& b)
{
    for (const tav::Field& f : a.fieldTable().fields())
        if (a.valueOfField(f) != b.valueOfField(f) || isNil(a, f) != isNil(b, f))
            return QString::fromLatin1(f.name);
    return {};
}

// Every field at a value of its own: texts and dates, ints counting up, floats with fractions.
template <class R> std::shared_ptr<R> everyFieldSet()
{
    auto r = std::make_shared<R>();
    int n = 0;
    for (const tav::Field& f : r->fieldTable().fields()) {
        ++n;
        switch (f.kind) {
        case tav::FieldKind::Int: r->setValueOfField(f, n * 3 - 40); break;
        case tav::FieldKind::Float: r->setValueOfField(f, float(n) / 3.0f - 5.0f); break;
        case tav::FieldKind::String: r->setValueOfField(f, S("text %1 é").arg(n)); break;
        case tav::FieldKind::Date: r->setValueOfField(f, QVariant::fromValue(tav::Date(n * 86400.25))); break;
        default: break;
        }
    }
    return r;
}

} // namespace

class TestAdministrationRecords : public QObject {
    Q_OBJECT
private slots:
    void classVersions()
    {
        QCOMPARE(Rebreather::staticClassInfo().version, 3);
        QVERIFY(Rebreather::staticClassInfo().refusesNewerVersion);
        QCOMPARE(Compresseur::staticClassInfo().version, 1);
        QVERIFY(!Compresseur::staticClassInfo().refusesNewerVersion);
        QCOMPARE(Budget::staticClassInfo().version, 1);
        QVERIFY(!Budget::staticClassInfo().refusesNewerVersion);
        QCOMPARE(Rebreather::staticFieldTable().size(), 26);
        QCOMPARE(Compresseur::staticFieldTable().size(), 24);
        QCOMPARE(Budget::staticFieldTable().size(), 32);
    }

    // Files of every older version: what each holds, and nothing after it misread.
    void rebreatherOlderVersions_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("hasMpO2");
        QTest::newRow("version 0: 14 values") << 0 << false;
        QTest::newRow("version 1: 14 values") << 1 << false;
        QTest::newRow("version 2: 16 values") << 2 << true;
        QTest::newRow("version 3: 26 values") << 3 << true;
    }
    void rebreatherOlderVersions()
    {
        QFETCH(int, version);
        QFETCH(bool, hasMpO2);
        const Rebreather full = fullRebreather();
        const QByteArray old = fileOf({std::make_shared<RebreatherWrittenAt>(full, version, version),
                                       std::make_shared<RebreatherWrittenAt>(Rebreather(), version, version)});
        QCOMPARE(tst::storedClassVersion(old, Rebreather::staticClassInfo()), version);
        QString error;
        const auto cards = read<Rebreather>(old, &error);
        QVERIFY2(cards.size() == 2, qPrintable(error));
        const Rebreather& r = *cards[0];
        QCOMPARE(r.date(), full.date());
        QCOMPARE(r.rebreatherTime(), S("12:40"));
        QCOMPARE(r.sofnoTime(), full.sofnoTime());
        for (const char* key : {"sofnolime", "disinfection", "battery", "cells", "nbCells", "injector", "valve",
                                "oRing", "electronicHead", "scrubber"})
            QCOMPARE(r.valueForKey(S(key)), full.valueForKey(S(key)));
        QCOMPARE(r.mpO2(), hasMpO2 ? full.mpO2() : 0);
        QCOMPARE(r.mpO2Value(), hasMpO2 ? 1.3f : 0.0f);
        for (int c = 1; c <= 5; ++c) {
            QCOMPARE(r.valueForKey(S("cell%1").arg(c)), version >= 3 ? full.valueForKey(S("cell%1").arg(c)) : 0);
            QCOMPARE(r.valueForKey(S("cell%1_in").arg(c)).toDateTime().isValid(), version >= 3);
        }
        QCOMPARE(r.notes(), S("Flushed, dried")); // the value after the last one of its version
        QVERIFY(cards[1]->sameFieldsAs(Rebreather()));

        // Saved again: version 3 with all 26 values, an absent date as nil; read back alike.
        const QByteArray saved = fileOf({cards[0], cards[1]});
        QCOMPARE(tst::storedClassVersion(saved, Rebreather::staticClassInfo()), 3);
        const auto again = read<Rebreather>(saved, &error);
        QVERIFY2(again.size() == 2, qPrintable(error));
        QCOMPARE(firstDifference(*again[0], r), QString());
        QCOMPARE(firstDifference(*again[1], *cards[1]), QString());
        QCOMPARE(fileOf({again[0], again[1]}), saved);
    }

    // A file that holds other than its stored version announces is refused, not misread.
    void rebreatherVersionNotAsAnnounced_data()
    {
        QTest::addColumn<int>("fieldsOf");
        QTest::addColumn<int>("announced");
        QTest::newRow("26 values announced as version 2") << 3 << 2;
        QTest::newRow("26 values announced as version 1") << 3 << 1;
        QTest::newRow("16 values announced as version 3") << 2 << 3;
        QTest::newRow("14 values announced as version 2") << 1 << 2;
        QTest::newRow("14 values announced as version 3") << 0 << 3;
        QTest::newRow("16 values announced as version 0") << 2 << 0;
        QTest::newRow("version 4, newer than ours") << 3 << 4;
    }
    void rebreatherVersionNotAsAnnounced()
    {
        QFETCH(int, fieldsOf);
        QFETCH(int, announced);
        const QByteArray bad = fileOf({std::make_shared<RebreatherWrittenAt>(fullRebreather(), fieldsOf, announced)});
        std::vector<std::shared_ptr<Rebreather>> cards{std::make_shared<Rebreather>()};
        QString error;
        QVERIFY(!tav::unarchiveRecords<Rebreather>(bad, &cards, &error));
        // The fault says where: the field of which card and version (a newer version: that).
        QVERIFY2(
            error.contains(announced > 3 ? S("version 4") : S("Rebreather card of class version %1").arg(announced)),
            qPrintable(error));
        QCOMPARE(cards.size(), size_t(1)); // untouched
    }

    void rebreatherRoundTrip()
    {
        auto full = std::make_shared<Rebreather>(fullRebreather());
        auto blank = std::make_shared<Rebreather>(); // plain initializer: zeros and nils
        const auto cards = read<Rebreather>(fileOf({full, blank}));
        QCOMPARE(cards.size(), size_t(2));
        QVERIFY(cards[0]->sameFieldsAs(*full));
        QVERIFY(cards[1]->sameFieldsAs(*blank));
        QCOMPARE(cards[0]->mpO2Value(), 1.3f); // the nearest float, kept
        QVERIFY(cards[1]->date().isNull() && cards[1]->notes().isNull() && cards[1]->cell3_in().isNull());
    }

    // The two records without a version branch: every value round-trips, nils stay nil, any
    // stored version reads with the one layout.
    void oneLayoutRecords_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("storedVersion");
        for (const char* name : {"Compresseur", "Budget"})
            for (int v : {0, 1, 2, 9})
                QTest::addRow("%s stored as version %d", name, v) << S(name) << v;
    }
    void oneLayoutRecords()
    {
        QFETCH(QString, className);
        QFETCH(int, storedVersion);
        const bool comp = className == u"Compresseur";
        const tav::RecordPtr full = comp ? tav::RecordPtr(everyFieldSet<Compresseur>()) : everyFieldSet<Budget>();
        const tav::RecordPtr blank
            = comp ? tav::RecordPtr(std::make_shared<Compresseur>()) : std::make_shared<Budget>();
        const QByteArray ours = fileOf({full, blank});
        QCOMPARE(tst::storedClassVersion(ours, full->classInfo()), 1);
        const QByteArray bytes = tst::withStoredClassVersion(ours, full->classInfo(), storedVersion);
        QCOMPARE(tst::storedClassVersion(bytes, full->classInfo()), storedVersion);

        std::vector<tav::RecordPtr> cards;
        QString error;
        QVERIFY2(tav::unarchiveRecords(bytes, full->classInfo(), &cards, &error), qPrintable(error));
        QCOMPARE(cards.size(), size_t(2));
        QCOMPARE(firstDifference(*cards[0], *full), QString());
        QVERIFY(cards[0]->sameFieldsAs(*full)); // floats bit for bit
        QVERIFY(cards[1]->sameFieldsAs(*blank));
        for (const tav::Field& f : blank->fieldTable().fields())
            if (f.kind == tav::FieldKind::String || f.kind == tav::FieldKind::Date)
                QVERIFY2(isNil(*cards[1], f), f.name);
        // Saved again: our version, the same values.
        QCOMPARE(fileOf(cards), ours);
    }

    void compressorAnalysesNotMeasured()
    {
        auto c = std::make_shared<Compresseur>();
        c->setAnHuile(-1);
        c->setAnCO2(-1);
        c->setAnCO(-1);
        c->setAnH2O(-1);
        c->setTemps(tav::Date::fromDateTime(QDateTime(QDate(2001, 1, 1), QTime(2, 35))));
        const auto cards = read<Compresseur>(fileOf({c}));
        QCOMPARE(cards.size(), size_t(1));
        for (float v : {cards[0]->anHuile(), cards[0]->anCO2(), cards[0]->anCO(), cards[0]->anH2O()})
            QCOMPARE(v, -1.0f);
        const QTime t = cards[0]->temps().toDateTime().toLocalTime().time();
        QCOMPARE(t, QTime(2, 35));
    }

    void budgetOddValuesKept()
    {
        auto b = std::make_shared<Budget>();
        b->setQuantite_0(-3);
        b->setPrixUnitaire_0(-0.5f);
        b->setQuantite_5(7);
        b->setPrixUnitaire_5(100.1f);
        b->setQualitePrix(9);
        b->setDelai(-2);
        b->setPrixCarte_4(16777217.0f);
        const auto cards = read<Budget>(fileOf({b}));
        QCOMPARE(cards.size(), size_t(1));
        QVERIFY(cards[0]->sameFieldsAs(*b));
        QCOMPARE(cards[0]->qualitePrix(), 9);
        QCOMPARE(cards[0]->delai(), -2);
        QCOMPARE(cards[0]->prixUnitaire_5(), 100.1f);
    }
};

QTEST_MAIN(TestAdministrationRecords)
#include "tst_maintenancerecords.moc"
