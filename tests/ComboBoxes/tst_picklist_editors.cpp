// The pick-list editors: add and delete with the alert answered both ways, the count label,
// and the fifteen menu commands with the reloads some of them do first.
#include "ComboBoxes/PickListEditor.h"
#include "ComboBoxes/PickLists.h"
#include "ComboBoxes/widgets/ComboControllers.h"
#include "ComboBoxes/widgets/PickListEditorWindows.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/widgets/TableView.h"
#include "support/AlertRecorder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using tav::UserDefaults;

namespace {
// Reads the saved preference, not the PickList, so a test can tell a stored change from one held
// only in memory.
QStringList stored(const QString& key) { return UserDefaults::standard().stringArrayForKey(key); }
} // namespace

// Drives the pick lists from three sides: the bare PickListEditor, the menu commands and the real
// windows with their buttons. Qt Test calls init before each test function and each data row, and
// a function ending in _data supplies the rows of its namesake. The lists are shared by the tests,
// so init has to reset them.
class TestPickListEditors : public QObject {
    Q_OBJECT
private slots:
    void init();
    void addSortsAndStores();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void deleteWithNothingSelected();
    void countLabel();
    void commandsOpenTheirWindowOnce();
    void commandsReloadFirst_data();
    void commandsReloadFirst();
    void windowAddAndDelete();
    void countryEditorKeepsListsApart();
};

// The new preferences come first, then each list loads from them; the other order would leave
// words of the preceding test in the lists.
void TestPickListEditors::init()
{
    UserDefaults::setStandard(std::make_unique<UserDefaults>());
    for (PickList* l : allPickLists())
        l->load();
}

void TestPickListEditors::addSortsAndStores()
{
    PickListEditor e(tableauDesLieux());
    for (const char* word : {"zebra", "Apple", "apple", "", "apple"}) {
        e.setEntryText(QString::fromUtf8(word));
        e.add();
        QCOMPARE(e.entryText(), QString());
    }
    // The empty word comes first, upper case sorts before lower case, and duplicates stay: five
    // words in, five entries out.
    const QStringList expected{"", "Apple", "apple", "apple", "zebra"};
    QCOMPARE(tableauDesLieux().entries(), expected);
    QCOMPARE(stored("lieux"), expected);
    QCOMPARE(e.numberOfRows(), 5);
    QCOMPARE(e.cellValue(4, "entry").toString(), QString("zebra"));
    // Row 5 is one past the end and gives an invalid value.
    QVERIFY(!e.cellValue(5, "entry").isValid());
}

void TestPickListEditors::deleteAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("left");
    // The answer is the index of the button pressed: 0 is OK, 1 is Cancel. OK removes rows 0, 2
    // and 4 of a to e, which leaves b and d.
    QTest::newRow("OK") << 0 << QStringList{"b", "d"};
    QTest::newRow("Cancel") << 1 << QStringList{"a", "b", "c", "d", "e"};
}

void TestPickListEditors::deleteAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QStringList, left);
    tableauDesMagasins().setEntries({"a", "b", "c", "d", "e"});
    PickListEditor e(tableauDesMagasins());
    tst::AlertRecorder alerts;
    alerts.answer = answer;
    // The rows lie apart on purpose: removing them from the front without adjusting would hit the
    // wrong ones, since once a is gone row 2 is d.
    e.setSelectedRows({0, 2, 4});
    e.setEntryText("typed");
    QCOMPARE(e.deleteSelection(), answer == 0);
    QCOMPARE(alerts.asked.size(), 1); // one confirmation for the three rows
    QCOMPARE(alerts.beeps, 1);
    QCOMPARE(alerts.asked[0].message, QString("Delete the selected entries?"));
    QCOMPARE(alerts.asked[0].buttons, (QStringList{"OK", "Cancel"}));
    QCOMPARE(tableauDesMagasins().entries(), left);
    QCOMPARE(stored("magasins"), left);
    QCOMPARE(e.entryText(), QString()); // emptied either way
    // Cancel keeps the selection; a real deletion clears it.
    QCOMPARE(e.selectedRows().isEmpty(), answer == 0);
    // Another list's key, to see that the deletion stayed in its own.
    QVERIFY(stored("type materiel").isEmpty());
}

