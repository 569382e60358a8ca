/*
 * Checks a printf-style formatter by tables of format strings, arguments and expected texts. Rows
 * of conversions_data() must format without any reported problem, while rows of mismatches_data()
 * pair wrong or missing arguments with the text that still comes out and a fragment of the problem
 * message. A third table covers formatSignature(), which derives the kinds of the arguments from
 * the format alone. The last test goes through the variadic format() with native C++ types under a
 * French locale, which is process-wide state and is set back at the end.
 */
#include "platform/text/Format.h"

#include <QLocale>
#include <QTest>

#include <clocale>
#include <cmath>
#include <limits>

using tav::FormatArg;

// Lets a list of arguments be a column of a QTest table and be fetched back by its type.
Q_DECLARE_METATYPE(QList<FormatArg>)

class TestFormat : public QObject {
    Q_OBJECT
private slots:
    void conversions_data();
    void conversions();
    void mismatches_data();
    void mismatches();
    void signatures_data();
    void signatures();
    void variadicAndLocale();
};

void TestFormat::conversions_data()
{
    QTest::addColumn<QString>("fmt");
    QTest::addColumn<QList<FormatArg>>("args");
    QTest::addColumn<QString>("expected");
    using L = QList<FormatArg>;
    QTest::newRow("d") << "%d min." << L{42} << "42 min.";
    QTest::newRow("negative d") << "%d" << L{-7} << "-7";
    QTest::newRow("i") << "%i" << L{12} << "12";
    QTest::newRow("u") << "%u" << L{4000000000u} << "4000000000";
    QTest::newRow("ld long long") << "%ld" << L{9000000000LL} << "9000000000";
    QTest::newRow("lu") << "%lu" << L{18446744073709551615ULL} << "18446744073709551615";
    // Precision gives the least number of digits and fills with zeros, so 5 becomes "05"; a width
    // alone would fill with spaces.
    QTest::newRow(".2d") << "%d h %.2d min.\r(%d min.)" << L{2, 5, 125} << "2 h 05 min.\r(125 min.)";
    // The sign is not one of the two digits: -5 gives "-05". A width does count it, so %03d turns
    // -7 into "-07", three characters in all.
    QTest::newRow(".2d negative") << "%.2d" << L{-5} << "-05";
    // Zero with a precision of zero prints no digit at all, as in C.
    QTest::newRow(".0d zero") << "[%.0d]" << L{0} << "[]";
    QTest::newRow("3d") << "%3d" << L{7} << "  7";
    QTest::newRow("3d wide value") << "%3d" << L{12345} << "12345";
    QTest::newRow("-3d") << "[%-3d]" << L{7} << "[7  ]";
    QTest::newRow("03d") << "%03d" << L{-7} << "-07";
    // A precision switches the 0 flag off for integers: 7 first becomes "007", then spaces fill
    // the width of 5.
    QTest::newRow("0 with precision") << "%05.3d" << L{7} << "  007";
    QTest::newRow("+d") << "%+d %+d" << L{5, -5} << "+5 -5";
    QTest::newRow("space d") << "% d" << L{5} << " 5";
    // The lowest value has no positive counterpart in its own type, so printing it by plain
    // negation would overflow.
    QTest::newRow("int min") << "%d" << L{std::numeric_limits<int>::min()} << "-2147483648";
    QTest::newRow("llong min") << "%lld" << L{std::numeric_limits<long long>::min()} << "-9223372036854775808";
    QTest::newRow("x") << "%x %X %#x %o %#o" << L{255, 255, 255, 8, 8} << "ff FF 0xff 10 010";
    // %c takes a Unicode code point, not just a byte: 0x2082 gives the subscript two.
    QTest::newRow("c") << "%c%c" << L{'O', 0x2082} << "O\u2082";
    QTest::newRow("f") << "%f" << L{3.5} << "3.500000";
    QTest::newRow(".1f") << "%.1f m" << L{12.25} << "12.2 m"; // 12.25 is exact: ties to even
    // The float nearest to 0.05 lies slightly above it, so this is no tie and rounds up.
    QTest::newRow(".1f rounding") << "%.1f" << L{0.05f} << "0.1";
    QTest::newRow(".0f") << "%.0f" << L{2.5} << "2";
    // The sign stays even when the digits round to zero.
    QTest::newRow(".2f negative") << "%.2f" << L{-0.004} << "-0.00";
    QTest::newRow(".3f") << "%.3f" << L{1.0 / 3} << "0.333";
    QTest::newRow(".6f") << "%.6f" << L{48.8566} << "48.856600";
    QTest::newRow(".10f") << "%.10f" << L{0.1} << "0.1000000000";
    QTest::newRow("8.2f") << "[%8.2f]" << L{3.14159} << "[    3.14]";
    QTest::newRow("-8.2f") << "[%-8.2f]" << L{3.14159} << "[3.14    ]";
    QTest::newRow("08.2f") << "%08.2f" << L{-3.14159} << "-0003.14";
    QTest::newRow("+.1f") << "%+.1f" << L{1.0} << "+1.0";
    QTest::newRow("#.0f") << "%#.0f" << L{3.0} << "3.";
    QTest::newRow("f large") << "%.0f" << L{1e20} << "100000000000000000000";
    // The word takes the case of the conversion letter, and a width fills it with spaces: "inf" in
    // 5 columns gets two.
    QTest::newRow("f nan inf") << "%f %f %F %5f" << L{std::nan(""), -INFINITY, INFINITY, INFINITY} << "nan -inf INF   inf";
    QTest::newRow("e") << "%e" << L{12345.678} << "1.234568e+04";
    QTest::newRow(".2E") << "%.2E" << L{0.000123} << "1.23E-04";
    QTest::newRow("g") << "%g" << L{0.5} << "0.5";
    QTest::newRow("g integral") << "%g" << L{100.0} << "100";
    // %g has 6 significant digits by default and turns to exponent form when the exponent is below
    // -4 or reaches the precision. 1234567 has exponent 6 and turns; 0.0001 has -4 and stays
    // plain; 0.00001 has -5 and turns.
    QTest::newRow("g large") << "%g" << L{1234567.0} << "1.23457e+06";
    QTest::newRow("g small") << "%g" << L{0.0001} << "0.0001";
    QTest::newRow("g smaller") << "%g" << L{0.00001} << "1e-05";
    QTest::newRow("g zero") << "%g" << L{0.0} << "0";
    QTest::newRow(".3g") << "%.3g" << L{3.14159} << "3.14";
    // The # flag keeps the trailing zeros that %g otherwise removes.
    QTest::newRow("#g") << "%#g" << L{1.0} << "1.00000";
    QTest::newRow("G") << "%G" << L{1e-10} << "1E-10";
    QTest::newRow("a") << "%a" << L{1.0} << "0x1p+0";
    QTest::newRow("@") << "%@ - %@ " << L{QStringLiteral("Marseille"), QStringLiteral("Planier")} << "Marseille - Planier ";
    QTest::newRow("@ unicode") << "EAN%d %@" << L{32, QStringLiteral("d\u00e9co O\u2082")} << "EAN32 d\u00e9co O\u2082";
    QTest::newRow("s") << "%s" << L{"plain"} << "plain";
    QTest::newRow("10@") << "[%10@][%-6@]" << L{QStringLiteral("abc"), QStringLiteral("de")} << "[       abc][de    ]";
    QTest::newRow(".2@") << "%.2@" << L{QStringLiteral("abcdef")} << "ab";
    QTest::newRow("%%") << "Pony 1 : %d m - %d %% O\u2082" << L{21, 50} << "Pony 1 : 21 m - 50 % O\u2082";
    QTest::newRow("no placeholders") << "plain text" << L{} << "plain text";
    QTest::newRow("positions") << "%2$@ %1$d" << L{3, QStringLiteral("dives")} << "dives 3";
    QTest::newRow("star width") << "[%*d]" << L{4, 7} << "[   7]";
    // A negative width taken from an argument means left alignment in its absolute value, here 4
    // columns.
    QTest::newRow("negative star width") << "[%*d]" << L{-4, 7} << "[7   ]";
    QTest::newRow("star precision") << "%.*f" << L{2, 3.14159} << "3.14";
    QTest::newRow("h and L ignored") << "%hd %Lf" << L{3, 1.5} << "3 1.500000";
    QTest::newRow("lone percent") << "100%" << L{} << "100%";
    // "% O" and "%k" are no conversions: they are copied as they stand, take no argument and
    // report no problem, so the 1 is still there for %d.
    QTest::newRow("malformed") << "50 % O2 %k %d" << L{1} << "50 % O2 %k 1";
    QTest::newRow("carriage returns") << "\r\rEdition date : %@" << L{QStringLiteral("21/12/2026")} << "\r\rEdition date : 21/12/2026";
    QTest::newRow("extra arguments ignored") << "%d" << L{1, 2} << "1";
}

