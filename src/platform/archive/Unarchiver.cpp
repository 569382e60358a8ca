#include "platform/archive/Unarchiver.h"
#include "platform/archive/TypeString.h"
#include <QtEndian>
#include <cstring>
#include <exception>

namespace tav {

namespace {
constexpr unsigned char kInt16 = 0x81;
constexpr unsigned char kInt32 = 0x82;
constexpr unsigned char kReal = 0x83;
constexpr unsigned char kNew = 0x84;
constexpr unsigned char kNil = 0x85;
constexpr unsigned char kEnd = 0x86;
constexpr unsigned char kInt64 = 0x87;
constexpr int kFirstLabel = -110;
constexpr int kMaxDepth = 64;

enum EntryKind : quint8 { Busy, ObjectEntry, ClassEntryKind, CStringEntry, NumberEntry, NumbersEntry, SkippedEntry };

QString quoted(std::string_view s)
{
    return QLatin1Char('\'') + QString::fromUtf8(s.data(), qsizetype(s.size())).left(80) + QLatin1Char('\'');
}

quint64 bitsOfDouble(double v) { quint64 b; std::memcpy(&b, &v, 8); return b; }
double doubleOfBits(quint64 b) { double v; std::memcpy(&v, &b, 8); return v; }
} // namespace

Unarchiver::Unarchiver(const QByteArray& data, ClassSet allowed) : m_data(data), m_allowed(std::move(allowed))
{
    m_begin = reinterpret_cast<const unsigned char*>(m_data.constData());
    m_pos = m_begin;
    m_end = m_begin + m_data.size();
    m_entries.reserve(size_t(m_data.size() / 8)); // an object takes 8 bytes or more, mostly
    if (m_data.size() > qsizetype(0xFFFFFFF0u))
        fail(QStringLiteral("the data is too large to be an archive"));
    else
        readHeader();
}

Unarchiver::~Unarchiver() = default;

qsizetype Unarchiver::offset() const { return m_pos - m_begin; }

void Unarchiver::fail(const QString& what)
{
    if (m_failed)
        return;
    m_failed = true;
    m_errorOffset = offset();
    m_error = what;
    m_pos = m_end; // every later read stops at once
}

void Unarchiver::warn(const QString& what)
{
    if (!m_warnings.contains(what))
        m_warnings.append(what);
}

QString Unarchiver::errorString() const
{
    if (!m_failed)
        return QString();
    return QStringLiteral("%1 (at byte %2)").arg(m_error).arg(m_errorOffset);
}

void Unarchiver::truncated()
{
    if (!m_failed)
        fail(QStringLiteral("the archive is truncated"));
}

quint16 Unarchiver::read16()
{
    if (!need(2)) return 0;
    const quint16 v = m_bigEndian ? qFromBigEndian<quint16>(m_pos) : qFromLittleEndian<quint16>(m_pos);
    m_pos += 2;
    return v;
}

quint32 Unarchiver::read32()
{
    if (!need(4)) return 0;
    const quint32 v = m_bigEndian ? qFromBigEndian<quint32>(m_pos) : qFromLittleEndian<quint32>(m_pos);
    m_pos += 4;
    return v;
}

quint64 Unarchiver::read64()
{
    if (!need(8)) return 0;
    const quint64 v = m_bigEndian ? qFromBigEndian<quint64>(m_pos) : qFromLittleEndian<quint64>(m_pos);
    m_pos += 8;
    return v;
}

bool Unarchiver::readHeader()
{
    if (m_pos >= m_end) {
        fail(QStringLiteral("the data is empty, not an archive"));
        return false;
    }
    m_streamerVersion = *m_pos++;
    if (m_streamerVersion != 3 && m_streamerVersion != 4) {
        m_pos = m_begin;
        fail(QStringLiteral("not a typed-stream archive (unknown streamer version %1)").arg(m_streamerVersion));
        return false;
    }
    if (!need(12) || m_pos[0] != 11) {
        fail(QStringLiteral("not a typed-stream archive (no signature)"));
        return false;
    }
    const char* sig = reinterpret_cast<const char*>(m_pos + 1);
    if (std::memcmp(sig, "streamtyped", 11) == 0)
        m_bigEndian = false;
    else if (std::memcmp(sig, "typedstream", 11) == 0)
        m_bigEndian = true;
    else {
        fail(QStringLiteral("not a typed-stream archive (bad signature)"));
        return false;
    }
    m_pos += 12;
    m_systemVersion = int(readInteger());
    return !m_failed;
}

qint64 Unarchiver::readIntegerWithHead(signed char head)
{
    switch (static_cast<unsigned char>(head)) {
    case kInt16: return qint16(read16());
    case kInt32: return qint32(read32());
    case kInt64: return qint64(read64());
    default:
        if (head >= kFirstLabel)
            return head;
        m_pos--;
        fail(QStringLiteral("an integer was expected, found the tag 0x%1").arg(uchar(head), 2, 16, QLatin1Char('0')));
        return 0;
    }
}

qint64 Unarchiver::readInteger()
{
    if (!need(1)) return 0;
    return readIntegerWithHead(static_cast<signed char>(*m_pos++));
}

qint8 Unarchiver::readChar()
{
    if (!need(1)) return 0;
    return static_cast<qint8>(*m_pos++);
}

float Unarchiver::readFloatValue()
{
    if (!need(1)) return 0;
    if (*m_pos == kReal) {
        ++m_pos;
        const quint32 bits = read32();
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    return float(readInteger());
}

double Unarchiver::readDoubleValue()
{
    if (!need(1)) return 0;
    if (*m_pos == kReal) {
        ++m_pos;
        return doubleOfBits(read64());
    }
    return double(readInteger());
}

std::string_view Unarchiver::readSharedString(bool* isNil)
{
    if (isNil) *isNil = false;
    if (!need(1)) return {};
    const unsigned char head = *m_pos++;
    if (head == kNew) {
        const qint64 len = readInteger();
        if (m_failed) return {};
        if (len < 0 || len > m_end - m_pos) {
            fail(QStringLiteral("a string of %1 bytes is longer than the data left").arg(len));
            return {};
        }
        std::string_view s(reinterpret_cast<const char*>(m_pos), size_t(len));
        m_pos += len;
        m_lastString = m_strings.size();
        m_strings.push_back(s);
        return s;
    }
    if (head == kNil) {
        if (isNil) *isNil = true;
        else fail(QStringLiteral("a nil string where a type was expected"));
        return {};
    }
    const qint64 index = readIntegerWithHead(static_cast<signed char>(head)) - kFirstLabel;
    if (m_failed) return {};
    if (index < 0 || index >= qint64(m_strings.size())) {
        m_pos -= 1;
        fail(QStringLiteral("a reference to string #%1, but only %2 strings were read").arg(index).arg(m_strings.size()));
        return {};
    }
    m_lastString = size_t(index);
    return m_strings[size_t(index)];
}

std::string_view Unarchiver::readTypeString()
{
    return readSharedString(nullptr);
}

bool Unarchiver::expectType(std::string_view wanted)
{
    const unsigned char* at = m_pos;
    const std::string_view t = readTypeString();
    if (m_failed) return false;
    if (t == wanted)
        return true;
    // Booleans are "c" on some systems and "B" on others.
    if (t.size() == 1 && wanted.size() == 1 && (t[0] == 'c' || t[0] == 'B') && (wanted[0] == 'c' || wanted[0] == 'B'))
        return true;
    m_pos = at;
    fail(QStringLiteral("a value of type %1 was expected, found type %2").arg(quoted(wanted), quoted(t)));
    return false;
}

QByteArray Unarchiver::readCString(bool* isNull)
{
    if (isNull) *isNull = false;
    if (!need(1)) return {};
    const unsigned char head = *m_pos;
    if (head == kNil) {
        ++m_pos;
        if (isNull) *isNull = true;
        return QByteArray();
    }
    if (head == kNew) {
        ++m_pos;
        const size_t entry = m_entries.size();
        m_entries.push_back({0, CStringEntry, 0});
        const std::string_view s = readSharedString(nullptr);
        if (m_failed) return {};
        m_entries[entry].index = quint32(m_lastString);
        return QByteArray(s.data(), qsizetype(s.size()));
    }
    ++m_pos;
    const qint64 index = readIntegerWithHead(static_cast<signed char>(head)) - kFirstLabel;
    if (m_failed) return {};
    if (index < 0 || index >= qint64(m_entries.size()) || m_entries[size_t(index)].kind != CStringEntry) {
        fail(QStringLiteral("a bad reference to C string #%1").arg(index));
        return {};
    }
    const std::string_view s = m_strings[m_entries[size_t(index)].index];
    return QByteArray(s.data(), qsizetype(s.size()));
}

QByteArray Unarchiver::readBytesValue()
{
    if (!need(1)) return {};
    if (*m_pos == kNil) {
        ++m_pos;
        return QByteArray();
    }
    const qint64 len = readInteger();
    if (m_failed) return {};
    if (len < 0 || len > m_end - m_pos) {
        fail(QStringLiteral("%1 bytes announced, more than the data left").arg(len));
        return {};
    }
    QByteArray b(reinterpret_cast<const char*>(m_pos), qsizetype(len));
    m_pos += len;
    return b;
}

QString Unarchiver::className(int classIndex) const
{
    if (classIndex < 0 || classIndex >= int(m_classEntries.size()))
        return QStringLiteral("?");
    const std::string_view n = m_classEntries[size_t(classIndex)].name;
    return QString::fromUtf8(n.data(), qsizetype(n.size()));
}

QByteArrayView Unarchiver::currentClassName() const
{
    if (m_currentClass < 0)
        return {};
    const std::string_view n = m_classEntries[size_t(m_currentClass)].name;
    return QByteArrayView(n.data(), qsizetype(n.size()));
}

std::vector<std::pair<QByteArray, int>> Unarchiver::currentClassChain() const
{
    std::vector<std::pair<QByteArray, int>> chain;
    for (int c = m_currentClass; c >= 0 && chain.size() < m_classEntries.size();
         c = m_classEntries[size_t(c)].superclass) {
        const ClassEntry& e = m_classEntries[size_t(c)];
        chain.emplace_back(QByteArray(e.name.data(), qsizetype(e.name.size())), e.version);
    }
    return chain;
}

int Unarchiver::versionForClassName(QByteArrayView name) const
{
    for (const ClassEntry& e : m_classEntries)
        if (QByteArrayView(e.name.data(), qsizetype(e.name.size())) == name)
            return e.version;
    return -1;
}

int Unarchiver::readClassChain()
{
    int first = -1;
    int previous = -1;
    auto link = [&](int c) {
        if (previous >= 0)
            m_classEntries[size_t(previous)].superclass = c;
        if (first < 0)
            first = c;
        previous = c;
    };
    while (!m_failed) {
        if (!need(1)) break;
        const unsigned char head = *m_pos++;
        if (head == kNil) {
            if (first < 0)
                fail(QStringLiteral("an object without a class"));
            break;
        }
        if (head == kNew) {
            const size_t entry = m_entries.size();
            m_entries.push_back({quint32(m_classEntries.size()), ClassEntryKind, 0});
            const std::string_view name = readSharedString(nullptr);
            const qint64 version = readInteger();
            if (m_failed) break;
            if (name.empty()) {
                fail(QStringLiteral("a class without a name"));
                break;
            }
            const int c = int(m_classEntries.size());
            m_classEntries.push_back({name, int(qBound(qint64(INT_MIN), version, qint64(INT_MAX))), -1});
            m_classInfos.push_back(nullptr);
            (void)entry;
            link(c);
            continue;
        }
        const qint64 index = readIntegerWithHead(static_cast<signed char>(head)) - kFirstLabel;
        if (m_failed) break;
        if (index < 0 || index >= qint64(m_entries.size()) || m_entries[size_t(index)].kind != ClassEntryKind) {
            fail(QStringLiteral("a bad reference to class #%1").arg(index));
            break;
        }
        const int c = int(m_entries[size_t(index)].index);
        if (c == previous) {
            fail(QStringLiteral("a class that is its own superclass"));
            break;
        }
        link(c);
        break;
    }
    return m_failed ? -1 : first;
}

const ClassInfo* Unarchiver::allowedClass(int c)
{
    if (const ClassInfo* info = m_classInfos[size_t(c)])
        return info;
    const ClassEntry& e = m_classEntries[size_t(c)];
    const QByteArrayView name(e.name.data(), qsizetype(e.name.size()));
    const ClassInfo* info = m_allowed.find(name);
    if (info && info->refusesNewerVersion && e.version > info->version) {
        fail(QStringLiteral("the class %1 has version %2 in this file, newer than this application's (%3)")
                 .arg(className(c)).arg(e.version).arg(info->version));
        return nullptr;
    }
    m_classInfos[size_t(c)] = info;
    return info;
}

bool Unarchiver::peekEndOfObject() const
{
    return m_pos < m_end && *m_pos == kEnd;
}

void Unarchiver::expectEndOfObject()
{
    if (m_failed) return;
    if (!need(1)) return;
    if (*m_pos != kEnd) {
        fail(QStringLiteral("an object of class %1 holds more than it should").arg(className(m_currentClass)));
        return;
    }
    ++m_pos;
}

ObjectPtr Unarchiver::readObjectValue()
{
    if (!need(1)) return nullptr;
    const unsigned char head = *m_pos++;
    if (head == kNil)
        return nullptr;
    if (head == kNew) {
        const size_t entry = m_entries.size();
        m_entries.push_back({0, Busy, 0});
        return readNewObject(entry);
    }
    const qint64 index = readIntegerWithHead(static_cast<signed char>(head)) - kFirstLabel;
    if (m_failed) return nullptr;
    if (index < 0 || index >= qint64(m_entries.size())) {
        fail(QStringLiteral("a reference to object #%1, but only %2 objects were read").arg(index).arg(m_entries.size()));
        return nullptr;
    }
    return materialize(size_t(index));
}

ObjectPtr Unarchiver::materialize(size_t i)
{
    Entry& e = m_entries[i];
    switch (e.kind) {
    case ObjectEntry:
        return m_objects[e.index];
    case SkippedEntry:
        return nullptr;
    case NumberEntry: {
        auto n = std::make_shared<NumberObject>();
        n->objCType = e.type;
        const quint64 bits = numberBits(e);
        if (n->isFloating())
            n->real = doubleOfBits(bits);
        else
            n->integer = qint64(bits);
        e.kind = ObjectEntry;
        e.index = quint32(m_objects.size());
        m_objects.push_back(n);
        return n;
    }
    case NumbersEntry: {
        auto a = std::make_shared<ArrayObject>();
        a->isMutable = true;
        const NumberArray& numbers = m_numberArrays[e.index];
        a->items.reserve(size_t(numbers.size()));
        for (qsizetype k = 0; k < numbers.size(); ++k) {
            auto n = std::make_shared<NumberObject>();
            n->objCType = numbers.typeAt(k);
            if (n->isFloating())
                n->real = numbers.at(k);
            else
                n->integer = numbers.intAt(k);
            a->items.push_back(n);
        }
        e.kind = ObjectEntry;
        e.index = quint32(m_objects.size());
        m_objects.push_back(a);
        return a;
    }
    case Busy:
        fail(QStringLiteral("a reference to an object that is still being read"));
        return nullptr;
    default:
        fail(QStringLiteral("a reference to a class or C string where an object was expected"));
        return nullptr;
    }
}

ObjectPtr Unarchiver::readNewObject(size_t entry)
{
    const int c = readClassChain();
    if (m_failed) return nullptr;
    if (m_streamerVersion == 3)
        readInteger(); // the first streamer version wrote an extra 0 after the class chain
    if (m_depth >= kMaxDepth) {
        fail(QStringLiteral("objects are nested too deeply"));
        return nullptr;
    }
    const QByteArrayView name(m_classEntries[size_t(c)].name.data(), qsizetype(m_classEntries[size_t(c)].name.size()));
    const int savedClass = m_currentClass;
    m_currentClass = c;
    ++m_depth;
    ObjectPtr object;
    if (name == "NSImage" && !m_allowed.find(name)) {
        // Images archived by the other platform: layout unknown; read past them.
        ++m_skipping;
        skipObjectContents();
        --m_skipping;
        warn(QStringLiteral("An image stored in a form this application cannot read was left out."));
        m_entries[entry].kind = SkippedEntry;
    } else {
        const ClassInfo* info = allowedClass(c);
        if (!m_failed) {
            if (info && info->create) {
                object = info->create();
            } else if (m_skipping || m_allowed.allowsGeneric(name)) {
                object = std::make_shared<GenericObject>();
            } else if (ClassRegistry::shared().find(name)) {
                fail(QStringLiteral("an object of class %1 is not expected here").arg(className(c)));
            } else {
                fail(QStringLiteral("an object of the unknown class %1").arg(className(c)));
            }
        }
        if (object) {
            m_entries[entry].index = quint32(m_objects.size());
            m_objects.push_back(object);
            object->initWithCoder(*this);
            expectEndOfObject();
            m_entries[entry].kind = ObjectEntry;
        }
    }
    --m_depth;
    m_currentClass = savedClass;
    return m_failed ? nullptr : object;
}

void Unarchiver::skipObjectContents()
{
    while (!m_failed && !peekEndOfObject()) {
        ArchivedGroup g;
        const std::string_view t = readTypeString();
        g.type = QByteArray(t.data(), qsizetype(t.size()));
        readGroupValues(g);
    }
    if (!m_failed)
        ++m_pos;
}

void Unarchiver::readGroupValues(ArchivedGroup& group)
{
    const char* t = group.type.constData();
    const char* end = t + group.type.size();
    if (t == end)
        fail(QStringLiteral("a group with an empty type"));
    while (t < end && !m_failed)
        readElement(t, end, group, 0);
}

void Unarchiver::readElement(const char*& t, const char* end, ArchivedGroup& group, int depth)
{
    if (depth > 32) {
        fail(QStringLiteral("a type nested too deeply"));
        return;
    }
    const char c = *t++;
    ArchivedValue v;
    v.type = c;
    switch (c) {
    case 'c': v.integer = readChar(); break;
    case 'C': case 'B': v.integer = quint8(readChar()); break;
    case 's': case 'S': case 'i': case 'I': case 'l': case 'L': case 'q': case 'Q':
        v.integer = readInteger();
        break;
    case 'f': v.real = readFloatValue(); break;
    case 'd': v.real = readDoubleValue(); break;
    case '*': v.bytes = readCString(); break;
    case '@': v.object = readObjectValue(); break;
    case ':': case '%': {
        bool nil = false;
        const std::string_view s = readSharedString(&nil);
        if (!nil)
            v.bytes = QByteArray(s.data(), qsizetype(s.size()));
        break;
    }
    case '+': v.bytes = readBytesValue(); break;
    case '!': return;
    case '{': {
        const char* p = t;
        while (p < end && *p != '=' && *p != '}')
            ++p;
        if (p < end && *p == '=')
            t = p + 1;
        while (t < end && *t != '}' && !m_failed)
            readElement(t, end, group, depth + 1);
        if (t >= end) {
            fail(QStringLiteral("a malformed type %1").arg(quoted(std::string_view(group.type.constData(), size_t(group.type.size())))));
            return;
        }
        ++t;
        return;
    }
    case '[': {
        qint64 n = 0;
        while (t < end && *t >= '0' && *t <= '9' && n < (qint64(1) << 40))
            n = n * 10 + (*t++ - '0');
        if (t + 1 < end && (t[0] == 'c' || t[0] == 'C') && t[1] == ']') {
            t += 2;
            if (!need(n)) return;
            v.bytes = QByteArray(reinterpret_cast<const char*>(m_pos), qsizetype(n));
            m_pos += n;
            break;
        }
        if (n > m_end - m_pos) {
            fail(QStringLiteral("an array of %1 values, more than the data left").arg(n));
            return;
        }
        const char* elem = t;
        if (!skipTypeElement(t, end) || t >= end || *t != ']') {
            fail(QStringLiteral("a malformed array type"));
            return;
        }
        for (qint64 i = 0; i < n && !m_failed; ++i) {
            const char* q = elem;
            readElement(q, end, group, depth + 1);
        }
        ++t;
        return;
    }
    default:
        fail(QStringLiteral("the type letter '%1' cannot be read").arg(QLatin1Char(c)));
        return;
    }
    group.values.push_back(std::move(v));
}

bool Unarchiver::readNumberScalar(char objCType, quint64& bits)
{
    switch (objCType) {
    case 'c': bits = quint64(qint64(readChar())); break;
    case 'C': case 'B': bits = quint8(readChar()); break;
    case 'f': bits = bitsOfDouble(double(readFloatValue())); break;
    case 'd': bits = bitsOfDouble(readDoubleValue()); break;
    default: bits = quint64(readInteger()); break;
    }
    return !m_failed;
}

quint64 Unarchiver::numberBits(const Entry& e)
{
    // The value was read there once already: reading it again cannot fail.
    const unsigned char* saved = m_pos;
    m_pos = m_begin + e.index;
    quint64 bits = 0;
    readNumberScalar(e.type, bits);
    m_pos = saved;
    return bits;
}

bool Unarchiver::readNumberValue(char& objCType, quint64& bits)
{
    if (!expectType("*")) return false;
    bool isNull = false;
    const QByteArray type = readCString(&isNull);
    if (m_failed) return false;
    if (type.size() != 1 || !std::strchr("cCsSiIlLqQfdB", type.at(0))) {
        fail(QStringLiteral("a number of type '%1' cannot be read").arg(QString::fromLatin1(type.left(40))));
        return false;
    }
    objCType = type.at(0);
    if (!expectType(std::string_view(type.constData(), 1))) return false;
    return readNumberScalar(objCType, bits);
}

bool Unarchiver::readNumberElement()
{
    if (!need(1)) return false;
    const unsigned char head = *m_pos++;
    if (head == kNew) {
        for (int p = 0; p < m_numberPrefixCount; ++p) {
            const NumberPrefix& prefix = m_numberPrefixes[p];
            if (m_end - m_pos <= prefix.length || m_pos[0] != prefix.bytes[0])
                continue;
            int k = 1;
            while (k < prefix.length && m_pos[k] == prefix.bytes[k])
                ++k;
            if (k == prefix.length) {
                m_pos += prefix.length;
                const quint32 valueAt = quint32(m_pos - m_begin);
                quint64 bits = 0;
                if (!readNumberScalar(prefix.type, bits))
                    return false;
                if (m_pos >= m_end || *m_pos != kEnd) {
                    if (need(1))
                        fail(QStringLiteral("an object of class NSNumber holds more than it should"));
                    return false;
                }
                ++m_pos;
                m_entries.push_back({valueAt, NumberEntry, prefix.type});
                m_seriesBits.push_back(bits);
                m_seriesTypes.push_back(prefix.type);
                return true;
            }
        }
        const unsigned char* start = m_pos;
        const size_t stringsBefore = m_strings.size();
        const size_t entry = m_entries.size();
        m_entries.push_back({0, Busy, 0});
        const int c = readClassChain();
        if (m_failed) return false;
        if (c != m_numberClass) {
            const std::string_view n = m_classEntries[size_t(c)].name;
            if (n != "NSNumber" || !allowedClass(c)) {
                if (!m_failed)
                    fail(QStringLiteral("a series holds an object of class %1, not a number").arg(className(c)));
                return false;
            }
            m_numberClass = c;
        }
        if (m_streamerVersion == 3)
            readInteger();
        char type = 0;
        quint64 bits = 0;
        const int savedClass = m_currentClass;
        m_currentClass = c;
        const unsigned char* valueStart = nullptr;
        if (expectType("*")) {
            bool isNull = false;
            const QByteArray t = readCString(&isNull);
            if (!m_failed && (t.size() != 1 || !std::strchr("cCsSiIlLqQfdB", t.at(0))))
                fail(QStringLiteral("a number of type '%1' cannot be read").arg(QString::fromLatin1(t.left(40))));
            if (!m_failed && expectType(std::string_view(t.constData(), 1))) {
                type = t.at(0);
                valueStart = m_pos;
                readNumberScalar(type, bits);
            }
        }
        expectEndOfObject();
        m_currentClass = savedClass;
        if (m_failed) return false;
        const size_t length = size_t(valueStart - start);
        if (m_streamerVersion == 4 && m_entries.size() == entry + 1 && m_strings.size() == stringsBefore
            && m_numberPrefixCount < 4 && length <= sizeof m_numberPrefixes[0].bytes) {
            NumberPrefix& prefix = m_numberPrefixes[m_numberPrefixCount++];
            prefix.length = uchar(length);
            prefix.type = type;
            std::memcpy(prefix.bytes, start, length);
        }
        Entry& e = m_entries[entry];
        e.kind = NumberEntry;
        e.type = type;
        e.index = quint32(valueStart - m_begin);
        m_seriesBits.push_back(bits);
        m_seriesTypes.push_back(type);
        return true;
    }
    if (head == kNil) {
        fail(QStringLiteral("a series holds nil"));
        return false;
    }
    const qint64 index = readIntegerWithHead(static_cast<signed char>(head)) - kFirstLabel;
    if (m_failed) return false;
    if (index < 0 || index >= qint64(m_entries.size())) {
        fail(QStringLiteral("a reference to object #%1, but only %2 objects were read").arg(index).arg(m_entries.size()));
        return false;
    }
    const Entry& e = m_entries[size_t(index)];
    if (e.kind == NumberEntry) {
        m_seriesBits.push_back(numberBits(e));
        m_seriesTypes.push_back(e.type);
        return true;
    }
    const ObjectPtr o = materialize(size_t(index));
    if (auto n = objectAs<NumberObject>(o)) {
        m_seriesBits.push_back(n->isFloating() ? bitsOfDouble(n->real) : quint64(n->integer));
        m_seriesTypes.push_back(n->objCType);
        return true;
    }
    if (!m_failed)
        fail(QStringLiteral("a series holds an object of class %1, not a number")
                 .arg(o ? QString::fromLatin1(o->className()) : QStringLiteral("nil")));
    return false;
}

// The common case of a series element, without calls: "@" (one-byte reference), a new object
// whose first bytes are a known number prefix, a one-byte integer or a real, the end mark.
// Anything else is left to the general path.
bool Unarchiver::readKnownNumber()
{
    const unsigned char* p = m_pos;
    if (m_atLabel < 0 || m_end - p < 2 + 24 + 10 || p[0] != m_atLabel || p[1] != kNew)
        return false;
    p += 2;
    for (int n = 0; n < m_numberPrefixCount; ++n) {
        const NumberPrefix& prefix = m_numberPrefixes[n];
        int k = 0;
        while (k < prefix.length && p[k] == prefix.bytes[k])
            ++k;
        if (k != prefix.length)
            continue;
        const unsigned char* v = p + k;
        const quint32 valueAt = quint32(v - m_begin);
        quint64 bits;
        const unsigned char head = *v;
        const bool literal = head < 0x81 || head >= 0x92;
        switch (prefix.type) {
        case 'd': case 'f':
            if (head == kReal && prefix.type == 'd') {
                bits = m_bigEndian ? qFromBigEndian<quint64>(v + 1) : qFromLittleEndian<quint64>(v + 1);
                v += 9;
            } else if (head == kReal) {
                const quint32 b = m_bigEndian ? qFromBigEndian<quint32>(v + 1) : qFromLittleEndian<quint32>(v + 1);
                float f;
                std::memcpy(&f, &b, 4);
                bits = bitsOfDouble(double(f));
                v += 5;
            } else if (literal) {
                bits = bitsOfDouble(double(static_cast<signed char>(head)));
                v += 1;
            } else {
                return false;
            }
            break;
        case 'i': case 'q': case 's': case 'l':
            if (!literal)
                return false;
            bits = quint64(qint64(static_cast<signed char>(head)));
            v += 1;
            break;
        default:
            return false;
        }
        if (*v != kEnd)
            return false;
        m_pos = v + 1;
        m_entries.push_back({valueAt, NumberEntry, prefix.type});
        m_seriesBits.push_back(bits);
        m_seriesTypes.push_back(prefix.type);
        return true;
    }
    return false;
}

bool Unarchiver::readNumberArrayValue(NumberArray& out)
{
    out.clear();
    if (!need(1)) return false;
    const unsigned char head = *m_pos;
    if (head == kNil) {
        ++m_pos;
        return true;
    }
    if (head != kNew) {
        const ObjectPtr o = readObjectValue();
        if (m_failed) return false;
        auto a = objectAs<ArrayObject>(o);
        if (!a) {
            fail(QStringLiteral("a series was expected, found an object of class %1").arg(QString::fromLatin1(o->className())));
            return false;
        }
        for (const ObjectPtr& item : a->items) {
            auto n = objectAs<NumberObject>(item);
            if (!n) {
                fail(QStringLiteral("a series holds an object of class %1, not a number")
                         .arg(item ? QString::fromLatin1(item->className()) : QStringLiteral("nil")));
                return false;
            }
            out.appendRaw(n->isFloating() ? bitsOfDouble(n->real) : quint64(n->integer), n->objCType);
        }
        return true;
    }
    ++m_pos;
    const size_t entry = m_entries.size();
    m_entries.push_back({0, Busy, 0});
    const int c = readClassChain();
    if (m_failed) return false;
    const std::string_view name = m_classEntries[size_t(c)].name;
    if ((name != "NSMutableArray" && name != "NSArray") || !allowedClass(c)) {
        if (!m_failed)
            fail(QStringLiteral("a series was expected, found an object of class %1").arg(className(c)));
        return false;
    }
    if (m_streamerVersion == 3)
        readInteger();
    if (m_depth >= kMaxDepth) {
        fail(QStringLiteral("objects are nested too deeply"));
        return false;
    }
    const int savedClass = m_currentClass;
    m_currentClass = c;
    ++m_depth;
    if (expectType("i")) {
        const qint64 count = readInteger();
        if (count < 0 || count > (m_end - m_pos) / 2) {
            if (!m_failed)
                fail(QStringLiteral("an array of %1 elements, more than the data left can hold").arg(count));
        } else {
            m_seriesBits.clear();
            m_seriesTypes.clear();
            for (qint64 i = 0; i < count && !m_failed; ++i) {
                if (readKnownNumber())
                    continue;
                // Each element is its own "@" group.
                if (!need(1)) break;
                const unsigned char th = *m_pos;
                if (th >= 0x92 || th < 0x80) {
                    const qint64 si = qint64(static_cast<signed char>(th)) - kFirstLabel;
                    if (si >= 0 && si < qint64(m_strings.size()) && m_strings[size_t(si)] == "@") {
                        m_atLabel = th;
                        ++m_pos;
                        readNumberElement();
                        continue;
                    }
                }
                if (expectType("@"))
                    readNumberElement();
            }
            if (!m_failed)
                out.assignRaw(m_seriesBits.data(), m_seriesTypes.data(), qsizetype(m_seriesBits.size()));
        }
    }
    expectEndOfObject();
    --m_depth;
    m_currentClass = savedClass;
    if (m_failed) return false;
    m_entries[entry].kind = NumbersEntry;
    m_entries[entry].index = quint32(m_numberArrays.size());
    m_numberArrays.push_back(out);
    return true;
}

// --- The coder calls -------------------------------------------------------------------------

ObjectPtr Unarchiver::decodeObject()
{
    if (!expectType("@")) return nullptr;
    return readObjectValue();
}

bool Unarchiver::decodeValueOfObjCType(const char* type, void* a)
{
    if (!type || !a) {
        fail(QStringLiteral("no type given"));
        return false;
    }
    const size_t n = std::strlen(type);
    if (!expectType(std::string_view(type, n))) return false;
    if (n != 1) {
        fail(QStringLiteral("the type %1 cannot be read as a scalar").arg(quoted(std::string_view(type, n))));
        return false;
    }
    switch (type[0]) {
    case 'c': case 'C': case 'B': *static_cast<qint8*>(a) = readChar(); break;
    case 's': case 'S': *static_cast<qint16*>(a) = qint16(readInteger()); break;
    case 'i': case 'I': case 'l': case 'L': *static_cast<qint32*>(a) = qint32(readInteger()); break;
    case 'q': case 'Q': *static_cast<qint64*>(a) = readInteger(); break;
    case 'f': *static_cast<float*>(a) = readFloatValue(); break;
    case 'd': *static_cast<double*>(a) = readDoubleValue(); break;
    case '*': {
        // The caller owns nothing here: only the presence is reported.
        bool isNull = false;
        readCString(&isNull);
        *static_cast<const char**>(a) = nullptr;
        break;
    }
    case '@': *static_cast<ObjectPtr*>(a) = readObjectValue(); break;
    default:
        fail(QStringLiteral("the type '%1' cannot be read as a scalar").arg(QLatin1Char(type[0])));
        return false;
    }
    return !m_failed;
}

qint32 Unarchiver::decodeInt()
{
    if (!expectType("i")) return 0;
    const qint64 v = readInteger();
    if (v < INT32_MIN || v > INT32_MAX) {
        fail(QStringLiteral("the value %1 does not fit a 32-bit integer").arg(v));
        return 0;
    }
    return qint32(v);
}

float Unarchiver::decodeFloat()
{
    if (!expectType("f")) return 0;
    return readFloatValue();
}

double Unarchiver::decodeDouble()
{
    if (!expectType("d")) return 0;
    return readDoubleValue();
}

qint64 Unarchiver::decodeInt64()
{
    if (!expectType("q")) return 0;
    return readInteger();
}

qint8 Unarchiver::decodeChar()
{
    if (!expectType("c")) return 0;
    return readChar();
}

namespace {
QString classOf(const ObjectPtr& o) { return o ? QString::fromLatin1(o->className()) : QStringLiteral("nil"); }
} // namespace

QString Unarchiver::decodeString(bool* isMutable)
{
    if (isMutable) *isMutable = false;
    const ObjectPtr o = decodeObject();
    if (!o || m_failed) return QString();
    if (auto s = objectAs<StringObject>(o)) {
        if (isMutable) *isMutable = s->isMutable;
        return s->text;
    }
    fail(QStringLiteral("a string was expected, found an object of class %1").arg(classOf(o)));
    return QString();
}

Date Unarchiver::decodeDate()
{
    const ObjectPtr o = decodeObject();
    if (!o || m_failed) return Date();
    if (auto d = objectAs<DateObject>(o))
        return d->date;
    fail(QStringLiteral("a date was expected, found an object of class %1").arg(classOf(o)));
    return Date();
}

QByteArray Unarchiver::decodeData(bool* isMutable)
{
    if (isMutable) *isMutable = false;
    const ObjectPtr o = decodeObject();
    if (!o || m_failed) return QByteArray();
    if (auto d = objectAs<DataObject>(o)) {
        if (isMutable) *isMutable = d->isMutable;
        return d->bytes;
    }
    fail(QStringLiteral("data was expected, found an object of class %1").arg(classOf(o)));
    return QByteArray();
}

ImageData Unarchiver::decodeImage()
{
    const ObjectPtr o = decodeObject(); // an NSImage reads as nil, with a warning
    if (!o || m_failed) return ImageData();
    if (auto d = objectAs<DataObject>(o))
        return ImageData(d->bytes);
    fail(QStringLiteral("an image was expected, found an object of class %1").arg(classOf(o)));
    return ImageData();
}

NumberArray Unarchiver::decodeNumberArray()
{
    NumberArray out;
    if (!expectType("@")) return out;
    if (!readNumberArrayValue(out))
        out.clear();
    return out;
}

QByteArray Unarchiver::decodeBytes()
{
    if (!expectType("+")) return {};
    return readBytesValue();
}

QByteArray Unarchiver::decodeArrayOfChars()
{
    const unsigned char* at = m_pos;
    const std::string_view t = readTypeString();
    if (m_failed) return {};
    if (t.size() < 4 || t.front() != '[' || t.substr(t.size() - 2) != "c]") {
        m_pos = at;
        fail(QStringLiteral("an array of bytes was expected, found type %1").arg(quoted(t)));
        return {};
    }
    qint64 n = 0;
    for (size_t i = 1; i + 2 < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9' || n > (qint64(1) << 40)) {
            fail(QStringLiteral("a malformed type %1").arg(quoted(t)));
            return {};
        }
        n = n * 10 + (t[i] - '0');
    }
    if (!need(n)) return {};
    QByteArray b(reinterpret_cast<const char*>(m_pos), qsizetype(n));
    m_pos += n;
    return b;
}

QByteArray Unarchiver::decodeDataObject()
{
    const qint32 len = decodeInt();
    if (m_failed) return {};
    if (len < 0 || len > m_end - m_pos) {
        fail(QStringLiteral("data of %1 bytes, more than the data left").arg(len));
        return {};
    }
    QByteArray b = decodeArrayOfChars();
    if (!m_failed && b.size() != len) {
        fail(QStringLiteral("data of %1 bytes holds %2").arg(len).arg(b.size()));
        return {};
    }
    return b;
}

ArchivedGroup Unarchiver::decodeGroup()
{
    ArchivedGroup g;
    const std::string_view t = readTypeString();
    if (m_failed) return g;
    g.type = QByteArray(t.data(), qsizetype(t.size()));
    readGroupValues(g);
    return g;
}

ObjectPtr Unarchiver::unarchiveObjectWithData(const QByteArray& data, const ClassSet& allowed, QString* error,
                                              QStringList* warnings)
{
    try {
        return unarchiveRoot(data, allowed, error, warnings);
    } catch (const std::exception& e) { // out of memory, mostly: an error like any other
        if (error)
            *error = QStringLiteral("the archive could not be read (%1)").arg(QString::fromLocal8Bit(e.what()));
        return nullptr;
    }
}

ObjectPtr Unarchiver::unarchiveRoot(const QByteArray& data, const ClassSet& allowed, QString* error,
                                    QStringList* warnings)
{
    Unarchiver u(data, allowed);
    ObjectPtr root;
    if (!u.failed()) {
        // The first streamer version wrote the root object without its "@" type.
        const bool bare = u.m_streamerVersion == 3
            && !(u.m_end - u.m_pos >= 3 && u.m_pos[0] == kNew && u.m_pos[1] == 1 && u.m_pos[2] == '@');
        root = bare ? u.readObjectValue() : u.decodeObject();
        if (!u.failed() && !u.atEnd())
            u.fail(QStringLiteral("unexpected data after the archived object"));
        if (!u.failed() && !root)
            u.fail(QStringLiteral("the archive holds no object"));
    }
    if (warnings)
        *warnings = u.warnings();
    if (u.failed()) {
        if (error)
            *error = u.errorString();
        return nullptr;
    }
    return root;
}

} // namespace tav
