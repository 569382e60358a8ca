/*
 * Sets up the firm address book on top of ListDocument, which does the general work on lists,
 * forms and windows. Two tables describe the document: entreprisesNames gives its names and
 * actions, entreprisesForm ties each control to a card field. The constructor hands over the
 * first, then adds the second to the form and loads the activity list. The remaining methods
 * override what is special to firms: the rating, the ageing of update dates and the text of the
 * synthesis card.
 */
#include "directories/AdressesEts.h"

#include "ComboBoxes/PickListCombo.h"
#include "ComboBoxes/PickLists.h"
#include "application/Ratings.h"
#include "directories/Entreprises.h"
#include "directories/OpeningHours.h"
#include "platform/documents/Clock.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

namespace {
const QString kTable = QStringLiteral("Entreprises");
// 365 x 86,400 s is 31,536,000 s, and 6 x 3,600 s adds 21,600 s.
constexpr qint64 kYear = 31'557'600; // 365 days and 6 hours

// The action names are plain strings spelled like the slots in the header. The compiler does not
// link the two, so a renamed slot must be changed here by hand.
ListDocument::Names entreprisesNames()
{
    ListDocument::Names n;
    n.typeName = AdressesEts::documentTypeName;
    n.typeCheck = ListDocument::Names::TypeCheck::None;
    n.recordClass = &Entreprises::staticClassInfo();
    n.stringTable = kTable;
    // Matches the three slots goFirmView_1 to goFirmView_3.
    n.pageCount = 3;
    n.actions = {.stem = QStringLiteral("Firm"),
                 .click = QStringLiteral("handlePrestationClick"),
                 .editWindow = QStringLiteral("editFirmWindow"),
                 .closeEditWindow = QStringLiteral("closeEditFirmWindow"),
                 .pagePrefix = QStringLiteral("goFirmView_"),
                 .listPrint = QStringLiteral("printFirmsList"),
                 .others = {QStringLiteral("updateUI"), QStringLiteral("resetDateToNow"),
                            QStringLiteral("endEditingActivite")}};
    n.toolbarPrefix = QStringLiteral("firm");
    n.imageSuffix = QStringLiteral("Ent");
    return n;
}
const QString kActivityField = QStringLiteral("activiteField");

// The edit form: one row per control (outlet, kind, card field, conversion, blank value);
// nothing is converted or tested on the way.
std::vector<FormModel::Field> entreprisesForm()
{
    using K = FormModel::Kind;
    using C = FormModel::Conversion;
    using B = FormModel::Blank;
    std::vector<FormModel::Field> f;
    const auto row = [&](const QString& outlet, K kind, const QString& key, C conversion, const B& blank) {
        f.push_back({.outlet = outlet, .kind = kind, .key = key, .conversion = conversion, .blank = blank});
    };
    // For fields whose control is named after the card field: "ville" gives the outlet
    // "villeField" and the key "ville".
    const auto text = [&](const char* key) {
        row(QLatin1String(key) + QStringLiteral("Field"), K::Text, QLatin1String(key), C::Text, B::text(QString()));
    };
    // Written out in full because the outlet and the card field have different names, nomField and
    // entreprise.
    row(QStringLiteral("nomField"), K::Text, QStringLiteral("entreprise"), C::Text, B::text(QString()));
    for (const char* key : {"adresse", "codePostal", "ville", "pays", "telephone", "fax", "email", "url"})
        text(key);
    row(kActivityField, K::Combo, QStringLiteral("activite"), C::Text, B::text(QString()));
    // Added without the row helper because it also needs a range. The limits 0 to 5 include 0,
    // which stands for a firm without a rating.
    f.push_back({.outlet = QStringLiteral("cotationSlider"), .kind = K::Integer, .key = QStringLiteral("cotation"),
                 .conversion = C::Integer, .blank = B::value(0), .minimum = 0, .maximum = 5});
    // The rating's echo, set by updateUI; Erase leaves it.
    f.push_back({.outlet = QStringLiteral("cotationSliderInfoField"), .kind = K::Label});
    row(QStringLiteral("miseAJourField"), K::Date, QStringLiteral("miseAJour"), C::DateOrNil, B::now());
    for (const openinghours::Day& day : openinghours::days)
        for (int i = 1; i <= 4; ++i) {
            // The same key names the card field and, with "Field" added, the control. Each day
            // takes four entries, numbered from 1.
            const QString key = openinghours::key(day, i);
            // Sunday is closed on a blank card, the other days unknown.
            const B blank = QLatin1String(day.stem) == QLatin1String("Dimanche")
                ? B::localized(QStringLiteral("Closed"), QStringLiteral("Main"))
                : B::text(QStringLiteral("-"));
            row(key + QStringLiteral("Field"), K::Text, key, C::Text, blank);
        }
    row(QStringLiteral("remarquesField"), K::TextView, QStringLiteral("remarques"), C::Text, B::text(QString()));
    return f;
}

} // namespace

