/*
 * Checks what the preference readers return in three situations: with only the built-in values
 * registered, with the factory values written over them, and with odd or damaged values stored by
 * hand. The table tests share one path: a row names a key, a typed reader and the expected value,
 * and read() calls that reader on the standard store. That store is global state, so init()
 * replaces it before each row and each test that reads through it registers the built-in values
 * first. The catalogue test needs no store and compares the key list with the built-in and factory
 * maps.
 */
#include "ComboBoxes/PickLists.h"
#include "application/Defaults.h"
#include "platform/archive/ColorData.h"
#include "platform/defaults/UserDefaults.h"

#include <QSet>
#include <QTest>

using tav::UserDefaults;

namespace {

// What a reader gets for a key: "bool", "int", "double", "string" or "color".
QVariant read(const QString& how, const QString& key)
{
    // The row names the reader because a key's stored type need not be the type it is read as: a
    // text "3" is read as the int 3. Any name not matched below is read as a colour.
    const UserDefaults& d = UserDefaults::standard();
    if (how == u"bool") return d.boolForKey(key);
    if (how == u"int") return d.integerForKey(key);
    if (how == u"double") return d.doubleForKey(key);
    if (how == u"string") return d.stringForKey(key);
    // Colours compare to 8 bits a channel: the archive keeps 32-bit floats, QColor 16 bits.
    return prefs::colorForKey(key).name(QColor::HexArgb);
}

void addReadRow(const char* name, const QString& key, const char* how, const QVariant& expected)
{
    // read() returns a colour as "#AARRGGBB" text, so the expected colour has to take the same
    // form or the two variants would never be equal. rgb(0.0, 0.0, 0.6) becomes "#ff000099", as
    // 0.6 × 255 = 153 = 0x99.
    const QVariant e = expected.typeId() == QMetaType::QColor ? QVariant(expected.value<QColor>().name(QColor::HexArgb))
                                                               : expected;
    QTest::newRow(name) << key << QString::fromLatin1(how) << e;
}

QColor rgb(double r, double g, double b) { return QColor::fromRgbF(float(r), float(g), float(b)); }

} // namespace

class TestDefaults : public QObject {
    Q_OBJECT
private slots:
    void init();
    void firstLaunch_data();
    void firstLaunch();
    void afterReset_data();
    void afterReset();
    void catalogue();
    void colours_data();
    void colours();
    void fieldsAcceptNumbersAndTexts();
};

void TestDefaults::init()
{
    // Qt Test calls init() before every data row, not once per test function, so a value stored by
    // one row cannot reach the next.
    UserDefaults::setStandard(std::make_unique<UserDefaults>());
}

void TestDefaults::firstLaunch_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QVariant>("expected");
    using namespace prefs;
    addReadRow("depth and time colouring on", kDepthTimeInColor, "bool", true);
    addReadRow("depth blue", kDepthColor, "color", namedBlue());
    addReadRow("time blue", kTimeColor, "color", namedBlue());
    addReadRow("unit suffixes on", kDisplayUnits, "bool", true);
    // No value is registered for this key, as catalogue() checks, so the false comes from the
    // reader itself. The tank volume further down reads 0 for the same reason.
    addReadRow("us units off", kUsUnits, "bool", false);
    addReadRow("curve red", kPlotColor, "color", namedRed());
    addReadRow("background gray", kBackgroundColor, "color", namedGray());
    addReadRow("background opacity", kAlphaBackgroundColor, "double", 0.5);
    addReadRow("fill on", kFillPlot, "bool", true);
    addReadRow("fill blue", kFillColor, "color", namedBlue());
    // Registered as the text "0.5", so this row also covers the conversion from text to double.
    addReadRow("fill opacity", kAlphaFillColor, "double", 0.5);
    addReadRow("x minor ticks", kXMinorTicks, "bool", true);
    addReadRow("y minor ticks", kYMinorTicks, "bool", true);
    addReadRow("grid lines off", kGradientYes, "bool", false);
    addReadRow("dashed lines off", kDashedLines, "bool", false);
    addReadRow("ppO2 line off", kPpO2Line, "bool", false);
    addReadRow("stop interval", kStopInterval, "int", 3);
    addReadRow("tank volume", kTankVolume, "int", 0);
    addReadRow("tank pressure", kTankPressure, "int", 0);
    addReadRow("low GF", kLowGF, "int", 0);
    addReadRow("high GF", kHighGF, "int", 0);
    addReadRow("cell life", kCellLife, "int", 0);
    addReadRow("no country code", kCountryCode, "string", QString());
    // The registered value is the bool false, which the integer reader has to turn into 0.
    addReadRow("coloured theme reads 0", kColouredTheme, "int", 0);
    addReadRow("colour item off", kColorItem, "bool", false);
    addReadRow("low temperature value", kLowTemperatureValue, "int", 0);
    addReadRow("low temperature blue", kLowTemperatureColor, "color", namedBlue());
    addReadRow("pense bete not registered", kPenseBete, "bool", false);
    addReadRow("columns not registered", kColumnNumero, "bool", false);
}

