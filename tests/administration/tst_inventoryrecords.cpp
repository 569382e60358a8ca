// The records of the equipment inventory, the consumables inventory and the personal documents
// register: what files of each class version read as, what a save writes, and files that do not
// hold what their version announces (refused).
#include "administration/Consommables.h"
#include "administration/Documents.h"
#include "administration/Materiel.h"
#include "support/ArchivedObjects.h"

#include <QtTest>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

using tav::Archiver;

namespace {

// Writes a one-card file by hand: the given class name and version, then whatever `write` encodes.
// Bypassing the real classes lets a test pair a version with contents that do not belong to it.
QByteArray oldFile(const char* name, int version, std::function<void(Archiver&)> write)
{
    return tst::fileOf({std::make_shared<tst::WrittenCard>(name, version, std::move(write))});
}

// The class version written after the class name.
int storedVersion(const QByteArray& data, const QByteArray& name)
{
    // Looks at the first occurrence of the name and reads the single byte after it, which is
    // enough for the small versions checked here. A missing name gives -1, which matches no
    // version.
    const int at = int(data.indexOf(name));
    return at < 0 ? -1 : int(data[at + name.size()]);
}

// Returns null both when the reader refuses the file and when it holds other than one card. Only
// the reader fills `error`, so a test that also checks for a message knows the file itself was
// refused.
template <class R> std::shared_ptr<R> readOne(const QByteArray& data, QString* error)
{
    std::vector<std::shared_ptr<R>> read;
    if (!tav::unarchiveRecords<R>(data, &read, error) || read.size() != 1)
        return nullptr;
    return read.front();
}

// Saves and reloads one record through the same functions as a whole list. The message is dropped,
// so callers only see null on failure.
template <class R> std::shared_ptr<R> roundTrip(const std::shared_ptr<R>& r)
{
    QString error;
    return readOne<R>(tav::archiveRecords(std::vector<std::shared_ptr<R>>{r}), &error);
}

QDateTime localMidnight(int y, int m, int d)
{
    // startOfDay() instead of a fixed 00:00, because in some time zones a clock change skips
    // midnight on certain days.
    return QDate(y, m, d).startOfDay();
}

// Slot 5 of an equipment card: a text, a date or nil.
enum class Slot5 { Text, Date, Nil };

// An equipment card written at `version`: slots 1..20, and 21..23 when `tail`.
QByteArray oldEquipment(int version, Slot5 slot5, const QString& text, bool tail)
{
    // The slots carry no names: the order of these calls is the format, and one call too many or
    // too few shifts all that follows. `version` and `tail` are independent, so a file can
    // contradict its own version.
    return oldFile("Materiel", version, [=](Archiver& c) {
        c.encodeString("12");
        c.encodeString("Regulator");
        c.encodeString("Aqualung");
        c.encodeString("SN-1");
        // The archive records what kind of value it holds, so a text and a date in this slot are
        // not interchangeable. Nil can stand for either.
        switch (slot5) {
        case Slot5::Text: c.encodeString(text); break;
        case Slot5::Date: c.encodeDate(tav::Date(300000000.0)); break;
        case Slot5::Nil: c.encodeObject(tav::ObjectPtr()); break;
        }
        c.encodeInt(2); // quantity
        c.encodeString("310 EUR");
        c.encodeDate(tav::Date(600000000.0)); // last inspection
        c.encodeDate(tav::Date(631536000.0)); // next inspection
        c.encodeString("03/2001");
        c.encodeDate(tav::Date(700000000.0)); // next requalification
        c.encodeInt(0); // noInspection
        c.encodeInt(1); // bloc
        c.encodeInt(1); // tiv
        c.encodeString("T-9");
        c.encodeString("Marc");
        c.encodeFloat(12.2f);
        c.encodeInt(232);
        c.encodeInt(348);
        c.encodeString("notes");
        if (tail) {
            c.encodeInt(6); // state
            c.encodeInt(1); // invoice
            c.encodeString("Shop");
        }
    });
}

// A consumable written at `version` with stock and reserve as ints ("i") or floats ("f").
QByteArray oldConsumable(int version, bool floats, qint32 stock, qint32 reserve)
{
    // Only the two quantities change form: ints belong to versions 0 and 1, floats to version 2.
    // Any other pairing makes a file that should be refused.
    return oldFile("Consommables", version, [=](Archiver& c) {
        c.encodeString("O-ring");
        c.encodeString("Viton");
        c.encodeString("first stage");
        if (floats) {
            c.encodeFloat(float(stock));
            c.encodeFloat(float(reserve));
        } else {
            c.encodeInt(stock);
            c.encodeInt(reserve);
        }
        c.encodeString("box 3");
        c.encodeInt(1);
        c.encodeDate(tav::Date(650000000.0));
        c.encodeString("spare");
    });
}

QByteArray jpegBytes()
{
    // The encoding must give the same bytes on each call, since the document test calls this once
    // to store the picture and again to compare. fill() sets all the pixels, so none is left
    // undefined.
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(QColor(200, 120, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPEG", 80);
    return bytes;
}

} // namespace

// Each kind of record gets two sorts of test: hand-written files checked for what they read as,
// and records saved and reloaded to check that nothing is lost. The version tests combine both by
// saving what they have just read.
class TestAdministrationRecords : public QObject {
    Q_OBJECT
private slots:
    // ---- equipment --------------------------------------------------------------------------
    void equipmentVersions_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("slot5");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("tail");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QDateTime>("purchase"); // invalid: no purchase date
        // Slot5 travels through the table as an int, which Qt Test already knows as a column type,
        // and is cast back in the test.
        const auto text = int(Slot5::Text), date = int(Slot5::Date), nil = int(Slot5::Nil);
        const QDateTime none;
        // The old text is day first, so "05/3/2009" is 5 March, taken as local midnight.
        const QDateTime march5 = localMidnight(2009, 3, 5);
        QTest::newRow("v0 text") << 0 << text << "05/3/2009" << false << true << march5;
        QTest::newRow("v1 text") << 1 << text << "05/3/2009" << false << true << march5;
        QTest::newRow("v2 text and tail") << 2 << text << "05/3/2009" << true << true << march5;
        QTest::newRow("v2 two-digit month") << 2 << text << "05/03/2009" << true << true << march5;
        QTest::newRow("v2 one-digit day") << 2 << text << "5/3/2009" << true << true << march5;
        // A text that gives no valid date does not refuse the card: it reads with no purchase date
        // and the text is kept as found.
        QTest::newRow("v2 no such day") << 2 << text << "31/2/2009" << true << true << none;
        QTest::newRow("v2 not a date") << 2 << text << "March 5th" << true << true << none;
        QTest::newRow("v2 empty text") << 2 << text << "" << true << true << none;
        QTest::newRow("v2 nil") << 2 << nil << "" << true << true << none;
        QTest::newRow("v3 date") << 3 << date << "" << true << true << tav::Date(300000000.0).toDateTime();
        QTest::newRow("v3 nil") << 3 << nil << "" << true << true << none;
        // Slot 5 has to match the version strictly: a text up to version 2, a date from version 3.
        QTest::newRow("v2 holding a date") << 2 << date << "" << true << false << none;
        QTest::newRow("v3 holding a text") << 3 << text << "05/3/2009" << true << false << none;
        // Three values too many under version 1, and in the next row three too few under version
        // 2: both are refused rather than read partially.
        QTest::newRow("v1 holding the v2 tail") << 1 << text << "05/3/2009" << true << false << none;
        QTest::newRow("v2 without its tail") << 2 << text << "05/3/2009" << false << false << none;
        QTest::newRow("v4, newer than ours") << 4 << date << "" << true << false << none;
    }
    void equipmentVersions()
    {
        QFETCH(int, version);
        QFETCH(int, slot5);
        QFETCH(QString, text);
        QFETCH(bool, tail);
        QFETCH(bool, reads);
        QFETCH(QDateTime, purchase);
        QString error;
        const auto card = readOne<Materiel>(oldEquipment(version, Slot5(slot5), text, tail), &error);
        QCOMPARE(bool(card), reads);
        // A refusal must come with a message, and there is no card to look at after that.
        if (!reads) {
            QVERIFY(!error.isEmpty());
            return;
        }
        // The date is held in UTC. In a zone one hour ahead, midnight on 5 March is stored as
        // 23:00 on 4 March.
        QCOMPARE(card->dateAchat().toDateTime(), purchase.isValid() ? purchase.toUTC() : QDateTime());
        if (Slot5(slot5) == Slot5::Text && version <= 2)
            QCOMPARE(card->dateAchatMatos(), text);
        else
            QVERIFY(card->dateAchatMatos().isNull());
        // The rest is read in place.
        QCOMPARE(card->serieMatos(), QString("SN-1"));
        QCOMPARE(card->quantiteMatos(), 2);
        QCOMPARE(card->prixMatos(), QString("310 EUR"));
        QCOMPARE(card->nextRevision(), tav::Date(631536000.0));
        QCOMPARE(card->firstRequalification(), QString("03/2001"));
        QCOMPARE(card->noInspection(), 0);
        QCOMPARE(card->bloc(), 1);
        QCOMPARE(card->tiv(), 1);
        QCOMPARE(card->nomTIV(), QString("Marc"));
        QCOMPARE(card->capaciteBloc(), 12.2f);
        QCOMPARE(card->pressionService(), 232);
        QCOMPARE(card->pressionEpreuve(), 348);
        QCOMPARE(card->notesMatos(), QString("notes"));
        // Before version 2: in service, no invoice, no shop.
        QCOMPARE(card->equipState(), version >= 2 ? 6 : 0);
        QCOMPARE(card->factureMatos(), version >= 2 ? 1 : 0);
        QCOMPARE(card->lieuAchatMatos(), version >= 2 ? QString("Shop") : QString());

        // Written back: version 3, every slot, the parsed date, no old text.
        const QByteArray saved = tav::archiveRecords(std::vector<std::shared_ptr<Materiel>>{card});
        // A card from an older version is upgraded by saving it, whatever version it was read
        // from.
        QCOMPARE(storedVersion(saved, "Materiel"), 3);
        const auto again = readOne<Materiel>(saved, &error);
        QVERIFY2(again, qPrintable(error));
        QCOMPARE(again->dateAchat(), card->dateAchat());
        // Only the parsed date survives a save, so a text that could not be parsed is not carried
        // into the new file.
        QVERIFY(again->dateAchatMatos().isNull());
        // This holds although `card` may still have its old text and `again` has none, so the
        // comparison does not count that text as a field.
        QVERIFY(again->sameFieldsAs(*card));
    }

    void equipmentRoundTripKeepsEveryValue_data()
    {
        // `capacity` is what is stored and `read` what must come back. They differ only for
        // negative zero.
        QTest::addColumn<float>("capacity");
        QTest::addColumn<float>("read");
        QTest::newRow("12.2") << 12.2f << 12.2f;
        QTest::newRow("integral") << 15.0f << 15.0f;
        QTest::newRow("denormal") << std::numeric_limits<float>::denorm_min()
                                  << std::numeric_limits<float>::denorm_min();
        // The largest float is itself a whole number, far beyond the integer types, and must still
        // come back unchanged.
        QTest::newRow("max") << std::numeric_limits<float>::max() << std::numeric_limits<float>::max();
        QTest::newRow("inf") << std::numeric_limits<float>::infinity() << std::numeric_limits<float>::infinity();
        // A quiet NaN with extra bits set. It is built with memcpy because the test is about the
        // exact bit pattern, not just about being a NaN.
        quint32 bits = 0x7fc12345;
        float nan;
        std::memcpy(&nan, &bits, 4);
        QTest::newRow("nan with payload") << nan << nan;
        // Integral floats travel as integers, as the platform's archiver writes them: the sign
        // of a zero is lost.
        QTest::newRow("-0") << -0.0f << 0.0f;
    }
    void equipmentRoundTripKeepsEveryValue()
    {
        QFETCH(float, capacity);
        QFETCH(float, read);
        auto m = Materiel::create();
        // Qt's == treats a null and an empty QString as equal, so the two cases are told apart
        // further down with isNull().
        m->setMatosNo(QString("")); // empty, not nil
        m->setTypeMatos(QString()); // nil
        m->setMarqueMatos("Scubapro");
        // The fraction .125 is exact in binary, so a loss of sub-second precision would show as a
        // different date.
        m->setDateAchat(tav::Date(123456789.125));
        m->setQuantiteMatos(-3);
        m->setCapaciteBloc(capacity);
        m->setEquipState(5);
        m->setFactureMatos(1);
        m->setLieuAchatMatos(QString(""));
        m->setNotesMatos(QString::fromUtf8("bouteille 15 l\nacier"));
        const auto back = roundTrip(m);
        QVERIFY(back);
        // The original takes the expected value before the comparison, so the negative zero row
        // compares 0 with 0. The NaN row also has to pass, which a plain == on the floats would
        // not allow.
        m->setCapaciteBloc(read);
        QVERIFY(back->sameFieldsAs(*m));
        QVERIFY(back->matosNo().isEmpty() && !back->matosNo().isNull());
        QVERIFY(back->typeMatos().isNull());
        const float c = back->capaciteBloc();
        // Compares bits: == would accept -0 for 0 and would reject a NaN compared with itself.
        QCOMPARE(std::memcmp(&c, &read, 4), 0);
    }

    void equipmentOldPurchaseText()
    {
        QCOMPARE(Materiel::dateFromOldPurchaseText("05/3/2009").toDateTime(), localMidnight(2009, 3, 5).toUTC());
        QCOMPARE(Materiel::dateFromOldPurchaseText("31/12/1999").toDateTime(), localMidnight(1999, 12, 31).toUTC());
        // Another date order is not guessed at: a year-first text gives a null date, as does a
        // null string.
        QVERIFY(Materiel::dateFromOldPurchaseText("2009-03-05").isNull());
        QVERIFY(Materiel::dateFromOldPurchaseText(QString()).isNull());
    }

    // ---- consumables ------------------------------------------------------------------------
    void consumableVersions_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("floats");
        QTest::addColumn<int>("stock");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<float>("readStock");
        QTest::newRow("v0 ints") << 0 << false << 3 << true << 3.0f;
        QTest::newRow("v1 ints") << 1 << false << 3 << true << 3.0f;
        QTest::newRow("v1 negative") << 1 << false << -7 << true << -7.0f;
        // A float holds whole numbers exactly up to 2^24, which is 16777216. The next one,
        // 16777217, has no float of its own and rounds to 16777216.
        QTest::newRow("v1 above 2^24") << 1 << false << 16777217 << true << 16777216.0f;
        QTest::newRow("v2 floats") << 2 << true << 3 << true << 3.0f;
        // The value 3 is whole, and whole floats travel as integers, yet the file is still
        // refused: the declared type of the slot decides, not the value.
        QTest::newRow("v1 holding floats") << 1 << true << 3 << false << 0.0f;
        QTest::newRow("v2 holding ints") << 2 << false << 3 << false << 0.0f;
        QTest::newRow("v3, newer than ours") << 3 << true << 3 << false << 0.0f;
    }
    void consumableVersions()
    {
        QFETCH(int, version);
        QFETCH(bool, floats);
        QFETCH(int, stock);
        QFETCH(bool, reads);
        QFETCH(float, readStock);
        QString error;
        // The reserve is always 1, so reading the two quantities in the wrong order would show.
        const auto card = readOne<Consommables>(oldConsumable(version, floats, stock, 1), &error);
        QCOMPARE(bool(card), reads);
        if (!reads) {
            QVERIFY(!error.isEmpty());
            return;
        }
        // The fields checked after the quantities show that reading stays aligned whichever form
        // the quantities were in.
        QCOMPARE(card->stock(), readStock);
        QCOMPARE(card->reserve(), 1.0f);
        QCOMPARE(card->rangement(), QString("box 3"));
        QCOMPARE(card->noInventaire(), 1);
        QCOMPARE(card->dateInventaire(), tav::Date(650000000.0));
        QCOMPARE(card->notes(), QString("spare"));

        // Written back as floats under version 2.
        const QByteArray saved = tav::archiveRecords(std::vector<std::shared_ptr<Consommables>>{card});
        // Versions 0 and 1 are upgraded on save too, so the second read goes through the float
        // form.
        QCOMPARE(storedVersion(saved, "Consommables"), 2);
        const auto again = readOne<Consommables>(saved, &error);
        QVERIFY2(again, qPrintable(error));
        QVERIFY(again->sameFieldsAs(*card));
    }

