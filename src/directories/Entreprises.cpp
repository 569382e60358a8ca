#include "directories/Entreprises.h"

// The reader branches on the stored version, so a newer layout cannot be read safely.
TAV_DEFINE_RECORD(Entreprises, 3, tav::VersionCheck::RefuseNewer)
TAV_DEFINE_FIELDS(Entreprises, ENTREPRISES_FIELDS)

bool Entreprises::decodeOlderField(tav::Unarchiver& coder, const tav::Field& field, int storedVersion)
{
    if (storedVersion <= 1 && field.is("codePostal")) {
        // Its decimal text, as "%d" writes it: no leading zeros, a minus sign when negative.
        setCodePostal(QString::number(coder.decodeInt()));
        return true;
    }
    // cotation (since 3) is left at 0 by the table in older files.
    return false;
}
