/*
 * Derives trimix depths and mixes from partial pressures, at 10 m per bar plus 1 bar at the
 * surface.
 */
#include "calculators/TrimixCalc.h"

#include "calculators/CalcText.h"
#include "platform/text/Strings.h"

namespace calc {
namespace {
const QString kTable = QStringLiteral("Trimix");
}

EadEndResult calcEAD_END(double o2, double he, double depth)
{
    // Only the nitrogen share counts here: 18 % oxygen and 45 % helium at 60 m gives 70 * 0.37 /
    // 0.79 - 10, about 22.8 m.
    double ead = (depth + 10) * ((100 - o2 - he) / 100) / 0.79 - 10;
    if (ead < 0)
        ead = 0;
    const double end = (1 - he / 100) * (depth + 10) - 10;
    return {ead, end, resultTextWithFormat(
            tav::localizedFormat(QStringLiteral("EAD END"), kTable, QStringLiteral("%f %f")), {ead, end})};
}

ProfMinResult profMin(double o2)
{
    // Written as a negated range so that NaN is rejected too; it also keeps zero out of the
    // division below.
    if (!(o2 >= 1 && o2 <= 16))
        return {std::nullopt, noResultText()};
    // 10 % gives 6 m, and 16 % gives 0 m.
    const double depth = (16 / o2 - 1) * 10; // where the mix reaches 0.16 bar of oxygen
    return {depth, resultTextWithFormat(
            tav::localizedFormat(QStringLiteral("Prof min"), kTable, QStringLiteral("%f")), {depth})};
}

BestTrimixResult calcBestTx(double depth, double end, double ppO2)
{
    // Oxygen fraction that reaches ppO2 at depth: 1.4 bar at 60 m gives 1.4 / 7 = 0.2. With a
    // narcotic depth of 30 m, helium then comes to about 34.9 %.
    const double f = ppO2 / (depth / 10 + 1);
    const double o2 = 100 * f;
    // The nitrogen left is the share that gives air's nitrogen pressure at the narcotic depth.
    const double he = 100 - 100 * f - 0.79 * (end / 10 + 1) / (depth / 10 + 1) * 100;
    return {o2, he, resultTextWithFormat(
            tav::localizedFormat(QStringLiteral("Best Tx"), kTable, QStringLiteral("%f %f")), {o2, he})};
}

} // namespace calc
