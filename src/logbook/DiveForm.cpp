/*
 * Carries one dive between its record and the edit form, in both directions. Loading fills the
 * fields from a Plongee, rewrites some as display text and copies the profile series, which have
 * no field, into members; feedProfileView then hands those members to the graph. The way back is
 * addDiveToList, which corrects the fields in place and builds a new Plongee from fields and
 * series. The graph gets whatever was loaded last, so a dive has to be loaded before the feed. Gas
 * resets and the difficulty word end by emitting refreshRequested, so that dependent figures can
 * be worked out again.
 */
#include "logbook/DiveForm.h"

#include "ComboBoxes/PickLists.h"
#include "logbook/DiveFormOutlets.h"
#include "logbook/ProfileViewFeed.h"
#include "platform/documents/Alerts.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

using logbook::Series;
using logbook::outlets::levelDepth;
using logbook::outlets::levelHe;
using logbook::outlets::levelO2;
using logbook::outlets::levelTime;

namespace {

const QString kCarnet = QStringLiteral("Carnet");

QString S(const char* s) { return QString::fromLatin1(s); }
QString number(int v) { return QString::number(v); }

// Leaves exactly one zero in the series, as a real or an integer according to what the series
// holds.
void resetSeries(Series& s, bool real)
{
    s.clear();
    if (real)
        s.append(0.0);
    else
        s.appendInt(0);
}

} // namespace

DiveForm::DiveForm(QObject* parent) : FormModel(parent)
{
    // The fields have to exist before the dates and the tag below can be set on them.
    addFields(controls());
    // Before any dive: pickers at the reference date, 10 s sampling.
    setDate(S("dateField"), 0);
    setDate(S("heureField"), 0);
    selectTag(S("samplingRatePopUp"), 0);
}

DiveForm::~DiveForm() = default;

QStringList DiveForm::comboItems(const QString& outlet) const
{
    // A field with its own fixed items answers first, then the shared pick list of its key. An
    // outlet with neither gives an empty list.
    if (const Field* f = field(outlet); f && !f->items.isEmpty()) {
        QStringList titles;
        titles.reserve(f->items.size());
        for (const Item& item : f->items)
            titles.append(item.title);
        return titles;
    }
    if (PickList* list = pickListForKey(pickListKey(outlet)))
        return list->entries();
    return {};
}

// ---- Blank form, record to form, profile feed ----

void DiveForm::blank()
{
    // The base empties the fields first; the difficulty word set further down is read from the
    // blanked field.
    FormModel::blank();
    for (Series* s : {&_plgProfilProfondeur, &_plgPRESS_Data})
        resetSeries(*s, true);
    for (Series* s : {&_plgASC_Flag, &_plgSLOW_Flag, &_plgSURF_Flag, &_plgCEIL_Flag, &_plgGAZ_Flag})
        resetSeries(*s, false);
    updateSlider();
    requestFocus(S("plongeeNoField"), true);
}

void DiveForm::load(const tav::Record& record)
{
    // A record of another type only fills the fields; the profile members keep their values.
    if (const auto* dive = dynamic_cast<const Plongee*>(&record))
        loadDive(*dive);
    else
        FormModel::load(record);
}

