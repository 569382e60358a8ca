/*
 * Keeps an inventory of equipment cards and works out how far each item is through its inspection
 * interval. The constructor hands the base class two descriptions, the document's names and the
 * table of form rows; the base class handles the common editing, and the overrides add what is
 * particular to equipment. For the form, refreshExtras() reads the switches and pickers, applies
 * inspectionControls() and shows the elapsed share. For the list, the same share is computed from
 * the stored card in single precision, and feeds the level, the cell text and the sort. The
 * synthesis card is written from the stored card alone.
 */
#include "administration/InvMateriel.h"

#include "ComboBoxes/PickListCombo.h"
#include "ComboBoxes/PickLists.h"
#include "administration/Materiel.h"
#include "platform/documents/Clock.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

#include <cmath>

namespace {
const QString kTable = QStringLiteral("Materiel");
const QString kMain = QStringLiteral("Main");

// The state words by code, keys of table "Materiel".
const char* const kStateKeys[] = {"En service", "A reparer", "Reforme", "Gift", "Sold", "Lost", "Replace"};

ListDocument::Names materielNames()
{
    ListDocument::Names n;
    n.typeName = InvMateriel::documentTypeName;
    n.typeCheck = ListDocument::Names::TypeCheck::Literal; // a fixed identifier, whatever the translation
    n.recordClass = &Materiel::staticClassInfo();
    n.stringTable = kTable;
    n.pageCount = 3;
    n.actions = {.stem = QStringLiteral("Matos"),
                 .browseStem = QStringLiteral("Equip"),
                 .click = QStringLiteral("handleMatosClick"),
                 .editWindow = QStringLiteral("editMatosWindow"),
                 .closeEditWindow = QStringLiteral("closeEditEquipWindow"),
                 .pagePrefix = QStringLiteral("goEquipView_"),
                 .listPrint = QStringLiteral("printMatosList"),
                 .others = {QStringLiteral("endEditingType"), QStringLiteral("endEditingMarque"),
                            QStringLiteral("endEditingMagasin"), QStringLiteral("updateUI")}};
    n.toolbarPrefix = QStringLiteral("equip");
    n.imageSuffix = QStringLiteral("Mat");
    n.blankFieldsDeselects = true;
    n.deleteBlanksForm = true;
    n.addEndsWithRowSelector = false;
    n.table.flagColumns = {QStringLiteral("factureMatos")};
    return n;
}

// The edit form: one row per control (outlet, kind, card field, conversion, blank value), in
// the order the blank form sets them. The card number's blank (the count + 1) is the
// document's; the three inspection pickers of an item without inspection hold
// noInspectionDate().
std::vector<FormModel::Field> materielForm()
{
    using K = FormModel::Kind;
    using C = FormModel::Conversion;
    using B = FormModel::Blank;
    // The push order is the order in which a blank form sets its controls, so a moved row changes
    // that sequence.
    std::vector<FormModel::Field> f;
    const auto row = [&f](auto&&... a) { f.push_back(FormModel::row(a...)); };
    const B empty = B::text(QString());
    const B noInspection = B::value(InvMateriel::noInspectionDate());
    // The base class leaves this field alone when it blanks the form; blankFormValues() then
    // writes the number, which depends on the count of cards.
    row("matosNoField", K::Text, "matosNo", C::Text, B::keep());
    row("typeMatosField", K::Combo, "typeMatos", C::Text, empty);
    row("marqueMatosField", K::Combo, "marqueMatos", C::Text, empty);
    row("serieMatosField", K::Text, "serieMatos", C::Text, empty);
    row("dateAchatField", K::Date, "dateAchat", C::DateOrNil, B::now());
    row("quantiteMatosField", K::Text, "quantiteMatos", C::IntegerText, B::text(QStringLiteral("1")));
    row("prixMatosField", K::Text, "prixMatos", C::Text, empty);
    row("factureSwitch", K::Check, "factureMatos", C::Integer, B::value(0));
    row("lieuAchatMatosField", K::Combo, "lieuAchatMatos", C::Text, empty);
    // A code outside 0..6, read from a file, matches no item of the pop-up; keepsUnmatchedCode
    // leaves the card's code as it was.
    FormModel::Field state{.outlet = QStringLiteral("equipStatePopUp"),
                           .kind = K::PopUp,
                           .key = QStringLiteral("equipState"),
                           .conversion = C::PopUpTag,
                           .blank = B::value(0),
                           .keepsUnmatchedCode = true};
    // The bound must agree with kStateKeys and with the range test in stateWord(): a code added to
    // one of them needs the other two changed.
    for (int code = 0; code <= 6; ++code)
        state.items.append({InvMateriel::stateWord(code, QStringLiteral("error !")), code});
    f.push_back(state);
    row("lastRevisionField", K::Date, "lastRevision", C::DateOrNil, noInspection);
    row("nextRevisionField", K::Date, "nextRevision", C::DateOrNil, noInspection);
    row("firstRequalificationField", K::Text, "firstRequalification", C::Text, empty);
    row("nextRequalificationField", K::Date, "nextRequalification", C::DateOrNil, B::value(QVariant()));
    row("noInspectionSwitch", K::Check, "noInspection", C::Integer, B::value(1));
    row("blocSwitch", K::Check, "bloc", C::Integer, B::value(0));
    row("tivSwitch", K::Check, "tiv", C::Integer, B::value(0));
    row("noTIVField", K::Text, "noTIV", C::Text, empty);
    row("nomTIVField", K::Text, "nomTIV", C::Text, empty);
    row("capaciteField", K::Text, "capaciteBloc", C::FloatText, B::text(QStringLiteral("0")));
    row("pressionServiceField", K::Text, "pressionService", C::IntegerText, B::text(QStringLiteral("0")));
    row("pressionEpreuveField", K::Text, "pressionEpreuve", C::IntegerText, B::text(QStringLiteral("0")));
    // An empty key and no conversion tie this row to no card field: the level is derived from the
    // two revision dates at each refresh and is not stored.
    row("tempsProgress", K::Level, "", C::None, B::value(0.0));
    row("notesMatosField", K::TextView, "notesMatos", C::Text, empty);
    // Shown by the refresh: the elapsed share and the verdict.
    row("pourcentageRevField", K::Label, "", C::None, B::keep());
    row("delaiDepasseField", K::Label, "", C::None, B::keep());
    return f;
}

// The controls each show-and-hide rule covers.
const char* const kPickers[] = {"lastRevisionField", "nextRevisionField"};
// The next requalification date is hidden with the cylinder controls, not with kPickers, although
// refreshExtras() resets it together with the two revision dates.
const char* const kCylinder[] = {"firstRequalificationField", "nextRequalificationField", "capaciteField",
                                 "pressionServiceField", "pressionEpreuveField"};
const char* const kVisualInspection[] = {"noTIVField", "nomTIVField"};
// Each outlet named here needs a branch in pickListOf(); without one its combo box would be
// offered an empty list.
const char* const kCombos[] = {"typeMatosField", "marqueMatosField", "lieuAchatMatosField"};

// Signed: negative when `to` is earlier than `from`. QDateTime gives 0 for an invalid date, so the
// callers test validity first.
double secondsBetween(const QDateTime& from, const QDateTime& to)
{
    return double(from.msecsTo(to)) / 1000.0;
}
} // namespace

