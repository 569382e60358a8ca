/*
 * Defines the archive code of the personal documents register's cards.
 */
#include "administration/Documents.h"

TAV_DEFINE_RECORD(DiversDocs, 1, tav::VersionCheck::ReadAny)
TAV_DEFINE_FIELDS(DiversDocs, DIVERSDOCS_FIELDS)
