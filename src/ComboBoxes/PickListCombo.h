#pragma once
// The pick-list combo boxes of the list documents.
#include <QString>

class ListDocument;
class PickList;

// A pick-list combo box of `document`'s form whose editing ended: the template's rule on its
// list (a new word is offered to the list with the "Add item to ComboBox" question, or
// `message`; then the list is sorted and stored whole and the combo box reloads; blanks or a
// word the list holds leave it as it was). The form is not stored: callers store an edited
// form.
void endEditingPickListCombo(ListDocument& document, const QString& outlet, PickList& list,
                             const QString& message = QString());
