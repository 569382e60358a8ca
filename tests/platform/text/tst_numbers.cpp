/*
 * Checks the reading of numbers from free text, the narrowing of numbers to integer types and the
 * writing of the shortest text. The parsers read as much of the start of a text as forms a number
 * and give zero when there is none; values out of range stop at the largest finite value of the
 * type. The saturating helpers apply the same idea to doubles and to sums. The last test joins
 * writing and reading, since a text from the shortest-text functions must read back as the same
 * value.
 */
#include "platform/text/Numbers.h"

#include <QTest>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>

class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void parseInt_data();
    void parseInt();
    void parseDouble_data();
    void parseDouble();
    void plainDecimalsToTheNearestDouble();
    void parseFloat_data();
    void parseFloat();
    void saturating_data();
    void saturating();
    void integerSums_data();
    void integerSums();
    void shortestText_data();
    void shortestText();
    void shortestTextRoundTrips();
};

void TestNumbers::parseInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "3" << 3;
    QTest::newRow("leading whitespace") << " \t\n 42" << 42;
    QTest::newRow("sign") << "-12" << -12;
    QTest::newRow("plus") << "+7" << 7;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("stops at point") << "3.9" << 3;
    QTest::newRow("stops at comma") << "0,5" << 0;
    QTest::newRow("stops at letters") << "18 months" << 18;
    // An integer ends at the "e", so this gives 1, whereas parseDouble() reads the same text as
    // 1000.
    QTest::newRow("exponent not read") << "1e3" << 1;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("sign alone") << "-" << 0;
    // One sign at most, with a digit right behind it; otherwise nothing has been read and the
    // result is 0.
    QTest::newRow("two signs") << "+-5" << 0;
    QTest::newRow("space after sign") << "- 5" << 0;
    QTest::newRow("letters first") << "abc12" << 0;
    QTest::newRow("max") << "2147483647" << std::numeric_limits<int>::max();
    QTest::newRow("min") << "-2147483648" << std::numeric_limits<int>::min();
    QTest::newRow("saturates up") << "99999999999999999999999" << std::numeric_limits<int>::max();
    QTest::newRow("saturates down") << "-2147483649" << std::numeric_limits<int>::min();
    // These are Arabic-Indic digits, which Unicode also classes as decimal digits; the parser does
    // not take them.
    QTest::newRow("non-latin digits stop") << QStringLiteral("\u0661\u0662") << 0;
}

void TestNumbers::parseInt()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(tav::parseInt(text), value);
}