    void consumableRoundTrip()
    {
        auto c = Consommables::create();
        c->setReference(QString(""));
        c->setStock(2.5f);
        // 0.1 has no exact binary form, so this passes only if the float's own bits are kept. The
        // date below is negative, so it falls before the reference date.
        c->setReserve(0.1f);
        c->setDateInventaire(tav::Date(-1.5));
        const auto back = roundTrip(c);
        QVERIFY(back && back->sameFieldsAs(*c));
        // The brand was never set and must come back as nil, not as an empty text.
        QVERIFY(back->marque().isNull());
    }

    // ---- personal documents -----------------------------------------------------------------
    void documentRoundTripKeepsEveryValue()
    {
        auto d = DiversDocs::create();
        d->setType(3);
        d->setTitre(QString()); // nil
        d->setEmetteur("Prefecture");
        d->setDate(tav::Date(700000000.25));
        // Turning renewal off does not clear its date: both are saved independently, and the
        // comparison below covers them.
        d->setRenouveler(0); // off, its date kept
        d->setDateRenouvellement(tav::Date(800000000.0));
        d->setPhotocopy(tav::ImageData(jpegBytes()));
        d->setNotes(QString(""));
        const auto back = roundTrip(d);
        QVERIFY(back && back->sameFieldsAs(*d));
        // A chosen JPEG stays the file's own bytes.
        QCOMPARE(back->photocopy().png(), jpegBytes());
        // A JPEG file begins with the bytes FF D8. Despite its name, png() returns the stored
        // bytes and does not convert them.
        QVERIFY(back->photocopy().png().startsWith("\xff\xd8"));

        // A record with nothing filled in: the missing picture and title must come back as null,
        // not as empty values.
        auto noScan = DiversDocs::create();
        const auto noScanBack = roundTrip(noScan);
        QVERIFY(noScanBack && noScanBack->photocopy().isNull() && noScanBack->titre().isNull());
    }