const QString AdressesEts::documentTypeName = QStringLiteral("Entreprises");

AdressesEts::AdressesEts(QObject* parent) : ListDocument(entreprisesNames(), parent)
{
    form()->addFields(entreprisesForm());
    // Every new or opened book reloads the activities from the user defaults (the user's list,
    // else the registered default): the list all the books then share.
    tableauDesActivites().load();
}

QColor AdressesEts::updateAgeColor(qint64 age)
{
    // The bands are tested from young to old, so each test can rely on the one before. An age of
    // 31,557,600 is still black, 31,557,601 is orange, 63,115,200 is still orange and one second
    // more is red. A date in the future gives a negative age and so black.
    if (age <= kYear)
        return StyledText::black();
    if (age <= 2 * kYear)
        return StyledText::orange();
    return StyledText::red();
}

// ---- the form ----------------------------------------------------------------------------------

void AdressesEts::refreshExtras()
{
    // The echo follows the slider's value in the form, not the stored card: 0 shows "?", 4 shows
    // "4".
    const int rating = form()->intValue(QStringLiteral("cotationSlider"));
    form()->setText(QStringLiteral("cotationSliderInfoField"), rating == 0 ? QStringLiteral("?") : QString::number(rating));
}

void AdressesEts::resetDateToNow()
{
    form()->userSetValue(QStringLiteral("miseAJourField"), tav::now());
}

QStringList AdressesEts::comboItems(const QString& outlet) const
{
    // Other outlets get an empty list, since the activity box is the one combo in this form.
    return outlet == kActivityField ? tableauDesActivites().entries() : QStringList();
}

void AdressesEts::endEditingActivite()
{
    endEditingPickListCombo(*this, kActivityField, tableauDesActivites());
    storeFormIfEdited();
}

// ---- the list ----------------------------------------------------------------------------------

QVariant AdressesEts::recordCellValue(const tav::Record& r, const QString& column) const
{
    // The column identifier doubles as the card field's key, so a renamed column would no longer
    // find its value.
    if (column == QLatin1String("cotation"))
        return ratings::cotationCellWord(r.valueForKey(column).toInt());
    return ListDocument::recordCellValue(r, column);
}

QColor AdressesEts::recordCellTextColor(const tav::Record& r, const QString& column) const
{
    if (column == QLatin1String("cotation"))
        return r.valueForKey(column).toInt() != 0 ? StyledText::brown() : StyledText::black();
    // The static_cast below checks nothing at run time. It relies on the list holding Entreprises
    // records, the class named in entreprisesNames.
    if (column == QLatin1String("miseAJour")) {
        // Worked out at each display, so the colour follows the time alone. No date: age 0.
        const tav::Date date = static_cast<const Entreprises&>(r).miseAJour();
        // Both times count seconds from the same reference date, so their difference is the age in
        // seconds. A card updated 400 days ago has an age of 34,560,000, which falls in the orange
        // band.
        const double now = tav::Date::fromDateTime(tav::now()).timeIntervalSinceReferenceDate();
        return updateAgeColor(date.isNull() ? 0 : tav::saturatingLongLong(now - date.timeIntervalSinceReferenceDate()));
    }
    // A default QColor is invalid, which marks the column as having no colour of its own.
    return {};
}

// ---- the synthesis card ------------------------------------------------------------------------

void AdressesEts::appendRecordToCard(StyledText& card, const tav::Record& r) const
{
    const auto text = [&](const QString& key) { return r.valueForKey(key).toString(); };
    const auto label = [&](const char* key) { card.appendBlack(tr2(QLatin1String(key))); };
    const auto line = [&](const char* labelKey, const char* key) {
        appendCardLine(card, QLatin1String(labelKey), text(QLatin1String(key)));
    };

    // The rule comes before each firm, so a card made of several firms shows one above every
    // entry.
    card.appendPlain(QStringLiteral("\r------------------------------\r"));
    line("Name", "entreprise");
    label("Address");
    const char* const address[] = {"adresse", "codePostal", "ville", "pays"};
    for (const char* key : address) {
        // This compares pointers, not text, which is enough because key is copied from the same
        // array. It puts a space before every part but the first, even when a part is empty.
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
    // The hours are written with the same openinghours helpers that name their form fields, so the
    // form and the card read the same keys.
    openinghours::appendToCard(card, r, kTable);
    line("Remarks", "remarques");
    label("Update");
    card.appendBlue(dayText(r.valueForKey(QStringLiteral("miseAJour")).toDateTime()));
}
