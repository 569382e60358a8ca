// The address book's windows as a user drives them: typing a card and adding it from the edit
// toolbar, header clicks, previous/next, page switches that keep the window's top-left corner,
// the synthesis window, printing the list and the card to PDF.
#include "application/widgets/ListWindows.h"
#include "directories/AdressesStruct.h"
#include "directories/Structures.h"
#include "directories/widgets/StructuresWindows.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/DocumentTypes.h"
#include "platform/widgets/DocumentController.h"
#include "platform/widgets/Printing.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/Toolbar.h"
#include "platform/documents/Windows.h"
#include "support/AlertRecorder.h"
#include "support/widgets/PdfPrints.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

// Drives one address book through its real windows: initTestCase opens an untitled document and
// finds its ListWindows, then the tests act on toolbars, buttons and keys and compare the table,
// the edit fields and the document. Qt Test runs the slots in the order they are declared, and
// they share that one book, so a test starts from the cards, sort order, selection and page left
// by the one before. The cards come from typeAndAdd, and keysOfTheList removes one near the end;
// moving or inserting a test changes what later ones find.
class TestStructuresWindows : public QObject {
    Q_OBJECT
    tav::DocumentController* controller = nullptr;
    AdressesStruct* doc = nullptr;
    ListWindows* windows = nullptr;

    QMainWindow* editWindow() const { return windows->parts().editWindow; }
    tav::TableView* table() const { return windows->parts().table; }
    // Selecting the old text first makes the key events replace it; an empty text sends no keys
    // and leaves the field as it was. QVERIFY returns from this helper only, so after a failed
    // lookup the calling test goes on, with the failure recorded.
    void type(const char* outlet, const QString& text)
    {
        auto* line = editWindow()->findChild<QLineEdit*>(outlet);
        QVERIFY(line);
        line->selectAll();
        QTest::keyClicks(line, text);
    }
    void addCard(const QString& name, const QString& town)
    {
        windows->listToolbar()->itemAction("newStructure")->trigger();
        type("nomField", name);
        type("villeField", town);
        windows->editToolbar()->itemAction("addStructure")->trigger();
    }

private slots:
    void initTestCase()
    {
        tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
        // The second function makes the windows for each new document; they hang under the
        // document as children, which is how findChild reaches ListWindows below.
        tav::DocumentTypes::shared().registerType("Structures", [] { return new AdressesStruct; },
                                                  [](tav::Document* d) { makeStructuresWindows(d); });
        controller = new tav::DocumentController;
        doc = qobject_cast<AdressesStruct*>(controller->openUntitledDocumentOfType("Structures"));
        QVERIFY(doc);
        windows = doc->findChild<ListWindows*>();
        QVERIFY(windows);
    }
    void cleanupTestCase()
    {
        // The book still has unsaved changes here, so the recorder has to exist before the
        // controller is deleted and answer with button 1.
        tst::AlertRecorder dontSave(1);
        delete controller;
    }

    // Has to run before typeAndAdd: the label and the disabled items and buttons belong to a book
    // without cards.
    void emptyBook()
    {
        QCOMPARE(windows->parts().countLabel->text(), QString("0 cards"));
        QVERIFY(!windows->listToolbar()->isItemEnabled("imprimer"));
        QVERIFY(!windows->listToolbar()->isItemEnabled("deleteStructure"));
        QVERIFY(windows->listToolbar()->isItemEnabled("newStructure"));
        QVERIFY(windows->editToolbar()->itemAction("saveDocument")); // shown at first
        QVERIFY(!editWindow()->findChild<QPushButton*>("prevButton_1")->isEnabled());
        QVERIFY(!editWindow()->findChild<QPushButton*>("nextButton_4")->isEnabled());
    }

