/*
 * Turns a format string and typed arguments into text, and can also report which argument kinds a
 * format asks for. walk() scans for both: it splits the string into literal runs and the
 * conversions parseConversion() recognises, and hands each to a callback. run() fetches the
 * arguments, records mismatches as problems and passes the value to renderText(), renderInteger()
 * or renderDouble(), which share the padding helpers. formatPlaceholders() only notes kinds by
 * argument index, so its counting has to stay in step with run().
 */
#include "platform/text/Format.h"

#include "platform/text/Numbers.h"

#include <QDebug>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

namespace tav {
namespace {

// Widths and precisions beyond this come from a damaged text, not from a real need.
constexpr int kMaxWidth = 4096;

// One parsed placeholder, still without argument values. A width or precision of -1 means none was
// given, which differs from 0: "%.0f" shows no decimals, "%f" shows six. With a star flag set,
// run() reads the number from an argument.
struct Conversion {
    qsizetype start = 0; // index of '%'
    qsizetype end = 0;   // one past the conversion character
    int position = 0;    // explicit argument position (1-based), 0 for the next argument
    bool minus = false, plus = false, space = false, hash = false, zero = false;
    int width = -1;
    bool widthStar = false;
    int precision = -1;
    bool precisionStar = false;
    // Looked at only when a negative number meets an unsigned conversion, where it keeps the
    // result 64 bits wide.
    bool longLength = false; // l, ll, q, j, z, t
    char conv = 0;
};

bool isConversion(char16_t c)
{
    switch (c) {
    case 'd': case 'i': case 'u': case 'x': case 'X': case 'o': case 'c':
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
    case '@': case 's': case '%':
        return true;
    default:
        return false;
    }
}

FormatArg::Kind kindOf(char conv)
{
    switch (conv) {
    case 'd': case 'i': case 'c': return FormatArg::Kind::Int;
    case 'u': case 'x': case 'X': case 'o': return FormatArg::Kind::UInt;
    case '@': case 's': return FormatArg::Kind::String;
    default: return FormatArg::Kind::Double;
    }
}

// Reads a decimal number at `i`; clamps at kMaxWidth + 1 so a long run of digits cannot overflow.
int readNumber(const QString& fmt, qsizetype& i)
{
    int v = 0;
    while (i < fmt.size() && fmt[i] >= u'0' && fmt[i] <= u'9') {
        v = std::min(v * 10 + (fmt[i].unicode() - '0'), kMaxWidth + 1);
        ++i;
    }
    return v;
}

// The conversion starting at fmt[start] == '%', or nothing when it is malformed.
std::optional<Conversion> parseConversion(const QString& fmt, qsizetype start)
{
    Conversion s;
    s.start = start;
    qsizetype i = start + 1;
    const qsizetype n = fmt.size();
    // Argument position "n$".
    {
        // Tried on a copy of the index, because the digits may be a width instead: in "%12d" no
        // '$' follows, so `i` stays put and 12 is read again below. In "%2$d" the position becomes
        // 2.
        qsizetype j = i;
        const int pos = readNumber(fmt, j);
        if (j > i && j < n && fmt[j] == u'$') {
            if (pos == 0 || pos > kMaxWidth)
                return std::nullopt;
            s.position = pos;
            i = j + 1;
        }
    }
    // Flags come in any order and may repeat. The loop also eats leading zeros, so in "%05d" the 0
    // is a flag and the width starts at 5.
    for (; i < n; ++i) {
        const char16_t c = fmt[i].unicode();
        if (c == '-') s.minus = true;
        else if (c == '+') s.plus = true;
        else if (c == ' ') s.space = true;
        else if (c == '#') s.hash = true;
        else if (c == '0') s.zero = true;
        else break;
    }
    if (i < n && fmt[i] == u'*') {
        s.widthStar = true;
        ++i;
    } else if (i < n && fmt[i] >= u'1' && fmt[i] <= u'9') {
        s.width = readNumber(fmt, i);
    }
    if (i < n && fmt[i] == u'.') {
        ++i;
        if (i < n && fmt[i] == u'*') {
            s.precisionStar = true;
            ++i;
        } else {
            // A point without digits reads as precision 0, since readNumber() returns 0 when it
            // finds none: "%.f" equals "%.0f".
            s.precision = readNumber(fmt, i);
        }
    }
    while (i < n) {
        const char16_t c = fmt[i].unicode();
        if (c == 'l' || c == 'q' || c == 'j' || c == 'z' || c == 't') { s.longLength = true; ++i; }
        else if (c == 'h' || c == 'L') ++i;
        else break;
    }
    if (i >= n || !isConversion(fmt[i].unicode()))
        return std::nullopt;
    s.conv = char(fmt[i].unicode());
    s.end = i + 1;
    return s;
}

QString kindName(FormatArg::Kind k)
{
    switch (k) {
    case FormatArg::Kind::Int: return QStringLiteral("an integer");
    case FormatArg::Kind::UInt: return QStringLiteral("an unsigned integer");
    case FormatArg::Kind::Double: return QStringLiteral("a floating point number");
    case FormatArg::Kind::String: return QStringLiteral("a text");
    }
    return QString();
}

bool compatible(FormatArg::Kind wanted, FormatArg::Kind given)
{
    if (wanted == given)
        return true;
    // Signed and unsigned integers mix freely while the value fits (checked where it matters).
    const auto isInt = [](FormatArg::Kind k) { return k == FormatArg::Kind::Int || k == FormatArg::Kind::UInt; };
    return isInt(wanted) && isInt(given);
}

// Counts UTF-16 units, not visible characters. A width of -1, or one no larger than the text, adds
// nothing.
QString pad(QString body, const Conversion& s, int width)
{
    if (width > body.size()) {
        const QString fill(width - body.size(), u' ');
        body = s.minus ? body + fill : fill + body;
    }
    return body;
}

// prefix (sign, 0x) + digits, padded as the flags say; `zeroPad` when zeros may fill the width.
QString padNumber(const QString& prefix, const QString& digits, const Conversion& s, int width, bool zeroPad)
{
    // Zeros go between the prefix and the digits: -42 under "%05d" gives "-0042". The minus flag
    // wins over the zero flag.
    if (!s.minus && zeroPad && s.zero && width > prefix.size() + digits.size())
        return prefix + QString(width - prefix.size() - digits.size(), u'0') + digits;
    return pad(prefix + digits, s, width);
}

QString plainText(const FormatArg& a)
{
    switch (a.kind()) {
    case FormatArg::Kind::Int: return QString::number(a.intValue());
    case FormatArg::Kind::UInt: return QString::number(a.uintValue());
    case FormatArg::Kind::Double: return shortestDoubleText(a.doubleValue());
    case FormatArg::Kind::String: return a.stringValue();
    }
    return QString();
}

QString renderText(const QString& text, const Conversion& s, int width, int precision)
{
    QString t = text;
    if (precision >= 0 && precision < t.size()) {
        qsizetype cut = precision;
        if (cut > 0 && t[cut - 1].isHighSurrogate())
            --cut; // never split a character
        t.truncate(cut);
    }
    return pad(t, s, width);
}

QString renderInteger(bool negative, unsigned long long magnitude, const Conversion& s, int width, int precision)
{
    int base = 10;
    if (s.conv == 'x' || s.conv == 'X') base = 16;
    else if (s.conv == 'o') base = 8;
    QString digits = QString::number(magnitude, base);
    if (s.conv == 'X')
        digits = digits.toUpper();
    // As in C, zero with an explicit precision of 0 has no digits, so "%.0d" of 0 leaves only a
    // sign or padding.
    if (precision == 0 && magnitude == 0)
        digits.clear();
    if (precision > digits.size())
        digits.prepend(QString(precision - digits.size(), u'0'));
    QString prefix;
    const bool isSigned = s.conv == 'd' || s.conv == 'i';
    if (negative) prefix = QStringLiteral("-");
    else if (isSigned && s.plus) prefix = QStringLiteral("+");
    else if (isSigned && s.space) prefix = QStringLiteral(" ");
    if (s.hash) {
        // Comes after the precision zeros, so octal gets a leading 0 only if it still lacks one: 8
        // under "%#.3o" is already "010" and stays so, while the empty digits of "%#.0o" for 0
        // become "0".
        if (s.conv == 'o' && !digits.startsWith(u'0')) digits.prepend(u'0');
        else if (s.conv == 'x' && magnitude != 0) prefix += QStringLiteral("0x");
        else if (s.conv == 'X' && magnitude != 0) prefix += QStringLiteral("0X");
    }
    // A given precision turns zero padding off: 7 under "%05.2d" is "07" after three spaces.
    return padNumber(prefix, digits, s, width, precision < 0);
}

// A negative precision asks std::to_chars for the shortest form that reads back as the same value;
// only the hex conversion passes one. to_chars ignores the locale.
std::string toChars(double v, std::chars_format f, int precision)
{
    // The largest double has 309 digits before the point; with the point and 4096 decimals that
    // makes 4406 characters, within the 4496 here.
    std::string buf(size_t(kMaxWidth + 400), '\0');
    const auto r = precision < 0 ? std::to_chars(buf.data(), buf.data() + buf.size(), v, f)
                                 : std::to_chars(buf.data(), buf.data() + buf.size(), v, f, precision);
    if (r.ec != std::errc())
        return std::string();
    buf.resize(size_t(r.ptr - buf.data()));
    return buf;
}

void stripTrailingZeros(std::string& t)
{
    // The exponent is set aside so that its zeros survive: "1.50000e+10" becomes "1.5e+10". A
    // mantissa without a point is left alone, or "100" would shrink to "1".
    const size_t e = t.find('e');
    std::string mantissa = t.substr(0, e);
    const std::string exponent = e == std::string::npos ? std::string() : t.substr(e);
    if (mantissa.find('.') != std::string::npos) {
        while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
        if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
    }
    t = mantissa + exponent;
}

QString renderDouble(double v, const Conversion& s, int width, int precision)
{
    const bool upper = s.conv == 'F' || s.conv == 'E' || s.conv == 'G' || s.conv == 'A';
    // The sign bit, unlike v < 0, also catches negative zero: -0.0 under "%f" prints "-0.000000".
    const bool negative = std::signbit(v);
    QString prefix = negative ? QStringLiteral("-") : s.plus ? QStringLiteral("+") : s.space ? QStringLiteral(" ") : QString();
    if (!std::isfinite(v)) {
        QString body = std::isnan(v) ? QStringLiteral("nan") : QStringLiteral("inf");
        if (upper) body = body.toUpper();
        return padNumber(prefix, body, s, width, false);
    }
    const double a = std::fabs(v);
    std::string t;
    const char c = char(std::tolower(s.conv));
    if (c == 'f') {
        t = toChars(a, std::chars_format::fixed, precision < 0 ? 6 : precision);
        if (s.hash && t.find('.') == std::string::npos) t += '.';
    } else if (c == 'e') {
        t = toChars(a, std::chars_format::scientific, precision < 0 ? 6 : precision);
        if (s.hash && t.find('.') == std::string::npos) t.insert(t.find('e'), ".");
    } else if (c == 'g') {
        const int p = precision < 0 ? 6 : precision == 0 ? 1 : precision;
        int x = 0;
        if (a != 0.0) {
            // The exponent is read from the text already rounded to p digits, because rounding can
            // raise it: 999999.9 with p = 6 becomes "1.00000e+06", so x is 6, not 5, and the
            // scientific form is chosen.
            const std::string sci = toChars(a, std::chars_format::scientific, p - 1);
            x = std::atoi(sci.c_str() + sci.find('e') + 1);
        }
        // With p - 1 - x decimals, p significant digits remain: 0.0001234 has x = -4, so nine
        // decimals give "0.000123400", stripped to "0.0001234". Requiring p > x keeps the decimal
        // count from going negative.
        if (p > x && x >= -4)
            t = toChars(a, std::chars_format::fixed, p - 1 - x);
        else
            t = toChars(a, std::chars_format::scientific, p - 1);
        // The '#' flag keeps the zeros and ensures a point, before the exponent if there is one
        // and otherwise at the end: 5 under "%#.1g" is "5.".
        if (!s.hash) stripTrailingZeros(t);
        else if (t.find('.') == std::string::npos) t.insert(std::min(t.find('e'), t.size()), ".");
    } else { // 'a'
        t = "0x" + toChars(a, std::chars_format::hex, precision);
    }
    QString body = QString::fromLatin1(t.data(), qsizetype(t.size()));
    if (upper) body = body.toUpper();
    return padNumber(prefix, body, s, width, true);
}

// Placeholder and argument bookkeeping shared by formatting and signature checks.
template <typename OnSpec, typename OnLiteral>
void walk(const QString& fmt, OnSpec onConversion, OnLiteral onLiteral)
{
    const qsizetype n = fmt.size();
    qsizetype i = 0;
    qsizetype literalStart = 0;
    while (i < n) {
        if (fmt[i] != u'%') { ++i; continue; }
        onLiteral(literalStart, i);
        const auto conv = parseConversion(fmt, i);
        if (!conv) {
            // Only the '%' is consumed, and scanning goes on right behind it: in "%0$%d" the "0$"
            // comes out as text and "%d" still takes its argument.
            onLiteral(i, i + 1); // a lone or malformed '%' is copied as it is
            literalStart = ++i;
            continue;
        }
        onConversion(*conv);
        i = literalStart = conv->end;
    }
    onLiteral(literalStart, n);
}

FormatResult run(const QString& fmt, const FormatArg* args, qsizetype count)
{
    FormatResult r;
    r.text.reserve(fmt.size() + 16 * count);
    qsizetype next = 0; // index of the next sequential argument
    int placeholder = 0;
    auto take = [&](int position, const Conversion& s, FormatArg::Kind wanted) -> const FormatArg* {
        // An explicit position does not advance the sequence: in "%2$d %d" the second placeholder
        // takes the first argument.
        const qsizetype index = position > 0 ? position - 1 : next++;
        if (index >= count) {
            r.problems << QStringLiteral("placeholder %1 \"%2\" has no argument")
                              .arg(placeholder).arg(fmt.mid(s.start, s.end - s.start));
            return nullptr;
        }
        const FormatArg* a = &args[index];
        // A wrong kind is only recorded; the argument is still returned and the caller converts
        // it.
        if (!compatible(wanted, a->kind()))
            r.problems << QStringLiteral("placeholder %1 \"%2\" wants %3 but got %4")
                              .arg(placeholder).arg(fmt.mid(s.start, s.end - s.start), kindName(wanted), kindName(a->kind()));
        return a;
    };
    auto starValue = [&](const Conversion& s) -> std::optional<int> {
        // A star takes the next argument in sequence, ahead of the value: {6, 42} under "%*d" uses
        // 6 as the width and shows 42 after four spaces.
        const FormatArg* a = take(0, s, FormatArg::Kind::Int);
        if (!a) return std::nullopt;
        long long v = 0;
        if (a->kind() == FormatArg::Kind::Int) v = a->intValue();
        else if (a->kind() == FormatArg::Kind::UInt) v = (long long)std::min<unsigned long long>(a->uintValue(), kMaxWidth);
        else if (a->kind() == FormatArg::Kind::Double) v = saturatingLongLong(a->doubleValue());
        return int(std::clamp<long long>(v, -kMaxWidth, kMaxWidth));
    };
    walk(
        fmt,
        [&](Conversion s) {
            ++placeholder;
            const QString original = fmt.mid(s.start, s.end - s.start);
            if (s.conv == '%') {
                r.text += u'%';
                return;
            }
            int width = s.width;
            int precision = s.precision;
            if (s.widthStar) {
                const auto w = starValue(s);
                if (!w) { r.text += original; return; }
                width = *w;
                // `s` is the callback's own copy, so the changed flag ends with this placeholder.
                // A width of -6 shows 42 followed by four spaces.
                if (width < 0) { s.minus = true; width = -width; } // as the C library does
            }
            if (s.precisionStar) {
                const auto p = starValue(s);
                if (!p) { r.text += original; return; }
                precision = *p < 0 ? -1 : *p; // a negative precision means none
            }
            // Star values are already clamped, so only a number written in the format gets here;
            // readNumber() stops at 4097, which is still enough to trip this test.
            if (width > kMaxWidth || precision > kMaxWidth) {
                r.problems << QStringLiteral("placeholder %1 \"%2\" has a width or precision beyond %3")
                                  .arg(placeholder).arg(original).arg(kMaxWidth);
                width = std::min(width, kMaxWidth);
                precision = std::min(precision, kMaxWidth);
            }
            const FormatArg::Kind wanted = kindOf(s.conv);
            const FormatArg* a = take(s.position, s, wanted);
            if (!a) {
                r.text += original;
                return;
            }
            // A text on either side ends number formatting: a number under "%@" is shown as
            // plainText(), a text under "%d" as it is. Precision cuts only where the conversion
            // itself wants a text, so "abc" under "%.2f" stays whole.
            if (wanted == FormatArg::Kind::String || a->kind() == FormatArg::Kind::String) {
                r.text += renderText(plainText(*a), s, width, wanted == FormatArg::Kind::String ? precision : -1);
                return;
            }
            if (wanted == FormatArg::Kind::Double) {
                const double v = a->kind() == FormatArg::Kind::Double ? a->doubleValue()
                                 : a->kind() == FormatArg::Kind::Int ? double(a->intValue())
                                                                     : double(a->uintValue());
                r.text += renderDouble(v, s, width, precision);
                return;
            }
            // Integer conversions.
            bool negative = false;
            unsigned long long magnitude = 0;
            if (a->kind() == FormatArg::Kind::Int) {
                const long long v = a->intValue();
                negative = v < 0;
                // Subtracting in unsigned arithmetic also works for the lowest long long, whose
                // negation in the signed type would overflow.
                magnitude = negative ? 0ULL - (unsigned long long)v : (unsigned long long)v;
            } else if (a->kind() == FormatArg::Kind::UInt) {
                magnitude = a->uintValue();
            } else {
                const double d = a->doubleValue();
                // Casting a double beyond the range of long long is undefined, hence the
                // saturating helper.
                const long long v = saturatingLongLong(d);
                negative = v < 0;
                magnitude = negative ? 0ULL - (unsigned long long)v : (unsigned long long)v;
            }
            if (s.conv == 'c') {
                const char32_t code = negative || magnitude > 0x10FFFF ? 0xFFFD : char32_t(magnitude);
                r.text += renderText(QString::fromUcs4(&code, 1), s, width, -1);
                return;
            }
            if (wanted == FormatArg::Kind::UInt && negative) {
                // What the C library prints: the two's complement of the value at its width.
                r.problems << QStringLiteral("placeholder %1 \"%2\" got a negative number").arg(placeholder).arg(original);
                // A value that fits 32 bits wraps at 32 unless a long modifier was given: -1 under
                // "%x" is "ffffffff", under "%lx" sixteen f's. Anything below -2147483648 keeps
                // all 64 bits. The test has to come before the magnitude is complemented.
                const bool fitsInt = magnitude <= 0x80000000ULL;
                magnitude = 0ULL - magnitude;
                if (fitsInt && !s.longLength)
                    magnitude &= 0xFFFFFFFFULL;
                negative = false;
            }
            r.text += renderInteger(negative, magnitude, s, width, precision);
        },
        [&](qsizetype from, qsizetype to) {
            if (to > from)
                r.text += QStringView(fmt).mid(from, to - from);
        });
#ifndef QT_NO_DEBUG
    for (const QString& p : r.problems)
        qWarning().noquote() << "format" << fmt << ":" << p;
#endif
    return r;
}

} // namespace

FormatResult formatChecked(const QString& fmt, std::initializer_list<FormatArg> args)
{
    return run(fmt, args.begin(), qsizetype(args.size()));
}

FormatResult formatChecked(const QString& fmt, const QList<FormatArg>& args)
{
    return run(fmt, args.constData(), args.size());
}

QString format(const QString& fmt, std::initializer_list<FormatArg> args) { return formatChecked(fmt, args).text; }

QString format(const QString& fmt, const QList<FormatArg>& args) { return formatChecked(fmt, args).text; }

bool formatPlaceholders(const QString& fmt, QList<FormatArg::Kind>* kinds, QString* error)
{
    // One slot per argument, filled in whatever order the positions come; a slot still empty at
    // the end is a gap.
    QList<std::optional<FormatArg::Kind>> byIndex;
    qsizetype next = 0;
    QString problem;
    auto want = [&](qsizetype index, FormatArg::Kind k, const QString& original) {
        if (index >= byIndex.size())
            byIndex.resize(index + 1);
        auto& slot = byIndex[index];
        if (slot && *slot != k && problem.isEmpty())
            problem = QStringLiteral("argument %1 is used with two kinds (at \"%2\")").arg(index + 1).arg(original);
        slot = k;
    };
    walk(
        fmt,
        [&](const Conversion& s) {
            if (s.conv == '%')
                return;
            const QString original = fmt.mid(s.start, s.end - s.start);
            // Same order as run(): width star, precision star, then value, so "%*.*f" asks for
            // Int, Int, Double. If the two differed, the kinds reported here would not match the
            // arguments run() takes.
            if (s.widthStar) want(next++, FormatArg::Kind::Int, original);
            if (s.precisionStar) want(next++, FormatArg::Kind::Int, original);
            want(s.position > 0 ? s.position - 1 : next++, kindOf(s.conv), original);
        },
        [](qsizetype, qsizetype) {});
    QList<FormatArg::Kind> out;
    for (qsizetype i = 0; i < byIndex.size(); ++i) {
        // A gap ends the list: "%3$d %1$d" never uses argument 2, so `kinds` gets just the first
        // Int and the result is false.
        if (!byIndex[i]) {
            if (problem.isEmpty())
                problem = QStringLiteral("argument %1 is never used").arg(i + 1);
            break;
        }
        out << *byIndex[i];
    }
    if (kinds)
        *kinds = out;
    if (error)
        *error = problem;
    return problem.isEmpty();
}

QString formatSignature(const QString& fmt)
{
    QList<FormatArg::Kind> kinds;
    QString error;
    if (!formatPlaceholders(fmt, &kinds, &error))
        return QStringLiteral("!") + error;
    QString sig;
    for (FormatArg::Kind k : kinds) {
        switch (k) {
        case FormatArg::Kind::Int:
        case FormatArg::Kind::UInt: sig += u'd'; break;
        case FormatArg::Kind::Double: sig += u'f'; break;
        case FormatArg::Kind::String: sig += u'@'; break;
        }
    }
    return sig;
}

} // namespace tav
