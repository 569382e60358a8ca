// The dive form's table: every control of the six edit pages with its kind, the Plongee field
// it shows, the conversion between them and its blank value, and the item tables of its
// pop-ups, radio group and fixed-list combo boxes.
#include "application/Defaults.h"
#include "logbook/DiveForm.h"
#include "logbook/DiveFormOutlets.h"

#include <QHash>

namespace {

using F = FormModel::Field;
using K = FormModel::Kind;
using C = FormModel::Conversion;
using B = FormModel::Blank;
using Items = QList<FormModel::Item>;

// Reads each byte as one Latin-1 character, so it suits plain ASCII literals. An accented letter
// takes two bytes in UTF-8 and would come out as two characters; such texts need QStringLiteral.
QString S(const char* s) { return QString::fromLatin1(s); }

// A control that shows a field.
F shows(const QString& outlet, K kind, const QString& key, C conversion, const B& blank, const Items& items = {})
{
    // The braces fill the Field by position, so a member inserted into FormModel::Field would
    // shift the values here, in popUp() and in display(). The closing flag, which popUp() sets to
    // keep an unlisted code, stays off.
    return {outlet, kind, key, conversion, blank, items, 0, 0, false};
}
// Text fields showing a string, an integer or a decimal number, and combo boxes of strings.
F text(const QString& outlet, const QString& key, const char* blank) { return shows(outlet, K::Text, key, C::Text, B::text(S(blank))); }
// Takes a ready-made Blank, so a caller can ask for more than a text: B::keep() for the bail-out
// fields, B::defaultsInteger() for highGF and lowGF.
F number(const QString& outlet, const QString& key, const B& blank) { return shows(outlet, K::Text, key, C::IntegerText, blank); }
// The blank is a text and need not read as a number: coeffField starts as "-", altitudeField as
// "0".
F number(const QString& outlet, const QString& key, const char* blank) { return number(outlet, key, B::text(S(blank))); }
// Split like number(): this form serves the deco depths, whose blank is worked out from a
// preference; the next one serves fields with a fixed text.
F decimal(const QString& outlet, const QString& key, const B& blank) { return shows(outlet, K::Text, key, C::FloatText, blank); }
F decimal(const QString& outlet, const QString& key, const char* blank) { return decimal(outlet, key, B::text(S(blank))); }
// Passes no items, because the choices of these boxes come from the list that pickListKey() names.
// Boxes with a fixed list go through shows() instead.
F combo(const QString& outlet, const QString& key, const char* blank) { return shows(outlet, K::Combo, key, C::Text, B::text(S(blank))); }
// A pop-up (or radio group) keeps a code none of its items carries, so such a dive is stored
// back unchanged.
F popUp(const QString& outlet, const QString& key, C conversion, const B& blank, const Items& items, K kind = K::PopUp)
{
    // Written out rather than passed through shows(), which would turn the closing flag off and
    // lose the unlisted code. The kind is a parameter because the rebreather control is a radio
    // group under the same rule.
    return {outlet, kind, key, conversion, blank, items, 0, 0, true};
}
// A control the refresh and the gas figures fill, or a button.
F display(const QString& outlet, K kind = K::Label) { return {outlet, kind, {}, C::None, B::keep(), {}, 0, 0, false}; }

Items fixedList(const QStringList& titles)
{
    // Each tag equals the position, so "12" in kTankVolumes gets tag 7. The boxes using these
    // lists convert by text, not by tag: that choice is stored as the number 12, and entries can
    // be inserted without renumbering stored dives.
    Items items;
    for (int i = 0; i < titles.size(); ++i)
        items.append({titles.at(i), i});
    return items;
}

// The importers select weather, current, visibility and dive type by position (7, 6, 8, 13):
// those positions hold the "not given" items. GPS datum and wind are filled by position and
// read back by tag: their tags equal their positions.
const Items kTide{{S("..."), 0}, {S("High tide"), 1}, {S("Low tide"), 2}};
// Converted by PopUpIndex, so a new datum belongs at the end, with the next number as its tag. A
// blank form selects tag 1, WGS84.
const Items kDatum{{S("..."), 0}, {S("WGS84"), 1}, {S("ED50"), 2}};
// Tag 7, "N/A", is the blank value and must stay at position 7 for the importers, so a new kind of
// weather can't simply be inserted before it.
const Items kWeather{{S("Clear"), 0}, {S("Cloudy"), 1}, {S("Foggy"), 2}, {S("Rainy"), 3},
                     {S("Hail"), 4},  {S("Snowy"), 5},  {S("Thundery"), 6}, {S("N/A"), 7}};
// Another PopUpIndex list: the tags must go on counting 0, 1, 2... in the order shown, or a stored
// sector would come back as a different one.
const Items kWindSector{{S("N/A"), 0}, {S("N"), 1}, {S("N-E"), 2}, {S("E"), 3}, {S("S-E"), 4},
                        {S("S"), 5},   {S("S-W"), 6}, {S("W"), 7},   {S("N-W"), 8}};
Items windForces()
{
    // Two entries precede the forces, hence the tag f + 1: "Force 1" sits at position 2 with tag 2
    // and "Force 12" at position 13 with tag 13. This keeps tag and position equal, as PopUpIndex
    // needs.
    Items force{{S("N/A"), 0}, {S("No wind"), 1}};
    for (int f = 1; f <= 12; ++f)
        force.append({QStringLiteral("Force %1").arg(f), f + 1});
    return force;
}
const Items kVisibility{{S("Exceptional"), 8}, {S("Excellent"), 0}, {S("Very good"), 1}, {S("Good"), 2},
                        {S("Medium"), 3},      {S("Bad"), 4},       {S("Very bad"), 5},  {S("Execrable"), 6},
                        {S("N/A"), 7}};
// Tag 6, "N/A", is the blank value; tag 0, "None", is a real answer, so 0 can't stand for "not
// given" in this field.
const Items kCurrent{{S("None"), 0}, {S("Weak"), 1}, {S("Moderate"), 2}, {S("Strong"), 3},
                     {S("Very strong"), 4}, {S("Violent"), 5}, {S("N/A"), 6}};
// "Other" is listed last, at position 13, but its tag is 8, and 8 is the blank value. No item
// carries tag 2; a stored dive with that code keeps it through the flag popUp() sets.
const Items kDiveType{{S("Wreck"), 0},     {S("Recreational"), 1}, {S("Photo dive"), 3}, {S("Tek"), 4},
                      {S("Cave"), 5},      {S("Movies"), 6},       {S("Work"), 7},       {S("Drift"), 9},
                      {S("Under ice"), 10}, {S("Training"), 11},   {S("Biology"), 12},   {S("Quarry"), 13},
                      {S("Recuperation"), 14}, {S("Other"), 8}};
// Tags 1 to 4 are the codes cellPicture() turns into pictures in the dive table; 0 draws none.
// Renumbering here would change the pictures of stored dives.
const Items kMark{{S("-"), 0}, {S("Unforgettable"), 1}, {S("Noted"), 2}, {S("To forget"), 3}, {S("Incident"), 4}};
// The same codes choose the texts of the deco column in cellValue(), so both places must change
// together.
const Items kDeco{{S("Computer"), 0}, {S("Air tables"), 1}, {S("Nitrox tables"), 2}, {S("Run time"), 3}};
// The tags index the array of system names in cellValue() and are tested as numbers by gasText()
// and cellLook(): 2 to 4 are the CCR systems. New systems belong at the end.
const Items kBreathing{{S("OC"), 0}, {S("SCR"), 1}, {S("mCCR"), 2}, {S("eCCR"), 3}, {S("hCCR"), 4}};
// gasText() and cellLook() switch on these tags: 2, 4 and 5 are written as "Tx", 3 as "Heliox",
// and 2 to 5 share one colour.
const Items kGas{{S("Air"), 0},   {S("Nitrox"), 1}, {S("Trimix"), 2},
                 {S("Heliox"), 3}, {S("Triox"), 4}, {S("Heliair"), 5}};
// Listed by rising pressure, but the tags don't follow it: 1 to 5 run from 1,2 to 1,6 bar, while 6
// to 10 go down from 1,1 to 0,7 bar. setpointText() decodes the same numbers, so tag 8 must mean
// 0,9 bar in both places. The ppO2 and low setpoint pop-ups share this list.
const Items kSetpoints{{S("..."), 0},     {S("0,7 bar"), 10}, {S("0,8 bar"), 9}, {S("0,9 bar"), 8},
                       {S("1,0 bar"), 7}, {S("1,1 bar"), 6},  {S("1,2 bar"), 1}, {S("1,3 bar"), 2},
                       {S("1,4 bar"), 3}, {S("1,5 bar"), 4},  {S("1,6 bar"), 5}};
const Items kAlloys{{S("Steel"), 0}, {S("Aluminum"), 1}, {S("Carbon"), 2}};
const Items kSuits{{S("Wet suit"), 0},      {S("Dry suit"), 1}, {S("Shorty"), 2},       {S("No suit"), 3},
                   {S("Semi-dry suit"), 4}, {S("T-shirt"), 5},  {S("Tropical suit"), 6}};
// The tag is a code, not a number of seconds: 10 s is 0, 1 s is 6 and 5 s is 7. Code that needs
// the interval has to translate it.
const Items kSamplingRates{{S("1 s"), 6},  {S("4 s"), 5},  {S("5 s"), 7},  {S("10 s"), 0},
                           {S("20 s"), 1}, {S("30 s"), 2}, {S("60 s"), 3}, {S("120 s"), 4}};
// A blank form selects tag 1, "Tek", although it is the second item.
const Items kConfigurations{{S("No Tek"), 0}, {S("Tek"), 1}};

// The fixed lists of six combo boxes.
const Items kTankVolumes = fixedList({S("2"), S("4"), S("5"), S("6"), S("9"), S("10"), S("11"), S("12"), S("15"),
                                      S("18"), S("20"), S("22"), S("24"), S("30"), S("33"), S("36")});
const Items kServicePressures = fixedList({S("176"), S("200"), S("207"), S("232"), S("300")});
// Stored as the text itself (C::Text), so rewording an entry leaves stored dives with the former
// wording. The same holds for the algorithms below.
const Items kDecoPrograms = fixedList({S("..."), S("Abyss"), S("Decoplanner"), S("GAP-Diveplanner"), S("V Planner"),
                                       S("Z Planner")});
// The two names with "ü" use QStringLiteral because S() would read that letter's UTF-8 bytes as
// separate characters.
const Items kDecoAlgorithms = fixedList({S("..."), QStringLiteral("BühlmannB-GF"), QStringLiteral("BühlmannC-GF"),
                                         S("MF11F6"), S("RGBM"), S("VPM-A"), S("VPM-B"), S("VPM-B/E"),
                                         S("ZH-L 16 B"), S("ZH-L 16 C")});

// Assembles the table in stretches, because the numbered rows are made by loops that must fall
// between the hand-written entries: general data, deco levels, tanks and gas, equipment, notes,
// then the controls without a field. Moving a stretch changes the order in which controls are
// blanked and loaded.
std::vector<F> makeControls()
{
    namespace o = logbook::outlets;
    // PopUpTag stores the tag of the chosen item and PopUpIndex its position, so an entry's
    // conversion must suit its list: with PopUpIndex, kVisibility would store 0 for "Exceptional"
    // instead of 8. Each B::tag(n) must name a tag present in the list beside it.
    std::vector<F> t = {
        number("plongeeNoField", "noPlongee", ""),
        shows("dateField", K::Date, "date", C::Date, B::now()),
        shows("heureField", K::Time, "heure", C::Date, B::value(QDateTime(QDate(2001, 1, 1), QTime(0, 0)))),
        number("coeffField", "coeff", "-"),
        popUp("pmBmPopUp", "pmBm", C::PopUpTag, B::tag(0), kTide),
        combo("lieuField", "lieu", ""),
        combo("siteField", "site", ""),
        combo("paysField", "pays", ""),
        // The user's own country code, maker, computer and serial number (empty when unset).
        shows("countryCodeField", K::Combo, "countryCode", C::Text, B::defaultsText(prefs::kCountryCode)),
        shows("gpsField", K::Text, "gps", C::Text, B::localized(S("GPS template"), S("Carnet"))),
        popUp("gpsSystemPopUp", "gpsSystem", C::PopUpIndex, B::tag(1), kDatum),
        combo("palanqueeField", "partenaires", ""),
        combo("epavesField", "epaves", ""),
        combo("structureField", "structure", ""),
        text("bateauField", "bateau", ""),
        popUp("meteoPopUp", "meteo", C::PopUpTag, B::tag(7), kWeather),
        popUp("ventSecteurPopUp", "ventSecteur", C::PopUpIndex, B::tag(0), kWindSector),
        popUp("ventForcePopUp", "ventForce", C::PopUpIndex, B::tag(0), windForces()),
        popUp("visibilitePopUp", "visibilite", C::PopUpTag, B::tag(7), kVisibility),
        popUp("courantPopUp", "courant", C::PopUpTag, B::tag(6), kCurrent),
        popUp("typePlongeePopUp", "typePlongee", C::PopUpTag, B::tag(8), kDiveType),
        popUp("inoubliablePopUp", "inoubliable", C::PopUpTag, B::tag(0), kMark),
        shows("nocturneSwitch", K::Check, "nocturne", C::Integer, B::value(0)),
        // A temperature not given is stored as -50 and shown as "-" (DiveForm's specials).
        number("tempEauField", "tempEau", "-"),
        number("tempAirField", "tempAir", "-"),
        text("surfaceField", "surface", "--:--"),
        decimal("profondeurField", "profondeur", ""),
        number("tempsField", "temps", ""),
        number("altitudeField", "altitude", "0"),
        popUp("decoPopUp", "deco", C::PopUpTag, B::tag(0), kDeco),
        number("deco_TTS_Field", "deco_TTS", "-"),
    };
    // The six deco levels; level n is n stop intervals deep.
    for (int n = 1; n <= 6; ++n)
        t.push_back(shows(S(o::levelSwitch[n - 1]), K::Check, QStringLiteral("deco_Level_%1_sw").arg(n), C::Integer, B::value(0)));
    // Rows go in by quantity, not by level: six switches, then six O2 values, and so on. The
    // outlet arrays count from 0 and the Plongee keys from 1, hence n - 1 on one side and n on the
    // other.
    for (int n = 1; n <= 6; ++n)
        t.push_back(number(S(o::levelO2[n - 1]), QStringLiteral("decoO2_Level_%1").arg(n), "-"));
    // Helium starts at "0" where oxygen starts at "-": a level without helium is a normal mix,
    // while its oxygen has yet to be given.
    for (int n = 1; n <= 6; ++n)
        t.push_back(number(S(o::levelHe[n - 1]), QStringLiteral("decoHe_Level_%1").arg(n), "0"));
    // The blank is the stop-interval preference times the level: an interval of 3 gives 3, 6, 9,
    // 12, 15 and 18. These numbers appear even for levels whose switch is off.
    for (int n = 1; n <= 6; ++n)
        t.push_back(decimal(S(o::levelDepth[n - 1]), QStringLiteral("decoDepth_Level_%1").arg(n),
                            B::defaultsInteger(prefs::kStopInterval, n)));
    for (int n = 1; n <= 6; ++n)
        t.push_back(number(S(o::levelTime[n - 1]), QStringLiteral("decoTime_Level_%1").arg(n), "-"));
    // The nitrogen fields have no key and C::None, so they are shown but not tied to a Plongee
    // field; their blank 79 is 100 - 21 - 0 from the O2 and helium blanks beside them and must
    // change with those. Tank 1 takes its volume and pressure from the preferences, while tank 2
    // starts empty.
    const std::vector<F> rest = {
        number("pony_1_VolumeField", "volPony1", "0"),
        number("pony_2_VolumeField", "volPony2", "0"),
        number("pony_3_VolumeField", "volPony3", "0"),
        number("pony_1_DepartField", "pressDepartPony1", "0"),
        number("pony_2_DepartField", "pressDepartPony2", "0"),
        number("pony_3_DepartField", "pressDepartPony3", "0"),
        number("pony_1_FinField", "pressFinPony1", "0"),
        number("pony_2_FinField", "pressFinPony2", "0"),
        number("pony_3_FinField", "pressFinPony3", "0"),
        // The bail-out fields keep what they showed.
        number("bailout_1_VolumeField", "volBailout1", B::keep()),
        number("bailout_2_VolumeField", "volBailout2", B::keep()),
        number("bailout_1_DepartField", "pressDepartBailout1", B::keep()),
        number("bailout_2_DepartField", "pressDepartBailout2", B::keep()),
        number("bailout_1_FinField", "pressFinBailout1", B::keep()),
        number("bailout_2_FinField", "pressFinBailout2", B::keep()),
        number("bailout_1_O2Field", "O2Bailout1", B::keep()),
        number("bailout_2_O2Field", "O2Bailout2", B::keep()),
        number("bailout_1_HeField", "HeBailout1", B::keep()),
        number("bailout_2_HeField", "HeBailout2", B::keep()),
        shows("decoSoftNameField", K::Combo, "decoSoftName", C::Text, B::text(S("-")), kDecoPrograms),
        shows("decoAlgoTypeField", K::Combo, "decoAlgoType", C::Text, B::text(S("-")), kDecoAlgorithms),
        text("decoConservatismField", "decoConservatism", "-"),
        number("highGFField", "highGF", B::defaultsInteger(prefs::kHighGF)),
        number("lowGFField", "lowGF", B::defaultsInteger(prefs::kLowGF)),
        shows("runtimeField", K::TextView, "runtime", C::Text, B::text(S(""))),
        popUp("rebreatherPopUp", "rebreather", C::PopUpTag, B::tag(0), kBreathing, K::Radio),
        decimal("flowField", "flow", "0"),
        popUp("gazPopUp", "gaz", C::PopUpTag, B::tag(0), kGas),
        popUp("ppO2MixPopUp", "ppO2", C::PopUpTag, B::tag(0), kSetpoints),
        popUp("lowSetpointPopUp", "lowSetpoint", C::PopUpTag, B::tag(0), kSetpoints),
        shows("volumeBlocField", K::Combo, "volumeBloc", C::IntegerText, B::defaultsInteger(prefs::kTankVolume),
              kTankVolumes),
        shows("pressionBlocField", K::Combo, "pressionBloc", C::IntegerText, B::defaultsInteger(prefs::kTankPressure),
              kServicePressures),
        popUp("alliagePopUp", "alliageBloc", C::PopUpTag, B::tag(0), kAlloys),
        number("departField", "pressionDepart", ""),
        number("finField", "pressionFin", ""),
        number("o2MixField", "o2Mix", "21"),
        number("heMixField", "heMix", "0"),
        shows("n2MixField", K::Text, {}, C::None, B::text(S("79"))),
        shows("volumeBloc_2Field", K::Combo, "volumeBloc_2", C::IntegerText, B::text(S("")), kTankVolumes),
        shows("pressionBloc_2Field", K::Combo, "pressionBloc_2", C::IntegerText, B::text(S("")), kServicePressures),
        popUp("alliage_2PopUp", "alliageBloc_2", C::PopUpTag, B::tag(0), kAlloys),
        number("depart_2Field", "pressionDepart_2", ""),
        number("fin_2Field", "pressionFin_2", ""),
        number("o2Mix_2Field", "o2Mix_2", "21"),
        number("heMix_2Field", "heMix_2", "0"),
        shows("n2Mix_2Field", K::Text, {}, C::None, B::text(S("79"))),
        popUp("combinaisonPopUp", "combinaison", C::PopUpTag, B::tag(0), kSuits),
        shows("fabricantField", K::Text, "fabricant", C::Text, B::defaultsText(prefs::kFabricant)),
        shows("ordinateurField", K::Combo, "ordinateur", C::Text, B::defaultsText(prefs::kOrdinateur)),
        shows("serieField", K::Text, "serie", C::Text, B::defaultsText(prefs::kSerie)),
        // The sampling rate keeps its choice.
        popUp("samplingRatePopUp", "samplingRate", C::PopUpTag, B::keep(), kSamplingRates),
    };
    // Must come after the deco loops and before the equipment loop to keep the table's order.
    t.insert(t.end(), rest.begin(), rest.end());
    // Every row has its own field, equip_1 to equip_12, but pickListKey() sends the twelve boxes
    // to one shared pick list.
    for (int n = 1; n <= 12; ++n)
        t.push_back(combo(S(o::equip[n - 1]), QStringLiteral("equip_%1").arg(n), ""));
    // difficulte has the kind Integer, so it holds a bare number with no text conversion; the form
    // derives the difficulty word from it separately.
    const std::vector<F> tail = {
        decimal("lestageField", "lestage", ""),
        popUp("configurationPopUp", "configuration", C::PopUpTag, B::tag(1), kConfigurations),
        shows("notesField", K::TextView, "notes", C::Text, B::text(S(""))),
        shows("difficulte", K::Integer, "difficulte", C::Integer, B::value(0)),
    };
    t.insert(t.end(), tail.begin(), tail.end());
    // Display-only controls, filled by the refresh and the gas figures, and the buttons whose
    // states it sets.
    for (const char* o : {"sliderInfoField", "profilLocationField", "fahrEauField", "fahrAirField", "ftDepthField",
                          "ftAltitudeField", "ft_3m_Field", "ft_6m_Field", "ft_9m_Field", "ft_12m_Field",
                          "ft_15m_Field", "ft_18m_Field", "tank_1Field", "tank_2Field", "setPointField",
                          "consoPony_1Field", "consoPony_2Field", "consoPony_3Field", "consoBailout_1Field",
                          "consoBailout_2Field", "gazInfoField", "profMoyenne", "SLOW_CountField", "CEIL_CountField",
                          "SURF_CountField", "GAZ_CountField", "samplingDrawer", "pointsDrawer", "sncDrawer",
                          "deltaPressureField", "deltaPressure_2Field", "consoField"})
        t.push_back(display(S(o)));
    // In these loops o is the outlet name and hides the namespace alias o. display() gives the
    // entries no key and a keep blank, so blanking from the table leaves what they show.
    for (const char* o : {"gaz1Progress", "gaz2Progress", "gaz3Progress", "gazBailout1Progress", "gazBailout2Progress"})
        t.push_back(display(S(o), K::Level));
    for (const char* o : {"pony_1_GazField", "pony_2_GazField", "pony_3_GazField"})
        t.push_back(display(S(o), K::Box));
    for (const char* o : {"ponyBtn", "bailoutBtn", "decoSoftDetailsBtn"})
        t.push_back(display(S(o), K::Button));
    // Makes twelve names, prevButton_1 to prevButton_6 and then nextButton_1 to nextButton_6, one
    // pair for each edit page.
    for (const char* prefix : {"prevButton_", "nextButton_"})
        for (int page = 1; page <= 6; ++page)
            t.push_back(display(QLatin1String(prefix) + QString::number(page), K::Button));
    return t;
}

} // namespace

