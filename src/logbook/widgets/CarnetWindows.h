#pragma once
// The logbook's windows: the list window (CarnetList.ui), the six-page edit window
// (CarnetEdit.ui) bound to the dive form, the consumption sheet (CarnetConso.ui) and the
// renumbering window (CarnetRenum.ui).
#include <functional>

class Carnet;
class ListWindows;
class QMainWindow;
namespace tav {
class Document;
}

// Other parts of the logbook add their windows here (profile graph, profile editor, statistics,
// synthesis): each extension runs for every logbook once its list and edit windows exist and
// before the window set-up selects the last dive, so a profile view it installs is fed at once.
using CarnetWindowExtension = std::function<void(Carnet& logbook, QMainWindow* listWindow, QMainWindow* editWindow)>;
void addCarnetWindowExtension(CarnetWindowExtension extension);

// The window factory of the logbook's document type.
ListWindows* makeCarnetWindows(tav::Document* document);
