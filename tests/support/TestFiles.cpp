#include "support/TestFiles.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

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

} // namespace tst
