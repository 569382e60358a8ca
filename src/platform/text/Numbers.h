#pragma once
// Number conversions with the platform's rules, used everywhere a text becomes a number:
// leading whitespace, an optional sign, digits, stop at the first other character;
// "." is the decimal point in every locale; no digits gives 0.
#include <QString>
#include <cstdint>
#include <string_view>

namespace tav {

int parseInt(const QString& text);          // intValue: saturates at the int bounds
long long parseLongLong(const QString& text);
double parseDouble(const QString& text);    // doubleValue: "0,5" -> 0, "1e3" -> 1000, nan/inf -> 0
float parseFloat(const QString& text);      // floatValue (through double, then rounded to float)
// The same on raw bytes (UTF-8 or ASCII text, e.g. straight from an XML parser).
int parseIntUtf8(std::string_view text);
long long parseLongLongUtf8(std::string_view text);
double parseDoubleUtf8(std::string_view text);
float parseFloatUtf8(std::string_view text);

// Floating point to integer conversions that saturate at the bounds and give 0 for NaN.
int saturatingInt(double v);
int saturatingInt(float v);
long long saturatingLongLong(double v);

// Integer arithmetic on values from files, settings and fields, which may be extreme: computed
// in 64 bits, sums saturating at the bounds, and narrowed to int by saturating.
long long saturatingAdd(long long a, long long b);
int clampToInt(long long v);

// The shortest text that reads back to the same value ("4.5", "0.1", "17.33", "3"), in plain
// decimal notation from 1e-4 up to 1e15 ("1000000") and with an exponent beyond ("1e+20");
// "nan", "inf" and "-inf" for the values that are not finite.
QString shortestFloatText(float v);
QString shortestDoubleText(double v);

} // namespace tav
