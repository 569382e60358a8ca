// The application's menu bar in every window: tool windows (calculator, pick-list editor, memo
// window) reach File's commands and their shortcuts with a document open and after the last one
// closed; the Edit commands of the menu act in every kind of control, and are disabled where the
// control cannot act; menu titles carry mnemonics and F10 opens the first menu.
#include "ComboBoxes/widgets/ComboControllers.h"
#include "ComboBoxes/widgets/PickListEditorWindows.h"
#include "application/widgets/AppDelegate.h"
#include "application/widgets/MyDocumentController.h"
#include "calculators/widgets/CalculatorController.h"
#include "calculators/widgets/CalculatorWindows.h"
#include "directories/AdressesStruct.h"
#include "directories/widgets/StructuresWindows.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/DocumentTypes.h"
#include "support/AlertRecorder.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

namespace {
// Stands in for the logbook: the frame only needs a document of the first type.
class FakeLogbook : public tav::Document {
public:
    // Accepts only the exact bytes that dataOfType() writes, so a fake document reads back its own
    // data and returns false for anything else, an empty file included. It leaves the error string
    // unset in both cases.
    bool readFromData(const QByteArray& data, const QString&, QString*) override { return data == "log"; }
    QByteArray dataOfType(const QString&, QString*) override { return "log"; }
};

// Looks the menu and the command up by object name, not by visible title, so translated titles and
// their mnemonics don't matter. Only the menu's direct actions are searched; a command in a
// submenu is not found. The result is null when the window has no bar, no such menu or no such
// command, so callers can turn each of these into a failed check.
QAction* menuItem(QWidget* window, const char* menu, const char* item)
{
    auto* bar = window->findChild<QMenuBar*>();
    QMenu* m = bar ? bar->findChild<QMenu*>(QString::fromLatin1(menu)) : nullptr;
    if (!m)
        return nullptr;
    for (QAction* a : m->actions())
        if (a->objectName() == QLatin1String(item))
            return a;
    return nullptr;
}

// Shortcuts and focus go to the active window, so a test calls this before it sends keys, and
// again after a step that may have brought another window to the front. It returns false if the
// window is not active before the wait times out.
bool activate(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// What a control shows as text.
QString textOf(QWidget* w)
{
    // The casts exclude one another, so their order is free. An editable combo box is asked
    // itself, not the line edit inside it. A null pointer or another kind of widget falls through
    // every cast and gives an empty string, which a comparison cannot tell from an emptied
    // control.
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
        return s->text();
    if (auto* t = qobject_cast<QTextEdit*>(w))
        return t->toPlainText();
    if (auto* l = qobject_cast<QLineEdit*>(w))
        return l->text();
    return {};
}
} // namespace

// One controller, one delegate and one set of tool windows serve every test and data row, as in
// the running application. Whatever a row leaves open or visible would therefore reach the next
// one, which is why cleanup() closes the documents and hides the windows after each row.
class TestAppMenus : public QObject {
    Q_OBJECT
    MyDocumentController* controller = nullptr;
    AppDelegate* delegate = nullptr;
    CalculatorWindows* calculators = nullptr;
    PickListEditorWindows* editors = nullptr;
    tst::AlertRecorder alerts{1}; // "Don't Save" when closing

private slots:
    void initTestCase()
    {
        tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
        auto& types = tav::DocumentTypes::shared();
        types.resetRegistrations();
        types.registerType("Carnet de plongee", [] { return new FakeLogbook; });
        types.registerType(
            "Structures", [] { return new AdressesStruct; }, [](tav::Document* d) { makeStructuresWindows(d); });
        // The answer holds no path, so the Open shortcut can be sent without a file panel waiting
        // for a user. The command still fires, which is what the test counts.
        tav::DocumentController::setPanelResponder([](const auto&) { return tav::DocumentController::PanelResult(); });
        // The preferences window is an empty widget: the tests look only at whether the command
        // shows it, not at what it contains.
        MyDocumentController::setPreferencesWindowFactory([] { return new QWidget; });
        controller = new MyDocumentController;
        delegate = new AppDelegate(controller);
        calculators = new CalculatorWindows;
        editors = new PickListEditorWindows;
        // The first argument is the name under which the tests later fetch the action from the
        // delegate; the same string fetches the window's controller from the calculators. Change
        // it in all these places together.
        delegate->addToolCommand("displayProfMaxWindow", "Maximum depth…", calculators, "displayProfMaxWindow",
                                 "Nitrox");
    }
    void cleanupTestCase()
    {
        // Deletion runs in the reverse order of creation, so the delegate is gone before the
        // controller it was built on.
        delete editors;
        delete calculators;
        delete delegate;
        delete controller;
        // The factory and the panel responder are static and would outlive the objects deleted
        // above, so both are set back to empty functions.
        MyDocumentController::setPreferencesWindowFactory({});
        tav::DocumentController::setPanelResponder({});
    }
    void cleanup()
    {
        // Documents close first, with the recorder answering any save question, then the remaining
        // windows are hidden. Tool windows belong to objects that live until cleanupTestCase(), so
        // hiding them is enough, and deleting them here would leave their owners with dangling
        // windows.
        controller->closeAllDocuments();
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
    }