void DiveForm::loadDive(const Plongee& r)
{
    // The base writes the plain values first and the lines below overwrite some of them. In the
    // other order the stored codes, such as -50 for a temperature, would show.
    FormModel::load(r);

    // Codes that show as "-", and deco levels without a depth at 3 m steps.
    if (r.coeff() == 0)
        setText(S("coeffField"), S("-"));
    if (r.tempEau() == -50)
        setText(S("tempEauField"), S("-"));
    if (r.tempAir() == -50)
        setText(S("tempAirField"), S("-"));
    if (r.deco_TTS() < 1)
        setText(S("deco_TTS_Field"), S("-"));
    const int o2[] = {r.decoO2_Level_1(), r.decoO2_Level_2(), r.decoO2_Level_3(),
                      r.decoO2_Level_4(), r.decoO2_Level_5(), r.decoO2_Level_6()};
    const int he[] = {r.decoHe_Level_1(), r.decoHe_Level_2(), r.decoHe_Level_3(),
                      r.decoHe_Level_4(), r.decoHe_Level_5(), r.decoHe_Level_6()};
    const float depth[] = {r.decoDepth_Level_1(), r.decoDepth_Level_2(), r.decoDepth_Level_3(),
                           r.decoDepth_Level_4(), r.decoDepth_Level_5(), r.decoDepth_Level_6()};
    // Index i stands for level i + 1, so a missing depth becomes 3 for the first level and 18 for
    // the sixth. An O2 value under 5 shows as "-", a helium value under 1 as 0.
    for (int i = 0; i < 6; ++i) {
        if (o2[i] < 5)
            setText(S(levelO2[i]), S("-"));
        if (he[i] < 1)
            setText(S(levelHe[i]), S("0"));
        if (depth[i] <= 0)
            setText(S(levelDepth[i]), number(3 * (i + 1)));
    }

    // Gas rule of tank 1, then both N2 fields.
    const int gas = selectedTag(S("gazPopUp"));
    // Tag 0 forces 21 % O2 without helium; tag 1 keeps the O2 of the record and clears the helium;
    // other tags keep both.
    if (gas == 0) {
        setText(S("o2MixField"), S("21"));
        setText(S("heMixField"), S("0"));
    } else if (gas == 1) {
        setText(S("heMixField"), S("0"));
    }
    // Nitrogen is the remainder, so it comes after the gas rule: 18 % O2 with 45 % helium gives
    // 37. Tank 2 has no gas rule and uses its fields as loaded.
    setText(S("n2MixField"), number(100 - intValue(S("o2MixField")) - intValue(S("heMixField"))));
    setText(S("n2Mix_2Field"), number(100 - intValue(S("o2Mix_2Field")) - intValue(S("heMix_2Field"))));

    _plgProfilProfondeur = r.profilProfondeur();
    _plgASC_Flag = r.ASC_Flag();
    _plgSLOW_Flag = r.SLOW_Flag();
    _plgCEIL_Flag = r.CEIL_Flag();
    _plgSURF_Flag = r.SURF_Flag();
    _plgPRESS_Data = r.PRESS_Data();
    // A dive without gas flags gets one zero per depth sample, so both series have the same
    // length. With no depth samples either, the series stays empty until the default content fills
    // it.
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
    // The O2 levels are taken from the record and not from the fields, where a low value has
    // already become "-".
    _plgEAN_5m = o2[0];
    _plgEAN_10m = o2[1];
    _plgEAN_15m = o2[2];
    _plgEAN_20m = o2[3];
    _plgEAN_25m = o2[4];
    _plgEAN_30m = o2[5];
    _plgPpO2 = r.ppO2();
    profilArraysDefaultContent();
    // Cleared last, so a dive that was just loaded counts as unedited.
    setEdited(false);
}

void DiveForm::profilArraysDefaultContent()
{
    struct Entry {
        Series* s;
        bool real;
    };
    // Only empty series are filled, so calling this again never changes samples already there.
    for (const Entry& e : {Entry{&_plgProfilProfondeur, true}, Entry{&_plgASC_Flag, false},
                           Entry{&_plgSLOW_Flag, false}, Entry{&_plgCEIL_Flag, false},
                           Entry{&_plgSURF_Flag, false}, Entry{&_plgGAZ_Flag, false},
                           Entry{&_plgPRESS_Data, true}})
        if (e.s->isEmpty())
            resetSeries(*e.s, e.real);
}

