/*
 * Turns a list of dives into the bytes of a text export. The three logbook tables share one path:
 * a dive becomes a list of cells, the cells become a line quoted for the chosen style, and the
 * line is encoded in Mac OS Roman. The profile export instead writes one row per depth sample. A
 * character the encoding cannot hold ends the export with an empty array and a message for the
 * caller. A format is chosen by the position of its name in a list, which also leads to the two
 * XML exports.
 */
#include "exchange/CalendarDate.h"
#include "exchange/Exports.h"
#include "exchange/ExportSupport.h"
#include "logbook/Plongee.h"
#include "platform/text/Format.h"
#include "platform/text/MacRoman.h"
#include "platform/text/Strings.h"

namespace exchange {
namespace {

enum class Style { Semicolon, Comma, Tab };

const QString kCarnet = QStringLiteral("Carnet");

// The word of a condition code: looked up in "Carnet", "N/A" as it is, nothing outside the table.
QString conditionWord(int code, std::initializer_list<const char*> keys)
{
    // The code is the position in the list: for the weather, 0 is "Clear", 7 is "N/A", and 8 or -1
    // leaves the cell empty.
    if (code < 0 || code >= int(keys.size()))
        return QString();
    const char* key = keys.begin()[code];
    if (!key)
        return QString();
    const QString k = QString::fromLatin1(key);
    return k == QLatin1String("N/A") ? k : tav::localizedString(k, kCarnet);
}

QString meteoWord(int code)
{
    return conditionWord(code, {"Clear", "Cloudy", "Foggy", "Rainy", "Hail", "Snowy", "Thundery", "N/A"});
}
QString courantWord(int code)
{
    return conditionWord(code, {"None", "Weak", "Moderate", "Strong", "Very strong", "Violent", "N/A"});
}
QString visibiliteWord(int code)
{
    // "Exceptional" has code 8, after "N/A" at 7. Inserting or reordering words would change the
    // meaning of the codes the dives already hold.
    return conditionWord(code, {"Excellent", "Very good", "Good", "Medium", "Bad", "Very bad", "Execrable", "N/A",
                                "Exceptional"});
}

// A cell as its format can hold it: the CSVs quote a cell holding their separator, a quote or a
// line break and double its quotes; the semicolon variant quotes every cell; the tab variant
// turns tabs and line breaks into spaces. So a value never shifts the columns.
QString cell(const QString& value, Style style)
{
    switch (style) {
    case Style::Tab: {
        QString v = value;
        // Characters are replaced one for one, so a carriage return followed by a line feed
        // becomes two spaces.
        for (QChar& c : v)
            if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                c = QLatin1Char(' ');
        return v;
    }
    case Style::Semicolon:
        // The copy is needed because replace() changes the string it is called on.
        return QLatin1Char('"') + QString(value).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
    case Style::Comma:
        // Borrows the semicolon style only for its quoting; appendLine still puts commas between
        // the cells. The value Reef, "North" becomes "Reef, ""North""", while a plain Reef is
        // written without quotes.
        for (QChar c : value)
            if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                return cell(value, Style::Semicolon);
        return value;
    }
    return value;
}

QChar separator(Style style)
{
    switch (style) {
    case Style::Semicolon: return QLatin1Char(';');
    case Style::Comma: return QLatin1Char(',');
    case Style::Tab: return QLatin1Char('\t');
    }
    return QLatin1Char(',');
}

void appendLine(QString& out, const QStringList& cells, Style style)
{
    for (int i = 0; i < cells.size(); ++i) {
        // The separator goes before every cell but the first, so an empty last cell still has its
        // column and no line ends in an extra one.
        if (i)
            out += separator(style);
        out += cell(cells[i], style);
    }
    out += QLatin1Char('\n');
}

// Seven significant digits hide the noise of widening a float: 12.3f is about 12.3000002 as a
// double and is written "12.3". Trailing zeros go too, so 18.0 gives "18".
QString depthText(float v)
{
    return QString::number(double(v), 'g', 7);
}

// The twenty cells stand in the order of the header in diveTable; a column added, moved or removed
// here needs the same change there.
QStringList diveCells(const Plongee& p)
{
    return {QString::number(p.noPlongee()), dateText(p.date(), QStringLiteral("dd/MM/yyyy")), p.lieu(), p.site(),
            p.pays(), QString::number(p.coeff()), p.surface(), dateText(p.heure(), QStringLiteral("HH:mm")),
            depthText(p.profondeur()), QString::number(p.temps()), QString::number(p.pressionDepart()),
            QString::number(p.pressionFin()), QString::number(p.o2Mix()), QString::number(p.heMix()),
            meteoWord(p.meteo()), courantWord(p.courant()), visibiliteWord(p.visibilite()),
            QString::number(p.tempEau()), QString::number(p.tempAir()), p.partenaires()};
}

// Appends `text` in Mac OS Roman; on a character it cannot hold, says which dive holds it.
bool appendEncoded(QByteArray& out, const QString& text, const Plongee* dive, QString* error)
{
    // The whole text is encoded before anything is appended, so a failure leaves `out` as it was.
    const tav::MacRomanEncoding e = tav::encodeMacRoman(text);
    if (e.ok) {
        out += e.bytes;
        return true;
    }
    if (error) {
        const QString character = QString::fromUcs4(&e.failureCharacter, 1);
        // The code is padded to four hexadecimal digits: the Greek small alpha gives "U+03B1".
        // When no dive was passed, the message carries the number 0.
        const QString code = QStringLiteral("U+%1").arg(uint(e.failureCharacter), 4, 16, QLatin1Char('0')).toUpper();
        *error = tav::format(tav::localizedFormat(QStringLiteral("Export character error"), QStringLiteral("Exchange"), QStringLiteral("%d %@ %@")),
                             dive ? dive->noPlongee() : 0, character, code);
    }
    return false;
}

QByteArray diveTable(const DiveList& dives, Style style, QString* error)
{
    QString header;
    appendLine(header, {"Dive #", "Date", "Location", "Site", "Country", "Tide coeff", "Surface time", "Start time",
                        "Depth", "Dive time", "Pressure in", "Pressure out", "O2 mix", "He mix", "Weather", "Current",
                        "Visibility", "Water temp.", "Air temp.", "Buddies"},
               style);
    QByteArray out;
    if (!appendEncoded(out, header, nullptr, error))
        return QByteArray();
    QString line;
    // Each dive is encoded on its own so that a failure can name the dive. The lines already
    // encoded are then dropped, and the caller gets no partial table.
    for (const Plongee* p : dives) {
        line.clear();
        appendLine(line, diveCells(*p), style);
        if (!appendEncoded(out, line, p, error))
            return QByteArray();
    }
    return out;
}

QString sampleCell(const logbook::Series& s, qsizetype i, qsizetype length, bool decimal)
{
    // A series whose length differs from the depth series cannot be matched to it point by point,
    // so its column stays empty in every row of that dive.
    if (s.size() != length)
        return QString();
    return decimal ? fixedText(s.at(i), 1) : QString::number(s.intAt(i));
}

} // namespace

QByteArray exportCarnetCsvSemicolon(const DiveList& dives, QString* error) { return diveTable(dives, Style::Semicolon, error); }
QByteArray exportCarnetCsvComma(const DiveList& dives, QString* error) { return diveTable(dives, Style::Comma, error); }
QByteArray exportCarnetTxtTab(const DiveList& dives, QString* error) { return diveTable(dives, Style::Tab, error); }

QByteArray exportProfileCSVFormat(const DiveList& dives, QString* error)
{
    QString text = QStringLiteral("Dive #,Point,Depth,ASC,SLOW,SURF,CEIL,GAS,PRESS\n");
    for (const Plongee* p : dives) {
        // The depth series sets the number of rows; a dive without depth samples writes none,
        // whatever its other series hold.
        const logbook::Series depth = p->profilProfondeur();
        const qsizetype n = depth.size();
        const QString number = QString::number(p->noPlongee());
        for (qsizetype i = 0; i < n; ++i) {
            // Points count from 1, so the sample at index 2 is point 3. The cells bypass cell()
            // and its quoting, which suits columns of numbers only.
            text += number + QLatin1Char(',') + QString::number(i + 1) + QLatin1Char(',')
                + fixedText(depth.at(i), 1) + QLatin1Char(',') + sampleCell(p->ASC_Flag(), i, n, false)
                + QLatin1Char(',') + sampleCell(p->SLOW_Flag(), i, n, false) + QLatin1Char(',')
                + sampleCell(p->SURF_Flag(), i, n, false) + QLatin1Char(',') + sampleCell(p->CEIL_Flag(), i, n, false)
                + QLatin1Char(',') + sampleCell(p->GAZ_Flag(), i, n, false) + QLatin1Char(',')
                + sampleCell(p->PRESS_Data(), i, n, true) + QLatin1Char('\n');
        }
    }
    QByteArray out;
    if (!appendEncoded(out, text, nullptr, error))
        return QByteArray();
    return out;
}

// The order is tied to the writers table in exportOfType, and the names are compared exactly, so a
// changed name is no longer found under its old text.
QStringList exportTypeNames()
{
    return {QStringLiteral("Export Carnet CSV (Point-virgule)"), QStringLiteral("Export Carnet CSV (Virgule)"),
            QStringLiteral("Export Carnet TXT (Tabulation)"), QStringLiteral("Export Profils CSV (Virgule)"),
            QStringLiteral("Export UDCF (Universal Dive Computer Format)"),
            QStringLiteral("Export UDDF (Universal Dive Data Format)")};
}

// An unknown name gives nullopt, while a writer that fails gives an empty array and sets `error`;
// callers can tell the two apart.
std::optional<QByteArray> exportOfType(const QString& typeName, const DiveList& dives, QString* error)
{
    using Writer = QByteArray (*)(const DiveList&, QString*);
    // Entry i writes the format named at position i of exportTypeNames, so both lists must grow
    // together.
    static const Writer writers[] = {exportCarnetCsvSemicolon, exportCarnetCsvComma, exportCarnetTxtTab,
                                     exportProfileCSVFormat, exportUDCFFormat, exportUDDFFormat};
    const qsizetype i = exportTypeNames().indexOf(typeName);
    if (i < 0)
        return std::nullopt;
    return writers[i](dives, error);
}

} // namespace exchange
