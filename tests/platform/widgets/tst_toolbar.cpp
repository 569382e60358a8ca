// Toolbars: items by identifier, validation, customisation saved and restored.
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Document.h"
#include "platform/widgets/Toolbar.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

using namespace tav;

namespace {

// Receiver for the "saveDocument" toolbar item. description() names the slot by the string
// "saveDocument", so the compiler does not tie the two together: rename the slot and that string
// has to change with it. Q_OBJECT and the slots section make the method callable by name.
class Counter : public QObject {
    Q_OBJECT
public:
    // init() leaves this alone, so it counts over the whole run. The comparison with 1 in
    // itemsByIdentifier() holds because no other test triggers the save item; a second one that
    // did would have to compare differences or reset it.
    int saves = 0;
public slots:
    void saveDocument() { ++saves; }
};

// Minimal concrete Document: reading accepts whatever it is given and writing yields an empty
// array. What the tests use is its state-change notice together with the record count.
class EmptyDocument : public Document {
public:
    // Read by the validators of "imprimer", "deleteStruct" and "synthese". Writing it notifies
    // nobody; a test either calls noteStateChanged() afterwards or relies on user input to have
    // the toolbar look again.
    int records = 0;
    bool readFromData(const QByteArray&, const QString&, QString*) override { return true; }
    QByteArray dataOfType(const QString&, QString*) override { return {}; }
};

// Label and tool tip are derived from the identifier, so a test can predict them: "imprimer" gives
// "imprimer label" and "imprimer tip". With validate left empty the item has no condition and is
// expected to stay enabled.
ToolbarItem item(const QString& id, std::function<bool()> validate = {})
{
    ToolbarItem i;
    i.identifier = id;
    i.label = id + QStringLiteral(" label");
    i.toolTip = id + QStringLiteral(" tip");
    i.validate = std::move(validate);
    return i;
}

} // namespace

// The tests share the counter and the document below. They build their toolbars from a new
// description each time, so what carries over between two toolbars in one test goes through the
// shared identifier and the stored defaults.
class TestToolbar : public QObject {
    Q_OBJECT

    Counter m_counter;
    EmptyDocument m_doc;

    // Builds a new description, with a new search field, on each call, so two toolbars in one test
    // never compete for the same widget. The default list has eleven entries, one of them without
    // an item, which is why the tests expect ten.
    ToolbarDescription description()
    {
        ToolbarDescription d;
        d.identifier = QStringLiteral("structTableViewWindowToolbar");
        ToolbarItem save = item(QStringLiteral("saveDocument"));
        save.target = &m_counter;
        save.slot = "saveDocument";
        save.image = QStringLiteral("enregistrer");
        d.addItem(save);
        // Captures this rather than the count, so records is read at validation time and a later
        // change is seen without building a new description.
        const auto hasRecords = [this] { return m_doc.records > 0; };
        d.addItem(item(QStringLiteral("imprimer"), hasRecords));
        d.addItem(item(QStringLiteral("newStruct")));
        d.addItem(item(QStringLiteral("deleteStruct"), hasRecords));
        d.addItem(item(QStringLiteral("synthese"), hasRecords));
        ToolbarItem find = item(QStringLiteral("rechercher"));
        find.kind = ToolbarItem::Kind::View;
        auto* field = new QLineEdit;
        field->setObjectName(QStringLiteral("searchField"));
        find.view = field;
        // Equal minimum and maximum pin the field to one size, which itemsByIdentifier() reads
        // back from the widget.
        find.viewMinimumSize = find.viewMaximumSize = QSize(120, 24);
        d.addItem(find);
        d.allowed = {QStringLiteral("saveDocument"), QStringLiteral("imprimer"), QStringLiteral("newStruct"),
                     QStringLiteral("deleteStruct"), toolbarSeparatorItemIdentifier, toolbarCustomizeItemIdentifier,
                     toolbarFlexibleSpaceItemIdentifier, QStringLiteral("rechercher")};
        // "synthese" is shown by default but not allowed: once removed it is not offered again.
        d.defaults = {QStringLiteral("saveDocument"), QStringLiteral("imprimer"), toolbarSeparatorItemIdentifier,
                      QStringLiteral("newStruct"), QStringLiteral("deleteStruct"), QStringLiteral("synthese"),
                      toolbarSeparatorItemIdentifier, toolbarCustomizeItemIdentifier,
                      toolbarFlexibleSpaceItemIdentifier, QStringLiteral("rechercher"), QStringLiteral("unknownItem")};
        return d;
    }

private slots:
    // Qt Test runs this before each test function and each data row. New defaults keep an
    // arrangement saved by one test from shaping the toolbars of the next, and zero records makes
    // the validators start out false.
    void init()
    {
        UserDefaults::setStandard(std::make_unique<UserDefaults>());
        m_doc.records = 0;
    }

