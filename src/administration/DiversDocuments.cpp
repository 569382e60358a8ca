#include "administration/DiversDocuments.h"

#include "administration/Documents.h"
#include "platform/text/Strings.h"

namespace {
const QString kTable = QStringLiteral("Documents");

// The kinds' words by tag, keys of table "Documents".
const char* const kKindKeys[] = {"TableView attestation", "TableView certification", "TableView certifMed",
                                 "TableView facture",     "TableView licence",       "TableView autre"};

ListDocument::Names documentsNames()
{
    ListDocument::Names n;
    n.typeName = DiversDocuments::documentTypeName;
    n.typeCheck = ListDocument::Names::TypeCheck::Literal; // a fixed identifier, whatever the translation
    n.recordClass = &DiversDocs::staticClassInfo();
    n.stringTable = kTable;
    n.pageCount = 3;
    n.actions = {.stem = QStringLiteral("Doc"),
                 .click = QStringLiteral("handleDocsClick"),
                 .editWindow = QStringLiteral("editDocWindow"),
                 .closeEditWindow = QStringLiteral("closeEditDocWindow"),
                 .pagePrefix = QStringLiteral("goDocView_"),
                 .synthesis = QStringLiteral("inventaireDocWindow"),
                 .listPrint = QStringLiteral("printDocsList"),
                 .others = {QStringLiteral("updateUI")}};
    n.toolbarPrefix = QStringLiteral("doc");
    n.imageSuffix = QStringLiteral("Ep");
    n.outlets.synthesisText = QStringLiteral("repertoireField");
    n.initialRow = ListDocument::Names::InitialRow::Last;
    return n;
}

// The edit form: one row per control (outlet, kind, card field, conversion, blank value), in
// the order the blank form sets them.
std::vector<FormModel::Field> documentsForm()
{
    using K = FormModel::Kind;
    using C = FormModel::Conversion;
    using B = FormModel::Blank;
    std::vector<FormModel::Field> f;
    const auto row = [&f](auto&&... a) { f.push_back(FormModel::row(a...)); };
    const B empty = B::text(QString());
    // A kind no item carries (from a file) stays the card's.
    FormModel::Field kind{.outlet = QStringLiteral("typeDocPopUp"),
                          .kind = K::PopUp,
                          .key = QStringLiteral("type"),
                          .conversion = C::PopUpTag,
                          .blank = B::value(0),
                          .keepsUnmatchedCode = true};
    for (int tag = 0; tag <= 5; ++tag)
        kind.items.append({DiversDocuments::kindWord(tag), tag});
    f.push_back(kind);
    row("titreField", K::Text, "titre", C::Text, empty);
    row("emetteurField", K::Text, "emetteur", C::Text, empty);
    row("dateField", K::Date, "date", C::DateOrNil, B::now());
    row("renouvelerSwitch", K::Check, "renouveler", C::Integer, B::value(0));
    row("dateRenouvellementField", K::Date, "dateRenouvellement", C::DateOrNil, B::now());
    // No scan: none is stored, and the view shows the placeholder "noPhoto".
    row("photocopyView", K::Image, "photocopy", C::Image, B::value(QVariant::fromValue(tav::ImageData())));
    row("notesField", K::TextView, "notes", C::Text, empty);
    return f;
}
} // namespace

const QString DiversDocuments::documentTypeName = QStringLiteral("Divers documents");

DiversDocuments::DiversDocuments(QObject* parent) : ListDocument(documentsNames(), parent)
{
    form()->addFields(documentsForm());
}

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

void DiversDocuments::refreshExtras()
{
    // The renewal date keeps its value while its picker is off; it is stored all the same.
    form()->setEnabled(QStringLiteral("dateRenouvellementField"),
                       form()->state(QStringLiteral("renouvelerSwitch")) != 0);
}

// ---- list -------------------------------------------------------------------------------------

QVariant DiversDocuments::recordCellValue(const tav::Record& r, const QString& column) const
{
    if (column == QLatin1String("type"))
        return kindWord(r.valueForKey(column).toInt());
    return ListDocument::recordCellValue(r, column);
}
