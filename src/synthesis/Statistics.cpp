/*
 * Turns a logbook's dives and the stored previous-dive totals into counts, sums and extremes, then
 * into the window's texts, and finally into chart percentages. The category table ties these steps
 * together: a row's position indexes the count, and its strings name the stored key and the
 * fields. The counting pass seeds its figures from the stored totals before it walks the dives.
 * The chart step takes its counts from the formatted texts, so the texts must be built first and
 * must stay parseable as numbers.
 */
#include "synthesis/Statistics.h"

#include "platform/defaults/UserDefaults.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

#include <climits>

namespace synthesis {
namespace {

const QString kCarnet = QStringLiteral("Carnet");

QString field(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace

// Rows must stay in the order of the Category values, because a category serves directly as index
// both here and in Statistics::counts. Moving one row alone would show its count under another
// label and seed it from another stored total. The seven depth rows must also stay consecutive,
// since they are reached as Prof1 plus an offset of 0 to 6.
const std::array<StatCategory, kCategoryCount>& statCategories()
{
    static const std::array<StatCategory, kCategoryCount> table{{
        {"epaves", "statEpavesField", "statP_EpavesField", "statSumEpavesField"},
        {"explo", "statExploField", "statP_ExploField", "statSumExploField"},
        {"photo", "statPhotoField", "statP_PhotoField", "statSumPhotoField"},
        {"speleo", "statSpeleoField", "statP_SpeleoField", "statSumSpeleoField"},
        {"video", "statVideoField", "statP_VideoField", "statSumVideoField"},
        {"travail", "statTravailField", "statP_TravailField", "statSumTravailField"},
        {"autre", "statAutreField", "statP_AutreField", "statSumAutreField"},
        {"derivante", "statDerivanteField", "statP_DerivanteField", "statSumDerivanteField"},
        {"glace", "statGlaceField", "statP_GlaceField", "statSumGlaceField"},
        {"formation", "statFormationField", "statP_FormationField", "statSumFormationField"},
        {"bio", "statBioField", "statP_BioField", "statSumBioField"},
        {"carriere", "statCarriereField", "statP_CarriereField", "statSumCarriereField"},
        {"recuperation", "statRecupField", "statP_RecupField", "statSumRecupField"},
        {"nocturne", "statNocturneField", "statP_NocturneField", "statSumNocturneField"},
        {"tek", "statTekField", "statP_TekField", "statSumTekField"},
        {"co", "statCOField", "statP_COField", "statSumCOField"},
        {"scr", "statSCRField", "statP_SCRField", "statSumSCRField"},
        {"ccr", "statCCRField", "statP_CCRField", "statSumCCRField"},
        {"air", "statAirField", "statP_AirField", "statSumAirField"},
        {"nitrox", "statNitroxField", "statP_NitroxField", "statSumNitroxField"},
        {"trimix", "statTrimixField", "statP_TrimixField", "statSumTrimixField"},
        {"heliox", "statHelioxField", "statP_HelioxField", "statSumHelioxField"},
        {"prof_1", "statProf_1Field", "statP_Prof_1Field", "statSumProf_1Field"},
        {"prof_2", "statProf_2Field", "statP_Prof_2Field", "statSumProf_2Field"},
        {"prof_3", "statProf_3Field", "statP_Prof_3Field", "statSumProf_3Field"},
        {"prof_4", "statProf_4Field", "statP_Prof_4Field", "statSumProf_4Field"},
        {"prof_5", "statProf_5Field", "statP_Prof_5Field", "statSumProf_5Field"},
        {"prof_6", "statProf_6Field", "statP_Prof_6Field", "statSumProf_6Field"},
        {"prof_7", "statProf_7Field", "statP_Prof_7Field", "statSumProf_7Field"},
    }};
    return table;
}

// Totals that are not counts of a category. The counting pass spells these same keys out, so a
// spelling changed only here would make its lookup miss and silently start that figure from 0.
const std::array<StatExtra, 7>& statExtras()
{
    static const std::array<StatExtra, 7> table{{
        {"prof max", "statSumProfMaxField"},
        {"temps max", "statSumTempsMaxField"},
        {"temperature min", "statSumTempMinField"},
        {"temperature max", "statSumTempMaxField"},
        {"total profondeur", "statSumProfField"},
        {"total temps", "statSumTempsField"},
        {"total plongees", "statSumDivesField"},
    }};
    return table;
}

// Category keys come first, in table order, then the extras: 29 + 7 = 36 keys.
QStringList statisticsKeys()
{
    QStringList keys;
    for (const StatCategory& c : statCategories())
        keys << field(c.key);
    for (const StatExtra& e : statExtras())
        keys << field(e.key);
    return keys;
}

// Searches both tables in turn, so "bio" gives "statSumBioField" and "temps max" gives
// "statSumTempsMaxField". An unknown key gives a null string.
QString editorFieldOfKey(const QString& key)
{
    for (const StatCategory& c : statCategories())
        if (key == QLatin1String(c.key))
            return field(c.editorField);
    for (const StatExtra& e : statExtras())
        if (key == QLatin1String(e.key))
            return field(e.editorField);
    return QString();
}

// Reads one stored total whatever type the map holds it in; an absent key counts as 0, which
// leaves a sum or a count unchanged.
long long previousValue(const QVariantMap& totals, const QString& key)
{
    const auto it = totals.constFind(key);
    if (it == totals.cend())
        return 0;
    // In 64 bits throughout: a large total read back must equal the one stored.
    switch (it->typeId()) {
    case QMetaType::QString: return tav::parseLongLong(it->toString());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong: return it->toLongLong();
    case QMetaType::ULongLong: {
        const qulonglong x = it->toULongLong();
        // Capped before the cast, as a value above LLONG_MAX would not fit the signed type.
        return x > qulonglong(LLONG_MAX) ? LLONG_MAX : (long long)x;
    }
    case QMetaType::Double:
    // A double can lie far outside the 64-bit range, where a plain cast is undefined behaviour.
    case QMetaType::Float: return tav::saturatingLongLong(it->toDouble());
    default: return tav::UserDefaults::variantToInt(*it);
    }
}

namespace {
// The two overloads let one counting template walk either kind of dive array; both hand out a
// borrowed pointer, possibly null.
const Plongee* asDive(const PlongeePtr& p)
{
    return p.get();
}
const Plongee* asDive(const tav::RecordPtr& p)
{
    // There is no run-time type check: the caller must pass an array whose records are all Plongee
    // objects.
    return static_cast<const Plongee*>(p.get());
}

// One pass over the dives, after every figure has been given its starting value. The categories
// overlap, since a single dive can count under its type, night, configuration, breathing circuit,
// gas and depth band, so the shares are not meant to add up to 100 %.
template <class Dives> Statistics compute(const Dives& dives, const QVariantMap& prev, bool leaveOutPrevious)
{
    Statistics s;
    // The totals start from the previous dives' (user values, of any size): they saturate.
    const auto add = [](int64_t& total, int64_t v) { total = tav::saturatingAdd(total, v); };
    const auto start = [&](const char* key) -> int64_t {
        return leaveOutPrevious ? 0 : previousValue(prev, QString::fromLatin1(key));
    };
    for (int i = 0; i < kCategoryCount; ++i)
        s.counts[size_t(i)] = start(statCategories()[size_t(i)].key);
    s.profMax = start("prof max");
    s.tempsMax = start("temps max");
    // Left unset rather than 0 when previous totals are left out, so that the first measured dive
    // sets both extremes; a starting 0 would hide a minimum of 8.
    if (!leaveOutPrevious) {
        s.tempEauMin = start("temperature min");
        s.tempEauMax = start("temperature max");
    }
    s.profTotal = start("total profondeur");
    s.tempsTotal = start("total temps");
    // Previous dives join the count because their depths and times are already in the sums that
    // get divided by it.
    s.diveCount = tav::saturatingAdd(int64_t(dives.size()), start("total plongees"));

    // Dive type code -> category (-1: none).
    static constexpr int kTypeCategory[15] = {Epaves, Explo, -1,        Photo, -1,   Speleo, Video,   Travail,
                                              Autre,  Derivante, Glace, Formation, Bio, Carriere, Recup};
    auto& c = s.counts;
    for (const auto& ptr : dives) {
        const Plongee* dive = asDive(ptr);
        if (!dive)
            continue;
        const Plongee& p = *dive;
        // The type code indexes the table above: 3 gives Photo, while 2, 4 and codes outside 0..14
        // add to no type category.
        const int type = p.typePlongee();
        if (type >= 0 && type < 15 && kTypeCategory[type] >= 0)
            add(c[size_t(kTypeCategory[type])], 1);
        if (p.nocturne() == 1)
            add(c[Nocturne], 1);
        if (p.configuration() == 1)
            add(c[Tek], 1);
        const int rebreather = p.rebreather();
        // Codes 2 to 4 share one category; a code outside 0..4 adds to none of the three circuit
        // counts.
        const bool closed = rebreather >= 2 && rebreather <= 4;
        if (rebreather == 0)
            add(c[CO], 1);
        else if (rebreather == 1)
            add(c[SCR], 1);
        else if (closed)
            add(c[CCR], 1);
        // A closed-circuit dive always counts as nitrox.
        const int gaz = p.gaz();
        // The chain ends in a plain else, so each dive adds to exactly one gas category; gas code
        // 3 and any unlisted code land in heliox.
        if (!closed && gaz == 0)
            add(c[AirGas], 1);
        else if (closed || gaz == 1)
            add(c[NitroxGas], 1);
        else if (gaz == 2 || gaz == 4 || gaz == 5)
            add(c[TrimixGas], 1);
        else
            add(c[HelioxGas], 1);
        // Whole metres, truncated: 9.9 m is in the first band.
        const int d = tav::saturatingInt(p.profondeur());
        s.profMax = std::max<int64_t>(s.profMax, d);
        add(s.profTotal, d);
        // Bands are ten metres wide up to 59 m: 19 gives band 1, 20 gives band 2, and 60 or more
        // gives band 6.
        const int band = d <= 9 ? 0 : d <= 19 ? 1 : d <= 29 ? 2 : d <= 39 ? 3 : d <= 49 ? 4 : d <= 59 ? 5 : 6;
        add(c[size_t(Prof1 + band)], 1);
        const int t = p.temps();
        add(s.tempsTotal, t);
        s.tempsMax = std::max<int64_t>(s.tempsMax, t);
        const int w = p.tempEau();
        // -50 is no temperature: it counts in neither the mean nor the extremes.
        if (w != -50) {
            s.tempEauSum += w;
            ++s.tempEauCount;
            // value_or makes the first measured temperature its own extreme when no previous one
            // was loaded.
            s.tempEauMin = std::min<int64_t>(s.tempEauMin.value_or(w), w);
            s.tempEauMax = std::max<int64_t>(s.tempEauMax.value_or(w), w);
        }
    }
    return s;
}
} // namespace

Statistics computeStatistics(const std::vector<PlongeePtr>& dives, const QVariantMap& prev, bool leaveOutPrevious)
{
    return compute(dives, prev, leaveOutPrevious);
}

Statistics computeStatistics(const std::vector<tav::RecordPtr>& dives, const QVariantMap& prev, bool leaveOutPrevious)
{
    return compute(dives, prev, leaveOutPrevious);
}

// Formats every field of the window, keyed by outlet name. Means use integer division, which drops
// the fraction: 95 m over 10 dives shows 9 m.
QHash<QString, QString> statisticsFieldTexts(const Statistics& s)
{
    QHash<QString, QString> f;
    const int64_t d = s.divisor();
    f.insert(QStringLiteral("statStateField"),
             tav::format(tav::localizedFormat(QStringLiteral("Total dives"), kCarnet, QStringLiteral("%d")),
                         (long long)s.diveCount));
    for (int i = 0; i < kCategoryCount; ++i) {
        const StatCategory& cat = statCategories()[size_t(i)];
        const int64_t n = s.counts[size_t(i)];
        // Plain digits without unit or grouping, because chartValuesFromFields parses this text
        // back into a number.
        f.insert(field(cat.countField), QString::number(n));
        // The share in single precision, the division first.
        const float share = float(n) / float(d) * 100.f;
        // A count of 3 with a divisor of 8 gives 0.375, shown as 37.5 %. The video text alone
        // carries a leading space.
        f.insert(field(cat.percentField),
                 tav::format(i == Video ? QStringLiteral(" %.1f %%") : QStringLiteral("%.1f %%"), share));
    }
    f.insert(QStringLiteral("statProfMaxField"), tav::format(QStringLiteral("%d m"), (long long)s.profMax));
    f.insert(QStringLiteral("statProfTotalField"), tav::format(QStringLiteral("%d m"), (long long)s.profTotal));
    f.insert(QStringLiteral("statProfMoyField"), tav::format(QStringLiteral("%d m"), (long long)(s.profTotal / d)));
    f.insert(QStringLiteral("statTempsMaxField"), tav::format(QStringLiteral("%d min."), (long long)s.tempsMax));
    f.insert(QStringLiteral("statTempsMoyField"), tav::format(QStringLiteral("%d min."), (long long)(s.tempsTotal / d)));
    // 125 minutes split into 2 hours and 125 - 120 = 5 minutes, with the full 125 repeated in
    // brackets.
    const int64_t hours = s.tempsTotal / 60;
    f.insert(QStringLiteral("statTempsTotalField"),
             tav::format(QStringLiteral("%d h %.2d min.\r(%d min.)"), (long long)hours,
                         (long long)(s.tempsTotal - 60 * hours), (long long)s.tempsTotal));
    // With no temperature to count the lines show no value rather than a measured-looking 0.
    const QString format = tav::localizedFormat(QStringLiteral("Celsius"), kCarnet, QStringLiteral("%d"));
    const auto celsius
        = [&](std::optional<int64_t> t) { return t ? tav::format(format, (long long)*t) : QStringLiteral("-"); };
    f.insert(QStringLiteral("statTempEauMinField"), celsius(s.tempEauMin));
    f.insert(QStringLiteral("statTempEauMaxField"), celsius(s.tempEauMax));
    // This mean has its own divisor, the number of this logbook's dives with a temperature, so
    // stored extremes never influence it. Testing the count first also avoids a division by zero.
    f.insert(QStringLiteral("statTempEauMoyField"),
             celsius(s.tempEauCount == 0 ? std::nullopt : std::optional<int64_t>(s.tempEauSum / s.tempEauCount)));
    return f;
}

// Takes the counts from the window's texts but works out the total afresh, so leaveOutPrevious and
// the totals must match those used for the texts, or the shares are taken of the wrong total.
ChartValues chartValuesFromFields(const QHash<QString, QString>& fields, int logbookDiveCount,
                                  const QVariantMap& previousTotals, bool leaveOutPrevious)
{
    long long total = logbookDiveCount;
    if (!leaveOutPrevious)
        total = tav::saturatingAdd(total, previousValue(previousTotals, QStringLiteral("total plongees")));
    // An empty logbook divides by 1 instead of 0. With 12 dives and 38 previous ones the total is
    // 50, and a count text of "5" gives 10 %.
    const float d = float(total == 0 ? 1 : total);
    const auto share = [&](Category c) {
        return tav::parseFloat(fields.value(field(statCategories()[size_t(c)].countField))) / d * 100.f;
    };
    ChartValues v;
    for (int i = 0; i < 7; ++i)
        v.depth[size_t(i)] = share(Category(Prof1 + i));
    v.air = share(AirGas);
    v.nitrox = share(NitroxGas);
    v.trimix = share(TrimixGas);
    v.heliox = share(HelioxGas);
    return v;
}

} // namespace synthesis
