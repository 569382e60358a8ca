/*
 * Reads and writes whole files and locates shared samples, telling failure by an empty result or
 * false.
 */
#include "support/TestFiles.h"

#include <QFile>

namespace tst {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // WriteOnly truncates an existing file first; fewer bytes accepted than given counts as
    // failure.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString exchangeSample(const char* name)
{
    const QString path = QStringLiteral(TAVELO_SHARED_DIR "/formats/exchange-samples/") + QLatin1String(name);
    return QFile::exists(path) ? path : QString();
}

} // namespace tst
