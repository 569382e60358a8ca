/*
 * Sets up the address book of dive structures on top of ListDocument. structuresNames supplies the
 * names, actions and options, structuresForm ties the controls to the card fields, and the
 * constructor passes on both. Most control names and card keys are built from patterns such as
 * "prix_%1", and appendRecordToCard builds the same keys again to print a card, so a changed
 * pattern must be changed in both places. The other methods cover the rating, the update date and
 * the edit toolbar.
 */
#include "directories/AdressesStruct.h"

#include "application/Ratings.h"
#include "directories/Structures.h"
#include "platform/documents/Clock.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"

namespace {
const QString kTable = QStringLiteral("Structures");
// The first string of each pair is part of the card keys and control names, the second is the key
// for the translated day name. Changing a French name would therefore change which fields are read
// and written, not just a label.
const QString kDays[7][2] = {
    {QStringLiteral("Lundi"), QStringLiteral("Monday")},
    {QStringLiteral("Mardi"), QStringLiteral("Tuesday")},
    {QStringLiteral("Mercredi"), QStringLiteral("Wednesday")},
    {QStringLiteral("Jeudi"), QStringLiteral("Thursday")},
    {QStringLiteral("Vendredi"), QStringLiteral("Friday")},
    {QStringLiteral("Samedi"), QStringLiteral("Saturday")},
    {QStringLiteral("Dimanche"), QStringLiteral("Sunday")},
};

// As the actions are named by strings, the compiler cannot tell when one stops matching its slot.
// The stem for browsing, "Struct", differs from the main stem "Structure", so both spellings have
// to be kept.
ListDocument::Names structuresNames()
{
    ListDocument::Names n;
    n.typeName = AdressesStruct::documentTypeName;
    n.typeCheck = ListDocument::Names::TypeCheck::None;
    n.recordClass = &Structures::staticClassInfo();
    n.stringTable = kTable;
    // One page more than the firm book has; the page actions share the prefix goStructView_.
    n.pageCount = 4;
    n.actions = {.stem = QStringLiteral("Structure"), .browseStem = QStringLiteral("Struct"),
                 .click = QStringLiteral("handleStructureClick"), .editWindow = QStringLiteral("editStructWindow"),
                 .closeEditWindow = QStringLiteral("closeEditStructWindow"),
                 .pagePrefix = QStringLiteral("goStructView_"), .listPrint = QStringLiteral("printStructuresList"),
                 .others = {QStringLiteral("resetDateToNow"), QStringLiteral("updateUI")}};
    n.toolbarPrefix = QStringLiteral("struct");
    n.imageSuffix = QStringLiteral("St");
    n.blankFieldsDeselects = true;
    n.addEndsWithRowSelector = false;
    return n;
}

// The edit form: one row per control (outlet, kind, card field, conversion, blank value).
std::vector<FormModel::Field> structuresForm()
{
    using K = FormModel::Kind;
    using C = FormModel::Conversion;
    using B = FormModel::Blank;
    std::vector<FormModel::Field> f;
    // The control's name is derived from the card key: "nom" gives "nomField". Controls that do
    // not follow this pattern, such as the pop-up and the slider, are added directly instead.
    const auto row = [&](const QString& key, K kind, C conversion, const B& blank) {
        f.push_back({.outlet = key + QStringLiteral("Field"), .kind = kind, .key = key, .conversion = conversion, .blank = blank});
    };
    const auto text = [&](const QString& key) { row(key, K::Text, C::TextKeepingNil, B::text(QString())); };
    // Prices are typed as text but converted as floats, and a blank form shows them empty rather
    // than as 0.
    const auto price = [&](const QString& key) { row(key, K::Text, C::FloatText, B::text(QString())); };
    text(QStringLiteral("nom"));
    // Shown by index, stored by tag: the tags equal the indexes.
    f.push_back({.outlet = QStringLiteral("typePopUp"), .kind = K::PopUp, .key = QStringLiteral("type"),
                 .conversion = C::PopUpIndex, .blank = B::value(1),
                 .items = {{tav::localizedString(QStringLiteral("Associative"), kTable), 0},
                           {tav::localizedString(QStringLiteral("Commercial"), kTable), 1},
                           {tav::localizedString(QStringLiteral("Not applicable"), kTable), 2}}});
    for (const char* k : {"affiliation", "gerant", "adresse"})
        text(QLatin1String(k));
    row(QStringLiteral("codePostal"), K::Text, C::IntegerText, B::text(QString()));
    for (const char* k : {"ville", "pays", "telephone", "portable", "fax", "email", "url"})
        text(QLatin1String(k));
    // The range is the same 0 to 5 as the rating of a firm, with 0 as the blank value.
    f.push_back({.outlet = QStringLiteral("cotationSlider"), .kind = K::Integer, .key = QStringLiteral("cotation"),
                 .conversion = C::Integer, .blank = B::value(0), .minimum = 0, .maximum = 5});
    // The rating word, set by updateUI.
    f.push_back({.outlet = QStringLiteral("cotationSliderInfoField"), .kind = K::Label});
    row(QStringLiteral("miseAJour"), K::Date, C::DateOrNil, B::now());
    // The number links a name to its price: plongee_3 is priced by prix_3, and formation_3 by
    // prixForm_3. There are five dives and six courses, and the loops that print the card must use
    // the same counts.
    for (int i = 1; i <= 5; ++i)
        text(QStringLiteral("plongee_%1").arg(i));
    price(QStringLiteral("bapteme"));
    for (int i = 1; i <= 5; ++i)
        price(QStringLiteral("prix_%1").arg(i));
    for (int i = 1; i <= 6; ++i)
        text(QStringLiteral("formation_%1").arg(i));
    for (int i = 1; i <= 6; ++i)
        price(QStringLiteral("prixForm_%1").arg(i));
    // Seven days with four times each make 28 rows. The first arg fills %1 and the second %2, so
    // Monday's first time has the key "horaireLundi_1" and the control "horaireLundi_1Field".
    for (const auto& day : kDays)
        for (int i = 1; i <= 4; ++i)
            row(QStringLiteral("horaire%1_%2").arg(day[0]).arg(i), K::Text, C::TextKeepingNil, B::text(QStringLiteral("-")));
    row(QStringLiteral("nbPlongees"), K::Text, C::IntegerText, B::text(QStringLiteral("0")));
    row(QStringLiteral("remarques"), K::TextView, C::TextKeepingNil, B::text(QString()));
    return f;
}
} // namespace

