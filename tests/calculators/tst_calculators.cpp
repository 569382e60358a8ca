// Calculator formulas, checked as tables of cases to the precision each result prints.
#include "calculators/CalcText.h"
#include "calculators/GpsConversions.h"
#include "calculators/NitroxCalc.h"
#include "calculators/RebreatherCalc.h"
#include "calculators/TrimixCalc.h"
#include "calculators/UnitConversions.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace calc;

namespace {
const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();
// The expected text when a calculation has no usable value. It is compared character for
// character, and trimix() also uses it to decide whether a depth should be present, so a change of
// wording in the calculators must be repeated here.
const QString kNoResult = QStringLiteral("No valid data: check the values");
}

// Runs the calculators through Qt Test, which calls the private slots in declaration order. A slot
// ending in _data fills a table, and the slot of the same name then runs once per row, reading the
// columns with QFETCH. gpsReport() has no table and runs once. Most tests compare the finished
// text, so both the formula and its rounding are pinned, while optional values, colours and ranges
// are checked beside the text where a result carries them. No state is kept between the tests.
class TestCalculators : public QObject {
    Q_OBJECT
private slots:
    void resultTexts_data();
    void resultTexts();
    void nitrox_data();
    void nitrox();
    void trimix_data();
    void trimix();
    void sodaTime_data();
    void sodaTime();
    void rowColours_data();
    void rowColours();
    void scrTables_data();
    void scrTables();
    void units_data();
    void units();
    void dms_data();
    void dms();
    void gpsDms_data();
    void gpsDms();
    void gpsReport();
    void gpsDecimal_data();
    void gpsDecimal();
};

void TestCalculators::resultTexts_data()
{
    // Column types are strict: each value streamed into a row must have exactly the declared type,
    // so a double column needs 40.0 and not 40. String literals are accepted for QString columns.
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("value") << "MOD : %.1f m" << 40.0 << "MOD : 40.0 m";
    // The literal must be the double -0.0, since an integer zero has no sign. The printed minus is
    // what keeps angles between -1 and 0 degrees readable as negative.
    QTest::newRow("minus zero degree") << "%.0f°" << -0.0 << "-0°";
    QTest::newRow("infinite") << "MOD : %.1f m" << kInf << kNoResult;
    QTest::newRow("not a number") << "%.1f" << kNan << kNoResult;
    // The format asks for two numbers while resultTexts() passes a list of one, so the mismatch
    // must give the error text rather than a partly filled string.
    QTest::newRow("text that does not fit") << "%d h %d min" << 1.0 << "error !";
}

void TestCalculators::resultTexts()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(resultTextWithFormat(format, {value}), expected);
}

