#include "logbook/DiveForm.h"

#include "ComboBoxes/PickLists.h"
#include "logbook/DiveFormOutlets.h"
#include "logbook/ProfileViewFeed.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Alerts.h"
#include "platform/documents/Clock.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

#include <QDateTime>
#include <QHash>
#include <QTimeZone>

using logbook::Series;
using K = DiveForm::Kind;

namespace {

const QString kCarnet = QStringLiteral("Carnet");
constexpr double kUnixToReference = 978307200.0; // seconds from 1970 to 2001-01-01 UTC

QString S(const char* s) { return QString::fromLatin1(s); }

} // namespace

// The controls in the order of the form's table: blanking and loading follow this order.
const std::vector<DiveForm::Control>& DiveForm::controls()
{
    static const std::vector<Control> table = [] {
        std::vector<Control> t = {
            {"plongeeNoField", K::Text, "noPlongee"},
            {"dateField", K::Date, "date"},
            {"heureField", K::Time, "heure"},
            {"coeffField", K::Text, "coeff"},
            {"pmBmPopUp", K::PopUp, "pmBm"},
            {"lieuField", K::Combo, "lieu"},
            {"siteField", K::Combo, "site"},
            {"paysField", K::Combo, "pays"},
            {"countryCodeField", K::Combo, "countryCode"},
            {"gpsField", K::Text, "gps"},
            {"gpsSystemPopUp", K::PopUp, "gpsSystem"},
            {"palanqueeField", K::Combo, "partenaires"},
            {"epavesField", K::Combo, "epaves"},
            {"structureField", K::Combo, "structure"},
            {"bateauField", K::Text, "bateau"},
            {"meteoPopUp", K::PopUp, "meteo"},
            {"ventSecteurPopUp", K::PopUp, "ventSecteur"},
            {"ventForcePopUp", K::PopUp, "ventForce"},
            {"visibilitePopUp", K::PopUp, "visibilite"},
            {"courantPopUp", K::PopUp, "courant"},
            {"typePlongeePopUp", K::PopUp, "typePlongee"},
            {"inoubliablePopUp", K::PopUp, "inoubliable"},
            {"nocturneSwitch", K::Check, "nocturne"},
            {"tempEauField", K::Text, "tempEau"},
            {"tempAirField", K::Text, "tempAir"},
            {"surfaceField", K::Text, "surface"},
            {"profondeurField", K::Text, "profondeur"},
            {"tempsField", K::Text, "temps"},
            {"altitudeField", K::Text, "altitude"},
            {"decoPopUp", K::PopUp, "deco"},
            {"deco_TTS_Field", K::Text, "deco_TTS"},
        };
        namespace o = logbook::outlets;
        for (int i = 0; i < 6; ++i)
            t.push_back({o::levelSwitch[i], K::Check, o::levelSwitchField[i]});
        for (int i = 0; i < 6; ++i)
            t.push_back({o::levelO2[i], K::Text, o::levelO2Field[i]});
        for (int i = 0; i < 6; ++i)
            t.push_back({o::levelHe[i], K::Text, o::levelHeField[i]});
        for (int i = 0; i < 6; ++i)
            t.push_back({o::levelDepth[i], K::Text, o::levelDepthField[i]});
        for (int i = 0; i < 6; ++i)
            t.push_back({o::levelTime[i], K::Text, o::levelTimeField[i]});
        const std::vector<Control> rest = {
            {"pony_1_VolumeField", K::Text, "volPony1"},
            {"pony_2_VolumeField", K::Text, "volPony2"},
            {"pony_3_VolumeField", K::Text, "volPony3"},
            {"pony_1_DepartField", K::Text, "pressDepartPony1"},
            {"pony_2_DepartField", K::Text, "pressDepartPony2"},
            {"pony_3_DepartField", K::Text, "pressDepartPony3"},
            {"pony_1_FinField", K::Text, "pressFinPony1"},
            {"pony_2_FinField", K::Text, "pressFinPony2"},
            {"pony_3_FinField", K::Text, "pressFinPony3"},
            {"bailout_1_VolumeField", K::Text, "volBailout1"},
            {"bailout_2_VolumeField", K::Text, "volBailout2"},
            {"bailout_1_DepartField", K::Text, "pressDepartBailout1"},
            {"bailout_2_DepartField", K::Text, "pressDepartBailout2"},
            {"bailout_1_FinField", K::Text, "pressFinBailout1"},
            {"bailout_2_FinField", K::Text, "pressFinBailout2"},
            {"bailout_1_O2Field", K::Text, "O2Bailout1"},
            {"bailout_2_O2Field", K::Text, "O2Bailout2"},
            {"bailout_1_HeField", K::Text, "HeBailout1"},
            {"bailout_2_HeField", K::Text, "HeBailout2"},
            {"decoSoftNameField", K::Combo, "decoSoftName"},
            {"decoAlgoTypeField", K::Combo, "decoAlgoType"},
            {"decoConservatismField", K::Text, "decoConservatism"},
            {"highGFField", K::Text, "highGF"},
            {"lowGFField", K::Text, "lowGF"},
            {"runtimeField", K::TextView, "runtime"},
            {"rebreatherPopUp", K::Radio, "rebreather"},
            {"flowField", K::Text, "flow"},
            {"gazPopUp", K::PopUp, "gaz"},
            {"ppO2MixPopUp", K::PopUp, "ppO2"},
            {"lowSetpointPopUp", K::PopUp, "lowSetpoint"},
            {"volumeBlocField", K::Combo, "volumeBloc"},
            {"pressionBlocField", K::Combo, "pressionBloc"},
            {"alliagePopUp", K::PopUp, "alliageBloc"},
            {"departField", K::Text, "pressionDepart"},
            {"finField", K::Text, "pressionFin"},
            {"o2MixField", K::Text, "o2Mix"},
            {"heMixField", K::Text, "heMix"},
            {"n2MixField", K::Text, nullptr},
            {"volumeBloc_2Field", K::Combo, "volumeBloc_2"},
            {"pressionBloc_2Field", K::Combo, "pressionBloc_2"},
            {"alliage_2PopUp", K::PopUp, "alliageBloc_2"},
            {"depart_2Field", K::Text, "pressionDepart_2"},
            {"fin_2Field", K::Text, "pressionFin_2"},
            {"o2Mix_2Field", K::Text, "o2Mix_2"},
            {"heMix_2Field", K::Text, "heMix_2"},
            {"n2Mix_2Field", K::Text, nullptr},
            {"combinaisonPopUp", K::PopUp, "combinaison"},
            {"fabricantField", K::Text, "fabricant"},
            {"ordinateurField", K::Combo, "ordinateur"},
            {"serieField", K::Text, "serie"},
            {"samplingRatePopUp", K::PopUp, "samplingRate"},
        };
        t.insert(t.end(), rest.begin(), rest.end());
        for (int i = 0; i < 12; ++i)
            t.push_back({o::equip[i], K::Combo, o::equipField[i]});
        const std::vector<Control> tail = {
            {"lestageField", K::Text, "lestage"},
            {"configurationPopUp", K::PopUp, "configuration"},
            {"notesField", K::TextView, "notes"},
            {"difficulte", K::Slider, "difficulte"},
            // Display-only controls, filled by the refresh and the gas figures.
            {"sliderInfoField", K::Label, nullptr},
            {"profilLocationField", K::Label, nullptr},
            {"fahrEauField", K::Label, nullptr},
            {"fahrAirField", K::Label, nullptr},
            {"ftDepthField", K::Label, nullptr},
            {"ftAltitudeField", K::Label, nullptr},
            {"ft_3m_Field", K::Label, nullptr},
            {"ft_6m_Field", K::Label, nullptr},
            {"ft_9m_Field", K::Label, nullptr},
            {"ft_12m_Field", K::Label, nullptr},
            {"ft_15m_Field", K::Label, nullptr},
            {"ft_18m_Field", K::Label, nullptr},
            {"tank_1Field", K::Label, nullptr},
            {"tank_2Field", K::Label, nullptr},
            {"setPointField", K::Label, nullptr},
            {"consoPony_1Field", K::Label, nullptr},
            {"consoPony_2Field", K::Label, nullptr},
            {"consoPony_3Field", K::Label, nullptr},
            {"gaz1Progress", K::Level, nullptr},
            {"gaz2Progress", K::Level, nullptr},
            {"gaz3Progress", K::Level, nullptr},
            {"consoBailout_1Field", K::Label, nullptr},
            {"consoBailout_2Field", K::Label, nullptr},
            {"gazBailout1Progress", K::Level, nullptr},
            {"gazBailout2Progress", K::Level, nullptr},
            {"gazInfoField", K::Label, nullptr},
            {"profMoyenne", K::Label, nullptr},
            {"SLOW_CountField", K::Label, nullptr},
            {"CEIL_CountField", K::Label, nullptr},
            {"SURF_CountField", K::Label, nullptr},
            {"GAZ_CountField", K::Label, nullptr},
            {"samplingDrawer", K::Label, nullptr},
            {"pointsDrawer", K::Label, nullptr},
            {"sncDrawer", K::Label, nullptr},
            {"pony_1_GazField", K::Box, nullptr},
            {"pony_2_GazField", K::Box, nullptr},
            {"pony_3_GazField", K::Box, nullptr},
            {"ponyBtn", K::Button, nullptr},
            {"bailoutBtn", K::Button, nullptr},
            {"decoSoftDetailsBtn", K::Button, nullptr},
            {"deltaPressureField", K::Label, nullptr},
            {"deltaPressure_2Field", K::Label, nullptr},
            {"consoField", K::Label, nullptr},
        };
        t.insert(t.end(), tail.begin(), tail.end());
        static const char* const nav[] = {"prevButton_1", "prevButton_2", "prevButton_3", "prevButton_4",
                                          "prevButton_5", "prevButton_6", "nextButton_1", "nextButton_2",
                                          "nextButton_3", "nextButton_4", "nextButton_5", "nextButton_6"};
        for (const char* n : nav)
            t.push_back({n, K::Button, nullptr});
        return t;
    }();
    return table;
}