    void toolWindowReachesTheApplicationsCommands_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<bool>("withDocument");
        for (const char* tool : {"calculator", "pick-list editor", "memo window"}) {
            QTest::addRow("%s, a document open", tool) << QString::fromLatin1(tool) << true;
            QTest::addRow("%s, the last document closed", tool) << QString::fromLatin1(tool) << false;
        }
    }
    void toolWindowReachesTheApplicationsCommands()
    {
        QFETCH(QString, tool);
        QFETCH(bool, withDocument);
        // A document is opened even for the rows that want none: these rows must see the last
        // document close while the tool window is already in front, not start from an empty
        // application.
        controller->newStructureDocumentMenuAction();
        QWidget* window = nullptr;
        if (tool == u"calculator") {
            delegate->action("displayProfMaxWindow")->trigger();
            window = qobject_cast<CalculatorController*>(calculators->controllerForAction("displayProfMaxWindow"))
                         ->window();
        } else if (tool == u"pick-list editor") {
            editors->showLieuWindow();
            window = editors->controllerForAction("showLieuWindow")->window();
        } else {
            window = controller->penseBeteWindow();
        }
        QVERIFY(window);
        QVERIFY(activate(window));
        if (!withDocument)
            QVERIFY(controller->closeDocument(controller->documents().first()));
        // Compares two booleans that must be opposite. With a document wanted, isEmpty() is false
        // and withDocument true; after the last one closed, isEmpty() is true and withDocument
        // false. Both pairs differ, so the check holds for either kind of row.
        QVERIFY(controller->documents().isEmpty() != withDocument);
        QVERIFY(window->isVisible());

        // The menu bar, with File's commands at hand.
        auto* bar = window->findChild<QMenuBar*>();
        QVERIFY(bar);
        QVERIFY(bar->isVisible());
        QVERIFY(window->height() >= window->sizeHint().height()); // room was made for it
        for (const char* item : {"newDocument", "openDocument", "terminate", "performClose"}) {
            QAction* a = menuItem(window, "fileMenu", item);
            QVERIFY2(a && a->isEnabled(), item);
        }
        QVERIFY(menuItem(window, "toolsMenu", "showPreferencePanel"));

        // Their shortcuts, with the tool window in front.
        using C = tav::DocumentController::Command;
        // The shortcut is read from the action rather than written here, so the test follows the
        // platform's own key bindings.
        const auto key = [this](C c) { return controller->action(c)->shortcut(); };
        // This is 1 or 0 according to the row, so New must bring the count to 2 or 1.
        const int open = int(controller->documents().size());
        QTest::keySequence(window, key(C::New));
        QCOMPARE(int(controller->documents().size()), open + 1);
        QVERIFY(activate(window));
        // With the empty panel answer no document count would change, so the signal is the
        // evidence that the shortcut reached the command.
        QSignalSpy opened(controller->action(C::Open), &QAction::triggered);
        QTest::keySequence(window, key(C::Open));
        QCOMPARE(opened.count(), 1);
        QSignalSpy preferences(delegate->action("showPreferencePanel"), &QAction::triggered);
        QTest::keySequence(window, delegate->action("showPreferencePanel")->shortcut());
        QCOMPARE(preferences.count(), 1);
        QVERIFY(controller->preferences() && controller->preferences()->isVisible());
        // The preferences window was just shown and may hold the keyboard, so it is hidden before
        // the tool window is activated again for Quit.
        controller->preferences()->hide();
        QVERIFY(activate(window));
        QSignalSpy quit(controller->action(C::Quit), &QAction::triggered);
        QTest::keySequence(window, key(C::Quit));
        QCOMPARE(quit.count(), 1);
        QVERIFY(controller->documents().isEmpty()); // Quit closed them all
        // With no document left, Close closes the tool window itself.
        QVERIFY(activate(window));
        QTest::keySequence(window, key(C::Close));
        QVERIFY(!window->isVisible());
    }