void TestCalculators::nitrox_data()
{
    QTest::addColumn<QString>("calc");
    // The inputs share one list whose length and meaning depend on the calc name. nitrox() reads
    // them by index without a length check, so a row must supply as many numbers as its function
    // takes.
    QTest::addColumn<QList<double>>("in");
    QTest::addColumn<QString>("expected");

    // profMax: oxygen %, pop-up position.
    QTest::newRow("MOD 32% at 1.6") << "profMax" << QList<double>{32, 4} << "MOD : 40.0 m";
    QTest::newRow("MOD 32% at 1.2") << "profMax" << QList<double>{32, 0} << "MOD : 27.5 m";
    QTest::newRow("MOD no selection is 1.4") << "profMax" << QList<double>{21, -1} << "MOD : 56.7 m";
    QTest::newRow("MOD unknown position is 1.4") << "profMax" << QList<double>{21, 7} << "MOD : 56.7 m";
    // Dividing by a zero oxygen fraction gives infinity, which must come out as the no-result
    // text.
    QTest::newRow("MOD of 0% has no value") << "profMax" << QList<double>{0, 4} << kNoResult;
    // bestMix: depth, pop-up position.
    QTest::newRow("best mix 30 m at 1.4") << "bestMix" << QList<double>{30, 2} << "Best mix : 35.0 % O2";
    QTest::newRow("best mix 40 m at 1.6") << "bestMix" << QList<double>{40, 4} << "Best mix : 32.0 % O2";
    QTest::newRow("best mix at -10 m has no value") << "bestMix" << QList<double>{-10, 2} << kNoResult;
    // profEquivalente: oxygen %, depth.
    QTest::newRow("EAD 32% at 30 m") << "ead" << QList<double>{32, 30} << "EAD : 24.4 m";
    QTest::newRow("EAD 21% at 30 m") << "ead" << QList<double>{21, 30} << "EAD : 30.0 m";
    // Zero oxygen counts as pure nitrogen, so empty fields still give a number: 1 / 0.79 * 10 - 10
    // = 2.7 m.
    QTest::newRow("EAD of empty fields") << "ead" << QList<double>{0, 0} << "EAD : 2.7 m";
    // oxygenWindow: oxygen %, minimum ppO2.
    QTest::newRow("window 32%") << "oxygenWindow" << QList<double>{32, 0.16}
        << "ppO2 1.6 at 40.0 m, minimum ppO2 at -5.0 m, usable to 1.6 m";
    QTest::newRow("window 50%") << "oxygenWindow" << QList<double>{50, 0.18}
        << "ppO2 1.6 at 22.0 m, minimum ppO2 at -6.4 m, usable to 5.8 m";
    // Without nitrogen the second bound is infinite, so the usable depth falls back to the oxygen
    // limit of 1.6 / 1.0, which is 6.0 m.
    QTest::newRow("window 100%: no nitrogen bound") << "oxygenWindow" << QList<double>{100, 0.16}
        << "ppO2 1.6 at 6.0 m, minimum ppO2 at -8.4 m, usable to 6.0 m";
    QTest::newRow("window 0% has no value") << "oxygenWindow" << QList<double>{0, 0.16} << kNoResult;
    QTest::newRow("window of empty fields") << "oxygenWindow" << QList<double>{0, 0} << kNoResult;
    // blendNitrox: Pi, Fi, Pf, Ff.
    QTest::newRow("top-up 50 bar 21% to 200 bar 32%") << "blend" << QList<double>{50, 21, 200, 32}
        << "Oxygen to add : 27.8 bar (gas added : 35.7 % O2)";
    QTest::newRow("fill from empty") << "blend" << QList<double>{0, 0, 200, 32}
        << "Oxygen to add : 27.8 bar (gas added : 32.0 % O2)";
    // No gas is added here, so its oxygen fraction would be 0 / 0.
    QTest::newRow("equal pressures have no value") << "blend" << QList<double>{200, 32, 200, 32} << kNoResult;
    QTest::newRow("empty fields") << "blend" << QList<double>{0, 0, 0, 0} << kNoResult;
}

void TestCalculators::nitrox()
{
    QFETCH(QString, calc);
    QFETCH(QList<double>, in);
    QFETCH(QString, expected);
    QString text;
    // The final else takes any name not listed above it, so a misspelt calc in the table runs
    // blendNitrox and reads four inputs.
    if (calc == u"profMax")
        text = profMax(in[0], ppO2ForPosition(int(in[1]))).text;
    else if (calc == u"bestMix")
        text = bestMix(in[0], ppO2ForPosition(int(in[1]))).text;
    else if (calc == u"ead")
        text = profEquivalente(in[0], in[1]).text;
    else if (calc == u"oxygenWindow")
        text = oxygenWindow(in[0], in[1]).text;
    else
        text = blendNitrox(in[0], in[1], in[2], in[3]).text;
    QCOMPARE(text, expected);
}

