#include "profiles/ProfilePreferences.h"

#include "application/Defaults.h"
#include "platform/archive/ColorData.h"
#include "platform/defaults/UserDefaults.h"

namespace {

// A key without a value leaves the colour in force; stored data that is not a colour gives
// the key's built-in colour, so damaged data never reaches the drawing.
std::optional<QColor> colorForKey(const tav::UserDefaults& d, const QString& key)
{
    if (!d.objectForKey(key).isValid())
        return std::nullopt;
    bool ok = false;
    const QColor c = tav::colorFromArchivedData(d.dataForKey(key), &ok);
    if (ok && c.isValid())
        return c;
    return prefs::colorForKey(key);
}

} // namespace

ProfilePreferences ProfilePreferences::read()
{
    const tav::UserDefaults& d = tav::UserDefaults::standard();
    ProfilePreferences p;
    p.plotColor = colorForKey(d, prefs::kPlotColor);
    p.backgroundColor = colorForKey(d, prefs::kBackgroundColor);
    p.fillColor = colorForKey(d, prefs::kFillColor);
    p.gradientLinesColor = colorForKey(d, prefs::kGradientLinesColor);
    p.alphaBackground = d.doubleForKey(prefs::kAlphaBackgroundColor);
    p.alphaFill = d.doubleForKey(prefs::kAlphaFillColor);
    p.fillPlot = d.boolForKey(prefs::kFillPlot);
    p.gradient = d.boolForKey(prefs::kGradientYes);
    p.options.xMinorTicks = d.boolForKey(prefs::kXMinorTicks);
    p.options.yMinorTicks = d.boolForKey(prefs::kYMinorTicks);
    p.options.dashedLines = d.boolForKey(prefs::kDashedLines);
    p.options.ppO2Line = d.boolForKey(prefs::kPpO2Line);
    return p;
}
