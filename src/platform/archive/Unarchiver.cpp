/*
 * Decodes a typed-stream archive into an object graph, from bytes in memory or from a device read
 * through a sliding block. Construction parses the header; the static entries then read one root
 * value and require the data to end there. Object values recurse through the class chain, the
 * object's own initWithCoder() and the end mark. Back references are positions in two tables
 * filled in reading order, one for shared strings and one for objects, classes and C strings, so
 * even unwanted contents must be walked. The first error stops further reading, and callers test
 * for it afterwards.
 */
#include "platform/archive/Unarchiver.h"
#include "platform/archive/TypeString.h"
#include "platform/archive/UnarchiverInternal.h"
#include "platform/text/Strings.h"
#include <QCoreApplication>
#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <exception>

namespace tav {

using namespace stream;

// With no device the whole archive is the block: m_base stays 0, and a request past m_end is also
// past m_size, so fill() refuses it instead of reading more.
Unarchiver::Unarchiver(const QByteArray& data, ClassSet allowed) : m_data(data), m_allowed(std::move(allowed))
{
    m_size = m_data.size();
    m_begin = reinterpret_cast<const unsigned char*>(m_data.constData());
    m_pos = m_begin;
    m_end = m_begin + m_data.size();
    start();
}

// The floor of 16 matters for a zero or negative block size, which would otherwise let fill()
// fetch no more than the few bytes of each request.
Unarchiver::Unarchiver(QIODevice& device, ClassSet allowed, qsizetype blockSize)
    : m_blockSize(std::max<qsizetype>(blockSize, 16)), m_allowed(std::move(allowed))
{
    if (device.isSequential()) {
        // No size to check counts against: read whole.
        m_data = device.readAll();
        m_size = m_data.size();
    } else {
        // The size is counted from the device's current position, so offsets in errors are
        // relative to that point and not to the start of the file. A position past the end gives
        // 0, which readHeader() reports as empty.
        m_device = &device;
        m_size = std::max<qint64>(0, device.size() - device.pos());
    }
    // For a device m_data is still empty here, so the three pointers coincide and the first
    // request brings in the first block.
    m_begin = reinterpret_cast<const unsigned char*>(m_data.constData());
    m_pos = m_begin;
    m_end = m_begin + m_data.size();
    start();
}

Unarchiver::~Unarchiver() = default;

void Unarchiver::start()
{
    // Each label from newEntry() costs at least one byte of the stream, so this limit keeps the
    // 32-bit labels and table positions from wrapping.
    if (m_size > qint64(0xFFFFFFF0u))
        fail(QStringLiteral("the data is too large to be an archive"));
    else
        readHeader();
}

// Reached when the block holds fewer than n unread bytes. Success moves or replaces the block, so
// a pointer taken from m_pos earlier is no longer valid; whatever must outlive the next read has
// to be copied out first. With a block size of 16, 3 bytes unread and n = 8, the 3 are kept and up
// to 13 more are read. `required` decides whether a shortage becomes an error or just false.
bool Unarchiver::fill(qint64 n, bool required)
{
    if (m_failed)
        return false;
    // Taken before the pointers are reset, because offset() is computed from them.
    const qint64 at = offset();
    const qint64 left = m_size - at;
    if (n < 0 || n > left || !m_device) {
        if (required)
            truncated();
        return false;
    }
    // The unread bytes move to the front of the block; the block grows for a longer value.
    const qint64 kept = m_end - m_pos;
    const qint64 capacity = std::max<qint64>(m_blockSize, n);
    // A new buffer cannot overlap the old one, so memcpy will do; within the same buffer the
    // source and target may overlap, which needs memmove. The buffer does not shrink again after a
    // long value.
    if (m_data.size() < capacity) {
        QByteArray bigger(qsizetype(capacity), Qt::Uninitialized);
        std::memcpy(bigger.data(), m_pos, size_t(kept));
        m_data = std::move(bigger);
    } else {
        std::memmove(m_data.data(), m_pos, size_t(kept));
    }
    char* out = m_data.data();
    // Capped by what is left, so a device that grew after its size was measured is not read past
    // that size.
    const qint64 wanted = std::min(capacity, left) - kept;
    qint64 got = 0;
    // A device may hand over fewer bytes than asked, so the loop goes on until the block is full
    // or a read gives nothing or an error.
    while (got < wanted) {
        const qint64 r = m_device->read(out + kept + got, wanted - got);
        if (r <= 0)
            break;
        got += r;
    }
    ++m_fills;
    m_base = at;
    m_begin = reinterpret_cast<const unsigned char*>(out);
    m_pos = m_begin;
    m_end = m_begin + kept + got;
    // Lowering the size makes the later length checks and atEnd() agree with the bytes that really
    // arrived.
    if (got < wanted)
        m_size = at + kept + got; // the file ended before its size said, or could not be read further
    if (m_end - m_pos >= n)
        return true;
    if (required)
        truncated();
    return false;
}

// The caller must have checked n against bytesLeft(), since `out` is sized before anything is
// read. With a block size of 16 and 10 bytes buffered, n = 100 copies the 10 and reads the other
// 90 directly, while n = 20 leaves 10, less than a block, which come through need(). `out` is
// empty after a failure.
void Unarchiver::readRaw(QByteArray& out, qint64 n)
{
    // A long value is read straight into its own bytes, past the block.
    out.resize(qsizetype(n));
    char* to = out.data();
    const qint64 buffered = std::min<qint64>(n, m_end - m_pos);
    std::memcpy(to, m_pos, size_t(buffered));
    m_pos += buffered;
    qint64 done = buffered;
    if (done < n && m_device && n - done >= m_blockSize) {
        // The offset is saved before the block is emptied, then advanced with each read, so
        // offset() stays right and the next request starts a fresh block.
        m_base = offset();
        m_pos = m_end = m_begin;
        while (done < n) {
            const qint64 r = m_device->read(to + done, n - done);
            if (r <= 0)
                break;
            done += r;
            m_base += r;
        }
        if (done < n) {
            m_size = m_base;
            out.clear();
            truncated();
        }
        return;
    }
    if (done < n) {
        if (!need(n - done)) {
            out.clear();
            return;
        }
        std::memcpy(to + done, m_pos, size_t(n - done));
        m_pos += n - done;
    }
}

void Unarchiver::fail(const QString& what, Fault fault)
{
    failAt(offset(), what, fault);
}

// The first error is kept because later ones tend to follow from the zeros returned after it. With
// m_pos at m_end, a request for even one byte goes to fill(), which gives up on m_failed. offset()
// no longer tells where the error was, which is why `at` is stored.
void Unarchiver::failAt(qint64 at, const QString& what, Fault fault)
{
    if (m_failed)
        return;
    m_failed = true;
    m_fault = fault;
    m_errorOffset = at;
    m_error = what;
    m_pos = m_end; // every later read stops at once
}

// Contexts pile up from the inside out: "bad value" explained with "field" and then with "record"
// reads "record: field: bad value". Without an error nothing changes.
void Unarchiver::explainFailure(const QString& context)
{
    if (m_failed)
        m_error = context + QStringLiteral(": ") + m_error;
}

// A repeated text is kept once, so ten skipped images give one warning while m_skippedImages
// counts ten.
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
        fail(QStringLiteral("the archive is truncated"), Fault::CutOff);
}

