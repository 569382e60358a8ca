// The coder calls: typed groups and the objects that records and Foundation classes ask for.
#include "platform/archive/UnarchiverInternal.h"
#include <cstring>

namespace tav {

using namespace stream;

ObjectPtr Unarchiver::decodeObject()
{
    // The group's type string is consumed first; on a mismatch no value is read.
    if (!expectType("@")) return nullptr;
    return readObjectValue();
}

// Reads one scalar group into `a`, which must have the width that the case for the type writes: 1
// byte for `c`, 2 for `s`, 4 for `i`, 8 for `q`. For `@` it must already be a constructed
// ObjectPtr, because it is assigned to.
bool Unarchiver::decodeValueOfObjCType(const char* type, void* a)
{
    if (!type || !a) {
        fail(QStringLiteral("no type given"));
        return false;
    }
    const size_t n = std::strlen(type);
    if (!expectType(std::string_view(type, n))) return false;
    // A type such as "ii" may match the stream and is still refused, because the switch looks at
    // one character only.
    if (n != 1) {
        fail(QStringLiteral("the type %1 cannot be read as a scalar").arg(quoted(std::string_view(type, n))));
        return false;
    }
    switch (type[0]) {
    case 'c': case 'C': case 'B': *static_cast<qint8*>(a) = readChar(); break;
    case 's': case 'S': *static_cast<qint16*>(a) = qint16(readInteger()); break;
    // `l` is stored as 32 bits even where the platform's `long` has 64, so the caller's variable
    // has to be a qint32.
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
    // The read functions return a value even when they fail, so `*a` may have been written
    // although the result is false.
    return !m_failed;
}

qint32 Unarchiver::decodeInt()
{
    if (!expectType("i")) return 0;
    const qint64 v = readInteger();
    // The stream chooses the length of an integer by itself, up to 64 bits, so the range is
    // checked before the cast: 2147483648 is an error here and does not turn into -2147483648.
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
// `o` as an object of class T; nil stays nil, another class is an error that names `expected`.
template <class T>
std::shared_ptr<T> objectOfClass(Unarchiver& coder, const ObjectPtr& o, const char* expected)
{
    // After an earlier failure the null object is not reported again as a wrong class.
    if (!o || coder.failed())
        return nullptr;
    if (auto t = objectAs<T>(o))
        return t;
    coder.fail(QStringLiteral("%1 was expected, found an object of class %2")
                   .arg(QLatin1String(expected), QString::fromLatin1(o->className())));
    return nullptr;
}

// The next "@" group as an object of class T.
template <class T>
std::shared_ptr<T> decodeObjectAs(Unarchiver& coder, const char* expected)
{
    return objectOfClass<T>(coder, coder.decodeObject(), expected);
}
} // namespace

QString Unarchiver::decodeString(bool* isMutable)
{
    if (isMutable) *isMutable = false;
    if (!expectType("@") || !need(1)) return QString();
    ObjectPtr o;
    // The new-object mark is skipped by hand here, so the table entry must also be made here,
    // before readNewObject runs. That call may put the text into `direct`, and then `o` is not
    // looked at.
    if (*m_pos == kNew) {
        ++m_pos;
        DirectString direct;
        o = readNewObject(newEntry(Busy, 0), &direct);
        if (direct.read) {
            if (isMutable) *isMutable = direct.isMutable;
            return direct.text;
        }
    } else {
        o = readObjectValue();
    }
    // References and nil arrive here as objects. Nil gives a null QString without an error.
    const auto s = objectOfClass<StringObject>(*this, o, "a string");
    if (isMutable) *isMutable = s && s->isMutable;
    return s ? s->text : QString();
}

QString Unarchiver::decodeStringBytes()
{
    QString text;
    if (!expectType("+") || !need(1)) return QString();
    if (*m_pos == kNil) {
        ++m_pos;
    } else if (const qint64 len = readBytesLength(); !m_failed) {
        // Both branches convert the whole run at once, so a UTF-8 character is not cut where one
        // block of the buffer ends.
        if (len <= m_end - m_pos) { // straight from the buffer
            text = QString::fromUtf8(reinterpret_cast<const char*>(m_pos), qsizetype(len));
            m_pos += len;
        } else {
            QByteArray bytes;
            readRaw(bytes, len);
            text = QString::fromUtf8(bytes);
        }
    }
    // Nil therefore comes back as an empty string that is not null; a null result means that
    // reading failed.
    if (text.isNull() && !m_failed)
        text = QString(""); // a string object is never nil
    return text;
}

Date Unarchiver::decodeDate()
{
    const auto d = decodeObjectAs<DateObject>(*this, "a date");
    // Nil and a failed read both give an empty Date; failed() tells them apart.
    return d ? d->date : Date();
}

QByteArray Unarchiver::decodeData(bool* isMutable)
{
    const auto d = decodeObjectAs<DataObject>(*this, "data");
    if (isMutable) *isMutable = d && d->isMutable;
    return d ? d->bytes : QByteArray();
}

ImageData Unarchiver::decodeImage()
{
    // An NSImage reads as nil, with a warning.
    const auto d = decodeObjectAs<DataObject>(*this, "an image");
    return d ? ImageData(d->bytes) : ImageData();
}

NumberArray Unarchiver::decodeNumberArray()
{
    NumberArray out;
    if (!expectType("@")) return out;
    // An error in the middle may leave the elements read so far in `out`; they are dropped.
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
    // Taken before the type is read, so that the error points at the type string and not behind
    // it.
    const qint64 at = offset();
    const std::string_view t = readTypeString();
    if (m_failed) return {};
    if (t.size() < 4 || t.front() != '[' || t.substr(t.size() - 2) != "c]") {
        failAt(at, QStringLiteral("an array of bytes was expected, found type %1").arg(quoted(t)));
        return {};
    }
    qint64 n = 0;
    // Only the digits between "[" and "c]" are visited: for "[12c]" `i` is 1 and 2, and `n`
    // becomes 1, then 12. The limit is tested before the multiplication, which keeps `n` far from
    // overflowing.
    for (size_t i = 1; i + 2 < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9' || n > (qint64(1) << 40)) {
            fail(QStringLiteral("a malformed type %1").arg(quoted(t)));
            return {};
        }
        n = n * 10 + (t[i] - '0');
    }
    if (n > bytesLeft()) {
        truncated();
        return {};
    }
    QByteArray b;
    readRaw(b, n);
    return b;
}

// The length is written twice, as an "i" group and inside the array type: five bytes are 5
// followed by "[5c]". Both must agree.
QByteArray Unarchiver::decodeDataObject()
{
    const qint32 len = decodeInt();
    if (m_failed) return {};
    if (len < 0 || len > bytesLeft()) {
        fail(QStringLiteral("data of %1 bytes, more than the data left").arg(len), Fault::CutOff);
        return {};
    }
    QByteArray b = decodeArrayOfChars();
    if (!m_failed && b.size() != len) {
        fail(QStringLiteral("data of %1 bytes holds %2").arg(len).arg(b.size()));
        return {};
    }
    return b;
}

// Accepts a group of whatever type: the type string found is kept in the result, and
// readGroupValues fills in the values.
ArchivedGroup Unarchiver::decodeGroup()
{
    ArchivedGroup g;
    const std::string_view t = readTypeString();
    if (m_failed) return g;
    g.type = QByteArray(t.data(), qsizetype(t.size()));
    readGroupValues(g);
    return g;
}

} // namespace tav
