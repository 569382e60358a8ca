/*
 * Runs the wreck directory: it describes the Epaves list document to ListDocument and supplies
 * what the base cannot derive from tables. The constructor hands over epavesNames() and then the
 * rows of epavesForm(), whose keys tie most controls to fields of a card. The depths and the
 * orientation slider have rows without a key, so recordFromForm and recordToForm handle them after
 * the base has done its part. refreshExtras derives the dependent controls from the form's current
 * values, while the cell methods and appendRecordToCard read the stored card. Outlet names, field
 * keys and code orders are repeated as plain strings and lists across these parts and have to stay
 * in step.
 */
#include "directories/RepEpaves.h"

#include "ComboBoxes/PickListCombo.h"
#include "ComboBoxes/PickLists.h"
#include "application/Ratings.h"
#include "directories/Epaves.h"
#include "platform/documents/Clock.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

#include <type_traits>

namespace {
const QString kTable = QStringLiteral("Epaves");
// Written after the card's title and again after each wreck; the surrounding carriage returns are
// line breaks, so the dashes stand on a line of their own.
const QString kSeparator = QStringLiteral("\r--------------------\r");
const QString kNotGiven = QStringLiteral("N/A");

// A free function because its result is needed for the base class, before any member of RepEpaves
// may be used.
ListDocument::Names epavesNames()
{
    ListDocument::Names n;
    n.typeName = RepEpaves::documentTypeName;
    n.typeCheck = ListDocument::Names::TypeCheck::Literal;
    n.recordClass = &Epaves::staticClassInfo();
    n.stringTable = kTable;
    n.pageCount = 5;
    // These are method names held as text, which the compiler does not check: renaming a slot such
    // as endEditingTypeEpave means changing its string here too.
    n.actions = {.stem = QStringLiteral("Wreck"),
                 .click = QStringLiteral("handleEpavesClick"),
                 .editWindow = QStringLiteral("editWreckWindow"),
                 .closeEditWindow = QStringLiteral("closeEditWreckWindow"),
                 .pagePrefix = QStringLiteral("goWreckView_"),
                 .synthesis = QStringLiteral("repertoireEpavesWindow"),
                 .listPrint = QStringLiteral("printWrecksList"),
                 .others = {QStringLiteral("updateUI"), QStringLiteral("resetDateToNow"),
                            QStringLiteral("getOrientationSliderValue"), QStringLiteral("endEditingTypeEpave"),
                            QStringLiteral("endEditingCauseNaufrage")}};
    n.toolbarPrefix = QStringLiteral("wreck");
    n.imageSuffix = QStringLiteral("Ep");
    n.texts.countTable = kTable;
    n.outlets.synthesisText = QStringLiteral("repertoireField");
    n.initialRow = ListDocument::Names::InitialRow::Last;
    return n;
}

QString word(const QString& key)
{
    return tav::localizedString(key, kTable);
}

// A code's localized word from `keys` (index = code), "N/A" for code 0 and for codes outside.
QString codeWord(int code, std::initializer_list<const char*> keys)
{
    // Keys carry an empty entry at index 0 to keep index and code equal; it is never looked up.
    // With {"", "Easy", "Medium", "Difficult"}, code 2 gives the word for "Medium", while 0, -1
    // and 4 give "N/A".
    if (code <= 0 || code >= int(keys.size()))
        return kNotGiven;
    return word(QLatin1String(keys.begin()[code]));
}

// A number as its boxed value shows: the shortest text.
QString numberText(const QVariant& v)
{
    return v.typeId() == QMetaType::Float ? tav::shortestFloatText(v.toFloat()) : v.toString();
}

// The cards' and cells' integer part of a float: truncated toward zero, saturated.
int integerPart(const QVariant& v)
{
    return tav::saturatingInt(v.toFloat());
}
// The combo outlets are shared by refreshExtras, comboItems and the two end-of-editing slots.
// epavesForm spells the same names again in its rows, and both spellings must match.
const QString kTypeField = QStringLiteral("typeEpaveField");
const QString kCauseField = QStringLiteral("causeNaufrageEpaveField");
// Each pair is the control's outlet, then the card's field key. The form rows, the reader and the
// writer all loop over this table, so they treat both depths alike.
const QString kDepthFields[2][2] = {{QStringLiteral("pointHautEpaveField"), QStringLiteral("pointHaut")},
                                    {QStringLiteral("pointBasEpaveField"), QStringLiteral("pointBas")}};

// The edit form, in the form reader's order: one row per control (outlet, kind, wreck field,
// conversion, blank value). Pop-ups show and store the codes as their items' tags; a code
// outside the items (files written with other items) stays as it is.
std::vector<FormModel::Field> epavesForm()
{
    using K = FormModel::Kind;
    using C = FormModel::Conversion;
    using B = FormModel::Blank;
    std::vector<FormModel::Field> f;
    // Covers the rows that need only the five common properties; rows with items, limits or no key
    // are pushed directly.
    const auto row = [&](const char* outlet, K kind, const char* key, C conversion, const B& blank) {
        f.push_back({.outlet = QLatin1String(outlet), .kind = kind, .key = QLatin1String(key), .conversion = conversion,
                     .blank = blank});
    };
    const auto text = [&](const char* outlet, const char* key) { row(outlet, K::Text, key, C::Text, B::text(QString())); };
    // An item's tag is its position, taken from the list's size before the append: the first title
    // gets 0, the second 1. The order of titles is therefore the meaning of the stored codes, and
    // a new title belongs at the end.
    const auto popUp = [&](const char* outlet, const char* key, const QStringList& titles) {
        QList<FormModel::Item> items;
        for (const QString& t : titles)
            items.append({t, int(items.size())});
        f.push_back({.outlet = QLatin1String(outlet), .kind = K::PopUp, .key = QLatin1String(key),
                     .conversion = C::PopUpTag, .blank = B::tag(0), .items = items, .keepsUnmatchedCode = true});
    };
    const auto words = [](std::initializer_list<const char*> keys) {
        QStringList out;
        for (const char* k : keys)
            out << word(QLatin1String(k));
        return out;
    };
    const auto check = [&](const char* outlet, const char* key) { row(outlet, K::Check, key, C::Integer, B::value(0)); };
    const auto slider = [&](const char* outlet, const char* key, int maximum) {
        f.push_back({.outlet = QLatin1String(outlet), .kind = K::Integer, .key = QLatin1String(key),
                     .conversion = C::Integer, .blank = B::value(0), .minimum = 0, .maximum = maximum});
    };
    // Codes 0 to 3, shared by the access and localisation pop-ups; the card's own ease list uses
    // the same order.
    const QStringList ease = words({"Not given", "Easy", "Medium", "Difficult"});

    text("nomEpaveField", "nom");
    row("typeEpaveField", K::Combo, "type", C::Text, B::text(QString()));
    text("immatriculationEpaveField", "immatriculation");
    // Not given: -1, stored as -1 unless the user changes it.
    row("longueurEpaveField", K::Text, "longueur", C::FloatText, B::text(QStringLiteral("-1")));
    row("largeurEpaveField", K::Text, "largeur", C::FloatText, B::text(QStringLiteral("-1")));
    row("jaugeField", K::Text, "jauge", C::IntegerText, B::text(QString()));
    // The order must match the material list in appendRecordToCard, where code 2 is likewise
    // "Iron".
    popUp("materiauPopUp", "materiau", words({"Not given", "Wood", "Iron", "Polyester", "Concrete"}));
    // Ten titles for codes 0 to 9, in the order of propulsionWord. Only code 0 differs: "Not
    // given" in the pop-up, "N/A" in the list and on the card.
    popUp("propulsionPopUp", "propulsion",
          words({"Not given", "TableView essence", "TableView diesel", "TableView kerosene", "TableView nucleaire",
                 "TableView rames", "TableView vapeur", "TableView voile", "TableView remorque", "TableView diesel elec"}));
    text("typeMachineField", "typeMachine");
    text("puissanceField", "puissance");
    // The depths follow their own rule (recordFromForm, recordToForm).
    for (const auto& depth : kDepthFields)
        f.push_back({.outlet = depth[0], .kind = K::Text, .blank = B::text(QString())});
    text("natureFondField", "natureFond");
    check("orientationSwitch", "orientationSwitch");
    row("orientationEpaveField", K::Text, "orientation", C::IntegerText, B::text(QStringLiteral("0")));
    // Shows the orientation; the field is what is stored.
    f.push_back({.outlet = QStringLiteral("orientationSlider"), .kind = K::Integer, .blank = B::value(0), .minimum = 0,
                 .maximum = 359});
    popUp("inclinaisonEpavePopUp", "inclinaison", words({"Not given", "None", "Port", "Starboard"}));
    text("nomsPrecedentsField", "nomsPrecedents");
    text("nationaliteEpaveField", "nationalite");
    text("armateurField", "armateur");
    // The build date is a String field, not a Date: nothing here parses it, so partial or
    // approximate dates can be typed. The blank value merely shows the expected shape. The sinking
    // date works the same way.
    row("dateConstructionEpaveField", K::Text, "dateConstruction", C::Text, B::text(QStringLiteral("--/--/----")));
    text("lieuConstructionEpaveField", "lieuConstruction");
    text("portsField", "ports");
    text("capitaineField", "capitaine");
    text("equipageField", "equipage");
    text("chargementField", "chargement");
    text("provenanceField", "provenance");
    text("destinationField", "destination");
    row("dateNaufrageEpaveField", K::Text, "dateNaufrage", C::Text, B::text(QStringLiteral("--/--/----")));
    row("causeNaufrageEpaveField", K::Combo, "causeNaufrage", C::Text, B::text(QString()));
    // A wreck of an older file has no update date: the picker is then empty and stays so.
    row("miseAJourField", K::Date, "miseAJour", C::DateOrNil, B::now());
    text("lieuEpaveField", "lieu");
    text("siteEpaveField", "site");
    text("paysEpaveField", "pays");
    row("gpsEpaveField", K::Text, "gps", C::Text, B::localized(QStringLiteral("GPS template"), QStringLiteral("Carnet")));
    // The datum names are the same in every language, so only the first title is looked up. Their
    // order gives codes 1 and 2, as in the datums array of the card.
    popUp("gpsSystemPopUp", "gpsSystem", {word(QStringLiteral("Not given")), QStringLiteral("WGS84"), QStringLiteral("ED50")});
    popUp("accesPopUp", "acces", ease);
    // Separate from the pop-up above despite the similar outlet name: the pop-up stores acces,
    // this switch stores accesBord.
    check("accesSwitch", "accesBord");
    popUp("localisationPopUp", "localisation", ease);
    // refreshExtras builds this outlet's name from "interet" plus "Slider", and its echo's from
    // "interet" plus "SliderInfoField"; the technicite pair follows the same pattern. Renaming one
    // breaks that link.
    slider("interetSlider", "interet", 5);
    slider("techniciteSlider", "technicite", 5);
    text("relevement_1Field", "relevement1");
    text("relevement_2Field", "relevement2");
    text("relevement_3Field", "relevement3");
    check("aVisiterSwitch", "aVisiter");
    row("dateVisiteField", K::Date, "dateVisite", C::DateOrNil, B::now());
    // No photo chosen: none stored; the view shows the placeholder "noPhoto".
    row("photoEpaveView", K::Image, "photo", C::Image, B::value(QVariant::fromValue(tav::ImageData())));
    row("notesEpaveField", K::TextView, "notes", C::Text, B::text(QString()));
    // The two ratings' echoes, set by updateUI.
    f.push_back({.outlet = QStringLiteral("interetSliderInfoField"), .kind = K::Label});
    f.push_back({.outlet = QStringLiteral("techniciteSliderInfoField"), .kind = K::Label});
    return f;
}

} // namespace

