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
    static QList<CarnetWindowExtension> list;
    return list;
}
} // namespace

void addCarnetWindowExtension(CarnetWindowExtension extension)
{
    if (extension)
        extensions().append(std::move(extension));
}

ListWindows* makeCarnetWindows(tav::Document* document)
{
    auto* carnet = qobject_cast<Carnet*>(document);
    if (!carnet)
        return nullptr;
    ListWindows::Parts parts;

    auto* list = new QMainWindow;
    Ui::CarnetList listUi;
    listUi.setupUi(list);
    parts.listWindow = list;
    parts.table = listUi._plongeesTableView;
    parts.countLabel = listUi.stateField;

    auto* edit = new QMainWindow;
    Ui::CarnetEdit editUi;
    editUi.setupUi(edit);
    parts.editWindow = edit;
    parts.pages = editUi.pages;

    // The consumption sheet is a modal sheet of the edit window.
    auto* sheet = new QDialog(edit);
    Ui::CarnetConso sheetUi;
    sheetUi.setupUi(sheet);
    sheet->setWindowModality(Qt::WindowModal);

    auto* renum = new QWidget(nullptr, Qt::Window);
    Ui::CarnetRenum renumUi;
    renumUi.setupUi(renum);
    carnet->addWindow(renum);

    for (const CarnetWindowExtension& e : extensions())
        e(*carnet, list, edit);
    makeCarnetSearchView(carnet, list); // the list toolbar's search field
    auto* windows = new ListWindows(carnet, parts);
    installDiveTable(carnet, listUi._plongeesTableView);
    // The renumbering window's button; the sheet, inside the edit window, is bound with it.
    windows->binder()->bind(renum);

    QObject::connect(carnet, &Carnet::editWindowTitleChanged, edit, &QWidget::setWindowTitle);
    edit->setWindowTitle(carnet->editWindowTitle());
    QObject::connect(carnet, &Carnet::consoSheetRequested, sheet, &QDialog::open);
    QObject::connect(carnet, &Carnet::consoSheetCloseRequested, sheet, [sheet] { sheet->done(1); });
    QObject::connect(carnet, &Carnet::renumWindowRequested, renum, [renum] { tav::bringWindowToFront(renum); });
    QObject::connect(carnet, &Carnet::renumWindowCloseRequested, renum, &QWidget::hide);
    QLineEdit* start = renumUi.renumNumberField;
    start->setText(carnet->renumNumberText());
    QObject::connect(start, &QLineEdit::textChanged, carnet, &Carnet::setRenumNumberText);
    QObject::connect(renumUi.renumCancelButton, &QPushButton::clicked, renum, &QWidget::hide);
    return windows;
}
