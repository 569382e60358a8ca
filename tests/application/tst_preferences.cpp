// The preferences model without a window: loading, saving, the reset and its posts, the
// enabling rules and the posters' order of store and post.
#include "application/Defaults.h"
#include "application/PreferencesModel.h"
#include "logbook/Carnet.h"
#include "platform/archive/ColorData.h"
#include "platform/defaults/NotificationCenter.h"
#include "platform/defaults/UserDefaults.h"

#include <QSignalSpy>
#include <QTest>

using tav::UserDefaults;

namespace {
// Records the preference notifications, and what a key held when each arrived.
struct Spy {
    // The observers are registered under this object and their callback captures this Spy, so a
    // Spy has to stay where it was built; the QObject member also makes it impossible to copy.
    QObject owner;
    QStringList names;
    // Gets one entry per notification while watchedKey is set, in step with names, and none while
    // it is empty.
    QStringList seen;
    // Set after construction and read again at each arrival, so a test can change or clear it
    // midway.
    QString watchedKey;
    Spy()
    {
        const QString all[] = {tav::notifications::updateTableView, tav::notifications::updateColumnsTableView,
                               tav::notifications::updateEditDive,  tav::notifications::profile,
                               tav::notifications::updateDeco,      tav::notifications::updateRebreather};
        for (const QString& n : all)
            tav::NotificationCenter::defaultCenter().addObserver(&owner, n, nullptr, [this](const tav::Notification& note) {
                // The key is read inside the callback, not after the call under test, so seen
                // holds the value as it was at the moment of the post. A poster that stored too
                // late would leave the old value here.
                names << note.name;
                if (!watchedKey.isEmpty())
                    seen << UserDefaults::standard().stringForKey(watchedKey);
            });
    }
};

// Fetched anew on each call because init() replaces the shared object. A reference kept from one
// test to the next would point to a destroyed one.
UserDefaults& defaults() { return UserDefaults::standard(); }
} // namespace

// Each test starts from a store that init() has just made, so the tests don't depend on the order
// they run in. Slots ending in _data feed rows to the test of the same name.
class TestPreferences : public QObject {
    Q_OBJECT
private slots:
    void init();
    void controlsCoverEveryWrittenKey();
    void resetStoresFactoryValuesAndPosts();
    void enablingRules_data();
    void enablingRules();
    void loadShowsStoredValues();
    void saveKeepsStoredValues();
    void saveOnFirstLaunchKeepsRegisteredReadings();
    void unitWordFollowsStoredValue();
    void refreshPutsStoredDecoValuesBack();
    void postersStoreBeforePosting_data();
    void postersStoreBeforePosting();
    void userEditStoresThenPosts();
    void fieldValues_data();
    void fieldValues();
    void openLogbooksFollowTheReset();
};

void TestPreferences::init()
{
    // The new store must be in place before the defaults are registered, or they would go to the
    // object being replaced. After this, keys have registered readings at most and
    // hasStoredValue() tells what a test has stored.
    UserDefaults::setStandard(std::make_unique<UserDefaults>());
    defaults().registerDefaults(prefs::builtInDefaults());
}

void TestPreferences::controlsCoverEveryWrittenKey()
{
    // Every key the reset writes has one control, and nothing else is written.
    QStringList keys;
    // The controls come in table order, so both lists are sorted before the comparison. The lists
    // are compared whole: map keys are unique, so two controls sharing one key would make the
    // first list longer and fail.
    for (const PreferencesModel::Control& c : PreferencesModel::controls())
        keys << c.key;
    QStringList factory = prefs::factoryPreferences().keys();
    std::sort(keys.begin(), keys.end());
    std::sort(factory.begin(), factory.end());
    QCOMPARE(keys, factory);
    // This column has a key but no control, which is why the reset test below expects its value to
    // survive.
    QVERIFY(!keys.contains(prefs::kColumnEpave));
}

