// The wreck directory: its list cells and colours, the depth rule, the synthesis card (text and
// colours), the toolbars and their enabling, header sorting, the count label and the first row
// shown once the windows have loaded.
#include "directories/Epaves.h"
#include "directories/RepEpaves.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Clock.h"
#include "support/TestText.h"

#include <QtTest>
#include <cmath>
#include <limits>

using tst::S;

namespace {

using Values = QHash<QString, QVariant>;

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
    Values second{{"nom", "Togo"}, {"longueur", -1.f}, {"largeur", -1.f}, {"pointHaut", -1.f}, {"pointBas", -1.f},
                  {"aVisiter", 1}};
    for (const QString& key : {S("type"), S("immatriculation"), S("typeMachine"), S("puissance"), S("natureFond"),
                               S("nomsPrecedents"), S("nationalite"), S("armateur"), S("dateConstruction"),
                               S("lieuConstruction"), S("ports"), S("capitaine"), S("equipage"), S("chargement"),
                               S("provenance"), S("destination"), S("dateNaufrage"), S("causeNaufrage"), S("lieu"),
                               S("site"), S("pays"), S("gps"), S("relevement1"), S("relevement2"), S("relevement3"),
                               S("notes")})
        second.insert(key, QString(""));
    return {wreck(first), wreck(second)};
}

} // namespace