void TestNumbers::parseDouble_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "0.5" << 0.5;
    QTest::newRow("comma is not a point") << "0,5" << 0.0;
    QTest::newRow("integer") << "12" << 12.0;
    QTest::newRow("whitespace and sign") << "  -3.25" << -3.25;
    QTest::newRow("no integer part") << ".5" << 0.5;
    QTest::newRow("no fraction") << "5." << 5.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("negative exponent") << "2.5E-2" << 0.025;
    // An "e" belongs to the number only when digits follow, with or without a sign between. Here
    // and in the next row the 4 stands alone.
    QTest::newRow("exponent without digits") << "4e" << 4.0;
    QTest::newRow("exponent sign without digits") << "4e+x" << 4.0;
    QTest::newRow("trailing text") << "17.33 bar" << 17.33;
    QTest::newRow("second point") << "1.2.3" << 1.2;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("text") << "N/A" << 0.0;
    // C's own parsers accept the words nan and inf; here they count as text, so no non-finite
    // value can come in from a typed field.
    QTest::newRow("nan is not a number") << "nan" << 0.0;
    QTest::newRow("inf is not a number") << "inf" << 0.0;
    QTest::newRow("hex is not read") << "0x1A" << 0.0;
    // Overflow gives the largest finite double, not infinity, and keeps the sign in the next row.
    QTest::newRow("overflow saturates") << "1e400" << std::numeric_limits<double>::max();
    QTest::newRow("negative overflow") << "-1e400" << -std::numeric_limits<double>::max();
    QTest::newRow("underflow gives zero") << "1e-400" << 0.0;
    // However the text is written, the same magnitude gives the same value.
    const QString zeros(400, u'0');
    QTest::newRow("400 zeros saturates") << "1" + zeros << std::numeric_limits<double>::max();
    QTest::newRow("400 zeros negative") << "-1" + zeros + ".5" << -std::numeric_limits<double>::max();
    // The value is 1e397, still too large after the exponent is applied.
    QTest::newRow("400 zeros, small exponent") << "1" + zeros + "e-3" << std::numeric_limits<double>::max();
    // The digits alone would overflow, but the value is 1e400 times 1e-390, or 1e10. Range can be
    // judged only once digits and exponent are taken together.
    QTest::newRow("400 zeros cancelled by the exponent") << "1" + zeros + "e-390" << 1e10;
    QTest::newRow("400 leading fraction zeros") << "0." + zeros + "1" << 0.0;
    QTest::newRow("leading zeros then 1e400") << "0001e400" << std::numeric_limits<double>::max();
    // The reverse case: the fraction alone is 1e-401 and would vanish, but 1e800 lifts it to
    // 1e399, which saturates.
    QTest::newRow("fraction zeros lifted by the exponent") << "0." + zeros + "1e800" << std::numeric_limits<double>::max();
    // The exponent itself does not fit a signed 64-bit integer, so its reading must not wrap to a
    // small or negative number.
    QTest::newRow("huge exponent") << "1e99999999999999999999" << std::numeric_limits<double>::max();
    QTest::newRow("huge negative exponent") << "1e-99999999999999999999" << 0.0;
}

void TestNumbers::parseDouble()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(tav::parseDouble(text), value);
    // The user's locale never changes the decimal point.
    const QByteArray old = std::setlocale(LC_NUMERIC, nullptr);
    // The name is held as a copy because a later setlocale() call may overwrite the string it
    // returned. Where the French locale is not installed, the second reading is skipped.
    if (std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
        QCOMPARE(tav::parseDouble(text), value);
        std::setlocale(LC_NUMERIC, old.constData());
    }
}

// Plain decimals of up to 15 digits and longer ones, signs, zeros: each reads as the nearest
// double, bit for bit what the general reading gives.
void TestNumbers::plainDecimalsToTheNearestDouble()
{
    // A fixed start value gives the same texts at each run, so a failure can be repeated.
    quint64 state = 12345;
    // A linear congruential generator in wrapping 64-bit arithmetic. Its low bits repeat quickly,
    // which is why the sign and the lengths below are taken from the top bits.
    const auto next = [&state] { return state = state * 6364136223846793005ull + 1442695040888963407ull; };
    // Chosen edges: negative zero, 15 digits against 16, and 9007199254740993, which is 2^53 + 1
    // and lies exactly between two doubles.
    QStringList texts = {"0", "-0", "-0.00", "0.1", "0.3", "123456789012345", "1234567890123456", "9007199254740993",
                         "0.000000000000001", "99999999999999.9", "2.675", "-12.25", "007.50"};
    for (int i = 0; i < 20000; ++i) {
        // The top four bits give 0 to 15, hence up to 16 whole digits; the top five bits modulo 17
        // give 0 to 16 digits after the point.
        const int whole = int(next() >> 60), fraction = int(next() >> 59) % 17;
        QString t = (next() >> 63) ? QStringLiteral("-") : QString();
        t += QString::number(next() % 10000000000000000ull).left(whole + 1);
        // Filling on the left to 17 places keeps zeros right after the point: 5 becomes sixteen
        // zeros and a 5 before it is cut.
        if (fraction > 0)
            t += QLatin1Char('.') + QString::number(next() % 100000000000000000ull).rightJustified(17, QLatin1Char('0')).left(fraction);
        texts << t;
    }
    for (const QString& t : texts) {
        // std::from_chars rounds to the nearest double and ignores the locale, so it serves as the
        // reference. It takes no leading space or plus sign, and none of these texts has one.
        const QByteArray b = t.toLatin1();
        double expected = 0;
        std::from_chars(b.constData(), b.constData() + b.size(), expected);
        const double read = tav::parseDouble(t);
        // Comparing bytes also catches a lost sign: 0.0 == -0.0 holds, but their bits differ.
        QVERIFY2(std::memcmp(&read, &expected, sizeof read) == 0, qPrintable(t));
    }
}

