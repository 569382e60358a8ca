/*
 * Runs the budget document, in which each card is a priced service with supplements, prepaid cards
 * and two ratings. The constructor hands the base class its names and options, then describes the
 * edit form as a table of rows that tie a control to a card field. The totals, prices per unit and
 * rating words are not kept on the card: refreshExtras() works them out again from the controls,
 * so they follow what is in the form and not what is stored. The list cells and the synthesis card
 * go the other way and read the stored record. Controls are found by text names, which must match
 * between the form table and the code that reads them.
 */
#include "administration/PreviBudget.h"

#include "ComboBoxes/PickListCombo.h"
#include "ComboBoxes/PickLists.h"
#include "administration/Budget.h"
#include "application/Ratings.h"
#include "platform/documents/Clock.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

#include <QDebug>

namespace {
const QString kTable = QStringLiteral("Budget");
const QString kServices = QStringLiteral("prestationField");

ListDocument::Names budgetNames()
{
    ListDocument::Names n;
    n.typeName = PreviBudget::documentTypeName;
    n.recordClass = &Budget::staticClassInfo();
    n.stringTable = kTable;
    n.pageCount = 3;
    // The actions are given as text, which the compiler can't check against the methods. A rename
    // of resetDateToNow() or endEditingPrestation() has to be made here as well.
    n.actions = {.stem = QStringLiteral("Prestation"),
                 .click = QStringLiteral("handlePrestationClick"),
                 .editWindow = QStringLiteral("editBudgetWindow"),
                 .closeEditWindow = QStringLiteral("closeEditPrestationWindow"),
                 .pagePrefix = QStringLiteral("goBudgetView_"),
                 .listPrint = QStringLiteral("printPrestationsList"),
                 .others = {QStringLiteral("resetDateToNow"), QStringLiteral("endEditingPrestation"),
                            QStringLiteral("updateUI")}};
    n.toolbarPrefix = QStringLiteral("budget");
    n.imageSuffix = QStringLiteral("Bud");
    n.blankFieldsDeselects = true;
    // Add ends with the new row selected then deselected by the blank form, which stays blank.
    n.addEndsWithRowSelector = false;
    return n;
}

// The two columns that hold a rating code. Cell text and cell colour both ask here, so a further
// rating column needs adding in one place only.
bool isRatingColumn(const QString& column)
{
    return column == QLatin1String("qualitePrix") || column == QLatin1String("delai");
}

// The card's rating words: 0 "N/A" (no lookup), 1..5 the words, any other code none.
QString cardRatingWord(int code, ratings::Scale scale)
{
    // The range is tested before the lookup, so a code such as 7 leaves the card's value empty,
    // whereas the list shows the same code as a number.
    return code >= 0 && code <= 5 ? ratings::ratingWord(code, scale) : QString();
}

// The edit form: one row per control (outlet, kind, card field, conversion, blank value), in
// the order the blank form sets them.
std::vector<FormModel::Field> budgetForm()
{
    using K = FormModel::Kind;
    using C = FormModel::Conversion;
    using B = FormModel::Blank;
    std::vector<FormModel::Field> f;
    const auto row = [&](const QString& outlet, K kind, const QString& key, C conversion, const B& blank) {
        f.push_back({.outlet = outlet, .kind = kind, .key = key, .conversion = conversion, .blank = blank});
    };
    // Adds a run of numbered text fields whose control is the card field's name plus "Field". With
    // "quantite_%1" from 0 to 5 it adds quantite_0Field to quantite_5Field, tied to quantite_0 to
    // quantite_5. The other methods build the same names, so the pattern can't change here alone.
    const auto numbered = [&](const char* key, int from, int to, C conversion, const char* blank) {
        for (int i = from; i <= to; ++i) {
            const QString k = QString::fromLatin1(key).arg(i);
            row(k + QStringLiteral("Field"), K::Text, k, conversion, B::text(QLatin1String(blank)));
        }
    };
    row(kServices, K::Combo, QStringLiteral("prestation"), C::Text, B::text(QString()));
    numbered("quantite_%1", 0, 5, C::IntegerText, "0");
    numbered("prixUnitaire_%1", 0, 5, C::FloatText, "0");
    numbered("supplement_%1", 1, 4, C::Text, "");
    row(QStringLiteral("prixDegressifSwitch"), K::Check, QStringLiteral("prixDegressif"), C::Integer, B::value(0));
    numbered("unitesCarte_%1", 1, 4, C::IntegerText, "0");
    numbered("prixCarte_%1", 1, 4, C::FloatText, "0");
    // These labels have no card field and no conversion: their text is derived from the units and
    // price of the same card number and is never stored through this table.
    for (int card = 1; card <= 4; ++card)
        row(QStringLiteral("calculPrixUnite_%1Field").arg(card), K::Label, QString(), C::None, B::text(QString()));
    row(QStringLiteral("prevDepenseSwitch"), K::Check, QStringLiteral("prevDepense"), C::Integer, B::value(0));
    row(QStringLiteral("nomEtsField"), K::Text, QStringLiteral("entreprise"), C::Text, B::text(QString()));
    // The limits 0 to 5 match the codes that cardRatingWord() accepts. The control's name is the
    // key plus "Slider", as in delaiSlider, which the refresh reads by that name.
    for (const char* key : {"qualitePrix", "delai"})
        f.push_back({.outlet = QLatin1String(key) + QStringLiteral("Slider"),
                     .kind = K::Integer,
                     .key = QLatin1String(key),
                     .conversion = C::Integer,
                     .blank = B::value(0),
                     .minimum = 0,
                     .maximum = 5});
    // No date until the user picks one: the picker shows "--/--/----" and the card keeps none.
    row(QStringLiteral("miseAJourField"), K::Date, QStringLiteral("miseAJour"), C::DateOrNil, B::value(QVariant()));
    row(QStringLiteral("notesField"), K::TextView, QStringLiteral("notes"), C::Text, B::text(QString()));
    // Computed by the refresh.
    for (const char* outlet : {"totalField", "qualitePrixSliderInfoField", "delaiSliderInfoField"})
        row(QLatin1String(outlet), K::Label, QString(), C::None, B::keep());
    return f;
}

// A price on the card: its integer part, truncated toward zero (saturating).
QString wholePart(const char* format, float price)
{
    // A price of 24.90 prints as 24, so the card can show less than the form does. The format must
    // take exactly one int.
    return tav::format(QString::fromLatin1(format), tav::saturatingInt(price));
}
} // namespace