const QString RepEpaves::documentTypeName = QStringLiteral("Epaves");

RepEpaves::RepEpaves(QObject* parent) : ListDocument(epavesNames(), parent)
{
    // The rows can be added only here, once the base constructor has run and form() can be called.
    form()->addFields(epavesForm());
}

// Serves both the list cell and the synthesis card, so the two show the same word. Code 7 gives
// the word for "TableView voile"; 0 and 10 give "N/A".
QString RepEpaves::propulsionWord(int code)
{
    return codeWord(code, {"", "TableView essence", "TableView diesel", "TableView kerosene", "TableView nucleaire",
                           "TableView rames", "TableView vapeur", "TableView voile", "TableView remorque",
                           "TableView diesel elec"});
}

// Reduces every way of typing an unknown depth to the single stored value -1: "-", "-3" and "-0.5"
// all give -1, while "12.5" gives 12.5 and "0" stays a real depth of 0.
float RepEpaves::depthFromText(const QString& text)
{
    if (text == QLatin1String("-"))
        return -1.f;
    // The sign is read from the full value; a depth beyond the float range saturates.
    return tav::parseDouble(text) < 0 ? -1.f : tav::parseFloat(text);
}

// The counterpart of depthFromText. The test is on the truncated value, so anything from -1 down
// to just above -2 shows as "-"; 0 shows as "0" and 12.5 as "12.5".
QString RepEpaves::depthText(float depth)
{
    return tav::saturatingInt(depth) == -1 ? QStringLiteral("-") : tav::shortestFloatText(depth);
}

