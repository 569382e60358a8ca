#pragma once
// Cell and element texts shared by the exporters.
#include "logbook/PlongeeTypes.h"

#include <QString>

namespace exchange {

// "%.Nf" as the C library writes it (ties of the binary value go to even, "." as the point).
QString fixedText(double v, int decimals);
// A dive date with a fixed pattern in the local time zone; empty when the date is not given.
QString dateText(const tav::Date& v, const QString& pattern);

} // namespace exchange
