// The personal documents register's own rules: the kind words of its list, the form (kinds,
// the renewal picker following its switch, the scanned copy kept as its bytes), Add and Delete,
// the synthesis window never written, the last card selected on opening, pictures of the other
// platform (read without them, counted) and the type check.
#include "administration/DiversDocuments.h"
#include "administration/Documents.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Clock.h"
#include "support/AlertRecorder.h"
#include "support/ArchivedObjects.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// A register card of the other platform: its copy is an image this reader cannot read.
tav::ObjectPtr otherPlatformCard()
{
    // The values carry no keys, so the order of these calls is the layout of the card and must
    // match the order in which the reader takes them.
    return std::make_shared<tst::WrittenCard>("DiversDocs", 1, [image = tst::otherPlatformImage()](tav::Archiver& c) {
        c.encodeInt(1);
        c.encodeString("Brevet");
        c.encodeString("FFESSM");
        c.encodeDate(tav::Date(1.0));
        c.encodeInt(0);
        c.encodeDate(tav::Date(2.0));
        c.encodeObject(image);
        // Written after the image on purpose: reading these notes correctly shows that the reader
        // found the end of the image it skipped.
        c.encodeString("scan");
    });
}

// Leaves the other fields as create() sets them, so a test spells out just what it checks.
std::shared_ptr<DiversDocs> paper(const QString& title, int kind = 0)
{
    auto d = DiversDocs::create();
    d->setTitre(title);
    d->setType(kind);
    return d;
}
} // namespace

