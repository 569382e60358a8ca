#pragma once
// Reads the classic non-keyed typed-stream archive: little- and big-endian streams, streamer
// versions 3 and 4. Hardened for outside input: only the classes of the given ClassSet are
// made (others are an error naming the class), every count and length is checked against the
// bytes left, every reference against its table, the nesting depth is bounded, and every group's
// type is checked against what the caller asks. Errors never throw: the first one is kept
// (with its byte offset), every later read returns zero/nil, and the caller checks failed().
// An NSImage is skipped with a warning and reads as nil.
//
// A file is read in blocks (the bytes already read are not kept: every table holds what it
// needs in its own form), so opening a large logbook takes little more memory than its records.
#include "platform/archive/ArchiveValues.h"
#include "platform/archive/Foundation.h"
#include "platform/archive/Object.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

class QIODevice;

namespace tav {

class Unarchiver {
public:
    static constexpr qsizetype kBlockSize = 1 << 20;

    Unarchiver(const QByteArray& data, ClassSet allowed);
    // Reads `device` from its current position to its end, `blockSize` bytes at a time (more
    // when one value is longer). The device must stay open while reading.
    Unarchiver(QIODevice& device, ClassSet allowed, qsizetype blockSize = kBlockSize);
    ~Unarchiver();
    Unarchiver(const Unarchiver&) = delete;
    Unarchiver& operator=(const Unarchiver&) = delete;

    // The root object of `data` (what Foundation's unarchiveObjectWithData: gives), or nullptr
    // with `error` set: what is wrong in plain words, then on a second line errorString().
    // A stream with bytes after the root is an error too. `skippedImages`: how many images of
    // the other platform were left out.
    static ObjectPtr unarchiveObjectWithData(const QByteArray& data, const ClassSet& allowed,
                                             QString* error, QStringList* warnings = nullptr,
                                             int* skippedImages = nullptr);
    // The same, read from `device` in blocks: the same object, or the same error.
    static ObjectPtr unarchiveObjectFromDevice(QIODevice& device, const ClassSet& allowed, QString* error,
                                               QStringList* warnings = nullptr, int* skippedImages = nullptr,
                                               qsizetype blockSize = kBlockSize);

    // What is wrong with the file, as a user can act on it.
    enum class Fault { None, Empty, CutOff, TooDeep, Newer, Damaged };
    bool failed() const { return m_failed; }
    Fault fault() const { return m_fault; }
    QString errorString() const;         // "<what> (at byte N)"; empty when none
    qint64 errorOffset() const { return m_errorOffset; }
    QStringList warnings() const { return m_warnings; }
    int skippedImages() const { return m_skippedImages; }
    // Records an error at the current position (first error wins). For readers of records.
    void fail(const QString& what, Fault fault = Fault::Damaged);
    // Puts `context` before the kept error ("context: what"), to say where it happened.
    void explainFailure(const QString& context);
    // The plain words of a fault (the application's name where it helps).
    static QString faultText(Fault fault);
    void warn(const QString& what);
    bool atEnd() const { return offset() >= m_size; }
    qint64 bytesLeft() const { return m_size - offset(); }
    qint64 offset() const { return m_base + (m_pos - m_begin); }
    bool isBigEndian() const { return m_bigEndian; }
    int streamerVersion() const { return m_streamerVersion; }
    int systemVersion() const { return m_systemVersion; }

    // The coder calls.
    ObjectPtr decodeObject();            // group "@"
    // Reads one group of exactly `type` into `address` (the C type of the letter, as in
    // Archiver::encodeValueOfObjCType). false (and an error) on a mismatch or bad data.
    bool decodeValueOfObjCType(const char* type, void* address);
    // The version stored with the class's first occurrence, -1 when the class was not seen.
    int versionForClassName(QByteArrayView className) const;

    // Typed shorthands (zero / nil after an error).
    qint32 decodeInt();                  // "i"
    float decodeFloat();                 // "f"
    double decodeDouble();               // "d"
    qint64 decodeInt64();                // "q"
    qint8 decodeChar();                  // "c" (also accepts "B")
    QString decodeString(bool* isMutable = nullptr); // NSString / NSMutableString; nil -> null QString
    Date decodeDate();                   // NSDate; nil -> nil date
    QByteArray decodeData(bool* isMutable = nullptr); // NSData / NSMutableData; nil -> null
    ImageData decodeImage();             // NSData of image bytes; NSImage skipped (warning) -> none
    NumberArray decodeNumberArray();     // NSArray/NSMutableArray of NSNumber; nil -> empty

    // Lower level groups.
    QByteArray decodeBytes();            // "+"
    QByteArray decodeArrayOfChars();     // "[Nc]" (any N)
    QByteArray decodeDataObject();       // "i" length then "[Nc]"
    QString decodeStringBytes();         // a string object's "+" group as its text (null only on an error)
    ArchivedGroup decodeGroup();         // any group, read generically

