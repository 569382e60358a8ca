#pragma once
// Actions by name: menus, toolbar items and form buttons reach the slot of their target by
// its name ("saveDocument", "addStructure"). A name that is no slot of the target would leave
// a button that silently does nothing, so a failed call says who called which slot of what.
#include <QByteArray>
#include <QObject>
#include <QString>

namespace tav {

// Whether `target` has a slot `slot` taking no argument (a name without parentheses).
bool hasSlot(const QObject* target, const char* slot);

// Calls the slot `slot` (no argument) of `target`. false, with a warning naming `caller`
// (`Toolbar item "go"`, may be empty), the target's class and the slot, when the target is
// null or the call fails.
bool invokeSlot(QObject* target, const QByteArray& slot, const QString& caller = QString(),
                Qt::ConnectionType type = Qt::AutoConnection);

} // namespace tav
