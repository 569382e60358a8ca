/*
 * Makes the equipment inventory's windows through makeListWindows and, in a setup callback, lets
 * the list's table ask the document to move rows.
 */
#include "administration/widgets/MaterielWindows.h"

#include "administration/InvMateriel.h"
#include "application/widgets/ListWindows.h"
#include "platform/widgets/TableView.h"
#include "ui_MaterielEdit.h"
#include "ui_MaterielList.h"
#include "ui_MaterielSynthesis.h"

ListWindows* makeMaterielWindows(tav::Document* document)
{
    return makeListWindows<InvMateriel, Ui::MaterielList, Ui::MaterielEdit, Ui::MaterielSynthesis>(
        document, [](InvMateriel& doc, ListWindows::Parts& parts) {
            parts.table->setRowMoveType(InvMateriel::MovedRowsUTI);
            // The document is the context object, so the connection ends with it and the captured
            // reference does not outlive it.
            QObject::connect(parts.table, &tav::TableView::rowsMoveRequested, &doc,
                             [&doc](const QList<int>& rows, int dropRow) { doc.moveRecords(rows, dropRow); });
        });
}
