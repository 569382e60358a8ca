#pragma once
// String tables: user-visible texts looked up by key in a named table
// ("Main", "Carnet", "Nitrox", ...). Files live in resources/strings/<language>/<table>.strings,
// in the classic "key" = "text"; form (UTF-8, or UTF-16 with a byte-order mark; /* */ and //
// comments; "key"; alone means the key is its own text). A lone "\r" in a text is a line break.
// A table of another language falls back to the English table key by key.
//
// Required call forms. A test (tests/strings) scans src/ for these calls and fails when the
// English table lacks the key or when the placeholders of its text do not match; so write the
// key and the table as literals (or as a named constant initialised with a literal, such as
// `const QString kTable = QStringLiteral("Carnet");`):
//
//   tav::localizedString(QStringLiteral("key"), QStringLiteral("Table"))
//   tav::localizedString(QStringLiteral("key"), QStringLiteral("Table"), QStringLiteral("fallback"))
//   tav::localizedFormat(QStringLiteral("key"), QStringLiteral("Table"), QStringLiteral("%d %.1f"))
//   tav::localizedFormat(QStringLiteral("key"), QStringLiteral("Table"), QStringLiteral("%d"), QStringLiteral("fallback"))
//
// Placeholders (see Format.h for the conversions). A text that the code fills with values is
// declared with localizedFormat: its third argument is the expected placeholders, an example
// format whose kinds and order the table text must have (any conversions of the same kinds:
// "%d" stands for "%3d" or "%.2d", "%f" for "%.1f" or "%g"). A localizedString call whose
// literal fallback carries placeholders declares them the same way. The test compares the
// table text against that declaration; a text with placeholders looked up by a plain
// localizedString with no placeholders in its fallback fails the test too (declare it), and a
// plain text must carry none. Lookups the scan cannot read (keys built at run time) are listed
// by the test but not checked; keep them few and make sure their keys have texts.
#include <QHash>
#include <QString>
#include <QStringList>

namespace tav {

// The text of `key` in `table`, or `fallback` when the table or the key is missing.
QString localizedString(const QString& key, const QString& table, const QString& fallback = QStringLiteral("error !"));

// The text of `key` in `table` to be used as a format whose placeholders are those of
// `expected`; `fallback` when the key is missing or when its text asks for other arguments
// (a bad translation then never shows garbage; debug builds warn).
QString localizedFormat(const QString& key, const QString& table, const QString& expected,
                        const QString& fallback = QStringLiteral("error !"));

// Whether `table` has a text for `key` (used by the test that every key in use has a text).
bool hasLocalizedString(const QString& key, const QString& table);

// Parses the body of a .strings file; returns false (and leaves `out` partial) on a syntax error.
// Keys given twice are listed in `duplicateKeys` (the later text wins).
bool parseStringsFile(const QString& text, QHash<QString, QString>& out, QString* error = nullptr,
                      QStringList* duplicateKeys = nullptr);

// The text of a .strings file's bytes: UTF-16 when it starts with a byte-order mark, else UTF-8
// (a UTF-8 byte-order mark is dropped).
QString decodeStringsFileData(const QByteArray& data);

// Language of the tables ("en" by default); tests may switch it. Clears the cache.
void setStringsLanguage(const QString& lang);

} // namespace tav