namespace {

using Item = DiveForm::Item;

// Item tables of the pop-ups. The importers select weather, current, visibility and dive type
// by position (7, 6, 8, 13): those positions hold the "not given" items.
QList<Item> itemsFor(const QString& outlet)
{
    static const QHash<QString, QList<Item>> tables = [] {
        QHash<QString, QList<Item>> h;
        h.insert(S("pmBmPopUp"), {{S("..."), 0}, {S("High tide"), 1}, {S("Low tide"), 2}});
        h.insert(S("gpsSystemPopUp"), {{S("..."), 0}, {S("WGS84"), 1}, {S("ED50"), 2}});
        h.insert(S("meteoPopUp"), {{S("Clear"), 0}, {S("Cloudy"), 1}, {S("Foggy"), 2}, {S("Rainy"), 3},
                                   {S("Hail"), 4}, {S("Snowy"), 5}, {S("Thundery"), 6}, {S("N/A"), 7}});
        h.insert(S("ventSecteurPopUp"), {{S("N/A"), 0}, {S("N"), 1}, {S("N-E"), 2}, {S("E"), 3}, {S("S-E"), 4},
                                         {S("S"), 5}, {S("S-W"), 6}, {S("W"), 7}, {S("N-W"), 8}});
        QList<Item> force{{S("N/A"), 0}, {S("No wind"), 1}};
        for (int f = 1; f <= 12; ++f)
            force.append({QStringLiteral("Force %1").arg(f), f + 1});
        h.insert(S("ventForcePopUp"), force);
        h.insert(S("visibilitePopUp"), {{S("Exceptional"), 8}, {S("Excellent"), 0}, {S("Very good"), 1},
                                        {S("Good"), 2}, {S("Medium"), 3}, {S("Bad"), 4}, {S("Very bad"), 5},
                                        {S("Execrable"), 6}, {S("N/A"), 7}});
        h.insert(S("courantPopUp"), {{S("None"), 0}, {S("Weak"), 1}, {S("Moderate"), 2}, {S("Strong"), 3},
                                     {S("Very strong"), 4}, {S("Violent"), 5}, {S("N/A"), 6}});
        h.insert(S("typePlongeePopUp"),
                 {{S("Wreck"), 0}, {S("Recreational"), 1}, {S("Photo dive"), 3}, {S("Tek"), 4}, {S("Cave"), 5},
                  {S("Movies"), 6}, {S("Work"), 7}, {S("Drift"), 9}, {S("Under ice"), 10}, {S("Training"), 11},
                  {S("Biology"), 12}, {S("Quarry"), 13}, {S("Recuperation"), 14}, {S("Other"), 8}});
        h.insert(S("inoubliablePopUp"), {{S("-"), 0}, {S("Unforgettable"), 1}, {S("Noted"), 2}, {S("To forget"), 3},
                                         {S("Incident"), 4}});
        h.insert(S("decoPopUp"), {{S("Computer"), 0}, {S("Air tables"), 1}, {S("Nitrox tables"), 2},
                                  {S("Run time"), 3}});
        h.insert(S("rebreatherPopUp"), {{S("OC"), 0}, {S("SCR"), 1}, {S("mCCR"), 2}, {S("eCCR"), 3}, {S("hCCR"), 4}});
        h.insert(S("gazPopUp"), {{S("Air"), 0}, {S("Nitrox"), 1}, {S("Trimix"), 2}, {S("Heliox"), 3},
                                 {S("Triox"), 4}, {S("Heliair"), 5}});
        const QList<Item> setpoints{{S("..."), 0}, {S("0,7 bar"), 10}, {S("0,8 bar"), 9}, {S("0,9 bar"), 8},
                                    {S("1,0 bar"), 7}, {S("1,1 bar"), 6}, {S("1,2 bar"), 1}, {S("1,3 bar"), 2},
                                    {S("1,4 bar"), 3}, {S("1,5 bar"), 4}, {S("1,6 bar"), 5}};
        h.insert(S("ppO2MixPopUp"), setpoints);
        h.insert(S("lowSetpointPopUp"), setpoints);
        const QList<Item> alloys{{S("Steel"), 0}, {S("Aluminum"), 1}, {S("Carbon"), 2}};
        h.insert(S("alliagePopUp"), alloys);
        h.insert(S("alliage_2PopUp"), alloys);
        h.insert(S("combinaisonPopUp"), {{S("Wet suit"), 0}, {S("Dry suit"), 1}, {S("Shorty"), 2}, {S("No suit"), 3},
                                         {S("Semi-dry suit"), 4}, {S("T-shirt"), 5}, {S("Tropical suit"), 6}});
        h.insert(S("samplingRatePopUp"), {{S("1 s"), 6}, {S("4 s"), 5}, {S("5 s"), 7}, {S("10 s"), 0},
                                          {S("20 s"), 1}, {S("30 s"), 2}, {S("60 s"), 3}, {S("120 s"), 4}});
        h.insert(S("configurationPopUp"), {{S("No Tek"), 0}, {S("Tek"), 1}});
        return h;
    }();
    return tables.value(outlet);
}

} // namespace

