#include "administration/Budget.h"

// The reader has no version branch, so any stored version is read with the one layout.
TAV_DEFINE_RECORD(Budget, 1, tav::VersionCheck::ReadAny)
TAV_DEFINE_FIELDS(Budget, BUDGET_FIELDS)
