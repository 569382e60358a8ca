#pragma once
// String tables: user-visible texts looked up by key in a named table
// ("Main", "Carnet", "Nitrox", ...). Files live in resources/strings/<language>/<table>.strings,
// in the classic "key" = "text"; form. A lone "\r" in a text is a line break.
#include <QString>

namespace tav {

// The text of `key` in `table`, or `fallback` when the table or the key is missing.
QString localizedString(const QString& key, const QString& table, const QString& fallback = QStringLiteral("error !"));

// Whether `table` has a text for `key` (used by the test that every key in use has a text).
bool hasLocalizedString(const QString& key, const QString& table);

// Parses the body of a .strings file; returns false (and leaves `out` partial) on a syntax error.
bool parseStringsFile(const QString& text, QHash<QString, QString>& out, QString* error = nullptr);

// Language of the tables ("en" by default); tests may switch it. Clears the cache.
void setStringsLanguage(const QString& lang);

} // namespace tav