void TestPreferences::resetStoresFactoryValuesAndPosts()
{
    // The reset must leave the first value alone and overwrite the other two: the gas column goes
    // from true to false and the volume from 12 to 15.
    defaults().setBool(prefs::kColumnEpave, true);
    defaults().setBool(prefs::kColumnGaz, true);
    defaults().setObject(prefs::kTankVolume, 12);
    PreferencesModel model;
    // Built after the model, so names holds only what is posted from here on.
    Spy spy;
    model.resetPreferences();

    // The order counts as well as the names. The table is posted twice, and updateColumnsTableView
    // must be absent, since openLogbooksFollowTheReset() relies on open logbooks keeping their
    // columns.
    QCOMPARE(spy.names, (QStringList{"updateTableView", "updateTableView", "profile", "updateEditDive", "updateDeco",
                                     "updateRebreather"}));
    const QVariantMap factory = prefs::factoryPreferences();
    for (auto it = factory.cbegin(); it != factory.cend(); ++it) {
        const QVariant stored = defaults().objectForKey(it.key());
        // A plain read could be answered by a registered default, so this asks whether the reset
        // really stored the key.
        QVERIFY2(defaults().hasStoredValue(it.key()), qPrintable(it.key()));
        // Colours are decoded first, so the same colour passes even if its archived bytes differ.
        // Switches are compared as booleans, so the type in which a truth value was stored doesn't
        // matter.
        if (prefs::keyInfo(it.key())->kind == prefs::Kind::Colour)
            QCOMPARE(tav::colorFromArchivedData(stored.toByteArray()), tav::colorFromArchivedData(it.value().toByteArray()));
        else if (prefs::keyInfo(it.key())->kind == prefs::Kind::Switch)
            QCOMPARE(UserDefaults::variantToBool(stored), it.value().toBool());
        else
            QVERIFY2(stored == it.value(), qPrintable(it.key() + ": " + stored.toString()));
    }
    QCOMPARE(defaults().integerForKey(prefs::kTankVolume), 15);
    QCOMPARE(defaults().stringForKey(prefs::kCountryCode), QString("FRA"));
    QCOMPARE(defaults().doubleForKey(prefs::kAlphaBackgroundColor), 0.2);
    QCOMPARE(prefs::colorForKey(prefs::kDepthColor), prefs::namedPurple());
    QVERIFY(!defaults().boolForKey(prefs::kColumnGaz));
    QVERIFY(defaults().boolForKey(prefs::kColumnEpave)); // not the window's
    // The controls show the factory values too.
    QCOMPARE(model.text("volumeBlocField"), QString("15"));
    QCOMPARE(model.text("alphaFillField"), QString("0.4"));
    QCOMPARE(model.state("gazColumnSwitch"), 0);
    QCOMPARE(model.state("themeInColorPopUp"), 0);
    // The factory colour is orange while the registered one is red, as loadShowsStoredValues()
    // checks. Getting orange here shows that the reset doesn't just fall back on the registered
    // values.
    QCOMPARE(model.color("plotColorWell"), prefs::namedOrange());
}

void TestPreferences::enablingRules_data()
{
    // Each row names a switch and the controls that may be used only while it is on.
    QTest::addColumn<QString>("switchOutlet");
    QTest::addColumn<QStringList>("dependents");
    QTest::newRow("depth and time") << "tableColorSwitch" << QStringList{"profondeurWell", "dureeWell"};
    QTest::newRow("highlight") << "itemColorSwitch" << QStringList{"textInColorField", "themeInColorPopUp"};
    QTest::newRow("cold water") << "lowTemperatureSwitch" << QStringList{"tempValueField", "lowTemperatureWell"};
    QTest::newRow("fill") << "fillSwitch" << QStringList{"fillColorWell", "alphaFillField"};
    QTest::newRow("gradient") << "gradientYesSwitch" << QStringList{"gradientLinesColorWell"};
}

