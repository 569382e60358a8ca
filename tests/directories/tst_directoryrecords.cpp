// The wreck and firm records: what files of each class version read as (files written at that
// version, field by field), what a save writes, and files that do not hold the items their
// version announces (refused, naming the missing field).
#include "directories/Entreprises.h"
#include "directories/Epaves.h"
#include "support/OlderFiles.h"
#include "support/TestFiles.h"
#include "support/TestText.h"

#include <QtTest>

using tst::S;

namespace {

// The eleven text fields that version 5 adds to a wreck. With miseAJour, a date checked on its
// own, they make the twelve items between version 4 and version 5: 35 + 12 = 47.
const QStringList kWreckHistory = {S("typeMachine"), S("puissance"), S("natureFond"), S("nomsPrecedents"),
                                   S("armateur"), S("ports"), S("capitaine"), S("equipage"),
                                   S("chargement"), S("provenance"), S("destination")};

// The archive orders, field by field.
const QStringList kWreckArchiveOrder = QStringLiteral(
    "nom type immatriculation nationalite longueur largeur materiau jauge propulsion dateConstruction "
    "lieuConstruction dateNaufrage causeNaufrage pointHaut pointBas orientationSwitch orientation inclinaison "
    "dateVisite aVisiter lieu site pays gps gpsSystem acces accesBord localisation interet technicite "
    "relevement1 relevement2 relevement3 photo notes typeMachine puissance natureFond nomsPrecedents armateur "
    "ports capitaine equipage chargement provenance destination miseAJour").split(QLatin1Char(' '));
// Eleven general fields, seven days of four opening-hour texts, then remarques and cotation: 11 +
// 28 + 2 = 41 names. The order matters because inOrder writes the items exactly as listed here.
const QStringList kFirmArchiveOrder = QStringLiteral(
    "entreprise adresse codePostal ville pays telephone fax email url activite miseAJour "
    "horaireLundi_1 horaireLundi_2 horaireLundi_3 horaireLundi_4 horaireMardi_1 horaireMardi_2 horaireMardi_3 "
    "horaireMardi_4 horaireMercredi_1 horaireMercredi_2 horaireMercredi_3 horaireMercredi_4 horaireJeudi_1 "
    "horaireJeudi_2 horaireJeudi_3 horaireJeudi_4 horaireVendredi_1 horaireVendredi_2 horaireVendredi_3 "
    "horaireVendredi_4 horaireSamedi_1 horaireSamedi_2 horaireSamedi_3 horaireSamedi_4 horaireDimanche_1 "
    "horaireDimanche_2 horaireDimanche_3 horaireDimanche_4 remarques cotation").split(QLatin1Char(' '));

// The file of one record holding the named fields in that order.
QByteArray inOrder(const tav::Record& r, int version, const QStringList& names)
{
    return tst::olderFile(r.className(), version, {[&r, names](tav::Archiver& c) {
                              for (const QString& name : names)
                                  r.encodeField(c, *r.fieldTable().find(name));
                          }});
}

// A wreck with a distinct value in each of its 47 fields.
std::shared_ptr<Epaves> sampleWreck()
{
    // The loop picks a value by the kind of each field. The setters after it replace some of these
    // values and supply the photo, which no case covers.
    auto w = std::make_shared<Epaves>();
    for (const tav::Field& f : w->fieldTable().fields()) {
        const QString name = QLatin1String(f.name);
        switch (f.kind) {
        case tav::FieldKind::String: w->setValueForKey(name, S("%1 text").arg(name)); break;
        // The remainder plus one lies between 1 and 5, never 0, so a number that a file lacks and
        // that reads as 0 can't be taken for the written one.
        case tav::FieldKind::Int: w->setValueForKey(name, int(qHash(name) % 5) + 1); break;
        // The length of the name sets the value: pointBas has eight letters and gets 18.5, which a
        // float holds exactly, so it compares equal after a round trip.
        case tav::FieldKind::Float: w->setValueForKey(name, 10.5f + float(name.size())); break;
        case tav::FieldKind::Date: w->setValueForKey(name, 700000000.0 + name.size()); break;
        default: break;
        }
    }
    w->setLongueur(45.f); // whole metres: older files hold integers
    w->setLargeur(12.f);
    w->setRelevement1(S("Lighthouse 042"));
    w->setRelevement2(S("Church 117"));
    w->setRelevement3(S("Cape 250"));
    w->setPhoto(tav::ImageData(tst::pictureBytes("JPEG")));
    return w;
}

// A firm with a distinct value in each of its 41 fields.
std::shared_ptr<Entreprises> sampleFirm()
{
    auto f = std::make_shared<Entreprises>();
    for (const tav::Field& field : f->fieldTable().fields())
        if (field.kind == tav::FieldKind::String)
            f->setValueForKey(QLatin1String(field.name), S("%1 text").arg(QLatin1String(field.name)));
    // The leading zero is what tells text from a number here: stored as an integer, 01234 would
    // come back as 1234.
    f->setCodePostal(S("01234"));
    f->setMiseAJour(tav::Date(760000000.0));
    // Not 0, because files before version 3 hold no rating and read as 0; a 4 shows that the item
    // was really stored.
    f->setCotation(4);
    return f;
}

// Reads the records of class R and gives an empty vector on failure, even if some were read before
// the error, so callers can check the expected size and print the error text in one step.
template <class R>
std::vector<std::shared_ptr<R>> readAll(const QByteArray& data, QString* error)
{
    std::vector<std::shared_ptr<R>> read;
    if (!tav::unarchiveRecords<R>(data, &read, error))
        read.clear();
    return read;
}

// Older wrecks hold the length and beam as integers.
bool wreckLengthsAsIntegers(tav::Archiver& coder, const tav::Record& r, const tav::Field& f, int version)
{
    // False means that nothing was written here and the field is left to its usual encoding. That
    // is the case for every field from version 4 on, and for every field but these two before it.
    if (version >= 4 || !(f.is("longueur") || f.is("largeur")))
        return false;
    // The conversion cuts off the fraction: 45.0 is written as 45, but 45.5 would be too and could
    // not compare equal afterwards. This is why sampleWreck uses whole metres.
    coder.encodeInt(qint32(r.valueOfField(f).toFloat()));
    return true;
}

QByteArray wrecksAtVersion(const std::vector<tav::RecordPtr>& wrecks, int version)
{
    return tst::recordsAtVersion(wrecks, version, [version](tav::Archiver& c, const tav::Record& r, const tav::Field& f) {
        return wreckLengthsAsIntegers(c, r, f, version);
    });
}

// Older firms hold the postal code as an integer.
QByteArray firmsAtVersion(const std::vector<tav::RecordPtr>& firms, int version, qint32 postalCode)
{
    return tst::recordsAtVersion(firms, version, [=](tav::Archiver& c, const tav::Record&, const tav::Field& f) {
        if (version > 1 || !f.is("codePostal"))
            return false;
        // The number comes from the argument and not from the record, whose text 01234 would lose
        // its zero. Every record in the vector gets the same number.
        c.encodeInt(postalCode);
        return true;
    });
}

} // namespace

