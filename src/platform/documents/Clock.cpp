/*
 * Both clocks read one shared override, and use the system time while it is invalid.
 */
#include "platform/documents/Clock.h"

namespace tav {
namespace {
QDateTime& fixedNow()
{
    static QDateTime t;
    return t;
}
} // namespace

QDateTime now() { return fixedNow().isValid() ? fixedNow() : QDateTime::currentDateTime(); }
QDateTime nowUtc()
{
    // A fixed 14:00 at UTC+2 comes back as 12:00 UTC.
    return fixedNow().isValid() ? fixedNow().toUTC() : QDateTime::currentDateTimeUtc();
}
void setNowForTesting(const QDateTime& fixed) { fixedNow() = fixed; }
} // namespace tav
