/*
 * Picks a series by its kind and gives empty series one zero sample.
 */
#include "profiles/ProfileSeries.h"

QVector<int>& ProfileSeries::marks(Kind k)
{
    switch (k) {
    case Asc: return ascFlag;
    case Slow: return slowFlag;
    case Surf: return surfFlag;
    case Ceil: return ceilFlag;
    // Depth and Press would land here too, so test isReal() first, as count() does.
    default: return gazFlag;
    }
}

const QVector<int>& ProfileSeries::marks(Kind k) const
{
    // The cast only reaches the other overload, which writes nothing.
    return const_cast<ProfileSeries*>(this)->marks(k);
}

void ProfileSeries::fillEmptyWithZero()
{
    for (int k = 0; k < KindCount; ++k) {
        const Kind kind = Kind(k);
        if (count(kind) != 0)
            continue;
        if (isReal(kind))
            real(kind).append(0.0);
        else
            marks(kind).append(0);
    }
}
