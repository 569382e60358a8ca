/*
 * Sets up the rebreather servicing log and shows how far each of its five oxygen cells is through
 * its life. A refresh shows or hides the controls of each cell by its switch, then, if a card is
 * current, passes each cell through updateCellsLifeWithDefault() to showCellLife(), which keeps
 * the share used and updates the label and indicator. Blanking the form ends in showCellLife()
 * too, with no date. The synthesis text opens with the cells' end dates taken from the last card
 * and goes on with each card in list order. Cells are numbered 1 to 5 in outlets and calls, but
 * from 0 in arrays.
 */
#include "administration/RebreatherServ.h"

#include "administration/CellLife.h"
#include "administration/Rebreather.h"
#include "platform/documents/Clock.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

#include <algorithm>

namespace {
const QString kTable = QStringLiteral("Rebreather");
// Begins and ends with a line break, so the dashes stand on a line of their own whatever text
// comes before or after.
const QString kSeparator = QStringLiteral("\r----------------------------------------\r");

// The list's flag columns, green, showing "Check" for a set flag.
const QStringList kFlagColumns{QStringLiteral("sofnolime"),      QStringLiteral("disinfection"),
                               QStringLiteral("battery"),        QStringLiteral("injector"),
                               QStringLiteral("valve"),          QStringLiteral("oRing"),
                               QStringLiteral("electronicHead"), QStringLiteral("scrubber")};

// Converted to local time before the day is taken, so the day is the user's: 23:30 UTC on 4 May
// reads as 5 May in a zone one hour ahead. An absent date gives an empty text.
QString dayText(const tav::Date& d)
{
    return d.isNull() ? QString() : d.toDateTime().toLocalTime().toString(QStringLiteral("dd/MM/yyyy"));
}

// Puts the cell number into a name pattern: "cell%1_in" with 3 gives "cell3_in". For fitting dates
// that same text is both the outlet and the card field.
QString cellOutlet(const char* pattern, int cell)
{
    return QString::fromLatin1(pattern).arg(cell);
}

// The edit form: one row per control (outlet, kind, card field, conversion, blank value).
std::vector<FormModel::Field> rebreatherForm()
{
    using K = FormModel::Kind;
    using C = FormModel::Conversion;
    using B = FormModel::Blank;
    std::vector<FormModel::Field> f;
    const auto row = [&](const QString& outlet, K kind, const QString& key, C conversion, const B& blank) {
        f.push_back({.outlet = outlet, .kind = kind, .key = key, .conversion = conversion, .blank = blank});
    };
    // A 0/1 flag of the card. The outlet is the field name plus "Switch", so "cell3" gives the
    // "cell3Switch" that refreshExtras() looks up.
    const auto check
        = [&](const QString& key) { row(key + QStringLiteral("Switch"), K::Check, key, C::Integer, B::value(0)); };
    // A card without a date (an older file's fitting dates) shows none and keeps none.
    row(QStringLiteral("dateField"), K::Date, QStringLiteral("date"), C::DateOrNil, B::now());
    row(QStringLiteral("rebreatherTimeField"), K::Text, QStringLiteral("rebreatherTime"), C::Text,
        B::text(QStringLiteral("--:--")));
    // Blank means midnight local time. The day is a mere carrier, because just the hour and minute
    // of this value are used.
    row(QStringLiteral("sofnoTimeField"), K::Time, QStringLiteral("sofnoTime"), C::DateOrNil,
        B::value(QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::LocalTime)));
    for (const char* key : {"sofnolime", "disinfection", "battery", "cells"})
        check(QLatin1String(key));
    // The cell count's items; a count no item has is kept.
    QList<FormModel::Item> counts;
    // Text and code are the same number, so the code stored in the card is the cell count itself.
    for (int n = 0; n <= 5; ++n)
        counts.append({QString::number(n), n});
    f.push_back({.outlet = QStringLiteral("nbCellsPopUp"),
                 .kind = K::PopUp,
                 .key = QStringLiteral("nbCells"),
                 .conversion = C::PopUpTag,
                 .blank = B::value(0),
                 .items = counts,
                 .keepsUnmatchedCode = true});
    // The flags resume after the cell count, which keeps the rows in the order of the card's
    // fields.
    for (const char* key : {"injector", "valve", "oRing", "electronicHead", "scrubber", "mpO2"})
        check(QLatin1String(key));
    row(QStringLiteral("mpO2ValueField"), K::Text, QStringLiteral("mpO2Value"), C::FloatText,
        B::text(QStringLiteral("0")));
    for (int cell = 1; cell <= 5; ++cell)
        check(QStringLiteral("cell%1").arg(cell));
    // The fitting dates' blank: 1 January 1900, midnight local time.
    const QDateTime longAgo(QDate(1900, 1, 1), QTime(0, 0), Qt::LocalTime);
    // The blank is a real date rather than none, which sets a blank form apart from an older
    // file's card, whose fitting dates are absent.
    for (int cell = 1; cell <= 5; ++cell)
        row(cellOutlet("cell%1_in", cell), K::Date, cellOutlet("cell%1_in", cell), C::DateOrNil, B::value(longAgo));
    row(QStringLiteral("notesField"), K::TextView, QStringLiteral("notes"), C::Text, B::text(QString()));
    // The computed cell lives.
    for (int cell = 1; cell <= 5; ++cell) {
        // Blanking the form leaves these labels as they are, which is why blankFormValues() clears
        // them itself.
        row(cellOutlet("cell%1_outField", cell), K::Label, QString(), C::None, B::keep());
        // No key: the indicator's level is set by showCellLife() and does not come from the card.
        f.push_back({.outlet = cellOutlet("cell%1Progress", cell), .kind = K::Level});
    }
    return f;
}