    void itemsByIdentifier()
    {
        Toolbar bar(description());
        QCOMPARE(bar.objectName(), QStringLiteral("structTableViewWindowToolbar"));
        // The unknown identifier makes no item.
        QCOMPARE(bar.itemIdentifiers().size(), 10);
        QVERIFY(!bar.itemAction(QStringLiteral("unknownItem")));
        QAction* save = bar.itemAction(QStringLiteral("saveDocument"));
        QVERIFY(save);
        QCOMPARE(save->objectName(), QStringLiteral("saveDocument"));
        QCOMPARE(save->text(), QStringLiteral("saveDocument label"));
        QCOMPARE(save->toolTip(), QStringLiteral("saveDocument tip"));
        // The action must also be reachable as a child object named after its identifier, not just
        // through itemAction().
        QCOMPARE(bar.findChild<QAction*>(QStringLiteral("imprimer")), bar.itemAction(QStringLiteral("imprimer")));
        save->trigger();
        QCOMPARE(m_counter.saves, 1);
        QVERIFY(!description().item(QStringLiteral("nothing")));
        // The view item shows its widget at its size.
        auto* field = bar.findChild<QLineEdit*>(QStringLiteral("searchField"));
        QVERIFY(field);
        QCOMPARE(field->minimumSize(), QSize(120, 24));
    }

    // Follows validation through document notices: the three items with a validator start
    // disabled, the two without one stay enabled throughout.
    void validation()
    {
        Toolbar bar(description());
        bar.validateWith(&m_doc);
        for (const char* id : {"imprimer", "deleteStruct", "synthese"})
            QVERIFY2(!bar.isItemEnabled(QString::fromUtf8(id)), id);
        QVERIFY(bar.isItemEnabled(QStringLiteral("saveDocument")));
        QVERIFY(bar.isItemEnabled(QStringLiteral("newStruct")));
        m_doc.records = 1;
        // The new count reaches the toolbar through this call. The checks follow at once, with no
        // event loop in between, so revalidation has to happen before it returns.
        m_doc.noteStateChanged();
        for (const char* id : {"imprimer", "deleteStruct", "synthese", "saveDocument", "newStruct"})
            QVERIFY2(bar.isItemEnabled(QString::fromUtf8(id)), id);
    }