void TestFormat::conversions()
{
    QFETCH(QString, fmt);
    QFETCH(QList<FormatArg>, args);
    QFETCH(QString, expected);
    const tav::FormatResult r = tav::formatChecked(fmt, args);
    QCOMPARE(r.text, expected);
    QVERIFY2(r.problems.isEmpty(), qPrintable(r.problems.join(u'\n')));
}

void TestFormat::mismatches_data()
{
    QTest::addColumn<QString>("fmt");
    QTest::addColumn<QList<FormatArg>>("args");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("problem");
    using L = QList<FormatArg>;
    // A placeholder with no argument left stays in the text as written, and those before it are
    // still filled.
    QTest::newRow("missing") << "%d and %d" << L{1} << "1 and %d" << "no argument";
    QTest::newRow("missing all") << "%@ %.2f" << L{} << "%@ %.2f" << "no argument";
    QTest::newRow("missing star") << "%*d" << L{} << "%*d" << "no argument";
    QTest::newRow("double for d") << "%d" << L{3.9} << "3" << "wants an integer";
    // The double saturates at the 64-bit maximum, even though plain %d is used.
    QTest::newRow("huge double for d") << "%d" << L{1e300} << "9223372036854775807" << "wants an integer";
    QTest::newRow("nan for d") << "%d" << L{std::nan("")} << "0" << "wants an integer";
    QTest::newRow("int for f") << "%.1f" << L{3} << "3.0" << "wants a floating point";
    // The text replaces the number, but the width still applies: two spaces and "x".
    QTest::newRow("text for d") << "%3d" << L{QStringLiteral("x")} << "  x" << "wants an integer";
    QTest::newRow("text for f") << "%.2f" << L{QStringLiteral("abc")} << "abc" << "wants a floating point";
    QTest::newRow("int for @") << "%@" << L{12} << "12" << "wants a text";
    QTest::newRow("double for @") << "%@" << L{0.1} << "0.1" << "wants a text";
    // The value wraps at the size the conversion names: 32 bits for %u, 64 bits for %lu in the
    // next row.
    QTest::newRow("negative for u") << "%u" << L{-1} << "4294967295" << "negative";
    QTest::newRow("negative for lu") << "%lu" << L{-1} << "18446744073709551615" << "negative";
    // The width is cut to 4096 columns: 4095 spaces and one digit. This keeps a bad format from
    // asking for a huge string.
    QTest::newRow("width beyond limit") << "%99999d" << L{1} << QString(4095, u' ') + u'1' << "beyond";
    // The same limit holds for a width given by an argument. The empty problem column means that
    // the problems are not checked for this row.
    QTest::newRow("big star width") << "%*d" << L{2000000000, 1} << QString(4095, u' ') + u'1' << "";
}