const std::vector<DiveForm::Control>& DiveForm::controls()
{
    // Built on the first call and kept for the whole run, so references to it stay valid. That
    // call must come after the item lists above are initialised: a static object of another source
    // file calling this at start-up could find them still empty.
    static const std::vector<Control> table = makeControls();
    return table;
}

QString DiveForm::pickListKey(const QString& outlet)
{
    // Holds 20 entries: the eight below and the twelve equipment boxes. A new pick-list combo box
    // needs an entry here as well as one in the table.
    static const QHash<QString, QString> keys = [] {
        QHash<QString, QString> h{{S("lieuField"), S("lieux")},           {S("siteField"), S("sites")},
                                  {S("paysField"), S("pays")},            {S("countryCodeField"), S("countryCode")},
                                  {S("palanqueeField"), S("partenaires")}, {S("epavesField"), S("epaves")},
                                  {S("structureField"), S("structures")}, {S("ordinateurField"), S("ordinateurs")}};
        // Taken from the same array as the table's rows, so the outlet names can't drift apart.
        for (const char* o : logbook::outlets::equip)
            h.insert(S(o), S("sac de plongee"));
        return h;
    }();
    // An outlet without an entry gives an empty string, which is also the answer for the
    // fixed-list boxes such as volumeBlocField.
    return keys.value(outlet);
}
