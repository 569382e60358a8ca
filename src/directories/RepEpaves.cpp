#include "directories/RepEpaves.h"

#include "directories/AdressesStruct.h"
#include "directories/Epaves.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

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

void RepEpaves::appendRecordToCard(StyledText& card, const tav::Record& r) const
{
    const auto value = [&](const char* key) { return r.valueForKey(QLatin1String(key)); };
    const auto code = [&](const char* key) { return value(key).toInt(); };
    const auto label = [&](const char* key) { card.appendBlack(word(QLatin1String(key))); };
    const auto heading = [&](const char* key) { card.appendRed(word(QLatin1String(key)), true); };
    const auto line = [&](const char* labelKey, const QString& text) {
        label(labelKey);
        card.appendBlue(text);
    };
    const auto text = [&](const char* labelKey, const char* key) { line(labelKey, value(key).toString()); };
    const auto number = [&](const char* labelKey, const char* key) { line(labelKey, numberText(value(key))); };
    const auto date = [&](const char* labelKey, const char* key) { line(labelKey, dayText(value(key).toDateTime())); };
    const auto ease = [&](int c) { return codeWord(c, {"", "Easy", "Medium", "Difficult"}); };
    const auto rating = [](int c) {
        return c >= 1 && c <= 5 ? tav::localizedString(QStringLiteral("Cotation %1").arg(c), QStringLiteral("Main"))
                                : kNotGiven;
    };

    text("Wreck name", "nom");
    heading("Characteristics");
    text("Wreck type", "type");
    text("Wreck registration", "immatriculation");
    number("Wreck length", "longueur");
    number("Wreck wide", "largeur");
    number("Wreck tonnage", "jauge");
    line("Wreck material", codeWord(code("materiau"), {"", "Wood", "Iron", "Polyester", "Concrete"}));
    line("Wreck propulsion", propulsionWord(code("propulsion")));
    text("Wreck type machine", "typeMachine");
    text("Wreck power", "puissance");
    number("High depth", "pointHaut");
    number("Low depth", "pointBas");
    label("Depth unit");
    text("Bottom type", "natureFond");
    if (code("orientationSwitch") == 1) {
        number("Orientation", "orientation");
        label("Degree");
    }
    line("Inclination", codeWord(code("inclinaison"), {"", "None", "Port", "Starboard"}));
    heading("Historic");
    text("Wreck previous names", "nomsPrecedents");
    text("Nationality", "nationalite");
    text("Armateur", "armateur");
    text("Build date", "dateConstruction");
    text("Build location", "lieuConstruction");
    text("Harbours", "ports");
    text("Captain", "capitaine");
    text("Crew", "equipage");
    text("Cargo", "chargement");
    text("From port", "provenance");
    text("To port", "destination");
    text("Ship wreck date", "dateNaufrage");
    text("Ship wreck cause", "causeNaufrage");
    date("Updated on", "miseAJour");
    heading("Localisation title");
    text("Location", "lieu");
    text("Site", "site");
    text("Country", "pays");
    text("GPS", "gps");
    card.appendBlack(QStringLiteral(" ("));
    static const char* const datums[] = {"N/A", "WGS84", "ED50"};
    const int datum = code("gpsSystem");
    card.appendBlue(QLatin1String(datum >= 0 && datum <= 2 ? datums[datum] : datums[0]));
    card.appendBlack(QStringLiteral(")"));
    line("Access", ease(code("acces")));
    line("Localisation", ease(code("localisation")));
    label("Interest");
    card.append(rating(code("interet")), StyledText::brown());
    label("Difficulty");
    const int difficulty = code("technicite");
    if (difficulty >= 0 && difficulty <= 5) {
        static const QColor colours[] = {StyledText::black(), StyledText::green(), StyledText::blue(),
                                         StyledText::red(),   StyledText::purple(), StyledText::black()};
        card.append(rating(difficulty), colours[difficulty]);
    }
    heading("Land marks");
    text("Land mark 1", "relevement1");
    text("Land mark 2", "relevement2");
    text("Land mark 3", "relevement3");
    date("First visit date", "dateVisite");
    heading("Remarks");
    card.appendBlue(value("notes").toString());
    card.appendPlain(kSeparator);
}
