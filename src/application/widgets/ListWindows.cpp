/*
 * Joins a ListDocument to its list window, edit window and optional synthesis window. make()
 * builds the windows from the layout functions; the constructor then registers them, feeds the
 * table, binds the form's controls through a FormBinder and adds the toolbars. From then on
 * signals carry the traffic: selection, clicks and sorting go from the table to the document,
 * whose own signals reload and select rows, change pages, show or hide windows and print. While
 * m_syncing is above zero the table is being set from the document, and its selection changes are
 * not sent back.
 */
#include "application/widgets/ListWindows.h"

#include "application/ListDocument.h"
#include "application/widgets/FormBinder.h"
#include "application/widgets/TextViews.h"
#include "platform/documents/Windows.h"
#include "platform/widgets/DocumentController.h"
#include "platform/widgets/Printing.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/Toolbar.h"
#include "platform/widgets/WindowResize.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QShortcut>
#include <QStackedWidget>
#include <QTextDocument>
#include <QTextEdit>

// The document is the parent, so it deletes this object, and with it the binder, when it goes.
ListWindows::ListWindows(ListDocument* doc, const Parts& parts)
    : QObject(doc), m_doc(doc), m_parts(parts), m_binder(new FormBinder(doc->form(), doc, this))
{
    // Checked in debug builds only; these three are used below without a test. The other parts may
    // be null and are tested where they are used.
    Q_ASSERT(parts.listWindow && parts.table && parts.editWindow);
    doc->addWindow(parts.listWindow, true);
    doc->addWindow(parts.editWindow);
    if (parts.synthesisWindow)
        doc->addWindow(parts.synthesisWindow);

    // The table: columns from the layout, data from the document.
    tav::TableView* table = parts.table;
    const QStringList ids = table->property("columnIdentifiers").toStringList();
    const QStringList titles = table->property("columnTitles").toStringList();
    QList<tav::TableColumn> columns;
    // A column without a title is headed by its identifier: with ids a, b, c and titles A, B the
    // third reads "c".
    for (int i = 0; i < ids.size(); ++i)
        columns.append({ids[i], titles.value(i, ids[i]), -1, doc->isColumnEditable(ids[i]), false});
    table->setColumns(columns);
    table->setDataSource(doc);
    table->setAllowsMultipleSelection(true);
    connect(table, &tav::TableView::selectionDidChange, this, [this] {
        if (m_syncing == 0)
            m_doc->setSelectedRows(m_parts.table->selectedRowIndexes(), m_parts.table->selectedRow());
    });
    connect(table, &tav::TableView::rowClicked, doc, [doc](int row) {
        if (row >= 0)
            doc->handleClick();
    });
    connect(table, &tav::TableView::rowDoubleClicked, doc, &ListDocument::openEditWindow);
    // The list's keys: Delete deletes the selected cards (asking first), Return opens the
    // selected one in the edit window (eventFilter); Find goes to the search field.
    table->installEventFilter(this);
    auto* find = new QShortcut(QKeySequence::Find, parts.listWindow);
    find->setObjectName(QStringLiteral("findShortcut"));
    // The field is looked up at each use, so it may be made after this connection; a hidden one is
    // left alone.
    connect(find, &QShortcut::activated, this, [this] {
        auto* field = m_parts.listWindow->findChild<QLineEdit*>(QStringLiteral("searchField"));
        if (field && field->isVisible()) {
            field->setFocus(Qt::ShortcutFocusReason);
            field->selectAll();
        }
    });
    connect(table, &tav::TableView::headerClicked, this, [this](const QString& id) {
        // The indicator is read back from the document after the sort, so the header shows the
        // order the document really holds.
        m_doc->sortByColumn(id);
        m_parts.table->setSortIndicator(m_doc->idColonne(), m_doc->sortAscending());
    });
    // The rows are reloaded first, because the selection put back afterwards refers to the new
    // ones.
    connect(doc, &ListDocument::recordsReloaded, this, [this] {
        ++m_syncing;
        m_parts.table->reloadData();
        --m_syncing;
        showSelection();
    });
    connect(doc, &ListDocument::selectionChangedByDocument, this, &ListWindows::showSelection);
    connect(doc, &ListDocument::scrollToRowRequested, table, &tav::TableView::scrollRowToVisible);

    // The count label.
    connect(doc, &ListDocument::refreshed, this, [this] {
        if (m_parts.countLabel)
            m_parts.countLabel->setText(m_doc->countLabelText());
    });

    // The edit form and its pages: each page's size is taken now.
    m_binder->bind(parts.editWindow);
    // Measured after bind(), whose pop-up items and texts can change a size hint. Entry 0 belongs
    // to page 1, as pages count from 1 and the stack from 0.
    if (parts.pages) {
        for (int i = 0; i < parts.pages->count(); ++i)
            m_pageSizes.append(parts.pages->widget(i)->sizeHint());
        showPage(1);
    }
    connect(doc, &ListDocument::pageRequested, this, &ListWindows::showPage);
    // A field given the focus is on the page shown, so that what the user types goes there.
    connect(m_binder, &FormBinder::aboutToFocus, this, [this](QWidget* control) {
        // FormBinder emits this before setFocus(), since a widget on a hidden page gets the focus
        // only once shown. A control at stack index 2 asks for page 3; one outside the stack
        // matches no page and changes nothing.
        QStackedWidget* pages = m_parts.pages;
        for (int i = 0; pages && i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(control) && i != pages->currentIndex())
                m_doc->goView(i + 1);
    });
    parts.editWindow->installEventFilter(this);

    // Windows shown and closed at the document's request.
    connect(doc, &ListDocument::editWindowRequested, this, [this] { tav::bringWindowToFront(m_parts.editWindow); });
    // Hiding sends no close event, so eventFilter() does not call closeEditWindow() a second time.
    connect(doc, &ListDocument::editWindowCloseRequested, this, [this] { m_parts.editWindow->hide(); });
    connect(doc, &ListDocument::synthesisWindowRequested, this, [this] {
        if (m_parts.synthesisWindow)
            tav::bringWindowToFront(m_parts.synthesisWindow);
    });
    connect(doc, &ListDocument::synthesisCardChanged, this, [this] {
        if (m_parts.synthesisText)
            replaceViewDocument(m_parts.synthesisText,
                                [this](QTextDocument& doc) { m_doc->synthesisCard().renderForView(doc); });
    });
    // The binder keeps one control per name, so a form row's name should appear in just one of the
    // two windows: the later binding would take it over.
    if (parts.synthesisWindow)
        m_binder->bind(parts.synthesisWindow);

    // Printing and saving go to the platform.
    connect(doc, &ListDocument::printRequested, this, [this](ListDocument::PrintTarget t) { print(int(t)); });
    // Without a shared controller the request does nothing.
    connect(doc, &ListDocument::saveDocumentRequested, this, [this] {
        if (auto* c = tav::DocumentController::shared())
            c->saveDocument(m_doc);
    });
    connect(doc, &ListDocument::comboItemsChanged, m_binder, &FormBinder::reloadCombo);

    // The toolbars, made once the layout has loaded.
    m_listToolbar = new tav::Toolbar(doc->listToolbarDescription(), parts.listWindow);
    parts.listWindow->addToolBar(m_listToolbar);
    m_listToolbar->validateWith(doc);
    // Made after bind() has searched the edit window, so the toolbar's own widgets are not bound
    // as form controls.
    m_editToolbar = new tav::Toolbar(doc->editToolbarDescription(), parts.editWindow);
    parts.editWindow->addToolBar(m_editToolbar);
    m_editToolbar->validateWith(doc);

    // Comes last, so that whatever the document emits from here finds its receivers connected and
    // the toolbars in place.
    doc->windowsDidLoad();
}

