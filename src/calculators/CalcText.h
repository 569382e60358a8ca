#pragma once
// Result texts of the calculators: a format from a string table filled with numbers.
// A result that is not a finite number never reaches the user as "inf" or "nan":
// the whole text becomes the "No valid datas" message instead.
#include <QString>

#include <initializer_list>
#include <optional>
#include <vector>

namespace calc {

// One value given to a format: a double for %f %e %g, a 32-bit integer for %d %i.
struct FormatArg {
    enum Kind { Double, Int };
    Kind kind;
    double d = 0;
    int i = 0;
    FormatArg(double v) : kind(Double), d(v) {}
    FormatArg(int v) : kind(Int), i(v) {}
};

// Fills a printf-style format ("%.1f", "%d", "%%", flags, width and precision) with `args`.
// Every placeholder is checked against the kind of its argument and the count must match;
// on any mismatch the answer is empty, so a bad table text can never read a wrong argument.
std::optional<QString> formatValues(const QString& format, const std::vector<FormatArg>& args);

// The message shown in a result field when a calculation gives no usable number.
QString noResultText();

// Whether every double is a finite number.
bool allFinite(std::initializer_list<double> values);

// The text of `key` in `table` used as a format and given `args`; the "No valid datas"
// message when a double is not finite, "error !" when the text does not fit the values.
QString resultText(const QString& key, const QString& table, const std::vector<FormatArg>& args);

// The same with a fixed format that is not looked up.
QString resultTextWithFormat(const QString& format, const std::vector<FormatArg>& args);

} // namespace calc
