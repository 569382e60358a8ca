// The dive table's rules without a window: cell texts and pictures, cell looks, the column
// show/hide rule, in-place edits, find, the toolbars' validation and the combo-box rule.
#include "ComboBoxes/PickLists.h"
#include "application/Defaults.h"
#include "logbook/Carnet.h"
#include "logbook/DiveForm.h"
#include "logbook/DiveTable.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/TableDataSource.h"
#include "support/AlertRecorder.h"
#include "support/TestText.h"

#include <QtTest>
#include <functional>

namespace {
using tst::S;

using Setup = std::function<void(Plongee&, logbook::DiveTablePrefs&)>;

// One row of the cell text table. The test hands setup a default dive and default preferences, so
// a row states just what differs from those, and leans on the defaults for the rest: the air rows,
// for instance, do not set the gas.
struct TextCase {
    const char* name;
    const char* column;
    // A std::function rather than a plain function pointer, so that rows may use lambdas with
    // captures, as the look cases do.
    Setup setup;
    // The variant's type counts as well as its value: 45 and "45" are different expectations, and
    // a default QVariant means that the cell has no text.
    QVariant expected;
};

// One row per rule and bound.
const std::vector<TextCase>& textCases()
{
    using P = logbook::DiveTablePrefs;
    // Static, so the rows are built once and references to them stay valid between the data slot
    // and the test. Units are appended, not converted: a depth of 30 with US units reads "30 ft".
    // Without displayUnits depth and duration stay plain numbers, while temperatures carry their
    // unit either way. Codes without a label pass through as numbers (deco 4, gas 6, system 5),
    // but visibility 7 gives an empty text although 8 has a label.
    static const std::vector<TextCase> cases{
        {"tide none, coeff 0", "coeff", [](Plongee& d, P&) { d.setCoeff(0); d.setPmBm(0); }, S("-")},
        {"tide none, coeff 95", "coeff", [](Plongee& d, P&) { d.setCoeff(95); d.setPmBm(0); }, 95},
        {"high tide 80", "coeff", [](Plongee& d, P&) { d.setCoeff(80); d.setPmBm(1); }, S("High tide 80")},
        {"high tide only", "coeff", [](Plongee& d, P&) { d.setCoeff(0); d.setPmBm(1); }, S("High tide")},
        {"low tide 45", "coeff", [](Plongee& d, P&) { d.setCoeff(45); d.setPmBm(2); }, S("Low tide 45")},
        {"low tide only", "coeff", [](Plongee& d, P&) { d.setCoeff(0); d.setPmBm(2); }, S("Low tide")},
        {"depth no units", "profondeur", [](Plongee& d, P&) { d.setProfondeur(25.5f); }, 25.5f},
        {"depth metres", "profondeur", [](Plongee& d, P& p) { d.setProfondeur(25.0f); p.displayUnits = true; }, S("25 m")},
        {"depth metres fraction", "profondeur", [](Plongee& d, P& p) { d.setProfondeur(25.5f); p.displayUnits = true; }, S("25.5 m")},
        {"depth feet, not converted", "profondeur", [](Plongee& d, P& p) { d.setProfondeur(30.0f); p.displayUnits = true; p.usUnits = true; }, S("30 ft")},
        {"duration no units", "temps", [](Plongee& d, P&) { d.setTemps(45); }, 45},
        {"duration minutes", "temps", [](Plongee& d, P& p) { d.setTemps(45); p.displayUnits = true; }, S("45 '")},
        {"water -50", "tempEau", [](Plongee& d, P& p) { d.setTempEau(-50); p.usUnits = true; }, S("-")},
        {"water celsius", "tempEau", [](Plongee& d, P&) { d.setTempEau(18); }, S("18 °C")},
        {"water fahrenheit, not converted", "tempEau", [](Plongee& d, P& p) { d.setTempEau(18); p.usUnits = true; }, S("18 °F")},
        {"deco computer", "deco", [](Plongee& d, P&) { d.setDeco(0); }, S("Computer")},
        {"deco air tables", "deco", [](Plongee& d, P&) { d.setDeco(1); }, S("Air tables")},
        {"deco nitrox tables", "deco", [](Plongee& d, P&) { d.setDeco(2); }, S("Nitrox tables")},
        {"deco run time", "deco", [](Plongee& d, P&) { d.setDeco(3); }, S("Run time")},
        {"deco 4 raw", "deco", [](Plongee& d, P&) { d.setDeco(4); }, 4},
        {"visibility 8", "visibilite", [](Plongee& d, P&) { d.setVisibilite(8); }, S("Exceptional")},
        {"visibility 0", "visibilite", [](Plongee& d, P&) { d.setVisibilite(0); }, S("Excellent")},
        {"visibility 6", "visibilite", [](Plongee& d, P&) { d.setVisibilite(6); }, S("Execrable")},
        {"visibility 7 empty", "visibilite", [](Plongee& d, P&) { d.setVisibilite(7); }, S("")},
        {"air", "gaz", [](Plongee& d, P&) { d.setDecoO2_Level_1(21); }, S("Air")},
        {"air nx", "gaz", [](Plongee& d, P&) { d.setDecoO2_Level_1(50); d.setDecoO2_Level_2(80); }, S("Air + Nx")},
        {"air nx o2 closed circuit", "gaz", [](Plongee& d, P&) { d.setDecoO2_Level_1(100); d.setDecoO2_Level_2(50); d.setRebreather(2); }, S("Air + Nx + O2")},
        {"air o2", "gaz", [](Plongee& d, P&) { d.setDecoO2_Level_1(100); }, S("Air + O2")},
        {"setpoint 1,4", "gaz", [](Plongee& d, P&) { d.setDecoO2_Level_1(21); d.setDecoO2_Level_2(21); d.setRebreather(2); d.setPpO2(3); }, S("1,4 bar")},
        {"setpoint unknown", "gaz", [](Plongee& d, P&) { d.setDecoO2_Level_1(21); d.setRebreather(3); d.setPpO2(0); }, S("...")},
        {"setpoint 0,7", "gaz", [](Plongee& d, P&) { d.setRebreather(3); d.setPpO2(10); }, S("0,7 bar")},
        {"nitrox", "gaz", [](Plongee& d, P&) { d.setGaz(1); d.setO2Mix(32); d.setDecoO2_Level_1(100); }, S("Nx 32")},
        {"nitrox o2 deco", "gaz", [](Plongee& d, P&) { d.setGaz(1); d.setDeco_Level_1_sw(1); d.setDecoO2_Level_1(100); }, S("O2")},
        {"trimix", "gaz", [](Plongee& d, P&) { d.setGaz(2); d.setO2Mix(18); d.setHeMix(45); }, S("Tx 18/45")},
        {"trimix 5", "gaz", [](Plongee& d, P&) { d.setGaz(5); d.setO2Mix(10); d.setHeMix(70); }, S("Tx 10/70")},
        {"heliox", "gaz", [](Plongee& d, P&) { d.setGaz(3); d.setO2Mix(20); }, S("Heliox 20")},
        {"gas 6 raw", "gaz", [](Plongee& d, P&) { d.setGaz(6); }, 6},
        {"system OC", "rebreather", [](Plongee& d, P&) { d.setRebreather(0); }, S("OC")},
        {"system hCCR", "rebreather", [](Plongee& d, P&) { d.setRebreather(4); }, S("hCCR")},
        {"system 5 raw", "rebreather", [](Plongee& d, P&) { d.setRebreather(5); }, 5},
        {"place raw", "lieu", [](Plongee& d, P&) { d.setLieu(S("Marseille")); }, S("Marseille")},
        {"number raw", "noPlongee", [](Plongee& d, P& p) { d.setNoPlongee(12); p.displayUnits = true; }, 12},
        {"picture column no text", "inoubliable", [](Plongee& d, P&) { d.setInoubliable(1); }, QVariant()},
    };
    // How the gas rows fit together: with air, the deco oxygen levels add to the text, 50 giving
    // "Nx" and 100 giving "O2". On closed circuit, levels of 21 bring up the setpoint instead,
    // where code 3 reads "1,4 bar", 10 reads "0,7 bar" and 0 reads "...". Nitrox ignores a level
    // of 100 until the level's switch is set: "Nx 32" then becomes "O2".
    return cases;
}

// One row of the look table, built like TextCase but compared on weight, background and text
// colour.
struct LookCase {
    const char* name;
    const char* column;
    Setup setup;
    // Given in the order bold, background, text. Empty braces stand for an invalid QColor, meaning
    // that no colour is set, which is not the same as black.
    logbook::CellLook expected;
};

// An explicit black. Several rules set it when they do not apply, so rows have to tell it from an
// unset text colour.
QColor black() { return QColor(Qt::black); }
QColor white() { return QColor(Qt::white); }
// Used both as the preference and as the expected background, so rounding in the float conversion
// cannot make the comparison fail.
QColor foreign() { return QColor::fromRgbF(0.725f, 1.0f, 0.674f); }
QColor blue() { return prefs::namedBlue(); }

const std::vector<LookCase>& lookCases()
{
    using P = logbook::DiveTablePrefs;
    using L = logbook::CellLook;
    // Turns the foreign rule on with FRA as home; the row itself picks the dive's country. Rows
    // capture this lambda by value because the static vector outlives the function call, and a
    // reference would dangle once it returns.
    const auto foreignOn = [](P& p) { p.foreignInColor = true; p.countryCode = S("FRA"); p.foreignColor = foreign(); };
    // With mix colours on, the number column looks at the breathing system first: nitrox with
    // system 1 is gray there, but green in the gas column, where the gas goes first. Deco oxygen
    // counts as O2 from 98; 97 is still air. Columns with their own rule clear the foreign
    // background even when that rule is off or does not match, as the number and visibility rows
    // show.
    static const std::vector<LookCase> cases{
        {"clean base", "lieu", [](Plongee&, P&) {}, L{}},
        {"foreign dive", "lieu", [=](Plongee& d, P& p) { foreignOn(p); d.setCountryCode(S("ESP")); }, L{false, foreign(), {}}},
        {"own country", "lieu", [=](Plongee& d, P& p) { foreignOn(p); d.setCountryCode(S("FRA")); }, L{false, {}, black()}},
        {"foreign, no background on pictures", "epaves", [=](Plongee& d, P& p) { foreignOn(p); d.setCountryCode(S("ESP")); }, L{}},
        {"foreign, number cell cleared by mix off", "noPlongee", [=](Plongee& d, P& p) { foreignOn(p); d.setCountryCode(S("ESP")); }, L{false, {}, black()}},
        {"mix: nitrox OC number", "noPlongee", [](Plongee& d, P& p) { p.mixInColor = true; d.setGaz(1); }, L{true, logbook::tableGreen(), logbook::tableYellow()}},
        {"mix: trimix OC number", "noPlongee", [](Plongee& d, P& p) { p.mixInColor = true; d.setGaz(2); }, L{true, logbook::tableBrown(), white()}},
        {"mix: O2 deco number", "noPlongee", [](Plongee& d, P& p) { p.mixInColor = true; d.setDecoO2_Level_1(98); }, L{true, black(), white()}},
        {"mix: SCR number", "noPlongee", [](Plongee& d, P& p) { p.mixInColor = true; d.setGaz(1); d.setRebreather(1); }, L{true, logbook::tableGray(), logbook::tableYellow()}},
        {"mix: CCR number", "noPlongee", [](Plongee& d, P& p) { p.mixInColor = true; d.setRebreather(3); }, L{true, black(), logbook::tableYellow()}},
        {"mix: air OC number", "noPlongee", [](Plongee&, P& p) { p.mixInColor = true; }, L{true, {}, logbook::tableDarkBrown()}},
        {"mix: nitrox gas", "gaz", [](Plongee& d, P& p) { p.mixInColor = true; d.setGaz(1); d.setRebreather(1); }, L{true, logbook::tableGreen(), logbook::tableYellow()}},
        {"mix: heliox gas", "gaz", [](Plongee& d, P& p) { p.mixInColor = true; d.setGaz(3); }, L{true, logbook::tableBrown(), white()}},
        {"mix: CCR air gas", "gaz", [](Plongee& d, P& p) { p.mixInColor = true; d.setRebreather(2); }, L{false, black(), logbook::tableYellow()}},
        {"mix: air gas", "gaz", [](Plongee& d, P& p) { p.mixInColor = true; d.setDecoO2_Level_1(97); }, L{false, {}, black()}},
        {"mix: air O2 gas", "gaz", [](Plongee& d, P& p) { p.mixInColor = true; d.setDecoO2_Level_1(98); }, L{true, black(), white()}},
        {"night dive", "visibilite", [](Plongee& d, P& p) { p.nocturnesInColor = true; d.setNocturne(1); }, L{false, logbook::tableNightBlue(), white()}},
        {"day dive, foreign cleared", "visibilite", [=](Plongee& d, P& p) { foreignOn(p); p.nocturnesInColor = true; d.setCountryCode(S("ESP")); }, L{false, {}, black()}},
        {"theme place match", "lieu", [](Plongee& d, P& p) { p.colorItem = true; p.colouredText = S("Cassis"); d.setLieu(S("Cassis")); }, L{true, {}, QColor(Qt::red)}},
        {"theme place other", "lieu", [](Plongee& d, P& p) { p.colorItem = true; p.colouredText = S("Cassis"); d.setLieu(S("Nice")); }, L{false, {}, black()}},
        {"theme site match", "site", [](Plongee& d, P& p) { p.colouredTheme = 1; p.colorItem = true; p.colouredText = S("Planier"); d.setSite(S("Planier")); }, L{true, {}, QColor(Qt::red)}},
        {"theme on site leaves place", "lieu", [](Plongee& d, P& p) { p.colouredTheme = 1; p.colorItem = true; p.colouredText = S("Cassis"); d.setLieu(S("Cassis")); }, L{}},
        {"theme visibility number", "visibilite", [](Plongee& d, P& p) { p.colouredTheme = 2; p.colorItem = true; p.colouredText = 3; d.setVisibilite(3); }, L{true, {}, QColor(Qt::red)}},
        {"theme visibility text never", "visibilite", [](Plongee& d, P& p) { p.colouredTheme = 2; p.colorItem = true; p.colouredText = S("3"); d.setVisibilite(3); }, L{false, {}, black()}},
        {"theme off match", "lieu", [](Plongee& d, P& p) { p.colouredText = S("Cassis"); d.setLieu(S("Cassis")); }, L{false, {}, black()}},
        {"cold water", "tempEau", [](Plongee& d, P& p) { p.lowTemperatureInColor = true; p.lowTemperatureValue = 10; p.lowTemperatureColor = blue(); d.setTempEau(9); }, L{false, {}, blue()}},
        {"cold water bound", "tempEau", [](Plongee& d, P& p) { p.lowTemperatureInColor = true; p.lowTemperatureValue = 10; p.lowTemperatureColor = blue(); d.setTempEau(10); }, L{false, {}, black()}},
        {"cold water -50", "tempEau", [](Plongee& d, P& p) { p.lowTemperatureInColor = true; p.lowTemperatureValue = 10; p.lowTemperatureColor = blue(); d.setTempEau(-50); }, L{false, {}, blue()}},
        {"cold water off", "tempEau", [](Plongee& d, P&) { d.setTempEau(2); }, L{false, {}, black()}},
        {"depth colour", "profondeur", [](Plongee&, P& p) { p.depthTimeInColor = true; p.depthColor = prefs::namedPurple(); }, L{false, {}, prefs::namedPurple()}},
        {"time colour", "temps", [](Plongee&, P& p) { p.depthTimeInColor = true; p.timeColor = blue(); }, L{false, {}, blue()}},
        {"depth colour off", "profondeur", [](Plongee&, P&) {}, L{false, {}, black()}},
    };
    // Bounds behind the last rows: cold water is strictly below the limit, so with 10 a reading of
    // 9 is coloured and 10 is not; -50 counts as below. Theme 0 applies to the place, 1 to the
    // site, 2 to the visibility, and the visibility must match as a number: 3 matches, the text
    // "3" does not.
    return cases;
}

// Makes one dive per name in the order given, so the row numbers expected by the find test equal
// positions in the list. A null name is passed on unchanged and gives a dive without a boat.
std::vector<PlongeePtr> divesWithBoats(const QStringList& boats)
{
    std::vector<PlongeePtr> out;
    for (const QString& b : boats) {
        auto d = Plongee::create();
        d->setBateau(b);
        out.push_back(d);
    }
    return out;
}
} // namespace

