/*
 * Computes how long a soda-lime load lasts, and relates injection flow, oxygen consumption and
 * breathed oxygen in a loop fed with a constant flow. The breathed-fraction and ideal-flow
 * functions solve the same oxygen balance for different unknowns. Both fill one result for the
 * caller's consumption and then the fixed table rows, which are coloured by range.
 */
#include "calculators/RebreatherCalc.h"

#include "calculators/CalcText.h"
#include "platform/text/Strings.h"
#include "platform/text/Numbers.h"

#include <cmath>
#include <limits>

namespace calc {
namespace {
const QString kTable = QStringLiteral("Rebreather");

// Oxygen left after consumption over gas left after consumption, in percent: 50 % at a flow of 10
// with 1 consumed gives (5 - 1) / 9, about 44.4 %.
double breathedFraction(double fs, double q, double v)
{
    return (q * fs / 100 - v) / (q - v) * 100;
}
} // namespace

RowColour breathedFracColour(double f)
{
    if (f < 20.9)
        return RowColour::Red;
    if (f >= 20.9)
        return RowColour::Black;
    // Reached only by NaN, which fails both comparisons, for example 0 / 0 when pure oxygen flows
    // in exactly as fast as it is consumed.
    return RowColour::Keep;
}

RowColour idealFlowColour(double q)
{
    if (q < 3 || q > 20)
        return RowColour::Red;
    if (q >= 3 && q <= 20)
        return RowColour::Black;
    return RowColour::Keep;
}

SodaTimeResult calcSodaTime(double w, double c, double m)
{
    const double t = w * c / m; // minutes
    // Hours are whole 32-bit numbers and 60 h is computed in integers: both must fit.
    const double limit = double(std::numeric_limits<int>::max() / 60);
    // A zero divisor gives infinity or NaN and ends here. The limit is 35791394 whole hours, and
    // 60 times that still fits a 32-bit int.
    if (!std::isfinite(t) || std::fabs(t / 60) >= limit + 1)
        return {std::nullopt, std::nullopt, noResultText()};
    const int h = tav::saturatingInt(t / 60);
    // The minutes are what remains after the whole hours: 300 minutes gives 5 h and 0 min.
    const int mins = tav::saturatingInt(t - double(60 * h));
    return {h, mins, resultTextWithFormat(
            tav::localizedFormat(QStringLiteral("Soda time"), kTable, QStringLiteral("%d %d")), {h, mins})};
}

TableResult calcBreathedFracO2(double fs, double q, double v)
{
    TableResult r;
    r.value = breathedFraction(fs, q, v);
    r.text = resultTextWithFormat(
            tav::localizedFormat(QStringLiteral("Breathed frac"), kTable, QStringLiteral("%f")), {r.value});
    for (size_t i = 0; i < kRowConsumptions.size(); ++i) {
        const double rv = kRowConsumptions[i];
        const double f = breathedFraction(fs, q, rv);
        r.rows[i] = {rv, f, resultTextWithFormat(
                tav::localizedFormat(QStringLiteral("Table breathed frac"), kTable, QStringLiteral("%f %f")), {rv, f}),
                     breathedFracColour(f)};
    }
    return r;
}

TableResult calcIdealFlow(double fs, double fi, double v)
{
    TableResult r;
    // The breathed-fraction balance solved for the flow: supply 50 %, wanted 40 %, consumption 1
    // gives 0.6 / 0.1 = 6, and putting 6 back gives 40 %.
    r.value = v * (1 - fi / 100) / (fs / 100 - fi / 100);
    r.text = resultTextWithFormat(
            tav::localizedFormat(QStringLiteral("Ideal flow"), kTable, QStringLiteral("%f")), {r.value});
    for (size_t i = 0; i < kRowConsumptions.size(); ++i) {
        const double rv = kRowConsumptions[i];
        const double q = (1 - fi / 100) * rv / (fs / 100 - fi / 100);
        r.rows[i] = {rv, q, resultTextWithFormat(
                tav::localizedFormat(QStringLiteral("Table flow"), kTable, QStringLiteral("%f %f")), {rv, q}), idealFlowColour(q)};
    }
    return r;
}

QString rowSuffix(int row)
{
    // The number is the consumption in tenths, and the padding only changes rows 0 and 1.
    return QString::number(8 + row).rightJustified(2, u'0');
}

} // namespace calc