    // Pieces used by the Foundation classes (values inside a group, after its type string).
    std::string_view readTypeString();   // a group's type (a shared string)
    bool expectType(std::string_view wanted); // reads a group's type; an error when it differs
    qint64 readInteger();
    qint8 readChar();                    // one raw byte (c, C, B)
    float readFloatValue();
    double readDoubleValue();
    QByteArray readCString(bool* isNull = nullptr);
    QByteArray readBytesValue();         // a "+" value: length, then the bytes
    ObjectPtr readObjectValue();         // an "@" value
    void readGroupValues(ArchivedGroup& group); // every value of group.type
    bool readNumberValue(char& objCType, quint64& bits); // an NSNumber's groups
    bool peekEndOfObject();              // the next byte is the end-of-object mark
    QByteArrayView currentClassName() const; // of the object being read
    std::vector<std::pair<QByteArray, int>> currentClassChain() const; // names and versions

private:
    // The object table: one entry per label, except that the numbers of a series that follow one
    // another take one entry for all of them (their values are in the series itself, where a
    // later reference finds them: references may name any earlier object).
    struct Entry {
        quint32 label; // the first label it stands for
        quint32 index; // into m_objects, m_classEntries, m_strings, m_numberArrays, m_stringValues
        quint32 first; // a run of numbers: the position of its first number in its series
        quint32 count; // the labels it stands for
        quint8 kind;
    };
    struct ClassEntry {
        std::string_view name;
        int version;
        int superclass; // index in m_classEntries, -1 for the root
    };

    // Bytes, shared strings, classes and objects (Unarchiver.cpp).
    static ObjectPtr unarchiveRoot(Unarchiver& u, QString* error, QStringList* warnings, int* skippedImages);
    void start();
    bool readHeader();
    int readClassChain();
    // A string object read as its text alone, when the caller asks for a string.
    struct DirectString {
        QString text;
        bool isMutable = false;
        bool read = false;
    };
    // `direct`: a string object is read into it instead of being made.
    ObjectPtr readNewObject(size_t entryIndex, DirectString* direct = nullptr);
    ObjectPtr materialize(qint64 label);
    void skipObjectContents();
    void expectEndOfObject();
    std::string_view readSharedString(bool* isNil);
    qint64 readIntegerWithHead(signed char head);
    void readElement(const char*& t, const char* end, ArchivedGroup& group, int depth);
    void readRaw(QByteArray& out, qint64 n); // n bytes, known to be left
    qint64 readBytesLength();                // of a "+" value, checked against the bytes left
    // Whether n more bytes are there (read in when needed); an error when they are not.
    bool need(qint64 n)
    {
        if (n >= 0 && n <= m_end - m_pos)
            return true;
        return fill(n, true);
    }
    // Whether n more bytes can be looked at, without an error when they cannot.
    bool ensure(qint64 n) { return n <= m_end - m_pos || fill(n, false); }
    bool fill(qint64 n, bool required);
    void failAt(qint64 offset, const QString& what, Fault fault = Fault::Damaged);
    void truncated();
    quint16 read16();
    quint32 read32();
    quint64 read64();
    QString className(int classIndex) const;
    const ClassInfo* allowedClass(int classIndex);
    // The entry of `label`, null when no such label was read.
    Entry* entryOfLabel(qint64 label);
    size_t newEntry(quint8 kind, quint32 index);

    // Numbers and series (UnarchiverSeries.cpp).
    bool readNumberType(char& objCType); // an NSNumber's "*" group and its value's type group
    bool readNumberScalar(char objCType, quint64& bits);
    bool readNumberElement();
    bool readKnownNumber();
    bool readNumberArrayValue(NumberArray& out);
    void appendSeriesNumber(quint64 bits, char type, bool newLabel);

    QByteArray m_data;           // the whole archive, or the block being read
    QIODevice* m_device = nullptr;
    qsizetype m_blockSize = kBlockSize;
    qint64 m_size = 0;            // of the whole archive
    qint64 m_base = 0;            // the archive offset of m_begin
    quint32 m_fills = 0;          // blocks read in so far
    const unsigned char* m_begin = nullptr;
    const unsigned char* m_pos = nullptr;
    const unsigned char* m_end = nullptr;
    ClassSet m_allowed;
    bool m_bigEndian = false;
    int m_streamerVersion = 4;
    int m_systemVersion = 0;
    bool m_failed = false;
    Fault m_fault = Fault::None;
    QString m_error;
    qint64 m_errorOffset = -1;
    QStringList m_warnings;
    int m_skippedImages = 0;
    int m_depth = 0;
    int m_skipping = 0;
    int m_numberClass = -1;        // class entry known to be NSNumber
    int m_currentClass = -1;
    size_t m_lastString = 0;       // index of the shared string read last
    std::deque<std::string> m_stringTexts; // the shared strings' own copies
    std::vector<std::string_view> m_strings;
    quint32 m_labels = 0;          // object-table labels given so far
    std::vector<Entry> m_entries;
    std::vector<ClassEntry> m_classEntries;
    std::vector<const ClassInfo*> m_classInfos; // per class entry, resolved lazily
    std::vector<ObjectPtr> m_objects;
    std::vector<DirectString> m_stringValues; // the strings read straight into their texts
    std::vector<NumberArray> m_numberArrays;
    QHash<quint32, ObjectPtr> m_numberObjects; // numbers of series a reference asked for as objects
    int m_series = -1;             // the series being read (index in m_numberArrays)
    // The bytes after the new-object mark of an NSNumber, up to its value, once they hold only
    // references (class, "*" type, C string, value type): later numbers that start with the
    // same bytes mean the same and are read without walking them again.
    struct NumberPrefix {
        unsigned char length = 0;
        char type = 0;
        unsigned char bytes[24];
    };
    NumberPrefix m_numberPrefixes[4];
    int m_numberPrefixCount = 0;
    int m_atLabel = -1;             // the one-byte reference to the "@" type, once seen
};

} // namespace tav
