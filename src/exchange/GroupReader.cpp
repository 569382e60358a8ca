#include "exchange/GroupReader.h"

#include <QIODevice>

namespace exchange {
namespace {

struct Target {
    std::vector<int> index; // the chosen element's position among its matching siblings, per level
    bool found = false;
};

bool matches(const GroupLayout& layout, const XmlStream& s, int level)
{
    return layout.match(layout.path[size_t(level)], std::string_view(s.name()));
}

// First pass: the position of the last group, level by level.
Target findLastGroup(XmlStream& s, const GroupLayout& layout)
{
    const int levels = int(layout.path.size());
    std::vector<int> seen(size_t(levels), 0); // matching elements seen so far at each level
    std::vector<int> last(size_t(levels), -1);
    bool more = s.read();
    while (more) {
        const int d = s.depth();
        if (s.kind() != XmlStream::Start || d < 1 || d > levels) {
            more = s.read();
            continue;
        }
        const int level = d - 1;
        if (!matches(layout, s, level)) {
            more = s.skip();
            continue;
        }
        const int index = seen[size_t(level)]++;
        if (level == 0 || last[size_t(level - 1)] == seen[size_t(level - 1)] - 1) {
            last[size_t(level)] = index;
            // A new element resets what was found beneath the previous one.
            for (int k = level + 1; k < levels; ++k) {
                seen[size_t(k)] = 0;
                last[size_t(k)] = -1;
            }
        }
        more = (d == levels || s.isEmptyElement()) ? s.skip() : s.read();
    }
    Target t;
    t.index = last;
    t.found = last.back() >= 0;
    return t;
}

} // namespace

ReadResult readLastGroup(QIODevice& device, const GroupLayout& layout, NameTable& names,
                         const std::function<bool(const ElementTree&)>& sink)
{
    ReadResult result;
    const qint64 start = device.pos();
    Target target;
    {
        XmlStream first(device);
        target = findLastGroup(first, layout);
        result.error = first.errorMessage();
    }
    if (!target.found)
        return result;
    if (!device.seek(start)) {
        result.error = QStringLiteral("the file cannot be read twice");
        return result;
    }

    XmlStream s(device);
    const int levels = int(layout.path.size());
    std::vector<int> seen(size_t(levels), 0);
    ElementTree tree;
    bool more = s.read();
    while (more) {
        const int d = s.depth();
        if (s.kind() == XmlStream::End && d == levels)
            break; // the group is over: the rest of the file holds nothing for us
        if (s.kind() != XmlStream::Start || d < 1) {
            more = s.read();
            continue;
        }
        if (d <= levels) {
            const int level = d - 1;
            if (!matches(layout, s, level) || seen[size_t(level)]++ != target.index[size_t(level)]) {
                more = s.skip();
                continue;
            }
            for (int k = level + 1; k < levels; ++k)
                seen[size_t(k)] = 0;
            if (s.isEmptyElement())
                break;
            more = s.read();
            continue;
        }
        if (d == levels + 1 && layout.match(layout.dive, std::string_view(s.name()))) {
            if (!tree.readElement(s, names))
                break; // the dive is cut off by a fault: it is not handed over
            ++result.dives;
            if (!sink(tree))
                break;
            more = s.read();
            continue;
        }
        more = s.skip();
    }
    if (result.error.isEmpty())
        result.error = s.errorMessage();
    return result;
}

} // namespace exchange
