#include "directories/AdressesStruct.h"

#include "directories/Structures.h"
#include "platform/documents/Clock.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"

namespace {
const QString kTable = QStringLiteral("Structures");
const QString kDays[7][2] = {
    {QStringLiteral("Lundi"), QStringLiteral("Monday")},
    {QStringLiteral("Mardi"), QStringLiteral("Tuesday")},
    {QStringLiteral("Mercredi"), QStringLiteral("Wednesday")},
    {QStringLiteral("Jeudi"), QStringLiteral("Thursday")},
    {QStringLiteral("Vendredi"), QStringLiteral("Friday")},
    {QStringLiteral("Samedi"), QStringLiteral("Saturday")},
    {QStringLiteral("Dimanche"), QStringLiteral("Sunday")},
};

ListDocument::Names structuresNames()
{
    ListDocument::Names n;
    n.typeName = AdressesStruct::documentTypeName;
    n.typeCheck = ListDocument::Names::TypeCheck::None;
    n.recordClass = &Structures::staticClassInfo();
    n.stringTable = kTable;
    n.pageCount = 4;
    n.actions = {.stem = QStringLiteral("Structure"), .browseStem = QStringLiteral("Struct"),
                 .click = QStringLiteral("handleStructureClick"), .editWindow = QStringLiteral("editStructWindow"),
                 .closeEditWindow = QStringLiteral("closeEditStructWindow"),
                 .pagePrefix = QStringLiteral("goStructView_"), .listPrint = QStringLiteral("printStructuresList"),
                 .others = {QStringLiteral("resetDateToNow"), QStringLiteral("updateUI")}};
    n.toolbarPrefix = QStringLiteral("struct");
    n.imageSuffix = QStringLiteral("St");
    n.blankFieldsDeselects = true;
    n.addEndsWithRowSelector = false;
    return n;
}

FormBindings structuresBindings()
{
    using C = FormBinding::Conversion;
    const QString empty = QString(QLatin1String(""));
    FormBindings b;
    const auto text = [&](const QString& key) { b.push_back({key + QStringLiteral("Field"), key, C::Text, empty}); };
    const auto price = [&](const QString& key) { b.push_back({key + QStringLiteral("Field"), key, C::FloatText, empty}); };
    text(QStringLiteral("nom"));
    b.push_back({QStringLiteral("typePopUp"), QStringLiteral("type"), C::PopUpIndex, 1});
    for (const char* k : {"affiliation", "gerant", "adresse"})
        text(QLatin1String(k));
    b.push_back({QStringLiteral("codePostalField"), QStringLiteral("codePostal"), C::IntegerText, empty});
    for (const char* k : {"ville", "pays", "telephone", "portable", "fax", "email", "url"})
        text(QLatin1String(k));
    b.push_back({QStringLiteral("cotationSlider"), QStringLiteral("cotation"), C::Integer, 0});
    b.push_back({QStringLiteral("miseAJourField"), QStringLiteral("miseAJour"), C::Date, {}});
    for (int i = 1; i <= 5; ++i)
        text(QStringLiteral("plongee_%1").arg(i));
    price(QStringLiteral("bapteme"));
    for (int i = 1; i <= 5; ++i)
        price(QStringLiteral("prix_%1").arg(i));
    for (int i = 1; i <= 6; ++i)
        text(QStringLiteral("formation_%1").arg(i));
    for (int i = 1; i <= 6; ++i)
        price(QStringLiteral("prixForm_%1").arg(i));
    for (const auto& day : kDays)
        for (int i = 1; i <= 4; ++i) {
            const QString key = QStringLiteral("horaire%1_%2").arg(day[0]).arg(i);
            b.push_back({key + QStringLiteral("Field"), key, C::Text, QStringLiteral("-")});
        }
    b.push_back({QStringLiteral("nbPlongeesField"), QStringLiteral("nbPlongees"), C::IntegerText, QStringLiteral("0")});
    b.push_back({QStringLiteral("remarquesField"), QStringLiteral("remarques"), C::Text, empty});
    return b;
}
} // namespace

const QString AdressesStruct::documentTypeName = QStringLiteral("Structures");

AdressesStruct::AdressesStruct(QObject* parent)
    : ListDocument(structuresNames(), parent), m_bindings(structuresBindings())
{
    // Tags equal indexes: 0 associative, 1 commercial, 2 not applicable.
    form()->addPopUp(QStringLiteral("typePopUp"),
                     {tav::localizedString(QStringLiteral("Associative"), kTable),
                      tav::localizedString(QStringLiteral("Commercial"), kTable),
                      tav::localizedString(QStringLiteral("Not applicable"), kTable)},
                     {0, 1, 2});
    form()->addInteger(QStringLiteral("cotationSlider"), 0, 5);
    form()->addTextView(QStringLiteral("remarquesField"));
    formbinding::declare(*form(), m_bindings);
    form()->addText(QStringLiteral("cotationSliderInfoField"));
}

ListDocument::RecordPtr AdressesStruct::recordFromForm()
{
    auto card = std::make_shared<Structures>();
    formbinding::fromForm(*form(), m_bindings, *card);
    return card;
}

void AdressesStruct::recordToForm(const tav::Record& record)
{
    formbinding::toForm(*form(), m_bindings, record);
}

