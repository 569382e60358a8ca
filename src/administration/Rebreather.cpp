#include "administration/Rebreather.h"

// The reader branches on the stored version (fields since 2 and 3), so a newer file would be
// misread: it is refused.
TAV_DEFINE_RECORD(Rebreather, 3, tav::VersionCheck::RefuseNewer)
TAV_DEFINE_FIELDS(Rebreather, REBREATHER_FIELDS)
