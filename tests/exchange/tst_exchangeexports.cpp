// The six export formats, on dives built in the test.
#include "exchange/CalendarDate.h"
#include "exchange/Exports.h"
#include "exchange/UddfReader.h"
#include "logbook/Plongee.h"
#include "platform/documents/Clock.h"
#include "support/NumberArrays.h"

#include <QBuffer>
#include <QTest>

using namespace exchange;

namespace {

// Builds the timestamp the dive setters take: calendar fields become a QDateTime in local time,
// then seconds counted from 2001. Both dives use it twice, once for the full date and once with 1
// January 2001 as the day, so that the second value carries only the time of day, 09:05.
double at(int y, int mo, int d, int h, int mi) { return secondsSince2001(QDateTime(QDate(y, mo, d), QTime(h, mi))); }

// A dive with the values that trip up exporters.
Plongee trickyDive()
{
    // The quotes in the site, the comma in the buddies and the accents in place and site each
    // force a different escape or encoding in the three table formats. Water temperature -50 has
    // to reach the cell as it stands.
    Plongee p;
    p.setNoPlongee(12);
    p.setDate(tav::Date(at(2014, 3, 7, 9, 5)));
    p.setHeure(tav::Date(at(2001, 1, 1, 9, 5)));
    p.setLieu(QStringLiteral("Plongée à Marseille"));
    p.setSite(QStringLiteral("Le \"Grand\" Congloué"));
    p.setPays(QStringLiteral("France"));
    p.setCoeff(95);
    p.setSurface(QStringLiteral("--:--"));
    p.setProfondeur(25.0f);
    p.setTemps(48);
    p.setPressionDepart(200);
    p.setPressionFin(50);
    p.setO2Mix(32);
    p.setHeMix(0);
    p.setGaz(1);
    // Weather 7 and current 6 are expected as "N/A", visibility 8 as "Exceptional". These are
    // positions in word tables, so a change in the order of the words shows up in diveTables.
    p.setMeteo(7);
    p.setCourant(6);
    p.setVisibilite(8);
    p.setTempEau(-50);
    p.setTempAir(21);
    p.setPartenaires(QStringLiteral("Alice, Bob"));
    // Quotes, a tab and a line feed that would break a row if they reached it. The twenty table
    // columns have no place for notes, so the expected lines hold nothing of this text.
    p.setNotes(QStringLiteral("Said \"wow\"\ttwice\nthen surfaced"));
    return p;
}

Plongee profileDive()
{
    // Sets what the profile table and the two XML writers need, with numbers picked so that
    // rounding and list lengths show in the output.
    Plongee p;
    p.setNoPlongee(3);
    p.setDate(tav::Date(at(2014, 3, 7, 9, 5)));
    p.setHeure(tav::Date(at(2001, 1, 1, 9, 5)));
    p.setLieu(QStringLiteral("Lac"));
    p.setSite(QStringLiteral("Ponton"));
    // Tells truncation from rounding: 12.9 must appear as MAXDEPTH 12 in the UDCF text, where
    // rounding would give 13.
    p.setProfondeur(12.9f);
    p.setTemps(31);
    p.setTempEau(14);
    p.setAltitude(350);
    p.setGaz(2);
    p.setO2Mix(21);
    p.setHeMix(35);
    p.setVolumeBloc(15);
    p.setPressionDepart(230);
    p.setPressionFin(60);
    // A choice number, not seconds. The UDCF writer turns 6 into DELTA 1.0 and 9 into DELTA 10.0,
    // and readUdcf turns 1.0 back into 6.
    p.setSamplingRate(6);
    // 12.25 lies halfway between two one-decimal values, and both the profile table and UDCF are
    // expected to give 12.2.
    p.setProfilProfondeur(tst::doubles({5.0, 8.0, 12.25}));
    p.setASC_Flag(tst::ints({0, 1, 0}));
    // The 2 at the third point separates "set" from "equal to 1": the profile table prints it as
    // 2, while UDCF writes no alarm for that point.
    p.setSLOW_Flag(tst::ints({0, 1, 2}));
    p.setSURF_Flag(tst::ints({0, 1, 0}));
    p.setCEIL_Flag(tst::ints({0, 1})); // shorter than the depth series
    p.setGAZ_Flag(tst::ints({1, 0, 0}));
    // One entry against three depths, so the PRESS column stays empty on every row, the first
    // included.
    p.setPRESS_Data(tst::doubles({0.0}));
    return p;
}

// Wraps the bytes as they are, without any conversion, so the literals must already be in Mac OS
// Roman. A hex escape in C++ takes in every hex digit that follows, which is why the "e" after
// 0x8E is spelled \x65: a plain "e" would be read as part of the escape.
QByteArray latin(const char* macRoman) { return QByteArray(macRoman); }

} // namespace

