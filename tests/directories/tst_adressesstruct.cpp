// The dive-structure address book: its form, its synthesis card (text and colours) and its
// file (saved and reopened, after a sort; damaged or foreign files refused, the open book unchanged).
#include "directories/AdressesStruct.h"
#include "directories/Structures.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Clock.h"

#include <QtTest>

// A record of another class, to build a foreign file.
#define BOUEE_FIELDS(X) X(String, nom, setNom, 0)
// The field list is a macro expanded once in the class and once in the definitions below, so both
// stay in step when a field is added.
class Bouee : public tav::Record {
    TAV_RECORD(Bouee)
    TAV_FIELDS(BOUEE_FIELDS)
};
TAV_DEFINE_RECORD(Bouee, 1, tav::VersionCheck::RefuseNewer)
TAV_DEFINE_FIELDS(Bouee, BOUEE_FIELDS)

namespace {
// Four fields left at "-", in the pattern "first - second / third - fourth".
const QString kHours = QStringLiteral(" : - - - / - - -");

// A card built through the form, as the user would.
std::shared_ptr<tav::Record> typedCard(AdressesStruct& d, const QHash<QString, QVariant>& values)
{
    // Blanking first clears what an earlier card left in the form, so cards typed one after
    // another do not inherit values. Callers then pass the cards to setRecords, which decides what
    // the book holds and in which order.
    d.blankFields();
    for (auto it = values.begin(); it != values.end(); ++it)
        d.form()->userSetValue(it.key(), it.value());
    return d.addStructureToList();
}

// Prices 1 and 4 are filled and 2 and 3 left blank, to show that the synthesis card skips the gap.
// QHash gives no fixed order, so the outlets must accept their values in whatever order they come.
QHash<QString, QVariant> sampleValues()
{
    return {{"nomField", "Club"}, {"affiliationField", "FFESSM"}, {"gerantField", "Jo"},
            {"adresseField", "1 rue"}, {"codePostalField", "06000"}, {"villeField", "Nice"},
            {"paysField", "France"}, {"telephoneField", "01"}, {"portableField", "06"},
            {"faxField", "02"}, {"emailField", "a@b.c"}, {"urlField", "http://x"},
            {"miseAJourField", QDateTime(QDate(2024, 5, 3), QTime(12, 0))},
            {"plongee_1Field", "Explo"}, {"prix_1Field", "30.5"},
            {"plongee_4Field", "Nuit"}, {"prix_4Field", "40"},
            {"nbPlongeesField", "12"}, {"remarquesField", "ok"}};
}
} // namespace

