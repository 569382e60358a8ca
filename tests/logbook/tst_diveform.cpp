/*
 * Exercises a dive form in both directions: user defaults or a Plongee record go in and come out
 * as field texts and pop-up tags, and typed texts come back as a record through addDiveToList(). A
 * test builds a form, fills it with blankFields() or loadDive(), then reads it with text(),
 * selectedTag() or the dive it returns. The standard UserDefaults is shared by the whole process,
 * so init() replaces it before a test runs. Settings have to be written before blankFields(), and
 * an AlertRecorder has to be declared before the calls whose messages it collects.
 */
#include "application/Defaults.h"
#include "logbook/DiveForm.h"
#include "logbook/DiveTable.h"
#include "logbook/GeneralRefresh.h"
#include "logbook/ProfileViewFeed.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/text/Strings.h"
#include "support/AlertRecorder.h"
#include "support/TestText.h"

#include <QtTest>

using logbook::Series;

namespace {
using tst::S;

// Expected labels go through the Carnet table by key, so a comparison holds in whatever language
// the lookup answers.
QString carnet(const char* key)
{
    return tav::localizedString(S(key), S("Carnet"), S("\r\rerror ! "));
}

// Stands in for the profile view. Each override appends a name to one shared list, so a single
// comparison covers both which setters ran and in what order.
struct RecordingFeed : ProfileViewFeed {
    QStringList calls;
    // Start at -1 so that a setter that was not called cannot pass for a real 0.
    int fracO2 = -1, ppO2 = -1;
    void setProfilData(const Series&) override { calls << "setProfilData"; }
    void setPalierFlag(const Series&) override { calls << "setPalierFlag"; }
    void setVitesseFlag(const Series&) override { calls << "setVitesseFlag"; }
    void setCeilingFlag(const Series&) override { calls << "setCeilingFlag"; }
    void setSurfaceFlag(const Series&) override { calls << "setSurfaceFlag"; }
    void setGazFlag(const Series&) override { calls << "setGazFlag"; }
    void setPressData(const Series&) override { calls << "setPressData"; }
    void setFracO2(int v) override { calls << "setFracO2"; fracO2 = v; }
    void setPpO2(int v) override { calls << "setPpO2"; ppO2 = v; }
    void setPressDepart(int) override { calls << "setPressDepart"; }
    void setPressFin(int) override { calls << "setPressFin"; }
    void setSamplingRate(int) override { calls << "setSamplingRate"; }
    void setEan_5m(int) override { calls << "setEan_5m"; }
    void setEan_10m(int) override { calls << "setEan_10m"; }
    void setEan_15m(int) override { calls << "setEan_15m"; }
    void setEan_20m(int) override { calls << "setEan_20m"; }
    void setEan_25m(int) override { calls << "setEan_25m"; }
    void setEan_30m(int) override { calls << "setEan_30m"; }
    // Logged as "redisplay", not under the method's name; the expected list has to use the same
    // word.
    void requestRedisplay() override { calls << "redisplay"; }
};
} // namespace

