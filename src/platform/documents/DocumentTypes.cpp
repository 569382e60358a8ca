/*
 * Holds the table of document types and answers lookups in it by name, extension or file path. The
 * constructor fills the rows with texts only. Factories and export types are attached later
 * through registerType and addExportType, which find their row by exact name. createDocument
 * therefore yields a document only after its type has been registered. Lookups return pointers
 * into the shared object's list, not copies.
 */
#include "platform/documents/DocumentTypes.h"

#include "platform/documents/Document.h"
#include "platform/text/Strings.h"

#include <QFileInfo>

namespace tav {

QString DocumentType::displayName() const
{
    // The literal name serves as part of the key and as the fallback: "Budget" is looked up as
    // "Type Budget" and shows as "Budget" when no text is found.
    return localizedString(QStringLiteral("Type ") + name, QStringLiteral("Platform"), name);
}

QString DocumentType::fileDialogFilter() const
{
    return QStringLiteral("%1 (*.%2)").arg(displayName(), extension);
}

DocumentTypes& DocumentTypes::shared()
{
    static DocumentTypes t;
    return t;
}

DocumentTypes::DocumentTypes()
{
    // Table order: the first type is the default one (New without a type).
    const struct { const char* name; const char* ext; const char* mime; } table[] = {
        {"Carnet de plongee", "tavlog", "application/x-tavelo-logbook"},
        {"Divers documents", "tavdocs", "application/x-tavelo-documents"},
        {"Materiel", "tavequip", "application/x-tavelo-equipment"},
        {"Rebreather", "tavrebr", "application/x-tavelo-rebreather"},
        {"Consommables", "tavconso", "application/x-tavelo-consumables"},
        {"Compresseur", "tavcomp", "application/x-tavelo-compressor"},
        {"Epaves", "tavwrecks", "application/x-tavelo-wrecks"},
        {"Budget", "tavbudget", "application/x-tavelo-budget"},
        {"Entreprises", "tavfirms", "application/x-tavelo-firms"},
        {"Structures", "tavstruct", "application/x-tavelo-structures"},
    };
    for (const auto& row : table) {
        DocumentType t;
        t.name = QString::fromUtf8(row.name);
        t.extension = QString::fromUtf8(row.ext);
        t.mimeType = QString::fromUtf8(row.mime);
        // Rows are appended only here, so the list does not grow after construction and pointers
        // returned by type() are not invalidated by later registrations.
        m_types.append(t);
    }
}

QStringList DocumentTypes::typeNames() const
{
    QStringList out;
    for (const auto& t : m_types)
        out.append(t.name);
    return out;
}

const DocumentType* DocumentTypes::type(const QString& name) const
{
    for (const auto& t : m_types)
        if (t.name == name)
            return &t;
    return nullptr;
}

DocumentType* DocumentTypes::mutableType(const QString& name)
{
    return const_cast<DocumentType*>(type(name));
}

const DocumentType* DocumentTypes::typeForExtension(const QString& extension) const
{
    // One leading dot is dropped before comparing: ".TAVLOG" becomes "TAVLOG", which matches
    // "tavlog".
    QString ext = extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension;
    for (const auto& t : m_types)
        if (t.extension.compare(ext, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const DocumentType* DocumentTypes::typeForFile(const QString& path) const
{
    // suffix() is the text after the last dot, so "dives.2.tavlog" gives "tavlog".
    const QString ext = QFileInfo(path).suffix();
    return ext.isEmpty() ? nullptr : typeForExtension(ext);
}

bool DocumentTypes::registerType(const QString& name, std::function<Document*()> create,
                                 std::function<void(Document*)> makeWindows)
{
    DocumentType* t = mutableType(name);
    if (!t)
        return false;
    // Registering a type again replaces both functions; leaving out makeWindows clears an earlier
    // one.
    t->createDocument = std::move(create);
    t->makeWindows = std::move(makeWindows);
    return true;
}

bool DocumentTypes::addExportType(const QString& documentType, const ExportType& exportType)
{
    DocumentType* t = mutableType(documentType);
    if (!t || exportType.name.isEmpty())
        return false;
    for (auto& e : t->exportTypes) {
        if (e.name == exportType.name) {
            // An export type with a known name is replaced in place and keeps its position in the
            // list.
            e = exportType;
            return true;
        }
    }
    t->exportTypes.append(exportType);
    return true;
}

const ExportType* DocumentTypes::exportType(const QString& documentType, const QString& name) const
{
    const DocumentType* t = type(documentType);
    if (!t)
        return nullptr;
    // The returned pointer leads into the type's own list, so don't keep it across addExportType
    // or resetRegistrations.
    for (const auto& e : t->exportTypes)
        if (e.name == name)
            return &e;
    return nullptr;
}

Document* DocumentTypes::createDocument(const QString& name) const
{
    const DocumentType* t = type(name);
    if (!t || !t->createDocument)
        return nullptr;
    Document* d = t->createDocument();
    if (d) {
        // The type is set first, so it is already in place when setUp runs. A factory that returns
        // null skips both steps.
        d->setFileType(t->name);
        d->setUp();
    }
    return d;
}

void DocumentTypes::resetRegistrations()
{
    for (auto& t : m_types) {
        t.createDocument = {};
        t.makeWindows = {};
        t.exportTypes.clear();
    }
}

} // namespace tav
