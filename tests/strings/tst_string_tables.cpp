// Every string table parses, and every key the code looks up has an English text whose
// placeholders match what the code passes (see the required call forms in Strings.h).
// A key or table argument is read when it is a literal, a constant named kName or NAME that
// is initialised with a literal, or a local "const QString name = <literal>;" written before
// the call in the same file; other lookups are listed in the test's output, unchecked.
#include "platform/text/Format.h"
#include "platform/text/Strings.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <optional>

// Declared first: moc does not read past the raw-string patterns below.
class TestStringTables : public QObject {
    Q_OBJECT
private slots:
    void tablesParse_data();
    void tablesParse();
    void keysInUseHaveTexts();
    void parser_data();
    void parser();
    void lookups();
};


namespace {

const QString kSourceDir = QStringLiteral(TAVELO_SOURCE_DIR);

QString readFile(const QString& path) { return QString::fromUtf8(tst::readFile(path)); }

// The source with comments blanked (line breaks kept, so positions keep their line numbers);
// string and character literals are left as they are.
QString withoutComments(const QString& src)
{
    QString out = src;
    const qsizetype n = src.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = src[i];
        if (c == u'R' && i + 1 < n && src[i + 1] == u'"') { // raw string R"delim( ... )delim"
            const qsizetype open = src.indexOf(u'(', i + 2);
            if (open < 0) break;
            const QString close = u')' + src.mid(i + 2, open - i - 2) + u'"';
            const qsizetype end = src.indexOf(close, open + 1);
            i = end < 0 ? n : end + close.size();
        } else if (c == u'"' || c == u'\'') {
            ++i;
            while (i < n && src[i] != c && src[i] != u'\n') {
                if (src[i] == u'\\') ++i;
                ++i;
            }
            ++i;
        } else if (c == u'/' && i + 1 < n && src[i + 1] == u'/') {
            while (i < n && src[i] != u'\n') out[i++] = u' ';
        } else if (c == u'/' && i + 1 < n && src[i + 1] == u'*') {
            const qsizetype end = src.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            for (; i < stop; ++i)
                if (out[i] != u'\n') out[i] = u' ';
        } else {
            ++i;
        }
    }
    return out;
}

// The value of a C++ string literal's body (between the quotes).
QString unescape(const QString& body)
{
    QString out;
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body[i] != u'\\' || i + 1 >= body.size()) {
            out += body[i];
            continue;
        }
        const QChar e = body[++i];
        auto hex = [&](int len) {
            bool ok = false;
            const uint v = body.mid(i + 1, len).toUInt(&ok, 16);
            i += len;
            const char32_t c = v;
            out += QString::fromUcs4(&c, 1);
        };
        switch (e.unicode()) {
        case 'n': out += u'\n'; break;
        case 'r': out += u'\r'; break;
        case 't': out += u'\t'; break;
        case '0': out += QChar(0); break;
        case 'u': hex(4); break;
        case 'U': hex(8); break;
        case 'x': {
            qsizetype len = 0;
            while (i + 1 + len < body.size() && QStringLiteral("0123456789abcdefABCDEF").contains(body[i + 1 + len])) ++len;
            hex(int(len));
            break;
        }
        default: out += e; break;
        }
    }
    return out;
}

