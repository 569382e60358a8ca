#pragma once
// The window side of the dive table and of the find: the table's editable columns, its
// pictures and its column rule; the search view of the list toolbar with its find menu.
class Carnet;
class QWidget;

namespace tav {
class TableView;
}

// Makes the toolbar's search view (CarnetSearch.ui: searchField, foundDivesField, and the
// menu findMenu of the five finds) and hands it to the logbook. Call before the toolbars exist.
QWidget* makeCarnetSearchView(Carnet* carnet, QWidget* listWindow);

// Sets up the logbook's table once the list window is bound: editable columns, centred
// pictures, fixed row heights, and the columns of the visibility switches (again at each
// "updateColumnsTableView").
void installDiveTable(Carnet* carnet, tav::TableView* table);
