// Imports through the application's path, into a logbook with its synthesis side and its
// windows: the stored dives are those the logbook has always built (kept as archives in
// tests/fixtures/imports/), and the windows end as the per-dive refreshes left them.
#include "exchange/CarnetExchange.h"
#include "logbook/Carnet.h"
#include "logbook/Plongee.h"
#include "logbook/widgets/CarnetWindows.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Alerts.h"
#include "platform/documents/Clock.h"
#include "platform/widgets/DesktopServices.h"
#include "profiles/widgets/CarnetProfileWindows.h"
#include "synthesis/CarnetSynthesis.h"
#include "synthesis/widgets/CarnetSynthesisWindows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace exchange;

namespace {

// An empty path stands for a sample that is not there; the tests turn it into a skip instead of a
// failure.
QString sample(const char* name)
{
    const QString path = QStringLiteral(TAVELO_SHARED_DIR "/formats/exchange-samples/") + QLatin1String(name);
    return QFile::exists(path) ? path : QString();
}

// Gases of every kind, the builder's corrections, sampling rates known and unknown, a dive time
// from the file and from the samples, a group dropped for a later one.
const char* const kUdcf =
    "<PROFILE><REPGROUP><DIVE><PLACE>Dropped</PLACE></DIVE></REPGROUP><REPGROUP>"
    "<DIVE><PLACE>Cassis</PLACE><DATE><YEAR>2019</YEAR><MONTH>7</MONTH><DAY>14</DAY></DATE>"
    "<TIME><HOUR>9</HOUR><MINUTE>30</MINUTE></TIME><TEMPERATURE>18.6</TEMPERATURE><ALTITUDE>0</ALTITUDE>"
    "<SURFACEINTERVAL>infinity</SURFACEINTERVAL><GASES><MIX><O2>0.32</O2><HE>0</HE><TANK><TANKVOLUME>15</TANKVOLUME>"
    "<PSTART>210</PSTART><PEND>60</PEND></TANK></MIX></GASES>"
    "<SAMPLES><DELTA>20</DELTA><D>2.5</D><D>12.25</D><D>31.7</D><D>28</D><D>5.5</D><D>0</D></SAMPLES></DIVE>"
    "<DIVE><PLACE>Trimix wall</PLACE><GASES><MIX><O2>0.18</O2><HE>0.45</HE><TANK><PSTART>100</PSTART>"
    "<PEND>150</PEND></TANK></MIX></GASES><SAMPLES><DELTA>7</DELTA><D>40</D><D>61.5</D></SAMPLES>"
    "<DIVETIME>75</DIVETIME></DIVE>"
    "<DIVE><GASES><MIX><O2>0.21</O2><HE>0.79</HE></MIX></GASES><SAMPLES><DELTA>60</DELTA><D>9</D></SAMPLES></DIVE>"
    "<DIVE><GASES><MIX><O2>0.1</O2><HE>0.9</HE></MIX></GASES></DIVE>"
    "<DIVE><TEMPERATURE>-3</TEMPERATURE><ALTITUDE>2100</ALTITUDE><SAMPLES><D>1e30</D><D>-4</D></SAMPLES></DIVE>"
    "<DIVE/>"
    "</REPGROUP></PROFILE>";

// The first dive is complete and falls on a leap day, one minute before midnight. The second has a
// depth of 1e40, beyond the range of a float, and a waypoint with a time but no depth. The third
// is empty and must still become a stored dive.
const char* const kUddf =
    "<uddf version=\"2.2.0\"><profiledata><repetitiongroup id=\"1\">"
    "<dive id=\"a\"><date><year>2020</year><month>2</month><day>29</day></date><time><hour>23</hour><minute>59</minute>"
    "</time><airtemperature>300.4</airtemperature><lowesttemperature>281.1</lowesttemperature>"
    "<greatestdepth>38.45</greatestdepth><notes><text>Night, strong current</text></notes><samples>"
    "<waypoint><depth>0</depth><divetime>0</divetime></waypoint><waypoint><depth>18.2</depth><divetime>60</divetime></waypoint>"
    "<waypoint><depth>38.45</depth><divetime>1200</divetime></waypoint><waypoint><depth>0.3</depth><divetime>3050</divetime>"
    "</waypoint></samples></dive>"
    "<dive id=\"b\"><greatestdepth>1e40</greatestdepth><samples><waypoint><divetime>30</divetime></waypoint></samples></dive>"
    "<dive id=\"c\"/></repetitiongroup></profiledata></uddf>";

// Puts fresh defaults and a fixed clock in place, so that two logbooks built one after the other
// start from the same state and nothing in them depends on when the test runs.
void setUpDefaults()
{
    tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
    tav::setNowForTesting(QDateTime(QDate(2024, 3, 9), QTime(16, 45, 12)));
}

// A logbook as a user has it: two dives already, the synthesis side, every window (hidden).
std::unique_ptr<Carnet> makeLogbook()
{
    // The order matters: the records are set before the windows are made, and the row is selected
    // last, when the windows exist to follow the selection. An import then has windows and a
    // selection to update.
    auto c = std::make_unique<tav::Ready<Carnet>>();
    std::vector<ListDocument::RecordPtr> earlier;
    for (int n : {41, 42}) {
        auto d = Plongee::create();
        d->setNoPlongee(n);
        d->setLieu(QStringLiteral("Earlier %1").arg(n));
        // The two dives differ in number, place, depth (20.5 and 21) and time, so a window showing
        // the wrong one of them is noticed.
        d->setProfondeur(float(n) / 2.f);
        d->setTemps(n);
        d->setO2Mix(21);
        earlier.push_back(d);
    }
    c->setRecords(std::move(earlier));
    makeCarnetWindows(c.get());
    c->selectRow(1);
    return c;
}

// The per-dive path: each dive refreshes every window, as before imports deferred that work.
ImportOutcome importDiveByDive(Carnet& carnet, ImportFormat format, const QString& path)
{
    // The form is stored before anything is read, so that an edit still open in it belongs to the
    // dives already there and not to an imported one.
    carnet.storeFormIfEdited();
    std::vector<ListDocument::RecordPtr> added;
    // The target collects the dives in added while importFile runs. They can be moved into the
    // logbook only once it has returned.
    const ImportOutcome outcome = importFile(format, path, importTargetOf(carnet, added));
    carnet.appendImportedRecords(std::move(added));
    showImportSummary(outcome, path);
    return outcome;
}

// Everything the logbook's windows show.
QStringList windowsShow(const Carnet& carnet)
{
    // The text lists windows and widgets in a fixed order, one entry each, so two logbooks built
    // the same way can be compared line by line and a difference names its widget.
    QStringList out;
    for (QObject* o : carnet.windows()) {
        auto* window = qobject_cast<QWidget*>(o);
        if (!window)
            continue;
        out << QStringLiteral("window %1 '%2'").arg(window->objectName(), window->windowTitle());
        // findChildren goes through all levels, so the parts inside a compound widget, such as the
        // line edit of a date field, are listed as well.
        for (QWidget* w : window->findChildren<QWidget*>()) {
            // The value is read according to the widget's type. A type not handled here still gets
            // an entry if it has a name, because its enabled and hidden states matter too; without
            // a name it is left out.
            QString v;
            if (auto* e = qobject_cast<QLineEdit*>(w))
                v = e->text();
            else if (auto* l = qobject_cast<QLabel*>(w))
                v = l->text();
            else if (auto* cb = qobject_cast<QComboBox*>(w))
                v = QStringLiteral("%1 %2").arg(cb->currentIndex()).arg(cb->currentText());
            else if (auto* ck = qobject_cast<QCheckBox*>(w))
                v = ck->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
            else if (auto* te = qobject_cast<QPlainTextEdit*>(w))
                v = te->toPlainText();
            else if (auto* te = qobject_cast<QTextEdit*>(w))
                v = te->toPlainText();
            else if (auto* de = qobject_cast<QDateTimeEdit*>(w))
                v = de->dateTime().toString(Qt::ISODateWithMs);
            else if (auto* sl = qobject_cast<QSlider*>(w))
                v = QString::number(sl->value());
            else if (auto* pb = qobject_cast<QProgressBar*>(w))
                v = QStringLiteral("%1/%2").arg(pb->value()).arg(pb->maximum());
            else if (auto* gb = qobject_cast<QGroupBox*>(w))
                v = gb->title();
            else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
                // For a table, the entry is the number of rows followed by each cell's display
                // text, row by row, with a bar before each cell.
                const QAbstractItemModel* m = view->model();
                v = QStringLiteral("%1 rows").arg(m->rowCount());
                for (int r = 0; r < m->rowCount(); ++r)
                    for (int c = 0; c < m->columnCount(); ++c)
                        v += QLatin1Char('|') + m->data(m->index(r, c)).toString();
            } else if (w->objectName().isEmpty()) {
                continue;
            }
            // isHidden is used because the windows themselves are never shown: isVisible would be
            // false for all their widgets, while isHidden is true for a child only when that child
            // was hidden itself. The single arg call with four strings fills the places in one
            // pass, so a %1 inside a value is left alone.
            out << QStringLiteral("%1 %2%3 %4").arg(w->objectName(), w->isEnabled() ? QString() : QStringLiteral("disabled "),
                                                     w->isHidden() ? QStringLiteral("hidden") : QString(), v);
        }
    }
    const CarnetSynthesis* side = CarnetSynthesis::of(&carnet);
    const synthesis::ChartValues& chart = side->chartValues();
    // Depths are written with QString::number's default of six significant digits, so smaller
    // differences do not show up here.
    QString chartText = QStringLiteral("chart %1 %2 %3 %4").arg(chart.air).arg(chart.nitrox).arg(chart.trimix).arg(chart.heliox);
    for (float d : chart.depth)
        chartText += QLatin1Char(' ') + QString::number(d);
    out << chartText;
    QStringList statistics;
    for (auto it = side->fields().cbegin(); it != side->fields().cend(); ++it)
        statistics << QStringLiteral("statistics %1 %2").arg(it.key(), it.value());
    // Sorting makes the comparison independent of the order in which the container yields its
    // fields.
    statistics.sort();
    out << statistics;
    out << QStringLiteral("card %1").arg(side->card().plainText());
    out << QStringLiteral("count %1 %2 %3").arg(carnet.countLabelText()).arg(carnet.previousEnabled()).arg(carnet.nextEnabled());
    out << carnet.editWindowTitle() << carnet.profilWindowTitle();
    return out;
}

} // namespace

