// Imports through the edit form and the record builder, as the logbook runs them.
#include "exchange/CalendarDate.h"
#include "exchange/Import.h"
#include "logbook/DiveForm.h"
#include "logbook/Plongee.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/text/Strings.h"
#include "support/AlertRecorder.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace exchange;

namespace {

// Stands in for the logbook: importFile reaches the form and the dives through the pointer and
// callbacks that target() hands out. The callbacks capture this, so a Logbook must stay in place
// and outlive the ImportTarget made from it.
struct Logbook {
    DiveForm form;
    std::vector<PlongeePtr> dives;
    int refreshes = 0;
    ImportTarget target()
    {
        ImportTarget t;
        t.form = &form;
        // An empty logbook has no last number, and the first imported dive then gets 1. Otherwise
        // the dive at the end of the list counts, whether or not it has the highest number: after
        // 57 comes 58.
        t.lastDiveNumber = [this]() -> std::optional<int> {
            if (dives.empty())
                return std::nullopt;
            return dives.back()->noPlongee();
        };
        // There is no view to redraw here, so the calls are only counted; udcfSample expects
        // exactly one.
        t.refresh = [this] { ++refreshes; };
        t.append = [this](PlongeePtr p) { dives.push_back(std::move(p)); };
        return t;
    }
};

// A null date becomes an invalid QDateTime, so a dive stored without a date fails the comparison
// instead of passing off some number of seconds as a real day.
QDateTime dateOf(const tav::Date& v) { return v.isNull() ? QDateTime() : localDateTime(v.timeIntervalSinceReferenceDate()); }

} // namespace

class TestExchangeImport : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    tst::AlertRecorder m_alerts;

    QString file(const QByteArray& bytes)
    {
        // The counter is shared by all calls, so a test that writes two files, such as
        // numbersAndCarriedSamplingRate, does not overwrite the first. The suffix is the same for
        // both formats because importFile is told the format by its first argument.
        static int n = 0;
        const QString path = m_dir.filePath(QStringLiteral("f%1.xml").arg(++n));
        tst::writeFile(path, bytes);
        return path;
    }