// budgetNames() reads this string while a document is being constructed, so no PreviBudget may be
// built during static initialisation before this line has run.
const QString PreviBudget::documentTypeName = QStringLiteral("Budget");

PreviBudget::PreviBudget(QObject* parent) : ListDocument(budgetNames(), parent)
{
    form()->addFields(budgetForm());
}

void PreviBudget::didRefuseRecords()
{
    // A file of this type that holds no list of budget cards, whichever way it was read.
    qWarning("Format non reconnu");
}

QStringList PreviBudget::comboItems(const QString& outlet) const
{
    return outlet == kServices ? pickList(PickListId::Prestations).entries() : QStringList();
}

void PreviBudget::recordToForm(const tav::Record& record)
{
    // The base fills the controls from the card first. The price labels have no card field to be
    // filled from, so they are emptied afterwards, or they could still show the prices of the card
    // seen before.
    ListDocument::recordToForm(record);
    // The discount prices wait for the next refresh.
    for (int card = 1; card <= 4; ++card)
        form()->setText(QStringLiteral("calculPrixUnite_%1Field").arg(card), QString(QLatin1String("")));
}

void PreviBudget::resetDateToNow()
{
    form()->userSetValue(QStringLiteral("miseAJourField"), tav::now());
}

double PreviBudget::total() const
{
    // The service and its four supplements, added in line order; the sixth line is not.
    double sum = 0;
    // Reads the controls, so edits not yet stored already count. The quantity is widened to double
    // before multiplying, which rules out integer overflow. For example, 2 at 30 plus one
    // supplement of 1 at 5 gives 65.
    for (int line = 0; line <= 4; ++line)
        sum += double(form()->intValue(QStringLiteral("quantite_%1Field").arg(line)))
            * form()->doubleValue(QStringLiteral("prixUnitaire_%1Field").arg(line));
    return sum;
}

QString PreviBudget::discountPriceText(int card) const
{
    // No units, no price per unit: never a division by 0 or less.
    const int units = form()->intValue(QStringLiteral("unitesCarte_%1Field").arg(card));
    if (units < 1)
        return QString(QLatin1String(""));
    // The price is a double, so the division keeps its fraction: 10 units for 255 give 25.5 per
    // unit.
    const double price = form()->doubleValue(QStringLiteral("prixCarte_%1Field").arg(card)) / units;
    // The localized text itself serves as the format, and the price is the one argument passed to
    // it, as a double.
    return tav::format(tav::localizedFormat(QStringLiteral("Discount price"), kTable, QStringLiteral("%f"),
                                            QStringLiteral("\r\rerror ! ")),
                       price);
}

void PreviBudget::refreshExtras()
{
    FormModel& f = *form();
    // The switch only enables or disables the card fields. Their contents stay, and the prices per
    // unit below are worked out whichever way it is set.
    const bool prepaid = f.state(QStringLiteral("prixDegressifSwitch")) != 0;
    for (int card = 1; card <= 4; ++card) {
        f.setEnabled(QStringLiteral("prixCarte_%1Field").arg(card), prepaid);
        f.setEnabled(QStringLiteral("unitesCarte_%1Field").arg(card), prepaid);
    }
    f.setText(QStringLiteral("totalField"), tav::shortestDoubleText(total()));
    for (int card = 1; card <= 4; ++card)
        f.setText(QStringLiteral("calculPrixUnite_%1Field").arg(card), discountPriceText(card));
    f.setText(QStringLiteral("qualitePrixSliderInfoField"),
              ratings::ratingWord(f.integer(QStringLiteral("qualitePrixSlider"))));
    // The same codes read differently on the two scales, so this one must be named; the call above
    // relies on the default scale.
    f.setText(QStringLiteral("delaiSliderInfoField"),
              ratings::ratingWord(f.integer(QStringLiteral("delaiSlider")), ratings::Scale::Timeliness));
}

