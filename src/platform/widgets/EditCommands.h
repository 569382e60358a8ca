#pragma once
// The Edit menu's commands, carried out in the control that has the keyboard focus as its own
// shortcuts would be: a control's text lives in a line edit its focus proxy hides (an editable
// combo box, a date, time or number field), so the command goes to that line edit; a text view,
// a table's open cell editor or any widget with a slot of the command's name does it itself.
#include <QList>

class QObject;
class QWidget;

namespace tav {

enum class EditCommand { Undo, Redo, Cut, Copy, Paste, SelectAll };

// The slot that carries the command out: "undo", "redo", "cut", "copy", "paste", "selectAll".
const char* editCommandSlot(EditCommand command);

// The object that carries out `command` for the control `focus`: the control, or the line edit
// inside it; null when it cannot (a table with no cell editor open, a read-only field for the
// commands that change text, no control).
QObject* editCommandTarget(QWidget* focus, EditCommand command);

// Carries out `command` in `focus`; false when that control cannot.
bool runEditCommand(QWidget* focus, EditCommand command);

} // namespace tav