// Tests come at two levels. The free functions cellValue(), cellPicture(), cellLook() and
// setCellValue() take a dive, and the text and look rules also take a preferences struct, so they
// run without a logbook. The later tests go through Carnet, which adds stored preferences,
// selection, the form and the edited state. The data slots for texts and looks pass indexes into
// the case tables above, so table and index have to come from the same function.
class TestDiveTable : public QObject {
    Q_OBJECT
private slots:
    // Preferences are read from the standard defaults, so a colour switch left on by one test
    // would change the looks in the next. The word lists are a separate matter: the combo tests
    // set them on their own.
    void init() { tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>()); }

    // The column holds an index because a case contains a std::function, which is no ready-made Qt
    // Test column type; the row name keeps failures readable.
    void cellTexts_data()
    {
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < textCases().size(); ++i)
            QTest::newRow(textCases()[i].name) << int(i);
    }
    void cellTexts()
    {
        QFETCH(int, index);
        const TextCase& c = textCases()[size_t(index)];
        // Fresh objects for each row, so no setup can build on the one before.
        Plongee d;
        logbook::DiveTablePrefs p;
        c.setup(d, p);
        const QVariant v = logbook::cellValue(d, S(c.column), p);
        // Checked separately because QVariant compares numbers by value: an int 25 and a float 25
        // would count as equal, though the table's rules promise a definite type.
        QCOMPARE(v.typeId(), c.expected.typeId());
        QCOMPARE(v, c.expected);
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("wreck");
        QTest::addColumn<QString>("picture");
        // Codes 1 to 4 have a picture; 0 and 5 mark both ends, where an empty name means no
        // picture.
        QTest::newRow("0 none") << S("inoubliable") << 0 << QString() << QString();
        QTest::newRow("1 coeur") << S("inoubliable") << 1 << QString() << S("coeur");
        QTest::newRow("2 point") << S("inoubliable") << 2 << QString() << S("point");
        QTest::newRow("3 croix") << S("inoubliable") << 3 << QString() << S("croix");
        QTest::newRow("4 death") << S("inoubliable") << 4 << QString() << S("death");
        QTest::newRow("5 none") << S("inoubliable") << 5 << QString() << QString();
        QTest::newRow("no wreck") << S("epaves") << 0 << QString() << QString();
        // An empty wreck name counts like a missing one; any real text, as in the next row, shows
        // the picture.
        QTest::newRow("empty wreck") << S("epaves") << 0 << S("") << QString();
        QTest::newRow("wreck") << S("epaves") << 0 << S("Le Liban") << S("epave");
    }
    void pictures()
    {
        QFETCH(QString, column);
        QFETCH(int, code);
        QFETCH(QString, wreck);
        QFETCH(QString, picture);
        Plongee d;
        // Both fields are set for each row, and the column alone decides which of them is looked
        // at.
        d.setInoubliable(code);
        d.setEpaves(wreck);
        QCOMPARE(logbook::cellPicture(d, column), picture);
        // A name is of use just when the drawing exists in the resources, so a renamed or
        // unregistered svg file fails here. Empty names have no file to look for.
        if (!picture.isEmpty())
            QVERIFY(QFile::exists(S(":/images/%1.svg").arg(picture)));
    }

    void cellLooks_data()
    {
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < lookCases().size(); ++i)
            QTest::newRow(lookCases()[i].name) << int(i);
    }
    // The three parts are compared one after the other, so a failure names the part that is off.
    void cellLooks()
    {
        QFETCH(int, index);
        const LookCase& c = lookCases()[size_t(index)];
        Plongee d;
        logbook::DiveTablePrefs p;
        c.setup(d, p);
        const logbook::CellLook look = logbook::cellLook(d, S(c.column), p);
        QCOMPARE(look.bold, c.expected.bold);
        QCOMPARE(look.background, c.expected.background);
        QCOMPARE(look.text, c.expected.text);
    }

    // Through the logbook: the preferences are read from the user defaults at each cell, and
    // one dive's look never leaks into the next row.
    void cellsReadThePreferencesEachTime()
    {
        auto& d = tav::UserDefaults::standard();
        tav::Ready<Carnet> c;
        // A nitrox dive on system 1 next to a plain air dive: the first triggers the mix colours,
        // the second must stay without a background.
        auto a = Plongee::create();
        a->setGaz(1);
        a->setO2Mix(32);
        a->setRebreather(1);
        auto b = Plongee::create();
        b->setProfondeur(20.0f);
        c.setRecords({a, b});
        d.setBool(prefs::kMixInColor, true);
        // The same dive gives two backgrounds: gray in the number column for its system, green in
        // the gas column for its mix.
        QCOMPARE(c.cellBackgroundColor(0, S("noPlongee")), logbook::tableGray());
        // The first half guards the second: without a special font there is nothing to
        // dereference.
        QVERIFY(c.cellFont(0, S("noPlongee")) && c.cellFont(0, S("noPlongee"))->bold());
        QCOMPARE(c.cellBackgroundColor(0, S("gaz")), logbook::tableGreen());
        // Asked right after the coloured row, so a look carried over from row 0 would show up
        // here.
        QVERIFY(!c.cellBackgroundColor(1, S("noPlongee")).isValid());
        // Nothing but the stored preference changes; no reload is called, and the next reads must
        // already differ.
        d.setBool(prefs::kMixInColor, false);
        QVERIFY(!c.cellBackgroundColor(0, S("noPlongee")).isValid());
        QVERIFY(!c.cellFont(0, S("noPlongee")));
        d.setBool(prefs::kDisplayUnits, true);
        QCOMPARE(c.cellText(1, S("profondeur")), S("20 m"));
        d.setBool(prefs::kDisplayUnits, false);
        // The raw value is a float, but the logbook hands out text, hence "20" and not a number.
        QCOMPARE(c.cellText(1, S("profondeur")), S("20"));
        d.setBool(prefs::kDepthTimeInColor, true);
        prefs::setColorForKey(prefs::kDepthColor, prefs::namedPurple());
        QCOMPARE(c.cellTextColor(1, S("profondeur")), prefs::namedPurple());
        // Changed through the pointer after setRecords(); the logbook sees it because it holds the
        // same dive, not a copy.
        a->setInoubliable(1);
        QVERIFY(c.cellDecoration(0, S("inoubliable")).isValid());
        QVERIFY(!c.cellDecoration(1, S("inoubliable")).isValid());
    }

    void columnsShowAndHide()
    {
        auto& d = tav::UserDefaults::standard();
        tav::DataSourceTableModel model;
        QList<tav::TableColumn> cols;
        for (const logbook::DiveColumn& c : logbook::diveColumns())
            cols.append({S(c.identifier), S(c.identifier), -1, c.editable, false});
        model.setColumns(cols);
        // Reads the identifiers from the model at each call, so the checks see the columns as they
        // are after the latest change.
        const auto ids = [&model] {
            QStringList out;
            for (const auto& c : model.columns())
                out << c.identifier;
            return out;
        };
        // Visibility is stored under a key of its own that need not contain the identifier:
        // noPlongee hangs on "column numero".
        for (const logbook::DiveColumn& c : logbook::diveColumns())
            d.setBool(S(c.visibilityKey), true);
        d.setBool(S("column gaz"), false);
        d.setBool(S("column scaph"), false);
        // This object remembers the layout from its first run, so one instance has to serve the
        // whole test. A new one made later would take the reduced set of columns for the layout.
        logbook::DiveTableColumns rule;
        rule.displayColumnsInTableView(model);
        // 15 although two columns are hidden by now: the layout is recorded before anything is
        // removed, and 15 - 2 = 13 columns remain in the model.
        QCOMPARE(rule.colsIdentifiers().size(), 15); // the layout's full set, taken first
        QCOMPARE(model.columns().size(), 13);
        QVERIFY(!ids().contains(S("gaz")));

        // Shown again where the layout had it.
        d.setBool(S("column deco"), false);
        rule.displayColumnsInTableView(model);
        QVERIFY(!ids().contains(S("deco")));
        d.setBool(S("column deco"), true);
        rule.displayColumnsInTableView(model);
        // Hidden and shown again, the column comes back at index 8 and not at the end.
        QCOMPARE(ids().indexOf(S("deco")), 8);

        // Hide all but two, then show one whose layout position lies beyond: it goes last.
        for (const logbook::DiveColumn& c : logbook::diveColumns())
            d.setBool(S(c.visibilityKey), false);
        d.setBool(S("column numero"), true);
        d.setBool(S("column date"), true);
        rule.displayColumnsInTableView(model);
        QCOMPARE(ids(), (QStringList{S("noPlongee"), S("date")}));
        d.setBool(S("column visibilite"), true);
        rule.displayColumnsInTableView(model);
        QCOMPARE(ids(), (QStringList{S("noPlongee"), S("date"), S("visibilite")}));
        // A key that stays on changes nothing; the column keeps its editable flag.
        d.setBool(S("column lieu"), true);
        rule.displayColumnsInTableView(model);
        // lieu lands at index 2, ahead of visibilite, which had been appended while the table was
        // shorter.
        QCOMPARE(ids(), (QStringList{S("noPlongee"), S("date"), S("lieu"), S("visibilite")}));
        // Index 2 is known to be lieu from the comparison just above, which leaves the function if
        // it fails.
        QVERIFY(model.columns().at(2).editable);
    }

    // fraction selects whether a decimal number is acceptable. Text after the number does not
    // matter, so "12abc" passes.
    void hasLeadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fraction");
        QTest::addColumn<bool>("number");
        QTest::newRow("12") << S("12") << false << true;
        QTest::newRow("12abc") << S("12abc") << false << true;
        // Leading blanks and a sign are allowed, but a sign alone, as in the "-" row, is no
        // number.
        QTest::newRow(" -3") << S(" -3") << false << true;
        QTest::newRow("abc") << S("abc") << false << false;
        QTest::newRow("empty") << S("") << false << false;
        QTest::newRow("-") << S("-") << false << false;
        // An integer needs a digit before the point; the same text passes when fractions are
        // allowed.
        QTest::newRow(".5 int") << S(".5") << false << false;
        QTest::newRow(".5 float") << S(".5") << true << true;
        QTest::newRow("m float") << S("m") << true << false;
    }
    void hasLeadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, fraction);
        QFETCH(bool, number);
        QCOMPARE(logbook::hasLeadingNumber(text, fraction), number);
    }

    // A refused edit returns false and must leave the old value alone, so the value is read again
    // after each refusal.
    void inPlaceEdits()
    {
        Plongee d;
        d.setTemps(40);
        d.setProfondeur(20.0f);
        d.setLieu(S("Nice"));
        // The leading number is taken and the rest dropped: "12abc" stores 12.
        QVERIFY(logbook::setCellValue(d, S("temps"), S("12abc")));
        QCOMPARE(d.temps(), 12);
        QVERIFY(!logbook::setCellValue(d, S("temps"), S("abc")));
        QCOMPARE(d.temps(), 12);
        QVERIFY(!logbook::setCellValue(d, S("temps"), S("")));
        QCOMPARE(d.temps(), 12);
        // A unit behind the number does no harm, so a cell shown as "32.5 m" can be edited in
        // place.
        QVERIFY(logbook::setCellValue(d, S("profondeur"), S("32.5 m")));
        QCOMPARE(d.profondeur(), 32.5f);
        QVERIFY(logbook::setCellValue(d, S("lieu"), S("Cassis")));
        QCOMPARE(d.lieu(), S("Cassis"));
        // For a text column an invalid variant is an accepted edit that clears the text; the
        // stored string becomes empty but not null. An empty text in a number column is refused
        // instead.
        QVERIFY(logbook::setCellValue(d, S("lieu"), QVariant()));
        QVERIFY(!d.lieu().isNull() && d.lieu().isEmpty());
        // The text begins with a number, so the refusal comes from the column and not from the
        // content.
        QVERIFY(!logbook::setCellValue(d, S("date"), S("12")));
    }

    // The edit marks the logbook changed and the form shows the new value; its pending
    // edits of the same dive are kept.
    void inPlaceEditMarksChangedAndReloadsTheForm()
    {
        tst::AlertRecorder alerts;
        tav::Ready<Carnet> c;
        auto a = Plongee::create();
        a->setLieu(S("Nice"));
        a->setTemps(40);
        auto b = Plongee::create();
        b->setLieu(S("Cassis"));
        c.setRecords({a, b});
        // Selecting the row loads the dive into the form.
        c.selectRow(0);
        QCOMPARE(c.diveForm()->text(S("lieuField")), S("Nice"));
        // Filling the logbook and selecting a row must not count as a change, or the next check
        // would prove nothing.
        QVERIFY(!c.isDocumentEdited());
        // Goes through the logbook and not the free function of the same name, because marking the
        // document and refreshing the form are the logbook's part.
        QVERIFY(c.setCellValue(0, S("lieu"), S("Antibes")));
        QVERIFY(c.isDocumentEdited());
        QCOMPARE(c.diveForm()->text(S("lieuField")), S("Antibes"));
        // An edit of another dive leaves the form alone.
        QVERIFY(c.setCellValue(1, S("lieu"), S("Toulon")));
        QCOMPARE(c.diveForm()->text(S("lieuField")), S("Antibes"));
        QCOMPARE(c.diveAt(1)->lieu(), S("Toulon"));
        // A later store of the form does not revert the cell edit.
        c.diveForm()->setText(S("siteField"), S("Le Dramont"));
        // Marks the text set above as pending input, as if the user had typed it.
        c.diveForm()->noteUserEdit();
        // Cell edit and pending form edit meet on the same dive. The form's site has to reach the
        // dive before the form is reloaded; otherwise "Le Dramont" would be lost.
        QVERIFY(c.setCellValue(0, S("temps"), S("55")));
        QCOMPARE(c.diveForm()->intValue(S("tempsField")), 55);
        QCOMPARE(c.diveAt(0)->site(), S("Le Dramont"));
        // Leaving the dive stores the form. Had the form kept its old texts, this would write back
        // "Nice" and 40 over the two cell edits.
        c.nextDive();
        QCOMPARE(c.diveAt(0)->lieu(), S("Antibes"));
        QCOMPARE(c.diveAt(0)->temps(), 55);
        // Columns the layout does not make editable refuse.
        QVERIFY(!c.setCellValue(0, S("gaz"), S("3")));
    }

    void find_data()
    {
        QTest::addColumn<QStringList>("boats");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("result");
        const QStringList three{S("Sea Star"), S("OVERSEAS"), S("Marlin")};
        // The match ignores case and may sit inside a word: "sea" is found in both "Sea Star" and
        // "OVERSEAS".
        QTest::newRow("two") << three << S("sea") << QList<int>{0, 1} << S("2 dives found");
        // A single match has its own wording; zero uses the plural form with its count.
        QTest::newRow("one") << three << S("marl") << QList<int>{2} << S("One dive found");
        QTest::newRow("none") << three << S("zodiac") << QList<int>{} << S("0 dives found");
        // Every string contains the empty one, so without a rule of its own this search would
        // select all dives.
        QTest::newRow("empty text") << three << S("") << QList<int>{} << S("0 dives found");
        QTest::newRow("empty logbook") << QStringList{} << S("sea") << QList<int>{} << S("0 dives found");
        QTest::newRow("nil boat") << QStringList{QString()} << S("a") << QList<int>{} << S("0 dives found");
    }
    void find()
    {
        QFETCH(QStringList, boats);
        QFETCH(QString, text);
        QFETCH(QList<int>, rows);
        QFETCH(QString, result);
        tav::Ready<Carnet> c;
        // setRecords() takes base record pointers. A vector of dive pointers does not convert as a
        // whole, so the elements are copied over one by one.
        std::vector<ListDocument::RecordPtr> records;
        for (const PlongeePtr& d : divesWithBoats(boats))
            records.push_back(d);
        c.setRecords(records);
        c.setSearchText(text);
        // Attached after the search text is set, so the single signal expected below belongs to
        // the find itself.
        QSignalSpy shown(&c, &Carnet::foundDivesTextChanged);
        c.findInBateaux();
        QCOMPARE(c.selectedRows(), rows);
        QCOMPARE(c.foundDivesText(), result);
        QCOMPARE(shown.size(), 1);
        // A find changes the selection, not the dives.
        QVERIFY(!c.isDocumentEdited());
        // last() must not be called on an empty list, and without a match there is no dive to
        // show.
        if (!rows.isEmpty())
            QCOMPARE(c.currentIndex(), rows.last()); // the form shows the last match
    }

    void findFields()
    {
        tav::Ready<Carnet> c;
        auto a = Plongee::create();
        a->setOrdinateur(S("Vyper Air"));
        a->setPartenaires(S("Anne, Marc"));
        a->setNotes(S("A conger under the bow"));
        a->setEpaves(S("Le Donator"));
        // The second dive has none of these texts, so it must stay out of each result.
        c.setRecords({a, Plongee::create()});
        c.setSearchText(S("VYPER"));
        c.findInOrdinateurs();
        QCOMPARE(c.selectedRows(), QList<int>{0});
        c.setSearchText(S("marc"));
        c.findInPartenaires();
        QCOMPARE(c.selectedRows(), QList<int>{0});
        c.setSearchText(S("conger"));
        c.findInNotes();
        QCOMPARE(c.selectedRows(), QList<int>{0});
        c.setSearchText(S("donator"));
        c.findInEpaves();
        QCOMPARE(c.selectedRows(), QList<int>{0});
        // The search text is still "donator", which matches the wreck but no boat. The selection
        // of the find before has to be cleared, not kept.
        c.findInBateaux();
        QVERIFY(c.selectedRows().isEmpty());
    }

    void toolbarValidation_data()
    {
        QTest::addColumn<int>("dives");
        QTest::newRow("empty") << 0;
        QTest::newRow("one dive") << 1;
    }
    void toolbarValidation()
    {
        QFETCH(int, dives);
        tav::Ready<Carnet> c;
        std::vector<ListDocument::RecordPtr> records;
        for (int i = 0; i < dives; ++i)
            records.push_back(Plongee::create());
        c.setRecords(records);
        // These actions work on existing dives and are enabled from the first dive on.
        for (const char* id : {"imprimer", "insertDive", "deleteDive", "profil", "profilData", "synthese", "statistics"})
            QCOMPARE(c.validateToolbarItem(S(id)), dives > 0);
        // These stay enabled in an empty logbook, where they are the way to get a first dive.
        for (const char* id : {"saveDocument", "newDive", "importUDCF", "importUDDF", "addDiveToList", "blankFields"})
            QVERIFY(c.validateToolbarItem(S(id)));
    }

    void toolbarItems()
    {
        tav::Ready<Carnet> c;
        QCOMPARE(c.listToolbarIdentifier(), S("tableViewToolbar"));
        QCOMPARE(c.editToolbarIdentifier(), S("editWindowToolbar"));
        const tav::ToolbarDescription list = c.listToolbarDescription();
        QVERIFY(list.allowed.contains(S("profilData")));
        // Allowed but not in the default set: the user can add it when customizing the toolbar.
        QVERIFY(!list.defaults.contains(S("profilData")));
        QVERIFY(list.defaults.contains(S("rechercher")));
        // The edit toolbar offers addDiveToList in place of newDive; both read "Add", so it is the
        // identifier that tells them apart.
        const tav::ToolbarDescription edit = c.editToolbarDescription();
        for (const char* id : {"synthese", "statistics", "rechercher", "newDive"})
            QVERIFY(!edit.allowed.contains(S(id)));
        // The expected slot is the bare method name. It often differs from the identifier:
        // imprimer calls printLogbook, synthese calls divesForSynthesisWindow.
        struct Row { const char* id; const char* label; const char* image; const char* tip; const char* slot; };
        const Row rows[] = {
            {"saveDocument", "Save", "enregistrer", "Save the logbook", "saveDocument"},
            {"imprimer", "Print", "imprimante", "Print the list of dives", "printLogbook"},
            {"newDive", "Add", "ajouterPl", "Add a dive", "newDive"},
            {"deleteDive", "Delete", "supprimerPl", "Delete the selected dives", "deleteDive"},
            {"synthese", "Synthesis", "texte", "Show the synthesis card of the dive", "divesForSynthesisWindow"},
            {"statistics", "Statistics", "statistics", "Statistics of the logbook", "showStatisticsWindow"},
            {"addDiveToList", "Add", "ajouterPl", "Add a dive", "addDive"},
            {"insertDive", "Insert", "insererPl", "Insert the dive before the selected one", "insertDive"},
            {"blankFields", "Erase", "raz", "Erase the form", "blankFields"},
        };
        for (const Row& r : rows) {
            const auto item = c.toolbarItem(S(r.id));
            // Stops before the item is dereferenced, and names the identifier, since a plain
            // failure in this loop would not tell which row it was.
            QVERIFY2(item, r.id);
            QCOMPARE(item->label, S(r.label));
            // The palette label is expected to equal the toolbar label for all of these items.
            QCOMPARE(item->effectivePaletteLabel(), S(r.label));
            QCOMPARE(item->image, S(r.image));
            // A non-empty path shows that the image name leads to a real picture, not just that
            // the name is spelled as expected.
            QVERIFY2(!item->imagePath().isEmpty(), r.id);
            QCOMPARE(item->toolTip, S(r.tip));
            QCOMPARE(item->slot, QByteArray(r.slot));
        }
        QVERIFY(!c.toolbarItem(S("unknownItem")));
        QVERIFY(!c.toolbarItem(S("rechercher"))); // no search view without a window

    }

    // answer is the button the recorder presses: 0 accepts the word, 1 declines. after is the list
    // once editing has ended, in sorted order, although start is given unsorted.
    void comboRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QStringList>("after");
        const QStringList start{S("Nice"), S("Cassis")};
        QTest::newRow("new word, yes") << S("Antibes") << 0 << true << QStringList{S("Antibes"), S("Cassis"), S("Nice")};
        QTest::newRow("new word, no") << S("Antibes") << 1 << true << QStringList{S("Cassis"), S("Nice")};
        QTest::newRow("known word") << S("Nice") << 0 << false << QStringList{S("Cassis"), S("Nice")};
        // Spaces alone are no word and raise no question, yet a tab in the next row does: the rule
        // looks for the blank character, not for white space in general.
        QTest::newRow("blanks only") << S("   ") << 0 << false << QStringList{S("Cassis"), S("Nice")};
        QTest::newRow("a tab asks") << S("\t") << 0 << true << QStringList{S("\t"), S("Cassis"), S("Nice")};
        // The text is compared and stored untrimmed, so " Nice" is a new word beside "Nice". A
        // space sorts before letters, hence its place at the front.
        QTest::newRow("leading blank") << S(" Nice") << 0 << true << QStringList{S(" Nice"), S("Cassis"), S("Nice")};
        // Comparison respects case: "nice" is unknown, and it sorts after "Nice" because capitals
        // come first.
        QTest::newRow("small letters") << S("nice") << 0 << true << QStringList{S("Cassis"), S("Nice"), S("nice")};
    }
    void comboRule()
    {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(bool, asks);
        QFETCH(QStringList, after);
        tst::AlertRecorder alerts;
        // Set before editing ends, because the question is asked and answered inside that call.
        alerts.answer = answer;
        tableauDesLieux().setEntries({S("Nice"), S("Cassis")});
        tav::Ready<Carnet> c;
        c.diveForm()->setText(S("lieuField"), typed); // programmatic: asks nothing
        QVERIFY(alerts.asked.isEmpty());
        // Ending the edit is what applies the rule; setting the text above must leave the recorder
        // untouched.
        c.endEditingLieu();
        QCOMPARE(alerts.count(), asks ? 1 : 0);
        // first() needs a recorded message, and the rows that ask nothing have none.
        if (asks)
            QCOMPARE(alerts.messages().first(), S("Add \"%1\" to the list?").arg(typed));
        QCOMPARE(tableauDesLieux().entries(), after);
        // The list in memory and the copy in the user defaults have to agree, whether or not a
        // word was added.
        QCOMPARE(tav::UserDefaults::standard().stringArrayForKey(S("lieux")), after);
    }

    void diveBagBoxes()
    {
        tst::AlertRecorder alerts;
        sacDePlongee().setEntries({S("Mask")});
        tav::Ready<Carnet> c;
        // The equipment boxes share one list: a word typed into box 7 must show up among the
        // choices of box 12.
        c.diveForm()->setText(S("equip_7Field"), S("Fins"));
        c.endEditingEquipement_7();
        QCOMPARE(sacDePlongee().entries(), (QStringList{S("Fins"), S("Mask")}));
        QCOMPARE(tav::UserDefaults::standard().stringArrayForKey(S("sac de plongee")), sacDePlongee().entries());
        QCOMPARE(c.comboItems(S("equip_12Field")), sacDePlongee().entries());
        // A fixed list never grows.
        c.diveForm()->setText(S("volumeBlocField"), S("13"));
        c.endEditingCombo(S("volumeBlocField"));
        // Still the one question asked for "Fins": the fixed list did not ask at all.
        QCOMPARE(alerts.count(), 1);
        QVERIFY(!c.comboItems(S("volumeBlocField")).contains(S("13")));
        // The confirmation alone.
        QStringList list;
        alerts.answer = 1;
        // Declined, so the function returns false and leaves the caller's list as it was; with
        // answer 0 it appends to that list and returns true.
        QVERIFY(!Carnet::addItemFromComboBox(S("Hood"), list));
        QVERIFY(list.isEmpty());
        alerts.answer = 0;
        QVERIFY(Carnet::addItemFromComboBox(S("Hood"), list));
        QCOMPARE(list, QStringList{S("Hood")});
    }
};

// No GUI application is started, which fits the logbook being tested without a window; a test
// needing widgets would have to live elsewhere.
QTEST_GUILESS_MAIN(TestDiveTable)
#include "tst_divetable.moc"
