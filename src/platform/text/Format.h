#pragma once
// The checked formatter for texts that carry values. Format strings follow the C library's
// printf conversions plus "%@" for a text:
//   %d %i  signed integer      %u %x %X %o  unsigned integer      %c  character code
//   %f %F %e %E %g %G %a %A  floating point                        %@ %s  text
//   %%     a percent sign
// with flags (- + space # 0), a width and a precision (digits or *), an optional argument
// position ("%2$d") and length modifiers (hh h l ll q z j t L), which are accepted and ignored
// because every argument carries its own type.
//
// Each placeholder is checked against the kind of its argument. Nothing is undefined: an
// integer under a floating conversion (or the reverse) is converted, a text under a numeric
// conversion is shown as it is, a number under %@ shows its shortest text, a missing argument
// leaves the placeholder's own text in place, a malformed conversion is copied literally.
// Every such problem is reported by formatChecked() and, in debug builds, as a warning.
// Numbers are written in the C locale ("." as the decimal point) whatever the user's locale.
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <initializer_list>

namespace tav {

// One argument. A bool or a char passes as an integer; a pointer other than a C string does
// not compile (it would otherwise turn silently into a bool).
class FormatArg {
public:
    enum class Kind { Int, UInt, Double, String };

    FormatArg(int v) : m_kind(Kind::Int), m_int(v) {}
    FormatArg(long v) : m_kind(Kind::Int), m_int(v) {}
    FormatArg(long long v) : m_kind(Kind::Int), m_int(v) {}
    FormatArg(unsigned v) : m_kind(Kind::UInt), m_uint(v) {}
    FormatArg(unsigned long v) : m_kind(Kind::UInt), m_uint(v) {}
    FormatArg(unsigned long long v) : m_kind(Kind::UInt), m_uint(v) {}
    FormatArg(double v) : m_kind(Kind::Double), m_double(v) {}
    FormatArg(float v) : m_kind(Kind::Double), m_double(v) {}
    FormatArg(const QString& v) : m_kind(Kind::String), m_string(v) {}
    FormatArg(QStringView v) : m_kind(Kind::String), m_string(v.toString()) {}
    FormatArg(const char* v) : m_kind(Kind::String), m_string(QString::fromUtf8(v)) {}
    FormatArg(QChar v) : m_kind(Kind::String), m_string(v) {}

    Kind kind() const { return m_kind; }
    long long intValue() const { return m_int; }
    unsigned long long uintValue() const { return m_uint; }
    double doubleValue() const { return m_double; }
    const QString& stringValue() const { return m_string; }

private:
    Kind m_kind;
    long long m_int = 0;
    unsigned long long m_uint = 0;
    double m_double = 0.0;
    QString m_string;
};

struct FormatResult {
    QString text;
    QStringList problems; // empty when every placeholder met an argument of its kind
};

// The text of `fmt` with its placeholders filled from `args`.
QString format(const QString& fmt, std::initializer_list<FormatArg> args);
FormatResult formatChecked(const QString& fmt, std::initializer_list<FormatArg> args);
QString format(const QString& fmt, const QList<FormatArg>& args);
FormatResult formatChecked(const QString& fmt, const QList<FormatArg>& args);

template <typename... Args>
QString format(const QString& fmt, const Args&... args)
{
    return format(fmt, {FormatArg(args)...});
}

// The kinds the placeholders of `fmt` ask for, one per argument in argument order (a "*"
// width or precision asks for an Int). False, with a reason in `error`, when the format is
// malformed or gives one argument two kinds or leaves a gap between positions.
bool formatPlaceholders(const QString& fmt, QList<FormatArg::Kind>* kinds, QString* error = nullptr);

// A short signature of those kinds, "d" for an integer (signed or unsigned, which mix freely),
// "f" for Double and "@" for String, in argument order ("%d h %.2d min." gives "dd"); an empty string for a plain text
// and "!" followed by the reason for a malformed format. Two formats take the same arguments
// when their signatures are equal.
QString formatSignature(const QString& fmt);

} // namespace tav
