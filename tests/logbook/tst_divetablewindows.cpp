// The logbook's list window as a user drives it: the dive table's columns, cells and edits,
// the toolbars with their validation and customisation, and the find of the search field.
#include "application/Defaults.h"
#include "application/widgets/ListWindows.h"
#include "exchange/CarnetExchange.h"
#include "logbook/Carnet.h"
#include "logbook/DiveForm.h"
#include "logbook/widgets/CarnetWindows.h"
#include "platform/defaults/NotificationCenter.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Windows.h"
#include "platform/widgets/DesktopServices.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/Toolbar.h"
#include "profiles/widgets/CarnetProfileWindows.h"
#include "support/AlertRecorder.h"
#include "support/TestText.h"
#include "support/widgets/WindowLookup.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QtTest>

namespace {
using tst::S;

// Builds one dive with the fields the table shows. The country is FRA for each dive made here, so
// a test that needs a foreign one changes the code afterwards.
PlongeePtr dive(int number, const char* place, const char* site, float depth, int time, int water)
{
    auto d = Plongee::create();
    d->setNoPlongee(number);
    d->setLieu(S(place));
    d->setSite(S(site));
    d->setProfondeur(depth);
    d->setTemps(time);
    d->setTempEau(water);
    d->setCountryCode(S("FRA"));
    // The dive number is also the day of the month: dive 3 falls on 3 June 2026 at 10:30. Numbers
    // therefore have to stay between 1 and 30, and a higher number means a later dive.
    d->setDate(tav::Date::fromDateTime(QDateTime(QDate(2026, 6, number), QTime(10, 30))));
    d->setHeure(d->date());
    return d;
}
} // namespace

// Qt Test runs the private slots in the order they are declared, calling init() before and
// cleanup() after each one. A test sets its preferences, calls open() to build a logbook with its
// windows, then works on the widgets and checks the result in the document, the form or the table
// model.
class TestDiveTableWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<Carnet> m_doc;
    // These pointers are looked up again by each open() and belong to the document it built. Don't
    // use them before open(), nor after m_doc is reset.
    QMainWindow* m_list = nullptr;
    QMainWindow* m_edit = nullptr;
    tav::TableView* m_table = nullptr;

    tav::Toolbar* toolbar(QMainWindow* w) { return w->findChild<tav::Toolbar*>(); }
    QStringList columns() { return m_table->columnIdentifiers(); }

    // Replaces the current document with a new one holding the given dives, in the given order,
    // and finds its windows by object name. Only the list window is shown; the edit window stays
    // hidden until a test makes the program open it.
    void open(std::vector<ListDocument::RecordPtr> dives = {})
    {
        m_doc = std::make_unique<tav::Ready<Carnet>>();
        m_doc->setRecords(std::move(dives));
        QVERIFY(makeCarnetWindows(m_doc.get()));
        m_edit = tst::documentWindow<QMainWindow>(*m_doc, S("editWindow"));
        m_list = tst::documentWindow<QMainWindow>(*m_doc, S("_tableViewWindow"));
        QVERIFY(m_list && m_edit);
        m_table = m_list->findChild<tav::TableView*>(S("_plongeesTableView"));
        QVERIFY(m_table);
        m_list->show();
    }
    // Three dives whose differences carry the expected values of the tests, so a change here
    // reaches many of them. Rows count from 0 and dive numbers from 1: row 1 is dive 2, in Cassis.
    std::vector<ListDocument::RecordPtr> sample()
    {
        auto a = dive(1, "Marseille", "Planier", 32.5f, 45, 14);
        a->setGaz(1);
        a->setO2Mix(32);
        a->setInoubliable(1);
        a->setBateau(S("Sea Star"));
        auto b = dive(2, "Cassis", "La Vesse", 18.0f, 52, 9);
        // The only dive outside FRA, which makes its place cell the coloured one in
        // cellsShowTheRules().
        b->setCountryCode(S("ESP"));
        b->setEpaves(S("Le Liban"));
        // Has "sea" in capitals and inside a word, so the find for "sea" must ignore case and
        // match anywhere in the name to reach it.
        b->setBateau(S("OVERSEAS"));
        b->setNocturne(1);
        b->setVisibilite(2);
        auto c = dive(3, "Nice", "Cap de Nice", 41.0f, 38, 16);
        c->setGaz(2);
        c->setO2Mix(21);
        c->setHeMix(35);
        c->setRebreather(3);
        c->setInoubliable(3);
        c->setBateau(S("Marlin"));
        c->setCoeff(85);
        // Together with the coefficient of 85 this gives the cell text "High tide 85".
        c->setPmBm(1);
        return {a, b, c};
    }