// ---- the form ----------------------------------------------------------------------------------

ListDocument::RecordPtr RepEpaves::recordFromForm()
{
    // The base creates the card and fills the keyed fields; the depths are added to that same card
    // afterwards, since their rows name no field.
    RecordPtr r = ListDocument::recordFromForm();
    for (const auto& depth : kDepthFields)
        r->setValueForKey(depth[1], depthFromText(form()->text(depth[0])));
    return r;
}

void RepEpaves::recordToForm(const tav::Record& r)
{
    // The base goes first and fills the orientation field from the card. The slider has no key of
    // its own, so it is set from the same stored value below.
    ListDocument::recordToForm(r);
    for (const auto& depth : kDepthFields)
        form()->setText(depth[0], depthText(r.valueForKey(depth[1]).toFloat()));
    form()->setInt(QStringLiteral("orientationSlider"), r.valueForKey(QStringLiteral("orientation")).toInt());
}

void RepEpaves::blankFormValues()
{
    ListDocument::blankFormValues();
    // The cursor goes to the wreck's name once the blanks are in place, ready for typing a new
    // card.
    form()->requestFocus(QStringLiteral("nomEpaveField"));
}

void RepEpaves::blankFields()
{
    ListDocument::blankFields();
    // Blanking changes the switches and sliders on which other controls depend, so enabling,
    // hiding and the rating echoes must be worked out again afterwards.
    updateUI();
}

