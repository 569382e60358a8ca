/*
 * Converts dates and images between their archived form and Qt's types, and keeps number arrays as
 * 64-bit patterns with a type letter for each element. The array stores one shared letter while
 * its elements agree and switches to a letter string, parallel to the bits, at the first element
 * that differs. Values enter through the append, set and insert methods, which turn them into bits
 * according to the letter; the readers use the same letter to turn the bits back, so bits and
 * letters must change together.
 */
#include "platform/archive/ArchiveValues.h"
#include "platform/text/Numbers.h"
#include <QBuffer>
#include <QImage>

#include <cmath>
#include <cstring>

namespace tav {

QDateTime Date::referenceDate()
{
    return QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
}

Date Date::fromDateTime(const QDateTime& dt)
{
    if (!dt.isValid())
        return Date();
    // The source has millisecond precision: 2001-01-02 00:00:00.500 UTC gives 86400.5.
    return Date(double(dt.toMSecsSinceEpoch() - referenceDate().toMSecsSinceEpoch()) / 1000.0);
}

QDateTime Date::toDateTime() const
{
    if (!m_valid || !std::isfinite(m_seconds))
        return QDateTime();
    // Rounded to the nearest millisecond, so a product that falls just under a whole number is not
    // cut down to the one below.
    const double ms = std::round(m_seconds * 1000.0);
    // Keeps the conversion to qint64, whose limit is about 9.2e18, in range; a date this far out
    // becomes an invalid QDateTime.
    if (std::fabs(ms) > 1e17)
        return QDateTime();
    return referenceDate().addMSecs(qint64(ms));
}

bool operator==(const Date& a, const Date& b)
{
    if (a.m_valid != b.m_valid)
        return false;
    // Two nils are equal. Otherwise the bits are compared, so a NaN equals the same NaN, while 0.0
    // and -0.0 differ.
    return !a.m_valid || std::memcmp(&a.m_seconds, &b.m_seconds, sizeof(double)) == 0;
}

bool operator<(const Date& a, const Date& b)
{
    // Nil comes before a real date, and two nils are not less than each other, which sorting
    // needs.
    if (!a.m_valid || !b.m_valid)
        return !a.m_valid && b.m_valid;
    return a.m_seconds < b.m_seconds;
}

ImageData ImageData::fromImage(const QImage& image)
{
    if (image.isNull())
        return ImageData();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return ImageData(png);
}

QImage ImageData::toImage() const
{
    // Stays null when there are no bytes or they cannot be decoded.
    QImage image;
    if (!m_png.isEmpty())
        image.loadFromData(m_png);
    return image;
}

namespace {
bool isFloatingType(char t) { return t == 'f' || t == 'd'; }
quint64 bitsOfDouble(double v) { quint64 b; std::memcpy(&b, &v, sizeof b); return b; }
double doubleOfBits(quint64 b) { double v; std::memcpy(&v, &b, sizeof v); return v; }
} // namespace

NumberArray NumberArray::fromDoubles(const QList<double>& values, char objCType)
{
    NumberArray a;
    a.reserve(values.size());
    for (double v : values)
        a.append(v, objCType);
    return a;
}

NumberArray NumberArray::fromInts(const QList<int>& values, char objCType)
{
    NumberArray a;
    a.reserve(values.size());
    for (int v : values)
        a.appendInt(v, objCType);
    return a;
}

void NumberArray::clear()
{
    m_bits.clear();
    m_types.clear();
    m_uniformType = 0;
}

double NumberArray::at(qsizetype i) const
{
    const quint64 b = m_bits.at(i);
    return isFloatingType(typeAt(i)) ? doubleOfBits(b) : double(qint64(b));
}

qint64 NumberArray::intAt(qsizetype i) const
{
    const quint64 b = m_bits.at(i);
    return isFloatingType(typeAt(i)) ? saturatingLongLong(doubleOfBits(b)) : qint64(b);
}

// With three 'd' elements, setting element 1 to 'i' first spells the letters out as "ddd", then
// makes them "did". An array of at most one element just changes its shared letter.
void NumberArray::setType(qsizetype i, char t)
{
    if (m_types.isEmpty()) {
        if (t == m_uniformType || size() <= 1) {
            m_uniformType = t;
            return;
        }
        m_types = QByteArray(size(), m_uniformType);
    }
    m_types[i] = t;
}

void NumberArray::appendRaw(quint64 bits, char objCType)
{
    // An empty array takes the letter of its first element, whatever letter it had before it was
    // emptied.
    if (m_bits.isEmpty() && m_types.isEmpty())
        m_uniformType = objCType;
    m_bits.append(bits);
    if (!m_types.isEmpty())
        m_types.append(objCType);
    else if (objCType != m_uniformType) {
        // The value is already appended, so size() counts it: 'd', 'd' and a new 'i' give "ddd",
        // then "ddi" once the last letter is replaced.
        m_types = QByteArray(size(), m_uniformType);
        m_types[size() - 1] = objCType;
    }
}

// The letter string is built only if some letter differs from the first. The inputs must not point
// into this array, since clear() runs before they are read.
void NumberArray::assignRaw(const quint64* bits, const char* types, qsizetype n)
{
    clear();
    if (n == 0)
        return;
    m_bits.resize(n);
    std::memcpy(m_bits.data(), bits, size_t(n) * sizeof(quint64));
    m_uniformType = types[0];
    for (qsizetype i = 1; i < n; ++i)
        if (types[i] != m_uniformType) {
            m_types = QByteArray(types, n);
            break;
        }
}

void NumberArray::append(double value, char objCType)
{
    // An 'f' value is rounded to float before it is widened again, so 0.1 is kept as about
    // 0.10000000149.
    if (isFloatingType(objCType))
        appendRaw(bitsOfDouble(objCType == 'f' ? double(float(value)) : value), objCType);
    else
        appendRaw(quint64(saturatingLongLong(value)), objCType);
}

// Integer types skip the trip through double, so 9007199254740993, which a double cannot hold, is
// kept exactly.
void NumberArray::appendInt(qint64 value, char objCType)
{
    if (isFloatingType(objCType))
        append(double(value), objCType);
    else
        appendRaw(quint64(value), objCType);
}

void NumberArray::set(qsizetype i, double value, char objCType)
{
    if (isFloatingType(objCType))
        m_bits[i] = bitsOfDouble(objCType == 'f' ? double(float(value)) : value);
    else
        m_bits[i] = quint64(saturatingLongLong(value));
    setType(i, objCType);
}

void NumberArray::setInt(qsizetype i, qint64 value, char objCType)
{
    if (isFloatingType(objCType)) {
        set(i, double(value), objCType);
        return;
    }
    m_bits[i] = quint64(value);
    setType(i, objCType);
}

void NumberArray::remove(qsizetype i)
{
    m_bits.remove(i);
    if (!m_types.isEmpty())
        m_types.remove(i, 1);
}

void NumberArray::insert(qsizetype i, double value, char objCType)
{
    // Letters are spelled out at the old size, before the new slot is opened in both lists:
    // inserting 'i' at 1 into two 'd' elements goes from "dd" to "did". set() then replaces the
    // placeholder 0.
    if (m_types.isEmpty() && objCType != m_uniformType && !m_bits.isEmpty())
        m_types = QByteArray(size(), m_uniformType);
    if (m_bits.isEmpty() && m_types.isEmpty())
        m_uniformType = objCType;
    m_bits.insert(i, 0);
    if (!m_types.isEmpty())
        m_types.insert(i, objCType);
    set(i, value, objCType);
}

QList<double> NumberArray::toDoubles() const
{
    QList<double> out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        out.append(at(i));
    return out;
}

// Type letters count too: 1 as 'i' differs from 1 as 'd'. typeAt() hides whether the letters are
// shared or spelled out, so that makes no difference.
bool operator==(const NumberArray& a, const NumberArray& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.typeAt(i) != b.typeAt(i) || a.m_bits.at(i) != b.m_bits.at(i))
            return false;
    return true;
}

} // namespace tav
