// Imports into and exports of a logbook document, through its own machinery.
#include "exchange/CarnetExchange.h"
#include "exchange/Exports.h"
#include "exchange/widgets/ImportPanel.h"
#include "logbook/Carnet.h"
#include "logbook/DiveForm.h"
#include "platform/defaults/UserDefaults.h"
#include "support/AlertRecorder.h"
#include "support/TestFiles.h"
#include "support/TestText.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace exchange;

namespace {

using tst::S;

// newDive has to come first and addDive last, because the fields filled in between are what gets
// stored. Each dive has a depth of 18.5 but no profile, and roundTripThroughFiles depends on that.
void addDive(Carnet& c, int number, const QString& place)
{
    c.newDive();
    c.diveForm()->setInt(S("plongeeNoField"), number);
    c.diveForm()->setText(S("lieuField"), place);
    c.diveForm()->setText(S("profondeurField"), S("18.5"));
    c.addDive();
}

// What the form and the working series show, to tell whether something changed them.
QStringList formState(const Carnet& c)
{
    QStringList out;
    const DiveForm& f = *c.diveForm();
    for (const DiveForm::Control& control : DiveForm::controls())
        out << f.text(control.outlet);
    // The series are compared by length only, so this notices samples added or dropped, not a
    // value changed in place.
    for (const logbook::Series* s : {&f._plgProfilProfondeur, &f._plgASC_Flag, &f._plgSLOW_Flag, &f._plgSURF_Flag,
                                     &f._plgCEIL_Flag, &f._plgGAZ_Flag, &f._plgPRESS_Data})
        out << QString::number(s->size());
    return out;
}

} // namespace

// Each test builds its own Carnet, so no dives carry over from one test to the next. Imports go in
// through readIntoCarnet, or through the toolbar functions and the installed panel, which hands
// back a path; exports come out of dataOfType as bytes. The panel, the user defaults and the alert
// recorder live outside the documents: init renews the last two before each test, while a test
// that installs a panel has to remove it again. Tests on sample files skip themselves when
// exchangeSample returns an empty path.
class TestExchangeCarnet : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Lives as long as the test object, so alerts from every test land here; the counts below are
    // right only because init clears it.
    tst::AlertRecorder m_alerts;

