/*
 * Holds the open documents and ties them to their windows, the File menu actions and the
 * recent-files list. A document comes from createDocument() or readDocument(), goes through
 * addDocument(), which takes ownership, connects its signals and builds its windows, and leaves
 * through removeDocument(). An event filter on the windows tracks which document is current, keeps
 * the titles composed and turns closing a main window into closing its document. Commands act on
 * currentDocument(), and updateCommandStates() has to run when that document, its path or its
 * edited state changes.
 */
#include "platform/widgets/DocumentController.h"
#include "platform/widgets/DocumentControllerHelpers.h"

#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Alerts.h"
#include "platform/documents/Document.h"
#include "platform/documents/DocumentTypes.h"
#include "platform/documents/Files.h"
#include "platform/documents/Windows.h"
#include "platform/text/Strings.h"
#include "platform/widgets/DesktopServices.h"
#include "platform/widgets/Printing.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>
#include <QWindow>
#include <QWidget>

namespace tav {
using controller::canonical;
using controller::text;
namespace {

const QString kRecentKey = QStringLiteral("recent documents");
// The title a window had of its own before the document's name was put in front. That this
// property exists also marks the window as adopted.
const char* kBaseTitle = "tavBaseTitle";
const char* kShownTitle = "tavShownTitle"; // the title this controller last gave the window

DocumentController*& sharedController()
{
    static DocumentController* c = nullptr;
    return c;
}

DocumentController::PanelResponder& panelResponder()
{
    static DocumentController::PanelResponder r;
    return r;
}

} // namespace

DocumentController::DocumentController(QObject* parent) : QObject(parent)
{
    // The first controller becomes the shared one; a later one leaves it in place.
    if (!sharedController())
        sharedController() = this;
    if (!hasWindowPresenter())
        installWindowPresenter();

    // The rows have to follow the numeric order of Command from 0, because action() uses int(c) as
    // an index into m_actions, which is filled in this order. The slots are names resolved at run
    // time, so a misspelt one shows up as a warning from connect() and not as a compile error.
    struct Def { Command c; const char* name; const char* title; QKeySequence key; const char* slot; };
    const Def defs[] = {
        {Command::New, "newDocument", "New", QKeySequence::New, SLOT(newDocument())},
        {Command::Open, "openDocument", "Open…", QKeySequence::Open, SLOT(openDocument())},
        {Command::Save, "saveDocument", "Save", QKeySequence::Save, SLOT(saveCurrentDocument())},
        {Command::SaveAs, "saveDocumentAs", "Save As…", QKeySequence::SaveAs, SLOT(saveCurrentDocumentAs())},
        {Command::Revert, "revertDocumentToSaved", "Revert to Saved", QKeySequence(), SLOT(revertCurrentDocument())},
        {Command::Close, "performClose", "Close", QKeySequence::Close, SLOT(closeCurrentDocument())},
        {Command::Export, "exportDocument", "Export…", QKeySequence(), SLOT(exportCurrentDocument())},
        {Command::PageSetup, "runPageLayout", "Page Setup…", QKeySequence(), SLOT(runPageLayout())},
        {Command::Print, "printDocument", "Print…", QKeySequence::Print, SLOT(printCurrentDocument())},
        {Command::Quit, "terminate", "Quit", QKeySequence::Quit, SLOT(terminate())},
    };
    for (const Def& d : defs) {
        auto* a = new QAction(text(d.title), this);
        a->setObjectName(QString::fromUtf8(d.name));
        if (!d.key.isEmpty())
            a->setShortcut(d.key);
        if (d.c == Command::Quit) {
            a->setMenuRole(QAction::QuitRole);
            if (a->shortcut().isEmpty()) // some desktops name none; Ctrl+Q is what users try
                a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
        }
        connect(a, SIGNAL(triggered()), this, d.slot);
        m_actions.append(a);
    }
    // A QMenu accepts only a widget as parent, so this one has none and the destructor deletes it.
    m_recentMenu = new QMenu(text("Open Recent"));
    m_recentMenu->setObjectName(QStringLiteral("openRecentMenu"));
    connect(m_recentMenu, &QMenu::aboutToShow, this, &DocumentController::rebuildRecentMenu);
    rebuildRecentMenu();
    // When the focus leaves the application there is no active window, the lookup gives null and
    // m_current keeps the last document used.
    connect(qApp, &QApplication::focusWindowChanged, this, [this] {
        if (Document* d = documentForWindow(QApplication::activeWindow()))
            m_current = d;
        updateCommandStates();
    });
    updateCommandStates();
}

DocumentController::~DocumentController()
{
    if (sharedController() == this)
        sharedController() = nullptr;
    // A subclass is gone by now: nothing may reach it through our signals.
    blockSignals(true);
    // The list is emptied before the documents are deleted, so whatever runs during their
    // destruction looks up nothing that is half gone.
    const auto docs = documents();
    m_documents.clear();
    qDeleteAll(docs); // their windows go with them
    delete m_recentMenu;
}

DocumentController* DocumentController::shared() { return sharedController(); }

DocumentController::PanelResponder DocumentController::setPanelResponder(PanelResponder responder)
{
    std::swap(panelResponder(), responder);
    return responder;
}

QString DocumentController::defaultType() const { return DocumentTypes::shared().defaultTypeName(); }

QString DocumentController::typeForFile(const QString& path) const
{
    const DocumentType* t = DocumentTypes::shared().typeForFile(path);
    return t ? t->name : QString();
}

QList<Document*> DocumentController::documents() const
{
    QList<Document*> out;
    for (const auto& d : m_documents)
        if (d)
            out.append(d.data());
    return out;
}

Document* DocumentController::currentDocument() const
{
    // Three choices in order: the document of the active window, the one last active, the one
    // added last. removeDocument() leaves m_current alone, which is why it counts only while it is
    // still in the list.
    if (Document* d = documentForWindow(QApplication::activeWindow()))
        return d;
    if (m_current && m_documents.contains(m_current))
        return m_current;
    return m_documents.isEmpty() ? nullptr : m_documents.last().data();
}

Document* DocumentController::documentForWindow(const QObject* window) const
{
    if (!window)
        return nullptr;
    // Any widget inside a window leads to its document, since the search uses its top-level
    // window.
    const QWidget* w = qobject_cast<const QWidget*>(window);
    const QObject* top = w ? w->window() : window;
    for (const auto& d : m_documents)
        if (d && d->windows().contains(const_cast<QObject*>(top)))
            return d.data();
    return nullptr;
}

Document* DocumentController::documentForFile(const QString& path) const
{
    const QString c = canonical(path);
    for (const auto& d : m_documents)
        if (d && !d->filePath().isEmpty() && canonical(d->filePath()) == c)
            return d.data();
    return nullptr;
}

// ---- Creating and opening

Document* DocumentController::createDocument(const QString& typeName, QString* error)
{
    // On failure the result is null and the reason goes to error, unless that is null as in
    // readDocument(), which tries several types.
    Document* d = DocumentTypes::shared().createDocument(typeName);
    if (!d && error)
        *error = text("No document type named “%1”.").arg(typeName);
    return d;
}

int DocumentController::nextUntitledNumber() const
{
    // "Untitled", "Untitled 2", ...: the lowest number no untitled document uses.
    QList<int> used;
    for (const auto& d : m_documents)
        if (d && d->filePath().isEmpty())
            used.append(d->property("tavUntitledNumber").toInt());
    // With 1 and 3 in use the answer is 2. A document that gets a path or leaves the list frees
    // its number.
    int n = 1;
    while (used.contains(n))
        ++n;
    return n;
}

Document* DocumentController::openUntitledDocumentOfType(const QString& typeName, bool display, QString* error)
{
    Document* d = createDocument(typeName, error);
    if (!d)
        return nullptr;
    // Taken before the document joins the list, so it does not count itself, and set before
    // addDocument(), which builds the titles from the display name.
    const int n = nextUntitledNumber();
    d->setProperty("tavUntitledNumber", n);
    d->setUntitledNumber(n);
    addDocument(d, display);
    return d;
}

Document* DocumentController::openUntitledDocumentAndDisplay(bool display, QString* error)
{
    return openUntitledDocumentOfType(defaultType(), display, error);
}

Document* DocumentController::readDocument(const QString& path, QString* error)
{
    // error must not be null here. The document returned has no owner until addDocument() takes
    // it.
    QFile f(path);
    if (!f.exists()) {
        *error = text("The file does not exist.");
        return nullptr;
    }
    const FileStamp stamp = FileStamp::of(path); // before reading: a change meanwhile still shows
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return nullptr;
    }
    // The type of the extension first, then every other type in table order: each type reads only
    // archives that name its own record class, so a file saved under another type's extension
    // still opens as what it holds. The first type's reason is the one told.
    const QString byExtension = typeForFile(path);
    // For types A, B, C and an extension of C the order tried is C, A, B.
    QStringList candidates = DocumentTypes::shared().typeNames();
    if (!byExtension.isEmpty())
        candidates.move(candidates.indexOf(byExtension), 0);
    QString firstError;
    for (const QString& type : candidates) {
        const DocumentType* t = DocumentTypes::shared().type(type);
        if (!t || !t->isRegistered()) {
            if (t && type == byExtension)
                firstError = text("This version of %1 cannot open documents of the type “%2”.")
                                 .arg(QApplication::applicationName(), t->displayName());
            continue;
        }
        // The unique_ptr deletes a candidate that failed before the next is tried; release() hands
        // over the one that succeeded.
        std::unique_ptr<Document> d(createDocument(type, nullptr));
        if (!d)
            continue;
        d->setTryingFile(type != byExtension);
        QString why;
        bool read = false;
        try {
            // Each candidate reads the file from its start, in blocks where it can.
            read = f.seek(0) && d->readFromDevice(f, type, &why);
        } catch (const std::exception& e) {
            // Readers report errors; one that throws still must not take the application down.
            why = QString::fromUtf8(e.what());
        } catch (...) {
            why.clear();
        }
        // The change count is cleared last, so that nothing done while reading or naming the
        // document leaves it marked as edited.
        if (read) {
            d->setTryingFile(false);
            d->setFilePath(QFileInfo(path).absoluteFilePath());
            d->setFileStamp(stamp);
            d->updateChangeCount(Document::ChangeCleared);
            return d.release();
        }
        if (firstError.isEmpty())
            firstError = why.isEmpty()
                ? text("The file is not in a format %1 can read.").arg(QApplication::applicationName())
                : why;
    }
    *error = firstError.isEmpty()
        ? text("The file is not in a format %1 can read.").arg(QApplication::applicationName())
        : firstError;
    return nullptr;
}

