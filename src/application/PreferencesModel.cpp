/*
 * Keeps the values of the preference controls in m_values and moves them to and from the user
 * defaults, driven by one table that ties each outlet to a key, a control kind and a notification.
 * An edit enters through userEdited: setValue normalises it, storeControl writes it, then post
 * notifies observers. Loading runs the other way, from loadControl into setValue. Storing has to
 * come before notifying, and also before updateUI, which reloads four number fields from the
 * defaults and would replace an unsaved value.
 */
#include "application/PreferencesModel.h"

#include "application/Defaults.h"
#include "platform/defaults/NotificationCenter.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/text/Strings.h"

#include <QLocale>

#include <cmath>

using CK = PreferencesModel::ControlKind;
using Poster = PreferencesModel::Poster;

namespace {

// These outlets are named in several places and must match rows of the table: updateUI
// dereferences control() for the first four without a null test.
const QString kStopIntervalField = QStringLiteral("stopIntervalField");
const QString kLowGFField = QStringLiteral("lowGFField");
const QString kHighGFField = QStringLiteral("highGFField");
const QString kCellLifeField = QStringLiteral("cellLifeField");
const QString kThemePopUp = QStringLiteral("themeInColorPopUp");

// The order of the rows is the order in which controls are loaded, saved and reset. Outlet names
// must be unique, since control() keeps one position per outlet and a repeated name would hide the
// earlier row.
QList<PreferencesModel::Control> makeControls()
{
    using namespace prefs;
    using C = PreferencesModel::Control;
    const auto s = [](const char* o) { return QString::fromLatin1(o); };
    QList<C> c = {
        {s("volumeBlocField"), kTankVolume, CK::NumberField, 1, Poster::EditDive},
        {s("pressionBlocField"), kTankPressure, CK::NumberField, 1, Poster::EditDive},
        {s("usUnitsSwitch"), kUsUnits, CK::Switch, 1, Poster::Interface},
        {s("displayUnitsSwitch"), kDisplayUnits, CK::Switch, 1, Poster::TableView},
        {s("tableColorSwitch"), kDepthTimeInColor, CK::Switch, 2, Poster::TableView},
        {s("profondeurWell"), kDepthColor, CK::ColourWell, 2, Poster::TableView},
        {s("dureeWell"), kTimeColor, CK::ColourWell, 2, Poster::TableView},
        {s("itemColorSwitch"), kColorItem, CK::Switch, 2, Poster::TableView},
        {s("textInColorField"), kColouredText, CK::TextField, 2, Poster::TableView},
        {kThemePopUp, kColouredTheme, CK::PopUp, 2, Poster::TableView},
        {s("lowTemperatureSwitch"), kLowTemperatureInColor, CK::Switch, 2, Poster::TableView},
        {s("tempValueField"), kLowTemperatureValue, CK::TextField, 2, Poster::TableView},
        {s("lowTemperatureWell"), kLowTemperatureColor, CK::ColourWell, 2, Poster::TableView},
        {s("mixInColorSwitch"), kMixInColor, CK::Switch, 2, Poster::TableView},
        {s("foreignInColorSwitch"), kForeignInColor, CK::Switch, 2, Poster::TableView},
        {s("foreignWell"), kForeignColor, CK::ColourWell, 2, Poster::TableView},
        {s("countryCodeField"), kCountryCode, CK::TextField, 1, Poster::TableView},
    };
    // Holds pointers to the key constants; each key is copied only when its row is appended below.
    const std::pair<const char*, const QString*> columns[] = {
        {"numeroColumnSwitch", &kColumnNumero},       {"dateColumnSwitch", &kColumnDate},
        {"lieuColumnSwitch", &kColumnLieu},           {"siteColumnSwitch", &kColumnSite},
        {"heureColumnSwitch", &kColumnHeure},         {"profondeurColumnSwitch", &kColumnProfondeur},
        {"tempsColumnSwitch", &kColumnTemps},         {"temperatureColumnSwitch", &kColumnTempEau},
        {"decoColumnSwitch", &kColumnDeco},           {"coeffColumnSwitch", &kColumnCoeff},
        {"visibiliteColumnSwitch", &kColumnVisibilite}, {"inoubliableColumnSwitch", &kColumnInoubliable},
        {"gazColumnSwitch", &kColumnGaz},             {"scaphColumnSwitch", &kColumnScaph},
    };
    // The column switches share kind and poster, so only the outlet and key vary.
    for (const auto& [outlet, key] : columns)
        c.append({s(outlet), *key, CK::Switch, 3, Poster::ColumnsTableView});
    c += QList<C>{
        {s("plotColorWell"), kPlotColor, CK::ColourWell, 4, Poster::Profile},
        {s("backgroundColorWell"), kBackgroundColor, CK::ColourWell, 4, Poster::Profile},
        {s("alphaBackgroundField"), kAlphaBackgroundColor, CK::NumberField, 4, Poster::Profile},
        {s("fillSwitch"), kFillPlot, CK::Switch, 4, Poster::Profile},
        {s("fillColorWell"), kFillColor, CK::ColourWell, 4, Poster::Profile},
        {s("alphaFillField"), kAlphaFillColor, CK::NumberField, 4, Poster::Profile},
        {s("gradientYesSwitch"), kGradientYes, CK::Switch, 4, Poster::Profile},
        {s("gradientLinesColorWell"), kGradientLinesColor, CK::ColourWell, 4, Poster::Profile},
        {s("xMinorTicksSwitch"), kXMinorTicks, CK::Switch, 4, Poster::Profile},
        {s("yMinorTicksSwitch"), kYMinorTicks, CK::Switch, 4, Poster::Profile},
        {s("dashedLinesSwitch"), kDashedLines, CK::Switch, 4, Poster::Profile},
        {s("ppO2Switch"), kPpO2Line, CK::Switch, 4, Poster::Profile},
        {kStopIntervalField, kStopInterval, CK::NumberField, 5, Poster::Deco},
        {kLowGFField, kLowGF, CK::NumberField, 5, Poster::Deco},
        {kHighGFField, kHighGF, CK::NumberField, 5, Poster::Deco},
        {kCellLifeField, kCellLife, CK::NumberField, 6, Poster::Rebreather},
    };
    return c;
}

// The trailing space is part of the prefix. loadColumnSwitches relies on it, so a column key
// without it would not be reloaded there.
bool isColumnKey(const QString& key) { return key.startsWith(QLatin1String("column ")); }

} // namespace

