/*
 * Looks up user-visible texts by key in named tables, which are loaded on first use and kept until
 * the language changes. Each lookup goes through table(), which reads the English file and then
 * that of the current language, decodes and parses them, and stores the merged result.
 * localizedFormat also checks that the text takes the arguments the code will supply. The language
 * and the loaded tables sit in one static object with no lock, so these functions belong on a
 * single thread.
 */
#include "platform/text/Strings.h"

#include "platform/text/Format.h"

#include <QDebug>
#include <QFile>
#include <QHash>
#include <QStringDecoder>

namespace tav {
namespace {

// The cached tables are already merged for `language`, so a change of language makes all of them
// stale.
struct Tables {
    QString language = QStringLiteral("en");
    QHash<QString, QHash<QString, QString>> cache;
};

// Built on the first call, so a lookup made while other static objects are being initialised still
// finds it ready.
Tables& tables()
{
    static Tables t;
    return t;
}

// The reference points into the cache. Loading another table or changing the language can
// invalidate it, so use it before either happens.
const QHash<QString, QString>& table(const QString& name)
{
    Tables& t = tables();
    auto it = t.cache.find(name);
    if (it != t.cache.end())
        return *it;
    // English first, then the language's own texts over it, key by key.
    QHash<QString, QString> entries;
    QStringList languages{QStringLiteral("en")};
    if (t.language != languages.first())
        languages << t.language;
    for (const QString& lang : languages) {
        QFile f(QStringLiteral(":/strings/%1/%2.strings").arg(lang, name));
        // A file that cannot be opened is skipped without a warning. The result is cached even
        // when empty, so the file is not tried again until the language changes.
        if (f.open(QIODevice::ReadOnly)) {
            QString error;
            // Entries read before a syntax error stay in the table, since the parser inserts them
            // one by one.
            if (!parseStringsFile(decodeStringsFileData(f.readAll()), entries, &error))
                qWarning().noquote() << "String table" << f.fileName() << ":" << error;
        }
    }
    return *t.cache.insert(name, entries);
}

} // namespace

QString localizedString(const QString& key, const QString& tableName, const QString& fallback)
{
    const auto& t = table(tableName);
    auto it = t.find(key);
    return it == t.end() ? fallback : *it;
}

QString localizedFormat(const QString& key, const QString& tableName, const QString& expected, const QString& fallback)
{
    const auto& t = table(tableName);
    auto it = t.find(key);
    if (it == t.end())
        return fallback;
    // The code fixes the arguments, so a text asking for others must not reach the formatter. The
    // fallback is returned in release builds too; only the warning is left out.
    if (formatSignature(*it) != formatSignature(expected)) {
#ifndef QT_NO_DEBUG
        qWarning().noquote() << "Text" << key << "of table" << tableName << "does not take the arguments of" << expected;
#endif
        return fallback;
    }
    return *it;
}

QString decodeStringsFileData(const QByteArray& data)
{
    if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")) {
        auto decoder = QStringDecoder(QStringDecoder::Utf16, QStringDecoder::Flag::Stateless);
        QString s = decoder(data);
        if (s.startsWith(QChar(0xFEFF)))
            s.remove(0, 1);
        return s;
    }
    QString s = QString::fromUtf8(data);
    if (s.startsWith(QChar(0xFEFF)))
        s.remove(0, 1);
    return s;
}

bool hasLocalizedString(const QString& key, const QString& tableName)
{
    return table(tableName).contains(key);
}

void setStringsLanguage(const QString& lang)
{
    tables().language = lang;
    tables().cache.clear();
}

// One pass over the text, with the position and line number shared by the helpers below. A key
// that was in `out` before the call also counts as a duplicate.
bool parseStringsFile(const QString& text, QHash<QString, QString>& out, QString* error, QStringList* duplicateKeys)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    int line = 1;
    auto fail = [&](const char* what) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(line).arg(QLatin1String(what));
        return false;
    };
    auto skipSpace = [&]() -> bool {
        while (i < n) {
            const QChar c = text[i];
            if (c == u'\n') { ++line; ++i; }
            else if (c.isSpace()) ++i;
            else if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
                const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
                if (end < 0) return false;
                // Line breaks inside a comment are counted so that later errors name the right
                // line.
                line += int(text.mid(i, end - i).count(u'\n'));
                i = end + 2;
            } else if (c == u'/' && i + 1 < n && text[i + 1] == u'/') {
                while (i < n && text[i] != u'\n') ++i;
            } else break;
        }
        return true;
    };
    auto quoted = [&](QString& s) -> bool {
        // Starts on the opening quote and ends just past the closing one. A missing closing quote
        // or a malformed code escape gives false.
        if (i >= n || text[i] != u'"') return false;
        ++i;
        s.clear();
        while (i < n && text[i] != u'"') {
            QChar c = text[i++];
            if (c == u'\n') ++line;
            if (c == u'\\' && i < n) {
                const QChar e = text[i++];
                switch (e.unicode()) {
                case 'n': s += u'\n'; break;
                case 'r': s += u'\r'; break;
                case 't': s += u'\t'; break;
                case 'U': case 'u': {
                    bool ok = false;
                    // Four hexadecimal digits make one UTF-16 unit: \U00e9 is "é". A character
                    // beyond U+FFFF needs two such escapes.
                    const uint code = text.mid(i, 4).toUInt(&ok, 16);
                    if (!ok) return false;
                    s += QChar(char16_t(code));
                    i += 4;
                    break;
                }
                default: s += e; break;
                }
            } else {
                s += c;
            }
        }
        if (i >= n) return false;
        ++i;
        return true;
    };
    while (true) {
        if (!skipSpace()) return fail("unterminated comment");
        if (i >= n) return true;
        QString key, value;
        if (!quoted(key)) return fail("expected a quoted key");
        if (!skipSpace()) return fail("unterminated comment");
        if (i < n && text[i] == u';') { // "key"; alone: the key is its own text
            ++i;
            if (duplicateKeys && out.contains(key)) duplicateKeys->append(key);
            out.insert(key, key);
            continue;
        }
        if (i >= n || text[i] != u'=') return fail("expected '='");
        ++i;
        if (!skipSpace()) return fail("unterminated comment");
        if (!quoted(value)) return fail("expected a quoted text");
        if (!skipSpace()) return fail("unterminated comment");
        if (i >= n || text[i] != u';') return fail("expected ';'");
        ++i;
        if (duplicateKeys && out.contains(key)) duplicateKeys->append(key);
        out.insert(key, value);
    }
}

} // namespace tav
