// Numbers and series of numbers. A logbook is mostly its dives' profile series: arrays of
// NSNumber written one object each. They are read straight into their NumberArray without making
// objects, with a fast path for the elements that repeat the bytes of an earlier one, and the
// numbers that follow one another in a series share one entry of the object table.
#include "platform/archive/UnarchiverInternal.h"
#include <QtEndian>
#include <cstring>

namespace tav {

using namespace stream;

// Gives the number as the 64 raw bits that a NumberArray stores. Floats are widened to double
// first; signed types are sign-extended, `C` and `B` are not: the byte 0xFF is -1 as `c` and 255
// as `C`.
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

// Adds a number to the series being read, so m_series must be a valid index. `newLabel` is true
// for a new object that still needs its label, false for a repeated one or one whose label is
// already taken.
void Unarchiver::appendSeriesNumber(quint64 bits, char type, bool newLabel)
{
    NumberArray& series = m_numberArrays[size_t(m_series)];
    const quint32 position = quint32(series.size());
    series.appendRaw(bits, type);
    if (!newLabel)
        return;
    if (!m_entries.empty()) {
        Entry& last = m_entries.back();
        // The run grows only while labels and positions both continue without a gap. A run with
        // label 10, first 0 and count 3 covers labels 10 to 12 and positions 0 to 2, so it takes
        // the next number if m_labels is 13 and the position is 3. A reference in between adds a
        // position but no label, and the next new number starts another run.
        if (last.kind == NumberRun && last.index == quint32(m_series) && last.label + last.count == m_labels
            && last.first + last.count == position) {
            ++last.count;
            ++m_labels;
            return;
        }
    }
    m_entries.push_back({m_labels++, quint32(m_series), position, 1, NumberRun});
}

// A number is written as a "*" group that names its type, then a group of that very type. The
// second type string is consumed here too, which leaves the stream exactly at the value; the
// stored prefixes rely on that.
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

// Reads one element whose "@" is already consumed: a new number, or a reference to an earlier one.
// On success exactly one number has been added to the series.
bool Unarchiver::readNumberElement()
{
    if (!need(1)) return false;
    const unsigned char head = *m_pos++;
    if (head == kNew) {
        for (int p = 0; p < m_numberPrefixCount; ++p) {
            const NumberPrefix& prefix = m_numberPrefixes[p];
            // One byte more than the prefix is asked for, so that the start of the value is there
            // too.
            if (!ensure(prefix.length + 1) || m_pos[0] != prefix.bytes[0])
                continue;
            int k = 1;
            while (k < prefix.length && m_pos[k] == prefix.bytes[k])
                ++k;
            if (k == prefix.length) {
                m_pos += prefix.length;
                quint64 bits = 0;
                if (!readNumberScalar(prefix.type, bits))
                    return false;
                if (!ensure(1) || *m_pos != kEnd) {
                    // need() reports the end of the data itself; the message is for a byte that is
                    // there but is not the end mark.
                    if (need(1))
                        fail(QStringLiteral("an object of class NSNumber holds more than it should"));
                    return false;
                }
                ++m_pos;
                appendSeriesNumber(bits, prefix.type, true);
                return true;
            }
        }
        // The bytes up to the value become a prefix when they are still in the block then.
        ensure(sizeof m_numberPrefixes[0].bytes);
        // Counted from behind the new-object mark, which is also where the comparison with a
        // prefix begins.
        const qint64 start = offset();
        const quint32 fillsBefore = m_fills;
        const size_t stringsBefore = m_strings.size();
        const quint32 label = m_labels;
        // The object takes its label before anything inside it can take one, so the entry is made
        // before the class is read.
        const size_t entry = newEntry(Busy, 0);
        const int c = readClassChain();
        if (m_failed) return false;
        // Once a class has been accepted, its index is remembered, and the name and permission
        // checks are skipped for the numbers that follow.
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
        qint64 valueStart = 0;
        quint32 fillsAtValue = 0;
        if (readNumberType(type)) {
            valueStart = offset();
            fillsAtValue = m_fills;
            readNumberScalar(type, bits);
        }
        expectEndOfObject();
        m_currentClass = savedClass;
        if (m_failed) return false;
        const qint64 length = valueStart - start;
        const bool alone = m_labels == label + 1 && m_entries.size() == entry + 1;
        // A prefix may stand in for parsing only if parsing it again would change nothing: it
        // added no string and no other label. Its bytes must also still lie in the block, without
        // a refill since `start`. Version 3 is left out, as it has an extra integer between class
        // and value.
        if (m_streamerVersion == 4 && alone && m_strings.size() == stringsBefore && m_numberPrefixCount < 4
            && length <= qint64(sizeof m_numberPrefixes[0].bytes) && fillsAtValue == fillsBefore && start >= m_base) {
            NumberPrefix& prefix = m_numberPrefixes[m_numberPrefixCount++];
            prefix.length = uchar(length);
            prefix.type = type;
            // m_base is the stream offset of m_begin, so the difference is the index of the prefix
            // in the block.
            std::memcpy(prefix.bytes, m_begin + (start - m_base), size_t(length));
        }
        if (alone) {
            // No other label was taken meanwhile: the number joins the series' run.
            m_entries.pop_back();
            // Gives the label back for appendSeriesNumber to take again: for label 20, m_labels
            // goes from 21 to 20 and back to 21.
            --m_labels;
            appendSeriesNumber(bits, type, true);
            return true;
        }
        const quint32 position = quint32(m_numberArrays[size_t(m_series)].size());
        // Later labels exist already, so the entry stays where it is and becomes a run of one. Its
        // label is counted, hence `false` in the next call.
        m_entries[entry] = {label, quint32(m_series), position, 1, NumberRun};
        appendSeriesNumber(bits, type, false);
        return true;
    }
    if (head == kNil) {
        fail(QStringLiteral("a series holds nil"));
        return false;
    }
    // References count from kFirstLabel: the byte 0x92 is -110 and means object 0, 0x95 is -107
    // and means object 3.
    const qint64 index = readIntegerWithHead(static_cast<signed char>(head)) - kFirstLabel;
    if (m_failed) return false;
    const Entry* e = entryOfLabel(index);
    if (!e) {
        fail(QStringLiteral("a reference to object #%1, but only %2 objects were read").arg(index).arg(m_labels));
        return false;
    }
    if (e->kind == NumberRun) {
        const NumberArray& series = m_numberArrays[e->index];
        // The distance from the run's first label is also the distance from its first position: in
        // a run with label 10 and first 0, index 12 is the number at position 2.
        const qsizetype k = qsizetype(e->first + (quint32(index) - e->label));
        appendSeriesNumber(series.rawBits(k), series.typeAt(k), false);
        return true;
    }
    // The label belongs to something other than a run, so its object is needed to get at the
    // number.
    const ObjectPtr o = materialize(index);
    if (auto n = objectAs<NumberObject>(o)) {
        appendSeriesNumber(n->isFloating() ? bitsOfDouble(n->real) : quint64(n->integer), n->objCType, false);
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
    // One check covers the longest element, so the code below reads without further ones: 2 bytes
    // for "@" and the new-object mark, up to 24 of prefix, and 10 for the real mark, 8 bytes of
    // value and the end mark.
    if (m_atLabel < 0 || !ensure(2 + 24 + 10))
        return false;
    // m_pos stays put until the whole element has matched, so after `false` the general path
    // starts again at the same byte.
    const unsigned char* p = m_pos;
    if (p[0] != m_atLabel || p[1] != kNew)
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
        quint64 bits;
        const unsigned char head = *v;
        // Such a byte is itself the value, read as signed: 0x05 is 5 and 0xFF is -1. The bytes
        // from 0x81 to 0x91 are kept out as marks.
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
                // A real may be stored as a small integer, so the byte 5 in a `d` number is 5.0.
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
        appendSeriesNumber(bits, prefix.type, true);
        return true;
    }
    return false;
}

// Reads the array after its "@": nil gives an empty series and true, a new array is read directly,
// and a reference goes through its object.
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
        if (!o)
            return true; // a reference to an object left out (an image of the other platform): nil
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
    const size_t entry = newEntry(Busy, 0);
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
        // An element takes at least two bytes, one for "@" and one for its value, so 100 bytes
        // left allow 50 elements at most. The check comes before the count is used to reserve
        // memory.
        if (count < 0 || count > bytesLeft() / 2) {
            if (!m_failed)
                fail(QStringLiteral("an array of %1 elements, more than the data left can hold").arg(count),
                     Fault::CutOff);
        } else {
            // From here on appendSeriesNumber writes to this new array. It is known by its index,
            // which stays valid when m_numberArrays grows.
            m_series = int(m_numberArrays.size());
            m_numberArrays.emplace_back();
            m_numberArrays.back().reserve(qsizetype(count));
            for (qint64 i = 0; i < count && !m_failed; ++i) {
                if (readKnownNumber())
                    continue;
                // Each element is its own "@" group.
                if (!need(1)) break;
                const unsigned char th = *m_pos;
                // A one-byte string reference, numbered like the object references. If it stands
                // for "@", the byte is remembered, and from the next element on readKnownNumber
                // can compare it directly.
                if (th >= 0x92 || th < 0x80) {
                    const qint64 si = qint64(static_cast<signed char>(th)) - kFirstLabel;
                    if (si >= 0 && si < qint64(m_strings.size()) && m_strings[size_t(si)] == "@") {
                        m_atLabel = th;
                        ++m_pos;
                        readNumberElement();
                        continue;
                    }
                }
                // Other spellings of the type, such as the string written out in full, end up
                // here.
                if (expectType("@"))
                    readNumberElement();
            }
        }
    }
    expectEndOfObject();
    --m_depth;
    m_currentClass = savedClass;
    const int series = std::exchange(m_series, -1);
    if (m_failed) return false;
    // The entry was Busy while the elements were read; now a later reference to this label can
    // find the series.
    m_entries[entry].kind = NumbersEntry;
    m_entries[entry].index = quint32(series);
    // The array also stays in m_numberArrays, because the runs in the object table refer to it by
    // index.
    out = m_numberArrays[size_t(series)];
    return true;
}

} // namespace tav
