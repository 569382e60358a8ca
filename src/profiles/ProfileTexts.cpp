/*
 * Looks up a key in one string table and, for the number variants, uses the text found as the
 * format to fill.
 */
#include "profiles/ProfileTexts.h"

#include "platform/text/Format.h"
#include "platform/text/Strings.h"

namespace ProfileTexts {

QString text(const char* key)
{
    return tav::localizedString(QString::fromLatin1(key), QStringLiteral("Profil"));
}

QString formatDouble(const char* key, double v)
{
    return tav::format(text(key), v);
}

QString formatDoubles(const char* key, double a, double b)
{
    return tav::format(text(key), a, b);
}

} // namespace ProfileTexts
