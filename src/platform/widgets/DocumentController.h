#pragma once
// The document controller: creates documents by type name (platform/documents/DocumentTypes.h),
// opens files (dialog, command line, Open Recent), saves through QSaveFile, reverts,
// exports copies, closes with the "save changes?" question, quits after asking for every
// changed document, and keeps each document window's title (name and changed mark [*]).
// The application's controller may subclass it (defaultType(), applicationOpenUntitledFile()).
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace tav {

class Document;
struct DocumentType;

class DocumentController : public QObject {
    Q_OBJECT
public:
    explicit DocumentController(QObject* parent = nullptr);
    ~DocumentController() override;

    // The first controller made (the application's); null before.
    static DocumentController* shared();

    // ---- Types
    // The type New creates: the first type of the table unless a subclass says otherwise.
    virtual QString defaultType() const;
    // The type of a file: by its extension, else empty (opening then tries every type).
    QString typeForFile(const QString& path) const;

    // ---- Documents
    QList<Document*> documents() const;
    // The document of the active window, else the one last brought to the front, else null.
    Document* currentDocument() const;
    Document* documentForWindow(const QObject* window) const;
    Document* documentForFile(const QString& path) const;

    // New: a document of `typeName` (literal), its windows made and, with `display`, shown.
    // Null (with `error`) when the type is unknown or not registered; nothing is shown then.
    Document* openUntitledDocumentOfType(const QString& typeName, bool display = true, QString* error = nullptr);
    Document* openUntitledDocumentAndDisplay(bool display = true, QString* error = nullptr);

    // Opens a file (an already open one is brought to the front). On failure returns null,
    // with `presentError` shows a message naming the file and the reason, and nothing that
    // is open changes. With `presentError`, an opened file holding pictures the reader could
    // not read says how many. The type comes from the extension; a file that type cannot read
    // (or whose extension names no type) is tried with every other type in table order, so a
    // file saved under another type's extension opens as the type of the records it holds.
    Document* openDocumentWithContentsOfFile(const QString& path, bool display = true,
                                             QString* error = nullptr, bool presentError = true);
    // Files named on the command line (arguments that are not options). Returns how many opened.
    int openFiles(const QStringList& paths);
    // Start-up: opens the files named in `arguments` (argv without the program name);
    // when none is named, applicationOpenUntitledFile().
    void start(const QStringList& arguments);
    // Asked at start with nothing to open: by default a new document of the default type.
    virtual bool applicationOpenUntitledFile();

    // ---- Recent documents (user defaults "recent documents", most recent first)
    QStringList recentDocumentURLs(); // paths; entries that no longer exist are removed
    void noteNewRecentDocument(const QString& path);
    void clearRecentDocuments();
    static int maximumRecentDocumentCount() { return 10; }

    // ---- Saving (false when it failed or was cancelled; failures show a message)
    // Save As when it has no file yet. Before saving over its file, asks when another program
    // changed the file since it was read or saved, and when the save would remove pictures
    // the reader could not read: save elsewhere (the default), save over it, or cancel.
    bool saveDocument(Document* document);
    // Asks for a file; the document's own extension replaces another type's and is added to
    // any other name (asking before it replaces a file the panel did not ask about).
    bool saveDocumentAs(Document* document);
    // Writes `document` as its own type to `path` (QSaveFile), then takes `path` as its
    // file and clears its changed state.
    bool saveDocumentToFile(Document* document, const QString& path, QString* error = nullptr);
    bool revertDocumentToSaved(Document* document); // asks first when changed
    // Export: a copy in an export type; the document's file, type and changed state stay.
    bool exportDocument(Document* document); // asks for the format and the file
    bool exportDocumentToFile(Document* document, const QString& exportType, const QString& path,
                              QString* error = nullptr);

    // ---- Closing
    // Answers of the "save changes?" question, in the order of its buttons.
    enum SaveChangesAnswer { SaveChangesSave = 0, SaveChangesDontSave = 1, SaveChangesCancel = 2 };
    // Asks to save when the document is changed; false when the user cancelled (or the save
    // failed) and the document stays open.
    bool closeDocument(Document* document);
    // Quit: asks for every changed document in turn; a Cancel stops there and leaves the
    // unchanged documents open too.
    bool closeAllDocuments();

    // ---- Standard commands (objectNames in parentheses), with the standard shortcuts
    enum class Command { New, Open, Save, SaveAs, Revert, Close, Export, PageSetup, Print, Quit };
    // New ("newDocument"), Open ("openDocument"), Save ("saveDocument"), Save As
    // ("saveDocumentAs"), Revert ("revertDocumentToSaved"), Close ("performClose"), Export
    // ("exportDocument"), Page Setup ("runPageLayout"), Print ("printDocument"), Quit ("terminate").
    QAction* action(Command command) const;
    // The Open Recent submenu, rebuilt each time it opens.
    QMenu* recentDocumentsMenu() const { return m_recentMenu; }
    // Adds New, Open, Open Recent, Close, Save, Save As, Revert, Export, Page Setup, Print, Quit.
    void populateFileMenu(QMenu* menu) const;

    // ---- File dialogs, replaceable (tests; an empty result means Cancel)
    struct PanelRequest {
        enum Kind { Open, Save, Export } kind = Open;
        QString title;
        QString directory;
        QString suggestedName;
        QStringList filters;  // "Dive logbook (*.tavlog)"
        QString defaultSuffix; // a save panel adds it to a name without one: "tavlog"
        QWidget* parent = nullptr;
    };
    struct PanelResult {
        QStringList paths;
        int filterIndex = 0;  // the chosen filter (the export format)
    };
    using PanelResponder = std::function<PanelResult(const PanelRequest&)>;
    static PanelResponder setPanelResponder(PanelResponder responder);

public slots:
    void newDocument();      // the default type
    void openDocument();     // file dialog
    void saveCurrentDocument();
    void saveCurrentDocumentAs();
    void revertCurrentDocument();
    void closeCurrentDocument();
    void exportCurrentDocument();
    void runPageLayout();
    void printCurrentDocument();
    void terminate();        // Quit: closes every document (asking), then quits

signals:
    void documentAdded(tav::Document* document);
    void documentRemoved(tav::Document* document);
    void recentDocumentsChanged();

protected:
    virtual PanelResult runPanel(const PanelRequest& request);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Document* createDocument(const QString& typeName, QString* error);
    Document* readDocument(const QString& path, QString* error);
    void addDocument(Document* document, bool display);
    void removeDocument(Document* document);
    void adoptWindows(Document* document);
    void updateWindowTitles(Document* document);
    void updateCommandStates();
    void rebuildRecentMenu();
    void presentError(const QString& message, const QString& reason);
    int nextUntitledNumber() const;
    bool writeData(const QByteArray& data, const QString& path, QString* error);
    // Before a save over the document's own file: asks when another program changed the file
    // since it was read or saved (with `checkChangedOnDisk`), then when the save would remove
    // pictures the reader left out. Either question: save elsewhere, save over it, or cancel.
    enum class SaveOver { Proceed, Elsewhere, Cancel };
    SaveOver askBeforeSavingOver(Document* document, bool checkChangedOnDisk);
    QWidget* dialogParent(Document* document) const;

    QList<QPointer<Document>> m_documents;
    QPointer<Document> m_current;
    QList<QAction*> m_actions;
    QMenu* m_recentMenu = nullptr;
    QList<Document*> m_closing;
    bool m_starting = false;
    QStringList m_refusedAtStart; // files start() could not open, already told
};

} // namespace tav