void TestDefaults::firstLaunch()
{
    QFETCH(QString, key);
    QFETCH(QString, how);
    QFETCH(QVariant, expected);
    // Registers only and stores nothing, which is the state of a program that has never saved a
    // preference.
    registerBuiltInDefaultsAndPickLists();
    QCOMPARE(read(how, key), expected);
}

void TestDefaults::afterReset_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QVariant>("expected");
    using namespace prefs;
    addReadRow("depth purple", kDepthColor, "color", namedPurple());
    addReadRow("time dark blue", kTimeColor, "color", rgb(0.0, 0.0, 0.6));
    addReadRow("curve orange", kPlotColor, "color", namedOrange());
    addReadRow("background orange-brown", kBackgroundColor, "color", rgb(0.855, 0.49, 0.149));
    addReadRow("background opacity", kAlphaBackgroundColor, "double", 0.2);
    addReadRow("fill", kFillColor, "color", rgb(0.1, 0.1, 1.0));
    addReadRow("fill opacity", kAlphaFillColor, "double", 0.4);
    addReadRow("grid lines on", kGradientYes, "bool", true);
    addReadRow("grid lines gray", kGradientLinesColor, "color", rgb(0.702, 0.702, 0.702));
    addReadRow("dashed", kDashedLines, "bool", true);
    addReadRow("ppO2 line off", kPpO2Line, "bool", false);
    addReadRow("tank volume", kTankVolume, "int", 15);
    addReadRow("tank pressure", kTankPressure, "int", 230);
    addReadRow("country code", kCountryCode, "string", QStringLiteral("FRA"));
    addReadRow("cell life", kCellLife, "int", 18);
    // Same result as at first launch, so the reset must not disturb it. The coloured theme and the
    // low temperature colour are in the same position.
    addReadRow("stop interval", kStopInterval, "int", 3);
    addReadRow("foreign colour", kForeignColor, "color", rgb(0.725, 1.0, 0.674));
    addReadRow("mix in colour", kMixInColor, "bool", true);
    addReadRow("coloured theme first item", kColouredTheme, "int", 0);
    addReadRow("low temperature still blue", kLowTemperatureColor, "color", namedBlue());
    addReadRow("column numero", kColumnNumero, "bool", true);
    addReadRow("column inoubliable", kColumnInoubliable, "bool", true);
    addReadRow("column gaz hidden", kColumnGaz, "bool", false);
    addReadRow("column scaph hidden", kColumnScaph, "bool", false);
}

void TestDefaults::afterReset()
{
    QFETCH(QString, key);
    QFETCH(QString, how);
    QFETCH(QVariant, expected);
    registerBuiltInDefaultsAndPickLists();
    const QVariantMap factory = prefs::factoryPreferences();
    // Factory values are stored, not registered, and a stored value wins over a registered one.
    // The fill opacity therefore goes from the registered 0.5 to 0.4, although the registration is
    // still in place.
    for (auto it = factory.begin(); it != factory.end(); ++it)
        UserDefaults::standard().setObject(it.key(), it.value());
    QCOMPARE(read(how, key), expected);
}

