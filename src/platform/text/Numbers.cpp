/*
 * Converts text to numbers and numbers to text, and narrows one number type to another, with
 * saturation in place of errors. The QString functions make Latin-1 bytes and pass them to the
 * byte versions, where numericPrefix cuts out the part that reads as a number and std::from_chars
 * converts it. Doubles try shortDecimal first and take that general path only when it declines.
 * Narrow types go through the wide one and are clamped afterwards: int through long long, float
 * through double. No function keeps state between calls.
 */
#include "platform/text/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace tav {
namespace {

// The numeric prefix of `text` ("  -12.5e3xyz" -> "-12.5e3"), without a leading "+";
// empty when no digit starts it.
std::string_view numericPrefix(std::string_view text, bool allowFraction)
{
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v'))
        ++p;
    const char* start = p;
    if (p < end && (*p == '+' || *p == '-'))
        ++p;
    // std::from_chars accepts a leading "-" but no "+", so the plus is left out of the result.
    if (start < end && *start == '+')
        start = p;
    const char* q = p;
    while (q < end && *q >= '0' && *q <= '9')
        ++q;
    size_t digits = size_t(q - p);
    p = q;
    if (allowFraction) {
        if (p < end && *p == '.') {
            q = p + 1;
            while (q < end && *q >= '0' && *q <= '9')
                ++q;
            // A point needs a digit on at least one side: "5." and ".5" pass, while a lone "."
            // leaves the digit count at 0 and the result empty.
            if (q - p > 1 || digits > 0) {
                digits += size_t(q - p - 1);
                p = q;
            }
        }
        if (digits > 0 && p < end && (*p == 'e' || *p == 'E')) {
            q = p + 1;
            if (q < end && (*q == '+' || *q == '-'))
                ++q;
            const char* before = q;
            while (q < end && *q >= '0' && *q <= '9')
                ++q;
            // The exponent is taken only when digits follow it, so "3em" gives "3" and "2e+" gives
            // "2".
            if (q > before)
                p = q;
        }
    }
    if (digits == 0)
        return std::string_view();
    return std::string_view(start, size_t(p - start));
}

// The decimal exponent of the first significant digit of a number text, plus one ("1e400"
// and a "1" with 400 zeros: 401, "0.001": -2), so an out-of-range text tells overflow from
// underflow however it was written. The exponent saturates far beyond any double.
long long decimalMagnitude(std::string_view s)
{
    constexpr long long kFar = 1'000'000'000;
    // Reads the first character unchecked, so the text must not be empty; the caller returns
    // earlier for an empty prefix.
    size_t i = s[0] == '-' ? 1 : 0;
    long long magnitude = 0;
    bool significant = false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        significant = significant || s[i] != '0';
        if (significant && magnitude < kFar)
            ++magnitude;
    }
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
            if (significant)
                continue;
            // In "0.001" the two zeros after the point bring the magnitude from 0 to -2, and the 1
            // then ends the counting.
            if (s[i] != '0')
                significant = true;
            else if (magnitude > -kFar)
                --magnitude;
        }
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        const bool negative = i < s.size() && s[i] == '-';
        if (i < s.size() && (s[i] == '-' || s[i] == '+'))
            ++i;
        long long exponent = 0;
        // Clamping at each digit keeps an exponent of any length from overflowing: the product
        // stays near ten times kFar.
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
            exponent = std::min(kFar, exponent * 10 + (s[i] - '0'));
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude;
}

} // namespace

long long parseLongLongUtf8(std::string_view text)
{
    const std::string_view s = numericPrefix(text, false);
    if (s.empty())
        return 0;
    long long v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // On a range error from_chars leaves the value untouched, so the sign of the text picks the
    // bound.
    if (r.ec == std::errc::result_out_of_range)
        return s[0] == '-' ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    return v;
}

int parseIntUtf8(std::string_view text)
{
    const long long v = parseLongLongUtf8(text);
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(v);
}