void TestCalculators::trimix_data()
{
    QTest::addColumn<QString>("calc");
    QTest::addColumn<QList<double>>("in");
    QTest::addColumn<QString>("expected");

    // calcEAD_END: O2 %, He %, depth.
    QTest::newRow("18/45 at 60 m") << "eadEnd" << QList<double>{18, 45, 60} << "EAD : 22.8 m    END : 28.5 m";
    QTest::newRow("21/35 at 10 m") << "eadEnd" << QList<double>{21, 35, 10} << "EAD : 1.1 m    END : 3.0 m";
    QTest::newRow("air at the surface") << "eadEnd" << QList<double>{21, 0, 0} << "EAD : 0.0 m    END : 0.0 m";
    // The raw EAD is 0.10 / 0.79 * 10 - 10, about -8.7 m, and is raised to 0. END is 0.20 * 10 -
    // 10 = -8.0 m and stays negative.
    QTest::newRow("negative EAD raised to 0, END not") << "eadEnd" << QList<double>{10, 80, 0}
        << "EAD : 0.0 m    END : -8.0 m";
    // profMin: O2 %.
    QTest::newRow("min depth 16%") << "profMin" << QList<double>{16} << "Minimum depth : 0.0 m";
    QTest::newRow("min depth 10%") << "profMin" << QList<double>{10} << "Minimum depth : 6.0 m";
    QTest::newRow("min depth 1%") << "profMin" << QList<double>{1} << "Minimum depth : 150.0 m";
    QTest::newRow("min depth 0.5%") << "profMin" << QList<double>{0.5} << kNoResult;
    QTest::newRow("min depth 16.5%") << "profMin" << QList<double>{16.5} << kNoResult;
    QTest::newRow("min depth empty field") << "profMin" << QList<double>{0} << kNoResult;
    QTest::newRow("min depth nan") << "profMin" << QList<double>{kNan} << kNoResult;
    // calcBestTx: depth, END, ppO2.
    QTest::newRow("best trimix 60 m END 30 ppO2 1.4") << "bestTx" << QList<double>{60, 30, 1.4}
        << "Best trimix : O2 20.0 %, He 34.9 %";
    QTest::newRow("best trimix 40 m END 30 ppO2 1.3") << "bestTx" << QList<double>{40, 30, 1.3}
        << "Best trimix : O2 26.0 %, He 10.8 %";
    QTest::newRow("best trimix at -10 m has no value") << "bestTx" << QList<double>{-10, 30, 1.4} << kNoResult;
}

void TestCalculators::trimix()
{
    QFETCH(QString, calc);
    QFETCH(QList<double>, in);
    QFETCH(QString, expected);
    QString text;
    if (calc == u"eadEnd") {
        const EadEndResult r = calcEAD_END(in[0], in[1], in[2]);
        // Checks the number as well as the text, so raising EAD to 0 only while formatting would
        // fail.
        QVERIFY(r.ead >= 0);
        text = r.text;
    } else if (calc == u"profMin") {
        const ProfMinResult r = profMin(in[0]);
        // The optional depth and the text must agree: a depth is present exactly when the text is
        // not the no-result message.
        QCOMPARE(r.depth.has_value(), expected != kNoResult);
        text = r.text;
    } else {
        text = calcBestTx(in[0], in[1], in[2]).text;
    }
    QCOMPARE(text, expected);
}

void TestCalculators::sodaTime_data()
{
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("capacity");
    QTest::addColumn<double>("production");
    QTest::addColumn<int>("hours"); // -1000: no value
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("expected");

    // Weight times capacity divided by production gives minutes: 2.5 * 150 / 1 = 375, or 6 h 15
    // min. The next row's 133.3 minutes shows that the fraction of a minute is dropped.
    QTest::newRow("375 minutes") << 2.5 << 150.0 << 1.0 << 6 << 15 << "Soda time : 6 h 15 min";
    QTest::newRow("133.3 minutes") << 2.0 << 100.0 << 1.5 << 2 << 13 << "Soda time : 2 h 13 min";
    QTest::newRow("under an hour") << 1.0 << 30.0 << 1.0 << 0 << 30 << "Soda time : 0 h 30 min";
    QTest::newRow("no production") << 2.5 << 150.0 << 0.0 << -1000 << 0 << kNoResult;
    QTest::newRow("empty fields") << 0.0 << 0.0 << 0.0 << -1000 << 0 << kNoResult;
    // The product exceeds the range of a double and becomes infinite, so it must be rejected
    // before any conversion to int.
    QTest::newRow("too long for the hours") << 1e300 << 1e10 << 1.0 << -1000 << 0 << kNoResult;
    // 60.0 makes the product a double; in int it would overflow. 35791394 is the largest 32-bit
    // int divided by 60, rounded down, and one hour more gives no result.
    QTest::newRow("hours just too many for 60 h") << 60.0 * 35791395 << 1.0 << 1.0 << -1000 << 0 << kNoResult;
    // The total is 2147483699 minutes, above the largest 32-bit int, though hours and minutes each
    // fit. The split therefore cannot pass through an int holding the total minutes.
    QTest::newRow("largest hours") << 60.0 * 35791394 + 59 << 1.0 << 1.0 << 35791394 << 59
        << "Soda time : 35791394 h 59 min";
    QTest::newRow("not a number") << kNan << 1.0 << 1.0 << -1000 << 0 << kNoResult;
}