// Qt Test runs the private slots as test functions; a slot ending in _data fills the rows for the
// slot named without that ending. Because the Q_OBJECT class sits in a .cpp file, the moc output
// has to be included at the bottom.
class TestDiveForm : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Qt Test calls init() before each function and again for each data row, so a key stored
        // by one row cannot reach the next.
        tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
        // Baseline for the deco levels: level n then shows n x 3 unless a test stores another
        // interval.
        tav::UserDefaults::standard().setInteger(S("stop interval"), 3);
    }

    void popUpPositionsHoldBlankValues()
    {
        DiveForm f;
        f.blankFields();
        // The importers select these positions; they must be the blank form's choices.
        QCOMPARE(f.items(S("meteoPopUp")).at(7).tag, 7);
        QCOMPARE(f.items(S("courantPopUp")).at(6).tag, 6);
        // Position and tag differ here: position 8 carries tag 7, and below position 13 carries
        // tag 8. Selecting by one while meaning the other would pick a different entry.
        QCOMPARE(f.items(S("visibilitePopUp")).at(8).tag, 7);
        QCOMPARE(f.items(S("typePlongeePopUp")).at(13).tag, 8);
        QCOMPARE(f.selectedIndex(S("meteoPopUp")), 7);
        QCOMPARE(f.selectedIndex(S("courantPopUp")), 6);
        QCOMPARE(f.selectedIndex(S("visibilitePopUp")), 8);
        QCOMPARE(f.selectedIndex(S("typePlongeePopUp")), 13);
        // Filled by position, read back by tag: tags equal positions.
        for (const char* o : {"gpsSystemPopUp", "ventSecteurPopUp", "ventForcePopUp"}) {
            const auto items = f.items(S(o));
            for (int i = 0; i < items.size(); ++i)
                QCOMPARE(items.at(i).tag, i);
        }
    }

    void blankValues()
    {
        DiveForm f;
        // Changed after the form was built, so the levels 4 (1 x 4) and 24 (6 x 4) expected below
        // show that the interval is read by blankFields(), not by the constructor.
        tav::UserDefaults::standard().setInteger(S("stop interval"), 4);
        // Set before blanking on purpose: this field and the sampling rate are expected to survive
        // blankFields().
        f.setText(S("bailout_1_VolumeField"), S("11"));
        f.selectTag(S("samplingRatePopUp"), 5);
        f.blankFields();
        QCOMPARE(f.text(S("coeffField")), S("-"));
        QCOMPARE(f.text(S("tempEauField")), S("-"));
        QCOMPARE(f.text(S("surfaceField")), S("--:--"));
        // The user's own country code, which nobody set here.
        QCOMPARE(f.text(S("countryCodeField")), QString());
        QCOMPARE(f.text(S("n2MixField")), S("79"));
        QCOMPARE(f.text(S("n2Mix_2Field")), S("79"));
        QCOMPARE(f.selectedTag(S("gpsSystemPopUp")), 1);
        QCOMPARE(f.selectedTag(S("configurationPopUp")), 1);
        QCOMPARE(f.text(S("depthDeco_Level_1_Field")), S("4"));
        QCOMPARE(f.text(S("depthDeco_Level_6_Field")), S("24"));
        // Kept from the dive shown before.
        QCOMPARE(f.text(S("bailout_1_VolumeField")), S("11"));
        QCOMPARE(f.selectedTag(S("samplingRatePopUp")), 5);
        QCOMPARE(f.text(S("sliderInfoField")), carnet("Very easy"));
        // A blank profile is one element long, not empty.
        QCOMPARE(f._plgProfilProfondeur.size(), 1);
        QCOMPARE(f._plgGAZ_Flag.typeAt(0), 'i');
    }

    void blankValuesFromTheUserDefaults_data()
    {
        QTest::addColumn<QString>("outlet");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");   // with the value stored
        QTest::addColumn<QString>("unset");   // with nothing stored
        // Text settings show an empty field when unset, numeric ones show 0. QCOMPARE treats a
        // null and an empty QString as equal, so QString() here covers both.
        QTest::newRow("country code") << S("countryCodeField") << S("country code") << QVariant(S("CHE")) << S("CHE") << QString();
        QTest::newRow("maker") << S("fabricantField") << S("fabricant") << QVariant(S("Suunto")) << S("Suunto") << QString();
        QTest::newRow("computer") << S("ordinateurField") << S("ordinateur") << QVariant(S("D5")) << S("D5") << QString();
        QTest::newRow("serial number") << S("serieField") << S("serie") << QVariant(S("A-1234")) << S("A-1234") << QString();
        // The stored type need not match the field: a number in a text setting reads "1234", and a
        // text in a numeric one, as in the low GF row, reads "30".
        QTest::newRow("serial number stored as a number") << S("serieField") << S("serie") << QVariant(1234) << S("1234") << QString();
        QTest::newRow("high GF") << S("highGFField") << S("high GF") << QVariant(85) << S("85") << S("0");
        QTest::newRow("low GF as a text") << S("lowGFField") << S("low GF") << QVariant(S("30")) << S("30") << S("0");
        QTest::newRow("tank volume") << S("volumeBlocField") << S("tank volume") << QVariant(12) << S("12") << S("0");
        QTest::newRow("tank pressure") << S("pressionBlocField") << S("tank pressure") << QVariant(232) << S("232") << S("0");
        // The field shows a product, not the stored value: level 2 with an interval of 4 gives 2 x
        // 4 = 8, and with no interval 2 x 0 = 0.
        QTest::newRow("deco level 2") << S("depthDeco_Level_2_Field") << S("stop interval") << QVariant(4) << S("8") << S("0");
    }
    void blankValuesFromTheUserDefaults()
    {
        QFETCH(QString, outlet);
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QFETCH(QString, unset);
        auto& defaults = tav::UserDefaults::standard();
        // init() has already stored a stop interval of 3; without this removal the unset check of
        // the deco row would see 6 instead of 0.
        defaults.removeObject(key);
        DiveForm f;
        f.blankFields();
        QCOMPARE(f.text(outlet), unset);
        defaults.setObject(key, stored);
        f.blankFields();
        QCOMPARE(f.text(outlet), shown);
        // The new dive carries the user's value.
        tst::AlertRecorder alerts;
        const PlongeePtr dive = f.addDiveToList();
        // The form's own field description gives the record key for the outlet, so one line serves
        // all rows. The result is dereferenced unchecked, hence a row must name an existing field.
        QCOMPARE(dive->valueForKey(f.field(outlet)->key).toString(), shown);
        // Blanking once more after the removal shows that the previous text is overwritten, unlike
        // the fields blankFields() keeps.
        defaults.removeObject(key);
        f.blankFields();
        QCOMPARE(f.text(outlet), unset);
    }

    void newDiveAtHomeIsNotForeign()
    {
        auto& defaults = tav::UserDefaults::standard();
        defaults.setObject(S("country code"), S("FRA"));
        defaults.setBool(S("foreign in color"), true);
        prefs::setColorForKey(prefs::kForeignColor, Qt::green);
        DiveForm f;
        f.blankFields();
        tst::AlertRecorder alerts;
        const PlongeePtr dive = f.addDiveToList();
        QCOMPARE(dive->countryCode(), S("FRA"));
        // Taken after the three settings above are stored; reading earlier would miss them.
        const logbook::DiveTablePrefs table = logbook::DiveTablePrefs::read();
        QVERIFY(table.foreignInColor);
        QCOMPARE(logbook::cellLook(*dive, S("lieu"), table).background, QColor());
        // The same dive and the same preferences with another country code: the background goes
        // from none (an invalid QColor) to green, so the country comparison alone decides it.
        dive->setCountryCode(S("ESP"));
        QCOMPARE(logbook::cellLook(*dive, S("lieu"), table).background, QColor(Qt::green));
    }

    // Settings of any size: the levels (n stop intervals) and the tank's values saturate.
    void blankFormWithExtremeSettings_data()
    {
        QTest::addColumn<QString>("stopInterval");
        QTest::addColumn<QString>("tank");
        QTest::addColumn<QStringList>("levels");
        QTest::addColumn<QString>("tankShown");
        const QString max = S("2147483647"), min = S("-2147483648");
        // The interval itself is clamped to the int maximum first, so already level 1 shows the
        // maximum and all six levels are equal.
        QTest::newRow("beyond int") << S("99999999999") << S("99999999999") << QStringList(6, max) << max;
        // Level 2 gives 2000000000, which still fits an int; level 3 would be 3000000000 and stops
        // at 2147483647. Plain int multiplication would overflow here.
        QTest::newRow("a billion") << S("1000000000") << S("1000000000")
                                   << (QStringList{S("1000000000"), S("2000000000"), max, max, max, max}) << S("1000000000");
        QTest::newRow("below int") << S("-99999999999") << S("-99999999999") << QStringList(6, min) << min;
        // The interval fits but the tank value does not: -2000000000 is kept at level 2,
        // -3000000000 becomes the int minimum.
        QTest::newRow("minus a billion") << S("-1000000000") << S("-3000000000")
                                         << (QStringList{S("-1000000000"), S("-2000000000"), min, min, min, min}) << min;
    }
    void blankFormWithExtremeSettings()
    {
        QFETCH(QString, stopInterval);
        QFETCH(QString, tank);
        QFETCH(QStringList, levels);
        QFETCH(QString, tankShown);
        auto& d = tav::UserDefaults::standard();
        // Stored as text, so the form also has to cope with digits that no int can hold.
        d.setObject(S("stop interval"), stopInterval);
        d.setObject(S("tank volume"), tank);
        d.setObject(S("tank pressure"), tank);
        DiveForm f;
        f.blankFields();
        QStringList shown;
        for (int n = 1; n <= 6; ++n)
            shown << f.text(QStringLiteral("depthDeco_Level_%1_Field").arg(n));
        QCOMPARE(shown, levels);
        QCOMPARE(f.text(S("volumeBlocField")), tankShown);
        QCOMPARE(f.text(S("pressionBlocField")), tankShown);
    }

    void recordToForm()
    {
        DiveForm f;
        Plongee p;
        // -50 is the record's code for an unknown temperature and shows as a dash, whereas the air
        // temperature of 0 just below is a real reading and shows as "0".
        p.setTempEau(-50);
        p.setTempAir(0);
        p.setCoeff(0);
        // Straddles a bound: a deco oxygen of 4 shows a dash, 5 shows its number. Helium has no
        // such rule, so its 0 stays "0".
        p.setDecoO2_Level_1(4);
        p.setDecoO2_Level_2(5);
        p.setDecoHe_Level_1(0);
        p.setDifficulte(7);
        // Gas 0 is air, so the 32/5 mix stored below must not show for tank 1.
        p.setGaz(0);
        p.setO2Mix(32);
        p.setHeMix(5);
        p.setO2Mix_2(18);
        p.setHeMix_2(45);
        f.loadDive(p);
        QCOMPARE(f.text(S("tempEauField")), S("-"));
        QCOMPARE(f.text(S("tempAirField")), S("0"));
        QCOMPARE(f.text(S("coeffField")), S("-"));
        QCOMPARE(f.text(S("decoO2_Level_1_Field")), S("-"));
        QCOMPARE(f.text(S("decoO2_Level_2_Field")), S("5"));
        QCOMPARE(f.text(S("decoHe_Level_1_Field")), S("0"));
        // Depth 0 shows 3 x level whatever the stop interval.
        QCOMPARE(f.text(S("depthDeco_Level_1_Field")), S("3"));
        QCOMPARE(f.text(S("depthDeco_Level_6_Field")), S("18"));
        // Air: the gas rule shows 21/0/79.
        QCOMPARE(f.text(S("o2MixField")), S("21"));
        QCOMPARE(f.text(S("heMixField")), S("0"));
        QCOMPARE(f.text(S("n2MixField")), S("79"));
        // Tank 2 keeps its own mix, and nitrogen is the remainder: 100 - 18 - 45 = 37.
        QCOMPARE(f.text(S("n2Mix_2Field")), S("37"));
        // Difficulty 7 gives the Extreme label, which is read after this call has refreshed the
        // slider text.
        f.updateSlider();
        QCOMPARE(f.text(S("sliderInfoField")), carnet("Extreme"));
        // No series: one zero each, the gas series as long as the depth series.
        QCOMPARE(f._plgProfilProfondeur.size(), 1);
        QCOMPARE(f._plgGAZ_Flag.size(), 1);
    }

    void gasSeriesFollowsDepthLength()
    {
        DiveForm f;
        Plongee p;
        Series depth;
        for (double d : {0.0, 5.0, 10.0})
            depth.append(d);
        // Three depth samples and no gas series: the gas series is expected to grow to 3, while
        // the absent _plgASC_Flag becomes a single element.
        p.setProfilProfondeur(depth);
        f.loadDive(p);
        QCOMPARE(f._plgGAZ_Flag.size(), 3);
        QCOMPARE(f._plgASC_Flag.size(), 1);
    }

    // A code without a matching pop-up item cannot be held by the selection alone. If the form
    // wrote back just what the menu shows, loading and storing such a dive would silently change
    // it.
    void unknownCodeKept()
    {
        DiveForm f;
        Plongee p;
        p.setTypePlongee(2); // no item carries it
        p.setVentForce(40);
        f.loadDive(p);
        const Plongee back = *f.addDiveToList();
        QCOMPARE(back.typePlongee(), 2);
        QCOMPARE(back.ventForce(), 40);
    }

    void profileFeedOrder()
    {
        DiveForm f;
        Plongee p;
        // Needed for the check of 32 at the end: with gas 0 the air rule would put 21 in the
        // oxygen field.
        p.setGaz(1);
        p.setO2Mix(32);
        p.setPpO2(3);
        f.loadDive(p);
        RecordingFeed feed;
        f.feedProfileView(feed);
        // The redisplay request comes last, when all series and values have been handed over.
        // Adding a setter to the feed means extending this list at the right place.
        const QStringList expected{"setProfilData", "setPalierFlag", "setVitesseFlag", "setCeilingFlag",
                                   "setSurfaceFlag", "setGazFlag", "setPressData", "setFracO2", "setPpO2",
                                   "setPressDepart", "setPressFin", "setSamplingRate", "setEan_5m",
                                   "setEan_10m", "setEan_15m", "setEan_20m", "setEan_25m", "setEan_30m",
                                   "redisplay"};
        QCOMPARE(feed.calls, expected);
        QCOMPARE(feed.fracO2, 32);
        QCOMPARE(feed.ppO2, 3);
    }

    void rangeChecks_data()
    {
        QTest::addColumn<QString>("outlet");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        // The tide coefficient is accepted from 20 to 120, both included. Outside, the record gets
        // 0 and the field is rewritten to a dash.
        QTest::newRow("coeff 150") << "coeffField" << "150" << "coeff" << QVariant(0) << "-";
        QTest::newRow("coeff 19") << "coeffField" << "19" << "coeff" << QVariant(0) << "-";
        QTest::newRow("coeff 20") << "coeffField" << "20" << "coeff" << QVariant(20) << "20";
        QTest::newRow("coeff 120") << "coeffField" << "120" << "coeff" << QVariant(120) << "120";
        // Water temperature behaves differently: a rejected value is stored as -50, but the field
        // keeps what was typed. -5 is the lowest value accepted.
        QTest::newRow("water 101") << "tempEauField" << "101" << "tempEau" << QVariant(-50) << "101";
        QTest::newRow("water -5") << "tempEauField" << "-5" << "tempEau" << QVariant(-5) << "-5";
        QTest::newRow("water -6") << "tempEauField" << "-6" << "tempEau" << QVariant(-50) << "-6";
        // An empty temperature means unknown, not zero; the next row makes sure that a typed 0 is
        // stored as 0.
        QTest::newRow("water empty") << "tempEauField" << "" << "tempEau" << QVariant(-50) << "";
        QTest::newRow("water 0") << "tempEauField" << "0" << "tempEau" << QVariant(0) << "0";
        // Air temperature has a wider range than water: 140 is stored unchanged.
        QTest::newRow("air -50") << "tempAirField" << "-50" << "tempAir" << QVariant(-50) << "-50";
        QTest::newRow("air 140") << "tempAirField" << "140" << "tempAir" << QVariant(140) << "140";
        QTest::newRow("air empty") << "tempAirField" << " " << "tempAir" << QVariant(-50) << " ";
        // From here on a rejected value is also replaced in the field, so record and form agree
        // afterwards.
        QTest::newRow("depth -3") << "profondeurField" << "-3" << "profondeur" << QVariant(0.0f) << "0";
        QTest::newRow("depth 25.5") << "profondeurField" << "25.5" << "profondeur" << QVariant(25.5f) << "25.5";
        QTest::newRow("time -1") << "tempsField" << "-1" << "temps" << QVariant(0) << "0";
        QTest::newRow("altitude 4001") << "altitudeField" << "4001" << "altitude" << QVariant(0) << "0";
        QTest::newRow("altitude 4000") << "altitudeField" << "4000" << "altitude" << QVariant(4000) << "4000";
        QTest::newRow("altitude -1") << "altitudeField" << "-1" << "altitude" << QVariant(0) << "0";
        // Zero oxygen falls back to 21, not to 0.
        QTest::newRow("O2 0") << "o2MixField" << "0" << "o2Mix" << QVariant(21) << "21";
        QTest::newRow("O2 tank 2 0") << "o2Mix_2Field" << "0" << "o2Mix_2" << QVariant(21) << "21";
        // 86 is the last helium percentage accepted; 87 resets it to 0.
        QTest::newRow("He 86") << "heMixField" << "86" << "heMix" << QVariant(86) << "86";
        QTest::newRow("He 87") << "heMixField" << "87" << "heMix" << QVariant(0) << "0";
        QTest::newRow("deco time -2") << "timeDeco_Level_3_Field" << "-2" << "decoTime_Level_3" << QVariant(0) << "0";
        QTest::newRow("deco depth 4.5") << "depthDeco_Level_2_Field" << "4.5" << "decoDepth_Level_2" << QVariant(4.5f) << "4.5";
        QTest::newRow("ballast -2") << "lestageField" << "-2" << "lestage" << QVariant(0.0f) << "0";
        QTest::newRow("ballast 7.5") << "lestageField" << "7.5" << "lestage" << QVariant(7.5f) << "7.5";
    }
    void rangeChecks()
    {
        QFETCH(QString, outlet);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        tst::AlertRecorder alerts;
        DiveForm f;
        f.blankFields();
        f.setText(outlet, typed);
        // Storing also corrects the form, which is why the field is read after this call and not
        // before.
        const Plongee p = *f.addDiveToList();
        QCOMPARE(p.valueForKey(field), stored);
        QCOMPARE(f.text(outlet), shown);
    }

    void alertOrder_data()
    {
        QTest::addColumn<QStringList>("values"); // depart, fin, depart_2, fin_2, He 1, He 2
        QTest::addColumn<QStringList>("alerts");
        const QString press = carnet("Pressure in out"), he = carnet("Helium percent");
        QTest::newRow("none") << QStringList{"200", "50", "0", "0", "0", "0"} << QStringList{};
        QTest::newRow("end above start") << QStringList{"200", "210", "0", "0", "0", "0"} << QStringList{press};
        QTest::newRow("negative tank 2") << QStringList{"200", "50", "-1", "0", "0", "0"} << QStringList{press};
        // The two pressures give one alert, the helium values one per tank: 90 is too high, -1 is
        // negative. The pressure message has to come first.
        QTest::newRow("all three") << QStringList{"200", "210", "0", "0", "90", "-1"} << QStringList{press, he, he};
        QTest::newRow("helium 2 only") << QStringList{"200", "50", "0", "0", "10", "87"} << QStringList{he};
    }
    void alertOrder()
    {
        QFETCH(QStringList, values);
        QFETCH(QStringList, alerts);
        tst::AlertRecorder log;
        DiveForm f;
        f.blankFields();
        // Same order as the values column; value i goes into outlet i, so both have to be changed
        // together.
        const char* outlets[] = {"departField", "finField", "depart_2Field", "fin_2Field", "heMixField", "heMix_2Field"};
        for (int i = 0; i < 6; ++i)
            f.setText(S(outlets[i]), values.at(i));
        const Plongee p = *f.addDiveToList();
        QCOMPARE(log.messages(), alerts);
        // Pressures are stored as typed.
        QCOMPARE(p.pressionDepart(), values.at(0).toInt());
        QCOMPARE(p.pressionFin(), values.at(1).toInt());
    }

    void builderGivesSeriesAndZeros()
    {
        tst::AlertRecorder log;
        DiveForm f;
        f.blankFields();
        // Emptied by hand to show that the record still gets one element per series, a double for
        // the depth and an int for the flag.
        f._plgProfilProfondeur.clear();
        f._plgSLOW_Flag.clear();
        const Plongee p = *f.addDiveToList();
        QCOMPARE(p.profilProfondeur().size(), 1);
        QCOMPARE(p.profilProfondeur().typeAt(0), 'd');
        QCOMPARE(p.SLOW_Flag().typeAt(0), 'i');
        QCOMPARE(p.gaz_2(), 0);
        QCOMPARE(p.computerMode(), 0);
        // Text fields are never nil.
        QVERIFY(!p.lieu().isNull());
    }

    void gasResets()
    {
        DiveForm f;
        f.blankFields();
        f.setText(S("o2MixField"), S("20"));
        // Heliox has no nitrogen, so helium takes the remainder: 100 - 20 = 80.
        f.razHeliox();
        QCOMPARE(f.text(S("heMixField")), S("80"));
        QCOMPARE(f.text(S("n2MixField")), S("0"));
        f.setText(S("o2MixField"), S("32"));
        // Nitrox has no helium: the 80 left by the step before must go to 0, and nitrogen becomes
        // 100 - 32 = 68.
        f.razNitrox();
        QCOMPARE(f.text(S("heMixField")), S("0"));
        QCOMPARE(f.text(S("n2MixField")), S("68"));
        f.razAir();
        QCOMPARE(f.text(S("o2MixField")), S("21"));
        QVERIFY(f.isEdited());
    }
};

// Runs on a QCoreApplication, so tests added here must not create widgets.
QTEST_GUILESS_MAIN(TestDiveForm)
#include "tst_diveform.moc"
