#pragma once
// The catalogue of the preference keys: every key the application keeps in the user defaults
// (besides the pick lists, see ComboBoxes/PickLists.h), with its stored form, its built-in
// value (registered at start, never stored) and its factory value (what the preferences'
// reset puts into its controls and stores). The two sets differ on purpose.
//
// Readers never cache a preference: they read tav::UserDefaults::standard() each time they
// draw or refresh (boolForKey for switches, integerForKey / doubleForKey / stringForKey for
// fields, prefs::colorForKey for colours).
#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace prefs {

// A. New-dive defaults and units
inline const QString kTankVolume = QStringLiteral("tank volume");
inline const QString kTankPressure = QStringLiteral("tank pressure");
inline const QString kUsUnits = QStringLiteral("us units");
inline const QString kDisplayUnits = QStringLiteral("display units");
inline const QString kCountryCode = QStringLiteral("country code"); // the user's own; not the pick list "countryCode"
inline const QString kStopInterval = QStringLiteral("stop interval");
inline const QString kLowGF = QStringLiteral("low GF");
inline const QString kHighGF = QStringLiteral("high GF");
inline const QString kCellLife = QStringLiteral("cell life");
inline const QString kFabricant = QStringLiteral("fabricant");
inline const QString kOrdinateur = QStringLiteral("ordinateur"); // not the pick list "ordinateurs"
inline const QString kSerie = QStringLiteral("serie");

// B. Dive-table colouring
inline const QString kDepthTimeInColor = QStringLiteral("depth time in color");
inline const QString kDepthColor = QStringLiteral("depth color");
inline const QString kTimeColor = QStringLiteral("time color");
inline const QString kColorItem = QStringLiteral("color item");
inline const QString kColouredText = QStringLiteral("coloured text");
inline const QString kColouredTheme = QStringLiteral("coloured theme"); // 0 lieu, 1 site, other visibilite
inline const QString kLowTemperatureInColor = QStringLiteral("low temperature in color");
inline const QString kLowTemperatureValue = QStringLiteral("low temperature value");
inline const QString kLowTemperatureColor = QStringLiteral("low temperature color");
inline const QString kMixInColor = QStringLiteral("mix in color");
inline const QString kForeignInColor = QStringLiteral("foreign in color");
inline const QString kForeignColor = QStringLiteral("foreign color");
inline const QString kNocturnesInColor = QStringLiteral("nocturnes in color");

// C. Dive-table columns (switches)
inline const QString kColumnNumero = QStringLiteral("column numero");
inline const QString kColumnDate = QStringLiteral("column date");
inline const QString kColumnLieu = QStringLiteral("column lieu");
inline const QString kColumnSite = QStringLiteral("column site");
inline const QString kColumnHeure = QStringLiteral("column heure");
inline const QString kColumnProfondeur = QStringLiteral("column profondeur");
inline const QString kColumnTemps = QStringLiteral("column temps");
inline const QString kColumnTempEau = QStringLiteral("column temp eau");
inline const QString kColumnDeco = QStringLiteral("column deco");
inline const QString kColumnCoeff = QStringLiteral("column coeff");
inline const QString kColumnVisibilite = QStringLiteral("column visibilite");
inline const QString kColumnInoubliable = QStringLiteral("column inoubliable");
inline const QString kColumnGaz = QStringLiteral("column gaz");
inline const QString kColumnScaph = QStringLiteral("column scaph");
inline const QString kColumnEpave = QStringLiteral("column_epave"); // with an underscore, as stored

// D. Graphs
inline const QString kPlotColor = QStringLiteral("plot color");
inline const QString kBackgroundColor = QStringLiteral("background color");
inline const QString kAlphaBackgroundColor = QStringLiteral("alpha background color");
inline const QString kFillPlot = QStringLiteral("fill plot");
inline const QString kFillColor = QStringLiteral("fill color");
inline const QString kAlphaFillColor = QStringLiteral("alpha fill color");
inline const QString kGradientYes = QStringLiteral("gradient yes");
inline const QString kGradientLinesColor = QStringLiteral("gradient lines color");
inline const QString kXMinorTicks = QStringLiteral("x minor ticks");
inline const QString kYMinorTicks = QStringLiteral("y minor ticks");
inline const QString kDashedLines = QStringLiteral("dashed lines");
inline const QString kPpO2Line = QStringLiteral("ppO2 line");

// E. Other keys (neither registered nor reset)
inline const QString kPenseBete = QStringLiteral("pense bete");             // show the memo window at start
inline const QString kStatisticsValues = QStringLiteral("statistics values"); // previous-dive totals (a dictionary)

// How a key's value is stored.
enum class Kind {
    Switch,     // a number 0 or 1 (built-in values are booleans); read with boolForKey
    Field,      // a number or a text, read with integerForKey / doubleForKey
    Text,       // a text
    Colour,     // archived colour data; read with colorForKey
    PopUpTag,   // the tag of the chosen pop-up item, an integer
    Dictionary, // the previous-dive totals
};

struct KeyInfo {
    QString key;
    Kind kind;
    QVariant builtIn;   // invalid when the key has no built-in value (absent until stored)
    QVariant factory;   // invalid when the reset leaves the key alone
    bool readOnly;      // nothing in the preferences window writes it
    // For colours: the colour behind builtIn and factory (invalid QColor when none).
    QColor builtInColor;
    QColor factoryColor;
};

// Every key of tables A to E, in catalogue order. Colours carry QColors here; the maps below
// hold them as archived colour data.
const QList<KeyInfo>& catalogue();
const KeyInfo* keyInfo(const QString& key); // null for a key outside the catalogue

// The registration domain's preference values (pick lists are added by the start-up).
QVariantMap builtInDefaults();
// What the preferences' reset stores: every key it writes, colours as archived data.
QVariantMap factoryPreferences();

// The platform's named colours, in calibrated RGB (gray in calibrated white).
QColor namedBlue();
QColor namedRed();
QColor namedGray();
QColor namedPurple();
QColor namedOrange();

// The colour stored under a colour key; the built-in colour (else the factory colour) when
// nothing usable is stored, so damaged data never reaches a drawing.
QColor colorForKey(const QString& key);
// Stores `color` under `key` as archived colour data.
void setColorForKey(const QString& key, const QColor& color);

} // namespace prefs
