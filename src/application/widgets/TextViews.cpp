/*
 * Swaps a text view's document for one that is filled beforehand.
 */
#include "application/widgets/TextViews.h"

#include <QPointer>
#include <QTextDocument>
#include <QTextEdit>

void replaceViewDocument(QTextEdit* view, const std::function<void(QTextDocument&)>& fill)
{
    auto* doc = new QTextDocument(view);
    doc->setDefaultFont(view->document()->defaultFont());
    fill(*doc);
    // Guarded, because setDocument() itself deletes a document the view made, which leaves this
    // null.
    QPointer<QTextDocument> old = view->document();
    view->setDocument(doc);
    if (old && old->parent() == view)
        delete old.data();
}