Document* DocumentController::openDocumentWithContentsOfFile(const QString& path, bool display, QString* error,
                                                             bool presentErr)
{
    // A file already open is not read a second time: its document is shown as it is, unsaved edits
    // included.
    if (Document* open = documentForFile(path)) {
        if (display)
            open->showWindows();
        return open;
    }
    QString why;
    Document* d = readDocument(path, &why);
    if (!d) {
        if (error)
            *error = why;
        // At start-up a file named on the command line that is also the most recent document
        // is told about once.
        const bool told = m_refusedAtStart.contains(canonical(path));
        // told is worked out before the path is noted; the other way round the first failure would
        // go unreported too.
        if (m_starting && presentErr)
            m_refusedAtStart << canonical(path);
        if (presentErr && !told)
            presentError(text("The document “%1” could not be opened.").arg(QFileInfo(path).fileName()),
                         why + QStringLiteral("\n\n") + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
        return nullptr;
    }
    addDocument(d, display);
    noteNewRecentDocument(d->filePath());
    if (presentErr && d->skippedPictureCount() > 0) {
        const int n = d->skippedPictureCount();
        AlertRequest a;
        a.message = n == 1 ? text("One picture in the document “%1” could not be read.").arg(d->displayName())
                           : text("%2 pictures in the document “%1” could not be read.").arg(d->displayName()).arg(n);
        a.informativeText = text("They are stored in a form Tavelo cannot read and are not shown. Tavelo asks "
                                 "before a save over this file would remove them.");
        a.style = AlertStyle::Informational;
        a.buttons << QStringLiteral("OK");
        runAlert(a);
    }
    return d;
}

int DocumentController::openFiles(const QStringList& paths)
{
    int opened = 0;
    // One failure does not stop the rest, and a file that was already open counts as opened.
    for (const QString& p : paths)
        if (openDocumentWithContentsOfFile(p, true))
            ++opened;
    return opened;
}

void DocumentController::start(const QStringList& arguments)
{
    // Arguments starting with a dash are taken for options, so a file of that kind needs a path
    // such as ./-name. The program's own name must not be in the list, or it would be opened as a
    // file.
    QStringList files;
    for (const QString& a : arguments)
        if (!a.startsWith(QLatin1Char('-')))
            files << a;
    // While this is set, failed paths are collected in m_refusedAtStart; clearing both at the end
    // lets a later attempt on the same file report its failure again.
    m_starting = true;
    // Named files that all fail still leave the user a window.
    if (files.isEmpty() || (openFiles(files) == 0 && documents().isEmpty()))
        applicationOpenUntitledFile();
    m_starting = false;
    m_refusedAtStart.clear();
}

bool DocumentController::applicationOpenUntitledFile()
{
    return openUntitledDocumentAndDisplay(true) != nullptr;
}

void DocumentController::addDocument(Document* d, bool display)
{
    // The order matters. The document is in the list and its signals are connected before
    // makeWindows() runs, so windows announced during that call are adopted at once and can be
    // traced back to it. documentAdded() goes out when the windows exist but before showWindows()
    // is called here.
    d->setParent(this);
    m_documents.append(d);
    connect(d, &Document::editedChanged, this, [this, d] { updateWindowTitles(d); updateCommandStates(); });
    connect(d, &Document::displayNameChanged, this, [this, d] { updateWindowTitles(d); });
    connect(d, &Document::windowsChanged, this, [this, d] { adoptWindows(d); });
    if (const DocumentType* t = DocumentTypes::shared().type(d->fileType()); t && t->makeWindows)
        t->makeWindows(d);
    adoptWindows(d);
    m_current = d;
    emit documentAdded(d);
    if (display)
        d->showWindows();
    updateCommandStates();
}

void DocumentController::adoptWindows(Document* d)
{
    for (QObject* o : d->windows()) {
        // A window that already has the property is skipped: by then its title is the composed
        // one, which would be stored as its own.
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->property(kBaseTitle).isValid())
            continue;
        // The document keeps its windows: closing one hides it.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->setProperty(kBaseTitle, w->windowTitle());
        w->installEventFilter(this);
    }
    updateWindowTitles(d);
}

