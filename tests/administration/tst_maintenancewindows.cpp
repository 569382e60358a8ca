// The rebreather servicing log, the compressor maintenance log and the budget forecast as a
// user drives their windows: each made by its type name, cards typed into the edit form and
// added from the toolbars, one updated, the list sorted by a header click, one deleted, the
// file saved and reopened alike; files of the rebreather's older class versions opened; the
// controls that follow their switches; the synthesis card shown and printed to PDF.
#include "CompositionRoot.h"
#include "administration/MaintComp.h"
#include "administration/PreviBudget.h"
#include "administration/Rebreather.h"
#include "administration/RebreatherServ.h"
#include "application/Defaults.h"
#include "application/widgets/AppDelegate.h"
#include "application/widgets/ListWindows.h"
#include "application/widgets/MyDocumentController.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Clock.h"
#include "platform/widgets/DocumentController.h"
#include "platform/widgets/Printing.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/Toolbar.h"
#include "support/AlertRecorder.h"
#include "support/RecordAtVersion.h"
#include "support/TestFiles.h"
#include "support/TestText.h"
#include "support/widgets/Conformance.h"
#include "support/widgets/PdfPrints.h"
#include "support/widgets/WindowPictures.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

using tst::S;

namespace {

// Drives documents through the same path a user takes: a controller makes one by type name, its
// windows are looked up below it, and controls and toolbar actions are worked by object name. What
// changed is then read back from the document, the form and the table. The tests over all three
// types share one script per type, picked by its index, so a step added to such a test runs for
// each type. Defaults and controller are made anew before each test row and dropped after it,
// alerts being answered first.
ListWindows* windowsOf(ListDocument* doc)
{
    // A null document gives null windows, so a caller that checks the windows also covers a
    // document that could not be made.
    return doc ? doc->findChild<ListWindows*>() : nullptr;
}

// The user's gestures on the edit window's controls.
struct User {
    // Not owned: the window belongs to the document's windows, and a User must not be used once
    // that document is closed.
    QMainWindow* window;

