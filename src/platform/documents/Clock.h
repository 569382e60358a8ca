#pragma once
// "Now" for the whole application; tests set it.
#include <QDateTime>

namespace tav {
QDateTime now();
QDateTime nowUtc(); // the same instant in UTC, without asking the time zone
void setNowForTesting(const QDateTime& fixed); // an invalid QDateTime restores the real clock
} // namespace tav
