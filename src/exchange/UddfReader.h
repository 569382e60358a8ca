#pragma once
// Reads the dives of a UDDF 2.x file (the dive children of the last repetitiongroup of the
// root's last profiledata), one at a time. Names are lower case and matched exactly.
#include "exchange/UdcfReader.h"

namespace exchange {

ReadResult readUddf(QIODevice& device, const DiveSink& sink);
ReadResult readUddfFile(const QString& path, const DiveSink& sink);

} // namespace exchange