const QString InvMateriel::documentTypeName = QStringLiteral("Materiel");
const QString InvMateriel::MovedRowsUTI = QStringLiteral("materiel");

InvMateriel::InvMateriel(QObject* parent) : ListDocument(materielNames(), parent)
{
    form()->addFields(materielForm());
    form()->setLevel(QStringLiteral("tempsProgress"), 100, 0, 0);
}

// ---- rules ------------------------------------------------------------------------------------

QDateTime InvMateriel::noInspectionDate()
{
    // Midnight local time. Written into both revision dates, it makes them equal, and both share
    // functions return 0 for equal dates.
    return QDateTime(QDate(1900, 1, 1), QTime(0, 0));
}

// Percentage of the interval from `last` to `next` that has passed at `now`. With last 1 January,
// next 11 January and now 6 January, `interval` is 864000 and `since` is -432000, so the share is
// 50. The result is not clamped: on 16 January it is 150, and before `last` it is negative.
double InvMateriel::inspectionShare(const QDateTime& last, const QDateTime& next, const QDateTime& now)
{
    // Equal dates would divide by zero; they are also what an item without inspection holds.
    if (!last.isValid() || !next.isValid() || !now.isValid() || last == next)
        return 0;
    const double interval = secondsBetween(last, next);
    // Measured from now back to `last`, hence negative once the inspection is past; the factor
    // -100 below restores the sign.
    const double since = secondsBetween(now, last);
    const double share = since * -100.0 / interval;
    return std::isfinite(share) ? share : 0;
}