struct DiveForm::State {
    Kind kind = Kind::Text;
    QString text;
    QList<Item> items;
    int selected = -1;
    int unmatchedTag = 0; // the value of a pop-up whose stored code has no item
    double seconds = 0;
    LevelValue level;
    bool enabled = true;
    bool hidden = false;
};

namespace {
const QHash<QString, int>& outletIndex()
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        const auto& c = DiveForm::controls();
        for (int i = 0; i < int(c.size()); ++i)
            h.insert(QString::fromLatin1(c[i].outlet), i);
        return h;
    }();
    return index;
}
} // namespace

DiveForm::DiveForm(QObject* parent) : QObject(parent)
{
    const auto& c = controls();
    m_states.resize(c.size());
    for (size_t i = 0; i < c.size(); ++i) {
        State& s = m_states[i];
        s.kind = c[i].kind;
        if (s.kind == Kind::PopUp || s.kind == Kind::Radio) {
            s.items = itemsFor(QString::fromLatin1(c[i].outlet));
            s.selected = s.items.isEmpty() ? -1 : 0;
        }
    }
    selectTag(S("samplingRatePopUp"), 0);
}

DiveForm::~DiveForm() = default;

int DiveForm::indexOf(const QString& outlet) const
{
    return outletIndex().value(outlet, -1);
}

DiveForm::State& DiveForm::at(const QString& outlet)
{
    const int i = indexOf(outlet);
    Q_ASSERT_X(i >= 0, "DiveForm", qPrintable(outlet));
    if (i >= 0)
        return m_states[size_t(i)];
    m_scratch = std::make_unique<State>(); // an unknown outlet writes nowhere
    return *m_scratch;
}

const DiveForm::State& DiveForm::at(const QString& outlet) const
{
    const int i = indexOf(outlet);
    Q_ASSERT_X(i >= 0, "DiveForm", qPrintable(outlet));
    static const State empty;
    return i >= 0 ? m_states[size_t(i)] : empty;
}

void DiveForm::changed(int index)
{
    if (index >= 0)
        emit controlChanged(QString::fromLatin1(controls()[size_t(index)].outlet));
}

DiveForm::Kind DiveForm::kind(const QString& outlet) const
{
    return at(outlet).kind;
}

QString DiveForm::text(const QString& outlet) const
{
    const State& s = at(outlet);
    if (s.kind == Kind::PopUp || s.kind == Kind::Radio)
        return selectedTitle(outlet);
    return s.text;
}

void DiveForm::setText(const QString& outlet, const QString& text)
{
    State& s = at(outlet);
    if (s.text == text && s.text.isNull() == text.isNull())
        return;
    s.text = text;
    changed(indexOf(outlet));
}

int DiveForm::intValue(const QString& outlet) const
{
    const State& s = at(outlet);
    if (s.kind == Kind::PopUp || s.kind == Kind::Radio)
        return selectedTag(outlet);
    if (s.kind == Kind::Check)
        return state(outlet);
    return tav::parseInt(s.text);
}

double DiveForm::doubleValue(const QString& outlet) const
{
    return tav::parseDouble(at(outlet).text);
}

float DiveForm::floatValue(const QString& outlet) const
{
    return tav::parseFloat(at(outlet).text);
}

QList<DiveForm::Item> DiveForm::items(const QString& outlet) const
{
    return at(outlet).items;
}

int DiveForm::selectedIndex(const QString& outlet) const
{
    return at(outlet).selected;
}

void DiveForm::selectIndex(const QString& outlet, int index)
{
    State& s = at(outlet);
    const int sel = index >= 0 && index < s.items.size() ? index : -1;
    if (sel < 0)
        s.unmatchedTag = index;
    if (sel == s.selected && sel >= 0)
        return;
    s.selected = sel;
    changed(indexOf(outlet));
}

int DiveForm::selectedTag(const QString& outlet) const
{
    const State& s = at(outlet);
    return s.selected >= 0 ? s.items.at(s.selected).tag : s.unmatchedTag;
}

void DiveForm::selectTag(const QString& outlet, int tag)
{
    State& s = at(outlet);
    int sel = -1;
    for (int i = 0; i < s.items.size(); ++i)
        if (s.items.at(i).tag == tag) {
            sel = i;
            break;
        }
    s.unmatchedTag = tag;
    if (sel == s.selected && sel >= 0)
        return;
    s.selected = sel;
    changed(indexOf(outlet));
}

QString DiveForm::selectedTitle(const QString& outlet) const
{
    const State& s = at(outlet);
    return s.selected >= 0 ? s.items.at(s.selected).title : QString();
}

int DiveForm::state(const QString& outlet) const
{
    return at(outlet).selected > 0 ? 1 : 0;
}

void DiveForm::setState(const QString& outlet, int on)
{
    State& s = at(outlet);
    const int v = on ? 1 : 0;
    if (s.selected == v)
        return;
    s.selected = v;
    changed(indexOf(outlet));
}

double DiveForm::date(const QString& outlet) const
{
    return at(outlet).seconds;
}

