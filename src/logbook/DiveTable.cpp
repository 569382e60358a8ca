/*
 * Supplies the dive table: which columns exist, what each cell says, which picture and colours it
 * gets, how an edit is stored, and which dives a search finds. Cell functions receive the Plongee
 * key ("tempEau"), while the showing and hiding of columns works with identifiers ("column temp
 * eau"). DiveTablePrefs::read() takes the preferences once, and cellValue() and cellLook() then
 * work from that copy. Both run through numbered rules whose order matters: the first answer wins
 * for the text, the last one written wins for the look.
 */
#include "logbook/DiveTable.h"

#include "application/Defaults.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

#include <QDateTime>

namespace logbook {

namespace {
const QString kCarnet = QStringLiteral("Carnet");
QString S(const char* s) { return QString::fromLatin1(s); }
// Exact and case-sensitive, and compares without building a temporary QString; cellValue() and
// cellLook() run many of these tests for one cell.
bool is(const QString& column, const char* id) { return column == QLatin1String(id); }
} // namespace

// ---- columns ---------------------------------------------------------------------------------

const QList<DiveColumn>& diveColumns()
{
    // Identifiers are matched exactly, so the underscore in "column_epave" counts. The second
    // string is the key the cell functions compare with. The last flag is set for epaves and
    // inoubliable, the two columns cellPicture() fills.
    static const QList<DiveColumn> columns{
        {"column numero", "noPlongee", true, false},
        {"column date", "date", false, false},
        {"column lieu", "lieu", true, false},
        {"column site", "site", true, false},
        {"column heure", "heure", false, false},
        {"column profondeur", "profondeur", true, false},
        {"column temps", "temps", true, false},
        {"column temp eau", "tempEau", false, false},
        {"column deco", "deco", false, false},
        {"column coeff", "coeff", false, false},
        {"column visibilite", "visibilite", false, false},
        {"column_epave", "epaves", false, true},
        {"column inoubliable", "inoubliable", false, true},
        {"column gaz", "gaz", false, false},
        {"column scaph", "rebreather", false, false},
    };
    return columns;
}

const DiveColumn* diveColumn(const QString& identifier)
{
    // The pointer leads into the static list and stays valid for the whole run; an unknown
    // identifier gives null, which callers must test.
    for (const DiveColumn& c : diveColumns())
        if (is(identifier, c.identifier))
            return &c;
    return nullptr;
}

// ---- preferences -----------------------------------------------------------------------------

DiveTablePrefs DiveTablePrefs::read()
{
    // The result is a copy: a preference changed later has no effect on cells until read() is
    // called again.
    const tav::UserDefaults& d = tav::UserDefaults::standard();
    DiveTablePrefs p;
    p.displayUnits = d.boolForKey(prefs::kDisplayUnits);
    p.usUnits = d.boolForKey(prefs::kUsUnits);
    p.foreignInColor = d.boolForKey(prefs::kForeignInColor);
    p.countryCode = d.stringForKey(prefs::kCountryCode);
    // The colour is fetched just when its switch is on; otherwise the member keeps its initial
    // value, so users of the struct test the switch first, as cellLook() does.
    if (p.foreignInColor)
        p.foreignColor = prefs::colorForKey(prefs::kForeignColor);
    p.mixInColor = d.boolForKey(prefs::kMixInColor);
    p.nocturnesInColor = d.boolForKey(prefs::kNocturnesInColor);
    p.colouredTheme = d.integerForKey(prefs::kColouredTheme);
    p.colorItem = d.boolForKey(prefs::kColorItem);
    // Kept as the raw stored object, since themeMatches() has to know whether it is a text or a
    // number.
    p.colouredText = d.objectForKey(prefs::kColouredText);
    p.lowTemperatureInColor = d.boolForKey(prefs::kLowTemperatureInColor);
    p.lowTemperatureValue = d.integerForKey(prefs::kLowTemperatureValue);
    if (p.lowTemperatureInColor)
        p.lowTemperatureColor = prefs::colorForKey(prefs::kLowTemperatureColor);
    p.depthTimeInColor = d.boolForKey(prefs::kDepthTimeInColor);
    if (p.depthTimeInColor) {
        p.depthColor = prefs::colorForKey(prefs::kDepthColor);
        p.timeColor = prefs::colorForKey(prefs::kTimeColor);
    }
    return p;
}

// ---- cell contents ---------------------------------------------------------------------------

QString setpointText(int code)
{
    // Ordered by code, not by pressure: code 1 is 1,2 bar, code 5 is 1,6 bar, and codes 6 to 10 go
    // down from 1,1 to 0,7 bar. Code 8 reads index 7, "0,9 bar". The order must agree with
    // kSetpoints in the form's table.
    static const char* const texts[] = {"1,2 bar", "1,3 bar", "1,4 bar", "1,5 bar", "1,6 bar",
                                        "1,1 bar", "1,0 bar", "0,9 bar", "0,8 bar", "0,7 bar"};
    // The bounds keep the index within 0 to 9; code 0 and unknown codes show "...".
    return code >= 1 && code <= 10 ? S(texts[code - 1]) : S("...");
}

QVariant gasText(const Plongee& d)
{
    // Deco levels 1 and 2 decide how an air dive is worded, so the texts describe the
    // decompression gases as well as the bottom gas. The invalid value returned for an unknown gas
    // code tells cellValue() to go on.
    const int l1 = d.decoO2_Level_1(), l2 = d.decoO2_Level_2(), r = d.rebreather();
    const bool closed = r == 2 || r == 3;
    switch (d.gaz()) {
    case 0:
        // The tests go from poorest to richest and rely on that order. Levels of 21 or less count
        // as plain air; 50 and 0 fail here and give "air Nx" at the next test.
        if (l1 <= 21 && l2 <= 21 && !closed)
            return tav::localizedString(QStringLiteral("Air"), kCarnet);
        if (l1 <= 97 && l2 <= 97 && !closed)
            return tav::localizedString(QStringLiteral("TableView air Nx"), kCarnet);
        // 98 and above counts as oxygen. Levels of 100 and 50 stop here; 100 and 0, or 50 and 100,
        // go on to "air O2" on open circuit.
        if (l1 >= 98 && l2 >= 23)
            return tav::localizedString(QStringLiteral("TableView air Nx O2"), kCarnet);
        if (!closed)
            return tav::localizedString(QStringLiteral("TableView air O2"), kCarnet);
        // Reached just by dives with system 2 or 3 that the test on both levels didn't take: their
        // set point says more than the gas.
        return setpointText(d.ppO2());
    case 1:
        // The switch must be on as well: a leftover O2 value of 100 in a level that isn't used
        // leaves the text as "Nx 32" for a 32 % mix.
        if (d.deco_Level_1_sw() == 1 && l1 >= 98)
            return S("O2");
        return tav::format(QStringLiteral("Nx %@"), QString::number(d.o2Mix()));
    case 2:
    case 4:
    case 5:
        // Three gases share the form O2/He: 18 and 45 give "Tx 18/45".
        return tav::format(QStringLiteral("Tx %@/%@"), QString::number(d.o2Mix()), QString::number(d.heMix()));
    case 3:
        return tav::format(QStringLiteral("Heliox %@"), QString::number(d.o2Mix()));
    default:
        return {};
    }
}

QVariant cellValue(const Plongee& d, const QString& column, const DiveTablePrefs& p)
{
    // 1. Tide.
    if (is(column, "coeff")) {
        // With a tide given, a coefficient of 0 means unknown and picks the wording without a
        // number. With no tide, 0 shows as "-", and any other coefficient falls through to the raw
        // value at the end.
        if (d.pmBm() == 1)
            return d.coeff() != 0
                ? tav::format(tav::localizedFormat(QStringLiteral("TableView high tide"), kCarnet, QStringLiteral("%d"),
                                                   QStringLiteral("N/A")),
                              d.coeff())
                : tav::localizedString(QStringLiteral("TableView high tide only"), kCarnet, QStringLiteral("N/A"));
        if (d.pmBm() == 2)
            return d.coeff() != 0
                ? tav::format(tav::localizedFormat(QStringLiteral("TableView low tide"), kCarnet, QStringLiteral("%d"),
                                                   QStringLiteral("N/A")),
                              d.coeff())
                : tav::localizedString(QStringLiteral("TableView low tide only"), kCarnet, QStringLiteral("N/A"));
        if (d.coeff() == 0)
            return S("-");
    }
    // 2. Units, shown only: no value is converted.
    if (p.displayUnits) {
        // Seven significant digits are what a float can hold: 20.3 stored as a float widens to
        // 20.29999923..., and 'g' with 7 prints it as 20.3 again.
        if (is(column, "profondeur"))
            return tav::format(p.usUnits ? QStringLiteral("%@ ft") : QStringLiteral("%@ m"),
                               QString::number(double(d.profondeur()), 'g', 7));
        if (is(column, "temps"))
            return tav::format(QStringLiteral("%@ '"), QString::number(d.temps()));
    }
    // 3. Water temperature, never converted; -50 is "not given".
    if (is(column, "tempEau")) {
        // Must come before the formatting, or a dive without a temperature would show fifty
        // degrees below zero.
        if (d.tempEau() == -50)
            return S("-");
        // Unlike depth and time, the unit shows even when displayUnits is off.
        return p.usUnits
            ? tav::format(tav::localizedFormat(QStringLiteral("Farenheit"), kCarnet, QStringLiteral("%d")), d.tempEau())
            : tav::format(tav::localizedFormat(QStringLiteral("Celsius"), kCarnet, QStringLiteral("%d")), d.tempEau());
    }
    // 4. Decompression method.
    if (is(column, "deco")) {
        switch (d.deco()) {
        case 0: return tav::localizedString(QStringLiteral("TableView computer"), kCarnet);
        case 1: return tav::localizedString(QStringLiteral("TableView air tables"), kCarnet);
        case 2: return tav::localizedString(QStringLiteral("TableView nitrox tables"), kCarnet);
        case 3: return S("Run time");
        // An unknown code leaves the switch and ends at the raw value, so the cell shows its
        // number.
        default: break;
        }
    }
    // 5. Visibility.
    if (is(column, "visibilite")) {
        switch (d.visibilite()) {
        case 8: return tav::localizedString(QStringLiteral("TableView exceptional"), kCarnet);
        case 0: return tav::localizedString(QStringLiteral("TableView excellent"), kCarnet);
        case 1: return tav::localizedString(QStringLiteral("TableView very good"), kCarnet);
        case 2: return tav::localizedString(QStringLiteral("TableView good"), kCarnet);
        case 3: return tav::localizedString(QStringLiteral("TableView medium"), kCarnet);
        case 4: return tav::localizedString(QStringLiteral("TableView bad"), kCarnet);
        case 5: return tav::localizedString(QStringLiteral("TableView very bad"), kCarnet);
        case 6: return tav::localizedString(QStringLiteral("TableView execrable"), kCarnet);
        // Code 7, the form's "N/A", lands here and leaves the cell empty instead of showing a 7;
        // that is why this default returns where the deco one goes on.
        default: return QString();
        }
    }
    // 6, 7. Pictures.
    if (is(column, "inoubliable") || is(column, "epaves"))
        return {};
    // 8. Gas.
    if (is(column, "gaz")) {
        // Invalid just for a gas code outside 0 to 5; such a dive then shows the bare code.
        const QVariant t = gasText(d);
        if (t.isValid())
            return t;
    }
    // 9. Breathing system.
    if (is(column, "rebreather")) {
        static const char* const systems[] = {"OC", "SCR", "mCCR", "eCCR", "hCCR"};
        // The test guards the array index; the order of the names must follow the rebreather codes
        // of the form, 0 for OC to 4 for hCCR.
        if (d.rebreather() >= 0 && d.rebreather() <= 4)
            return S(systems[d.rebreather()]);
    }
    // 10. The raw value.
    return d.valueForKey(column);
}

QString cellPicture(const Plongee& d, const QString& column)
{
    // cellValue() returns nothing for the same two columns, so a cell holds either a text or a
    // picture. An empty name means no picture, as for mark 0.
    if (is(column, "inoubliable")) {
        switch (d.inoubliable()) {
        case 1: return S("coeur");
        case 2: return S("point");
        case 3: return S("croix");
        case 4: return S("death");
        default: return {};
        }
    }
    if (is(column, "epaves"))
        return d.epaves().isEmpty() ? QString() : S("epave");
    return {};
}

// ---- cell looks ------------------------------------------------------------------------------

QColor tableGreen() { return QColor::fromRgbF(0.0f, 0.7f, 0.0f); }
QColor tableDarkBrown() { return QColor::fromRgbF(0.4f, 0.2f, 0.0f); }
QColor tableNightBlue() { return QColor::fromRgbF(0.0f, 0.0f, 0.3f); }
QColor tableBrown() { return QColor::fromRgbF(0.6f, 0.4f, 0.2f); }
QColor tableGray() { return QColor::fromRgbF(0.5f, 0.5f, 0.5f); }
QColor tableYellow() { return QColor::fromRgbF(1.0f, 1.0f, 0.0f); }

namespace {
// Whether the dive's value for the theme field equals the stored "coloured text": texts with
// texts, numbers with numbers; an absent value matches nothing.
bool themeMatches(const Plongee& d, const QString& field, const QVariant& stored)
{
    // Without a chosen text there is nothing to compare, so no cell of the theme column matches.
    if (!stored.isValid())
        return false;
    const QVariant v = d.valueForKey(field);
    const bool storedIsText = stored.typeId() == QMetaType::QString;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        // In Qt a null QString equals an empty one, so without the isNull() test a place that was
        // not given would match an empty stored text.
        return storedIsText && !s.isNull() && s == stored.toString();
    }
    // The types are refused by name because QVariant would still convert some of them: a stored
    // text "3" or the same bytes would otherwise match visibility 3.
    if (storedIsText || stored.typeId() == QMetaType::QByteArray || stored.typeId() == QMetaType::QVariantList
        || stored.typeId() == QMetaType::QVariantMap)
        return false;
    bool ok = false;
    const double n = stored.toDouble(&ok);
    return ok && v.toDouble() == n;
}
} // namespace

