#pragma once
// Value types of the dive record's fields, for code that needs them without the record.
#include "platform/archive/ArchiveValues.h"

namespace logbook {

// A profile series: numbers that keep their stored type ('i', 'f', 'd').
using Series = tav::NumberArray;

} // namespace logbook
