// The firm address book: its form (blank values, the rating's echo, the activity pick list,
// reloaded for every book made and shared by them), the update-age colours with a fixed clock,
// the rating cells, the synthesis card (text and colours), the toolbars and their enabling,
// the count label, the type names it accepts and files of every class version.
#include "ComboBoxes/PickLists.h"
#include "directories/AdressesEts.h"
#include "directories/Entreprises.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Clock.h"
#include "support/AlertRecorder.h"
#include "support/OlderFiles.h"
#include "support/TestClock.h"
#include "support/TestText.h"

#include <QtTest>

using tst::S;

namespace {

// Taken once and used both to fix the clock in init and to work out the dates in the age tests.
// The edition date expected on the synthesis card, 2026-12-21 08:00:00 +0000, depends on it, so
// moving this instant means changing that text too.
const QDateTime kNow = tst::testNow();
// The colour expected between one and two years. It is built with fromRgbF because QCOMPARE on
// QColor compares the stored components exactly, so a nearby orange would fail.
const QColor kOrange = QColor::fromRgbF(1, 0.5, 0);

using Values = QHash<QString, QVariant>;

// Builds a card by key, leaving the fields not named at their defaults. A key the card refuses
// gives only a warning in the test log and the card is still returned, so after a misspelt key
// look there first. QHash has no fixed order, so no value may depend on another being set earlier.
std::shared_ptr<Entreprises> firm(const Values& values)
{
    auto f = std::make_shared<Entreprises>();
    for (auto it = values.begin(); it != values.end(); ++it)
        if (!f->setValueForKey(it.key(), it.value()))
            qWarning() << "no field" << it.key();
    return f;
}

// A card as a blank form gives it, with a name: "-" hours, Sunday closed.
std::shared_ptr<Entreprises> blankFirm(const QString& name)
{
    // Noon keeps the day the same when the local time is converted to or from UTC with an offset
    // under twelve hours. The synthesis tests expect this date as 05/03/2024, day first.
    auto f = firm({{"entreprise", name}, {"miseAJour", QDateTime(QDate(2024, 3, 5), QTime(12, 0))}});
    // Walks the field table rather than a list of names, so a string field added to the class is
    // blanked here as well. The opening hours are tested first because they must hold "-" or
    // "Closed" instead of an empty text. Fields that are neither hours nor strings, such as the
    // rating, keep their default.
    for (const tav::Field& field : f->fieldTable().fields()) {
        const QString key = QLatin1String(field.name);
        if (key.startsWith(u"horaire"))
            f->setValueForKey(key, key.startsWith(u"horaireDimanche") ? S("Closed") : S("-"));
        else if (field.kind == tav::FieldKind::String && key != u"entreprise")
            f->setValueForKey(key, QString(""));
    }
    return f;
}

} // namespace

// Qt Test runs each private slot as a test, except init, cleanup and the slots ending in _data,
// which supply the rows for the slot whose name they extend.
class TestAdressesEts : public QObject {
    Q_OBJECT
private slots:
    // Called before each test and again before each data row, so a pick list stored or a clock
    // moved by one test is not what the next one starts from.
    void init() { tst::freshDefaultsAndClock(kNow); }
    void cleanup() { tav::setNowForTesting(QDateTime()); }

    void blankForm()
    {
        // Some values are typed first, so that the checks after blankFields show a real reset and
        // not merely the state of a form never touched.
        tav::Ready<AdressesEts> d;
        FormModel& f = *d.form();
        f.userSetValue(S("cotationSlider"), 4);
        f.userSetValue(S("horaireLundi_1Field"), S("9h"));
        d.updateUI();
        QCOMPARE(f.text(S("cotationSliderInfoField")), S("4"));
        d.blankFields();
        // Seven days of four fields each: 28 outlets, from horaireLundi_1Field to
        // horaireDimanche_4Field. Only the Sunday ones are expected to read "Closed".
        for (const char* day : {"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche"})
            for (int i = 1; i <= 4; ++i)
                QCOMPARE(f.text(S("horaire%1_%2Field").arg(S(day)).arg(i)), S(day) == u"Dimanche" ? S("Closed") : S("-"));
        for (const char* empty : {"nomField", "adresseField", "codePostalField", "villeField", "paysField",
                                  "telephoneField", "faxField", "emailField", "urlField", "activiteField", "remarquesField"})
            QVERIFY2(f.text(S(empty)).isEmpty(), empty);
        QCOMPARE(f.intValue(S("cotationSlider")), 0);
        // An exact comparison with the current time works only because the clock is fixed; with a
        // running clock the two readings could differ.
        QCOMPARE(f.date(S("miseAJourField")), tav::now());
        // Erase leaves the echo until the next refresh; New refreshes.
        QCOMPARE(f.text(S("cotationSliderInfoField")), S("4"));
        d.newFirm();
        // A rating of 0 is echoed as "?", not as "0", while 1 to 5 are meant to show as digits,
        // like the 4 above.
        QCOMPARE(f.text(S("cotationSliderInfoField")), S("?"));
        QCOMPARE(d.selectedRow(), -1);
    }

