#include "administration/RebreatherServ.h"

#include "administration/CellLife.h"
#include "administration/Rebreather.h"
#include "platform/documents/Clock.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

namespace {
const QString kTable = QStringLiteral("Rebreather");
const QString kSeparator = QStringLiteral("\r----------------------------------------\r");

// The list's flag columns, green, showing "Check" for a set flag.
const QStringList& flagColumns()
{
    static const QStringList columns{QStringLiteral("sofnolime"), QStringLiteral("disinfection"),
                                     QStringLiteral("battery"),   QStringLiteral("injector"),
                                     QStringLiteral("valve"),     QStringLiteral("oRing"),
                                     QStringLiteral("electronicHead"), QStringLiteral("scrubber")};
    return columns;
}

QString dayText(const tav::Date& d)
{
    return d.isNull() ? QString() : d.toDateTime().toLocalTime().toString(QStringLiteral("dd/MM/yyyy"));
}

ListDocument::Names rebreatherNames()
{
    ListDocument::Names n;
    n.typeName = RebreatherServ::documentTypeName;
    n.typeCheck = ListDocument::Names::TypeCheck::Localized;
    n.recordClass = &Rebreather::staticClassInfo();
    n.stringTable = kTable;
    n.pageCount = 3;
    n.actions = {.stem = QStringLiteral("RebreatherService"),
                 .click = QStringLiteral("handleRebreatherClick"),
                 .editWindow = QStringLiteral("editRebreatherWindow"),
                 .closeEditWindow = QStringLiteral("closeEditRebreatherWindow"),
                 .pagePrefix = QStringLiteral("goRebreatherView_"),
                 .listPrint = QStringLiteral("printRebreatherServicesList"),
                 .others = {QStringLiteral("resetDateToNow"), QStringLiteral("updateUI")}};
    n.toolbarPrefix = QStringLiteral("rebreather");
    n.texts.oneCard = QStringLiteral("One intervention");
    n.texts.cards = QStringLiteral("Interventions");
    n.blankFieldsDeselects = true;
    n.deleteBlanksForm = true;
    return n;
}
} // namespace

const QString RebreatherServ::documentTypeName = QStringLiteral("Rebreather");

RebreatherServ::RebreatherServ(QObject* parent) : ListDocument(rebreatherNames(), parent) {}

ListDocument::RecordPtr RebreatherServ::recordFromForm()
{
    return std::make_shared<Rebreather>();
}

void RebreatherServ::recordToForm(const tav::Record&) {}

void RebreatherServ::blankFormValues() {}

void RebreatherServ::resetDateToNow() {}

void RebreatherServ::refreshExtras() {}

void RebreatherServ::updateCellsLifeWithDefault(int, int) {}

// ---- the list ------------------------------------------------------------------------------

QVariant RebreatherServ::recordCellValue(const tav::Record& record, const QString& column) const
{
    const QVariant v = record.valueForKey(column);
    if (flagColumns().contains(column))
        return v.toInt() == 1 ? tav::localizedString(QStringLiteral("Check"), QStringLiteral("Main"), QStringLiteral("N/A"))
                              : QString();
    if (column == QLatin1String("nbCells"))
        return v.toInt() == 0 ? QVariant(QString()) : v;
    if (column == QLatin1String("mpO2Value"))
        return v.toFloat() == 0.0f ? QVariant(QString()) : v;
    // Only the time of day of the soda-lime time means something.
    if (column == QLatin1String("sofnoTime"))
        return v.toDateTime().isValid() ? v.toDateTime().toLocalTime().toString(QStringLiteral("HH:mm")) : QString();
    return v;
}

QColor RebreatherServ::recordCellTextColor(const tav::Record&, const QString& column) const
{
    return flagColumns().contains(column) ? StyledText::green() : StyledText::black();
}

// ---- the synthesis card --------------------------------------------------------------------

StyledText RebreatherServ::buildSynthesisCard() const
{
    StyledText card;
    card.appendGreen(tav::localizedString(QStringLiteral("Inventory"), kTable));
    // The heading's first five characters are not underlined.
    const QString cells = tav::localizedString(QStringLiteral("Cells"), kTable);
    card.appendRed(cells.left(5));
    if (cells.size() > 5)
        card.appendRed(cells.mid(5), true);

    // The cells' end of life as the last card has them, whatever its cell flags say.
    const auto* last = count() > 0 ? static_cast<const Rebreather*>(recordAt(count() - 1).get()) : nullptr;
    const int months = cellLife::monthsFromDefaults();
    const tav::Date fitted[5] = {last ? last->cell1_in() : tav::Date(), last ? last->cell2_in() : tav::Date(),
                                 last ? last->cell3_in() : tav::Date(), last ? last->cell4_in() : tav::Date(),
                                 last ? last->cell5_in() : tav::Date()};
    const QString labels[5] = {tav::localizedString(QStringLiteral("Cell 1"), kTable), tav::localizedString(QStringLiteral("Cell 2"), kTable),
                               tav::localizedString(QStringLiteral("Cell 3"), kTable), tav::localizedString(QStringLiteral("Cell 4"), kTable),
                               tav::localizedString(QStringLiteral("Cell 5"), kTable)};
    for (int i = 0; i < 5; ++i) {
        card.appendPlain(labels[i]);
        // A card without a fitting date (an older file's) has no end of life: an empty value.
        card.appendBlue(tav::format(QStringLiteral("%@"), dayText(cellLife::endOfLife(fitted[i], months))));
    }
    card.appendPlain(kSeparator);
    for (const RecordPtr& r : records())
        appendRecordToCard(card, *r);
    appendCardFooter(card);
    return card;
}

void RebreatherServ::appendRecordToCard(StyledText& card, const tav::Record& record) const
{
    const auto& r = static_cast<const Rebreather&>(record);
    card.appendBlack(tav::localizedString(QStringLiteral("Date"), kTable));
    card.appendBlue(dayText(r.date()));
    card.appendBlack(tav::localizedString(QStringLiteral("Rebreather history"), kTable));
    card.appendBlue(tav::format(QStringLiteral("%@"), r.rebreatherTime()));
    // The card's own label: "Soda time" is the soda-lime calculator's two-number format.
    card.appendBlack(tav::localizedString(QStringLiteral("Soda time label"), kTable));
    card.appendBlue(r.sofnoTime().isNull() ? QString()
                                           : r.sofnoTime().toDateTime().toLocalTime().toString(QStringLiteral("HH:mm")));
    card.appendBlack(QStringLiteral(" h"));

    const QString wordFallback = QStringLiteral("\r\rerror ! ");
    const auto word = [&](int flag, const QString& text) {
        if (flag == 1)
            card.appendBlue(text);
    };
    word(r.sofnolime(), tav::localizedString(QStringLiteral("Sofnolime"), kTable, wordFallback));
    word(r.disinfection(), tav::localizedString(QStringLiteral("Disinfection"), kTable, wordFallback));
    word(r.battery(), tav::localizedString(QStringLiteral("Battery"), kTable, wordFallback));
    word(r.cells(), tav::localizedString(QStringLiteral("Cells replacement"), kTable, wordFallback));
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
    card.appendPlain(kSeparator);
}
