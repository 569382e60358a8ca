/*
 * Finds windows and actions by objectName, giving null when nothing matches.
 */
#include "support/widgets/WindowLookup.h"

#include "platform/documents/Document.h"

#include <QAction>
#include <QWidget>

namespace tst {

QWidget* documentWindow(const tav::Document& document, const QString& name)
{
    // Names need not be unique: the first match decides, and one that is not a widget gives null
    // without a further search.
    for (QObject* w : document.windows())
        if (w->objectName() == name)
            return qobject_cast<QWidget*>(w);
    return nullptr;
}

QAction* actionNamed(const QObject* root, const QString& identifier)
{
    if (!root)
        return nullptr;
    for (QAction* a : root->findChildren<QAction*>())
        if (a->objectName() == identifier)
            return a;
    return nullptr;
}

} // namespace tst
