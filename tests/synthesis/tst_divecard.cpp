// The dive card's runs: the whole block of one dive, then each rule on its own.
#include "SynthesisFixtures.h"
#include "platform/text/Strings.h"
#include "synthesis/DiveCard.h"
#include "support/TestText.h"

#include <QtTest>

using fixtures::dump;

namespace {
using tst::S;

// "key=value;key=value" into the dive ("heure=HH:mm" sets the start time of the dive's day).
void apply(Plongee& p, const QString& changes)
{
    // Empty parts are skipped, so an empty text or a trailing ";" changes nothing. A value can't
    // hold a ";" itself, as the split would cut it in two.
    for (const QString& change : changes.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString key = change.section(QLatin1Char('='), 0, 0);
        // Everything after the first "=" belongs to the value, so "runtime=a=b" would set runtime
        // to "a=b".
        const QString value = change.section(QLatin1Char('='), 1);
        // The start time is a whole date, so the hour and minute are joined to the sample dive's
        // own day: "heure=23:30" becomes 23:30 on 15 June 2024.
        if (key == QLatin1String("heure")) {
            const QTime t = QTime::fromString(value, QStringLiteral("HH:mm"));
            p.setHeure(fixtures::localDate(2024, 6, 15, t.hour(), t.minute()));
            continue;
        }
        // On a refused key QVERIFY2 marks the test as failed and leaves apply, not the test that
        // called it. The caller carries on with the later changes unapplied, and the message shows
        // the key.
        QVERIFY2(p.setValueForKey(key, value), qPrintable(key));
    }
}

QString card(const Plongee& p, bool usUnits = false)
{
    // A new text for each call holds one dive's block and nothing else, and dump turns its colours
    // into marks, so a plain string comparison checks both wording and style.
    StyledText t;
    synthesis::CardOptions o;
    o.usUnits = usUnits;
    synthesis::appendDiveBlock(t, p, o);
    return dump(t);
}
} // namespace

// wholeBlock fixes the complete text of the sample dive. The rows of rules then change a few of
// its values and look for the fragment that must result, so an edit to the sample dive can break
// rows far from the field edited.
class TestDiveCard : public QObject {
    Q_OBJECT
private slots:
    void wholeBlock()
    {
        // Several values are derived: wind force 3 shows as 2, difficulty 2 as three stars, 10:30
        // plus 45 min. as 11:15. The 12 L tank gives 200 - 50 = 150 bar used, 12 x 200 = 2400
        // litres available and 12 x 150 = 1800 breathed. The empty second equipment item leaves no
        // line. The separator joins the last plain run, so it has no mark of its own.
        const QString expected = S(
            "[P]Dive number: [B]12[R]\r\r   [U]General[P]\r\rDate: [B]15/06/2024"
            "[P]\r\rLocation: [B]Marseille[P]\rSite: [B]Planier[P]\rCountry: [B]France"
            "[P]\rG.P.S. (WGS84) : [B]43°12'N - 005°14'E[P]\rTide coefficient: [B]80 (Pleine mer)"
            "[P]\rWrecks: [B]Chaouen[P]\rBuddies: [B]Ann[P]\rStructure: [B]Club[P]\rBoat: [B]Alize"
            "[R]\r\r   [U]Conditions[P]\r\rWeather: [B]Clear[P]\rWind: sector [B]N-E[P] - force [B]2"
            "[P]\rCurrent: [B]Weak[P]\rVisibility: [B]Good[P]\rWater temperature: [B]18 °C"
            "[P]\rAir temperature: [B]25 °C[P]\rDive type: [B]Wreck[P]\rDifficulty: [B]***"
            "[R]\r\r   [U]Parameters[P]\r\rDepth: [B]32.5 m[P]\rTime: [B]45 min.[P]\rSurface interval: [B]02:00"
            "[P]\rStart time: [B]10:30[P]\rEnd time: [B]11:15[P]\rAltitude: [B]0 m"
            "[P]\rDecompression: [B]Air tables"
            "[R]\r\r   [U]Gas[P]\r\rBreathing system: [B]Open circuit\rSteel 12 L at 232 bar"
            "[P]\rTank pressures:\r   - start: [B]200 bar.[P]\r   - end: [B]50 bar.[P]\r   - used: [B]150 bar."
            "[P]\rAvailable gas: [B]2400 litres[P]\rBreathed gas: [B]1800 litres[P]\rGas: [B]Nitrox 32"
            "[R]\r\r   [U]Equipment[P]\r\rConfiguration: [B]Recreational\r   - Wet suit\r   - Mask\r   - Fins"
            "[P]\rWeight: [B]4 kg[R]\r\r   [U]Notes\r[B]Nice[P]")
            + synthesis::diveSeparator();
        QCOMPARE(card(*fixtures::sampleDive()), expected);
    }