// The text itself is the lookup key. The application's name replaces %1 after the lookup, so the
// key stays the same whatever the application is called.
QString Unarchiver::faultText(Fault fault)
{
    const QString table = QStringLiteral("Platform");
    const auto text
        = [&table](const char* key) { return localizedString(QString::fromUtf8(key), table, QString::fromUtf8(key)); };
    const QString application = QCoreApplication::applicationName();
    switch (fault) {
    case Fault::None: return QString();
    case Fault::Empty: return text("The file is empty.");
    case Fault::CutOff:
        return text("The file ends before it is complete: it may have been cut short while it was copied or saved.");
    case Fault::TooDeep: return text("The file's contents are nested too deeply to be read.");
    case Fault::Newer: return text("The file was written by a newer version of %1.").arg(application);
    case Fault::Damaged: return text("The file is damaged, or it is not a %1 document.").arg(application);
    }
    return QString();
}

// When the bytes are missing this returns 0 and records the error. The Qt conversions accept an
// unaligned address, which matters because values follow one another without padding.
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

// Expects a version byte, the length 11, eleven signature letters and the system version. The
// spelling of the signature gives the byte order, which must be set before the system version is
// read: after a kInt16 tag, the bytes E8 03 mean 1000 in little-endian order but -6141 in
// big-endian order.
bool Unarchiver::readHeader()
{
    // Uses ensure() and not need(), so that no data at all is reported as Empty and not as CutOff.
    if (!ensure(1)) {
        fail(QStringLiteral("the data is empty, not an archive"), Fault::Empty);
        return false;
    }
    m_streamerVersion = *m_pos++;
    if (m_streamerVersion != 3 && m_streamerVersion != 4) {
        failAt(0, QStringLiteral("not a typed-stream archive (unknown streamer version %1)").arg(m_streamerVersion));
        return false;
    }
    // If fewer than 12 bytes are left, need() has already recorded the cut-off and the fail()
    // below changes nothing; its message appears for a wrong length byte.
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

// For callers that have already taken the head byte to test it for other marks. A head from
// kFirstLabel up is the value itself; three tags announce 2, 4 or 8 bytes, which are
// sign-extended, so FF FF after kInt16 is -1 and not 65535. Any other head is an error placed on
// that byte, hence the offset less one.
qint64 Unarchiver::readIntegerWithHead(signed char head)
{
    switch (static_cast<unsigned char>(head)) {
    case kInt16: return qint16(read16());
    case kInt32: return qint32(read32());
    case kInt64: return qint64(read64());
    default:
        if (head >= kFirstLabel)
            return head;
        failAt(offset() - 1, QStringLiteral("an integer was expected, found the tag 0x%1").arg(uchar(head), 2, 16, QLatin1Char('0')));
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

// A real may be stored in integer form, so without the kReal tag the head byte is left in place
// for readInteger() to interpret.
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

// Follows the same two forms as readFloatValue(), with eight bytes of bits. A value in integer
// form converts exactly up to 2^53 and is rounded beyond that.
double Unarchiver::readDoubleValue()
{
    if (!need(1)) return 0;
    if (*m_pos == kReal) {
        ++m_pos;
        return doubleOfBits(read64());
    }
    return double(readInteger());
}

// A new string is added to the table; a reference is a number counted from kFirstLabel, so
// kFirstLabel itself means string 0 and the next number string 1. Nil is accepted only when the
// caller passes `isNil`. An empty view can mean empty text, nil or an error, so callers check
// `isNil` and m_failed.
std::string_view Unarchiver::readSharedString(bool* isNil)
{
    if (isNil) *isNil = false;
    if (!need(1)) return {};
    const unsigned char head = *m_pos++;
    if (head == kNew) {
        const qint64 len = readInteger();
        if (m_failed) return {};
        if (len < 0 || len > bytesLeft()) {
            fail(QStringLiteral("a string of %1 bytes is longer than the data left").arg(len), Fault::CutOff);
            return {};
        }
        // bytesLeft() covers the whole archive; need() then brings all of the string into the
        // block so it can be copied in one piece.
        if (!need(len)) return {};
        // The text is copied because the block moves. A deque does not relocate its elements when
        // it grows at the end, so the views in m_strings and in the class entries stay valid as
        // long as the reader lives.
        m_stringTexts.emplace_back(reinterpret_cast<const char*>(m_pos), size_t(len));
        m_pos += len;
        const std::string_view s = m_stringTexts.back();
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
        failAt(offset() - 1, QStringLiteral("a reference to string #%1, but only %2 strings were read").arg(index).arg(m_strings.size()));
        return {};
    }
    m_lastString = size_t(index);
    return m_strings[size_t(index)];
}

std::string_view Unarchiver::readTypeString()
{
    return readSharedString(nullptr);
}

// The start position is kept so that a mismatch is reported where the type begins, not after it.
bool Unarchiver::expectType(std::string_view wanted)
{
    const qint64 at = offset();
    const std::string_view t = readTypeString();
    if (m_failed) return false;
    if (t == wanted)
        return true;
    // Booleans are "c" on some systems and "B" on others.
    if (t.size() == 1 && wanted.size() == 1 && (t[0] == 'c' || t[0] == 'B') && (wanted[0] == 'c' || wanted[0] == 'B'))
        return true;
    failAt(at, QStringLiteral("a value of type %1 was expected, found type %2").arg(quoted(wanted), quoted(t)));
    return false;
}

// A C string has two identities: a label in the object table and a text in the shared string
// table. The text under a new label may itself be a reference, so two labels can share one text.
// The entry takes its string index from m_lastString, which readSharedString() sets for new and
// repeated strings alike.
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
        const size_t entry = newEntry(CStringEntry, 0);
        const std::string_view s = readSharedString(nullptr);
        if (m_failed) return {};
        m_entries[entry].index = quint32(m_lastString);
        return QByteArray(s.data(), qsizetype(s.size()));
    }
    ++m_pos;
    const qint64 index = readIntegerWithHead(static_cast<signed char>(head)) - kFirstLabel;
    if (m_failed) return {};
    const Entry* e = entryOfLabel(index);
    if (!e || e->kind != CStringEntry) {
        fail(QStringLiteral("a bad reference to C string #%1").arg(index));
        return {};
    }
    const std::string_view s = m_strings[e->index];
    return QByteArray(s.data(), qsizetype(s.size()));
}

QByteArray Unarchiver::readBytesValue()
{
    if (!need(1)) return {};
    if (*m_pos == kNil) {
        ++m_pos;
        return QByteArray();
    }
    const qint64 len = readBytesLength();
    if (m_failed) return {};
    QByteArray b;
    readRaw(b, len);
    return b;
}

// Checked before readRaw() allocates, so a wrong length cannot ask for more memory than the
// archive has bytes left. Gives -1 on failure.
qint64 Unarchiver::readBytesLength()
{
    const qint64 len = readInteger();
    if (m_failed) return -1;
    if (len < 0 || len > bytesLeft()) {
        fail(QStringLiteral("%1 bytes announced, more than the data left").arg(len), Fault::CutOff);
        return -1;
    }
    return len;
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

// Lists the object's own class first, then its superclasses. The links come from the archive and
// may form a loop, such as new A, new B, then a reference to A; the size limit ends that walk
// after as many steps as there are classes.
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

// Reads the object's class and then its superclasses, linking each to the one before, and returns
// the first, or -1 after an error. Nil ends a chain at its root. A reference ends it too, because
// the superclasses of that class were linked when it was first read: a second object of the same
// class needs just one reference.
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
            // The index stored is the one the class will have once pushed below, as nothing in
            // between adds a class. m_classInfos must grow along with m_classEntries, since both
            // use that index.
            newEntry(ClassEntryKind, quint32(m_classEntries.size()));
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
            link(c);
            continue;
        }
        const qint64 index = readIntegerWithHead(static_cast<signed char>(head)) - kFirstLabel;
        if (m_failed) break;
        const Entry* e = entryOfLabel(index);
        if (!e || e->kind != ClassEntryKind) {
            fail(QStringLiteral("a bad reference to class #%1").arg(index));
            break;
        }
        const int c = int(e->index);
        if (c == previous) {
            fail(QStringLiteral("a class that is its own superclass"));
            break;
        }
        link(c);
        break;
    }
    return m_failed ? -1 : first;
}

