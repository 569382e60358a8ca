/*
 * Supplies the shared print settings and a scale that is always positive and finite.
 */
#include "platform/documents/PrintSettings.h"

#include <cmath>

namespace tav {

double PrintSettings::effectiveScale() const
{
    return (std::isfinite(scale) && scale > 0) ? scale : 1.0;
}

PrintSettings& PrintSettings::shared()
{
    static PrintSettings s;
    return s;
}

} // namespace tav
