// The wreck directory: its form (blank values, the depth rule, the orientation, the to-visit
// switch, the ratings' echoes, the pick-list combo boxes), Add and Insert, its list cells and
// colours, the synthesis card (text and colours), the toolbars and their enabling, header
// sorting, the count label, the first row shown once the windows have loaded, and files of
// every class version read through the document.
#include "ComboBoxes/PickLists.h"
#include "directories/Epaves.h"
#include "directories/RepEpaves.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Clock.h"
#include "support/AlertRecorder.h"
#include "support/OlderFiles.h"
#include "support/TestClock.h"
#include "support/TestText.h"

#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <limits>

using tst::S;

namespace {

using Values = QHash<QString, QVariant>;

// Values are set by record key. A key the record does not know only prints a warning, and the
// wreck is returned without it. A QHash has no order to rely on, so one value must not depend on
// another being set first.
std::shared_ptr<Epaves> wreck(const Values& values)
{
    auto w = std::make_shared<Epaves>();
    for (auto it = values.begin(); it != values.end(); ++it)
        if (!w->setValueForKey(it.key(), it.value()))
            qWarning() << "no field" << it.key();
    return w;
}

// Two wrecks as a user would fill them (every text given, depths and lengths set).
std::vector<ListDocument::RecordPtr> fixture()
{
    // synthesisCard compares the whole text made from these values, so a change here has to be
    // carried into its expected strings. There materiau 2 reads Iron, propulsion 9
    // Diesel-electric, inclinaison 2 Port and acces 3 Difficult.
    Values first{{"nom", "Donator"}, {"type", "Cargo"}, {"immatriculation", "D-12"}, {"longueur", 45.5f},
                 {"largeur", 12.f}, {"jauge", 1200}, {"materiau", 2}, {"propulsion", 9}, {"typeMachine", "MAN"},
                 {"puissance", "900 hp"}, {"pointHaut", 38.f}, {"pointBas", 51.f}, {"natureFond", "Sand"},
                 {"orientationSwitch", 1}, {"orientation", 270}, {"inclinaison", 2}, {"nomsPrecedents", "Ulla"},
                 {"nationalite", "Norway"}, {"armateur", "Olsen"}, {"dateConstruction", "1931"},
                 {"lieuConstruction", "Oslo"}, {"ports", "Bergen"}, {"capitaine", "Berg"}, {"equipage", "30"},
                 {"chargement", "Coal"}, {"provenance", "Marseille"}, {"destination", "Genoa"},
                 {"dateNaufrage", "13/10/1945"}, {"causeNaufrage", "Mine"},
                 {"miseAJour", QDateTime(QDate(2024, 3, 5), QTime(12, 0))}, {"lieu", "Porquerolles"},
                 {"site", "Donator"}, {"pays", "France"}, {"gps", "43N 6E"}, {"gpsSystem", 1}, {"acces", 3},
                 {"accesBord", 1}, {"localisation", 1}, {"interet", 5}, {"technicite", 3},
                 {"relevement1", "Tower"}, {"relevement2", "Cape"}, {"relevement3", "Rock"}, {"aVisiter", 0},
                 {"dateVisite", QDateTime(QDate(2019, 7, 14), QTime(9, 30))}, {"notes", "Deep"}};
    // The second wreck covers what is not given: -1 for the four measures, no orientationSwitch,
    // and codes and ratings left at 0.
    Values second{{"nom", "Togo"}, {"longueur", -1.f}, {"largeur", -1.f}, {"pointHaut", -1.f}, {"pointBas", -1.f},
                  {"aVisiter", 1}};
    // These texts are set to an empty string that is not null. A text left unset in a new record
    // reads as null, as filesOfEveryVersionOpen shows for typeMachine.
    for (const QString& key : {S("type"), S("immatriculation"), S("typeMachine"), S("puissance"), S("natureFond"),
                               S("nomsPrecedents"), S("nationalite"), S("armateur"), S("dateConstruction"),
                               S("lieuConstruction"), S("ports"), S("capitaine"), S("equipage"), S("chargement"),
                               S("provenance"), S("destination"), S("dateNaufrage"), S("causeNaufrage"), S("lieu"),
                               S("site"), S("pays"), S("gps"), S("relevement1"), S("relevement2"), S("relevement3"),
                               S("notes")})
        second.insert(key, QString(""));
    return {wreck(first), wreck(second)};
}

// A wreck typed into the form, as a user would.
ListDocument::RecordPtr typedWreck(RepEpaves& d, const Values& values)
{
    // The keys are outlet names here, not record keys. Blanking first keeps values of an earlier
    // wreck out of the new one. addWreckToList builds a record from the form and returns it. It
    // neither empties the form nor puts the record in the list, which is what addWreck does.
    d.blankFields();
    for (auto it = values.begin(); it != values.end(); ++it)
        d.form()->userSetValue(it.key(), it.value());
    return d.addWreckToList();
}

QString names(const ListDocument& d)
{
    // The names are joined in list order, so one string comparison covers count, content and
    // order.
    QStringList out;
    for (int i = 0; i < d.count(); ++i)
        out << d.recordAt(i)->valueForKey(S("nom")).toString();
    return out.join(u' ');
}

} // namespace