void TestNumbers::parseFloat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("value");
    QTest::newRow("plain") << "1.4" << 1.4f;
    // 1e39 is an ordinary double but exceeds the largest float, about 3.4e38; it must stop there
    // and not become infinity.
    QTest::newRow("beyond float") << "1e39" << std::numeric_limits<float>::max();
    QTest::newRow("beyond float negative") << "-1e39" << -std::numeric_limits<float>::max();
    QTest::newRow("comma") << "2,5" << 2.0f;
    QTest::newRow("400 zeros") << "1" + QString(400, u'0') << std::numeric_limits<float>::max();
}

void TestNumbers::parseFloat()
{
    QFETCH(QString, text);
    QFETCH(float, value);
    QCOMPARE(tav::parseFloat(text), value);
}

void TestNumbers::saturating_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("asInt");
    QTest::addColumn<qlonglong>("asLongLong");
    const double inf = std::numeric_limits<double>::infinity();
    const int imax = std::numeric_limits<int>::max(), imin = std::numeric_limits<int>::min();
    const qlonglong lmax = std::numeric_limits<qlonglong>::max(), lmin = std::numeric_limits<qlonglong>::min();
    QTest::newRow("truncates") << 3.9 << 3 << 3LL;
    QTest::newRow("truncates negative") << -3.9 << -3 << -3LL;
    QTest::newRow("nan") << std::nan("") << 0 << 0LL;
    QTest::newRow("inf") << inf << imax << lmax;
    QTest::newRow("-inf") << -inf << imin << lmin;
    // Too large for an int but well inside 64 bits, so just one of the two results is cut.
    QTest::newRow("above int") << 3e9 << imax << 3000000000LL;
    QTest::newRow("below int") << -3e9 << imin << -3000000000LL;
    QTest::newRow("int max exactly") << 2147483647.0 << imax << 2147483647LL;
    // The fraction is dropped before the limit matters: this gives 2147483646, one less than the
    // maximum.
    QTest::newRow("just below int max") << 2147483646.9 << 2147483646 << 2147483646LL;
    QTest::newRow("int min exactly") << -2147483648.0 << imin << -2147483648LL;
    QTest::newRow("huge") << 1e300 << imax << lmax;
    QTest::newRow("huge negative") << -1e300 << imin << lmin;
}

void TestNumbers::saturating()
{
    QFETCH(double, value);
    QFETCH(int, asInt);
    QFETCH(qlonglong, asLongLong);
    QCOMPARE(tav::saturatingInt(value), asInt);
    QCOMPARE(tav::saturatingLongLong(value), asLongLong);
    // The float call is compared with the double of the same float, not with asInt, because
    // narrowing can change the value: 2147483646.9 becomes 2147483648 as a float. Values outside
    // the float range are skipped; NaN needs its own test, as it fails every comparison.
    if (std::isnan(value) || std::fabs(value) <= double(std::numeric_limits<float>::max()))
        QCOMPARE(tav::saturatingInt(float(value)), tav::saturatingInt(double(float(value))));
}

