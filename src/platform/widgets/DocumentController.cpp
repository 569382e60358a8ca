#include "platform/widgets/DocumentController.h"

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
namespace {

const QString kRecentKey = QStringLiteral("recent documents");
const char* kBaseTitle = "tavBaseTitle";
const char* kShownTitle = "tavShownTitle"; // the title this controller last gave the window

QString text(const char* key)
{
    return localizedString(QString::fromUtf8(key), QStringLiteral("Platform"), QString::fromUtf8(key));
}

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

QString canonical(const QString& path)
{
    const QFileInfo fi(path);
    const QString c = fi.canonicalFilePath();
    return c.isEmpty() ? fi.absoluteFilePath() : c;
}

// `path` with the extension of `type`: another type's extension is replaced, any other suffix
// kept and the type's extension added after it.
QString withExtension(const QString& path, const DocumentType& type)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(type.extension, Qt::CaseInsensitive) == 0)
        return path;
    QString base = path;
    if (!suffix.isEmpty() && DocumentTypes::shared().typeForExtension(suffix))
        base.chop(suffix.size() + 1);
    if (!base.endsWith(QLatin1Char('.')))
        base += QLatin1Char('.');
    return base + type.extension;
}

} // namespace

DocumentController::DocumentController(QObject* parent) : QObject(parent)
{
    if (!sharedController())
        sharedController() = this;
    if (!hasWindowPresenter())
        installWindowPresenter();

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
    m_recentMenu = new QMenu(text("Open Recent"));
    m_recentMenu->setObjectName(QStringLiteral("openRecentMenu"));
    connect(m_recentMenu, &QMenu::aboutToShow, this, &DocumentController::rebuildRecentMenu);
    rebuildRecentMenu();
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
        std::unique_ptr<Document> d(createDocument(type, nullptr));
        if (!d)
            continue;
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
        if (read) {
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
    for (const QString& p : paths)
        if (openDocumentWithContentsOfFile(p, true))
            ++opened;
    return opened;
}

void DocumentController::start(const QStringList& arguments)
{
    QStringList files;
    for (const QString& a : arguments)
        if (!a.startsWith(QLatin1Char('-')))
            files << a;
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
        const QString base = w->property(kBaseTitle).toString();
        // The main window shows the name; the others "name - their own title".
        QString title = (o == d->mainWindow() || base.isEmpty()) ? name : name + QStringLiteral(" - ") + base;
        title += QStringLiteral("[*]");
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
    m_documents.removeAll(d);
    m_documents.removeAll(nullptr);
    for (QObject* o : d->windows()) {
        if (auto* w = qobject_cast<QWidget*>(o)) {
            w->removeEventFilter(this);
            w->hide();
        }
    }
    emit documentRemoved(d);
    d->disconnect(this);
    d->deleteLater(); // its windows go with it
    updateCommandStates();
    // Hiding windows does not count as closing them: without a menu bar of its own the
    // application would run on with no window, so the last one closed quits.
    QTimer::singleShot(0, this, [] {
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
        if (w && d && w->windowTitle() != w->property(kShownTitle).toString()) {
            w->setProperty(kBaseTitle, w->windowTitle());
            updateWindowTitles(d);
        }
    } else if (event->type() == QEvent::Close) {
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

// ---- Saving

bool DocumentController::writeData(const QByteArray& data, const QString& path, QString* error)
{
    // The old file stays whole until the new one is complete.
    return writeFileWhole(path, data, error);
}

bool DocumentController::saveDocumentToFile(Document* d, const QString& path, QString* error)
{
    QString why;
    QByteArray data = d->dataOfType(d->fileType(), &why);
    bool ok = !data.isNull() || why.isEmpty();
    if (ok)
        ok = writeData(data, path, &why);
    if (!ok) {
        if (why.isEmpty())
            why = text("The document could not be written.");
        if (error)
            *error = why;
        return false;
    }
    d->setFilePath(QFileInfo(path).absoluteFilePath());
    d->setFileStamp(FileStamp::of(path));
    d->setSkippedPictureCount(0); // the file now holds what the document holds
    d->updateChangeCount(Document::ChangeCleared);
    noteNewRecentDocument(d->filePath());
    return true;
}

DocumentController::SaveOver DocumentController::askBeforeSavingOver(Document* d, bool checkChangedOnDisk)
{
    const auto ask = [&](const QString& message, const QString& info, const QString& proceed) {
        AlertRequest a;
        a.message = message;
        a.informativeText = info;
        a.buttons << text("Save As…") << proceed << text("Cancel");
        switch (runAlert(a)) {
        case 0: return SaveOver::Elsewhere;
        case 1: return SaveOver::Proceed;
        default: return SaveOver::Cancel;
        }
    };
    const FileStamp now = FileStamp::of(d->filePath());
    if (checkChangedOnDisk && !d->fileStamp().isNull() && !now.isNull() && now != d->fileStamp()) {
        const SaveOver answer =
            ask(text("The file of the document “%1” has been changed by another application since it was opened or saved.")
                    .arg(d->displayName()),
                text("Saving over it loses the other application's changes. You can save your version under another "
                     "name instead."),
                text("Overwrite"));
        if (answer != SaveOver::Proceed)
            return answer;
    }
    if (const int n = d->skippedPictureCount(); n > 0 && !now.isNull())
        return ask(n == 1 ? text("The file of the document “%1” holds a picture that Tavelo could not read.").arg(d->displayName())
                          : text("The file of the document “%1” holds %2 pictures that Tavelo could not read.")
                                .arg(d->displayName())
                                .arg(n),
                   text("Saving over the file removes them from it for good. Save under another name to keep the file "
                        "as it is."),
                   text("Save Without Them"));
    return SaveOver::Proceed;
}

bool DocumentController::saveDocument(Document* d)
{
    if (!d)
        return false;
    if (d->filePath().isEmpty())
        return saveDocumentAs(d);
    if (const SaveOver answer = askBeforeSavingOver(d, true); answer != SaveOver::Proceed)
        return answer == SaveOver::Elsewhere && saveDocumentAs(d);
    QString why;
    if (saveDocumentToFile(d, d->filePath(), &why))
        return true;
    presentError(text("The document “%1” could not be saved.").arg(d->displayName()), why);
    return false;
}

bool DocumentController::saveDocumentAs(Document* d)
{
    if (!d)
        return false;
    const DocumentType* t = DocumentTypes::shared().type(d->fileType());
    PanelRequest req;
    req.kind = PanelRequest::Save;
    req.title = text("Save As");
    req.parent = dialogParent(d);
    req.directory = d->filePath().isEmpty() ? QDir::homePath() : QFileInfo(d->filePath()).absolutePath();
    req.suggestedName = d->filePath().isEmpty() ? d->displayName() + (t ? QStringLiteral(".") + t->extension : QString())
                                                : QFileInfo(d->filePath()).fileName();
    if (t) // a file opened under another type's extension is offered its own
        req.suggestedName = withExtension(req.suggestedName, *t);
    if (t) {
        req.filters << t->fileDialogFilter();
        req.defaultSuffix = t->extension;
    }
    const PanelResult res = runPanel(req);
    if (res.paths.isEmpty())
        return false;
    const QString chosen = res.paths.first();
    const QString path = t ? withExtension(chosen, *t) : chosen;
    // The panel asked about the file chosen, not about the one the extension makes of it.
    if (path != chosen && QFileInfo::exists(path) && canonical(path) != canonical(d->filePath())) {
        AlertRequest a;
        a.message = text("“%1” already exists. Do you want to replace it?").arg(QFileInfo(path).fileName());
        a.informativeText = text("A file with the same name already exists in “%1”. Replacing it will overwrite its "
                                 "current contents.")
                                .arg(QFileInfo(path).absoluteDir().dirName());
        a.buttons << text("Replace") << text("Cancel");
        if (runAlert(a) != 0)
            return false;
    }
    QString why;
    // Two documents on one file would overwrite each other's saves.
    if (Document* other = documentForFile(path); other && other != d) {
        presentError(text("The document “%1” could not be saved.").arg(QFileInfo(path).fileName()),
                     text("Another open document uses this file; close it first."));
        return false;
    }
    // Chosen again, the document's own file: the pictures it could not read go with a save.
    if (!d->filePath().isEmpty() && canonical(path) == canonical(d->filePath()))
        if (const SaveOver answer = askBeforeSavingOver(d, false); answer != SaveOver::Proceed)
            return answer == SaveOver::Elsewhere && saveDocumentAs(d);
    if (saveDocumentToFile(d, path, &why))
        return true;
    presentError(text("The document “%1” could not be saved.").arg(QFileInfo(path).fileName()), why);
    return false;
}

bool DocumentController::revertDocumentToSaved(Document* d)
{
    if (!d || d->filePath().isEmpty())
        return false;
    if (d->isDocumentEdited()) {
        AlertRequest a;
        a.message = text("Do you want to revert to the most recently saved version of the document “%1”?")
                        .arg(d->displayName());
        a.informativeText = text("Your current changes will be lost.");
        a.buttons << text("Revert") << text("Cancel");
        if (runAlert(a) != 0)
            return false;
    }
    QFile f(d->filePath());
    const FileStamp stamp = FileStamp::of(d->filePath());
    QString why;
    bool ok = f.open(QIODevice::ReadOnly);
    if (!ok)
        why = f.errorString();
    // On failure the document keeps its contents (readFromDevice leaves it unchanged).
    if (ok)
        ok = d->readFromDevice(f, d->fileType(), &why);
    if (!ok) {
        presentError(text("The document “%1” could not be reverted.").arg(d->displayName()), why);
        return false;
    }
    d->setFileStamp(stamp);
    d->updateChangeCount(Document::ChangeCleared);
    d->noteStateChanged();
    return true;
}

bool DocumentController::exportDocumentToFile(Document* d, const QString& exportType, const QString& path,
                                              QString* error)
{
    if (!d)
        return false;
    QString why;
    if (!DocumentTypes::shared().exportType(d->fileType(), exportType)) {
        why = text("No export type named “%1”.").arg(exportType);
    } else {
        const QByteArray data = d->dataOfType(exportType, &why);
        if (why.isEmpty() || !data.isNull())
            if (writeData(data, path, &why))
                return true;
    }
    if (why.isEmpty())
        why = text("The document could not be written.");
    if (error)
        *error = why;
    return false;
}

bool DocumentController::exportDocument(Document* d)
{
    if (!d)
        return false;
    const DocumentType* t = DocumentTypes::shared().type(d->fileType());
    if (!t || t->exportTypes.isEmpty())
        return false;
    PanelRequest req;
    req.kind = PanelRequest::Export;
    req.title = text("Export");
    req.parent = dialogParent(d);
    req.directory = d->filePath().isEmpty() ? QDir::homePath() : QFileInfo(d->filePath()).absolutePath();
    req.suggestedName = QFileInfo(d->displayName()).completeBaseName();
    for (const ExportType& e : t->exportTypes)
        req.filters << QStringLiteral("%1 (*.%2)").arg(e.description.isEmpty() ? e.name : e.description, e.extension);
    const PanelResult res = runPanel(req);
    if (res.paths.isEmpty())
        return false;
    const ExportType& e = t->exportTypes.at(qBound(0, res.filterIndex, int(t->exportTypes.size()) - 1));
    QString path = res.paths.first();
    if (QFileInfo(path).suffix().isEmpty() && !e.extension.isEmpty())
        path += QStringLiteral(".") + e.extension;
    QString why;
    if (exportDocumentToFile(d, e.name, path, &why))
        return true;
    presentError(text("The document “%1” could not be exported.").arg(d->displayName()), why);
    return false;
}

// ---- Closing

bool DocumentController::closeDocument(Document* d)
{
    if (!d || !m_documents.contains(d))
        return false;
    d->commitEditing();
    if (d->isDocumentEdited()) {
        d->showWindows();
        AlertRequest a;
        a.message = text("Do you want to save the changes made to the document “%1”?").arg(d->displayName());
        a.informativeText = text("Your changes will be lost if you don't save them.");
        a.buttons << text("Save") << text("Don't Save") << text("Cancel");
        switch (runAlert(a)) {
        case SaveChangesSave:
            if (!saveDocument(d))
                return false;
            break;
        case SaveChangesDontSave:
            break;
        default:
            return false;
        }
    }
    m_closing.append(d);
    removeDocument(d);
    m_closing.removeAll(d);
    return true;
}

bool DocumentController::closeAllDocuments()
{
    // The changed documents first, each with its question; the others close only when no
    // question was cancelled, so a cancelled Quit leaves them open.
    const auto docs = documents();
    for (Document* d : docs)
        d->commitEditing();
    for (Document* d : docs)
        if (d->isDocumentEdited() && !closeDocument(d))
            return false;
    for (Document* d : documents())
        if (!closeDocument(d))
            return false;
    return true;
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
        if (!t.isRegistered())
            continue;
        req.filters << t.fileDialogFilter();
        all << QStringLiteral("*.") + t.extension;
    }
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
    if (!d && w) {
        w->close();
        return;
    }
    closeDocument(d ? d : currentDocument());
}
void DocumentController::exportCurrentDocument() { exportDocument(currentDocument()); }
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
    if (d)
        if (auto* w = qobject_cast<QWidget*>(d->mainWindow()); w && w->isVisible())
            return w;
    return QApplication::activeWindow();
}

DocumentController::PanelResult DocumentController::runPanel(const PanelRequest& req)
{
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
    PanelResult res;
    if (dialog.exec() != QDialog::Accepted)
        return res;
    res.paths = dialog.selectedFiles();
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