// Evaluated before the document is constructed, so it may use just constants and statics.
ListDocument::Names rebreatherNames()
{
    ListDocument::Names n;
    n.typeName = RebreatherServ::documentTypeName;
    // The type name is a fixed identifier: a translation must never make the log refuse its files.
    n.typeCheck = ListDocument::Names::TypeCheck::Literal;
    n.recordClass = &Rebreather::staticClassInfo();
    n.stringTable = kTable;
    n.pageCount = 3;
    // Names held as text, so the compiler does not notice when a slot is renamed. The page prefix
    // is completed with a page number, which ties it to the page count above.
    n.actions = {.stem = QStringLiteral("RebreatherService"),
                 .click = QStringLiteral("handleRebreatherClick"),
                 .editWindow = QStringLiteral("editRebreatherWindow"),
                 .closeEditWindow = QStringLiteral("closeEditRebreatherWindow"),
                 .pagePrefix = QStringLiteral("goRebreatherView_"),
                 .listPrint = QStringLiteral("printRebreatherServicesList"),
                 .others = {QStringLiteral("resetDateToNow"), QStringLiteral("updateUI")}};
    n.toolbarPrefix = QStringLiteral("rebreather");
    // The keys are a verb followed by the stem "RebreatherService" given above, so a new stem
    // means new keys here. The new and add items share one image.
    n.itemImages = {{QStringLiteral("newRebreatherService"), QStringLiteral("addSoda")},
                    {QStringLiteral("addRebreatherService"), QStringLiteral("addSoda")},
                    {QStringLiteral("insertRebreatherService"), QStringLiteral("insertSoda")},
                    {QStringLiteral("updateRebreatherService"), QStringLiteral("updateSoda")},
                    {QStringLiteral("deleteRebreatherService"), QStringLiteral("deleteSoda")}};
    // Only the time of day of the soda-lime time means something.
    n.table = {.flagColumns = kFlagColumns, .timeColumns = {QStringLiteral("sofnoTime")}};
    n.texts.oneCard = QStringLiteral("One intervention");
    n.texts.cards = QStringLiteral("Interventions");
    n.blankFieldsDeselects = true;
    n.deleteBlanksForm = true;
    return n;
}
} // namespace

const QString RebreatherServ::documentTypeName = QStringLiteral("Rebreather");

RebreatherServ::RebreatherServ(QObject* parent) : ListDocument(rebreatherNames(), parent)
{
    // Has to follow the base constructor, since the form belongs to the base class.
    form()->addFields(rebreatherForm());
}

void RebreatherServ::resetDateToNow()
{
    form()->userSetValue(QStringLiteral("dateField"), tav::now());
}

void RebreatherServ::blankFormValues()
{
    // The base must go first. It leaves the cell labels untouched, so without the loop that
    // follows they would still show the previous card's dates. The loop also resets the kept
    // shares to "none".
    ListDocument::blankFormValues();
    // A blank form shows no cell's life (the refresh then has no card to take it from).
    for (int cell = 1; cell <= 5; ++cell)
        showCellLife(cell, tav::Date(), std::nullopt);
}

