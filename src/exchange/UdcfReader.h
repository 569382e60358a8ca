#pragma once
// Reads the dives of a UDCF file (the DIVE children of the root's last REPGROUP), one at a
// time, keeping nothing but the dive being read. Element names are matched in either case: the public format writes them in lower case,
// other software in upper case.
#include "exchange/ImportedDive.h"

#include <functional>

class QIODevice;
class QString;

namespace exchange {

// The file is read once. The dives of its groups are handed over as they come; `restart` says
// that a later group begins and the dives handed over so far are to be dropped, so that in the
// end the last group's dives remain.
struct DiveSink {
    std::function<void()> restart;
    std::function<bool(const ImportedDive&)> dive; // false stops reading
};

ReadResult readUdcf(QIODevice& device, const DiveSink& sink);
ReadResult readUdcfFile(const QString& path, const DiveSink& sink);

} // namespace exchange