// Without a selection the call returns false with no question and no beep, and the typed text
// stays, unlike after Cancel.
void TestPickListEditors::deleteWithNothingSelected()
{
    tableauDesSites().setEntries({"a"});
    PickListEditor e(tableauDesSites());
    tst::AlertRecorder alerts;
    e.setEntryText("kept");
    QVERIFY(!e.deleteSelection());
    QVERIFY(alerts.asked.isEmpty());
    QCOMPARE(alerts.beeps, 0);
    QCOMPARE(e.entryText(), QString("kept"));
    QCOMPARE(tableauDesSites().count(), 1);
}

void TestPickListEditors::countLabel()
{
    PickListEditor e(tableauDesOrdis());
    QCOMPARE(e.countLabel(), QString("Entries: 0"));
    // The list is changed directly, not through the editor, so the label must follow the list
    // itself.
    tableauDesOrdis().setEntries({"x", "y", "z"});
    QCOMPARE(e.countLabel(), QString("Entries: 3"));
}

// Runs each command twice: the first call has to create the controller and show its window, the
// second, after a close, has to show the same objects again.
void TestPickListEditors::commandsOpenTheirWindowOnce()
{
    PickListEditorWindows editors;
    QCOMPARE(PickListEditorWindows::commands().size(), 15);
    for (const PickListEditorWindows::Command& c : PickListEditorWindows::commands()) {
        QVERIFY(!editors.controllerForAction(c.slot));
        // Commands are called by slot name; invokeMethod returns false when there is no such slot.
        QVERIFY(QMetaObject::invokeMethod(&editors, c.slot));
        ComboListController* controller = editors.controllerForAction(c.slot);
        QVERIFY2(controller && controller->window(), c.slot);
        QWidget* window = controller->window();
        QVERIFY(window->isVisible());
        QVERIFY(controller->tableView(0) && controller->entryField(0) && controller->countField(0));
        QCOMPARE(controller->countField(0)->text(), QString("Entries: 0"));
        window->close();
        QVERIFY(QMetaObject::invokeMethod(&editors, c.slot));
        QCOMPARE(editors.controllerForAction(c.slot), controller);
        QCOMPARE(controller->window(), window);
        QVERIFY(window->isVisible());
        window->close();
    }
}

// Seven commands reload their list before showing it; the places command is the counterexample.
void TestPickListEditors::commandsReloadFirst_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("reloads");
    QTest::newRow("equipment types") << "showTypesMatosWindow" << "type materiel" << true;
    QTest::newRow("shops") << "showMagasinsWindow" << "magasins" << true;
    QTest::newRow("manufacturers") << "showMarquesWindow" << "fabricants" << true;
    QTest::newRow("services") << "showPrestationWindow" << "prestations" << true;
    QTest::newRow("activities") << "showActiviteWindow" << "activite" << true;
    QTest::newRow("wreck types") << "showTypeEpaveWindow" << "type epave" << true;
    QTest::newRow("sinking") << "showNaufrageWindow" << "cause naufrage" << true;
    QTest::newRow("places") << "showLieuWindow" << "lieux" << false;
}

void TestPickListEditors::commandsReloadFirst()
{
    QFETCH(QString, command);
    QFETCH(QString, key);
    QFETCH(bool, reloads);
    // Written after init has loaded the lists, so the list in memory is still empty and "stored"
    // can appear only if the command reloads.
    UserDefaults::standard().setObject(key, QStringList{"stored"});
    PickListEditorWindows editors;
    QVERIFY(QMetaObject::invokeMethod(&editors, command.toLatin1().constData()));
    ComboListController* c = editors.controllerForAction(command.toLatin1().constData());
    QCOMPARE(c->editor(0).list().key(), key);
    QCOMPARE(c->editor(0).list().entries(), reloads ? QStringList{"stored"} : QStringList());
    QCOMPARE(c->tableView(0)->model()->rowCount(), reloads ? 1 : 0);
    c->window()->close();
}