// The value of an argument that is a literal text: "…", u"…", u"…"_s, QStringLiteral("…"),
// QLatin1String("…"), QString::fromUtf8("…") and the like, adjacent literals joined.
std::optional<QString> literalValue(const QString& arg)
{
    static const QRegularExpression wrapper(QStringLiteral(
        R"re(^\s*(?:QStringLiteral|QLatin1String|QLatin1StringView|QStringView|QString|QString::fromUtf8|QString::fromLatin1|u8?)\s*\(\s*(.*)\)\s*$)re"),
        QRegularExpression::DotMatchesEverythingOption);
    QString s = arg.trimmed();
    const auto m = wrapper.match(s);
    if (m.hasMatch())
        s = m.captured(1).trimmed();
    static const QRegularExpression piece(QStringLiteral(R"re(^(?:u8|u|L)?"((?:[^"\\]|\\.)*)"(?:_s|_qs|_L1)?\s*)re"));
    QString value;
    bool any = false;
    while (!s.isEmpty()) {
        const auto p = piece.match(s);
        if (!p.hasMatch())
            return std::nullopt;
        value += unescape(p.captured(1));
        s = s.mid(p.capturedLength());
        any = true;
    }
    if (!any)
        return std::nullopt;
    return value;
}

struct Call {
    QString file;
    int line = 0;
    qsizetype offset = 0; // of the call in the file's text
    bool isFormat = false;
    QStringList args; // as written
};

// Splits the argument list that starts after the '(' at `open`; empty when it does not close.
std::optional<QStringList> arguments(const QString& src, qsizetype open)
{
    QStringList args;
    int depth = 0;
    qsizetype start = open + 1;
    for (qsizetype i = open + 1; i < src.size(); ++i) {
        const QChar c = src[i];
        if (c == u'"' || c == u'\'') {
            for (++i; i < src.size() && src[i] != c; ++i)
                if (src[i] == u'\\') ++i;
        } else if (c == u'(' || c == u'[' || c == u'{') {
            ++depth;
        } else if (c == u')' || c == u']' || c == u'}') {
            if (depth == 0) {
                args << src.mid(start, i - start).trimmed();
                return args;
            }
            --depth;
        } else if (c == u',' && depth == 0) {
            args << src.mid(start, i - start).trimmed();
            start = i + 1;
        } else if (c == u'<' && depth == 0) {
            // template arguments are not commas of the call; rare here, tolerated
        }
    }
    return std::nullopt;
}

struct Sources {
    QHash<QString, QString> text; // path -> text without comments
    QList<Call> calls;
};

Sources scan()
{
    Sources s;
    QDirIterator it(kSourceDir + QStringLiteral("/src"), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                    QDir::Files, QDirIterator::Subdirectories);
    static const QRegularExpression call(QStringLiteral(R"re((?<![\w.>])(?:tav::)?localized(String|Format)\s*\()re"));
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(kSourceDir).relativeFilePath(path);
        if (rel.startsWith(QLatin1String("src/platform/text/Strings.")))
            continue; // the definitions themselves
        const QString src = withoutComments(readFile(path));
        s.text.insert(rel, src);
        for (auto m = call.globalMatch(src); m.hasNext();) {
            const auto match = m.next();
            // A declaration or definition has a type before its parameter names.
            const auto args = arguments(src, match.capturedEnd() - 1);
            if (!args)
                continue;
            if (!args->isEmpty() && args->first().startsWith(QLatin1String("const QString&")))
                continue;
            Call c;
            c.file = rel;
            c.line = int(src.left(match.capturedStart()).count(u'\n')) + 1;
            c.offset = match.capturedStart();
            c.isFormat = match.captured(1) == u"Format";
            c.args = *args;
            s.calls << c;
        }
    }
    return s;
}

// The value of an argument: a literal, or a constant (kName or NAME) initialised with a literal
// in the same file (else in exactly one way across the sources).
std::optional<QString> resolve(const QString& arg, const Call& c, const Sources& s)
{
    if (auto v = literalValue(arg))
        return v;
    // A local constant: the nearest "const QString name = <literal>;" before the call.
    static const QRegularExpression plainName(QStringLiteral(R"re(^[a-z_]\w*$)re"));
    if (plainName.match(arg.trimmed()).hasMatch()) {
        const QRegularExpression local(
            QStringLiteral(R"re(\bconst\s+(?:QString|auto|QLatin1String|QLatin1StringView|QStringView)\s+%1\s*(?:=|\{|\()\s*((?:QStringLiteral|QLatin1String|QLatin1StringView|QStringView|QString|u8?)?\s*\(?\s*(?:u8|u)?"(?:[^"\\]|\\.)*"(?:_s|_qs|_L1)?\s*\)?)\s*[;,)}])re")
                .arg(arg.trimmed()));
        std::optional<QString> nearest;
        for (auto it = local.globalMatch(s.text.value(c.file).left(c.offset)); it.hasNext();)
            nearest = literalValue(it.next().captured(1));
        return nearest;
    }
    // Otherwise only names that read as constants (kTable, TABLE): a variable such as `key`
    // or `name` holds different texts at different times.
    static const QRegularExpression ident(QStringLiteral(R"re(^(?:[A-Za-z_]\w*::)*(k[A-Z]\w*|[A-Z][A-Z0-9_]+)$)re"));
    const auto m = ident.match(arg.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QRegularExpression def(QStringLiteral(R"re(\b%1\s*(?:=|\{|\()\s*((?:QStringLiteral|QLatin1String|QLatin1StringView|QStringView|QString|u8?)?\s*\(?\s*(?:u8|u)?"(?:[^"\\]|\\.)*"(?:_s|_qs|_L1)?\s*\)?)\s*[;,)}])re")
                                     .arg(QRegularExpression::escape(m.captured(1))));
    auto find = [&](const QString& text) -> std::optional<QString> {
        const auto d = def.match(text);
        return d.hasMatch() ? literalValue(d.captured(1)) : std::nullopt;
    };
    if (auto v = find(s.text.value(c.file)))
        return v;
    // In other files only a real definition counts ("k = ..." or "k{...}"), not a call "k(...)".
    const QRegularExpression globalDef(QString(def.pattern()).replace(QStringLiteral("(?:=|\\{|\\()"), QStringLiteral("(?:=|\\{)")));
    auto findGlobal = [&](const QString& text) -> std::optional<QString> {
        const auto d = globalDef.match(text);
        return d.hasMatch() ? literalValue(d.captured(1)) : std::nullopt;
    };
    std::optional<QString> found;
    for (auto it = s.text.begin(); it != s.text.end(); ++it) {
        if (auto v = findGlobal(it.value())) {
            if (found && *found != *v)
                return std::nullopt; // two different meanings: cannot tell
            found = v;
        }
    }
    return found;
}