// Null has two meanings: the class is not in the allowed set, with no error recorded, or its
// version is too new, with an error. The caller must look at m_failed to tell them apart. A class
// found is remembered, so its version is compared once per class entry.
const ClassInfo* Unarchiver::allowedClass(int c)
{
    if (const ClassInfo* info = m_classInfos[size_t(c)])
        return info;
    const ClassEntry& e = m_classEntries[size_t(c)];
    const QByteArrayView name(e.name.data(), qsizetype(e.name.size()));
    const ClassInfo* info = m_allowed.find(name);
    if (info && info->refusesNewerVersion && e.version > info->version) {
        fail(QStringLiteral("the class %1 has version %2 in this file, newer than this application's (%3)")
                 .arg(className(c))
                 .arg(e.version)
                 .arg(info->version),
             Fault::Newer);
        return nullptr;
    }
    m_classInfos[size_t(c)] = info;
    return info;
}

// At the end of the data this is false without an error; a loop built on it then fails in its next
// read.
bool Unarchiver::peekEndOfObject()
{
    return ensure(1) && *m_pos == kEnd;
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

// The object gets its label before its class chain is read, so in a new archive the root object is
// 0 and its class 1. A reference returns the object already made, so two fields naming the same
// object share it.
ObjectPtr Unarchiver::readObjectValue()
{
    if (!need(1)) return nullptr;
    const unsigned char head = *m_pos++;
    if (head == kNil)
        return nullptr;
    if (head == kNew)
        return readNewObject(newEntry(Busy, 0));
    const qint64 index = readIntegerWithHead(static_cast<signed char>(head)) - kFirstLabel;
    if (m_failed) return nullptr;
    if (index < 0 || index >= qint64(m_labels)) {
        fail(QStringLiteral("a reference to object #%1, but only %2 objects were read").arg(index).arg(m_labels));
        return nullptr;
    }
    return materialize(index);
}

// Returns a position and not a pointer, because m_entries may reallocate while nested objects are
// read.
size_t Unarchiver::newEntry(quint8 kind, quint32 index)
{
    m_entries.push_back({m_labels++, index, 0, 1, kind});
    return m_entries.size() - 1;
}

Unarchiver::Entry* Unarchiver::entryOfLabel(qint64 label)
{
    if (label < 0 || label >= qint64(m_labels))
        return nullptr;
    // Every entry stands for one label at least, so the entry of `label` is at or before
    // position `label`; before the first run of numbers it is there.
    const size_t last = std::min(size_t(label), m_entries.size() - 1);
    if (m_entries[last].label == label)
        return &m_entries[last];
    // Reached when runs of numbers have shifted the positions. With entries starting at labels 0,
    // 1, 2 (a run of three), 5 and 6, label 3 gives last = 3; among 0, 1, 2, 5 the first start
    // above 3 is 5, so the entry before it, the run at 2, holds the label.
    const auto it = std::upper_bound(m_entries.begin(), m_entries.begin() + qsizetype(last) + 1, quint32(label),
                                     [](quint32 l, const Entry& e) { return l < e.label; });
    return &*(it - 1); // the labels of the entries follow one another without gaps
}

// The label must already be known to exist, since the entry is used without a test. Strings and
// number arrays that were read in compact form become objects on the first reference, and their
// entry is rewritten so that later references find the same object.
ObjectPtr Unarchiver::materialize(qint64 label)
{
    Entry& e = *entryOfLabel(label);
    switch (e.kind) {
    case ObjectEntry:
        return m_objects[e.index];
    // A reference to an image that was left out reads as nil, like the image itself, and is not an
    // error.
    case SkippedEntry:
        return nullptr;
    case StringEntry: {
        // A string read as its text, asked for as an object: made once.
        const DirectString& s = m_stringValues[e.index];
        auto o = std::make_shared<StringObject>(s.text, s.isMutable);
        e.kind = ObjectEntry;
        e.index = quint32(m_objects.size());
        m_objects.push_back(o);
        return o;
    }
    case NumberRun: {
        // A number of a series, asked for as an object: made once, from its series.
        ObjectPtr& made = m_numberObjects[quint32(label)];
        // One entry stands for many labels here and cannot be rewritten for one of them, so the
        // objects made are kept by label.
        if (!made) {
            const NumberArray& series = m_numberArrays[e.index];
            // For a run whose first label is 20 and whose first number is at position 4 of the
            // series, label 22 is position 4 + (22 - 20) = 6.
            const qsizetype k = qsizetype(e.first + (quint32(label) - e.label));
            auto n = std::make_shared<NumberObject>();
            n->objCType = series.typeAt(k);
            if (n->isFloating())
                n->real = doubleOfBits(series.rawBits(k));
            else
                n->integer = qint64(series.rawBits(k));
            made = n;
        }
        return made;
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
    // An object stays Busy until its end mark has been read, so a child that refers back to the
    // parent enclosing it ends here.
    case Busy:
        fail(QStringLiteral("a reference to an object that is still being read"));
        return nullptr;
    default:
        fail(QStringLiteral("a reference to a class or C string where an object was expected"));
        return nullptr;
    }
}

// With `direct`, a string object fills it and the result is null with direct->read set; an object
// of another class is made and returned as usual. The entry passed in is Busy and gets its final
// kind here once the contents are read.
ObjectPtr Unarchiver::readNewObject(size_t entry, DirectString* direct)
{
    const int c = readClassChain();
    if (m_failed) return nullptr;
    if (m_streamerVersion == 3)
        readInteger(); // the first streamer version wrote an extra 0 after the class chain
    if (m_depth >= kMaxDepth) {
        fail(QStringLiteral("objects are nested too deeply"), Fault::TooDeep);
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
        // The contents are parsed group by group because the labels and strings inside them count
        // towards the numbering of later references. m_skipping lets nested objects of unlisted
        // classes be read generically meanwhile; it is a counter because skipped images can nest.
        skipObjectContents();
        --m_skipping;
        warn(QStringLiteral("An image stored in a form this application cannot read was left out."));
        ++m_skippedImages;
        m_entries[entry].kind = SkippedEntry;
    } else {
        const ClassInfo* info = allowedClass(c);
        const bool isString = info == &foundation::NSString() || info == &foundation::NSMutableString();
        if (!m_failed && direct && isString) {
            // Most of a file's objects are strings: read as their texts, with no object each.
            direct->text = decodeStringBytes();
            direct->isMutable = info == &foundation::NSMutableString();
            expectEndOfObject();
            if (!m_failed) {
                m_entries[entry].kind = StringEntry;
                m_entries[entry].index = quint32(m_stringValues.size());
                m_stringValues.push_back(*direct);
                direct->read = true;
            }
        } else if (!m_failed) {
            // A class with a factory is made by it; otherwise a generic object serves while
            // skipping or where the set permits it. The two errors separate a class this
            // application knows but does not accept here from one it does not know.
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
            // The index is fixed before initWithCoder(), since nested objects add to m_objects
            // behind this one. The kind changes only after the end mark.
            m_entries[entry].index = quint32(m_objects.size());
            m_objects.push_back(object);
            object->initWithCoder(*this);
            expectEndOfObject();
            m_entries[entry].kind = ObjectEntry;
        }
    }
    --m_depth;
    // The enclosing object goes on reading after this one, and its class must again be the one
    // named in errors and by currentClassName().
    m_currentClass = savedClass;
    return m_failed ? nullptr : object;
}

// If the data ends before the mark, the peek is false and readTypeString() records the error,
// which ends the loop.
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

// The values are stored flat, in reading order: "ii" gives two values, and so does "{CGSize=dd}",
// with no trace of the struct. The group's type must not change meanwhile, because `t` points into
// it.
void Unarchiver::readGroupValues(ArchivedGroup& group)
{
    const char* t = group.type.constData();
    const char* end = t + group.type.size();
    if (t == end)
        fail(QStringLiteral("a group with an empty type"));
    while (t < end && !m_failed)
        readElement(t, end, group, 0);
}

// Moves `t` past one element and adds its value. Structs and arrays other than character arrays
// add nothing of their own; their members are added by the recursive calls.
void Unarchiver::readElement(const char*& t, const char* end, ArchivedGroup& group, int depth)
{
    if (depth > 32) {
        fail(QStringLiteral("a type nested too deeply"), Fault::TooDeep);
        return;
    }
    const char c = *t++;
    ArchivedValue v;
    v.type = c;
    switch (c) {
    case 'c': v.integer = readChar(); break;
    // Characters are one raw byte without a head: FF is -1 as 'c' but 255 as 'C' or 'B'.
    case 'C': case 'B': v.integer = quint8(readChar()); break;
    // The head byte in the stream sets the width, not the letter, so all these types are read the
    // same way.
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
        // The name is passed over only if '=' comes before '}'. In "{dd}" the search stops at the
        // brace and `t` stays on the first member.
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
        // The bound keeps n from overflowing on a long row of digits. A count that reaches it
        // exceeds the largest archive accepted, so the checks against bytesLeft() refuse it.
        while (t < end && *t >= '0' && *t <= '9' && n < (qint64(1) << 40))
            n = n * 10 + (*t++ - '0');
        // A character array is one run of raw bytes and becomes a single value: "[6c]" takes six
        // bytes and adds one value of type '['.
        if (t + 1 < end && (t[0] == 'c' || t[0] == 'C') && t[1] == ']') {
            t += 2;
            if (n > bytesLeft()) {
                truncated();
                return;
            }
            readRaw(v.bytes, n);
            break;
        }
        if (n > bytesLeft()) {
            fail(QStringLiteral("an array of %1 values, more than the data left").arg(n), Fault::CutOff);
            return;
        }
        const char* elem = t;
        // The end of the element type is found before any value is read, because each round starts
        // again from `elem` and with a count of 0 no round would move `t`.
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

namespace {
// Errors in the data are recorded, not thrown, so this catches what the library throws, such as a
// failed allocation, and turns it into a null result with a message.
template <class Read> ObjectPtr guarded(QString* error, Read&& read)
{
    try {
        return read();
    } catch (const std::exception& e) { // out of memory, mostly: an error like any other
        if (error)
            *error = QStringLiteral("the archive could not be read (%1)").arg(QString::fromLocal8Bit(e.what()));
        return nullptr;
    }
}
} // namespace

ObjectPtr Unarchiver::unarchiveObjectWithData(const QByteArray& data, const ClassSet& allowed, QString* error,
                                              QStringList* warnings, int* skippedImages)
{
    return guarded(error, [&] {
        Unarchiver u(data, allowed);
        return unarchiveRoot(u, error, warnings, skippedImages);
    });
}

ObjectPtr Unarchiver::unarchiveObjectFromDevice(QIODevice& device, const ClassSet& allowed, QString* error,
                                                QStringList* warnings, int* skippedImages, qsizetype blockSize)
{
    return guarded(error, [&] {
        Unarchiver u(device, allowed, blockSize);
        return unarchiveRoot(u, error, warnings, skippedImages);
    });
}

// Expects a reader fresh from its constructor. In version 3 a root with its type must begin with a
// new one-letter string "@", as no earlier string exists to refer to; anything else, including
// fewer than three bytes, is taken as a bare object. Warnings and the image count are handed out
// on failure too.
ObjectPtr Unarchiver::unarchiveRoot(Unarchiver& u, QString* error, QStringList* warnings, int* skippedImages)
{
    ObjectPtr root;
    if (!u.failed()) {
        // The first streamer version wrote the root object without its "@" type.
        const bool bare = u.m_streamerVersion == 3
            && !(u.ensure(3) && u.m_pos[0] == kNew && u.m_pos[1] == 1 && u.m_pos[2] == '@');
        root = bare ? u.readObjectValue() : u.decodeObject();
        if (!u.failed() && !u.atEnd())
            u.fail(QStringLiteral("unexpected data after the archived object"));
        // This also covers a root that is itself a skipped image, since that reads as nil without
        // an error.
        if (!u.failed() && !root)
            u.fail(QStringLiteral("the archive holds no object"));
    }
    if (warnings)
        *warnings = u.warnings();
    if (skippedImages)
        *skippedImages = u.skippedImages();
    if (u.failed()) {
        if (error)
            *error = faultText(u.fault()) + QLatin1Char('\n') + u.errorString();
        return nullptr;
    }
    return root;
}

} // namespace tav
