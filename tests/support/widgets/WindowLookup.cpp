#include "support/widgets/WindowLookup.h"

#include "platform/documents/Document.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace tst {

QWidget* documentWindow(const tav::Document& document, const QString& name)
{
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

bool typeInto(const QObject* root, const char* outlet, const QString& text)
{
    auto* combo = control<QComboBox>(root, outlet);
    QLineEdit* line = combo ? combo->lineEdit() : control<QLineEdit>(root, outlet);
    if (!line)
        return false;
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, text);
    // A combo box ends its editing on its own Return.
    QTest::keyClick(combo ? static_cast<QWidget*>(combo) : line, Qt::Key_Return);
    return true;
}

} // namespace tst