QHash<QString, QString> englishTable(const QString& table, QString* error)
{
    QHash<QString, QString> entries;
    QFile f(kSourceDir + QStringLiteral("/resources/strings/en/%1.strings").arg(table));
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("no table resources/strings/en/%1.strings").arg(table);
        return entries;
    }
    tav::parseStringsFile(tav::decodeStringsFileData(f.readAll()), entries, error);
    return entries;
}

} // namespace

void TestStringTables::tablesParse_data()
{
    QTest::addColumn<QString>("path");
    QDirIterator it(kSourceDir + QStringLiteral("/resources/strings"), {QStringLiteral("*.strings")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int n = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        QTest::newRow(qPrintable(QDir(kSourceDir).relativeFilePath(path))) << path;
        ++n;
    }
    if (n == 0)
        QTest::newRow("no tables") << QString();
}

void TestStringTables::tablesParse()
{
    QFETCH(QString, path);
    QVERIFY(!path.isEmpty());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QHash<QString, QString> entries;
    QString error;
    QStringList duplicates;
    QVERIFY2(tav::parseStringsFile(tav::decodeStringsFileData(f.readAll()), entries, &error, &duplicates),
             qPrintable(error));
    QVERIFY2(duplicates.isEmpty(), qPrintable(QStringLiteral("keys given twice: ") + duplicates.join(QStringLiteral(", "))));
    // Every text is a well-formed format or a plain text.
    for (auto e = entries.begin(); e != entries.end(); ++e)
        QVERIFY2(!tav::formatSignature(e.value()).startsWith(u'!'),
                 qPrintable(QStringLiteral("%1: \"%2\": %3").arg(path, e.key(), tav::formatSignature(e.value()))));
    // Another language's table has the English keys' placeholders.
    const QString lang = QFileInfo(path).dir().dirName();
    if (lang != u"en") {
        QString err;
        const auto en = englishTable(QFileInfo(path).completeBaseName(), &err);
        for (auto e = entries.begin(); e != entries.end(); ++e) {
            QVERIFY2(en.contains(e.key()), qPrintable(QStringLiteral("\"%1\" has no English text").arg(e.key())));
            QCOMPARE(tav::formatSignature(e.value()), tav::formatSignature(en.value(e.key())));
        }
    }
}

void TestStringTables::keysInUseHaveTexts()
{
    const Sources s = scan();
    QStringList failures, unchecked;
    QHash<QString, QHash<QString, QString>> tables;
    QHash<QString, QString> tableErrors;
    for (const Call& c : s.calls) {
        const QString where = QStringLiteral("%1:%2").arg(c.file).arg(c.line);
        const int needed = c.isFormat ? 3 : 2;
        if (c.args.size() < needed) {
            unchecked << where + QStringLiteral(": ") + c.args.join(QStringLiteral(", "));
            continue;
        }
        const auto key = resolve(c.args[0], c, s);
        const auto table = resolve(c.args[1], c, s);
        if (!key || !table) {
            unchecked << where + QStringLiteral(": ") + c.args.mid(0, 2).join(QStringLiteral(", "));
            continue;
        }
        if (!tables.contains(*table)) {
            QString error;
            tables.insert(*table, englishTable(*table, &error));
            tableErrors.insert(*table, error);
        }
        const auto& entries = tables[*table];
        if (!entries.contains(*key)) {
            const QString why = tableErrors.value(*table);
            failures << QStringLiteral("%1: \"%2\" has no text in table \"%3\"%4")
                            .arg(where, *key, *table, why.isEmpty() ? QString() : QStringLiteral(" (") + why + u')');
            continue;
        }
        const QString text = entries.value(*key);
        // The declaration: localizedFormat's expected placeholders, else a literal fallback's.
        std::optional<QString> declared;
        const int fallbackIndex = c.isFormat ? 3 : 2;
        if (c.isFormat)
            declared = resolve(c.args[2], c, s);
        else if (c.args.size() > fallbackIndex)
            declared = resolve(c.args[fallbackIndex], c, s);
        else
            declared = QString(); // the default fallback, "error !", is a plain text
        if (!declared) {
            if (c.isFormat)
                unchecked << where + QStringLiteral(": placeholders ") + c.args[2];
            continue;
        }
        const QString want = tav::formatSignature(*declared);
        const QString have = tav::formatSignature(text);
        if (want != have) {
            if (!c.isFormat && want.isEmpty())
                failures << QStringLiteral("%1: the text of \"%2\" (table \"%3\") carries placeholders (\"%4\"); declare "
                                           "them with tav::localizedFormat")
                                .arg(where, *key, *table, text);
            else
                failures << QStringLiteral("%1: the text of \"%2\" (table \"%3\") takes \"%4\" but the code passes \"%5\"")
                                .arg(where, *key, *table, have, want);
        }
    }
    if (!unchecked.isEmpty())
        qInfo().noquote() << "Lookups the scan cannot read (not checked):\n  " + unchecked.join(QStringLiteral("\n  "));
    QVERIFY2(failures.isEmpty(), qPrintable(u'\n' + failures.join(u'\n')));
}

void TestStringTables::parser_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QByteArray("\"One card\" = \"One card\";") << true << "One card" << "One card";
    QTest::newRow("comments") << QByteArray("/* a\n comment */\n// line\n\"k\" = \"v\"; // after") << true << "k" << "v";
    QTest::newRow("escapes") << QByteArray(R"re("k" = "a\"b\\c\r\n\t\U00E9";)re") << true << "k" << "a\"b\\c\r\n\t\u00e9";
    QTest::newRow("utf-8") << QByteArray("\"k\" = \"O\xe2\x82\x82 \xc3\xa9\";") << true << "k" << "O\u2082 \u00e9";
    QTest::newRow("utf-8 bom") << QByteArray("\xef\xbb\xbf\"k\" = \"v\";") << true << "k" << "v";
    QTest::newRow("utf-16 le bom") << QByteArray("\xff\xfe\"\0k\0\"\0=\0\"\0v\0\"\0;\0", 18) << true << "k" << "v";
    QTest::newRow("utf-16 be bom") << QByteArray("\xfe\xff\0\"\0k\0\"\0=\0\"\0v\0\"\0;", 18) << true << "k" << "v";
    QTest::newRow("key alone") << QByteArray("\"Yes\";") << true << "Yes" << "Yes";
    QTest::newRow("missing semicolon") << QByteArray("\"k\" = \"v\"") << false << "" << "";
    QTest::newRow("unterminated text") << QByteArray("\"k\" = \"v;") << false << "" << "";
    QTest::newRow("unterminated comment") << QByteArray("\"k\" = \"v\"; /* ") << false << "" << "";
    QTest::newRow("no key") << QByteArray("= \"v\";") << false << "" << "";
}

