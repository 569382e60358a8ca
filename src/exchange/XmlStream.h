#pragma once
// Streaming XML input for the exchange formats: libxml2's parser fed the file in blocks, with
// network access, entity substitution, DTD loading and XInclude off and its errors captured here
// instead of printed. Its callbacks queue the nodes of each block, which read() hands out one at
// a time, so no tree of the document is ever built. On top of it, ElementTree holds one
// element's subtree (one dive) at a time, so memory grows with a dive, not with the file.
#include <QString>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QIODevice;

namespace exchange {

class XmlStream {
public:
    enum Kind { Start, End, Text };

    // Reads `device` from its current position; the device must stay open while reading.
    explicit XmlStream(QIODevice& device);
    ~XmlStream();
    XmlStream(const XmlStream&) = delete;
    XmlStream& operator=(const XmlStream&) = delete;

    // Advances to the next node; false at the end of the document or on an error. The nodes are
    // the elements' starts and ends and their texts (comments, instructions and the document
    // type are not handed out); blanks between elements are dropped as libxml2's NOBLANKS rule
    // drops them.
    bool read();
    // Skips the current element's subtree (the next read() gives what follows it).
    bool skip();

    Kind kind() const { return m_kind; }
    // Of an element's start or end: 0 for the document's element.
    int depth() const { return m_depth; }
    // The element's qualified name; stable for the life of the stream (interned by the parser),
    // so callers may cache by pointer.
    const char* name() const { return m_name; }
    std::string_view value() const { return m_value; } // text of a Text node

    // What went wrong, in words a user can act on.
    enum class Fault {
        None,
        Empty,         // nothing but blanks
        CutOff,        // the file ends inside an element (a copy or download cut short)
        TextTooLarge,  // a text beyond what the parser takes
        TooDeep,       // elements nested beyond what the parser takes
        NotWellFormed, // any other fault of the XML
        Unreadable,    // the file could not be read at all
    };
    bool failed() const { return m_failed; }
    Fault fault() const { return m_fault; }
    // The fault in plain words, then on a second line the parser's own "line N: message";
    // empty when none.
    QString errorMessage() const;
    // The plain words of a fault.
    static QString faultText(Fault fault);

    struct Parser; // the parser's state and callbacks, in the source

private:
    void classifyFault();

    QIODevice& m_device;
    std::unique_ptr<Parser> m_parser;
    size_t m_next = 0; // the next queued node to hand out
    Kind m_kind = Text;
    int m_depth = 0;
    const char* m_name = "";
    std::string_view m_value;
    bool m_failed = false;
    Fault m_fault = Fault::None;
};

// Maps element names to small ids, caching by the parser's interned name pointers.
class NameTable {
public:
    using Matcher = bool (*)(std::string_view a, std::string_view b);
    NameTable(std::vector<std::string_view> names, Matcher match);
    // 1 + the index of the name in the list, or 0 for any other element.
    int id(const char* name);

    static bool exact(std::string_view a, std::string_view b) { return a == b; }
    static bool anyCase(std::string_view a, std::string_view b);

private:
    std::vector<std::string_view> m_names;
    Matcher m_match;
    std::array<std::pair<const char*, int>, 128> m_cache{};
    size_t m_cached = 0;
};

// One element and its descendants, with the rules the exchange readers use: children by name
// (first or last), and an element's string value (the text of all its descendants, in order).
class ElementTree {
public:
    struct Node {
        int name = 0;
        int firstChild = -1;
        int nextSibling = -1;
        int lastChild = -1;
        uint32_t textBegin = 0;
        uint32_t textEnd = 0;
    };

    // Reads the element the stream is on (a Start node) up to its end. False when the stream
    // failed or ended before the element was complete: the element is then not whole.
    bool readElement(XmlStream& stream, NameTable& names);

    int root() const { return m_nodes.empty() ? -1 : 0; }
    const Node& node(int i) const { return m_nodes[size_t(i)]; }
    int firstChild(int parent, int name) const;
    int lastChild(int parent, int name) const;
    std::string_view text(int node) const;
    QString string(int node) const;

private:
    std::vector<Node> m_nodes;
    std::vector<int> m_open;
    std::string m_text;
};

} // namespace exchange