void TestDefaults::catalogue()
{
    QSet<QString> keys;
    for (const prefs::KeyInfo& k : prefs::catalogue()) {
        // A key listed twice would make keyInfo() ambiguous, so the message names the duplicate.
        QVERIFY2(!keys.contains(k.key), qPrintable(k.key));
        keys.insert(k.key);
        // Compares addresses, not contents: keyInfo() must point into the very list that
        // catalogue() returns, so neither may work on a copy.
        QCOMPARE(prefs::keyInfo(k.key), &k);
        // colorForKey() falls back on the factory colour when there is no usable stored or
        // built-in one, so a colour entry without a valid one would break that last step.
        if (k.kind == prefs::Kind::Colour)
            QVERIFY(k.factoryColor.isValid());
    }
    // 54 keys in all. A key added to the catalogue changes this sum and possibly the two sizes at
    // the end of the test.
    QCOMPARE(keys.size(), 12 + 13 + 15 + 12 + 2);
    // A pick list is kept in the same store under this key but is no preference, so the lookup
    // gives null.
    QVERIFY(!prefs::keyInfo(QStringLiteral("lieux")));

    const QVariantMap builtIn = prefs::builtInDefaults();
    const QVariantMap factory = prefs::factoryPreferences();
    // Registered values exactly where a built-in value exists.
    QCOMPARE(builtIn.value(prefs::kStopInterval), QVariant(QStringLiteral("3")));
    QCOMPARE(builtIn.value(prefs::kColouredTheme), QVariant(false));
    QCOMPARE(builtIn.value(prefs::kAlphaFillColor), QVariant(QStringLiteral("0.5")));
    // Colours are registered in archived form, as bytes, the same type of value that a stored
    // colour has.
    QVERIFY(builtIn.value(prefs::kDepthColor).typeId() == QMetaType::QByteArray);
    for (const QString& absent : {prefs::kTankVolume, prefs::kUsUnits, prefs::kForeignColor, prefs::kGradientYes,
                                  prefs::kColumnNumero, prefs::kPenseBete, prefs::kStatisticsValues, prefs::kFabricant})
        QVERIFY2(!builtIn.contains(absent), qPrintable(absent));
    // The reset writes neither the read-only keys nor the logbook's wreck column.
    for (const QString& untouched : {prefs::kColumnEpave, prefs::kFabricant, prefs::kOrdinateur, prefs::kSerie,
                                     prefs::kNocturnesInColor, prefs::kPenseBete, prefs::kStatisticsValues})
        QVERIFY2(!factory.contains(untouched), qPrintable(untouched));
    QCOMPARE(builtIn.size(), 19);
    // 54 − 47 = 7, the number of keys listed just above as untouched.
    QCOMPARE(factory.size(), 47);
}

void TestDefaults::colours_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("stored"); // empty: nothing stored
    QTest::addColumn<QColor>("expected");
    // The escape \x0b ends at the "t", which is no hexadecimal digit, so the text after it stays
    // intact.
    const QByteArray garbage("\x04\x0btypedstream but not a colour");
    QTest::newRow("nothing stored") << prefs::kPlotColor << QByteArray() << prefs::namedRed();
    QTest::newRow("stored colour") << prefs::kPlotColor << tav::archivedColorData(QColor(Qt::green)) << QColor(Qt::green);
    // This row and the next two walk the fallback: unusable data gives the built-in colour,
    // without one the factory colour, and for a key outside the catalogue black.
    QTest::newRow("bad data falls back to built-in") << prefs::kTimeColor << garbage << prefs::namedBlue();
    QTest::newRow("no built-in: factory colour") << prefs::kForeignColor << garbage << rgb(0.725, 1.0, 0.674);
    QTest::newRow("unknown key") << QStringLiteral("no such colour") << garbage << QColor(Qt::black);
}

void TestDefaults::colours()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, stored);
    QFETCH(QColor, expected);
    registerBuiltInDefaultsAndPickLists();
    // Storing an empty array would not be the same as storing nothing, so the first row leaves the
    // key alone and reads the registered colour.
    if (!stored.isEmpty())
        UserDefaults::standard().setObject(key, stored);
    // Whole QColor values are compared here, at 16 bits a channel, not the 8-bit text that read()
    // uses.
    QCOMPARE(prefs::colorForKey(key), expected);
    // A text under a colour key is not colour data either.
    UserDefaults::standard().setObject(key, QStringLiteral("blue"));
    // Only validity is asked for, because the colour fallen back on differs from row to row.
    QVERIFY(prefs::colorForKey(key).isValid());
    // Setting a colour must replace the bad text, even under the key that the catalogue does not
    // know.
    prefs::setColorForKey(key, QColor(Qt::cyan));
    QCOMPARE(prefs::colorForKey(key), QColor(Qt::cyan));
}

void TestDefaults::fieldsAcceptNumbersAndTexts()
{
    registerBuiltInDefaultsAndPickLists();
    UserDefaults& d = UserDefaults::standard();
    d.setObject(prefs::kStopInterval, QStringLiteral("4"));
    QCOMPARE(d.integerForKey(prefs::kStopInterval), 4);
    d.setObject(prefs::kStopInterval, 6);
    QCOMPARE(d.integerForKey(prefs::kStopInterval), 6);
    d.setObject(prefs::kAlphaFillColor, QStringLiteral("0,3"));
    // The decimal comma is not accepted, so the text reads as 0.0. The stored text still hides the
    // registered "0.5": a failed conversion does not bring the built-in value back.
    QCOMPARE(d.doubleForKey(prefs::kAlphaFillColor), 0.0);
    d.setObject(prefs::kColouredTheme, 1);
    // A number takes the place of the registered bool, and the index comes back as stored.
    QCOMPARE(d.integerForKey(prefs::kColouredTheme), 1);
}

QTEST_GUILESS_MAIN(TestDefaults)
#include "tst_defaults.moc"
