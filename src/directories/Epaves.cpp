#include "directories/Epaves.h"

// The reader branches on the stored version, so a newer layout cannot be read safely.
TAV_DEFINE_RECORD(Epaves, 5, tav::VersionCheck::RefuseNewer)
TAV_DEFINE_FIELDS(Epaves, EPAVES_FIELDS)

void Epaves::prepareForDecoding(int storedVersion)
{
    if (storedVersion >= 5)
        return;
    // Empty, not nil: the list, the card and a save then treat these cards like new ones.
    const QString empty = QString(QLatin1String(""));
    setTypeMachine(empty);
    setPuissance(empty);
    setNatureFond(empty);
    setNomsPrecedents(empty);
    setArmateur(empty);
    setPorts(empty);
    setCapitaine(empty);
    setEquipage(empty);
    setChargement(empty);
    setProvenance(empty);
    setDestination(empty);
    // miseAJour stays nil: such a card was never dated.
}

bool Epaves::decodeOlderField(tav::Unarchiver& coder, const tav::Field& field, int storedVersion)
{
    if (storedVersion >= 4)
        return false;
    // An int converts to float without undefined behaviour (45 -> 45.0).
    if (field.is("longueur")) {
        setLongueur(float(coder.decodeInt()));
        return true;
    }
    if (field.is("largeur")) {
        setLargeur(float(coder.decodeInt()));
        return true;
    }
    return false;
}