// The parts are searched for only after their layout has filled the window. `beforeBinding` gets
// them by reference and can still change them before the constructor wires them up.
ListWindows* ListWindows::make(ListDocument* doc, const Layouts& layouts,
                               const std::function<void(Parts&)>& beforeBinding)
{
    const ListDocument::Names& names = doc->names();
    Parts parts;
    parts.listWindow = new QMainWindow;
    layouts.list(parts.listWindow);
    parts.table = parts.listWindow->findChild<tav::TableView*>();
    // An empty name is not looked up: findChild() without a name would return the first label it
    // meets.
    if (!names.outlets.countLabel.isEmpty())
        parts.countLabel = parts.listWindow->findChild<QLabel*>(names.outlets.countLabel);

    parts.editWindow = new QMainWindow;
    layouts.edit(parts.editWindow);
    parts.pages = parts.editWindow->findChild<QStackedWidget*>(QStringLiteral("pages"));

    if (layouts.synthesis) {
        parts.synthesisWindow = new QMainWindow;
        layouts.synthesis(parts.synthesisWindow);
        if (!names.outlets.synthesisText.isEmpty())
            parts.synthesisText = parts.synthesisWindow->findChild<QTextEdit*>(names.outlets.synthesisText);
    }
    if (beforeBinding)
        beforeBinding(parts);
    return new ListWindows(doc, parts);
}