void TestCalculators::sodaTime()
{
    QFETCH(double, weight);
    QFETCH(double, capacity);
    QFETCH(double, production);
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(QString, expected);
    const SodaTimeResult r = calcSodaTime(weight, capacity, production);
    QCOMPARE(r.text, expected);
    if (hours == -1000) {
        QVERIFY(!r.hours && !r.minutes);
    } else {
        // A missing value reads as -1, which no row expects, so an empty optional fails the
        // comparison.
        QCOMPARE(r.hours.value_or(-1), hours);
        QCOMPARE(r.minutes.value_or(-1), minutes);
    }
}

void TestCalculators::rowColours_data()
{
    QTest::addColumn<bool>("breathed"); // else ideal flow
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("colour");

    // Colours travel through the table as int, which Qt Test can store and print without
    // registering the enum.
    const int black = int(RowColour::Black), red = int(RowColour::Red), keep = int(RowColour::Keep);
    QTest::newRow("20.9 % is black") << true << 20.9 << black;
    // nextafter gives the closest double below the limit, so this row and the one before it fix
    // the comparison as inclusive at 20.9.
    QTest::newRow("just below 20.9 % is red") << true << std::nextafter(20.9, 0.0) << red;
    QTest::newRow("high fraction is black") << true << 33.3 << black;
    QTest::newRow("infinite fraction is black") << true << kInf << black;
    // A NaN compares false with every number, so a plain if/else on the limit would pick a colour;
    // Keep needs its own path.
    QTest::newRow("fraction nan keeps") << true << kNan << keep;
    QTest::newRow("flow 3 is black") << false << 3.0 << black;
    QTest::newRow("flow 20 is black") << false << 20.0 << black;
    QTest::newRow("flow below 3 is red") << false << std::nextafter(3.0, 0.0) << red;
    QTest::newRow("flow above 20 is red") << false << std::nextafter(20.0, 30.0) << red;
    QTest::newRow("negative flow is red") << false << -4.0 << red;
    QTest::newRow("flow nan keeps") << false << kNan << keep;
}

void TestCalculators::rowColours()
{
    QFETCH(bool, breathed);
    QFETCH(double, value);
    QFETCH(int, colour);
    QCOMPARE(int(breathed ? breathedFracColour(value) : idealFlowColour(value)), colour);
}