void DiveForm::setDate(const QString& outlet, double seconds)
{
    State& s = at(outlet);
    if (s.seconds == seconds)
        return;
    s.seconds = seconds;
    changed(indexOf(outlet));
}

DiveForm::LevelValue DiveForm::level(const QString& outlet) const
{
    return at(outlet).level;
}

void DiveForm::setLevel(const QString& outlet, double maximum, double value, int ticks)
{
    State& s = at(outlet);
    s.level = {maximum, value, ticks};
    changed(indexOf(outlet));
}

bool DiveForm::isEnabled(const QString& outlet) const
{
    return at(outlet).enabled;
}

void DiveForm::setEnabled(const QString& outlet, bool on)
{
    State& s = at(outlet);
    if (s.enabled == on)
        return;
    s.enabled = on;
    changed(indexOf(outlet));
}

bool DiveForm::isHidden(const QString& outlet) const
{
    return at(outlet).hidden;
}

void DiveForm::setHidden(const QString& outlet, bool hidden)
{
    State& s = at(outlet);
    if (s.hidden == hidden)
        return;
    s.hidden = hidden;
    changed(indexOf(outlet));
}

QStringList DiveForm::tankVolumes()
{
    return {S("2"), S("4"), S("5"), S("6"), S("9"), S("10"), S("11"), S("12"),
            S("15"), S("18"), S("20"), S("22"), S("24"), S("30"), S("33"), S("36")};
}
QStringList DiveForm::servicePressures()
{
    return {S("176"), S("200"), S("207"), S("232"), S("300")};
}
QStringList DiveForm::decoPrograms()
{
    return {S("..."), S("Abyss"), S("Decoplanner"), S("GAP-Diveplanner"), S("V Planner"), S("Z Planner")};
}
QStringList DiveForm::decoAlgorithms()
{
    return {S("..."), QStringLiteral("BühlmannB-GF"), QStringLiteral("BühlmannC-GF"), S("MF11F6"), S("RGBM"),
            S("VPM-A"), S("VPM-B"), S("VPM-B/E"), S("ZH-L 16 B"), S("ZH-L 16 C")};
}

QStringList DiveForm::comboItems(const QString& outlet) const
{
    if (outlet == QLatin1String("volumeBlocField") || outlet == QLatin1String("volumeBloc_2Field"))
        return tankVolumes();
    if (outlet == QLatin1String("pressionBlocField") || outlet == QLatin1String("pressionBloc_2Field"))
        return servicePressures();
    if (outlet == QLatin1String("decoSoftNameField"))
        return decoPrograms();
    if (outlet == QLatin1String("decoAlgoTypeField"))
        return decoAlgorithms();
    if (PickList* list = pickListForKey(pickListKey(outlet)))
        return list->entries();
    return {};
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

void DiveForm::noteUserEdit()
{
    m_edited = true;
    emit edited();
}

// ---- Blank form, record to form, profile feed ----

namespace {

double secondsFromDateTime(const QDateTime& dt)
{
    return double(dt.toMSecsSinceEpoch()) / 1000.0 - kUnixToReference;
}

QString number(int v) { return QString::number(v); }
QString number(float v) { return tav::shortestFloatText(v); }

// A text as a control gives it: never nil.
QString controlText(const QString& s) { return s.isNull() ? QString(QLatin1String("")) : s; }

using logbook::outlets::levelSwitch;
using logbook::outlets::levelO2;
using logbook::outlets::levelHe;
using logbook::outlets::levelDepth;
using logbook::outlets::levelTime;
const char* const kPonyFields[] = {"pony_1_VolumeField", "pony_2_VolumeField", "pony_3_VolumeField",
                                   "pony_1_DepartField", "pony_2_DepartField", "pony_3_DepartField",
                                   "pony_1_FinField",    "pony_2_FinField",    "pony_3_FinField"};
void resetSeries(Series& s, bool real)
{
    s.clear();
    if (real)
        s.append(0.0);
    else
        s.appendInt(0);
}

} // namespace

void DiveForm::blankFields()
{
    auto& d = tav::UserDefaults::standard();
    setText(S("plongeeNoField"), QString(QLatin1String("")));
    setDate(S("dateField"), secondsFromDateTime(tav::now()));
    setDate(S("heureField"), secondsFromDateTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0, 0))));
    setText(S("coeffField"), S("-"));
    selectTag(S("pmBmPopUp"), 0);
    for (const char* o : {"lieuField", "siteField", "paysField"})
        setText(S(o), QString(QLatin1String("")));
    setText(S("countryCodeField"), S("country code"));
    setText(S("gpsField"), tav::localizedString(QStringLiteral("GPS template"), kCarnet));
    selectTag(S("gpsSystemPopUp"), 1);
    for (const char* o : {"palanqueeField", "epavesField", "structureField", "bateauField"})
        setText(S(o), QString(QLatin1String("")));
    selectTag(S("meteoPopUp"), 7);
    selectTag(S("ventSecteurPopUp"), 0);
    selectTag(S("ventForcePopUp"), 0);
    selectTag(S("visibilitePopUp"), 7);
    selectTag(S("courantPopUp"), 6);
    selectTag(S("typePlongeePopUp"), 8);
    selectTag(S("inoubliablePopUp"), 0);
    setState(S("nocturneSwitch"), 0);
    setText(S("tempEauField"), S("-"));
    setText(S("tempAirField"), S("-"));
    setText(S("surfaceField"), S("--:--"));
    setText(S("profondeurField"), QString(QLatin1String("")));
    setText(S("tempsField"), QString(QLatin1String("")));
    setText(S("altitudeField"), S("0"));
    selectTag(S("decoPopUp"), 0);
    setText(S("deco_TTS_Field"), S("-"));
    for (const char* o : levelSwitch)
        setState(S(o), 0);
    for (const char* o : levelO2)
        setText(S(o), S("-"));
    for (const char* o : levelHe)
        setText(S(o), S("0"));
    const int stopInterval = d.integerForKey(S("stop interval"));
    for (int n = 1; n <= 6; ++n)
        setText(S(levelDepth[n - 1]), number(n * stopInterval));
    for (const char* o : levelTime)
        setText(S(o), S("-"));
    for (const char* o : kPonyFields)
        setText(S(o), S("0"));
    // The bail-out fields keep what they showed.
    setText(S("decoSoftNameField"), S("-"));
    setText(S("decoAlgoTypeField"), S("-"));
    setText(S("decoConservatismField"), S("-"));
    setText(S("highGFField"), number(d.integerForKey(S("high GF"))));
    setText(S("lowGFField"), number(d.integerForKey(S("low GF"))));
    setText(S("runtimeField"), QString(QLatin1String("")));
    selectTag(S("rebreatherPopUp"), 0);
    setText(S("flowField"), S("0"));
    selectTag(S("gazPopUp"), 0);
    selectTag(S("ppO2MixPopUp"), 0);
    selectTag(S("lowSetpointPopUp"), 0);
    setText(S("volumeBlocField"), number(d.integerForKey(S("tank volume"))));
    setText(S("pressionBlocField"), number(d.integerForKey(S("tank pressure"))));
    selectTag(S("alliagePopUp"), 0);
    setText(S("departField"), QString(QLatin1String("")));
    setText(S("finField"), QString(QLatin1String("")));
    setText(S("o2MixField"), S("21"));
    setText(S("heMixField"), S("0"));
    setText(S("n2MixField"), S("79"));
    setText(S("volumeBloc_2Field"), QString(QLatin1String("")));
    setText(S("pressionBloc_2Field"), QString(QLatin1String("")));
    selectTag(S("alliage_2PopUp"), 0);
    setText(S("depart_2Field"), QString(QLatin1String("")));
    setText(S("fin_2Field"), QString(QLatin1String("")));
    setText(S("o2Mix_2Field"), S("21"));
    setText(S("heMix_2Field"), S("0"));
    setText(S("n2Mix_2Field"), S("79"));
    selectTag(S("combinaisonPopUp"), 0);
    setText(S("fabricantField"), S("fabricant"));
    setText(S("ordinateurField"), S("ordinateur"));
    setText(S("serieField"), S("serie"));
    // The sampling rate keeps its choice.
    for (const char* o : logbook::outlets::equip)
        setText(S(o), QString(QLatin1String("")));
    setText(S("lestageField"), QString(QLatin1String("")));
    selectTag(S("configurationPopUp"), 1);
    setText(S("notesField"), QString(QLatin1String("")));
    setSliderValue(S("difficulte"), 0);

    for (Series* s : {&_plgProfilProfondeur, &_plgPRESS_Data})
        resetSeries(*s, true);
    for (Series* s : {&_plgASC_Flag, &_plgSLOW_Flag, &_plgSURF_Flag, &_plgCEIL_Flag, &_plgGAZ_Flag})
        resetSeries(*s, false);

    m_edited = false;
    updateSlider();
    emit focusRequested(S("plongeeNoField"), true);
}

