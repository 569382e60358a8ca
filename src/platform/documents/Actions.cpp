#include "platform/documents/Actions.h"

#include <QDebug>
#include <QMetaObject>

namespace tav {

bool hasSlot(const QObject* target, const char* slot)
{
    return target && slot
        && target->metaObject()->indexOfSlot(QMetaObject::normalizedSignature(QByteArray(slot) + "()")) >= 0;
}

bool invokeSlot(QObject* target, const char* slot, Qt::ConnectionType type)
{
    if (target && slot && QMetaObject::invokeMethod(target, slot, type))
        return true;
    qWarning().nospace().noquote() << "cannot call " << slot << "() of "
                                   << (target ? target->metaObject()->className() : "a null object")
                                   << (target && !target->objectName().isEmpty() ? " " + target->objectName() : QString());
    return false;
}

} // namespace tav