    // The names are typed in an order that is neither ascending nor descending, so the next test
    // can tell that a header click really sorted them. Adding leaves no row selected and the name
    // field blank for the next card.
    void typeAndAdd()
    {
        addCard("Les Plongeurs", "Nice");
        addCard("Aqua Club", "Brest");
        addCard("Bleu Marine", "Sete");
        QCOMPARE(table()->model()->rowCount(), 3);
        QCOMPARE(table()->model()->index(0, 0).data().toString(), QString("Les Plongeurs"));
        QCOMPARE(windows->parts().countLabel->text(), QString("3 cards"));
        QVERIFY(table()->selectedRowIndexes().isEmpty());
        QCOMPARE(editWindow()->findChild<QLineEdit*>("nomField")->text(), QString());
        QVERIFY(doc->isDocumentEdited());
        QVERIFY(windows->listToolbar()->isItemEnabled("imprimer"));
        QVERIFY(editWindow()->isVisible());
    }

    // The selection has to follow the card, not the row number. Bleu Marine starts at row 2;
    // descending gives Les Plongeurs, Bleu Marine, Aqua Club, so it moves to row 1, and ascending
    // puts it in the middle again.
    void headerClickSortsAndKeepsTheSelection()
    {
        table()->selectRowIndex(2); // Bleu Marine
        QCOMPARE(editWindow()->findChild<QLineEdit*>("nomField")->text(), QString("Bleu Marine"));
        QHeaderView* header = table()->horizontalHeader();
        // The position is in viewport coordinates, 5 pixels inside the first section, so the
        // clicks go to the header's viewport and not to the header itself.
        const QPoint nameHeader(header->sectionViewportPosition(0) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameHeader);
        QCOMPARE(table()->model()->index(0, 0).data().toString(), QString("Les Plongeurs")); // descending
        QCOMPARE(table()->selectedRow(), 1);
        QCOMPARE(doc->selectedRow(), 1);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameHeader);
        QCOMPARE(table()->model()->index(0, 0).data().toString(), QString("Aqua Club")); // ascending
        QCOMPARE(table()->selectedRow(), 1);
        QCOMPARE(editWindow()->findChild<QLineEdit*>("nomField")->text(), QString("Bleu Marine"));
    }

    // Starts on Bleu Marine, the middle of three cards, where both buttons work; one step on is
    // the last card, where next must be disabled.
    void previousAndNextButtons()
    {
        auto* next = editWindow()->findChild<QPushButton*>("nextButton_1");
        auto* prev = editWindow()->findChild<QPushButton*>("prevButton_1");
        QVERIFY(next->isEnabled() && prev->isEnabled());
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(editWindow()->findChild<QLineEdit*>("nomField")->text(), QString("Les Plongeurs"));
        QVERIFY(!next->isEnabled());
        type("villeField", "Antibes");
        // Moving away has to store the town just typed: row 2 gets Antibes although row 1 is now
        // the selected one.
        QTest::mouseClick(prev, Qt::LeftButton);
        QCOMPARE(doc->recordAt(2)->valueForKey("ville").toString(), QString("Antibes"));
        QCOMPARE(table()->selectedRow(), 1);
    }

    void pageSwitchKeepsTopLeft()
    {
        editWindow()->move(100, 80);
        // Read back after the move instead of expecting 100, 80, because move() places the window
        // frame while geometry() leaves the frame out.
        const QPoint topLeft = editWindow()->geometry().topLeft();
        QTest::mouseClick(editWindow()->findChild<QPushButton*>("pageButton_4"), Qt::LeftButton);
        // The page buttons count from 1 and the stacked pages from 0, so button 4 shows index 3.
        QCOMPARE(windows->parts().pages->currentIndex(), 3);
        QCOMPARE(editWindow()->geometry().topLeft(), topLeft);
        const int remarksHeight = editWindow()->height();
        QTest::mouseClick(editWindow()->findChild<QPushButton*>("pageButton_1"), Qt::LeftButton);
        QCOMPARE(editWindow()->geometry().topLeft(), topLeft);
        // A different height proves that the window was resized, without which an unmoved corner
        // would say little.
        QVERIFY(editWindow()->height() != remarksHeight);
    }

    void synthesisWindow()
    {
        windows->listToolbar()->itemAction("synthese")->trigger();
        QVERIFY(windows->parts().synthesisWindow->isVisible());
        const QString text = windows->parts().synthesisText->toPlainText();
        QVERIFY(text.startsWith("Dive structures"));
        QVERIFY(text.contains("Name : Bleu Marine"));
        // One separator for each of the three cards. QString::count also counts overlapping
        // matches, so a separator one dash longer would count twice and fail here.
        QCOMPARE(text.count("------------------------------"), 3);
    }

    void printToPdf_data()
    {
        QTest::addColumn<bool>("list");
        QTest::newRow("list") << true;
        QTest::newRow("card") << false;
    }
    // The list row runs first and must clear the selection, so the card row then prints with no
    // row selected in the table.
    void printToPdf()
    {
        QFETCH(bool, list);
        QTemporaryDir dir;
        const QString path = dir.filePath("out.pdf");
        {
            // The block ends the recorder's life before the page count reads the file at the same
            // path.
            tst::PdfPrints prints(path);
            if (list)
                windows->listToolbar()->itemAction("imprimer")->trigger();
            else
                doc->printSynthesis();
        }
        QVERIFY(tav::pdfPageCount(path) >= 1);
        if (list)
            QVERIFY(table()->selectedRowIndexes().isEmpty());
    }

    void keysOfTheList()
    {
        QMainWindow* list = windows->parts().listWindow;
        tav::bringWindowToFront(list);
        QVERIFY(QTest::qWaitForWindowActive(list));
        // Hidden first, so that the window being visible after Return can only come from the key.
        editWindow()->hide();
        const int cards = doc->count();
        table()->selectRowIndex(0);
        const QString first = doc->recordAt(0)->valueForKey("nom").toString();
        table()->setFocus();
        // Return: the selected card in the edit window.
        QTest::keyClick(table(), Qt::Key_Return);
        QVERIFY(editWindow()->isVisible());
        QCOMPARE(editWindow()->findChild<QLineEdit*>("nomField")->text(), first);
        // Delete asks first; Cancel keeps the card, OK deletes it.
        tav::bringWindowToFront(list);
        table()->setFocus();
        {
            // Button 1 cancels and button 0, used below, confirms. Cancelling must also leave the
            // row selected, since the second Delete acts on it without selecting again.
            tst::AlertRecorder cancel(1);
            QTest::keyClick(table(), Qt::Key_Delete);
            QCOMPARE(cancel.count(), 1);
            QCOMPARE(doc->count(), cards);
        }
        {
            tst::AlertRecorder ok(0);
            QTest::keyClick(table(), Qt::Key_Delete);
            QCOMPARE(ok.count(), 1);
            QCOMPARE(doc->count(), cards - 1);
        }
        // Without a search field, Find does nothing.
        QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(doc->count(), cards - 1);
    }

    // Only the saving of each picture is checked, not what it shows. The directory is fixed, so a
    // later run overwrites the earlier pictures.
    void look()
    {
        // Pictures of the windows for a person to look at.
        const QString dir = QDir::tempPath() + "/tavelo-structures";
        QDir().mkpath(dir);
        table()->selectRowIndex(0);
        QVERIFY(windows->parts().listWindow->grab().save(dir + "/list.png"));
        for (int page = 1; page <= 4; ++page) {
            doc->goView(page);
            QVERIFY(editWindow()->grab().save(dir + QString("/edit_%1.png").arg(page)));
        }
        QVERIFY(windows->parts().synthesisWindow->grab().save(dir + "/synthesis.png"));
    }
};

QTEST_MAIN(TestStructuresWindows)
#include "tst_structureswindows.moc"