// Recomputes the dependent controls from what the form shows now, not from the stored card, so it
// also follows edits not yet stored. It writes no card field itself and can be run repeatedly with
// the same outcome.
void RepEpaves::refreshExtras()
{
    FormModel& f = *form();
    emit comboItemsChanged(kTypeField);
    emit comboItemsChanged(kCauseField);
    // The orientation: editable only when given; the slider follows the field.
    const bool oriented = f.state(QStringLiteral("orientationSwitch")) == 1;
    // Disabling leaves the number in the field. The card therefore checks orientationSwitch as
    // well before it prints an orientation.
    f.setEnabled(QStringLiteral("orientationSlider"), oriented);
    f.setEnabled(QStringLiteral("orientationEpaveField"), oriented);
    f.setInt(QStringLiteral("orientationSlider"), f.intValue(QStringLiteral("orientationEpaveField")));
    // A wreck still to visit has no first visit.
    f.setHidden(QStringLiteral("dateVisiteField"), f.state(QStringLiteral("aVisiterSwitch")) == 1);
    // Each rating's echo is "?" for 0, meaning not rated, and otherwise the slider's number, such
    // as "3".
    for (const char* rating : {"interet", "technicite"}) {
        const int v = f.intValue(QLatin1String(rating) + QStringLiteral("Slider"));
        f.setText(QLatin1String(rating) + QStringLiteral("SliderInfoField"), v == 0 ? QStringLiteral("?") : QString::number(v));
    }
}

void RepEpaves::resetDateToNow()
{
    form()->userSetValue(QStringLiteral("miseAJourField"), tav::now());
}

void RepEpaves::getOrientationSliderValue()
{
    // The slider's value has to be copied into the text field before the store, because the field
    // is the control whose row carries the orientation key. Storing first would keep the previous
    // number.
    form()->userSetValue(QStringLiteral("orientationEpaveField"), QString::number(form()->intValue(QStringLiteral("orientationSlider"))));
    storeFormIfEdited();
}

// Answers from the pick lists at each call, so after comboItemsChanged a fresh request sees their
// current entries. An outlet other than the two combos gets an empty list.
QStringList RepEpaves::comboItems(const QString& outlet) const
{
    if (outlet == kTypeField)
        return tableauDesTypesEpaves().entries();
    if (outlet == kCauseField)
        return tableauDesCausesNaufrages().entries();
    return {};
}