void DiveForm::loadDive(const Plongee& r)
{
    setText(S("plongeeNoField"), number(r.noPlongee()));
    // A nil date leaves the picker as it was, as a date picker given nothing does.
    if (!r.date().isNull())
        setDate(S("dateField"), r.date().timeIntervalSinceReferenceDate());
    if (!r.heure().isNull())
        setDate(S("heureField"), r.heure().timeIntervalSinceReferenceDate());
    setText(S("coeffField"), r.coeff() == 0 ? S("-") : number(r.coeff()));
    selectTag(S("pmBmPopUp"), r.pmBm());
    setText(S("lieuField"), controlText(r.lieu()));
    setText(S("siteField"), controlText(r.site()));
    setText(S("paysField"), controlText(r.pays()));
    setText(S("countryCodeField"), controlText(r.countryCode()));
    setText(S("gpsField"), controlText(r.gps()));
    selectIndex(S("gpsSystemPopUp"), r.gpsSystem());
    setText(S("palanqueeField"), controlText(r.partenaires()));
    setText(S("epavesField"), controlText(r.epaves()));
    setText(S("structureField"), controlText(r.structure()));
    setText(S("bateauField"), controlText(r.bateau()));
    selectTag(S("meteoPopUp"), r.meteo());
    selectIndex(S("ventSecteurPopUp"), r.ventSecteur());
    selectIndex(S("ventForcePopUp"), r.ventForce());
    selectTag(S("visibilitePopUp"), r.visibilite());
    selectTag(S("courantPopUp"), r.courant());
    selectTag(S("typePlongeePopUp"), r.typePlongee());
    selectTag(S("inoubliablePopUp"), r.inoubliable());
    setState(S("nocturneSwitch"), r.nocturne());
    setText(S("tempEauField"), r.tempEau() == -50 ? S("-") : number(r.tempEau()));
    setText(S("tempAirField"), r.tempAir() == -50 ? S("-") : number(r.tempAir()));
    setText(S("surfaceField"), controlText(r.surface()));
    setText(S("profondeurField"), number(r.profondeur()));
    setText(S("tempsField"), number(r.temps()));
    setText(S("altitudeField"), number(r.altitude()));
    selectTag(S("decoPopUp"), r.deco());
    setText(S("deco_TTS_Field"), r.deco_TTS() < 1 ? S("-") : number(r.deco_TTS()));
    const int sw[] = {r.deco_Level_1_sw(), r.deco_Level_2_sw(), r.deco_Level_3_sw(),
                      r.deco_Level_4_sw(), r.deco_Level_5_sw(), r.deco_Level_6_sw()};
    const int o2[] = {r.decoO2_Level_1(), r.decoO2_Level_2(), r.decoO2_Level_3(),
                      r.decoO2_Level_4(), r.decoO2_Level_5(), r.decoO2_Level_6()};
    const int he[] = {r.decoHe_Level_1(), r.decoHe_Level_2(), r.decoHe_Level_3(),
                      r.decoHe_Level_4(), r.decoHe_Level_5(), r.decoHe_Level_6()};
    const float depth[] = {r.decoDepth_Level_1(), r.decoDepth_Level_2(), r.decoDepth_Level_3(),
                           r.decoDepth_Level_4(), r.decoDepth_Level_5(), r.decoDepth_Level_6()};
    const int time[] = {r.decoTime_Level_1(), r.decoTime_Level_2(), r.decoTime_Level_3(),
                        r.decoTime_Level_4(), r.decoTime_Level_5(), r.decoTime_Level_6()};
    for (int i = 0; i < 6; ++i)
        setState(S(levelSwitch[i]), sw[i]);
    for (int i = 0; i < 6; ++i)
        setText(S(levelO2[i]), o2[i] < 5 ? S("-") : number(o2[i]));
    for (int i = 0; i < 6; ++i)
        setText(S(levelHe[i]), he[i] < 1 ? S("0") : number(he[i]));
    for (int i = 0; i < 6; ++i)
        setText(S(levelDepth[i]), depth[i] <= 0 ? number(3 * (i + 1)) : number(depth[i]));
    for (int i = 0; i < 6; ++i)
        setText(S(levelTime[i]), number(time[i]));
    const int pony[] = {r.volPony1(), r.volPony2(), r.volPony3(), r.pressDepartPony1(), r.pressDepartPony2(),
                        r.pressDepartPony3(), r.pressFinPony1(), r.pressFinPony2(), r.pressFinPony3()};
    for (int i = 0; i < 9; ++i)
        setText(S(kPonyFields[i]), number(pony[i]));
    setText(S("bailout_1_VolumeField"), number(r.volBailout1()));
    setText(S("bailout_2_VolumeField"), number(r.volBailout2()));
    setText(S("bailout_1_DepartField"), number(r.pressDepartBailout1()));
    setText(S("bailout_2_DepartField"), number(r.pressDepartBailout2()));
    setText(S("bailout_1_FinField"), number(r.pressFinBailout1()));
    setText(S("bailout_2_FinField"), number(r.pressFinBailout2()));
    setText(S("bailout_1_O2Field"), number(r.O2Bailout1()));
    setText(S("bailout_2_O2Field"), number(r.O2Bailout2()));
    setText(S("bailout_1_HeField"), number(r.HeBailout1()));
    setText(S("bailout_2_HeField"), number(r.HeBailout2()));
    setText(S("decoSoftNameField"), controlText(r.decoSoftName()));
    setText(S("decoAlgoTypeField"), controlText(r.decoAlgoType()));
    setText(S("decoConservatismField"), controlText(r.decoConservatism()));
    setText(S("highGFField"), number(r.highGF()));
    setText(S("lowGFField"), number(r.lowGF()));
    setText(S("runtimeField"), controlText(r.runtime()));
    selectTag(S("rebreatherPopUp"), r.rebreather());
    setText(S("flowField"), number(r.flow()));
    selectTag(S("gazPopUp"), r.gaz());
    selectTag(S("ppO2MixPopUp"), r.ppO2());
    selectTag(S("lowSetpointPopUp"), r.lowSetpoint());
    setText(S("volumeBlocField"), number(r.volumeBloc()));
    setText(S("pressionBlocField"), number(r.pressionBloc()));
    selectTag(S("alliagePopUp"), r.alliageBloc());
    setText(S("departField"), number(r.pressionDepart()));
    setText(S("finField"), number(r.pressionFin()));
    setText(S("o2MixField"), number(r.o2Mix()));
    setText(S("heMixField"), number(r.heMix()));
    setText(S("volumeBloc_2Field"), number(r.volumeBloc_2()));
    setText(S("pressionBloc_2Field"), number(r.pressionBloc_2()));
    selectTag(S("alliage_2PopUp"), r.alliageBloc_2());
    setText(S("depart_2Field"), number(r.pressionDepart_2()));
    setText(S("fin_2Field"), number(r.pressionFin_2()));
    setText(S("o2Mix_2Field"), number(r.o2Mix_2()));
    setText(S("heMix_2Field"), number(r.heMix_2()));
    selectTag(S("combinaisonPopUp"), r.combinaison());
    setText(S("fabricantField"), controlText(r.fabricant()));
    setText(S("ordinateurField"), controlText(r.ordinateur()));
    setText(S("serieField"), controlText(r.serie()));
    selectTag(S("samplingRatePopUp"), r.samplingRate());
    const QString equip[] = {r.equip_1(), r.equip_2(), r.equip_3(), r.equip_4(), r.equip_5(), r.equip_6(),
                             r.equip_7(), r.equip_8(), r.equip_9(), r.equip_10(), r.equip_11(), r.equip_12()};
    for (int i = 0; i < 12; ++i)
        setText(S(logbook::outlets::equip[i]), controlText(equip[i]));
    setText(S("lestageField"), number(r.lestage()));
    selectTag(S("configurationPopUp"), r.configuration());
    setText(S("notesField"), controlText(r.notes()));
    setSliderValue(S("difficulte"), r.difficulte());

    // Gas rule of tank 1, then both N2 fields.
    const int gas = selectedTag(S("gazPopUp"));
    if (gas == 0) {
        setText(S("o2MixField"), S("21"));
        setText(S("heMixField"), S("0"));
    } else if (gas == 1) {
        setText(S("heMixField"), S("0"));
    }
    setText(S("n2MixField"), number(100 - intValue(S("o2MixField")) - intValue(S("heMixField"))));
    setText(S("n2Mix_2Field"), number(100 - intValue(S("o2Mix_2Field")) - intValue(S("heMix_2Field"))));

    _plgProfilProfondeur = r.profilProfondeur();
    _plgASC_Flag = r.ASC_Flag();
    _plgSLOW_Flag = r.SLOW_Flag();
    _plgCEIL_Flag = r.CEIL_Flag();
    _plgSURF_Flag = r.SURF_Flag();
    _plgPRESS_Data = r.PRESS_Data();
    if (!r.GAZ_Flag().isEmpty()) {
        _plgGAZ_Flag = r.GAZ_Flag();
    } else {
        _plgGAZ_Flag.clear();
        _plgGAZ_Flag.reserve(_plgProfilProfondeur.size());
        for (int i = 0; i < _plgProfilProfondeur.size(); ++i)
            _plgGAZ_Flag.appendInt(0);
    }
    _plgPressDepart = r.pressionDepart();
    _plgPressFin = r.pressionFin();
    _plgSamplingRate = r.samplingRate();
    _plgEAN_5m = r.decoO2_Level_1();
    _plgEAN_10m = r.decoO2_Level_2();
    _plgEAN_15m = r.decoO2_Level_3();
    _plgEAN_20m = r.decoO2_Level_4();
    _plgEAN_25m = r.decoO2_Level_5();
    _plgEAN_30m = r.decoO2_Level_6();
    _plgPpO2 = r.ppO2();
    profilArraysDefaultContent();
    m_edited = false;
}

