/*
 * Expands the record and field macros for Structures over the header's field list.
 */
#include "directories/Structures.h"

TAV_DEFINE_RECORD(Structures, 0, tav::VersionCheck::ReadAny)
TAV_DEFINE_FIELDS(Structures, STRUCTURES_FIELDS)