void TestNumbers::integerSums_data()
{
    QTest::addColumn<qlonglong>("a");
    QTest::addColumn<qlonglong>("b");
    QTest::addColumn<qlonglong>("sum");
    QTest::addColumn<int>("asInt"); // of the sum
    const qlonglong lmax = std::numeric_limits<qlonglong>::max(), lmin = std::numeric_limits<qlonglong>::min();
    const int imax = std::numeric_limits<int>::max(), imin = std::numeric_limits<int>::min();
    QTest::newRow("small") << 2LL << 3LL << 5LL << 5;
    QTest::newRow("past int") << qlonglong(imax) << 1LL << qlonglong(imax) + 1 << imax;
    QTest::newRow("below int") << qlonglong(imin) << -1LL << qlonglong(imin) - 1 << imin;
    QTest::newRow("int bounds") << qlonglong(imax) << 0LL << qlonglong(imax) << imax;
    QTest::newRow("past the top") << lmax << 1LL << lmax << imax;
    QTest::newRow("past the bottom") << lmin << -1LL << lmin << imin;
    // Operands of opposite sign cannot overflow, so even the two extremes give the exact sum, -1.
    QTest::newRow("top and bottom") << lmax << lmin << -1LL << -1;
}

void TestNumbers::integerSums()
{
    QFETCH(qlonglong, a);
    QFETCH(qlonglong, b);
    QFETCH(qlonglong, sum);
    QFETCH(int, asInt);
    QCOMPARE(tav::saturatingAdd(a, b), sum);
    // Swapping the operands must not change the result, at the limits either.
    QCOMPARE(tav::saturatingAdd(b, a), sum);
    QCOMPARE(tav::clampToInt(sum), asInt);
}

void TestNumbers::shortestText_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    // The text needs just enough digits to find the same float again: 0.1f is about 0.1000000015,
    // yet "0.1" already reads back to it.
    QTest::newRow("tenth") << 0.1f << "0.1";
    QTest::newRow("half") << 4.5f << "4.5";
    QTest::newRow("two decimals") << 17.33f << "17.33";
    QTest::newRow("integral") << 3.0f << "3";
    QTest::newRow("zero") << 0.0f << "0";
    QTest::newRow("negative") << -1.25f << "-1.25";
    QTest::newRow("million in plain digits") << 1e6f << "1000000";
    QTest::newRow("large uses exponent") << 1e20f << "1e+20";
    QTest::newRow("small plain") << 0.0005f << "0.0005";
    QTest::newRow("tiny uses exponent") << 1e-7f << "1e-07";
    // These words do not read back, since parseDouble() gives 0 for them; the round trips below
    // therefore use finite values.
    QTest::newRow("nan") << std::numeric_limits<float>::quiet_NaN() << "nan";
    QTest::newRow("inf") << std::numeric_limits<float>::infinity() << "inf";
}

void TestNumbers::shortestText()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(tav::shortestFloatText(value), text);
}

void TestNumbers::shortestTextRoundTrips()
{
    // Stored, shown and stored again: the value never drifts.
    const float floats[] = {0.1f, 1.0f / 3.0f, 21.7f, 1.4f, 123456.789f, 3.4028235e38f, 1.17549435e-38f,
                            1e-45f, 9.999999e14f, 1e15f, 0.0001f, 7.0e-5f};
    // The list includes the largest float, the smallest normal one and the smallest subnormal,
    // where a digit too few would give a neighbour or zero.
    for (float f : floats) {
        const QString t = tav::shortestFloatText(f);
        QCOMPARE(tav::parseFloat(t), f);
        QCOMPARE(tav::shortestFloatText(tav::parseFloat(t)), t);
    }
    // 0.3 - 0.1 is not the double nearest to 0.2, so "0.2" would be the wrong text for it; 5e-324
    // is the smallest positive double.
    const double doubles[] = {0.1, 1.0 / 3.0, 48.8566, 1e300, 5e-324, 123456789.125, 0.3 - 0.1};
    for (double d : doubles) {
        const QString t = tav::shortestDoubleText(d);
        QCOMPARE(tav::parseDouble(t), d);
    }
    QCOMPARE(tav::shortestDoubleText(0.1), QStringLiteral("0.1"));
    QCOMPARE(tav::shortestDoubleText(1e15), QStringLiteral("1e+15"));
}

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
