#pragma once
// Pictures of a list document's windows and prints, for a person to look at.
#include <QString>
#include <functional>

class ListDocument;
class ListWindows;

namespace tst {

// The folder <temp>/tavelo-<name> (-<zone> added under a TZ of the test run), made when missing.
QString pictureFolder(const QString& name);
// Saves list.png, edit_1.png .. edit_<pages>.png (each edit page shown in turn) and
// synthesis.png into pictureFolder(name); false when one is not saved.
bool saveWindowPictures(ListDocument& document, const ListWindows& windows, const QString& name);
// The number of pages `print` sends to the PDF file `path`; 0 when nothing was printed.
int printedPdfPages(const QString& path, const std::function<void()>& print);
// Prints the list (its toolbar item "imprimer") to list.pdf and the synthesis card (the
// window's print button, else the document's printSynthesis) to card.pdf, in
// pictureFolder(name); the pages of each (0: not printed).
struct PrintedPages {
    int list = 0;
    int card = 0;
};
PrintedPages printListAndCard(ListDocument& document, const ListWindows& windows, const QString& name);

} // namespace tst
