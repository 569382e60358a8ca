// The record layer: field tables drive archiving, version branches and key-value access.
#include "platform/archive/Record.h"
#include <QBuffer>
#include <QImage>
#include <QtTest>
#include <cstring>

using namespace tav;

namespace {

// The current layout (version 5).
#define WRECK_FIELDS(X) \
    X(String, nom, setNom, 0) \
    X(Int, profondeur, setProfondeur, 0) \
    X(Float, longueur, setLongueur, 0) \
    X(FloatAsInt, latitude, setLatitude, 0) \
    X(Date, dateNaufrage, setDateNaufrage, 0) \
    X(Int, annee, setAnnee, 3) \
    X(String, remarque, setRemarque, 5) \
    X(Numbers, profil, setProfil, 0) \
    X(Image, photo, setPhoto, 0) \
    X(Data, donnees, setDonnees, 0)

// Reader of the current layout, and of older ones through the two overrides below. The last
// argument of a table row is the first stored version that holds the field: annee is looked for
// from version 3 on and remarque from version 5 on, so a version 3 document has annee but no
// remarque.
class Wreck : public Record {
    TAV_RECORD(Wreck)
    TAV_FIELDS(WRECK_FIELDS)
protected:
    // Gives a value to a field that the stored version lacks, since nothing in the stream will set
    // it. Without this, remarque would stay null after reading an older document, as it is on a
    // blank record. A version 5 document skips the default, so a remark stored as nil comes back
    // null.
    void prepareForDecoding(int storedVersion) override
    {
        if (storedVersion < 5)
            setRemarque(QString(""));
    }
    // Returning true means that the value has been taken from the coder and stored; returning
    // false consumes nothing and leaves the field to its type in the table. Reading a value and
    // then returning false would put the reader out of step with the stream.
    bool decodeOlderField(Unarchiver& coder, const Field& f, int storedVersion) override
    {
        // The limit is 4 here and 5 above. A version 4 document therefore gets the default remark
        // while its length is read as the float of the table; versions 3 and below hold an int.
        // Asking for a float there would fail, because the reader compares the type it wants with
        // the type stored.
        if (storedVersion < 4 && f.is("longueur")) {
            setLongueur(float(coder.decodeInt()));
            return true;
        }
        return false;
    }
};
// The number is the version written and the highest one accepted. A new field or a changed type
// needs a higher number here and a matching branch above, or older documents would be read with
// the wrong layout.
TAV_DEFINE_RECORD(Wreck, 5, VersionCheck::RefuseNewer)
TAV_DEFINE_FIELDS(Wreck, WRECK_FIELDS)

// What an older application wrote: version 3, the length as an int, no remark.
#define WRECK_V3_FIELDS(X) \
    X(String, nom, setNom, 0) \
    X(Int, profondeur, setProfondeur, 0) \
    X(Int, longueur, setLongueur, 0) \
    X(FloatAsInt, latitude, setLatitude, 0) \
    X(Date, dateNaufrage, setDateNaufrage, 0) \
    X(Int, annee, setAnnee, 0) \
    X(Numbers, profil, setProfil, 0) \
    X(Image, photo, setPhoto, 0) \
    X(Data, donnees, setDonnees, 0)

class WreckV3 : public Record {
    // Used for writing, so it needs no version hooks. Its field order follows Wreck's table
    // without remarque: values have no names in the stream, so both sides must go through the
    // fields in the same order.
    TAV_RECORD(WreckV3)
    TAV_FIELDS(WRECK_V3_FIELDS)
};
// The archived name is separate from the C++ name. Stored as "Wreck", these records are taken up
// by the Wreck reader, while in memory they remain another class, which sameFieldsAs relies on.
TAV_DEFINE_RECORD_NAMED(WreckV3, "Wreck", 3, VersionCheck::RefuseNewer)
TAV_DEFINE_FIELDS(WreckV3, WRECK_V3_FIELDS)

// One-field records under an archived name and version: what a newer application would write
// (Wreck at version 6), and a record whose reader ignores the version (Club).
#define ONE_FIELD(X) X(String, nom, setNom, 0)
#define ONE_FIELD_RECORD(Class, Name, Version, Check)                                  \
    class Class : public Record {                                                      \
        TAV_RECORD(Class)                                                              \
        TAV_FIELDS(ONE_FIELD)                                                          \
    };                                                                                 \
    TAV_DEFINE_RECORD_NAMED(Class, Name, Version, Check)                               \
    TAV_DEFINE_FIELDS(Class, ONE_FIELD)
ONE_FIELD_RECORD(WreckV6, "Wreck", 6, VersionCheck::RefuseNewer)
ONE_FIELD_RECORD(Club, "Club", 0, VersionCheck::ReadAny)
ONE_FIELD_RECORD(ClubV2, "Club", 2, VersionCheck::ReadAny)

// The dive of the format's worked example: a text, an int, a float, a date and a nil.
#define EXAMPLE_DIVE_FIELDS(X) \
    X(String, lieu, setLieu, 0) \
    X(Int, numero, setNumero, 0) \
    X(Float, profondeur, setProfondeur, 0) \
    X(Date, date, setDate, 0) \
    X(String, site, setSite, 0)

class ExampleDive : public Record {
    TAV_RECORD(ExampleDive)
    TAV_FIELDS(EXAMPLE_DIVE_FIELDS)
};
// Both the name and the version show up in the expected bytes of workedExample: after the seven
// letters of "Plongee" comes 19 in hex, which is 25. Changing either one here breaks that
// comparison.
TAV_DEFINE_RECORD_NAMED(ExampleDive, "Plongee", 25, VersionCheck::RefuseNewer)
TAV_DEFINE_FIELDS(ExampleDive, EXAMPLE_DIVE_FIELDS)

// Two series and a number: read as the logbook's series, written by another writer as arrays
// that share their number objects, so the file refers back to numbers of earlier series.
#define SERIES_FIELDS(X) \
    X(Numbers, a, setA, 0) \
    X(Numbers, b, setB, 0) \
    X(Object, n, setN, 0)
class Series : public Record {
    // The two Numbers fields are read straight into plain values, while n is read as an object.
    // That mix is the point: n can refer to a number that was first met inside a series.
    TAV_RECORD(Series)
    TAV_FIELDS(SERIES_FIELDS)
};
TAV_DEFINE_RECORD(Series, 0, VersionCheck::RefuseNewer)
TAV_DEFINE_FIELDS(Series, SERIES_FIELDS)

#define SHARING_FIELDS(X) \
    X(Object, a, setA, 0) \
    X(Object, b, setB, 0) \
    X(Object, n, setN, 0)
class SharingSeries : public Record {
    TAV_RECORD(SharingSeries)
    TAV_FIELDS(SHARING_FIELDS)
};
// Same archived name, version and field order as Series, so that its output reads as Series.
// Declaring the arrays as Object lets the test decide which number objects are shared, which a
// NumberArray of plain values can't express.
TAV_DEFINE_RECORD_NAMED(SharingSeries, "Series", 0, VersionCheck::RefuseNewer)
TAV_DEFINE_FIELDS(SharingSeries, SHARING_FIELDS)

std::shared_ptr<Wreck> sampleWreck()
{
    // A new record for each call, so a test may change its copy freely, and two calls give records
    // that are equal but share no record object.
    auto w = Wreck::create();
    w->setNom("Donator");
    w->setProfondeur(51);
    w->setLongueur(65.5f);
    w->setLatitude(43.0123f);
    // Seconds from 1 January 2001 UTC. Sixty years back is 21915 days, or 1893456000 seconds, so
    // this is 1 January 1941 at 0:00 plus a quarter of a second. The fraction shows whether parts
    // of a second survive.
    w->setDateNaufrage(Date(-1893455999.75));
    w->setAnnee(1945);
    // Empty but not null. The archive keeps the two apart, and this record holds the empty case
    // for remarque while the blank record of roundTrip holds the nil one.
    w->setRemarque(QString(""));
    NumberArray p;
    // Three type codes in one series, so a reader that turned the numbers into doubles alone would
    // lose something the tests can see. The fractions 12.5 and 3.25 are exact in binary and can be
    // compared without a tolerance.
    p.append(0.0, 'd');
    p.append(12.5, 'd');
    p.appendInt(1, 'i');
    p.append(3.25f, 'f');
    w->setProfil(p);
    // Width and height differ, so swapped dimensions would show in the size check.
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::blue);
    w->setPhoto(ImageData::fromImage(img));
    w->setDonnees(QByteArray("\x01\x02", 2));
    return w;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the rows for the
// slot of the same name without that ending, which then runs once per row.
class RecordsTest : public QObject {
    Q_OBJECT
private slots:
    void workedExample();
    void roundTrip();
    void olderVersionReadsWithDefaults();
    void newerVersionRefused();
    void readAnyVersion();
    void emptyDocument();
    void wrongRecordClass();
    void damagedDocumentLeavesRecordsAlone();
    void everyTruncationFails();
    void valueForKey_data();
    void valueForKey();
    void setValueForKey_data();
    void setValueForKey();
    void numberArrayCopies();
    void seriesReferToEarlierNumbers();
    void sameFieldsAs_data();
    void sameFieldsAs();
};

// Fixes the written form byte by byte, then reads the same bytes back. A change in the writer that
// the reader happens to follow would pass roundTrip but fail here.
void RecordsTest::workedExample()
{
    auto d = ExampleDive::create();
    d->setLieu("Abc");
    d->setNumero(42);
    d->setProfondeur(1.5f);
    d->setDate(Date(740140200.5));
    // fromHex skips the spaces, which are there for reading. Text already written is referred to
    // by number, counted from 92 in hex: "@" is text 0 and "i", first written for the record
    // count, is text 4. Field numero is therefore stored as 96 2a, a reference to "i" followed by
    // 42.
    const QByteArray expected = QByteArray::fromHex(
        "040b73747265616d747970656481e803840140848484 0e4e534d757461626c65"
        "417272617900848407 4e534172726179008484084e534f626a6563740085 8401"
        "6901928484840750 6c6f6e676565199592848484 084e53537472696e670195 84"
        "012b0341626386962a840166830000c03f92848484064e5344617465009584 01"
        "6483000040 54d20ec6418692858686");
    const QByteArray bytes = archiveRecords(std::vector<RecordPtr>{d});
    QCOMPARE(bytes.toHex(' '), expected.toHex(' '));

    std::vector<std::shared_ptr<ExampleDive>> read;
    QString error;
    QVERIFY2(unarchiveRecords<ExampleDive>(bytes, &read, &error), qPrintable(error));
    QCOMPARE(read.size(), size_t(1));
    QCOMPARE(read[0]->lieu(), QString("Abc"));
    QCOMPARE(read[0]->numero(), 42);
    QCOMPARE(read[0]->profondeur(), 1.5f);
    QCOMPARE(read[0]->date(), Date(740140200.5));
    // site was never set, so it was written as nil and must come back null, not as an empty text.
    QVERIFY(read[0]->site().isNull());
}

void RecordsTest::roundTrip()
{
    auto w = sampleWreck();
    auto blank = Wreck::create(); // nil strings, nil date, no series, no image, no data
    // Leaves one record with an empty nom and a nil remarque, so a reader that merged the two
    // cases would fail on one of them.
    blank->setNom(QString(""));
    const QByteArray bytes = archiveRecords(std::vector<std::shared_ptr<Wreck>>{w, blank});
    std::vector<std::shared_ptr<Wreck>> read;
    QString error;
    QVERIFY2(unarchiveRecords<Wreck>(bytes, &read, &error), qPrintable(error));
    QCOMPARE(read.size(), size_t(2));
    // Walks the field table instead of naming the fields, so a field added to WRECK_FIELDS is
    // compared without a change here.
    for (const Field& f : Wreck::staticFieldTable().fields()) {
        QCOMPARE(read[0]->valueOfField(f), w->valueOfField(f));
        QCOMPARE(read[1]->valueOfField(f), blank->valueOfField(f));
    }
    QCOMPARE(read[0]->profil(), w->profil()); // values and types
    QCOMPARE(read[0]->profil().typeAt(3), 'f');
    QCOMPARE(read[0]->photo().toImage().size(), QSize(4, 3));
    // Also shows that prepareForDecoding keeps out of the way at version 5: its empty default must
    // not replace a stored nil.
    QVERIFY(read[1]->remarque().isNull());
    QCOMPARE(read[1]->nom(), QString(""));
    QVERIFY(!read[1]->nom().isNull());
    QVERIFY(read[1]->dateNaufrage().isNull());
    QVERIFY(read[1]->profil().isEmpty());
    QVERIFY(read[1]->photo().isNull());
    QVERIFY(read[1]->donnees().isNull());
    // Written again, the same bytes.
    QCOMPARE(archiveRecords(read), bytes);
}

// Version 3 is the edge for annee, whose row says 3, so it must be read from the stream. It is
// also below both limits in Wreck, so the int length and the missing remark are exercised
// together.
void RecordsTest::olderVersionReadsWithDefaults()
{
    auto old = WreckV3::create();
    old->setNom("Rubis");
    old->setProfondeur(40);
    old->setLongueur(66);
    old->setAnnee(1958);
    std::vector<std::shared_ptr<Wreck>> read;
    QString error;
    QVERIFY2(unarchiveRecords<Wreck>(archiveRecords(std::vector<std::shared_ptr<WreckV3>>{old}), &read, &error),
             qPrintable(error));
    QCOMPARE(read[0]->nom(), QString("Rubis"));
    QCOMPARE(read[0]->longueur(), 66.0f);  // read as "i" and converted
    QCOMPARE(read[0]->annee(), 1958);
    QCOMPARE(read[0]->remarque(), QString("")); // absent from version 3: the default
    QVERIFY(!read[0]->remarque().isNull());
}

void RecordsTest::newerVersionRefused()
{
    auto future = WreckV6::create();
    future->setNom("x");
    // Starts with one record in the list, because an empty list could not show whether a failed
    // read leaves the caller's records alone.
    std::vector<std::shared_ptr<Wreck>> read{Wreck::create()};
    QString error;
    QVERIFY(!unarchiveRecords<Wreck>(archiveRecords(std::vector<std::shared_ptr<WreckV6>>{future}), &read, &error));
    QVERIFY2(error.contains("Wreck has version 6") && error.contains("(5)"), qPrintable(error));
    QCOMPARE(read.size(), size_t(1)); // untouched
}

// The reader is at version 0 and the document at version 2. With RefuseNewer this would fail as in
// newerVersionRefused; ReadAny accepts it and reads the fields by the current table.
void RecordsTest::readAnyVersion()
{
    auto newer = ClubV2::create();
    newer->setNom("Club Nautique");
    std::vector<std::shared_ptr<Club>> read;
    QString error;
    QVERIFY2(unarchiveRecords<Club>(archiveRecords(std::vector<std::shared_ptr<ClubV2>>{newer}), &read, &error),
             qPrintable(error));
    QCOMPARE(read[0]->nom(), QString("Club Nautique"));
}

void RecordsTest::emptyDocument()
{
    const QByteArray bytes = archiveRecords(std::vector<RecordPtr>{});
    // The list starts with one record, so this shows that a successful read replaces the contents
    // instead of adding to them. No records is a valid document, not an error.
    std::vector<std::shared_ptr<Wreck>> read{Wreck::create()};
    QString error;
    QVERIFY2(unarchiveRecords<Wreck>(bytes, &read, &error), qPrintable(error));
    QVERIFY(read.empty());
}

void RecordsTest::wrongRecordClass()
{
    auto c = Club::create();
    std::vector<std::shared_ptr<Wreck>> read;
    QString error;
    QVERIFY(!unarchiveRecords<Wreck>(archiveRecords(std::vector<std::shared_ptr<Club>>{c}), &read, &error));
    // Either wording passes: the name may be unknown to the reader, or known but not among the
    // classes allowed for this document.
    QVERIFY2(error.contains("unknown class Club") || error.contains("class Club is not expected"), qPrintable(error));

    // A root that is not a list.
    QVERIFY(!unarchiveRecords<Wreck>(Archiver::archivedDataWithRootObject(std::make_shared<StringObject>("x")), &read, &error));
    // The bytes are a well-formed archive of a single string, so the failure comes from the check
    // on the root and not from decoding.
    QVERIFY2(error.contains("not a list of records"), qPrintable(error));
}

void RecordsTest::damagedDocumentLeavesRecordsAlone()
{
    QByteArray bytes = archiveRecords(std::vector<std::shared_ptr<Wreck>>{sampleWreck()});
    // The first "i" type (the record count) turned into an "f": a type the reader does not ask for.
    const int at = bytes.indexOf(QByteArray("\x84\x01i", 3));
    // indexOf gives -1 when the pattern is missing, and the write below would then land in the
    // header and test another failure.
    QVERIFY(at > 0);
    bytes[at + 2] = 'f';
    std::vector<std::shared_ptr<Wreck>> read{Wreck::create()};
    QString error;
    QVERIFY(!unarchiveRecords<Wreck>(bytes, &read, &error));
    QVERIFY2(error.contains("type 'i' was expected, found type 'f'"), qPrintable(error));
    QCOMPARE(read.size(), size_t(1));
}

void RecordsTest::everyTruncationFails()
{
    const QByteArray bytes = archiveRecords(std::vector<std::shared_ptr<Wreck>>{sampleWreck(), Wreck::create()});
    // Stops one byte short of the full size, since the whole document is valid; n = 0 covers empty
    // input. The list and the error text are new in each round, so a message from an earlier
    // length can't satisfy the check.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        std::vector<std::shared_ptr<Wreck>> read;
        QString error;
        QVERIFY(!unarchiveRecords<Wreck>(bytes.left(n), &read, &error));
        QVERIFY(!error.isEmpty());
    }
}

