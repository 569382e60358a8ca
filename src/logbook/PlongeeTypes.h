#pragma once
// Value types of the dive record's fields.
#include "platform/archive/ArchiveValues.h"

#include <QString>

namespace logbook {

enum class FieldKind { Series, Int, Float, FloatBits, String, Date };

// A profile series: numbers that keep their stored type ('i', 'f', 'd').
using Series = tav::NumberArray;

template <FieldKind K> struct FieldTypeOf;
template <> struct FieldTypeOf<FieldKind::Series> { using type = tav::NumberArray; };
template <> struct FieldTypeOf<FieldKind::Int> { using type = int; };
template <> struct FieldTypeOf<FieldKind::Float> { using type = float; };
template <> struct FieldTypeOf<FieldKind::FloatBits> { using type = float; };
template <> struct FieldTypeOf<FieldKind::String> { using type = QString; };
template <> struct FieldTypeOf<FieldKind::Date> { using type = tav::Date; };
template <FieldKind K> using FieldType = typename FieldTypeOf<K>::type;

} // namespace logbook
