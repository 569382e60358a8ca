#pragma once
// The profile graph's preferences, read from the user defaults at every draw (never cached
// across draws, so a changed preference shows at the next redraw).
#include "profiles/ProfileGeometry.h"

#include <QColor>
#include <optional>

struct ProfilePreferences {
    // A colour key without a usable value leaves the colour in force.
    std::optional<QColor> plotColor;
    std::optional<QColor> backgroundColor;
    std::optional<QColor> fillColor;
    std::optional<QColor> gradientLinesColor;
    double alphaBackground = 0.0;
    double alphaFill = 0.0;
    bool fillPlot = false;
    bool gradient = false;
    ProfileOptions options;

    static ProfilePreferences read();
};
