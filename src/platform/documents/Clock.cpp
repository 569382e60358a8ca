/*
 * Returns the real time unless a valid fixed time, shared by the whole process, is set.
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
void setNowForTesting(const QDateTime& fixed) { fixedNow() = fixed; }
} // namespace tav