void RecordsTest::valueForKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("int") << "profondeur" << QVariant(51);
    QTest::newRow("float") << "longueur" << QVariant(65.5f);
    QTest::newRow("float as int") << "latitude" << QVariant(43.0123f);
    QTest::newRow("string") << "nom" << QVariant(QString("Donator"));
    // A date comes out as a UTC QDateTime with milliseconds: the sample's -1893455999.75 seconds
    // become midnight of 1 January 1941 plus 250 ms.
    QTest::newRow("date") << "dateNaufrage" << QVariant(QDateTime(QDate(1941, 1, 1), QTime(0, 0), Qt::UTC).addMSecs(250));
    QTest::newRow("data") << "donnees" << QVariant(QByteArray("\x01\x02", 2));
    QTest::newRow("unknown key") << "nothing" << QVariant();
}

void RecordsTest::valueForKey()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QCOMPARE(sampleWreck()->valueForKey(key), value);
}

void RecordsTest::setValueForKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("int from int") << "profondeur" << QVariant(12) << true << QVariant(12);
    // Text is read leniently: the leading space and the "m" after the digits are ignored, giving
    // 33.
    QTest::newRow("int from text") << "profondeur" << QVariant(QString(" 33m")) << true << QVariant(33);
    // A value beyond the range of int is held at the limit, 2147483647, and still counts as
    // accepted.
    QTest::newRow("int from a huge double") << "profondeur" << QVariant(1e20) << true << QVariant(INT_MAX);
    QTest::newRow("float from text") << "longueur" << QVariant(QString("2.5")) << true << QVariant(2.5f);
    QTest::newRow("string from text") << "nom" << QVariant(QString("Le Grec")) << true << QVariant(QString("Le Grec"));
    QTest::newRow("string to nil") << "nom" << QVariant() << true << QVariant(QString());
    QTest::newRow("date from seconds") << "dateNaufrage" << QVariant(0.0) << true
                                       << QVariant(QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC));
    // A refused input must leave the field as it was, so the stored column repeats the date of the
    // sample.
    QTest::newRow("date from a text") << "dateNaufrage" << QVariant(QString("x")) << false
                                      << QVariant(QDateTime(QDate(1941, 1, 1), QTime(0, 0), Qt::UTC).addMSecs(250));
    QTest::newRow("unknown key") << "nothing" << QVariant(1) << false << QVariant();
}

