// The wreck directory as a user drives it: made from File > New, every page of a card filled
// in the windows (pop-ups, switches, sliders, pick-list combo boxes, a photo file) and added,
// updated, sorted by a header click, deleted, saved and reopened (the photo's bytes unchanged,
// the last wreck shown); a file of class version 0 opened and saved anew; a file short of its
// version's items refused, the user told which file and what it lacks; the synthesis window;
// the list and the card printed to PDF; pictures of the windows for a person to look at.
#include "CompositionRoot.h"
#include "ComboBoxes/PickLists.h"
#include "application/widgets/AppDelegate.h"
#include "application/widgets/ListWindows.h"
#include "application/widgets/MyDocumentController.h"
#include "directories/Epaves.h"
#include "directories/RepEpaves.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/ListComboBox.h"
#include "platform/widgets/Printing.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/Toolbar.h"
#include "support/AlertRecorder.h"
#include "support/OlderFiles.h"
#include "support/TestFiles.h"
#include "support/TestText.h"
#include "support/widgets/Conformance.h"
#include "support/widgets/WindowLookup.h"
#include "support/widgets/WindowPictures.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

using tst::S;

// One directory is carried through the tests in the order they are declared: made, filled with the
// Donator, grown to three wrecks, cut to two, printed and saved. The tests of old and short files
// open documents of their own beside it.
class TestEpavesWindows : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    MyDocumentController* controller = nullptr;
    AppDelegate* delegate = nullptr;
    RepEpaves* doc = nullptr;
    ListWindows* windows = nullptr;
    tst::AlertRecorder alerts{0}; // "Yes" to new pick-list words, "OK" to Delete

    QMainWindow* editWindow() const { return windows->parts().editWindow; }
    tav::TableView* table() const { return windows->parts().table; }
    template <class T> T* control(const char* name) const
    {
        // A null from findChild doesn't say which control was asked for, so the name goes to the
        // log before the caller uses the result.
        T* c = editWindow()->findChild<T*>(S(name));
        if (!c)
            qWarning() << "no control" << name;
        return c;
    }
    void page(int n) { QTest::mouseClick(control<QPushButton>(qPrintable(S("pageButton_%1").arg(n))), Qt::LeftButton); }
    // On failure QVERIFY2 records the outlet's name and returns from this helper alone; the test
    // itself carries on.
    void type(const char* outlet, const QString& text) { QVERIFY2(tst::typeInto(editWindow(), outlet, text), outlet); }
    void choose(const char* popUp, int index)
    {
        auto* combo = control<QComboBox>(popUp);
        // Setting the index from code does not emit activated, which Qt keeps for choices made by
        // the user. The signal is therefore sent by hand, or a handler connected to it would miss
        // the choice.
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    QString cell(int row, const char* column) const { return doc->cellText(row, S(column)); }
    std::shared_ptr<Epaves> wreckAt(int row) const { return std::static_pointer_cast<Epaves>(doc->recordAt(row)); }
    // Page 1 holds the name and page 2 the depth of the bottom, so the pages are brought up in
    // turn. The depth is passed as text because it is typed like a user's entry.
    void addNamed(const QString& name, const QString& bottom)
    {
        windows->listToolbar()->itemAction(S("newWreck"))->trigger();
        page(1);
        type("nomEpaveField", name);
        page(2);
        type("pointBasEpaveField", bottom);
        windows->editToolbar()->itemAction(S("addWreck"))->trigger();
    }
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
        // These words decide which questions are asked later: Liberty ship is not among the types
        // and brings up one, while Torpedo is a known cause and brings up none.
        tableauDesTypesEpaves().setEntries({S("Cargo"), S("Tanker")});
        tableauDesCausesNaufrages().setEntries({S("Torpedo")});
        registerDocumentTypes();
        controller = new MyDocumentController;
        delegate = new AppDelegate(controller);
    }
    void cleanupTestCase()
    {
        // An unsaved document asks on closing; button 1 discards the changes, so the run neither
        // waits nor writes a file.
        tst::AlertRecorder dontSave(1);
        controller->closeAllDocuments();
        delete delegate;
        delete controller;
    }

    void madeFromTheFileMenu()
    {
        QAction* fileNew = delegate->action(S("newEpavesDocumentMenuAction"));
        QVERIFY(fileNew);
        QVERIFY(delegate->action(S("newEntrepriseDocumentMenuAction")));
        fileNew->trigger();
        QCOMPARE(int(controller->documents().size()), 1);
        doc = qobject_cast<RepEpaves*>(controller->documents().first());
        QVERIFY(doc);
        QCOMPARE(doc->fileType(), S("Epaves"));
        windows = doc->findChild<ListWindows*>();
        QVERIFY(windows);
        // The list window's File > New menu offers both directories.
        auto* list = qobject_cast<QMainWindow*>(doc->mainWindow());
        // The menu is looked up through the menu bar, so a window without one must fail here and
        // not in the loop.
        QVERIFY(list && list->menuBar());
        QStringList news;
        for (QAction* a : list->menuBar()->findChild<QMenu*>(S("newDocumentMenu"))->actions())
            news << a->objectName();
        QVERIFY(news.contains(S("newEpavesDocumentMenuAction")));
        QVERIFY(news.contains(S("newEntrepriseDocumentMenuAction")));
    }

    void emptyDirectory()
    {
        QCOMPARE(windows->parts().countLabel->text(), S("0 wrecks"));
        // An empty directory has nothing to print, delete or sum up, while new and add must stay
        // open to the user.
        for (const char* id : {"imprimer", "deleteWreck", "synthese"})
            QVERIFY2(!windows->listToolbar()->isItemEnabled(S(id)), id);
        for (const char* id : {"insertWreck", "updateWreck"})
            QVERIFY2(!windows->editToolbar()->isItemEnabled(S(id)), id);
        QVERIFY(windows->listToolbar()->isItemEnabled(S("newWreck")));
        QVERIFY(windows->editToolbar()->isItemEnabled(S("addWreck")));
        // Five pages, each with its own pair of buttons. With no wreck, all ten must be disabled.
        for (int p = 1; p <= 5; ++p) {
            QVERIFY(!control<QPushButton>(qPrintable(S("prevButton_%1").arg(p)))->isEnabled());
            QVERIFY(!control<QPushButton>(qPrintable(S("nextButton_%1").arg(p)))->isEnabled());
        }
    }

    void fillEveryPageAndAdd()
    {
        windows->listToolbar()->itemAction(S("newWreck"))->trigger();
        QVERIFY(editWindow()->isVisible());
        QCOMPARE(control<QLineEdit>("gpsEpaveField")->text(), S("00°00'00\"N - 000°00'00\"E"));
        // A new wreck has -1 for a length nobody has entered, so 0 remains a value of its own.
        QCOMPARE(control<QLineEdit>("longueurEpaveField")->text(), S("-1"));

        page(1);
        type("nomEpaveField", S("Donator"));
        type("typeEpaveField", S("Liberty ship")); // a new word: "Yes"
        type("immatriculationEpaveField", S("D-12"));
        type("longueurEpaveField", S("45.5"));
        type("largeurEpaveField", S("12"));
        type("jaugeField", S("1200"));
        choose("materiauPopUp", 2);
        // The index chosen is the number stored: 6 here gives propulsion 6 in the record and Steam
        // in the list.
        choose("propulsionPopUp", 6);
        type("typeMachineField", S("Triple expansion"));
        type("puissanceField", S("900 hp"));

        page(2);
        // A dash stands for an unknown depth: it is stored as -1 and shown as a dash again in the
        // list.
        type("pointHautEpaveField", S("-"));
        type("pointBasEpaveField", S("51"));
        type("natureFondField", S("Sand"));
        // The orientation can be set once its switch is on: the slider starts disabled, and a
        // click on the switch enables it.
        QVERIFY(!control<QSlider>("orientationSlider")->isEnabled());
        control<QCheckBox>("orientationSwitch")->click();
        QVERIFY(control<QSlider>("orientationSlider")->isEnabled());
        // The field and the slider must follow each other both ways. 200 typed moves the slider to
        // 200; the slider set to 270 rewrites the text, and 270 is what the record gets.
        type("orientationEpaveField", S("200"));
        QCOMPARE(control<QSlider>("orientationSlider")->value(), 200);
        control<QSlider>("orientationSlider")->setValue(270); // the user drags it
        QCOMPARE(control<QLineEdit>("orientationEpaveField")->text(), S("270"));
        choose("inclinaisonEpavePopUp", 3);

        page(3);
        type("nomsPrecedentsField", S("Ulla"));
        type("nationaliteEpaveField", S("Norway"));
        type("armateurField", S("Olsen"));
        type("dateConstructionEpaveField", S("1931"));
        type("lieuConstructionEpaveField", S("Oslo"));
        // The outlet is the key plus Field and the text is the key in capitals, so destination is
        // typed into destinationField as DESTINATION. A different text in each field tells swapped
        // fields apart.
        for (const char* key : {"ports", "capitaine", "equipage", "chargement", "provenance", "destination"})
            type(qPrintable(S(key) + S("Field")), S(key).toUpper());
        type("dateNaufrageEpaveField", S("13/10/1945"));
        type("causeNaufrageEpaveField", S("Torpedo")); // known: nothing asked
        control<QDateTimeEdit>("miseAJourField")->setDateTime(QDateTime(QDate(2024, 3, 5), QTime(12, 0)));

        page(4);
        type("lieuEpaveField", S("Porquerolles"));
        type("siteEpaveField", S("Donator"));
        type("paysEpaveField", S("France"));
        type("gpsEpaveField", S("43N 6E"));
        choose("gpsSystemPopUp", 1);
        choose("accesPopUp", 3);
        control<QCheckBox>("accesSwitch")->click();
        choose("localisationPopUp", 1);
        control<QSlider>("interetSlider")->setValue(5);
        control<QSlider>("techniciteSlider")->setValue(3);
        QCOMPARE(control<QLabel>("interetSliderInfoField")->text(), S("5"));
        QCOMPARE(control<QLabel>("techniciteSliderInfoField")->text(), S("3"));
        type("relevement_1Field", S("Tower"));
        type("relevement_2Field", S("Cape"));
        type("relevement_3Field", S("Rock"));
        // Set before the switch below marks the wreck as still to visit, which hides this picker.
        // The hidden date is stored all the same, as the record shows further on.
        control<QDateTimeEdit>("dateVisiteField")->setDateTime(QDateTime(QDate(2019, 7, 14), QTime(9, 30)));
        control<QCheckBox>("aVisiterSwitch")->click();
        // isHidden looks at the widget's own state. isVisible would also be false if the page
        // itself were not shown, and prove nothing.
        QVERIFY(control<QDateTimeEdit>("dateVisiteField")->isHidden());

        page(5);
        const QString photo = m_dir.filePath(S("donator.jpg"));
        QVERIFY(tst::writeFile(photo, tst::pictureBytes("JPEG")));
        QVERIFY(control<tav::ImageView>("photoEpaveView")->setImageFromFile(photo));
        QTest::keyClicks(control<QPlainTextEdit>("notesEpaveField"), S("Bow broken off"));

        QCOMPARE(alerts.count(), 1); // the new wreck type
        windows->editToolbar()->itemAction(S("addWreck"))->trigger();
        QCOMPARE(doc->count(), 1);
        // After adding, the edit window is ready for another wreck: no row is selected and the
        // form is empty.
        QVERIFY(table()->selectedRowIndexes().isEmpty());
        QCOMPARE(control<QLineEdit>("nomEpaveField")->text(), QString());
        QVERIFY(tableauDesTypesEpaves().entries().contains(S("Liberty ship")));

        const auto w = wreckAt(0);
        QCOMPARE(w->nom(), S("Donator"));
        QCOMPARE(w->type(), S("Liberty ship"));
        QCOMPARE(w->longueur(), 45.5f);
        QCOMPARE(w->jauge(), 1200);
        QCOMPARE(w->materiau(), 2);
        QCOMPARE(w->propulsion(), 6);
        QCOMPARE(w->pointHaut(), -1.f);
        QCOMPARE(w->pointBas(), 51.f);
        QCOMPARE(w->orientationSwitch(), 1);
        QCOMPARE(w->orientation(), 270);
        QCOMPARE(w->inclinaison(), 3);
        QCOMPARE(w->destination(), S("DESTINATION"));
        QCOMPARE(w->causeNaufrage(), S("Torpedo"));
        QCOMPARE(w->miseAJour().toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(12, 0)));
        QCOMPARE(w->gpsSystem(), 1);
        QCOMPARE(w->acces(), 3);
        QCOMPARE(w->accesBord(), 1);
        QCOMPARE(w->localisation(), 1);
        QCOMPARE(w->interet(), 5);
        QCOMPARE(w->technicite(), 3);
        QCOMPARE(w->relevement3(), S("Rock"));
        QCOMPARE(w->aVisiter(), 1);
        QCOMPARE(w->dateVisite().toDateTime(), QDateTime(QDate(2019, 7, 14), QTime(9, 30)));
        QCOMPARE(w->photo().png(), tst::pictureBytes("JPEG"));
        QCOMPARE(w->notes(), S("Bow broken off"));

        QCOMPARE(cell(0, "pointHaut"), S("-"));
        // Three depths are shown in three ways: -1 as a dash, 51 as 51 m and, in the next test, 0
        // as a bare 0.
        QCOMPARE(cell(0, "pointBas"), S("51 m"));
        QCOMPARE(cell(0, "propulsion"), S("Steam"));
        QCOMPARE(doc->cellColor(0, S("nom")), StyledText::red());
        QCOMPARE(windows->parts().countLabel->text(), S("One wreck"));
    }

    void addUpdateSortDelete()
    {
        // The order of adding is Donator, Togo, Arroyo, which is neither alphabetical order nor
        // its reverse, so a header click has something to change.
        addNamed(S("Togo"), S("60"));
        addNamed(S("Arroyo"), S("0"));
        QCOMPARE(doc->count(), 3);
        QCOMPARE(cell(2, "pointBas"), S("0"));
        QCOMPARE(windows->parts().countLabel->text(), S("3 wrecks"));

        // Update: the second wreck, its country typed.
        table()->selectRowIndex(1);
        QCOMPARE(control<QLineEdit>("nomEpaveField")->text(), S("Togo"));
        page(4);
        type("paysEpaveField", S("Italy"));
        windows->editToolbar()->itemAction(S("updateWreck"))->trigger();
        QCOMPARE(wreckAt(1)->pays(), S("Italy"));

        // A header click: descending first; the selection stays on Togo.
        QHeaderView* header = table()->horizontalHeader();
        const QPoint nameHeader(header->sectionViewportPosition(0) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameHeader);
        QCOMPARE(cell(0, "nom") + cell(1, "nom") + cell(2, "nom"), S("TogoDonatorArroyo"));
        // Togo moves from row 1 to row 0 with the sort. The selection must follow the wreck and
        // not stay on the row number, or an update would change another wreck.
        QCOMPARE(table()->selectedRow(), 0);
        QCOMPARE(control<QLineEdit>("nomEpaveField")->text(), S("Togo"));

        // Previous and next on every page follow the selection.
        QVERIFY(!control<QPushButton>("prevButton_3")->isEnabled());
        // Page 3's button moves from row 0 to row 1, page 5's from there to row 2. At the last row
        // the next button of page 1 is disabled too, so the pages share one selection.
        QTest::mouseClick(control<QPushButton>("nextButton_3"), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>("nomEpaveField")->text(), S("Donator"));
        QVERIFY(control<QPushButton>("prevButton_5")->isEnabled());

        QTest::mouseClick(control<QPushButton>("nextButton_5"), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>("nomEpaveField")->text(), S("Arroyo"));
        QVERIFY(!control<QPushButton>("nextButton_1")->isEnabled());

        // Delete the selected one, answered OK.
        alerts.clear();
        windows->listToolbar()->itemAction(S("deleteWreck"))->trigger();
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(cell(0, "nom") + cell(1, "nom"), S("TogoDonator"));
        QVERIFY(doc->isDocumentEdited());
    }

    void synthesisWindow()
    {
        windows->listToolbar()->itemAction(S("synthese"))->trigger();
        QVERIFY(windows->parts().synthesisWindow->isVisible());
        QCOMPARE(windows->parts().synthesisWindow->objectName(), S("repertoireWindow"));
        const QString text = windows->parts().synthesisText->toPlainText();
        QVERIFY(text.startsWith(S("Wreck directory")));
        QVERIFY(text.contains(S("Name : Togo")));
        QVERIFY(text.contains(S("Country : Italy")));
        QCOMPARE(text.count(S("--------------------")), 3);
        QVERIFY(text.contains(S("Propulsion : Steam")));
    }

    void printToPdf()
    {
        const tst::PrintedPages pages = tst::printListAndCard(*doc, *windows, S("epaves"));
        QVERIFY(pages.list >= 1);
        QVERIFY(pages.card >= 1);
        // Tests that need a selected card after this select it themselves, as look does.
        QVERIFY(table()->selectedRowIndexes().isEmpty());
    }

    void saveAndReopen()
    {
        const QString path = m_dir.filePath(S("wrecks.tavwrecks"));
        QString error;
        QVERIFY2(controller->saveDocumentToFile(doc, path, &error), qPrintable(error));
        QVERIFY(!doc->isDocumentEdited());
        const QString copy = m_dir.filePath(S("copy.tavwrecks"));
        // The saved bytes go to a second path, because the first one belongs to the document that
        // is still open.
        QVERIFY(tst::writeFile(copy, tst::readFile(path)));
        auto* again = qobject_cast<RepEpaves*>(controller->openDocumentWithContentsOfFile(copy, true, &error));
        QVERIFY2(again, qPrintable(error));
        QCOMPARE(tst::firstRecordDifference(*doc, *again), QString());
        // The last wreck is shown, its photo the file's own bytes, decoded when shown.
        QCOMPARE(again->selectedRow(), 1);
        // After the sort and the deletion Togo is row 0 and Donator row 1, and the file keeps that
        // order. The firms' book shows its first card on opening instead.
        QCOMPARE(again->form()->text(S("nomEpaveField")), S("Donator"));
        auto* view = again->findChild<ListWindows*>()->parts().editWindow->findChild<tav::ImageView*>(S("photoEpaveView"));
        // The bytes are compared first, without decoding; then the image is decoded, which proves
        // that they still form a readable picture.
        QCOMPARE(view->image().png(), tst::pictureBytes("JPEG"));
        QVERIFY(!view->decodedImage().isNull());
        QVERIFY(!again->isDocumentEdited());
        tst::AlertRecorder dontSave(1);
        controller->closeDocument(again);
    }

    void aVersionZeroFileOpensAndSavesAnew()
    {
        const auto w = std::make_shared<Epaves>();
        // A whole number of metres, because version 0 holds the length as an integer. It comes
        // back as 33.0 m in the list.
        w->setNom(S("Very old"));
        w->setLongueur(33.f);
        const QByteArray old = tst::recordsAtVersion({w}, 0, [](tav::Archiver& c, const tav::Record& r, const tav::Field& f) {
            if (!(f.is("longueur") || f.is("largeur")))
                return false;
            c.encodeInt(qint32(r.valueOfField(f).toFloat()));
            return true;
        });
        const QString path = m_dir.filePath(S("old.tavwrecks"));
        QVERIFY(tst::writeFile(path, old));
        QString error;
        auto* opened = qobject_cast<RepEpaves*>(controller->openDocumentWithContentsOfFile(path, true, &error));
        QVERIFY2(opened, qPrintable(error));
        QCOMPARE(opened->cellText(0, S("longueur")), S("33.0 m"));
        QVERIFY(opened->form()->text(S("typeMachineField")).isEmpty());
        // Never dated: the update picker shows no date, and the card keeps none when stored.
        auto* edit = opened->findChild<ListWindows*>()->parts().editWindow;
        QCOMPARE(edit->findChild<QDateTimeEdit*>(S("miseAJourField"))->text(), S("--/--/----"));
        // The type helper writes to the shared directory's window; this wreck sits in another one,
        // so typeInto gets that window directly.
        tst::typeInto(edit, "siteEpaveField", S("Riou"));
        opened->updateWreck();
        // Storing the card must not turn the empty picker into a date, whether today or the
        // picker's own minimum.
        QVERIFY(std::static_pointer_cast<Epaves>(opened->recordAt(0))->miseAJour().isNull());
        QCOMPARE(opened->recordAt(0)->valueForKey(S("site")).toString(), S("Riou"));
        QVERIFY2(controller->saveDocumentToFile(opened, path, &error), qPrintable(error));
        // The save goes over the old file, and the version read from disk moves from 0 to 5.
        QCOMPARE(tst::storedClassVersion(tst::readFile(path), Epaves::staticClassInfo()), 5);
        controller->closeDocument(opened);
    }

    void aShortFileRefusedNamingItAndWhatIsMissing()
    {
        const auto w = std::make_shared<Epaves>();
        w->setNom(S("Short"));
        const QByteArray shortFile = tst::olderFile("Epaves", 5, {[w](tav::Archiver& c) {
                                                        // The fields up to version 4 give 35 items under an
                                                        // announced version 5, which needs 47.
                                                        for (const tav::Field& f : w->fieldTable().fields())
                                                            if (f.since <= 4)
                                                                w->encodeField(c, f);
                                                    }});
        const QString path = m_dir.filePath(S("short.tavwrecks"));
        QVERIFY(tst::writeFile(path, shortFile));
        // Counted before the attempt, so the check holds however many documents the earlier tests
        // left open.
        const int open = int(controller->documents().size());
        tst::AlertRecorder told(0);
        // With no string to receive the error, the message has to reach the user as an alert,
        // which told records.
        QVERIFY(!controller->openDocumentWithContentsOfFile(path, true, nullptr));
        QCOMPARE(int(controller->documents().size()), open);
        QCOMPARE(told.count(), 1);
        const QString shown = told.texts().first();
        QVERIFY2(shown.contains(S("short.tavwrecks")), qPrintable(shown));
        QVERIFY2(shown.contains(S("ends after 35 items, without its field typeMachine")), qPrintable(shown));
        QCOMPARE(doc->count(), 2); // the open directory as it was
    }

    void look()
    {
        // Printing left no row selected, so one is chosen to fill the card in the picture.
        table()->selectRowIndex(0);
        QVERIFY(tst::saveWindowPictures(*doc, *windows, S("epaves")));
    }
};

// QTEST_MAIN creates the QApplication for the windows, pop-ups and image view used here.
QTEST_MAIN(TestEpavesWindows)
#include "tst_epaveswindows.moc"