// Built on the first call and never changed afterwards, which keeps the pointers returned by
// control() valid.
const QList<PreferencesModel::Control>& PreferencesModel::controls()
{
    static const QList<Control> c = makeControls();
    return c;
}

const PreferencesModel::Control* PreferencesModel::control(const QString& outlet)
{
    // Maps each outlet to its position in controls(), built once, so a lookup does not scan the
    // table.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (int i = 0; i < controls().size(); ++i)
            h.insert(controls()[i].outlet, i);
        return h;
    }();
    // An unknown outlet gives null, which setValue, userEdited, storedForm and storeControl test
    // for.
    const auto it = index.find(outlet);
    return it == index.end() ? nullptr : &controls()[*it];
}

// Titles are localized once, on the first call. The number is the tag written to the defaults,
// while m_values holds the position in this list; loadControl and storedForm convert between the
// two.
const QList<PreferencesModel::PopUpItem>& PreferencesModel::themeItems()
{
    static const QList<PopUpItem> items = {
        {tav::localizedString(QStringLiteral("Theme place"), QStringLiteral("Main")), 0},
        {tav::localizedString(QStringLiteral("Theme site"), QStringLiteral("Main")), 1},
        {tav::localizedString(QStringLiteral("Theme visibility"), QStringLiteral("Main")), 2},
    };
    return items;
}

