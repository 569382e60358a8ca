/*
 * Works the logbook's windows as a user does, with clicks, keys, focus moves and toolbar actions
 * on widgets found by their object names, and compares what the widgets show with what the
 * document holds. Each test has a document of its own: init makes it with its windows and looks up
 * the edit and list windows, and cleanup destroys it. Qt sends textEdited and activated for a
 * user's input but not for setText or setCurrentIndex, so tests that use those calls emit the
 * signal themselves where the input has to count as the user's.
 */
#include "ComboBoxes/PickLists.h"
#include "logbook/Carnet.h"
#include "logbook/DiveForm.h"
#include "logbook/widgets/CarnetWindows.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/widgets/DesktopServices.h"
#include "platform/documents/Windows.h"
#include "platform/widgets/TableView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStackedWidget>
#include "platform/text/Format.h"
#include "platform/text/Strings.h"
#include "support/AlertRecorder.h"
#include "support/TestText.h"
#include "support/widgets/WindowLookup.h"

#include <QtTest>

using tst::S;

class TestCarnetWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<Carnet> m_doc;
    // Both windows are looked up anew in init for the current m_doc and are not deleted here.
    // Neither pointer may be used once cleanup has dropped the document.
    QMainWindow* m_edit = nullptr;
    QMainWindow* m_list = nullptr;

    template <class T> T* edit(const char* name) { return tst::control<T>(m_edit, name); }
    QAction* action(QWidget* window, const char* id) { return tst::actionNamed(window, S(id)); }

