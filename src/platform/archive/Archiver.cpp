/*
 * Writes an object graph as a typed byte stream into one growing buffer. Values go out as a type
 * string followed by the data, and strings, classes and objects met again are replaced by a label,
 * which is their number in order of first appearance. Type strings and class names are numbered by
 * one counter; objects, classes and C strings share another. A reader has to count in the same
 * order, so each new item must take its number exactly where it is written, even when nothing will
 * refer back to it. Compound types go through encodeGroup(), which walks the type string and takes
 * its values in turn.
 */
#include "platform/archive/Archiver.h"
#include "platform/archive/Foundation.h"
#include "platform/archive/TypeString.h"
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace tav {

namespace {
// These tags lie below -110 as signed bytes, where writeInteger() puts no one-byte value, so a
// reader can tell a tag from a small number or label.
constexpr char kNew = char(0x84);
constexpr char kNil = char(0x85);
constexpr char kEnd = char(0x86);
constexpr char kReal = char(0x83);
// Added to a label before writing, so label 0 becomes -110 and labels up to 237 fit in one byte.
constexpr int kFirstLabel = -110;
} // namespace

Archiver::Archiver()
{
    // -1 means not written yet; real labels start from 0 or above.
    std::fill(std::begin(m_oneCharLabel), std::end(m_oneCharLabel), -1);
    std::fill(std::begin(m_oneCharCString), std::end(m_oneCharCString), -1);
    grow(4096);
    // The second byte, 0x0b, is the length of the 11 letters after it; with the two leading bytes
    // that makes 13.
    static const char header[] = "\x04\x0bstreamtyped";
    writeRaw(header, 13);
    writeInteger(1000);
}

Archiver::~Archiver() = default;

QByteArray Archiver::archivedDataWithRootObject(const ObjectPtr& root)
{
    Archiver a;
    a.encodeObject(root);
    return a.takeData();
}

QByteArray Archiver::data() const
{
    return QByteArray(m_buf.constData(), qsizetype(used()));
}

// Cuts the spare capacity off, then gives the buffer away without a copy. The label tables are not
// reset, so nothing more should be encoded with this archiver.
QByteArray Archiver::takeData()
{
    m_buf.resize(qsizetype(used()));
    QByteArray out = std::move(m_buf);
    m_buf = QByteArray();
    m_cur = m_limit = nullptr;
    return out;
}

void Archiver::grow(size_t n)
{
    // The used size is read before the resize, which may move the buffer; both pointers are then
    // set again from the new address. The first call, with 4096, gives a capacity of 8192.
    const size_t u = m_buf.isEmpty() ? 0 : used();
    const size_t capacity = std::max<size_t>(size_t(m_buf.size()) * 2, u + n + 4096);
    m_buf.resize(qsizetype(capacity));
    m_cur = m_buf.data() + u;
    m_limit = m_buf.data() + capacity;
}

// Picks the shortest form: 5 is the byte 05, 200 is 81 c8 00, and larger values take a tag with 4
// or 8 bytes, low byte first. Values from -128 to -111 need the three-byte form because their
// single bytes would read as tags.
void Archiver::writeInteger(qint64 v)
{
    if (v >= -110 && v <= 127) {
        writeByte(char(v));
    } else if (v >= -32767 && v <= 32767) {
        char b[3] = {char(0x81)};
        qToLittleEndian<qint16>(qint16(v), b + 1);
        writeRaw(b, 3);
    } else if (v >= INT32_MIN && v <= INT32_MAX) {
        char b[5] = {char(0x82)};
        qToLittleEndian<qint32>(qint32(v), b + 1);
        writeRaw(b, 5);
    } else {
        char b[9] = {char(0x87)};
        qToLittleEndian<qint64>(v, b + 1);
        writeRaw(b, 9);
    }
}

template <class T> void Archiver::writeReal(T v)
{
    using Bits = std::conditional_t<sizeof(T) == 4, quint32, quint64>;
    char b[1 + sizeof(T)] = {kReal};
    Bits bits;
    std::memcpy(&bits, &v, sizeof(T));
    qToLittleEndian<Bits>(bits, b + 1);
    writeRaw(b, sizeof b);
}

void Archiver::writeFloat(float v)
{
    // Integral values travel as integers (the test Foundation's archiver makes).
    if (std::fabs(v) <= 2147483520.0f && float(int(v)) == v) {
        writeInteger(int(v));
        return;
    }
    writeReal(v);
}

// 2147483520 is the largest float below 2^31, so the casts to int stay in range. 16777217 becomes
// 16777216 as a float, fails the comparison and is written as a real. NaN fails the first test and
// is written as a real too.
void Archiver::writeDouble(double v)
{
    // The archiver's test goes through float: an integral double that a float cannot hold
    // exactly is written in full.
    if (std::fabs(v) <= 2147483520.0) {
        const float f = float(v);
        const int i = int(f);
        if (double(i) == v) {
            writeInteger(i);
            return;
        }
    }
    writeReal(v);
}

// The first use writes the new tag, the length and the bytes; later uses write only the label.
// One-letter strings, the usual type strings, are looked up in an array instead of the hash.
void Archiver::writeSharedString(QByteArrayView s)
{
    if (s.size() == 1) {
        const unsigned char c = uchar(s.at(0));
        if (m_oneCharLabel[c] >= 0) {
            writeInteger(m_oneCharLabel[c] + kFirstLabel);
            return;
        }
        m_oneCharLabel[c] = m_nextString++;
    } else {
        const QByteArray key = s.toByteArray();
        auto it = m_strings.constFind(key);
        if (it != m_strings.constEnd()) {
            writeInteger(it.value() + kFirstLabel);
            return;
        }
        m_strings.insert(key, m_nextString++);
    }
    writeByte(kNew);
    writeInteger(s.size());
    writeRaw(s.data(), size_t(s.size()));
}

void Archiver::writeTypeString(char c)
{
    const int label = m_oneCharLabel[uchar(c)];
    // A label of at most 237 fits in one byte and is written directly; the slower path handles a
    // first use and longer labels.
    if (label >= 0 && label + kFirstLabel <= 127) {
        writeByte(char(label + kFirstLabel));
        return;
    }
    writeSharedString(QByteArrayView(&c, 1));
}

// A C string has two identities: an object label for itself and a string label for its characters.
// A first "d" therefore takes an object label, yet its text can be just a label if 'd' was already
// used as a type string. Null is nil, while an empty string is written.
void Archiver::writeCString(const QByteArray& text)
{
    if (text.isNull()) {
        writeByte(kNil);
        return;
    }
    if (text.size() == 1) {
        int& label = m_oneCharCString[uchar(text.at(0))];
        if (label >= 0) {
            writeInteger(label + kFirstLabel);
            return;
        }
        label = m_nextObject++;
    } else {
        auto it = m_cstrings.constFind(text);
        if (it != m_cstrings.constEnd()) {
            writeInteger(it.value() + kFirstLabel);
            return;
        }
        m_cstrings.insert(text, m_nextObject++);
    }
    writeByte(kNew);
    writeSharedString(text);
}

void Archiver::writeClassChain(const ClassInfo& info)
{
    // Goes from the class up to its root, writing name and version, and stops at the first class
    // already in the stream with that class's label. Only a chain that reaches the root ends with
    // nil.
    for (const ClassInfo* c = &info; c; c = c->superclass) {
        auto it = m_classes.constFind(c->name);
        if (it != m_classes.constEnd()) {
            writeInteger(it.value() + kFirstLabel);
            return;
        }
        writeByte(kNew);
        m_classes.insert(c->name, m_nextObject++);
        writeSharedString(c->name);
        writeInteger(c->version);
    }
    writeByte(kNil);
}

void Archiver::encodeObject(const ObjectPtr& object)
{
    encodeObject(object.get());
}

void Archiver::encodeObject(const Object* object)
{
    writeTypeString('@');
    writeObjectBody(object);
}

void Archiver::writeObjectBody(const Object* object)
{
    if (!object) {
        writeByte(kNil);
        return;
    }
    // The object is entered before its contents are encoded, so a cycle back to it writes a label
    // instead of recursing forever. Identity is the address, so objects must stay alive until the
    // archive is complete.
    auto [it, isNew] = m_objects.try_emplace(object, m_nextObject);
    if (!isNew) {
        writeInteger(it->second + kFirstLabel);
        return;
    }
    ++m_nextObject;
    writeByte(kNew);
    writeClassChain(object->archivedClass());
    object->encodeWithCoder(*this);
    writeByte(kEnd);
}

void Archiver::writeNewObjectHeader(const ClassInfo& info, int& cachedLabel)
{
    // The object takes its number but is not entered in m_objects, since nothing refers back to
    // it. The number must be taken before the class chain, whose classes take the next ones.
    ++m_nextObject;
    writeByte(kNew);
    if (cachedLabel >= 0) {
        writeInteger(cachedLabel + kFirstLabel);
        return;
    }
    writeClassChain(info);
    cachedLabel = m_classes.value(info.name, -1);
}

// The letter is written twice, as a C string that is part of the number's data and as the type
// string of the value after it.
void Archiver::writeNumberValue(quint64 bits, char objCType)
{
    writeTypeString('*');
    writeCString(QByteArray(1, objCType));
    writeTypeString(objCType);
    writeNumberScalar(bits, objCType);
}

void Archiver::writeNumberScalar(quint64 bits, char objCType)
{
    switch (objCType) {
    case 'c': case 'C': case 'B':
        // A char is one raw byte, not an integer form: -120 is the byte 88, where writeInteger()
        // would need three.
        writeByte(char(bits));
        break;
    case 'f': {
        double d;
        std::memcpy(&d, &bits, 8);
        writeFloat(float(d));
        break;
    }
    case 'd': {
        double d;
        std::memcpy(&d, &bits, 8);
        writeDouble(d);
        break;
    }
    case 's': case 'S':
        // Unsigned values travel as the signed number with the same bits: 40000 as 'S' is written
        // as -25536.
        writeInteger(objCType == 's' ? qint64(qint16(bits)) : qint64(qint16(quint16(bits))));
        break;
    case 'i': case 'I': case 'l': case 'L':
        writeInteger(qint32(quint32(bits)));
        break;
    default: // q, Q
        writeInteger(qint64(bits));
        break;
    }
}

void Archiver::encodeValueOfObjCType(const char* type, const void* address)
{
    const size_t n = type ? std::strlen(type) : 0;
    if (n != 1) {
        // Compound types go through encodeGroup; keep the stream well formed all the same.
        Q_ASSERT_X(false, "Archiver::encodeValueOfObjCType", "one type letter expected");
        ArchivedGroup g;
        g.type = n ? QByteArray(type) : QByteArray("i");
        encodeGroup(g);
        return;
    }
    writeTypeString(type[0]);
    const char* p = type;
    writeScalar(p, address);
}

// The letter sets the width read from the address: 'l' and 'L' are 32 bits here, whatever the
// platform's long is, and '@' expects an ObjectPtr. The type pointer moves on by one letter.
void Archiver::writeScalar(const char*& type, const void* a)
{
    switch (*type++) {
    case 'c': case 'C': case 'B': writeByte(*static_cast<const char*>(a)); break;
    case 's': writeInteger(*static_cast<const qint16*>(a)); break;
    case 'S': writeInteger(qint16(*static_cast<const quint16*>(a))); break;
    case 'i': case 'l': writeInteger(*static_cast<const qint32*>(a)); break;
    case 'I': case 'L': writeInteger(qint32(*static_cast<const quint32*>(a))); break;
    case 'q': case 'Q': writeInteger(*static_cast<const qint64*>(a)); break;
    case 'f': writeFloat(*static_cast<const float*>(a)); break;
    case 'd': writeDouble(*static_cast<const double*>(a)); break;
    case '*': {
        const char* s = *static_cast<const char* const*>(a);
        writeCString(s ? QByteArray(s) : QByteArray());
        break;
    }
    case '@': writeObjectBody(static_cast<const ObjectPtr*>(a)->get()); break;
    default: writeByte(kNil); break;
    }
}

// The type string tells the reader how to take the bytes after it: 5 as an int and 5.0 as a double
// both end in the byte 05.
void Archiver::encodeInt(qint32 v) { writeTypeString('i'); writeInteger(v); }
void Archiver::encodeFloat(float v) { writeTypeString('f'); writeFloat(v); }
void Archiver::encodeDouble(double v) { writeTypeString('d'); writeDouble(v); }
void Archiver::encodeInt64(qint64 v) { writeTypeString('q'); writeInteger(v); }
void Archiver::encodeChar(qint8 v) { writeTypeString('c'); writeByte(char(v)); }

void Archiver::encodeString(const QString& s, bool mutableString)
{
    writeTypeString('@');
    if (s.isNull()) {
        writeByte(kNil);
        return;
    }
    // Strings are written by value: the number is used up, but an equal string later is written in
    // full again. The length that follows counts UTF-8 bytes, so an accented letter may count as
    // two.
    ++m_nextObject;
    writeByte(kNew);
    writeClassChain(mutableString ? foundation::NSMutableString() : foundation::NSString());
    const QByteArray utf8 = s.toUtf8();
    encodeBytes(utf8.constData(), utf8.size());
    writeByte(kEnd);
}

void Archiver::encodeDate(const Date& d)
{
    writeTypeString('@');
    if (d.isNull()) {
        writeByte(kNil);
        return;
    }
    ++m_nextObject;
    writeByte(kNew);
    writeClassChain(foundation::NSDate());
    // A whole number of seconds takes the integer form: 86400 is written as 82 80 51 01 00.
    encodeDouble(d.timeIntervalSinceReferenceDate());
    writeByte(kEnd);
}

void Archiver::encodeData(const QByteArray& bytes, bool mutableData)
{
    writeTypeString('@');
    // Null bytes become nil; empty but non-null bytes become an object of length 0.
    if (bytes.isNull()) {
        writeByte(kNil);
        return;
    }
    ++m_nextObject;
    writeByte(kNew);
    writeClassChain(mutableData ? foundation::NSMutableData() : foundation::NSData());
    encodeDataObject(bytes);
    writeByte(kEnd);
}

void Archiver::encodeImage(const ImageData& image)
{
    // An image counts as null when its bytes are merely empty, so a null array is passed on to get
    // nil rather than an object of length 0.
    if (image.isNull())
        encodeData(QByteArray());
    else
        encodeData(image.png());
}

void Archiver::encodeNumberArray(const NumberArray& numbers)
{
    writeTypeString('@');
    writeNewObjectHeader(foundation::NSMutableArray(), m_mutableArrayClassLabel);
    const qsizetype n = numbers.size();
    encodeInt(qint32(n));
    for (qsizetype i = 0; i < n; ++i) {
        const char type = numbers.typeAt(i);
        NumberPrefix& prefix = m_numberPrefix[uchar(type)];
        // The copied prefix holds the header of an NSNumber up to its value. Copying it writes no
        // new labels, but the number itself still takes one, so the counter must move or later
        // labels would be off by one.
        if (prefix.length) {
            ensure(prefix.length);
            std::memcpy(m_cur, prefix.bytes, prefix.length);
            m_cur += prefix.length;
            ++m_nextObject;
        } else {
            // The second number of a type refers to labels only: its first bytes serve for the rest.
            const size_t start = used();
            writeTypeString('@');
            writeNewObjectHeader(foundation::NSNumber(), m_numberClassLabel);
            writeTypeString('*');
            writeCString(QByteArray(1, type));
            writeTypeString(type);
            const size_t length = used() - start;
            // The first number of a type may still define classes and strings, so its bytes cannot
            // be repeated. The second consists of tags and labels, six bytes while each label fits
            // in one, and those labels do not change later.
            if (++prefix.seen >= 2 && length <= sizeof prefix.bytes) {
                std::memcpy(prefix.bytes, m_buf.constData() + start, length);
                prefix.length = uchar(length);
            }
        }
        writeNumberScalar(numbers.rawBits(i), type);
        writeByte(kEnd);
    }
    writeByte(kEnd);
}

void Archiver::encodeBytes(const char* bytes, qsizetype length)
{
    writeTypeString('+');
    writeInteger(length);
    writeRaw(bytes, size_t(length));
}

void Archiver::encodeArrayOfChars(const char* bytes, qsizetype count)
{
    // The count is part of the type string, such as "[12c]", so the bytes follow with no length of
    // their own, and another array of 12 bytes reuses the label.
    writeSharedString("[" + QByteArray::number(count) + "c]");
    writeRaw(bytes, size_t(count));
}

void Archiver::encodeDataObject(const QByteArray& bytes)
{
    encodeInt(qint32(bytes.size()));
    encodeArrayOfChars(bytes.constData(), bytes.size());
}

// Generic groups: walk the type string, one value per leaf.
void Archiver::writeElement(const char*& t, const char* end, const ArchivedValue*& v, const ArchivedValue* vend)
{
    if (t >= end)
        return;
    const char c = *t++;
    // When the values run out, a default one stands in, so the stream still has data for each
    // remaining leaf of the type.
    auto next = [&]() -> const ArchivedValue* {
        static const ArchivedValue none;
        return v < vend ? v++ : &none;
    };
    switch (c) {
    case 'c': case 'C': case 'B': writeByte(char(next()->integer)); break;
    case 's': case 'S': case 'i': case 'I': case 'l': case 'L': case 'q': case 'Q':
        writeInteger(next()->integer);
        break;
    case 'f': writeFloat(float(next()->real)); break;
    case 'd': writeDouble(next()->real); break;
    case '*': writeCString(next()->bytes); break;
    case '@': writeObjectBody(next()->object.get()); break;
    // These are written as shared strings with a string label only, unlike '*', which also takes
    // an object label.
    case ':': case '%': {
        const ArchivedValue* x = next();
        if (x->bytes.isNull())
            writeByte(kNil);
        else
            writeSharedString(x->bytes);
        break;
    }
    case '+': {
        const ArchivedValue* x = next();
        writeInteger(x->bytes.size());
        writeRaw(x->bytes.constData(), size_t(x->bytes.size()));
        break;
    }
    case '!': break;
    case '{': {
        const char* p = t;
        // Skips the struct's name: "{P=ff}" continues at the first f. With no '=', as in "{ff}",
        // the walk starts right after the brace.
        while (p < end && *p != '=' && *p != '}')
            ++p;
        t = (p < end && *p == '=') ? p + 1 : t;
        while (t < end && *t != '}')
            writeElement(t, end, v, vend);
        if (t < end)
            ++t;
        break;
    }
    case '[': {
        qint64 n = 0;
        while (t < end && *t >= '0' && *t <= '9')
            n = n * 10 + (*t++ - '0');
        // A char array takes a single value holding its bytes, not one value per char. They are
        // written as they are, so their number must match the count in the type.
        if (t + 1 < end && (t[0] == 'c' || t[0] == 'C') && t[1] == ']') {
            const ArchivedValue* x = next();
            writeRaw(x->bytes.constData(), size_t(x->bytes.size()));
            t += 2;
            break;
        }
        const char* elem = t;
        for (qint64 i = 0; i < n; ++i) {
            // Each round goes back to the element's type, so "[3i]" reads the i three times and
            // takes three values.
            t = elem;
            writeElement(t, end, v, vend);
        }
        // With a count of 0 the loop does not move past the element type, so it is skipped here to
        // reach the bracket.
        if (n == 0)
            t = elem, skipTypeElement(t, end);
        if (t < end && *t == ']')
            ++t;
        break;
    }
    default: break;
    }
}

// The whole type string is written once, ahead of the values: "if" is followed by an integer and a
// float with no type strings between them.
void Archiver::encodeGroup(const ArchivedGroup& group)
{
    writeSharedString(group.type);
    writeGroupValues(group);
}

void Archiver::writeGroupValues(const ArchivedGroup& group)
{
    const char* t = group.type.constData();
    const char* end = t + group.type.size();
    const ArchivedValue* v = group.values.data();
    const ArchivedValue* vend = v + group.values.size();
    while (t < end)
        writeElement(t, end, v, vend);
}

} // namespace tav