void TestPreferences::enablingRules()
{
    QFETCH(QString, switchOutlet);
    QFETCH(QStringList, dependents);
    PreferencesModel model;
    // The rules must work in both directions: the last round proves that a dependent comes back
    // after being disabled. Only setValue() is called, so the enabled state follows the model's
    // own value with nothing saved.
    for (int state : {1, 0, 1}) {
        model.setValue(switchOutlet, state);
        for (const QString& d : dependents)
            QCOMPARE(model.isEnabled(d), state == 1);
    }
    QVERIFY(model.isEnabled(switchOutlet));
    QVERIFY(model.isEnabled("volumeBlocField"));
}

void TestPreferences::loadShowsStoredValues()
{
    // Stored before the model is built, because the constructor does the loading; no load call is
    // needed for the checks that follow.
    defaults().setObject(prefs::kTankVolume, 12);
    defaults().setObject(prefs::kAlphaFillColor, 0.25);
    defaults().setObject(prefs::kCountryCode, QStringLiteral("BEL"));
    defaults().setBool(prefs::kColumnGaz, true);
    defaults().setBool(prefs::kDisplayUnits, false);
    defaults().setObject(prefs::kColouredTheme, 1);
    prefs::setColorForKey(prefs::kDepthColor, Qt::green);
    PreferencesModel model;
    QCOMPARE(model.text("volumeBlocField"), QString("12"));
    QCOMPARE(model.text("alphaFillField"), QString("0.25"));
    QCOMPARE(model.text("countryCodeField"), QString("BEL"));
    QCOMPARE(model.state("gazColumnSwitch"), 1);
    QCOMPARE(model.state("displayUnitsSwitch"), 0);
    QCOMPARE(model.state("themeInColorPopUp"), 1);
    QCOMPARE(model.color("profondeurWell"), QColor(Qt::green));
    // Registered values where nothing is stored.
    QCOMPARE(model.text("stopIntervalField"), QString("3"));
    // Nothing is stored for this key, so the registered red shows, not the orange that a reset
    // would store.
    QCOMPARE(model.color("plotColorWell"), prefs::namedRed());
    QCOMPARE(model.state("tableColorSwitch"), 1);
    // Any tag but 0 and 1 is the visibility item.
    defaults().setObject(prefs::kColouredTheme, 7);
    // The model keeps its own copy of the values, so a key changed behind it shows only after a
    // new load. Tag 7 then gives item 2.
    model.loadFromDefaults();
    QCOMPARE(model.state("themeInColorPopUp"), 2);
}

void TestPreferences::saveKeepsStoredValues()
{
    // A user's settings, then a window that saves without any edit: nothing changes.
    PreferencesModel model;
    // The reset gives every control's key a stored value, so the comparison below covers all of
    // them and not just the six changed next.
    model.resetPreferences();
    defaults().setObject(prefs::kTankPressure, 200);
    defaults().setObject(prefs::kColouredText, QStringLiteral("Marseille"));
    defaults().setBool(prefs::kColumnDate, false);
    defaults().setObject(prefs::kColouredTheme, 1);
    prefs::setColorForKey(prefs::kFillColor, Qt::yellow);
    defaults().setObject(prefs::kAlphaBackgroundColor, 0.75);
    QVariantMap before;
    for (const PreferencesModel::Control& c : PreferencesModel::controls())
        before.insert(c.key, defaults().objectForKey(c.key));

    // A second model is needed: the first still holds the values of the reset, and saving it would
    // write those over the changes made directly in the store.
    PreferencesModel shown;
    shown.savePrefs();
    for (const PreferencesModel::Control& c : PreferencesModel::controls()) {
        // The comparison depends on the kind of control. Colours are compared decoded and switches
        // as booleans. The rest are compared as text, because a value that has passed through a
        // field need not come back with the same numeric type.
        const QVariant now = defaults().objectForKey(c.key);
        if (c.kind == PreferencesModel::ControlKind::ColourWell)
            QCOMPARE(prefs::colorForKey(c.key), tav::colorFromArchivedData(before.value(c.key).toByteArray()));
        else if (c.kind == PreferencesModel::ControlKind::Switch)
            QCOMPARE(UserDefaults::variantToBool(now), UserDefaults::variantToBool(before.value(c.key)));
        else
            QVERIFY2(now.toString() == before.value(c.key).toString(), qPrintable(c.key));
    }
}

