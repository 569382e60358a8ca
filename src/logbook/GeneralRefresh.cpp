/*
 * Brings a dive form's derived fields up to date with what is typed in it. updateUI is the full
 * pass: it reads and writes the form by outlet name and returns the figures that its caller needs
 * outside those fields. The order carries data: refreshStoredValues completes the gas mix first,
 * then profileFigures reduces the profile series, maximumPpO2 combines both, and the CNS clock and
 * consumption texts are built from the results. Nothing is kept between calls except in the form
 * itself.
 */
#include "logbook/GeneralRefresh.h"

#include "application/ListDocument.h"
#include "calculators/CalcText.h"
#include "logbook/DiveForm.h"
#include "logbook/DiveFormOutlets.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

namespace logbook {

namespace {
const QString kCarnet = QStringLiteral("Carnet");
// Reads Latin-1, which suits the plain ASCII outlet names; text holding characters such as "₂" has
// to go through fromUtf8 or QStringLiteral instead.
QString S(const char* s) { return QString::fromLatin1(s); }

using outlets::levelSwitch;
using outlets::levelO2;
using outlets::levelDepth;

// A mark element at a depth index; a shorter series counts nothing past its end.
int markAt(const Series& s, int i)
{
    return i < s.size() ? int(s.intAt(i)) : 0;
}
} // namespace

QString deltaPressureText(int bar)
{
    return tav::format(tav::localizedFormat(QStringLiteral("Delta pressure"), kCarnet, QStringLiteral("%d")), bar);
}

QString diveNumberTitle(int number)
{
    return tav::format(tav::localizedFormat(QStringLiteral("Dive number title"), kCarnet, QStringLiteral("%d")), number);
}

QString diveCountText(int count)
{
    // Only a count of exactly 1 takes the singular text, so an empty logbook goes through the
    // counted format with 0.
    return count == 1 ? tav::localizedString(QStringLiteral("One dive"), kCarnet) : tav::format(tav::localizedFormat(QStringLiteral("Total dives"), kCarnet, QStringLiteral("%d")), count);
}

// Takes one pass over the depth series, with the mark series read at the same index. All the
// figures of the profile come from here, so the depth text, the ppO2 and the consumption agree
// with each other.
ProfileFigures profileFigures(const DiveForm& form)
{
    ProfileFigures f;
    const Series& depth = form._plgProfilProfondeur;
    const int n = int(depth.size());
    f.points = n;
    float sum = 0.f;
    int slow = 0, ceil = 0, surf = 0;
    for (int i = 0; i < n; ++i) {
        const float d = float(depth.at(i));
        if (d > f.deepest)
            f.deepest = d;
        sum += d;
        // These three marks are summed by value, so they count events as long as each element is 0
        // or 1; the gas mark below adds one for any non-zero value.
        slow += markAt(form._plgSLOW_Flag, i);
        ceil += markAt(form._plgCEIL_Flag, i);
        surf += markAt(form._plgSURF_Flag, i);
        if (markAt(form._plgGAZ_Flag, i) != 0)
            ++f.gazCount;
    }
    // An empty profile gives 0 instead of a division by zero. The consumption then has a depth
    // factor of 0 / 10 + 1 = 1, so its surface rates equal the plain rates.
    f.averageDepth = n > 0 ? sum / float(n) : 0.f;
    // The final surfacing of the dive is not counted.
    const Series& s = form._plgSURF_Flag;
    // Marks 0, 1, 0, 1 sum to 2 and leave 1. The test on surf keeps the count from reaching -1
    // when the last mark lies past the end of the depth series and was therefore never summed.
    if (surf > 0 && !s.isEmpty() && s.intAt(s.size() - 1) == 1)
        --surf;
    f.slowCount = slow;
    f.ceilCount = ceil;
    f.surfCount = surf;
    return f;
}

// Each candidate is the oxygen fraction times the absolute pressure, depth / 10 + 1 in bar, and
// the highest one wins. With 32 % at 30 m the main mix gives 0.32 * 4 = 1.28; a level in use with
// 50 % at 21 m gives 0.5 * 3.1 = 1.55 and replaces it.
float maximumPpO2(const DiveForm& form, const ProfileFigures& figures)
{
    const double fraction = form.doubleValue(S("o2MixField")) / 100.0;
    float p;
    // A profile needs two points to supply the depth; below that the typed maximum depth is used.
    if (figures.points >= 2)
        p = float(fraction * double(figures.deepest / 10.0f + 1.0f));
    else
        p = float(fraction * (form.doubleValue(S("profondeurField")) / 10.0 + 1.0));
    // A level counts only while its switch is on, so figures left in an unused level have no
    // effect.
    for (int i = 0; i < 6; ++i) {
        if (!form.state(S(levelSwitch[i])))
            continue;
        const float level = float((form.doubleValue(S(levelO2[i])) / 100.0) * (form.intValue(S(levelDepth[i])) / 10.0 + 1.0));
        if (level > p)
            p = level;
    }
    return p;
}

QString consumptionText(const Consumption& c, float averageDepth, bool usUnits)
{
    // Leaves before any formatting when the start pressure or the dive time is below 1.
    if (!c.showable)
        return tav::localizedString(QStringLiteral("Gas status error"), kCarnet);
    // Both formats receive the same six values in the same order; the unit choice changes the
    // wording, not the numbers. A translation must keep that order.
    const QString text = usUnits ? tav::localizedFormat(QStringLiteral("Gas status US"), kCarnet, QStringLiteral("%d %d %f %f %f %f"))
                                 : tav::localizedFormat(QStringLiteral("Gas status"), kCarnet, QStringLiteral("%d %d %f %f %f %f"));
    // As in the calculators, a figure that is not a number makes the whole text the message.
    return calc::resultTextWithFormat(text,
                                      {c.volumeDisponible, c.volumeConsomme, double(c.pressionParMinute), double(c.sac),
                                       double(c.sacBar), double(averageDepth)});
}

// Writes only the mix fields, from the breathing system and the gas choice. A gas tag outside 0 to
// 5 leaves nitrogen and helium as they are.
void refreshStoredValues(DiveForm& form)
{
    // Pure oxygen in tank 1 of a closed circuit.
    const int rebreather = form.selectedTag(S("rebreatherPopUp"));
    // Must come before the oxygen is read below, so that the remainder is worked out from 100 and
    // not from the figure typed earlier.
    if (rebreather == 2 || rebreather == 3)
        form.setText(S("o2MixField"), S("100"));

    // Gas mix completion.
    // The remainders saturate: a typed percentage may be any integer.
    const int gas = form.selectedTag(S("gazPopUp"));
    // Held as doubles so that the subtractions cannot overflow an int before they are saturated.
    const double o2 = form.intValue(S("o2MixField"));
    const double he = form.intValue(S("heMixField"));
    // Nitrogen is what oxygen and helium leave: 18 and 45 give 37.
    if (gas == 0 || gas == 2 || gas == 4 || gas == 5) {
        form.setInt(S("n2MixField"), tav::saturatingInt(100.0 - o2 - he));
    } else if (gas == 1) {
        // Without helium in the mix, a value left from an earlier choice is cleared, and 32 %
        // oxygen gives 68 % nitrogen.
        form.setInt(S("heMixField"), 0);
        form.setInt(S("n2MixField"), tav::saturatingInt(100.0 - o2));
    } else if (gas == 3) {
        // Here helium takes the remainder instead: 21 % oxygen gives 79 % helium and no nitrogen.
        form.setInt(S("n2MixField"), 0);
        form.setInt(S("heMixField"), tav::saturatingInt(100.0 - o2));
    }
}

RefreshFigures updateUI(DiveForm& form, const RefreshContext& ctx)
{
    RefreshFigures r;

    // Count and navigation, by the document template's rule, unless the template showed them.
    if (ctx.countAndNavigation) {
        r.stateText = diveCountText(ctx.diveCount);
        const ListDocument::Navigation buttons = ListDocument::navigation(ctx.diveCount, ctx.selectedRow);
        r.prevEnabled = buttons.previous;
        r.nextEnabled = buttons.next;
        ListDocument::showNavigation(form, 6, buttons);
    }

    // Breathing-system labels; hCCR keeps the previous ones (tank 1's oxygen: refreshStoredValues).
    const int rebreather = form.selectedTag(S("rebreatherPopUp"));
    if (rebreather == 2 || rebreather == 3) {
        form.setText(S("tank_1Field"), QStringLiteral("OXYGÈNE :"));
        form.setText(S("tank_2Field"), QStringLiteral("DILUANT :"));
        form.setText(S("setPointField"), tav::localizedString(QStringLiteral("high setpoint"), kCarnet));
    } else if (rebreather == 0 || rebreather == 1) {
        form.setText(S("tank_1Field"), QStringLiteral("Bloc principal :"));
        form.setText(S("tank_2Field"), QStringLiteral("Bloc secondaire :"));
        form.setText(S("setPointField"), tav::localizedString(QStringLiteral("PpO2"), kCarnet));
    }

    // Enabled states.
    const int gas = form.selectedTag(S("gazPopUp"));
    bool anyLevel = false;
    for (const char* sw : levelSwitch)
        anyLevel = anyLevel || form.state(S(sw));
    form.setEnabled(S("flowField"), rebreather == 1);
    // Helium can be typed for the mixes whose nitrogen is the remainder of both gases; for tags 1
    // and 3 refreshStoredValues overwrites it, and for air it stays locked.
    form.setEnabled(S("heMixField"), gas == 2 || gas == 4 || gas == 5);
    form.setEnabled(S("o2MixField"), gas >= 1 && gas <= 5);
    form.setEnabled(S("decoSoftDetailsBtn"), form.selectedTag(S("decoPopUp")) == 3);
    form.setEnabled(S("ponyBtn"), anyLevel);
    form.setEnabled(S("bailoutBtn"), rebreather >= 1 && rebreather <= 3);

    // Pony titles: pony k names level k when a level from k on is in use.
    static const char* const ponyTitles[] = {"Pony 1 : %d m - %d %% O₂", "Pony 2 : %d m - %d %% O₂",
                                             "Pony 3 : %d m - %d %% O₂"};
    // A level in use also titles the ponies before it: with only the third switch on, all three
    // are titled, with only the first on, just pony 1. A pony that is not titled keeps its
    // previous text.
    for (int k = 0; k < 3; ++k) {
        bool used = false;
        for (int j = k; j < 6; ++j)
            used = used || form.state(S(levelSwitch[j]));
        if (used)
            form.setText(QStringLiteral("pony_%1_GazField").arg(k + 1),
                         tav::format(QString::fromUtf8(ponyTitles[k]), form.intValue(S(levelDepth[k])),
                                     form.intValue(S(levelO2[k]))));
    }

    // Cylinder gauges.
    struct Cylinder {
        const char *volume, *start, *end, *text, *gauge;
    };
    static const Cylinder cylinders[] = {
        {"pony_1_VolumeField", "pony_1_DepartField", "pony_1_FinField", "consoPony_1Field", "gaz1Progress"},
        {"pony_2_VolumeField", "pony_2_DepartField", "pony_2_FinField", "consoPony_2Field", "gaz2Progress"},
        {"pony_3_VolumeField", "pony_3_DepartField", "pony_3_FinField", "consoPony_3Field", "gaz3Progress"},
        {"bailout_1_VolumeField", "bailout_1_DepartField", "bailout_1_FinField", "consoBailout_1Field",
         "gazBailout1Progress"},
        {"bailout_2_VolumeField", "bailout_2_DepartField", "bailout_2_FinField", "consoBailout_2Field",
         "gazBailout2Progress"},
    };
    for (const Cylinder& c : cylinders) {
        // Widened to 64 bits because the products of typed values may exceed an int. For 12 L
        // going from 200 to 50 bar they are 2400 L available and 1800 L used.
        const long long v = form.intValue(S(c.volume));
        const long long p = form.intValue(S(c.start));
        const long long f = form.intValue(S(c.end));
        // A volume of 0 stands for no cylinder: its text is emptied and its gauge hidden, so
        // nothing stays from the dive shown before.
        if (v != 0) {
            form.setText(S(c.text), tav::format(QStringLiteral("Volume disponible : %d L\rVolume consommé : %d L"),
                                                v * p, v * (p - f)));
            form.setLevel(S(c.gauge), double(p), double(f), int(p / 10));
            form.setHidden(S(c.gauge), false);
        } else {
            form.setText(S(c.text), QString());
            form.setHidden(S(c.gauge), true);
        }
    }

    // Pressure drops.
    r.drops = calcDeltaPressure(form.intValue(S("departField")), form.intValue(S("finField")),
                                form.intValue(S("depart_2Field")), form.intValue(S("fin_2Field")));
    form.setText(S("deltaPressureField"), deltaPressureText(r.drops.tank1));
    form.setText(S("deltaPressure_2Field"), deltaPressureText(r.drops.tank2));

    // Has to precede the ppO2 and the gas summary, which read the oxygen field back: on a closed
    // circuit both must see 100.
    refreshStoredValues(form);

    // Figures of the working profile.
    r.profile = profileFigures(form);
    form.setText(S("profMoyenne"), tav::format(tav::localizedFormat(QStringLiteral("Max and average depth"), kCarnet, QStringLiteral("%f %f"), QStringLiteral("N/A")), double(r.profile.deepest), double(r.profile.averageDepth)));
    form.setText(S("samplingDrawer"), tav::format(tav::localizedFormat(QStringLiteral("Sampling rate"), kCarnet, QStringLiteral("%@"), QStringLiteral("N/A")), form.selectedTitle(S("samplingRatePopUp"))));
    // Uses the same threshold as maximumPpO2, so a single point, which is not used as a profile
    // there, is shown as 0 points.
    form.setText(S("pointsDrawer"), tav::format(tav::localizedFormat(QStringLiteral("Recorded points"), kCarnet, QStringLiteral("%d"), QStringLiteral("N/A")), r.profile.points >= 2 ? r.profile.points : 0));

    // Unit words only; no value is converted.
    const QString tempWord = ctx.usUnits ? tav::localizedString(QStringLiteral("Degree Farenheit"), kCarnet) : tav::localizedString(QStringLiteral("Degree Celsius"), kCarnet);
    form.setText(S("fahrEauField"), tempWord);
    form.setText(S("fahrAirField"), tempWord);
    const QString lengthWord = ctx.usUnits ? S("ft") : S("m");
    for (const char* o : {"ft_3m_Field", "ft_6m_Field", "ft_9m_Field", "ft_12m_Field", "ft_15m_Field",
                          "ft_18m_Field", "ftAltitudeField", "ftDepthField"})
        form.setText(S(o), lengthWord);

    // Maximum ppO2 and the CNS clock.
    r.maxPpO2 = maximumPpO2(form, r.profile);
    // Charges the whole dive time at the highest ppO2, not at the one of each moment. At 1.55 bar
    // the band up to 1.56 applies, with a rate of 1.19, so 40 minutes give 47.6 %.
    r.cns = calculSncClock(double(r.maxPpO2), form.doubleValue(S("tempsField")));
    form.setText(S("sncDrawer"), tav::format(tav::localizedFormat(QStringLiteral("CNS"), kCarnet, QStringLiteral("%f %f"), QStringLiteral("N/A")), double(r.maxPpO2), r.cns));

    form.setInt(S("SLOW_CountField"), r.profile.slowCount);
    form.setInt(S("CEIL_CountField"), r.profile.ceilCount);
    form.setInt(S("SURF_CountField"), r.profile.surfCount);
    form.setInt(S("GAZ_CountField"), r.profile.gazCount);

    // Gas summary.
    const int o2Now = form.intValue(S("o2MixField"));
    QString gasInfo;
    if (gas == 0)
        gasInfo = tav::localizedString(QStringLiteral("Air"), kCarnet);
    else if (gas == 1)
        gasInfo = tav::format(QStringLiteral("Nitrox %d"), o2Now);
    else if (gas == 2)
        gasInfo = tav::format(QStringLiteral("Trimix %d/%d"), o2Now, form.intValue(S("heMixField")));
    else
        gasInfo = tav::format(QStringLiteral("Heliox %d"), o2Now);
    form.setText(S("gazInfoField"), gasInfo);

    // Gas consumption of tank 1.
    r.consumption = calculVolumeAirConsomme(form.intValue(S("departField")), form.intValue(S("finField")),
                                            form.intValue(S("tempsField")), form.intValue(S("volumeBlocField")),
                                            r.profile.averageDepth);
    // For 12 L from 200 to 50 bar in 50 minutes at a mean depth of 15 m: 1800 L used is 36 L/min,
    // and the depth factor of 2.5 brings it to 14.4 L/min at the surface, or 1.2 bar/min.
    form.setText(S("consoField"), consumptionText(r.consumption, r.profile.averageDepth, ctx.usUnits));

    // Called once the form's fields are written, so a callback that reads the form finds this
    // refresh's values; the callback is optional.
    if (ctx.updateStatistics)
        ctx.updateStatistics();

    r.editWindowTitle = diveNumberTitle(form.intValue(S("plongeeNoField")));
    return r;
}

} // namespace logbook