void DocumentController::updateWindowTitles(Document* d)
{
    const QString name = d->displayName();
    for (QObject* o : d->windows()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w)
            continue;
        // A document "Trip" with a second window titled "Dives" gives "Trip - Dives[*]"; Qt
        // replaces [*] with the modified mark or with nothing, following setWindowModified().
        const QString base = w->property(kBaseTitle).toString();
        // The main window shows the name; the others "name - their own title".
        QString title = (o == d->mainWindow() || base.isEmpty()) ? name : name + QStringLiteral(" - ") + base;
        title += QStringLiteral("[*]");
        // Has to precede setWindowTitle(), which sends WindowTitleChange to eventFilter() at once:
        // with the old value still there, the composed title would be taken for a new own title
        // and prefixed again.
        w->setProperty(kShownTitle, title);
        w->setWindowTitle(title);
        w->setWindowModified(d->isDocumentEdited());
        if (!d->filePath().isEmpty())
            w->setWindowFilePath(d->filePath());
    }
}

void DocumentController::removeDocument(Document* d)
{
    if (!d)
        return;
    // Out of the list first, so that activations caused by hiding its windows can no longer make
    // this document current.
    m_documents.removeAll(d);
    m_documents.removeAll(nullptr);
    for (QObject* o : d->windows()) {
        if (auto* w = qobject_cast<QWidget*>(o)) {
            w->removeEventFilter(this);
            w->hide();
        }
    }
    // Listeners get a document that is still whole; deleteLater() postpones the deletion to the
    // event loop, so calls on the stack that still use it can return.
    emit documentRemoved(d);
    d->disconnect(this);
    d->deleteLater(); // its windows go with it
    updateCommandStates();
    // Hiding windows does not count as closing them: without a menu bar of its own the
    // application would run on with no window, so the last one closed quits.
    QTimer::singleShot(0, this, [] {
        // By the time this runs the current call has finished, so a window opened straight
        // afterwards keeps the application alive. Popups and tooltips do not.
        if (!QApplication::quitOnLastWindowClosed())
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isWindow() && !(w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip))
                return;
        QApplication::quit();
    });
}