    void formToCard()
    {
        tav::Ready<AdressesEts> d;
        const QHash<QString, QVariant> typed{{"nomField", "Aqualung"}, {"adresseField", "1 quai"},
                                             {"codePostalField", "06000"}, {"villeField", "Nice"},
                                             {"activiteField", "Regulators"}, {"cotationSlider", 5},
                                             {"horaireSamedi_2Field", "12h"}, {"remarquesField", "Ask\nfor Jo"},
                                             {"miseAJourField", QDateTime(QDate(2024, 3, 5), QTime(12, 0))}};
        // Blanking comes before typing: the outlets missing from the list above must hold their
        // blank values when the card is built. That is why horaireDimanche_3 is expected to be
        // "Closed" though nobody typed it.
        d.blankFields();
        for (auto it = typed.begin(); it != typed.end(); ++it)
            d.form()->userSetValue(it.key(), it.value());
        // The method returns a general record pointer. The static cast does no check at run time,
        // so it relies on this book making Entreprises cards.
        const auto f = std::static_pointer_cast<Entreprises>(d.addFirmToList());
        QCOMPARE(f->entreprise(), S("Aqualung"));
        QCOMPARE(f->codePostal(), S("06000")); // as typed
        QCOMPARE(f->cotation(), 5);
        QCOMPARE(f->horaireSamedi_2(), S("12h"));
        QCOMPARE(f->horaireDimanche_3(), S("Closed"));
        QCOMPARE(f->remarques(), S("Ask\nfor Jo"));
        QCOMPARE(f->miseAJour().toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(12, 0)));
        // Puts the finished card back as the book's only one and selects it, which loads the form
        // from the card. The checks below then cover the way back, from card to outlets.
        d.setRecords({f});
        d.selectRow(0);
        QCOMPARE(d.form()->text(S("codePostalField")), S("06000"));
        QCOMPARE(d.form()->text(S("cotationSliderInfoField")), S("5"));
        // A second card is built from the form just loaded and compared field by field with the
        // first, so a field lost or altered in either direction shows up here.
        QVERIFY(d.addFirmToList()->sameFieldsAs(*f));
    }

    void activitiesReloadedForEveryBook()
    {
        // Stored out of order on purpose: the combo box must offer "Club" before "Shop", so the
        // list is sorted when it is loaded.
        tav::UserDefaults::standard().setObject(S("activite"), QStringList{S("Shop"), S("Club")});
        tav::Ready<AdressesEts> first;
        QCOMPARE(first.comboItems(S("activiteField")), (QStringList{"Club", "Shop"}));
        QVERIFY(first.comboItems(S("nomField")).isEmpty());
        tav::UserDefaults::standard().setObject(S("activite"), QStringList{S("Repairs")});
        // Making a second book is what triggers the reload. The first one is not touched between
        // the change of the defaults and the check on its items.
        tav::Ready<AdressesEts> second;
        // One list for both books: the older one sees the reloaded list too.
        QCOMPARE(first.comboItems(S("activiteField")), QStringList{"Repairs"});

        // A word added in one shows in the other.
        second.setRecords({firm({{"entreprise", "A"}})});
        second.selectRow(0);
        // The recorder answers alerts with the button index it is given, 0 for Yes here, and
        // counts them. It must exist before endEditingActivite is called, since that is where the
        // question is asked.
        tst::AlertRecorder yes(0);
        second.form()->userSetValue(S("activiteField"), S("Inflation"));
        // Ending the edit does several things at once, checked in turn below: it asks once, adds
        // the word, sorts the shared list, writes it to the defaults and copies the word to the
        // selected card.
        second.endEditingActivite();
        QCOMPARE(yes.count(), 1);
        QCOMPARE(first.comboItems(S("activiteField")), (QStringList{"Inflation", "Repairs"}));
        QCOMPARE(tav::UserDefaults::standard().stringArrayForKey(S("activite")), (QStringList{"Inflation", "Repairs"}));
        QCOMPARE(second.recordAt(0)->valueForKey(S("activite")).toString(), S("Inflation"));
    }

    void activityRule()
    {
        tav::UserDefaults::standard().setObject(S("activite"), QStringList{S("Shop")});
        tav::Ready<AdressesEts> d;
        d.setRecords({firm({{"entreprise", "A"}})});
        d.selectRow(0);
        // Button 1 is No. The same recorder serves the whole test and its count adds up: 0 through
        // the loop, then 1 after the unknown word.
        tst::AlertRecorder no(1);
        // Known, or only spaces: nothing asked, the card still updated.
        for (const char* text : {"Shop", "   "}) {
            d.form()->userSetValue(S("activiteField"), S(text));
            d.endEditingActivite();
            QCOMPARE(no.count(), 0);
            // Three spaces are stored as they are, not trimmed to an empty text.
            QCOMPARE(d.recordAt(0)->valueForKey(S("activite")).toString(), S(text));
        }
        // New and answered No: not added, yet the list is sorted and stored, the card keeps the word.
        tav::UserDefaults::standard().removeObject(S("activite"));
        d.form()->userSetValue(S("activiteField"), S("Air"));
        d.endEditingActivite();
        QCOMPARE(no.count(), 1);
        // Reads the shared list itself, without going through a book's combo box, to show that the
        // refused word is absent from it.
        QCOMPARE(tableauDesActivites().entries(), QStringList{"Shop"});
        // The stored list was removed just before the edit, so finding "Shop" here means that
        // endEditingActivite wrote it again despite the No.
        QCOMPARE(tav::UserDefaults::standard().stringArrayForKey(S("activite")), QStringList{"Shop"});
        QCOMPARE(d.recordAt(0)->valueForKey(S("activite")).toString(), S("Air"));
        QVERIFY(d.isDocumentEdited());
    }

    void filesOfEveryVersionOpen_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("postalCode");
        QTest::addColumn<QString>("rating");
        // Files of versions 0 and 1 hold the postal code as an integer, so the 75 written by the
        // test comes back. From version 2 it is text and keeps its leading zero. The rating is
        // read only from version 3, where 3 gives "***"; older files show "-".
        QTest::newRow("0") << 0 << "75" << "-";
        QTest::newRow("1") << 1 << "75" << "-";
        QTest::newRow("2") << 2 << "01234" << "-";
        QTest::newRow("3") << 3 << "01234" << "***";
    }
    void filesOfEveryVersionOpen()
    {
        QFETCH(int, version);
        QFETCH(QString, postalCode);
        QFETCH(QString, rating);
        const auto f = blankFirm(S("Old"));
        f->setCodePostal(S("01234"));
        f->setCotation(3);
        // The callback is offered the fields as they are written: true means it has encoded the
        // field itself, false leaves the usual encoding. It steps in only for codePostal in
        // versions 0 and 1, with 75, a number that cannot have come from the card's "01234".
        const QByteArray file = tst::recordsAtVersion({f}, version, [version](tav::Archiver& c, const tav::Record&, const tav::Field& field) {
            if (version > 1 || !field.is("codePostal"))
                return false;
            c.encodeInt(75);
            return true;
        });
        tav::Ready<AdressesEts> d;
        QString error;
        QVERIFY2(d.readFromData(file, S("Entreprises"), &error), qPrintable(error));
        QCOMPARE(d.cellText(0, S("codePostal")), postalCode);
        QCOMPARE(d.cellText(0, S("cotation")), rating);
        // Called after reading, as when a file is opened: no row is selected by the test, yet the
        // form must already show the first card.
        d.windowsDidLoad();
        QCOMPARE(d.form()->text(S("codePostalField")), postalCode);
        // Whatever version was read, saving writes version 3, so opening and saving an old file
        // upgrades it.
        QCOMPARE(tst::storedClassVersion(d.dataOfType(S("Entreprises"), &error), Entreprises::staticClassInfo()), 3);
    }

    void updateAge_data()
    {
        QTest::addColumn<double>("secondsAgo");
        QTest::addColumn<QColor>("colour");
        const double day = 86400;
        // A year counts as 365.25 days, 31557600 seconds, and two years as 63115200. The limits
        // are exclusive and the age is cut to whole seconds: 31557600.9 is still black, 31557601
        // is orange. Hence 365 days is black and 366 orange.
        QTest::newRow("today") << 0.0 << StyledText::black();
        QTest::newRow("365 days") << 365 * day << StyledText::black();
        QTest::newRow("a year less a second") << 31557599.0 << StyledText::black();
        QTest::newRow("a year, to the second") << 31557600.0 << StyledText::black();
        QTest::newRow("a year and a fraction") << 31557600.9 << StyledText::black();
        QTest::newRow("a year and a second") << 31557601.0 << kOrange;
        QTest::newRow("366 days") << 366 * day << kOrange;
        QTest::newRow("two years less a second") << 63115199.0 << kOrange;
        QTest::newRow("two years, to the second") << 63115200.0 << kOrange;
        QTest::newRow("two years and a second") << 63115201.0 << StyledText::red();
        QTest::newRow("800 days") << 800 * day << StyledText::red();
        // 1e300 seconds fits no integer type, and in C++ converting such a double to an integer is
        // undefined. These rows hold the colour rule to a sensible answer at both extremes: red
        // for the past, black for the future.
        QTest::newRow("an absurd age") << 1e300 << StyledText::red();
        QTest::newRow("in the future") << -400 * day << StyledText::black();
        QTest::newRow("far in the future") << -1e300 << StyledText::black();
    }
    void updateAge()
    {
        QFETCH(double, secondsAgo);
        QFETCH(QColor, colour);
        tav::Ready<AdressesEts> d;
        auto f = firm({});
        // Works in seconds as a double instead of using QDateTime, so the fractions and the huge
        // ages in the rows reach the card as given.
        f->setMiseAJour(tav::Date(tav::Date::fromDateTime(kNow).timeIntervalSinceReferenceDate() - secondsAgo));
        d.setRecords({f});
        QCOMPARE(d.cellColor(0, S("miseAJour")), colour);
    }

    void updateAgeFollowsTheClock()
    {
        tav::Ready<AdressesEts> d;
        d.setRecords({firm({{"miseAJour", kNow.addDays(-300)}}), firm({})});
        QCOMPARE(d.cellColor(0, S("miseAJour")), StyledText::black());
        QCOMPARE(d.cellColor(1, S("miseAJour")), StyledText::black()); // no date: age 0
        // The same cards are asked again after the clock moves: 300 + 100 = 400 days gives orange,
        // then 300 + 500 = 800 days gives red. A colour kept from the first call would fail here.
        tav::setNowForTesting(kNow.addDays(100));
        QCOMPARE(d.cellColor(0, S("miseAJour")), kOrange);
        tav::setNowForTesting(kNow.addDays(500));
        QCOMPARE(d.cellColor(0, S("miseAJour")), StyledText::red());
        QCOMPARE(d.cellColor(1, S("miseAJour")), StyledText::black());
    }

    void ratingCells_data()
    {
        QTest::addColumn<int>("rating");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        // Ratings from 1 to 5 show that many stars. Zero is a case of its own, a black dash;
        // values outside the range give an empty text but keep the brown.
        QTest::newRow("0") << 0 << "-" << StyledText::black();
        QTest::newRow("4") << 4 << "****" << StyledText::brown();
        QTest::newRow("5") << 5 << "*****" << StyledText::brown();
        QTest::newRow("9") << 9 << "" << StyledText::brown();
        QTest::newRow("-1") << -1 << "" << StyledText::brown();
    }
    void ratingCells()
    {
        QFETCH(int, rating);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        tav::Ready<AdressesEts> d;
        d.setRecords({firm({{"cotation", rating}, {"entreprise", "Scuba"}})});
        QCOMPARE(d.cellText(0, S("cotation")), text);
        QCOMPARE(d.cellColor(0, S("cotation")), colour);
        QCOMPARE(d.cellText(0, S("entreprise")), S("Scuba"));
        // An invalid QColor means that the column sets no colour of its own, which is different
        // from black.
        QCOMPARE(d.cellColor(0, S("entreprise")), QColor());
        QCOMPARE(d.cellText(0, S("miseAJour")), QString());
    }

    void synthesisCard()
    {
        tav::Ready<AdressesEts> d;
        auto f = blankFirm(S("Scuba Shop"));
        // Each field gets its own name in angle brackets, so a value printed in the wrong place
        // can be recognised in the text. The postal code is then replaced by one with a leading
        // zero, and a rating is set only to prove that the card leaves it out.
        for (const char* key : {"adresse", "codePostal", "ville", "pays", "telephone", "fax", "email", "url",
                                "activite", "remarques"})
            f->setValueForKey(QLatin1String(key), S("<%1>").arg(QLatin1String(key)));
        f->setCodePostal(S("06000"));
        f->setCotation(5);
        d.setRecords({f});
        d.inventaireWindow();
        const StyledText& card = d.synthesisCard();
        // A line of hours reads "first - second / third - fourth". With "-" in all four fields
        // this becomes " : - - - / - - -"; the Sunday line below shows the same pattern with
        // words.
        const QString hours = S(" : - - - / - - -");
        const QString expected = S("Firm address book\r------------------------------\r"
                                   "Name : Scuba Shop\rAddress : <adresse> 06000 <ville> <pays>\rPhone : <telephone>"
                                   "\rFax : <fax>\rE-mail : <email>\rWeb : <url>\rActivity : <activite>"
                                   "\r\rOpening hours :")
            + S("\rMonday") + hours + S("\rTuesday") + hours + S("\rWednesday") + hours + S("\rThursday") + hours
            + S("\rFriday") + hours + S("\rSaturday") + hours
            + S("\rSunday : Closed - Closed / Closed - Closed")
            + S("\r\rRemarks : <remarques>\r\rUpdated : 05/03/2024")
            + S("\rFile dir : \r\rEdition date : 2026-12-21 08:00:00 +0000");
        QCOMPARE(card.plainText(), expected);

        QCOMPARE(card.textInColor(StyledText::green()),
                 S("Firm address book\rFile dir : \r\rEdition date : 2026-12-21 08:00:00 +0000"));
        // The text without a colour is the rule and the three blanks that separate the four parts
        // of the address line.
        QCOMPARE(card.textInColor(QColor()), S("\r------------------------------\r   "));
        const QString blue = card.textInColor(StyledText::blue());
        QVERIFY(blue.startsWith(S("Scuba Shop<adresse>06000<ville><pays><telephone>")));
        // Blue holds the values alone, run together: six days of four dashes make 24, followed by
        // the four "Closed" of Sunday.
        QVERIFY(blue.contains(S("<activite>") + S("-").repeated(24) + S("ClosedClosedClosedClosed<remarques>05/03/2024")));
        // With the blue values taken out, a line of hours keeps only its punctuation, hence the
        // double blanks.
        QVERIFY(card.textInColor(StyledText::black()).contains(S("\rMonday :  -  /  - \rTuesday : ")));
        for (const StyledText::Run& run : card.runs())
            QVERIFY(!run.underline);
        QVERIFY(card.textInColor(StyledText::red()).isEmpty());
        QVERIFY(!card.plainText().contains(S("*****"))); // no rating on the card
    }

    void aRuleBeforeEachCard()
    {
        tav::Ready<AdressesEts> d;
        d.setRecords({blankFirm(S("A")), blankFirm(S("B")), blankFirm(S("C"))});
        d.fillSynthesisWindow();
        const QString text = d.synthesisCard().plainText();
        // Three cards give three rules, each ahead of its card. Nothing closes the last one, so
        // its update date is followed directly by the "File dir" line.
        QCOMPARE(text.count(S("\r------------------------------\r")), 3);
        QVERIFY(text.indexOf(S("Name : A")) < text.indexOf(S("Name : B")));
        QVERIFY(text.contains(S("Updated : 05/03/2024\rFile dir : ")));
        QVERIFY(text.startsWith(S("Firm address book\r------------------------------\rName : A")));
    }

    void toolbars()
    {
        tav::Ready<AdressesEts> d;
        QCOMPARE(d.listToolbarIdentifier(), S("firmTableViewWindowToolbar"));
        QCOMPARE(d.editToolbarIdentifier(), S("firmEditWindowToolbar"));
        const tav::ToolbarDescription list = d.listToolbarDescription();
        const tav::ToolbarDescription edit = d.editToolbarDescription();
        // The default toolbar already holds all the allowed items, in the same order.
        QCOMPARE(list.allowed, list.defaults);
        QCOMPARE(edit.allowed, edit.defaults);
        QCOMPARE(list.allowed.mid(3, 3), (QStringList{"newFirm", "deleteFirm", "synthese"}));
        QCOMPARE(edit.allowed.mid(0, 5), (QStringList{"addFirm", "insertFirm", "updateFirm", "blankFields", "synthese"}));
        // The slot is compared by name, as text, so renaming a method in the book means renaming
        // it here too.
        struct Item { const char* id; const char* image; const char* slot; };
        const Item items[] = {{"imprimer", "imprimante", "printFirmsList"}, {"newFirm", "ajouterEnt", "newFirm"},
                              {"addFirm", "ajouterEnt", "addFirm"}, {"insertFirm", "insererEnt", "insertFirm"},
                              {"updateFirm", "validerEnt", "updateFirm"}, {"deleteFirm", "supprimerEnt", "deleteFirm"},
                              {"synthese", "texte", "inventaireWindow"}, {"blankFields", "raz", "blankFields"}};
        for (const Item& i : items) {
            // The item is checked before it is used: QVERIFY2 leaves the test on failure, so the
            // two lines after it never dereference an empty result.
            const auto item = d.toolbarItem(S(i.id));
            QVERIFY2(item, i.id);
            QCOMPARE(item->image, S(i.image));
            QCOMPARE(item->slot, QByteArray(i.slot));
        }
        // These need at least one card in the book and are refused while it is empty; the other
        // group is available from the start.
        const QStringList withCards = {"imprimer", "deleteFirm", "insertFirm", "updateFirm", "synthese"};
        const QStringList always = {"saveDocument", "newFirm", "addFirm", "blankFields"};
        for (const QString& id : withCards)
            QVERIFY2(!d.validateToolbarItem(id), qPrintable(id));
        for (const QString& id : always)
            QVERIFY2(d.validateToolbarItem(id), qPrintable(id));
        // One card, even with no field set, is enough to enable the first group, and the test
        // selects no row itself.
        d.setRecords({firm({})});
        for (const QString& id : withCards + always)
            QVERIFY2(d.validateToolbarItem(id), qPrintable(id));
    }

    void countLabel()
    {
        tav::Ready<AdressesEts> d;
        // Zero takes the plural and one is spelt out; from there on the number is printed.
        QCOMPARE(d.countLabelText(), S("0 cards"));
        d.setRecords({firm({})});
        QCOMPARE(d.countLabelText(), S("One card"));
        d.setRecords({firm({}), firm({}), firm({})});
        QCOMPARE(d.countLabelText(), S("3 cards"));
    }

    void anyTypeNameAccepted()
    {
        tav::Ready<AdressesEts> d;
        d.setRecords({blankFirm(S("A"))});
        QString error;
        const QByteArray data = d.dataOfType(S("Entreprises"), &error);
        // The type name passed on reading does not decide whether the data is accepted: the name
        // of another kind of book and a text that names none both read the same card.
        for (const QString& name : {S("Entreprises"), S("Epaves"), S("error !")}) {
            tav::Ready<AdressesEts> again;
            QVERIFY2(again.readFromData(data, name, &error), qPrintable(error));
            QCOMPARE(again.count(), 1);
            QVERIFY(again.recordAt(0)->sameFieldsAs(*d.recordAt(0)));
        }
    }
};

// Starts a QCoreApplication, not a GUI one, so these tests must work through the form model and
// cannot create a widget.
QTEST_GUILESS_MAIN(TestAdressesEts)
#include "tst_adressesets.moc"
