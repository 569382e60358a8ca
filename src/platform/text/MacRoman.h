#pragma once
// Mac OS Roman, the encoding of the text exports. Encoding never substitutes: a character the
// encoding cannot hold is a failure that names the character and where it stands, so the
// caller can tell the user instead of writing a damaged file.
#include <QByteArray>
#include <QString>

namespace tav {

struct MacRomanEncoding {
    QByteArray bytes;            // the whole text when ok; the part before the failure otherwise
    bool ok = true;
    qsizetype failurePosition = -1; // index (UTF-16 units) in the text of the first character that failed
    char32_t failureCharacter = 0;  // that character (a whole code point)
};

// Encodes `text`. A decomposed letter ("e" + combining acute) is composed first when the
// composed letter exists in the encoding.
MacRomanEncoding encodeMacRoman(const QString& text);

// Every byte has a character, so decoding cannot fail.
QString decodeMacRoman(const QByteArray& bytes);

// Whether one character can be written.
bool isMacRomanCharacter(char32_t c);

} // namespace tav