void ListWindows::showSelection()
{
    // The document's selected row goes last, as the table's own (its current row: the end a
    // Shift selection moves from).
    QList<int> rows = m_doc->selectedRows();
    // With rows 2, 5, 7 and 5 as the selected row, the table is given 2, 7, 5. A selected row
    // missing from the list is not added.
    if (rows.removeOne(m_doc->selectedRow()))
        rows.append(m_doc->selectedRow());
    ++m_syncing;
    m_parts.table->selectRowIndexes(rows);
    --m_syncing;
}

// Takes a page number from 1; one outside the stack is ignored.
void ListWindows::showPage(int page)
{
    QStackedWidget* pages = m_parts.pages;
    if (!pages || page < 1 || page > pages->count())
        return;
    // Only the shown page counts for the window's size, so a short page makes a short window.
    for (int i = 0; i < pages->count(); ++i)
        pages->widget(i)->setSizePolicy(i == page - 1 ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                                        i == page - 1 ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    pages->setCurrentIndex(page - 1);
    QWidget* content = m_parts.editWindow->centralWidget();
    if (!content)
        return;
    // The layouts are activated now, not at the next event pass, so that the size hints read below
    // already reflect the new page.
    pages->updateGeometry();
    if (content->layout())
        content->layout()->activate();
    if (m_parts.editWindow->layout())
        m_parts.editWindow->layout()->activate();
    // What surrounds the stack is added to the page's own size. If the content wants 640x520 and
    // the stack 600x400, the extra is 40x120, and a 600x300 page asks for 640x420. A negative
    // difference counts as zero.
    const QSize extra = content->sizeHint() - pages->sizeHint();
    tav::resizeWindowToSize(m_parts.editWindow, pageSize(page) + QSize(qMax(0, extra.width()), qMax(0, extra.height())));
}

void ListWindows::print(int target)
{
    if (target == int(ListDocument::PrintTarget::List)) {
        tav::runPrintPanel(m_parts.listWindow, [this](QPrinter& p) { tav::printTable(p, *m_parts.table); });
    } else if (m_parts.synthesisText) {
        // The view's document holds its styles for the view only: print the card's own.
        tav::runPrintPanel(m_parts.synthesisWindow, [this](QPrinter& p) {
            // The card is rendered when the panel calls this, on a blank document given the view's
            // default font.
            QTextDocument card;
            card.setDefaultFont(m_parts.synthesisText->document()->defaultFont());
            m_doc->synthesisCard().renderInto(card);
            tav::printTextDocument(p, card);
        });
    }
}

bool ListWindows::eventFilter(QObject* watched, QEvent* event)
{
    // Keys the table itself receives; those a cell's editor leaves pass up to it too, and stay
    // the editor's.
    if (watched == m_parts.table && event->type() == QEvent::KeyPress && m_parts.table->hasFocus()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys of the numeric keypad carry their own modifier, which is let through so that its
        // Enter works as Return. With Shift, Control or another modifier the key is left to the
        // table.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return QObject::eventFilter(watched, event);
        switch (key->key()) {
        case Qt::Key_Delete: m_doc->deleteRecords(); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_doc->selectedRow() >= 0)
                m_doc->openEditWindow();
            // Consumed even when no row is selected, so the table does not act on the key.
            return true;
        default: break;
        }
    }
    // Closing the edit window is the document's close action (it stores an edited form).
    if (watched == m_parts.editWindow && event->type() == QEvent::Close && m_parts.editWindow->isVisible())
        m_doc->closeEditWindow();
    // The close event is passed on too, so Qt goes on closing the window once the document's close
    // action has run.
    return QObject::eventFilter(watched, event);
}
