// The compressor maintenance log: the analyses' "-" rule, its list cells and colours, its
// synthesis card (the compressor named once, then only what each service did and measured),
// its edit toolbar that begins with Save and its count label.
#include "administration/Compresseur.h"
#include "administration/MaintComp.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Clock.h"
#include "platform/documents/ToolbarItems.h"
#include "support/AlertRecorder.h"
#include "support/TestClock.h"
#include "support/TestText.h"

#include <QtTest>

using tst::localTime;
using tst::S;

namespace {

// Runs a MaintComp document without a graphical interface: a test builds Compresseur records or
// types into the form, calls the document's actions, then compares stored values, cell texts and
// colours, toolbar state or the text of the card. The function below supplies a dated record whose
// four analyses stand at -1, so a test sets just the fields it is about. Tests with a _data
// partner run once per row of that table. The document is rebuilt in each test, while the defaults
// and the clock are shared state that the fixture resets before every run.
std::shared_ptr<Compresseur> service(const QString& notes)
{
    auto c = std::make_shared<Compresseur>();
    c->setDate(tav::Date::fromDateTime(localTime(2024, 4, 2)));
    // A running time is stored as a date: the hours and minutes count from midnight on 1 January
    // 2001, so this one reads as 2 h 05 min.
    c->setTemps(tav::Date::fromDateTime(localTime(2001, 1, 1, 2, 5)));
    c->setCumulTemps(S("120 h"));
    // A fresh record holds 0 here, which counts as a measurement and prints on the card. At -1 the
    // analysis shows as "-" in the list and is left out of the card.
    c->setAnHuile(-1);
    c->setAnCO2(-1);
    c->setAnCO(-1);
    c->setAnH2O(-1);
    c->setNotes(notes);
    return c;
}

// The operations and analyses part of a service's block on the card.
QString blockOf(const QString& card, int n)
{
    // The closing \r belongs to the heading, so a search for service 1 does not stop at "Service
    // 10".
    const QString heading = S("Service %1\r").arg(n);
    const qsizetype at = card.indexOf(heading);
    // Each search starts where the previous one ended, which keeps the result inside the n-th
    // service rather than an earlier one that has the same labels.
    const qsizetype from = card.indexOf(S("\rOperations :"), at);
    const qsizetype to = card.indexOf(S("\rRemarks : "), from);
    // The block starts with the \r before "Operations" and stops short of the one before
    // "Remarks", so expected blocks open with \r and have none at the end. A label that isn't
    // found gives a null string, which matches no expected block.
    return at < 0 || from < 0 || to < 0 ? QString() : card.mid(from, to - from);
}
} // namespace

// The private slots are the tests. The time zone member is built with the object and lives through
// all of them, so local dates and the running times made from them don't depend on the machine.
class TestMaintComp : public QObject {
    Q_OBJECT
    tst::TimeZoneForTest m_zone{"Asia/Tokyo"}; // no daylight saving

private slots:
    // QtTest calls this before each test function and again before each data row, so nothing a row
    // changes in the defaults or the clock reaches the next.
    void init() { tst::freshDefaultsAndClock(); }
    // Called after a failed test as well, so a fixed time does not outlive the test that used it.
    void cleanup() { tav::setNowForTesting(QDateTime()); }