void DiveForm::feedProfileView(ProfileViewFeed& v) const
{
    // The view's names differ from the series' names: ASC goes to the palier flag and SLOW to the
    // vitesse flag. The redraw is requested last, once all values are in place.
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
    // -50 is the same code that loadDive shows as "-", so a temperature not given survives a save
    // and a reload. For water, where the range is -5 to 100, a typed -7 is stored as -50.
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

// Returns a new dive in every case: bad input is corrected or reported but does not stop the
// building. The dive is not added to a list here.
PlongeePtr DiveForm::addDiveToList()
{
    // Range checks: a field out of its range is corrected in place before the dive takes it.
    const int coeff = intValue(S("coeffField"));
    // 20 and 120 are both accepted; 130 becomes "-". A field already showing "-" is left alone.
    if ((coeff < 20 || coeff > 120) && text(S("coeffField")) != QLatin1String("-"))
        setText(S("coeffField"), S("-"));
    if (intValue(S("profondeurField")) < 0)
        setText(S("profondeurField"), S("0"));
    if (intValue(S("tempsField")) < 0)
        setText(S("tempsField"), S("0"));
    const int altitude = intValue(S("altitudeField"));
    if (altitude < 0 || altitude > 4000)
        setText(S("altitudeField"), S("0"));
    for (const char* o : levelTime)
        if (intValue(S(o)) < 0)
            setText(S(o), S("0"));
    // Pressures are stored as typed; an inconsistent pair is only reported.
    const int d1 = intValue(S("departField")), f1 = intValue(S("finField"));
    const int d2 = intValue(S("depart_2Field")), f2 = intValue(S("fin_2Field"));
    // Both tanks share one test, so there is at most one alert. 200 in and 50 out passes, as do
    // equal values; 50 in and 200 out is reported.
    if (!(d1 >= 0 && f1 >= 0 && f1 <= d1 && d2 >= 0 && f2 >= 0 && f2 <= d2))
        informationAlert(tav::localizedString(QStringLiteral("Pressure in out"), kCarnet, QStringLiteral("\r\rerror ! ")));
    for (const char* o : {"o2MixField", "o2Mix_2Field"})
        if (intValue(S(o)) < 1)
            setText(S(o), S("21"));
    // Each tank is checked apart and can raise its own alert. 86 is still accepted; 87 is set back
    // to 0.
    for (const char* o : {"heMixField", "heMix_2Field"}) {
        const int he = intValue(S(o));
        if (he < 0 || he > 86) {
            informationAlert(tav::localizedString(QStringLiteral("Helium percent"), kCarnet, QStringLiteral("\r\rerror ! ")));
            setText(S(o), S("0"));
        }
    }
    if (doubleValue(S("lestageField")) < 0)
        setText(S("lestageField"), S("0"));

    auto dive = std::make_shared<Plongee>();
    Plongee& p = *dive;
    // Comes after the checks, so the dive takes the corrected texts. The temperatures are set
    // again below because their fields may hold "-", which has to become -50.
    store(p);
    p.setTempEau(storedTemperature(text(S("tempEauField")), -5, 100));
    p.setTempAir(storedTemperature(text(S("tempAirField")), -50, 140));

    // Run before the copies, so the new dive gets at least one value in each series.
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
    requestFocus(S("surfaceField"), true);
    setText(S("o2MixField"), S("21"));
    setText(S("heMixField"), S("0"));
    setText(S("n2MixField"), S("79"));
    // The texts were set by code, so the change is marked as the user's own before the refresh is
    // requested.
    noteUserEdit();
    emit refreshRequested();
}

void DiveForm::razNitrox()
{
    requestFocus(S("surfaceField"), true);
    setText(S("heMixField"), S("0"));
    // The O2 field is kept and nitrogen takes the rest: 32 gives 68.
    setText(S("n2MixField"), number(100 - intValue(S("o2MixField"))));
    noteUserEdit();
    emit refreshRequested();
}

void DiveForm::razHeliox()
{
    requestFocus(S("surfaceField"), true);
    // Here helium takes the rest and nitrogen is zero: 21 % O2 gives 79 % helium.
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
    // Any value outside 0 to 4 ends here, a negative one included.
    default: return tav::localizedString(QStringLiteral("Extreme"), kCarnet);
    }
}

void DiveForm::updateSlider()
{
    // The word is only a display of the difficulty field. The refresh is requested even when the
    // word stays the same.
    setText(S("sliderInfoField"), difficultyWord(intValue(S("difficulte"))));
    emit refreshRequested();
}
