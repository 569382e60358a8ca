#pragma once
// Reads the dives of a UDDF 2.x file (the dive children of the last repetitiongroup of the
// root's last profiledata), one at a time. Names are lower case and matched exactly. A 3.x
// file's date and time, greatest depth and water temperature are read from their 3.x places.
// A dive whose date cannot be read, or lies outside the years 1900 to 2100, has an invalid date.
#include "exchange/UdcfReader.h"

namespace exchange {

ReadResult readUddf(QIODevice& device, const DiveSink& sink);
ReadResult readUddfFile(const QString& path, const DiveSink& sink);

} // namespace exchange
