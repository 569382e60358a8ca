/*
 * Keeps a log of compressor services on top of ListDocument, which supplies the form, list and
 * record handling. The constructor hands the base its names and then fills the form with a table
 * of controls; most values travel between form and card by that table. The four analyses bypass
 * it: recordFromForm and recordToForm convert them after the base has done its part, with -1
 * standing for not measured. The list cells and the synthesis card read the stored cards directly
 * and turn their codes into localized words, so the codes set in the form table, the cell texts
 * and the card must agree.
 */
#include "administration/MaintComp.h"

#include "administration/Compresseur.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

namespace {
const QString kTable = QStringLiteral("Compresseur");
const QString kCellFallback = QStringLiteral("N/A");
// The card code adds no separator between operation words, so line breaks have to come from the
// texts themselves; this fallback therefore carries its own two carriage returns.
const QString kWordFallback = QStringLiteral("\r\rerror ! ");

// The list's flag columns, green, showing "Check" for a set flag.
const QStringList kFlagColumns{QStringLiteral("vidange"),  QStringLiteral("cartouche"), QStringLiteral("charbon"),
                               QStringLiteral("alumine"),  QStringLiteral("tamis"),     QStringLiteral("depoussierage"),
                               QStringLiteral("controles")};

// A free function rather than a member, because its result is an argument of the base constructor
// and is needed before the object exists.
ListDocument::Names compresseurNames()
{
    ListDocument::Names n;
    n.typeName = MaintComp::documentTypeName;
    // The casts of list records to Compresseur in the cell and card code rest on this class being
    // the one the document holds.
    n.recordClass = &Compresseur::staticClassInfo();
    n.stringTable = kTable;
    n.pageCount = 3;
    // These strings match slot names declared in the header, such as editCompWindow, and the page
    // prefix with pageCount 3 matches goCompView_1 to goCompView_3. The compiler does not check
    // text against slots, so a renamed slot needs its string changed too.
    n.actions = {.stem = QStringLiteral("Service"),
                 .click = QStringLiteral("handleMaintenanceClick"),
                 .editWindow = QStringLiteral("editCompWindow"),
                 .closeEditWindow = QStringLiteral("closeEditServiceWindow"),
                 .pagePrefix = QStringLiteral("goCompView_"),
                 .listPrint = QStringLiteral("printServicesList"),
                 .others = {QStringLiteral("updateUI")}};
    n.toolbarPrefix = QStringLiteral("service");
    n.imageSuffix = QStringLiteral("Comp");
    // The running time lives in the hour and minute of its date.
    n.table = {.flagColumns = kFlagColumns, .timeColumns = {QStringLiteral("temps")}};
    n.texts.oneCard = QStringLiteral("One revision");
    n.texts.cards = QStringLiteral("Revisions");
    n.blankFieldsDeselects = true;
    n.deleteBlanksForm = true;
    return n;
}

// The edit form: one row per control (outlet, kind, card field, conversion, blank value), in
// the order the blank form sets them.
std::vector<FormModel::Field> compresseurForm()
{
    using K = FormModel::Kind;
    using C = FormModel::Conversion;
    using B = FormModel::Blank;
    using Items = QList<FormModel::Item>;
    std::vector<FormModel::Field> f;
    const auto row = [&](const QString& outlet, K kind, const QString& key, C conversion, const B& blank) {
        f.push_back({.outlet = outlet, .kind = kind, .key = key, .conversion = conversion, .blank = blank});
    };
    // One key gives both names: "vidange" becomes the outlet "vidangeSwitch" and the card field
    // "vidange". The refresh looks the switches up by these built names. A blank form has them all
    // off.
    const auto check = [&](const char* key) {
        row(QLatin1String(key) + QStringLiteral("Switch"), K::Check, QLatin1String(key), C::Integer, B::value(0));
    };
    // Radio groups and pop-ups by tag; a code no item carries is kept. The radio cells' titles
    // are the layout's.
    const auto choice = [&](const QString& outlet, K kind, const QString& key, const Items& items, const B& blank) {
        // The item's code is stored, not its position or title. With keepsUnmatchedCode, a card
        // holding, say, 2 in a group offering 0 and 1 does not lose that value by passing through
        // the form.
        f.push_back({.outlet = outlet,
                     .kind = kind,
                     .key = key,
                     .conversion = C::PopUpTag,
                     .blank = blank,
                     .items = items,
                     .keepsUnmatchedCode = true});
    };
    for (const char* key : {"marque", "modele", "cumulTemps"})
        row(QLatin1String(key) + QStringLiteral("Field"), K::Text, QLatin1String(key), C::Text, B::text(QString()));
    row(QStringLiteral("dateField"), K::Date, QStringLiteral("date"), C::DateOrNil, B::now());
    // The running time lives in the hour and minute of a date: a blank form holds 00 h 00 min.
    row(QStringLiteral("tempsField"), K::Time, QStringLiteral("temps"), C::DateOrNil,
        B::value(QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::LocalTime)));
    check("vidange");
    // These codes are what the card's text depends on: 0 is worded as synthetic and 1 as mineral,
    // so reordering or renumbering the items would change the meaning of stored cards.
    choice(QStringLiteral("typeHuileMatrix"), K::Radio, QStringLiteral("typeHuile"), {{{}, 0}, {{}, 1}},
           B::tag(0)); // synthetic, mineral
    check("filtreAir");
    choice(QStringLiteral("operationFiltreMatrix"), K::Radio, QStringLiteral("operationFiltre"), {{{}, 0}, {{}, 1}},
           B::tag(0)); // cleaning, replacement
    for (const char* key : {"cartouche", "charbon", "alumine", "tamis", "depoussierage", "controles", "soupapes"})
        check(key);
    choice(QStringLiteral("intSoupapeMatrix"), K::Radio, QStringLiteral("intSoupape"), {{{}, 0}, {{}, 1}},
           B::tag(0)); // verification, re-calibration
    // The analyses' own rule ("-" for not measured) is MaintComp's: no conversion here.
    for (const char* outlet : {"anHuileField", "anCO2Field", "anCOField", "anH2OField"})
        row(QLatin1String(outlet), K::Text, QString(), C::None, B::text(QStringLiteral("-1")));
    // The codes 0 and 1 are the ones analysisCell and the synthesis card test for. Only CO and CO2
    // have a choice of unit; oil and water have theirs fixed in the code that prints them.
    const Items units{{QStringLiteral("ml/m\u00b3"), 0}, {QStringLiteral("ppm"), 1}};
    choice(QStringLiteral("anCOUnitPopUp"), K::PopUp, QStringLiteral("anCOUnit"), units, B::value(0));
    choice(QStringLiteral("anCO2UnitPopUp"), K::PopUp, QStringLiteral("anCO2Unit"), units, B::value(0));
    row(QStringLiteral("notesField"), K::TextView, QStringLiteral("notes"), C::Text, B::text(QString()));
    return f;
}