void RepEpaves::endEditingTypeEpave()
{
    // The combo is settled against its pick list first, so that the store which follows reads the
    // text this step leaves in the form.
    endEditingPickListCombo(*this, kTypeField, tableauDesTypesEpaves());
    storeFormIfEdited();
}

void RepEpaves::endEditingCauseNaufrage()
{
    endEditingPickListCombo(*this, kCauseField, tableauDesCausesNaufrages());
    storeFormIfEdited();
}

// ---- the list ----------------------------------------------------------------------------------

QVariant RepEpaves::recordCellValue(const tav::Record& r, const QString& column) const
{
    // Read once by column name, which for these columns is also the card's field key. Columns
    // without a rule of their own fall through to the base at the end.
    const QVariant v = r.valueForKey(column);
    if (column == QLatin1String("propulsion"))
        return propulsionWord(v.toInt());
    // The test uses whole metres, the display one decimal: 45.5 gives "45.5 m", whereas -1, 0 and
    // 0.8 all give "-".
    if (column == QLatin1String("longueur"))
        return integerPart(v) > 0 ? tav::format(QStringLiteral("%.1f m"), v.toFloat()) : QStringLiteral("-");
    if (column == QLatin1String("pointHaut") || column == QLatin1String("pointBas")) {
        // A shallowest point of 0 is a depth (0 m); a deepest point of 0 is shown bare.
        const int i = integerPart(v);
        // The bound applies to the truncated depth and decides only whether the unit is added. For
        // 0.5 the highest point shows "0.5 m" and the lowest "0.5"; from 1 up both carry the unit.
        const int lowest = column == QLatin1String("pointHaut") ? 0 : 1;
        // Tested before the bound, otherwise a depth that is not given would appear as a bare
        // "-1".
        if (i == -1)
            return QStringLiteral("-");
        return i >= lowest ? tav::format(QStringLiteral("%@ m"), numberText(v)) : numberText(v);
    }
    if (column == QLatin1String("interet") || column == QLatin1String("technicite"))
        return ratings::cotationCellWord(v.toInt());
    return ListDocument::recordCellValue(r, column);
}

QColor RepEpaves::recordCellTextColor(const tav::Record& r, const QString& column) const
{
    // Red marks a wreck still to be visited, from the card's aVisiter flag.
    if (column == QLatin1String("nom"))
        return r.valueForKey(QStringLiteral("aVisiter")).toInt() == 1 ? StyledText::red() : StyledText::black();
    // The interest column is brown for a rated wreck, by its own rating.
    if (column == QLatin1String("interet"))
        return r.valueForKey(column).toInt() != 0 ? StyledText::brown() : StyledText::black();
    if (column == QLatin1String("technicite")) {
        // The same colours as the table in appendRecordToCard, so a difficulty looks alike in list
        // and card. Ratings 0 and 5, and values outside the scale, are black.
        switch (r.valueForKey(column).toInt()) {
        case 1: return StyledText::green();
        case 2: return StyledText::blue();
        case 3: return StyledText::red();
        case 4: return StyledText::purple();
        default: return StyledText::black();
        }
    }
    // A default-built QColor is invalid, which distinguishes "no colour chosen here" from an
    // explicit black.
    return {};
}

// ---- the synthesis card ------------------------------------------------------------------------

StyledText RepEpaves::buildSynthesisCard() const
{
    // Wrecks follow in the order of records(). appendRecordToCard closes each with a separator, so
    // none is added in the loop, and an empty directory still yields the title, one separator and
    // the footer.
    StyledText card;
    card.appendGreen(tr2(synthesisTitleKey()));
    card.appendPlain(kSeparator);
    for (const RecordPtr& r : records())
        appendRecordToCard(card, *r);
    appendCardFooter(card);
    return card;
}

