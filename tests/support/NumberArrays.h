#pragma once
// Number arrays (dive profile series) written as lists in tests.
#include "platform/archive/ArchiveValues.h"

namespace tst {

inline tav::NumberArray doubles(const QList<double>& v)
{
    return tav::NumberArray::fromDoubles(v);
}
inline tav::NumberArray ints(const QList<int>& v)
{
    return tav::NumberArray::fromInts(v);
}

} // namespace tst