// An analysis in a list cell: "-" when not measured, else the number and its unit.
QString analysisCell(float value, int unit)
{
    // Exact comparison works because -1 has an exact float form and analysisFromText returns that
    // very literal. A measured 0 is not caught here and is shown with its unit.
    if (value == -1.0f)
        return QStringLiteral("-");
    const QString number = tav::shortestFloatText(value);
    switch (unit) {
    case 0: return tav::format(QStringLiteral("%@ ml/m\u00b3"), number);
    case 1: return tav::format(QStringLiteral("%@ ppm"), number);
    default: return number; // a unit code the form does not offer
    }
}

// A null date gives an empty text, so a card without a date leaves a gap after its label rather
// than an invented day. Others are converted to local time before the pattern is applied.
QString localText(const tav::Date& d, const QString& pattern)
{
    return d.isNull() ? QString() : d.toDateTime().toLocalTime().toString(pattern);
}
} // namespace

const QString MaintComp::documentTypeName = QStringLiteral("Compresseur");

MaintComp::MaintComp(QObject* parent) : ListDocument(compresseurNames(), parent)
{
    // Added in the body because form() belongs to the base, which is complete only by now.
    form()->addFields(compresseurForm());
}

float MaintComp::analysisFromText(const QString& text)
{
    // The dash is tested as text since it is no number. "-5" has the integer part -5 and becomes
    // -1; the blank form's "-1" is not below -1, passes on to the float parser and gives -1 as
    // well.
    if (text == QLatin1String("-") || tav::parseInt(text) < -1)
        return -1.0f;
    return tav::parseFloat(text);
}