// The formula of inspectionShare() in float, for the list. A span of a year, 31536000 s, exceeds
// the 24 bits of a float's mantissa and is held to the nearest 2 s, so the last decimals can
// differ from the form's share.
float InvMateriel::listInspectionShare(const QDateTime& last, const QDateTime& next, const QDateTime& now)
{
    if (!last.isValid() || !next.isValid() || !now.isValid() || last == next)
        return 0;
    const float interval = float(secondsBetween(last, next));
    const float since = float(secondsBetween(now, last));
    const float share = since * -100.0f / interval;
    return std::isfinite(share) ? share : 0;
}

// Rounded for display only: 99.7 reads "100 %", while refreshExtras() judges lateness on the
// unrounded share.
QString InvMateriel::shareText(double share)
{
    return tav::format(QStringLiteral("%.0f %%"), share);
}

QString InvMateriel::stateWord(int state, const QString& fallback)
{
    // Guards the array index below. An unknown code is shown as its number, so 9 gives "9" and not
    // the fallback.
    if (state < 0 || state > 6)
        return QString::number(state);
    // The fallback is the caller's choice: the form and the synthesis card pass "error !", the
    // list passes "N/A".
    return tav::localizedString(QLatin1String(kStateKeys[state]), kTable, fallback);
}

// Green in service, orange to repair or replace, red retired or lost, blue given or sold. Any
// other code gets an invalid QColor, that is, no colour of its own.
QColor InvMateriel::stateColor(int state)
{
    switch (state) {
    case 0: return QColor::fromRgbF(0.12f, 0.53f, 0.01f, 1.0f);
    case 1:
    case 6: return StyledText::orange();
    case 2:
    case 5: return StyledText::red();
    case 3:
    case 4: return StyledText::blue();
    default: return {};
    }
}

// Pure rule behind the form's show-and-hide, without access to the form. (true, any, any) hides
// everything and clears both switches; (false, true, false) shows the cylinder fields and the TIV
// switch but not the TIV fields; (false, false, true) hides the TIV switch and fields yet returns
// tiv still true, so that state survives while bloc is off.
InvMateriel::InspectionControls InvMateriel::inspectionControls(bool noInspection, bool bloc, bool tiv)
{
    // The braces give pickersHidden and datesReset a defined value on the path that does not
    // assign them.
    InspectionControls c{};
    c.switchesHidden = noInspection;
    if (noInspection) {
        bloc = tiv = false;
        c.pickersHidden = true;
        c.datesReset = true;
        c.tivSwitchHidden = true;
    } else {
        c.tivSwitchHidden = !bloc;
    }
    // Must follow the block above, which may have forced bloc and tiv to false.
    c.cylinderHidden = !bloc;
    c.tivFieldsHidden = !(bloc && tiv);
    c.bloc = bloc;
    c.tiv = tiv;
    return c;
}

// The pointer stays valid for the whole process, since a reload replaces a list's contents and not
// the object. Null for an outlet without a pick list, which both callers test.
PickList* InvMateriel::pickListOf(const QString& outlet)
{
    if (outlet == QLatin1String("typeMatosField"))
        return &tableauDesTypesMatos();
    if (outlet == QLatin1String("marqueMatosField"))
        return &tableauDesMarques();
    if (outlet == QLatin1String("lieuAchatMatosField"))
        return &tableauDesMagasins();
    return nullptr;
}

QStringList InvMateriel::comboItems(const QString& outlet) const
{
    // Read at each call, never cached: the lists are shared by the process and announce no change.
    const PickList* list = pickListOf(outlet);
    return list ? list->entries() : QStringList();
}

