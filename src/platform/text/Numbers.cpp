#include "platform/text/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace tav {
namespace {

// The numeric prefix of `text` in C locale form ("  -12.5e3xyz" -> "-12.5e3").
std::string numericPrefix(const QString& text, bool allowFraction)
{
    const QByteArray b = text.toLatin1();
    const char* p = b.constData();
    const char* end = p + b.size();
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v'))
        ++p;
    std::string out;
    if (p < end && (*p == '+' || *p == '-'))
        out += *p++;
    const size_t signLen = out.size();
    while (p < end && *p >= '0' && *p <= '9')
        out += *p++;
    size_t digits = out.size() - signLen;
    if (allowFraction) {
        if (p < end && *p == '.') {
            std::string frac = ".";
            const char* q = p + 1;
            while (q < end && *q >= '0' && *q <= '9')
                frac += *q++;
            if (frac.size() > 1 || digits > 0) {
                digits += frac.size() - 1;
                out += frac;
                p = q;
            }
        }
        if (digits > 0 && p < end && (*p == 'e' || *p == 'E')) {
            std::string ex = "e";
            const char* q = p + 1;
            if (q < end && (*q == '+' || *q == '-'))
                ex += *q++;
            const size_t before = ex.size();
            while (q < end && *q >= '0' && *q <= '9')
                ex += *q++;
            if (ex.size() > before)
                out += ex;
        }
    }
    if (digits == 0)
        return std::string();
    return out;
}

} // namespace

long long parseLongLong(const QString& text)
{
    const std::string s = numericPrefix(text, false);
    if (s.empty())
        return 0;
    const char* b = s.data();
    if (*b == '+') ++b;
    long long v = 0;
    auto r = std::from_chars(b, s.data() + s.size(), v);
    if (r.ec == std::errc::result_out_of_range)
        return s[0] == '-' ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    return v;
}

int parseInt(const QString& text)
{
    const long long v = parseLongLong(text);
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(v);
}

double parseDouble(const QString& text)
{
    const std::string s = numericPrefix(text, true);
    if (s.empty())
        return 0.0;
    const char* b = s.data();
    if (*b == '+') ++b;
    double v = 0.0;
    auto r = std::from_chars(b, s.data() + s.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // Overflow saturates to the largest finite value; underflow gives 0.
        const bool neg = s[0] == '-';
        const size_t e = s.find_first_of("eE");
        const bool bigExp = e != std::string::npos && s[e + 1] != '-';
        if (!bigExp) return 0.0;
        return neg ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    }
    if (!std::isfinite(v))
        return 0.0;
    return v;
}

float parseFloat(const QString& text)
{
    const double d = parseDouble(text);
    if (d > std::numeric_limits<float>::max()) return std::numeric_limits<float>::max();
    if (d < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::max();
    return float(d);
}

int saturatingInt(double v)
{
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int>::min();
    return int(v);
}

int saturatingInt(float v) { return saturatingInt(double(v)); }

long long saturatingLongLong(double v)
{
    if (std::isnan(v)) return 0;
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