QString MaintComp::analysisText(float value)
{
    // The inverse of analysisFromText for the unmeasured case: -1 is shown as "-", which reads
    // back as -1. A new form's "-1" thus appears as "-" once its card is shown again.
    return value == -1.0f ? QStringLiteral("-") : tav::shortestFloatText(value);
}

QStringList MaintComp::editToolbarAllowed() const
{
    // Unlike the template's, the log's edit toolbar begins with Save.
    return QStringList{QStringLiteral("saveDocument")} + ListDocument::editToolbarAllowed();
}

// The analyses, in the order oil, CO2, CO, water: their fields and their card fields.
const char* const kAnalyses[4][2]
    = {{"anHuileField", "anHuile"}, {"anCO2Field", "anCO2"}, {"anCOField", "anCO"}, {"anH2OField", "anH2O"}};

ListDocument::RecordPtr MaintComp::recordFromForm()
{
    // The base call comes first because it yields the card that the loop completes. The analysis
    // rows have an empty key and no conversion in the form table, so without this loop their texts
    // would not reach the card.
    RecordPtr card = ListDocument::recordFromForm();
    for (const auto& a : kAnalyses)
        card->setValueForKey(QLatin1String(a[1]), analysisFromText(form()->text(QLatin1String(a[0]))));
    return card;
}

void MaintComp::recordToForm(const tav::Record& record)
{
    // The base fills the controls that are tied to a card field; the four analysis fields are not,
    // and are written here through analysisText.
    ListDocument::recordToForm(record);
    for (const auto& a : kAnalyses)
        form()->setText(QLatin1String(a[0]), analysisText(record.valueForKey(QLatin1String(a[1])).toFloat()));
}

void MaintComp::refreshExtras()
{
    // Only the enabled state changes here, never a value, so switching an operation off and on
    // again brings back the earlier choice.
    FormModel& f = *form();
    // A choice follows its switch; a disabled one keeps its choice, which is stored.
    f.setEnabled(QStringLiteral("typeHuileMatrix"), f.state(QStringLiteral("vidangeSwitch")) != 0);
    f.setEnabled(QStringLiteral("operationFiltreMatrix"), f.state(QStringLiteral("filtreAirSwitch")) != 0);
    f.setEnabled(QStringLiteral("intSoupapeMatrix"), f.state(QStringLiteral("soupapesSwitch")) != 0);
    // The cartridge replaces the three stages.
    const bool stages = f.state(QStringLiteral("cartoucheSwitch")) == 0;
    // A stage ticked before the cartridge stays ticked while disabled. The synthesis card leaves
    // it out by testing the cartridge flag itself.
    for (const char* outlet : {"charbonSwitch", "alumineSwitch", "tamisSwitch"})
        f.setEnabled(QLatin1String(outlet), stages);
}

// ---- the list ------------------------------------------------------------------------------

QVariant MaintComp::recordCellValue(const tav::Record& record, const QString& column) const
{
    const auto& c = static_cast<const Compresseur&>(record);
    // This column and "soupapes" combine two fields, a switch and its choice, into one word, so
    // they are answered here and are absent from kFlagColumns. With filtreAir 1 and
    // operationFiltre 1 the cell reads as a replacement; with filtreAir 0 it is empty whatever the
    // choice says.
    if (column == QLatin1String("filtreAir")) {
        if (c.filtreAir() != 1)
            return QString();
        return c.operationFiltre() == 1
            ? tav::localizedString(QStringLiteral("TableView replacement"), kTable, kCellFallback)
            : tav::localizedString(QStringLiteral("TableView cleaning"), kTable, kCellFallback);
    }
    if (column == QLatin1String("soupapes")) {
        if (c.soupapes() != 1)
            return QString();
        return c.intSoupape() != 0
            ? tav::localizedString(QStringLiteral("TableView retarage"), kTable, kCellFallback)
            : tav::localizedString(QStringLiteral("TableView verification"), kTable, kCellFallback);
    }
    if (column == QLatin1String("anHuile"))
        return c.anHuile() == -1.0f ? QStringLiteral("-")
                                    : tav::format(QStringLiteral("%@ mg/m\u00b3"), tav::shortestFloatText(c.anHuile()));
    if (column == QLatin1String("anCO2"))
        return analysisCell(c.anCO2(), c.anCO2Unit());
    if (column == QLatin1String("anCO"))
        return analysisCell(c.anCO(), c.anCOUnit());
    // Water has no unit field, so the code 0 is passed to get ml/m³.
    if (column == QLatin1String("anH2O"))
        return analysisCell(c.anH2O(), 0);
    // Columns without a rule of their own, the flag columns and the running time among them, are
    // left to the base, which got their lists in compresseurNames.
    return ListDocument::recordCellValue(record, column);
}