void RebreatherServ::refreshExtras()
{
    FormModel& f = *form();
    // An untracked cell loses its date, indicator and end label, but its switch is not hidden
    // here, so tracking can be turned on again. Hiding changes no value.
    for (int cell = 1; cell <= 5; ++cell) {
        const bool tracked = f.state(cellOutlet("cell%1Switch", cell)) != 0;
        for (const char* outlet : {"cell%1_in", "cell%1Progress", "cell%1_outField"})
            f.setHidden(cellOutlet(outlet, cell), !tracked);
    }
    // The count can be edited just while the cells flag is set; turning the flag off disables the
    // control without resetting the number.
    f.setEnabled(QStringLiteral("nbCellsPopUp"), f.state(QStringLiteral("cellsSwitch")) == 1);
    // Every cell, whatever its switch; the preference is read afresh each time.
    if (count() > 0 && currentIndex() != -1) {
        // Read once before the loop, so the five cells are measured against the same life span
        // within a refresh.
        const int months = cellLife::monthsFromDefaults();
        for (int cell = 1; cell <= 5; ++cell)
            updateCellsLifeWithDefault(months, cell);
    }
}

void RebreatherServ::updateCellsLifeWithDefault(int months, int cell)
{
    // With no current card or a number outside 1..5 nothing is changed, and the display stays as
    // it was. The range check also protects the array index used by showCellLife().
    const RecordPtr current = currentRecord();
    if (!current || cell < 1 || cell > 5)
        return;
    // The end follows the stored fitting date; the share used, the date the picker shows now.
    const tav::Date fitted = Rebreather::fittingDate(static_cast<const Rebreather&>(*current), cell);
    const tav::Date end = cellLife::endOfLife(fitted, months);
    // The two dates can differ while the picker holds an edit not yet stored: the label then still
    // gives the end for the stored date, while the share is already computed with the date in the
    // picker.
    showCellLife(cell, end, cellLife::percentUsed(end, form()->date(cellOutlet("cell%1_in", cell)), tav::now()));
}

