#pragma once
// A table that ties edit-form controls to record keys, so a document states once how each
// control shows its field, how a record is built from it and its blank value; documents use
// it in their recordToForm / recordFromForm / blankFormValues hooks and add their specials.
#include "application/FormModel.h"

#include <QVariant>
#include <vector>

namespace tav {
class Record;
}

struct FormBinding {
    enum class Conversion {
        Text,         // a text field, combo box or text view: the string
        IntegerText,  // a text field showing a number; stored as its integer value
        FloatText,    // a text field showing a number; stored as its double value narrowed to float
        PopUpIndex,   // a pop-up shown by index, stored by the selected item's tag
        PopUpTag,     // a pop-up shown and stored by tag
        Integer,      // a slider, switch or stepper
        Date,         // a date picker
    };
    QString outlet;
    QString key;
    Conversion conversion = Conversion::Text;
    QVariant blank;  // the blank form's value, as the control holds it; Date: any value = now
};

using FormBindings = std::vector<FormBinding>;

namespace formbinding {
// Adds the controls to the form model (pop-ups must be added by the caller first).
void declare(FormModel& form, const FormBindings& bindings);
void toForm(FormModel& form, const FormBindings& bindings, const tav::Record& record);
void fromForm(const FormModel& form, const FormBindings& bindings, tav::Record& record);
void blank(FormModel& form, const FormBindings& bindings);
} // namespace formbinding
