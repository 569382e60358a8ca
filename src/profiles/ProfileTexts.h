#pragma once
// Texts of the profile graph and its readout, from the string table "Profil".
#include <QString>

namespace ProfileTexts {

QString text(const char* key); // "error !" when the key has no text

// A format of the table filled with numbers (the checked formatter).
QString formatDouble(const char* key, double v);
QString formatDoubles(const char* key, double a, double b);

} // namespace ProfileTexts
