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

} // namespace

bool writeFileWhole(const QString& path, const QByteArray& data, QString* error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = f.errorString();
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
            *error = f.errorString();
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