// Each test builds dives in memory, runs a writer and compares the bytes, either whole or by the
// fragment that matters. The tables are checked through exportOfType, which picks the writer by
// its menu text, or by calling the writer directly. The XML writers are checked as text first, and
// then roundTrips feeds their output to the import readers. The fixed clock from initTestCase is
// the only setup the tests share.
class TestExchangeExports : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test. The UDCF text contains the time of export, so
    // without a fixed clock the comparison in udcfDocument would fail on every run; here it must
    // read "01-06-2015 - 08:30:15".
    void initTestCase() { tav::setNowForTesting(QDateTime(QDate(2015, 6, 1), QTime(8, 30, 15))); }

    // One dive in three dialects. The semicolon form quotes every cell, numbers and headers
    // included, and doubles inner quotes.
    void diveTables_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QByteArray>("line");
        // é is 0x8E and à 0x88 in Mac OS Roman.
        QTest::newRow("semicolon")
            << "Export Carnet CSV (Point-virgule)"
            << latin("\"Dive #\";\"Date\";\"Location\";\"Site\";\"Country\";\"Tide coeff\";\"Surface time\";\"Start time\";"
                     "\"Depth\";\"Dive time\";\"Pressure in\";\"Pressure out\";\"O2 mix\";\"He mix\";\"Weather\";\"Current\";"
                     "\"Visibility\";\"Water temp.\";\"Air temp.\";\"Buddies\"\n")
            << latin("\"12\";\"07/03/2014\";\"Plong\x8e\x65 \x88 Marseille\";\"Le \"\"Grand\"\" Conglou\x8e\";\"France\";"
                     "\"95\";\"--:--\";\"09:05\";\"25\";\"48\";\"200\";\"50\";\"32\";\"0\";\"N/A\";\"N/A\";\"Exceptional\";"
                     "\"-50\";\"21\";\"Alice, Bob\"\n");
        // Quotes only the cells that need it: the site because it contains quotes, the buddies
        // because of the comma. Spaces alone are no reason, so the place stays bare.
        QTest::newRow("comma")
            << "Export Carnet CSV (Virgule)"
            << latin("Dive #,Date,Location,Site,Country,Tide coeff,Surface time,Start time,Depth,Dive time,Pressure in,"
                     "Pressure out,O2 mix,He mix,Weather,Current,Visibility,Water temp.,Air temp.,Buddies\n")
            << latin("12,07/03/2014,Plong\x8e\x65 \x88 Marseille,\"Le \"\"Grand\"\" Conglou\x8e\",France,95,--:--,09:05,25,48,"
                     "200,50,32,0,N/A,N/A,Exceptional,-50,21,\"Alice, Bob\"\n");
        // Nothing is quoted or doubled here; the inner quotes of the site pass through unchanged,
        // and the comma in the buddies has no meaning.
        QTest::newRow("tab")
            << "Export Carnet TXT (Tabulation)"
            << latin("Dive #\tDate\tLocation\tSite\tCountry\tTide coeff\tSurface time\tStart time\tDepth\tDive time\t"
                     "Pressure in\tPressure out\tO2 mix\tHe mix\tWeather\tCurrent\tVisibility\tWater temp.\tAir temp.\tBuddies\n")
            << latin("12\t07/03/2014\tPlong\x8e\x65 \x88 Marseille\tLe \"Grand\" Conglou\x8e\tFrance\t95\t--:--\t09:05\t25\t48\t"
                     "200\t50\t32\t0\tN/A\tN/A\tExceptional\t-50\t21\tAlice, Bob\n");
    }
    void diveTables()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, header);
        QFETCH(QByteArray, line);
        const Plongee p = trickyDive();
        QString error;
        // With no dives the result is the header alone, not an empty array.
        QCOMPARE(*exportOfType(type, {}, &error), header);
        // The same dive twice must give one header and two identical lines, which shows that no
        // state leaks from one row to the next.
        QCOMPARE(*exportOfType(type, {&p, &p}, &error), header + line + line);
        QVERIFY(error.isEmpty());
    }

    // Buddies is the last column, so the expected bytes are simply the end of the output. The CSV
    // forms keep tab, CR and LF inside the quotes. The tab form cannot, and puts one space for
    // each of them, so CR LF leaves two spaces before "c".
    void cellsThatWouldShiftColumns_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("buddies");
        QTest::newRow("comma") << "Export Carnet CSV (Virgule)" << QByteArray("\"a\tb\r\nc \"\"d\"\"\"\n");
        QTest::newRow("tab") << "Export Carnet TXT (Tabulation)" << QByteArray("a b  c \"d\"\n");
        QTest::newRow("semicolon") << "Export Carnet CSV (Point-virgule)" << QByteArray("\"a\tb\r\nc \"\"d\"\"\"\n");
    }
    void cellsThatWouldShiftColumns()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, buddies);
        Plongee p = trickyDive();
        p.setPartenaires(QStringLiteral("a\tb\r\nc \"d\""));
        const QByteArray out = *exportOfType(type, {&p}, nullptr);
        // Only the tail is compared, since diveTables already covers the other cells. On failure
        // the whole output is printed.
        QVERIFY2(out.endsWith(buddies), out.constData());
    }

    // Position 0 must give the first word of each table, and a position past the end or below zero
    // an empty cell. The depths check that a float is not widened into stray digits: 25.6f has no
    // exact binary value but must print as 25.6.
    void conditionWordsAndNumbers_data()
    {
        QTest::addColumn<int>("meteo");
        QTest::addColumn<int>("courant");
        QTest::addColumn<int>("visibilite");
        QTest::addColumn<float>("depth");
        QTest::addColumn<QByteArray>("cells");
        QTest::newRow("first words") << 0 << 0 << 0 << 12.5f << QByteArray("12.5,48,200,50,32,0,Clear,None,Excellent,");
        QTest::newRow("outside the table") << 9 << 7 << 9 << 0.1f << QByteArray("0.1,48,200,50,32,0,,,,");
        QTest::newRow("negative") << -1 << -1 << -1 << 25.6f << QByteArray("25.6,48,200,50,32,0,,,,");
    }
    void conditionWordsAndNumbers()
    {
        QFETCH(int, meteo);
        QFETCH(int, courant);
        QFETCH(int, visibilite);
        QFETCH(float, depth);
        QFETCH(QByteArray, cells);
        Plongee p = trickyDive();
        p.setMeteo(meteo);
        p.setCourant(courant);
        p.setVisibilite(visibilite);
        p.setProfondeur(depth);
        const QByteArray out = exportCarnetCsvComma({&p}, nullptr);
        // The start time in front ties the match to the depth column. Without it "0.1,48" would
        // also be found inside a wrong "10.1,48".
        QVERIFY2(out.contains("09:05," + cells), out.constData());
    }

    // Ł has no place in Mac OS Roman. The writers must refuse the export and say why, instead of
    // putting a substitute character in the file.
    void textMacRomanCannotHold()
    {
        Plongee ok = trickyDive();
        Plongee bad = trickyDive();
        bad.setNoPlongee(13);
        bad.setPays(QStringLiteral("Polska (Łódź)"));
        // The braces hold function pointers, which works only while the three writers have exactly
        // the same signature.
        for (auto writer : {exportCarnetCsvSemicolon, exportCarnetCsvComma, exportCarnetTxtTab}) {
            // Declared inside the loop so that a message left by one writer cannot satisfy the
            // check on the next.
            QString error;
            // All or nothing: the first dive could be written, yet the result is empty because the
            // second cannot. The message names the dive by its number, 13, then the character and
            // its code point.
            QVERIFY(writer({&ok, &bad}, &error).isEmpty());
            QVERIFY2(error.contains(QStringLiteral("13")) && error.contains(QStringLiteral("Ł"))
                         && error.contains(QStringLiteral("U+0141")),
                     qPrintable(error));
        }
    }

    // One row per depth sample, with points counted from 1. The ceiling list has two entries for
    // three depths, and its column is blank on all three rows, not just the last: a list whose
    // length differs from the depths is left out as a whole.
    void profileTable()
    {
        const Plongee p = profileDive();
        Plongee empty;
        // A dive without a profile adds no row, so number 4 must not appear in the output.
        empty.setNoPlongee(4);
        QString error;
        QCOMPARE(exportProfileCSVFormat({&p, &empty}, &error),
                 QByteArray("Dive #,Point,Depth,ASC,SLOW,SURF,CEIL,GAS,PRESS\n"
                            "3,1,5.0,0,0,0,,1,\n"
                            "3,2,8.0,1,1,1,,0,\n"
                            "3,3,12.2,0,2,0,,0,\n"));
        QCOMPARE(exportProfileCSVFormat({}, &error), QByteArray("Dive #,Point,Depth,ASC,SLOW,SURF,CEIL,GAS,PRESS\n"));
    }

    // Compares the whole document, so order, indentation and line ends count too. N2 is what the
    // other gases leave: 1 - 0.21 - 0.35 = 0.44. The samples get a 0.0 at both ends. The four
    // alarms follow 8.0 because all four mark lists hold 1 at that index; the short ceiling list
    // still counts here, unlike in the profile table.
    void udcfDocument()
    {
        const Plongee p = profileDive();
        const QByteArray xml = exportUDCFFormat({&p}, nullptr);
        const QByteArray expected =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<PROFILE UDCF=\"1\">\n"
            "    <!-- This file was generated by Tavelo 1.10.0 (20141025)-->\n"
            "    <!-- Visit https://tavelo.example.org for more information -->\n"
            "    <!-- 01-06-2015 - 08:30:15 -->\n"
            "    <UNITS>METRIC</UNITS>\n"
            "    <DEVICE>\n"
            "        <VENDOR>Tavelo 1.10.0</VENDOR>\n"
            "        <MODEL>Tavelo</MODEL>\n"
            "        <VERSION>1.10.0 (20141025)</VERSION>\n"
            "    </DEVICE>\n"
            "    <ADDINFO>\n"
            "        <TOTALDIVES>1</TOTALDIVES>\n"
            "    </ADDINFO>\n"
            "    <REPGROUP>\n"
            "        <DIVE>\n"
            "            <PLACE>Lac - Ponton</PLACE>\n"
            "            <DATE>\n"
            "                <YEAR>2014</YEAR>\n"
            "                <MONTH>03</MONTH>\n"
            "                <DAY>07</DAY>\n"
            "            </DATE>\n"
            "            <TIME>\n"
            "                <HOUR>09</HOUR>\n"
            "                <MINUTE>05</MINUTE>\n"
            "            </TIME>\n"
            "            <MAXDEPTH>12</MAXDEPTH>\n"
            "            <DIVETIME>31</DIVETIME>\n"
            "            <SURFACEINTERVAL>infinity</SURFACEINTERVAL>\n"
            "            <TEMPERATURE>14</TEMPERATURE>\n"
            "            <ALTITUDE>350</ALTITUDE>\n"
            "            <GASES>\n"
            "                <MIX>\n"
            "                    <MIXNAME>Trimix 21/35</MIXNAME>\n"
            "                    <TANK>\n"
            "                        <TANKVOLUME>15</TANKVOLUME>\n"
            "                        <PSTART>230</PSTART>\n"
            "                        <PEND>60</PEND>\n"
            "                    </TANK>\n"
            "                    <O2>0.21</O2>\n"
            "                    <N2>0.44</N2>\n"
            "                    <HE>0.35</HE>\n"
            "                </MIX>\n"
            "            </GASES>\n"
            "            <DELTAMODE/>\n"
            "            <SAMPLES>\n"
            "                <DELTA>1.0</DELTA>\n"
            "                <SWITCH>1</SWITCH>\n"
            "                <D>0.0</D>\n"
            "                <D>5.0</D>\n"
            "                <D>8.0</D>\n"
            "                <ALARM>deco</ALARM>\n"
            "                <ALARM>ascent</ALARM>\n"
            "                <ALARM>surface</ALARM>\n"
            "                <ALARM>error</ALARM>\n"
            "                <D>12.2</D>\n"
            "                <D>0.0</D>\n"
            "            </SAMPLES>\n"
            "        </DIVE>\n"
            "    </REPGROUP>\n"
            "</PROFILE>\n";
        QCOMPARE(xml, expected);
    }

    // A dive with hardly anything set, and a copy that differs only in its gas.
    void udcfEdgeValues()
    {
        Plongee p;
        p.setTempEau(-50);
        p.setSamplingRate(9);
        p.setGaz(0);
        p.setO2Mix(21);
        // Three characters XML 1.0 forbids: a control character, U+FFFF and half of a surrogate
        // pair. They are dropped without a replacement, so the spaces on either side of them meet
        // and the place becomes "Bad", two spaces, "char".
        p.setLieu(QStringLiteral("Bad\x01 ") + QChar(0xFFFF) + QChar(0xD800) + QStringLiteral(" char"));
        Plongee heliox = p;
        heliox.setGaz(4);
        const QByteArray xml = exportUDCFFormat({&p, &heliox}, nullptr);
        QVERIFY(xml.contains("<TOTALDIVES>2</TOTALDIVES>"));
        QVERIFY(xml.contains("<TEMPERATURE>-50</TEMPERATURE>"));
        QVERIFY(xml.contains("<DELTA>10.0</DELTA>"));
        QVERIFY(xml.contains("<MIXNAME>Air</MIXNAME>"));
        QVERIFY(xml.contains("<MIXNAME>Heliox 21</MIXNAME>"));
        // The site is empty, but the separator between place and site is still written.
        QVERIFY(xml.contains("<PLACE>Bad  char - </PLACE>"));
        // Without a profile the two surface samples remain, directly one after the other.
        QVERIFY(xml.contains("<SWITCH>1</SWITCH>\n                <D>0.0</D>\n                <D>0.0</D>\n            </SAMPLES>"));
        const QByteArray emptyLog = exportUDCFFormat({}, nullptr);
        QVERIFY(emptyLog.contains("<TOTALDIVES>0</TOTALDIVES>"));
        // An empty logbook still gives a full document, with the group as a self-closing element.
        QVERIFY(emptyLog.contains("<REPGROUP/>"));
    }

    // Checks fragments instead of the whole text. The first dive is changed to 32 % oxygen without
    // helium, so each dive's gas can be told apart in the output.
    void uddfDocument()
    {
        Plongee first = profileDive();
        first.setGaz(1);
        first.setO2Mix(32);
        first.setHeMix(0);
        const Plongee second = profileDive();
        const QByteArray xml = exportUDDFFormat({&first, &second}, nullptr);
        QVERIFY(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<uddf version=\"2.2.0\">\n"
                               "    <!-- This file was generated by Tavelo 1.0.8 (20130412)-->\n"));
        QVERIFY(xml.contains("    <generator>\n        <name>Tavelo 1.0.8</name>\n        <manufacturer>\n"
                             "            <name>Tavelo</name>\n            <contact>\n"));
        // This writer has its own version text, 1.0.8 (20130412), apart from the 1.10.0 of UDCF.
        // The date in brackets is split into year, month and day.
        QVERIFY(xml.contains("        <version>1.0.8</version>\n        <date>\n            <year>2013</year>\n"
                             "            <month>04</month>\n            <day>12</day>\n        </date>\n"));
        // The definitions give fractions to three decimals, 0.320 and 0.680, while the gas block
        // inside a dive uses two.
        QVERIFY(xml.contains("    <gasdefinitions>\n        <mixid>\n            <name>Trimix</name>\n"
                             "            <o2>0.320</o2>\n            <n2>0.680</n2>\n            <he>0.000</he>\n"));
        QVERIFY(xml.contains("<date>\n                <year>2014</year>\n                <month>03</month>\n"
                             "                <day>07</day>\n            </date>\n            <time>\n"
                             "                <hour>09</hour>\n                <minute>05</minute>\n"));
        QVERIFY(xml.contains("<MIXNAME>Nitrox 32</MIXNAME>"));
        QVERIFY(xml.contains("<O2>0.21</O2>\n                    <N2>0.44</N2>\n                    <HE>0.35</HE>"));
        QVERIFY(xml.contains("<TOTALDIVES>2</TOTALDIVES>"));
        // The search is case sensitive, so it rules out the upper-case UDCF elements while the
        // lower-case date checked above may be there.
        QVERIFY(!xml.contains("<UNITS>") && !xml.contains("<DEVICE>") && !xml.contains("<DATE>"));
        QVERIFY(exportUDDFFormat({}, nullptr).contains("    <gasdefinitions/>\n"));
    }

    // Writes a dive, reads it back with the import readers and pins down what survives.
    void roundTrips()
    {
        const Plongee p = profileDive();
        QBuffer udcf;
        // The data has to be set before the buffer is opened; QBuffer ignores setData on an open
        // device.
        udcf.setData(exportUDCFFormat({&p}, nullptr));
        udcf.open(QIODevice::ReadOnly);
        std::vector<ImportedDive> dives;
        // The first callback empties the list, the second adds a dive. Both refer to the local
        // list, and the same sink serves both readers below.
        const DiveSink keep{[&] { dives.clear(); }, [&](const ImportedDive& d) {
                                dives.push_back(d);
                                return true;
                            }};
        QVERIFY(readUdcf(udcf, keep).ok());
        QCOMPARE(dives.size(), size_t(1));
        // A reference into the list, so it is valid only until the clear before the UDDF part.
        // Checks on this dive belong above that point.
        const ImportedDive& d = dives[0];
        // Lost on the way: the site joins the place, the depth is whole metres, the samples gain a
        // surface sample at each end and round to one decimal, marks and pressures stay behind.
        QCOMPARE(*d.place, QStringLiteral("Lac - Ponton"));
        QCOMPARE(d.date, QDateTime(QDate(2014, 3, 7), QTime(9, 5)));
        QCOMPARE(d.time.time(), QTime(9, 5));
        QCOMPARE(d.depths, (std::vector<float>{0.0f, 5.0f, 8.0f, 12.2f, 0.0f}));
        QCOMPARE(*d.maxDepth, QStringLiteral("12"));
        QCOMPARE(*d.diveTime, QStringLiteral("31"));
        QCOMPARE(*d.waterTemperature, QStringLiteral("14"));
        QCOMPARE(*d.altitude, QStringLiteral("350"));
        // Back to the choice number of profileDive, by way of DELTA 1.0.
        QCOMPARE(*d.samplingRate, 6);
        QCOMPARE(d.gas->kind, 2);
        // The reader hands over percentages as text: the fraction 0.21 in the file comes back as
        // "21".
        QCOMPARE(d.gas->o2 + '/' + d.gas->he + '/' + d.gas->n2, QStringLiteral("21/35/44"));
        QCOMPARE(*d.tankVolume + '/' + *d.startPressure + '/' + *d.endPressure, QStringLiteral("15/230/60"));

        // Our UDDF has no profiledata: reading it back finds no dive.
        QBuffer uddf;
        uddf.setData(exportUDDFFormat({&p}, nullptr));
        uddf.open(QIODevice::ReadOnly);
        dives.clear();
        const ReadResult r = readUddf(uddf, keep);
        // Finding no dive is not a fault: the result is ok with a count of 0.
        QVERIFY(r.ok());
        QCOMPARE(r.dives, 0);
    }
};

// Starts the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestExchangeExports)
#include "tst_exchangeexports.moc"
