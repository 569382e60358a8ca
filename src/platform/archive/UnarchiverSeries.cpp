// Numbers and series of numbers. A logbook is mostly its dives' profile series: arrays of
// NSNumber written one object each. They are read into NumberArray without making objects, with
// a fast path for the elements that repeat the bytes of an earlier one.
#include "platform/archive/UnarchiverInternal.h"
#include <QtEndian>
#include <cstring>

namespace tav {

using namespace stream;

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

bool Unarchiver::readNumberType(char& objCType)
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
    return expectType(std::string_view(type.constData(), 1));
}

bool Unarchiver::readNumberValue(char& objCType, quint64& bits)
{
    return readNumberType(objCType) && readNumberScalar(objCType, bits);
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
        if (readNumberType(type)) {
            valueStart = m_pos;
            readNumberScalar(type, bits);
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
        fail(QStringLiteral("objects are nested too deeply"), Fault::TooDeep);
        return false;
    }
    const int savedClass = m_currentClass;
    m_currentClass = c;
    ++m_depth;
    if (expectType("i")) {
        const qint64 count = readInteger();
        if (count < 0 || count > (m_end - m_pos) / 2) {
            if (!m_failed)
                fail(QStringLiteral("an array of %1 elements, more than the data left can hold").arg(count),
                     Fault::CutOff);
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

} // namespace tav
