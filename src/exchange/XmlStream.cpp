#include "exchange/XmlStream.h"

#include "platform/text/Strings.h"

#include <QIODevice>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>

#include <cstring>
#include <mutex>

namespace exchange {
namespace {

void silentGenericError(void*, const char*, ...) {}
void silentStructuredError(void*, xmlErrorPtr) {}

int readFromDevice(void* context, char* buffer, int len)
{
    auto* stream = static_cast<XmlStream*>(context);
    const qint64 n = stream->device().read(buffer, len);
    if (n > 0)
        stream->noteInput(buffer, n);
    return n < 0 ? -1 : int(n);
}

int closeNothing(void*) { return 0; }

void captureError(void* arg, xmlErrorPtr error)
{
    if (!error || error->level < XML_ERR_ERROR)
        return;
    QString message = QString::fromUtf8(error->message ? error->message : "").trimmed();
    static_cast<XmlStream*>(arg)->noteError(message, error->line, error->code);
}

xmlTextReaderPtr reader(void* p) { return static_cast<xmlTextReaderPtr>(p); }

} // namespace

XmlStream::XmlStream(QIODevice& device)
    : m_device(device)
{
    // Nothing libxml2 says may reach the terminal; the reader's own errors are captured below.
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
    });
    xmlSetGenericErrorFunc(nullptr, silentGenericError);
    xmlSetStructuredErrorFunc(nullptr, silentStructuredError);

    // No network, no entity substitution, no DTD loading or attribute defaults, no XInclude.
    const int options = XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NOBLANKS | XML_PARSE_COMPACT;
    xmlTextReaderPtr r = xmlReaderForIO(readFromDevice, closeNothing, this, nullptr, nullptr, options);
    m_reader = r;
    if (!r) {
        m_failed = true;
        m_fault = Fault::Unreadable;
        m_error = QStringLiteral("the file cannot be read");
        return;
    }
    xmlTextReaderSetStructuredErrorHandler(r, captureError, this);
}

XmlStream::~XmlStream()
{
    if (m_reader)
        xmlFreeTextReader(reader(m_reader));
}

void XmlStream::noteError(const QString& message, int line, int code)
{
    if (!m_error.isEmpty())
        return;
    m_errorCode = code;
    m_error = line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(message) : message;
}

void XmlStream::noteInput(const char* data, qint64 length)
{
    for (qint64 i = 0; i < length && !m_sawContent; ++i)
        m_sawContent = !(data[i] == ' ' || data[i] == '\t' || data[i] == '\n' || data[i] == '\r');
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
        return m_error;
    return faultText(m_fault) + QLatin1Char('\n') + m_error;
}

void XmlStream::loadCurrent()
{
    xmlTextReaderPtr r = reader(m_reader);
    // The depth of elements only: the text nodes, most of a file, go without it.
    m_depth = -1;
    switch (xmlTextReaderNodeType(r)) {
    case XML_READER_TYPE_ELEMENT:
        m_kind = Start;
        m_depth = xmlTextReaderDepth(r);
        m_empty = xmlTextReaderIsEmptyElement(r) == 1;
        m_name = reinterpret_cast<const char*>(xmlTextReaderConstName(r));
        if (!m_name)
            m_name = "";
        m_open = m_empty ? m_depth : m_depth + 1;
        break;
    case XML_READER_TYPE_END_ELEMENT:
        m_kind = End;
        m_depth = xmlTextReaderDepth(r);
        m_empty = false;
        m_open = m_depth;
        break;
    case XML_READER_TYPE_TEXT:
    case XML_READER_TYPE_CDATA:
    case XML_READER_TYPE_WHITESPACE:
    case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
        m_kind = Text;
        m_empty = false;
        break;
    default:
        m_kind = Other;
        m_empty = false;
        break;
    }
}

bool XmlStream::advance(int (*step)(void*))
{
    if (m_failed || !m_reader)
        return false;
    const int ret = step(m_reader);
    if (ret == 1) {
        loadCurrent();
        return true;
    }
    if (ret < 0) {
        m_failed = true;
        if (m_error.isEmpty())
            m_error = QStringLiteral("the file is not well-formed XML");
        classifyFault();
    }
    return false;
}

void XmlStream::classifyFault()
{
    // The parser reports a huge text node as out of memory and its depth limit (256 elements)
    // as an internal error.
    constexpr int kParserDepthLimit = 256;
    if (!m_sawContent)
        m_fault = Fault::Empty;
    else if (m_errorCode == XML_ERR_NO_MEMORY || m_error.contains(QLatin1String("huge")))
        m_fault = Fault::TextTooLarge;
    else if ((m_errorCode == XML_ERR_INTERNAL_ERROR && m_error.contains(QLatin1String("depth")))
             || m_open >= kParserDepthLimit - 1)
        m_fault = Fault::TooDeep;
    else if (m_open > 0 && m_device.atEnd())
        m_fault = Fault::CutOff;
    else
        m_fault = Fault::NotWellFormed;
}

bool XmlStream::read()
{
    return advance([](void* r) { return xmlTextReaderRead(reader(r)); });
}

bool XmlStream::skip()
{
    return advance([](void* r) { return xmlTextReaderNext(reader(r)); });
}

int XmlStream::depth() const
{
    if (m_depth >= 0)
        return m_depth;
    return m_reader ? xmlTextReaderDepth(reader(m_reader)) : 0;
}

std::string_view XmlStream::value() const
{
    const auto* v = reinterpret_cast<const char*>(xmlTextReaderConstValue(reader(m_reader)));
    return v ? std::string_view(v, std::strlen(v)) : std::string_view();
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
    const auto open = [&](bool empty) {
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
        if (!empty)
            m_open.push_back(index);
    };
    open(stream.isEmptyElement());
    if (m_open.empty())
        return true;
    while (stream.read()) {
        switch (stream.kind()) {
        case XmlStream::Start:
            open(stream.isEmptyElement());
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
        case XmlStream::Other:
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
