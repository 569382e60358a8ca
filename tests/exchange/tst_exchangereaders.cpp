// The UDCF and UDDF readers on their own: what each dive of a file gives the edit form.
#include "exchange/CalendarDate.h"
#include "exchange/UddfReader.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

#include <ctime>

using namespace exchange;

namespace {

// What one run of a reader leaves behind: the dives still standing at its end and the reader's own
// verdict. After a fault, dives may hold the ones completed before it.
struct Read {
    std::vector<ImportedDive> dives;
    ReadResult result;
};

// Runs either reader over bytes in memory. The first callback of the sink drops the dives gathered
// so far, which is how those of an earlier group disappear when a later one takes over. The second
// copies each dive, so the result outlives the buffer, and its return value of true lets the
// reader go on.
Read readWith(ReadResult (*reader)(QIODevice&, const DiveSink&), const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    Read r;
    r.result = reader(buffer, {[&] { r.dives.clear(); }, [&](const ImportedDive& d) {
                               r.dives.push_back(d);
                               return true;
                           }});
    return r;
}

Read udcf(const QByteArray& bytes) { return readWith(readUdcf, bytes); }
Read uddf(const QByteArray& bytes) { return readWith(readUddf, bytes); }

// The smallest UDCF file around one dive. The body is inserted as it is, so it must be
// well-formed, with names in either case.
QByteArray udcfDive(const QByteArray& body)
{
    return "<PROFILE><REPGROUP><DIVE>" + body + "</DIVE></REPGROUP></PROFILE>";
}

// The same for UDDF, without namespace or version, as the 2.x elements need neither.
QByteArray uddfDive(const QByteArray& body)
{
    return "<uddf><profiledata><repetitiongroup><dive>" + body + "</dive></repetitiongroup></profiledata></uddf>";
}

Read readSample(ReadResult (*reader)(QIODevice&, const DiveSink&), const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty Read. The callers then fail on their check for
    // one dive before they look into dives[0].
    if (!file.open(QIODevice::ReadOnly))
        return Read();
    return readWith(reader, file.readAll());
}

// Local time with the seconds at zero, the form in which the readers give their dates.
QDateTime local(int y, int mo, int d, int h, int mi) { return QDateTime(QDate(y, mo, d), QTime(h, mi)); }

} // namespace

class TestExchangeReaders : public QObject {
    Q_OBJECT
private slots:
    // The parts are year, month, day, hour and minute. Values outside their range carry over into
    // the next larger unit instead of being refused, and every row must give a valid date.
    void calendarDates_data()
    {
        QTest::addColumn<QList<qlonglong>>("parts");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("plain") << QList<qlonglong>{2013, 7, 14, 9, 5} << local(2013, 7, 14, 9, 5);
        // Day 0 is the day before the first of the month: 1 March 2013 less one day is 28
        // February, as 2013 is no leap year.
        QTest::newRow("day 0 rolls back") << QList<qlonglong>{2013, 3, 0, 0, 0} << local(2013, 2, 28, 0, 0);
        QTest::newRow("month 0 rolls back") << QList<qlonglong>{2013, 0, 10, 0, 0} << local(2012, 12, 10, 0, 0);
        QTest::newRow("month 13") << QList<qlonglong>{2013, 13, 1, 0, 0} << local(2014, 1, 1, 0, 0);
        // One hour too many crosses the day, the month and the year at once: 25:00 on 31 December
        // is 01:00 on 1 January.
        QTest::newRow("hour 25") << QList<qlonglong>{2013, 12, 31, 25, 0} << local(2014, 1, 1, 1, 0);
        QTest::newRow("minute -1") << QList<qlonglong>{2013, 1, 1, 0, -1} << local(2012, 12, 31, 23, 59);
        // Year 0 is 1 BC; its month 0 is December of 2 BC, whose day 0 is 30 November.
        QTest::newRow("all zero") << QList<qlonglong>{0, 0, 0, 9, 5} << QDateTime(QDate(-2, 11, 30), QTime(9, 5));
        // Parts this large would overflow if they were simply added up. The result stops at the
        // last minute of the year 9999, though the hour and minute given are 0.
        QTest::newRow("far future clamps") << QList<qlonglong>{2147483647, 2147483647, 2147483647, 0, 0}
                                           << local(9999, 12, 31, 23, 59);
    }
    void calendarDates()
    {
        QFETCH(QList<qlonglong>, parts);
        QFETCH(QDateTime, expected);
        const QDateTime d = calendarDate(parts[0], parts[1], parts[2], parts[3], parts[4]);
        QVERIFY(d.isValid());
        QCOMPARE(d, expected);
    }

