#include "exchange/XmlStream.h"

#include "platform/text/Strings.h"

#include <QIODevice>

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/valid.h>
#include <libxml/xmlerror.h>

#include <cstring>
#include <mutex>

namespace exchange {
namespace {

void silentGenericError(void*, const char*, ...) {}
void silentStructuredError(void*, xmlErrorPtr) {}

// What the file is read in: large enough that the parser is called rarely, small enough that one
// block's queued nodes stay a few hundred kilobytes.
constexpr qint64 kBlockBytes = 64 * 1024;
// The largest text node and the deepest nesting, as libxml2's own tree builder takes them
// without XML_PARSE_HUGE (its push parser leaves both to the tree builder).
constexpr size_t kMaxTextBytes = XML_MAX_TEXT_LENGTH;
constexpr size_t kMaxDepth = 256;

// Reads up to `want` bytes, as many reads as it takes: the parser is given the same blocks
// whatever sizes the device gives its bytes in. -1 when the device fails.
qint64 readFully(QIODevice& device, char* to, qint64 want)
{
    qint64 got = 0;
    while (got < want) {
        const qint64 n = device.read(to + got, want - got);
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

bool isBlank(std::string_view text)
{
    for (char c : text)
        if (!(c == ' ' || c == '\t' || c == '\n' || c == '\r'))
            return false;
    return true;
}

} // namespace

struct XmlStream::Parser {
    struct Node {
        Kind kind;
        int depth;
        const char* name;
        uint32_t textBegin;
        uint32_t textLength;
    };
    // An element open in the document, for the blank rule.
    struct Open {
        const xmlChar* name;
        bool hasChild = false;
        bool firstChildText = false;
    };

    xmlParserCtxtPtr ctxt = nullptr;
    std::vector<Node> queue; // the nodes of the blocks read so far and not yet handed out
    std::string texts;       // their texts, one after the other
    std::vector<Open> open;
    std::string run;          // the text read since the last element start or end
    bool runPreserves = false; // xml:space="preserve" is in force over it
    bool stopped = false;      // an error was reported: no node after it is handed out
    bool atEnd = false;        // the whole file was given to the parser
    bool parseFailed = false;
    bool unreadable = false;   // the device failed
    bool errorAtEnd = false;   // the first error came at the file's end, all of it parsed
    bool sawContent = false;   // a byte other than a blank was read
    int errorCode = 0;
    QString error;
    std::vector<char> block = std::vector<char>(size_t(kBlockBytes));

    static Parser* of(void* ctx)
    {
        auto* c = static_cast<xmlParserCtxtPtr>(ctx);
        return c ? static_cast<Parser*>(c->_private) : nullptr;
    }
    // The callbacks of the document itself, not those of libxml2's check of an entity's
    // content, which it parses apart with its own context (the entities are not substituted).
    static Parser* ofDocument(void* ctx)
    {
        Parser* p = of(ctx);
        return p && p->ctxt == ctx && !p->stopped ? p : nullptr;
    }

    void noteError(const QString& message, int line, int code)
    {
        stopped = true;
        if (!error.isEmpty())
            return;
        // Where the blocks end decides when the parser looks at a faulty part, not where it finds
        // the fault: a file is cut short when the fault is its end (all of it parsed, or what is
        // left of it said to be the document's end).
        const bool allParsed = ctxt && ctxt->input && ctxt->input->cur >= ctxt->input->end;
        errorAtEnd = atEnd && (allParsed || code == XML_ERR_DOCUMENT_END);
        errorCode = code;
        error = line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(message) : message;
    }

    void noteContent(const char* data, qint64 length)
    {
        for (qint64 i = 0; i < length && !sawContent; ++i)
            sawContent = !isBlank(std::string_view(data + i, 1));
    }

    void push(Kind kind, const char* name, std::string_view text = {})
    {
        queue.push_back({kind, int(open.size()), name, uint32_t(texts.size()), uint32_t(text.size())});
        texts.append(text);
    }

    // The text since the last start or end, before the element start (or end, `beforeEnd`) that
    // follows it. Blanks are dropped where NOBLANKS drops them in libxml2's own tree: between
    // elements, unless the element began with a text; kept when they are an element's whole
    // content, under xml:space="preserve" and in an element the document type declares mixed.
    void flushRun(bool beforeEnd)
    {
        if (run.empty() || open.empty()) {
            run.clear();
            return;
        }
        Open& parent = open.back();
        bool keep = runPreserves || !isBlank(run);
        if (!keep) {
            int mixed = -1;
            if (ctxt->myDoc && ctxt->myDoc->intSubset)
                mixed = xmlIsMixedElement(ctxt->myDoc, parent.name);
            keep = mixed == 1 || (mixed != 0 && (parent.hasChild ? parent.firstChildText : beforeEnd));
        }
        if (keep) {
            if (!parent.hasChild)
                parent.firstChildText = true;
            parent.hasChild = true;
            push(Text, "", run);
        }
        run.clear();
        runPreserves = false;
    }

    static void startElement(void* ctx, const xmlChar* localName, const xmlChar* prefix, const xmlChar*, int,
                             const xmlChar**, int, int, const xmlChar**)
    {
        Parser* p = ofDocument(ctx);
        if (!p)
            return;
        if (p->open.size() > kMaxDepth) {
            p->noteError(QStringLiteral("Excessive depth in document: %1 use XML_PARSE_HUGE option").arg(kMaxDepth),
                         xmlSAX2GetLineNumber(p->ctxt), XML_ERR_INTERNAL_ERROR);
            xmlStopParser(p->ctxt);
            return;
        }
        p->flushRun(false);
        if (!p->open.empty())
            p->open.back().hasChild = true;
        const xmlChar* name = prefix ? xmlDictQLookup(p->ctxt->dict, prefix, localName) : localName;
        p->push(Start, name ? reinterpret_cast<const char*>(name) : "");
        p->open.push_back({name});
    }

    static void endElement(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        Parser* p = ofDocument(ctx);
        if (!p || p->open.empty())
            return;
        p->flushRun(true);
        const xmlChar* name = p->open.back().name;
        p->open.pop_back();
        p->push(End, name ? reinterpret_cast<const char*>(name) : "");
    }

    static void characters(void* ctx, const xmlChar* text, int length)
    {
        Parser* p = ofDocument(ctx);
        if (!p || length <= 0)
            return;
        if (p->run.size() + size_t(length) > kMaxTextBytes) {
            p->noteError(QStringLiteral("xmlSAX2Characters: huge text node"), xmlSAX2GetLineNumber(p->ctxt),
                         XML_ERR_NO_MEMORY);
            xmlStopParser(p->ctxt);
            return;
        }
        p->run.append(reinterpret_cast<const char*>(text), size_t(length));
        if (p->ctxt->space && *p->ctxt->space == 1)
            p->runPreserves = true;
    }

    // Namespace errors (an undeclared prefix) stop nothing: names are matched as written.
    static void captureError(void* ctx, xmlErrorPtr e)
    {
        Parser* p = of(ctx);
        if (!p || !e || e->level < XML_ERR_ERROR || e->domain == XML_FROM_NAMESPACE)
            return;
        p->noteError(QString::fromUtf8(e->message ? e->message : "").trimmed(), e->line, e->code);
    }

    // Hands the parser the next block; false when nothing more can be read.
    bool feed(QIODevice& device)
    {
        if (atEnd || parseFailed)
            return false;
        const qint64 n = readFully(device, block.data(), kBlockBytes);
        atEnd = n == 0;
        if (n < 0) {
            noteError(QStringLiteral("the file cannot be read"), 0, 0);
            parseFailed = atEnd = unreadable = true;
            return false;
        }
        noteContent(block.data(), n);
        xmlParseChunk(ctxt, block.data(), int(n), atEnd ? 1 : 0);
        if (!ctxt->wellFormed || stopped)
            parseFailed = true;
        return true;
    }
};

XmlStream::XmlStream(QIODevice& device)
    : m_device(device)
    , m_parser(std::make_unique<Parser>())
{
    // Nothing libxml2 says may reach the terminal; the parser's own errors are captured below.
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
    });
    xmlSetGenericErrorFunc(nullptr, silentGenericError);
    xmlSetStructuredErrorFunc(nullptr, silentStructuredError);

