#include "administration/PreviBudget.h"

#include "ComboBoxes/PickLists.h"
#include "administration/Budget.h"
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

bool isRatingColumn(const QString& column)
{
    return column == QLatin1String("qualitePrix") || column == QLatin1String("delai");
}

// The card's rating words: 0 "N/A" (no lookup), 1..5 the words, any other code none.
QString valueForMoneyCardWord(int code)
{
    const QString fallback = QStringLiteral("\r\rerror ! ");
    switch (code) {
    case 0: return QStringLiteral("N/A");
    case 1: return tav::localizedString(QStringLiteral("Very bad"), kTable, fallback);
    case 2: return tav::localizedString(QStringLiteral("Bad"), kTable, fallback);
    case 3: return tav::localizedString(QStringLiteral("Medium"), kTable, fallback);
    case 4: return tav::localizedString(QStringLiteral("Good"), kTable, fallback);
    case 5: return tav::localizedString(QStringLiteral("Very good"), kTable, fallback);
    default: return {};
    }
}

QString timelinessCardWord(int code)
{
    const QString fallback = QStringLiteral("\r\rerror ! ");
    switch (code) {
    case 0: return QStringLiteral("N/A");
    case 1: return tav::localizedString(QStringLiteral("Very inefficient"), kTable, fallback);
    case 2: return tav::localizedString(QStringLiteral("Inefficient"), kTable, fallback);
    case 3: return tav::localizedString(QStringLiteral("Medium"), kTable, fallback);
    case 4: return tav::localizedString(QStringLiteral("Satisfying"), kTable, fallback);
    case 5: return tav::localizedString(QStringLiteral("Very satisfying"), kTable, fallback);
    default: return {};
    }
}

// A price on the card: its integer part, truncated toward zero (saturating).
QString wholePart(const char* format, float price)
{
    return tav::format(QString::fromLatin1(format), tav::saturatingInt(price));
}
} // namespace

const QString PreviBudget::documentTypeName = QStringLiteral("Budget");

PreviBudget::PreviBudget(QObject* parent) : ListDocument(budgetNames(), parent) {}

bool PreviBudget::readFromData(const QByteArray& data, const QString& typeName, QString* error)
{
    if (ListDocument::readFromData(data, typeName, error))
        return true;
    // A file of this type that holds no list of budget cards.
    if (acceptsTypeName(typeName))
        qWarning("Format non reconnu");
    return false;
}

QStringList PreviBudget::comboItems(const QString& outlet) const
{
    return outlet == kServices ? pickList(PickListId::Prestations).entries() : QStringList();
}

ListDocument::RecordPtr PreviBudget::recordFromForm()
{
    return std::make_shared<Budget>();
}

void PreviBudget::recordToForm(const tav::Record&) {}

void PreviBudget::blankFormValues() {}

void PreviBudget::refreshExtras() {}

void PreviBudget::resetDateToNow() {}

void PreviBudget::endEditingPrestation()
{
    PickList& list = pickList(PickListId::Prestations);
    QStringList entries = list.entries();
    endEditingComboRule(form()->text(kServices), entries, list.key());
    list.setEntries(entries);
    emit comboItemsChanged(kServices);
    storeFormIfEdited();
}

// ---- the list ------------------------------------------------------------------------------

QVariant PreviBudget::recordCellValue(const tav::Record& record, const QString& column) const
{
    if (isRatingColumn(column)) {
        // A code outside 0..5 shows as its number.
        const int code = record.valueForKey(column).toInt();
        switch (code) {
        case 0: return tav::localizedString(QStringLiteral("Cotation 0"), QStringLiteral("Main"));
        case 1: return tav::localizedString(QStringLiteral("Cotation 1"), QStringLiteral("Main"));
        case 2: return tav::localizedString(QStringLiteral("Cotation 2"), QStringLiteral("Main"));
        case 3: return tav::localizedString(QStringLiteral("Cotation 3"), QStringLiteral("Main"));
        case 4: return tav::localizedString(QStringLiteral("Cotation 4"), QStringLiteral("Main"));
        case 5: return tav::localizedString(QStringLiteral("Cotation 5"), QStringLiteral("Main"));
        default: return code;
        }
    }
    return ListDocument::recordCellValue(record, column);
}

QColor PreviBudget::recordCellTextColor(const tav::Record& record, const QString& column) const
{
    // A rated offer's rating shows brown, over a planned expense's red row.
    if (isRatingColumn(column))
        return record.valueForKey(column).toInt() != 0 ? StyledText::brown() : StyledText::black();
    return static_cast<const Budget&>(record).prevDepense() == 1 ? StyledText::red() : StyledText::black();
}

// ---- the synthesis card --------------------------------------------------------------------

void PreviBudget::appendRecordToCard(StyledText& card, const tav::Record& record) const
{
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
    value(valueForMoneyCardWord(b.qualitePrix()));
    label(tav::localizedString(QStringLiteral("Delay"), kTable));
    value(timelinessCardWord(b.delai()));
    label(tav::localizedString(QStringLiteral("Remarks"), kTable));
    value(b.notes());
}