const QString AdressesStruct::documentTypeName = QStringLiteral("Structures");

AdressesStruct::AdressesStruct(QObject* parent) : ListDocument(structuresNames(), parent)
{
    form()->addFields(structuresForm());
}

void AdressesStruct::resetDateToNow()
{
    form()->userSetValue(QStringLiteral("miseAJourField"), tav::now());
}

void AdressesStruct::refreshExtras()
{
    // The label shows the word that belongs to the rating, where the firm book shows its number.
    form()->setValue(QStringLiteral("cotationSliderInfoField"), ratings::ratingWord(form()->integer(QStringLiteral("cotationSlider"))));
}

QVariant AdressesStruct::recordCellValue(const tav::Record& record, const QString& column) const
{
    if (column == QLatin1String("cotation"))
        return ratings::cotationCellWord(record.valueForKey(column).toInt());
    return ListDocument::recordCellValue(record, column);
}

QColor AdressesStruct::recordCellTextColor(const tav::Record& record, const QString& column) const
{
    // Only the rating is coloured: brown once it is set, black at 0. The invalid colour returned
    // for other columns means they have none of their own, the update date included.
    if (column != QLatin1String("cotation"))
        return {};
    return record.valueForKey(column).toInt() != 0 ? StyledText::brown() : StyledText::black();
}

QStringList AdressesStruct::editToolbarDefault() const
{
    // Save shows at first on the edit toolbar, though the palette does not offer it.
    return QStringList{QStringLiteral("saveDocument")} + editToolbarAllowed();
}

