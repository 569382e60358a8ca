/*
 * Builds the list window's search box and sets up its dive table, both wired to one Carnet. In the
 * search box, typed text goes to the logbook at once, while a menu choice or Return starts a find
 * by calling a logbook slot by name; the result text comes back through a signal into the label.
 * The last find chosen is kept in a small object that the menu and Return share. The table gets
 * its widths, delegate and edit triggers first, then its column rule, which runs again whenever
 * the logbook asks for it.
 */
#include "logbook/widgets/DiveTableView.h"

#include "logbook/Carnet.h"
#include "logbook/DiveTable.h"
#include "platform/documents/Actions.h"
#include "platform/text/Strings.h"
#include "platform/widgets/TableView.h"
#include "ui_CarnetSearch.h"

#include <QAction>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStyledItemDelegate>

namespace {

// Pictures sit in the middle of their cells.
class DiveCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base class fills the option's text and features from the index, so it has to run
        // before they are tested.
        QStyledItemDelegate::initStyleOption(option, index);
        // Only a cell with a picture and no text is changed; a cell with text keeps its own
        // alignment.
        if (option->text.isEmpty() && (option->features & QStyleOptionViewItem::HasDecoration)) {
            option->decorationAlignment = Qt::AlignCenter;
            option->decorationPosition = QStyleOptionViewItem::Top;
            option->displayAlignment = Qt::AlignCenter;
        }
    }
};

// One column rule per logbook, living as long as its table.
class ColumnsKeeper : public QObject {
public:
    using QObject::QObject;
    logbook::DiveTableColumns columns;
};

// Widths go by column identifier, in pixels; an identifier not listed here gets 76.
int columnWidth(const QString& id)
{
    if (id == QLatin1String("lieu") || id == QLatin1String("site"))
        return 150;
    if (id == QLatin1String("epaves") || id == QLatin1String("inoubliable"))
        return 48;
    if (id == QLatin1String("noPlongee") || id == QLatin1String("heure"))
        return 52;
    if (id == QLatin1String("date"))
        return 84;
    if (id == QLatin1String("coeff") || id == QLatin1String("gaz"))
        return 104;
    return 76;
}

} // namespace

QWidget* makeCarnetSearchView(Carnet* carnet, QWidget* listWindow)
{
    // Owned by the toolbar item once shown; until then by nobody, so it goes with the window.
    auto* view = new QWidget;
    // The view is also the connection's context, so nothing runs if it dies first. Once the view
    // has a parent, that parent deletes it and this handler leaves it alone.
    QObject::connect(listWindow, &QObject::destroyed, view, [guard = QPointer<QWidget>(view)] {
        if (guard && !guard->parent())
            delete guard.data();
    });
    Ui::CarnetSearch ui;
    ui.setupUi(view);
    QLineEdit* field = ui.searchField;
    QLabel* found = ui.foundDivesField;

    // The search menu: which field a find looks in. Every item is always enabled.
    auto* menu = new QMenu(view);
    menu->setObjectName(QStringLiteral("findMenu"));
    struct Item { const char* slot; QString title; };
    const QString table = QStringLiteral("Carnet");
    const Item items[] = {
        {"findInBateaux", tav::localizedString(QStringLiteral("Find boats"), table)},
        {"findInEpaves", tav::localizedString(QStringLiteral("Find wrecks"), table)},
        {"findInNotes", tav::localizedString(QStringLiteral("Find notes"), table)},
        {"findInOrdinateurs", tav::localizedString(QStringLiteral("Find computers"), table)},
        {"findInPartenaires", tav::localizedString(QStringLiteral("Find buddies"), table)},
    };
    // Return repeats the last find chosen (boats at first).
    auto* last = new QObject(view);
    // Kept as a property on a child of the view, so the lambdas below can share and change it
    // after this function returns.
    last->setProperty("slot", QByteArray("findInBateaux"));
    for (const Item& i : items) {
        QAction* a = menu->addAction(i.title);
        a->setObjectName(QString::fromLatin1(i.slot));
        // The lambda keeps its own copies, since items is gone by the time the menu is used.
        const QByteArray slot(i.slot);
        const QString title = i.title;
        QObject::connect(a, &QAction::triggered, carnet, [carnet, field, last, slot, title] {
            last->setProperty("slot", slot);
            field->setPlaceholderText(title);
            // The field's current text is handed over before the find is called.
            carnet->setSearchText(field->text());
            tav::invokeSlot(carnet, slot.constData());
        });
    }
    QAction* menuButton = field->addAction(QIcon(QStringLiteral(":/images/loupe.svg")), QLineEdit::LeadingPosition);
    menuButton->setObjectName(QStringLiteral("findMenuButton"));
    QObject::connect(menuButton, &QAction::triggered, menu, [menu, field] {
        menu->popup(field->mapToGlobal(QPoint(0, field->height())));
    });
    QObject::connect(field, &QLineEdit::textChanged, carnet, &Carnet::setSearchText);
    // The property is read at the key press, so Return follows the latest menu choice.
    QObject::connect(field, &QLineEdit::returnPressed, carnet, [carnet, last] {
        tav::invokeSlot(carnet, last->property("slot").toByteArray().constData());
    });
    QObject::connect(carnet, &Carnet::foundDivesTextChanged, found, &QLabel::setText);

    view->adjustSize();
    // At least 220 by 40: a size hint of 180 by 52 gives 220 by 52.
    carnet->setSearchView(view, view->sizeHint().expandedTo(QSize(220, 40)));
    return view;
}

void installDiveTable(Carnet* carnet, tav::TableView* table)
{
    // The widths are set in a local list, so they count only once setColumns() gets that list
    // back.
    QList<tav::TableColumn> columns = table->tableModel()->columns();
    for (tav::TableColumn& c : columns)
        c.width = columnWidth(c.identifier);
    table->setColumns(columns);
    table->setItemDelegate(new DiveCellDelegate(table));
    // Every row is as high as the next: the view never measures 10,000 rows.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table->setIconSize(QSize(16, 16));
    // Editing starts with the edit key or a click on an already selected cell; a double click is
    // not a trigger.
    table->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);

    // A child of the table, so the pointer that rebuild holds stays valid as long as the
    // connection, which also ends with the table.
    auto* keeper = new ColumnsKeeper(table);
    const auto rebuild = [keeper, table] { keeper->columns.displayColumnsInTableView(*table->tableModel()); };
    QObject::connect(carnet, &Carnet::columnsChangeRequested, table, rebuild);
    rebuild();
}