class TestAdressesStruct : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // New defaults and a fixed clock before each test and each data row. The clock is given in
        // UTC because the synthesis card prints its edition date with the +0000 offset.
        tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
        tav::setNowForTesting(QDateTime(QDate(2026, 12, 21), QTime(8, 0), Qt::UTC));
    }
    void cleanup() { tav::setNowForTesting(QDateTime()); }

    void blankForm()
    {
        tav::Ready<AdressesStruct> d;
        d.blankFields();
        QCOMPARE(d.form()->integer("typePopUp"), 1); // commercial
        // The popup is read both as a number and as a selected tag, since the kind is stored by
        // tag and not by the position in the menu.
        QCOMPARE(d.form()->selectedTag("typePopUp"), 1);
        QCOMPARE(d.form()->text("horaireLundi_1Field"), QString("-"));
        QCOMPARE(d.form()->text("nbPlongeesField"), QString("0"));
        // A blank price stays empty in the form, whereas the number of dives shows "0". On the
        // card the blank price becomes 0.0, as a row of formToCard checks.
        QCOMPARE(d.form()->text("baptemeField"), QString());
        QCOMPARE(d.form()->date("miseAJourField"), tav::now());
        QCOMPARE(d.form()->integer("cotationSlider"), 0);
    }

    void formToCard_data()
    {
        QTest::addColumn<QString>("outlet");
        QTest::addColumn<QVariant>("typed");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        // The postal code is an integer in this book: "06000" becomes 6000 and a text starting
        // with a letter becomes 0. The firm address book, by contrast, keeps it as text.
        QTest::newRow("postal code loses its zero") << "codePostalField" << QVariant("06000") << "codePostal" << QVariant(6000);
        QTest::newRow("postal code not a number") << "codePostalField" << QVariant("F-06000") << "codePostal" << QVariant(0);
        // The expected value is a float literal because prices are held in single precision;
        // 12.3456789 as a double is a slightly different number.
        QTest::newRow("price as float") << "prix_2Field" << QVariant("12.3456789") << "prix_2" << QVariant(12.3456789f);
        QTest::newRow("blank price") << "baptemeField" << QVariant("") << "bapteme" << QVariant(0.0f);
        QTest::newRow("kind by tag") << "typePopUp" << QVariant(2) << "type" << QVariant(2);
        QTest::newRow("rating") << "cotationSlider" << QVariant(4) << "cotation" << QVariant(4);
        // The slider limits the rating to 5, so 9 never reaches the card through the form.
        QTest::newRow("rating clamped") << "cotationSlider" << QVariant(9) << "cotation" << QVariant(5);
    }
    void formToCard()
    {
        QFETCH(QString, outlet);
        QFETCH(QVariant, typed);
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        tav::Ready<AdressesStruct> d;
        // Only the outlet under test is typed; the others keep the values set by blankFields.
        const auto c = typedCard(d, {{outlet, typed}});
        QCOMPARE(c->valueForKey(key), stored);
    }

    void cardToFormAndBack()
    {
        tav::Ready<AdressesStruct> d;
        const auto c = typedCard(d, sampleValues());
        d.setRecords({c});
        d.selectRow(0);
        // The zero was lost when the card was made, so the form now shows 6000. Reading it back
        // gives 6000 again: after the first pass the value no longer changes.
        QCOMPARE(d.form()->text("codePostalField"), QString("6000"));
        // The form shows the price as short as possible, "30.5", while the synthesis card prints
        // the same value with two decimals, "30.50 €".
        QCOMPARE(d.form()->text("prix_1Field"), QString("30.5"));
        QCOMPARE(d.form()->text("remarquesField"), QString("ok"));
        const auto again = d.addStructureToList();
        for (const char* key : {"nom", "codePostal", "prix_1", "miseAJour", "horaireJeudi_3", "remarques", "type"})
            QCOMPARE(again->valueForKey(key), c->valueForKey(key));
    }

    void synthesisCard()
    {
        tav::Ready<AdressesStruct> d;
        auto c = typedCard(d, sampleValues());
        c->setValueForKey("type", 3); // no word for an unknown kind
        d.setRecords({c});
        d.inventaireWindow();
        const StyledText& card = d.synthesisCard();

        // Sunday is written like the other days here: a blank form of this book puts "-" in it,
        // not "Closed".
        QString hours;
        for (const char* day : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"})
            hours += QStringLiteral("\r%1").arg(day) + kHours;
        // The unknown kind leaves an empty "Type" line rather than dropping the line. The first
        // price is printed at 0.00 although it was left blank, whereas the blank prices 2 and 3
        // are left out. The rating appears as a digit, and the rule comes after the card, not
        // before it.
        const QString expected = QStringLiteral("Dive structures\r")
            + "\rName : Club" + "\rType : " + "\rAffiliation : FFESSM" + "\rManager : Jo"
            + "\rAddress : 1 rue 6000 Nice France" + "\rPhone : 01" + "\rMobile : 06" + "\rFax : 02"
            + "\rE-mail : a@b.c" + "\rWeb : http://x" + "\rRating : 0" + "\rUpdated : 03/05/2024"
            + "\r\rPrices :\r" + QString::fromUtf8("Bapteme : 0.00 €\rExplo : 30.50 €\rNuit : 40.00 €\r")
            + "\rOpening hours :" + hours + "\r\rDives : 12" + "\rRemarks : ok"
            + "\r------------------------------\r"
            + "\rFile dir : " + "\r\rEdition date : 2026-12-21 08:00:00 +0000";
        QCOMPARE(card.plainText(), expected);

        // Two green runs joined: the heading with its line end, then the closing lines, which
        // begin with a line end of their own.
        QCOMPARE(card.textInColor(StyledText::green()),
                 QString("Dive structures\r\rFile dir : \r\rEdition date : 2026-12-21 08:00:00 +0000"));
        QVERIFY(card.textInColor(StyledText::red()).isEmpty());
        for (const auto& run : card.runs())
            QVERIFY(!run.underline);
        const QString blue = card.textInColor(StyledText::blue());
        // The values follow each other without labels. Nothing stands between "Club" and "FFESSM"
        // because the kind has no word.
        QVERIFY(blue.startsWith("ClubFFESSMJo1 rue6000NiceFrance"));
        // The price lines are blue as a whole, names and amounts alike, unlike the other lines,
        // whose labels are black.
        QVERIFY(blue.contains(QString::fromUtf8("Bapteme : 0.00 €\rExplo : 30.50 €\rNuit : 40.00 €\r")));
        QVERIFY(blue.endsWith("12ok"));
        const QString black = card.textInColor(StyledText::black());
        QVERIFY(black.startsWith("\rName : \rType : \rAffiliation : "));
        QVERIFY(black.contains("\rMonday :  -  /  - \rTuesday : "));
        // The blanks of the address line and the separator carry no colour.
        QCOMPARE(card.textInColor(QColor()), QString("   \r------------------------------\r"));
    }

    void cardTypeWords_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("word");
        QTest::newRow("club") << 0 << "Associative";
        QTest::newRow("commercial") << 1 << "Commerciale";
        QTest::newRow("n/a") << 2 << "N/A";
        QTest::newRow("other") << 7 << "";
    }
    void cardTypeWords()
    {
        QFETCH(int, type);
        QFETCH(QString, word);
        tav::Ready<AdressesStruct> d;
        auto c = typedCard(d, {{"nomField", "X"}});
        c->setValueForKey("type", type);
        d.setRecords({c});
        d.fillSynthesisWindow();
        // The word is checked together with the labels on both sides; otherwise the row with an
        // empty word would pass whatever was printed.
        QVERIFY(d.synthesisCard().plainText().contains("\rType : " + word + "\rAffiliation : "));
    }

    void twoCardsInListOrder()
    {
        tav::Ready<AdressesStruct> d;
        auto a = typedCard(d, {{"nomField", "A"}});
        auto b = typedCard(d, {{"nomField", "B"}});
        // The cards go in as B, A, against both the alphabet and the order in which they were
        // typed, so the text can only follow the list.
        d.setRecords({b, a});
        d.fillSynthesisWindow();
        const QString text = d.synthesisCard().plainText();
        QCOMPARE(text.count("------------------------------"), 2);
        QVERIFY(text.indexOf("Name : B") < text.indexOf("Name : A"));
        // With no named dive, the price section is reduced to its first line, directly followed by
        // the opening hours.
        QVERIFY(text.contains(QString::fromUtf8("\r\rPrices :\rBapteme : 0.00 €\r\rOpening hours :")));
    }

    void saveAndReopenAfterSort()
    {
        tav::Ready<AdressesStruct> d;
        auto b = typedCard(d, {{"nomField", "B"}, {"emailField", "b@x.fr"}, {"urlField", "www.b.fr"}});
        auto a = typedCard(d, {{"nomField", "A"}, {"prix_3Field", "19.99"}});
        auto c = typedCard(d, {{"nomField", "C"}, {"codePostalField", "F-06000"}});
        // Starts as B, A, C, so that the order found after reopening can only come from the sort.
        d.setRecords({b, a, c});
        // The first sort on a column is descending and a second one on the same column reverses
        // it.
        d.sortByColumn("nom");
        d.sortByColumn("nom"); // ascending
        // Sorting does not mark the document as edited, even though the new order is what gets
        // saved.
        QVERIFY(!d.isDocumentEdited());
        QString error;
        const QByteArray data = d.dataOfType("Structures", &error);
        QVERIFY(!data.isEmpty());

        tav::Ready<AdressesStruct> again;
        QVERIFY2(again.readFromData(data, "Structures", &error), qPrintable(error));
        QCOMPARE(again.count(), 3);
        QStringList order;
        for (int i = 0; i < 3; ++i)
            order << again.recordAt(i)->valueForKey("nom").toString();
        QCOMPARE(order, (QStringList{"A", "B", "C"}));
        QVERIFY(!again.isDocumentEdited());
        // After the sort the rows are A, B, C, so the indexes below no longer match the order
        // given to setRecords: 0 has the price, 1 the addresses and 2 the postal code that became
        // 0.
        QCOMPARE(again.recordAt(1)->valueForKey("email").toString(), QString("b@x.fr"));
        QCOMPARE(again.recordAt(1)->valueForKey("url").toString(), QString("www.b.fr"));
        QCOMPARE(again.recordAt(0)->valueForKey("prix_3"), QVariant(19.99f));
        QCOMPARE(again.recordAt(2)->valueForKey("codePostal").toInt(), 0);
        QCOMPARE(again.recordAt(0)->valueForKey("miseAJour"), a->valueForKey("miseAJour"));
        QCOMPARE(again.recordAt(0)->valueForKey("horaireSamedi_2").toString(), QString("-"));
        // The url is archived before the email.
        QVERIFY(data.indexOf("www.b.fr") < data.indexOf("b@x.fr"));
    }

    void emptyBookRoundTrip()
    {
        tav::Ready<AdressesStruct> d;
        QString error;
        tav::Ready<AdressesStruct> again;
        // A book without cards still writes a proper archive that can be read back. That is not
        // the same as a file of zero bytes, which is refused in the "empty" row further down.
        QVERIFY(again.readFromData(d.dataOfType("Structures", &error), "Structures", &error));
        QCOMPARE(again.count(), 0);
    }

    void anyTypeNameAccepted()
    {
        tav::Ready<AdressesStruct> d;
        d.setRecords({typedCard(d, {{"nomField", "X"}})});
        QString error;
        tav::Ready<AdressesStruct> again;
        QVERIFY(again.readFromData(d.dataOfType("Structures", &error), "Epaves", &error));
        QCOMPARE(again.count(), 1);
    }

    void anyClassVersionReadsAlike_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("0") << 0;
        QTest::newRow("3") << 3;
        QTest::newRow("25") << 25;
    }
    void anyClassVersionReadsAlike()
    {
        QFETCH(int, version);
        tav::Ready<AdressesStruct> d;
        d.setRecords({typedCard(d, sampleValues())});
        QString error;
        QByteArray data = d.dataOfType("Structures", &error);
        // The class version follows the class name in the stream.
        const QByteArray name("Structures");
        // Finds the first place where the class name occurs; the byte just after it holds the
        // version.
        const int at = data.indexOf(name);
        QVERIFY(at > 0);
        // Checks that the byte about to be changed really is the version written by this class, 0.
        // If the layout of the file changes, the test stops here instead of altering something
        // else.
        QCOMPARE(int(data[at + name.size()]), 0);
        // Replaces one byte in place, so the length of the file does not change and a version in
        // the rows must fit in a single byte.
        data[at + name.size()] = char(version);
        tav::Ready<AdressesStruct> again;
        QVERIFY2(again.readFromData(data, "Structures", &error), qPrintable(error));
        QCOMPARE(again.recordAt(0)->valueForKey("remarques").toString(), QString("ok"));
        QCOMPARE(again.recordAt(0)->valueForKey("nbPlongees").toInt(), 12);
    }

    void badFileRefusedBookUnchanged_data()
    {
        QTest::addColumn<QByteArray>("data");
        // Qt Test calls this slot before init runs for the first row, so nothing built here can
        // count on the fixed clock.
        tav::Ready<AdressesStruct> d;
        d.setRecords({typedCard(d, sampleValues()), typedCard(d, {{"nomField", "Two"}})});
        QString error;
        const QByteArray good = d.dataOfType("Structures", &error);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not an archive") << QByteArray("hello, this is not a typed stream");
        QTest::newRow("truncated") << good.left(good.size() / 2);
        QByteArray flipped = good;
        // Two neighbouring bytes a third of the way in are overwritten. The position depends on
        // the size of the file, so changing the sample values moves the damage elsewhere.
        flipped[flipped.size() / 3] = char(0x7f);
        flipped[flipped.size() / 3 + 1] = char(0x85);
        QTest::newRow("damaged") << flipped;
        auto foreign = std::make_shared<Bouee>();
        foreign->setNom("buoy");
        // This archive is well formed, so only the class of its record can be the reason for
        // refusing it.
        QTest::newRow("other record class") << tav::archiveRecords(std::vector<tav::RecordPtr>{foreign});
    }
    void badFileRefusedBookUnchanged()
    {
        QFETCH(QByteArray, data);
        tav::Ready<AdressesStruct> d;
        d.setRecords({typedCard(d, {{"nomField", "Mine"}}), typedCard(d, {{"nomField", "Ours"}})});
        // Sets up what a careless read could destroy: a selection other than the first row and a
        // form entry not yet passed to its card.
        d.selectRow(1);
        d.form()->userSetValue("villeField", "Brest");
        // Declared with plain auto, so this is a copy; a reference would follow the book and the
        // comparison below could not fail.
        const auto before = d.records();
        QString error;
        QVERIFY(!d.readFromData(data, "Structures", &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(d.records() == before);
        QCOMPARE(d.selectedRow(), 1);
        QCOMPARE(d.form()->text("villeField"), QString("Brest"));
        // The typed town marks the form as edited but not the document, because it has not been
        // written to a card. The failed read must leave both flags as they were.
        QVERIFY(d.isFormEdited());
        QVERIFY(!d.isDocumentEdited());
    }
};

// Runs without a GUI application, so forms are driven through their model and no widget may be
// created here.
QTEST_GUILESS_MAIN(TestAdressesStruct)
#include "tst_adressesstruct.moc"