CellLook cellLook(const Plongee& d, const QString& column, const DiveTablePrefs& p)
{
    const QColor black(Qt::black), white(Qt::white);
    // Each rule below may overwrite what an earlier one wrote, so moving a rule changes which
    // colour wins.
    CellLook look; // the clean base
    // An empty background passed as {} is an invalid QColor and erases a colour set earlier;
    // assigning look.text alone leaves the background in place.
    const auto set = [&look](const QColor& background, const QColor& text) {
        look.background = background;
        look.text = text;
    };
    const int l1 = d.decoO2_Level_1(), gaz = d.gaz(), r = d.rebreather();
    const bool mixGas = gaz >= 2 && gaz <= 5;
    const bool noPlongee = is(column, "noPlongee"), gazColumn = is(column, "gaz");

    // 1. Foreign dives.
    if (p.foreignInColor && !is(column, "epaves") && !is(column, "inoubliable")) {
        // Compares the codes as exact text and sets the background alone, so the text colour is
        // left to the later rules.
        if (d.countryCode() != p.countryCode)
            look.background = p.foreignColor;
        else
            set({}, black);
    }
    // 2. Mix colouring.
    if (p.mixInColor) {
        // The first matching test wins. An open-circuit nitrox or mix dive shows its gas; any
        // other dive with oxygen at level 1 is black and white before its breathing system is
        // looked at. A nitrox dive on eCCR without such a level gets black with yellow.
        if (noPlongee) {
            look.bold = true;
            if (gaz == 1 && r == 0)
                set(tableGreen(), tableYellow());
            else if (mixGas && r == 0)
                set(tableBrown(), white);
            else if (l1 >= 98)
                set(black, white);
            else if (r == 1)
                set(tableGray(), tableYellow());
            else if (r >= 2 && r <= 4)
                set(black, tableYellow());
            else
                set({}, tableDarkBrown());
        } else if (gazColumn) {
            // Here the gas comes first whatever the breathing system: the same nitrox dive on eCCR
            // is green in this column and black in the number column.
            if (gaz == 1) {
                look.bold = true;
                set(tableGreen(), tableYellow());
            } else if (mixGas) {
                look.bold = true;
                set(tableBrown(), white);
            } else if (r >= 2 && r <= 4) {
                set(black, tableYellow());
            } else if (l1 < 98) {
                look.bold = false;
                set({}, black);
            } else {
                look.bold = true;
                set(black, white);
            }
        }
    }
    // 3. Night dives.
    if (p.nocturnesInColor) {
        // The night shows in the visibility column. Day dives are reset to plain black, which also
        // removes a foreign-dive background from that cell.
        if (is(column, "visibilite")) {
            if (d.nocturne() == 1) {
                set(tableNightBlue(), white);
            } else {
                look.bold = false;
                set({}, black);
            }
        }
    } else if (!p.mixInColor && (noPlongee || gazColumn)) {
        // Runs when both the mix and the night colouring are off, and returns the number and gas
        // cells to the plain look, including their background.
        look.bold = false;
        set({}, black);
    }
    // 4. The theme column.
    const QString theme = p.colouredTheme == 0 ? S("lieu") : p.colouredTheme == 1 ? S("site") : S("visibilite");
    // Theme 0 is the place, 1 the site, and any other number the visibility. The comparison in
    // themeMatches() is by text for the first two and by number for visibility.
    if (column == theme) {
        const bool match = themeMatches(d, theme, p.colouredText);
        if (p.colorItem) {
            // With colorItem on, matching cells turn bold red and the others plain black, so the
            // text colour of an earlier rule doesn't survive in this column.
            look.bold = match;
            look.text = match ? QColor(Qt::red) : black;
        } else if (match) {
            // With colorItem off, just the matching cells are reset; the rest keep the look of the
            // earlier rules.
            look.bold = false;
            look.text = black;
        }
    }
    // 5. Cold water.
    if (is(column, "tempEau"))
        look.text = p.lowTemperatureInColor && d.tempEau() < p.lowTemperatureValue ? p.lowTemperatureColor : black;
    // 6. Depth and time.
    if (is(column, "profondeur"))
        look.text = p.depthTimeInColor ? p.depthColor : black;
    if (is(column, "temps"))
        look.text = p.depthTimeInColor ? p.timeColor : black;
    return look;
}