void DiveForm::profilArraysDefaultContent()
{
    struct Entry {
        Series* s;
        bool real;
    };
    for (const Entry& e : {Entry{&_plgProfilProfondeur, true}, Entry{&_plgASC_Flag, false},
                           Entry{&_plgSLOW_Flag, false}, Entry{&_plgCEIL_Flag, false},
                           Entry{&_plgSURF_Flag, false}, Entry{&_plgGAZ_Flag, false},
                           Entry{&_plgPRESS_Data, true}})
        if (e.s->isEmpty())
            resetSeries(*e.s, e.real);
}

void DiveForm::feedProfileView(ProfileViewFeed& v) const
{
    v.setProfilData(_plgProfilProfondeur);
    v.setPalierFlag(_plgASC_Flag);
    v.setVitesseFlag(_plgSLOW_Flag);
    v.setCeilingFlag(_plgCEIL_Flag);
    v.setSurfaceFlag(_plgSURF_Flag);
    v.setGazFlag(_plgGAZ_Flag);
    v.setPressData(_plgPRESS_Data);
    v.setFracO2(fracO2());
    v.setPpO2(ppO2());
    v.setPressDepart(_plgPressDepart);
    v.setPressFin(_plgPressFin);
    v.setSamplingRate(_plgSamplingRate);
    v.setEan_5m(_plgEAN_5m);
    v.setEan_10m(_plgEAN_10m);
    v.setEan_15m(_plgEAN_15m);
    v.setEan_20m(_plgEAN_20m);
    v.setEan_25m(_plgEAN_25m);
    v.setEan_30m(_plgEAN_30m);
    v.requestRedisplay();
}

