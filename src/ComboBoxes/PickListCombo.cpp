/*
 * Runs the combo rule on a copy of the list's entries, storing it and announcing the change only
 * if the rule returns true.
 */
#include "ComboBoxes/PickListCombo.h"

#include "ComboBoxes/PickLists.h"
#include "application/ListDocument.h"

void endEditingPickListCombo(ListDocument& document, const QString& outlet, PickList& list, const QString& message)
{
    QStringList entries = list.entries();
    if (!ListDocument::endEditingComboRule(document.form()->text(outlet), entries, list.key(), message))
        return;
    list.setEntries(entries);
    emit document.comboItemsChanged(outlet);
}
