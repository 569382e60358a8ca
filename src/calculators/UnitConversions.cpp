/*
 * Maps a tab and a source unit tag to the field to read and to the converted fields to write. A
 * caller gets the source field's name from conversionSourceField, passes its number to
 * convertUnits, and formats each returned value with conversionFieldText. The tab strings, tags
 * and field names in the first two functions must stay in step, because nothing else links them.
 */
#include "calculators/UnitConversions.h"

#include "calculators/CalcText.h"

#include <cmath>

namespace calc {

// Within a known tab the last unit is the fallback, so an unexpected tag still names a field;
// convertUnits falls back to the same unit.
QString conversionSourceField(const QString& tab, int tag)
{
    if (tab == u"pression")
        return tag == 1 ? QStringLiteral("barField") : QStringLiteral("psiField");
    if (tab == u"volume")
        return tag == 1 ? QStringLiteral("litresField")
             : tag == 2 ? QStringLiteral("cubicFeetUSField") : QStringLiteral("cubicInchesUSField");
    if (tab == u"longueur")
        return tag == 1 ? QStringLiteral("metresField") : QStringLiteral("feetField");
    if (tab == u"masse")
        return tag == 1 ? QStringLiteral("kilogrammeField") : QStringLiteral("livreUSField");
    if (tab == u"temperature")
        return tag == 1 ? QStringLiteral("celsiusField")
             : tag == 2 ? QStringLiteral("farenheitField") : QStringLiteral("kelvinField");
    return QString();
}

std::vector<FieldValue> convertUnits(const QString& tab, int tag, double x)
{
    if (tab == u"pression") {
        if (tag == 1)
            return {{QStringLiteral("psiField"), x * 14.50377}};
        return {{QStringLiteral("barField"), x / 14.50377}};
    }
    if (tab == u"volume") {
        // The litre/cubic-inch factor differs by direction (61.024 one way, 61.0241 back).
        if (tag == 1)
            return {{QStringLiteral("cubicFeetUSField"), x / 28.317},
                    {QStringLiteral("cubicInchesUSField"), x * 61.024}};
        // The source unit is left out of the result, so the field the user typed in is not
        // overwritten with a rounded value.
        if (tag == 2)
            return {{QStringLiteral("litresField"), x * 28.317},
                    {QStringLiteral("cubicInchesUSField"), x * 1727.972}};
        return {{QStringLiteral("litresField"), x / 61.0241},
                {QStringLiteral("cubicFeetUSField"), x / 1727.972}};
    }
    if (tab == u"longueur") {
        if (tag == 1)
            return {{QStringLiteral("feetField"), x / 0.3048006}};
        return {{QStringLiteral("metresField"), x * 0.3048006}};
    }
    if (tab == u"masse") {
        if (tag == 1)
            return {{QStringLiteral("livreUSField"), x / 0.4535924}};
        return {{QStringLiteral("kilogrammeField"), x * 0.4535924}};
    }
    if (tab == u"temperature") {
        if (tag == 1)
            return {{QStringLiteral("farenheitField"), x * 1.8 + 32},
                    {QStringLiteral("kelvinField"), x + 273.15}};
        // Fahrenheit goes through Celsius to reach Kelvin: 212 gives 100 and 373.15.
        if (tag == 2)
            return {{QStringLiteral("celsiusField"), (x - 32) / 1.8},
                    {QStringLiteral("kelvinField"), (x - 32) / 1.8 + 273.15}};
        return {{QStringLiteral("celsiusField"), x - 273.15},
                {QStringLiteral("farenheitField"), (x - 273.15) * 1.8 + 32}};
    }
    return {};
}

QString conversionFieldText(double value)
{
    // Must come before the formatting, which would otherwise print "inf" or "nan".
    if (!std::isfinite(value))
        return noResultText();
    // Negative zero compares equal to 0, so this assignment drops its sign.
    if (value == 0)
        value = 0; // no "-0"
    // Format 'g' switches to an exponent for large or tiny values: 1234567 stays as it is, while
    // 12345678 becomes 1.234568e+07.
    return QString::number(value, 'g', 7);
}

} // namespace calc