class TestRepEpaves : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
        tav::setNowForTesting(QDateTime(QDate(2026, 12, 21), QTime(8, 0), Qt::UTC));
    }
    void cleanup() { tav::setNowForTesting(QDateTime()); }

    void cells_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("propulsion 0") << "propulsion" << QVariant(0) << "N/A";
        QTest::newRow("propulsion 12") << "propulsion" << QVariant(12) << "N/A";
        QTest::newRow("propulsion -3") << "propulsion" << QVariant(-3) << "N/A";
        QTest::newRow("propulsion 1") << "propulsion" << QVariant(1) << "Petrol";
        QTest::newRow("propulsion 9") << "propulsion" << QVariant(9) << "Diesel-electric";
        QTest::newRow("length 45.5") << "longueur" << QVariant(45.5f) << "45.5 m";
        QTest::newRow("length 120") << "longueur" << QVariant(120.f) << "120.0 m";
        QTest::newRow("length 0.5") << "longueur" << QVariant(0.5f) << "-";
        QTest::newRow("length -1") << "longueur" << QVariant(-1.f) << "-";
        QTest::newRow("length 1e10 saturates") << "longueur" << QVariant(1e10f) << "10000000000.0 m";
        QTest::newRow("length -1e10") << "longueur" << QVariant(-1e10f) << "-";
        QTest::newRow("length nan") << "longueur" << QVariant(nan) << "-";
        QTest::newRow("top 12.5") << "pointHaut" << QVariant(12.5f) << "12.5 m";
        QTest::newRow("top 0") << "pointHaut" << QVariant(0.f) << "0 m";
        QTest::newRow("top -1") << "pointHaut" << QVariant(-1.f) << "-";
        QTest::newRow("top -1.5") << "pointHaut" << QVariant(-1.5f) << "-";
        QTest::newRow("top -3") << "pointHaut" << QVariant(-3.f) << "-3";
        QTest::newRow("top 1e10") << "pointHaut" << QVariant(1e10f) << "10000000000 m";
        QTest::newRow("bottom 30") << "pointBas" << QVariant(30.f) << "30 m";
        QTest::newRow("bottom 0") << "pointBas" << QVariant(0.f) << "0";
        QTest::newRow("bottom 0.5") << "pointBas" << QVariant(0.5f) << "0.5";
        QTest::newRow("bottom -1") << "pointBas" << QVariant(-1.f) << "-";
        QTest::newRow("bottom -1e10") << "pointBas" << QVariant(-1e10f) << "-10000000000";
        QTest::newRow("interest 0") << "interet" << QVariant(0) << "-";
        QTest::newRow("interest 3") << "interet" << QVariant(3) << "***";
        QTest::newRow("interest 7") << "interet" << QVariant(7) << "";
        QTest::newRow("difficulty 5") << "technicite" << QVariant(5) << "*****";
        QTest::newRow("difficulty -1") << "technicite" << QVariant(-1) << "";
        QTest::newRow("name") << "nom" << QVariant("Donator") << "Donator";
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
        QTest::newRow("interest 0: black") << "interet" << Values{{"interet", 0}, {"technicite", 4}} << StyledText::black();
        QTest::newRow("difficulty 0") << "technicite" << Values{{"technicite", 0}} << StyledText::black();
        QTest::newRow("difficulty 1") << "technicite" << Values{{"technicite", 1}} << StyledText::green();
        QTest::newRow("difficulty 2") << "technicite" << Values{{"technicite", 2}} << StyledText::blue();
        QTest::newRow("difficulty 3") << "technicite" << Values{{"technicite", 3}} << StyledText::red();
        QTest::newRow("difficulty 4") << "technicite" << Values{{"technicite", 4}} << StyledText::purple();
        QTest::newRow("difficulty 5") << "technicite" << Values{{"technicite", 5}} << StyledText::black();
        QTest::newRow("difficulty 9") << "technicite" << Values{{"technicite", 9}} << StyledText::black();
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
        QTest::newRow("small negative") << "-0.2" << -1.f << "-";
        QTest::newRow("zero") << "0" << 0.f << "0";
        QTest::newRow("a number") << "12.5" << 12.5f << "12.5";
        QTest::newRow("leading blanks") << "  40" << 40.f << "40";
        QTest::newRow("not a number") << "abc" << 0.f << "0";
        QTest::newRow("empty") << "" << 0.f << "0";
        QTest::newRow("dash with a blank") << "- " << 0.f << "0";
    }
    void depthRule()
    {
        QFETCH(QString, typed);
        QFETCH(float, stored);
        QFETCH(QString, shown);
        QCOMPARE(RepEpaves::depthFromText(typed), stored);
        QCOMPARE(RepEpaves::depthText(RepEpaves::depthFromText(typed)), shown);
    }

    void synthesisCard()
    {
        tav::Ready<RepEpaves> d;
        d.setRecords(fixture());
        d.repertoireEpavesWindow();
        const StyledText& card = d.synthesisCard();
        const QString separator = S("\r--------------------\r");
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
        QCOMPARE(card.plainText(), S("Wreck directory") + separator + first + separator + second + separator
                                       + S("\rFile dir : \r\rEdition date : 2026-12-21 08:00:00 +0000"));

        QCOMPARE(card.textInColor(StyledText::green()),
                 S("Wreck directory\rFile dir : \r\rEdition date : 2026-12-21 08:00:00 +0000"));
        QCOMPARE(card.textInColor(StyledText::red()),
                 S("\r\rCharacteristics\r\rHistory\r\rLocation***\r\rLand marks\r\rRemarks\r")
                     + S("\r\rCharacteristics\r\rHistory\r\rLocation\r\rLand marks\r\rRemarks\r"));
        for (const StyledText::Run& run : card.runs())
            QCOMPARE(run.underline, run.color == StyledText::red() && run.text != u"***");
        // The interest in brown whatever its rating; the difficulty by its rating.
        QCOMPARE(card.textInColor(StyledText::brown()), S("*****N/A"));
        QVERIFY(card.textInColor(StyledText::black()).contains(S("\rDifficulty : N/A")));
        QVERIFY(card.textInColor(StyledText::blue()).startsWith(S("DonatorCargoD-1245.5121200IronDiesel-electric")));
        // The datum blue between black brackets.
        QVERIFY(card.textInColor(StyledText::black()).contains(S("\rGPS :  ()\rAccess : ")));
        QVERIFY(card.textInColor(StyledText::blue()).contains(S("43N 6EWGS84Difficult")));
        QCOMPARE(card.textInColor(QColor()), separator.repeated(3));
    }

    void cardWordsForEveryCode_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("shown");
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
        QCOMPARE(list.allowed.mid(0, 6), (QStringList{"saveDocument", "imprimer", list.allowed[2], "newWreck", "deleteWreck", "synthese"}));
        QCOMPARE(edit.allowed.mid(0, 5), (QStringList{"addWreck", "insertWreck", "updateWreck", "blankFields", "synthese"}));
        struct Item { const char* id; const char* image; const char* slot; };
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
        QVERIFY(!d.toolbarItem(S("newStructure")));

        // Enabled with no wreck / with one.
        const QStringList withCards = {"imprimer", "insertWreck", "updateWreck", "deleteWreck", "synthese"};
        const QStringList always = {"saveDocument", "newWreck", "addWreck", "blankFields"};
        for (const QString& id : withCards)
            QVERIFY2(!d.validateToolbarItem(id), qPrintable(id));
        for (const QString& id : always)
            QVERIFY2(d.validateToolbarItem(id), qPrintable(id));
        d.setRecords({wreck({{"nom", "X"}})});
        for (const QString& id : withCards + always)
            QVERIFY2(d.validateToolbarItem(id), qPrintable(id));
    }

    void countLabel()
    {
        tav::Ready<RepEpaves> d;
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
        const auto names = [&d] {
            QString s;
            for (int i = 0; i < d.count(); ++i)
                s += d.cellText(i, S("nom"));
            return s;
        };
        d.selectRow(0); // B
        for (const char* expected : {"CBA", "ABC", "CBA"}) {
            d.sortByColumn(S("nom"));
            QCOMPARE(names(), S(expected));
            QCOMPARE(d.cellText(d.selectedRow(), S("nom")), S("B"));
        }
        // Another column, then back: "nom" takes the direction it last had.
        d.sortByColumn(S("propulsion"));
        d.sortByColumn(S("nom"));
        QCOMPARE(names(), S("CBA"));
        QVERIFY(!d.isDocumentEdited());
    }

    void windowsShowTheLastWreck()
    {
        tav::Ready<RepEpaves> d;
        d.setRecords({wreck({{"nom", "A"}}), wreck({{"nom", "B"}}), wreck({{"nom", "C"}})});
        d.windowsDidLoad();
        QCOMPARE(d.selectedRow(), 2);
        QCOMPARE(d.currentIndex(), 2);
        QVERIFY(d.previousEnabled());
        QVERIFY(!d.nextEnabled());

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
        QVERIFY(!again.readFromData(data, S("Structures"), &error));
        QCOMPARE(again.count(), 0);
        QVERIFY2(again.readFromData(data, S("Epaves"), &error), qPrintable(error));
        QCOMPARE(again.count(), 2);
        QVERIFY(again.recordAt(0)->sameFieldsAs(*d.recordAt(0)));
    }
};

QTEST_GUILESS_MAIN(TestRepEpaves)
#include "tst_repepaves.moc"