void RecordsTest::setValueForKey()
{
    QFETCH(QString, key);
    QFETCH(QVariant, input);
    QFETCH(bool, accepted);
    QFETCH(QVariant, stored);
    auto w = sampleWreck();
    QCOMPARE(w->setValueForKey(key, input), accepted);
    // Checked after refused inputs too. An unknown key returns false above and reads as an invalid
    // QVariant here.
    QCOMPARE(w->valueForKey(key), stored);
}

void RecordsTest::numberArrayCopies()
{
    auto w = sampleWreck();
    NumberArray p = w->profil();
    p.set(0, 99.0);
    QCOMPARE(w->profil().at(0), 0.0); // the record keeps its own copy
    const QVariant v = w->valueForKey("profil");
    QCOMPARE(v.value<NumberArray>().size(), qsizetype(4));
    QVERIFY(w->setValueForKey("profil", QVariant::fromValue(NumberArray::fromInts({1, 2}))));
    QCOMPARE(w->profil().toDoubles(), QList<double>({1, 2}));
    QCOMPARE(w->profil().typeAt(1), 'i');
}

void RecordsTest::seriesReferToEarlierNumbers()
{
    std::vector<std::shared_ptr<SharingSeries>> written;
    // Stands in for the number of an earlier record in the first round. Later rounds put the n4 of
    // the round before in its place, so the last item of a refers back across records.
    ObjectPtr previous = NumberObject::fromDouble(0.5, 'd');
    // A round adds seven objects to the file, namely the record, two arrays and four numbers, so
    // forty rounds make about 280 and the references range over many different object numbers.
    for (int r = 0; r < 40; ++r) {
        const ObjectPtr n1 = NumberObject::fromDouble(1.5 + r, 'd'), n2 = NumberObject::fromInt(7 + r, 'i'),
                        n3 = NumberObject::fromDouble(2.25, 'f'), n4 = NumberObject::fromInt(-5 - r, 'q');
        auto w = SharingSeries::create();
        // n1 and n2 stand twice in this array, so the second of each is written as a reference
        // within the series. The array b then refers back to n3 and n1, and the field n to n2.
        w->setA(std::make_shared<ArrayObject>(std::vector<ObjectPtr>{n1, n2, n1, n3, n2, previous}, true));
        w->setB(std::make_shared<ArrayObject>(std::vector<ObjectPtr>{n3, n4, n1}, true));
        w->setN(n2);
        written.push_back(w);
        previous = n4;
    }
    const QByteArray bytes = archiveRecords(written);
    // QCOMPARE and QVERIFY return from the function they stand in, which here is the lambda. A
    // failure ends this check and marks the test failed, but the test function goes on.
    const auto check = [&](const std::vector<std::shared_ptr<Series>>& read) {
        QCOMPARE(read.size(), written.size());
        for (int r = 0; r < int(read.size()); ++r) {
            NumberArray a, b;
            a.append(1.5 + r, 'd');
            a.appendInt(7 + r, 'i');
            a.append(1.5 + r, 'd');
            a.append(2.25, 'f');
            a.appendInt(7 + r, 'i');
            // The last item follows previous: 0.5 as a double in round 0, then the n4 of the round
            // before. For r = 3 that is -5 - 2 = -7, with type 'q'.
            if (r == 0)
                a.append(0.5, 'd');
            else
                a.appendInt(-5 - (r - 1), 'q');
            b.append(2.25, 'f');
            b.appendInt(-5 - r, 'q');
            b.append(1.5 + r, 'd');
            QCOMPARE(read[size_t(r)]->a(), a);
            QCOMPARE(read[size_t(r)]->b(), b);
            // The number was first read as a plain value of series a. A later reference to it must
            // still produce a full NumberObject with its type and value.
            const auto n = std::dynamic_pointer_cast<NumberObject>(read[size_t(r)]->n());
            QVERIFY(n);
            QCOMPARE(n->objCType, 'i');
            QCOMPARE(n->integer, qint64(7 + r));
        }
    };
    std::vector<std::shared_ptr<Series>> whole;
    QString error;
    QVERIFY2(unarchiveRecords<Series>(bytes, &whole, &error), qPrintable(error));
    check(whole);
    // Read from a file in blocks that cut the numbers anywhere.
    for (qsizetype block : {16, 37, 100}) {
        QByteArray copy = bytes;
        QBuffer file(&copy);
        file.open(QIODevice::ReadOnly);
        // Goes to Unarchiver directly because the block size can be chosen here. The class set is
        // the one for Series records, and the two null pointers decline the warnings and the count
        // of skipped objects.
        const ObjectPtr root = Unarchiver::unarchiveObjectFromDevice(file, ClassSet::forRecordClass(Series::staticClassInfo()),
                                                                     &error, nullptr, nullptr, block);
        const auto array = std::dynamic_pointer_cast<ArrayObject>(root);
        QVERIFY2(array, qPrintable(error));
        std::vector<std::shared_ptr<Series>> streamed;
        for (const ObjectPtr& o : array->items)
            streamed.push_back(std::dynamic_pointer_cast<Series>(o));
        check(streamed);
    }
}

