/*
 * Runs windows that edit pick lists, each pairing a table, entry field, count label and two
 * buttons with a PickListEditor. A subclass constructor passes only names and list references; the
 * base resolves the names against the widget tree once the layout is built. Building happens in
 * window(), which then calls wire() to connect the widgets. A click or Return goes by slot name to
 * the subclass, which calls add() or remove() with a side index, and these hand the field text and
 * selection to the editor before refresh() redraws that side.
 */
#include "ComboBoxes/widgets/ComboControllers.h"

#include "platform/documents/Actions.h"
#include "platform/widgets/TableView.h"
#include "ui_ComboLieu.h"
#include "ui_ComboSite.h"
#include "ui_ComboPays.h"
#include "ui_ComboPalanquee.h"
#include "ui_ComboEpaves.h"
#include "ui_ComboStructures.h"
#include "ui_ComboOrdi.h"
#include "ui_ComboSacDePlongee.h"
#include "ui_ComboTypeEpave.h"
#include "ui_ComboNaufrage.h"
#include "ui_ComboTypesMatos.h"
#include "ui_ComboMarques.h"
#include "ui_ComboMagasinsMatos.h"
#include "ui_ComboPrestation.h"
#include "ui_ComboActivite.h"
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Makes a parentless top-level widget and fills it from a generated layout class. The Ui object
// only holds pointers and goes away on return; the child widgets stay alive because w is their
// parent, and outlet() finds them again by object name. The caller owns the result.
template <typename Ui> QWidget* build()
{
    auto* w = new QWidget(nullptr, Qt::Window);
    Ui ui;
    ui.setupUi(w);
    return w;
}

// Picks the layout whose name equals the given one exactly, case included. An unknown name gives
// null, which window() reports. A new editor needs a row here as well as its controller class, or
// its window never opens.
QWidget* buildLayout(const QString& name)
{
    // The rows hold function pointers, so no widget is created until a row matches.
    static const std::pair<const char*, QWidget* (*)()> layouts[] = {
        {"ComboLieu", &build<Ui::ComboLieu>},
        {"ComboSite", &build<Ui::ComboSite>},
        {"ComboPays", &build<Ui::ComboPays>},
        {"ComboPalanquee", &build<Ui::ComboPalanquee>},
        {"ComboEpaves", &build<Ui::ComboEpaves>},
        {"ComboStructures", &build<Ui::ComboStructures>},
        {"ComboOrdi", &build<Ui::ComboOrdi>},
        {"ComboSacDePlongee", &build<Ui::ComboSacDePlongee>},
        {"ComboTypeEpave", &build<Ui::ComboTypeEpave>},
        {"ComboNaufrage", &build<Ui::ComboNaufrage>},
        {"ComboTypesMatos", &build<Ui::ComboTypesMatos>},
        {"ComboMarques", &build<Ui::ComboMarques>},
        {"ComboMagasinsMatos", &build<Ui::ComboMagasinsMatos>},
        {"ComboPrestation", &build<Ui::ComboPrestation>},
        {"ComboActivite", &build<Ui::ComboActivite>},    };
    for (const auto& [layout, make] : layouts)
        if (name == QLatin1String(layout))
            return make();
    return nullptr;
}

// Identifier of the single table column, which wire() sets up for each side.
const QString kEntryColumn = QStringLiteral("entry");

} // namespace

// Copies the names out of the initializer list, which lives only for this call, but keeps just the
// address of each PickList, so the lists must outlive the controller. No widget is created here.
ComboListController::ComboListController(const QString& windowNibName, std::initializer_list<Side> sides, QObject* parent)
    : QObject(parent), m_windowNibName(windowNibName)
{
    // The order of the sides fixes their indexes: the first becomes side 0, the number the
    // subclass slots pass to add() and remove().
    for (const Side& s : sides)
        m_sides.push_back({&s.list, QString::fromLatin1(s.table), QString::fromLatin1(s.field),
                           QString::fromLatin1(s.count), QString::fromLatin1(s.addAction),
                           QString::fromLatin1(s.deleteAction), std::make_unique<PickListEditor>(s.list)});
}

// Defined here, where QWidget is a complete type, because the header only forward-declares it and
// the unique_ptr must be able to delete it. The window is destroyed before the sides, so the
// tables are gone before the editors they use as data source.
ComboListController::~ComboListController() = default;

// Searches the whole widget tree for a child with both this object name and this type. The result
// is null before the layout is loaded, or when the layout has no such child, so callers check it.
template <typename T> T* ComboListController::outlet(const QString& name) const
{
    return m_window ? m_window->findChild<T*>(name) : nullptr;
}

