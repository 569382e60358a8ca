/*
 * Defines the archive code of the consumables card at class version 2, with a hook that reads the
 * integer stock and reserve of older files into the float fields.
 */
#include "administration/Consommables.h"

TAV_DEFINE_RECORD(Consommables, 2, tav::VersionCheck::RefuseNewer)
TAV_DEFINE_FIELDS(Consommables, CONSOMMABLES_FIELDS)

bool Consommables::decodeOlderField(tav::Unarchiver& coder, const tav::Field& field, int storedVersion)
{
    if (storedVersion < 2 && (field.is("stock") || field.is("reserve"))) {
        // Integers before version 2 (above 2^24 the float is the nearest one).
        const float value = float(coder.decodeInt());
        if (field.is("stock"))
            setStock(value);
        else
            setReserve(value);
        return true;
    }
    return false;
}
