#pragma once
// The document base: what the document controller needs of every document type.
// A document is a model (no widgets); its windows are made by the window factory that the
// composition root registers with its type (see DocumentTypes.h).
#include "platform/documents/Files.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <utility>

class QIODevice;

namespace tav {

class Document : public QObject {
    Q_OBJECT
public:
    explicit Document(QObject* parent = nullptr);
    ~Document() override;

    // The type name the document was created or opened as (a literal identifier).
    QString fileType() const { return m_fileType; }
    void setFileType(const QString& t) { m_fileType = t; }

    // The second phase of making a document, run once right after construction by the
    // document-type factory (DocumentTypes::createDocument) and by tav::Ready: what needs the
    // complete object, as virtual hooks do (a list document blanks its form and refreshes).
    // The default does nothing.
    virtual void setUp() {}

    // Reads a whole file. On false, `error` says why and the document is unchanged.
    virtual bool readFromData(const QByteArray& data, const QString& typeName, QString* error) = 0;
    // The same from an open file, from its current position to its end. The default reads it
    // whole into memory for readFromData; a document that can read in blocks does so.
    virtual bool readFromDevice(QIODevice& device, const QString& typeName, QString* error);
    // The bytes of the document in `typeName` (its own type, or an export type).
    virtual QByteArray dataOfType(const QString& typeName, QString* error) = 0;

    QString filePath() const { return m_filePath; }
    void setFilePath(const QString& path);
    // "Untitled", "Untitled 2", ... until saved; then the file's name.
    QString displayName() const;
    void setUntitledNumber(int n) { m_untitledNumber = n; }

    // The file as it was when the document read it or last saved to it (set by the document
    // controller): a save over it first checks that no other program changed it since.
    FileStamp fileStamp() const { return m_fileStamp; }
    void setFileStamp(const FileStamp& stamp) { m_fileStamp = stamp; }
    // How many pictures of the file the reader could not read and left out (set by the reader;
    // cleared by a save, which writes the file without them). The user is told on open and
    // asked before a save over the file would remove them.
    int skippedPictureCount() const { return m_skippedPictures; }
    void setSkippedPictureCount(int n) { m_skippedPictures = n; }
    // Set while the controller tries a file of another type's extension as this type: a
    // refusal then says nothing of its own (the file is most likely of another type).
    bool isTryingFile() const { return m_tryingFile; }
    void setTryingFile(bool trying) { m_tryingFile = trying; }

    bool isDocumentEdited() const { return m_changeCount != 0; }
    enum ChangeType { ChangeDone, ChangeUndone, ChangeCleared };
    void updateChangeCount(ChangeType change);

    // Windows. The window factory of the document's type registers each window it makes
    // (QWidgets, held as QObjects so the core needs no Widgets header). The document owns
    // them: they are deleted with it. Closing the main window closes the document (the
    // controller asks to save first); its title is the document's name with the changed mark.
    void addWindow(QObject* window, bool isMain = false);
    void setMainWindow(QObject* window); // adds it when needed
    QObject* mainWindow() const { return m_mainWindow; }
    QList<QObject*> windows() const;
    // Brings the main window to the front (through the window presenter, Windows.h).
    void showWindows();

    // Called before the document is closed (Close, Quit): edits its windows still hold (a
    // form not yet stored) go into the document, so the save question covers them. The
    // default holds none.
    virtual void commitEditing() {}

    // Print and Page Setup commands of the File menu go to the current document; the
    // default does nothing (a document without printing).
    virtual void printDocument() {}
    // Whether the document holds something to print (enables the Print command).
    virtual bool canPrint() const { return false; }

    // Emit after any change of the document's contents or selection (toolbars revalidate).
    void noteStateChanged() { emit stateChanged(); }

signals:
    void editedChanged(bool edited);
    void displayNameChanged(const QString& name);
    void stateChanged();
    void windowsChanged();

private:
    QList<QPointer<QObject>> m_windows;
    QPointer<QObject> m_mainWindow;
    QString m_fileType;
    bool m_tryingFile = false;
    QString m_filePath;
    int m_untitledNumber = 1;
    int m_changeCount = 0;
    FileStamp m_fileStamp;
    int m_skippedPictures = 0;
};

// A document of class D made as the document-type factory makes it: constructed, then set
// up. The one way for tests and tools to make a document themselves, on the stack
// (`tav::Ready<Carnet> logbook;`) or on the heap (`new tav::Ready<Carnet>`).
template <class D> class Ready final : public D {
public:
    template <class... Args> explicit Ready(Args&&... args) : D(std::forward<Args>(args)...) { this->setUp(); }
};

} // namespace tav
