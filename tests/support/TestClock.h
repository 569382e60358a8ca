#pragma once
// A test's time: a time zone of its choosing while it runs (one without daylight saving keeps
// local dates fixed), fresh user defaults with "now" at a fixed instant, local dates by parts.
#include <QByteArray>
#include <QDateTime>

namespace tst {

// Sets the process's time zone (TZ) while it lives; the one before is back when it dies. As a
// member of the test object, for the whole test.
class TimeZoneForTest {
public:
    explicit TimeZoneForTest(const char* zone);
    ~TimeZoneForTest();
    TimeZoneForTest(const TimeZoneForTest&) = delete;
    TimeZoneForTest& operator=(const TimeZoneForTest&) = delete;

private:
    QByteArray m_previous;
    bool m_hadOne;
};

// The instant the tests' clock shows: 21 December 2026, 08:00 UTC.
QDateTime testNow();
// For a test's init(): empty user defaults, and tav::now() fixed at `now`.
void freshDefaultsAndClock(const QDateTime& now = testNow());

// A date and time of the local time zone.
QDateTime localTime(int year, int month, int day, int hour = 0, int minute = 0);

} // namespace tst
