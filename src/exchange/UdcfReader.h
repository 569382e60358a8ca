#pragma once
// Reads the dives of a UDCF file (the DIVE children of the root's last REPGROUP), one at a
// time. Element names are matched in either case: the public format writes them in lower case,
// other software in upper case.
#include "exchange/ImportedDive.h"

#include <functional>

class QIODevice;
class QString;

namespace exchange {

using DiveSink = std::function<bool(const ImportedDive&)>; // false stops reading

ReadResult readUdcf(QIODevice& device, const DiveSink& sink);
ReadResult readUdcfFile(const QString& path, const DiveSink& sink);

// The sampling-rate code of a whole number of seconds between samples, or -1 for none.
int samplingRateCodeOfSeconds(int seconds);

} // namespace exchange