bool DocumentController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        if (Document* d = documentForWindow(watched))
            m_current = d;
    } else if (event->type() == QEvent::WindowTitleChange) {
        // A document that retitles one of its windows ("Dive number 3") gives it a new own
        // title; the document's name is put back in front of it, and a later save or rename
        // keeps it instead of the layout's title.
        auto* w = qobject_cast<QWidget*>(watched);
        Document* d = documentForWindow(watched);
        // Titles set by updateWindowTitles() come through here too; they equal the stored one,
        // which ends the round.
        if (w && d && w->windowTitle() != w->property(kShownTitle).toString()) {
            w->setProperty(kBaseTitle, w->windowTitle());
            updateWindowTitles(d);
        }
    } else if (event->type() == QEvent::Close) {
        // Returning true keeps the event from the main window whatever the outcome. If
        // closeDocument() answers false the event is ignored and the window stays open. Secondary
        // windows, and documents listed in m_closing, pass through to Qt's normal close.
        Document* d = documentForWindow(watched);
        // Closing the main window closes the document, asking to save first.
        if (d && watched == d->mainWindow() && !m_closing.contains(d)) {
            if (!closeDocument(d))
                event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- Recent documents

QStringList DocumentController::recentDocumentURLs()
{
    // Reading also cleans: empty entries, duplicates and paths that are no file at the moment are
    // removed from the stored list for good. Writing back and signalling only on a difference
    // keeps a listener that reads the list again from looping.
    bool ok = false;
    const QStringList stored = UserDefaults::standard().stringArrayForKey(kRecentKey, &ok);
    QStringList kept;
    for (const QString& p : ok ? stored : QStringList())
        if (!p.isEmpty() && QFileInfo(p).isFile() && !kept.contains(p))
            kept << p;
    if (!ok || kept != stored) {
        UserDefaults::standard().setObject(kRecentKey, QVariant(kept));
        emit recentDocumentsChanged();
    }
    return kept;
}

void DocumentController::noteNewRecentDocument(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString abs = QFileInfo(path).absoluteFilePath();
    QStringList list = recentDocumentURLs();
    // Opening C with A, B, C stored gives C, A, B; entries beyond the maximum fall off the old
    // end.
    list.removeAll(abs);
    list.prepend(abs);
    while (list.size() > maximumRecentDocumentCount())
        list.removeLast();
    UserDefaults::standard().setObject(kRecentKey, QVariant(list));
    emit recentDocumentsChanged();
}

void DocumentController::clearRecentDocuments()
{
    UserDefaults::standard().setObject(kRecentKey, QVariant(QStringList()));
    emit recentDocumentsChanged();
}

void DocumentController::rebuildRecentMenu()
{
    m_recentMenu->clear();
    const QStringList recent = recentDocumentURLs();
    for (const QString& p : recent) {
        QAction* a = m_recentMenu->addAction(QFileInfo(p).fileName());
        a->setToolTip(QDir::toNativeSeparators(p));
        a->setData(p);
        connect(a, &QAction::triggered, this, [this, p] { openDocumentWithContentsOfFile(p, true); });
    }
    m_recentMenu->addSeparator();
    QAction* clear = m_recentMenu->addAction(text("Clear Menu"), this, &DocumentController::clearRecentDocuments);
    clear->setObjectName(QStringLiteral("clearRecentDocuments"));
    clear->setEnabled(!recent.isEmpty());
}

// ---- Commands

QAction* DocumentController::action(Command c) const { return m_actions.value(int(c)); }

void DocumentController::populateFileMenu(QMenu* menu) const
{
    menu->addAction(action(Command::New));
    menu->addAction(action(Command::Open));
    menu->addMenu(m_recentMenu);
    menu->addSeparator();
    menu->addAction(action(Command::Close));
    menu->addAction(action(Command::Save));
    menu->addAction(action(Command::SaveAs));
    menu->addAction(action(Command::Revert));
    menu->addAction(action(Command::Export));
    menu->addSeparator();
    menu->addAction(action(Command::PageSetup));
    menu->addAction(action(Command::Print));
    menu->addSeparator();
    menu->addAction(action(Command::Quit));
}

void DocumentController::updateCommandStates()
{
    Document* d = currentDocument();
    const DocumentType* t = d ? DocumentTypes::shared().type(d->fileType()) : nullptr;
    action(Command::Save)->setEnabled(d);
    action(Command::SaveAs)->setEnabled(d);
    // Revert needs both a file to go back to and changes to drop. Close is not touched here,
    // because it also acts on windows without a document.
    action(Command::Revert)->setEnabled(d && !d->filePath().isEmpty() && d->isDocumentEdited());
    action(Command::Export)->setEnabled(t && !t->exportTypes.isEmpty());
    action(Command::Print)->setEnabled(d);
}

void DocumentController::newDocument()
{
    QString why;
    openUntitledDocumentAndDisplay(true, &why);
}

void DocumentController::openDocument()
{
    PanelRequest req;
    req.kind = PanelRequest::Open;
    req.title = text("Open");
    req.parent = QApplication::activeWindow();
    const QStringList recent = recentDocumentURLs();
    req.directory = recent.isEmpty() ? QDir::homePath() : QFileInfo(recent.first()).absolutePath();
    QStringList all;
    for (const DocumentType& t : DocumentTypes::shared().types()) {
        // Unregistered types are left out of the filters; picked through "All files", such a file
        // gets its reason from readDocument().
        if (!t.isRegistered())
            continue;
        req.filters << t.fileDialogFilter();
        all << QStringLiteral("*.") + t.extension;
    }
    // With extensions a and b the first filter ends in (*.a *.b), covering the registered types in
    // one entry.
    req.filters.prepend(text("%1 documents").arg(QApplication::applicationName()) + QStringLiteral(" (")
                        + all.join(QLatin1Char(' ')) + QStringLiteral(")"));
    req.filters << text("All files") + QStringLiteral(" (*)");
    openFiles(runPanel(req).paths);
}

void DocumentController::saveCurrentDocument() { saveDocument(currentDocument()); }
void DocumentController::saveCurrentDocumentAs() { saveDocumentAs(currentDocument()); }
void DocumentController::revertCurrentDocument() { revertDocumentToSaved(currentDocument()); }
void DocumentController::closeCurrentDocument()
{
    // Close acts on the active window: a document's other windows just hide.
    QWidget* w = QApplication::activeWindow();
    Document* d = documentForWindow(w);
    if (d && w != d->mainWindow()) {
        w->close();
        return;
    }
    // A window that no document owns is closed by itself; with no active window at all, the
    // current document is closed.
    if (!d && w) {
        w->close();
        return;
    }
    closeDocument(d ? d : currentDocument());
}
void DocumentController::exportCurrentDocument() { exportDocument(currentDocument()); }
// The qualifier picks the free function; the plain name would find this member.
void DocumentController::runPageLayout() { tav::runPageLayout(QApplication::activeWindow()); }
void DocumentController::printCurrentDocument()
{
    if (Document* d = currentDocument())
        d->printDocument();
}

void DocumentController::terminate()
{
    if (closeAllDocuments())
        QApplication::quit();
}

// ---- Panels and messages

QWidget* DocumentController::dialogParent(Document* d) const
{
    // A hidden main window is passed over for the active window, which may be null.
    if (d)
        if (auto* w = qobject_cast<QWidget*>(d->mainWindow()); w && w->isVisible())
            return w;
    return QApplication::activeWindow();
}

DocumentController::PanelResult DocumentController::runPanel(const PanelRequest& req)
{
    // An installed responder answers in place of the dialog, so the commands can run without
    // anyone at the screen.
    if (panelResponder())
        return panelResponder()(req);
    QFileDialog dialog(req.parent, req.title, req.directory);
    dialog.setNameFilters(req.filters);
    if (req.kind == PanelRequest::Open) {
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
    } else {
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(req.defaultSuffix);
        if (!req.suggestedName.isEmpty())
            dialog.selectFile(req.suggestedName);
    }
    // Returned as it stands on cancel; callers recognise that by the empty paths.
    PanelResult res;
    if (dialog.exec() != QDialog::Accepted)
        return res;
    res.paths = dialog.selectedFiles();
    // The position in req.filters, so that a caller can tell which filter was chosen; one not
    // found there counts as the first.
    res.filterIndex = int(req.filters.indexOf(dialog.selectedNameFilter()));
    if (res.filterIndex < 0)
        res.filterIndex = 0;
    return res;
}

void DocumentController::presentError(const QString& message, const QString& reason)
{
    AlertRequest a;
    a.message = message;
    a.informativeText = reason;
    a.style = AlertStyle::Critical;
    a.buttons << QStringLiteral("OK");
    runAlert(a);
}

} // namespace tav
