#pragma once
// The document base: what the document controller needs of every document type.
// A document is a model (no widgets); its windows are made by the window factory that the
// composition root registers with its type (see DocumentTypes.h).
#include <QByteArray>
#include <QObject>
#include <QString>

namespace tav {

class Document : public QObject {
    Q_OBJECT
public:
    explicit Document(QObject* parent = nullptr);
    ~Document() override;

    // The type name the document was created or opened as (a literal identifier).
    QString fileType() const { return m_fileType; }
    void setFileType(const QString& t) { m_fileType = t; }

    // Reads a whole file. On false, `error` says why and the document is unchanged.
    virtual bool readFromData(const QByteArray& data, const QString& typeName, QString* error) = 0;
    // The bytes of the document in `typeName` (its own type, or an export type).
    virtual QByteArray dataOfType(const QString& typeName, QString* error) = 0;

    QString filePath() const { return m_filePath; }
    void setFilePath(const QString& path);
    // "Untitled", "Untitled 2", ... until saved; then the file's name.
    QString displayName() const;
    void setUntitledNumber(int n) { m_untitledNumber = n; }

    bool isDocumentEdited() const { return m_changeCount != 0; }
    enum ChangeType { ChangeDone, ChangeUndone, ChangeCleared };
    void updateChangeCount(ChangeType change);

signals:
    void editedChanged(bool edited);
    void displayNameChanged(const QString& name);

private:
    QString m_fileType;
    QString m_filePath;
    int m_untitledNumber = 1;
    int m_changeCount = 0;
};

} // namespace tav