    // Unlike the two inventories, this reader does not refuse a higher version: the layout is the
    // same, so 0, 1 and 5 give the same card.
    void documentAnyVersionReadsAlike_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("0") << 0;
        QTest::newRow("1") << 1;
        QTest::newRow("5") << 5;
    }
    void documentAnyVersionReadsAlike()
    {
        QFETCH(int, version);
        const QByteArray data = oldFile("DiversDocs", version, [](Archiver& c) {
            c.encodeInt(4);
            c.encodeString("Licence");
            c.encodeString("FFESSM");
            c.encodeDate(tav::Date(1.0));
            c.encodeInt(1);
            c.encodeDate(tav::Date(2.0));
            // The length is given explicitly. These four bytes are not a complete picture, so the
            // test also shows that reading does not depend on decoding them.
            c.encodeData(QByteArray("\x89PNG", 4));
            c.encodeString("n");
        });
        QString error;
        const auto d = readOne<DiversDocs>(data, &error);
        QVERIFY2(d, qPrintable(error));
        QCOMPARE(d->type(), 4);
        QCOMPARE(d->renouveler(), 1);
        QCOMPARE(d->dateRenouvellement(), tav::Date(2.0));
        QCOMPARE(d->photocopy().png(), QByteArray("\x89PNG", 4));
        QCOMPARE(d->notes(), QString("n"));
    }

    void documentWithAnotherObjectAsItsCopyRefused()
    {
        const QByteArray data = oldFile("DiversDocs", 1, [](Archiver& c) {
            c.encodeInt(0);
            c.encodeString("t");
            c.encodeString("e");
            c.encodeDate(tav::Date(1.0));
            c.encodeInt(0);
            c.encodeDate(tav::Date(2.0));
            // A text sits where the picture's data belongs. The reader has to refuse the file with
            // a message rather than drop the picture and go on.
            c.encodeString("not a picture");
            c.encodeString("n");
        });
        QString error;
        QVERIFY(!readOne<DiversDocs>(data, &error));
        QVERIFY(!error.isEmpty());
    }
};

// QImage and its JPEG writer work without a GUI application, so these tests need no display
// either.
QTEST_GUILESS_MAIN(TestAdministrationRecords)
#include "tst_inventoryrecords.moc"
