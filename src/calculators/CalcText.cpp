#include "calculators/CalcText.h"

#include "platform/text/Strings.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace calc {

std::optional<QString> formatValues(const QString& format, const std::vector<FormatArg>& args)
{
    QString out;
    size_t next = 0;
    const qsizetype n = format.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = format[i];
        if (c != u'%') {
            out += c;
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        if (j < n && format[j] == u'%') {
            out += u'%';
            i = j + 1;
            continue;
        }
        // One conversion: flags, width, precision, then the conversion letter.
        std::string spec = "%";
        while (j < n && QStringLiteral("-+ 0#").contains(format[j]))
            spec += char(format[j++].unicode());
        int widthDigits = 0;
        while (j < n && format[j].isDigit() && format[j].unicode() < 128) {
            spec += char(format[j++].unicode());
            if (++widthDigits > 3)
                return std::nullopt;
        }
        if (j < n && format[j] == u'.') {
            spec += '.';
            ++j;
            int precDigits = 0;
            while (j < n && format[j].isDigit() && format[j].unicode() < 128) {
                spec += char(format[j++].unicode());
                if (++precDigits > 2)
                    return std::nullopt;
            }
        }
        if (j >= n || next >= args.size())
            return std::nullopt;
        const char16_t conv = format[j].unicode();
        const FormatArg& a = args[next++];
        std::string piece;
        auto print = [&piece](const std::string& s, auto value) {
            const int len = std::snprintf(nullptr, 0, s.c_str(), value);
            if (len < 0)
                return false;
            piece.resize(size_t(len) + 1);
            std::snprintf(piece.data(), piece.size(), s.c_str(), value);
            piece.resize(size_t(len));
            return true;
        };
        switch (conv) {
        case u'f': case u'F': case u'e': case u'E': case u'g': case u'G':
            if (a.kind != FormatArg::Double)
                return std::nullopt;
            spec += char(conv);
            if (!print(spec, a.d))
                return std::nullopt;
            break;
        case u'd': case u'i':
            if (a.kind != FormatArg::Int)
                return std::nullopt;
            spec += char(conv);
            if (!print(spec, a.i))
                return std::nullopt;
            break;
        default:
            return std::nullopt;
        }
        out += QString::fromLatin1(piece.data(), qsizetype(piece.size()));
        i = j + 1;
    }
    if (next != args.size())
        return std::nullopt;
    return out;
}

QString noResultText()
{
    return tav::localizedString(QStringLiteral("No valid datas"), QStringLiteral("Main"));
}

bool allFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

QString resultTextWithFormat(const QString& format, const std::vector<FormatArg>& args)
{
    for (const FormatArg& a : args)
        if (a.kind == FormatArg::Double && !std::isfinite(a.d))
            return noResultText();
    if (auto s = formatValues(format, args))
        return *s;
    return QStringLiteral("error !");
}

QString resultText(const QString& key, const QString& table, const std::vector<FormatArg>& args)
{
    return resultTextWithFormat(tav::localizedString(key, table), args);
}

} // namespace calc