private slots:
    // Qt Test calls this before each test function and before each data row, so the alert counts
    // below start from zero every time.
    void init()
    {
        m_alerts.clear();
    }

    void udcfSample()
    {
        const QString path = tst::exchangeSample("divinglog5-upper.udcf");
        if (path.isEmpty())
            QSKIP("exchange samples not available");
        Logbook log;
        auto previous = std::make_shared<Plongee>();
        // The logbook already holds dive 57, so the imported one must become 58 and stand at index
        // 1 of the list.
        previous->setNoPlongee(57);
        log.dives.push_back(previous);
        const ImportOutcome o = importFile(ImportFormat::Udcf, path, log.target());
        QVERIFY(o.error.isEmpty());
        QCOMPARE(o.added, 1);
        QCOMPARE(log.dives.size(), size_t(2));
        QCOMPARE(log.refreshes, 1);
        const Plongee& d = *log.dives[1];
        QCOMPARE(d.noPlongee(), 58);
        QCOMPARE(d.lieu(), QStringLiteral("USA, Hoodsport, WA, Sund Rock"));
        QCOMPARE(dateOf(d.date()), QDateTime(QDate(2011, 5, 17), QTime(11, 1)));
        QCOMPARE(dateOf(d.heure()).time(), QTime(11, 1));
        QCOMPARE(d.tempEau(), 10);
        QCOMPARE(d.tempAir(), -50);
        QCOMPARE(d.altitude(), 0);
        QCOMPARE(d.surface(), QStringLiteral("--:--"));
        // A UDCF file gives its depth as whole metres taken from the samples, hence 24.0 here,
        // while the UDDF sample of the same date and time keeps its 24.7.
        QCOMPARE(d.profondeur(), 24.0f);
        QCOMPARE(d.temps(), 32);
        // This is the index of an entry in the sampling rate pop-up, not a number of seconds.
        // Elsewhere in these tests a DELTA of 10 gives index 0 and a DELTA of 20 gives index 1.
        QCOMPARE(d.samplingRate(), 2);
        QCOMPARE(d.gaz(), 0);
        QCOMPARE(d.o2Mix(), 21);
        QCOMPARE(d.heMix(), 0);
        // The file says 11.7; the stored volume is a whole number and the fraction is cut, not
        // rounded.
        QCOMPARE(d.volumeBloc(), 11);
        QCOMPARE(d.pressionDepart(), 165);
        QCOMPARE(d.pressionFin(), 69);
        // The "not given" items of the four pop-ups.
        QCOMPARE(d.meteo(), 7);
        QCOMPARE(d.courant(), 6);
        QCOMPARE(d.visibilite(), 7);
        QCOMPARE(d.typePlongee(), 8);
        // The reader finds 65 depths in this file. The stored profile has one more point, a zero
        // put in front, so the second depth read stands at index 2.
        QCOMPARE(d.profilProfondeur().size(), 66);
        QCOMPARE(d.profilProfondeur().at(0), 0.0);
        // The depth passed through a float on its way here. The plain double 2.74 differs from it
        // by more than QCOMPARE tolerates, so the expected value takes the same route.
        QCOMPARE(d.profilProfondeur().at(2), double(2.74f));
        QCOMPARE(d.profilProfondeur().typeAt(2), 'f');
        // The flag series run parallel to the depth profile: one entry for each of its 66 points,
        // the leading zero included. A series of another length would put its flags beside the
        // wrong depths.
        for (const logbook::Series& s : {d.ASC_Flag(), d.SLOW_Flag(), d.SURF_Flag(), d.CEIL_Flag(), d.GAZ_Flag()})
            QCOMPARE(s.size(), 66);
        QCOMPARE(d.PRESS_Data().size(), 1);
        // importFile shows nothing itself. What the form has to say is gathered in the outcome,
        // and showImportSummary puts it on screen.
        QCOMPARE(m_alerts.count(), 0);
    }

    void uddfSample()
    {
        const QString path = tst::exchangeSample("divinglog5-v220.uddf");
        if (path.isEmpty())
            QSKIP("exchange samples not available");
        Logbook log;
        const ImportOutcome o = importFile(ImportFormat::Uddf, path, log.target());
        QVERIFY(o.error.isEmpty());
        QCOMPARE(log.dives.size(), size_t(1));
        const Plongee& d = *log.dives[0];
        // The logbook is empty, so numbering starts at 1.
        QCOMPARE(d.noPlongee(), 1);
        QCOMPARE(dateOf(d.date()), QDateTime(QDate(2011, 5, 17), QTime(11, 1)));
        QCOMPARE(d.tempAir(), 14);
        QCOMPARE(d.tempEau(), 10);
        QCOMPARE(d.profondeur(), 24.7f);
        QCOMPARE(d.temps(), 32);
        QVERIFY(d.notes().startsWith(QStringLiteral("Second deep dive")));
        // The reader finds neither a place nor a gas in this file. The place therefore stays
        // empty, and the gas and oxygen values below come from the form.
        QCOMPARE(d.lieu(), QString());
        QCOMPARE(d.gaz(), 0);
        QCOMPARE(d.o2Mix(), 21);
        QCOMPARE(d.profilProfondeur().size(), 66);
        QCOMPARE(d.PRESS_Data().size(), 1);
    }

    // The dives of one file pass through the same form, so a dive without a usable rate keeps the
    // one selected for the dive before it. DELTA 20 selects index 1; 15 matches no entry and the
    // empty dive has no DELTA, so all three dives end with 1.
    void numbersAndCarriedSamplingRate()
    {
        Logbook log;
        const QString path = file("<PROFILE><REPGROUP><DIVE><SAMPLES><DELTA>20</DELTA><D>3</D></SAMPLES></DIVE>"
                                  "<DIVE><SAMPLES><DELTA>15</DELTA></SAMPLES></DIVE><DIVE/></REPGROUP></PROFILE>");
        const ImportOutcome o = importFile(ImportFormat::Udcf, path, log.target());
        QCOMPARE(o.added, 3);
        QCOMPARE(log.dives.size(), size_t(3));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(log.dives[size_t(i)]->noPlongee(), i + 1);
            QCOMPARE(log.dives[size_t(i)]->samplingRate(), 1);
        }
        // Without samples the profile still holds its leading zero point, hence a size of 1 and
        // not 0.
        QCOMPARE(log.dives[2]->profilProfondeur().size(), 1);
        QCOMPARE(log.dives[2]->profondeur(), 0.0f);

        // A dropped earlier group leaves its rate to nobody: the last group's first dive takes
        // the one shown before the import.
        Logbook other;
        // Tag 3 differs from the index 1 that the DELTA of the first group would select, so a rate
        // leaking out of the dropped group would show in the last check.
        other.form.selectTag(QStringLiteral("samplingRatePopUp"), 3);
        const QString groups = file("<PROFILE><REPGROUP><DIVE><SAMPLES><DELTA>20</DELTA></SAMPLES></DIVE></REPGROUP>"
                                    "<REPGROUP><DIVE/></REPGROUP></PROFILE>");
        QCOMPARE(importFile(ImportFormat::Udcf, groups, other.target()).added, 1);
        QCOMPARE(other.dives.at(0)->samplingRate(), 3);
    }

    // Two of the three dives make the form object: the first has an end pressure above its start
    // pressure, the third a mix of 10 % oxygen and 90 % helium. Both are stored all the same, and
    // the objections wait in the outcome.
    void alertsGatheredIntoOneSummary()
    {
        Logbook log;
        const QString path = file("<PROFILE><REPGROUP>"
                                  "<DIVE><GASES><MIX><TANK><PSTART>100</PSTART><PEND>150</PEND></TANK></MIX></GASES></DIVE>"
                                  "<DIVE/>"
                                  "<DIVE><GASES><MIX><O2>0.1</O2><HE>0.9</HE></MIX></GASES></DIVE>"
                                  "</REPGROUP></PROFILE>");
        const ImportOutcome o = importFile(ImportFormat::Udcf, path, log.target());
        QCOMPARE(o.added, 3);
        // Nothing may be shown while the import runs, or a long file would stop at one alert after
        // another.
        QCOMPARE(m_alerts.count(), 0);
        QCOMPARE(o.alerts.size(), 2);
        QVERIFY2(o.alerts[0].startsWith(QStringLiteral("Dive 1: ")), qPrintable(o.alerts[0]));
        // The prefix names the dive, not the place of the alert in the list: the second alert
        // belongs to dive 3, since dive 2 gave no cause for one.
        QVERIFY2(o.alerts[1].startsWith(QStringLiteral("Dive 3: ")), qPrintable(o.alerts[1]));
        // The mix that drew the alert does not reach the stored dive; its helium is 0, not 90.
        QCOMPARE(log.dives[2]->heMix(), 0);
        showImportSummary(o, path);
        QCOMPARE(m_alerts.count(), 1);
        QVERIFY(m_alerts.texts()[0].contains(o.alerts[0]) && m_alerts.texts()[0].contains(o.alerts[1]));
    }

    void uddfVersion3File()
    {
        // A file of the 3.2 layout: the second dive's date cannot be read, so it is named in
        // the summary instead of being stored as a dive of year 0.
        const QByteArray dated = "<informationbeforedive><datetime>2019-07-14T09:41:00</datetime></informationbeforedive>"
                                 "<samples><waypoint><depth>6</depth><divetime>1800</divetime></waypoint></samples>"
                                 "<informationafterdive><greatestdepth>27.4</greatestdepth>"
                                 "<lowesttemperature>288.1</lowesttemperature></informationafterdive>";
        // Dive b has a depth but no datetime, and it stands between two dated dives. This shows
        // that an undated dive does not end the import and that the one after it still arrives.
        const QString path = file("<?xml version=\"1.0\"?><uddf xmlns=\"http://www.streit.cc/uddf/3.2/\" version=\"3.2.0\">"
                                  "<profiledata><repetitiongroup id=\"r\"><dive id=\"a\">" + dated + "</dive>"
                                  "<dive id=\"b\"><informationafterdive><greatestdepth>12</greatestdepth>"
                                  "</informationafterdive></dive><dive id=\"c\">" + dated + "</dive>"
                                  "</repetitiongroup></profiledata></uddf>");
        // The blank form gives each dive the user's own defaults, or nothing.
        tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
        // The maker is set as a user default and appears nowhere in the file, so finding it in
        // both dives proves that they were filled from the blank form. These defaults are not put
        // back at the end of this test.
        tav::UserDefaults::standard().setObject(QStringLiteral("fabricant"), QStringLiteral("Shearwater"));
        Logbook log;
        const ImportOutcome o = importFile(ImportFormat::Uddf, path, log.target());
        QVERIFY2(o.error.isEmpty(), qPrintable(o.error));
        QCOMPARE(o.added, 2);
        QCOMPARE(log.dives.size(), size_t(2));
        for (int i = 0; i < 2; ++i) {
            const Plongee& d = *log.dives[size_t(i)];
            // The dive left out uses up no number: dives a and c become 1 and 2, without a gap.
            QCOMPARE(d.noPlongee(), i + 1);
            QCOMPARE(dateOf(d.date()), QDateTime(QDate(2019, 7, 14), QTime(9, 41)));
            QCOMPARE(dateOf(d.heure()).time(), QTime(9, 41));
            QCOMPARE(d.profondeur(), 27.4f);
            // The file gives 288.1 kelvin, stored as 15 degrees Celsius. The 1800 seconds of the
            // waypoint become 30 minutes on the next line.
            QCOMPARE(d.tempEau(), 15);
            QCOMPARE(d.temps(), 30);
            QCOMPARE(d.fabricant(), QStringLiteral("Shearwater"));
            QCOMPARE(d.countryCode(), QString());
            QCOMPARE(d.ordinateur(), QString());
        }
        QCOMPARE(o.alerts.size(), 1);
        // A dive that was not stored has no number, so the summary names it by its place in the
        // file, counted from 1.
        QVERIFY2(o.alerts[0].contains(QStringLiteral("position 2")), qPrintable(o.alerts[0]));
        // A summary is due although the error is empty: alerts alone are reason enough.
        QVERIFY(o.needsSummary());
        showImportSummary(o, path);
        QCOMPARE(m_alerts.count(), 1);
        QVERIFY(m_alerts.texts()[0].contains(o.alerts[0]));
    }

    void uddfVersion3NotesAndAirTemperatureStored_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::newRow("3.2") << QByteArray("3.2");
        QTest::newRow("3.3") << QByteArray("3.3");
    }
    void uddfVersion3NotesAndAirTemperatureStored()
    {
        QFETCH(QByteArray, version);
        // The row's version goes into both the namespace and the version attribute, so each row is
        // consistent in itself and only the version differs between the two runs.
        const QString path = file("<?xml version=\"1.0\"?><uddf xmlns=\"http://www.streit.cc/uddf/" + version
                                  + "/\" version=\"" + version
                                  + ".0\"><profiledata><repetitiongroup id=\"r\"><dive id=\"a\">"
                                    "<informationbeforedive><datetime>2021-08-02T14:05:00</datetime>"
                                    "<airtemperature>299.6</airtemperature></informationbeforedive>"
                                    "<informationafterdive><greatestdepth>18</greatestdepth><lowesttemperature>291.2"
                                    "</lowesttemperature><notes><para>Drift dive</para><para>Seals</para></notes>"
                                    "</informationafterdive></dive></repetitiongroup></profiledata></uddf>");
        Logbook log;
        const ImportOutcome o = importFile(ImportFormat::Uddf, path, log.target());
        QVERIFY2(o.error.isEmpty(), qPrintable(o.error));
        QCOMPARE(log.dives.size(), size_t(1));
        const Plongee& d = *log.dives[0];
        // Each para element becomes a line of its own, joined by a line feed with none at the end.
        QCOMPARE(d.notes(), QStringLiteral("Drift dive\nSeals"));
        QCOMPARE(d.tempAir(), 26);
        QCOMPARE(d.tempEau(), 18);
        QCOMPARE(d.profondeur(), 18.f);
    }

    // The summary counts the dives imported in words that fit one dive as well as several.
    void importSummaryWording_data()
    {
        // The column counts the dives that have a date. The %1 in the expected text is filled in
        // later with the file name, which is different for each row.
        QTest::addColumn<int>("dated");
        QTest::addColumn<QString>("message");
        QTest::newRow("one dive") << 1 << "One dive was imported from “%1”. It needs your attention:";
        QTest::newRow("two dives") << 2 << "2 dives were imported from “%1”. Some need your attention:";
    }
    void importSummaryWording()
    {
        QFETCH(int, dated);
        QFETCH(QString, message);
        // Each dive without a date is left out and named in the summary.
        const QByteArray dive = "<dive><date><year>2020</year><month>6</month><day>1</day></date></dive>";
        // The bare dive at the end has no date and gives the single alert that calls for a
        // summary. It is not counted as imported, so the wording depends on the dated dives alone.
        const QString path = file("<uddf><profiledata><repetitiongroup>" + dive.repeated(dated)
                                  + "<dive/></repetitiongroup></profiledata></uddf>");
        Logbook log;
        const ImportOutcome o = importFile(ImportFormat::Uddf, path, log.target());
        QCOMPARE(o.added, dated);
        QCOMPARE(o.alerts.size(), 1);
        showImportSummary(o, path);
        // The whole list is compared, so a second message would fail the test as surely as a wrong
        // one.
        QCOMPARE(m_alerts.messages(), QStringList{message.arg(QFileInfo(path).fileName())});
    }

    void faultyFiles_data()
    {
        QTest::addColumn<bool>("uddf");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("added");
        QTest::addColumn<QString>("key");    // the fault in plain words (table "Exchange"); empty: none
        QTest::addColumn<QString>("detail"); // in the parser's words, on the line below them
        // A dive is handed on once its end is read. The first one is complete and is kept; the
        // second is cut off inside its place and is lost.
        QTest::newRow("truncated") << false << QByteArray("<PROFILE><REPGROUP><DIVE/><DIVE><PLACE>x") << 1
                                   << "Import file cut off" << "line 1";
        QTest::newRow("not xml") << false << QByteArray("\x89PNG\r\n") << 0 << "Import not well-formed" << "line 1";
        // Well-formed XML without dives is no error, so the key is empty, but the user is still
        // told that nothing came in.
        QTest::newRow("no dive") << false << QByteArray("<uddf/>") << 0 << QString() << QString();
        const QByteArray start = "<uddf><profiledata><repetitiongroup>";
        const QByteArray dive = "<dive><date><year>2020</year><month>6</month><day>1</day></date></dive>";
        QTest::newRow("empty") << true << QByteArray() << 0 << "Import file empty" << "Extra content";
        QTest::newRow("blanks only") << true << QByteArray(" \n\t\n") << 0 << "Import file empty" << "Extra content";
        // This row and the next two cut the file at different points: inside a text, inside a tag
        // name and between two dives. In all three the complete dive before the cut is kept.
        QTest::newRow("cut in a dive") << true << start + dive + "<dive><greatestdepth>3" << 1 << "Import file cut off" << "line 1";
        QTest::newRow("cut in a name") << true << start + dive + "<dive><greatest" << 1 << "Import file cut off" << "line 1";
        QTest::newRow("cut after a dive") << true << start + dive << 1 << "Import file cut off" << "line 1";
        // Eleven million characters exceed the ten million that libxml2 accepts for one text by
        // default. The text is also cut off, yet the size is what must be reported.
        QTest::newRow("huge text") << true << start + "<dive><notes><text>" + QByteArray(11 * 1000 * 1000, 'a') << 0
                                   << "Import text too large" << "huge";
        // Three hundred open elements exceed the nesting depth of 256 that libxml2 allows by
        // default. Its message names the option XML_PARSE_HUGE, which the user should meet only in
        // the detail line.
        QTest::newRow("nested too deeply") << true << start + "<dive>" + QByteArray("<a>").repeated(300) << 0
                                           << "Import nested too deeply" << "XML_PARSE_HUGE";
        QTest::newRow("uddf not xml") << true << QByteArray("\x89PNG\r\n\x1a\n") << 0 << "Import not well-formed" << "line 1";
        QTest::newRow("two roots") << true << QByteArray("<uddf/><uddf/>") << 0 << "Import not well-formed" << "Extra content";
    }
    void faultyFiles()
    {
        QFETCH(bool, uddf);
        QFETCH(QByteArray, bytes);
        QFETCH(int, added);
        QFETCH(QString, key);
        QFETCH(QString, detail);
        Logbook log;
        const QString path = file(bytes);
        const ImportOutcome o = importFile(uddf ? ImportFormat::Uddf : ImportFormat::Udcf, path, log.target());
        QCOMPARE(o.added, added);
        // The count reported and the dives really appended must agree, also when the file breaks
        // off halfway.
        QCOMPARE(int(log.dives.size()), added);
        QCOMPARE(!o.error.isEmpty(), !key.isEmpty());
        showImportSummary(o, path);
        // Every row gets exactly one message, the row without a fault included.
        QCOMPARE(m_alerts.count(), 1);
        QVERIFY(m_alerts.texts()[0].contains(QFileInfo(path).fileName()));
        if (key.isEmpty())
            return;
        // What is wrong in plain words; the parser's own words on the second line, not in the
        // message.
        const tav::AlertRequest& a = m_alerts.asked.at(0);
        QVERIFY2(a.message.contains(tav::localizedString(key, QStringLiteral("Exchange"))), qPrintable(a.message));
        // These are fragments of the parser's messages. None may appear in the main message,
        // whichever row is running.
        for (const char* raw : {"Extra content", "XML_PARSE_HUGE", "huge text", "line 1"})
            QVERIFY2(!a.message.contains(QLatin1String(raw)), qPrintable(a.message));
        const QStringList lines = a.informativeText.split(QLatin1Char('\n'));
        QVERIFY2(lines.first().contains(detail), qPrintable(a.informativeText));
        // The user also learns how many dives came in before the fault, even when that is 0.
        QVERIFY(a.informativeText.contains(QString::number(added)));
    }

    // The path is never written, and its name cannot clash with the numbered files of file(). A
    // file that cannot be opened must give an error, not an import of zero dives that looks like
    // success.
    void missingFile()
    {
        Logbook log;
        const ImportOutcome o = importFile(ImportFormat::Uddf, m_dir.filePath(QStringLiteral("none.uddf")), log.target());
        QCOMPARE(o.added, 0);
        QVERIFY(!o.error.isEmpty());
    }
};

// The guiless main starts a QCoreApplication, so the test needs no display. The moc include below
// is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestExchangeImport)
#include "tst_exchangeimport.moc"