void TestCalculators::scrTables_data()
{
    QTest::addColumn<bool>("breathed"); // else ideal flow
    QTest::addColumn<QList<double>>("in");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("rows"); // "<text>|<r|b|k>" for each of the 11 rows, or only first and last

    // Inputs are oxygen %, flow and consumption: (10 * 0.40 - 1) / (10 - 1) = 33.3 %. The rows
    // repeat this with their own consumption, so 0.8 gives 3.2 / 9.2 = 34.8 %.
    QTest::newRow("40% at flow 10, consumption 1") << true << QList<double>{40, 10, 1.0}
        << "Breathed O2 : 33.3 %"
        << QStringList{"0.8 l/min : 34.8 %|b", "0.9 l/min : 34.1 %|b", "1.0 l/min : 33.3 %|b",
                       "1.1 l/min : 32.6 %|b", "1.2 l/min : 31.8 %|b", "1.3 l/min : 31.0 %|b",
                       "1.4 l/min : 30.2 %|b", "1.5 l/min : 29.4 %|b", "1.6 l/min : 28.6 %|b",
                       "1.7 l/min : 27.7 %|b", "1.8 l/min : 26.8 %|b"};
    QTest::newRow("32% at flow 5: rows turn red") << true << QList<double>{32, 5, 1.0}
        << "Breathed O2 : 15.0 %"
        << QStringList{"0.8 l/min : 19.0 %|r", "1.8 l/min : -6.2 %|r"};
    // The main result divides by 1.0 - 1.0 and has no value, yet other rows still do. At 1.8 both
    // parts are negative, -1.4 / -0.8, which gives 175.0 % and counts as black.
    QTest::newRow("flow equal to a row consumption") << true << QList<double>{40, 1.0, 1.0}
        << kNoResult << QStringList{"0.8 l/min : -200.0 %|r", "1.8 l/min : 175.0 %|b"};
    // With no flow the consumption cancels out, -0.8 / -0.8, so the rows show 100.0 % while the
    // main result is 0 / 0.
    QTest::newRow("empty fields") << true << QList<double>{0, 0, 0}
        << kNoResult << QStringList{"0.8 l/min : 100.0 %|b", "1.8 l/min : 100.0 %|b"};
    // Inputs are supply %, wanted % and consumption: 1 * (1 - 0.21) / (0.40 - 0.21) = 4.16 l/min.
    QTest::newRow("ideal flow 40% for 21%") << false << QList<double>{40, 21, 1.0}
        << "Ideal flow : 4.16 l/min"
        << QStringList{"0.8 l/min : 3.33 l/min|b", "1.8 l/min : 7.48 l/min|b"};
    QTest::newRow("ideal flow 32% for 30%") << false << QList<double>{32, 30, 1.0}
        << "Ideal flow : 35.00 l/min"
        << QStringList{"0.8 l/min : 28.00 l/min|r", "1.8 l/min : 63.00 l/min|r"};
    // Equal fractions make the flow infinite. The row text has no number, but infinity lies above
    // 20, so the colour is red and not Keep.
    QTest::newRow("ideal flow with equal fractions") << false << QList<double>{32, 32, 1.0}
        << kNoResult << QStringList{kNoResult + "|r", kNoResult + "|r"};
    QTest::newRow("ideal flow of empty fields") << false << QList<double>{0, 0, 0}
        << kNoResult << QStringList{kNoResult + "|r", kNoResult + "|r"};
}

void TestCalculators::scrTables()
{
    QFETCH(bool, breathed);
    QFETCH(QList<double>, in);
    QFETCH(QString, result);
    QFETCH(QStringList, rows);
    const TableResult r = breathed ? calcBreathedFracO2(in[0], in[1], in[2]) : calcIdealFlow(in[0], in[1], in[2]);
    QCOMPARE(r.text, result);
    auto describe = [](const TableRow& row) {
        const char c = row.colour == RowColour::Red ? 'r' : row.colour == RowColour::Black ? 'b' : 'k';
        return row.text + u'|' + QLatin1Char(c);
    };
    // A row list of 11 is checked in full; any other length compares just its first and last
    // entries.
    if (rows.size() == 11) {
        for (int i = 0; i < 11; ++i)
            QCOMPARE(describe(r.rows[size_t(i)]), rows[i]);
    } else {
        QCOMPARE(describe(r.rows.front()), rows.front());
        QCOMPARE(describe(r.rows.back()), rows.back());
    }
    // Ties each row to the shared consumption table, so the order of rows is checked even where
    // the table lists two of them.
    for (size_t i = 0; i < r.rows.size(); ++i)
        QCOMPARE(r.rows[i].consumption, kRowConsumptions[i]);
    QCOMPARE(rowSuffix(0), QStringLiteral("08"));
    QCOMPARE(rowSuffix(10), QStringLiteral("18"));
}

