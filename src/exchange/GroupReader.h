#pragma once
// The walk both exchange readers share. The dives are the children of the last group element
// of the file (the last of each level of `path` under the root), which is known only at the
// end. The file is streamed once: the dives of each group are handed over as they come, and
// `restart` says that a later group begins, so what was handed over before is not the file's.
// Nothing but the dive being read is kept.
#include "exchange/ImportedDive.h"
#include "exchange/XmlStream.h"

#include <functional>
#include <string_view>
#include <vector>

class QIODevice;

namespace exchange {

struct GroupLayout {
    std::vector<std::string_view> path; // e.g. {"REPGROUP"} or {"profiledata", "repetitiongroup"}
    std::string_view dive;              // the dive element, a child of the group
    NameTable::Matcher match;
};

struct TreeSink {
    std::function<void()> restart;
    std::function<bool(const ElementTree&)> dive; // false stops reading
};

// `result.dives` counts the dives of the last group handed over.
ReadResult readLastGroup(QIODevice& device, const GroupLayout& layout, NameTable& names, const TreeSink& sink);

} // namespace exchange
