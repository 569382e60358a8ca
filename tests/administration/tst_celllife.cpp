// The oxygen cells' life with a fixed clock in a time zone without daylight saving: the end of
// life (months of 30 days 10 h 30 min, in 64 bits) and the share used, none when the span is 0.
#include "administration/CellLife.h"
#include "application/Defaults.h"
#include "platform/defaults/UserDefaults.h"
#include "support/TestClock.h"

#include <QtTest>

using tst::localTime;

namespace {
tav::Date dateOf(const QDateTime& t)
{
    return tav::Date::fromDateTime(t);
}
} // namespace

class TestCellLife : public QObject {
    Q_OBJECT
    tst::TimeZoneForTest m_zone{"Asia/Tokyo"}; // no daylight saving

private slots:

    void endOfLife_data()
    {
        QTest::addColumn<int>("months");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<qint64>("seconds");
        // A month is 30 × 86,400 + 37,800 = 2,629,800 s. Eighteen of them make 47,336,400 s, or
        // 547 days 21 h, which from 1 March 2024 ends on 30 August 2025 at 21:00 and not on a
        // calendar month's boundary.
        QTest::newRow("18 months") << 18 << localTime(2025, 8, 30, 21, 0) << qint64(47336400);
        QTest::newRow("12 months") << 12 << localTime(2025, 3, 1, 6, 0) << qint64(31557600);
        QTest::newRow("0 months: the fitting day") << 0 << localTime(2024, 3, 1) << qint64(0);
        // 816 × 2,629,800 = 2,145,916,800 is still below the 32-bit limit of 2,147,483,647. One
        // month more passes it, so the next row fails if the product is computed in int.
        QTest::newRow("816 months: the most 32 bits hold")
            << 816 << localTime(2024, 3, 1).addSecs(2145916800) << qint64(2145916800);
        QTest::newRow("817 months: no wrap") << 817 << localTime(2024, 3, 1).addSecs(2148546600) << qint64(2148546600);
        // The end is left invalid, which skips the calendar check below. The seconds, about
        // 5.6e15, stay under 2^53, so a double still holds them exactly.
        QTest::newRow("the largest int") << INT_MAX << QDateTime() << qint64(INT_MAX) * 2629800;
        // A negative life is not clamped: the end falls 30 days 10 h 30 min before the fitting
        // date.
        QTest::newRow("a negative life") << -1 << localTime(2024, 1, 30, 13, 30) << qint64(-2629800);
    }
    void endOfLife()
    {
        QFETCH(int, months);
        QFETCH(QDateTime, end);
        QFETCH(qint64, seconds);
        QCOMPARE(cellLife::lifeSeconds(months), seconds);
        // Catches a wrapped product, which could turn a positive life into a negative number of
        // seconds.
        QVERIFY(cellLife::lifeSeconds(months) >= 0 || months < 0);
        const tav::Date fitted = dateOf(localTime(2024, 3, 1));
        const tav::Date e = cellLife::endOfLife(fitted, months);
        QCOMPARE(e.timeIntervalSinceReferenceDate() - fitted.timeIntervalSinceReferenceDate(), double(seconds));
        if (end.isValid())
            QCOMPARE(e.toDateTime(), end.toUTC());
        QVERIFY(cellLife::endOfLife(tav::Date(), months).isNull()); // no fitting date, no end
    }

    void percentUsed_data()
    {
        QTest::addColumn<int>("months");
        QTest::addColumn<QDateTime>("picker");
        QTest::addColumn<QDateTime>("now");
        // The marker works because no row expects a real share of -1; genuine negative shares do
        // occur, as in the -50 row.
        QTest::addColumn<double>("percent"); // -1: no number
        const QDateTime fitted = localTime(2024, 3, 1);
        QTest::newRow("the fitting day") << 18 << fitted << fitted << 0.0;
        // The share is the time from the picker's date to now, divided by the time from the
        // picker's date to the end: 9 of 18 months gives 50.
        QTest::newRow("nine months of eighteen") << 18 << fitted << fitted.addSecs(9 * 2629800) << 50.0;
        // Calendar months differ from the fixed ones: 1 March to 1 December is 275 days, or
        // 23,760,000 s, which gives about 50.19 and not 50.
        QTest::newRow("the calendar's nine months") << 18 << fitted << localTime(2024, 12, 1)
                                                    << 100.0 * double(fitted.secsTo(localTime(2024, 12, 1))) / 47336400;
        QTest::newRow("the end date") << 18 << fitted << localTime(2025, 8, 30, 21, 0) << 100.0;
        // The share is not capped at 100: twelve months past the end of a twelve-month life gives
        // 200.
        QTest::newRow("after the end") << 12 << fitted << localTime(2025, 3, 1, 6, 0).addSecs(31557600) << 200.0;
        // Nor is it raised to 0: now lies half a life before the fitting date, hence -50.
        QTest::newRow("fitted in the future") << 12 << fitted << fitted.addSecs(-31557600 / 2) << -50.0;
        QTest::newRow("a life of 0 months") << 0 << fitted << fitted.addDays(3) << -1.0;
        // The span is measured from the picker, so it can be 0 even with a life of 12 months;
        // dividing by it would give no usable number.
        QTest::newRow("the picker on the end date") << 12 << localTime(2025, 3, 1, 6, 0) << fitted << -1.0;
        QTest::newRow("no picker date") << 18 << QDateTime() << fitted << -1.0;
        QTest::newRow("the largest life") << INT_MAX << fitted << fitted.addSecs(qint64(INT_MAX) * 2629800 / 4) << 25.0;
    }
    void percentUsed()
    {
        QFETCH(int, months);
        QFETCH(QDateTime, picker);
        QFETCH(QDateTime, now);
        QFETCH(double, percent);
        // The end follows the stored fitting date; the share, the picker's date.
        const tav::Date end = cellLife::endOfLife(dateOf(localTime(2024, 3, 1)), months);
        const std::optional<double> p = cellLife::percentUsed(end, picker, now);
        if (percent == -1.0) {
            QVERIFY(!p);
        } else {
            QVERIFY(p);
            // A tolerance is used because the division may round; p is read here only after the
            // check above has found a value.
            QVERIFY(qAbs(*p - percent) < 1e-9);
        }
        QVERIFY(!cellLife::percentUsed(tav::Date(), picker, now)); // no fitting date
    }

    // Each call reads the defaults again, so a changed preference counts at once, without a
    // restart.
    void monthsReadAfresh()
    {
        tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
        QCOMPARE(cellLife::monthsFromDefaults(), 0); // no built-in value
        tav::UserDefaults::standard().setObject(prefs::kCellLife, 18);
        QCOMPARE(cellLife::monthsFromDefaults(), 18);
        tav::UserDefaults::standard().setObject(prefs::kCellLife, QStringLiteral("24"));
        QCOMPARE(cellLife::monthsFromDefaults(), 24); // the field's object value, a text
    }
};

QTEST_GUILESS_MAIN(TestCellLife)
#include "tst_celllife.moc"
