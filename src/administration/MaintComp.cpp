#include "administration/MaintComp.h"

#include "administration/Compresseur.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

namespace {
const QString kTable = QStringLiteral("Compresseur");
const QString kCellFallback = QStringLiteral("N/A");
const QString kWordFallback = QStringLiteral("\r\rerror ! ");

// The list's flag columns, green, showing "Check" for a set flag.
const QStringList& flagColumns()
{
    static const QStringList columns{QStringLiteral("vidange"),  QStringLiteral("cartouche"),
                                     QStringLiteral("charbon"),  QStringLiteral("alumine"),
                                     QStringLiteral("tamis"),    QStringLiteral("depoussierage"),
                                     QStringLiteral("controles")};
    return columns;
}

ListDocument::Names compresseurNames()
{
    ListDocument::Names n;
    n.typeName = MaintComp::documentTypeName;
    n.recordClass = &Compresseur::staticClassInfo();
    n.stringTable = kTable;
    n.pageCount = 3;
    n.actions = {.stem = QStringLiteral("Service"),
                 .click = QStringLiteral("handleMaintenanceClick"),
                 .editWindow = QStringLiteral("editCompWindow"),
                 .closeEditWindow = QStringLiteral("closeEditServiceWindow"),
                 .pagePrefix = QStringLiteral("goCompView_"),
                 .listPrint = QStringLiteral("printServicesList"),
                 .others = {QStringLiteral("updateUI")}};
    n.toolbarPrefix = QStringLiteral("service");
    n.imageSuffix = QStringLiteral("Comp");
    n.texts.oneCard = QStringLiteral("One revision");
    n.texts.cards = QStringLiteral("Revisions");
    n.blankFieldsDeselects = true;
    n.deleteBlanksForm = true;
    return n;
}

// An analysis in a list cell: "-" when not measured, else the number and its unit.
QString analysisCell(float value, int unit)
{
    if (value == -1.0f)
        return QStringLiteral("-");
    const QString number = tav::shortestFloatText(value);
    switch (unit) {
    case 0: return tav::format(QStringLiteral("%@ ml/m\u00b3"), number);
    case 1: return tav::format(QStringLiteral("%@ ppm"), number);
    default: return number; // a unit code the form does not offer
    }
}

QString localText(const tav::Date& d, const QString& pattern)
{
    return d.isNull() ? QString() : d.toDateTime().toLocalTime().toString(pattern);
}
} // namespace

const QString MaintComp::documentTypeName = QStringLiteral("Compresseur");

MaintComp::MaintComp(QObject* parent) : ListDocument(compresseurNames(), parent) {}

float MaintComp::analysisFromText(const QString& text)
{
    if (text == QLatin1String("-") || tav::parseInt(text) < -1)
        return -1.0f;
    return tav::parseFloat(text);
}

QString MaintComp::analysisText(float value)
{
    return value == -1.0f ? QStringLiteral("-") : tav::shortestFloatText(value);
}

QStringList MaintComp::editToolbarAllowed() const
{
    // Unlike the template's, the log's edit toolbar begins with Save.
    return QStringList{QStringLiteral("saveDocument")} + ListDocument::editToolbarAllowed();
}

ListDocument::RecordPtr MaintComp::recordFromForm()
{
    return std::make_shared<Compresseur>();
}

void MaintComp::recordToForm(const tav::Record&) {}

void MaintComp::blankFormValues() {}

void MaintComp::refreshExtras() {}

// ---- the list ------------------------------------------------------------------------------

QVariant MaintComp::recordCellValue(const tav::Record& record, const QString& column) const
{
    const auto& c = static_cast<const Compresseur&>(record);
    if (flagColumns().contains(column))
        return record.valueForKey(column).toInt() == 1
            ? tav::localizedString(QStringLiteral("Check"), QStringLiteral("Main"), kCellFallback)
            : QString();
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
    if (column == QLatin1String("anH2O"))
        return analysisCell(c.anH2O(), 0);
    // The running time lives in the hour and minute of its date.
    if (column == QLatin1String("temps"))
        return localText(c.temps(), QStringLiteral("HH:mm"));
    return ListDocument::recordCellValue(record, column);
}

QColor MaintComp::recordCellTextColor(const tav::Record&, const QString& column) const
{
    return flagColumns().contains(column) ? StyledText::green() : StyledText::black();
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
    enum { Mineral, Synthetic, Replaced, Cleaned, Cartridge, Charcoal, Alumina, Sieve, Dust, Controls, Valves,
           Verification, Recalibration };
    const QString mgUnit = tav::localizedString(QStringLiteral("mg/m3"), kTable, kWordFallback);
    const QString mlUnit = tav::localizedString(QStringLiteral("ml/m3"), kTable, kWordFallback);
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
        card.appendRed(service.right(service.isEmpty() ? 0 : 1));
        value(tav::format(QStringLiteral("%d\r"), i + 1));
        label(tav::localizedString(QStringLiteral("Date"), kTable));
        value(localText(c.date(), QStringLiteral("dd/MM/yyyy")));
        label(tav::localizedString(QStringLiteral("Time"), kTable));
        value(localText(c.temps(), QStringLiteral("HH 'h' mm 'min.'")));
        label(tav::localizedString(QStringLiteral("Sum time"), kTable));
        value(c.cumulTemps());

        // Only the operations done.
        label(tav::localizedString(QStringLiteral("Operations"), kTable));
        if (c.vidange() == 1)
            value(words[c.typeHuile() != 0 ? Mineral : Synthetic]);
        if (c.filtreAir() == 1)
            value(words[c.operationFiltre() != 0 ? Replaced : Cleaned]);
        if (c.cartouche() == 1)
            value(words[Cartridge]);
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
            value(words[Valves]);
            if (c.intSoupape() == 0)
                value(words[Verification]);
            else if (c.intSoupape() == 1)
                value(words[Recalibration]);
        }

        // Only the analyses measured (0 or more).
        label(tav::localizedString(QStringLiteral("Analyzes"), kTable));
        const float analyses[] = {c.anHuile(), c.anCO2(), c.anCO(), c.anH2O()};
        const int units[] = {-1, c.anCO2Unit(), c.anCOUnit(), -1};
        for (int a = 0; a < 4; ++a) {
            if (!(analyses[a] >= 0))
                continue;
            label(analysisLabels[a]);
            value(tav::format(QStringLiteral("%@ "), tav::shortestFloatText(analyses[a])));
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
    appendCardFooter(card);
    return card;
}
