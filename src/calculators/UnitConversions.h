#pragma once
// Unit conversions of the "Physique" window: pressure, volume, length, mass, temperature.
// A tab ("pression", "volume", "longueur", "masse", "temperature") and the tag of its source
// unit choose the conversion; the answer names the target fields and their values.
#include <QString>

#include <vector>

namespace calc {

struct FieldValue {
    QString field; // outlet name of the target field
    double value;
};

// The outlet name of the field the user typed into for this tab and tag (empty: unknown tab).
QString conversionSourceField(const QString& tab, int tag);

// The targets in the order they are written; empty for an unknown tab.
std::vector<FieldValue> convertUnits(const QString& tab, int tag, double source);

// How a converted value shows in its field: up to seven significant digits, or the
// "No valid datas" message when the value is not a finite number.
QString conversionFieldText(double value);

} // namespace calc
