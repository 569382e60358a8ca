/*
 * Describes the consumables list and its edit form to the ListDocument base, then overrides the
 * points where stock is weighed against reserve. The constructor hands over the names first, then
 * the form rows. For a list row, stockOf() and reserveOf() read the record by key and stockLevel()
 * turns the pair into one number. The gauge, the sort order and the cell text of the "progress"
 * column all take that number, so they agree. The two colour rules compare the raw quantities
 * instead.
 */
#include "administration/InvConso.h"

#include "administration/Consommables.h"
#include "platform/documents/Clock.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

#include <cmath>

namespace {
const QString kTable = QStringLiteral("Consommables");

ListDocument::Names consoNames()
{
    ListDocument::Names n;
    n.typeName = InvConso::documentTypeName;
    n.recordClass = &Consommables::staticClassInfo();
    n.stringTable = kTable;
    n.pageCount = 2;
    // These strings spell out slots declared in the header (handleConsommableClick,
    // editPartWindow, goPartView_1 and so on), so a slot and its string must be renamed together.
    n.actions = {.stem = QStringLiteral("Part"),
                 .click = QStringLiteral("handleConsommableClick"),
                 .editWindow = QStringLiteral("editPartWindow"),
                 .closeEditWindow = QStringLiteral("closeEditPartWindow"),
                 .pagePrefix = QStringLiteral("goPartView_"),
                 .listPrint = QStringLiteral("printPartsList"),
                 .others = {QStringLiteral("resetDateToNow"), QStringLiteral("updateUI")}};
    n.toolbarPrefix = QStringLiteral("consommables");
    n.imageSuffix = QStringLiteral("Cons");
    n.blankFieldsDeselects = true;
    return n;
}

// The edit form: one row per control (outlet, kind, card field, conversion, blank value), in
// the order the blank form sets them. A blank form is a consumable without inventory date,
// stock and reserve 0.
std::vector<FormModel::Field> consoForm()
{
    using K = FormModel::Kind;
    using C = FormModel::Conversion;
    using B = FormModel::Blank;
    std::vector<FormModel::Field> f;
    const auto row = [&f](auto&&... a) { f.push_back(FormModel::row(a...)); };
    const B empty = B::text(QString());
    row("referenceField", K::Text, "reference", C::Text, empty);
    row("marqueField", K::Text, "marque", C::Text, empty);
    row("utilisationField", K::Text, "utilisation", C::Text, empty);
    row("stockField", K::Text, "stock", C::FloatText, empty);
    row("reserveField", K::Text, "reserve", C::FloatText, empty);
    row("rangementField", K::Text, "rangement", C::Text, empty);
    // On in a blank form, so refreshExtras() hides the date picker, although the next row still
    // fills it with the current date.
    row("noInventaireSwitch", K::Check, "noInventaire", C::Integer, B::value(1));
    row("dateInventaireField", K::Date, "dateInventaire", C::DateOrNil, B::now());
    row("notesField", K::TextView, "notes", C::Text, empty);
    return f;
}

float stockOf(const tav::Record& r)
{
    return r.valueForKey(QStringLiteral("stock")).toFloat();
}

float reserveOf(const tav::Record& r)
{
    return r.valueForKey(QStringLiteral("reserve")).toFloat();
}
} // namespace

const QString InvConso::documentTypeName = QStringLiteral("Consommables");

InvConso::InvConso(QObject* parent) : ListDocument(consoNames(), parent)
{
    form()->addFields(consoForm());
}

float InvConso::stockLevel(float stock, float reserve)
{
    // Twice the reserve fills the gauge: stock 4 and reserve 2 give 20, stock 3 gives 15 and stock
    // 2 gives 10. With reserve 0 the divisor is 1, so stock 3 gives 30, beyond the gauge's maximum
    // of 20.
    const float level = stock * 10.0f / (reserve == 0.0f ? 1.0f : reserve);
    // Also catches a finite stock so large that multiplying it by 10 overflows single precision.
    return std::isfinite(level) ? level : 0.0f;
}

QColor InvConso::referenceColor(float stock, float reserve)
{
    // Tested before equality: stock 1 with reserve 2 is red, 2 with 2 orange, 3 with 2 black.
    if (reserve > stock)
        return StyledText::red();
    return stock == reserve ? StyledText::orange() : StyledText::black();
}

QColor InvConso::stockColor(float stock, float reserve)
{
    // Equality stays black here; only the reference column marks it in orange.
    return reserve > stock ? StyledText::red() : StyledText::black();
}

void InvConso::resetDateToNow()
{
    form()->userSetValue(QStringLiteral("dateInventaireField"), tav::now());
}

void InvConso::refreshExtras()
{
    // The inventory date and its now button show only for a consumable that has one.
    const bool none = form()->state(QStringLiteral("noInventaireSwitch")) != 0;
    form()->setHidden(QStringLiteral("dateInventaireField"), none);
    form()->setHidden(QStringLiteral("dateNowBtn"), none);
}

// ---- list -------------------------------------------------------------------------------------

std::optional<tav::CellLevel> InvConso::recordCellLevel(const tav::Record& record, const QString& column) const
{
    // Low is bad: critical at or below the reserve (10), warning up to one and a half times it.
    if (column != QLatin1String("progress"))
        return std::nullopt;
    return tav::CellLevel{.minimum = 0,
                          .maximum = 20,
                          .warning = 15,
                          .critical = 10,
                          .value = stockLevel(stockOf(record), reserveOf(record))};
}

QVariant InvConso::sortValue(const tav::Record& record, const QString& key) const
{
    // Sorts on the number, not on the cell's text, where "10.000000" would come before "9.000000".
    if (key == QLatin1String("progress"))
        return stockLevel(stockOf(record), reserveOf(record));
    return ListDocument::sortValue(record, key);
}

QVariant InvConso::recordCellValue(const tav::Record& r, const QString& column) const
{
    if (column == QLatin1String("dateInventaire") && r.valueForKey(QStringLiteral("noInventaire")).toInt() == 1)
        return QString(QLatin1String(""));
    // The text form of the gauge's value, with six decimals: stock 3 and reserve 2 give
    // "15.000000".
    if (column == QLatin1String("progress"))
        return tav::format(QStringLiteral("%f"), stockLevel(stockOf(r), reserveOf(r)));
    return ListDocument::recordCellValue(r, column);
}

QColor InvConso::recordCellTextColor(const tav::Record& r, const QString& column) const
{
    if (column == QLatin1String("reference"))
        return referenceColor(stockOf(r), reserveOf(r));
    if (column == QLatin1String("stock"))
        return stockColor(stockOf(r), reserveOf(r));
    // An invalid QColor: this document sets no colour for the other columns.
    return {};
}

// ---- synthesis card ---------------------------------------------------------------------------

void InvConso::appendRecordToCard(StyledText& card, const tav::Record& record) const
{
    // The cast is unchecked and relies on consoNames() naming Consommables as the record class of
    // this document.
    const auto& c = static_cast<const Consommables&>(record);
    const auto line
        = [&](const char* label, const QString& value) { appendCardLine(card, QLatin1String(label), value); };
    card.appendBlack(QStringLiteral("\r\r--------------------"));
    line("Reference", c.reference());
    line("Trade mark", c.marque());
    line("Use", c.utilisation());
    // The quantity is a float, so it goes through the shortest-text helper rather than a fixed
    // number of decimals.
    line("Quantity", tav::shortestFloatText(c.stock()));
    line("Location", c.rangement());
    line("Remarks", c.notes());
}