// For this and the next two lookups, a side outside 0 to sideCount() - 1, negative ones included,
// makes at() throw std::out_of_range.
tav::TableView* ComboListController::tableView(int side) const { return outlet<tav::TableView>(m_sides.at(size_t(side)).table); }
QLineEdit* ComboListController::entryField(int side) const { return outlet<QLineEdit>(m_sides.at(size_t(side)).field); }
QLabel* ComboListController::countField(int side) const { return outlet<QLabel>(m_sides.at(size_t(side)).count); }

// Builds the window on the first call and returns the same one afterwards. The caller gets a
// borrowed pointer, since the controller keeps ownership.
QWidget* ComboListController::window()
{
    if (!m_window && !m_loadTried) {
        // Set before the attempt, so a layout name that fails is tried and warned about once, not
        // at each call.
        m_loadTried = true;
        // m_window has to be set before wire() runs, because outlet() searches it.
        m_window.reset(buildLayout(m_windowNibName));
        if (m_window)
            wire();
        else
            qWarning("No window layout named %s", qPrintable(m_windowNibName));
    }
    return m_window.get();
}

// Connects each side's widgets to its editor. It must run once per window, as a second run would
// connect the buttons twice and a single click would then act twice. Widgets the layout lacks are
// skipped.
void ComboListController::wire()
{
    for (int i = 0; i < sideCount(); ++i) {
        const SideState& s = m_sides[size_t(i)];
        if (tav::TableView* table = tableView(i)) {
            // The table gets a plain pointer; the side keeps ownership of the editor.
            table->setDataSource(s.editor.get());
            table->setColumns({tav::TableColumn{kEntryColumn, QString(), -1, false, false}});
            table->horizontalHeader()->hide();
            table->horizontalHeader()->setStretchLastSection(true);
            table->verticalHeader()->hide();
            table->setAllowsMultipleSelection(true);
        }
        // One string serves as both the button's object name and the slot to run, so "addLieu"
        // finds the button addLieu and its click invokes the slot addLieu.
        for (const QString& action : {s.addAction, s.deleteAction}) {
            if (auto* b = outlet<QPushButton>(action)) {
                // The lambda holds its own copy of the name, since the click comes long after this
                // loop's variables are gone.
                const QByteArray slot = action.toLatin1();
                connect(b, &QPushButton::clicked, this, [this, slot] { tav::invokeSlot(this, slot.constData()); });
            }
        }
        if (QLineEdit* field = entryField(i)) {
            // Return in the entry field runs the same slot as the Add button.
            const QByteArray slot = s.addAction.toLatin1();
            connect(field, &QLineEdit::returnPressed, this, [this, slot] { tav::invokeSlot(this, slot.constData()); });
        }
    }
}

// Brings one side's table and count label in line with its editor. It reads both afresh, so it
// also picks up changes made outside this window.
void ComboListController::refresh(int side)
{
    if (tav::TableView* table = tableView(side))
        table->reloadData();
    if (QLabel* count = countField(side))
        count->setText(editor(side).countLabel());
}

// Refreshes each side before showing, so a window that was closed and reopened does not display
// old rows. Does nothing if the layout could not be built.
void ComboListController::showWindow()
{
    QWidget* w = window();
    if (!w)
        return;
    for (int i = 0; i < sideCount(); ++i)
        refresh(i);
    w->show();
    w->raise();
    w->activateWindow();
}

// Passes the typed text to the editor, lets it add the entry, then redraws. The window is loaded
// first, as the field can't be read without it; with no field the editor receives an empty string.
void ComboListController::add(int side)
{
    if (!window())
        return;
    PickListEditor& e = editor(side);
    QLineEdit* field = entryField(side);
    e.setEntryText(field ? field->text() : QString());
    e.add();
    // The field is emptied whatever the editor did with the text, as add() is not asked for a
    // result.
    if (field)
        field->clear();
    refresh(side);
}

// Hands the table's selection to the editor and deletes those rows. With nothing selected it
// returns before touching the list or the field.
void ComboListController::remove(int side)
{
    if (!window())
        return;
    PickListEditor& e = editor(side);
    tav::TableView* table = tableView(side);
    QLineEdit* field = entryField(side);
    e.setSelectedRows(table ? table->selectedRowIndexes() : QList<int>());
    if (e.selectedRows().isEmpty())
        return;
    // The editor must know the current field text before the deletion, because the field is set
    // back from entryText() at the end.
    e.setEntryText(field ? field->text() : QString());
    if (e.deleteSelection()) {
        // Deselecting comes before the redraw, so old row numbers do not stay selected over
        // entries that have moved up.
        if (table)
            table->deselectAll();
        refresh(side);
    }
    if (field)
        field->setText(e.entryText());
}