    void separator()
    {
        const QString s = synthesis::diveSeparator();
        // Two returns, 97 bullets and two returns make 101, so with the checks below there is no
        // room for another character.
        QCOMPARE(s.size(), 101);
        QVERIFY(s.startsWith(S("\r\r•")) && s.endsWith(S("•\r\r")));
        QCOMPARE(s.count(QChar(0x2022)), 97);
    }

    void rules_data()
    {
        // Each row holds the changes to the sample dive, the unit choice and a piece of the dumped
        // card. Many pieces run from the end of the line before to the next label, which also
        // proves that nothing stands in between.
        QTest::addColumn<QString>("changes");
        QTest::addColumn<bool>("usUnits");
        QTest::addColumn<QString>("fragment");
        const auto row = [](const char* name, const char* changes, bool us, const char* fragment) {
            QTest::newRow(name) << S(changes) << us << S(fragment);
        };
        // Wind
        row("no wind", "ventForce=1;ventSecteur=4", false, "[P]\rWind: [B]No wind[P]\rCurrent: ");
        // The stored force is one above the one shown: 2 gives "1", while 1 is the code for no
        // wind and 0 for a force not given.
        row("force 1", "ventForce=2;ventSecteur=3", false, "[P]\rWind: sector [B]E[P] - force [B]1[P]\rCurrent: ");
        row("wind not given", "ventForce=0;ventSecteur=0", false, "[P]\rWind: [B]N/A[P]\rCurrent: ");
        // A sector without a force keeps the label but shows no value. With no blue text in
        // between, the label and the next line fall in one plain run.
        row("force 0 with a sector", "ventForce=0;ventSecteur=3", false, "[P]\rWind: \rCurrent: ");
        // An unknown sector code leaves its word out and keeps the text around it, hence the two
        // spaces before the dash. The force still shows, 4 as "3".
        row("sector without word", "ventForce=4;ventSecteur=9", false, "[P]\rWind: sector  - force [B]3[P]\rCurrent: ");
        // Tides and position
        row("low tide", "pmBm=2", false, "[B]80 (Basse mer)[P]\rWrecks: ");
        // An unknown tide code drops the bracketed word, but the space after the coefficient stays
        // in the blue run.
        row("tide without word", "pmBm=5", false, "[B]80 [P]\rWrecks: ");
        // A position still equal to the all-zero template counts as not filled in: the label with
        // its datum is written and the value left blank.
        row("position template", "gpsSystem=2;gps=00°00'00\"N - 000°00'00\"E", false,
            "[B]France[P]\rG.P.S. (ED50) : \rTide coefficient: ");
        // For code 5 the label is left out together with its line break, so the position follows
        // the country directly in the same blue run.
        row("position without datum", "gpsSystem=5", false, "[B]France43°12'N - 005°14'E[P]\rTide coefficient: ");
        row("unknown datum", "gpsSystem=0", false, "[P]\rG.P.S. (...) : [B]43°12'N");
        // Temperatures, depth and altitude: unit words only
        row("no water temperature", "tempEau=-50", false, "[B]Good[P]\rAir temperature: [B]25 °C");
        // The value -50 stands for no temperature and removes the whole line, label included; here
        // the dive type follows the water temperature directly.
        row("no air temperature", "tempAir=-50", false, "[B]18 °C[P]\rDive type: ");
        row("us units", "tempEau=-50;tempAir=20", true, "[B]Good[P]\rAir temperature: [B]20 °F[P]");
        row("depth in feet", "altitude=300", true, "[P]\r\rDepth: [B]32.5 ft[P]");
        row("altitude in feet", "altitude=300", true, "[P]\rAltitude: [B]300 ft[P]");
        // Type, night, difficulty, times
        row("night dive", "nocturne=1", false, "[B]Wreck - Night dive[P]\rDifficulty: ");
        row("type without word", "typePlongee=2", false, "[P]\rDive type: \rDifficulty: ");
        row("drift", "typePlongee=9", false, "[P]\rDive type: [B]Drift[P]");
        // The number of stars is the stored value plus one: 0 gives one star and 4 gives five.
        row("difficulty 0", "difficulte=0", false, "[P]\rDifficulty: [B]*[R]");
        row("difficulty 4", "difficulte=4", false, "[P]\rDifficulty: [B]*****[R]");
        // By the same rule -1 gives no star. The label remains, followed at once by the red break
        // before the next heading.
        row("negative difficulty", "difficulte=-1", false, "[P]\rDifficulty: [R]\r\r   [U]Parameters");
        // The end time wraps at midnight and shows no date: 23:30 plus 45 min. is 00:15.
        row("end time past midnight", "heure=23:30;temps=45", false, "[P]\rStart time: [B]23:30[P]\rEnd time: [B]00:15[P]");
        // Decompression
        row("nitrox tables", "deco=2", false, "[P]\rDecompression: [B]Nitrox tables[R]");
        row("computer", "deco=0;ordinateur=Galileo", false, "[P]\rDecompression: [B]Computer Galileo[R]");
        // In this mode the software, algorithm and conservatism get their own lines, and the run
        // time text comes as a block after a blank line, closed by a plain blank line before the
        // next heading.
        row("run time", "deco=3;decoSoftName=Planner;decoAlgoType=ZHL-16C;decoConservatism=+2;runtime=rt", false,
            "[B] Run Time[P]\rSoftware: [B]Planner[P]\rAlgorithm: [B]ZHL-16C[P]\rConservatism: [B]+2"
            "[P]\r\rRun time:\r[B]rt[P]\r\r[R]\r\r   [U]Gas");
        row("unknown deco mode", "deco=7", false, "[P]\rDecompression: [R]\r\r   [U]Gas");
        row("time to surface", "deco_TTS=12", false, "[B]Air tables[P]\r\rTime to surface: [B]12 min.[R]");
        // A stop starts with a line feed, where the rest of the card uses carriage returns, and
        // its depth has one decimal. The gas is named from its percentages: 50 % oxygen without
        // helium is Nitrox 50.
        row("nitrox stop", "decoTime_Level_1=3;decoDepth_Level_1=6;decoO2_Level_1=50", false,
            "[B]Air tables\n   - 6.0 m : 3 min. - (Nitrox 50)[R]");
        row("air stop", "decoTime_Level_2=5;decoDepth_Level_2=3;decoO2_Level_2=21", false,
            "[B]Air tables\n   - 3.0 m : 5 min. - (Air)[R]");
        // Oxygen 0 reads as air even when helium is set, so the helium value of 20 isn't shown.
        row("no oxygen is air", "decoTime_Level_2=5;decoDepth_Level_2=3;decoHe_Level_2=20", false,
            "\n   - 3.0 m : 5 min. - (Air)[R]");
        row("triox stop", "decoTime_Level_3=2;decoDepth_Level_3=21;decoO2_Level_3=30;decoHe_Level_3=30", false,
            "\n   - 21.0 m : 2 min. - (Triox 30/30)[R]");
        // With helium present the oxygen share picks the name: 18/45 is a trimix, while 30/30 in
        // the row above is a triox.
        row("trimix stop", "decoTime_Level_6=1;decoDepth_Level_6=40.5;decoO2_Level_6=18;decoHe_Level_6=45", false,
            "\n   - 40.5 m : 1 min. - (Trimix 18/45)[R]");
        // The time decides whether a stop is printed. A depth, a gas and the level's switch value
        // don't bring it out alone.
        row("stop without time", "decoDepth_Level_1=6;decoO2_Level_1=50;deco_Level_1_sw=1", false,
            "[B]Air tables[R]");
        row("stop in feet", "decoTime_Level_1=3;decoDepth_Level_1=20;decoO2_Level_1=50", true,
            "\n   - 20.0 ft : 3 min. - (Nitrox 50)[R]");
        // Stops follow their level number and aren't sorted by depth, so 6 m comes before 9 m
        // here.
        row("two stops in order", "decoTime_Level_1=3;decoDepth_Level_1=6;decoO2_Level_1=100;decoTime_Level_2=2;decoDepth_Level_2=9;decoO2_Level_2=50",
            false, "\n   - 6.0 m : 3 min. - (Nitrox 100)\n   - 9.0 m : 2 min. - (Nitrox 50)[R]");
        // Breathing systems and tanks
        row("scr", "rebreather=1;flow=12.5", false,
            "[B]SCR rebreather[P]\r\rTank 1: [B]\rSteel 12 L at 232 bar");
        row("scr flow", "rebreather=1;flow=12.5", false, "[B]Nitrox 32[P]\r\rFlow: [B]12.5 L/min.[R]");
        // The breathing system picks the first tank's heading: "Oxygen" for this code, "Tank 1"
        // for code 1, and none on open circuit.
        row("ccr", "rebreather=3", false, "[B]CCR rebreather[P]\r\rOxygen: [B]\rSteel ");
        row("aluminium and carbon", "alliageBloc=1", false, "[B]Open circuit\rAluminium 12 L");
        row("carbon", "alliageBloc=7", false, "[B]Open circuit\rCarbon 12 L");
        row("air", "gaz=0", false, "[P]\rGas: [B]Air[R]");
        row("heliair", "gaz=5;o2Mix=21;heMix=10", false, "[P]\rGas: [B]Heliair 21/10[R]");
        row("trimix", "gaz=2;o2Mix=18;heMix=45", false, "[P]\rGas: [B]Trimix 18/45[R]");
        // Heliox shows the oxygen share alone, where heliair, trimix and triox show oxygen and
        // helium.
        row("heliox", "gaz=3;o2Mix=20", false, "[P]\rGas: [B]Heliox 20[R]");
        row("triox", "gaz=4;o2Mix=30;heMix=20", false, "[P]\rGas: [B]Triox 30/20[R]");
        row("gas without name", "gaz=9", false, "[P]\rGas: [R]\r\r   [U]Equipment");
        // Differences aren't cut off at zero: 50 - 80 = -30 bar, and 12 x -30 = -360 litres. The
        // available gas still comes from the start pressure, 12 x 50 = 600.
        row("end above start", "pressionDepart=50;pressionFin=80", false,
            "[P]\r   - used: [B]-30 bar.[P]\rAvailable gas: [B]600 litres[P]\rBreathed gas: [B]-360 litres");
        // The second tank has its own volume and pressures: 10 x 220 = 2200 litres available, 10 x
        // (220 - 120) = 1000 breathed. Its gas is named from the percentages, as for a stop, and
        // not from a gas code.
        row("second tank", "volumeBloc_2=10;pressionBloc_2=300;pressionDepart_2=220;pressionFin_2=120;o2Mix_2=32;alliageBloc_2=1",
            false, "[B]Nitrox 32[P]\r\rTank 2: [B]\rAluminium 10 L at 300 bar[P]\rTank pressures:\r   - start: [B]220 bar."
                   "[P]\r   - end: [B]120 bar.[P]\r   - used: [B]100 bar.[P]\rAvailable gas: [B]2200 litres"
                   "[P]\rBreathed gas: [B]1000 litres[P]\rGas: [B]Nitrox 32[R]");
        row("second tank air", "volumeBloc_2=10;o2Mix_2=21", false, "[P]\rGas: [B]Air[R]");
        row("second tank trimix", "volumeBloc_2=10;o2Mix_2=21;heMix_2=35", false, "[P]\rGas: [B]Trimix 21/35[R]");
        // Oxygen and helium together make 100 here, which gives heliox and not triox, although the
        // oxygen is above 21.
        row("second tank heliox", "volumeBloc_2=10;o2Mix_2=30;heMix_2=70", false, "[P]\rGas: [B]Heliox 30[R]");
        row("second tank triox", "volumeBloc_2=10;o2Mix_2=25;heMix_2=25", false, "[P]\rGas: [B]Triox 25/25[R]");
        // Less than 21 % oxygen without helium matches no name, so the gas label stays without a
        // value.
        row("second tank lean", "volumeBloc_2=10;o2Mix_2=18", false, "[P]\rGas: [R]\r\r   [U]Equipment");
        row("diluent", "rebreather=2;volumeBloc_2=3", false, "[P]\r\rDiluent: [B]\rSteel 3 L");
        // For code 4 the second tank gets no heading and no blank line; it continues the blue run
        // of the first tank's gas.
        row("ccr code 4 tank", "rebreather=4;volumeBloc_2=3", false, "[B]Nitrox 32\rSteel 3 L");
        // The volume decides whether the second tank is shown; a start pressure alone isn't
        // enough.
        row("no second tank", "volumeBloc_2=0;pressionDepart_2=200", false, "[B]Nitrox 32[R]\r\r   [U]Equipment");
        // Ponies and bail-out
        row("pony 1", "pressDepartPony1=200;pressFinPony1=150;decoO2_Level_1=50", false,
            "[B]Nitrox 32[P]\r\rPonies:[B]\r   - Deco 1 : 50 % O₂ (200-150 bar)[R]");
        // The heading comes with pony 1, so pony 2 alone follows the gas directly. Its oxygen
        // share is read from the stop level of the same number, here level 2.
        row("pony 2 alone", "pressDepartPony2=200;pressFinPony2=100;decoO2_Level_2=80", false,
            "[B]Nitrox 32\r   - Deco 2 : 80 % O₂ (200-100 bar)[R]");
        row("three ponies", "pressDepartPony1=1;pressDepartPony2=2;pressDepartPony3=3", false,
            "[P]\r\rPonies:[B]\r   - Deco 1 : 0 % O₂ (1-0 bar)\r   - Deco 2 : 0 % O₂ (2-0 bar)\r   - Deco 3 : 0 % O₂ (3-0 bar)[R]");
        // Unlike a pony, a bail-out tank has oxygen and helium fields of its own and doesn't use
        // the stop levels.
        row("bail-out", "pressDepartBailout1=200;pressFinBailout1=180;O2Bailout1=21;HeBailout1=35", false,
            "[B]Nitrox 32[P]\r\rBail-out[B]\r   - Bail-out 1 : 21 % O₂ - 35 % He (200-180 bar)[R]");
        row("second bail-out not shown", "pressDepartBailout2=200", false, "[B]Nitrox 32[R]\r\r   [U]Equipment");
        // Equipment
        row("tek", "configuration=1", false, "[P]\r\rConfiguration: [B]Tek\r   - Wet suit");
        row("shorty", "combinaison=2", false, "[B]Recreational\r   - Shorty\r   - Mask");
        // A suit code without a word leaves out its line, while an unknown gas code keeps the
        // label.
        row("suit without word", "combinaison=9", false, "[B]Recreational\r   - Mask");
        row("twelfth slot", "equip_12=Torch", false, "[B]Recreational\r   - Wet suit\r   - Mask\r   - Fins\r   - Torch[P]");
        row("weight", "lestage=6.5", false, "[P]\rWeight: [B]6.5 kg[R]");
    }