    // Searches all descendants by object name and type. A control that is missing, or is of
    // another class, gives null and a warning; the gestures below then do nothing, so the mistake
    // shows up in a later comparison. Callers that use the result directly need the control to
    // exist.
    template <class T> T* find(const char* outlet) const
    {
        T* w = window->findChild<T*>(S(outlet));
        if (!w)
            qWarning("no control %s", outlet);
        return w;
    }
    // Sends real key presses, so validators and change signals act as they do for a user.
    void type(const char* outlet, const QString& text) const
    {
        if (auto* line = find<QLineEdit>(outlet)) {
            line->setFocus();
            // The keys must replace what the field shows. Without the selection a quantity that
            // reads "0" would keep its 0 beside the typed 2.
            line->selectAll();
            QTest::keyClicks(line, text);
            // Tab takes the focus away, and losing it is what makes a line edit report that its
            // editing is finished.
            QTest::keyClick(line, Qt::Key_Tab);
        }
    }
    // Replaces the whole text in one step, without key presses. The widget still signals the
    // change.
    void write(const char* outlet, const QString& text) const
    {
        if (auto* plain = find<QPlainTextEdit>(outlet))
            plain->setPlainText(text);
    }
    // A disabled button ignores click(), and a checkable one flips its state. A script must
    // therefore click the switch that enables a control before the control itself, and click it
    // once.
    void click(const char* outlet) const
    {
        if (auto* button = find<QAbstractButton>(outlet))
            button->click();
    }
    void pick(const char* outlet, const QDateTime& when) const
    {
        if (auto* picker = find<QDateTimeEdit>(outlet))
            picker->setDateTime(when);
    }
    // A pop-up's next item, with the keyboard.
    void nextItem(const char* outlet) const
    {
        // One Down key moves one entry on from the current one, by the same path as a user's
        // choice. The pop-up must already be enabled to take the focus, so its switch is clicked
        // beforehand.
        if (auto* popup = find<QComboBox>(outlet)) {
            popup->setFocus();
            QTest::keyClick(popup, Qt::Key_Down);
        }
    }
    // QSlider keeps the value within its own range, so a number beyond the end is stored as the
    // end.
    void slide(const char* outlet, int value) const
    {
        if (auto* slider = find<QSlider>(outlet))
            slider->setValue(value);
    }
    // Looks for a line edit first, then a label, because results are shown in either. It does not
    // use find(), which would warn at each miss of the first kind. The returned words for a
    // missing control make a comparison fail with a readable cause.
    QString text(const char* outlet) const
    {
        if (auto* line = window->findChild<QLineEdit*>(S(outlet)))
            return line->text();
        if (auto* label = window->findChild<QLabel*>(S(outlet)))
            return label->text();
        return S("(no control)");
    }
};

// One document type driven end to end: how card n is typed, which control an update changes,
// and the column whose header click sorts the three cards.
struct Drive {
    QString typeName;
    // Fills a form that is already open and blank; n counts from 0. It neither opens the form nor
    // adds the card, so the caller can do both from the toolbars or by direct calls.
    std::function<void(const User&, int n)> typeCard;
    // An object name for User::type, so it has to name a QLineEdit. The matching record key can
    // differ, as nomEtsField and entreprise do.
    const char* updated; // a text field the update changes
    QString updatedKey; // its card field
    // A record key as well as a column name: the sort check reads the cards' values with it.
    QString sortColumn;
    QString synthesisTitle; // the card's first line
};

// The position in this list is the data rows' only value, and it also goes into file names. Each
// call builds the list again, so keep a copy of an element, not a reference.
QList<Drive> drives()
{
    return {
        {RebreatherServ::documentTypeName,
         [](const User& u, int n) {
             // Gives "120 h", "110 h" and "100 h" for n = 0, 1 and 2, so no two cards tie in the
             // sorted column.
             u.type("rebreatherTimeField", S("%1 h").arg(120 - 10 * n));
             u.write("notesField", S("Intervention %1").arg(n));
             // Card 1 leaves this switch alone, so the saved cards hold both of its states.
             if (n != 1)
                 u.click("batterySwitch");
             // Has to come before nbCellsPopUp, which stays disabled until this switch is on.
             u.click("cellsSwitch");
             u.nextItem("nbCellsPopUp");
             u.type("mpO2ValueField", S("1.%1").arg(n + 1));
             u.click("cell1Switch");
             // The date differs by a day per card: 1, 2 and 3 March 2024.
             u.pick("cell1_in", QDateTime(QDate(2024, 3, 1 + n), QTime(0, 0)));
         },
         "rebreatherTimeField", S("rebreatherTime"), S("rebreatherTime"), S("Rebreather servicing log")},
        {MaintComp::documentTypeName,
         [](const User& u, int n) {
             u.type("marqueField", S("Bauer"));
             u.type("cumulTempsField", S("%1 h").arg(300 - 100 * n));
             u.write("notesField", S("Service %1").arg(n));
             // The oil type cells below are disabled until this switch is on, and a click on them
             // would be lost.
             u.click("vidangeSwitch");
             u.click(n == 2 ? "typeHuileMatrixCell_1" : "typeHuileMatrixCell_0");
             u.click("cartoucheSwitch");
             // Card 1 gets a dash, which is no number; the others get "10" and "12". Saving and
             // reopening thus meets both kinds of text.
             u.type("anCO2Field", n == 1 ? S("-") : S("1%1").arg(n));
             u.nextItem("anCO2UnitPopUp");
         },
         "cumulTempsField", S("cumulTemps"), S("cumulTemps"), S("Compressor maintenance log")},
        {PreviBudget::documentTypeName,
         [](const User& u, int n) {
             // The service is free text in an editable combo box. Counting down from 'C' gives
             // "Service C", "Service B" and "Service A".
             if (auto* combo = u.find<QComboBox>("prestationField"))
                 combo->setEditText(S("Service %1").arg(char('C' - n)));
             u.type("quantite_0Field", QString::number(n + 1));
             u.type("prixUnitaire_0Field", S("25.5"));
             // Enables the prepaid card fields that the next two lines type into, so the order
             // matters.
             u.click("prixDegressifSwitch");
             u.type("unitesCarte_1Field", S("10"));
             u.type("prixCarte_1Field", S("125"));
             u.type("nomEtsField", S("Club %1").arg(n));
             // Gives 2, 3 and 4, all rated and all inside the slider's range.
             u.slide("qualitePrixSlider", n + 2);
             u.write("notesField", S("Offer %1").arg(n));
         },
         "nomEtsField", S("entreprise"), S("prestation"), S("Budget forecast")},
    };
}

} // namespace

