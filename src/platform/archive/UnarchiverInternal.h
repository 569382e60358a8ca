#pragma once
// What the reader's source files share (Unarchiver.cpp: bytes, strings, classes and objects;
// UnarchiverSeries.cpp: numbers and the series fast path; UnarchiverDecode.cpp: the coder
// calls). Not for other code.
#include "platform/archive/Unarchiver.h"
#include <QString>
#include <cstring>
#include <string_view>

namespace tav::stream {

// The stream's marks: integer lengths, a real, a new object or string, nil, an object's end.
constexpr unsigned char kInt16 = 0x81;
constexpr unsigned char kInt32 = 0x82;
constexpr unsigned char kReal = 0x83;
constexpr unsigned char kNew = 0x84;
constexpr unsigned char kNil = 0x85;
constexpr unsigned char kEnd = 0x86;
constexpr unsigned char kInt64 = 0x87;
constexpr int kFirstLabel = -110; // the label of the first shared string or object
constexpr int kMaxDepth = 64;     // objects nested deeper are an error

// What an object-table label stands for (Unarchiver::Entry::kind).
enum EntryKind : quint8 {
    Busy, ObjectEntry, ClassEntryKind, CStringEntry, NumberRun, NumbersEntry, SkippedEntry,
    StringEntry // a string read straight into its text; its object is made if a reference asks
};

// A type or name for an error message: quoted, at most 80 characters.
inline QString quoted(std::string_view s)
{
    return QLatin1Char('\'') + QString::fromUtf8(s.data(), qsizetype(s.size())).left(80) + QLatin1Char('\'');
}

inline quint64 bitsOfDouble(double v) { quint64 b; std::memcpy(&b, &v, 8); return b; }
inline double doubleOfBits(quint64 b) { double v; std::memcpy(&v, &b, 8); return v; }

} // namespace tav::stream