// ---- in-place edits --------------------------------------------------------------------------

bool hasLeadingNumber(const QString& text, bool fraction)
{
    // Accepts leading blanks, one optional sign, then a digit; what follows is not looked at. "
    // -12 m" passes, "abc" and "-" don't.
    int i = 0;
    const int n = int(text.size());
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t') || text[i] == QLatin1Char('\n')
                     || text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\f') || text[i] == QLatin1Char('\v')))
        ++i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    // isDigit() is also true for the digits of other scripts, so the code is limited to ASCII.
    if (i < n && text[i].isDigit() && text[i].unicode() < 128)
        return true;
    // ".5" counts as a number just where fractions are allowed; the test on i + 1 keeps a lone "."
    // at the end of the text from reading past it.
    return fraction && i + 1 < n && text[i] == QLatin1Char('.') && text[i + 1].isDigit() && text[i + 1].unicode() < 128;
}

bool setCellValue(Plongee& dive, const QString& column, const QVariant& value)
{
    // The column is a Plongee key here too. A key without a field is refused, and the result tells
    // the caller whether the edit was stored.
    const tav::Field* f = dive.fieldTable().find(column);
    if (!f)
        return false;
    switch (f->kind) {
    case tav::FieldKind::Int:
    case tav::FieldKind::Float:
    case tav::FieldKind::FloatAsInt:
        // Just texts are checked, so a value that is already a number goes straight through. ".5"
        // is turned away for an Int field but accepted for the two float kinds.
        if (value.typeId() == QMetaType::QString
            && !hasLeadingNumber(value.toString(), f->kind != tav::FieldKind::Int))
            return false; // no number to store: the field keeps its value
        return dive.setValueOfField(*f, value);
    case tav::FieldKind::String:
        // A cleared cell stores an empty text, not nil.
        return dive.setValueOfField(*f, value.isValid() && !value.isNull() ? value : QVariant(QString(S(""))));
    // The remaining kinds can't be edited in the table; the dive is left as it was.
    default:
        return false;
    }
}