private slots:
    void initTestCase()
    {
        // Runs once, ahead of the first init, so the presenter is in place before any document has
        // windows. Alerts are answered with 0 from here on, as no user is there to close them.
        tav::installWindowPresenter();
        tst::answerAlerts(0);
    }
    void init()
    {
        // The defaults are replaced before the document is made, because a new logbook already
        // reads and stores its column settings there.
        tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
        m_doc = std::make_unique<tav::Ready<Carnet>>();
        QVERIFY(makeCarnetWindows(m_doc.get()));
        m_edit = tst::documentWindow<QMainWindow>(*m_doc, S("editWindow"));
        m_list = tst::documentWindow<QMainWindow>(*m_doc, S("_tableViewWindow"));
        QVERIFY(m_edit && m_list);
        m_list->show();
    }
    void cleanup() { m_doc.reset(); }

    void everyControlHasItsOutlet()
    {
        // The missing names are gathered first, so that one failing run lists them all.
        QStringList missing;
        for (const auto& c : DiveForm::controls()) {
            const QString outlet = c.outlet;
            if (outlet == QLatin1String("profilLocationField") || outlet == QLatin1String("consoField"))
                continue; // the profile window's and the consumption sheet's
            if (!m_edit->findChild<QWidget*>(outlet))
                missing << outlet;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u' ')));
        for (int n = 1; n <= 6; ++n)
            QVERIFY(m_edit->findChild<QWidget*>(QStringLiteral("view_%1").arg(n)));
    }

    void formStatesShowAtOnce()
    {
        // A new logbook: no deco level in use, open circuit.
        QVERIFY(!edit<QPushButton>("ponyBtn")->isEnabled());
        QVERIFY(!edit<QPushButton>("bailoutBtn")->isEnabled());
        QVERIFY(!edit<QPushButton>("prevButton_1")->isEnabled());
        auto* level1 = edit<QCheckBox>("deco_Level_1_Switch");
        // A real click, with no refresh called afterwards: using the first deco level has to
        // enable the pony button by itself.
        QTest::mouseClick(level1, Qt::LeftButton);
        QVERIFY(edit<QPushButton>("ponyBtn")->isEnabled());
    }

    void addThroughTheWindows()
    {
        QAction* newDive = action(m_list, "newDive");
        QVERIFY(newDive);
        newDive->trigger();
        QVERIFY(m_edit->isVisible());
        auto* number = edit<QLineEdit>("plongeeNoField");
        QCOMPARE(number->text(), S("1"));
        auto* place = edit<QComboBox>("lieuField");
        // Sets the text without key events. The place still has to reach the record when the dive
        // is added.
        place->setEditText(S("Cassis"));
        auto* depth = edit<QLineEdit>("profondeurField");
        QTest::keyClicks(depth, S("-3"));
        QAction* add = action(m_edit, "addDiveToList");
        QVERIFY(add);
        add->trigger();
        QCOMPARE(m_doc->count(), 1);
        QCOMPARE(m_doc->diveAt(0)->lieu(), S("Cassis"));
        // The keys were "-3", yet the stored depth is 0: no negative depth gets into the record.
        QCOMPARE(m_doc->diveAt(0)->profondeur(), 0.f);
        QCOMPARE(number->text(), S("2"));
        QCOMPARE(edit<QLineEdit>("coeffField")->text(), S("-"));
        auto* table = m_list->findChild<tav::TableView*>(S("_plongeesTableView"));
        QCOMPARE(table->model()->rowCount(), 1);
        QCOMPARE(m_list->findChild<QLabel*>(S("stateField"))->text(),
                 tav::localizedString(S("One dive"), S("Carnet")));
    }

    void pickListComboOffersNewWord()
    {
        tst::AlertRecorder alerts;
        m_doc->newDive();
        tav::bringWindowToFront(m_edit);
        auto* site = edit<QComboBox>("siteField");
        // Focus goes in and out with nothing typed first, since leaving a list field must not
        // raise the question by itself. It takes a typed word and Return to ask, once, and the
        // accepted word then shows among the items.
        site->setFocus();
        edit<QComboBox>("lieuField")->setFocus(); // passing through asks nothing
        QVERIFY(alerts.asked.isEmpty());
        site->setFocus();
        QTest::keyClicks(site, S("Planier"));
        QTest::keyClick(site, Qt::Key_Return);
        QCOMPARE(alerts.count(), 1);
        QVERIFY(site->findText(S("Planier")) >= 0);
    }

    void pickListGrownElsewhereShowsOnFocus()
    {
        // Another logbook, or the pick-list editor, added a place since the window was made.
        pickListForKey(S("lieux"))->addEntry(S("Porquerolles"));
        auto* place = edit<QComboBox>("lieuField");
        // The items were filled when init made the window, so the new place is not there before
        // the field gets the focus.
        QCOMPARE(place->findText(S("Porquerolles")), -1);
        tav::bringWindowToFront(m_edit);
        QVERIFY(QTest::qWaitForWindowActive(m_edit));
        place->setFocus();
        QVERIFY(place->findText(S("Porquerolles")) >= 0);
        // Refilling the items changes the combo box from code, which must not count as an edit by
        // the user. Otherwise browsing on would store the form.
        QVERIFY(!m_doc->isFormEdited());
    }

    void browseAndEdit()
    {
        for (int n : {1, 2, 3}) {
            m_doc->newDive();
            m_doc->diveForm()->setInt(S("plongeeNoField"), n);
            m_doc->addDive();
        }
        auto* table = m_list->findChild<tav::TableView*>(S("_plongeesTableView"));
        // The selection travels from the table to the document and from there to the form and its
        // buttons. Row 0 has nothing before it, so only the way forward is open.
        table->selectRowIndex(0);
        QCOMPARE(m_doc->selectedRow(), 0);
        QCOMPARE(edit<QLineEdit>("plongeeNoField")->text(), S("1"));
        QVERIFY(!edit<QPushButton>("prevButton_1")->isEnabled());
        QVERIFY(edit<QPushButton>("nextButton_1")->isEnabled());
        auto* site = edit<QComboBox>("siteField");
        site->setFocus();
        QTest::keyClicks(site, S("Riou"));
        // The click has to store the typed site in row 0 before row 1 is shown. The other order
        // would lose it or write it to dive 2.
        QTest::mouseClick(edit<QPushButton>("nextButton_2"), Qt::LeftButton);
        QCOMPARE(m_doc->selectedRow(), 1);
        QCOMPARE(m_doc->diveAt(0)->site(), S("Riou"));
        QCOMPARE(edit<QLineEdit>("plongeeNoField")->text(), S("2"));
        QCOMPARE(m_edit->windowTitle(), tav::format(tav::localizedString(S("Dive number title"), S("Carnet")), 2));
    }

    void pagesAndGas()
    {
        auto* pages = m_edit->findChild<QStackedWidget*>(S("pages"));
        m_doc->newDive();
        QTest::mouseClick(edit<QPushButton>("goView_4"), Qt::LeftButton);
        // The buttons count from 1 and the stack from 0, so goView_4 shows index 3.
        QCOMPARE(pages->currentIndex(), 3);
        auto* gas = edit<QComboBox>("gazPopUp");
        gas->setCurrentIndex(3); // heliox, as a user choice
        emit gas->activated(3);
        auto* o2 = edit<QLineEdit>("o2MixField");
        o2->setText(S("20"));
        emit o2->textEdited(S("20"));
        // Heliox has no nitrogen, so helium takes all that oxygen leaves: 100 - 20 = 80, with
        // nitrogen at 0.
        QTest::mouseClick(edit<QPushButton>("razHelioxButton"), Qt::LeftButton);
        QCOMPARE(edit<QLineEdit>("heMixField")->text(), S("80"));
        QCOMPARE(edit<QLineEdit>("n2MixField")->text(), S("0"));
        QTest::mouseClick(edit<QPushButton>("goView_2"), Qt::LeftButton);
        QCOMPARE(pages->currentIndex(), 1);
    }

    void gasPageFollowsTheTyping()
    {
        m_doc->newDive();
        tav::bringWindowToFront(m_edit);
        QVERIFY(QTest::qWaitForWindowActive(m_edit)); // focus moves only in the active window
        QTest::mouseClick(edit<QPushButton>("goView_4"), Qt::LeftButton);
        auto* gas = edit<QComboBox>("gazPopUp");
        gas->setCurrentIndex(1); // nitrox, as a user choice
        emit gas->activated(1);
        auto* info = edit<QLabel>("gazInfoField");
        auto* used = edit<QLabel>("deltaPressureField");
        QCOMPARE(info->text(), S("Nitrox 21"));
        // Typed, then left: O2 32 %; start 200 bar, end 50 bar.
        const auto type = [this](const char* outlet, const char* text) {
            auto* field = edit<QLineEdit>(outlet);
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, S(text));
        };
        type("o2MixField", "32");
        QCOMPARE(info->text(), S("Nitrox 21")); // not at every key
        type("departField", "200");
        // Moving on to departField has ended the oxygen entry, so the name follows and nitrogen
        // becomes 100 - 32 = 68.
        QCOMPARE(info->text(), S("Nitrox 32"));
        QCOMPARE(edit<QLineEdit>("n2MixField")->text(), S("68"));
        type("finField", "50");
        // Return ends the edit without leaving the field; the pressure used is then 200 - 50 =
        // 150.
        QTest::keyClick(edit<QLineEdit>("finField"), Qt::Key_Return);
        QCOMPARE(used->text(), tav::format(tav::localizedString(S("Delta pressure"), S("Carnet")), 150));
        // A tank volume typed into its combo box: the gauge of the consumption follows.
        auto* volume = edit<QComboBox>("volumeBlocField");
        volume->setFocus();
        volume->lineEdit()->selectAll();
        QTest::keyClicks(volume, S("12"));
        edit<QLineEdit>("o2MixField")->setFocus();
        // The gas available is the volume times the starting pressure: 12 x 200 = 2400. The end
        // pressure of 50 plays no part in it.
        QCOMPARE(m_doc->refreshFigures().consumption.volumeDisponible, 2400);
        // A pony's volume and pressures fill its gauge.
        QTest::mouseClick(edit<QPushButton>("goView_5"), Qt::LeftButton);
        type("pony_1_VolumeField", "3");
        type("pony_1_DepartField", "200");
        type("pony_1_FinField", "120");
        edit<QLineEdit>("pony_1_VolumeField")->setFocus();
        // The pony's gauge has to mention its full content, 3 x 200 = 600, and not just the 3 x 80
        // = 240 that were used.
        QVERIFY2(edit<QLabel>("consoPony_1Field")->text().contains(S("600")), qPrintable(edit<QLabel>("consoPony_1Field")->text()));
        // Leaving a field without typing in it refreshes nothing.
        int refreshes = 0;
        connect(m_doc.get(), &ListDocument::refreshed, this, [&refreshes] { ++refreshes; });
        edit<QLineEdit>("pony_1_DepartField")->setFocus();
        edit<QLineEdit>("pony_1_FinField")->setFocus();
        QCOMPARE(refreshes, 0);
    }

    void consumptionSheet()
    {
        m_doc->newDive();
        // The first pair spells out its type so that the plain braces after it can take the same
        // one.
        for (auto [o, v] : {std::pair{"departField", "200"}, {"finField", "50"}, {"tempsField", "50"}}) {
            auto* f = edit<QLineEdit>(o);
            f->setText(S(v));
            emit f->textEdited(S(v));
        }
        edit<QComboBox>("volumeBlocField")->setEditText(S("12"));
        // The click has to return with the sheet still open. A sheet run with its own event loop
        // would hold the test here until somebody closed it.
        QTest::mouseClick(edit<QPushButton>("consoButton"), Qt::LeftButton);
        auto* sheet = m_edit->findChild<QDialog*>(S("consoSheet"));
        QVERIFY(sheet && sheet->isVisible());
        auto* text = sheet->findChild<QLabel*>(S("consoField"));
        // The gas used is the volume times the pressure drop: 12 x (200 - 50) = 1800.
        QVERIFY(text->text().contains(S("1800")));
        QTest::mouseClick(sheet->findChild<QPushButton*>(S("endConsoSheetButton")), Qt::LeftButton);
        QVERIFY(!sheet->isVisible());
    }

    void renumberingWindow()
    {
        for (int n : {5, 6}) {
            m_doc->newDive();
            m_doc->diveForm()->setInt(S("plongeeNoField"), n);
            m_doc->addDive();
        }
        m_doc->sendRenumDivesReceptor();
        QWidget* renum = tst::documentWindow(*m_doc, S("renumDivesWindow"));
        QVERIFY(renum && renum->isVisible());
        auto* start = renum->findChild<QLineEdit*>(S("renumNumberField"));
        start->setText(S("20"));
        // Rows are numbered upwards from the start number, so 5 and 6 become 20 and 21, and the
        // window closes itself.
        QTest::mouseClick(renum->findChild<QPushButton*>(S("renumOkButton")), Qt::LeftButton);
        QCOMPARE(m_doc->diveAt(0)->noPlongee(), 20);
        QCOMPARE(m_doc->diveAt(1)->noPlongee(), 21);
        QVERIFY(!renum->isVisible());
    }
};

// Starts a full QApplication, which the widgets need. Two of the tests also wait for the edit
// window to become active, so the platform has to be able to activate one.
QTEST_MAIN(TestCarnetWindows)
#include "tst_carnetwindows.moc"