    // The rule as the rows pin it: a lone dash is -1, text that is no number is 0, and a number
    // whose integer part is below -1 becomes -1. So -2.5 truncates to -2 and is stored as -1,
    // while -1.5 truncates to -1, is not below it, and stays -1.5. Going back, -1 is what shows as
    // "-".
    void analysisRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<float>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a dash: not measured") << "-" << -1.0f << "-";
        QTest::newRow("-1") << "-1" << -1.0f << "-";
        QTest::newRow("-5: below -1") << "-5" << -1.0f << "-";
        QTest::newRow("-2.5: its integer part below -1") << "-2.5" << -1.0f << "-";
        QTest::newRow("-1.5: its integer part is -1") << "-1.5" << -1.5f << "-1.5";
        QTest::newRow("0") << "0" << 0.0f << "0";
        QTest::newRow("0.5") << "0.5" << 0.5f << "0.5";
        QTest::newRow("no number") << "abc" << 0.0f << "0";
        QTest::newRow("empty") << "" << 0.0f << "0";
        QTest::newRow("a dash after a blank is not the dash") << " -" << 0.0f << "0";
        QTest::newRow("a float's precision") << "1.1" << 1.1f << "1.1";
        // A value beyond a float's range is held at the largest float rather than becoming
        // infinity, so the cell still shows a number.
        QTest::newRow("huge: the largest float") << "1e60" << std::numeric_limits<float>::max() << "3.4028235e+38";
    }
    // The two directions are checked apart: the text is made from the expected stored value, not
    // from the parsed one, so a parsing error can't hide a formatting error. QCOMPARE compares
    // floats with a tolerance; the shown column is what pins the exact digits.
    void analysisRule()
    {
        QFETCH(QString, typed);
        QFETCH(float, stored);
        QFETCH(QString, shown);
        QCOMPARE(MaintComp::analysisFromText(typed), stored);
        QCOMPARE(MaintComp::analysisText(stored), shown);
    }

    void blankFormAndAnalyses()
    {
        tav::Ready<MaintComp> d;
        // A blank form writes -1 in its analysis fields, whereas a stored -1 loaded from a row
        // appears there as "-". Both texts come back as -1 through the rule.
        d.newService();
        const FormModel& f = *d.form();
        for (const char* outlet : {"anHuileField", "anCO2Field", "anCOField", "anH2OField"})
            QCOMPARE(f.text(S(outlet)), S("-1"));
        // Equality with the current time holds because the test clock stands still between
        // creating the form and this line.
        QCOMPARE(f.date(S("dateField")), tav::now());
        QCOMPARE(f.date(S("tempsField")), localTime(2001, 1, 1)); // 00 h 00 min
        for (const char* outlet :
             {"typeHuileMatrix", "operationFiltreMatrix", "intSoupapeMatrix", "anCOUnitPopUp", "anCO2UnitPopUp"})
            QCOMPARE(f.selectedTag(S(outlet)), 0);
        // Stores the form as it was opened: the "-1" texts must come out as four unmeasured
        // analyses and not as zeros.
        d.addService(); // unchanged
        const auto& c = static_cast<const Compresseur&>(*d.recordAt(0));
        for (float v : {c.anHuile(), c.anCO2(), c.anCO(), c.anH2O()})
            QCOMPARE(v, -1.0f);
        QCOMPARE(d.cellText(0, S("anCO2")), S("-"));
        QCOMPARE(c.marque(), S(""));

        // Typed analyses go through the rule.
        d.newService();
        // One field per branch of the rule: -5 is raised to -1, -1.5 is kept, a word becomes 0 and
        // the dash becomes -1.
        d.form()->userSetValue(S("anHuileField"), S("-5"));
        d.form()->userSetValue(S("anCO2Field"), S("-1.5"));
        d.form()->userSetValue(S("anCOField"), S("abc"));
        d.form()->userSetValue(S("anH2OField"), S("-"));
        // The call returns the new record as its base type, so the fields can be read after a cast
        // without knowing which row it took.
        const auto typed = std::static_pointer_cast<Compresseur>(d.addServiceToList());
        QCOMPARE(typed->anHuile(), -1.0f);
        QCOMPARE(typed->anCO2(), -1.5f);
        QCOMPARE(typed->anCO(), 0.0f);
        QCOMPARE(typed->anH2O(), -1.0f);
    }

    // CO2 in ppm and CO in ml/m3 come back unchanged through Update, Previous, Next and
    // closing the edit window.
    void analysesSurviveStoring()
    {
        tav::Ready<MaintComp> d;
        auto c = service(S("a"));
        // The two gases get different values and different unit codes, 1 for ppm and 0 for ml/m³,
        // so an exchange of the two or a reset to the defaults would show.
        c->setAnCO2(12);
        c->setAnCO2Unit(1);
        c->setAnCO(3);
        c->setAnCOUnit(0);
        d.setRecords({c, service(S("b"))});
        d.selectRow(0);
        QCOMPARE(d.form()->text(S("anCO2Field")), S("12"));
        QCOMPARE(d.form()->text(S("anHuileField")), S("-"));
        // Reads the record from the document at each call instead of through the pointer made
        // above, so it checks what the list really holds after each store.
        const auto check = [&](int row) {
            const auto& r = static_cast<const Compresseur&>(*d.recordAt(row));
            QCOMPARE(r.anCO2(), 12.0f);
            QCOMPARE(r.anCO2Unit(), 1);
            QCOMPARE(r.anCO(), 3.0f);
            QCOMPARE(r.anCOUnit(), 0);
            QCOMPARE(r.anHuile(), -1.0f);
        };
        // Nothing was edited, yet the form's texts are parsed back into the record: "12" must give
        // 12 and the dash -1.
        d.updateService();
        check(0);
        // An edit before moving on gives Next something to store. The notes compared below prove
        // that the form was written to the record, so the unchanged analyses are not just the
        // result of a store that did nothing.
        d.form()->userSetValue(S("notesField"), S("edited"));
        d.nextService();
        check(0);
        QCOMPARE(d.recordAt(0)->valueForKey(S("notes")).toString(), S("edited"));
        // Next left the first row, so the form has to return to it before the second edit;
        // otherwise closing the window would store "again" in the other record.
        d.prevService();
        d.form()->userSetValue(S("notesField"), S("again"));
        d.closeEditServiceWindow();
        check(0);
        QCOMPARE(d.recordAt(0)->valueForKey(S("notes")).toString(), S("again"));
    }

    void switchesEnableTheirChoices()
    {
        tav::Ready<MaintComp> d;
        d.newService();
        FormModel& f = *d.form();
        // With every switch off, the three matrices that refine a switch are disabled. The
        // charcoal switch is free because the cartridge is off.
        QVERIFY(!f.isEnabled(S("typeHuileMatrix")));
        QVERIFY(!f.isEnabled(S("operationFiltreMatrix")));
        QVERIFY(!f.isEnabled(S("intSoupapeMatrix")));
        QVERIFY(f.isEnabled(S("charbonSwitch")));
        // The oil switch off: the matrix disabled, its choice still stored.
        f.userSetValue(S("typeHuileMatrix"), 1); // the second item: mineral
        f.userSetValue(S("charbonSwitch"), 1);
        f.userSetValue(S("tamisSwitch"), 1);
        f.userSetValue(S("cartoucheSwitch"), 1);
        f.userSetValue(S("filtreAirSwitch"), 1);
        // The enabled states are read after this call, which brings them in line with the switches
        // just set. The filter choice opens with its switch, and the cartridge closes the
        // charcoal, alumina and sieve switches.
        d.updateUI();
        QVERIFY(!f.isEnabled(S("typeHuileMatrix")));
        QVERIFY(f.isEnabled(S("operationFiltreMatrix")));
        for (const char* outlet : {"charbonSwitch", "alumineSwitch", "tamisSwitch"})
            QVERIFY2(!f.isEnabled(S(outlet)), outlet);
        // Disabling does not filter what is stored: mineral oil (1) is kept with the oil switch
        // off, and charcoal and sieve stay at 1 under the cartridge. The card leaves such values
        // out when it is written.
        const auto c = std::static_pointer_cast<Compresseur>(d.addServiceToList());
        QCOMPARE(c->typeHuile(), 1);
        QCOMPARE(c->charbon(), 1);
        QCOMPARE(c->tamis(), 1);
        QCOMPARE(c->alumine(), 0);
        QCOMPARE(c->cartouche(), 1);
        // The reverse direction: with the cartridge off the stage switches open again, and the
        // valve switch opens the valve choice.
        f.userSetValue(S("cartoucheSwitch"), 0);
        f.userSetValue(S("soupapesSwitch"), 1);
        d.updateUI();
        QVERIFY(f.isEnabled(S("tamisSwitch")));
        QVERIFY(f.isEnabled(S("intSoupapeMatrix")));
    }

    void codesNoItemHasAreKept()
    {
        tav::Ready<MaintComp> d;
        auto c = service(S("odd"));
        // Neither 4 nor 7 matches an item of its control. Loading the row and updating it without
        // an edit must not turn them into the code of some item, or opening an old record would
        // alter it.
        c->setIntSoupape(4);
        c->setAnCO2Unit(7);
        d.setRecords({c});
        d.selectRow(0);
        d.updateService();
        const auto& r = static_cast<const Compresseur&>(*d.recordAt(0));
        QCOMPARE(r.intSoupape(), 4);
        QCOMPARE(r.anCO2Unit(), 7);
    }

    void deleteBlanksTheForm()
    {
        tst::AlertRecorder alerts(0);
        tav::Ready<MaintComp> d;
        d.setRecords({service(S("a")), service(S("b"))});
        d.selectRow(1);
        QCOMPARE(d.form()->text(S("notesField")), S("b"));
        d.deleteService();
        QCOMPARE(d.count(), 1);
        // One record remains, but it does not take over the selection. The form goes back to its
        // blank state instead of keeping the deleted values, as the "-1" shows: a loaded record
        // would give "-".
        QVERIFY(d.selectedRows().isEmpty());
        QCOMPARE(d.form()->text(S("notesField")), QString());
        QCOMPARE(d.form()->text(S("anCOField")), S("-1"));
    }

    // Each row lists just the keys it sets; the others keep the values of a fresh record, so a
    // unit code left out is 0, that is ml/m³. The last column tells the check-mark columns, green,
    // from the rest, black.
    void listCells_data()
    {
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("green");
        const QString check = S("✓");
        for (const char* flag : {"vidange", "cartouche", "charbon", "alumine", "tamis", "depoussierage", "controles"}) {
            QTest::addRow("%s set", flag) << QVariantMap{{S(flag), 1}} << S(flag) << check << true;
            // The colour belongs to the column, not to the mark: an empty cell in these columns
            // still reports green.
            QTest::addRow("%s off", flag) << QVariantMap{{S(flag), 0}} << S(flag) << QString() << true;
        }
        // The switch is read first: at 0 the cell is empty whatever the operation code. When it is
        // on, 1 reads "Replaced" and the other codes tried here, 0 and 2, read "Cleaned".
        QTest::newRow("filter not serviced") << QVariantMap{{"filtreAir", 0}, {"operationFiltre", 1}} << "filtreAir"
                                             << "" << false;
        QTest::newRow("filter replaced") << QVariantMap{{"filtreAir", 1}, {"operationFiltre", 1}} << "filtreAir"
                                         << "Replaced" << false;
        QTest::newRow("filter cleaned") << QVariantMap{{"filtreAir", 1}, {"operationFiltre", 0}} << "filtreAir"
                                        << "Cleaned" << false;
        QTest::newRow("filter, another code") << QVariantMap{{"filtreAir", 1}, {"operationFiltre", 2}} << "filtreAir"
                                              << "Cleaned" << false;
        QTest::newRow("valves untouched") << QVariantMap{{"soupapes", 0}} << "soupapes"
                                          << "" << false;
        QTest::newRow("valves verified") << QVariantMap{{"soupapes", 1}, {"intSoupape", 0}} << "soupapes"
                                         << "Verified" << false;
        // The list gives this text for code 3. The card is tested apart, with code 1 as
        // re-calibration and code 4 leaving the text after its label empty.
        QTest::newRow("valves re-calibrated") << QVariantMap{{"soupapes", 1}, {"intSoupape", 3}} << "soupapes"
                                              << "Re-calibrated" << false;
        QTest::newRow("oil not measured") << QVariantMap{{"anHuile", -1.0f}} << "anHuile"
                                          << "-" << false;
        QTest::newRow("oil") << QVariantMap{{"anHuile", 0.5f}} << "anHuile" << S("0.5 mg/m³") << false;
        // In the list -1 becomes a dash, but this negative value is shown with its unit. The card
        // differs: it leaves out negative analyses.
        QTest::newRow("oil -1.5") << QVariantMap{{"anHuile", -1.5f}} << "anHuile" << S("-1.5 mg/m³") << false;
        QTest::newRow("CO2 in ml") << QVariantMap{{"anCO2", 12.0f}} << "anCO2" << S("12 ml/m³") << false;
        QTest::newRow("CO2 in ppm") << QVariantMap{{"anCO2", 12.0f}, {"anCO2Unit", 1}} << "anCO2"
                                    << "12 ppm" << false;
        // An unknown unit code leaves the bare number with no blank after it, unlike the card,
        // which keeps the blank.
        QTest::newRow("CO2, another unit") << QVariantMap{{"anCO2", 12.0f}, {"anCO2Unit", 7}} << "anCO2"
                                           << "12" << false;
        QTest::newRow("CO in ppm") << QVariantMap{{"anCO", 3.0f}, {"anCOUnit", 1}} << "anCO"
                                   << "3 ppm" << false;
        QTest::newRow("CO follows its own unit")
            << QVariantMap{{"anCO", 3.0f}, {"anCO2Unit", 1}} << "anCO" << S("3 ml/m³") << false;
        QTest::newRow("water") << QVariantMap{{"anH2O", 25.0f}} << "anH2O" << S("25 ml/m³") << false;
        QTest::newRow("water not measured") << QVariantMap{{"anH2O", -1.0f}} << "anH2O"
                                            << "-" << false;
        // The list writes the time as 02:05, the card as "02 h 05 min."; both come from the same
        // stored date.
        QTest::newRow("running time") << QVariantMap{{"temps", localTime(2001, 1, 1, 2, 5)}} << "temps"
                                      << "02:05" << false;
        QTest::newRow("brand") << QVariantMap{{"marque", S("Bauer")}} << "marque"
                               << "Bauer" << false;
        QTest::newRow("no brand") << QVariantMap{} << "marque"
                                  << "" << false;
    }
    void listCells()
    {
        QFETCH(QVariantMap, values);
        QFETCH(QString, column);
        QFETCH(QString, shown);
        QFETCH(bool, green);
        tav::Ready<MaintComp> d;
        auto c = std::make_shared<Compresseur>();
        // Setting a value reports whether the key was accepted, so a misspelt key in the table
        // fails here instead of leaving a default that might happen to match.
        for (auto it = values.begin(); it != values.end(); ++it)
            QVERIFY(c->setValueForKey(it.key(), it.value()));
        d.setRecords({c});
        QCOMPARE(d.cellText(0, column), shown);
        QCOMPARE(d.cellColor(0, column), green ? StyledText::green() : StyledText::black());
    }

    void countLabel()
    {
        tav::Ready<MaintComp> d;
        // Three forms to keep: zero takes the plural with its figure, one is written as a word
        // without a figure, and larger counts use the figure again.
        QCOMPARE(d.countLabelText(), S("0 services"));
        d.setRecords({service(S("a"))});
        QCOMPARE(d.countLabelText(), S("One service"));
        d.setRecords({service(S("a")), service(S("b")), service(S("c"))});
        QCOMPARE(d.countLabelText(), S("3 services"));
    }

    void toolbars()
    {
        tav::Ready<MaintComp> d;
        // Compares the order as well as the content, so an item added in the middle or moved fails
        // here. Save comes first and the three system items last.
        QCOMPARE(d.editToolbarAllowed(),
                 (QStringList{S("saveDocument"), S("addService"), S("insertService"), S("updateService"),
                              S("blankFields"), S("synthese"), tav::toolbarSeparatorItemIdentifier,
                              tav::toolbarCustomizeItemIdentifier, tav::toolbarFlexibleSpaceItemIdentifier}));
        QCOMPARE(d.editToolbarDefault(), d.editToolbarAllowed());
        QCOMPARE(d.listToolbarIdentifier(), S("serviceTableViewWindowToolbar"));
        QCOMPARE(d.editToolbarIdentifier(), S("serviceEditWindowToolbar"));
        QCOMPARE(d.toolbarItem(S("newService"))->image, S("ajouterComp"));
        QCOMPARE(d.toolbarItem(S("updateService"))->image, S("validerComp"));
        // With no cards: Print, Insert, Update, Delete and Synthesis disabled.
        for (const char* id : {"imprimer", "insertService", "updateService", "deleteService", "synthese"})
            QVERIFY2(!d.validateToolbarItem(S(id)), id);
        // These four need no existing card, so they stay available on an empty document; the items
        // above act on cards already there.
        for (const char* id : {"saveDocument", "newService", "addService", "blankFields"})
            QVERIFY2(d.validateToolbarItem(S(id)), id);
    }

    void synthesisCard()
    {
        tav::Ready<MaintComp> d;
        auto first = service(S("first"));
        first->setMarque(S("Bauer"));
        first->setModele(S("Junior II"));
        first->setVidange(1);
        first->setTypeHuile(1);
        first->setCartouche(1);
        // Set to prove that it is absent from the expected text: with the cartridge at 1 the card
        // names the cartridge and omits the stages.
        first->setCharbon(1); // hidden by the cartridge
        first->setSoupapes(1);
        first->setIntSoupape(1);
        first->setAnHuile(0.5f);
        first->setAnCO2(12);
        first->setAnCO2Unit(1);
        // Zero is a result, not a missing measurement, so the CO line must appear. Water stays at
        // -1 and has no line.
        first->setAnCO(0);
        auto second = service(S("second"));
        // Must appear nowhere on the card: the make and model are printed once, from the first
        // record, even when a later one differs.
        second->setMarque(S("Coltri")); // the brand is the first card's
        second->setFiltreAir(1);
        second->setAlumine(1);
        second->setTamis(1);
        second->setAnH2O(25);
        d.setRecords({first, second});
        d.inventaireWindow();
        const StyledText& c = d.synthesisCard();

        // Paragraphs end in \r, not \n. The second service reads "cleaned" because its operation
        // code was left at 0. The edition time is printed in UTC although the test runs in the
        // Tokyo zone, hence the +0000.
        const QString expected = S("Compressor maintenance log") + S("\r\rMake : Bauer\rModel : Junior II")
            + S("\r\r------------------------------\r")
            + S("Service 1\rDate : 02/04/2024\rRunning time : 02 h 05 min.\rTotal running time : 120 h")
            + S("\rOperations :\r   Oil change (mineral oil)\r   Filter cartridge\r   Valves : re-calibration")
            + S("\rAnalyses :\r   Oil : 0.5 mg/m³\r   CO2 : 12 ppm\r   CO : 0 ml/m³") + S("\rRemarks : first")
            + S("\r--------------------\r")
            + S("Service 2\rDate : 02/04/2024\rRunning time : 02 h 05 min.\rTotal running time : 120 h")
            + S("\rOperations :\r   Air filter cleaned\r   Alumina\r   Molecular sieve")
            + S("\rAnalyses :\r   Water : 25 ml/m³") + S("\rRemarks : second") + S("\r--------------------\r")
            + S("\rFile dir : \r\rEdition date : 2026-12-21 08:00:00 +0000");
        QCOMPARE(c.plainText(), expected);

        // Joins all the runs of one colour, so text of other colours between them vanishes. The
        // service number is not here because it is blue, as the blue text below shows.
        QCOMPARE(c.textInColor(StyledText::red()), S("Service Service "));
        QString underlined;
        // Underlining is a property of the run apart from its colour, so it is gathered by hand.
        // The blank after "Service" lies in a run of its own, without the underline.
        for (const StyledText::Run& run : c.runs())
            if (run.underline)
                underlined += run.text;
        QCOMPARE(underlined, S("ServiceService")); // all but the last character
        QCOMPARE(c.textInColor(StyledText::green()),
                 S("Compressor maintenance log\rFile dir : \r\rEdition date : 2026-12-21 08:00:00 +0000"));
        // Units in black, values in blue; the literal ppm whatever the language.
        const QString black = c.textInColor(StyledText::black());
        // With the blue values taken out, a label and its unit meet: "Oil : 0.5 mg/m³" leaves "Oil
        // : mg/m³". The blank after a number is blue, which is why the values read "0.5 12 0 "
        // further down.
        QVERIFY(black.contains(S("\r   Oil : mg/m³\r   CO2 : ppm\r   CO : ml/m³\rRemarks : ")));
        const QString blue = c.textInColor(StyledText::blue());
        QVERIFY(blue.startsWith(S("BauerJunior II1\r02/04/202402 h 05 min.120 h\r   Oil change (mineral oil)")));
        QVERIFY(blue.contains(S("0.5 12 0 first")));
        // An invalid colour selects the runs that were given none, which are the separators. The
        // repetition applies to the shorter rule alone, one after each service.
        QCOMPARE(c.textInColor(QColor()),
                 S("\r\r------------------------------\r") + S("\r--------------------\r").repeated(2));
    }

    // Only the operations done and the analyses measured.
    void onlyWhatWasDone_data()
    {
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QString>("block");
        // The two headings stay even when nothing stands under them. The rows start from a record
        // with all analyses at -1, so this is the block when no key changes it.
        const QString none = S("\rOperations :\rAnalyses :");
        QTest::newRow("nothing done, nothing measured") << QVariantMap{} << none;
        QTest::newRow("oil type without the oil switch") << QVariantMap{{"typeHuile", 1}} << none;
        QTest::newRow("synthetic oil") << QVariantMap{{"vidange", 1}}
                                       << S("\rOperations :\r   Oil change (synthetic oil)\rAnalyses :");
        // The card tests a switch for exactly 1; another non-zero value does not count as done.
        QTest::newRow("a switch at 2 is not done") << QVariantMap{{"vidange", 2}, {"controles", 2}} << none;
        QTest::newRow("stages with the cartridge off")
            << QVariantMap{{"charbon", 1}, {"alumine", 1}, {"tamis", 1}}
            << S("\rOperations :\r   Charcoal\r   Alumina\r   Molecular sieve\rAnalyses :");
        QTest::newRow("the cartridge hides the stages")
            << QVariantMap{{"cartouche", 1}, {"charbon", 1}, {"alumine", 1}, {"tamis", 1}}
            << S("\rOperations :\r   Filter cartridge\rAnalyses :");
        // The cartridge line needs 1 and the stages need the cartridge at 0, so a value of 2
        // satisfies neither and charcoal is dropped too.
        QTest::newRow("a cartridge at 2 shows neither") << QVariantMap{{"cartouche", 2}, {"charbon", 1}} << none;
        QTest::newRow("cleaning and controls") << QVariantMap{{"depoussierage", 1}, {"controles", 1}}
                                               << S("\rOperations :\r   Dust cleaning\r   Controls\rAnalyses :");
        QTest::newRow("valves verified") << QVariantMap{{"soupapes", 1}}
                                         << S("\rOperations :\r   Valves : verification\rAnalyses :");
        // The valve line depends on the switch, its text on the code: a code without a text leaves
        // the label and its blank.
        QTest::newRow("valves, another code")
            << QVariantMap{{"soupapes", 1}, {"intSoupape", 4}} << S("\rOperations :\r   Valves : \rAnalyses :");
        QTest::newRow("an analysis of 0 is shown")
            << QVariantMap{{"anHuile", 0.0f}} << S("\rOperations :\rAnalyses :\r   Oil : 0 mg/m³");
        QTest::newRow("negative analyses left out") << QVariantMap{{"anCO2", -0.5f}, {"anCO", -7.0f}} << none;
        // The unit follows the number and a blank, so an unknown code gives "4 " with the blank
        // kept.
        QTest::newRow("CO in ml, CO2 in another unit") << QVariantMap{{"anCO2", 4.0f}, {"anCO2Unit", 5}, {"anCO", 3.0f}}
                                                       << S("\rOperations :\rAnalyses :\r   CO2 : 4 \r   CO : 3 ml/m³");
    }
    void onlyWhatWasDone()
    {
        QFETCH(QVariantMap, values);
        QFETCH(QString, block);
        tav::Ready<MaintComp> d;
        auto c = service(S("x"));
        for (auto it = values.begin(); it != values.end(); ++it)
            QVERIFY(c->setValueForKey(it.key(), it.value()));
        // The record under test comes second, after one with nothing done, so its block must be
        // filled from its own values and not from the first card, which supplies the make.
        d.setRecords({service(S("before")), c});
        d.fillSynthesisWindow();
        QCOMPARE(blockOf(d.synthesisCard().plainText(), 2), block);
    }

    void nilValuesShowEmpty()
    {
        tav::Ready<MaintComp> d;
        // Built without the helper on purpose: the dates and texts are unset and the analyses are
        // 0, so all four lines appear, with unit code 0 giving ml/m³ for both gases.
        d.setRecords({std::make_shared<Compresseur>()}); // every object nil, analyses 0
        d.fillSynthesisWindow();
        // A missing date or time must give empty text after its label, not a default date.
        // Comparing the start alone leaves the closing rule and the dated footer out of this test.
        QVERIFY(d.synthesisCard().plainText().startsWith(
            S("Compressor maintenance log\r\rMake : \rModel : \r\r------------------------------\r")
            + S("Service 1\rDate : \rRunning time : \rTotal running time : \rOperations :\rAnalyses :")
            + S("\r   Oil : 0 mg/m³\r   CO2 : 0 ml/m³\r   CO : 0 ml/m³\r   Water : 0 ml/m³\rRemarks : \r")));
    }
};

// Starts a QCoreApplication and no graphical one, so the tests run without a display. The class is
// defined in a .cpp file, so the moc output has to be included after it.
QTEST_GUILESS_MAIN(TestMaintComp)
#include "tst_maintcomp.moc"
