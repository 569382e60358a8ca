/*
 * Checks the gas arithmetic on plain numbers, without a form: the oxygen exposure rate and clock,
 * the tank pressure drops and the consumption figures. Data-driven tests come in pairs, a _data
 * slot that fills a table and a slot of the same name that QtTest runs once per row. The tests
 * share no state, so their order does not matter.
 */
#include "logbook/GasComputations.h"

#include <QtTest>

using namespace logbook;

class TestGasComputations : public QObject {
    Q_OBJECT
private slots:
    void cnsBands_data()
    {
        QTest::addColumn<double>("ppO2");
        QTest::addColumn<double>("rate");
        QTest::newRow("lowest band bound") << 0.62 << 0.14;
        // An upper bound belongs to its own band: 0.62 still gives 0.14, and 0.63 is the first row
        // to give 0.15.
        QTest::newRow("just above 0.62") << 0.63 << 0.15;
        QTest::newRow("wide band 0.70") << 0.70 << 0.18;
        QTest::newRow("wide band 0.72 bound") << 0.72 << 0.18;
        QTest::newRow("wide band 1.12") << 1.12 << 0.43;
        QTest::newRow("1.00 bound") << 1.00 << 0.33;
        QTest::newRow("1.58 bound") << 1.58 << 1.47;
        QTest::newRow("above the table") << 1.60 << 2.22;
        // Zero gets the rate of the lowest band, not a rate of 0.
        QTest::newRow("zero") << 0.0 << 0.14;
    }
    void cnsBands()
    {
        QFETCH(double, ppO2);
        QFETCH(double, rate);
        QCOMPARE(cnsRatePerMinute(ppO2), rate);
    }
    void cnsClock()
    {
        QCOMPARE(calculSncClock(1.4, 45.0), 45.0 * 0.65);
        QVERIFY(qAbs(calculSncClock(1.4, 45.0) - 29.25) < 1e-9);
        QCOMPARE(calculSncClock(1.4, 0.0), 0.0);
    }
    void pressureDrops()
    {
        const PressureDrops d = calcDeltaPressure(200, 50, 0, 0);
        QCOMPARE(d.tank1, 150);
        QCOMPARE(d.tank2, 0);
        // Drops are signed: an end pressure above the start gives 200 - 210 = -10, not a clamped
        // 0.
        QCOMPARE(calcDeltaPressure(200, 210, 10, 0).tank1, -10);
    }
    void consumption()
    {
        // 150 bar of a 12 L tank is 1800 L, so 36 L/min over 50 min; the depth factor 20 / 10 + 1
        // = 3 brings that to 12 L/min, or 1 bar/min for this tank.
        const Consumption c = calculVolumeAirConsomme(200, 50, 50, 12, 20.0f);
        QCOMPARE(c.pressionConsommee, 150);
        QCOMPARE(c.pressionParMinute, 3.0f);
        QCOMPARE(c.volumeDisponible, 2400);
        QCOMPARE(c.volumeConsomme, 1800);
        QCOMPARE(c.sac, 12.0f);
        QCOMPARE(c.sacBar, 1.0f);
        QVERIFY(c.showable);
    }
    void sacInSinglePrecision()
    {
        // 130 bar of a 15 L tank over 45 min at 15 m: 1950 / 45 / 2.5, not an integer division.
        const Consumption c = calculVolumeAirConsomme(200, 70, 45, 15, 15.0f);
        QCOMPARE(c.sac, (1950.0f / 45.0f) / 2.5f);
        QCOMPARE(qRound(c.sac * 100), 1733);
    }
    void noDiveTime_data()
    {
        QTest::addColumn<int>("depart");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("showable");
        QTest::newRow("blank form") << 0 << 0 << false;
        QTest::newRow("no time") << 200 << 0 << false;
        QTest::newRow("no start pressure") << 0 << 40 << false;
        QTest::newRow("negative time") << 200 << -5 << false;
        QTest::newRow("usable") << 1 << 1 << true;
    }
    void noDiveTime()
    {
        QFETCH(int, depart);
        QFETCH(int, minutes);
        QFETCH(bool, showable);
        const Consumption c = calculVolumeAirConsomme(depart, 0, minutes, 12, 0.f);
        QCOMPARE(c.showable, showable);
        // The ratios must stay finite even when the result is not showable, as a time of 0 would
        // otherwise be a divisor.
        QVERIFY(std::isfinite(c.pressionParMinute));
        QVERIFY(std::isfinite(c.sac));
        QVERIFY(std::isfinite(c.sacBar));
        if (minutes <= 0)
            QCOMPARE(c.sac, 0.f);
    }
    void negativeConsumptionShownAsIs()
    {
        const Consumption c = calculVolumeAirConsomme(100, 150, 10, 10, 0.f);
        QCOMPARE(c.volumeConsomme, -500);
        QCOMPARE(c.pressionParMinute, -5.0f);
    }
};

QTEST_GUILESS_MAIN(TestGasComputations)
#include "tst_gascomputations.moc"
