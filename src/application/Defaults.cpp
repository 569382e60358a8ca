/*
 * Keeps one table with a row per preference key and derives the rest from it: a hash for lookup by
 * name, the map of built-in values and the map of factory values. Table and hash are built on
 * first use and do not change afterwards. Colours stay QColors in the table and are archived when
 * a map is made or a colour is stored; colorForKey decodes them again and falls back on the table.
 */
#include "application/Defaults.h"

#include "platform/archive/ColorData.h"
#include "platform/defaults/UserDefaults.h"

#include <QHash>

namespace prefs {

QColor namedBlue() { return QColor::fromRgbF(0.0f, 0.0f, 1.0f); }
QColor namedRed() { return QColor::fromRgbF(1.0f, 0.0f, 0.0f); }
QColor namedGray() { return QColor::fromRgbF(0.5f, 0.5f, 0.5f); }
QColor namedPurple() { return QColor::fromRgbF(0.5f, 0.0f, 0.5f); }
QColor namedOrange() { return QColor::fromRgbF(1.0f, 0.5f, 0.0f); }

namespace {

// An invalid variant marks a missing value: valuesOf leaves such a key out of its map instead of
// storing an empty entry.
const QVariant kNone;

KeyInfo sw(const QString& key, QVariant builtIn, QVariant factory, bool readOnly = false)
{
    return {key, Kind::Switch, std::move(builtIn), std::move(factory), readOnly, QColor(), QColor()};
}

KeyInfo field(const QString& key, Kind kind, QVariant builtIn, QVariant factory, bool readOnly = false)
{
    return {key, kind, std::move(builtIn), std::move(factory), readOnly, QColor(), QColor()};
}

// Both variants stay invalid because a colour's values live in the two QColor members; valuesOf
// looks there for this kind.
KeyInfo colour(const QString& key, QColor builtIn, QColor factory)
{
    return {key, Kind::Colour, QVariant(), QVariant(), false, builtIn, factory};
}

QColor rgb(double r, double g, double b) { return QColor::fromRgbF(float(r), float(g), float(b), 1.0f); }

QList<KeyInfo> makeCatalogue()
{
    const QVariant yes(true), no(false);
    const QString empty = QStringLiteral("");
    // Each row gives the built-in value first, then the factory value. The tank volume, for
    // example, has no built-in value and a factory value of 15, so it appears in
    // factoryPreferences() but not in builtInDefaults().
    return {
        // A. New-dive defaults and units
        field(kTankVolume, Kind::Field, kNone, 15),
        field(kTankPressure, Kind::Field, kNone, 230),
        sw(kUsUnits, kNone, no),
        sw(kDisplayUnits, yes, yes),
        field(kCountryCode, Kind::Text, kNone, QStringLiteral("FRA")),
        field(kStopInterval, Kind::Field, QStringLiteral("3"), 3),
        field(kLowGF, Kind::Field, kNone, 0),
        field(kHighGF, Kind::Field, kNone, 0),
        field(kCellLife, Kind::Field, kNone, 18),
        field(kFabricant, Kind::Text, kNone, kNone, true),
        field(kOrdinateur, Kind::Text, kNone, kNone, true),
        field(kSerie, Kind::Text, kNone, kNone, true),
        // B. Dive-table colouring
        sw(kDepthTimeInColor, yes, yes),
        colour(kDepthColor, namedBlue(), namedPurple()),
        colour(kTimeColor, namedBlue(), rgb(0.0, 0.0, 0.6)),
        sw(kColorItem, no, no),
        field(kColouredText, Kind::Text, empty, empty),
        // Registered as the boolean NO, which reads as 0; the reset stores the first item's tag.
        field(kColouredTheme, Kind::PopUpTag, no, 0),
        sw(kLowTemperatureInColor, no, no),
        field(kLowTemperatureValue, Kind::Text, empty, empty),
        colour(kLowTemperatureColor, namedBlue(), namedBlue()),
        sw(kMixInColor, kNone, yes),
        sw(kForeignInColor, kNone, yes),
        colour(kForeignColor, QColor(), rgb(0.725, 1.0, 0.674)),
        sw(kNocturnesInColor, kNone, kNone, true),
        // C. Dive-table columns
        sw(kColumnNumero, kNone, yes),
        sw(kColumnDate, kNone, yes),
        sw(kColumnLieu, kNone, yes),
        sw(kColumnSite, kNone, yes),
        sw(kColumnHeure, kNone, yes),
        sw(kColumnProfondeur, kNone, yes),
        sw(kColumnTemps, kNone, yes),
        sw(kColumnTempEau, kNone, yes),
        sw(kColumnDeco, kNone, yes),
        sw(kColumnCoeff, kNone, yes),
        sw(kColumnVisibilite, kNone, yes),
        sw(kColumnInoubliable, kNone, yes),
        sw(kColumnGaz, kNone, no),
        sw(kColumnScaph, kNone, no),
        sw(kColumnEpave, kNone, kNone, true), // written by the logbook only
        // D. Graphs
        colour(kPlotColor, namedRed(), namedOrange()),
        colour(kBackgroundColor, namedGray(), rgb(0.855, 0.49, 0.149)),
        field(kAlphaBackgroundColor, Kind::Field, QStringLiteral("0.5"), 0.2),
        sw(kFillPlot, yes, yes),
        colour(kFillColor, namedBlue(), rgb(0.1, 0.1, 1.0)),
        field(kAlphaFillColor, Kind::Field, QStringLiteral("0.5"), 0.4),
        sw(kGradientYes, kNone, yes),
        colour(kGradientLinesColor, QColor(), rgb(0.702, 0.702, 0.702)),
        sw(kXMinorTicks, yes, yes),
        sw(kYMinorTicks, yes, yes),
        sw(kDashedLines, kNone, yes),
        sw(kPpO2Line, kNone, no),
        // E. Other keys
        sw(kPenseBete, kNone, kNone, true),
        field(kStatisticsValues, Kind::Dictionary, kNone, kNone, true),
    };
}

// Maps a key to its position in the catalogue. The positions stay right because the list is
// constant once built; a key entered twice would resolve to its later row.
const QHash<QString, int>& index()
{
    static const QHash<QString, int> idx = [] {
        QHash<QString, int> h;
        const auto& c = catalogue();
        for (int i = 0; i < c.size(); ++i)
            h.insert(c[i].key, i);
        return h;
    }();
    return idx;
}

// The two member pointers choose the set, so one loop serves both maps; they must name the same
// set, built-in or factory. The foreign colour has an invalid built-in colour, for instance, so
// the built-in map lacks it while the factory map holds it as archived data.
QVariantMap valuesOf(QVariant KeyInfo::*value, QColor KeyInfo::*color)
{
    QVariantMap m;
    for (const KeyInfo& k : catalogue()) {
        if (k.kind == Kind::Colour) {
            if ((k.*color).isValid())
                m.insert(k.key, tav::archivedColorData(k.*color));
        } else if ((k.*value).isValid()) {
            m.insert(k.key, k.*value);
        }
    }
    return m;
}

} // namespace

const QList<KeyInfo>& catalogue()
{
    // Built at the first call, not during static initialisation, because the rows copy constants
    // such as kNone that must be constructed by then.
    static const QList<KeyInfo> c = makeCatalogue();
    return c;
}

// The pointer refers to an element of the static list, so it stays valid while the program runs
// and the caller must not delete it.
const KeyInfo* keyInfo(const QString& key)
{
    const auto it = index().find(key);
    return it == index().end() ? nullptr : &catalogue()[*it];
}

QVariantMap builtInDefaults() { return valuesOf(&KeyInfo::builtIn, &KeyInfo::builtInColor); }

QVariantMap factoryPreferences() { return valuesOf(&KeyInfo::factory, &KeyInfo::factoryColor); }

QColor colorForKey(const QString& key)
{
    const QByteArray data = tav::UserDefaults::standard().dataForKey(key);
    // Missing data, data that fails to decode and an invalid colour all fall through to the
    // catalogue below.
    if (!data.isEmpty()) {
        bool ok = false;
        const QColor c = tav::colorFromArchivedData(data, &ok);
        if (ok && c.isValid())
            return c;
    }
    const KeyInfo* info = keyInfo(key);
    if (!info)
        return QColor(Qt::black);
    // The foreign colour has no built-in value, so with nothing stored it gives its factory colour
    // (0.725, 1.0, 0.674). Black is left for keys with neither colour, and for unknown keys above.
    return info->builtInColor.isValid() ? info->builtInColor
           : info->factoryColor.isValid() ? info->factoryColor
                                          : QColor(Qt::black);
}

void setColorForKey(const QString& key, const QColor& color)
{
    // Writes the same archived form that colorForKey decodes. The key is not checked against the
    // catalogue here.
    tav::UserDefaults::standard().setObject(key, tav::archivedColorData(color));
}

} // namespace prefs