void RebreatherServ::showCellLife(int cell, const tav::Date& end, std::optional<double> percent)
{
    // The cell must be 1 to 5, as cell 1 uses index 0 and nothing is checked here. The share is
    // kept as computed, before limiting: 130 stays 130 here while the indicator shows 100, and "no
    // share" stays distinct from a real 0 although both show an empty indicator.
    m_cellPercent[cell - 1] = percent;
    FormModel& f = *form();
    // The form gives the hour of the end of life as well, while the synthesis text gives just the
    // day. An absent end empties the label.
    f.setText(cellOutlet("cell%1_outField", cell),
              end.isNull() ? QString() : end.toDateTime().toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    // The indicator shows the share within its range; no share shows it empty.
    f.setLevel(cellOutlet("cell%1Progress", cell), 100, percent ? std::clamp(*percent, 0.0, 100.0) : 0.0, 0);
}

// ---- the list ------------------------------------------------------------------------------

QVariant RebreatherServ::recordCellValue(const tav::Record& record, const QString& column) const
{
    // Changes what the list displays, not the card. A cell count of 0 or an MpO2 value of 0 shows
    // as an empty cell, so a filled cell means a value was entered.
    const QVariant v = record.valueForKey(column);
    if (column == QLatin1String("nbCells"))
        return v.toInt() == 0 ? QVariant(QString()) : v;
    if (column == QLatin1String("mpO2Value"))
        return v.toFloat() == 0.0f ? QVariant(QString()) : v;
    // Flags and times leave here as stored; rebreatherNames() lists their columns in the table
    // settings for their special display.
    return v;
}

QColor RebreatherServ::recordCellTextColor(const tav::Record&, const QString& column) const
{
    // Uses the same list as the table settings, so adding a column to kFlagColumns gives it both
    // the flag display and the green colour.
    return kFlagColumns.contains(column) ? StyledText::green() : StyledText::black();
}

// ---- the synthesis card --------------------------------------------------------------------

StyledText RebreatherServ::buildSynthesisCard() const
{
    StyledText card;
    card.appendGreen(tav::localizedString(QStringLiteral("Inventory"), kTable));
    // The heading's first five characters are not underlined.
    const QString cells = tav::localizedString(QStringLiteral("Cells"), kTable);
    // The heading is cut by character count, not by word: a translation of eight letters has its
    // last three underlined, and one of five letters or fewer has no underlined part.
    card.appendRed(cells.left(5));
    if (cells.size() > 5)
        card.appendRed(cells.mid(5), true);

    // The cells' end of life as the last card has them, whatever its cell flags say.
    const auto* last = count() > 0 ? static_cast<const Rebreather*>(recordAt(count() - 1).get()) : nullptr;
    const int months = cellLife::monthsFromDefaults();
    const QString labels[5] = {
        tav::localizedString(QStringLiteral("Cell 1"), kTable), tav::localizedString(QStringLiteral("Cell 2"), kTable),
        tav::localizedString(QStringLiteral("Cell 3"), kTable), tav::localizedString(QStringLiteral("Cell 4"), kTable),
        tav::localizedString(QStringLiteral("Cell 5"), kTable)};
    // The last card is the last in list order, not the one with the latest date. In an empty log
    // there is none, so the five labels are printed with empty values. Index 0 stands for cell 1,
    // hence the i + 1 below.
    for (int i = 0; i < 5; ++i) {
        card.appendPlain(labels[i]);
        // A card without a fitting date (an older file's) has no end of life: an empty value.
        const tav::Date fitted = last ? Rebreather::fittingDate(*last, i + 1) : tav::Date();
        card.appendBlue(tav::format(QStringLiteral("%@"), dayText(cellLife::endOfLife(fitted, months))));
    }
    card.appendPlain(kSeparator);
    // The cards follow in list order. Each ends with its own separator, so the footer starts after
    // one without needing another.
    for (const RecordPtr& r : records())
        appendRecordToCard(card, *r);
    appendCardFooter(card);
    return card;
}

void RebreatherServ::appendRecordToCard(StyledText& card, const tav::Record& record) const
{
    // The cast is unchecked and relies on rebreatherNames() naming Rebreather as the record class.
    const auto& r = static_cast<const Rebreather&>(record);
    card.appendBlack(tav::localizedString(QStringLiteral("Date"), kTable));
    card.appendBlue(dayText(r.date()));
    card.appendBlack(tav::localizedString(QStringLiteral("Rebreather history"), kTable));
    card.appendBlue(tav::format(QStringLiteral("%@"), r.rebreatherTime()));
    // The card's own label: "Soda time" is the soda-lime calculator's two-number format.
    card.appendBlack(tav::localizedString(QStringLiteral("Soda time label"), kTable));
    card.appendBlue(r.sofnoTime().isNull()
                        ? QString()
                        : r.sofnoTime().toDateTime().toLocalTime().toString(QStringLiteral("HH:mm")));
    card.appendBlack(QStringLiteral(" h"));

    const QString wordFallback = QStringLiteral("\r\rerror ! ");
    // Prints the item's word when its flag is exactly 1 and nothing otherwise, so the text names
    // just the work that was done.
    const auto word = [&](int flag, const QString& text) {
        if (flag == 1)
            card.appendBlue(text);
    };
    word(r.sofnolime(), tav::localizedString(QStringLiteral("Sofnolime"), kTable, wordFallback));
    word(r.disinfection(), tav::localizedString(QStringLiteral("Disinfection"), kTable, wordFallback));
    word(r.battery(), tav::localizedString(QStringLiteral("Battery"), kTable, wordFallback));
    word(r.cells(), tav::localizedString(QStringLiteral("Cells replacement"), kTable, wordFallback));
    // Kept apart from the other flags because a value follows the word: 1.4 gives " : 1.4 bar".
    // With the flag off, a value stored in the card is not printed.
    if (r.mpO2() == 1) {
        card.appendBlue(tav::localizedString(QStringLiteral("MpO2"), kTable, wordFallback));
        card.appendBlue(tav::format(QStringLiteral(" : %@ bar"), tav::shortestFloatText(r.mpO2Value())));
    }
    word(r.injector(), tav::localizedString(QStringLiteral("Injector"), kTable, wordFallback));
    word(r.valve(), tav::localizedString(QStringLiteral("Valve"), kTable, wordFallback));
    word(r.oRing(), tav::localizedString(QStringLiteral("ORing"), kTable, wordFallback));
    word(r.electronicHead(), tav::localizedString(QStringLiteral("Electonic head"), kTable, wordFallback));
    word(r.scrubber(), tav::localizedString(QStringLiteral("Scrubber"), kTable, wordFallback));

    card.appendBlack(tav::localizedString(QStringLiteral("Remarks"), kTable));
    card.appendBlue(r.notes());
    // Closes the card. buildSynthesisCard() counts on this and adds nothing between one card and
    // the next.
    card.appendPlain(kSeparator);
}
