/*
 * Reads and writes whole files, encodes small pictures in memory, finds shared samples and makes
 * paths read-only for a while. The functions stand alone and share no state; ReadOnly alone keeps
 * some, so that its destructor can undo what its constructor did.
 */
#include "support/TestFiles.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <unistd.h>

namespace tst {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray pictureBytes(const char* format, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 80, 140));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QString exchangeSample(const char* name)
{
    const QString path = QStringLiteral(TAVELO_SHARED_DIR "/formats/exchange-samples/") + QLatin1String(name);
    return QFile::exists(path) ? path : QString();
}

ReadOnly::ReadOnly(const QString& path) : m_path(path)
{
    QFile::setPermissions(path,
                          QFile::permissions(path)
                              & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther));
    // Removed permissions stop an ordinary user; root needs chattr to exit with 0. If it cannot
    // start, execute() gives a negative code and ok() stays false.
    if (geteuid() != 0) {
        m_ok = true;
        return;
    }
    m_immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
    m_ok = m_immutable;
}

ReadOnly::~ReadOnly()
{
    // The flag must go first: an immutable file refuses permission changes.
    if (m_immutable)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
    QFile::setPermissions(m_path, QFile::permissions(m_path) | QFile::WriteOwner | QFile::WriteUser);
}

} // namespace tst