namespace {
// A short plain decimal ("12.34", "-0.5": most numbers of the exchange files) read without the
// general machinery, to the same value: its digits are an integer below 2^53 and the power of
// ten dividing it is exact, so the one division rounds correctly, as from_chars does.
bool shortDecimal(std::string_view text, double& out)
{
    static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = text.data();
    const char* end = p + text.size();
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    // Leading spaces, a "+" and forms such as ".5" are declined here and left to the general path.
    if (p == end || *p < '0' || *p > '9')
        return false;
    unsigned long long digits = 0;
    int count = 0, fraction = -1;
    for (; p < end; ++p) {
        if (*p == '.' && fraction < 0) {
            fraction = 0;
            continue;
        }
        // A second point, a foreign character or a sixteenth digit declines the text. Leading
        // zeros count as digits too. With at most 15 digits, the fraction length is also a valid
        // index into kTens.
        if (*p < '0' || *p > '9' || ++count > 15)
            return false;
        digits = digits * 10 + unsigned(*p - '0');
        if (fraction >= 0)
            ++fraction;
    }
    // For "-12.34" the digits are 1234 and the fraction length is 2, so 1234 / 100 gives 12.34,
    // which is then negated.
    const double v = double(digits) / kTens[fraction < 0 ? 0 : fraction];
    out = negative ? -v : v;
    return true;
}
} // namespace

double parseDoubleUtf8(std::string_view text)
{
    if (double v; shortDecimal(text, v))
        return v;
    const std::string_view s = numericPrefix(text, true);
    // "nan" and "inf" end here as 0, because no digit starts them.
    if (s.empty())
        return 0.0;
    double v = 0.0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // "1e400" has magnitude 401 and saturates; "1e-400" has magnitude -399 and becomes 0.
    if (r.ec == std::errc::result_out_of_range) {
        // Overflow saturates to the largest finite value; underflow gives 0.
        if (decimalMagnitude(s) <= 0) return 0.0;
        return s[0] == '-' ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    }
    if (!std::isfinite(v))
        return 0.0;
    return v;
}

float parseFloatUtf8(std::string_view text)
{
    const double d = parseDoubleUtf8(text);
    // Clamped before the cast, because converting a double outside the range of float is
    // undefined.
    if (d > std::numeric_limits<float>::max()) return std::numeric_limits<float>::max();
    if (d < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::max();
    return float(d);
}

// The byte array has a name because the string_view only points into it and needs it alive during
// the call.
long long parseLongLong(const QString& text) { const QByteArray b = text.toLatin1(); return parseLongLongUtf8(std::string_view(b.constData(), size_t(b.size()))); }
int parseInt(const QString& text) { const QByteArray b = text.toLatin1(); return parseIntUtf8(std::string_view(b.constData(), size_t(b.size()))); }
double parseDouble(const QString& text) { const QByteArray b = text.toLatin1(); return parseDoubleUtf8(std::string_view(b.constData(), size_t(b.size()))); }
float parseFloat(const QString& text) { const QByteArray b = text.toLatin1(); return parseFloatUtf8(std::string_view(b.constData(), size_t(b.size()))); }

int saturatingInt(double v)
{
    if (std::isnan(v)) return 0;
    // Both int bounds are exact as doubles. The tests come before the cast because casting an
    // out-of-range value is undefined.
    if (v >= 2147483647.0) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int>::min();
    return int(v);
}

int saturatingInt(float v) { return saturatingInt(double(v)); }

long long saturatingAdd(long long a, long long b)
{
    long long sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    // Two values overflow only when they have the same sign, so the sign of b alone tells the
    // direction.
    return b > 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
}

int clampToInt(long long v)
{
    return int(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

long long saturatingLongLong(double v)
{
    if (std::isnan(v)) return 0;
    // The literal rounds up to 2^63, one more than the largest long long, so ">=" is needed. The
    // next double below it is 2^63 - 1024, which fits.
    if (v >= 9223372036854775807.0) return std::numeric_limits<long long>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<long long>::min();
    return (long long)v;
}

namespace {

// Plain decimal notation for everyday magnitudes (a field never shows "1e+06" for a million),
// exponent notation only for the very large and the very small.
template <typename T>
QString shortestText(T v)
{
    char buf[128];
    const T a = v < 0 ? -v : v;
    // NaN and the infinities fail these comparisons and take the general form, which spells them
    // out. 1000000 is printed plainly, 0.00005 as "5e-05".
    const bool plain = a == 0 || (a >= T(1e-4) && a < T(1e15));
    auto r = plain ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed)
                   : std::to_chars(buf, buf + sizeof buf, v);
    if (r.ec != std::errc())
        r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

} // namespace

QString shortestFloatText(float v) { return shortestText(v); }

QString shortestDoubleText(double v) { return shortestText(v); }

} // namespace tav
