#include "support/ArchiveVersions.h"

namespace tst {

namespace {

// Where the version written with the record class's name starts (a new class is written as
// its name, a length and the letters, then its version); -1 when the class is not in `data`.
qsizetype classVersionOffset(const QByteArray& data, const tav::ClassInfo& recordClass)
{
    const QByteArray& name = recordClass.name;
    if (name.isEmpty() || name.size() > 127)
        return -1;
    const qsizetype at = data.indexOf(char(name.size()) + name);
    return at < 0 || at + 1 + name.size() >= data.size() ? -1 : at + 1 + name.size();
}

} // namespace

int storedClassVersion(const QByteArray& data, const tav::ClassInfo& recordClass)
{
    const qsizetype at = classVersionOffset(data, recordClass);
    if (at < 0)
        return -1;
    // An integer: one signed byte, or a tag and a 16- or 32-bit little-endian value.
    const auto byte = [&](qsizetype i) { return i < data.size() ? quint8(data[i]) : quint8(0); };
    switch (qint8(data[at])) {
    case -127: return qint16(byte(at + 1) | byte(at + 2) << 8);
    case -126:
        return qint32(quint32(byte(at + 1)) | quint32(byte(at + 2)) << 8 | quint32(byte(at + 3)) << 16
                      | quint32(byte(at + 4)) << 24);
    default: return qint8(data[at]);
    }
}

QByteArray withStoredClassVersion(const QByteArray& data, const tav::ClassInfo& recordClass, int version)
{
    const qsizetype at = classVersionOffset(data, recordClass);
    if (at < 0 || version < 0 || version > 127 || quint8(data[at]) > 127)
        return data;
    QByteArray out = data;
    out[at] = char(version);
    return out;
}

} // namespace tst
