/*
 * Writes dives as styled text, with labels in plain type, values in blue and headings in red.
 * buildDiveCard and appendDiveBlock look up the localized texts once, then a Block appends the
 * sections of each dive to the card in a fixed order and closes it with a separator. Nothing is
 * rearranged afterwards, so the order of the calls is the order of the text. Stored codes become
 * words through tables indexed by the code, and gas mixes get their names from three functions
 * with different rules for stops, the first tank and the second tank.
 */
#include "synthesis/DiveCard.h"

#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

#include <QDateTime>
#include <array>

namespace synthesis {
namespace {

const QString kCarnet = QStringLiteral("Carnet");
const QString kMain = QStringLiteral("Main");
const QString kR1 = QStringLiteral("\rerror !");
const QString kR2 = QStringLiteral("\r\rerror !");
const QString kR2s = QStringLiteral("\r\rerror ! ");

// The word of a code in a table: a localized key, or a literal text; nothing outside the table
// or where the table has no word.
struct Word {
    // Null marks a code that has no word; wordOf then returns an empty string.
    const char* text;
    // A literal is shown as written, without a lookup in the localized texts.
    bool literal = false;
};
// In kWeather, code 0 looks up the key "Clear", code 7 gives "N/A" unchanged and code 8 gives an
// empty string. The range test has to come first, because a negative code cast to size_t would
// index far outside the array.
template <size_t N> QString wordOf(const std::array<Word, N>& table, int code)
{
    if (code < 0 || code >= int(N) || !table[size_t(code)].text)
        return QString();
    const Word& w = table[size_t(code)];
    const QString t = QString::fromUtf8(w.text);
    return w.literal ? t : tav::localizedString(t, kCarnet);
}

// In this table and the ones below, the position of a word is the code stored in the dive.
// Reordering or removing an entry would change the meaning of dives already saved; a new word
// belongs at the end, with the array size raised.
const std::array<Word, 8> kWeather{{{"Clear"}, {"Cloudy"}, {"Foggy"}, {"Rainy"}, {"Hail"}, {"Snowy"}, {"Thundery"},
                                     {"N/A", true}}};
const std::array<Word, 7> kCurrent{{{"None"}, {"Weak"}, {"Moderate"}, {"Strong"}, {"Very strong"}, {"Violent"},
                                     {"N/A", true}}};
// The codes are not a ranking: "Exceptional" is code 8, after "N/A" at 7.
const std::array<Word, 9> kVisibility{{{"Excellent"}, {"Very good"}, {"Good"}, {"Medium"}, {"Bad"}, {"Very bad"},
                                        {"Execrable"}, {"N/A", true}, {"Exceptional"}}};
// Code 2 has no word but keeps its place, so that the later codes still line up.
const std::array<Word, 15> kDiveType{{{"Wreck"}, {"Recreational"}, {nullptr}, {"Photo dive"}, {"Tek"}, {"Cave"},
                                       {"Movies"}, {"Work"}, {"Other"}, {"Drift"}, {"Under ice"}, {"Training"},
                                       {"Biology"}, {"Quarry"}, {"Recuperation"}}};
// Codes 2 and 5 bring their own line break and dash, because the suit is written without a label
// in front of it.
const std::array<Word, 7> kSuit{{{"Wet suit"}, {"Dry suit"}, {"\r   - Shorty", true}, {"No suit"}, {"Semi-dry suit"},
                                  {"\r   - T-shirt", true}, {"Tropical suit"}}};
// Sectors run clockwise from 1 for north to 8 for north-west; 0 is not a direction.
const std::array<Word, 9> kWindSector{{{"N/A", true}, {"N", true}, {"N-E", true}, {"E", true}, {"S-E", true},
                                        {"S", true}, {"S-W", true}, {"W", true}, {"N-W", true}}};
// These entries are whole labels with their own line break, so general() writes them with label()
// and puts the coordinates after them.
const std::array<Word, 3> kDatum{{{"\rG.P.S. (...) : ", true}, {"\rG.P.S. (WGS84) : ", true},
                                   {"\rG.P.S. (ED50) : ", true}}};
const std::array<Word, 3> kTide{{{"(...)", true}, {"(Pleine mer)", true}, {"(Basse mer)", true}}};
const std::array<Word, 2> kConfiguration{{{"No Tek"}, {"Tek"}}};

// Every text of the card, looked up once per build.
struct CardTexts {
    QString diveNumber = tav::localizedString(QStringLiteral("Dive number"), kCarnet);
    QString general = tav::localizedString(QStringLiteral("General"), kCarnet);
    // A pattern rather than a finished text: general() puts the date in it through tav::format.
    // computer and at below are filled the same way, by decompression() and tankBlock().
    QString date = tav::localizedFormat(QStringLiteral("Date"), kCarnet, QStringLiteral("%@"), kR2);
    QString location = tav::localizedString(QStringLiteral("Location"), kCarnet, kR2);
    QString site = tav::localizedString(QStringLiteral("Site"), kCarnet, kR1);
    QString pays = tav::localizedString(QStringLiteral("Pays"), kCarnet, kR1);
    QString gpsTemplate = tav::localizedString(QStringLiteral("GPS template"), kCarnet);
    QString tide = tav::localizedString(QStringLiteral("Tide coefficient"), kCarnet, kR1);
    QString wrecks = tav::localizedString(QStringLiteral("Wrecks"), kCarnet, kR1);
    QString buddies = tav::localizedString(QStringLiteral("Buddies"), kCarnet, kR1);
    QString structure = tav::localizedString(QStringLiteral("Structure"), kCarnet, kR1);
    QString boat = tav::localizedString(QStringLiteral("Boat"), kCarnet, kR1);
    QString conditions = tav::localizedString(QStringLiteral("Conditions"), kCarnet);
    QString weather = tav::localizedString(QStringLiteral("Weather"), kCarnet);
    QString wind = tav::localizedString(QStringLiteral("Wind"), kCarnet);
    QString noWind = tav::localizedString(QStringLiteral("No wind"), kCarnet);
    QString windSector = tav::localizedString(QStringLiteral("Wind sector"), kCarnet);
    QString windForce = tav::localizedString(QStringLiteral("Wind force"), kCarnet);
    QString na = tav::localizedString(QStringLiteral("NA"), kCarnet);
    QString current = tav::localizedString(QStringLiteral("Current"), kCarnet);
    QString visibility = tav::localizedString(QStringLiteral("Visibility"), kCarnet);
    QString waterTemperature = tav::localizedString(QStringLiteral("Water temperature"), kCarnet);
    QString airTemperature = tav::localizedString(QStringLiteral("Air temperature"), kCarnet);
    QString diveType = tav::localizedString(QStringLiteral("Dive type"), kCarnet);
    QString night = tav::localizedString(QStringLiteral("Night"), kCarnet);
    QString difficulty = tav::localizedString(QStringLiteral("Difficulty level"), kCarnet);
    // The one text taken from the kMain table; the others come from kCarnet. It is repeated once
    // per difficulty mark.
    QString rating = tav::localizedString(QStringLiteral("Cotation 1"), kMain);
    QString parameters = tav::localizedString(QStringLiteral("Parameters"), kCarnet);
    QString depth = tav::localizedString(QStringLiteral("Depth"), kCarnet);
    QString time = tav::localizedString(QStringLiteral("Time"), kCarnet);
    QString surface = tav::localizedString(QStringLiteral("Surface"), kCarnet);
    QString startTime = tav::localizedString(QStringLiteral("Start time"), kCarnet);
    QString endTime = tav::localizedString(QStringLiteral("End time"), kCarnet);
    QString altitude = tav::localizedString(QStringLiteral("Altitude"), kCarnet);
    // Decompression
    QString decompression = tav::localizedString(QStringLiteral("Decompression"), kCarnet, kR1);
    QString computer = tav::localizedFormat(QStringLiteral("Computer"), kCarnet, QStringLiteral("%@"));
    QString airTables = tav::localizedString(QStringLiteral("Air tables"), kCarnet);
    QString nitroxTables = tav::localizedString(QStringLiteral("Nitrox tables"), kCarnet);
    QString decoSoftName = tav::localizedString(QStringLiteral("Deco soft name"), kCarnet);
    QString decoAlgoType = tav::localizedString(QStringLiteral("Deco algorythm type"), kCarnet);
    QString decoConservatism = tav::localizedString(QStringLiteral("Deco conservatism"), kCarnet, kR2);
    QString detailRuntime = tav::localizedString(QStringLiteral("Detail runtime"), kCarnet, kR2);
    QString tts = tav::localizedString(QStringLiteral("TTS"), kCarnet, kR2);
    // Gas
    QString gas = tav::localizedString(QStringLiteral("Gas"), kCarnet);
    QString scaphander = tav::localizedString(QStringLiteral("Scaphander"), kCarnet);
    QString openCircuit = tav::localizedString(QStringLiteral("Open circuit"), kCarnet);
    QString scr = tav::localizedString(QStringLiteral("SCR rebreather"), kCarnet);
    QString ccr = tav::localizedString(QStringLiteral("CCR rebreather"), kCarnet);
    QString tank1 = tav::localizedString(QStringLiteral("Tank_1"), kCarnet, kR2s);
    QString tank2 = tav::localizedString(QStringLiteral("Tank_2"), kCarnet, kR2s);
    QString oxygen = tav::localizedString(QStringLiteral("Oxygen"), kCarnet, kR2s);
    QString diluent = tav::localizedString(QStringLiteral("Diluent"), kCarnet, kR2s);
    QString steel = tav::localizedString(QStringLiteral("Steel"), kCarnet);
    QString aluminum = tav::localizedString(QStringLiteral("Aluminum"), kCarnet);
    QString carbon = tav::localizedString(QStringLiteral("Carbon"), kCarnet);
    QString at = tav::localizedFormat(QStringLiteral("At"), kCarnet, QStringLiteral("%@"));
    QString tankPressure = tav::localizedString(QStringLiteral("Tank pressure"), kCarnet);
    QString startPressure = tav::localizedString(QStringLiteral("Start pressure"), kCarnet);
    QString endPressure = tav::localizedString(QStringLiteral("End pressure"), kCarnet);
    QString usedPressure = tav::localizedString(QStringLiteral("Used pressure"), kCarnet);
    QString availableGas = tav::localizedString(QStringLiteral("Available gas"), kCarnet);
    QString breathedGas = tav::localizedString(QStringLiteral("Breathed gas"), kCarnet);
    QString usedGas = tav::localizedString(QStringLiteral("Used gas"), kCarnet);
    QString air = tav::localizedString(QStringLiteral("Air"), kCarnet);
    QString flow = tav::localizedString(QStringLiteral("Flow"), kCarnet, kR2s);
    QString ponies = tav::localizedString(QStringLiteral("Ponies"), kCarnet);
    // Equipment and notes
    QString equipment = tav::localizedString(QStringLiteral("Equipment"), kCarnet);
    QString configuration = tav::localizedString(QStringLiteral("Configuration"), kCarnet);
    QString weight = tav::localizedString(QStringLiteral("Weight"), kCarnet);
    QString notes = tav::localizedString(QStringLiteral("Notes"), kCarnet);
    QString separator = diveSeparator();
};

// Appends dives to one card. It keeps references to the card, the texts and the options, so all
// three must outlive it. One Block can write several dives, and they then share a single
// consumption refresh.
class Block {
public:
    Block(StyledText& card, const CardTexts& t, const CardOptions& o) : m_card(card), t(t), m_options(o) {}