void TestFormat::mismatches()
{
    QFETCH(QString, fmt);
    QFETCH(QList<FormatArg>, args);
    QFETCH(QString, expected);
    QFETCH(QString, problem);
    const tav::FormatResult r = tav::formatChecked(fmt, args);
    QCOMPARE(r.text, expected);
    if (!problem.isEmpty()) {
        QVERIFY(!r.problems.isEmpty());
        QVERIFY2(r.problems.join(u'\n').contains(problem), qPrintable(r.problems.join(u'\n')));
    }
}

// The signature has one letter for each argument: d for integers of any size or sign, f for
// floating point, @ for text. A leading "!" marks a format whose arguments cannot be described,
// followed by the reason.
void TestFormat::signatures_data()
{
    QTest::addColumn<QString>("fmt");
    QTest::addColumn<QString>("signature");
    QTest::newRow("plain") << "Gas status error" << "";
    QTest::newRow("percent only") << "100 %% O2" << "";
    QTest::newRow("gas status") << "%d %d %.1f %.1f %.2f %f" << "ddffff";
    QTest::newRow("time") << "%d h %.2d min.\r(%d min.)" << "ddd";
    QTest::newRow("unsigned is an integer") << "%lu" << "d";
    QTest::newRow("text") << "%@ - %@ " << "@@";
    // The letters follow the argument numbers, not the order in the text, so two formats that
    // place the same arguments differently have equal signatures.
    QTest::newRow("positions") << "%2$@ %1$d" << "d@";
    // The star takes an integer argument of its own ahead of the number.
    QTest::newRow("star") << "%.*f" << "df";
    QTest::newRow("gap") << "%2$d" << "!argument 1 is never used";
    QTest::newRow("two kinds") << "%1$d %1$@" << "!argument 1 is used with two kinds (at \"%1$@\")";
}

void TestFormat::signatures()
{
    QFETCH(QString, fmt);
    QFETCH(QString, signature);
    QCOMPARE(tav::formatSignature(fmt), signature);
}

void TestFormat::variadicAndLocale()
{
    // A comma-decimal locale must not leak into the numbers.
    const char* old = std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    // Both the C library's locale and Qt's default one are switched, since number code could draw
    // its decimal sign from either.
    QLocale::setDefault(QLocale(QLocale::French));
    QCOMPARE(tav::format(QStringLiteral("%.2f|%d|%@|%g"), 1.5, 3, QStringLiteral("x"), 2.25f), QStringLiteral("1.50|3|x|2.25"));
    QCOMPARE(tav::format(QStringLiteral("%d"), true), QStringLiteral("1"));
    QCOMPARE(tav::format(QStringLiteral("%c"), 'A'), QStringLiteral("A"));
    // These types are 64 bits wide on common platforms; the argument carries its own size, so
    // plain %d and %u are enough.
    QCOMPARE(tav::format(QStringLiteral("%d %u"), qsizetype(4), size_t(5)), QStringLiteral("4 5"));
    QCOMPARE(tav::format(QStringLiteral("%@"), QStringView(u"view")), QStringLiteral("view"));
    QLocale::setDefault(QLocale::c());
    // setlocale() returns null when the French locale is not installed; the C locale was then left
    // as it was and needs no reset.
    if (old)
        std::setlocale(LC_NUMERIC, "C");
}

QTEST_GUILESS_MAIN(TestFormat)
#include "tst_format.moc"