    void rules()
    {
        QFETCH(QString, changes);
        QFETCH(bool, usUnits);
        QFETCH(QString, fragment);
        auto p = fixtures::sampleDive();
        apply(*p, changes);
        const QString text = card(*p, usUnits);
        // The whole card is printed first on a mismatch, because QVERIFY would report just the
        // expression and then leave the test.
        if (!text.contains(fragment))
            qWarning().noquote() << text;
        QVERIFY(text.contains(fragment));
    }

    void rangeOfDives()
    {
        std::vector<PlongeePtr> dives{fixtures::sampleDive(), fixtures::sampleDive(), fixtures::sampleDive()};
        dives[1]->setNoPlongee(13);
        dives[2]->setNoPlongee(14);
        synthesis::CardOptions o;
        int refreshes = 0;
        // The counter is captured by reference, and the check below expects one call for the three
        // dives: the refresh belongs to the build, not to each dive.
        o.consumptionRefresh = [&refreshes] { ++refreshes; };
        const StyledText all = synthesis::buildDiveCard(dives, {0, 1, 2}, o);
        QCOMPARE(all.plainText().count(synthesis::diveSeparator()), 3);
        QVERIFY(all.plainText().endsWith(synthesis::diveSeparator()));
        QVERIFY(dump(all).indexOf(S("[B]12[")) < dump(all).indexOf(S("[B]13[")));
        QCOMPARE(refreshes, 1);
        // Indices outside the array read nothing.
        const StyledText some = synthesis::buildDiveCard(dives, {-1, 2, 3, 99}, o);
        // Of the four indices just 2 lies inside the array of three, so one block remains, that of
        // dive 14.
        QCOMPARE(some.plainText().count(synthesis::diveSeparator()), 1);
        QVERIFY(dump(some).startsWith(S("[P]Dive number: [B]14[")));
        QVERIFY(synthesis::buildDiveCard(dives, {}, o).isEmpty());
        QVERIFY(synthesis::buildDiveCard({}, {0}, o).isEmpty());
    }

    void wordKeysHaveTexts()
    {
        // The keys are listed by hand, so a word added to the card is checked here once it is
        // added to this list too.
        const char* words[] = {"Clear", "Cloudy", "Foggy", "Rainy", "Hail", "Snowy", "Thundery", "None", "Weak",
                               "Moderate", "Strong", "Very strong", "Violent", "Excellent", "Very good", "Good",
                               "Medium", "Bad", "Very bad", "Execrable", "Exceptional", "Wreck", "Recreational",
                               "Photo dive", "Tek", "Cave", "Movies", "Work", "Other", "Drift", "Under ice",
                               "Training", "Biology", "Quarry", "Recuperation", "Wet suit", "Dry suit", "No suit",
                               "Semi-dry suit", "Tropical suit", "No Tek"};
        for (const char* w : words)
            QVERIFY2(tav::hasLocalizedString(S(w), S("Carnet")), w);
    }
};

// The guiless main makes a QCoreApplication, so the tests run without a display. The moc include
// after it is needed because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestDiveCard)
#include "tst_divecard.moc"
