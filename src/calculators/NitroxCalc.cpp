/*
 * Solves gas-pressure relations for nitrox, taking absolute pressure in bar as depth / 10 + 1 in
 * the depth formulas. The functions keep no state between calls and return the unrounded numbers
 * beside the text to display.
 */
#include "calculators/NitroxCalc.h"

#include "calculators/CalcText.h"
#include "platform/text/Strings.h"

namespace calc {
namespace {
const QString kTable = QStringLiteral("Nitrox");
}

double ppO2ForPosition(int position)
{
    // Position -1, which a combo box reports when nothing is selected, also lands in the default.
    switch (position) {
    case 0: return 1.2;
    case 1: return 1.3;
    case 2: return 1.4;
    case 3: return 1.5;
    case 4: return 1.6;
    default: return 1.4;
    }
}

ProfMaxResult profMax(double fracO2Percent, double ppO2)
{
    // With 32 % and 1.4 bar: 1.4 / 0.32 is 4.375 bar absolute, so 33.75 m.
    const double mod = (ppO2 / (fracO2Percent / 100) - 1) * 10;
    return {mod, resultTextWithFormat(QStringLiteral("MOD : %.1f m"), {mod})};
}

BestMixResult bestMix(double depth, double ppO2)
{
    const double o2 = ppO2 / (depth / 10 + 1) * 100;
    return {o2, resultTextWithFormat(
            tav::localizedFormat(QStringLiteral("Best Mix"), kTable, QStringLiteral("%f")), {o2})};
}

EadResult profEquivalente(double fracO2Percent, double depth)
{
    // Finds the depth where air has the same nitrogen pressure: 32 % at 30 m gives 40 * 0.68 /
    // 0.79 - 10, about 24.4 m.
    const double ead = (depth + 10) * (1 - fracO2Percent / 100) / 0.79 - 10;
    return {ead, resultTextWithFormat(QStringLiteral("EAD : %.1f m"), {ead})};
}

OxygenWindowResult oxygenWindow(double fracO2Percent, double minPpO2)
{
    const double f = fracO2Percent / 100;
    const double a = (1.6 / f - 1) * 10;    // where the mix reaches 1.6 bar of oxygen
    const double b = (minPpO2 / f - 1) * 10; // where it reaches the minimum ppO2
    const double n = (0.79 / (1 - f) - 1) * 10; // where its nitrogen reaches 0.79 bar
    // Keeps the shallower of the two limits.
    const double c = a < n ? a : n;
    return {a, b, c, resultTextWithFormat(
            tav::localizedFormat(QStringLiteral("Oxygen window"), kTable, QStringLiteral("%f %f %f")), {a, b, c})};
}

BlendResult blendNitrox(double pi, double fi, double pf, double ff)
{
    // Pure oxygen to add when the rest of the fill is air of 79 % nitrogen.
    const double o = (pf - pi) - ((100 - ff) * pf - (100 - fi) * pi) / 79;
    // Oxygen share of all the gas added, by balance of the oxygen: 50 bar of 32 % filled to 200
    // bar of 32 % gives 4800 / 150 = 32 %.
    const double g = (pf * ff - pi * fi) / (pf - pi);
    return {o, g, resultTextWithFormat(
            tav::localizedFormat(QStringLiteral("Oxygen to transfer"), kTable, QStringLiteral("%f %f")), {o, g})};
}

} // namespace calc
