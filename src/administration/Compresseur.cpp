#include "administration/Compresseur.h"

// The reader has no version branch, so any stored version is read with the one layout.
TAV_DEFINE_RECORD(Compresseur, 1, tav::VersionCheck::ReadAny)
TAV_DEFINE_FIELDS(Compresseur, COMPRESSEUR_FIELDS)
