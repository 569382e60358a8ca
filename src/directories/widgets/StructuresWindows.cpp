#include "directories/widgets/StructuresWindows.h"

#include "application/widgets/ListWindows.h"
#include "directories/AdressesStruct.h"
#include "ui_StructuresEdit.h"
#include "ui_StructuresList.h"
#include "ui_StructuresSynthesis.h"

ListWindows* makeStructuresWindows(tav::Document* document)
{
    auto* doc = qobject_cast<AdressesStruct*>(document);
    if (!doc)
        return nullptr;
    ListWindows::Parts parts;

    auto* list = new QMainWindow;
    Ui::StructuresList listUi;
    listUi.setupUi(list);
    parts.listWindow = list;
    parts.table = listUi._structuresTableView;
    parts.countLabel = listUi.nombreFichesField;

    auto* edit = new QMainWindow;
    Ui::StructuresEdit editUi;
    editUi.setupUi(edit);
    parts.editWindow = edit;
    parts.pages = editUi.pages;

    auto* synthesis = new QMainWindow;
    Ui::StructuresSynthesis synthesisUi;
    synthesisUi.setupUi(synthesis);
    parts.synthesisWindow = synthesis;
    parts.synthesisText = synthesisUi.inventaireField;

    return new ListWindows(doc, parts);
}
