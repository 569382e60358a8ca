/*
 * Routes an Edit menu command to an object that has a slot for it. editCommandTarget() finds that
 * object or returns null, and runEditCommand() invokes the slot on it by name. Both take the name
 * from editCommandSlot(), so the slot tested for is the slot called.
 */
#include "platform/widgets/EditCommands.h"

#include "platform/documents/Actions.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace tav {
namespace {

bool changesText(EditCommand command)
{
    return command != EditCommand::Copy && command != EditCommand::SelectAll;
}

// Widgets of other types count as writable here; for them the slot test at the end of
// editCommandTarget() decides.
bool isReadOnly(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->isReadOnly();
    if (auto* e = qobject_cast<const QTextEdit*>(w))
        return e->isReadOnly();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(w))
        return e->isReadOnly();
    if (auto* e = qobject_cast<const QAbstractSpinBox*>(w))
        return e->isReadOnly();
    return false;
}

} // namespace

const char* editCommandSlot(EditCommand command)
{
    switch (command) {
    case EditCommand::Undo: return "undo";
    case EditCommand::Redo: return "redo";
    case EditCommand::Cut: return "cut";
    case EditCommand::Copy: return "copy";
    case EditCommand::Paste: return "paste";
    case EditCommand::SelectAll: return "selectAll";
    }
    return "";
}

QObject* editCommandTarget(QWidget* focus, EditCommand command)
{
    if (!focus || !focus->isEnabled())
        return nullptr;
    if (changesText(command) && isReadOnly(focus))
        return nullptr;
    QWidget* target = focus;
    if (auto* combo = qobject_cast<QComboBox*>(focus)) {
        target = combo->lineEdit(); // a pop-up without one has no text to edit
    } else if (auto* field = qobject_cast<QAbstractSpinBox*>(focus)) {
        // Its own Select All leaves out the prefix and suffix; the rest is its line edit's.
        if (command != EditCommand::SelectAll)
            target = field->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    }
    // A combo box passes the first read-only test whatever its line edit says, so the line edit is
    // tested again: if it is read-only, Paste finds no target while Copy still does.
    if (!target || (changesText(command) && isReadOnly(target)))
        return nullptr;
    return hasSlot(target, editCommandSlot(command)) ? target : nullptr;
}

bool runEditCommand(QWidget* focus, EditCommand command)
{
    QObject* target = editCommandTarget(focus, command);
    return target && invokeSlot(target, editCommandSlot(command), QStringLiteral("Edit menu"));
}

} // namespace tav