    // No document is handed to validateWith() here, and no state change is announced. The mouse
    // click elsewhere in the window is what must make the toolbar ask its validators again.
    void validationAfterUserInput()
    {
        QMainWindow window;
        // Allocated with new because the main window takes ownership in addToolBar() and deletes
        // the toolbar with itself.
        auto* bar = new Toolbar(description());
        window.addToolBar(bar);
        auto* field = new QLineEdit;
        window.setCentralWidget(field);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!bar->isItemEnabled(QStringLiteral("imprimer")));
        m_doc.records = 1; // changed without telling anyone
        QTest::mouseClick(field, Qt::LeftButton);
        // Retries while running the event loop, since revalidation after input need not be
        // finished when mouseClick() returns.
        QTRY_VERIFY(bar->isItemEnabled(QStringLiteral("imprimer")));
    }

    void customisationIsSavedAndRestored()
    {
        // Declared outside the blocks because the first toolbar and dialog must be gone before the
        // stored arrangement is compared. What the later toolbars show can then come from the
        // defaults alone.
        QStringList chosen;
        {
            Toolbar bar(description());
            ToolbarCustomizationDialog dialog(&bar);
            // Remove "imprimer" (index 1): the dialog offers it again.
            QVERIFY(!dialog.availableIdentifiers().contains(QStringLiteral("imprimer")));
            dialog.removeItemAt(1);
            QVERIFY(dialog.availableIdentifiers().contains(QStringLiteral("imprimer")));
            // Remove "synthese" (not allowed): it is not offered again.
            dialog.removeItemAt(int(dialog.currentIdentifiers().indexOf(QStringLiteral("synthese"))));
            QVERIFY(!dialog.availableIdentifiers().contains(QStringLiteral("synthese")));
            // Separators may be added again and again.
            dialog.addItem(toolbarSeparatorItemIdentifier, 0);
            QVERIFY(dialog.availableIdentifiers().contains(toolbarSeparatorItemIdentifier));
            // The list now begins separator, saveDocument, separator, newStruct. Moving the first
            // entry to index 2 gives saveDocument, separator, separator, which the comparison of
            // the first three entries below expects.
            dialog.moveItem(0, 2);
            // An item not allowed or already shown cannot be added.
            dialog.addItem(QStringLiteral("newStruct"));
            dialog.addItem(QStringLiteral("synthese"));
            chosen = dialog.currentIdentifiers();
            QCOMPARE(chosen.count(QStringLiteral("newStruct")), 1);
            QVERIFY(!chosen.contains(QStringLiteral("synthese")));
            QCOMPARE(chosen.mid(0, 3), (QStringList{QStringLiteral("saveDocument"), toolbarSeparatorItemIdentifier,
                                                    toolbarSeparatorItemIdentifier}));
            // Until here the edits live in the dialog; accepting applies them to the toolbar and
            // stores them under its identifier.
            dialog.accept();
            QCOMPARE(bar.itemIdentifiers(), chosen);
            QVERIFY(!bar.itemAction(QStringLiteral("imprimer")));
        }
        QCOMPARE(savedToolbarConfiguration(QStringLiteral("structTableViewWindowToolbar")), chosen);
        {
            Toolbar bar(description());
            ToolbarCustomizationDialog dialog(&bar);
            // Index 2 of the combo box is the text-only mode, confirmed below through the button
            // style and again on a later toolbar.
            dialog.findChild<QComboBox*>(QStringLiteral("displayModeCombo"))->setCurrentIndex(2);
            dialog.accept();
            QCOMPARE(bar.toolButtonStyle(), Qt::ToolButtonTextOnly);
        }
        // A new toolbar of the same identifier shows the saved arrangement.
        Toolbar again(description());
        QCOMPARE(again.itemIdentifiers(), chosen);
        QCOMPARE(again.displayMode(), Toolbar::DisplayMode::TextOnly);
        // Restoring the defaults saves them.
        again.restoreDefaults();
        QVERIFY(again.itemAction(QStringLiteral("imprimer")));
        // Ten again and not eleven: the default entry without an item is dropped on restoring too,
        // and the stored list matches what is shown.
        QCOMPARE(again.itemIdentifiers().size(), 10);
        QCOMPARE(savedToolbarConfiguration(QStringLiteral("structTableViewWindowToolbar")), again.itemIdentifiers());
    }

    // Toolbars with the same identifier share one arrangement. Only a is changed, yet b must show
    // the single item immediately, without being rebuilt.
    void sameIdentifierFollows()
    {
        Toolbar a(description());
        Toolbar b(description());
        a.setItemIdentifiers({QStringLiteral("newStruct")});
        QCOMPARE(b.itemIdentifiers(), QStringList{QStringLiteral("newStruct")});
    }

    void dialogButtons()
    {
        Toolbar bar(description());
        ToolbarCustomizationDialog dialog(&bar);
        auto* current = dialog.findChild<QListWidget*>(QStringLiteral("currentList"));
        auto* available = dialog.findChild<QListWidget*>(QStringLiteral("availableList"));
        QVERIFY(current && available);
        QCOMPARE(current->count(), 10);
        current->setCurrentRow(0);
        dialog.findChild<QPushButton*>(QStringLiteral("removeButton"))->click();
        QCOMPARE(current->count(), 9);
        // The removed item heads the available list, just as it heads the allowed list in
        // description().
        QCOMPARE(available->item(0)->data(Qt::UserRole).toString(), QStringLiteral("saveDocument"));
        available->setCurrentRow(0);
        // With no current row to insert at, the add button must append, so saveDocument comes back
        // as the last entry instead of the first.
        current->setCurrentRow(-1);
        dialog.findChild<QPushButton*>(QStringLiteral("addButton"))->click();
        QCOMPARE(dialog.currentIdentifiers().last(), QStringLiteral("saveDocument"));
        dialog.findChild<QPushButton*>(QStringLiteral("defaultsButton"))->click();
        QCOMPARE(current->count(), 10);
        dialog.findChild<QComboBox*>(QStringLiteral("displayModeCombo"))->setCurrentIndex(2);
        // Rejecting drops both the list edits and the display mode chosen above: the toolbar keeps
        // icons with text, and no arrangement is stored for it.
        dialog.reject();
        QCOMPARE(bar.displayMode(), Toolbar::DisplayMode::IconAndText);
        QVERIFY(!UserDefaults::standard().hasStoredValue(toolbarConfigurationKey(bar.identifier())));
    }

    // Each row is a stored value of the wrong shape: not a list at all, a list whose elements are
    // not identifiers, and plain text.
    void badStoredConfigurationFallsBackToDefaults_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("number") << QVariant(3);
        QTest::newRow("list of numbers") << QVariant(QVariantList{1, 2});
        QTest::newRow("text") << QVariant(QStringLiteral("7"));
    }
    void badStoredConfigurationFallsBackToDefaults()
    {
        QFETCH(QVariant, stored);
        // The same bad value goes under the arrangement key and the display mode key, so one row
        // covers both fallbacks. Both are written before the toolbar is constructed, because that
        // is when it reads them.
        UserDefaults::standard().setObject(toolbarConfigurationKey(QStringLiteral("structTableViewWindowToolbar")), stored);
        UserDefaults::standard().setObject(QStringLiteral("Toolbar Display Mode structTableViewWindowToolbar"), stored);
        Toolbar bar(description());
        QCOMPARE(bar.itemIdentifiers().size(), 10);
        QCOMPARE(bar.displayMode(), Toolbar::DisplayMode::IconAndText);
    }
};

QTEST_MAIN(TestToolbar)
#include "tst_toolbar.moc"
