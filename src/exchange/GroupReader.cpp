#include "exchange/GroupReader.h"

#include <QIODevice>

namespace exchange {

ReadResult readLastGroup(QIODevice& device, const GroupLayout& layout, NameTable& names, const TreeSink& sink)
{
    ReadResult result;
    XmlStream s(device);
    const int levels = int(layout.path.size());
    ElementTree tree;
    bool more = s.read();
    while (more) {
        const int d = s.kind() == XmlStream::Start ? s.depth() : 0;
        if (d < 1) {
            more = s.read();
            continue;
        }
        if (d <= levels) {
            // Only the elements of the path are entered; each one starts a later group.
            if (!layout.match(layout.path[size_t(d - 1)], std::string_view(s.name()))) {
                more = s.skip();
                continue;
            }
            result.dives = 0;
            if (sink.restart)
                sink.restart();
            more = s.read();
            continue;
        }
        if (d == levels + 1 && layout.match(layout.dive, std::string_view(s.name()))) {
            if (!tree.readElement(s, names))
                break; // the dive is cut off by a fault: it is not handed over
            ++result.dives;
            if (!sink.dive(tree))
                break;
            more = s.read();
            continue;
        }
        more = s.skip();
    }
    result.error = s.errorMessage();
    return result;
}

} // namespace exchange