// Maps a dependent control to the switch that enables it. The value must be the outlet of a
// switch, since isEnabled compares its state with 1.
const QHash<QString, QString>& PreferencesModel::enablingSwitches()
{
    static const QHash<QString, QString> h = {
        {QStringLiteral("profondeurWell"), QStringLiteral("tableColorSwitch")},
        {QStringLiteral("dureeWell"), QStringLiteral("tableColorSwitch")},
        {QStringLiteral("textInColorField"), QStringLiteral("itemColorSwitch")},
        {kThemePopUp, QStringLiteral("itemColorSwitch")},
        {QStringLiteral("tempValueField"), QStringLiteral("lowTemperatureSwitch")},
        {QStringLiteral("lowTemperatureWell"), QStringLiteral("lowTemperatureSwitch")},
        {QStringLiteral("fillColorWell"), QStringLiteral("fillSwitch")},
        {QStringLiteral("alphaFillField"), QStringLiteral("fillSwitch")},
        {QStringLiteral("gradientLinesColorWell"), QStringLiteral("gradientYesSwitch")},
    };
    return h;
}

PreferencesModel::PreferencesModel(QObject* parent) : QObject(parent)
{
    // updateUI is still needed after this, as it sets m_fahrTemp. Nothing outside can be connected
    // during construction, so the signals sent here go unheard and a view has to read the values
    // itself.
    loadFromDefaults();
    updateUI();
}

// Brings the value to one type per kind: string for fields, 0 or 1 for switches, QColor for wells,
// list position for the pop-up. Only m_values changes; the defaults are not written and no
// notification is posted.
void PreferencesModel::setValue(const QString& outlet, const QVariant& value)
{
    const Control* c = control(outlet);
    if (!c)
        return;
    QVariant v;
    switch (c->kind) {
    case CK::NumberField:
    case CK::TextField:
        // Number fields keep the text as typed; numberFieldValue converts it when it is stored.
        v = value.toString();
        break;
    case CK::Switch:
        v = tav::UserDefaults::variantToBool(value) ? 1 : 0;
        break;
    case CK::ColourWell:
        v = value.value<QColor>();
        break;
    case CK::PopUp:
        // Clamped to the list: with three items, -1 becomes 0 and 7 becomes 2. Text that is not a
        // number counts as 0.
        v = qBound(0, value.toInt(), int(themeItems().size()) - 1);
        break;
    }
    // An unchanged value emits nothing, so a view that writes back what it was just given does not
    // start a loop.
    if (m_values.value(outlet) == v)
        return;
    m_values.insert(outlet, v);
    emit valueChanged(outlet);
}

void PreferencesModel::userEdited(const QString& outlet, const QVariant& value)
{
    const Control* c = control(outlet);
    if (!c)
        return;
    setValue(outlet, value);
    // Observers re-read the defaults when notified: store before posting.
    storeControl(outlet);
    // For the other posters, post already ends in updateUI, so calling it for them here would
    // refresh twice.
    if (c->poster == Poster::None)
        updateUI();
    else
        post(c->poster, nullptr);
}

bool PreferencesModel::isEnabled(const QString& outlet) const
{
    // An outlet without an entry is enabled. alphaFillField, for one, is enabled only while
    // fillSwitch is 1.
    const auto it = enablingSwitches().find(outlet);
    return it == enablingSwitches().end() || state(*it) == 1;
}