void RecordsTest::sameFieldsAs_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("mine");
    QTest::addColumn<QVariant>("theirs");
    QTest::addColumn<bool>("same");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("equal floats") << "longueur" << QVariant(2.5f) << QVariant(2.5f) << true;
    // Together with the next row this shows that floats are compared by their bits: 0.0 and -0.0
    // are equal as numbers but count as different, while a NaN, unequal to itself as a number,
    // counts as the same.
    QTest::newRow("zero and minus zero") << "longueur" << QVariant(0.0f) << QVariant(-0.0f) << false;
    QTest::newRow("the same NaN") << "latitude" << QVariant(nan) << QVariant(nan) << true;
    QTest::newRow("ints") << "profondeur" << QVariant(1) << QVariant(2) << false;
    QTest::newRow("nil and empty text") << "nom" << QVariant() << QVariant(QString("")) << false;
    QTest::newRow("nil and empty data") << "donnees" << QVariant() << QVariant(QByteArray("")) << false;
    QTest::newRow("series") << "profil" << QVariant::fromValue(NumberArray::fromInts({1, 2}))
                            << QVariant::fromValue(NumberArray::fromInts({1, 3})) << false;
    QTest::newRow("dates") << "dateNaufrage" << QVariant(0.0) << QVariant(0.5) << false;
}

void RecordsTest::sameFieldsAs()
{
    QFETCH(QString, key);
    QFETCH(QVariant, mine);
    QFETCH(QVariant, theirs);
    QFETCH(bool, same);
    auto a = sampleWreck();
    auto b = sampleWreck();
    // Two fresh samples must be equal first, so that the result further down depends on the one
    // key that is changed.
    QVERIFY(a->sameFieldsAs(*b));
    QVERIFY(a->setValueForKey(key, mine));
    QVERIFY(b->setValueForKey(key, theirs));
    QCOMPARE(a->sameFieldsAs(*b), same);
    // Asked both ways, since the comparison must not depend on which record is on the left.
    QCOMPARE(b->sameFieldsAs(*a), same);
    // Another class never has the same fields.
    QVERIFY(!a->sameFieldsAs(*WreckV3::create()));
}

// The images and variants used here work without a GUI application object, so the test runs on a
// machine with no display. The .moc include after it is needed because a class with Q_OBJECT is
// defined in this .cpp file.
QTEST_GUILESS_MAIN(RecordsTest)
#include "tst_records.moc"
