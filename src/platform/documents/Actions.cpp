/*
 * Looks up and calls argument-less slots by name through Qt's meta-object, turning a failed call
 * into a warning and a false result.
 */
#include "platform/documents/Actions.h"

#include <QDebug>
#include <QMetaObject>

namespace tav {

bool hasSlot(const QObject* target, const char* slot)
{
    return target && slot
        && target->metaObject()->indexOfSlot(QMetaObject::normalizedSignature(QByteArray(slot) + "()")) >= 0;
}

bool invokeSlot(QObject* target, const QByteArray& slot, const QString& caller, Qt::ConnectionType type)
{
    // A null target skips the call and falls through to the warning. invokeMethod() also accepts
    // signals and invokable methods, which hasSlot() does not count.
    if (target && QMetaObject::invokeMethod(target, slot.constData(), type))
        return true;
    QString what = target ? QString::fromLatin1(target->metaObject()->className()) : QStringLiteral("no target");
    if (target && !target->objectName().isEmpty())
        what += QLatin1Char(' ') + target->objectName();
    const QString who = caller.isEmpty() ? QString() : caller + QStringLiteral(": ");
    qWarning("%s%s has no slot \"%s\"", qUtf8Printable(who), qUtf8Printable(what), slot.constData());
    return false;
}

} // namespace tav
