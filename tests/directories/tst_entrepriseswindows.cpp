// The firm address book as a user drives it: made from File > New, every page of a card filled
// in the windows (the activity pick list, the rating slider and its echo, the opening hours)
// and added, updated, sorted by a header click, deleted, saved and reopened; a file of class
// version 1 (postal code as a number) opened and saved anew; the update dates coloured by age;
// the synthesis window; the list and the card printed to PDF; pictures of the windows.
#include "CompositionRoot.h"
#include "ComboBoxes/PickLists.h"
#include "application/widgets/AppDelegate.h"
#include "application/widgets/ListWindows.h"
#include "application/widgets/MyDocumentController.h"
#include "directories/AdressesEts.h"
#include "directories/Entreprises.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Clock.h"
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
#include <QDateTimeEdit>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

using tst::S;

// The slots run in the order they are declared and share one open document: madeFromTheFileMenu
// sets doc and windows, and later tests build on the cards left by earlier ones. A test moved or
// run alone would find other cards, or none.
class TestEntreprisesWindows : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // The controller and the delegate are created in initTestCase and deleted in cleanupTestCase.
    // The doc and windows pointers are borrowed and stop being valid when the documents are
    // closed.
    MyDocumentController* controller = nullptr;
    AppDelegate* delegate = nullptr;
    AdressesEts* doc = nullptr;
    ListWindows* windows = nullptr;
    // Answers the windows' questions with button 0 and counts them, so a test can prove how often
    // the user was asked.
    tst::AlertRecorder alerts{0};

    QMainWindow* editWindow() const { return windows->parts().editWindow; }
    tav::TableView* table() const { return windows->parts().table; }
    template <class T> T* control(const char* name) const { return editWindow()->findChild<T*>(S(name)); }
    void page(int n) { QTest::mouseClick(control<QPushButton>(qPrintable(S("pageButton_%1").arg(n))), Qt::LeftButton); }
    // A failed QVERIFY2 leaves this helper, not the test that called it: the failure is recorded
    // and the test goes on.
    void type(const char* outlet, const QString& text) { QVERIFY2(tst::typeInto(editWindow(), outlet, text), outlet); }
    QString names() const
    {
        QStringList out;
        for (int i = 0; i < doc->count(); ++i)
            out << doc->cellText(i, S("entreprise"));
        return out.join(u' ');
    }
    // Fields not set here keep what a new card offers, such as today's date, which the colour
    // check in addUpdateSortDelete relies on.
    void addNamed(const QString& name, int rating)
    {
        windows->listToolbar()->itemAction(S("newFirm"))->trigger();
        page(1);
        type("nomField", name);
        control<QSlider>("cotationSlider")->setValue(rating);
        windows->editToolbar()->itemAction(S("addFirm"))->trigger();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
        // Two activities are known from the start; the pick list must offer exactly two until a
        // new word is typed.
        tav::UserDefaults::standard().setObject(S("activite"), QStringList{S("Shop"), S("Compressors")});
        // A fixed present keeps the age colours the same on whatever day the tests run.
        tav::setNowForTesting(QDateTime(QDate(2026, 12, 21), QTime(8, 0), Qt::UTC));
        registerDocumentTypes();
        controller = new MyDocumentController;
        delegate = new AppDelegate(controller);
    }
    void cleanupTestCase()
    {
        // Should a document still hold changes, this answers its closing question with button 1,
        // so nothing is saved and the run does not wait.
        tst::AlertRecorder dontSave(1);
        controller->closeAllDocuments();
        delete delegate;
        delete controller;
        tav::setNowForTesting(QDateTime());
    }

    void madeFromTheFileMenu()
    {
        QAction* fileNew = delegate->action(S("newEntrepriseDocumentMenuAction"));
        QVERIFY(fileNew);
        fileNew->trigger();
        doc = qobject_cast<AdressesEts*>(controller->documents().last());
        QVERIFY(doc);
        QCOMPARE(doc->fileType(), S("Entreprises"));
        windows = doc->findChild<ListWindows*>();
        QVERIFY(windows);
        QCOMPARE(windows->parts().listWindow->objectName(), S("firmsTableViewWindow"));
        QCOMPARE(windows->parts().countLabel->text(), S("0 cards"));
        for (const char* id : {"imprimer", "deleteFirm", "synthese"})
            QVERIFY2(!windows->listToolbar()->isItemEnabled(S(id)), id);
        for (const char* id : {"insertFirm", "updateFirm"})
            QVERIFY2(!windows->editToolbar()->isItemEnabled(S(id)), id);
        QVERIFY(!control<QPushButton>("prevButton_2")->isEnabled());
        QVERIFY(!control<QPushButton>("nextButton_3")->isEnabled());
    }

    void fillEveryPageAndAdd()
    {
        windows->listToolbar()->itemAction(S("newFirm"))->trigger();
        // The slider at 0 is echoed as a question mark: not rated yet. The list shows the same 0
        // as a dash.
        QCOMPARE(control<QLabel>("cotationSliderInfoField")->text(), S("?"));
        QCOMPARE(control<QLineEdit>("horaireDimanche_2Field")->text(), S("Closed"));
        QCOMPARE(control<QLineEdit>("horaireJeudi_3Field")->text(), S("-"));
        page(1);
        type("nomField", S("Aqualung"));
        type("adresseField", S("1 quai Rambaud"));
        // Typed with a leading zero, which the record must keep; a postal code held as a number
        // would show 6000.
        type("codePostalField", S("06000"));
        type("villeField", S("Nice"));
        type("paysField", S("France"));
        type("telephoneField", S("04 93 00 00 00"));
        type("faxField", S("04 93 00 00 01"));
        type("emailField", S("shop@aqualung.example"));
        type("urlField", S("www.aqualung.example"));
        auto* activity = control<tav::ListComboBox>("activiteField");
        QCOMPARE(activity->count(), 2);
        type("activiteField", S("Regulators")); // a new word: "Yes"
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(activity->count(), 3);
        control<QSlider>("cotationSlider")->setValue(4);
        QCOMPARE(control<QLabel>("cotationSliderInfoField")->text(), S("4"));
        // March of one year to December of the next is 9 + 12 = 21 months at the fixed clock, old
        // enough for the orange checked below.
        control<QDateTimeEdit>("miseAJourField")->setDateTime(QDateTime(QDate(2025, 3, 5), QTime(12, 0)));
        page(2);
        type("horaireLundi_1Field", S("9h"));
        type("horaireLundi_2Field", S("12h"));
        type("horaireLundi_3Field", S("14h"));
        type("horaireLundi_4Field", S("19h"));
        page(3);
        QTest::keyClicks(control<QPlainTextEdit>("remarquesField"), S("Ask for Jo"));
        windows->editToolbar()->itemAction(S("addFirm"))->trigger();

        QCOMPARE(doc->count(), 1);
        const auto f = std::static_pointer_cast<Entreprises>(doc->recordAt(0));
        QCOMPARE(f->entreprise(), S("Aqualung"));
        QCOMPARE(f->codePostal(), S("06000"));
        QCOMPARE(f->email(), S("shop@aqualung.example"));
        QCOMPARE(f->activite(), S("Regulators"));
        QCOMPARE(f->cotation(), 4);
        QCOMPARE(f->horaireLundi_4(), S("19h"));
        // The Sunday fields were not typed into: the texts a new card offers are stored like typed
        // ones.
        QCOMPARE(f->horaireDimanche_1(), S("Closed"));
        QCOMPARE(f->remarques(), S("Ask for Jo"));
        // One star for each point of the rating, so 4 gives four; a rating of 0 gives a dash, as
        // the next test shows.
        QCOMPARE(doc->cellText(0, S("cotation")), S("****"));
        QCOMPARE(doc->cellColor(0, S("cotation")), StyledText::brown());
        QCOMPARE(doc->cellColor(0, S("miseAJour")), StyledText::orange()); // 21 months old
        QCOMPARE(windows->parts().countLabel->text(), S("One card"));
        QVERIFY(tableauDesActivites().entries().contains(S("Regulators")));
        // Two words at the start plus the one accepted. The list in memory and the stored defaults
        // must both have it.
        QCOMPARE(tav::UserDefaults::standard().stringArrayForKey(S("activite")).size(), 3);
    }

    void addUpdateSortDelete()
    {
        addNamed(S("Bleu Marine"), 0);
        addNamed(S("Compresseurs du Sud"), 2);
        QCOMPARE(names(), S("Aqualung Bleu Marine Compresseurs du Sud"));
        QCOMPARE(doc->cellText(1, S("cotation")), S("-"));
        QCOMPARE(doc->cellColor(1, S("cotation")), StyledText::black());
        QCOMPARE(doc->cellColor(1, S("miseAJour")), StyledText::black()); // today

        table()->selectRowIndex(1);
        QCOMPARE(control<QLineEdit>("nomField")->text(), S("Bleu Marine"));
        QCOMPARE(control<QLabel>("cotationSliderInfoField")->text(), S("?"));
        page(1);
        type("villeField", S("Sete"));
        windows->editToolbar()->itemAction(S("updateFirm"))->trigger();
        QCOMPARE(doc->recordAt(1)->valueForKey(S("ville")).toString(), S("Sete"));

        QHeaderView* header = table()->horizontalHeader();
        // Five pixels into the first column and half way down, so the click lands on the name
        // section and not on a border between columns. The position is in viewport coordinates,
        // which is why the viewport gets the click.
        const QPoint nameHeader(header->sectionViewportPosition(0) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameHeader);
        // The first click sorts downwards, the second upwards. Bleu Marine is in the middle both
        // ways, so its row stays 1.
        QCOMPARE(names(), S("Compresseurs du Sud Bleu Marine Aqualung"));
        QCOMPARE(table()->selectedRow(), 1);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameHeader);
        QCOMPARE(names(), S("Aqualung Bleu Marine Compresseurs du Sud"));

        // From row 1 the next card is row 2, Compresseurs du Sud, which is then the one deleted.
        QTest::mouseClick(control<QPushButton>("nextButton_2"), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>("nomField")->text(), S("Compresseurs du Sud"));
        // Clears the earlier questions so that the count of 1 below is the delete question alone.
        alerts.clear();
        windows->listToolbar()->itemAction(S("deleteFirm"))->trigger();
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(names(), S("Aqualung Bleu Marine"));
        QVERIFY(doc->isDocumentEdited());
    }

    void synthesisWindow()
    {
        windows->listToolbar()->itemAction(S("synthese"))->trigger();
        QVERIFY(windows->parts().synthesisWindow->isVisible());
        const QString text = windows->parts().synthesisText->toPlainText();
        QVERIFY(text.startsWith(S("Firm address book")));
        QVERIFY(text.contains(S("Monday : 9h - 12h / 14h - 19h")));
        QVERIFY(text.contains(S("Sunday : Closed - Closed / Closed - Closed")));
        // Two cards are left, with one line each. QString::count also counts overlapping matches,
        // so a line with more dashes would raise the total.
        QCOMPARE(text.count(S("------------------------------")), 2);
    }

    void printToPdf()
    {
        const tst::PrintedPages pages = tst::printListAndCard(*doc, *windows, S("entreprises"));
        QVERIFY(pages.list >= 1);
        QVERIFY(pages.card >= 1);
    }

    void saveAndReopen()
    {
        const QString path = m_dir.filePath(S("firms.tavfirms"));
        QString error;
        QVERIFY2(controller->saveDocumentToFile(doc, path, &error), qPrintable(error));
        // The first document is still open on its own file, so a copy of the bytes is opened
        // beside it and the two can be compared card by card.
        const QString copy = m_dir.filePath(S("copy.tavfirms"));
        QVERIFY(tst::writeFile(copy, tst::readFile(path)));
        auto* again = qobject_cast<AdressesEts*>(controller->openDocumentWithContentsOfFile(copy, true, &error));
        QVERIFY2(again, qPrintable(error));
        // An empty string means that no difference was found.
        QCOMPARE(tst::firstRecordDifference(*doc, *again), QString());
        QCOMPARE(again->selectedRow(), 0); // the first card shown
        QCOMPARE(again->form()->text(S("nomField")), S("Aqualung"));
        QCOMPARE(again->form()->text(S("cotationSliderInfoField")), S("4"));
        // Filling the form from the file must not count as a change by the user, or closing would
        // ask to save.
        QVERIFY(!again->isDocumentEdited());
        controller->closeDocument(again);
    }

    void aVersionOneFileOpensAndSavesAnew()
    {
        const auto f = std::make_shared<Entreprises>();
        f->setEntreprise(S("Old firm"));
        const QByteArray old = tst::recordsAtVersion({f}, 1, [](tav::Archiver& c, const tav::Record&, const tav::Field& field) {
            if (!field.is("codePostal"))
                return false;
            c.encodeInt(13001);
            return true;
        });
        const QString path = m_dir.filePath(S("old.tavfirms"));
        QVERIFY(tst::writeFile(path, old));
        QString error;
        auto* opened = qobject_cast<AdressesEts*>(controller->openDocumentWithContentsOfFile(path, true, &error));
        QVERIFY2(opened, qPrintable(error));
        QCOMPARE(opened->form()->text(S("codePostalField")), S("13001"));
        // Version 1 holds no rating, so the card reads as 0 and shows the dash.
        QCOMPARE(opened->cellText(0, S("cotation")), S("-"));
        QVERIFY2(controller->saveDocumentToFile(opened, path, &error), qPrintable(error));
        // Reads the class version back from the disk: saving over the old file moves it from
        // version 1 to 3.
        QCOMPARE(tst::storedClassVersion(tst::readFile(path), Entreprises::staticClassInfo()), 3);
        controller->closeDocument(opened);
    }

    void look()
    {
        // A selected row fills the edit window, so its picture shows a card.
        table()->selectRowIndex(0);
        QVERIFY(tst::saveWindowPictures(*doc, *windows, S("entreprises")));
    }
};

// These tests open widgets, so they need the QApplication that QTEST_MAIN creates.
QTEST_MAIN(TestEntreprisesWindows)
#include "tst_entrepriseswindows.moc"
