#pragma once
// Actions by name: menus, toolbar items and form buttons reach the slot of their target by
// its name ("saveDocument", "addStructure"). A name that is no slot of the target would leave
// a button that silently does nothing, so a failed call says which object and which slot.
#include <QObject>

namespace tav {

// Whether `target` has a slot `slot` taking no argument (a name without parentheses).
bool hasSlot(const QObject* target, const char* slot);

// Calls the slot `slot` (no argument) of `target`. false, with a warning naming the target
// and the slot, when the target is null or has no such slot.
bool invokeSlot(QObject* target, const char* slot, Qt::ConnectionType type = Qt::AutoConnection);

} // namespace tav
