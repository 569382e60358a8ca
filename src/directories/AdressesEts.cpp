#include "directories/AdressesEts.h"

#include "directories/AdressesStruct.h"
#include "directories/Entreprises.h"
#include "directories/OpeningHours.h"
#include "platform/documents/Clock.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

namespace {
const QString kTable = QStringLiteral("Entreprises");
constexpr qint64 kYear = 31'557'600; // 365 days and 6 hours

ListDocument::Names entreprisesNames()
{
    ListDocument::Names n;
    n.typeName = AdressesEts::documentTypeName;
    n.typeCheck = ListDocument::Names::TypeCheck::None;
    n.recordClass = &Entreprises::staticClassInfo();
    n.stringTable = kTable;
    n.pageCount = 3;
    n.actions = {.stem = QStringLiteral("Firm"),
                 .click = QStringLiteral("handlePrestationClick"),
                 .editWindow = QStringLiteral("editFirmWindow"),
                 .closeEditWindow = QStringLiteral("closeEditFirmWindow"),
                 .pagePrefix = QStringLiteral("goFirmView_"),
                 .listPrint = QStringLiteral("printFirmsList"),
                 .others = {QStringLiteral("updateUI")}};
    n.toolbarPrefix = QStringLiteral("firm");
    n.imageSuffix = QStringLiteral("Ent");
    return n;
}
} // namespace

const QString AdressesEts::documentTypeName = QStringLiteral("Entreprises");

AdressesEts::AdressesEts(QObject* parent) : ListDocument(entreprisesNames(), parent) {}

QColor AdressesEts::updateAgeColor(qint64 age)
{
    if (age <= kYear)
        return StyledText::black();
    if (age <= 2 * kYear)
        return QColor::fromRgbF(1, 0.5, 0); // orange
    return StyledText::red();
}

// ---- the form (its table comes with the form model) -------------------------------------------

ListDocument::RecordPtr AdressesEts::recordFromForm()
{
    return std::make_shared<Entreprises>();
}

void AdressesEts::recordToForm(const tav::Record&) {}

void AdressesEts::blankFormValues() {}

// ---- the list ----------------------------------------------------------------------------------

QVariant AdressesEts::recordCellValue(const tav::Record& r, const QString& column) const
{
    if (column == QLatin1String("cotation"))
        return AdressesStruct::cotationCellWord(r.valueForKey(column).toInt());
    return ListDocument::recordCellValue(r, column);
}

QColor AdressesEts::recordCellTextColor(const tav::Record& r, const QString& column) const
{
    if (column == QLatin1String("cotation"))
        return r.valueForKey(column).toInt() != 0 ? StyledText::brown() : StyledText::black();
    if (column == QLatin1String("miseAJour")) {
        // Worked out at each display, so the colour follows the time alone. No date: age 0.
        const tav::Date date = static_cast<const Entreprises&>(r).miseAJour();
        const double now = tav::Date::fromDateTime(tav::now()).timeIntervalSinceReferenceDate();
        return updateAgeColor(date.isNull() ? 0 : tav::saturatingLongLong(now - date.timeIntervalSinceReferenceDate()));
    }
    return {};
}

// ---- the synthesis card ------------------------------------------------------------------------

void AdressesEts::appendRecordToCard(StyledText& card, const tav::Record& r) const
{
    const auto text = [&](const QString& key) { return r.valueForKey(key).toString(); };
    const auto label = [&](const char* key) { card.appendBlack(tr2(QLatin1String(key))); };
    const auto line = [&](const char* labelKey, const char* key) {
        label(labelKey);
        card.appendBlue(text(QLatin1String(key)));
    };

    card.appendPlain(QStringLiteral("\r------------------------------\r"));
    line("Name", "entreprise");
    label("Address");
    const char* const address[] = {"adresse", "codePostal", "ville", "pays"};
    for (const char* key : address) {
        if (key != address[0])
            card.appendPlain(QStringLiteral(" "));
        card.appendBlue(text(QLatin1String(key)));
    }
    line("Phone", "telephone");
    line("Fax", "fax");
    line("E-mail", "email");
    line("URL", "url");
    line("Activity", "activite");
    label("Schedules");
    openinghours::appendToCard(card, r, kTable);
    line("Remarks", "remarques");
    label("Update");
    card.appendBlue(dayText(r.valueForKey(QStringLiteral("miseAJour")).toDateTime()));
}