// ---- Record builder ----

namespace {

// A temperature as stored: "-", an empty field or a value outside its range is "not given".
int storedTemperature(const QString& text, int low, int high)
{
    if (text == QLatin1String("-") || text.trimmed().isEmpty())
        return -50;
    const int v = tav::parseInt(text);
    return v >= low && v <= high ? v : -50;
}

void informationAlert(const QString& message)
{
    tav::AlertRequest a;
    a.message = message;
    a.buttons = QStringList{S("OK")};
    tav::runAlert(a);
}

} // namespace

PlongeePtr DiveForm::addDiveToList()
{
    auto dive = std::make_shared<Plongee>();
    Plongee& p = *dive;
    p.setNoPlongee(intValue(S("plongeeNoField")));
    p.setDate(tav::Date(date(S("dateField"))));
    p.setHeure(tav::Date(date(S("heureField"))));

    const int coeff = intValue(S("coeffField"));
    if (coeff >= 20 && coeff <= 120) {
        p.setCoeff(coeff);
    } else {
        if (text(S("coeffField")) != QLatin1String("-"))
            setText(S("coeffField"), S("-"));
        p.setCoeff(intValue(S("coeffField")));
    }
    p.setPmBm(selectedTag(S("pmBmPopUp")));
    p.setGpsSystem(selectedTag(S("gpsSystemPopUp")));
    p.setMeteo(selectedTag(S("meteoPopUp")));
    p.setVentSecteur(selectedTag(S("ventSecteurPopUp")));
    p.setVentForce(selectedTag(S("ventForcePopUp")));
    p.setVisibilite(selectedTag(S("visibilitePopUp")));
    p.setCourant(selectedTag(S("courantPopUp")));
    p.setTypePlongee(selectedTag(S("typePlongeePopUp")));
    p.setDeco(selectedTag(S("decoPopUp")));
    p.setGaz(selectedTag(S("gazPopUp")));
    p.setPpO2(selectedTag(S("ppO2MixPopUp")));
    p.setLowSetpoint(selectedTag(S("lowSetpointPopUp")));
    p.setAlliageBloc(selectedTag(S("alliagePopUp")));
    p.setAlliageBloc_2(selectedTag(S("alliage_2PopUp")));
    p.setCombinaison(selectedTag(S("combinaisonPopUp")));
    p.setSamplingRate(selectedTag(S("samplingRatePopUp")));
    p.setConfiguration(selectedTag(S("configurationPopUp")));
    p.setInoubliable(selectedTag(S("inoubliablePopUp")));
    p.setRebreather(selectedTag(S("rebreatherPopUp")));

    auto txt = [this](const char* o) { return controlText(text(S(o))); };
    p.setLieu(txt("lieuField"));
    p.setSite(txt("siteField"));
    p.setPays(txt("paysField"));
    p.setCountryCode(txt("countryCodeField"));
    p.setGps(txt("gpsField"));
    p.setPartenaires(txt("palanqueeField"));
    p.setEpaves(txt("epavesField"));
    p.setStructure(txt("structureField"));
    p.setBateau(txt("bateauField"));
    p.setSurface(txt("surfaceField"));
    p.setDecoSoftName(txt("decoSoftNameField"));
    p.setDecoAlgoType(txt("decoAlgoTypeField"));
    p.setDecoConservatism(txt("decoConservatismField"));
    p.setFabricant(txt("fabricantField"));
    p.setOrdinateur(txt("ordinateurField"));
    p.setSerie(txt("serieField"));
    p.setEquip_1(txt("equip_1Field"));
    p.setEquip_2(txt("equip_2Field"));
    p.setEquip_3(txt("equip_3Field"));
    p.setEquip_4(txt("equip_4Field"));
    p.setEquip_5(txt("equip_5Field"));
    p.setEquip_6(txt("equip_6Field"));
    p.setEquip_7(txt("equip_7Field"));
    p.setEquip_8(txt("equip_8Field"));
    p.setEquip_9(txt("equip_9Field"));
    p.setEquip_10(txt("equip_10Field"));
    p.setEquip_11(txt("equip_11Field"));
    p.setEquip_12(txt("equip_12Field"));

    p.setNocturne(state(S("nocturneSwitch")));
    p.setDeco_Level_1_sw(state(S(levelSwitch[0])));
    p.setDeco_Level_2_sw(state(S(levelSwitch[1])));
    p.setDeco_Level_3_sw(state(S(levelSwitch[2])));
    p.setDeco_Level_4_sw(state(S(levelSwitch[3])));
    p.setDeco_Level_5_sw(state(S(levelSwitch[4])));
    p.setDeco_Level_6_sw(state(S(levelSwitch[5])));

    p.setTempEau(storedTemperature(text(S("tempEauField")), -5, 100));
    p.setTempAir(storedTemperature(text(S("tempAirField")), -50, 140));
    p.setDifficulte(sliderValue(S("difficulte")));

    if (intValue(S("profondeurField")) < 0)
        setText(S("profondeurField"), S("0"));
    p.setProfondeur(floatValue(S("profondeurField")));
    if (intValue(S("tempsField")) < 0)
        setText(S("tempsField"), S("0"));
    p.setTemps(intValue(S("tempsField")));
    const int altitude = intValue(S("altitudeField"));
    if (altitude < 0 || altitude > 4000)
        setText(S("altitudeField"), S("0"));
    p.setAltitude(intValue(S("altitudeField")));

    p.setDeco_TTS(intValue(S("deco_TTS_Field")));
    p.setDecoO2_Level_1(intValue(S(levelO2[0])));
    p.setDecoO2_Level_2(intValue(S(levelO2[1])));
    p.setDecoO2_Level_3(intValue(S(levelO2[2])));
    p.setDecoO2_Level_4(intValue(S(levelO2[3])));
    p.setDecoO2_Level_5(intValue(S(levelO2[4])));
    p.setDecoO2_Level_6(intValue(S(levelO2[5])));
    p.setDecoHe_Level_1(intValue(S(levelHe[0])));
    p.setDecoHe_Level_2(intValue(S(levelHe[1])));
    p.setDecoHe_Level_3(intValue(S(levelHe[2])));
    p.setDecoHe_Level_4(intValue(S(levelHe[3])));
    p.setDecoHe_Level_5(intValue(S(levelHe[4])));
    p.setDecoHe_Level_6(intValue(S(levelHe[5])));
    p.setHighGF(intValue(S("highGFField")));
    p.setLowGF(intValue(S("lowGFField")));
    p.setVolPony1(intValue(S("pony_1_VolumeField")));
    p.setVolPony2(intValue(S("pony_2_VolumeField")));
    p.setVolPony3(intValue(S("pony_3_VolumeField")));
    p.setPressDepartPony1(intValue(S("pony_1_DepartField")));
    p.setPressDepartPony2(intValue(S("pony_2_DepartField")));
    p.setPressDepartPony3(intValue(S("pony_3_DepartField")));
    p.setPressFinPony1(intValue(S("pony_1_FinField")));
    p.setPressFinPony2(intValue(S("pony_2_FinField")));
    p.setPressFinPony3(intValue(S("pony_3_FinField")));
    p.setVolBailout1(intValue(S("bailout_1_VolumeField")));
    p.setVolBailout2(intValue(S("bailout_2_VolumeField")));
    p.setPressDepartBailout1(intValue(S("bailout_1_DepartField")));
    p.setPressDepartBailout2(intValue(S("bailout_2_DepartField")));
    p.setPressFinBailout1(intValue(S("bailout_1_FinField")));
    p.setPressFinBailout2(intValue(S("bailout_2_FinField")));
    p.setO2Bailout1(intValue(S("bailout_1_O2Field")));
    p.setO2Bailout2(intValue(S("bailout_2_O2Field")));
    p.setHeBailout1(intValue(S("bailout_1_HeField")));
    p.setHeBailout2(intValue(S("bailout_2_HeField")));
    p.setVolumeBloc(intValue(S("volumeBlocField")));
    p.setPressionBloc(intValue(S("pressionBlocField")));
    p.setVolumeBloc_2(intValue(S("volumeBloc_2Field")));
    p.setPressionBloc_2(intValue(S("pressionBloc_2Field")));

    p.setDecoDepth_Level_1(float(doubleValue(S(levelDepth[0]))));
    p.setDecoDepth_Level_2(float(doubleValue(S(levelDepth[1]))));
    p.setDecoDepth_Level_3(float(doubleValue(S(levelDepth[2]))));
    p.setDecoDepth_Level_4(float(doubleValue(S(levelDepth[3]))));
    p.setDecoDepth_Level_5(float(doubleValue(S(levelDepth[4]))));
    p.setDecoDepth_Level_6(float(doubleValue(S(levelDepth[5]))));
    for (const char* o : levelTime)
        if (intValue(S(o)) < 0)
            setText(S(o), S("0"));
    p.setDecoTime_Level_1(intValue(S(levelTime[0])));
    p.setDecoTime_Level_2(intValue(S(levelTime[1])));
    p.setDecoTime_Level_3(intValue(S(levelTime[2])));
    p.setDecoTime_Level_4(intValue(S(levelTime[3])));
    p.setDecoTime_Level_5(intValue(S(levelTime[4])));
    p.setDecoTime_Level_6(intValue(S(levelTime[5])));

    p.setRuntime(txt("runtimeField"));
    p.setNotes(txt("notesField"));
    p.setFlow(floatValue(S("flowField")));

    // Pressures are stored as typed; an inconsistent pair is only reported.
    const int d1 = intValue(S("departField")), f1 = intValue(S("finField"));
    const int d2 = intValue(S("depart_2Field")), f2 = intValue(S("fin_2Field"));
    const bool consistent = d1 >= 0 && f1 >= 0 && f1 <= d1 && d2 >= 0 && f2 >= 0 && f2 <= d2;
    if (!consistent)
        informationAlert(tav::localizedString(QStringLiteral("Pressure in out"), kCarnet, QStringLiteral("\r\rerror ! ")));
    p.setPressionDepart(d1);
    p.setPressionFin(f1);
    p.setPressionDepart_2(d2);
    p.setPressionFin_2(f2);

    if (intValue(S("o2MixField")) < 1)
        setText(S("o2MixField"), S("21"));
    p.setO2Mix(intValue(S("o2MixField")));
    if (intValue(S("o2Mix_2Field")) < 1)
        setText(S("o2Mix_2Field"), S("21"));
    p.setO2Mix_2(intValue(S("o2Mix_2Field")));
    for (const char* o : {"heMixField", "heMix_2Field"}) {
        const int he = intValue(S(o));
        if (he < 0 || he > 86) {
            informationAlert(tav::localizedString(QStringLiteral("Helium percent"), kCarnet, QStringLiteral("\r\rerror ! ")));
            setText(S(o), S("0"));
        }
    }
    p.setHeMix(intValue(S("heMixField")));
    p.setHeMix_2(intValue(S("heMix_2Field")));

    const double lestage = doubleValue(S("lestageField"));
    if (lestage < 0)
        setText(S("lestageField"), S("0"));
    p.setLestage(float(doubleValue(S("lestageField"))));

    profilArraysDefaultContent();
    p.setProfilProfondeur(_plgProfilProfondeur);
    p.setASC_Flag(_plgASC_Flag);
    p.setSLOW_Flag(_plgSLOW_Flag);
    p.setSURF_Flag(_plgSURF_Flag);
    p.setCEIL_Flag(_plgCEIL_Flag);
    p.setGAZ_Flag(_plgGAZ_Flag);
    p.setPRESS_Data(_plgPRESS_Data);

    updateSlider();
    return dive;
}

