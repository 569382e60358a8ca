#pragma once
// The windows of a list document (ListDocument): the list window with its table, count
// label and toolbar; the edit window with its pages, previous/next buttons and toolbar; the
// synthesis window with its text view. One window factory (makeListWindows below) loads a
// document's layouts (Qt Designer files), finds the parts and hands them here; this class
// binds them to the document and registers them with it (the list window is the main
// window). The windows only show the document and forward the user's actions to it.
//
// Layout conventions: the list window holds one tav::TableView, whose dynamic properties
// "columnIdentifiers" and "columnTitles" (string lists) give its columns (identifiers are
// record keys), and the count label (Names::outlets.countLabel); the edit window's central
// widget holds a QStackedWidget "pages" whose pages are view_1, view_2, ...; the synthesis
// window holds the text view Names::outlets.synthesisText; controls carry their outlet names;
// buttons name the document slot they send in a dynamic property "action"; a search field of
// the list window (in its toolbar, say) is named "searchField".
//
// Keys of the list: Delete runs the document's Delete (with its question), Return opens the
// selected record in the edit window, Find (Ctrl+F) puts the focus in the search field.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <functional>
#include <type_traits>

class FormBinder;
class ListDocument;
class QLabel;
class QMainWindow;
class QStackedWidget;
class QTextEdit;

namespace tav {
class Document;
class TableView;
class Toolbar;
} // namespace tav

class ListWindows : public QObject {
    Q_OBJECT
public:
    struct Parts {
        QMainWindow* listWindow = nullptr;
        tav::TableView* table = nullptr;
        QLabel* countLabel = nullptr;
        QMainWindow* editWindow = nullptr;
        QStackedWidget* pages = nullptr;
        QMainWindow* synthesisWindow = nullptr;
        QTextEdit* synthesisText = nullptr;
    };

    // Binds and registers the windows, then runs the document's window set-up
    // (ListDocument::windowsDidLoad). The windows belong to the document.
    ListWindows(ListDocument* document, const Parts& parts);

    // The set-up of one layout on a new top-level window (Qt Designer's setupUi).
    using LayoutSetUp = std::function<void(QMainWindow*)>;
    struct Layouts {
        LayoutSetUp list, edit;
        LayoutSetUp synthesis; // null: no synthesis window of the document's own
    };
    // The window factory: makes the windows from the layouts, finds the parts (see the layout
    // conventions above), runs `beforeBinding` (the document's extra windows and bindings that
    // must exist before the window set-up selects the first row), then binds them.
    static ListWindows* make(ListDocument* document, const Layouts& layouts,
                             const std::function<void(Parts&)>& beforeBinding = {});

    const Parts& parts() const { return m_parts; }
    tav::Toolbar* listToolbar() const { return m_listToolbar; }
    tav::Toolbar* editToolbar() const { return m_editToolbar; }
    FormBinder* binder() const { return m_binder; }
    QSize pageSize(int page) const { return m_pageSizes.value(page - 1); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSelection();
    void showPage(int page);
    void print(int target);

    ListDocument* m_doc;
    Parts m_parts;
    FormBinder* m_binder;
    tav::Toolbar* m_listToolbar = nullptr;
    tav::Toolbar* m_editToolbar = nullptr;
    QList<QSize> m_pageSizes;
    int m_syncing = 0;
};

// The window factory of a document type: the windows of a document of class Doc from the
// generated layout classes (Ui::StructuresList ...; SynthesisUi void: none), null for a
// document of another class. `beforeBinding` as in ListWindows::make.
template <class Doc, class ListUi, class EditUi, class SynthesisUi = void>
ListWindows* makeListWindows(tav::Document* document,
                             const std::function<void(Doc&, ListWindows::Parts&)>& beforeBinding = {})
{
    Doc* doc = qobject_cast<Doc*>(document);
    if (!doc)
        return nullptr;
    ListWindows::Layouts layouts;
    layouts.list = [](QMainWindow* w) { ListUi().setupUi(w); };
    layouts.edit = [](QMainWindow* w) { EditUi().setupUi(w); };
    if constexpr (!std::is_void_v<SynthesisUi>)
        layouts.synthesis = [](QMainWindow* w) { SynthesisUi().setupUi(w); };
    std::function<void(ListWindows::Parts&)> before;
    if (beforeBinding)
        before = [&](ListWindows::Parts& parts) { beforeBinding(*doc, parts); };
    return ListWindows::make(doc, layouts, before);
}