// The strings here and in the constructors below must equal the object names in the layout, and
// the last two also the slot names in the class. They are only looked up at run time, so a
// misspelling compiles and leaves the widget unconnected.
ComboLieuController::ComboLieuController(const QString& windowNibName, QObject* parent)
    : ComboListController(windowNibName, {{tableauDesLieux(), "lieuTableView", "lieuField", "totalLieuxField", "addLieu", "deleteLieu"}}, parent)
{
}

ComboSiteController::ComboSiteController(const QString& windowNibName, QObject* parent)
    : ComboListController(windowNibName, {{tableauDesSites(), "siteTableView", "siteField", "totalSitesField", "addSite", "deleteSite"}}, parent)
{
}

// The only controller with two sides: index 0 is the countries and index 1 the country codes,
// matching add(0) and add(1) in its slots.
ComboPaysController::ComboPaysController(const QString& windowNibName, QObject* parent)
    : ComboListController(windowNibName, {{tableauDesPays(), "paysTableView", "paysField", "totalPaysField", "addPays", "deletePays"}, {countryCodeArray(), "countryCodeTableView", "countryCodeField", "totalCountryCodeField", "addCountryCode", "deleteCountryCode"}}, parent)
{
}

ComboPalanqueeController::ComboPalanqueeController(const QString& windowNibName, QObject* parent)
    : ComboListController(windowNibName, {{tableauDesPalanquees(), "palanqueeTableView", "palanqueeField", "totalPalanqueesField", "addPalanquee", "deletePalanquee"}}, parent)
{
}

// The delete action is deleteWreck, unlike the pattern of the other names; the button and the slot
// must both keep that spelling.
ComboEpavesController::ComboEpavesController(const QString& windowNibName, QObject* parent)
    : ComboListController(windowNibName, {{tableauDesEpaves(), "epaveTableView", "epaveField", "totalEpavesField", "addEpave", "deleteWreck"}}, parent)
{
}

ComboStructuresController::ComboStructuresController(const QString& windowNibName, QObject* parent)
    : ComboListController(windowNibName, {{tableauDesStructures(), "structureTableView", "structureField", "totalStructuresField", "addStructure", "deleteStructure"}}, parent)
{
}

ComboOrdiController::ComboOrdiController(const QString& windowNibName, QObject* parent)
    : ComboListController(windowNibName, {{tableauDesOrdis(), "ordiTableView", "ordiField", "totalOrdiField", "addOrdi", "deleteOrdi"}}, parent)
{
}

ComboSacController::ComboSacController(const QString& windowNibName, QObject* parent)
    : ComboListController(windowNibName, {{sacDePlongee(), "sacTableView", "sacItemField", "totalSacField", "addSacItem", "deleteSacItem"}}, parent)
{
}

ComboTypeEpaveController::ComboTypeEpaveController(const QString& windowNibName, QObject* parent)
    : ComboListController(windowNibName, {{tableauDesTypesEpaves(), "typeEpaveTableView", "typeEpaveField", "totalTypesEpaveField", "addTypeEpave", "deleteTypeEpave"}}, parent)
{
}

ComboNaufrageController::ComboNaufrageController(const QString& windowNibName, QObject* parent)
    : ComboListController(windowNibName, {{tableauDesCausesNaufrages(), "causeNaufrageTableView", "causeField", "totalCausesField", "addCauseNaufrage", "deleteCauseNaufrage"}}, parent)
{
}

ComboTypesMatosController::ComboTypesMatosController(const QString& windowNibName, QObject* parent)
    : ComboListController(windowNibName, {{tableauDesTypesMatos(), "typeMatosTableView", "typeMatosField", "totalTypesMatosField", "addTypesMatos", "deleteTypesMatos"}}, parent)
{
}

ComboMarquesController::ComboMarquesController(const QString& windowNibName, QObject* parent)
    : ComboListController(windowNibName, {{tableauDesMarques(), "marquesTableView", "marquesField", "totalMarquesField", "addMarque", "deleteMarque"}}, parent)
{
}

ComboMagasinsMatosController::ComboMagasinsMatosController(const QString& windowNibName, QObject* parent)
    : ComboListController(windowNibName, {{tableauDesMagasins(), "magasinMatosTableView", "magasinMatosField", "totalMagasinsMatosField", "addMagasinMatos", "deleteMagasinMatos"}}, parent)
{
}

// The leading underscore of the table name is part of the object name, and findChild compares the
// whole string.
ComboPrestationController::ComboPrestationController(const QString& windowNibName, QObject* parent)
    : ComboListController(windowNibName, {{tableauDesPrestations(), "_prestationsTableView", "prestationField", "totalPrestationsField", "addPrestation", "deletePrestation"}}, parent)
{
}

ComboActiviteController::ComboActiviteController(const QString& windowNibName, QObject* parent)
    : ComboListController(windowNibName, {{tableauDesActivites(), "activiteTableView", "activiteField", "totalActivitesField", "addActivite", "deleteActivite"}}, parent)
{
}