// ---- Gas resets and the difficulty word ----

void DiveForm::razAir()
{
    emit focusRequested(S("surfaceField"), true);
    setText(S("o2MixField"), S("21"));
    setText(S("heMixField"), S("0"));
    setText(S("n2MixField"), S("79"));
    noteUserEdit();
    emit refreshRequested();
}

void DiveForm::razNitrox()
{
    emit focusRequested(S("surfaceField"), true);
    setText(S("heMixField"), S("0"));
    setText(S("n2MixField"), number(100 - intValue(S("o2MixField"))));
    noteUserEdit();
    emit refreshRequested();
}

void DiveForm::razHeliox()
{
    emit focusRequested(S("surfaceField"), true);
    setText(S("heMixField"), number(100 - intValue(S("o2MixField"))));
    setText(S("n2MixField"), S("0"));
    noteUserEdit();
    emit refreshRequested();
}

QString DiveForm::difficultyWord(int value)
{
    switch (value) {
    case 0: return tav::localizedString(QStringLiteral("Very easy"), kCarnet);
    case 1: return tav::localizedString(QStringLiteral("Easy"), kCarnet);
    case 2: return tav::localizedString(QStringLiteral("Normal"), kCarnet);
    case 3: return tav::localizedString(QStringLiteral("Hard"), kCarnet);
    case 4: return tav::localizedString(QStringLiteral("Very hard"), kCarnet);
    default: return tav::localizedString(QStringLiteral("Extreme"), kCarnet);
    }
}

void DiveForm::updateSlider()
{
    setText(S("sliderInfoField"), difficultyWord(sliderValue(S("difficulte"))));
    emit refreshRequested();
}