    // libxml2's own handlers keep the document type (its entities are checked, never substituted);
    // elements and texts come here; comments, instructions and entity references are dropped.
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    xmlSAXVersion(&sax, 2);
    sax.startElementNs = Parser::startElement;
    sax.endElementNs = Parser::endElement;
    sax.characters = Parser::characters;
    sax.cdataBlock = nullptr; // a CDATA section comes as text
    sax.ignorableWhitespace = xmlSAX2IgnorableWhitespace;
    sax.comment = nullptr;
    sax.processingInstruction = nullptr;
    sax.reference = nullptr;
    sax.serror = Parser::captureError;
    sax.error = nullptr;
    sax.warning = nullptr;
    sax.fatalError = nullptr;

    // The first four bytes tell the parser the encoding.
    Parser& p = *m_parser;
    if (const qint64 first = readFully(device, p.block.data(), 4); first >= 0) {
        p.noteContent(p.block.data(), first);
        p.ctxt = xmlCreatePushParserCtxt(&sax, nullptr, p.block.data(), int(first), nullptr);
    }
    if (!p.ctxt) {
        m_failed = true;
        m_fault = Fault::Unreadable;
        p.error = QStringLiteral("the file cannot be read");
        return;
    }
    p.ctxt->_private = &p;
    // No network, no entity substitution, no DTD loading or attribute defaults, no XInclude.
    xmlCtxtUseOptions(p.ctxt, XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NOBLANKS | XML_PARSE_COMPACT);
}

XmlStream::~XmlStream()
{
    if (xmlParserCtxtPtr c = m_parser->ctxt) {
        if (c->myDoc)
            xmlFreeDoc(c->myDoc);
        c->myDoc = nullptr;
        xmlFreeParserCtxt(c);
    }
}

QString XmlStream::faultText(Fault fault)
{
    const QString table = QStringLiteral("Exchange");
    switch (fault) {
    case Fault::None: return QString();
    case Fault::Empty: return tav::localizedString(QStringLiteral("Import file empty"), table);
    case Fault::CutOff: return tav::localizedString(QStringLiteral("Import file cut off"), table);
    case Fault::TextTooLarge: return tav::localizedString(QStringLiteral("Import text too large"), table);
    case Fault::TooDeep: return tav::localizedString(QStringLiteral("Import nested too deeply"), table);
    case Fault::NotWellFormed: return tav::localizedString(QStringLiteral("Import not well-formed"), table);
    case Fault::Unreadable: return tav::localizedString(QStringLiteral("Import file unreadable"), table);
    }
    return QString();
}

QString XmlStream::errorMessage() const
{
    if (m_fault == Fault::None)
        return m_parser->error;
    return faultText(m_fault) + QLatin1Char('\n') + m_parser->error;
}

bool XmlStream::read()
{
    if (m_failed)
        return false;
    Parser& p = *m_parser;
    while (m_next == p.queue.size()) {
        p.queue.clear();
        p.texts.clear();
        m_next = 0;
        if (!p.feed(m_device)) {
            if (p.parseFailed) {
                m_failed = true;
                if (p.error.isEmpty())
                    p.error = QStringLiteral("the file is not well-formed XML");
                classifyFault();
            }
            return false;
        }
    }
    const Parser::Node& n = p.queue[m_next++];
    m_kind = n.kind;
    m_depth = n.depth;
    m_name = n.name;
    m_value = std::string_view(p.texts.data() + n.textBegin, n.textLength);
    return true;
}

bool XmlStream::skip()
{
    if (m_kind == Start) {
        const int depth = m_depth;
        while (read())
            if (m_kind == End && m_depth == depth)
                break;
    }
    return read();
}

void XmlStream::classifyFault()
{
    const Parser& p = *m_parser;
    const int open = int(p.open.size());
    if (p.unreadable)
        m_fault = Fault::Unreadable;
    else if (!p.sawContent)
        m_fault = Fault::Empty;
    else if (p.errorCode == XML_ERR_NO_MEMORY || p.error.contains(QLatin1String("huge")))
        m_fault = Fault::TextTooLarge;
    else if ((p.errorCode == XML_ERR_INTERNAL_ERROR && p.error.contains(QLatin1String("depth")))
             || open >= int(kMaxDepth) - 1)
        m_fault = Fault::TooDeep;
    else if (open > 0 && p.errorAtEnd)
        m_fault = Fault::CutOff;
    else
        m_fault = Fault::NotWellFormed;
}

NameTable::NameTable(std::vector<std::string_view> names, Matcher match)
    : m_names(std::move(names))
    , m_match(match)
{
}

bool NameTable::anyCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = char(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = char(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

int NameTable::id(const char* name)
{
    // The interned name pointers in a small open-addressing table: each name is compared with
    // the list once.
    const size_t mask = m_cache.size() - 1;
    size_t slot = size_t((quint64(reinterpret_cast<quintptr>(name)) * 0x9E3779B97F4A7C15ull) >> 57) & mask;
    while (m_cache[slot].first && m_cache[slot].first != name)
        slot = (slot + 1) & mask;
    if (m_cache[slot].first == name)
        return m_cache[slot].second;
    const std::string_view n(name);
    int found = 0;
    for (size_t i = 0; i < m_names.size(); ++i)
        if (m_match(m_names[i], n)) {
            found = int(i) + 1;
            break;
        }
    if (m_cached < m_cache.size() / 2) { // never full: a free slot ends every search
        m_cache[slot] = {name, found};
        ++m_cached;
    }
    return found;
}

bool ElementTree::readElement(XmlStream& stream, NameTable& names)
{
    m_nodes.clear();
    m_open.clear();
    m_text.clear();
    const auto open = [&] {
        Node n;
        n.name = names.id(stream.name());
        n.textBegin = n.textEnd = uint32_t(m_text.size());
        const int index = int(m_nodes.size());
        if (!m_open.empty()) {
            Node& parent = m_nodes[size_t(m_open.back())];
            if (parent.lastChild >= 0)
                m_nodes[size_t(parent.lastChild)].nextSibling = index;
            else
                parent.firstChild = index;
            parent.lastChild = index;
        }
        m_nodes.push_back(n);
        m_open.push_back(index);
    };
    open();
    while (stream.read()) {
        switch (stream.kind()) {
        case XmlStream::Start:
            open();
            break;
        case XmlStream::End:
            m_nodes[size_t(m_open.back())].textEnd = uint32_t(m_text.size());
            m_open.pop_back();
            if (m_open.empty())
                return true;
            break;
        case XmlStream::Text:
            m_text.append(stream.value());
            break;
        }
    }
    return false;
}

int ElementTree::firstChild(int parent, int name) const
{
    if (parent < 0)
        return -1;
    for (int c = m_nodes[size_t(parent)].firstChild; c >= 0; c = m_nodes[size_t(c)].nextSibling)
        if (m_nodes[size_t(c)].name == name)
            return c;
    return -1;
}

int ElementTree::lastChild(int parent, int name) const
{
    if (parent < 0)
        return -1;
    int found = -1;
    for (int c = m_nodes[size_t(parent)].firstChild; c >= 0; c = m_nodes[size_t(c)].nextSibling)
        if (m_nodes[size_t(c)].name == name)
            found = c;
    return found;
}

std::string_view ElementTree::text(int node) const
{
    if (node < 0)
        return std::string_view();
    const Node& n = m_nodes[size_t(node)];
    return std::string_view(m_text.data() + n.textBegin, n.textEnd - n.textBegin);
}

QString ElementTree::string(int node) const
{
    const std::string_view t = text(node);
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

} // namespace exchange