// Turns a stored value into field text; a missing value gives an empty string. Doubles use the
// shortest digits that read back as the same number, so 18.0 shows as "18" and 1.4 as "1.4",
// always with a point, the form numberFieldValue parses.
QString PreferencesModel::fieldText(const QVariant& stored)
{
    if (!stored.isValid() || stored.isNull())
        return QString();
    switch (stored.typeId()) {
    case QMetaType::Double:
        return QString::number(stored.toDouble(), 'g', QLocale::FloatingPointShortest);
    // Formatted as a float: widened to double first, 1.4f would show as 1.399999976158142.
    case QMetaType::Float:
        return QString::number(stored.toFloat(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::Bool:
        return stored.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return stored.toString();
    }
}

// Picks the narrowest form that fits: "300" becomes the int 300, "1.4" a double, and "3000000000",
// too large for int, a double as well. "12 bar" stays text, with its original spacing, because
// trimming is only for parsing.
QVariant PreferencesModel::numberFieldValue(const QString& text)
{
    const QString t = text.trimmed();
    // An empty field gives an invalid QVariant, which keeps it distinct from a typed 0.
    if (t.isEmpty())
        return QVariant();
    bool ok = false;
    const int i = t.toInt(&ok);
    if (ok)
        return i;
    const double d = QLocale::c().toDouble(t, &ok);
    if (ok && std::isfinite(d)) // "nan" and "inf" stay texts, which readers take as 0
        return d;
    // Not a number: kept as typed; readers take its leading number (or 0).
    return text;
}

// Reads one key and passes it to setValue, so valueChanged is emitted only if the stored value
// differs from the one held. Nothing is written or posted.
void PreferencesModel::loadControl(const Control& c)
{
    const tav::UserDefaults& d = tav::UserDefaults::standard();
    switch (c.kind) {
    case CK::NumberField:
        // Read as an object so that fieldText sees the stored type and can format int, float and
        // double each in its own way.
        setValue(c.outlet, fieldText(d.objectForKey(c.key)));
        break;
    case CK::TextField:
        setValue(c.outlet, d.stringForKey(c.key));
        break;
    case CK::Switch:
        setValue(c.outlet, d.boolForKey(c.key) ? 1 : 0);
        break;
    case CK::ColourWell:
        setValue(c.outlet, prefs::colorForKey(c.key));
        break;
    case CK::PopUp: {
        // The stored value is a tag, not a position. Tag 1 finds index 1, while a tag of 9 matches
        // nothing and keeps the starting index, 2.
        const int tag = d.integerForKey(c.key);
        int index = int(themeItems().size()) - 1; // any other tag: the visibility column
        for (int i = 0; i < themeItems().size(); ++i)
            if (themeItems()[i].tag == tag)
                index = i;
        setValue(c.outlet, index);
        break;
    }
    }
}

void PreferencesModel::loadFromDefaults()
{
    for (const Control& c : controls())
        loadControl(c);
}

// Leaves the other controls alone, so values set in them but not yet stored survive.
void PreferencesModel::loadColumnSwitches()
{
    for (const Control& c : controls())
        if (isColumnKey(c.key))
            loadControl(c);
}

// The reverse of loadControl. An invalid result means either an unknown outlet or a colour well,
// so storeControl handles both before using it.
QVariant PreferencesModel::storedForm(const QString& outlet) const
{
    const Control* c = control(outlet);
    if (!c)
        return QVariant();
    switch (c->kind) {
    case CK::NumberField:
        return numberFieldValue(text(outlet));
    case CK::TextField:
        return text(outlet);
    case CK::Switch:
        return state(outlet);
    case CK::ColourWell:
        return QVariant(); // stored through prefs::setColorForKey
    case CK::PopUp:
        // Converts the position back to its tag. setValue has clamped the position, so the lookup
        // stays inside the list.
        return themeItems().value(state(outlet)).tag;
    }
    return QVariant();
}

void PreferencesModel::storeControl(const QString& outlet)
{
    const Control* c = control(outlet);
    if (!c)
        return;
    // Colours take their own path because storedForm has no value for them.
    if (c->kind == CK::ColourWell)
        prefs::setColorForKey(c->key, color(outlet));
    else
        tav::UserDefaults::standard().setObject(c->key, storedForm(outlet));
}

void PreferencesModel::updateUI()
{
    const tav::UserDefaults& d = tav::UserDefaults::standard();
    // Reads the stored setting, not the switch in m_values, so a new usUnitsSwitch value shows
    // here only after it has been stored.
    m_fahrTemp = d.boolForKey(prefs::kUsUnits)
                     ? tav::localizedString(QStringLiteral("Degree Farenheit"), QStringLiteral("Carnet"))
                     : tav::localizedString(QStringLiteral("Degree Celsius"), QStringLiteral("Carnet"));
    // Shows these fields as they were stored: "030" typed into one is stored as the int 30 and
    // comes back as "30". Text not yet stored is replaced.
    for (const QString& outlet : {kStopIntervalField, kLowGFField, kHighGFField, kCellLifeField})
        loadControl(*control(outlet));
    emit refreshed();
}

// Writes every control but posts nothing; a caller that wants observers to refresh has to notify
// them, as resetPreferences does.
void PreferencesModel::savePrefs()
{
    for (const Control& c : controls())
        storeControl(c.outlet);
}

void PreferencesModel::resetPreferences()
{
    for (const Control& c : controls()) {
        // A key without factory information is skipped, so its control keeps the present value.
        const prefs::KeyInfo* info = prefs::keyInfo(c.key);
        if (!info)
            continue;
        switch (c.kind) {
        case CK::NumberField:
        case CK::TextField:
            // Uses fieldText as loading does, so a factory number looks the same as one read from
            // the defaults.
            setValue(c.outlet, fieldText(info->factory));
            break;
        case CK::Switch:
            setValue(c.outlet, info->factory.toBool() ? 1 : 0);
            break;
        case CK::ColourWell:
            setValue(c.outlet, info->factoryColor);
            break;
        case CK::PopUp:
            // The pop-up goes back to the first item without consulting the factory value.
            setValue(c.outlet, 0);
            break;
        }
    }
    // Saved before notifying: observers would otherwise read the old defaults, and updateUI would
    // reload the old numbers over the ones just reset.
    savePrefs();
    updateTableViewNotification(nullptr);
    updateInterface(nullptr);
}

// The sender is ignored and each post carries null. Because updateUI runs first, the deco and cell
// life fields already hold their stored values when the later calls write them back.
void PreferencesModel::updateInterface(const QObject*)
{
    updateUI();
    updateTableViewNotification(nullptr);
    updateProfileNotification(nullptr);
    updateEditDiveNotification(nullptr);
    updateDecoNotification(nullptr);
    updateRebreatherNotification(nullptr);
}

// Posts first, then refreshes this model; the edit dive and profile versions keep the same order.
void PreferencesModel::updateTableViewNotification(const QObject* sender)
{
    tav::NotificationCenter::defaultCenter().post(tav::notifications::updateTableView, sender);
    updateUI();
}

// Does not call updateUI, unlike the other single-notification methods. post() adds it, but a
// direct caller gets the notification alone.
void PreferencesModel::updateColumnsTableViewNotification(const QObject* sender)
{
    tav::NotificationCenter::defaultCenter().post(tav::notifications::updateColumnsTableView, sender);
}

void PreferencesModel::updateEditDiveNotification(const QObject* sender)
{
    tav::NotificationCenter::defaultCenter().post(tav::notifications::updateEditDive, sender);
    updateUI();
}

void PreferencesModel::updateProfileNotification(const QObject* sender)
{
    tav::NotificationCenter::defaultCenter().post(tav::notifications::profile, sender);
    updateUI();
}

// Stores all three deco fields, whichever was edited, so it also works when called after setValue
// without userEdited.
void PreferencesModel::updateDecoNotification(const QObject* sender)
{
    // Stored before the post, so the logbooks' refresh reads the new values.
    for (const QString& outlet : {kStopIntervalField, kLowGFField, kHighGFField})
        storeControl(outlet);
    tav::NotificationCenter::defaultCenter().post(tav::notifications::updateDeco, sender);
    updateUI();
}

void PreferencesModel::updateRebreatherNotification(const QObject* sender)
{
    // Without this, updateUI would reload the old cell life over a value that had only been set.
    storeControl(kCellLifeField);
    tav::NotificationCenter::defaultCenter().post(tav::notifications::updateRebreather, sender);
    updateUI();
}

// Maps a control's poster to its notification method. Each branch except None ends with updateUI
// having run, which userEdited counts on.
void PreferencesModel::post(Poster poster, const QObject* sender)
{
    switch (poster) {
    case Poster::None:
        break;
    case Poster::TableView:
        updateTableViewNotification(sender);
        break;
    case Poster::ColumnsTableView:
        updateColumnsTableViewNotification(sender);
        // Needed here because the column method does not refresh by itself.
        updateUI();
        break;
    case Poster::EditDive:
        updateEditDiveNotification(sender);
        break;
    case Poster::Profile:
        updateProfileNotification(sender);
        break;
    case Poster::Deco:
        updateDecoNotification(sender);
        break;
    case Poster::Rebreather:
        updateRebreatherNotification(sender);
        break;
    case Poster::Interface:
        updateInterface(sender);
        break;
    }
}
