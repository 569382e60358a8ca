#pragma once
// Helpers shared by the document controller's source files.
#include "platform/text/Strings.h"

#include <QFileInfo>
#include <QString>

namespace tav::controller {

// A text of the "Platform" table, the key itself when it has none.
inline QString text(const char* key)
{
    return localizedString(QString::fromUtf8(key), QStringLiteral("Platform"), QString::fromUtf8(key));
}

// A file's path with links resolved, or its absolute path when it does not exist yet.
inline QString canonical(const QString& path)
{
    const QFileInfo fi(path);
    const QString c = fi.canonicalFilePath();
    return c.isEmpty() ? fi.absoluteFilePath() : c;
}

} // namespace tav::controller