// QtTest runs a slot once for each row of its _data partner. No state is kept in the class: each
// test builds its own samples, so any of them can run alone.
class TestDirectoryRecords : public QObject {
    Q_OBJECT
private slots:
    void wreckRoundTripKeepsEveryField()
    {
        const auto w = sampleWreck();
        // A copy, so that the four lengths and depths can become -1 without touching the first
        // wreck. Both go into one file.
        auto minusOne = std::make_shared<Epaves>(*w);
        for (const char* key : {"longueur", "largeur", "pointHaut", "pointBas"})
            minusOne->setValueForKey(QLatin1String(key), -1.f);
        QString error;
        const QByteArray data = tav::archiveRecords(std::vector<tav::RecordPtr>{w, minusOne});
        QCOMPARE(tst::storedClassVersion(data, Epaves::staticClassInfo()), 5);
        const auto read = readAll<Epaves>(data, &error);
        QVERIFY2(read.size() == 2, qPrintable(error));
        QVERIFY(read[0]->sameFieldsAs(*w));
        QVERIFY(read[1]->sameFieldsAs(*minusOne));
        // A round trip alone would miss a changed field order, as long as writing and reading
        // change together. Comparing the bytes with a file built from the name list pins the order
        // itself.
        QCOMPARE(tav::archiveRecords(std::vector<tav::RecordPtr>{w}), inOrder(*w, 5, kWreckArchiveOrder));
        QCOMPARE(read[0]->relevement2(), S("Church 117"));
        QCOMPARE(read[1]->pointBas(), -1.f);
        // The photo keeps the chosen file's own bytes: a JPEG stays that JPEG.
        QCOMPARE(read[0]->photo().png(), tst::pictureBytes("JPEG"));
        // FF D8 are the two bytes that open a JPEG file, so the photo was not converted to PNG on
        // the way, whatever the accessor is called.
        QVERIFY(read[0]->photo().png().startsWith("\xff\xd8"));
        QCOMPARE(tav::archiveRecords(std::vector<tav::RecordPtr>(read.begin(), read.end())), data);
    }