    void label(const QString& text) { m_card.appendPlain(text); }
    void value(const QString& text) { m_card.appendBlue(text); }
    // Red; underlined after the five leading line breaks and spaces.
    void heading(const QString& text)
    {
        // The split is by position, not by looking for spaces, so a localized heading needs
        // exactly five leading characters that stay without underline. In a text of five
        // characters or fewer, nothing is underlined.
        m_card.appendRed(text.left(5));
        m_card.appendRed(text.mid(5), true);
    }
    void labelled(const QString& l, const QString& v)
    {
        label(l);
        value(v);
    }

    void dive(const Plongee& p);

private:
    void general(const Plongee& p);
    void conditions(const Plongee& p);
    void parameters(const Plongee& p);
    void decompression(const Plongee& p);
    void gas(const Plongee& p);
    void tankBlock(int alliage, int volume, int pressionBloc, int depart, int fin);
    void equipment(const Plongee& p);
    // Adds the unit word only; the number is not converted, so 18.5 becomes "18.5 ft" or "18.5 m"
    // depending on the preference.
    QString lengthUnit(const QString& number) const
    {
        return number + (m_options.usUnits ? QStringLiteral(" ft") : QStringLiteral(" m"));
    }

    StyledText& m_card;
    const CardTexts& t;
    const CardOptions& m_options;
    // Belongs to the Block and not to a dive, so the refresh runs at most once for a whole card.
    bool m_consumptionAsked = false;
};

// Formats a time of day in the local zone, moved forward by extraSeconds. A start at 23:40 plus
// 1800 seconds gives "00:10"; the change of day is not shown. A null date gives an empty string.
QString timeText(const tav::Date& d, double extraSeconds = 0)
{
    if (d.isNull())
        return QString();
    return tav::Date(d.timeIntervalSinceReferenceDate() + extraSeconds)
        .toDateTime()
        .toLocalTime()
        .toString(QStringLiteral("HH:mm"));
}

// The day is that of the local time zone, as for the times. In Qt's patterns MM is the month and
// mm the minutes, so the case of the letters matters.
QString dateText(const tav::Date& d)
{
    return d.isNull() ? QString() : d.toDateTime().toLocalTime().toString(QStringLiteral("dd/MM/yyyy"));
}

// Takes 64 bits so that the litre products in tankBlock() pass through without being cut. The
// digits are written without group separators, whatever the locale.
QString num(long long v)
{
    return QString::number(v);
}

void Block::dive(const Plongee& p)
{
    general(p);
    conditions(p);
    parameters(p);
    decompression(p);
    gas(p);
    equipment(p);
    // Written after each dive, the last one included, so blocks can be appended one after another
    // without any joining step.
    m_card.appendPlain(t.separator);
}

void Block::general(const Plongee& p)
{
    labelled(t.diveNumber, num(p.noPlongee()));
    heading(t.general);
    // The date line: its first eight characters plain, the rest (the date) blue.
    const QString dateLine = tav::format(t.date, dateText(p.date()));
    label(dateLine.left(8));
    value(dateLine.mid(8));
    labelled(t.location, p.lieu());
    labelled(t.site, p.site());
    labelled(t.pays, p.pays());
    label(wordOf(kDatum, p.gpsSystem()));
    // Coordinates equal to the localized template are left out, but the datum label before them is
    // written all the same.
    if (p.gps() != t.gpsTemplate)
        value(p.gps());
    // The space parts the number from the tide word, which has none of its own: 95 with code 1
    // reads "95 (Pleine mer)".
    labelled(t.tide, num(p.coeff()) + QLatin1Char(' '));
    value(wordOf(kTide, p.pmBm()));
    labelled(t.wrecks, p.epaves());
    labelled(t.buddies, p.partenaires());
    labelled(t.structure, p.structure());
    labelled(t.boat, p.bateau());
}

void Block::conditions(const Plongee& p)
{
    heading(t.conditions);
    labelled(t.weather, wordOf(kWeather, p.meteo()));
    label(t.wind);
    // The stored force is the shown force plus one; 1 stands for no wind.
    if (p.ventForce() == 1) {
        value(t.noWind);
    } else if (p.ventForce() >= 2) {
        // A stored force of 5 with sector 3 gives "E" and a force of 4. With a stored force below
        // 1, only the wind label is written, followed by the NA text when the sector is 0 as well.
        labelled(t.windSector, wordOf(kWindSector, p.ventSecteur()));
        labelled(t.windForce, num(p.ventForce() - 1LL));
    } else if (p.ventSecteur() == 0) {
        value(t.na);
    }
    labelled(t.current, wordOf(kCurrent, p.courant()));
    labelled(t.visibility, wordOf(kVisibility, p.visibilite()));
    // Temperatures are shown as stored; only the unit word follows the preference.
    const QString degree = m_options.usUnits ? QStringLiteral(" °F") : QStringLiteral(" °C");
    // A value of -50 drops the whole line, label included, here and for the air below; 0 is
    // printed like any other reading.
    if (p.tempEau() != -50)
        labelled(t.waterTemperature, num(p.tempEau()) + degree);
    if (p.tempAir() != -50)
        labelled(t.airTemperature, num(p.tempAir()) + degree);
    labelled(t.diveType, wordOf(kDiveType, p.typePlongee()));
    if (p.nocturne() == 1)
        value(t.night);
    // The loop below includes its upper bound, so level 0 gives one mark and level 3 gives four; a
    // negative level gives none.
    label(t.difficulty);
    // One mark per level; a corrupt huge level must not fill memory with marks.
    for (long long i = 0; i <= p.difficulte() && i < 100; ++i)
        value(t.rating);
}

void Block::parameters(const Plongee& p)
{
    heading(t.parameters);
    labelled(t.depth, lengthUnit(tav::shortestFloatText(p.profondeur())));
    labelled(t.time, num(p.temps()) + QStringLiteral(" min."));
    labelled(t.surface, p.surface());
    labelled(t.startTime, timeText(p.heure()));
    // The duration is in minutes and is turned into a double before the multiplication, so a large
    // stored value cannot overflow an int. A start at 10:50 with 45 minutes adds 2700 seconds and
    // shows 11:35.
    labelled(t.endTime, timeText(p.heure(), double(p.temps()) * 60.0));
    labelled(t.altitude, lengthUnit(num(p.altitude())));
}

void Block::decompression(const Plongee& p)
{
    label(t.decompression);
    // A code outside 0 to 3 leaves the label without a value. The stops further down are written
    // whatever the code is.
    switch (p.deco()) {
    case 0: value(tav::format(t.computer, p.ordinateur())); break;
    case 1: value(t.airTables); break;
    case 2: value(t.nitroxTables); break;
    case 3:
        value(QStringLiteral(" Run Time"));
        labelled(t.decoSoftName, p.decoSoftName());
        labelled(t.decoAlgoType, p.decoAlgoType());
        labelled(t.decoConservatism, p.decoConservatism());
        labelled(t.detailRuntime, p.runtime());
        // Ends the free runtime text with two line breaks, which sets it apart from the lines that
        // follow.
        label(QStringLiteral("\r\r"));
        break;
    default: break;
    }
    // Zero or a negative value leaves the line out.
    if (p.deco_TTS() > 0)
        labelled(t.tts, num(p.deco_TTS()) + QStringLiteral(" min."));
    // Gathers the six numbered sets of fields so that one loop can print them, in level order.
    struct Level { float depth; int time, o2, he; };
    const Level levels[] = {
        {p.decoDepth_Level_1(), p.decoTime_Level_1(), p.decoO2_Level_1(), p.decoHe_Level_1()},
        {p.decoDepth_Level_2(), p.decoTime_Level_2(), p.decoO2_Level_2(), p.decoHe_Level_2()},
        {p.decoDepth_Level_3(), p.decoTime_Level_3(), p.decoO2_Level_3(), p.decoHe_Level_3()},
        {p.decoDepth_Level_4(), p.decoTime_Level_4(), p.decoO2_Level_4(), p.decoHe_Level_4()},
        {p.decoDepth_Level_5(), p.decoTime_Level_5(), p.decoO2_Level_5(), p.decoHe_Level_5()},
        {p.decoDepth_Level_6(), p.decoTime_Level_6(), p.decoO2_Level_6(), p.decoHe_Level_6()},
    };
    // A stop is shown by its time alone, whatever its switch says.
    const QString stop = m_options.usUnits ? QStringLiteral("\n   - %.1f ft : %d min. - %@")
                                           : QStringLiteral("\n   - %.1f m : %d min. - %@");
    // A level of 6 m, 5 minutes, 50 % oxygen and no helium reads "   - 6.0 m : 5 min. - (Nitrox
    // 50)". Levels without time are skipped, and the rest keep their order.
    for (const Level& l : levels)
        if (l.time > 0)
            value(tav::format(stop, double(l.depth), l.time, stopGasName(l.o2, l.he)));
}

// Writes the figures of one tank and is used for both. It ends on the used-gas label, so the
// caller must append the name of the gas right after it.
void Block::tankBlock(int alliage, int volume, int pressionBloc, int depart, int fin)
{
    // 0 is steel and 1 is aluminum; any other code is shown as carbon.
    value(alliage == 0 ? t.steel : alliage == 1 ? t.aluminum : t.carbon);
    value(num(volume));
    value(tav::format(t.at, num(pressionBloc)));
    // The tank's figures were passed by value, so this block prints them as they were before the
    // refresh. The callback must leave the dive objects alive, because the caller goes on reading
    // the same dive afterwards.
    if (!m_consumptionAsked && m_options.consumptionRefresh) {
        m_consumptionAsked = true;
        m_options.consumptionRefresh();
    }
    label(t.tankPressure);
    labelled(t.startPressure, num(depart) + QStringLiteral(" bar."));
    labelled(t.endPressure, num(fin) + QStringLiteral(" bar."));
    // In 64 bits: stored pressures and volumes of any size give their true product.
    const long long used = (long long)depart - fin;
    // A volume of 12 with pressures of 200 and 50 gives 150 bar used, 12 * 200 = 2400 litres
    // available and 12 * 150 = 1800 litres breathed. An end pressure above the start gives
    // negative figures.
    labelled(t.usedPressure, num(used) + QStringLiteral(" bar."));
    labelled(t.availableGas, num((long long)depart * volume) + QStringLiteral(" litres"));
    labelled(t.breathedGas, num((long long)volume * used) + QStringLiteral(" litres"));
    label(t.usedGas);
}

void Block::gas(const Plongee& p)
{
    heading(t.gas);
    label(t.scaphander);
    // Open circuit has no label in front of its first tank; code 1 calls it tank 1, and every
    // other code is treated as closed circuit with an oxygen tank.
    switch (p.rebreather()) {
    case 0: value(t.openCircuit); break;
    case 1:
        value(t.scr);
        label(t.tank1);
        break;
    default:
        value(t.ccr);
        label(t.oxygen);
        break;
    }
    tankBlock(p.alliageBloc(), p.volumeBloc(), p.pressionBloc(), p.pressionDepart(), p.pressionFin());
    // Completes the label that tankBlock() left open. Code 0 takes the localized word for air; an
    // unknown code adds nothing.
    value(p.gaz() == 0 ? t.air : firstTankGasName(p.gaz(), p.o2Mix(), p.heMix()));
    if (p.rebreather() == 1)
        labelled(t.flow, tav::shortestFloatText(p.flow()) + QStringLiteral(" L/min."));
    // A volume of 0 means there is no second tank, and its whole block is skipped.
    if (p.volumeBloc_2() != 0) {
        const int r = p.rebreather();
        // The same tank is a second tank for codes 0 and 1 and the diluent for 2 and 3; with other
        // codes it gets an empty label.
        label(r == 0 || r == 1 ? t.tank2 : r == 2 || r == 3 ? t.diluent : QString());
        tankBlock(p.alliageBloc_2(), p.volumeBloc_2(), p.pressionBloc_2(), p.pressionDepart_2(), p.pressionFin_2());
        const QString name = secondTankGasName(p.o2Mix_2(), p.heMix_2());
        // secondTankGasName returns the fixed word "Air", which is swapped here for the localized
        // one. The two spellings must stay identical, or the card would show the untranslated
        // word.
        value(name == QLatin1String("Air") ? t.air : name);
    }
    // Pony N goes with decompression level N; the label stands before pony 1 only.
    const QString pony = QStringLiteral("\r   - Deco %d : %d %% O₂ (%d-%d bar)");
    // A starting pressure above zero is what makes a pony appear. Its oxygen share is read from
    // the decompression level of the same number, even if that level has no time and so was not
    // listed as a stop.
    if (p.pressDepartPony1() > 0) {
        label(t.ponies);
        value(tav::format(pony, 1, p.decoO2_Level_1(), p.pressDepartPony1(), p.pressFinPony1()));
    }
    if (p.pressDepartPony2() > 0)
        value(tav::format(pony, 2, p.decoO2_Level_2(), p.pressDepartPony2(), p.pressFinPony2()));
    if (p.pressDepartPony3() > 0)
        value(tav::format(pony, 3, p.decoO2_Level_3(), p.pressDepartPony3(), p.pressFinPony3()));
    // The bail-out has its own oxygen and helium fields, independent of the decompression levels.
    if (p.pressDepartBailout1() > 0) {
        label(QStringLiteral("\r\rBail-out"));
        value(tav::format(QStringLiteral("\r   - Bail-out 1 : %d %% O₂ - %d %% He (%d-%d bar)"), p.O2Bailout1(),
                          p.HeBailout1(), p.pressDepartBailout1(), p.pressFinBailout1()));
    }
}

void Block::equipment(const Plongee& p)
{
    heading(t.equipment);
    labelled(t.configuration, wordOf(kConfiguration, p.configuration()));
    // An unknown suit code adds nothing, so the equipment list follows the configuration directly.
    value(wordOf(kSuit, p.combinaison()));
    const QString equip[] = {p.equip_1(), p.equip_2(), p.equip_3(), p.equip_4(),  p.equip_5(),  p.equip_6(),
                             p.equip_7(), p.equip_8(), p.equip_9(), p.equip_10(), p.equip_11(), p.equip_12()};
    // Empty slots are passed over, so with only slots 1 and 5 filled the card shows two
    // consecutive lines.
    for (const QString& s : equip)
        if (!s.isEmpty())
            value(QStringLiteral("\r   - ") + s);
    labelled(t.weight, tav::shortestFloatText(p.lestage()) + QStringLiteral(" kg"));
    heading(t.notes);
    value(p.notes());
}

} // namespace

// A line of 97 bullet characters between two pairs of line breaks.
QString diveSeparator()
{
    return QStringLiteral("\r\r") + QString(97, QChar(0x2022)) + QStringLiteral("\r\r");
}

// Names a stop's mix from its shares, in brackets. The first test takes an oxygen share of 0 as
// air, whatever the helium. After it, 50/0 gives "(Nitrox 50)", 30/30 "(Triox 30/30)" and 18/45
// "(Trimix 18/45)", while 16/0 matches none of them and reaches the last line as "(16 % O₂ - 0 %
// He)".
QString stopGasName(int o2, int he)
{
    if (o2 == 0 || (o2 == 21 && he == 0))
        return QStringLiteral("(Air)");
    if (o2 >= 22 && he == 0)
        return tav::format(QStringLiteral("(Nitrox %d)"), o2);
    if (o2 >= 22 && he > 0)
        return tav::format(QStringLiteral("(Triox %d/%d)"), o2, he);
    if (o2 <= 21 && he > 0)
        return tav::format(QStringLiteral("(Trimix %d/%d)"), o2, he);
    // A lean mix without helium, or negative shares: say what it holds.
    return tav::format(QStringLiteral("(%d %% O₂ - %d %% He)"), o2, he);
}

// Names the mix from the stored code alone and does not check it against the shares: code 2 with
// 18 and 45 gives "Trimix 18/45", and code 3 shows only the oxygen. An unknown code gives an empty
// string.
QString firstTankGasName(int gaz, int o2, int he)
{
    switch (gaz) {
    case 0: return QStringLiteral("Air");
    case 1: return tav::format(QStringLiteral("Nitrox %d"), o2);
    case 2: return tav::format(QStringLiteral("Trimix %d/%d"), o2, he);
    case 3: return tav::format(QStringLiteral("Heliox %d"), o2);
    case 4: return tav::format(QStringLiteral("Triox %d/%d"), o2, he);
    case 5: return tav::format(QStringLiteral("Heliair %d/%d"), o2, he);
    default: return QString();
    }
}

// No code is passed for the second tank, so the name comes from the shares, and the order of the
// tests decides. 30/70 adds up to 100 and is "Heliox 30" because that test precedes Triox, but
// 21/79 is already caught as "Trimix 21/79". 16/0 fits no test and gives an empty string.
QString secondTankGasName(int o2, int he)
{
    if (o2 == 21 && he == 0)
        return QStringLiteral("Air");
    if (o2 >= 22 && he == 0)
        return tav::format(QStringLiteral("Nitrox %d"), o2);
    if (o2 <= 21 && he != 0)
        return tav::format(QStringLiteral("Trimix %d/%d"), o2, he);
    // The sum is made in 64 bits so that huge stored shares cannot overflow it.
    if ((long long)o2 + he == 100)
        return tav::format(QStringLiteral("Heliox %d"), o2);
    if (o2 >= 22 && he != 0)
        return tav::format(QStringLiteral("Triox %d/%d"), o2, he);
    return QString();
}

// Appends one dive to a card the caller already has. Each call looks up all the texts again and
// can run the consumption refresh again, so buildDiveCard suits several dives better.
void appendDiveBlock(StyledText& card, const Plongee& dive, const CardOptions& options)
{
    const CardTexts texts;
    Block(card, texts, options).dive(dive);
}

// Writes the dives in the order of indices, and an index given twice is written twice. An empty
// list returns an empty card before any text is looked up.
StyledText buildDiveCard(const std::vector<PlongeePtr>& dives, const QList<int>& indices, const CardOptions& options)
{
    StyledText card;
    if (indices.isEmpty())
        return card;
    const CardTexts texts;
    Block block(card, texts, options);
    // Indices outside the array and null entries are skipped without a trace in the card. The sign
    // is tested before the cast to size_t, which would turn a negative index into a huge one.
    for (int i : indices)
        if (i >= 0 && size_t(i) < dives.size() && dives[size_t(i)])
            block.dive(*dives[size_t(i)]);
    return card;
}

} // namespace synthesis
