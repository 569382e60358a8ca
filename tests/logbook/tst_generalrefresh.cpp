/*
 * Drives logbook::updateUI on a form without any window and checks both of its outputs: the
 * returned result and the texts, enabled states and gauges it writes back into the form. A typical
 * test blanks a DiveForm, sets fields by name, refreshes, then compares. Several tests refresh the
 * same form repeatedly, so what one refresh wrote is input to the next and the order of those
 * steps matters. Expected messages go through the same localized lookup as the code under test, so
 * they do not depend on the language.
 */
#include "logbook/DiveForm.h"
#include "logbook/GeneralRefresh.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/text/Strings.h"

#include "platform/text/Format.h"
#include "platform/text/Strings.h"
#include "support/NumberArrays.h"
#include "support/TestText.h"

#include <QtTest>

using logbook::Series;

namespace {
using tst::S;
// The key is looked up in the Carnet table, the one the refreshed texts are compared against.
QString carnet(const char* key) { return tav::localizedString(S(key), S("Carnet")); }
using tst::doubles;
using tst::ints;
} // namespace

class TestGeneralRefresh : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before each test function and each data row, so settings stored during one
    // run cannot leak into the next.
    void init() { tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>()); }

    // The result is the larger of the bottom value and that of a switched-on level. Here 100 % at
    // 6 m gives 1.0 * 1.6 = 1.6, against 0.32 * 4 = 1.28 at 30 m; with the switch off, the level's
    // fields are still filled but only 1.28 remains.
    void maxPpO2WithDecoLevels()
    {
        DiveForm f;
        f.blankFields();
        f.selectTag(S("gazPopUp"), 1);
        f.setText(S("o2MixField"), S("32"));
        f._plgProfilProfondeur = doubles({0, 15, 30, 10, 0});
        f.setState(S("deco_Level_1_Switch"), 1);
        f.setText(S("decoO2_Level_1_Field"), S("100"));
        f.setText(S("depthDeco_Level_1_Field"), S("6"));
        const auto r = logbook::updateUI(f, {});
        QCOMPARE(r.maxPpO2, float(1.0 * 1.6));
        f.setState(S("deco_Level_1_Switch"), 0);
        QCOMPARE(logbook::updateUI(f, {}).maxPpO2, float(0.32 * double(30.0f / 10.0f + 1.0f)));
    }

    // With no recorded profile the typed depth stands in: 40 m gives a factor of 5, and the
    // blanked form counts as 21 % oxygen, hence 1.05.
    void maxPpO2WithoutSamples()
    {
        DiveForm f;
        f.blankFields();
        f.setText(S("profondeurField"), S("40"));
        QCOMPARE(logbook::updateUI(f, {}).maxPpO2, float(0.21 * 5.0));
    }

    void markCounts_data()
    {
        QTest::addColumn<Series>("surf");
        QTest::addColumn<int>("count");
        // A surfacing mark on the last element is the normal end of the dive and is not counted:
        // {0, 1, 0, 1} gives 1, while {1, 0, 1, 0} gives 2.
        QTest::newRow("ends surfaced") << ints({0, 1, 0, 1}) << 1;
        QTest::newRow("ends below") << ints({1, 0, 1, 0}) << 2;
        QTest::newRow("none") << ints({0, 0, 0, 0}) << 0;
        // The last element is that of the flag series itself, not of the longer depth series, so a
        // lone mark gives 0.
        QTest::newRow("shorter series") << ints({1}) << 0;
    }
    void markCounts()
    {
        QFETCH(Series, surf);
        QFETCH(int, count);
        DiveForm f;
        f.blankFields();
        f._plgProfilProfondeur = doubles({0, 5, 5, 0});
        f._plgSURF_Flag = surf;
        f._plgGAZ_Flag = ints({0, 2, 3, 1});
        f._plgSLOW_Flag = ints({0, 2, 0}); // a mark of 2 counts as 2; missing elements count 0
        const auto r = logbook::updateUI(f, {});
        QCOMPARE(r.profile.surfCount, count);
        // Gas marks are not summed like the slow ones: {0, 2, 3, 1} adds up to 6, yet the count is
        // 3.
        QCOMPARE(r.profile.gazCount, 3);
        QCOMPARE(r.profile.slowCount, 2);
        QCOMPARE(f.text(S("GAZ_CountField")), S("3"));
        QCOMPARE(r.profile.points, 4);
        // The surface samples take part in the mean: (0 + 5 + 5 + 0) / 4 = 2.5.
        QCOMPARE(r.profile.averageDepth, 2.5f);
    }

    // The form is not even blanked here, so the refresh has to cope with absent texts as well as a
    // zero sample count, which must not become a divisor.
    void emptySeriesIsHarmless()
    {
        DiveForm f;
        const auto r = logbook::updateUI(f, {});
        QCOMPARE(r.profile.averageDepth, 0.f);
        QCOMPARE(r.profile.points, 0);
        QVERIFY(!r.consumption.showable);
        QCOMPARE(f.text(S("consoField")), carnet("Gas status error"));
    }

    void recordedPoints_data()
    {
        QTest::addColumn<Series>("depths");
        QTest::addColumn<int>("shown");
        QTest::newRow("empty") << Series() << 0;
        // A single zero sample is treated as no recording, so the drawer shows 0 and not 1.
        QTest::newRow("one zero sample") << doubles({0}) << 0;
        QTest::newRow("two samples") << doubles({0, 5}) << 2;
    }
    void recordedPoints()
    {
        QFETCH(Series, depths);
        QFETCH(int, shown);
        DiveForm f;
        f.blankFields();
        f._plgProfilProfondeur = depths;
        logbook::updateUI(f, {});
        QCOMPARE(f.text(S("pointsDrawer")), tav::format(carnet("Recorded points"), shown));
    }

    // The gas tag decides which field receives what is left of 100 %. Tag 3 with 20 % oxygen puts
    // 80 in helium and 0 in nitrogen; tag 1 then moves the 80 to nitrogen, zeroes helium and locks
    // that field.
    void gasCompletion()
    {
        DiveForm f;
        f.blankFields();
        f.selectTag(S("gazPopUp"), 3);
        f.setText(S("o2MixField"), S("20"));
        logbook::updateUI(f, {});
        QCOMPARE(f.text(S("n2MixField")), S("0"));
        QCOMPARE(f.text(S("heMixField")), S("80"));
        f.selectTag(S("gazPopUp"), 1);
        logbook::updateUI(f, {});
        QCOMPARE(f.text(S("heMixField")), S("0"));
        QCOMPARE(f.text(S("n2MixField")), S("80"));
        QCOMPARE(f.text(S("gazInfoField")), S("Nitrox 20"));
        QVERIFY(!f.isEnabled(S("heMixField")));
        QVERIFY(f.isEnabled(S("o2MixField")));
        // Extreme typed percentages give a bounded remainder, not a wrapped one.
        f.selectTag(S("gazPopUp"), 2);
        f.setText(S("o2MixField"), S("-2147483648"));
        f.setText(S("heMixField"), S("-2147483648"));
        logbook::updateUI(f, {});
        // The remainder is 100 + 2147483648 + 2147483648 = 4294967396, beyond 32 bits, so it stops
        // at the largest int.
        QCOMPARE(f.text(S("n2MixField")), QString::number(INT32_MAX));
    }

    // The order of the tags matters: tag 4 is tried right after tag 2 because it must leave the
    // labels of the previous refresh in place, and tag 1 comes last to show that the open-circuit
    // label returns.
    void breathingSystemLabels()
    {
        DiveForm f;
        f.blankFields();
        f.selectTag(S("rebreatherPopUp"), 2);
        logbook::updateUI(f, {});
        QCOMPARE(f.text(S("tank_1Field")), QStringLiteral("OXYGÈNE :"));
        QCOMPARE(f.text(S("o2MixField")), S("100"));
        QVERIFY(f.isEnabled(S("bailoutBtn")));
        f.selectTag(S("rebreatherPopUp"), 4); // hCCR keeps the labels
        logbook::updateUI(f, {});
        QCOMPARE(f.text(S("tank_2Field")), QStringLiteral("DILUANT :"));
        QVERIFY(!f.isEnabled(S("bailoutBtn")));
        f.selectTag(S("rebreatherPopUp"), 1);
        logbook::updateUI(f, {});
        QCOMPARE(f.text(S("tank_1Field")), QStringLiteral("Bloc principal :"));
        QVERIFY(f.isEnabled(S("flowField")));
    }

    // Pony 1 holds 3 L * 200 bar = 600 L and used 3 * (200 - 150) = 150 L. Its gauge shows
    // although the test turns on only the level 2 switch, and that switch alone does not bring up
    // gauge 2, whose cylinder fields are blank.
    void cylinderGauges()
    {
        DiveForm f;
        f.blankFields();
        f.setText(S("pony_1_VolumeField"), S("3"));
        f.setText(S("pony_1_DepartField"), S("200"));
        f.setText(S("pony_1_FinField"), S("150"));
        f.setState(S("deco_Level_2_Switch"), 1);
        f.setText(S("depthDeco_Level_1_Field"), S("21"));
        f.setText(S("decoO2_Level_1_Field"), S("50"));
        logbook::updateUI(f, {});
        QCOMPARE(f.text(S("consoPony_1Field")), QStringLiteral("Volume disponible : 600 L\rVolume consommé : 150 L"));
        QVERIFY(!f.isHidden(S("gaz1Progress")));
        QCOMPARE(f.level(S("gaz1Progress")).ticks, 20);
        QVERIFY(f.isHidden(S("gaz2Progress")));
        QCOMPARE(f.text(S("consoPony_2Field")), QString());
        QCOMPARE(f.text(S("pony_1_GazField")), QStringLiteral("Pony 1 : 21 m - 50 % O₂"));
        QVERIFY(f.text(S("pony_3_GazField")).isEmpty()); // no level from 3 on
        QVERIFY(f.isEnabled(S("ponyBtn")));
    }

    // Previous needs a row above 0, next needs a selected row below count - 1. A row of -1 means
    // no selection and disables both, even with three dives.
    void countAndNavigation_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("prev");
        QTest::addColumn<bool>("next");
        QTest::newRow("empty") << 0 << -1 << false << false;
        QTest::newRow("one, selected") << 1 << 0 << false << false;
        QTest::newRow("first of three") << 3 << 0 << false << true;
        QTest::newRow("middle") << 3 << 1 << true << true;
        QTest::newRow("last") << 3 << 2 << true << false;
        QTest::newRow("no selection") << 3 << -1 << false << false;
    }
    void countAndNavigation()
    {
        QFETCH(int, count);
        QFETCH(int, row);
        QFETCH(bool, prev);
        QFETCH(bool, next);
        DiveForm f;
        logbook::RefreshContext ctx;
        ctx.diveCount = count;
        ctx.selectedRow = row;
        bool statistics = false;
        // The callback captures a local by reference, which works because updateUI calls it before
        // returning.
        ctx.updateStatistics = [&] { statistics = true; };
        const auto r = logbook::updateUI(f, ctx);
        QCOMPARE(r.prevEnabled, prev);
        QCOMPARE(r.nextEnabled, next);
        QCOMPARE(f.isEnabled(S("prevButton_4")), prev);
        QCOMPARE(f.isEnabled(S("nextButton_6")), next);
        QCOMPARE(r.stateText, count == 1 ? carnet("One dive") : tav::format(carnet("Total dives"), count));
        QVERIFY(statistics);
    }

    // 130 bar of a 15 L tank is 1950 L out of 3000; over 45 min at a mean of 15 m that is 1950 /
    // 45 / 2.5 = 17.33 L/min. The exposure figure is the dive time multiplied by the rate at the
    // highest ppO2.
    void consumptionFigures()
    {
        DiveForm f;
        f.blankFields();
        f.setText(S("departField"), S("200"));
        f.setText(S("finField"), S("70"));
        f.setText(S("tempsField"), S("45"));
        f.setText(S("volumeBlocField"), S("15"));
        f._plgProfilProfondeur = doubles({15, 15});
        const auto r = logbook::updateUI(f, {});
        QCOMPARE(qRound(r.consumption.sac * 100), 1733);
        QCOMPARE(f.text(S("consoField")),
                 tav::format(carnet("Gas status"), 3000, 1950, double(r.consumption.pressionParMinute),
                             double(r.consumption.sac), double(r.consumption.sacBar), 15.0));
        QCOMPARE(f.text(S("deltaPressureField")), tav::format(carnet("Delta pressure"), 130));
        QCOMPARE(r.cns, 45 * logbook::cnsRatePerMinute(double(r.maxPpO2)));
    }

    void consumptionWithoutFiniteFigures_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<double>("meanDepth");
        QTest::addColumn<bool>("shown");
        // A mean depth of -10 m makes the depth factor 0: 130 bar used give an infinite SAC,
        // none used gives 0 / 0.
        QTest::newRow("factor 0, gas used") << S("70") << -10.0 << false;
        QTest::newRow("factor 0, no gas used") << S("200") << -10.0 << false;
        // The factor is only 0.05 here, so the SAC is a huge 867 L/min, but it is finite and
        // therefore still shown.
        QTest::newRow("just above the surface") << S("70") << -9.5 << true;
        QTest::newRow("below the surface") << S("70") << 12.0 << true;
    }
    void consumptionWithoutFiniteFigures()
    {
        QFETCH(QString, end);
        QFETCH(double, meanDepth);
        QFETCH(bool, shown);
        DiveForm f;
        f.blankFields();
        f.setText(S("departField"), S("200"));
        f.setText(S("finField"), end);
        f.setText(S("tempsField"), S("45"));
        f.setText(S("volumeBlocField"), S("15"));
        f._plgProfilProfondeur = doubles({meanDepth, meanDepth});
        logbook::updateUI(f, {});
        const QString text = f.text(S("consoField"));
        const QString message = tav::localizedString(S("No valid datas"), S("Main"));
        // Both sides are booleans: the message has to appear exactly when the figures are not to
        // be shown.
        QCOMPARE(text == message, !shown);
        QVERIFY2(!text.contains(S("inf")) && !text.contains(S("nan")), qPrintable(text));
        // The same with the US units text.
        logbook::RefreshContext us;
        us.usUnits = true;
        logbook::updateUI(f, us);
        QCOMPARE(f.text(S("consoField")) == message, !shown);
    }
};

QTEST_GUILESS_MAIN(TestGeneralRefresh)
#include "tst_generalrefresh.moc"
