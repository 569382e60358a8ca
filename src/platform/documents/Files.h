#pragma once
// Files written whole or not at all, and whether a file is still the one read or last written.
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace tav {

// Writes `data` to `path` through QSaveFile: the old file stays whole until the new one is
// complete. A write that falls short (a full disk, a limit on file sizes; the system then
// gives no reason of its own) fails with a reason that says so and names the file.
bool writeFileWhole(const QString& path, const QByteArray& data, QString* error);

// A file's modification time and size, as recorded when it was read or written. Another
// program's save changes one or the other.
struct FileStamp {
    QDateTime modified;
    qint64 size = -1;

    static FileStamp of(const QString& path); // no such file: a null stamp
    bool isNull() const { return size < 0; }
    friend bool operator==(const FileStamp& a, const FileStamp& b)
    {
        return a.size == b.size && a.modified == b.modified;
    }
};

} // namespace tav