    // Version 2 adds aVisiter (33 to 34 items) and version 3 orientationSwitch (35). Version 4
    // keeps the count and changes the two lengths from integers to floats; version 5 adds twelve
    // items (47).
    void wreckVersions_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("lengthsAsIntegers");
        QTest::addColumn<bool>("hasOrientationSwitch");
        QTest::addColumn<bool>("hasToVisit");
        QTest::newRow("0") << 0 << 33 << true << false << false;
        QTest::newRow("1") << 1 << 33 << true << false << false;
        QTest::newRow("2") << 2 << 34 << true << false << true;
        QTest::newRow("3") << 3 << 35 << true << true << true;
        QTest::newRow("4") << 4 << 35 << false << true << true;
        QTest::newRow("5") << 5 << 47 << false << true << true;
    }
    void wreckVersions()
    {
        QFETCH(int, version);
        QFETCH(int, items);
        QFETCH(bool, lengthsAsIntegers);
        QFETCH(bool, hasOrientationSwitch);
        QFETCH(bool, hasToVisit);
        QCOMPARE(tst::itemCount(Epaves::staticFieldTable(), version), items);
        const auto w = sampleWreck();
        const QByteArray data = wrecksAtVersion({w}, version);
        QCOMPARE(tst::storedClassVersion(data, Epaves::staticClassInfo()), version);
        Q_UNUSED(lengthsAsIntegers) // the writer above wrote them as "i": reading them as "f" would fail
        QString error;
        const auto read = readAll<Epaves>(data, &error);
        QVERIFY2(read.size() == 1, qPrintable(error));
        const Epaves& r = *read[0];

        QCOMPARE(r.longueur(), 45.f);
        QCOMPARE(r.largeur(), 12.f);
        QCOMPARE(r.orientationSwitch(), hasOrientationSwitch ? w->orientationSwitch() : 0);
        QCOMPARE(r.aVisiter(), hasToVisit ? w->aVisiter() : 0);
        for (const QString& key : kWreckHistory) {
            const QString value = r.valueForKey(key).toString();
            // QString compares a null string equal to an empty one, so this line accepts either
            // for an old file; the isNull check that follows tells them apart.
            QCOMPARE(value, version < 5 ? QString() : w->valueForKey(key).toString());
            QVERIFY2(!value.isNull(), qPrintable(key)); // "" where the file has none, never nil
        }
        QCOMPARE(r.miseAJour().isNull(), version < 5);
        // Every field an older file holds reads as written.
        for (const tav::Field& f : r.fieldTable().fields()) {
            const QString key = QLatin1String(f.name);
            // At version 2, for instance, aVisiter is compared and orientationSwitch is skipped.
            // The history fields are left out because the loop above has checked them.
            if (f.since <= version && !kWreckHistory.contains(key))
                QVERIFY2(r.valueOfField(f) == w->valueOfField(f), f.name);
        }

        // A save writes version 5 with all 47 items.
        const QByteArray saved = tav::archiveRecords(std::vector<tav::RecordPtr>(read.begin(), read.end()));
        QCOMPARE(tst::storedClassVersion(saved, Epaves::staticClassInfo()), 5);
        const auto again = readAll<Epaves>(saved, &error);
        QVERIFY2(again.size() == 1, qPrintable(error));
        QVERIFY(again[0]->sameFieldsAs(r));
    }

    void firmRoundTripKeepsEveryField()
    {
        const auto f = sampleFirm();
        const QByteArray data = tav::archiveRecords(std::vector<tav::RecordPtr>{f});
        QCOMPARE(tst::storedClassVersion(data, Entreprises::staticClassInfo()), 3);
        QCOMPARE(tst::itemCount(Entreprises::staticFieldTable(), 3), 41);
        QString error;
        const auto read = readAll<Entreprises>(data, &error);
        QVERIFY2(read.size() == 1, qPrintable(error));
        QVERIFY(read[0]->sameFieldsAs(*f));
        QCOMPARE(read[0]->cotation(), 4);
        // 40 objects, then the rating as "i".
        QCOMPARE(data, inOrder(*f, 3, kFirmArchiveOrder));
    }

    void firmVersions_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<qint32>("storedInteger");
        QTest::addColumn<QString>("postalCode");
        QTest::addColumn<int>("rating");
        // The number turns into its plain decimal text. 6000 in the next row gains no leading
        // zero, and -5 keeps its sign.
        QTest::newRow("0: an integer") << 0 << 75 << S("75") << 0;
        QTest::newRow("1: an integer") << 1 << 6000 << S("6000") << 0;
        QTest::newRow("1: a negative integer") << 1 << -5 << S("-5") << 0;
        // The 0 in the integer column is ignored from here on: firmsAtVersion leaves the field to
        // the record's own text, 01234.
        QTest::newRow("2: text with its zero") << 2 << 0 << S("01234") << 0;
        QTest::newRow("3: text and rating") << 3 << 0 << S("01234") << 4;
    }
    void firmVersions()
    {
        QFETCH(int, version);
        QFETCH(qint32, storedInteger);
        QFETCH(QString, postalCode);
        QFETCH(int, rating);
        const auto f = sampleFirm();
        const QByteArray data = firmsAtVersion({f}, version, storedInteger);
        QCOMPARE(tst::storedClassVersion(data, Entreprises::staticClassInfo()), version);
        QString error;
        const auto read = readAll<Entreprises>(data, &error);
        QVERIFY2(read.size() == 1, qPrintable(error));
        QCOMPARE(read[0]->codePostal(), postalCode);
        QCOMPARE(read[0]->cotation(), rating);
        // These three fields come after the postal code in the file. They read correctly only if
        // the postal code took up exactly one item, as a number or as text.
        QCOMPARE(read[0]->horaireDimanche_4(), f->horaireDimanche_4());
        QCOMPARE(read[0]->remarques(), f->remarques());
        QCOMPARE(read[0]->miseAJour(), f->miseAJour());
        const QByteArray saved = tav::archiveRecords(std::vector<tav::RecordPtr>(read.begin(), read.end()));
        QCOMPARE(tst::storedClassVersion(saved, Entreprises::staticClassInfo()), 3);
    }

    // Files whose cards do not hold what their version announces: refused, naming the card's
    // class, its version and the first field it lacks.
    void shortCardsRefused_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("message");
        const auto w = sampleWreck();
        // Version 5 announced, the 35 items of version 4 written.
        QTest::newRow("wreck 5 with 4's items")
            << tst::olderFile("Epaves", 5, {[w](tav::Archiver& c) {
                   // Keeping the fields up to version 4 writes 35 items. The 36th in the archive
                   // order is typeMachine, the one the message must name.
                   for (const tav::Field& f : w->fieldTable().fields())
                       if (f.since <= 4)
                           w->encodeField(c, f);
               }})
            << S("the Epaves card of class version 5 ends after 35 items, without its field typeMachine");
        // The file is made as version 2, then the version byte after the class name is changed to
        // 3. Item 16, orientationSwitch, takes the value of orientation, item 17 takes that of
        // inclinaison, and item 18, inclinaison, then meets dateVisite, an object and not an
        // integer.
        QTest::newRow("wreck 3 with 2's items")
            << tst::recordsAtVersion({w}, 2, [](tav::Archiver& c, const tav::Record& r, const tav::Field& f) {
                   if (f.is("longueur") || f.is("largeur")) {
                       c.encodeInt(qint32(r.valueOfField(f).toFloat()));
                       return true;
                   }
                   return false;
               }).replace(QByteArray("Epaves\x02"), QByteArray("Epaves\x03"))
            // Item 16 is missing: the following ones read one place early until a type differs.
            << S("the field inclinaison of a Epaves card of class version 3: a value of type 'i' was expected, "
                 "found type '@'");
        const auto f = sampleFirm();
        QTest::newRow("firm 3 without its rating")
            << tst::olderFile("Entreprises", 3, {[f](tav::Archiver& c) {
                   for (const tav::Field& field : f->fieldTable().fields())
                       if (!field.is("cotation"))
                           f->encodeField(c, field);
               }})
            << S("the Entreprises card of class version 3 ends after 40 items, without its field cotation");
        // The opposite case: 41 items under a version that has 40. The reader must notice the
        // rating left over and not drop it in silence. The 0 passed as postal code goes unused at
        // version 3.
        QTest::newRow("firm 2 with 3's items")
            << firmsAtVersion({f}, 3, 0).replace(QByteArray("Entreprises\x03"), QByteArray("Entreprises\x02"))
            << S("an object of class Entreprises holds more than it should");
    }
    void shortCardsRefused()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, message);
        QString error;
        std::vector<tav::RecordPtr> records;
        const tav::ClassInfo& info = data.contains("Epaves") ? Epaves::staticClassInfo() : Entreprises::staticClassInfo();
        QVERIFY(!tav::unarchiveRecords(data, info, &records, &error));
        QVERIFY2(error.contains(message), qPrintable(error));
        QVERIFY(records.empty());
    }
};

// No window is opened here, so the test runs with a QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(TestDirectoryRecords)
#include "tst_directoryrecords.moc"