void TestStringTables::parser()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, ok);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QHash<QString, QString> out;
    QString error;
    QCOMPARE(tav::parseStringsFile(tav::decodeStringsFileData(data), out, &error), ok);
    QCOMPARE(error.isEmpty(), ok);
    if (ok)
        QCOMPARE(out.value(key), text);
}

void TestStringTables::lookups()
{
    // A key that no table has, and a table that does not exist.
    QCOMPARE(tav::localizedString(QStringLiteral("no such key"), QStringLiteral("Main")), QStringLiteral("error !"));
    QCOMPARE(tav::localizedString(QStringLiteral("k"), QStringLiteral("No such table"), QStringLiteral("N/A")),
             QStringLiteral("N/A"));
    QVERIFY(!tav::hasLocalizedString(QStringLiteral("no such key"), QStringLiteral("Main")));
    QCOMPARE(tav::localizedFormat(QStringLiteral("no such key"), QStringLiteral("Main"), QStringLiteral("%d")),
             QStringLiteral("error !"));
    // A text that does not take the declared arguments gives the fallback.
    QCOMPARE(tav::localizedFormat(QStringLiteral("Cancel"), QStringLiteral("Main"), QString()), QStringLiteral("Cancel"));
    QCOMPARE(tav::localizedFormat(QStringLiteral("Cancel"), QStringLiteral("Main"), QStringLiteral("%d"), QStringLiteral("%d ?")),
             QStringLiteral("%d ?"));
    // The scan's own reading of call forms.
    QCOMPARE(literalValue(QStringLiteral("QStringLiteral(\"\\r\\rerror ! \")")), QStringLiteral("\r\rerror ! "));
    QCOMPARE(literalValue(QStringLiteral("u\"Gas \" \"status\"_s")), QStringLiteral("Gas status"));
    QCOMPARE(literalValue(QStringLiteral("QLatin1String(\"x\")")), QStringLiteral("x"));
    QVERIFY(!literalValue(QStringLiteral("key")));
    QVERIFY(!literalValue(QStringLiteral("QStringLiteral(\"a\") + b")));
    QCOMPARE(withoutComments(QStringLiteral("a // b \"c\"\n\"// d\" /* e\n */ f")),
             QStringLiteral("a         \n\"// d\"     \n    f"));
}

QTEST_GUILESS_MAIN(TestStringTables)
#include "tst_string_tables.moc"
