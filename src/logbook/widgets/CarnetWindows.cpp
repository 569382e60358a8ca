/*
 * Assembles the windows of one logbook and connects them to its document. makeListWindows()
 * creates the list and edit windows and calls back a lambda, which adds the sheet and the
 * renumbering window and runs the registered extensions. The extension list is shared by all
 * logbooks, so an extension reaches only logbooks whose windows are made after it was added.
 */
#include "logbook/widgets/CarnetWindows.h"

#include "application/widgets/FormBinder.h"
#include "application/widgets/ListWindows.h"
#include "logbook/Carnet.h"
#include "logbook/widgets/DiveTableView.h"
#include "platform/documents/Windows.h"
#include "ui_CarnetConso.h"
#include "ui_CarnetEdit.h"
#include "ui_CarnetList.h"
#include "ui_CarnetRenum.h"

#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>

namespace {
QList<CarnetWindowExtension>& extensions()
{
    // Built on first use, so an extension can be added even during static initialisation.
    static QList<CarnetWindowExtension> list;
    return list;
}
} // namespace

void addCarnetWindowExtension(CarnetWindowExtension extension)
{
    // Calling an empty std::function throws, so empty ones are kept out of the list.
    if (extension)
        extensions().append(std::move(extension));
}

ListWindows* makeCarnetWindows(tav::Document* document)
{
    // The lambda fills these locals by reference; they are used further only once `windows` is
    // known to be non-null.
    QDialog* sheet = nullptr;
    QWidget* renum = nullptr;
    Ui::CarnetRenum renumUi;
    // The synthesis window is the synthesis side's (an extension).
    auto* windows = makeListWindows<Carnet, Ui::CarnetList, Ui::CarnetEdit>(
        document, [&](Carnet& carnet, ListWindows::Parts& parts) {
            // The consumption sheet is a modal sheet of the edit window.
            sheet = new QDialog(parts.editWindow);
            Ui::CarnetConso().setupUi(sheet);
            sheet->setWindowModality(Qt::WindowModal);

            renum = new QWidget(nullptr, Qt::Window);
            renumUi.setupUi(renum);
            carnet.addWindow(renum);

            for (const CarnetWindowExtension& e : extensions())
                e(carnet, parts.listWindow, parts.editWindow);
            makeCarnetSearchView(&carnet, parts.listWindow); // the list toolbar's search field
        });
    if (!windows)
        return nullptr;
    // The cast is unchecked: the factory must be given a Carnet.
    auto* carnet = static_cast<Carnet*>(document);
    QMainWindow* edit = windows->parts().editWindow;
    installDiveTable(carnet, windows->parts().table);
    // The renumbering window's button; the sheet, inside the edit window, is bound with it.
    windows->binder()->bind(renum);

    QObject::connect(carnet, &Carnet::editWindowTitleChanged, edit, &QWidget::setWindowTitle);
    // The signal reports later changes only, so the present title is set by hand.
    edit->setWindowTitle(carnet->editWindowTitle());
    QObject::connect(carnet, &Carnet::consoSheetRequested, sheet, &QDialog::open);
    QObject::connect(carnet, &Carnet::consoSheetCloseRequested, sheet, [sheet] { sheet->done(1); });
    QObject::connect(carnet, &Carnet::renumWindowRequested, renum, [renum] { tav::bringWindowToFront(renum); });
    QObject::connect(carnet, &Carnet::renumWindowCloseRequested, renum, &QWidget::hide);
    QLineEdit* start = renumUi.renumNumberField;
    // Filled before the connection below, so this first text is not sent back to the document as
    // an edit.
    start->setText(carnet->renumNumberText());
    QObject::connect(start, &QLineEdit::textChanged, carnet, &Carnet::setRenumNumberText);
    QObject::connect(renumUi.renumCancelButton, &QPushButton::clicked, renum, &QWidget::hide);
    return windows;
}