QColor MaintComp::recordCellTextColor(const tav::Record&, const QString& column) const
{
    // The record plays no part: colour depends on the column alone. The two-field columns for air
    // filter and valves are black, as they are not in the flag list.
    return kFlagColumns.contains(column) ? StyledText::green() : StyledText::black();
}

// ---- the synthesis card --------------------------------------------------------------------

StyledText MaintComp::buildSynthesisCard() const
{
    StyledText card;
    const auto label = [&](const QString& text) { card.appendBlack(text); };
    const auto value = [&](const QString& text) { card.appendBlue(text); };

    card.appendGreen(tav::localizedString(QStringLiteral("Inventory"), kTable));
    // The compressor is named once, from the first card.
    const auto* first = count() > 0 ? static_cast<const Compresseur*>(recordAt(0).get()) : nullptr;
    label(tav::localizedString(QStringLiteral("Trade mark"), kTable));
    value(first ? first->marque() : QString());
    label(tav::localizedString(QStringLiteral("Model"), kTable));
    value(first ? first->modele() : QString());
    card.appendPlain(QStringLiteral("\r\r------------------------------\r"));

    // The words, looked up once for the whole card.
    const QString service = tav::localizedString(QStringLiteral("Service"), kTable);
    // Indexed by the enum below, so the two must keep the same order and length: Mineral is 0 and
    // picks the first text, Recalibration is 12 and picks the last. A word inserted in one only
    // would shift all those after it.
    const QString words[] = {
        tav::localizedString(QStringLiteral("Vidange mineral"), kTable, kWordFallback),
        tav::localizedString(QStringLiteral("Vidange synthesis"), kTable, kWordFallback),
        tav::localizedString(QStringLiteral("Filter replacement"), kTable, kWordFallback),
        tav::localizedString(QStringLiteral("Filter cleaning"), kTable, kWordFallback),
        tav::localizedString(QStringLiteral("Cardridge"), kTable, kWordFallback),
        tav::localizedString(QStringLiteral("Charcoal"), kTable, kWordFallback),
        tav::localizedString(QStringLiteral("Alumin"), kTable, kWordFallback),
        tav::localizedString(QStringLiteral("Molecular mesh"), kTable, kWordFallback),
        tav::localizedString(QStringLiteral("Cleaning"), kTable, kWordFallback),
        tav::localizedString(QStringLiteral("Controls"), kTable, kWordFallback),
        tav::localizedString(QStringLiteral("Valves"), kTable, QStringLiteral("error ! ")),
        tav::localizedString(QStringLiteral("Verification"), kTable, kWordFallback),
        tav::localizedString(QStringLiteral("Retarage"), kTable, kWordFallback),
    };
    enum {
        Mineral,
        Synthetic,
        Replaced,
        Cleaned,
        Cartridge,
        Charcoal,
        Alumina,
        Sieve,
        Dust,
        Controls,
        Valves,
        Verification,
        Recalibration
    };
    const QString mgUnit = tav::localizedString(QStringLiteral("mg/m3"), kTable, kWordFallback);
    const QString mlUnit = tav::localizedString(QStringLiteral("ml/m3"), kTable, kWordFallback);
    // Same order as the analyses and units arrays in the loop, which share one index: oil, CO2,
    // CO, water.
    const QString analysisLabels[] = {
        tav::localizedString(QStringLiteral("Analyse huile"), kTable, kWordFallback),
        tav::localizedString(QStringLiteral("Analyse CO2"), kTable, kWordFallback),
        tav::localizedString(QStringLiteral("Analyse CO"), kTable, kWordFallback),
        tav::localizedString(QStringLiteral("Analyse H2O"), kTable, kWordFallback),
    };

    for (int i = 0; i < count(); ++i) {
        const auto& c = static_cast<const Compresseur&>(*recordAt(i));
        // The heading is underlined but for its last character.
        card.appendRed(service.left(service.size() - 1), true);
        // An empty service word must give an empty tail, hence the length 0 in that case. A
        // seven-letter word is split into six underlined letters and one plain.
        card.appendRed(service.right(service.isEmpty() ? 0 : 1));
        value(tav::format(QStringLiteral("%d\r"), i + 1));
        label(tav::localizedString(QStringLiteral("Date"), kTable));
        value(localText(c.date(), QStringLiteral("dd/MM/yyyy")));
        label(tav::localizedString(QStringLiteral("Time"), kTable));
        // The running time is read as a clock time: a stored 01:30 prints as "01 h 30 min.".
        value(localText(c.temps(), QStringLiteral("HH 'h' mm 'min.'")));
        label(tav::localizedString(QStringLiteral("Sum time"), kTable));
        value(c.cumulTemps());

        // Only the operations done.
        label(tav::localizedString(QStringLiteral("Operations"), kTable));
        // The oil type is printed only when the oil change was done, because a switched-off
        // operation still stores its choice. Code 0 gives the synthetic wording, any other the
        // mineral one.
        if (c.vidange() == 1)
            value(words[c.typeHuile() != 0 ? Mineral : Synthetic]);
        if (c.filtreAir() == 1)
            value(words[c.operationFiltre() != 0 ? Replaced : Cleaned]);
        if (c.cartouche() == 1)
            value(words[Cartridge]);
        // Stage flags can still be set under a cartridge, since disabling their switches does not
        // clear them; this test keeps them off the card.
        if (c.cartouche() == 0) {
            if (c.charbon() == 1)
                value(words[Charcoal]);
            if (c.alumine() == 1)
                value(words[Alumina]);
            if (c.tamis() == 1)
                value(words[Sieve]);
        }
        if (c.depoussierage() == 1)
            value(words[Dust]);
        if (c.controles() == 1)
            value(words[Controls]);
        if (c.soupapes() == 1) {
            // The valves word comes first and the kind of work follows it. A kept code other than
            // 0 or 1 prints the valves word alone.
            value(words[Valves]);
            if (c.intSoupape() == 0)
                value(words[Verification]);
            else if (c.intSoupape() == 1)
                value(words[Recalibration]);
        }

        // Only the analyses measured (0 or more).
        label(tav::localizedString(QStringLiteral("Analyzes"), kTable));
        const float analyses[] = {c.anHuile(), c.anCO2(), c.anCO(), c.anH2O()};
        // The -1 entries are placeholders for oil and water, whose units are chosen by position
        // below and not by a code.
        const int units[] = {-1, c.anCO2Unit(), c.anCOUnit(), -1};
        for (int a = 0; a < 4; ++a) {
            // Written as a negation so that a NaN, for which every comparison is false, is skipped
            // along with -1. A measured 0 passes and is printed.
            if (!(analyses[a] >= 0))
                continue;
            label(analysisLabels[a]);
            value(tav::format(QStringLiteral("%@ "), tav::shortestFloatText(analyses[a])));
            // With CO2 at 350 and unit 1, the number goes out in blue with a space after it, then
            // "ppm" in black. A unit code other than 0 or 1 leaves a CO or CO2 number without a
            // unit.
            if (a == 0)
                label(mgUnit);
            else if (a == 3 || units[a] == 0)
                label(mlUnit);
            else if (units[a] == 1)
                label(QStringLiteral("ppm")); // the same in every language
        }
        label(tav::localizedString(QStringLiteral("Remarks"), kTable));
        value(c.notes());
        card.appendPlain(QStringLiteral("\r--------------------\r"));
    }
    // Comes after the loop, so it is written once for the whole card and also when the log is
    // empty.
    appendCardFooter(card);
    return card;
}