// m_dir must live as long as the test object: the paths in the rows point to files inside it, and
// it is removed with them at the end.
class TestImportWindows : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Both data slots end up here, so each file is written twice; opening with WriteOnly truncates
    // it, so the content does not pile up. f closes when the function returns, which puts the
    // bytes on disk before a test opens the path. Writing stops at the first null byte, which
    // suits these text constants.
    QString file(const char* name, const char* bytes)
    {
        const QString path = m_dir.filePath(QLatin1String(name));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

private slots:
    // Runs once before all tests. The exchange formats, the profile windows and the synthesis are
    // registered here because makeLogbook and windowsShow rely on them for every logbook.
    void initTestCase()
    {
        tav::installWindowPresenter();
        // Alerts get the answer 0 at once, so an import that raises one does not wait for a user.
        tav::setAlertResponder([](const tav::AlertRequest&) { return 0; });
        registerCarnetExchange();
        registerCarnetProfileWindows();
        installCarnetSynthesis();
    }
    // Qt Test calls this before each row, not just before each test, so no row inherits settings
    // from the one before.
    void init() { setUpDefaults(); }
    // Ends the fixed time that setUpDefaults put in place.
    void cleanupTestCase() { tav::setNowForTesting(QDateTime()); }

    // Rows shared by the two tests below. Qt Test does not run a slot ending in _data as a test,
    // so this one runs only when the other two call it.
    void files_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("fixture");
        // The row name also names the archive: the row cases.udcf is compared with
        // imports/cases.udcf.tavlog. Renaming a row means renaming its fixture. The format travels
        // as an int and is cast back in the tests.
        const auto row = [](const char* name, ImportFormat f, const QString& path) {
            QTest::newRow(name) << int(f) << path << QStringLiteral(TAVELO_FIXTURES "/imports/%1.tavlog").arg(QLatin1String(name));
        };
        row("divinglog5-upper.udcf", ImportFormat::Udcf, sample("divinglog5-upper.udcf"));
        row("divinglog5-v220.uddf", ImportFormat::Uddf, sample("divinglog5-v220.uddf"));
        row("subsurface-v320.uddf", ImportFormat::Uddf, sample("subsurface-v320.uddf"));
        row("cases.udcf", ImportFormat::Udcf, file("cases.udcf", kUdcf));
        row("cases.uddf", ImportFormat::Uddf, file("cases.uddf", kUddf));
    }

    // The stored dives are field for field those the logbook built before imports deferred
    // their window work: each archive of the fixtures was written by that code.
    void storedDivesAsBefore_data() { files_data(); }
    void storedDivesAsBefore()
    {
        QFETCH(int, format);
        QFETCH(QString, path);
        QFETCH(QString, fixture);
        if (path.isEmpty())
            QSKIP("exchange samples not available");
        std::unique_ptr<Carnet> c = makeLogbook();
        const ImportOutcome o = readIntoCarnet(*c, ImportFormat(format), path);
        // Must hold before the next step: an import that added nothing would leave no imported
        // dives to compare.
        QVERIFY(o.added > 0);
        const std::vector<PlongeePtr> all = c->dives();
        // Skips the two dives makeLogbook put in, since imported ones are appended after them.
        // This number must follow any change there.
        const std::vector<PlongeePtr> imported(all.begin() + 2, all.end());
        QFile f(fixture);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(fixture));
        std::vector<PlongeePtr> expected;
        QString error;
        QVERIFY2(logbook::unarchiveDives(f.readAll(), &expected, &error), qPrintable(error));
        // The sizes must match before the loop, which uses the same index in both lists.
        QCOMPARE(imported.size(), expected.size());
        // Fields come from the static table of Plongee, so a field added to that table is compared
        // without a change here. The message names the dive, counted from 0, and the field.
        for (size_t i = 0; i < expected.size(); ++i)
            for (const tav::Field& field : Plongee::staticFieldTable().fields())
                QVERIFY2(imported[i]->valueOfField(field) == expected[i]->valueOfField(field),
                         qPrintable(QStringLiteral("dive %1, field %2").arg(i).arg(QLatin1String(field.name))));
    }

    // The windows after an import show what they showed after the import's per-dive refreshes.
    void windowsAsAfterPerDiveRefreshes_data() { files_data(); }
    void windowsAsAfterPerDiveRefreshes()
    {
        QFETCH(int, format);
        QFETCH(QString, path);
        if (path.isEmpty())
            QSKIP("exchange samples not available");
        std::unique_ptr<Carnet> perDive = makeLogbook();
        const ImportOutcome before = importDiveByDive(*perDive, ImportFormat(format), path);
        // init ran only once for this row. Without a second reset, the import into the second
        // logbook would start from defaults the first one may have changed.
        setUpDefaults();
        std::unique_ptr<Carnet> imported = makeLogbook();
        const ImportOutcome after = readIntoCarnet(*imported, ImportFormat(format), path);
        QCOMPARE(after.added, before.added);
        QCOMPARE(after.alerts, before.alerts);
        // The edited state is part of the comparison: both paths must leave the document equally
        // marked as changed.
        QCOMPARE(imported->isDocumentEdited(), perDive->isDocumentEdited());
        const QStringList expected = windowsShow(*perDive), shown = windowsShow(*imported);
        // Compared first, as the loop reads both lists with the same index, and then entry by
        // entry, so a failure shows the one widget that differs.
        QCOMPARE(shown.size(), expected.size());
        for (qsizetype i = 0; i < shown.size(); ++i)
            QCOMPARE(shown[i], expected[i]);
    }
};

// Written out instead of using the Qt Test macro, because the zone has to be set before the
// application object and any date exist.
int main(int argc, char** argv)
{
    // The archived dates of the fixtures are those of a logbook kept in UTC.
    qputenv("TZ", "UTC");
    // A full QApplication, since the logbook's windows are widgets even though they stay hidden.
    QApplication app(argc, argv);
    TestImportWindows t;
    // qExec returns the number of failed tests, which becomes the exit code, so 0 means success.
    return QTest::qExec(&t, argc, argv);
}
#include "tst_importwindows.moc"
