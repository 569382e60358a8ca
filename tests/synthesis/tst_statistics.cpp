// The statistics over the dives, with and without the previous-dive totals; the chart's values
// and the report read back from the fields; the logbook's synthesis side (card choice, totals
// editor, the refresh that runs the statistics).
#include "SynthesisFixtures.h"
#include "logbook/Carnet.h"
#include "platform/defaults/NotificationCenter.h"
#include "platform/defaults/UserDefaults.h"
#include "synthesis/CarnetSynthesis.h"
#include "synthesis/DiveCard.h"
#include "synthesis/Statistics.h"
#include "synthesis/StatisticsReport.h"
#include "support/TestText.h"

#include <QtTest>

using namespace synthesis;

namespace {
using tst::S;

// Builds a dive from the values the statistics read. The defaults of 0 for gas and rebreather make
// a dive that counts as air. Flags such as the night one are not parameters, so a caller sets them
// on the returned pointer.
PlongeePtr dive(int type, float depth, int minutes, int water, int gaz = 0, int rebreather = 0)
{
    auto p = Plongee::create();
    p->setTypePlongee(type);
    p->setProfondeur(depth);
    p->setTemps(minutes);
    p->setTempEau(water);
    p->setGaz(gaz);
    p->setRebreather(rebreather);
    return p;
}

// Four dives: a wreck on air, a night recreational nitrox, a technical trimix, a CCR of type 2.
std::vector<PlongeePtr> fourDives()
{
    // The depths sit on both sides of two band edges, 9.9 and 10.0 m and then 59.9 and 60.0 m, so
    // a wrong comparison at an edge moves a dive to another band. The minutes add up to 255.
    // Changing any value here changes the expected texts in most of the tests below.
    std::vector<PlongeePtr> d{dive(0, 9.9f, 40, 14), dive(1, 10.0f, 50, 18, 1), dive(4, 59.9f, 70, -50, 2),
                              dive(2, 60.0f, 95, 12, 0, 3)};
    d[1]->setNocturne(1);
    d[2]->setConfiguration(1);
    return d;
}

QVariantMap previousTotals()
{
    // The map mixes numbers with texts on purpose, since stored totals may hold either. Several
    // keys are absent, "glace" and "prof_2" among them, and have to count as 0. The 16 dives are
    // all on air and all in band 3, which keeps the expected sums easy to follow.
    return {{S("epaves"), 6},          {S("explo"), S("10 dives")}, {S("air"), 16},
            {S("prof_3"), 16},         {S("nocturne"), S("none")},  {S("prof max"), 72},
            {S("temps max"), 50},      {S("temperature min"), 8},   {S("temperature max"), 29},
            {S("total profondeur"), 400}, {S("total temps"), 800},  {S("total plongees"), 16}};
}

void setRecords(Carnet& c, const std::vector<PlongeePtr>& dives)
{
    // A vector of dive pointers does not convert to a vector of record pointers, so a new one is
    // built element by element from the range.
    c.setRecords(std::vector<tav::RecordPtr>(dives.begin(), dives.end()));
}
} // namespace