void TestCalculators::units_data()
{
    QTest::addColumn<QString>("tab");
    // The tag says which field of the tab was edited, and its meaning changes with the tab: 1 is
    // bar, litres, metres, kilograms or Celsius.
    QTest::addColumn<int>("tag");
    QTest::addColumn<double>("source");
    QTest::addColumn<QString>("sourceField");
    QTest::addColumn<QStringList>("targets"); // "field=text" in writing order

    QTest::newRow("1 bar") << "pression" << 1 << 1.0 << "barField" << QStringList{"psiField=14.50377"};
    QTest::newRow("14.50377 psi") << "pression" << 0 << 14.50377 << "psiField" << QStringList{"barField=1"};
    QTest::newRow("1 litre") << "volume" << 1 << 1.0 << "litresField"
        << QStringList{"cubicFeetUSField=0.03531448", "cubicInchesUSField=61.024"};
    // Cubic feet to cubic inches has its own factor: going through litres would give 28.317 *
    // 61.024, about 1728.017, instead of 1727.972. Results show up to seven significant digits
    // without trailing zeros.
    QTest::newRow("1 cubic foot") << "volume" << 2 << 1.0 << "cubicFeetUSField"
        << QStringList{"litresField=28.317", "cubicInchesUSField=1727.972"};
    QTest::newRow("61.024 cubic inches back") << "volume" << 3 << 61.024 << "cubicInchesUSField"
        << QStringList{"litresField=0.9999984", "cubicFeetUSField=0.03531539"};
    QTest::newRow("10 m") << "longueur" << 1 << 10.0 << "metresField" << QStringList{"feetField=32.80833"};
    QTest::newRow("100 ft") << "longueur" << 0 << 100.0 << "feetField" << QStringList{"metresField=30.48006"};
    QTest::newRow("1 kg") << "masse" << 1 << 1.0 << "kilogrammeField" << QStringList{"livreUSField=2.204622"};
    QTest::newRow("10 lb") << "masse" << 0 << 10.0 << "livreUSField" << QStringList{"kilogrammeField=4.535924"};
    QTest::newRow("100 C") << "temperature" << 1 << 100.0 << "celsiusField"
        << QStringList{"farenheitField=212", "kelvinField=373.15"};
    QTest::newRow("0 C") << "temperature" << 1 << 0.0 << "celsiusField"
        << QStringList{"farenheitField=32", "kelvinField=273.15"};
    QTest::newRow("32 F") << "temperature" << 2 << 32.0 << "farenheitField"
        << QStringList{"celsiusField=0", "kelvinField=273.15"};
    QTest::newRow("0 K") << "temperature" << 0 << 0.0 << "kelvinField"
        << QStringList{"celsiusField=-273.15", "farenheitField=-459.67"};
    // The conversion is purely arithmetic and sets no lower limit: -10 - 273.15 = -283.15, and
    // -283.15 * 1.8 + 32 = -477.67.
    QTest::newRow("below absolute zero") << "temperature" << 0 << -10.0 << "kelvinField"
        << QStringList{"celsiusField=-283.15", "farenheitField=-477.67"};
    // 1e308 bar times 14.5 exceeds the range of a double, and conversionFieldText() turns the
    // infinity into the message.
    QTest::newRow("overflow") << "pression" << 1 << 1e308 << "barField"
        << QStringList{"psiField=" + kNoResult};
    // An unknown tab gives an empty source field and no targets.
    QTest::newRow("unknown tab") << "vitesse" << 1 << 1.0 << "" << QStringList{};
}

void TestCalculators::units()
{
    QFETCH(QString, tab);
    QFETCH(int, tag);
    QFETCH(double, source);
    QFETCH(QString, sourceField);
    QFETCH(QStringList, targets);
    QCOMPARE(conversionSourceField(tab, tag), sourceField);
    QStringList got;
    // Building the whole list before comparing also checks the number of targets and their order.
    for (const FieldValue& fv : convertUnits(tab, tag, source))
        got << fv.field + u'=' + conversionFieldText(fv.value);
    QCOMPARE(got, targets);
}