// Qt Test runs the private slots: initTestCase once, then init and cleanup around each data row. A
// slot ending in _data supplies the rows of the slot it is named after. No test may count on
// documents left by another.
class TestAdministrationWindows : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // The tests hold plain pointers to documents opened through this controller, so those pointers
    // are good only until it is reset.
    std::unique_ptr<tav::DocumentController> m_controller;

    // Null stands for two failures: the controller made nothing, or it made something that is no
    // ListDocument. In the second case the printed error may be empty.
    ListDocument* create(const QString& typeName)
    {
        QString error;
        auto* doc = qobject_cast<ListDocument*>(m_controller->openUntitledDocumentOfType(typeName, true, &error));
        if (!doc)
            qWarning().noquote() << error;
        return doc;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Once for the whole run, ahead of the first controller, since documents are asked for by
        // type name.
        registerDocumentTypes();
    }
    void init()
    {
        // A fresh store for each row: one test sets the cell life to 0, and that must not reach
        // the next.
        tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
        // The form test works out its expected end date from this 18, so the two must change
        // together.
        tav::UserDefaults::standard().setObject(prefs::kCellLife, 18);
        m_controller = std::make_unique<tav::DocumentController>();
    }
    void cleanup()
    {
        // The tests leave edited documents open, and nobody is there to answer. The reply is set
        // before the controller goes, so that a question asked on closing finds it.
        tst::answerAlerts(1); // "Don't save"
        m_controller.reset();
        // Objects handed to deleteLater die only when this event is delivered. Doing it here keeps
        // them from living on into the next row, under other defaults.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void endToEnd_data()
    {
        QTest::addColumn<int>("drive");
        for (int i = 0; i < drives().size(); ++i)
            QTest::newRow(qPrintable(drives()[i].typeName)) << i;
    }
    // Each step starts from the state the last one left. The updated card stays selected through
    // the sort, the deletion takes that selection, and the two cards left over are what is saved
    // and compared.
    void endToEnd()
    {
        QFETCH(int, drive);
        // A copy, because the list returned by drives() is gone at the end of this statement.
        const Drive d = drives()[drive];
        ListDocument* doc = create(d.typeName);
        QVERIFY(doc);
        QCOMPARE(doc->fileType(), doc->typeName());
        ListWindows* w = windowsOf(doc);
        QVERIFY(w);
        const User user{w->parts().editWindow};
        // The action names differ between the types, so they are taken from the document and not
        // written out.
        const QString newItem = doc->names().actions.newItem(), addItem = doc->names().actions.addItem();

        // Add three cards, each typed into a blank form.
        for (int n = 0; n < 3; ++n) {
            w->listToolbar()->itemAction(newItem)->trigger();
            QVERIFY(w->parts().editWindow->isVisible());
            d.typeCard(user, n);
            w->editToolbar()->itemAction(addItem)->trigger();
        }
        QCOMPARE(doc->count(), 3);
        QCOMPARE(w->parts().table->model()->rowCount(), 3);
        // Adding ends with no row selected, which is why the update below has to select one first.
        QVERIFY(w->parts().table->selectedRowIndexes().isEmpty());
        QVERIFY(doc->isDocumentEdited());
        QVERIFY(w->listToolbar()->isItemEnabled(S("imprimer")));

        // Update the second one from the form.
        w->parts().table->selectRowIndex(1);
        user.type(d.updated, S("Updated"));
        w->editToolbar()->itemAction(doc->names().actions.updateItem())->trigger();
        QCOMPARE(doc->recordAt(1)->valueForKey(d.updatedKey).toString(), S("Updated"));

        // Sort by a header click: the first sorts descending, the selection follows its card.
        const auto updated = doc->recordAt(1);
        // Raises the table's own signal in place of a mouse click, so the test needs no header
        // coordinates.
        emit w->parts().table->headerClicked(d.sortColumn);
        // Compares the neighbours (0, 1) and (1, 2). Equal values pass, as the order among them is
        // not what is checked.
        for (int i = 0; i + 1 < doc->count(); ++i)
            QVERIFY(ListDocument::compareValues(doc->recordAt(i)->valueForKey(d.sortColumn),
                                                doc->recordAt(i + 1)->valueForKey(d.sortColumn))
                    >= 0);
        // Compares pointers, not contents: the selection must lie on the very card that was
        // updated, wherever the sort put it.
        QCOMPARE(doc->recordAt(doc->selectedRow()), updated);

        // Delete the selected card, answering OK.
        {
            // The recorder gives answer 0 and counts the questions. Exactly one must be asked for
            // a deletion.
            tst::AlertRecorder ok(0);
            w->listToolbar()->itemAction(doc->names().actions.deleteItem())->trigger();
            QCOMPARE(ok.count(), 1);
        }
        QCOMPARE(doc->count(), 2);
        // Also by pointer, so it is certain which of the three cards went, not only that the count
        // fell.
        QVERIFY(std::find(doc->records().begin(), doc->records().end(), updated) == doc->records().end());

        // The synthesis card.
        w->listToolbar()->itemAction(S("synthese"))->trigger();
        QVERIFY(w->parts().synthesisWindow->isVisible());
        QVERIFY(w->parts().synthesisText->toPlainText().startsWith(d.synthesisTitle));

        // Save, reopen: the same cards in the same order.
        const QString file = m_dir.filePath(S("e2e-%1").arg(drive));
        QString error;
        QVERIFY2(m_controller->saveDocumentToFile(doc, file, &error), qPrintable(error));
        QVERIFY(!doc->isDocumentEdited());
        // The first document is still open on its own file. Reading the same bytes from a second
        // path makes sure that the cards come from disk and not from the open document. Neither
        // name has an extension that could tell the type.
        const QString copy = file + S("-copy");
        QVERIFY(tst::writeFile(copy, tst::readFile(file)));
        auto* again
            = qobject_cast<ListDocument*>(m_controller->openDocumentWithContentsOfFile(copy, false, &error, false));
        QVERIFY2(again, qPrintable(error));
        // Empty when the documents agree; otherwise the text itself serves as the failure message.
        const QString difference = tst::firstRecordDifference(*doc, *again);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // File > New offers the three types and makes each.
    void fileNew()
    {
        // The plain controller goes before the application's own is made, so the two never exist
        // side by side.
        m_controller.reset();
        auto* controller = new MyDocumentController;
        // The member takes ownership, so cleanup destroys this controller as usual. The delegate
        // is a local and is gone before that.
        m_controller.reset(controller);
        AppDelegate delegate(controller);
        for (const char* action :
             {"newRebreatherDocumentMenuAction", "newCompresseurDocumentMenuAction", "newBudgetDocumentMenuAction"})
            QVERIFY(QMetaObject::invokeMethod(controller, action));
        QStringList types;
        for (tav::Document* d : controller->documents())
            types << d->fileType();
        QCOMPARE(types, (QStringList{S("Rebreather"), S("Compresseur"), S("Budget")}));
        QVERIFY(qobject_cast<RebreatherServ*>(controller->documents().at(0)));
        QVERIFY(qobject_cast<MaintComp*>(controller->documents().at(1)));
        QVERIFY(qobject_cast<PreviBudget*>(controller->documents().at(2)));
        // One window's menu bar is enough here: the submenu is found by object name, and its
        // entries by theirs. Further entries are allowed, since only the presence of the three is
        // checked.
        auto* list = qobject_cast<QMainWindow*>(controller->documents().first()->mainWindow());
        QVERIFY(list);
        auto* byType = list->menuBar()->findChild<QMenu*>(S("newDocumentMenu"));
        QVERIFY(byType);
        QStringList offered;
        for (QAction* a : byType->actions())
            offered << a->objectName();
        for (const char* action :
             {"newRebreatherDocumentMenuAction", "newCompresseurDocumentMenuAction", "newBudgetDocumentMenuAction"})
            QVERIFY2(offered.contains(S(action)), action);
    }

    // The order of steps is part of the check: the controls before any switch, after the switches,
    // after the card is added, and again after the cell life changes.
    void rebreatherFormAsTyped()
    {
        ListDocument* doc = create(RebreatherServ::documentTypeName);
        ListWindows* w = windowsOf(doc);
        QVERIFY(w);
        const User user{w->parts().editWindow};
        w->listToolbar()->itemAction(S("newRebreatherService"))->trigger();
        // isHidden() tells whether the control itself was hidden. isVisible() would also be false
        // for a control whose parent is not on screen, and would prove less.
        for (const char* hidden : {"cell2_in", "cell2Progress", "cell2_outField"})
            QVERIFY2(user.find<QWidget>(hidden)->isHidden(), hidden);
        QVERIFY(!user.find<QWidget>("nbCellsPopUp")->isEnabled());
        user.click("cellsSwitch");
        user.click("cell2Switch");
        QVERIFY(user.find<QWidget>("nbCellsPopUp")->isEnabled()); // the switches refresh
        QVERIFY(!user.find<QWidget>("cell2_in")->isHidden());
        // The end shown later is 18 * 2629800 = 47336400 seconds after this date, or 547.875 days,
        // which is why the field is compared with its hour.
        user.pick("cell2_in", QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
        w->editToolbar()->itemAction(S("addRebreatherService"))->trigger();
        // The form ends showing the new card, its cells' life computed.
        QCOMPARE(user.text("cell2_outField"),
                 QDateTime(QDate(2024, 3, 1), QTime(0, 0)).addSecs(18 * 2629800).toString(S("dd/MM/yyyy HH:mm")));
        // No clock is fixed in this test, so how far the bar has come varies with the day. Only
        // whether its number shows is checked.
        auto* bar = user.find<QProgressBar>("cell2Progress");
        QVERIFY(bar->isTextVisible());
        // Cell 1 kept the blank form's 1900: long past its end, its number says how far.
        auto* past = user.find<QProgressBar>("cell1Progress");
        QVERIFY(past->isTextVisible());
        // The bar stops at its end while its text goes on. From 1900 to 2024 is 124 years against
        // a life of 1.5, more than 80 lives, hence a number over 8000.
        QCOMPARE(past->value(), 100);
        QVERIFY(past->format().size() > 5); // thousands of per cent
        // With a life of 0 months, the span is 0: no number.
        tav::UserDefaults::standard().setObject(prefs::kCellLife, 0);
        // Selecting the row fills the form again, and this is when the changed life is read.
        w->parts().table->selectRowIndex(0);
        QVERIFY(!bar->isTextVisible());
        QCOMPARE(bar->value(), 0);
    }

    void rebreatherOlderFilesOpen_data()
    {
        QTest::addColumn<int>("version");
        for (int v : {0, 1, 2, 3})
            QTest::addRow("version %d", v) << v;
    }
    void rebreatherOlderFilesOpen()
    {
        QFETCH(int, version);
        // The fields are chosen for when they entered the format: the notes are read from each
        // version, mpO2Value from 2 on, cell1_in from 3 on. A field too new for the file must come
        // up empty, not with this record's value.
        Rebreather r;
        r.setDate(tav::Date::fromDateTime(QDateTime(QDate(2010, 5, 4), QTime(12, 0))));
        r.setMpO2(1);
        r.setMpO2Value(1.2f);
        r.setCell1(1);
        r.setCell1_in(tav::Date::fromDateTime(QDateTime(QDate(2010, 1, 1), QTime(0, 0))));
        r.setNotes(S("old"));
        // Both version numbers agree here, which makes an honest old file. The next test gives two
        // different ones.
        const QByteArray bytes = tav::archiveRecords(
            std::vector<tav::RecordPtr>{std::make_shared<tst::RecordAtVersion<Rebreather>>(r, version, version)});
        const QString file = m_dir.filePath(S("old-%1.tavrebr").arg(version));
        QVERIFY(tst::writeFile(file, bytes));
        QString error;
        auto* doc
            = qobject_cast<ListDocument*>(m_controller->openDocumentWithContentsOfFile(file, true, &error, false));
        QVERIFY2(doc, qPrintable(error));
        QCOMPARE(doc->count(), 1);
        QCOMPARE(doc->cellText(0, S("mpO2Value")), version >= 2 ? S("1.2") : QString());
        QCOMPARE(doc->form()->text(S("notesField")), S("old")); // the first row shown
        // The date has to be absent below version 3, not some default day; the picker then shows
        // dashes.
        QCOMPARE(doc->form()->date(S("cell1_in")).isValid(), version >= 3);
        auto* picker = windowsOf(doc)->parts().editWindow->findChild<QDateTimeEdit*>(S("cell1_in"));
        QCOMPARE(picker->text(), version >= 3 ? S("01/01/2010") : S("--/--/----"));
        // Saved at version 3, read back alike.
        QVERIFY(m_controller->saveDocumentToFile(doc, file + S(".saved"), &error));
        auto* again = qobject_cast<ListDocument*>(
            m_controller->openDocumentWithContentsOfFile(file + S(".saved"), false, &error, false));
        QVERIFY2(again, qPrintable(error));
        QCOMPARE(tst::firstRecordDifference(*doc, *again), QString());
    }

    // A file that holds other than its version says: refused, naming the file and the fault.
    void fileNotAsItsVersionSays()
    {
        // An unrelated document is opened first, to show that the refusal leaves it alone.
        ListDocument* open = create(RebreatherServ::documentTypeName);
        QVERIFY(open);
        const QByteArray bytes = tav::archiveRecords(
            std::vector<tav::RecordPtr>{std::make_shared<tst::RecordAtVersion<Rebreather>>(Rebreather(), 3, 2)});
        const QString file = m_dir.filePath(S("mislabelled.tavrebr"));
        QVERIFY(tst::writeFile(file, bytes));
        const int documents = int(m_controller->documents().size());
        tst::AlertRecorder alerts(0);
        // No error pointer is passed and the last argument is true, unlike in the other openings:
        // the fault reaches the user as an alert.
        QVERIFY(!m_controller->openDocumentWithContentsOfFile(file, true, nullptr, true));
        QCOMPARE(alerts.count(), 1);
        // The count checked just above guarantees that there is a first request.
        const tav::AlertRequest& shown = alerts.asked.first();
        QVERIFY2(shown.message.contains(S("mislabelled.tavrebr")), qPrintable(shown.message));
        QVERIFY2(shown.informativeText.contains(S("notes")) && shown.informativeText.contains(S("version 2")),
                 qPrintable(shown.informativeText));
        QCOMPARE(int(m_controller->documents().size()), documents);
        QCOMPARE(open->count(), 0);
    }

    void budgetFollowsTheTyping()
    {
        ListDocument* doc = create(PreviBudget::documentTypeName);
        ListWindows* w = windowsOf(doc);
        QVERIFY(w);
        const User user{w->parts().editWindow};
        w->listToolbar()->itemAction(S("newPrestation"))->trigger();
        user.type("quantite_0Field", S("2"));
        user.type("prixUnitaire_0Field", S("10.5"));
        user.type("quantite_1Field", S("1"));
        user.type("prixUnitaire_1Field", S("3"));
        // 2 * 10.5 + 1 * 3 = 24. No refresh is asked for: leaving a field is enough to bring the
        // total up to date.
        QCOMPARE(user.text("totalField"), S("24"));
        QVERIFY(!user.find<QWidget>("prixCarte_1Field")->isEnabled());
        user.click("prixDegressifSwitch");
        QVERIFY(user.find<QWidget>("prixCarte_1Field")->isEnabled());
        user.type("unitesCarte_1Field", S("10"));
        user.type("prixCarte_1Field", S("125"));
        // 125 / 10, with two decimals even where one would do.
        QCOMPARE(user.text("calculPrixUnite_1Field"), S("12.50 per unit"));
        user.slide("qualitePrixSlider", 4);
        QCOMPARE(user.text("qualitePrixSliderInfoField"), S("Good"));
        QVERIFY(user.find<QDateTimeEdit>("miseAJourField")->text() == S("--/--/----"));
    }

    // Each switch governs its own controls, and the test reads their enabled state right after the
    // click.
    void compressorSwitches()
    {
        ListDocument* doc = create(MaintComp::documentTypeName);
        ListWindows* w = windowsOf(doc);
        QVERIFY(w);
        const User user{w->parts().editWindow};
        w->listToolbar()->itemAction(S("newService"))->trigger();
        QCOMPARE(user.text("anHuileField"), S("-1"));
        QVERIFY(!user.find<QWidget>("typeHuileMatrix")->isEnabled());
        user.click("vidangeSwitch");
        QVERIFY(user.find<QWidget>("typeHuileMatrix")->isEnabled());
        user.click("cartoucheSwitch");
        QVERIFY(!user.find<QWidget>("charbonSwitch")->isEnabled());
        QVERIFY(w->editToolbar()->itemAction(S("saveDocument")));
    }

    // Pictures of the windows and the printed card, for a person to look at.
    void look_data() { endToEnd_data(); }
    // Compares no pixels: it fails only if a picture cannot be written. It calls the document
    // directly, as the toolbar path has its own test.
    void look()
    {
        QFETCH(int, drive);
        const Drive d = drives()[drive];
        ListDocument* doc = create(d.typeName);
        ListWindows* w = windowsOf(doc);
        const User user{w->parts().editWindow};
        for (int n = 0; n < 3; ++n) {
            doc->newRecord();
            d.typeCard(user, n);
            doc->addRecord();
        }
        const QString dir = tst::pictureFolder(S("administration/") + d.typeName);
        // The selected row fills the form too, so the edit pages show a complete card and not a
        // blank one.
        w->parts().table->selectRowIndex(1);
        w->parts().listWindow->resize(1100, 360);
        QVERIFY(w->parts().listWindow->grab().save(dir + S("/list.png")));
        // Pages count from 1, so the last one equals pageCount.
        for (int page = 1; page <= doc->names().pageCount; ++page) {
            doc->goView(page);
            QVERIFY(w->parts().editWindow->grab().save(dir + S("/edit_%1.png").arg(page)));
        }
        doc->openSynthesisWindow();
        QVERIFY(w->parts().synthesisWindow->grab().save(dir + S("/synthesis.png")));
        // For as long as this object lives, printing goes to the named file, so it must be made
        // before printSynthesis().
        tst::PdfPrints prints(dir + S("/card.pdf"));
        doc->printSynthesis();
    }

    void printCardsToPdf_data() { endToEnd_data(); }
    void printCardsToPdf()
    {
        QFETCH(int, drive);
        const Drive d = drives()[drive];
        ListDocument* doc = create(d.typeName);
        ListWindows* w = windowsOf(doc);
        const User user{w->parts().editWindow};
        for (int n = 0; n < 2; ++n) {
            doc->newRecord();
            d.typeCard(user, n);
            doc->addRecord();
        }
        doc->openSynthesisWindow();
        // Two ways to paper, the list's toolbar action and the synthesis card, each into a file of
        // its own.
        for (bool list : {true, false}) {
            const QString path = m_dir.filePath(S("print-%1-%2.pdf").arg(drive).arg(list));
            {
                tst::PdfPrints prints(path);
                if (list)
                    w->listToolbar()->itemAction(S("imprimer"))->trigger();
                else
                    doc->printSynthesis();
                // Checked while the recorder still exists. The file is opened only after the block
                // has ended and the printing is over.
                QCOMPARE(prints.prints, 1);
            }
            QVERIFY(tav::pdfPageCount(path) >= 1);
        }
    }
};

// The windows need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(TestAdministrationWindows)
#include "tst_maintenancewindows.moc"