void InvMateriel::endEditingCombo(const QString& outlet)
{
    // An outlet without a pick list is ignored. No message is passed, so a new word is offered
    // with the default question.
    if (PickList* list = pickListOf(outlet))
        endEditingPickListCombo(*this, outlet, *list);
}

// ---- form -------------------------------------------------------------------------------------

void InvMateriel::blankFormValues()
{
    // The base class goes first, so that the number written next is the final one.
    ListDocument::blankFormValues();
    const QString number = QStringLiteral("matosNoField");
    // Proposed from the count of cards, not from the numbers in use: with 12 cards the form shows
    // 13.
    form()->setInt(number, count() + 1);
    form()->requestFocus(number, true);
}

void InvMateriel::refreshExtras()
{
    // Everything below is derived from the form's controls, not from the card, and a second run on
    // unchanged controls gives the same display apart from the passing of time.
    FormModel& f = *form();
    // Has the views fetch the items again, as another document or an editor may have changed the
    // lists.
    for (const char* combo : kCombos)
        emit comboItemsChanged(QLatin1String(combo));
    const bool noInspection = f.state(QStringLiteral("noInspectionSwitch")) != 0;
    // The switches are all read before any is written back, so the rule sees the user's settings.
    const InspectionControls c = inspectionControls(noInspection, f.state(QStringLiteral("blocSwitch")) != 0,
                                                    f.state(QStringLiteral("tivSwitch")) != 0);
    f.setHidden(QStringLiteral("blocSwitch"), c.switchesHidden);
    f.setHidden(QStringLiteral("tivSwitch"), c.tivSwitchHidden);
    // Writes the forced states back: with no inspection, a bloc switch left on would otherwise
    // stay on while hidden.
    f.setState(QStringLiteral("blocSwitch"), c.bloc);
    f.setState(QStringLiteral("tivSwitch"), c.tiv);
    // Overwrites the dates in the form: turning the no-inspection switch on and off again leaves 1
    // January 1900, not the earlier dates. It comes before the share is computed, which reads two
    // of these pickers.
    if (c.datesReset)
        for (const char* picker : {"lastRevisionField", "nextRevisionField", "nextRequalificationField"})
            f.setValue(QLatin1String(picker), noInspectionDate());
    for (const char* picker : kPickers)
        f.setHidden(QLatin1String(picker), c.pickersHidden);
    for (const char* control : kCylinder)
        f.setHidden(QLatin1String(control), c.cylinderHidden);
    for (const char* control : kVisualInspection)
        f.setHidden(QLatin1String(control), c.tivFieldsHidden);

    const double share = noInspection ? 0
                                      : inspectionShare(f.date(QStringLiteral("lastRevisionField")),
                                                        f.date(QStringLiteral("nextRevisionField")), tav::now());
    f.setLevel(QStringLiteral("tempsProgress"), 100, share, 0);
    f.setText(QStringLiteral("pourcentageRevField"), shareText(share));
    const QString verdict = QStringLiteral("delaiDepasseField");
    if (isOutOfDate(share)) {
        f.setText(verdict, tav::localizedString(QStringLiteral("Out of date"), kTable, QStringLiteral("\r\rerror ! ")));
        f.setTextColor(verdict, StyledText::red());
    } else {
        f.setText(verdict,
                  tav::localizedString(QStringLiteral("Elapsed time"), kTable, QStringLiteral("\r\rerror ! ")));
        // Needed because the label would otherwise keep the red of an earlier refresh.
        f.setTextColor(verdict, QColor());
    }
}

// ---- list -------------------------------------------------------------------------------------

float InvMateriel::listShare(const tav::Record& r) const
{
    return listInspectionShare(r.valueForKey(QStringLiteral("lastRevision")).toDateTime(),
                               r.valueForKey(QStringLiteral("nextRevision")).toDateTime(), tav::nowUtc());
}

std::optional<tav::CellLevel> InvMateriel::recordCellLevel(const tav::Record& record, const QString& column) const
{
    // The share of the interval, full at the due date, in the warning colour from three quarters.
    if (column != QLatin1String("progress"))
        return std::nullopt;
    return tav::CellLevel{.minimum = 0, .maximum = 100, .warning = 75, .critical = 100, .value = listShare(record)};
}