void TestCalculators::dms_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<double>("minutes");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("decimal");
    QTest::addColumn<QString>("shown"); // degreesToDms of `decimal`

    QTest::newRow("positive") << 5.0 << 22.0 << 0.0 << 5 + 22 / 60.0 << "WGS84 5° 22' 0.000''";
    QTest::newRow("negative degree") << -4.0 << 30.0 << 0.0 << -4.5 << "WGS84 -4° 30' 0.000''";
    // The sign of the angle comes from the degrees, and -0.0 < 0 is false, so the code under test
    // has to look at the sign bit. This row and the next differ in nothing else.
    QTest::newRow("minus zero degree") << -0.0 << 30.0 << 0.0 << -0.5 << "WGS84 -0° 30' 0.000''";
    QTest::newRow("zero degree") << 0.0 << 30.0 << 0.0 << 0.5 << "WGS84 0° 30' 0.000''";
    // At three decimals 59.9996 would print as 60.000, so it carries: 59 minutes become 60, and 10
    // degrees become 11. The last row's 59.9994 rounds to 59.999 and stays.
    QTest::newRow("seconds carried into minutes") << 10.0 << 59.0 << 59.9996 << 10 + 59 / 60.0 + 59.9996 / 3600
        << "WGS84 11° 0' 0.000''";
    QTest::newRow("seconds carried, negative") << -10.0 << 20.0 << 59.9999 << -(10 + 20 / 60.0 + 59.9999 / 3600)
        << "WGS84 -10° 21' 0.000''";
    QTest::newRow("seconds kept below 60") << 1.0 << 2.0 << 59.9994 << 1 + 2 / 60.0 + 59.9994 / 3600
        << "WGS84 1° 2' 59.999''";
}

void TestCalculators::dms()
{
    QFETCH(double, degrees);
    QFETCH(double, minutes);
    QFETCH(double, seconds);
    QFETCH(double, decimal);
    QFETCH(QString, shown);
    // The tolerance allows for the sums being rounded in a different order; exact equality could
    // fail in the last bits.
    QVERIFY(std::fabs(dmsToDegrees(degrees, minutes, seconds) - decimal) < 1e-12);
    QCOMPARE(std::signbit(dmsToDegrees(degrees, minutes, seconds)), std::signbit(decimal));
    QCOMPARE(wgs84DmsText(decimal), shown);
    const Dms d = degreesToDms(decimal);
    // Seconds and minutes are never negative, even for a western or southern angle, and a carry
    // must not leave a 60 behind.
    QVERIFY(d.seconds >= 0 && d.seconds < 60);
    QVERIFY(d.minutes >= 0 && d.minutes < 60);
}

void TestCalculators::gpsDms_data()
{
    QTest::addColumn<QList<double>>("in"); // lng d m s, lat d m s, height
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("altitude");

    QTest::newRow("Marseille") << QList<double>{5, 22, 0, 43, 17, 0, 0}
        << "WGS84 5° 21' 57.106''" << "WGS84 43° 16' 56.235''" << "63.8 m";
    // The shift moves a zero angle just below zero, so the minus has to survive on a degree of 0.
    // These figures differ from those of gpsDecimal_data() for the same point, so neither table
    // can be derived from the other.
    QTest::newRow("origin") << QList<double>{0, 0, 0, 0, 0, 0, 0}
        << "WGS84 -0° 0' 2.376''" << "WGS84 -0° 0' 4.094''" << "173.4 m";
    QTest::newRow("west and south") << QList<double>{-4, 30, 0, -20, 15, 0, 100}
        << "WGS84 -4° 30' 2.948''" << "WGS84 -20° 15' 2.814''" << "318.4 m";
}

void TestCalculators::gpsDms()
{
    QFETCH(QList<double>, in);
    QFETCH(QString, longitude);
    QFETCH(QString, latitude);
    QFETCH(QString, altitude);
    const DmsConversion r = convertCoordonates(in[0], in[1], in[2], in[3], in[4], in[5], in[6]);
    QCOMPARE(r.longitudeText, longitude);
    QCOMPARE(r.latitudeText, latitude);
    QCOMPARE(r.altitudeText, altitude);
}