void AdressesStruct::blankFormValues()
{
    formbinding::blank(*form(), m_bindings);
}

void AdressesStruct::resetDateToNow()
{
    form()->userSetValue(QStringLiteral("miseAJourField"), tav::now());
}

QString AdressesStruct::ratingWord(int cotation)
{
    static const char* const words[] = {"Very bad", "Bad", "Medium", "Good"};
    if (cotation == 0)
        return QStringLiteral("N/A");
    const QString key = (cotation >= 1 && cotation <= 4) ? QLatin1String(words[cotation - 1]) : QStringLiteral("Very good");
    return tav::localizedString(key, QStringLiteral("Budget"), QStringLiteral("\r\rerror ! "));
}

QString AdressesStruct::cotationCellWord(int cotation)
{
    if (cotation < 0 || cotation > 5)
        return {};
    return tav::localizedString(QStringLiteral("Cotation %1").arg(cotation), QStringLiteral("Main"));
}

void AdressesStruct::refreshExtras()
{
    form()->setValue(QStringLiteral("cotationSliderInfoField"), ratingWord(form()->integer(QStringLiteral("cotationSlider"))));
}

QVariant AdressesStruct::recordCellValue(const tav::Record& record, const QString& column) const
{
    if (column == QLatin1String("cotation"))
        return cotationCellWord(record.valueForKey(column).toInt());
    return ListDocument::recordCellValue(record, column);
}

QColor AdressesStruct::recordCellTextColor(const tav::Record& record, const QString& column) const
{
    if (column != QLatin1String("cotation"))
        return {};
    return record.valueForKey(column).toInt() != 0 ? StyledText::brown() : StyledText::black();
}

QStringList AdressesStruct::editToolbarDefault() const
{
    // Save shows at first on the edit toolbar, though the palette does not offer it.
    return QStringList{QStringLiteral("saveDocument")} + editToolbarAllowed();
}

void AdressesStruct::appendRecordToCard(StyledText& card, const tav::Record& r) const
{
    const auto label = [&](const char* key) { card.appendBlack(tav::localizedString(QLatin1String(key), kTable)); };
    const auto text = [&](const char* key) { return r.valueForKey(QLatin1String(key)).toString(); };
    const auto line = [&](const char* labelKey, const char* key) {
        label(labelKey);
        card.appendBlue(text(key));
    };
    const auto price = [](float v) { return tav::format(QStringLiteral("%.2f \u20ac\r"), v); };

    line("Name", "nom");
    label("Type");
    switch (r.valueForKey(QStringLiteral("type")).toInt()) {
    case 0: card.appendBlue(QStringLiteral("Associative")); break;
    case 1: card.appendBlue(QStringLiteral("Commerciale")); break;
    case 2: card.appendBlue(QStringLiteral("N/A")); break;
    default: break;
    }
    line("Affiliation", "affiliation");
    line("Gerant", "gerant");
    line("Address", "adresse");
    card.appendPlain(QStringLiteral(" "));
    card.appendBlue(QString::number(r.valueForKey(QStringLiteral("codePostal")).toInt()));
    card.appendPlain(QStringLiteral(" "));
    card.appendBlue(text("ville"));
    card.appendPlain(QStringLiteral(" "));
    card.appendBlue(text("pays"));
    line("Phone", "telephone");
    line("Mobile", "portable");
    line("Fax", "fax");
    line("E-mail", "email");
    line("URL", "url");
    label("Cotation");
    card.appendBlue(QString::number(r.valueForKey(QStringLiteral("cotation")).toInt()));
    label("Update");
    card.appendBlue(r.valueForKey(QStringLiteral("miseAJour")).toDateTime().toLocalTime().toString(QStringLiteral("dd/MM/yyyy")));
    label("Prices");
    card.appendBlue(QStringLiteral("Bapteme : ") + price(r.valueForKey(QStringLiteral("bapteme")).toFloat()));
    for (int i = 1; i <= 5; ++i) {
        const QString name = r.valueForKey(QStringLiteral("plongee_%1").arg(i)).toString();
        if (!name.isEmpty())
            card.appendBlue(name + QStringLiteral(" : ") + price(r.valueForKey(QStringLiteral("prix_%1").arg(i)).toFloat()));
    }
    for (int i = 1; i <= 6; ++i) {
        const QString name = r.valueForKey(QStringLiteral("formation_%1").arg(i)).toString();
        if (!name.isEmpty())
            card.appendBlue(name + QStringLiteral(" : ") + price(r.valueForKey(QStringLiteral("prixForm_%1").arg(i)).toFloat()));
    }
    label("Schedules");
    static const char* const seps[] = {" - ", " / ", " - "};
    for (const auto& day : kDays) {
        card.appendBlack(tav::localizedString(day[1], kTable));
        for (int i = 1; i <= 4; ++i) {
            if (i > 1)
                card.appendBlack(QLatin1String(seps[i - 2]));
            card.appendBlue(r.valueForKey(QStringLiteral("horaire%1_%2").arg(day[0]).arg(i)).toString());
        }
    }
    label("NBDives");
    card.appendBlue(QString::number(r.valueForKey(QStringLiteral("nbPlongees")).toInt()));
    line("Remarks", "remarques");
    card.appendPlain(QStringLiteral("\r------------------------------\r"));
}
