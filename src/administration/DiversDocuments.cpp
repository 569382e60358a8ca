#include "administration/DiversDocuments.h"

#include "administration/Documents.h"
#include "platform/text/Strings.h"

namespace {
const QString kTable = QStringLiteral("Documents");

// The kinds' words by tag, keys of table "Documents".
const char* const kKindKeys[] = {"TableView attestation", "TableView certification", "TableView certifMed",
                                 "TableView facture", "TableView licence", "TableView autre"};

ListDocument::Names documentsNames()
{
    ListDocument::Names n;
    n.typeName = DiversDocuments::documentTypeName;
    n.typeCheck = ListDocument::Names::TypeCheck::Localized;
    n.recordClass = &DiversDocs::staticClassInfo();
    n.stringTable = kTable;
    n.pageCount = 3;
    n.actions = {.stem = QStringLiteral("Doc"), .click = QStringLiteral("handleDocsClick"),
                 .editWindow = QStringLiteral("editDocWindow"), .closeEditWindow = QStringLiteral("closeEditDocWindow"),
                 .pagePrefix = QStringLiteral("goDocView_"), .synthesis = QStringLiteral("inventaireDocWindow"),
                 .listPrint = QStringLiteral("printDocsList"), .others = {QStringLiteral("updateUI")}};
    n.toolbarPrefix = QStringLiteral("doc");
    n.imageSuffix = QStringLiteral("Ep");
    n.outlets.synthesisText = QStringLiteral("repertoireField");
    n.initialRow = ListDocument::Names::InitialRow::Last;
    return n;
}
} // namespace

const QString DiversDocuments::documentTypeName = QStringLiteral("Divers documents");

DiversDocuments::DiversDocuments(QObject* parent) : ListDocument(documentsNames(), parent) {}

QString DiversDocuments::kindWord(int kind)
{
    if (kind < 0 || kind > 5)
        return QString::number(kind);
    return tav::localizedString(QLatin1String(kKindKeys[kind]), kTable);
}

bool DiversDocuments::validateToolbarItem(const QString&) const
{
    return true;
}

// ---- form -------------------------------------------------------------------------------------

ListDocument::RecordPtr DiversDocuments::recordFromForm()
{
    return DiversDocs::create();
}

void DiversDocuments::recordToForm(const tav::Record&) {}

void DiversDocuments::blankFormValues() {}

void DiversDocuments::refreshExtras() {}

// ---- list -------------------------------------------------------------------------------------

QVariant DiversDocuments::recordCellValue(const tav::Record& r, const QString& column) const
{
    if (column == QLatin1String("type"))
        return kindWord(r.valueForKey(column).toInt());
    return ListDocument::recordCellValue(r, column);
}