void TestPreferences::saveOnFirstLaunchKeepsRegisteredReadings()
{
    // Nothing stored yet: saving stores what the readers already read.
    using CK = PreferencesModel::ControlKind;
    // Reads a key through the getters, which fall back on the registered defaults, and gives text
    // for both kinds so that the readings fit one table. A switch reads as "0" or "1".
    const auto reading = [](const PreferencesModel::Control& c) {
        return c.kind == CK::Switch ? QString::number(defaults().boolForKey(c.key)) : defaults().stringForKey(c.key);
    };
    // Taken before anything is saved; afterwards the same getters would read the stored values.
    QHash<QString, QString> readings;
    for (const PreferencesModel::Control& c : PreferencesModel::controls())
        readings.insert(c.key, reading(c));
    PreferencesModel model;
    model.savePrefs();
    for (const PreferencesModel::Control& c : PreferencesModel::controls())
        if (c.kind != CK::ColourWell)
            QCOMPARE(reading(c), readings.value(c.key));
    // The loop skips the colour wells, whose data isn't plain text, so one colour is checked here
    // after decoding.
    QCOMPARE(prefs::colorForKey(prefs::kTimeColor), prefs::namedBlue());
    QCOMPARE(defaults().integerForKey(prefs::kStopInterval), 3);
}

void TestPreferences::unitWordFollowsStoredValue()
{
    PreferencesModel model;
    QCOMPARE(model.fahrTempText(), QString::fromUtf8("°C"));
    // This changes the model alone. updateUI() takes the unit word from the stored switch, so the
    // first refresh still gives °C with the control on, and the refresh after savePrefs() gives
    // °F.
    model.setValue("usUnitsSwitch", 1);
    model.updateUI();
    QCOMPARE(model.fahrTempText(), QString::fromUtf8("°C")); // not stored yet
    model.savePrefs();
    model.updateUI();
    QCOMPARE(model.fahrTempText(), QString::fromUtf8("°F"));
}

void TestPreferences::refreshPutsStoredDecoValuesBack()
{
    defaults().setObject(prefs::kLowGF, 30);
    PreferencesModel model;
    model.setValue("lowGFField", "45");
    model.setValue("cellLifeField", "24");
    model.setValue("volumeBlocField", "10");
    // Three outcomes from one refresh: the low GF goes from 45 back to the stored 30, the cell
    // life is emptied because its key has neither a stored nor a registered value, and the volume
    // keeps the unsaved 10.
    model.updateUI();
    QCOMPARE(model.text("lowGFField"), QString("30"));
    QCOMPARE(model.text("cellLifeField"), QString());
    QCOMPARE(model.text("volumeBlocField"), QString("10")); // only the four deco fields
}

void TestPreferences::postersStoreBeforePosting_data()
{
    QTest::addColumn<QString>("outlet");
    QTest::addColumn<QString>("key");
    // The posters are given by method name and called through the meta-object, so a renamed method
    // shows up as a failed row, not as a build error.
    QTest::addColumn<QString>("poster");
    QTest::newRow("stop interval") << "stopIntervalField" << prefs::kStopInterval << "updateDecoNotification";
    QTest::newRow("high GF") << "highGFField" << prefs::kHighGF << "updateDecoNotification";
    QTest::newRow("cell life") << "cellLifeField" << prefs::kCellLife << "updateRebreatherNotification";
}

void TestPreferences::postersStoreBeforePosting()
{
    QFETCH(QString, outlet);
    QFETCH(QString, key);
    QFETCH(QString, poster);
    PreferencesModel model;
    // Puts 4 in the field without storing it, so the value can reach the store only through the
    // poster.
    model.setValue(outlet, "4");
    Spy spy;
    spy.watchedKey = key;
    // The argument type must match the method's signature as the meta-object knows it. With an
    // unknown name or another signature invokeMethod() returns false and the test stops here.
    QVERIFY(QMetaObject::invokeMethod(&model, poster.toLatin1().constData(), Q_ARG(const QObject*, nullptr)));
    // One entry means exactly one post, and its value "4" means the store was already up to date
    // when the observer ran.
    QCOMPARE(spy.seen, QStringList{"4"});
    QCOMPARE(defaults().objectForKey(key), QVariant(4));
    QCOMPARE(model.text(outlet), QString("4"));
}