class TestDiversDocuments : public QObject {
    Q_OBJECT
private slots:
    void init() { tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>()); }

    void kindWords_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("word");
        QTest::newRow("0") << 0 << "Attestation";
        QTest::newRow("1") << 1 << "Certification";
        QTest::newRow("2") << 2 << "Medical certificate";
        QTest::newRow("3") << 3 << "Invoice";
        QTest::newRow("4") << 4 << "Licence";
        QTest::newRow("5") << 5 << "Other";
        // A kind outside 0 to 5 is shown as its number, so an unexpected value in a file stays
        // visible.
        QTest::newRow("from a file") << 7 << "7";
        QTest::newRow("negative") << -2 << "-2";
    }
    void kindWords()
    {
        QFETCH(int, kind);
        QFETCH(QString, word);
        tav::Ready<DiversDocuments> d;
        d.setRecords({paper("P", kind)});
        QCOMPARE(d.cellText(0, "type"), word);
        // An invalid QColor means that the cell has no colour of its own.
        QCOMPARE(d.cellColor(0, "type"), QColor());
        QCOMPARE(d.cellText(0, "titre"), QString("P"));
    }

    void renewalPickerFollowsItsSwitch()
    {
        tav::Ready<DiversDocuments> d;
        auto p = paper("Medical", 2);
        p->setRenouveler(1);
        p->setDateRenouvellement(tav::Date(800000000.0));
        d.setRecords({p});
        // Selecting the row fills the form from the card, and the picker is enabled because
        // renouveler is 1.
        d.selectRow(0);
        QVERIFY(d.form()->isEnabled("dateRenouvellementField"));
        // Changing the switch does not touch the picker by itself; its state is worked out again
        // in updateUI().
        d.form()->userSetValue("renouvelerSwitch", 0);
        QVERIFY(d.form()->isEnabled("dateRenouvellementField")); // until the next refresh
        d.updateUI();
        QVERIFY(!d.form()->isEnabled("dateRenouvellementField"));
        // Disabled, it keeps its date, and the date is stored with the card.
        d.updateDoc();
        QCOMPARE(d.recordAt(0)->valueForKey("renouveler").toInt(), 0);
        QCOMPARE(d.recordAt(0)->valueForKey("dateRenouvellement"), p->valueForKey("dateRenouvellement"));
    }

    void formShowsAndStoresEveryField_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("licence") << 4;
        QTest::newRow("a kind from a file") << 7;
    }
    void formShowsAndStoresEveryField()
    {
        QFETCH(int, kind);
        tav::Ready<DiversDocuments> d;
        auto p = paper("Level 2", kind);
        p->setEmetteur("FFESSM");
        // The half second shows that the form does not round a date to whole seconds.
        p->setDate(tav::Date(600000000.5));
        p->setRenouveler(1);
        p->setDateRenouvellement(tav::Date(900000000.0));
        p->setNotes("in the blue folder");
        d.setRecords({p});
        d.selectRow(0);
        // The pop-up is matched by tag, not by position, and has to hold on to 7 although no word
        // exists for it; otherwise saving the form would change the kind.
        QCOMPARE(d.form()->selectedTag("typeDocPopUp"), kind);
        // Builds a new card from the form alone, so a field that is not both shown and stored
        // comes back different from the original.
        const auto again = d.addDocumentToList();
        QVERIFY(again->sameFieldsAs(*p));
    }

    void blankForm()
    {
        // With the clock fixed, the dates filled in by newDoc() can be compared exactly with
        // tav::now() further down.
        tav::setNowForTesting(QDateTime(QDate(2024, 5, 3), QTime(9, 30), Qt::UTC));
        tav::Ready<DiversDocuments> d;
        // Kind 3 is selected first, so that finding position 0 after newDoc() proves a reset and
        // not a form left untouched.
        d.setRecords({paper("A", 3)});
        d.selectRow(0);
        d.newDoc();
        const FormModel& f = *d.form();
        QCOMPARE(f.selectedIndex("typeDocPopUp"), 0);
        QCOMPARE(f.text("titreField"), QString());
        QCOMPARE(f.date("dateField"), tav::now());
        QCOMPARE(f.date("dateRenouvellementField"), tav::now());
        QCOMPARE(f.state("renouvelerSwitch"), 0);
        QVERIFY(!f.isEnabled("dateRenouvellementField"));
        // The register's blank form leaves the selection alone.
        QCOMPARE(d.selectedRows(), QList<int>{0});
        // The fixed time is global, so it is taken off before the tests that follow.
        tav::setNowForTesting(QDateTime());
    }

    void addAndDelete()
    {
        tst::AlertRecorder alerts(0);
        tav::Ready<DiversDocuments> d;
        d.setRecords({paper("A")});
        d.newDoc();
        d.form()->userSetValue("titreField", "B");
        // Adding puts the card at the end, clears the selection and blanks the form, ready for the
        // next card.
        d.addDoc();
        QCOMPARE(d.count(), 2);
        QVERIFY(d.selectedRows().isEmpty());
        QCOMPARE(d.form()->text("titreField"), QString());
        QVERIFY(d.isDocumentEdited());
        // Row 1 is the card just added; selecting it puts "B" back into the form, which still
        // shows it after the card is deleted.
        d.selectRow(1);
        d.deleteDoc();
        QCOMPARE(d.count(), 1);
        QCOMPARE(d.form()->text("titreField"), QString("B")); // the form keeps what it showed
    }

    void scannedCopyKeptAsItsBytes()
    {
        tav::Ready<DiversDocuments> d;
        d.newDoc();
        // Without a scan the card holds a null image, so later code can test for its absence.
        QVERIFY(d.addDocumentToList()->valueForKey("photocopy").value<tav::ImageData>().isNull()); // no scan chosen
        // Four header bytes and 70,000 filler bytes make no real picture, so any step that decoded
        // and encoded the copy again would lose or change it.
        const QByteArray jpeg = QByteArray("\xff\xd8\xff\xe0", 4) + QByteArray(70000, 'j');
        d.form()->userSetValue("photocopyView", QVariant::fromValue(tav::ImageData(jpeg)));
        d.addDoc();
        QString error;
        const QByteArray file = d.dataOfType("Divers documents", &error);
        tav::Ready<DiversDocuments> again;
        QVERIFY(again.readFromData(file, "Divers documents", &error));
        // Despite its name, png() returns the bytes as they were given, here those of a JPEG.
        QCOMPARE(again.recordAt(0)->valueForKey("photocopy").value<tav::ImageData>().png(), jpeg);
        QCOMPARE(again.dataOfType("Divers documents", &error), file); // saved again bit for bit
        // Leaves at most 1,000 bytes for everything but the scan, so the scan must be written once
        // and unencoded; Base64 alone would add about 23,000 bytes.
        QVERIFY(file.size() < jpeg.size() + 1000);
    }

    void picturesOfTheOtherPlatform()
    {
        // Read without them, counted so that the user is told and asked before a save.
        const QByteArray file = tst::fileOf({otherPlatformCard(), otherPlatformCard()});
        tav::Ready<DiversDocuments> d;
        QString error;
        QVERIFY2(d.readFromData(file, "Divers documents", &error), qPrintable(error));
        QCOMPARE(d.count(), 2);
        // Each skipped picture counts, one per card here, while the cards themselves are all kept.
        QCOMPARE(d.skippedPictureCount(), 2);
        QVERIFY(d.recordAt(0)->valueForKey("photocopy").value<tav::ImageData>().isNull());
        QCOMPARE(d.recordAt(1)->valueForKey("notes").toString(), QString("scan"));
    }

    void synthesisWindowShownNeverWritten()
    {
        tav::Ready<DiversDocuments> d;
        d.setRecords({paper("A"), paper("B")});
        // Two spies separate the request to show the window from a change of its text: the first
        // must fire once, the second not at all, even with two cards to sum up.
        QSignalSpy shown(&d, &ListDocument::synthesisWindowRequested);
        QSignalSpy written(&d, &ListDocument::synthesisCardChanged);
        d.inventaireDocWindow();
        QCOMPARE(shown.count(), 1);
        QCOMPARE(written.count(), 0);
        QVERIFY(d.synthesisCard().isEmpty());
        QCOMPARE(d.names().outlets.synthesisText, QString("repertoireField"));
    }

    void openingSelectsTheLastCard_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("selected");
        // Rows count from 0, so the last of three cards is row 2; with no card the selection is
        // -1.
        QTest::newRow("three cards") << 3 << 2;
        QTest::newRow("one card") << 1 << 0;
        QTest::newRow("none") << 0 << -1;
    }
    void openingSelectsTheLastCard()
    {
        QFETCH(int, cards);
        QFETCH(int, selected);
        tav::Ready<DiversDocuments> d;
        std::vector<std::shared_ptr<tav::Record>> v;
        for (int i = 0; i < cards; ++i)
            v.push_back(paper(QString::number(i)));
        d.setRecords(v);
        QString error;
        tav::Ready<DiversDocuments> opened;
        QVERIFY(opened.readFromData(d.dataOfType("Divers documents", &error), "Divers documents", &error));
        // The selection is made when the windows have loaded, after the data is read, so this call
        // has to follow readFromData().
        opened.windowsDidLoad();
        QCOMPARE(opened.selectedRow(), selected);
        QCOMPARE(opened.currentIndex(), selected);
    }

    void typeCheck_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("its own") << "Divers documents" << true;
        QTest::newRow("the logbook's") << "Carnet de plongee" << false;
        // This text stands for a type name whose translation was not found; it must be refused
        // like any other foreign name.
        QTest::newRow("missing translation") << "error !" << false;
    }
    void typeCheck()
    {
        QFETCH(QString, type);
        QFETCH(bool, accepted);
        tav::Ready<DiversDocuments> d;
        d.setRecords({paper("P")});
        QString error;
        // The bytes are valid and the same for each row, so the type name alone decides whether
        // they are accepted.
        const QByteArray data = d.dataOfType("Divers documents", &error);
        tav::Ready<DiversDocuments> again;
        QCOMPARE(again.readFromData(data, type, &error), accepted);
        // A refused file leaves the document without cards.
        QCOMPARE(again.count(), accepted ? 1 : 0);
    }
};

// The forms are checked through FormModel, without windows, so no GUI application is started.
QTEST_GUILESS_MAIN(TestDiversDocuments)
#include "tst_diversdocuments.moc"