// Builds one structure's entry in a fixed order, labels in black and values in blue. Fields are
// read by key as variants, and a variant without a value turns into an empty string or 0, so an
// incomplete card still prints all its labels.
void AdressesStruct::appendRecordToCard(StyledText& card, const tav::Record& r) const
{
    const auto label = [&](const char* key) { card.appendBlack(tav::localizedString(QLatin1String(key), kTable)); };
    const auto text = [&](const char* key) { return r.valueForKey(QLatin1String(key)).toString(); };
    const auto line = [&](const char* labelKey, const char* key) {
        label(labelKey);
        card.appendBlue(text(key));
    };
    // The amount has two decimals and ends its own line: 35.5 becomes "35.50 €" followed by a
    // carriage return.
    const auto price = [](float v) { return tav::format(QStringLiteral("%.2f \u20ac\r"), v); };

    line("Name", "nom");
    label("Type");
    // The numbers are the tags given to the pop-up's items in structuresForm and must stay in step
    // with them. Any other number leaves the label with no value after it.
    switch (r.valueForKey(QStringLiteral("type")).toInt()) {
    case 0: card.appendBlue(QStringLiteral("Associative")); break;
    case 1: card.appendBlue(QStringLiteral("Commerciale")); break;
    case 2: card.appendBlue(QStringLiteral("N/A")); break;
    default: break;
    }
    line("Affiliation", "affiliation");
    line("Gerant", "gerant");
    line("Address", "adresse");
    card.appendPlain(QStringLiteral(" "));
    card.appendBlue(QString::number(r.valueForKey(QStringLiteral("codePostal")).toInt()));
    card.appendPlain(QStringLiteral(" "));
    card.appendBlue(text("ville"));
    card.appendPlain(QStringLiteral(" "));
    card.appendBlue(text("pays"));
    line("Phone", "telephone");
    line("Mobile", "portable");
    line("Fax", "fax");
    line("E-mail", "email");
    line("URL", "url");
    label("Cotation");
    card.appendBlue(QString::number(r.valueForKey(QStringLiteral("cotation")).toInt()));
    label("Update");
    // The conversion to local time comes before the formatting because it can change the day:
    // 23:30 UTC on the 1st prints as the 2nd in a zone one hour ahead. An invalid date prints as
    // an empty string.
    card.appendBlue(r.valueForKey(QStringLiteral("miseAJour")).toDateTime().toLocalTime().toString(QStringLiteral("dd/MM/yyyy")));
    label("Prices");
    // This price is printed even when it is 0, while the dives and courses below depend on their
    // names.
    card.appendBlue(QStringLiteral("Bapteme : ") + price(r.valueForKey(QStringLiteral("bapteme")).toFloat()));
    for (int i = 1; i <= 5; ++i) {
        // The name decides whether the line appears. A price whose name is empty is left out, and
        // a named dive without a price prints as 0.00.
        const QString name = r.valueForKey(QStringLiteral("plongee_%1").arg(i)).toString();
        if (!name.isEmpty())
            card.appendBlue(name + QStringLiteral(" : ") + price(r.valueForKey(QStringLiteral("prix_%1").arg(i)).toFloat()));
    }
    for (int i = 1; i <= 6; ++i) {
        const QString name = r.valueForKey(QStringLiteral("formation_%1").arg(i)).toString();
        if (!name.isEmpty())
            card.appendBlue(name + QStringLiteral(" : ") + price(r.valueForKey(QStringLiteral("prixForm_%1").arg(i)).toFloat()));
    }
    label("Schedules");
    // The separators stand between the four times, so there are three. The index i - 2 gives
    // seps[0] before the second time, seps[1] before the third and seps[2] before the fourth, as
    // in "9h - 12h / 14h - 18h".
    static const char* const seps[] = {" - ", " / ", " - "};
    for (const auto& day : kDays) {
        // day[1] is translated for display, while day[0] builds the keys of the four times just
        // below.
        card.appendBlack(tav::localizedString(day[1], kTable));
        for (int i = 1; i <= 4; ++i) {
            if (i > 1)
                card.appendBlack(QLatin1String(seps[i - 2]));
            card.appendBlue(r.valueForKey(QStringLiteral("horaire%1_%2").arg(day[0]).arg(i)).toString());
        }
    }
    label("NBDives");
    card.appendBlue(QString::number(r.valueForKey(QStringLiteral("nbPlongees")).toInt()));
    line("Remarks", "remarques");
    // The rule closes the entry, whereas the firm book draws it before each firm.
    card.appendPlain(QStringLiteral("\r------------------------------\r"));
}