private slots:
    void initTestCase() { registerCarnetExchange(); }
    // Qt Test calls this before each data row as well, so the rows of one test do not share
    // defaults or alerts either.
    void init()
    {
        tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
        m_alerts.clear();
    }

    void importSampleMarksChanged()
    {
        const QString path = tst::exchangeSample("divinglog5-upper.udcf");
        if (path.isEmpty())
            QSKIP("exchange samples not available");
        tav::Ready<Carnet> c;
        addDive(c, 57, S("Lac"));
        // Adding the dive has already marked the document as edited; clearing that lets the check
        // after the import show that the import set the mark itself.
        c.updateChangeCount(tav::Document::ChangeCleared);
        QVERIFY(!c.isDocumentEdited());
        const ImportOutcome o = readIntoCarnet(c, ImportFormat::Udcf, path);
        QCOMPARE(o.added, 1);
        QCOMPARE(c.count(), 2);
        // The imported dive is numbered on from the logbook, 57 giving 58. In an empty logbook the
        // number is 1, as samplesIntoLogbook checks.
        QCOMPARE(c.diveAt(1)->noPlongee(), 58);
        QCOMPARE(c.diveAt(1)->lieu(), S("USA, Hoodsport, WA, Sund Rock"));
        QCOMPARE(c.diveAt(1)->profilProfondeur().size(), 66);
        QVERIFY(c.isDocumentEdited());
        QVERIFY(c.selectedRows().isEmpty());
        QVERIFY(m_alerts.asked.isEmpty());
    }

    void samplesIntoLogbook_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("isUddf");
        QTest::addColumn<int>("temps");
        // The values streamed into a row must have exactly the column's type, hence the f on each
        // depth; a plain 24.7 is a double and would abort the run.
        QTest::addColumn<float>("depth");
        QTest::addColumn<int>("samples");
        QTest::addColumn<int>("year");
        QTest::newRow("udcf") << "divinglog5-upper.udcf" << false << 32 << 24.0f << 66 << 2011;
        QTest::newRow("uddf 2.2") << "divinglog5-v220.uddf" << true << 32 << 24.7f << 66 << 2011;
        // The 3.x layout keeps its date before the dive and its depth after it.
        QTest::newRow("uddf 3.2") << "subsurface-v320.uddf" << true << 82 << 38.99f << 2486 << 2014;
    }
    void samplesIntoLogbook()
    {
        QFETCH(QString, file);
        QFETCH(bool, isUddf);
        QFETCH(int, temps);
        QFETCH(float, depth);
        QFETCH(int, samples);
        QFETCH(int, year);
        const QString path = tst::exchangeSample(file.toLatin1().constData());
        if (path.isEmpty())
            QSKIP("exchange samples not available");
        tav::Ready<Carnet> c;
        const ImportOutcome o = readIntoCarnet(c, isUddf ? ImportFormat::Uddf : ImportFormat::Udcf, path);
        QVERIFY2(o.error.isEmpty(), qPrintable(o.error));
        QCOMPARE(c.count(), 1);
        const PlongeePtr d = c.diveAt(0);
        QCOMPARE(d->noPlongee(), 1);
        if (samples > 0) {
            QCOMPARE(d->temps(), temps);
            QCOMPARE(d->profondeur(), depth);
            QCOMPARE(int(d->profilProfondeur().size()), samples);
        } else {
            QVERIFY(d->profilProfondeur().size() > 100);
        }
        // The stored date is turned into local time before the year is taken.
        QCOMPARE(d->date().toDateTime().toLocalTime().date().year(), year);
        QCOMPARE(d->PRESS_Data().size(), 1);
    }

    void toolbarActionsAskForTheFile()
    {
        const QString path = tst::exchangeSample("divinglog5-v220.uddf");
        if (path.isEmpty())
            QSKIP("exchange samples not available");
        tav::Ready<Carnet> c;
        // Relies on no panel being left over from another test, which is why the tests that
        // install one take it out again.
        importUDDF(c); // no panel installed: nothing is asked, nothing happens
        QCOMPARE(c.count(), 0);
        QStringList asked;
        const ImportPanel previous = setImportPanel(
            [&](ImportFormat format, const QStringList& extensions, std::function<void(const QString&)> done) {
                asked << extensions.join(QLatin1Char(','));
                // An empty path stands for a cancelled panel. Only the UDDF request gets a file,
                // so the two triggers below add one dive between them.
                done(format == ImportFormat::Uddf ? path : QString());
            });
        for (const QString& id : {S("importUDCF"), S("importUDDF")}) {
            QVERIFY(c.listToolbarAllowed().contains(id));
            QVERIFY(c.editToolbarAllowed().contains(id));
            const auto item = c.toolbarItem(id);
            QVERIFY(item && item->validate());
            QCOMPARE(item->image, id);
        }
        QCOMPARE(c.toolbarItem(S("importUDCF"))->label, S("Import UDCF"));
        // The trigger still returns true when the user cancels: the result tells that the item was
        // handled, not that something was imported.
        QVERIFY(c.triggerToolbarItem(S("importUDCF"))); // the user cancels
        QVERIFY(c.triggerToolbarItem(S("importUDDF")));
        // The panel holds references to path and asked, both local to this test, so it must not
        // stay installed after they are gone.
        setImportPanel(previous);
        QCOMPARE(asked, (QStringList{S("txt,xml,udcf"), S("txt,xml,uddf")}));
        QCOMPARE(c.count(), 1);
    }

    void openPanelWindow()
    {
        const QString path = tst::exchangeSample("divinglog5-upper.udcf");
        if (path.isEmpty())
            QSKIP("exchange samples not available");
        widgets::installImportPanel();
        tav::Ready<Carnet> c;
        importUDCF(c);
        // importUDCF returns while the dialog is still open, so the test can look for it among the
        // visible top-level widgets and finish it by hand.
        QFileDialog* dialog = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                dialog = d;
        QVERIFY(dialog);
        QVERIFY(dialog->nameFilters().join(QString()).contains(S("*.udcf")));
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
        dialog->selectFile(path);
        // accept is protected in QFileDialog, so it is called by name. Within one thread the call
        // is direct, and the import is complete when the count is checked on the next line.
        QMetaObject::invokeMethod(dialog, "accept");
        QCOMPARE(c.count(), 1);
        setImportPanel(nullptr);
    }

    void importKeepsEditsOfTheShownDive()
    {
        const QString path = tst::exchangeSample("divinglog5-upper.udcf");
        if (path.isEmpty())
            QSKIP("exchange samples not available");
        tav::Ready<Carnet> c;
        addDive(c, 1, S("Lac"));
        c.selectRow(0);
        c.diveForm()->setText(S("lieuField"), S("Lac du Bourget"));
        // setText alone does not count as typing; this call marks the change as the user's. The
        // import must then store it in dive 0 before it adds its own dive.
        c.diveForm()->noteUserEdit();
        readIntoCarnet(c, ImportFormat::Udcf, path);
        QCOMPARE(c.count(), 2);
        QCOMPARE(c.diveAt(0)->lieu(), S("Lac du Bourget"));
        QCOMPARE(c.diveAt(1)->noPlongee(), 2);
    }

    void importNothingLeavesLogbookUnchanged()
    {
        tav::Ready<Carnet> c;
        addDive(c, 1, S("Lac"));
        c.updateChangeCount(tav::Document::ChangeCleared);
        const QString path = m_dir.filePath(S("bad.udcf"));
        // The elements are never closed, so the reader finds no complete dive. The failure has to
        // show as one alert, with the count and the unedited mark as they were.
        tst::writeFile(path, "<PROFILE><REPGROUP><DIVE>");
        const ImportOutcome o = readIntoCarnet(c, ImportFormat::Udcf, path);
        QCOMPARE(o.added, 0);
        QCOMPARE(c.count(), 1);
        QVERIFY(!c.isDocumentEdited());
        QCOMPARE(m_alerts.count(), 1);
    }

    void exportsChangeNothing_data()
    {
        QTest::addColumn<QString>("type");
        // Rows come from the list of export types, so a newly registered type is tested without a
        // change here.
        for (const QString& t : exportTypeNames())
            QTest::newRow(qPrintable(t)) << t;
    }
    void exportsChangeNothing()
    {
        QFETCH(QString, type);
        tav::Ready<Carnet> c;
        addDive(c, 1, S("Lac"));
        addDive(c, 2, S("Mer"));
        c.selectRow(0);
        // Put in the form without noteUserEdit, so form and dive disagree on purpose. The export
        // must neither store this text, which would replace Lac, nor reload the form, which would
        // lose it.
        c.diveForm()->setText(S("lieuField"), S("typed, not stored"));
        const QStringList before = formState(c);
        const QList<int> selection = c.selectedRows();
        QString error;
        const QByteArray data = c.dataOfType(type, &error);
        QVERIFY2(!data.isEmpty(), qPrintable(error));
        QCOMPARE(formState(c), before);
        QCOMPARE(c.selectedRows(), selection);
        QCOMPARE(c.diveAt(0)->lieu(), S("Lac"));
    }

    void textTheEncodingCannotHoldWritesNothing()
    {
        tav::Ready<Carnet> c;
        addDive(c, 4, QStringLiteral("Łódź"));
        QString error;
        const QByteArray data = c.dataOfType(S("Export Carnet CSV (Virgule)"), &error);
        // Null and not merely empty: a null array marks the failure. The message has to name the
        // dive, number 4, and the character that does not fit.
        QVERIFY(data.isNull());
        QVERIFY2(error.contains(S("4")) && error.contains(QStringLiteral("Ł")), qPrintable(error));
    }

    void roundTripThroughFiles()
    {
        tav::Ready<Carnet> source;
        addDive(source, 7, S("Lac"));
        addDive(source, 8, S("Mer"));
        const QString path = m_dir.filePath(S("round.udcf"));
        tst::writeFile(path, source.dataOfType(S("Export UDCF (Universal Dive Computer Format)"), nullptr));
        tav::Ready<Carnet> target;
        const ImportOutcome o = readIntoCarnet(target, ImportFormat::Udcf, path);
        QCOMPARE(o.added, 2);
        // Numbered on from the logbook, the site joined to the place, the maximum depth taken from
        // the samples (a dive without a profile comes back at 0 m).
        QCOMPARE(target.diveAt(0)->noPlongee(), 1);
        // The dives have no site, so the joined text ends in the bare separator.
        QCOMPARE(target.diveAt(1)->lieu(), S("Mer - "));
        // The 18.5 entered in the form is not carried over, because there are no samples to take a
        // maximum from.
        QCOMPARE(target.diveAt(1)->profondeur(), 0.0f);
        QCOMPARE(target.diveAt(1)->profilProfondeur().size(), 4); // blank zero, the writer's two, the dive's one
    }
};

QTEST_MAIN(TestExchangeCarnet)
#include "tst_exchangecarnet.moc"
