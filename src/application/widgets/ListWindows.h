#pragma once
// The windows of a list document (ListDocument): the list window with its table, count
// label and toolbar; the edit window with its pages, previous/next buttons and toolbar; the
// synthesis window with its text view. A document's window factory loads its layouts
// (Qt Designer files) and hands the parts here; this class binds them to the document and
// registers them with it (the list window is the main window). The windows only show the
// document and forward the user's actions to it.
//
// Layout conventions: the table is a tav::TableView whose dynamic properties
// "columnIdentifiers" and "columnTitles" (string lists) give its columns (identifiers are
// record keys); the edit window's central widget holds a QStackedWidget whose pages are
// view_1, view_2, ...; controls carry their outlet names; buttons name the document slot
// they send in a dynamic property "action".
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>

class FormBinder;
class ListDocument;
class QLabel;
class QMainWindow;
class QStackedWidget;
class QTextEdit;

namespace tav {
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
