#include "platform/documents/Files.h"

#include "platform/text/Strings.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <sys/resource.h>

namespace tav {
namespace {

QString text(const char* key)
{
    return localizedString(QString::fromUtf8(key), QStringLiteral("Platform"), QString::fromUtf8(key));
}

// Why a write fell short: Qt reports a partial write as no error ("Unknown error").
QString shortWriteReason(const QString& path, qint64 size)
{
    const QString file = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && rlim_t(size) > limit.rlim_cur)
        return text("“%1” could not be written completely: the file would be larger than the system allows "
                  "(%2 bytes). The file on disk was left as it was.")
            .arg(file)
            .arg(qulonglong(limit.rlim_cur));
    const QStorageInfo disk(QFileInfo(path).absolutePath());
    if (disk.isValid() && disk.bytesAvailable() < size)
        return text("“%1” could not be written completely: the disk is full. The file on disk was left as it was.")
            .arg(file);
    return text("“%1” could not be written completely; the disk may be full. The file on disk was left as it was.")
        .arg(file);
}

// Why a file could not be opened for writing or put in place, in the words of the full-disk
// message: Qt's own ("Permission denied", "Existing file … is not writable") name neither the
// file nor what stands in the way.
QString unwritableReason(const QString& path, const QString& systemReason)
{
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    const QString file = QDir::toNativeSeparators(info.absoluteFilePath());
    // The nearest of the folders on the way that exists.
    QFileInfo nearest = folder;
    while (!nearest.exists() && !nearest.isRoot())
        nearest = QFileInfo(nearest.absolutePath());
    QString why;
    // The folder first: on a read-only disk the file is no more writable than its folder.
    if (info.isDir())
        why = text("“%1” could not be written: a folder of that name is in its place.").arg(file);
    else if (nearest.exists() && !nearest.isDir())
        why = text("“%1” could not be written: “%2” is a file where a folder should be.")
                  .arg(file, QDir::toNativeSeparators(nearest.absoluteFilePath()));
    else if (folder.isDir() && !folder.isWritable())
        why = text("“%1” could not be written: its folder is read-only.").arg(file);
    else if (info.exists() && !info.isWritable())
        why = text("“%1” could not be written: the file is read-only.").arg(file);
    else
        why = text("“%1” could not be written: %2.").arg(file, systemReason);
    if (info.isFile())
        why += QLatin1Char(' ') + text("The file on disk was left as it was.");
    return why;
}

} // namespace

bool writeFileWhole(const QString& path, const QByteArray& data, QString* error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = unwritableReason(path, f.errorString());
        return false;
    }
    // Written and flushed before the commit: a commit after a short write would put the
    // shortened file in place of the old one.
    if (f.write(data) != data.size() || !f.flush() || f.error() != QFileDevice::NoError) {
        f.cancelWriting();
        if (error)
            *error = shortWriteReason(path, data.size());
        return false;
    }
    if (!f.commit()) {
        if (error)
            *error = unwritableReason(path, f.errorString());
        return false;
    }
    return true;
}

FileStamp FileStamp::of(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return {info.lastModified().toUTC(), info.size()};
}

} // namespace tav
