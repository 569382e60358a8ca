/*
 * Controls the process-wide state that dates in a test depend on: the TZ variable, the standard
 * user defaults and the instant taken as now.
 */
#include "support/TestClock.h"

#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Clock.h"

#include <ctime>
#include <memory>

namespace tst {

TimeZoneForTest::TimeZoneForTest(const char* zone)
    : m_previous(qgetenv("TZ")), m_hadOne(qEnvironmentVariableIsSet("TZ"))
{
    qputenv("TZ", zone);
    // Makes the C library read TZ again; the changed variable alone may leave the old zone in use.
    tzset();
}

TimeZoneForTest::~TimeZoneForTest()
{
    // qgetenv gives empty bytes both for an unset and for an empty TZ, hence the separate flag.
    if (m_hadOne)
        qputenv("TZ", m_previous);
    else
        qunsetenv("TZ");
    tzset();
}

QDateTime testNow()
{
    return QDateTime(QDate(2026, 12, 21), QTime(8, 0), Qt::UTC);
}

void freshDefaultsAndClock(const QDateTime& now)
{
    tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
    tav::setNowForTesting(now);
}

QDateTime localTime(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
}

} // namespace tst