void RepEpaves::appendRecordToCard(StyledText& card, const tav::Record& record) const
{
    const Epaves& w = static_cast<const Epaves&>(record); // the document holds Epaves only
    const auto label = [&](const char* key) { card.appendBlack(word(QLatin1String(key))); };
    const auto heading = [&](const char* key) { card.appendRed(word(QLatin1String(key)), true); };
    const auto line = [&](const char* labelKey, const QString& text) { appendCardLine(card, QLatin1String(labelKey), text); };
    // The accessor's return type picks the branch at compile time: float fields take the shortest
    // float text, integer ones QString::number. Values appear as stored, so a length of -1 reads
    // -1 here although the list shows a dash.
    const auto number = [&](const char* labelKey, auto value) {
        if constexpr (std::is_same_v<decltype(value), float>)
            line(labelKey, tav::shortestFloatText(value));
        else
            line(labelKey, QString::number(value));
    };
    const auto date = [&](const char* labelKey, const tav::Date& d) { line(labelKey, dayText(d)); };
    const auto ease = [](int c) { return codeWord(c, {"", "Easy", "Medium", "Difficult"}); };
    // The words come from the "Main" table rather than the wreck table: 3 looks up "Cotation 3". 0
    // and values outside 1 to 5 give "N/A".
    const auto rating = [](int c) {
        return c >= 1 && c <= 5 ? tav::localizedString(QStringLiteral("Cotation %1").arg(c), QStringLiteral("Main"))
                                : kNotGiven;
    };

    line("Wreck name", w.nom());
    heading("Characteristics");
    line("Wreck type", w.type());
    line("Wreck registration", w.immatriculation());
    number("Wreck length", w.longueur());
    number("Wreck wide", w.largeur());
    number("Wreck tonnage", w.jauge());
    line("Wreck material", codeWord(w.materiau(), {"", "Wood", "Iron", "Polyester", "Concrete"}));
    line("Wreck propulsion", propulsionWord(w.propulsion()));
    line("Wreck type machine", w.typeMachine());
    line("Wreck power", w.puissance());
    number("High depth", w.pointHaut());
    number("Low depth", w.pointBas());
    // One unit label follows the pair of depths; the numbers themselves carry none.
    label("Depth unit");
    line("Bottom type", w.natureFond());
    // The number may survive in the card after the switch is turned off, so the switch decides
    // whether it is shown.
    if (w.orientationSwitch() == 1) {
        number("Orientation", w.orientation());
        label("Degree");
    }
    line("Inclination", codeWord(w.inclinaison(), {"", "None", "Port", "Starboard"}));
    heading("Historic");
    line("Wreck previous names", w.nomsPrecedents());
    line("Nationality", w.nationalite());
    line("Armateur", w.armateur());
    line("Build date", w.dateConstruction());
    line("Build location", w.lieuConstruction());
    line("Harbours", w.ports());
    line("Captain", w.capitaine());
    line("Crew", w.equipage());
    line("Cargo", w.chargement());
    line("From port", w.provenance());
    line("To port", w.destination());
    line("Ship wreck date", w.dateNaufrage());
    line("Ship wreck cause", w.causeNaufrage());
    date("Updated on", w.miseAJour());
    heading("Localisation title");
    line("Location", w.lieu());
    line("Site", w.site());
    line("Country", w.pays());
    line("GPS", w.gps());
    card.appendBlack(QStringLiteral(" ("));
    static const char* const datums[] = {"N/A", "WGS84", "ED50"};
    // The pop-up keeps codes it has no item for, so a card can hold a value outside the array.
    // Such a code, say 7, falls back to index 0 and prints "N/A" instead of reading past the end.
    const int datum = w.gpsSystem() >= 0 && w.gpsSystem() <= 2 ? w.gpsSystem() : 0;
    card.appendBlue(QLatin1String(datums[datum]));
    card.appendBlack(QStringLiteral(")"));
    line("Access", ease(w.acces()));
    line("Localisation", ease(w.localisation()));
    label("Interest");
    card.append(rating(w.interet()), StyledText::brown());
    label("Difficulty");
    // The rating indexes the six colours directly, hence the range test. A difficulty of 3 is
    // written in red and 0 as a black "N/A"; for a value such as 6 only the label appears.
    if (w.technicite() >= 0 && w.technicite() <= 5) {
        static const QColor colours[] = {StyledText::black(), StyledText::green(), StyledText::blue(),
                                         StyledText::red(),   StyledText::purple(), StyledText::black()};
        card.append(rating(w.technicite()), colours[w.technicite()]);
    }
    heading("Land marks");
    line("Land mark 1", w.relevement1());
    line("Land mark 2", w.relevement2());
    line("Land mark 3", w.relevement3());
    date("First visit date", w.dateVisite());
    heading("Remarks");
    card.appendBlue(w.notes());
    // Ends this wreck's part and sets it off from the next wreck or the footer.
    card.appendPlain(kSeparator);
}