void TestCalculators::gpsReport()
{
    const DmsConversion r = convertCoordonates(5, 22, 0, 43, 17, 0, 0);
    // Two headings and 26 pairs of label and value. The first heading is at 0, its 15 pairs fill 1
    // to 30, the second heading is at 31, and 11 pairs follow, making 54 pieces.
    QCOMPARE(r.report.size(), size_t(2 + 26 * 2));
    QCOMPARE(r.report[0].text, QStringLiteral("----- ED50 -----"));
    QCOMPARE(r.report[0].colour, ReportColour::Red);
    QCOMPARE(r.report[1].text, QStringLiteral("\r  latitude : "));
    QCOMPARE(r.report[1].colour, ReportColour::Black);
    // In the first section values sit at the even positions after the heading. Latitude is
    // reported before longitude, the reverse of the argument order.
    QCOMPARE(r.report[2].text, QStringLiteral("43 ° 17 ' 0.000 ''"));
    QCOMPARE(r.report[2].colour, ReportColour::Blue);
    QCOMPARE(r.report[4].text, QStringLiteral("5 ° 22 ' 0.000 ''"));
    QCOMPARE(r.report[6].text, QStringLiteral("0.00 m"));
    QCOMPARE(r.report[8].text, QStringLiteral("43.2833333333"));
    int headings = 0;
    for (const StyledPiece& p : r.report)
        headings += p.colour == ReportColour::Red;
    QCOMPARE(headings, 2);
    QCOMPARE(r.report[31].text, QStringLiteral("\r\r----- WGS84 -----"));

    QTextDocument doc;
    // Text already in the document shows whether writeStyledReport() replaces the contents or
    // appends to them.
    doc.setPlainText(QStringLiteral("old"));
    writeStyledReport(doc, r.report);
    const QString plain = doc.toPlainText();
    QVERIFY(plain.startsWith(QStringLiteral("----- ED50 -----\n  latitude : 43 ° 17 ' 0.000 ''\n")));
    QVERIFY(!plain.contains(u"old"));
    QCOMPARE(plain.count(u'\n'), 35); // one per row, seven blank lines, two before the second heading
    // The first fragment of the first block is the heading, so its format shows that the piece's
    // colour reached the document.
    const QTextCharFormat head = doc.begin().begin().fragment().charFormat();
    QCOMPARE(head.foreground().color(), QColor(Qt::red));
}

void TestCalculators::gpsDecimal_data()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QStringList>("expected");

    // Tag 0 converts to WGS84 and tag 1 to ED50. From the same input the two move by opposite
    // amounts: longitude 5.366667 goes to 5.365565 or 5.367769, about 0.0011 either way, and the
    // altitude changes sign.
    QTest::newRow("Marseille to WGS84") << 5 + 22 / 60.0 << 43 + 17 / 60.0 << 0.0 << 0
        << QStringList{"5.365565", "43.282311", "Altitude : 55.44 m"};
    QTest::newRow("Marseille to ED50") << 5 + 22 / 60.0 << 43 + 17 / 60.0 << 0.0 << 1
        << QStringList{"5.367769", "43.284356", "Altitude : -55.44 m"};
    QTest::newRow("origin to WGS84") << 0.0 << 0.0 << 0.0 << 0
        << QStringList{"-0.000880", "-0.001094", "Altitude : 164.00 m"};
    QTest::newRow("origin to ED50") << 0.0 << 0.0 << 0.0 << 1
        << QStringList{"0.000880", "0.001094", "Altitude : -164.00 m"};
}

void TestCalculators::gpsDecimal()
{
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    QFETCH(double, height);
    QFETCH(int, tag);
    QFETCH(QStringList, expected);
    const DecimalConversion r = convertLongitude(longitude, latitude, height, Datum(tag));
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    QCOMPARE((QStringList{r.longitudeText, r.latitudeText, r.altitudeText}), expected);
}

// Supplies main() with the Qt application object and the test run. The moc output is included
// after it because a class with Q_OBJECT declared in a .cpp file needs its generated code in the
// same file.
QTEST_MAIN(TestCalculators)
#include "tst_calculators.moc"
