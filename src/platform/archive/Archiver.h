#pragma once
// Writes the classic non-keyed typed-stream archive, byte for byte as Foundation's archiver
// does: little-endian header "streamtyped", streamer version 4, system version 1000; compact
// integers, floats and doubles written as integers when integral; one shared-string table and
// one object table; objects by identity, so the same object written twice becomes a
// back-reference; values of record fields (texts, dates, data, series) are new objects each.
#include "platform/archive/ArchiveValues.h"
#include "platform/archive/Object.h"
#include <QHash>
#include <QString>
#include <cstring>
#include <string>
#include <unordered_map>

namespace tav {

struct ArchivedValue;
struct ArchivedGroup;

class Archiver {
public:
    Archiver(); // writes the header
    ~Archiver();
    Archiver(const Archiver&) = delete;
    Archiver& operator=(const Archiver&) = delete;

    // The archive of one root object (what Foundation's archivedDataWithRootObject: gives).
    static QByteArray archivedDataWithRootObject(const ObjectPtr& root);
    QByteArray data() const;
    QByteArray takeData(); // the bytes, leaving the archiver empty

    // The coder calls.
    void encodeObject(const ObjectPtr& object);      // group "@"; nullptr is nil
    void encodeObject(const Object* object);
    // One group of `type` holding one value at `address`. Supported types: c C s S i I l L q Q
    // f d B (scalars of their C size), * (const char* C string), @ (const ObjectPtr*).
    // Consecutive calls are never merged (as Foundation does). Compound types: encodeGroup.
    void encodeValueOfObjCType(const char* type, const void* address);

    // Typed shorthands of encodeValueOfObjCType.
    void encodeInt(qint32 v);          // "i"
    void encodeFloat(float v);         // "f"
    void encodeDouble(double v);       // "d"
    void encodeInt64(qint64 v);        // "q"
    void encodeChar(qint8 v);          // "c"
    // Value fields written as new objects (nil when null/empty as said).
    void encodeString(const QString& s, bool mutableString = false); // null QString -> nil
    void encodeDate(const Date& d);                                   // nil date -> nil
    void encodeData(const QByteArray& bytes, bool mutableData = false); // null -> nil
    void encodeImage(const ImageData& image);                         // no image -> nil; else NSData of PNG
    void encodeNumberArray(const NumberArray& numbers);                // an NSMutableArray of NSNumber

    // Lower level groups.
    void encodeBytes(const char* bytes, qsizetype length);            // "+"
    void encodeArrayOfChars(const char* bytes, qsizetype count);      // "[Nc]"
    void encodeDataObject(const QByteArray& bytes);                   // "i" length, "[Nc]" bytes
    void encodeGroup(const ArchivedGroup& group);                     // a generic group

    // Pieces used by the Foundation classes (no group header of their own).
    void writeSharedString(QByteArrayView s);
    void writeInteger(qint64 v);
    void writeCString(const QByteArray& text); // null -> nil

    void writeGroupValues(const ArchivedGroup& group); // the values only, no type string
    void writeNumberValue(quint64 bits, char objCType); // an NSNumber's groups (NumberArray storage)

private:
    void writeObjectBody(const Object* object);
    void writeClassChain(const ClassInfo& info);
    void writeNewObjectHeader(const ClassInfo& info, int& cachedClassLabel);
    void writeFloat(float v);
    template <class T> void writeReal(T v);
    void writeDouble(double v);
    void writeTypeString(char c);
    void writeScalar(const char*& type, const void* address);
    void writeElement(const char*& t, const char* end, const ArchivedValue*& v, const ArchivedValue* vend);
    void writeNumberScalar(quint64 bits, char objCType);
    void ensure(size_t n)
    {
        if (size_t(m_limit - m_cur) < n)
            grow(n);
    }
    void grow(size_t n);
    void writeRaw(const void* p, size_t n)
    {
        ensure(n);
        std::memcpy(m_cur, p, n);
        m_cur += n;
    }
    void writeByte(char c)
    {
        ensure(1);
        *m_cur++ = c;
    }
    size_t used() const { return size_t(m_cur - m_buf.constData()); }

    QByteArray m_buf;             // written bytes, then spare room up to m_limit
    char* m_cur = nullptr;
    char* m_limit = nullptr;
    // The bytes that start an NSNumber of a given objCType once every label it uses is known
    // (the "@" type, the class, the "*" type, the C string, the value's type).
    struct NumberPrefix {
        unsigned char length = 0;
        unsigned char seen = 0;
        char bytes[40];
    };
    NumberPrefix m_numberPrefix[256];
    int m_nextString = 0;         // next shared-string index
    int m_nextObject = 0;         // next object-table index
    int m_oneCharLabel[256];      // one-letter shared strings (types) by letter, -1 = not yet
    int m_oneCharCString[256];    // one-letter C strings (objCTypes), -1 = not yet
    QHash<QByteArray, int> m_strings;
    QHash<QByteArray, int> m_classes;   // by class name
    QHash<QByteArray, int> m_cstrings;  // C strings by content
    std::unordered_map<const Object*, int> m_objects;
    int m_numberClassLabel = -1;
    int m_mutableArrayClassLabel = -1;
};

} // namespace tav
