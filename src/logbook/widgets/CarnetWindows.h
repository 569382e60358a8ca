#pragma once
// The logbook's windows: the list window (CarnetList.ui), the six-page edit window
// (CarnetEdit.ui) bound to the dive form, the consumption sheet (CarnetConso.ui) and the
// renumbering window (CarnetRenum.ui).
class ListWindows;
namespace tav {
class Document;
}

// The window factory of the logbook's document type.
ListWindows* makeCarnetWindows(tav::Document* document);
