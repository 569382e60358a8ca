#include "profiles/ProfilePreferences.h"

#include "platform/defaults/UserDefaults.h"

#include <QByteArray>
#include <QVariant>

namespace {

std::optional<QColor> colorForKey(const tav::UserDefaults& d, const QString& key)
{
    const QVariant v = d.objectForKey(key);
    if (!v.isValid())
        return std::nullopt;
    if (v.canConvert<QColor>() && v.metaType() == QMetaType::fromType<QColor>()) {
        const QColor c = v.value<QColor>();
        return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

ProfilePreferences ProfilePreferences::read()
{
    const tav::UserDefaults& d = tav::UserDefaults::standard();
    ProfilePreferences p;
    p.plotColor = colorForKey(d, QStringLiteral("plot color"));
    p.backgroundColor = colorForKey(d, QStringLiteral("background color"));
    p.fillColor = colorForKey(d, QStringLiteral("fill color"));
    p.gradientLinesColor = colorForKey(d, QStringLiteral("gradient lines color"));
    p.alphaBackground = d.doubleForKey(QStringLiteral("alpha background color"));
    p.alphaFill = d.doubleForKey(QStringLiteral("alpha fill color"));
    p.fillPlot = d.boolForKey(QStringLiteral("fill plot"));
    p.gradient = d.boolForKey(QStringLiteral("gradient yes"));
    p.options.xMinorTicks = d.boolForKey(QStringLiteral("x minor ticks"));
    p.options.yMinorTicks = d.boolForKey(QStringLiteral("y minor ticks"));
    p.options.dashedLines = d.boolForKey(QStringLiteral("dashed lines"));
    p.options.ppO2Line = d.boolForKey(QStringLiteral("ppO2 line"));
    return p;
}
