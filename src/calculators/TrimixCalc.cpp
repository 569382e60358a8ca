#include "calculators/TrimixCalc.h"

#include "calculators/CalcText.h"

namespace calc {
namespace {
const QString kTable = QStringLiteral("Trimix");
}

EadEndResult calcEAD_END(double o2, double he, double depth)
{
    double ead = (depth + 10) * ((100 - o2 - he) / 100) / 0.79 - 10;
    if (ead < 0)
        ead = 0;
    const double end = (1 - he / 100) * (depth + 10) - 10;
    return {ead, end, resultText(QStringLiteral("EAD END"), kTable, {ead, end})};
}

ProfMinResult profMin(double o2)
{
    if (!(o2 >= 1 && o2 <= 16))
        return {std::nullopt, noResultText()};
    const double depth = (16 / o2 - 1) * 10; // where the mix reaches 0.16 bar of oxygen
    return {depth, resultText(QStringLiteral("Prof min"), kTable, {depth})};
}

BestTrimixResult calcBestTx(double depth, double end, double ppO2)
{
    const double f = ppO2 / (depth / 10 + 1);
    const double o2 = 100 * f;
    // The nitrogen left is the share that gives air's nitrogen pressure at the narcotic depth.
    const double he = 100 - 100 * f - 0.79 * (end / 10 + 1) / (depth / 10 + 1) * 100;
    return {o2, he, resultText(QStringLiteral("Best Tx"), kTable, {o2, he})};
}

} // namespace calc