// ---- showing and hiding columns --------------------------------------------------------------

void DiveTableColumns::displayColumnsInTableView(tav::DataSourceTableModel& model)
{
    const tav::UserDefaults& d = tav::UserDefaults::standard();
    for (const DiveColumn& c : diveColumns()) {
        const QString id = S(c.identifier);
        if (d.boolForKey(S(c.visibilityKey))) {
            // A column already shown is left alone, so running this again doesn't move it.
            if (model.columnIndex(id) < 0)
                setColumnVisible(model, id, true);
        } else {
            setColumnVisible(model, id, false);
        }
    }
}

void DiveTableColumns::setColumnVisible(tav::DataSourceTableModel& model, const QString& id, bool visible)
{
    // Remembers the full set of columns before the first change, whether that change shows or
    // hides one. The model must hold its complete set at that moment: a column absent then can't
    // be brought back later.
    if (!m_taken) {
        _cols = model.columns();
        m_taken = true;
    }
    if (!visible) {
        model.removeColumn(id);
        return;
    }
    // Avoids a second copy of a column that is already in the model.
    if (model.columnIndex(id) >= 0)
        return;
    // p is the column's place in the remembered set. An identifier missing from that set ends the
    // loop without any change.
    for (int p = int(_cols.size()) - 1; p >= 0; --p) {
        if (_cols[p].identifier != id)
            continue;
        model.addColumn(_cols[p]);
        const int n = int(model.columns().size());
        // n counts the column just added. When fewer than p + 1 columns are shown, place p doesn't
        // exist and the last one, n - 1, is used: for p = 5, 4 columns give place 3 and 10 columns
        // give place 5.
        model.moveColumn(id, n < p + 1 ? n - 1 : p);
        return;
    }
}