// Works through the widgets as a user would. They are found by object name, so the names in the
// form are part of what is tested.
void TestPickListEditors::windowAddAndDelete()
{
    ComboMagasinsMatosController shops;
    shops.showWindow();
    QWidget* w = shops.window();
    auto* field = w->findChild<QLineEdit*>("magasinMatosField");
    auto* table = w->findChild<tav::TableView*>("magasinMatosTableView");
    auto* count = w->findChild<QLabel*>("totalMagasinsMatosField");
    // Stops here on a wrong name, before a null pointer is used.
    QVERIFY(field && table && count);
    for (const char* word : {"Plongee Sud", "Aqua", "Mer"}) {
        field->setText(QString::fromUtf8(word));
        w->findChild<QPushButton*>("addMagasinMatos")->click();
    }
    QCOMPARE(field->text(), QString());
    QCOMPARE(stored("magasins"), (QStringList{"Aqua", "Mer", "Plongee Sud"}));
    QCOMPARE(table->model()->rowCount(), 3);
    QCOMPARE(count->text(), QString("Entries: 3"));
    QVERIFY(stored("type materiel").isEmpty());

    tst::AlertRecorder alerts;
    auto* del = w->findChild<QPushButton*>("deleteMagasinMatos");
    del->click(); // nothing selected
    QVERIFY(alerts.asked.isEmpty());

    // Rows 0 and 2 are Aqua and Plongee Sud, so Mer is what remains after OK.
    table->selectRowIndexes({0, 2});
    alerts.answer = 1;
    field->setText("x");
    del->click();
    QCOMPARE(table->model()->rowCount(), 3);
    QCOMPARE(field->text(), QString());
    alerts.answer = 0;
    // The selection outlived the Cancel, so this click needs no new one.
    del->click();
    // Two questions for three clicks: the one without a selection asked nothing.
    QCOMPARE(alerts.asked.size(), 2);
    QCOMPARE(stored("magasins"), QStringList{"Mer"});
    QCOMPARE(table->model()->rowCount(), 1);
    QVERIFY(table->selectedRowIndexes().isEmpty());
    QCOMPARE(count->text(), QString("Entries: 1"));

    // Closed and shown again: the same list, and a word a document stored meanwhile.
    w->close();
    // Goes into the list while the window is closed; showing it again has to refresh the table and
    // the count in the same widgets.
    tableauDesMagasins().addEntry("Bleu");
    shops.showWindow();
    QCOMPARE(table->model()->rowCount(), 2);
    QCOMPARE(count->text(), QString("Entries: 2"));
}

// One window with two lists. Words are added by method call and by button, then the store, count
// and table of each list are checked separately.
void TestPickListEditors::countryEditorKeepsListsApart()
{
    ComboPaysController countries;
    countries.showWindow();
    QCOMPARE(countries.sideCount(), 2);
    QWidget* w = countries.window();
    w->findChild<QLineEdit*>("paysField")->setText("France");
    countries.addPays();
    w->findChild<QLineEdit*>("countryCodeField")->setText("FRA");
    countries.addCountryCode();
    w->findChild<QLineEdit*>("countryCodeField")->setText("BEL");
    w->findChild<QPushButton*>("addCountryCode")->click();
    QCOMPARE(stored("pays"), QStringList{"France"});
    QCOMPARE(stored("countryCode"), (QStringList{"BEL", "FRA"}));
    QCOMPARE(w->findChild<QLabel*>("totalPaysField")->text(), QString("Entries: 1"));
    QCOMPARE(w->findChild<QLabel*>("totalCountryCodeField")->text(), QString("Entries: 2"));
    QCOMPARE(w->findChild<tav::TableView*>("paysTableView")->model()->rowCount(), 1);
    QCOMPARE(w->findChild<tav::TableView*>("countryCodeTableView")->model()->rowCount(), 2);
    // A picture of the window is saved only when the variable names a folder.
    if (const QString dir = qEnvironmentVariable("TAVELO_GRAB_DIR"); !dir.isEmpty())
        QVERIFY(w->grab().save(dir + "/ComboPays.png"));

    tst::AlertRecorder alerts;
    // Row 1 is FRA in the sorted codes BEL, FRA; the countries must not change.
    w->findChild<tav::TableView*>("countryCodeTableView")->selectRowIndexes({1});
    countries.deleteCountryCode();
    QCOMPARE(stored("countryCode"), QStringList{"BEL"});
    QCOMPARE(stored("pays"), QStringList{"France"});
}

// Makes a main function with the application object that widgets need. The .moc include below is
// required because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestPickListEditors)
#include "tst_picklist_editors.moc"