private slots:
    void initTestCase()
    {
        tav::installWindowPresenter();
        tst::answerAlerts(0);
        registerCarnetProfileWindows();
        exchange::registerCarnetExchange();
    }
    // Puts new standard defaults in place before each test, and before each data row. Within one
    // test they last across several open() calls, which customisedToolbarOffersTheRemovedItem()
    // relies on.
    void init() { tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>()); }
    // Runs after a failed test too, so the document is gone before the next init() replaces the
    // defaults.
    void cleanup() { m_doc.reset(); }

    void keysOfTheList()
    {
        open(sample());
        tav::bringWindowToFront(m_list);
        // Shortcuts and hasFocus() only work in the active window, so the keys have to wait for
        // the activation.
        QVERIFY(QTest::qWaitForWindowActive(m_list));
        const int dives = m_doc->count();
        m_doc->selectRow(1);
        m_table->setFocus();
        // Return: the selected dive in the edit window.
        QTest::keyClick(m_table, Qt::Key_Return);
        QVERIFY(m_edit->isVisible());
        QCOMPARE(m_doc->diveForm()->text(S("plongeeNoField")), S("2"));
        QCOMPARE(m_doc->diveForm()->text(S("siteField")), S("La Vesse"));
        // Ctrl+F: the search field of the toolbar.
        tav::bringWindowToFront(m_list);
        // Return has just brought up the edit window, so the list must be active again before
        // Ctrl+F can reach its shortcut.
        QVERIFY(QTest::qWaitForWindowActive(m_list));
        auto* search = m_list->findChild<QLineEdit*>(S("searchField"));
        QVERIFY(search && search->isVisible());
        QTest::keyClick(m_list, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(search->hasFocus());
        // Delete, from the table: asked first, Cancel keeps the dive, OK deletes it.
        m_table->setFocus();
        {
            // The argument is the answer given to the alert: 1 is Cancel here and 0, below, is OK.
            // Each recorder has its own block, so the first has ended before the second starts
            // counting.
            tst::AlertRecorder cancel(1);
            QTest::keyClick(m_table, Qt::Key_Delete);
            QCOMPARE(cancel.count(), 1);
            QCOMPARE(m_doc->count(), dives);
        }
        {
            tst::AlertRecorder ok(0);
            QTest::keyClick(m_table, Qt::Key_Delete);
            QCOMPARE(ok.count(), 1);
            QCOMPARE(m_doc->count(), dives - 1);
            // The dive after the deleted one moves up to row 1 and keeps its number, 3: a deletion
            // doesn't renumber the rest.
            QCOMPARE(m_doc->diveAt(1)->noPlongee(), 3);
        }
        // The keys typed in the search field stay its own.
        search->setFocus();
        QTest::keyClick(search, Qt::Key_Delete);
        QCOMPARE(m_doc->count(), dives - 1);
    }

    // A new logbook shows every column but the rebreather one; the gas column comes and goes
    // with its switch at "updateColumnsTableView", in its layout place.
    void columnsFollowTheSwitches()
    {
        open(sample());
        QCOMPARE(columns().size(), 14);
        QVERIFY(!columns().contains(S("rebreather")));
        // Gas is the last of the 14 columns, so hiding it shifts no other index.
        QCOMPARE(columns().indexOf(S("gaz")), 13);
        auto& d = tav::UserDefaults::standard();
        // Both switches are written first and a single notification then applies them.
        d.setBool(prefs::kColumnGaz, false);
        d.setBool(prefs::kColumnDeco, false);
        tav::NotificationCenter::defaultCenter().post(tav::notifications::updateColumnsTableView);
        QVERIFY(!columns().contains(S("gaz")));
        QVERIFY(!columns().contains(S("deco")));
        d.setBool(prefs::kColumnDeco, true);
        tav::NotificationCenter::defaultCenter().post(tav::notifications::updateColumnsTableView);
        // The column returns to its place at index 8 rather than at the end. Gas is still hidden,
        // but as it stood at 13 it doesn't affect this index.
        QCOMPARE(columns().indexOf(S("deco")), 8);
        // The cells still come from the right fields after the moves.
        QCOMPARE(m_table->model()->index(2, columns().indexOf(S("coeff"))).data().toString(), S("High tide 85"));
    }

    void cellsShowTheRules()
    {
        auto& d = tav::UserDefaults::standard();
        d.setBool(prefs::kDisplayUnits, true);
        d.setBool(prefs::kMixInColor, true);
        d.setBool(prefs::kForeignInColor, true);
        d.setObject(prefs::kCountryCode, S("FRA"));
        prefs::setColorForKey(prefs::kForeignColor, QColor::fromRgbF(0.725f, 1.0f, 0.674f));
        open(sample());
        QAbstractItemModel* m = m_table->model();
        // Finds the column by its identifier at each call, so the checks don't depend on the
        // column order. The identifier must be that of a shown column, as indexOf() gives -1 for
        // others.
        const auto cell = [&](int row, const char* id) { return m->index(row, columns().indexOf(S(id))); };
        QCOMPARE(cell(0, "profondeur").data().toString(), S("32.5 m"));
        QCOMPARE(cell(0, "temps").data().toString(), S("45 '"));
        QCOMPARE(cell(0, "gaz").data().toString(), S("Nx 32"));
        QCOMPARE(cell(0, "noPlongee").data(Qt::BackgroundRole).value<QColor>(), QColor::fromRgbF(0.0f, 0.7f, 0.0f));
        QVERIFY(cell(0, "noPlongee").data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!cell(0, "lieu").data(Qt::BackgroundRole).isValid());
        // Dive 2 is in ESP while the preference says FRA, so its place gets the foreign colour.
        // Dive 1, in FRA, has no background there.
        QCOMPARE(cell(1, "lieu").data(Qt::BackgroundRole).value<QColor>(), QColor::fromRgbF(0.725f, 1.0f, 0.674f));
        QVERIFY(cell(0, "inoubliable").data(Qt::DecorationRole).isValid());
        QVERIFY(!cell(1, "inoubliable").data(Qt::DecorationRole).isValid());
        QVERIFY(cell(1, "epaves").data(Qt::DecorationRole).isValid());
        // A preference change shows at the next reload.
        d.setBool(prefs::kDisplayUnits, false);
        tav::NotificationCenter::defaultCenter().post(tav::notifications::updateTableView);
        QCOMPARE(cell(0, "profondeur").data().toString(), S("32.5"));
    }

    void editInPlace()
    {
        open(sample());
        // The form has to show the same dive that the table edits, as the checks below expect each
        // cell edit to appear in it.
        m_doc->selectRow(1);
        QCOMPARE(m_doc->diveForm()->text(S("lieuField")), S("Cassis"));
        QAbstractItemModel* m = m_table->model();
        const int site = columns().indexOf(S("site"));
        QVERIFY(m->flags(m->index(1, site)) & Qt::ItemIsEditable);
        QVERIFY(!(m->flags(m->index(1, columns().indexOf(S("gaz")))) & Qt::ItemIsEditable));
        QVERIFY(m->setData(m->index(1, site), S("Port-Miou"), Qt::EditRole));
        QVERIFY(m_doc->isDocumentEdited());
        QCOMPARE(m_doc->diveForm()->text(S("siteField")), S("Port-Miou"));
        // Text that isn't a number is refused: setData() returns false and the time stays at 52.
        QVERIFY(m->setData(m->index(1, columns().indexOf(S("temps"))), S("abc"), Qt::EditRole) == false);
        QCOMPARE(m_doc->diveAt(1)->temps(), 52);
        // Through the cell's own editor, with pending form edits of the same dive.
        m_doc->diveForm()->setText(S("notesField"), S("Groupers"));
        // Marks the text set from code as typed by the user, so the form holds an unsaved note
        // when the cell edit arrives. Both have to end up in the dive.
        m_doc->diveForm()->noteUserEdit();
        const QModelIndex depth = m->index(1, columns().indexOf(S("profondeur")));
        m_table->setCurrentIndex(depth);
        m_table->edit(depth);
        // Item views create their editors as children of the viewport, and edit() has done so by
        // the time it returns.
        auto* editor = m_table->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        // With the old depth selected, the typed text replaces it instead of being added to it.
        editor->selectAll();
        QTest::keyClicks(editor, S("24.5"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(m_doc->diveAt(1)->profondeur(), 24.5f); // the editor commits from the event loop
        QCOMPARE(m_doc->diveAt(1)->notes(), S("Groupers"));
        QCOMPARE(m_doc->diveForm()->text(S("profondeurField")), S("24.5"));
        QCOMPARE(m_table->selectedRowIndexes(), QList<int>{1});
    }

    void doubleClickOpensTheEditWindow()
    {
        open(sample());
        QVERIFY(!m_edit->isVisible());
        m_table->selectRowIndex(2);
        const QModelIndex gas = m_table->model()->index(2, columns().indexOf(S("date")));
        // visualRect() answers in viewport coordinates, which is why the double click is sent to
        // the viewport and not to the table.
        const QPoint at = m_table->visualRect(gas).center();
        QTest::mouseDClick(m_table->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(m_edit->isVisible());
        QCOMPARE(m_doc->diveForm()->text(S("lieuField")), S("Nice"));
    }

    void headerSortKeepsTheSelection()
    {
        open(sample());
        m_doc->selectRow(0); // Marseille
        const int place = columns().indexOf(S("lieu"));
        // A point 5 pixels inside the place column's header. sectionViewportPosition() takes
        // horizontal scrolling into account.
        const QPoint at = m_table->horizontalHeader()->rect().topLeft()
            + QPoint(m_table->horizontalHeader()->sectionViewportPosition(place) + 5, 5);
        QTest::mouseClick(m_table->horizontalHeader()->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(m_doc->diveAt(0)->lieu(), S("Nice")); // first click: descending
        // Descending by place gives Nice, Marseille, Cassis. Marseille moves from row 0 to row 1,
        // and the selection must follow the dive, not stay on the row number.
        QCOMPARE(m_doc->diveAt(m_doc->selectedRow())->lieu(), S("Marseille"));
    }

    void toolbarsValidateWithTheDives_data()
    {
        QTest::addColumn<bool>("withDive");
        QTest::newRow("empty") << false;
        QTest::newRow("one dive") << true;
    }
    void toolbarsValidateWithTheDives()
    {
        // The same flag decides whether the logbook has a dive and what the checks expect: items
        // that need a dive must be disabled in the empty row and enabled in the other.
        QFETCH(bool, withDive);
        std::vector<ListDocument::RecordPtr> dives;
        if (withDive)
            dives.push_back(dive(1, "Nice", "Tombant", 20, 40, 15));
        open(dives);
        tav::Toolbar* list = toolbar(m_list);
        tav::Toolbar* edit = toolbar(m_edit);
        QCOMPARE(list->identifier(), S("tableViewToolbar"));
        QCOMPARE(edit->identifier(), S("editWindowToolbar"));
        QCOMPARE(list->itemIdentifiers(),
                 (QStringList{S("saveDocument"), S("imprimer"), S("separator"), S("newDive"), S("deleteDive"), S("profil"),
                              S("importUDCF"), S("importUDDF"), S("synthese"), S("statistics"), S("separator"),
                              S("customize"), S("flexibleSpace"), S("rechercher")}));
        // Validation is asked for directly, so the enabled states are up to date when they are
        // read just below.
        list->validateVisibleItems();
        edit->validateVisibleItems();
        for (const char* id : {"imprimer", "deleteDive", "profil", "synthese", "statistics"})
            QVERIFY2(list->isItemEnabled(S(id)) == withDive, id);
        // These need no dive and must be enabled in both data rows.
        for (const char* id : {"saveDocument", "newDive", "importUDCF", "importUDDF"})
            QVERIFY2(list->isItemEnabled(S(id)), id);
        for (const char* id : {"insertDive", "profil", "profilData"})
            QVERIFY2(edit->isItemEnabled(S(id)) == withDive, id);
        for (const char* id : {"addDiveToList", "blankFields", "importUDCF"})
            QVERIFY2(edit->isItemEnabled(S(id)), id);
    }

    void customisedToolbarOffersTheRemovedItem()
    {
        open();
        tav::Toolbar* edit = toolbar(m_edit);
        // The dialog is never shown; its methods are called directly. Removing an item changes the
        // dialog's own lists, and the toolbar is checked once accept() has run.
        tav::ToolbarCustomizationDialog dialog(edit);
        QVERIFY(!dialog.availableIdentifiers().contains(S("importUDCF")));
        dialog.removeItemAt(int(dialog.currentIdentifiers().indexOf(S("importUDCF"))));
        QVERIFY(dialog.availableIdentifiers().contains(S("importUDCF")));
        dialog.accept();
        QVERIFY(!edit->itemIdentifiers().contains(S("importUDCF")));
        // Saved: the next logbook's edit toolbar keeps the arrangement.
        m_doc.reset();
        open();
        QVERIFY(!toolbar(m_edit)->itemIdentifiers().contains(S("importUDCF")));
        // An item that wasn't removed must still be there, otherwise an empty toolbar would pass
        // the check above.
        QVERIFY(toolbar(m_edit)->itemIdentifiers().contains(S("insertDive")));
    }

    void findFromTheSearchField()
    {
        open(sample());
        auto* field = m_list->findChild<QLineEdit*>(S("searchField"));
        auto* found = m_list->findChild<QLabel*>(S("foundDivesField"));
        auto* menu = m_list->findChild<QMenu*>(S("findMenu"));
        QVERIFY(field && found && menu);
        QVERIFY(field->isVisible());
        QTest::keyClicks(field, S("sea"));
        QCOMPARE(menu->actions().size(), 5);
        QAction* boats = menu->findChild<QAction*>(S("findInBateaux"));
        QVERIFY(boats && boats->isEnabled());
        boats->trigger();
        // "sea" is found in "Sea Star" and "OVERSEAS" but not in "Marlin", hence rows 0 and 1.
        QCOMPARE(m_table->selectedRowIndexes(), (QList<int>{0, 1}));
        QCOMPARE(found->text(), S("2 dives found"));
        // With several dives found, the form shows the last of them, row 1.
        QCOMPARE(m_doc->diveForm()->text(S("lieuField")), S("Cassis"));
        // Return repeats the find.
        field->clear();
        // keyClicks() adds to the text already there, so the field is cleared first. Return then
        // searches the boats again, without the menu, and finds only row 2.
        QTest::keyClicks(field, S("marlin"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(m_table->selectedRowIndexes(), QList<int>{2});
        QCOMPARE(found->text(), S("One dive found"));
        // Finding selects dives and loads them in the form, which must not count as an edit of the
        // logbook.
        QVERIFY(!m_doc->isDocumentEdited());
    }

    // The list window with a few dives, as a picture (left in the build folder).
    void screenshot()
    {
        // Switches on many colour rules at once, with dives that differ enough to show them.
        // Nothing in the picture is checked; the test fails only if the windows can't be built or
        // the file can't be saved.
        auto& d = tav::UserDefaults::standard();
        d.setBool(prefs::kDisplayUnits, true);
        d.setBool(prefs::kMixInColor, true);
        d.setBool(prefs::kForeignInColor, true);
        d.setObject(prefs::kCountryCode, S("FRA"));
        prefs::setColorForKey(prefs::kForeignColor, QColor::fromRgbF(0.725f, 1.0f, 0.674f));
        d.setBool(prefs::kNocturnesInColor, true);
        d.setBool(prefs::kColorItem, true);
        d.setObject(prefs::kColouredText, S("Nice"));
        d.setBool(prefs::kLowTemperatureInColor, true);
        d.setObject(prefs::kLowTemperatureValue, S("10"));
        d.setBool(prefs::kDepthTimeInColor, true);
        prefs::setColorForKey(prefs::kDepthColor, prefs::namedPurple());
        prefs::setColorForKey(prefs::kTimeColor, QColor::fromRgbF(0.0f, 0.0f, 0.6f));
        auto dives = sample();
        auto e = dive(4, "Banyuls", "Cap Béar", 28.0f, 41, -50);
        e->setDecoO2_Level_1(100);
        e->setDeco(1);
        e->setVisibilite(0);
        e->setInoubliable(4);
        dives.push_back(e);
        auto f = dive(5, "Hyères", "Donator", 50.5f, 33, 13);
        f->setRebreather(1);
        f->setGaz(1);
        f->setO2Mix(40);
        f->setEpaves(S("Donator"));
        f->setInoubliable(2);
        f->setPmBm(2);
        dives.push_back(f);
        open(dives);
        // Row 4 is the last of the five dives.
        m_doc->selectRow(4);
        m_list->resize(1180, 300);
        // Lets the event loop handle the resize and repaint before the window is grabbed.
        QTest::qWait(50);
        // The picture goes to the directory the test is run from, under a fixed name, so each run
        // replaces the last one.
        const QString path = QDir::current().absoluteFilePath(S("divetable.png"));
        QVERIFY(m_list->grab().save(path));
        qInfo("screenshot: %s", qPrintable(path));
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestDiveTableWindows)
#include "tst_divetablewindows.moc"
