/*
 * Walks a table of control-to-key rows to declare the controls, fill them from a record, write
 * them back or blank them. Each row's conversion picks the case, so toForm and fromForm must be
 * changed together to keep a value the same on a round trip. Rows are handled in table order, and
 * record fields are reached by key.
 */
#include "application/FormBinding.h"

#include "platform/archive/Record.h"
#include "platform/documents/Clock.h"
#include "platform/text/Numbers.h"

namespace formbinding {

using C = FormBinding::Conversion;

void declare(FormModel& form, const FormBindings& bindings)
{
    for (const FormBinding& b : bindings) {
        // A control that already exists is left alone, which keeps the items of pop-ups the caller
        // added beforehand.
        if (form.hasField(b.outlet))
            continue;
        switch (b.conversion) {
        case C::Date: form.addDate(b.outlet); break;
        case C::Integer: form.addInteger(b.outlet, 0, 0); break;
        case C::PopUpIndex:
        case C::PopUpTag: form.addPopUp(b.outlet, {}, {}); break;
        default: form.addText(b.outlet); break;
        }
    }
}

void toForm(FormModel& form, const FormBindings& bindings, const tav::Record& record)
{
    for (const FormBinding& b : bindings) {
        const QVariant v = record.valueForKey(b.key);
        switch (b.conversion) {
        case C::Text: form.setValue(b.outlet, v.toString()); break;
        case C::IntegerText: form.setValue(b.outlet, QString::number(v.toInt())); break;
        case C::FloatText: form.setValue(b.outlet, tav::shortestFloatText(v.toFloat())); break;
        // The stored number is used as an index here, while fromForm stores the selected item's
        // tag. The value survives a round trip where an item's tag equals its position.
        case C::PopUpIndex: form.setValue(b.outlet, v.toInt()); break;
        case C::PopUpTag: form.selectItemWithTag(b.outlet, v.toInt()); break;
        case C::Integer: form.setValue(b.outlet, v.toInt()); break;
        case C::Date: form.setValue(b.outlet, v.toDateTime()); break;
        }
    }
}

void fromForm(const FormModel& form, const FormBindings& bindings, tav::Record& record)
{
    for (const FormBinding& b : bindings) {
        QVariant v;
        switch (b.conversion) {
        case C::Text: v = form.text(b.outlet); break;
        case C::IntegerText: v = tav::parseInt(form.text(b.outlet)); break;
        case C::FloatText: v = float(tav::parseDouble(form.text(b.outlet))); break;
        case C::PopUpIndex:
        case C::PopUpTag: v = form.selectedTag(b.outlet); break;
        case C::Integer: v = form.integer(b.outlet); break;
        case C::Date: v = form.date(b.outlet); break;
        }
        record.setValueForKey(b.key, v);
    }
}

void blank(FormModel& form, const FormBindings& bindings)
{
    // An invalid blank value empties a text, selects the first item of a pop-up and sets a number
    // to 0.
    for (const FormBinding& b : bindings)
        form.setValue(b.outlet, b.conversion == C::Date ? QVariant(tav::now()) : b.blank);
}

} // namespace formbinding