// QtTest runs each private slot as a test. A slot whose name ends in _data fills the table for the
// slot of the same name without the suffix, which then runs once per row. The first tests call the
// calculation directly, and those from logbookRefreshRunsStatistics on go through a logbook with
// its synthesis side attached.
class TestStatistics : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before every test function and again before every data row. The new
    // defaults keep stored totals and the "us units" setting of one test from changing the figures
    // of the next.
    void init() { tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>()); }

    void withoutPrevious()
    {
        // The previous totals are passed although the last argument leaves them out. Any of them
        // leaking in would show at once, for instance as 20 dives instead of 4.
        const auto f = statisticsFieldTexts(computeStatistics(fourDives(), previousTotals(), true));
        QCOMPARE(f.value(S("statStateField")), S("4 dives"));
        QCOMPARE(f.value(S("statEpavesField")), S("1"));
        QCOMPARE(f.value(S("statP_EpavesField")), S("25.0 %"));
        QCOMPARE(f.value(S("statExploField")), S("1"));
        QCOMPARE(f.value(S("statTekField")), S("1"));
        QCOMPARE(f.value(S("statNocturneField")), S("1"));
        // The leading space pads the percentage to the width of "25.0 %", so one-digit values line
        // up with two-digit ones.
        QCOMPARE(f.value(S("statP_VideoField")), S(" 0.0 %"));
        // Types 2 and 4 count in no type category.
        QCOMPARE(f.value(S("statPhotoField")), S("0"));
        QCOMPARE(f.value(S("statCOField")), S("3"));
        // Three of the four dives have rebreather code 0, hence 75 %. The fourth, with code 3, is
        // the one counted in the CCR field.
        QCOMPARE(f.value(S("statP_COField")), S("75.0 %"));
        QCOMPARE(f.value(S("statCCRField")), S("1"));
        // The closed-circuit dive on code 0 counts as nitrox.
        QCOMPARE(f.value(S("statAirField")), S("1"));
        QCOMPARE(f.value(S("statNitroxField")), S("2"));
        QCOMPARE(f.value(S("statTrimixField")), S("1"));
        QCOMPARE(f.value(S("statHelioxField")), S("0"));
        // 9.9, 10.0, 59.9 and 60.0 m fall in bands 1, 2, 6 and 7.
        QCOMPARE(f.value(S("statProf_1Field")), S("1"));
        QCOMPARE(f.value(S("statProf_2Field")), S("1"));
        QCOMPARE(f.value(S("statProf_6Field")), S("1"));
        QCOMPARE(f.value(S("statProf_7Field")), S("1"));
        QCOMPARE(f.value(S("statProf_3Field")), S("0"));
        QCOMPARE(f.value(S("statProfMaxField")), S("60 m"));
        // Each depth is cut to whole metres before it is added. Adding first would give 139.8 and
        // so 139 m.
        QCOMPARE(f.value(S("statProfTotalField")), S("138 m")); // 9 + 10 + 59 + 60
        // The mean is cut, not rounded: 138 / 4 is 34.5 and gives 34. The mean time follows the
        // same rule, with 255 / 4 = 63.75 giving 63.
        QCOMPARE(f.value(S("statProfMoyField")), S("34 m"));
        QCOMPARE(f.value(S("statTempsMaxField")), S("95 min."));
        QCOMPARE(f.value(S("statTempsTotalField")), S("4 h 15 min.\r(255 min.)"));
        QCOMPARE(f.value(S("statTempsMoyField")), S("63 min."));
        // -50 is no temperature: the mean is over three dives.
        QCOMPARE(f.value(S("statTempEauMinField")), S("12 °C"));
        QCOMPARE(f.value(S("statTempEauMaxField")), S("18 °C"));
        // (14 + 18 + 12) / 3 is 14.67, cut to 14. Taking in the -50 would pull the mean below
        // zero.
        QCOMPARE(f.value(S("statTempEauMoyField")), S("14 °C"));
    }

    void withPrevious()
    {
        const Statistics s = computeStatistics(fourDives(), previousTotals(), false);
        const auto f = statisticsFieldTexts(s);
        // The dive count includes the previous dives, 4 + 16, and it is the divisor for the
        // percentages and for the mean depth.
        QCOMPARE(s.diveCount, 20);
        QCOMPARE(f.value(S("statStateField")), S("20 dives"));
        QCOMPARE(f.value(S("statEpavesField")), S("7"));
        QCOMPARE(f.value(S("statP_EpavesField")), S("35.0 %"));
        // A text reads as its leading integer; one without digits as 0.
        QCOMPARE(f.value(S("statExploField")), S("11"));
        QCOMPARE(f.value(S("statNocturneField")), S("1"));
        QCOMPARE(f.value(S("statAirField")), S("17"));
        QCOMPARE(f.value(S("statP_AirField")), S("85.0 %"));
        QCOMPARE(f.value(S("statProf_3Field")), S("16"));
        // Maxima are compared, not added: the previous 72 m beats 60 m, while below the new 95
        // minutes beat the previous 50.
        QCOMPARE(f.value(S("statProfMaxField")), S("72 m"));
        QCOMPARE(f.value(S("statProfTotalField")), S("538 m"));
        // Both totals enter the mean: (400 + 138) / 20 is 26.9, cut to 26.
        QCOMPARE(f.value(S("statProfMoyField")), S("26 m"));
        QCOMPARE(f.value(S("statTempsMaxField")), S("95 min."));
        QCOMPARE(f.value(S("statTempsTotalField")), S("17 h 35 min.\r(1055 min.)"));
        // Previous dives add nothing to the mean water temperature.
        QCOMPARE(f.value(S("statTempEauMinField")), S("8 °C"));
        QCOMPARE(f.value(S("statTempEauMaxField")), S("29 °C"));
        // The three dives that have a temperature still give the mean alone, the same 14 as
        // without previous totals, even though the minimum and maximum above come from the stored
        // values.
        QCOMPARE(f.value(S("statTempEauMoyField")), S("14 °C"));
    }

    void emptyLogbook()
    {
        // With no dives, percentages and means have a zero divisor and must still come out as 0.
        const auto f = statisticsFieldTexts(computeStatistics(std::vector<PlongeePtr>(), {}, true));
        QCOMPARE(f.value(S("statStateField")), S("0 dives"));
        for (const StatCategory& c : statCategories())
            QVERIFY(f.value(S(c.percentField)).trimmed() == S("0.0 %"));
        QCOMPARE(f.value(S("statProfMaxField")), S("0 m"));
        QCOMPARE(f.value(S("statTempsMoyField")), S("0 min."));
        // The minutes after the hours always take two digits, while the total in brackets is not
        // padded.
        QCOMPARE(f.value(S("statTempsTotalField")), S("0 h 00 min.\r(0 min.)"));
        // Without a dictionary every start is 0, the minimum temperature included.
        const auto g = statisticsFieldTexts(computeStatistics(fourDives(), {}, false));
        QCOMPARE(g.value(S("statTempEauMinField")), S("0 °C"));
    }

    void waterTemperatures_data()
    {
        QTest::addColumn<std::vector<PlongeePtr>>("dives");
        QTest::addColumn<bool>("leaveOut");
        QTest::addColumn<QString>("coldest");
        QTest::addColumn<QString>("warmest");
        QTest::addColumn<QString>("mean");
        // A dive without a temperature. Mixed in with others it must change neither the extremes
        // nor the mean.
        const PlongeePtr none = dive(0, 20, 40, -50);
        // A dash stands for "no reading", which keeps it apart from a real 0 °C. The previous
        // totals are passed here too, and being left out they must not fill the gap.
        QTest::newRow("empty logbook") << std::vector<PlongeePtr>() << true << S("-") << S("-") << S("-");
        QTest::newRow("no dive gives one")
            << std::vector<PlongeePtr>{none, dive(1, 30, 50, -50)} << true << S("-") << S("-") << S("-");
        // The previous totals give the extremes; they add nothing to the mean.
        QTest::newRow("none, previous totals")
            << std::vector<PlongeePtr>{none} << false << S("8 °C") << S("29 °C") << S("-");
        // The mean of -2 and -1 is -1.5 and gives -1, so the cut goes towards zero and not down to
        // -2. It also shows that a maximum below zero is kept and not replaced by a start value of
        // 0.
        QTest::newRow("under ice") << std::vector<PlongeePtr>{dive(0, 20, 40, -2), none, dive(0, 20, 40, -1)} << true
                                   << S("-2 °C") << S("-1 °C") << S("-1 °C");
        // The sum of the readings is 0 here, so whether there is a mean has to depend on the
        // number of readings and not on the sum.
        QTest::newRow("one dive at 0 °C")
            << std::vector<PlongeePtr>{none, dive(0, 20, 40, 0)} << true << S("0 °C") << S("0 °C") << S("0 °C");
    }
    void waterTemperatures()
    {
        QFETCH(std::vector<PlongeePtr>, dives);
        QFETCH(bool, leaveOut);
        const auto f = statisticsFieldTexts(computeStatistics(dives, previousTotals(), leaveOut));
        QFETCH(QString, coldest);
        QFETCH(QString, warmest);
        QFETCH(QString, mean);
        QCOMPARE(f.value(S("statTempEauMinField")), coldest);
        QCOMPARE(f.value(S("statTempEauMaxField")), warmest);
        QCOMPARE(f.value(S("statTempEauMoyField")), mean);
    }

    void largeValuesDoNotOverflow()
    {
        // 3e38 fits in a float but is far beyond any integer type, and converting it or NaN
        // straight to an integer is undefined in C++. The depths therefore have to be limited
        // before the conversion.
        std::vector<PlongeePtr> d{dive(0, 3e38f, 2147483647, 20), dive(0, std::numeric_limits<float>::quiet_NaN(), 2147483647, 20)};
        QVariantMap prev{{S("total temps"), 2147483647}, {S("epaves"), 2147483647}, {S("total plongees"), 1}};
        const Statistics s = computeStatistics(d, prev, false);
        // Two dives and one previous total of 2147483647 minutes each. A 32-bit sum would overflow
        // at the second term.
        QCOMPARE(s.tempsTotal, 3LL * 2147483647);
        // 2147483647 previous wrecks plus the two dives of type 0, one more than an unsigned
        // 31-bit range and its successor could hold, so the counts must be 64-bit.
        QCOMPARE(s.counts[Epaves], 2147483649LL);
        QCOMPARE(s.profMax, 2147483647LL); // saturated
        QCOMPARE(s.counts[Prof7], 1LL);
        QCOMPARE(s.counts[Prof1], 1LL);     // NaN reads as 0
        const auto f = statisticsFieldTexts(s);
        QCOMPARE(f.value(S("statEpavesField")), S("2147483649"));
    }

    void previousTotalsAtTheLimitsSaturate()
    {
        // The limits of the 64-bit type itself, where even one more dive would overflow a plain
        // addition. Signed overflow is undefined in C++, so the sums have to stop at the limit.
        const qlonglong max = std::numeric_limits<qlonglong>::max();
        const qlonglong min = std::numeric_limits<qlonglong>::min();
        std::vector<PlongeePtr> d{dive(0, 50.f, 60, 20, 0), dive(0, 50.f, 45, 20, 0)};
        // The maximum arrives in three forms: as an integer, as a text of digits and as a double
        // beyond the range. All three must end at the same limit. "prof_6" starts at the minimum
        // instead, where adding is still possible.
        const QVariantMap prev{{S("total temps"), max},         {S("epaves"), max},
                               {S("air"), S("9223372036854775807")}, {S("total profondeur"), 1e300},
                               {S("total plongees"), max},      {S("prof_6"), min}};
        const Statistics s = computeStatistics(d, prev, false);
        QCOMPARE(s.tempsTotal, max);
        QCOMPARE(s.counts[Epaves], max);
        QCOMPARE(s.counts[AirGas], max);
        QCOMPARE(s.profTotal, max);
        QCOMPARE(s.diveCount, max);
        // Both dives at 50 m fall in band 6. Starting from the lowest value there is room to add,
        // so the result is exact and not held at the limit.
        QCOMPARE(s.counts[Prof6], min + 2);
        const auto f = statisticsFieldTexts(s);
        QCOMPARE(f.value(S("statEpavesField")), S("9223372036854775807"));
        // The chart takes the number of dives in the logbook, 2, and adds the previous count
        // itself. That sum is at the limit as well, and the share must still lie between 0 and
        // 100.
        const ChartValues v = chartValuesFromFields(f, 2, prev, false);
        QVERIFY(v.air >= 0.f && v.air <= 100.f);
        // And down: negative totals stop at the lowest value.
        const Statistics low = computeStatistics(std::vector<PlongeePtr>{dive(0, 50.f, -60, 20, 0)},
                                                 QVariantMap{{S("total temps"), min}}, false);
        QCOMPARE(low.tempsTotal, min);
    }

    void previousValueReadsWholeNumbers_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<qlonglong>("expected");
        QTest::newRow("int") << QVariant(42) << 42LL;
        QTest::newRow("text") << QVariant(S("12 dives")) << 12LL;
        QTest::newRow("no digits") << QVariant(S("many")) << 0LL;
        // The fraction is dropped. QVariant's own conversion of a double to an integer rounds,
        // which would give 13.
        QTest::newRow("decimal") << QVariant(12.9) << 12LL;
        // 3000000000 does not fit in 32 bits. This row and the next two check that no path through
        // a number, a text or a double narrows to int.
        QTest::newRow("large number") << QVariant(3000000000LL) << 3000000000LL;
        QTest::newRow("large text") << QVariant(S("3000000000")) << 3000000000LL;
        QTest::newRow("large decimal") << QVariant(3e9) << 3000000000LL;
    }
    void previousValueReadsWholeNumbers()
    {
        QFETCH(QVariant, stored);
        QFETCH(qlonglong, expected);
        QCOMPARE(previousValue(QVariantMap{{S("total plongees"), stored}}, S("total plongees")), expected);
        QCOMPARE(previousValue(QVariantMap{}, S("total plongees")), 0LL);
    }

    void gasRule_data()
    {
        QTest::addColumn<int>("gaz");
        QTest::addColumn<int>("rebreather");
        QTest::addColumn<int>("category");
        QTest::newRow("air") << 0 << 0 << int(AirGas);
        QTest::newRow("scr on air") << 0 << 1 << int(AirGas);
        QTest::newRow("ccr on air") << 0 << 2 << int(NitroxGas);
        // The rebreather code decides before the gas: gas 2 counts as trimix on open circuit, as
        // in fourDives, but as nitrox with rebreather code 4.
        QTest::newRow("hccr trimix") << 2 << 4 << int(NitroxGas);
        QTest::newRow("nitrox") << 1 << 0 << int(NitroxGas);
        QTest::newRow("triox") << 4 << 0 << int(TrimixGas);
        QTest::newRow("heliair") << 5 << 1 << int(TrimixGas);
        QTest::newRow("heliox") << 3 << 0 << int(HelioxGas);
        QTest::newRow("unknown gas") << 7 << 0 << int(HelioxGas);
        // Code 9 is not taken for a closed circuit, or the row would count as nitrox. The gas rule
        // then applies, and a code it does not know, negative or too high, ends in the heliox
        // category.
        QTest::newRow("negative gas") << -1 << 9 << int(HelioxGas);
    }
    void gasRule()
    {
        QFETCH(int, gaz);
        QFETCH(int, rebreather);
        QFETCH(int, category);
        const Statistics s = computeStatistics(std::vector<PlongeePtr>{dive(1, 20, 30, 20, gaz, rebreather)}, {}, true);
        // The loop relies on the four gas categories being consecutive, from AirGas to HelioxGas.
        // It checks that the dive is counted once and in no second category.
        for (int c = AirGas; c <= HelioxGas; ++c)
            QCOMPARE(s.counts[size_t(c)], c == category ? 1LL : 0LL);
    }

    void chartValues()
    {
        // 20 dives counted: the chart divides the count fields by them.
        const auto f = statisticsFieldTexts(computeStatistics(fourDives(), previousTotals(), false));
        // The array index is one below the band number: depth[0] is band 1 with 1 of 20 dives, 5
        // %, and depth[2] is band 3 with 16 of 20, 80 %.
        const ChartValues v = chartValuesFromFields(f, 4, previousTotals(), false);
        QCOMPARE(v.depth[0], 5.f);
        QCOMPARE(v.depth[2], 80.f);
        QCOMPARE(v.air, 85.f);
        QCOMPARE(v.nitrox, 10.f);
        QCOMPARE(v.heliox, 0.f);
        const auto g = statisticsFieldTexts(computeStatistics(fourDives(), previousTotals(), true));
        const ChartValues w = chartValuesFromFields(g, 4, previousTotals(), true);
        // With the previous dives left out the divisor is 4, so the same single dive in band 1 is
        // now 25 % and the two nitrox dives are 50 %.
        QCOMPARE(w.depth[0], 25.f);
        QCOMPARE(w.nitrox, 50.f);
        // No fields and no dives must give the default values, not a division by zero.
        QCOMPARE(chartValuesFromFields({}, 0, {}, true), ChartValues());
    }

    void report()
    {
        const auto f = statisticsFieldTexts(computeStatistics(fourDives(), {}, true));
        // The report is built from the field texts alone and calculates nothing anew. The flag
        // adds the line about left-out dives, and path and date are passed in, so the result does
        // not depend on the clock.
        const StyledText on = buildStatisticsReport(f, true, S("/tmp/log.carnet"), S("2026-01-01 10:00:00 +0000"));
        const QString d = fixtures::dump(on);
        QVERIFY(d.startsWith(S("[G]Logbook statistics[B]\r\r4 dives[K]\r(previous dives left out)[U]\r\r   Dive types")));
        QVERIFY(d.contains(S("[K]\rVideo:\t\t[B]0\t\t( 0.0 %)[K]")));
        QVERIFY(d.contains(S("[K]\rWrecks:\t\t[B]1\t\t(25.0 %)[K]")));
        QVERIFY(d.contains(S("[K]\rTotal dive time:\t[B]4 h 15 min.\r(255 min.)[K]")));
        QVERIFY(d.endsWith(S("[G]\rFile dir : /tmp/log.carnet\r\rEdition date : 2026-01-01 10:00:00 +0000")));
        // The same fields with the flag off: the heading runs straight on to the dive types. An
        // empty path leaves its label in place with nothing after it.
        const QString off = fixtures::dump(buildStatisticsReport(f, false, QString(), S("x")));
        QVERIFY(off.startsWith(S("[G]Logbook statistics[B]\r\r4 dives[U]\r\r   Dive types")));
        QVERIFY(off.contains(S("[G]\rFile dir : \r\rEdition date : x")));
        QVERIFY(!off.contains(S("Breathing")));
    }

    void logbookRefreshRunsStatistics()
    {
        tav::Ready<Carnet> c;
        auto* side = new CarnetSynthesis(&c);
        // The logbook is passed to the constructor, after which of() finds the synthesis side from
        // the logbook. The test deletes nothing itself.
        QCOMPARE(CarnetSynthesis::of(&c), side);
        QCOMPARE(side->fieldText(S("statStateField")), S("0 dives"));
        setRecords(c, fourDives());
        c.updateUI();
        QCOMPARE(side->fieldText(S("statStateField")), S("4 dives"));
        // depth[6] is band 7, which holds only the 60.0 m dive, one of four.
        QCOMPARE(side->chartValues().depth[6], 25.f);
        // The totals stored by another logbook apply at the next refresh.
        tav::UserDefaults::standard().setObject(kStatisticsValuesKey, previousTotals());
        c.updateStatistics();
        QCOMPARE(side->fieldText(S("statStateField")), S("20 dives"));
        // The stored totals stay where they are. The switch only leaves them out of the
        // calculation, so the count returns from 20 to 4.
        side->setPreviousDivesNoSwitch(true);
        c.updateUI();
        QCOMPARE(side->fieldText(S("statStateField")), S("4 dives"));
    }

    void previousTotalsNeverStored_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("leaveOut");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("coldest");
        QTest::addColumn<QString>("deepest");
        QTest::addColumn<float>("band2");
        // Two dives at 10 and 16 °C, 12 and 15 m; the stored totals add 16 dives down to 8 °C.
        QTest::newRow("never stored") << false << false << S("2 dives") << S("10 °C") << S("15 m") << 100.f;
        QTest::newRow("never stored, switch on") << false << true << S("2 dives") << S("10 °C") << S("15 m") << 100.f;
        // Both dives lie in band 2 and the stored totals have no entry for it, which leaves 2 of 2
        // + 16 dives.
        QTest::newRow("stored") << true << false << S("18 dives") << S("8 °C") << S("72 m") << 100.f * 2 / 18;
        QTest::newRow("stored, switch on") << true << true << S("2 dives") << S("10 °C") << S("15 m") << 100.f;
    }
    void previousTotalsNeverStored()
    {
        QFETCH(bool, stored);
        QFETCH(bool, leaveOut);
        QFETCH(QString, count);
        QFETCH(QString, coldest);
        QFETCH(QString, deepest);
        QFETCH(float, band2);
        if (stored)
            tav::UserDefaults::standard().setObject(kStatisticsValuesKey, previousTotals());
        tav::Ready<Carnet> c;
        auto* side = new CarnetSynthesis(&c);
        // Set before the records, because setting them is what triggers the refresh checked below.
        // No updateUI call follows.
        side->setPreviousDivesNoSwitch(leaveOut);
        setRecords(c, {dive(1, 12, 40, 10), dive(1, 15, 50, 16)});
        QCOMPARE(side->fieldText(S("statStateField")), count);
        QCOMPARE(side->fieldText(S("statTempEauMinField")), coldest);
        QCOMPARE(side->fieldText(S("statTempEauMaxField")), stored && !leaveOut ? S("29 °C") : S("16 °C"));
        QCOMPARE(side->fieldText(S("statProfMaxField")), deepest);
        QCOMPARE(side->chartValues().depth[1], band2);
    }

    void totalsEditor()
    {
        tav::Ready<Carnet> c;
        auto* side = new CarnetSynthesis(&c);
        setRecords(c, fourDives());
        tav::UserDefaults::standard().setObject(kStatisticsValuesKey, previousTotals());
        // A spy records only the signals sent after its creation, so it has to exist before the
        // editor is confirmed.
        QSignalSpy closed(side, &CarnetSynthesis::editorWindowCloseRequested);
        c.showEditStatisticsWindow();
        QCOMPARE(side->editorFields().size(), 36);
        // The editor shows stored values as whole numbers: "10 dives" becomes 10, while "none" and
        // the absent "glace" become 0.
        QCOMPARE(side->editorFieldText(S("statSumEpavesField")), S("6"));
        QCOMPARE(side->editorFieldText(S("statSumExploField")), S("10"));
        QCOMPARE(side->editorFieldText(S("statSumNocturneField")), S("0"));
        QCOMPARE(side->editorFieldText(S("statSumGlaceField")), S("0"));
        QCOMPARE(side->editorFieldText(S("statSumDivesField")), S("16"));
        side->setEditorFieldText(S("statSumDivesField"), S("96"));
        // An emptied field is stored as an empty text, not as 0 and not removed, and the
        // statistics read it back as 0.
        side->setEditorFieldText(S("statSumGlaceField"), QString());
        c.validateStatisticsValues();
        QCOMPARE(closed.count(), 1);
        const QVariantMap stored = tav::UserDefaults::standard().dictionaryForKey(kStatisticsValuesKey);
        // Confirming writes an entry for every editor field, so the dictionary grows from the 12
        // entries of previousTotals to 36.
        QCOMPARE(stored.size(), 36);
        QCOMPARE(stored.value(S("total plongees")).toInt(), 96);
        QCOMPARE(stored.value(S("glace")).toString(), QString());
        QCOMPARE(side->statisticsValues(), stored);
        // The confirm also refreshes the statistics: 96 entered dives plus the 4 in the logbook.
        QCOMPARE(side->fieldText(S("statStateField")), S("100 dives"));
        QCOMPARE(side->fieldText(S("statGlaceField")), S("0"));
    }

    void cardChoice()
    {
        tav::Ready<Carnet> c;
        auto* side = new CarnetSynthesis(&c);
        // An empty logbook shows an empty card.
        c.fillSynthesisWindow();
        QVERIFY(side->card().isEmpty());
        auto dives = fourDives();
        // The numbers run one ahead of the row index, so the card of row 2 must show dive number
        // 3.
        for (int i = 0; i < 4; ++i)
            dives[size_t(i)]->setNoPlongee(i + 1);
        setRecords(c, dives);
        // No selected row: nothing read, the card emptied.
        c.fillSynthesisWindow();
        QVERIFY(side->card().isEmpty());
        // Loading a dive rebuilds the card of the selected dive.
        c.selectRow(2);
        QVERIFY(fixtures::dump(side->card()).startsWith(S("[P]Dive number: [B]3[")));
        // The card holds one separator per dive, so counting them tells how many dives it covers.
        QCOMPARE(side->card().plainText().count(diveSeparator()), 1);
        // The card of all dives: built at the confirm, then left as it is by dive loads until
        // its window is shown or printed.
        QSignalSpy panelClosed(side, &CarnetSynthesis::choicePanelCloseRequested);
        QSignalSpy shown(side, &CarnetSynthesis::synthesisWindowRequested);
        side->setSelectedDivesTag(CarnetSynthesis::AllDives);
        c.syntheseWindow();
        QCOMPARE(panelClosed.count(), 1);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(side->card().plainText().count(diveSeparator()), 4);
        // Taken after the confirm has built the card, so the comparisons below count only later
        // builds.
        const int builds = side->cardBuildCount();
        c.selectRow(0);
        c.selectRow(1);
        c.selectRow(3);
        QCOMPARE(side->cardBuildCount(), builds);
        // The three dive loads mark the card of all dives as out of date without the cost of
        // rebuilding it each time.
        QVERIFY(side->isCardStale());
        side->ensureCardUpToDate();
        QCOMPARE(side->cardBuildCount(), builds + 1);
        QVERIFY(!side->isCardStale());
        // A second call on a current card must do nothing, so the build count stays the same.
        side->ensureCardUpToDate();
        QCOMPARE(side->cardBuildCount(), builds + 1);
        // The preference notification rebuilds the card of the selected dive.
        side->setSelectedDivesTag(CarnetSynthesis::SelectedDive);
        tav::UserDefaults::standard().setBool(S("us units"), true);
        // The check follows directly after the post, so the rebuild has to happen within this
        // call.
        tav::NotificationCenter::defaultCenter().post(tav::notifications::updateEditDive);
        QVERIFY(side->card().plainText().contains(S(" ft")));
        // Row 3 was the last one selected, so the choice of the selected dive gives number 4.
        QVERIFY(fixtures::dump(side->card()).startsWith(S("[P]Dive number: [B]4[")));
    }
};

// This main creates a QCoreApplication without a GUI, so the tests must not create widgets. The
// .moc file has to be included below because the Q_OBJECT class is defined in a source file and
// not in a header.
QTEST_GUILESS_MAIN(TestStatistics)
#include "tst_statistics.moc"