void TestPreferences::userEditStoresThenPosts()
{
    PreferencesModel model;
    Spy spy;
    spy.watchedKey = prefs::kColouredText;
    // One call does the work of setting, storing and posting; seen already holds the new text when
    // the notification arrives.
    model.userEdited("textInColorField", "Cassis");
    QCOMPARE(spy.names, QStringList{"updateTableView"});
    QCOMPARE(spy.seen, QStringList{"Cassis"});

    // The spy keeps adding to its lists, so names is emptied before each further edit to show the
    // posts of that edit alone.
    spy.names.clear();
    spy.watchedKey.clear();
    // A column switch posts the column notification and not updateTableView, because the set of
    // columns changes.
    model.userEdited("gazColumnSwitch", 1);
    QCOMPARE(spy.names, QStringList{"updateColumnsTableView"});
    QVERIFY(defaults().boolForKey(prefs::kColumnGaz));

    spy.names.clear();
    model.userEdited("plotColorWell", QColor(Qt::cyan));
    QCOMPARE(spy.names, QStringList{"profile"});
    QCOMPARE(prefs::colorForKey(prefs::kPlotColor), QColor(Qt::cyan));

    spy.names.clear();
    model.userEdited("usUnitsSwitch", 1);
    // Units affect every view, so five notifications go out. Unlike the reset, this posts
    // updateTableView once. The unit word is right straight away, with no call to updateUI() here.
    QCOMPARE(spy.names, (QStringList{"updateTableView", "profile", "updateEditDive", "updateDeco", "updateRebreather"}));
    QCOMPARE(model.fahrTempText(), QString::fromUtf8("°F"));
}

void TestPreferences::fieldValues_data()
{
    QTest::addColumn<QString>("text");
    // What the field's text becomes in the store. An invalid QVariant stands for an empty field.
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("integer") << "15" << QVariant(15);
    QTest::newRow("double") << "0.4" << QVariant(0.4);
    QTest::newRow("empty") << "" << QVariant();
    QTest::newRow("not a number") << "12 bar" << QVariant(QString("12 bar"));
    QTest::newRow("nan") << "nan" << QVariant(QString("nan"));
    QTest::newRow("infinite") << "inf" << QVariant(QString("inf"));
}

void TestPreferences::fieldValues()
{
    QFETCH(QString, text);
    QFETCH(QVariant, stored);
    const QVariant v = PreferencesModel::numberFieldValue(text);
    QCOMPARE(v, stored);
    // The way back must give the same text: 0.4 has to show as "0.4" without extra digits, and the
    // invalid value as an empty field.
    QCOMPARE(PreferencesModel::fieldText(v), text);
}

void TestPreferences::openLogbooksFollowTheReset()
{
    // Two logbooks, to show that a notification reaches every open one and not just the first.
    Carnet first, second;
    QSignalSpy reloads1(&first, &Carnet::recordsReloaded), reloads2(&second, &Carnet::recordsReloaded);
    QSignalSpy columns1(&first, &Carnet::columnsChangeRequested);
    PreferencesModel model;
    model.resetPreferences();
    QVERIFY(reloads1.size() >= 2); // twice from the table posts, more from the refreshes
    // Equal counts matter more than the exact number, which depends on how many refreshes the
    // other posts cause.
    QCOMPARE(reloads1.size(), reloads2.size());
    QCOMPARE(columns1.size(), 0); // open logbooks keep their columns
    // The counterpart to the reset: a column switched by the user does ask the open logbook to
    // change its columns, once.
    model.userEdited("gazColumnSwitch", 1);
    QCOMPARE(columns1.size(), 1);
}

// Runs with a QCoreApplication, so nothing here may create a widget. QColor is a plain value and
// works without one.
QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
