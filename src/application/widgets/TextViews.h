#pragma once
// Long texts into text views.
#include <functional>

class QTextDocument;
class QTextEdit;

// Puts a new document, filled by `fill` before it is in place, into `view` (a long card builds
// far faster away from the view's layout); it has the view's font. The document it replaces is
// deleted, unless the view made it (the view deletes that one itself).
void replaceViewDocument(QTextEdit* view, const std::function<void(QTextDocument&)>& fill);
