#pragma once
// Value types that record fields hold and the archive reads and writes directly:
// a nil-able date (seconds since 2001-01-01 00:00 UTC, kept bit for bit), image bytes (PNG),
// and a compact array of numbers (the dive profile series).
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <cstdint>

class QImage;

namespace tav {

// An instant as the archive stores it, or nil. Never goes through milliseconds, so a date read
// from a file is written back with the same bits.
class Date {
public:
    Date() = default; // nil
    explicit Date(double secondsSinceReferenceDate) : m_seconds(secondsSinceReferenceDate), m_valid(true) {}
    static Date fromDateTime(const QDateTime& dt); // invalid QDateTime -> nil
    QDateTime toDateTime() const;                  // UTC; nil -> invalid QDateTime
    bool isNull() const { return !m_valid; }
    double timeIntervalSinceReferenceDate() const { return m_seconds; }
    static QDateTime referenceDate();              // 2001-01-01 00:00:00 UTC
    friend bool operator==(const Date& a, const Date& b);
    friend bool operator<(const Date& a, const Date& b); // nil sorts first

private:
    double m_seconds = 0;
    bool m_valid = false;
};

// An image field: the PNG bytes written as an NSData. Empty bytes mean no image (nil).
class ImageData {
public:
    ImageData() = default;
    explicit ImageData(QByteArray png) : m_png(std::move(png)) {}
    static ImageData fromImage(const QImage& image); // null image -> no image
    QImage toImage() const;
    bool isNull() const { return m_png.isEmpty(); }
    const QByteArray& png() const { return m_png; }
    friend bool operator==(const ImageData& a, const ImageData& b) { return a.m_png == b.m_png; }

private:
    QByteArray m_png;
};

// An array of NSNumber values kept compactly: per element its value and its objCType
// ('c', 'C', 's', 'S', 'i', 'I', 'l', 'L', 'q', 'Q', 'f', 'd', 'B'). Integers are kept exactly
// (64 bits), floating point values as doubles. Implicitly shared: copies are cheap and
// independent (copy on write), so setters that copy cost nothing until an edit.
class NumberArray {
public:
    NumberArray() = default;
    static NumberArray fromDoubles(const QList<double>& values, char objCType = 'd');
    static NumberArray fromInts(const QList<int>& values, char objCType = 'i');

    qsizetype size() const { return m_bits.size(); }
    bool isEmpty() const { return m_bits.isEmpty(); }
    void reserve(qsizetype n) { m_bits.reserve(n); }
    void clear();

    char typeAt(qsizetype i) const { return m_types.isEmpty() ? m_uniformType : m_types.at(i); }
    bool isFloatingAt(qsizetype i) const { const char t = typeAt(i); return t == 'f' || t == 'd'; }
    double at(qsizetype i) const;       // the value as a double
    qint64 intAt(qsizetype i) const;    // the value as an integer (floating values saturate)
    double operator[](qsizetype i) const { return at(i); }

    void append(double value, char objCType = 'd');
    void appendInt(qint64 value, char objCType = 'i');
    void set(qsizetype i, double value, char objCType = 'd');
    void setInt(qsizetype i, qint64 value, char objCType = 'i');
    void remove(qsizetype i);
    void insert(qsizetype i, double value, char objCType = 'd');

    QList<double> toDoubles() const;
    friend bool operator==(const NumberArray& a, const NumberArray& b);

    // Raw storage for the archive: integers as themselves, floating point values as the bits of
    // a double.
    quint64 rawBits(qsizetype i) const { return m_bits.at(i); }
    void appendRaw(quint64 bits, char objCType);
    // Replaces the contents with n raw values and their objCTypes.
    void assignRaw(const quint64* bits, const char* types, qsizetype n);

private:
    void setType(qsizetype i, char t);
    QList<quint64> m_bits;
    QByteArray m_types;     // empty while every element has m_uniformType
    char m_uniformType = 0;
};

} // namespace tav

Q_DECLARE_METATYPE(tav::Date)
Q_DECLARE_METATYPE(tav::ImageData)
Q_DECLARE_METATYPE(tav::NumberArray)
