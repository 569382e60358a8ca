#include "directories/RepEpaves.h"

#include "directories/AdressesStruct.h"
#include "directories/Epaves.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

#include <type_traits>

namespace {
const QString kTable = QStringLiteral("Epaves");
const QString kSeparator = QStringLiteral("\r--------------------\r");
const QString kNotGiven = QStringLiteral("N/A");

ListDocument::Names epavesNames()
{
    ListDocument::Names n;
    n.typeName = RepEpaves::documentTypeName;
    n.typeCheck = ListDocument::Names::TypeCheck::Literal;
    n.recordClass = &Epaves::staticClassInfo();
    n.stringTable = kTable;
    n.pageCount = 5;
    n.actions = {.stem = QStringLiteral("Wreck"),
                 .click = QStringLiteral("handleEpavesClick"),
                 .editWindow = QStringLiteral("editWreckWindow"),
                 .closeEditWindow = QStringLiteral("closeEditWreckWindow"),
                 .pagePrefix = QStringLiteral("goWreckView_"),
                 .synthesis = QStringLiteral("repertoireEpavesWindow"),
                 .listPrint = QStringLiteral("printWrecksList"),
                 .others = {QStringLiteral("updateUI")}};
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
} // namespace

const QString RepEpaves::documentTypeName = QStringLiteral("Epaves");

RepEpaves::RepEpaves(QObject* parent) : ListDocument(epavesNames(), parent) {}

QString RepEpaves::propulsionWord(int code)
{
    return codeWord(code, {"", "TableView essence", "TableView diesel", "TableView kerosene", "TableView nucleaire",
                           "TableView rames", "TableView vapeur", "TableView voile", "TableView remorque",
                           "TableView diesel elec"});
}

float RepEpaves::depthFromText(const QString& text)
{
    if (text == QLatin1String("-"))
        return -1.f;
    const double v = tav::parseDouble(text);
    return v < 0 ? -1.f : float(v);
}

QString RepEpaves::depthText(float depth)
{
    return tav::saturatingInt(depth) == -1 ? QStringLiteral("-") : tav::shortestFloatText(depth);
}

// ---- the form (its table comes with the form model) -------------------------------------------

ListDocument::RecordPtr RepEpaves::recordFromForm()
{
    return std::make_shared<Epaves>();
}

void RepEpaves::recordToForm(const tav::Record&) {}

void RepEpaves::blankFormValues() {}

// ---- the list ----------------------------------------------------------------------------------

QVariant RepEpaves::recordCellValue(const tav::Record& r, const QString& column) const
{
    const QVariant v = r.valueForKey(column);
    if (column == QLatin1String("propulsion"))
        return propulsionWord(v.toInt());
    if (column == QLatin1String("longueur"))
        return integerPart(v) > 0 ? tav::format(QStringLiteral("%.1f m"), v.toFloat()) : QStringLiteral("-");
    if (column == QLatin1String("pointHaut") || column == QLatin1String("pointBas")) {
        // A shallowest point of 0 is a depth (0 m); a deepest point of 0 is shown bare.
        const int i = integerPart(v);
        const int lowest = column == QLatin1String("pointHaut") ? 0 : 1;
        if (i == -1)
            return QStringLiteral("-");
        return i >= lowest ? tav::format(QStringLiteral("%@ m"), numberText(v)) : numberText(v);
    }
    if (column == QLatin1String("interet") || column == QLatin1String("technicite"))
        return AdressesStruct::cotationCellWord(v.toInt());
    return ListDocument::recordCellValue(r, column);
}

QColor RepEpaves::recordCellTextColor(const tav::Record& r, const QString& column) const
{
    if (column == QLatin1String("nom"))
        return r.valueForKey(QStringLiteral("aVisiter")).toInt() == 1 ? StyledText::red() : StyledText::black();
    // The interest column is brown for a rated wreck, by its own rating.
    if (column == QLatin1String("interet"))
        return r.valueForKey(column).toInt() != 0 ? StyledText::brown() : StyledText::black();
    if (column == QLatin1String("technicite")) {
        switch (r.valueForKey(column).toInt()) {
        case 1: return StyledText::green();
        case 2: return StyledText::blue();
        case 3: return StyledText::red();
        case 4: return StyledText::purple();
        default: return StyledText::black();
        }
    }
    return {};
}

// ---- the synthesis card ------------------------------------------------------------------------

StyledText RepEpaves::buildSynthesisCard() const
{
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
    const auto line = [&](const char* labelKey, const QString& text) {
        label(labelKey);
        card.appendBlue(text);
    };
    const auto number = [&](const char* labelKey, auto value) {
        if constexpr (std::is_same_v<decltype(value), float>)
            line(labelKey, tav::shortestFloatText(value));
        else
            line(labelKey, QString::number(value));
    };
    const auto date = [&](const char* labelKey, const tav::Date& d) { line(labelKey, dayText(d.toDateTime())); };
    const auto ease = [](int c) { return codeWord(c, {"", "Easy", "Medium", "Difficult"}); };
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
    label("Depth unit");
    line("Bottom type", w.natureFond());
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
    const int datum = w.gpsSystem() >= 0 && w.gpsSystem() <= 2 ? w.gpsSystem() : 0;
    card.appendBlue(QLatin1String(datums[datum]));
    card.appendBlack(QStringLiteral(")"));
    line("Access", ease(w.acces()));
    line("Localisation", ease(w.localisation()));
    label("Interest");
    card.append(rating(w.interet()), StyledText::brown());
    label("Difficulty");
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
    card.appendPlain(kSeparator);
}
