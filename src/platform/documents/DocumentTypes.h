#pragma once
// The document-type table: the ten document types by their literal type names (the
// identifiers files and new-document requests use), with a display name, a file extension,
// a MIME type and the export types of each. The composition root (main.cpp) registers each
// type's factories, so the frame never includes a document's headers.
//
// File extensions (also in packaging/tavelo-mime.xml):
//   "Carnet de plongee" .tavlog     "Divers documents" .tavdocs     "Materiel"    .tavequip
//   "Rebreather"        .tavrebr    "Consommables"     .tavconso    "Compresseur" .tavcomp
//   "Epaves"            .tavwrecks  "Budget"           .tavbudget   "Entreprises" .tavfirms
//   "Structures"        .tavstruct
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace tav {

class Document;

// A format a document can write a copy in (the logbook's CSV, UDCF, UDDF ...).
struct ExportType {
    QString name;        // the type name handed to Document::dataOfType()
    QString extension;   // without the dot: "csv"
    QString description; // shown in the export dialog: "CSV (semicolons)"
};

struct DocumentType {
    QString name;        // literal identifier: "Carnet de plongee"
    QString extension;   // without the dot: "tavlog"
    QString mimeType;    // "application/x-tavelo-logbook"
    QList<ExportType> exportTypes;

    // Creates the empty document (the model, no windows). Null until registered.
    std::function<Document*()> createDocument;
    // Makes the document's windows: creates them, registers them with
    // Document::addWindow() (one of them as the main window). Widgets live behind this
    // function, so the core never sees them. Null: the document has no windows.
    std::function<void(Document*)> makeWindows;

    // The name to show the user (string table "Platform", key "Type <name>"; the name itself
    // when missing). Never used to identify the type.
    QString displayName() const;
    QString fileDialogFilter() const; // "Dive logbook (*.tavlog)"
    bool isRegistered() const { return bool(createDocument); }
};

class DocumentTypes {
public:
    static DocumentTypes& shared();

    // The ten types in table order; the first is the logbook (the default type).
    const QList<DocumentType>& types() const { return m_types; }
    QStringList typeNames() const;
    QString defaultTypeName() const { return m_types.first().name; }

    // By literal name; null for any other name (a missing translation "error !" included).
    const DocumentType* type(const QString& name) const;
    // By extension (case-insensitive, with or without the dot); null when none has it.
    const DocumentType* typeForExtension(const QString& extension) const;
    const DocumentType* typeForFile(const QString& path) const;

    // Registration from the composition root. Returns false for an unknown type name.
    bool registerType(const QString& name, std::function<Document*()> createDocument,
                      std::function<void(Document*)> makeWindows = {});
    // The same for a document class D under D::documentTypeName, made by `new D` (then set
    // up, as every created document): `registerType<AdressesStruct>(makeStructuresWindows)`.
    template <class D> bool registerType(std::function<void(Document*)> makeWindows = {})
    {
        return registerType(D::documentTypeName, [] { return new D; }, std::move(makeWindows));
    }
    bool addExportType(const QString& documentType, const ExportType& exportType);
    // The export type `name` of `documentType`, or null.
    const ExportType* exportType(const QString& documentType, const QString& name) const;

    // Creates a document of `name` with its type set, then sets it up (Document::setUp);
    // null when the name is unknown or has no registered factory.
    Document* createDocument(const QString& name) const;

    // Tests: forget every registration (the table itself stays).
    void resetRegistrations();

private:
    DocumentTypes();
    DocumentType* mutableType(const QString& name);
    QList<DocumentType> m_types;
};

} // namespace tav