    // Paste into each kind of control from the Edit menu, then Undo, Select All and Copy, Cut.
    void editCommandsFromTheMenu_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown"); // after the paste
        QTest::newRow("line edit") << "line edit"
                                   << "Cassis"
                                   << "Cassis";
        QTest::newRow("editable combo box") << "editable combo box"
                                            << "Cassis"
                                            << "Cassis";
        QTest::newRow("date field") << "date field"
                                    << "14/07/2021"
                                    << "14/07/2021";
        QTest::newRow("time field") << "time field"
                                    << "08:15"
                                    << "08:15";
        QTest::newRow("text view") << "text view"
                                   << "Cassis"
                                   << "Cassis";
        QTest::newRow("table cell editor") << "table cell editor"
                                           << "Cassis"
                                           << "Cassis";
        QTest::newRow("table number cell editor") << "table number cell editor"
                                                  << "42"
                                                  << "42";
    }
    void editCommandsFromTheMenu()
    {
        QFETCH(QString, control);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QMainWindow window;
        auto* central = new QWidget;
        auto* layout = new QVBoxLayout(central);
        window.setCentralWidget(central);
        QWidget* field = nullptr;
        QTableWidget* table = nullptr;
        if (control == u"line edit") {
            field = new QLineEdit(QStringLiteral("Marseille"));
        } else if (control == u"editable combo box") {
            auto* c = new QComboBox;
            c->setEditable(true);
            // The first item added to an empty combo box becomes current, so this field starts
            // with "Marseille" like the line edit.
            c->addItems({QStringLiteral("Marseille"), QStringLiteral("Nice")});
            field = c;
        } else if (control == u"date field") {
            auto* d = new QDateEdit(QDate(2024, 3, 1));
            // A fixed format makes the displayed text independent of the locale, so it can equal
            // the pasted "14/07/2021" exactly.
            d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
            field = d;
        } else if (control == u"time field") {
            auto* t = new QTimeEdit(QTime(10, 30));
            t->setDisplayFormat(QStringLiteral("HH:mm"));
            field = t;
        } else if (control == u"text view") {
            field = new QTextEdit(QStringLiteral("Marseille"));
        } else {
            table = new QTableWidget(2, 2);
            auto* item = new QTableWidgetItem;
            // A text cell is edited in a line edit, a number cell in a number field.
            item->setData(Qt::EditRole,
                          control == u"table cell editor" ? QVariant(QStringLiteral("Marseille")) : QVariant(7));
            table->setItem(0, 0, item);
            layout->addWidget(table);
        }
        // In the table rows field is still null here: the table is already in the layout, and the
        // field will be the cell editor, which exists only once editing starts.
        if (field)
            layout->addWidget(field);
        delegate->buildMenuBar(&window);
        QVERIFY(activate(&window));
        if (table) {
            table->setFocus();
            table->setCurrentCell(0, 0);
            table->editItem(table->item(0, 0));
            // The cell editor is created by the table and takes the focus, so the focus widget is
            // the way to reach it. If no editor opened, this would be the table itself and the
            // next check fails.
            field = QApplication::focusWidget();
            QVERIFY(qobject_cast<QLineEdit*>(field) || qobject_cast<QSpinBox*>(field));
        } else {
            field->setFocus();
        }
        // The Edit commands act on the focused control, so none is run until the focus has
        // settled.
        QTRY_COMPARE(QApplication::focusWidget(), field);
        // The starting text, to which one Undo must return: "Marseille", "01/03/2024", "10:30" or
        // "7".
        const QString before = textOf(field);
        // A failed check inside the lambda marks the test as failed but returns only from the
        // lambda; the test function then goes on to its next comparison.
        const auto run = [&](const char* item) {
            QAction* a = menuItem(&window, "editMenu", item);
            QVERIFY2(a, item);
            QVERIFY2(a->isEnabled(), item);
            a->trigger();
        };

        QApplication::clipboard()->setText(pasted);
        // Selecting first makes the paste replace the old text; otherwise "Cassis" would be
        // inserted into "Marseille".
        run("selectAll");
        run("paste");
        QCOMPARE(textOf(field), shown);
        run("undo");
        QCOMPARE(textOf(field), before);
        // True for the number cell as well as for dates and times, since its editor is a spin box.
        // These three rows skip Redo and Cut; the line edit, combo box, text view and text cell go
        // through both.
        const bool dateOrTime = qobject_cast<QAbstractSpinBox*>(field);
        if (!dateOrTime) { // they rewrite their text after an undo, which ends its history
            run("redo");
            QCOMPARE(textOf(field), shown);
        }
        // An emptied clipboard proves that Copy filled it. The comparison is with the field's
        // current text because that differs by row: the pasted text after Redo, the starting text,
        // such as "7", where Redo was skipped.
        QApplication::clipboard()->clear();
        run("selectAll");
        run("copy");
        QCOMPARE(QApplication::clipboard()->text(), textOf(field));
        if (dateOrTime)
            return; // never empty
        QApplication::clipboard()->clear();
        run("selectAll");
        run("cut");
        QCOMPARE(QApplication::clipboard()->text(), shown);
        QCOMPARE(textOf(field), QString());
    }

    // Where the focused control cannot act, the commands are disabled (Select All of a table
    // selects its rows).
    void editCommandsDisabledWhereTheControlCannotAct_data()
    {
        QTest::addColumn<QString>("control");
        // The names must stand in the order of the Edit menu, because the whole list is compared,
        // "copy" before "selectAll". A command missing from a row is thereby required to be
        // disabled.
        QTest::addColumn<QStringList>("enabled");
        QTest::newRow("table without a cell editor") << "table" << QStringList{"selectAll"};
        QTest::newRow("pop-up menu") << "pop-up" << QStringList{};
        QTest::newRow("read-only field") << "read-only" << QStringList{"copy", "selectAll"};
    }
    void editCommandsDisabledWhereTheControlCannotAct()
    {
        QFETCH(QString, control);
        QFETCH(QStringList, enabled);
        QMainWindow window;
        QWidget* field = nullptr;
        if (control == u"table") {
            auto* t = new QTableWidget(2, 2);
            t->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Marseille")));
            field = t;
        } else if (control == u"pop-up") {
            auto* c = new QComboBox;
            c->addItems({QStringLiteral("Marseille"), QStringLiteral("Nice")});
            field = c;
        } else {
            auto* l = new QLineEdit(QStringLiteral("Marseille"));
            l->setReadOnly(true);
            field = l;
        }
        field->setFocusPolicy(Qt::StrongFocus);
        window.setCentralWidget(field);
        delegate->buildMenuBar(&window);
        QVERIFY(activate(&window));
        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QMenu* edit = window.findChild<QMenuBar*>()->findChild<QMenu*>("editMenu");
        QVERIFY(edit);
        QStringList on;
        for (QAction* a : edit->actions())
            if (!a->isSeparator() && a->isEnabled())
                on << a->objectName();
        QCOMPARE(on, enabled);
        if (control == u"table") {
            QApplication::clipboard()->setText(QStringLiteral("x"));
            QTest::keySequence(field, QKeySequence::Paste); // nothing to paste into
            QCOMPARE(static_cast<QTableWidget*>(field)->item(0, 0)->text(), QStringLiteral("Marseille"));
        }
    }

    // Only what is shown as a window gets the bar: not a part made on its own and put into a
    // window later (a toolbar's search field).
    void partOfAWindowHasNoMenuBar()
    {
        auto* part = new QWidget;
        new QVBoxLayout(part);
        part->layout()->addWidget(new QLineEdit);
        // Polishing happens while the part has no parent and so still counts as a window of its
        // own, although it is never shown as one. A bar added at that moment would stay inside it
        // after it moves into the main window.
        part->ensurePolished();
        QMainWindow window;
        window.setCentralWidget(part);
        QVERIFY(activate(&window));
        // Nothing here calls buildMenuBar(), so the one bar comes from showing the window. The
        // search is recursive and would also count a second bar inside the part.
        QCOMPARE(window.findChildren<QMenuBar*>().size(), 1);
        QVERIFY(!part->findChild<QMenuBar*>());
    }

    void menuTitlesCarryMnemonics()
    {
        controller->newStructureDocumentMenuAction();
        auto* list = qobject_cast<QMainWindow*>(controller->documents().first()->mainWindow());
        QVERIFY(list);
        QMenuBar* bar = list->menuBar();
        QStringList names;
        QList<QKeySequence> keys;
        // Names and keys are gathered in one pass, so position n of both lists is the same menu. A
        // title without a mnemonic gives an empty key sequence and fails the comparison below.
        for (QAction* a : bar->actions()) {
            names << a->menu()->objectName();
            keys << QKeySequence::mnemonic(a->text());
        }
        QCOMPARE(names, (QStringList{"fileMenu", "editMenu", "toolsMenu", "windowMenu", "helpMenu"}));
        const QList<QKeySequence> expected{QKeySequence(Qt::ALT | Qt::Key_F), QKeySequence(Qt::ALT | Qt::Key_E),
                                           QKeySequence(Qt::ALT | Qt::Key_T), QKeySequence(Qt::ALT | Qt::Key_W),
                                           QKeySequence(Qt::ALT | Qt::Key_H)};
        QCOMPARE(keys, expected);
        // The menus' commands keep their names and titles.
        QCOMPARE(menuItem(list, "fileMenu", "newDocument")->text(), QStringLiteral("New"));
        QCOMPARE(menuItem(list, "editMenu", "copy")->text(), QStringLiteral("Copy"));
    }

    void keyboardOpensTheMenus_data()
    {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("menu");
        QTest::newRow("F10") << QKeySequence(Qt::Key_F10) << "fileMenu";
        QTest::newRow("Alt+F") << QKeySequence(Qt::ALT | Qt::Key_F) << "fileMenu";
        QTest::newRow("Alt+E") << QKeySequence(Qt::ALT | Qt::Key_E) << "editMenu";
    }
    void keyboardOpensTheMenus()
    {
        QFETCH(QKeySequence, key);
        QFETCH(QString, menu);
        delegate->action("displayProfMaxWindow")->trigger();
        QWidget* window
            = qobject_cast<CalculatorController*>(calculators->controllerForAction("displayProfMaxWindow"))->window();
        QVERIFY(activate(window));
        auto* m = window->findChild<QMenuBar*>()->findChild<QMenu*>(menu);
        QVERIFY(m);
        QTest::keySequence(window, key);
        QTRY_VERIFY(m->isVisible());
        // The first Escape closes the open menu; the second goes to the window, to end the menu
        // bar's keyboard mode so that it does not keep hold of later keys.
        QTest::keyClick(m, Qt::Key_Escape);
        QTest::keyClick(window, Qt::Key_Escape);
    }
};

QTEST_MAIN(TestAppMenus)
#include "tst_appmenus.moc"
