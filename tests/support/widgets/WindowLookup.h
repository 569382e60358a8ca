#pragma once
// Finding what a test drives by objectName: a document's windows (their outlet names), the
// controls and toolbar actions inside a window.
#include <QObject>
#include <QString>

class QAction;
class QWidget;

namespace tav {
class Document;
}

namespace tst {

// The window of `document` named `name` ("editWindow", "_tableViewWindow"), or null.
QWidget* documentWindow(const tav::Document& document, const QString& name);
template <class T> T* documentWindow(const tav::Document& document, const QString& name)
{
    return qobject_cast<T*>(documentWindow(document, name));
}

// The descendant of `root` named `name` of type T (a control by its outlet name), or null.
template <class T> T* control(const QObject* root, const char* name)
{
    return root ? root->findChild<T*>(QString::fromUtf8(name)) : nullptr;
}

// The first QAction among the descendants of `root` named `identifier` (a toolbar item or
// menu action), or null.
QAction* actionNamed(const QObject* root, const QString& identifier);

} // namespace tst