void PreviBudget::endEditingPrestation()
{
    // The pick list is dealt with before the form is stored, so the card receives whatever text
    // this call leaves in the combo box.
    endEditingPickListCombo(*this, kServices, pickList(PickListId::Prestations));
    storeFormIfEdited();
}

// ---- the list ------------------------------------------------------------------------------

QVariant PreviBudget::recordCellValue(const tav::Record& record, const QString& column) const
{
    // A code outside 0..5 shows as its number.
    if (isRatingColumn(column))
        return ratings::cotationCellWord(record.valueForKey(column).toInt(), true);
    return ListDocument::recordCellValue(record, column);
}

QColor PreviBudget::recordCellTextColor(const tav::Record& record, const QString& column) const
{
    // A rated offer's rating shows brown, over a planned expense's red row.
    if (isRatingColumn(column))
        return record.valueForKey(column).toInt() != 0 ? StyledText::brown() : StyledText::black();
    // Reached only by columns that are not ratings. On a planned expense with a delay rated 3 and
    // a value for money of 0, the delay is brown, the value for money black and the other cells
    // red.
    return static_cast<const Budget&>(record).prevDepense() == 1 ? StyledText::red() : StyledText::black();
}

// ---- the synthesis card --------------------------------------------------------------------

void PreviBudget::appendRecordToCard(StyledText& card, const tav::Record& record) const
{
    // The cast is unchecked and relies on the list holding Budget records, the class named in
    // budgetNames().
    const auto& b = static_cast<const Budget&>(record);
    const auto label = [&](const QString& text) { card.appendBlack(text); };
    const auto value = [&](const QString& text) { card.appendBlue(text); };
    const QString quantity = tav::localizedString(QStringLiteral("Quantity"), kTable);

    card.appendBlack(QStringLiteral("\r\r--------------------"));
    label(tav::localizedString(QStringLiteral("Prestation"), kTable));
    value(b.prestation());
    label(tav::localizedString(QStringLiteral("Price per unit"), kTable));
    value(wholePart("%d", b.prixUnitaire_0()));
    label(quantity);
    value(tav::format(QStringLiteral("%d"), b.quantite_0()));

    const QString supplement = tav::localizedString(QStringLiteral("Supplement"), kTable);
    const QString names[4] = {b.supplement_1(), b.supplement_2(), b.supplement_3(), b.supplement_4()};
    const float prices[4] = {b.prixUnitaire_1(), b.prixUnitaire_2(), b.prixUnitaire_3(), b.prixUnitaire_4()};
    const int quantities[4] = {b.quantite_1(), b.quantite_2(), b.quantite_3(), b.quantite_4()};
    for (int i = 0; i < 4; ++i) {
        label(supplement);
        value(names[i]);
        value(wholePart(" %d", prices[i]));
        label(quantity);
        value(tav::format(QStringLiteral("%d"), quantities[i]));
    }

    // The four prepaid cards, whether the firm sells them or not.
    const QString cardLabel = tav::localizedString(QStringLiteral("Card"), kTable);
    const QString unitsAt = tav::localizedString(QStringLiteral("Units at"), kTable);
    const QString money = tav::localizedString(QStringLiteral("Money"), kTable);
    // Units and prices share an index, with 0 for card 1. The price printed is that of the whole
    // card, not the price per unit that the form derives.
    const int units[4] = {b.unitesCarte_1(), b.unitesCarte_2(), b.unitesCarte_3(), b.unitesCarte_4()};
    const float cardPrices[4] = {b.prixCarte_1(), b.prixCarte_2(), b.prixCarte_3(), b.prixCarte_4()};
    for (int i = 0; i < 4; ++i) {
        label(cardLabel);
        value(tav::format(QStringLiteral("%d"), units[i]));
        label(unitsAt);
        value(wholePart("%d", cardPrices[i]));
        label(money);
    }

    label(tav::localizedString(QStringLiteral("Entreprise"), kTable));
    value(b.entreprise());
    label(tav::localizedString(QStringLiteral("Cotation"), kTable));
    value(cardRatingWord(b.qualitePrix(), ratings::Scale::ValueForMoney));
    label(tav::localizedString(QStringLiteral("Delay"), kTable));
    value(cardRatingWord(b.delai(), ratings::Scale::Timeliness));
    label(tav::localizedString(QStringLiteral("Remarks"), kTable));
    value(b.notes());
}
