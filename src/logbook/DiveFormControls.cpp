// The dive form's table: every control of the six edit pages with its kind, the Plongee field
// it shows, the conversion between them and its blank value, and the item tables of its
// pop-ups, radio group and fixed-list combo boxes.
#include "logbook/DiveForm.h"
#include "logbook/DiveFormOutlets.h"

#include <QHash>

namespace {

using F = FormModel::Field;
using K = FormModel::Kind;
using C = FormModel::Conversion;
using B = FormModel::Blank;
using Items = QList<FormModel::Item>;

QString S(const char* s) { return QString::fromLatin1(s); }

// A control that shows a field; numbers are shown as their text.
F shows(const char* outlet, K kind, const char* key, C conversion, const B& blank)
{
    return {S(outlet), kind, S(key), conversion, blank, {}, 0, 0, false};
}
F text(const char* outlet, const char* key, const char* blank) { return shows(outlet, K::Text, key, C::Text, B::text(S(blank))); }
F number(const char* outlet, const char* key, const B& blank) { return shows(outlet, K::Text, key, C::IntegerText, blank); }
F number(const char* outlet, const char* key, const char* blank) { return number(outlet, key, B::text(S(blank))); }
F combo(const char* outlet, const char* key, const char* blank) { return shows(outlet, K::Combo, key, C::Text, B::text(S(blank))); }
// A pop-up (or radio group) keeps a code none of its items carries, so such a dive is stored
// back unchanged.
F popUp(const char* outlet, const char* key, C conversion, const B& blank, const Items& items, K kind = K::PopUp)
{
    return {S(outlet), kind, S(key), conversion, blank, items, 0, 0, true};
}
// A control the refresh and the gas figures fill, or a button.
F display(const char* outlet, K kind = K::Label) { return {S(outlet), kind, {}, C::None, B::keep(), {}, 0, 0, false}; }

Items fixedList(const QStringList& titles)
{
    Items items;
    for (int i = 0; i < titles.size(); ++i)
        items.append({titles.at(i), i});
    return items;
}

// The importers select weather, current, visibility and dive type by position (7, 6, 8, 13):
// those positions hold the "not given" items. GPS datum and wind are filled by position and
// read back by tag: their tags equal their positions.
const Items kTide{{S("..."), 0}, {S("High tide"), 1}, {S("Low tide"), 2}};
const Items kDatum{{S("..."), 0}, {S("WGS84"), 1}, {S("ED50"), 2}};
const Items kWeather{{S("Clear"), 0}, {S("Cloudy"), 1}, {S("Foggy"), 2}, {S("Rainy"), 3},
                     {S("Hail"), 4},  {S("Snowy"), 5},  {S("Thundery"), 6}, {S("N/A"), 7}};
const Items kWindSector{{S("N/A"), 0}, {S("N"), 1}, {S("N-E"), 2}, {S("E"), 3}, {S("S-E"), 4},
                        {S("S"), 5},   {S("S-W"), 6}, {S("W"), 7},   {S("N-W"), 8}};
Items windForces()
{
    Items force{{S("N/A"), 0}, {S("No wind"), 1}};
    for (int f = 1; f <= 12; ++f)
        force.append({QStringLiteral("Force %1").arg(f), f + 1});
    return force;
}
const Items kVisibility{{S("Exceptional"), 8}, {S("Excellent"), 0}, {S("Very good"), 1}, {S("Good"), 2},
                        {S("Medium"), 3},      {S("Bad"), 4},       {S("Very bad"), 5},  {S("Execrable"), 6},
                        {S("N/A"), 7}};
const Items kCurrent{{S("None"), 0}, {S("Weak"), 1}, {S("Moderate"), 2}, {S("Strong"), 3},
                     {S("Very strong"), 4}, {S("Violent"), 5}, {S("N/A"), 6}};
const Items kDiveType{{S("Wreck"), 0},     {S("Recreational"), 1}, {S("Photo dive"), 3}, {S("Tek"), 4},
                      {S("Cave"), 5},      {S("Movies"), 6},       {S("Work"), 7},       {S("Drift"), 9},
                      {S("Under ice"), 10}, {S("Training"), 11},   {S("Biology"), 12},   {S("Quarry"), 13},
                      {S("Recuperation"), 14}, {S("Other"), 8}};
const Items kMark{{S("-"), 0}, {S("Unforgettable"), 1}, {S("Noted"), 2}, {S("To forget"), 3}, {S("Incident"), 4}};
const Items kDeco{{S("Computer"), 0}, {S("Air tables"), 1}, {S("Nitrox tables"), 2}, {S("Run time"), 3}};
const Items kBreathing{{S("OC"), 0}, {S("SCR"), 1}, {S("mCCR"), 2}, {S("eCCR"), 3}, {S("hCCR"), 4}};
const Items kGas{{S("Air"), 0},   {S("Nitrox"), 1}, {S("Trimix"), 2},
                 {S("Heliox"), 3}, {S("Triox"), 4}, {S("Heliair"), 5}};
const Items kSetpoints{{S("..."), 0},     {S("0,7 bar"), 10}, {S("0,8 bar"), 9}, {S("0,9 bar"), 8},
                       {S("1,0 bar"), 7}, {S("1,1 bar"), 6},  {S("1,2 bar"), 1}, {S("1,3 bar"), 2},
                       {S("1,4 bar"), 3}, {S("1,5 bar"), 4},  {S("1,6 bar"), 5}};
const Items kAlloys{{S("Steel"), 0}, {S("Aluminum"), 1}, {S("Carbon"), 2}};
const Items kSuits{{S("Wet suit"), 0},      {S("Dry suit"), 1}, {S("Shorty"), 2},       {S("No suit"), 3},
                   {S("Semi-dry suit"), 4}, {S("T-shirt"), 5},  {S("Tropical suit"), 6}};
const Items kSamplingRates{{S("1 s"), 6},  {S("4 s"), 5},  {S("5 s"), 7},  {S("10 s"), 0},
                           {S("20 s"), 1}, {S("30 s"), 2}, {S("60 s"), 3}, {S("120 s"), 4}};
const Items kConfigurations{{S("No Tek"), 0}, {S("Tek"), 1}};

// The fixed lists of six combo boxes.
const Items kTankVolumes = fixedList({S("2"), S("4"), S("5"), S("6"), S("9"), S("10"), S("11"), S("12"), S("15"),
                                      S("18"), S("20"), S("22"), S("24"), S("30"), S("33"), S("36")});
const Items kServicePressures = fixedList({S("176"), S("200"), S("207"), S("232"), S("300")});
const Items kDecoPrograms = fixedList({S("..."), S("Abyss"), S("Decoplanner"), S("GAP-Diveplanner"), S("V Planner"),
                                       S("Z Planner")});
const Items kDecoAlgorithms = fixedList({S("..."), QStringLiteral("BühlmannB-GF"), QStringLiteral("BühlmannC-GF"),
                                         S("MF11F6"), S("RGBM"), S("VPM-A"), S("VPM-B"), S("VPM-B/E"),
                                         S("ZH-L 16 B"), S("ZH-L 16 C")});

std::vector<F> makeControls()
{
    namespace o = logbook::outlets;
    const QString empty = QString(QLatin1String(""));
    std::vector<F> t = {
        number("plongeeNoField", "noPlongee", ""),
        shows("dateField", K::Date, "date", C::Date, B::now()),
        shows("heureField", K::Time, "heure", C::Date, B::value(QDateTime(QDate(2001, 1, 1), QTime(0, 0)))),
        number("coeffField", "coeff", "-"),
        popUp("pmBmPopUp", "pmBm", C::PopUpTag, B::tag(0), kTide),
        combo("lieuField", "lieu", ""),
        combo("siteField", "site", ""),
        combo("paysField", "pays", ""),
        combo("countryCodeField", "countryCode", "country code"),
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
        shows("profondeurField", K::Text, "profondeur", C::FloatText, B::text(empty)),
        number("tempsField", "temps", ""),
        number("altitudeField", "altitude", "0"),
        popUp("decoPopUp", "deco", C::PopUpTag, B::tag(0), kDeco),
        number("deco_TTS_Field", "deco_TTS", "-"),
    };
    for (int n = 1; n <= 6; ++n)
        t.push_back({S(o::levelSwitch[n - 1]), K::Check, QStringLiteral("deco_Level_%1_sw").arg(n), C::Integer,
                     B::value(0), {}, 0, 0, false});
    for (int n = 1; n <= 6; ++n)
        t.push_back({S(o::levelO2[n - 1]), K::Text, QStringLiteral("decoO2_Level_%1").arg(n), C::IntegerText,
                     B::text(S("-")), {}, 0, 0, false});
    for (int n = 1; n <= 6; ++n)
        t.push_back({S(o::levelHe[n - 1]), K::Text, QStringLiteral("decoHe_Level_%1").arg(n), C::IntegerText,
                     B::text(S("0")), {}, 0, 0, false});
    // Level n is n stop intervals deep.
    for (int n = 1; n <= 6; ++n)
        t.push_back({S(o::levelDepth[n - 1]), K::Text, QStringLiteral("decoDepth_Level_%1").arg(n), C::FloatText,
                     B::defaultsInteger(S("stop interval"), n), {}, 0, 0, false});
    for (int n = 1; n <= 6; ++n)
        t.push_back({S(o::levelTime[n - 1]), K::Text, QStringLiteral("decoTime_Level_%1").arg(n), C::IntegerText,
                     B::text(S("-")), {}, 0, 0, false});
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
        {S("decoSoftNameField"), K::Combo, S("decoSoftName"), C::Text, B::text(S("-")), kDecoPrograms, 0, 0, false},
        {S("decoAlgoTypeField"), K::Combo, S("decoAlgoType"), C::Text, B::text(S("-")), kDecoAlgorithms, 0, 0, false},
        text("decoConservatismField", "decoConservatism", "-"),
        number("highGFField", "highGF", B::defaultsInteger(S("high GF"))),
        number("lowGFField", "lowGF", B::defaultsInteger(S("low GF"))),
        shows("runtimeField", K::TextView, "runtime", C::Text, B::text(empty)),
        popUp("rebreatherPopUp", "rebreather", C::PopUpTag, B::tag(0), kBreathing, K::Radio),
        shows("flowField", K::Text, "flow", C::FloatText, B::text(S("0"))),
        popUp("gazPopUp", "gaz", C::PopUpTag, B::tag(0), kGas),
        popUp("ppO2MixPopUp", "ppO2", C::PopUpTag, B::tag(0), kSetpoints),
        popUp("lowSetpointPopUp", "lowSetpoint", C::PopUpTag, B::tag(0), kSetpoints),
        {S("volumeBlocField"), K::Combo, S("volumeBloc"), C::IntegerText, B::defaultsInteger(S("tank volume")),
         kTankVolumes, 0, 0, false},
        {S("pressionBlocField"), K::Combo, S("pressionBloc"), C::IntegerText, B::defaultsInteger(S("tank pressure")),
         kServicePressures, 0, 0, false},
        popUp("alliagePopUp", "alliageBloc", C::PopUpTag, B::tag(0), kAlloys),
        number("departField", "pressionDepart", ""),
        number("finField", "pressionFin", ""),
        number("o2MixField", "o2Mix", "21"),
        number("heMixField", "heMix", "0"),
        {S("n2MixField"), K::Text, {}, C::None, B::text(S("79")), {}, 0, 0, false},
        {S("volumeBloc_2Field"), K::Combo, S("volumeBloc_2"), C::IntegerText, B::text(empty), kTankVolumes, 0, 0, false},
        {S("pressionBloc_2Field"), K::Combo, S("pressionBloc_2"), C::IntegerText, B::text(empty), kServicePressures,
         0, 0, false},
        popUp("alliage_2PopUp", "alliageBloc_2", C::PopUpTag, B::tag(0), kAlloys),
        number("depart_2Field", "pressionDepart_2", ""),
        number("fin_2Field", "pressionFin_2", ""),
        number("o2Mix_2Field", "o2Mix_2", "21"),
        number("heMix_2Field", "heMix_2", "0"),
        {S("n2Mix_2Field"), K::Text, {}, C::None, B::text(S("79")), {}, 0, 0, false},
        popUp("combinaisonPopUp", "combinaison", C::PopUpTag, B::tag(0), kSuits),
        text("fabricantField", "fabricant", "fabricant"),
        combo("ordinateurField", "ordinateur", "ordinateur"),
        text("serieField", "serie", "serie"),
        // The sampling rate keeps its choice.
        popUp("samplingRatePopUp", "samplingRate", C::PopUpTag, B::keep(), kSamplingRates),
    };
    t.insert(t.end(), rest.begin(), rest.end());
    for (int n = 1; n <= 12; ++n)
        t.push_back({S(o::equip[n - 1]), K::Combo, QStringLiteral("equip_%1").arg(n), C::Text, B::text(empty), {}, 0,
                     0, false});
    const std::vector<F> tail = {
        shows("lestageField", K::Text, "lestage", C::FloatText, B::text(empty)),
        popUp("configurationPopUp", "configuration", C::PopUpTag, B::tag(1), kConfigurations),
        shows("notesField", K::TextView, "notes", C::Text, B::text(empty)),
        shows("difficulte", K::Integer, "difficulte", C::Integer, B::value(0)),
        // Display-only controls, filled by the refresh and the gas figures.
        display("sliderInfoField"),
        display("profilLocationField"),
        display("fahrEauField"),
        display("fahrAirField"),
        display("ftDepthField"),
        display("ftAltitudeField"),
        display("ft_3m_Field"),
        display("ft_6m_Field"),
        display("ft_9m_Field"),
        display("ft_12m_Field"),
        display("ft_15m_Field"),
        display("ft_18m_Field"),
        display("tank_1Field"),
        display("tank_2Field"),
        display("setPointField"),
        display("consoPony_1Field"),
        display("consoPony_2Field"),
        display("consoPony_3Field"),
        display("gaz1Progress", K::Level),
        display("gaz2Progress", K::Level),
        display("gaz3Progress", K::Level),
        display("consoBailout_1Field"),
        display("consoBailout_2Field"),
        display("gazBailout1Progress", K::Level),
        display("gazBailout2Progress", K::Level),
        display("gazInfoField"),
        display("profMoyenne"),
        display("SLOW_CountField"),
        display("CEIL_CountField"),
        display("SURF_CountField"),
        display("GAZ_CountField"),
        display("samplingDrawer"),
        display("pointsDrawer"),
        display("sncDrawer"),
        display("pony_1_GazField", K::Box),
        display("pony_2_GazField", K::Box),
        display("pony_3_GazField", K::Box),
        display("ponyBtn", K::Button),
        display("bailoutBtn", K::Button),
        display("decoSoftDetailsBtn", K::Button),
        display("deltaPressureField"),
        display("deltaPressure_2Field"),
        display("consoField"),
    };
    t.insert(t.end(), tail.begin(), tail.end());
    for (const char* prefix : {"prevButton_", "nextButton_"})
        for (int page = 1; page <= 6; ++page)
            t.push_back({QLatin1String(prefix) + QString::number(page), K::Button, {}, C::None, B::keep(), {}, 0, 0, false});
    return t;
}

} // namespace

const std::vector<DiveForm::Control>& DiveForm::controls()
{
    static const std::vector<Control> table = makeControls();
    return table;
}

QString DiveForm::pickListKey(const QString& outlet)
{
    static const QHash<QString, QString> keys = [] {
        QHash<QString, QString> h{{S("lieuField"), S("lieux")},           {S("siteField"), S("sites")},
                                  {S("paysField"), S("pays")},            {S("countryCodeField"), S("countryCode")},
                                  {S("palanqueeField"), S("partenaires")}, {S("epavesField"), S("epaves")},
                                  {S("structureField"), S("structures")}, {S("ordinateurField"), S("ordinateurs")}};
        for (const char* o : logbook::outlets::equip)
            h.insert(S(o), S("sac de plongee"));
        return h;
    }();
    return keys.value(outlet);
}
