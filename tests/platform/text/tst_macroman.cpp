/*
 * Checks the conversion between QString and Mac Roman bytes. Rows that can be encoded go both
 * ways: text to bytes, then bytes back to the composed form of the text. Rows that cannot must
 * stop at the first character without a byte and report it, with its position and the bytes
 * written before it. The last test runs the whole byte range through decoding and encoding.
 */
#include "platform/text/MacRoman.h"

#include <QTest>

class TestMacRoman : public QObject {
    Q_OBJECT
private slots:
    void encode_data();
    void encode();
    void failures_data();
    void failures();
    void everyByteRoundTrips();
};

void TestMacRoman::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << "Dive;12;\"x\"\r\n" << QByteArray("Dive;12;\"x\"\r\n");
    QTest::newRow("empty") << "" << QByteArray();
    QTest::newRow("french") << QStringLiteral("\u00e9pave \u00e0 C\u00f4te") << QByteArray("\x8epave \x88 C\x99te");
    QTest::newRow("degree and euro") << QStringLiteral("18\u00b0 12\u20ac") << QByteArray("18\xa1 12\xdb");
    QTest::newRow("dashes and quotes") << QStringLiteral("\u2013\u2014\u201c\u201d\u2019\u2026") << QByteArray("\xd0\xd1\xd2\xd3\xd5\xc9");
    QTest::newRow("oe ligature") << QStringLiteral("\u0153uf \u0152") << QByteArray("\xcf" "uf \xce");
    // The letter and its combining accent are composed before the lookup: four UTF-16 units become
    // three bytes.
    QTest::newRow("decomposed letter") << QStringLiteral("e\u0301t\u00e9") << QByteArray("\x8et\x8e");
    // The literal is split because "b" is a hexadecimal digit and would be read as part of the
    // escape.
    QTest::newRow("nbsp") << QStringLiteral("a\u00a0b") << QByteArray("a\xca" "b");
}

void TestMacRoman::encode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const tav::MacRomanEncoding e = tav::encodeMacRoman(text);
    QVERIFY(e.ok);
    QCOMPARE(e.bytes, bytes);
    QCOMPARE(e.failurePosition, qsizetype(-1));
    // Decoding gives the composed text back.
    QCOMPARE(tav::decodeMacRoman(bytes), text.normalized(QString::NormalizationForm_C));
}

void TestMacRoman::failures_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("position");
    QTest::addColumn<uint>("character");
    QTest::addColumn<QByteArray>("before");
    QTest::newRow("subscript two") << QStringLiteral("O\u2082") << qsizetype(1) << 0x2082u << QByteArray("O");
    QTest::newRow("cyrillic") << QStringLiteral("ab\u0416cd") << qsizetype(2) << 0x0416u << QByteArray("ab");
    QTest::newRow("first of several") << QStringLiteral("\u00e9\u4e2d\u6587") << qsizetype(1) << 0x4e2du << QByteArray("\x8e");
    // A surrogate pair is reported as one code point, at the position of its first half.
    QTest::newRow("emoji (surrogate pair)") << QStringLiteral("x\U0001F420y") << qsizetype(1) << 0x1F420u << QByteArray("x");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << qsizetype(0) << 0xD800u << QByteArray();
    // No composed letter exists for this pair, so the plain q is written and the accent itself is
    // the failure.
    QTest::newRow("mark with no composed form") << QStringLiteral("q\u0301") << qsizetype(1) << 0x0301u << QByteArray("q");
    QTest::newRow("question mark is kept, not a stand-in") << QStringLiteral("?\u20bd") << qsizetype(1) << 0x20BDu << QByteArray("?");
}

void TestMacRoman::failures()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, position);
    QFETCH(uint, character);
    QFETCH(QByteArray, before);
    const tav::MacRomanEncoding e = tav::encodeMacRoman(text);
    QVERIFY(!e.ok);
    QCOMPARE(e.failurePosition, position);
    QCOMPARE(uint(e.failureCharacter), character);
    QCOMPARE(e.bytes, before);
    // The single-character test must agree with the encoder about what has no byte.
    QVERIFY(!tav::isMacRomanCharacter(character));
}

void TestMacRoman::everyByteRoundTrips()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = tav::decodeMacRoman(all);
    // One UTF-16 unit for each byte, so the byte value can serve as the index below.
    QCOMPARE(text.size(), qsizetype(256));
    // 0xF0 maps to a private-use code point and 0xDB to the euro sign.
    QCOMPARE(text[0xF0].unicode(), char16_t(0xF8FF));
    QCOMPARE(text[0xDB].unicode(), char16_t(0x20AC));
    // Composed letters only, so encoding gives the same bytes back.
    const tav::MacRomanEncoding e = tav::encodeMacRoman(text);
    QVERIFY(e.ok);
    QCOMPARE(e.bytes, all);
}

QTEST_GUILESS_MAIN(TestMacRoman)
#include "tst_macroman.moc"
