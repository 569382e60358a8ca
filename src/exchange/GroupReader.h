#pragma once
// The walk both exchange readers share: the dives are the children of the last group element
// of the file (the last of each level of `path` under the root), known only at its end. A first
// streaming pass finds that group, a second hands its dives one at a time to `sink`; nothing
// else of the file is kept.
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

// `sink` gets each whole dive's subtree (names mapped by `names`); returning false stops.
// `device` must be open and seekable.
ReadResult readLastGroup(QIODevice& device, const GroupLayout& layout, NameTable& names,
                         const std::function<bool(const ElementTree&)>& sink);

} // namespace exchange