    // In Paris the clocks jumped from 2:00 to 3:00 on 31 March 2013, so 2:30 did not exist that
    // night. The date must stay valid and move on by the skipped hour to 3:30, while 1:59, just
    // before the jump, stays as it is.
    void timeTheClocksSkip()
    {
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "Europe/Paris");
        // The C library reads TZ again only when told to, so tzset follows each change of the
        // variable, also when the old zone is put back.
        tzset();
        const QDateTime d = calendarDate(2013, 3, 31, 2, 30);
        QVERIFY(d.isValid());
        QCOMPARE(d.time(), QTime(3, 30));
        QCOMPARE(calendarDate(2013, 3, 31, 1, 59).time(), QTime(1, 59));
        // A null value means that TZ was not set at all. It is then removed again, because an
        // empty TZ is a setting of its own and not the same as none.
        if (zone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", zone);
        tzset();
    }

    void udcfSampleFromOtherSoftware()
    {
        const QString path = tst::exchangeSample("divinglog5-upper.udcf");
        if (path.isEmpty())
            QSKIP("exchange samples not available");
        // The binding takes Read apart, so r is the ReadResult here and in the other sample tests,
        // while elsewhere in this class r is the whole Read.
        const auto [dives, r] = readSample(readUdcf, path);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.dives, 1);
        QCOMPARE(dives.size(), size_t(1));
        const ImportedDive& d = dives[0];
        QCOMPARE(*d.place, QStringLiteral("USA, Hoodsport, WA, Sund Rock"));
        QCOMPARE(d.date, local(2011, 5, 17, 11, 1));
        QCOMPARE(d.time.time(), QTime(11, 1));
        // The readers pass most values on as text for the fields of the form, here just as the
        // file writes them. Turning 10.0 into a number is left to the import.
        QCOMPARE(*d.waterTemperature, QStringLiteral("10.0"));
        QCOMPARE(*d.altitude, QStringLiteral("0.0"));
        QCOMPARE(*d.surfaceInterval, QStringLiteral("--:--"));
        // These are the samples alone. The zero point at the start of a stored profile is added
        // later, by the import.
        QCOMPARE(d.depths.size(), size_t(65));
        QCOMPARE(d.depths[1], 2.74f);
        // For UDCF the greatest depth is worked out from the samples and cut to whole metres.
        QCOMPARE(*d.maxDepth, QStringLiteral("24"));
        QCOMPARE(*d.samplingRate, 2);
        QCOMPARE(*d.diveTime, QStringLiteral("32"));
        QCOMPARE(d.gas->kind, 0);
        // The file states the mix as fractions and the reader gives percentages. Nitrogen is what
        // remains: 100 - 21 - 0 = 79.
        QCOMPARE(d.gas->o2 + '/' + d.gas->he + '/' + d.gas->n2, QStringLiteral("21/0/79"));
        QCOMPARE(*d.tankVolume, QStringLiteral("11.7"));
        QCOMPARE(*d.startPressure, QStringLiteral("165.0"));
        QCOMPARE(*d.endPressure, QStringLiteral("69.0"));
    }

    void udcfLastGroupOnly()
    {
        // When the second REPGROUP begins, the dive of the first is dropped. The unknown elements
        // X and ADDINFO are passed over and disturb neither group.
        const Read r = udcf("<PROFILE><REPGROUP><DIVE><PLACE>a</PLACE></DIVE></REPGROUP><X/>"
                            "<REPGROUP><DIVE><PLACE>b</PLACE></DIVE><DIVE><PLACE>c</PLACE></DIVE></REPGROUP>"
                            "<ADDINFO/></PROFILE>");
        QVERIFY(r.result.ok());
        QCOMPARE(r.dives.size(), size_t(2));
        QCOMPARE(*r.dives[0].place, QStringLiteral("b"));
        QCOMPARE(*r.dives[1].place, QStringLiteral("c"));
    }

    void udcfNamesInEitherCase()
    {
        const Read r = udcf("<profile><repgroup><dive><place>Lac</place><date><year>2013</year><month>7</month>"
                            "<day>14</day></date><time><hour>9</hour><minute>5</minute></time>"
                            "<samples><delta>20.0</delta><d>5.0</d><d>12.7</d><d>8.0</d></samples>"
                            "</dive></repgroup></profile>");
        QCOMPARE(r.dives.size(), size_t(1));
        const ImportedDive& d = r.dives[0];
        QCOMPARE(*d.place, QStringLiteral("Lac"));
        QCOMPARE(d.date, local(2013, 7, 14, 9, 5));
        QCOMPARE(d.time.time(), QTime(9, 5));
        QCOMPARE(d.depths, (std::vector<float>{5.0f, 12.7f, 8.0f}));
        // The deepest sample is 12.7. The fraction is cut, so the text is 12 and not 13.
        QCOMPARE(*d.maxDepth, QStringLiteral("12"));
        // DELTA is compared as a number, so 20.0 selects the same entry as 20.
        QCOMPARE(*d.samplingRate, 1);
    }

    // Two rules meet here. Of a repeated value such as PLACE, DELTA or O2 the last one counts; of
    // a repeated container such as SAMPLES, GASES, MIX or TANK the first one does.
    void udcfFirstAndLastRules()
    {
        const Read r = udcf(udcfDive("<PLACE>first</PLACE><PLACE>last</PLACE>"
                                     "<SAMPLES><D>1</D><DELTA>60</DELTA><DELTA>10</DELTA></SAMPLES><SAMPLES><D>99</D></SAMPLES>"
                                     "<GASES><MIX><O2>0.5</O2><O2>0.32</O2><TANK><PSTART>200</PSTART></TANK>"
                                     "<TANK><PSTART>1</PSTART></TANK></MIX><MIX><O2>0.9</O2></MIX></GASES>"
                                     "<GASES><MIX><O2>0.8</O2></MIX></GASES>"));
        QCOMPARE(r.dives.size(), size_t(1));
        const ImportedDive& d = r.dives[0];
        QCOMPARE(*d.place, QStringLiteral("last"));
        QCOMPARE(d.depths, std::vector<float>{1.0f});
        // DELTA 60 is replaced by 10, which is index 0. The optional is set, so this zero means
        // the first entry and not a missing rate.
        QCOMPARE(*d.samplingRate, 0);
        // Within the first MIX 0.5 gives way to 0.32. The 0.9 of the second MIX and the 0.8 of the
        // second GASES are ignored.
        QCOMPARE(d.gas->o2, QStringLiteral("32"));
        QCOMPARE(*d.startPressure, QStringLiteral("200"));
        // The tank has no PEND, and the value stays unset instead of becoming zero.
        QVERIFY(!d.endPressure);
    }

    // Blanks inside a value belong to it, even when there is nothing else. Blanks and line breaks
    // between elements belong to no value, so the ones around PLACE and text leave no trace.
    void textsKeepTheirSpaces()
    {
        const Read r = udcf(udcfDive("<PLACE>  </PLACE>\n  <TEMPERATURE> 12 </TEMPERATURE>"));
        QCOMPARE(*r.dives.at(0).place, QStringLiteral("  "));
        QCOMPARE(*r.dives.at(0).waterTemperature, QStringLiteral(" 12 "));
        const Read u = uddf(uddfDive("<notes>\n <text>\n  two\n lines </text>\n</notes>"));
        QCOMPARE(*u.dives.at(0).notes, QStringLiteral("\n  two\n lines "));
    }

    // The fields column reads oxygen/helium/nitrogen in percent. The kind is chosen from the mix,
    // and -1 stands for a mix that fits none of the kinds; its percentages are still handed on.
    void udcfGases_data()
    {
        QTest::addColumn<QByteArray>("mix");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("fields");
        QTest::newRow("nitrox") << QByteArray("<O2>0.32</O2><HE>0.00</HE>") << 1 << "32/0/68";
        QTest::newRow("trimix") << QByteArray("<O2>0.21</O2><HE>0.35</HE>") << 2 << "21/35/44";
        QTest::newRow("heliox") << QByteArray("<O2>0.50</O2><HE>0.50</HE>") << 3 << "50/50/0";
        // In binary floating point 0.29 times 100 comes out just below 29. Cutting the fraction
        // would give 28, so percentages must be rounded, unlike the depths.
        QTest::newRow("rounded") << QByteArray("<O2>0.29</O2>") << 1 << "29/0/71";
        QTest::newRow("no rule") << QByteArray("<O2>0.18</O2><HE>0</HE>") << -1 << "18/0/82";
        // An empty MIX still yields a gas: both shares are 0 and nitrogen takes the full 100.
        QTest::newRow("empty mix") << QByteArray("") << -1 << "0/0/100";
        // Values that are not finite count as 0. Infinity is therefore not treated like a merely
        // large number, which the next row limits to 100.
        QTest::newRow("not finite") << QByteArray("<O2>nan</O2><HE>inf</HE>") << -1 << "0/0/100";
        // Oxygen is limited to 100 and helium raised to 0, so nitrogen cannot fall below 0. The
        // kind is chosen from the limited values.
        QTest::newRow("out of range") << QByteArray("<O2>1e300</O2><HE>-3</HE>") << 1 << "100/0/0";
    }
    void udcfGases()
    {
        QFETCH(QByteArray, mix);
        QFETCH(int, kind);
        QFETCH(QString, fields);
        const Read r = udcf(udcfDive("<GASES><MIX>" + mix + "</MIX></GASES>"));
        QCOMPARE(r.dives.size(), size_t(1));
        // The optional is read without a test, as each row has a MIX and so must produce a gas.
        const auto& g = *r.dives[0].gas;
        QCOMPARE(g.kind, kind);
        QCOMPARE(g.o2 + '/' + g.he + '/' + g.n2, fields);
    }

    void udcfValuesNotRead_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("no samples") << QByteArray("<SURFACEINTERVAL>01:30</SURFACEINTERVAL>");
        // A DELTA of 15 matches no entry of the pop-up. The rate stays unset, and the import then
        // leaves the form's current choice alone.
        QTest::newRow("odd delta") << QByteArray("<SAMPLES><DELTA>15</DELTA></SAMPLES>");
    }
    void udcfValuesNotRead()
    {
        QFETCH(QByteArray, body);
        const Read r = udcf(udcfDive(body));
        QCOMPARE(r.dives.size(), size_t(1));
        const ImportedDive& d = r.dives[0];
        QVERIFY(!d.surfaceInterval);
        QVERIFY(!d.samplingRate);
        QVERIFY(!d.gas);
        QVERIFY(d.depths.empty());
        // The greatest depth is given even without samples, as 0. A UDDF dive without
        // greatestdepth leaves it unset instead.
        QCOMPARE(*d.maxDepth, QStringLiteral("0"));
        // A UDCF dive without a date gets the date that all zeros work out to, which is a valid
        // one. The UDDF reader gives an invalid date in that case.
        QCOMPARE(d.date, calendarDate(0, 0, 0, 0, 0));
    }

    void udcfSamplesNotFinite()
    {
        // Each D keeps its place in the list, since the position of a sample stands for its time.
        // NaN, both infinities and text that is no number become 0, and 1e300 is limited to 10000.
        const Read r = udcf(udcfDive("<SAMPLES><D>nan</D><D>inf</D><D>-inf</D><D>1e300</D><D>x</D></SAMPLES>"));
        QCOMPARE(r.dives[0].depths, (std::vector<float>{0, 0, 0, 10000, 0}));
        QCOMPARE(*r.dives[0].maxDepth, QStringLiteral("10000"));
    }

    void uddfSampleFromOtherSoftware()
    {
        const QString path = tst::exchangeSample("divinglog5-v220.uddf");
        if (path.isEmpty())
            QSKIP("exchange samples not available");
        const auto [dives, r] = readSample(readUddf, path);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(dives.size(), size_t(1));
        const ImportedDive& d = dives[0];
        QCOMPARE(d.date, local(2011, 5, 17, 11, 1));
        // The UDDF reader converts temperatures from kelvin to whole degrees, whereas the UDCF
        // reader passes its text through unchanged.
        QCOMPARE(*d.airTemperature, QStringLiteral("14"));
        QCOMPARE(*d.waterTemperature, QStringLiteral("10"));
        // This depth comes from the file's greatestdepth and keeps its decimals; it is not worked
        // out from the samples.
        QCOMPARE(*d.maxDepth, QStringLiteral("24.7"));
        QVERIFY(d.notes->startsWith(QStringLiteral("Second deep dive\nLinus")));
        QCOMPARE(d.depths.size(), size_t(65));
        QCOMPARE(d.depths[0], 0.0f);
        QCOMPARE(d.depths[1], 2.74f);
        QCOMPARE(*d.diveTime, QStringLiteral("32"));
        // What the reader does not find stays unset, so the import can tell it from a value of
        // zero or an empty text.
        QVERIFY(!d.place && !d.gas && !d.samplingRate);
    }

    void uddfVersion3Sample()
    {
        const QString path = tst::exchangeSample("subsurface-v320.uddf");
        if (path.isEmpty())
            QSKIP("exchange samples not available");
        // The layouts of 2.x and 3.x go through the same reader; the caller does not say which one
        // to expect.
        const auto [dives, r] = readSample(readUddf, path);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(dives.size(), size_t(1));
        // The 3.x layout keeps its date before the dive and its depth after it.
        QCOMPARE(dives[0].date, local(2014, 4, 2, 10, 0));
        QCOMPARE(dives[0].time.time(), QTime(10, 0));
        QCOMPARE(*dives[0].maxDepth, QStringLiteral("38.99"));
        QCOMPARE(dives[0].depths.at(0), 2.34f);
        // The air temperature before it (285.35 K), the notes after it.
        QCOMPARE(*dives[0].airTemperature, QStringLiteral("12"));
        // Using value_or makes missing notes fail as a plain text comparison instead of reading an
        // empty optional.
        QCOMPARE(dives[0].notes.value_or(QString()), QStringLiteral("CCR dive\nLake\n\"small waves\""));
    }

    void uddfVersion3NotesAndAirTemperature_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<QByteArray>("dive");
        QTest::addColumn<QString>("notes"); // null: none
        QTest::addColumn<QString>("air");
        const QByteArray before = "<informationbeforedive><divenumber>3</divenumber>"
                                  "<datetime>2021-08-02T14:05:00</datetime><airtemperature>299.6</airtemperature>"
                                  "</informationbeforedive>";
        // This piece leaves the notes element open and end closes it, so the two must be used
        // together with the paragraphs between them.
        const QByteArray after = "<informationafterdive><greatestdepth>18</greatestdepth><notes>";
        const QByteArray end = "</notes><visibility>12</visibility></informationafterdive>";
        QTest::newRow("3.2, one paragraph")
            << QByteArray("3.2") << before + after + "<para>Calm sea</para>" + end << "Calm sea"
            << "26";
        // The link between the paragraphs adds neither text nor an empty line.
        QTest::newRow("3.3, paragraphs and a link") << QByteArray("3.3")
                                                    << before + after
                + "<para>Drift dive</para><link ref=\"b1\"/><para>Seals</para>"
                  "<para>Strong current on the way up</para>"
                + end << "Drift dive\nSeals\nStrong current on the way up"
                                                    << "26";
        // Notes without a paragraph count as no notes at all, and the optional stays unset.
        QTest::newRow("3.3, notes without a paragraph")
            << QByteArray("3.3") << before + after + end << QString() << "26";
        // A missing temperature is read as 0 kelvin and comes out as -273, so the value is set for
        // each dive.
        QTest::newRow("3.2, no air temperature")
            << QByteArray("3.2")
            << "<informationbeforedive><datetime>2021-08-02T14:05:00</datetime></informationbeforedive>" + after
                + "<para>Cold</para>" + end
            << "Cold"
            << "-273";
        // Both layouts appear in one dive, the 2.x elements in front. Their values stand and the
        // 3.x ones do not replace them; 290.1 kelvin gives 17.
        QTest::newRow("2.x elements first")
            << QByteArray("3.2")
            << "<airtemperature>290.1</airtemperature><notes><text>Old notes</text></notes>" + before + after
                + "<para>New notes</para>" + end
            << "Old notes"
            << "17";
    }
    void uddfVersion3NotesAndAirTemperature()
    {
        QFETCH(QByteArray, version);
        QFETCH(QByteArray, dive);
        QFETCH(QString, notes);
        QFETCH(QString, air);
        const Read r = uddf("<uddf xmlns=\"http://www.streit.cc/uddf/" + version + "/\" version=\"" + version
                            + ".0\"><profiledata><repetitiongroup id=\"g\"><dive id=\"d\">" + dive
                            + "</dive></repetitiongroup></profiledata></uddf>");
        QVERIFY(r.result.ok());
        QCOMPARE(r.dives.size(), size_t(1));
        const ImportedDive& d = r.dives[0];
        // QCOMPARE takes a null and an empty QString as equal. Only this line tells missing notes
        // from empty ones.
        QCOMPARE(d.notes.has_value(), !notes.isNull());
        QCOMPARE(d.notes.value_or(QString()), notes);
        QCOMPARE(*d.airTemperature, air);
        QCOMPARE(*d.maxDepth, QStringLiteral("18"));
    }

    void uddfVersion3Layout_data()
    {
        QTest::addColumn<QByteArray>("dive");
        QTest::addColumn<QDateTime>("date"); // invalid: none that can be read
        QTest::addColumn<QString>("depth");  // empty: none
        QTest::addColumn<QString>("water");
        // The datetime element is left open here; each row adds its own value and closes both
        // elements.
        const QByteArray before = "<informationbeforedive><divenumber>7</divenumber><datetime>";
        const QByteArray after = "<informationafterdive><greatestdepth>31.5</greatestdepth>"
                                 "<lowesttemperature>286.1</lowesttemperature></informationafterdive>";
        // The seconds are dropped: 09:41:27 becomes 09:41.
        QTest::newRow("3.2") << before + "2019-07-14T09:41:27</datetime></informationbeforedive>" + after
                             << local(2019, 7, 14, 9, 41) << "31.5" << "13";
        // The offset is ignored and the clock time kept as written. A diver's log shows the time
        // at the dive site, whatever zone the reading computer is in.
        QTest::newRow("with a zone") << before + "2019-07-14T09:41:00+02:00</datetime></informationbeforedive>" + after
                                     << local(2019, 7, 14, 9, 41) << "31.5" << "13";
        // A date without a time means midnight. There is no informationafterdive in this row, so
        // the depth is unset and the water temperature is that of a missing value.
        QTest::newRow("date only") << before + "2019-07-14</datetime></informationbeforedive>"
                                   << local(2019, 7, 14, 0, 0) << QString() << "-273";
        QTest::newRow("2.x elements first") << "<date><year>2011</year><month>5</month><day>17</day></date>"
                                               "<time><hour>11</hour><minute>1</minute></time><greatestdepth>24.7</greatestdepth>"
                                               "<lowesttemperature>283.1</lowesttemperature>"
                                               + before + "2019-07-14T09:41:27</datetime></informationbeforedive>" + after
                                            << local(2011, 5, 17, 11, 1) << "24.7" << "10";
        // Without a date the rest of the dive is still read. The reader hands it on with an
        // invalid date, and it is the import that leaves it out.
        QTest::newRow("no date at all") << after << QDateTime() << "31.5" << "13";
        QTest::newRow("unreadable datetime") << before + "14/07/2019</datetime></informationbeforedive>"
                                             << QDateTime() << QString() << "-273";
        // A year this late counts as unreadable, not as a date to be limited like those of
        // calendarDate.
        QTest::newRow("year beyond 2100") << before + "2200-01-01T10:00:00</datetime></informationbeforedive>"
                                          << QDateTime() << QString() << "-273";
        // The year is missing and counts as 0. The UDDF reader refuses that year instead of
        // working out a date from it.
        QTest::newRow("2.x date of year 0") << QByteArray("<date><month>5</month><day>17</day></date>")
                                            << QDateTime() << QString() << "-273";
    }
    void uddfVersion3Layout()
    {
        QFETCH(QByteArray, dive);
        QFETCH(QDateTime, date);
        QFETCH(QString, depth);
        QFETCH(QString, water);
        // Every row gets the same waypoint, so the checks at the end show that samples are read
        // whatever became of the date: 2400 seconds are 40 minutes.
        const Read r = uddf("<uddf xmlns=\"http://www.streit.cc/uddf/3.2/\" version=\"3.2.0\"><profiledata>"
                            "<repetitiongroup id=\"g\"><dive id=\"d\">" + dive + "<samples><waypoint><depth>4.5</depth>"
                            "<divetime>2400</divetime></waypoint></samples></dive></repetitiongroup></profiledata></uddf>");
        QVERIFY(r.result.ok());
        QCOMPARE(r.dives.size(), size_t(1));
        const ImportedDive& d = r.dives[0];
        QCOMPARE(d.date, date);
        // The time is compared only for a readable date; otherwise nothing is expected of it.
        if (date.isValid())
            QCOMPARE(d.time.time(), date.time());
        QCOMPARE(d.maxDepth.value_or(QString()), depth);
        QCOMPARE(*d.waterTemperature, water);
        QCOMPARE(d.depths, std::vector<float>{4.5f});
        QCOMPARE(*d.diveTime, QStringLiteral("40"));
    }

    void uddfTemperatures_data()
    {
        QTest::addColumn<QByteArray>("kelvin");
        QTest::addColumn<QString>("celsius");
        // The expected values fit an offset slightly above 273 with the fraction then cut towards
        // zero. So 300 gives 26 and not 27, while 273 lies just below zero and still gives 0.
        QTest::newRow("300") << QByteArray("300") << "26";
        QTest::newRow("273") << QByteArray("273") << "0";
        QTest::newRow("272") << QByteArray("272") << "-1";
        QTest::newRow("nan") << QByteArray("nan") << "-273";
        // The number overflows to infinity, and the result stops at the largest 32-bit integer.
        QTest::newRow("huge") << QByteArray("1e999") << "2147483647";
    }
    void uddfTemperatures()
    {
        QFETCH(QByteArray, kelvin);
        QFETCH(QString, celsius);
        // The same kelvin value goes into both elements, as air and water must be converted alike.
        const Read r = uddf(uddfDive("<airtemperature>" + kelvin + "</airtemperature><lowesttemperature>" + kelvin
                                     + "</lowesttemperature>"));
        QCOMPARE(*r.dives.at(0).airTemperature, celsius);
        QCOMPARE(*r.dives.at(0).waterTemperature, celsius);
    }

    void uddfWaypoints()
    {
        // The depth comes from its own element, wherever it stands in the waypoint.
        const Read r = uddf(uddfDive("<greatestdepth>32.6</greatestdepth><notes><text>a</text><text>b</text></notes>"
                                     "<samples><waypoint><depth>9</depth></waypoint></samples>"
                                     "<samples><waypoint><divetime>0</divetime><depth>1.5</depth></waypoint>"
                                     "<waypoint><divetime>60</divetime><depth>12.25</depth></waypoint>"
                                     "<waypoint><divetime>1</divetime><divetime>2999</divetime><depth>3</depth></waypoint>"
                                     "<waypoint><depth>0</depth><divetime>3000</divetime></waypoint></samples>"));
        const ImportedDive& d = r.dives.at(0);
        QCOMPARE(*d.maxDepth, QStringLiteral("32.6"));
        QCOMPARE(*d.notes, QStringLiteral("b"));
        // The 9 of the first samples element is gone: in UDDF the last samples element counts,
        // where UDCF takes the first.
        QCOMPARE(d.depths, (std::vector<float>{1.5f, 12.25f, 3.0f, 0.0f}));
        // The last waypoint decides: 3000 seconds are 50 minutes. Stopping at the 2999 before it
        // would give 49.
        QCOMPARE(*d.diveTime, QStringLiteral("50"));
        QCOMPARE(*d.airTemperature, QStringLiteral("-273"));
    }

    // The rule of the last group holds across profiledata elements too. Of three groups only the
    // third is kept, and its second dive, which has no depth, must not inherit the 3 of the first.
    void uddfLastGroupOnly()
    {
        const Read r = uddf("<uddf><profiledata><repetitiongroup><dive><greatestdepth>1</greatestdepth></dive>"
                            "</repetitiongroup></profiledata><profiledata><repetitiongroup><dive/></repetitiongroup>"
                            "<repetitiongroup><dive><greatestdepth>3</greatestdepth></dive><dive/></repetitiongroup>"
                            "</profiledata></uddf>");
        QVERIFY(r.result.ok());
        QCOMPARE(r.dives.size(), size_t(2));
        QCOMPARE(*r.dives[0].maxDepth, QStringLiteral("3"));
        QVERIFY(!r.dives[1].maxDepth);
    }

    void nothingToImport_data()
    {
        QTest::addColumn<bool>("isUddf");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("udcf without REPGROUP") << false << QByteArray("<PROFILE><ADDINFO/></PROFILE>");
        // Even an empty last group replaces the one before it, so the earlier dive is dropped and
        // nothing remains.
        QTest::newRow("udcf empty group") << false << QByteArray("<PROFILE><REPGROUP><DIVE/></REPGROUP><REPGROUP/></PROFILE>");
        // The group bears the UDCF name REPGROUP inside a uddf root. The UDDF reader does not know
        // it there and finds no dive.
        QTest::newRow("uddf as written by export") << true
            << QByteArray("<uddf version=\"2.2.0\"><generator/><ADDINFO/><REPGROUP><DIVE/></REPGROUP></uddf>");
        // A profiledata without a group also drops the dives of the one before it.
        QTest::newRow("uddf last profiledata without group") << true
            << QByteArray("<uddf><profiledata><repetitiongroup><dive/></repetitiongroup></profiledata><profiledata/></uddf>");
    }
    void nothingToImport()
    {
        QFETCH(bool, isUddf);
        QFETCH(QByteArray, bytes);
        const Read r = isUddf ? uddf(bytes) : udcf(bytes);
        // A file without dives is not an error for the readers; the count of 0 is what tells the
        // caller.
        QVERIFY(r.result.ok());
        QCOMPARE(r.result.dives, 0);
        QVERIFY(r.dives.empty());
    }

    void malformed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("dives");
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("not xml") << QByteArray("PK\x03\x04 binary") << 0;
        // The first dive was handed over at its end tag, before the parser reached the cut, and it
        // is kept. The second never got that far.
        QTest::newRow("truncated in second dive")
            << QByteArray("<PROFILE><REPGROUP><DIVE><PLACE>a</PLACE></DIVE><DIVE><PLACE>b</PL") << 1;
        // The end tag of the group arrives while the dive is still open, so that dive is never
        // completed.
        QTest::newRow("bad nesting") << QByteArray("<PROFILE><REPGROUP><DIVE></REPGROUP></DIVE></PROFILE>") << 0;
        // Each level repeats the one below ten times, so c would grow to 10 x 10 x 10 = 1000
        // characters. The expected result is an error and no dive.
        QTest::newRow("entity bomb")
            << QByteArray("<!DOCTYPE p [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                          "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><p><REPGROUP><DIVE><PLACE>&c;</PLACE>"
                          "</DIVE></REPGROUP></p>") << 0;
        // The dive itself is read, only without the content of the entity. The root is called p
        // here, so the reader does not insist on PROFILE.
        QTest::newRow("external entity")
            << QByteArray("<!DOCTYPE p [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><p><REPGROUP><DIVE><PLACE>&x;</PLACE>"
                          "</DIVE></REPGROUP></p>") << 1;
    }
    void malformed()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, dives);
        const Read r = udcf(bytes);
        // On failure the parser's message is printed, as the two counts alone would not tell what
        // went wrong.
        QVERIFY2(int(r.dives.size()) == dives, qPrintable(r.result.error));
        QCOMPARE(r.result.dives, dives);
        // The external entity is the one row that must succeed; the others must report an error,
        // whatever number of dives they gave.
        if (bytes.contains("SYSTEM")) {
            // Entities are not substituted: nothing is read from outside.
            QVERIFY(r.result.ok());
            // A Unix password file normally has an entry for root, so the word in the place would
            // show that the file had been read.
            QVERIFY(!r.dives[0].place->contains(QStringLiteral("root")));
        } else {
            QVERIFY(!r.result.ok());
        }
    }
};

// Reading needs no window, so a QCoreApplication is enough to run these tests.
QTEST_GUILESS_MAIN(TestExchangeReaders)
#include "tst_exchangereaders.moc"