// Each test makes its own document, fills it through setRecords, the form or an archive, runs the
// document's commands and reads the outcome from the form, the records, the list cells or the
// card. A value travels from an outlet to a record key and back, and the two sets of names differ.
// The form does not refresh itself on each change: several tests call updateUI before they look at
// what depends on another control.
class TestRepEpaves : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init before each data row too, so no row sees the defaults that another one
    // wrote.
    void init() { tst::freshDefaultsAndClock(); }
    void cleanup() { tav::setNowForTesting(QDateTime()); }

    void blankForm()
    {
        tav::Ready<RepEpaves> d;
        // A spy records only what is emitted after it is attached, so it has to come before
        // newWreck.
        QSignalSpy focus(d.form(), &FormModel::focusRequested);
        // The rating is moved away from 0 first, so the 0 and the "?" checked below prove that
        // newWreck blanks the form rather than finding it blank.
        d.form()->userSetValue(S("interetSlider"), 4);
        d.newWreck();
        const FormModel& f = *d.form();
        for (const char* outlet : {"nomEpaveField", "typeEpaveField", "jaugeField", "pointHautEpaveField",
                                   "pointBasEpaveField", "natureFondField", "armateurField", "relevement_3Field",
                                   "causeNaufrageEpaveField", "notesEpaveField", "paysEpaveField"})
            QVERIFY2(f.text(S(outlet)).isEmpty(), outlet);
        // Blank differs by field: length and beam start at -1, the mark for not given, whereas the
        // depth fields start empty and are stored as 0.
        QCOMPARE(f.text(S("longueurEpaveField")), S("-1"));
        QCOMPARE(f.text(S("largeurEpaveField")), S("-1"));
        QCOMPARE(f.text(S("orientationEpaveField")), S("0"));
        QCOMPARE(f.text(S("dateConstructionEpaveField")), S("--/--/----"));
        QCOMPARE(f.text(S("dateNaufrageEpaveField")), S("--/--/----"));
        QCOMPARE(f.text(S("gpsEpaveField")), S("00°00'00\"N - 000°00'00\"E"));
        for (const char* popUp : {"materiauPopUp", "propulsionPopUp", "inclinaisonEpavePopUp", "gpsSystemPopUp",
                                  "accesPopUp", "localisationPopUp"}) {
            // Both are checked because position and tag are separate things, and it is the tag
            // that goes into the record.
            QCOMPARE(f.selectedIndex(S(popUp)), 0);
            QCOMPARE(f.selectedTag(S(popUp)), 0);
        }
        for (const char* zero : {"orientationSwitch", "accesSwitch", "aVisiterSwitch", "interetSlider",
                                 "techniciteSlider", "orientationSlider"})
            QCOMPARE(f.intValue(S(zero)), 0);
        QCOMPARE(f.text(S("interetSliderInfoField")), S("?"));
        QCOMPARE(f.text(S("techniciteSliderInfoField")), S("?"));
        // An exact comparison with the present time works because init has set the test clock,
        // which does not move on.
        QCOMPARE(f.date(S("miseAJourField")), tav::now());
        QCOMPARE(f.date(S("dateVisiteField")), tav::now());
        QVERIFY(f.image(S("photoEpaveView")).isNull());
        QCOMPARE(focus.count(), 1);
        QCOMPARE(focus.first().first().toString(), S("nomEpaveField"));
        QCOMPARE(f.selectedTitle(S("propulsionPopUp")), S("Not given"));
        // value() gives a default item if the list is shorter, so a lost title shows as a failed
        // comparison and not as a crash.
        QCOMPARE(f.items(S("propulsionPopUp")).value(9).title, S("Diesel-electric"));
        QCOMPARE(f.items(S("gpsSystemPopUp")).value(2).title, S("ED50"));

        // Stored as it is blank: lengths and depths not given.
        const auto w = std::static_pointer_cast<Epaves>(d.addWreckToList());
        QCOMPARE(w->longueur(), -1.f);
        QCOMPARE(w->largeur(), -1.f);
        QCOMPARE(w->pointHaut(), 0.f); // an empty depth is a number: 0
        QCOMPARE(w->dateConstruction(), S("--/--/----"));
        QVERIFY(w->photo().isNull());
        QCOMPARE(w->miseAJour(), tav::Date::fromDateTime(tav::now()));
    }

    void formToWreck_data()
    {
        // typed goes into the outlet, stored is what the record then holds under key, and
        // shownBack is what the outlet reads once the record is shown again. The three can differ:
        // -3 as a depth is stored as -1 and comes back as a dash.
        QTest::addColumn<QString>("outlet");
        QTest::addColumn<QVariant>("typed");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shownBack");
        QTest::newRow("depth -") << "pointHautEpaveField" << QVariant("-") << "pointHaut" << QVariant(-1.f) << "-";
        QTest::newRow("depth -3") << "pointBasEpaveField" << QVariant("-3") << "pointBas" << QVariant(-1.f) << "-";
        QTest::newRow("depth 0") << "pointHautEpaveField" << QVariant("0") << "pointHaut" << QVariant(0.f) << "0";
        QTest::newRow("depth 38.5") << "pointBasEpaveField" << QVariant("38.5") << "pointBas" << QVariant(38.5f) << "38.5";
        // Text that is not a number becomes 0, a real depth, and not the -1 of a depth not given.
        QTest::newRow("depth text") << "pointBasEpaveField" << QVariant("deep") << "pointBas" << QVariant(0.f) << "0";
        // 1e39 is beyond the largest float, about 3.4e38, so the value stops at that maximum and
        // does not become infinite.
        QTest::newRow("depth saturates") << "pointBasEpaveField" << QVariant("1e39") << "pointBas"
                                         << QVariant(std::numeric_limits<float>::max()) << "3.4028235e+38";
        // Lengths do not follow the depth rule: -1 and -3 are stored as typed and shown as
        // numbers, with no dash.
        QTest::newRow("length kept -1") << "longueurEpaveField" << QVariant("-1") << "longueur" << QVariant(-1.f) << "-1";
        QTest::newRow("length -3 unchecked") << "longueurEpaveField" << QVariant("-3") << "longueur" << QVariant(-3.f) << "-3";
        QTest::newRow("length 1e10") << "longueurEpaveField" << QVariant("1e10") << "longueur" << QVariant(1e10f) << "10000000000";
        // Reading takes the number at the start and drops the rest, so "1200 t" gives 1200. The
        // next row stops at the largest 32-bit integer.
        QTest::newRow("tonnage") << "jaugeField" << QVariant("1200 t") << "jauge" << QVariant(1200) << "1200";
        QTest::newRow("tonnage saturates") << "jaugeField" << QVariant("99999999999") << "jauge" << QVariant(2147483647) << "2147483647";
        QTest::newRow("orientation") << "orientationEpaveField" << QVariant("275") << "orientation" << QVariant(275) << "275";
        // The record gets the tag 3, while the text of a pop-up is the title of its selected item,
        // hence Polyester.
        QTest::newRow("material by tag") << "materiauPopUp" << QVariant(3) << "materiau" << QVariant(3) << "Polyester";
        QTest::newRow("datum by tag") << "gpsSystemPopUp" << QVariant(2) << "gpsSystem" << QVariant(2) << "ED50";
        QTest::newRow("access switch") << "accesSwitch" << QVariant(1) << "accesBord" << QVariant(1) << "1";
        QTest::newRow("difficulty") << "techniciteSlider" << QVariant(4) << "technicite" << QVariant(4) << "4";
        QTest::newRow("land mark 2") << "relevement_2Field" << QVariant("Cap 12") << "relevement2" << QVariant("Cap 12") << "Cap 12";
        QTest::newRow("remarks") << "notesEpaveField" << QVariant("Deep\nand dark") << "notes" << QVariant("Deep\nand dark") << "Deep\nand dark";
    }
    void formToWreck()
    {
        QFETCH(QString, outlet);
        QFETCH(QVariant, typed);
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QString, shownBack);
        tav::Ready<RepEpaves> d;
        const auto w = typedWreck(d, {{outlet, typed}});
        QCOMPARE(w->valueForKey(key), stored);
        d.setRecords({w});
        d.selectRow(0);
        QCOMPARE(d.form()->text(outlet), shownBack);
        // A record built again from the form must equal the first in all its fields, not just in
        // the one typed: showing a wreck and storing it again loses nothing.
        QVERIFY(d.addWreckToList()->sameFieldsAs(*w));
    }

    void codesOutsideThePopUpsKept()
    {
        tav::Ready<RepEpaves> d;
        // These three codes have no item in their pop-ups. updateWreck stores the form into the
        // wreck, so a pop-up that cannot show a code must not replace it with its own selection
        // when just the name was changed.
        d.setRecords({wreck({{"materiau", 7}, {"propulsion", 12}, {"gpsSystem", 5}, {"nom", "Old"}})});
        d.selectRow(0);
        d.form()->userSetValue(S("nomEpaveField"), S("Old one"));
        d.updateWreck();
        const auto w = std::static_pointer_cast<Epaves>(d.recordAt(0));
        QCOMPARE(w->nom(), S("Old one"));
        QCOMPARE(w->materiau(), 7);
        QCOMPARE(w->propulsion(), 12);
        QCOMPARE(w->gpsSystem(), 5);
    }

    void addLeavesABlankFormAndNoSelection()
    {
        tav::Ready<RepEpaves> d;
        // This leaves A in the form without adding it. The addWreck that follows adds it, which is
        // why A appears once in the list.
        typedWreck(d, {{"nomEpaveField", "A"}});
        d.addWreck();
        // B goes into the form that addWreck has just blanked, so nothing of A can end up in the
        // second wreck.
        d.form()->userSetValue(S("nomEpaveField"), S("B"));
        d.form()->userSetValue(S("interetSlider"), 3);
        d.addWreck();
        QCOMPARE(names(d), S("A B"));
        QCOMPARE(d.selectedRow(), -1);
        QVERIFY(d.isDocumentEdited());
        QCOMPARE(d.form()->text(S("nomEpaveField")), QString());
        QCOMPARE(d.form()->text(S("interetSliderInfoField")), S("?"));
        QCOMPARE(d.form()->text(S("longueurEpaveField")), S("-1"));
        QCOMPARE(d.recordAt(1)->valueForKey(S("interet")).toInt(), 3);
    }

    void insertBeforeTheSelectedWreck()
    {
        tav::Ready<RepEpaves> d;
        d.setRecords({wreck({{"nom", "A"}}), wreck({{"nom", "B"}}), wreck({{"nom", "C"}})});
        d.selectRow(1);
        d.form()->userSetValue(S("nomEpaveField"), S("N"));
        d.insertWreck();
        // Row 1 was B, so N goes in front of it. The selection stays at row 1, which is now the
        // new wreck and no longer B.
        QCOMPARE(names(d), S("A N B C"));
        QCOMPARE(d.selectedRow(), 1);
        QVERIFY(d.isDocumentEdited());
    }

    void orientationInStep()
    {
        tav::Ready<RepEpaves> d;
        // A has no orientationSwitch: its 120 is shown, but slider and field are disabled. B has
        // the switch on and can be edited.
        d.setRecords({wreck({{"nom", "A"}, {"orientation", 120}}), wreck({{"nom", "B"}, {"orientationSwitch", 1}, {"orientation", 30}})});
        d.selectRow(0);
        FormModel& f = *d.form();
        QCOMPARE(f.intValue(S("orientationSlider")), 120);
        QVERIFY(!f.isEnabled(S("orientationSlider")));
        QVERIFY(!f.isEnabled(S("orientationEpaveField")));
        d.selectRow(1);
        QVERIFY(f.isEnabled(S("orientationSlider")) && f.isEnabled(S("orientationEpaveField")));
        QCOMPARE(f.intValue(S("orientationSlider")), 30);
        // The field typed: the slider follows at the refresh.
        f.userSetValue(S("orientationEpaveField"), S("200"));
        // Typing in the field does not move the slider by itself. updateUI brings the two in step,
        // with the field as the source.
        d.updateUI();
        QCOMPARE(f.intValue(S("orientationSlider")), 200);
        // The slider moved: the field follows and the form goes into the wreck it shows.
        f.userSetValue(S("orientationSlider"), 315);
        // In spite of its name this writes: it copies the slider into the field, stores the form
        // into the selected wreck and marks the document as edited, with no call to updateWreck.
        d.getOrientationSliderValue();
        QCOMPARE(f.text(S("orientationEpaveField")), S("315"));
        QCOMPARE(d.recordAt(1)->valueForKey(S("orientation")).toInt(), 315);
        QVERIFY(d.isDocumentEdited());
        // With no wreck selected nothing is stored.
        d.deselectAll();
        // The slider now says 10, yet wreck 1 has to keep its 315 because no row is selected to
        // receive it.
        f.userSetValue(S("orientationSlider"), 10);
        d.getOrientationSliderValue();
        QCOMPARE(d.recordAt(1)->valueForKey(S("orientation")).toInt(), 315);
    }

    void toVisitHidesTheFirstVisit()
    {
        tav::Ready<RepEpaves> d;
        FormModel& f = *d.form();
        QVERIFY(!f.isHidden(S("dateVisiteField")));
        f.userSetValue(S("aVisiterSwitch"), 1);
        QVERIFY(!f.isHidden(S("dateVisiteField"))); // at the next refresh
        d.updateUI();
        QVERIFY(f.isHidden(S("dateVisiteField")));
        // blankFields refreshes by itself: the date is visible again without a call to updateUI.
        d.blankFields();
        QVERIFY(!f.isHidden(S("dateVisiteField")));
    }

    void ratingEchoes()
    {
        tav::Ready<RepEpaves> d;
        // The echo fields follow at updateUI as well. A rating of 0 reads "?" there, as blankForm
        // checks.
        d.form()->userSetValue(S("interetSlider"), 5);
        d.form()->userSetValue(S("techniciteSlider"), 2);
        d.updateUI();
        QCOMPARE(d.form()->text(S("interetSliderInfoField")), S("5"));
        QCOMPARE(d.form()->text(S("techniciteSliderInfoField")), S("2"));
    }

    void pickListComboBoxes()
    {
        // The defaults have to be written before load(), which takes the entries from them. The
        // pick lists are reached through functions and do not belong to the document, so both are
        // given known contents before it is made.
        tav::UserDefaults::standard().setObject(S("type epave"), QStringList{S("Cargo"), S("Tanker")});
        tableauDesTypesEpaves().load();
        tableauDesCausesNaufrages().setEntries({});
        tav::Ready<RepEpaves> d;
        d.setRecords({wreck({{"nom", "A"}})});
        d.selectRow(0);
        QCOMPARE(d.comboItems(S("typeEpaveField")), (QStringList{"Cargo", "Tanker"}));
        // A field with no pick list behind it gets an empty list of items.
        QVERIFY(d.comboItems(S("nomEpaveField")).isEmpty());

        // A new word, with its leading space, answered Yes: added, sorted, stored; the form is
        // stored into the wreck.
        tst::AlertRecorder yes(0);
        // The recorder answers with button 0, which is Yes in this question.
        d.form()->userSetValue(S("typeEpaveField"), S(" Liner"));
        d.endEditingTypeEpave();
        QCOMPARE(yes.count(), 1);
        // The leading space is kept as typed, and a space sorts before the letters, so the new
        // word comes first.
        QCOMPARE(tableauDesTypesEpaves().entries(), (QStringList{" Liner", "Cargo", "Tanker"}));
        QCOMPARE(tav::UserDefaults::standard().stringArrayForKey(S("type epave")), (QStringList{" Liner", "Cargo", "Tanker"}));
        QCOMPARE(d.recordAt(0)->valueForKey(S("type")).toString(), S(" Liner"));
        QVERIFY(d.isDocumentEdited());

        // Spaces only: nothing asked, the form still stored.
        yes.clear();
        d.form()->userSetValue(S("causeNaufrageEpaveField"), S("   "));
        d.endEditingCauseNaufrage();
        QCOMPARE(yes.count(), 0);
        QVERIFY(tableauDesCausesNaufrages().entries().isEmpty());
        QCOMPARE(d.recordAt(0)->valueForKey(S("causeNaufrage")).toString(), S("   "));
        QCOMPARE(tav::UserDefaults::standard().stringArrayForKey(S("cause naufrage")), QStringList());

        // A word already in the list asks nothing; "No" leaves the list without the new one.
        d.form()->userSetValue(S("typeEpaveField"), S("Cargo"));
        d.endEditingTypeEpave();
        // The recorder was cleared before the spaces were entered, so this 0 covers both that
        // entry and the word already in the list.
        QCOMPARE(yes.count(), 0);
        // From here the second recorder takes the alerts and answers with button 1. The refusal
        // concerns the pick list alone: the wreck still gets Submarine as its type.
        tst::AlertRecorder no(1);
        d.form()->userSetValue(S("typeEpaveField"), S("Submarine"));
        d.endEditingTypeEpave();
        QCOMPARE(no.count(), 1);
        QVERIFY(!tableauDesTypesEpaves().entries().contains(S("Submarine")));
        QCOMPARE(d.recordAt(0)->valueForKey(S("type")).toString(), S("Submarine"));
    }

    void filesOfEveryVersionOpen_data()
    {
        QTest::addColumn<int>("version");
        // The rows run from 0 to 5, and 5 is the version that saving writes.
        for (int v = 0; v <= 5; ++v)
            QTest::addRow("%d", v) << v;
    }
    void filesOfEveryVersionOpen()
    {
        QFETCH(int, version);
        // The first wreck carries the values whose storage depends on the version. The second one
        // carries the date, and being last it is the one shown after loading.
        const auto w = wreck({{"nom", "Old"}, {"longueur", 45.f}, {"largeur", 12.f}, {"aVisiter", 1}, {"orientationSwitch", 1}});
        const auto dated = wreck({{"nom", "Older"}, {"miseAJour", QDateTime(QDate(2020, 2, 2), QTime(10, 0))}});
        const QByteArray file = tst::recordsAtVersion({w, dated}, version,
                                                      [version](tav::Archiver& c, const tav::Record& r, const tav::Field& f) {
            // Returning true tells the helper that the field has been written here, and false
            // leaves it to the usual encoding. Below version 4 the two lengths go out as integers:
            // 45.f is written as 45 and must still read as "45.0 m".
            if (version >= 4 || !(f.is("longueur") || f.is("largeur")))
                return false;
            c.encodeInt(qint32(r.valueOfField(f).toFloat()));
            return true;
        });
        tav::Ready<RepEpaves> d;
        QString error;
        QVERIFY2(d.readFromData(file, S("Epaves"), &error), qPrintable(error));
        QCOMPARE(names(d), S("Old Older"));
        QCOMPARE(d.cellText(0, S("longueur")), S("45.0 m"));
        // aVisiter is 1 in the wreck, but it comes back only from version 2 on. From older files
        // the name stays black.
        QCOMPARE(d.cellColor(0, S("nom")), version >= 2 ? StyledText::red() : StyledText::black());
        // The history strings older files lack read as "", never nil (this wreck has none stored).
        QCOMPARE(d.recordAt(0)->valueForKey(S("typeMachine")).toString().isNull(), version >= 5);
        QVERIFY(!d.isDocumentEdited());
        d.windowsDidLoad();
        QCOMPARE(d.form()->text(S("nomEpaveField")), S("Older")); // the last wreck shown
        // The wreck shown was given a date, but files below version 5 do not bring it back, and
        // the field then holds an invalid date, not today's.
        QCOMPARE(d.form()->date(S("miseAJourField")).isValid(), version >= 5);
        // Whatever version was read, the document is written back at version 5.
        QCOMPARE(tst::storedClassVersion(d.dataOfType(S("Epaves"), &error), Epaves::staticClassInfo()), 5);
    }

    void aFileShortOfItsVersionRefused()
    {
        tav::Ready<RepEpaves> d;
        d.setRecords({wreck({{"nom", "Mine"}})});
        d.selectRow(0);
        // The list and the selection are noted first, to show that a refused file leaves both as
        // they were.
        const auto before = d.records();
        const auto w = wreck({{"nom", "Short"}});
        // The archive says version 5 but leaves out miseAJour, so the reader runs out of items at
        // that field. It has to refuse the file with a message naming the field, and not fill in a
        // default.
        const QByteArray file = tst::olderFile("Epaves", 5, {[w](tav::Archiver& c) {
                                                   for (const tav::Field& f : w->fieldTable().fields())
                                                       if (!f.is("miseAJour"))
                                                           w->encodeField(c, f);
                                               }});
        QString error;
        QVERIFY(!d.readFromData(file, S("Epaves"), &error));
        QVERIFY2(error.contains(S("ends after 46 items, without its field miseAJour")), qPrintable(error));
        QVERIFY(d.records() == before);
        QCOMPARE(d.selectedRow(), 0);
    }

    void cells_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        // Codes without a word, here 0, 12 and -3, read "N/A" and not as a number. The words run
        // from 1 to 9.
        QTest::newRow("propulsion 0") << "propulsion" << QVariant(0) << "N/A";
        QTest::newRow("propulsion 12") << "propulsion" << QVariant(12) << "N/A";
        QTest::newRow("propulsion -3") << "propulsion" << QVariant(-3) << "N/A";
        QTest::newRow("propulsion 1") << "propulsion" << QVariant(1) << "Petrol";
        QTest::newRow("propulsion 9") << "propulsion" << QVariant(9) << "Diesel-electric";
        QTest::newRow("length 45.5") << "longueur" << QVariant(45.5f) << "45.5 m";
        QTest::newRow("length 120") << "longueur" << QVariant(120.f) << "120.0 m";
        // 0.5 already reads as a dash, so the limit for showing a length is above zero and not at
        // it.
        QTest::newRow("length 0.5") << "longueur" << QVariant(0.5f) << "-";
        QTest::newRow("length -1") << "longueur" << QVariant(-1.f) << "-";
        QTest::newRow("length 1e10 saturates") << "longueur" << QVariant(1e10f) << "10000000000.0 m";
        QTest::newRow("length -1e10") << "longueur" << QVariant(-1e10f) << "-";
        // A NaN is false in each ordered comparison, so turning round the condition for the dash
        // could make this cell print something else.
        QTest::newRow("length nan") << "longueur" << QVariant(nan) << "-";
        QTest::newRow("top 12.5") << "pointHaut" << QVariant(12.5f) << "12.5 m";
        QTest::newRow("top 0") << "pointHaut" << QVariant(0.f) << "0 m";
        QTest::newRow("top -1") << "pointHaut" << QVariant(-1.f) << "-";
        // -1.5 is treated like -1 and gives a dash, while -3 in the next row is shown as a number
        // without its unit.
        QTest::newRow("top -1.5") << "pointHaut" << QVariant(-1.5f) << "-";
        QTest::newRow("top -3") << "pointHaut" << QVariant(-3.f) << "-3";
        QTest::newRow("top 1e10") << "pointHaut" << QVariant(1e10f) << "10000000000 m";
        QTest::newRow("bottom 30") << "pointBas" << QVariant(30.f) << "30 m";
        // The two depth columns part at 0: the top reads "0 m", the bottom a bare "0". A bottom of
        // 0.5 has no unit either.
        QTest::newRow("bottom 0") << "pointBas" << QVariant(0.f) << "0";
        QTest::newRow("bottom 0.5") << "pointBas" << QVariant(0.5f) << "0.5";
        QTest::newRow("bottom -1") << "pointBas" << QVariant(-1.f) << "-";
        QTest::newRow("bottom -1e10") << "pointBas" << QVariant(-1e10f) << "-10000000000";
        QTest::newRow("interest 0") << "interet" << QVariant(0) << "-";
        QTest::newRow("interest 3") << "interet" << QVariant(3) << "***";
        // A rating past 5 gives an empty cell, unlike 0, which gives a dash. The difficulty column
        // does the same with -1.
        QTest::newRow("interest 7") << "interet" << QVariant(7) << "";
        QTest::newRow("difficulty 5") << "technicite" << QVariant(5) << "*****";
        QTest::newRow("difficulty -1") << "technicite" << QVariant(-1) << "";
        QTest::newRow("name") << "nom" << QVariant("Donator") << "Donator";
        // Columns with no format of their own show the plain value, so materiau appears as its
        // code 3 although the form shows a title for it.
        QTest::newRow("tonnage unformatted") << "jauge" << QVariant(1200) << "1200";
        QTest::newRow("material code unformatted") << "materiau" << QVariant(3) << "3";
        QTest::newRow("beam unformatted") << "largeur" << QVariant(12.25f) << "12.25";
        QTest::newRow("update date") << "miseAJour" << QVariant(QDateTime(QDate(2024, 3, 5), QTime(12, 0))) << "05/03/2024";
    }
    void cells()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        tav::Ready<RepEpaves> d;
        d.setRecords({wreck({{column, value}})});
        QCOMPARE(d.cellText(0, column), text);
    }

    void colours_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<Values>("values");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("to visit: name red") << "nom" << Values{{"aVisiter", 1}} << StyledText::red();
        QTest::newRow("visited: name black") << "nom" << Values{{"aVisiter", 0}} << StyledText::black();
        QTest::newRow("interest rated: brown") << "interet" << Values{{"interet", 2}} << StyledText::brown();
        // The difficulty is set to 4 here to show that the interest cell goes by its own rating
        // alone.
        QTest::newRow("interest 0: black") << "interet" << Values{{"interet", 0}, {"technicite", 4}} << StyledText::black();
        QTest::newRow("difficulty 0") << "technicite" << Values{{"technicite", 0}} << StyledText::black();
        QTest::newRow("difficulty 1") << "technicite" << Values{{"technicite", 1}} << StyledText::green();
        QTest::newRow("difficulty 2") << "technicite" << Values{{"technicite", 2}} << StyledText::blue();
        QTest::newRow("difficulty 3") << "technicite" << Values{{"technicite", 3}} << StyledText::red();
        QTest::newRow("difficulty 4") << "technicite" << Values{{"technicite", 4}} << StyledText::purple();
        // The highest difficulty is black like an unrated one, so it is the stars in the cell that
        // tell them apart. 9 is black as well.
        QTest::newRow("difficulty 5") << "technicite" << Values{{"technicite", 5}} << StyledText::black();
        QTest::newRow("difficulty 9") << "technicite" << Values{{"technicite", 9}} << StyledText::black();
        // An invalid QColor means that the document asks for no colour of its own in this column,
        // even for a wreck to visit.
        QTest::newRow("other columns: the layout's") << "pays" << Values{{"aVisiter", 1}} << QColor();
    }
    void colours()
    {
        QFETCH(QString, column);
        QFETCH(Values, values);
        QFETCH(QColor, colour);
        tav::Ready<RepEpaves> d;
        d.setRecords({wreck(values)});
        QCOMPARE(d.cellColor(0, column), colour);
    }

    void depthRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<float>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("dash") << "-" << -1.f << "-";
        QTest::newRow("negative") << "-3" << -1.f << "-";
        // Negative numbers all become -1, however small: -0.2 is neither kept nor rounded to 0.
        QTest::newRow("small negative") << "-0.2" << -1.f << "-";
        QTest::newRow("zero") << "0" << 0.f << "0";
        QTest::newRow("a number") << "12.5" << 12.5f << "12.5";
        QTest::newRow("leading blanks") << "  40" << 40.f << "40";
        QTest::newRow("not a number") << "abc" << 0.f << "0";
        QTest::newRow("empty") << "" << 0.f << "0";
        // Only the bare dash stands for not given. With a blank after it the text is just
        // something that is not a number and reads as 0.
        QTest::newRow("dash with a blank") << "- " << 0.f << "0";
        QTest::newRow("beyond the float range") << "1e39" << std::numeric_limits<float>::max() << "3.4028235e+38";
        // 1e39 still fits a double, but 1e400 does not, so the two rows reach the float maximum by
        // different ways.
        QTest::newRow("far beyond the float range") << "1e400" << std::numeric_limits<float>::max() << "3.4028235e+38";
        QTest::newRow("below the negative range") << "-1e39" << -1.f << "-";
    }
    void depthRule()
    {
        QFETCH(QString, typed);
        QFETCH(float, stored);
        QFETCH(QString, shown);
        QCOMPARE(RepEpaves::depthFromText(typed), stored);
        // The text is made from the depth stored and not from what was typed, so "  40" comes back
        // without its blanks and "-3" as a dash.
        QCOMPARE(RepEpaves::depthText(RepEpaves::depthFromText(typed)), shown);
    }

    void synthesisCard()
    {
        tav::Ready<RepEpaves> d;
        d.setRecords(fixture());
        // The card is filled from the list at this moment, so the records have to be set before.
        d.repertoireEpavesWindow();
        const StyledText& card = d.synthesisCard();
        // The card ends its lines with a carriage return, so the expected strings use \r and not
        // \n.
        const QString separator = S("\r--------------------\r");
        // Measures appear here with as many decimals as they need, 45.5 and 12, unlike the list
        // cells, which show a length of 120 as "120.0 m".
        const QString first = S("Name : Donator\r\rCharacteristics\rType : Cargo\rRegistration : D-12"
                                "\rLength (m) : 45.5\rBeam (m) : 12\rTonnage : 1200\rHull : Iron"
                                "\rPropulsion : Diesel-electric\rEngine : MAN\rPower : 900 hp"
                                "\rDepth : from 38 to 51 m\rBottom : Sand\rOrientation : 270°\rHeel : Port"
                                "\r\rHistory\rPrevious names : Ulla\rNationality : Norway\rShip owner : Olsen"
                                "\rBuilt on : 1931\rBuilt at : Oslo\rHome ports : Bergen\rCaptain : Berg\rCrew : 30"
                                "\rCargo : Coal\rFrom : Marseille\rBound for : Genoa\rSunk on : 13/10/1945"
                                "\rCause of sinking : Mine\rCard updated on : 05/03/2024"
                                "\r\rLocation\rPlace : Porquerolles\rSite : Donator\rCountry : France"
                                "\rGPS : 43N 6E (WGS84)\rAccess : Difficult\rLocating : Easy\rInterest : *****"
                                "\rDifficulty : ***\r\rLand marks\rBearing 1 : Tower\rBearing 2 : Cape"
                                "\rBearing 3 : Rock\rFirst visited on : 14/07/2019\r\rRemarks\rDeep");
        // Not given: -1 on the card, no orientation line, "N/A" for the codes and ratings at 0.
        const QString second = S("Name : Togo\r\rCharacteristics\rType : \rRegistration : \rLength (m) : -1"
                                 "\rBeam (m) : -1\rTonnage : 0\rHull : N/A\rPropulsion : N/A\rEngine : \rPower : "
                                 "\rDepth : from -1 to -1 m\rBottom : \rHeel : N/A"
                                 "\r\rHistory\rPrevious names : \rNationality : \rShip owner : \rBuilt on : "
                                 "\rBuilt at : \rHome ports : \rCaptain : \rCrew : \rCargo : \rFrom : \rBound for : "
                                 "\rSunk on : \rCause of sinking : \rCard updated on : "
                                 "\r\rLocation\rPlace : \rSite : \rCountry : \rGPS :  (N/A)\rAccess : N/A"
                                 "\rLocating : N/A\rInterest : N/A\rDifficulty : N/A\r\rLand marks\rBearing 1 : "
                                 "\rBearing 2 : \rBearing 3 : \rFirst visited on : \r\rRemarks\r");
        // A separator follows the title and each wreck, the last one included. The edition date is
        // the time of the test clock, which keeps it constant.
        QCOMPARE(card.plainText(), S("Wreck directory") + separator + first + separator + second + separator
                                       + S("\rFile dir : \r\rEdition date : 2026-12-21 08:00:00 +0000"));

        // textInColor joins the pieces of one colour in their order, so an exact comparison shows
        // both that these pieces are green and that no others are.
        QCOMPARE(card.textInColor(StyledText::green()),
                 S("Wreck directory\rFile dir : \r\rEdition date : 2026-12-21 08:00:00 +0000"));
        // The "***" after Location is Donator's difficulty: 3 is drawn in red, the colour of the
        // headings. Togo, with 0, adds headings alone.
        QCOMPARE(card.textInColor(StyledText::red()),
                 S("\r\rCharacteristics\r\rHistory\r\rLocation***\r\rLand marks\r\rRemarks\r")
                     + S("\r\rCharacteristics\r\rHistory\r\rLocation\r\rLand marks\r\rRemarks\r"));
        // Red by itself does not mean a heading: the difficulty stars are red too but must not be
        // underlined.
        for (const StyledText::Run& run : card.runs())
            QCOMPARE(run.underline, run.color == StyledText::red() && run.text != u"***");
        // The interest in brown whatever its rating; the difficulty by its rating.
        QCOMPARE(card.textInColor(StyledText::brown()), S("*****N/A"));
        QVERIFY(card.textInColor(StyledText::black()).contains(S("\rDifficulty : N/A")));
        // The labels have another colour, so the values run together: 45.5, 12 and 1200 read as
        // 45.5121200.
        QVERIFY(card.textInColor(StyledText::blue()).startsWith(S("DonatorCargoD-1245.5121200IronDiesel-electric")));
        // The datum blue between black brackets.
        QVERIFY(card.textInColor(StyledText::black()).contains(S("\rGPS :  ()\rAccess : ")));
        QVERIFY(card.textInColor(StyledText::blue()).contains(S("43N 6EWGS84Difficult")));
        // The separators are written without a colour, one after the title and one after each of
        // the two wrecks.
        QCOMPARE(card.textInColor(QColor()), separator.repeated(3));
    }

    void cardWordsForEveryCode_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("shown");
        // The \r on both sides pins the whole line, so a longer or shorter word cannot match by
        // chance.
        QTest::newRow("material 4") << "materiau" << 4 << "\rHull : Concrete\r";
        QTest::newRow("material 7") << "materiau" << 7 << "\rHull : N/A\r";
        QTest::newRow("heel 3") << "inclinaison" << 3 << "\rHeel : Starboard\r";
        QTest::newRow("heel 5") << "inclinaison" << 5 << "\rHeel : N/A\r";
        QTest::newRow("access 2") << "acces" << 2 << "\rAccess : Medium\r";
        QTest::newRow("access -1") << "acces" << -1 << "\rAccess : N/A\r";
        QTest::newRow("locating 4") << "localisation" << 4 << "\rLocating : N/A\r";
        QTest::newRow("interest 6") << "interet" << 6 << "\rInterest : N/A\r";
        QTest::newRow("datum 2") << "gpsSystem" << 2 << " (ED50)";
        QTest::newRow("datum 3") << "gpsSystem" << 3 << " (N/A)";
        // Beyond its range the difficulty prints nothing, not even "N/A" as the interest does, so
        // the next heading follows the label directly.
        QTest::newRow("difficulty 8: nothing") << "technicite" << 8 << "\rDifficulty : \r\rLand marks";
        QTest::newRow("propulsion 10") << "propulsion" << 10 << "\rPropulsion : N/A\r";
    }
    void cardWordsForEveryCode()
    {
        QFETCH(QString, key);
        QFETCH(int, code);
        QFETCH(QString, shown);
        tav::Ready<RepEpaves> d;
        d.setRecords({wreck({{key, code}})});
        d.fillSynthesisWindow();
        QVERIFY2(d.synthesisCard().plainText().contains(shown), qPrintable(d.synthesisCard().plainText()));
    }

    void cardNumbersSaturateNothing()
    {
        tav::Ready<RepEpaves> d;
        // 1e10 is too large for a 32-bit integer and 1e30 for a 64-bit one, so these floats must
        // become text without passing through an integer. The negative orientation is printed as
        // stored.
        d.setRecords({wreck({{"longueur", 1e10f}, {"pointBas", 1e30f}, {"orientationSwitch", 1}, {"orientation", -20}})});
        d.fillSynthesisWindow();
        const QString text = d.synthesisCard().plainText();
        QVERIFY(text.contains(S("\rLength (m) : 10000000000\r")));
        QVERIFY(text.contains(S(" to 1e+30 m")));
        QVERIFY(text.contains(S("\rOrientation : -20°")));
    }

    void synthesisKeepsItsTextWithoutWrecks()
    {
        tav::Ready<RepEpaves> d;
        d.setRecords(fixture());
        d.repertoireEpavesWindow();
        const QString before = d.synthesisCard().plainText();
        // With an empty list the command leaves the card alone, so the text of the former wrecks
        // stays, with no title and footer put in its place.
        d.setRecords({});
        d.repertoireEpavesWindow();
        QCOMPARE(d.synthesisCard().plainText(), before);
    }

    void toolbars()
    {
        tav::Ready<RepEpaves> d;
        QCOMPARE(d.listToolbarIdentifier(), S("wreckTableViewWindowToolbar"));
        QCOMPARE(d.editToolbarIdentifier(), S("wreckEditWindowToolbar"));
        const tav::ToolbarDescription list = d.listToolbarDescription();
        const tav::ToolbarDescription edit = d.editToolbarDescription();
        QCOMPARE(list.allowed, list.defaults);
        QCOMPARE(edit.allowed, edit.defaults);
        // The third identifier is compared with itself, so this line checks the other five and
        // their places but not what stands third.
        QCOMPARE(list.allowed.mid(0, 6), (QStringList{"saveDocument", "imprimer", list.allowed[2], "newWreck", "deleteWreck", "synthese"}));
        QCOMPARE(edit.allowed.mid(0, 5), (QStringList{"addWreck", "insertWreck", "updateWreck", "blankFields", "synthese"}));
        struct Item { const char* id; const char* image; const char* slot; };
        // Each row ties an identifier to its image and to the slot it calls. The two can differ,
        // as with imprimer, whose slot is printWrecksList. newWreck and addWreck share one image.
        const Item items[] = {{"saveDocument", "enregistrer", "saveDocument"}, {"imprimer", "imprimante", "printWrecksList"},
                              {"newWreck", "ajouterEp", "newWreck"}, {"addWreck", "ajouterEp", "addWreck"},
                              {"insertWreck", "insererEp", "insertWreck"}, {"updateWreck", "validerEp", "updateWreck"},
                              {"deleteWreck", "supprimerEp", "deleteWreck"},
                              {"synthese", "texte", "repertoireEpavesWindow"}, {"blankFields", "raz", "blankFields"}};
        for (const Item& i : items) {
            const auto item = d.toolbarItem(S(i.id));
            QVERIFY2(item, i.id);
            QCOMPARE(item->image, S(i.image));
            QCOMPARE(item->slot, QByteArray(i.slot));
            QCOMPARE(item->effectivePaletteLabel(), item->label);
        }
        // An identifier that this document does not provide gives a null item.
        QVERIFY(!d.toolbarItem(S("newStructure")));

        // Enabled with no wreck / with one.
        const QStringList withCards = {"imprimer", "insertWreck", "updateWreck", "deleteWreck", "synthese"};
        const QStringList always = {"saveDocument", "newWreck", "addWreck", "blankFields"};
        // The list is still empty here, so the commands that work on existing wrecks have to be
        // off.
        for (const QString& id : withCards)
            QVERIFY2(!d.validateToolbarItem(id), qPrintable(id));
        for (const QString& id : always)
            QVERIFY2(d.validateToolbarItem(id), qPrintable(id));
        // One wreck in the list is enough to enable them; no selectRow call is needed.
        d.setRecords({wreck({{"nom", "X"}})});
        for (const QString& id : withCards + always)
            QVERIFY2(d.validateToolbarItem(id), qPrintable(id));
    }

    void countLabel()
    {
        tav::Ready<RepEpaves> d;
        // Zero takes the plural form, and 1 is spelled out as "One".
        QCOMPARE(d.countLabelText(), S("0 wrecks"));
        d.setRecords({wreck({})});
        QCOMPARE(d.countLabelText(), S("One wreck"));
        d.setRecords({wreck({}), wreck({})});
        QCOMPARE(d.countLabelText(), S("2 wrecks"));
    }

    void headerSortDirections()
    {
        tav::Ready<RepEpaves> d;
        d.setRecords({wreck({{"nom", "B"}}), wreck({{"nom", "C"}}), wreck({{"nom", "A"}})});
        // This lambda hides the names() helper above. It reads the cells as displayed and joins
        // them without blanks.
        const auto names = [&d] {
            QString s;
            for (int i = 0; i < d.count(); ++i)
                s += d.cellText(i, S("nom"));
            return s;
        };
        d.selectRow(0); // B
        // The first sort is descending and the next ones alternate. The selection belongs to the
        // wreck and not to the row, so B has to be found at whichever row the sort moved it to.
        for (const char* expected : {"CBA", "ABC", "CBA"}) {
            d.sortByColumn(S("nom"));
            QCOMPARE(names(), S(expected));
            QCOMPARE(d.cellText(d.selectedRow(), S("nom")), S("B"));
        }
        // Another column, then back: "nom" takes the direction it last had.
        d.sortByColumn(S("propulsion"));
        d.sortByColumn(S("nom"));
        QCOMPARE(names(), S("CBA"));
        // Sorting changes the order of the list but does not count as a change to the document.
        QVERIFY(!d.isDocumentEdited());
    }

    void windowsShowTheLastWreck()
    {
        tav::Ready<RepEpaves> d;
        d.setRecords({wreck({{"nom", "A"}}), wreck({{"nom", "B"}}), wreck({{"nom", "C"}})});
        d.windowsDidLoad();
        // The last of three wrecks is row 2, so there is a previous one to go to and no next one.
        QCOMPARE(d.selectedRow(), 2);
        QCOMPARE(d.currentIndex(), 2);
        QVERIFY(d.previousEnabled());
        QVERIFY(!d.nextEnabled());

        // With no wreck the load must not select a row: the selection stays at -1 and both
        // directions are off.
        tav::Ready<RepEpaves> empty;
        empty.windowsDidLoad();
        QCOMPARE(empty.selectedRow(), -1);
        QVERIFY(!empty.previousEnabled() && !empty.nextEnabled());
    }

    void typeNameChecked()
    {
        tav::Ready<RepEpaves> d;
        d.setRecords(fixture());
        QString error;
        const QByteArray data = d.dataOfType(S("Epaves"), &error);
        tav::Ready<RepEpaves> again;
        // The same bytes are refused under one type name and accepted under the other, so it is
        // the name that decides. The refused read leaves the list empty, and the document can
        // still read the data afterwards.
        QVERIFY(!again.readFromData(data, S("Structures"), &error));
        QCOMPARE(again.count(), 0);
        QVERIFY2(again.readFromData(data, S("Epaves"), &error), qPrintable(error));
        QCOMPARE(again.count(), 2);
        QVERIFY(again.recordAt(0)->sameFieldsAs(*d.recordAt(0)));
    }
};

// The guiless main creates a QCoreApplication, so nothing reached from these tests may create a
// widget. The document, its form and the card have to work without one.
QTEST_GUILESS_MAIN(TestRepEpaves)
#include "tst_repepaves.moc"
