/*
 * Converts between UTF-16 text and a one-byte encoding whose lower half is ASCII and whose upper
 * half is kHigh. Decoding indexes that table directly, while encoding and the character test
 * search a copy sorted by character, built on first use. Encoding stops at the first character
 * without a byte and reports it; decoding has an entry for every byte and cannot fail.
 */
#include "platform/text/MacRoman.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tav {
namespace {

// Characters of the bytes 0x80 to 0xFF (0xDB is the euro sign, 0xF0 the maker's logo in the
// private use area).
constexpr char16_t kHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

using Pair = std::pair<char16_t, unsigned char>;

// The reverse table, sorted by character.
const std::array<Pair, 128>& reverseTable()
{
    static const std::array<Pair, 128> table = [] {
        std::array<Pair, 128> t{};
        for (int i = 0; i < 128; ++i)
            t[size_t(i)] = {kHigh[i], static_cast<unsigned char>(0x80 + i)};
        // Pairs compare by character first, which is the order the binary search in byteFor()
        // relies on.
        std::sort(t.begin(), t.end());
        return t;
    }();
    return table;
}

// The byte of `c`, or -1.
int byteFor(char32_t c)
{
    if (c < 0x80)
        return int(c);
    if (c > 0xFFFF)
        return -1;
    const auto& t = reverseTable();
    // Byte 0 sorts below the stored bytes, so the search lands on the pair itself when the
    // character exists: U+20AC finds 0xDB. Otherwise it lands on a larger character or the end,
    // hence both tests below.
    auto it = std::lower_bound(t.begin(), t.end(), Pair{char16_t(c), 0});
    return it != t.end() && it->first == c ? it->second : -1;
}

} // namespace

bool isMacRomanCharacter(char32_t c) { return byteFor(c) >= 0; }

MacRomanEncoding encodeMacRoman(const QString& text)
{
    MacRomanEncoding r;
    r.bytes.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        char32_t code = c.unicode();
        qsizetype len = 1;
        if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text[i + 1]);
            len = 2;
        }
        // A base letter followed by combining marks: use the composed letter when there is one.
        qsizetype end = i + len;
        while (end < n && text[end].isMark())
            ++end;
        if (end > i + len) {
            // "e" followed by U+0301 composes to U+00E9 and becomes the single byte 0x8E. Without
            // a composed form that has a byte, the base letter is encoded alone and the mark is
            // tried next by itself.
            const QString composed = text.mid(i, end - i).normalized(QString::NormalizationForm_C);
            if (composed.size() == 1 && byteFor(composed[0].unicode()) >= 0) {
                r.bytes.append(char(byteFor(composed[0].unicode())));
                i = end;
                continue;
            }
        }
        const int b = byteFor(code);
        if (b < 0) {
            r.ok = false;
            // The position counts UTF-16 units in `text`, and `bytes` keeps what was encoded
            // before it.
            r.failurePosition = i;
            r.failureCharacter = code;
            return r;
        }
        r.bytes.append(char(b));
        i += len;
    }
    return r;
}

QString decodeMacRoman(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        // Plain char may be signed, and a negative value would pass the ASCII test below.
        const auto b = static_cast<unsigned char>(ch);
        out.append(QChar(b < 0x80 ? char16_t(b) : kHigh[b - 0x80]));
    }
    return out;
}

} // namespace tav