QVariant InvMateriel::sortValue(const tav::Record& record, const QString& key) const
{
    // Sorted as a number: as the text of recordCellValue(), "100.000000" would come before
    // "80.000000".
    if (key == QLatin1String("progress"))
        return listShare(record);
    return ListDocument::sortValue(record, key);
}

QVariant InvMateriel::recordCellValue(const tav::Record& r, const QString& column) const
{
    // The card still holds a date, the one refreshExtras() put there; the dash stands in for it in
    // the list only.
    if (column == QLatin1String("nextRevision") && r.valueForKey(QStringLiteral("noInspection")).toInt() == 1)
        return QStringLiteral("-");
    if (column == QLatin1String("equipState"))
        return stateWord(r.valueForKey(column).toInt(), QStringLiteral("N/A"));
    // Plain text with six decimals, so 50 gives "50.000000"; recordCellLevel() supplies the
    // graphic level.
    if (column == QLatin1String("progress"))
        return tav::format(QStringLiteral("%f"), listShare(r));
    return ListDocument::recordCellValue(r, column);
}

QColor InvMateriel::recordCellTextColor(const tav::Record& r, const QString& column) const
{
    if (column == QLatin1String("matosNo"))
        return StyledText::brown();
    if (column == QLatin1String("factureMatos"))
        return StyledText::red();
    if (column == QLatin1String("equipState"))
        return stateColor(r.valueForKey(column).toInt());
    return {};
}

// ---- synthesis card ---------------------------------------------------------------------------

void InvMateriel::appendRecordToCard(StyledText& card, const tav::Record& record) const
{
    // Unchecked cast: it relies on the document holding Materiel records, the class named in
    // materielNames().
    const auto& m = static_cast<const Materiel&>(record);
    // Converted to local time before formatting, or the day could shift: midnight of 5 May at
    // UTC+1 is still 4 May in UTC. An invalid date gives an empty text.
    const auto day
        = [](const tav::Date& d) { return d.toDateTime().toLocalTime().toString(QStringLiteral("dd/MM/yyyy")); };
    const auto number = [](int v) { return tav::format(QStringLiteral("%d"), v); };
    const auto line
        = [&](const char* label, const QString& value) { appendCardLine(card, QLatin1String(label), value); };

    card.appendBlack(QStringLiteral("\r\r--------------------"));
    line("Card No", m.matosNo());
    line("Equipment type", m.typeMatos());
    line("Trade mark", m.marqueMatos());
    line("Serial No", m.serieMatos());
    line("Purchase date", day(m.dateAchat()));
    line("Purchase location", m.lieuAchatMatos());
    line("Quantity", number(m.quantiteMatos()));
    line("Price", m.prixMatos());
    card.appendBlack(tr2(QStringLiteral("Facture")));
    // Only 0 and 1 have a word; any other stored value leaves the label without an answer.
    if (m.factureMatos() == 0)
        card.appendBlue(tav::localizedString(QStringLiteral("No"), kMain));
    else if (m.factureMatos() == 1)
        card.appendBlue(tav::localizedString(QStringLiteral("Yes"), kMain));
    // An item without inspection gets none of the lines below, cylinder and TIV details included,
    // so its placeholder dates are not printed.
    if (m.noInspection() == 0) {
        line("Last inspection", day(m.lastRevision()));
        line("Next inspection", day(m.nextRevision()));
        if (m.bloc() == 1) {
            card.appendBlack(QStringLiteral("\rbloc"));
            // The capacity is a float in the card but is printed here as a whole number.
            line("Capacity", number(tav::saturatingInt(m.capaciteBloc())));
            line("Service pressure", number(m.pressionService()));
            line("Test pressure", number(m.pressionEpreuve()));
            line("First test pressure", m.firstRequalification());
            line("Next test pressure", day(m.nextRequalification()));
        }
        if (m.tiv() == 1) {
            line("TIV technician", m.nomTIV());
            line("TIV No", m.noTIV());
        }
    }
    line("Equipment state", stateWord(m.equipState(), QStringLiteral("error !")));
    line("Remarks", m.notesMatos());
}