QStringList DiveTableColumns::colsIdentifiers() const
{
    // Gives the remembered order, hidden columns included; the list is empty until
    // setColumnVisible() has run once.
    QStringList out;
    for (const tav::TableColumn& c : _cols)
        out << c.identifier;
    return out;
}

// ---- find ------------------------------------------------------------------------------------

QList<int> findDives(const std::vector<PlongeePtr>& dives, const QString& key, const QString& text)
{
    QList<int> rows;
    // Every text contains the empty one, so without this test an empty search would select each
    // dive that has a text under the key.
    if (text.isEmpty())
        return rows;
    for (size_t i = 0; i < dives.size(); ++i) {
        // Empty pointers are skipped but still counted, so the results remain positions in the
        // vector passed in.
        if (!dives[i])
            continue;
        const QVariant v = dives[i]->valueForKey(key);
        // Numeric fields find nothing: searching "12" under noPlongee gives no rows even if dive
        // 12 exists.
        if (v.typeId() != QMetaType::QString)
            continue;
        if (v.toString().contains(text, Qt::CaseInsensitive))
            rows << int(i);
    }
    return rows;
}

QString foundDivesText(int count)
{
    // One has its own wording; 0 goes through the counted form like the larger numbers.
    if (count == 1)
        return tav::localizedString(QStringLiteral("One dive found"), kCarnet);
    return tav::format(tav::localizedFormat(QStringLiteral("Found dives"), kCarnet, QStringLiteral("%d")), count);
}

} // namespace logbook
