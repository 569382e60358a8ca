// Pictures the reader cannot read (images archived as the other platform's image objects) are
// never dropped without a word: opening the file says how many, and a save over that file asks
// first (save under another name, save without them, or cancel).
#include "application/ListDocument.h"
#include "platform/archive/Record.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Alerts.h"
#include "platform/documents/DocumentTypes.h"
#include "platform/widgets/DocumentController.h"
#include "support/AlertRecorder.h"
#include "support/ArchivedObjects.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The field list is written once and handed to both TAV_FIELDS and TAV_DEFINE_FIELDS, so the
// declaration in the class and its definition below cannot drift apart. The order counts as well:
// fileOfCards writes one group for nom and then one for photo.
#define PHOTO_CARD_FIELDS(X) \
    X(String, nom, setNom, 0) \
    X(Image, photo, setPhoto, 0)

// A record with a picture, as the wreck directory's and the personal documents' have.
class PhotoCard : public tav::Record {
    TAV_RECORD(PhotoCard)
    TAV_FIELDS(PHOTO_CARD_FIELDS)
};
// The 1 is the same number that fileOfCards gives to the class info of its cards.
TAV_DEFINE_RECORD(PhotoCard, 1, tav::VersionCheck::ReadAny)
TAV_DEFINE_FIELDS(PhotoCard, PHOTO_CARD_FIELDS)

class PhotoBook : public ListDocument {
public:
    // names() has to be static: it runs to make the argument of the base constructor, before this
    // object's own part exists.
    PhotoBook() : ListDocument(names()) {}
    static Names names()
    {
        Names n;
        // The type name must match the one registered in initTestCase, which is what makes opening
        // a file produce a PhotoBook.
        n.typeName = QStringLiteral("Epaves");
        n.recordClass = &PhotoCard::staticClassInfo();
        return n;
    }

protected:
    // The cards under test come from files, so the form hooks do the least they can: a blank
    // record, nothing shown, nothing reset.
    RecordPtr recordFromForm() override { return std::make_shared<PhotoCard>(); }
    void recordToForm(const tav::Record&) override {}
    void blankFormValues() override {}
};

// A file of cards written elsewhere: a card holds a picture when `pictures` says so.
QByteArray fileOfCards(const QList<bool>& pictures)
{
    // The archive is assembled object by object rather than from PhotoCard records, which lets a
    // card carry the other platform's image object.
    auto root = std::make_shared<tav::ArrayObject>();
    root->isMutable = true;
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        auto card = std::make_shared<tav::GenericObject>();
        card->chain.push_back(tst::classInfo("PhotoCard", 1));
        // One group goes in for each field, the name before the picture. A card without a picture
        // still gets its second group, holding null, so both kinds of card have two.
        card->groups.push_back(
            tst::objectGroup(std::make_shared<tav::StringObject>(QStringLiteral("wreck %1").arg(i))));
        card->groups.push_back(tst::objectGroup(pictures[i] ? tst::otherPlatformImage() : nullptr));
        root->items.push_back(card);
    }
    return tav::Archiver::archivedDataWithRootObject(root);
}

} // namespace

// Each case writes an archive into the temporary directory, opens it through a DocumentController,
// then compares the alerts recorded with what the document and the files on disk hold. The alerts
// and the panel's answer are members shared by the cases, so they have to be set before the call
// that uses them.
class TestUnreadablePictures : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    tst::AlertRecorder m_alerts;
    // Read by the panel responder at the moment a panel is asked for, so a test can assign it just
    // before the save.
    QStringList m_panelPaths;

private slots:
    void initTestCase()
    {
        tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
        auto& types = tav::DocumentTypes::shared();
        types.resetRegistrations();
        types.registerType(QStringLiteral("Epaves"), [] { return new PhotoBook; });
        // The lambda keeps a pointer to this test object, so cleanupTestCase replaces it with an
        // empty responder before the object goes away.
        tav::DocumentController::setPanelResponder([this](const tav::DocumentController::PanelRequest&) {
            tav::DocumentController::PanelResult res;
            res.paths = m_panelPaths;
            return res;
        });
    }
    void cleanupTestCase()
    {
        tav::DocumentController::setPanelResponder({});
    }

    void toldOnOpen_data()
    {
        QTest::addColumn<QList<bool>>("pictures");
        QTest::addColumn<QString>("told"); // empty: nothing said
        // Only cards with a picture count: true, false, true gives 2, and a single one is spelled
        // out as “One picture”.
        QTest::newRow("two of three") << QList<bool>{true, false, true} << "2 pictures in the document “wrecks.tavwrecks”";
        QTest::newRow("one") << QList<bool>{false, true} << "One picture in the document “wrecks.tavwrecks”";
        QTest::newRow("none") << QList<bool>{false, false} << "";
    }
    void toldOnOpen()
    {
        QFETCH(QList<bool>, pictures);
        QFETCH(QString, told);
        // The notice is raised by the opening itself, so the recorder is emptied before it.
        m_alerts.clear();
        const QString file = m_dir.filePath(QStringLiteral("wrecks.tavwrecks"));
        QVERIFY(tst::writeFile(file, fileOfCards(pictures)));
        tav::DocumentController controller;
        auto* d = qobject_cast<ListDocument*>(controller.openDocumentWithContentsOfFile(file, false));
        QVERIFY(d);
        QCOMPARE(d->count(), int(pictures.size()));
        // Card 0 reads as an empty picture in all three rows, whether it had an unreadable one
        // (first row) or none. Only skippedPictureCount tells the two apart.
        QVERIFY(d->recordAt(0)->valueForKey(QStringLiteral("photo")).value<tav::ImageData>().isNull());
        QCOMPARE(d->skippedPictureCount(), int(pictures.count(true)));
        // A failed QCOMPARE leaves the test function, so asked[0] is reached with exactly one
        // alert recorded.
        QCOMPARE(m_alerts.count(), told.isEmpty() ? 0 : 1);
        if (!told.isEmpty()) {
            QVERIFY2(m_alerts.asked[0].message.contains(told), qPrintable(m_alerts.asked[0].message));
            QCOMPARE(m_alerts.asked[0].style, tav::AlertStyle::Informational);
        }
    }

    void askedBeforeSavingOverThem_data()
    {
        QTest::addColumn<int>("answer"); // 0 Save As…, 1 Save Without Them, 2 Cancel
        QTest::newRow("save under another name") << 0;
        QTest::newRow("save without them") << 1;
        QTest::newRow("cancel") << 2;
    }
    void askedBeforeSavingOverThem()
    {
        QFETCH(int, answer);
        const QString file = m_dir.filePath(QStringLiteral("photos.tavwrecks"));
        const QString other = m_dir.filePath(QStringLiteral("copy.tavwrecks"));
        // The rows share one directory: a copy left by the first row would break the check on its
        // existence in the next two.
        QFile::remove(other);
        const QByteArray original = fileOfCards({true, true});
        QVERIFY(tst::writeFile(file, original));
        tav::DocumentController controller;
        auto* d = qobject_cast<ListDocument*>(controller.openDocumentWithContentsOfFile(file, false));
        QVERIFY(d);
        // The change lets isDocumentEdited show afterwards whether the save went through: it must
        // still be set after Cancel.
        d->updateChangeCount(tav::Document::ChangeDone);
        // Opening the file has already told of its two pictures. That alert is dropped so that the
        // count below covers the save alone.
        m_alerts.clear();
        m_alerts.queued = {answer};
        m_panelPaths = {other};
        const bool saved = controller.saveDocument(d);
        QCOMPARE(m_alerts.count(), 1);
        QVERIFY2(m_alerts.asked[0].message.contains(QStringLiteral("holds 2 pictures")), qPrintable(m_alerts.asked[0].message));
        QCOMPARE(m_alerts.asked[0].buttons, (QStringList{"Save As…", "Save Without Them", "Cancel"}));
        // By answer: 0 writes the copy, leaves the first file as it was and moves the document to
        // the copy; 1 writes over the file and makes no copy; 2 writes nothing, keeps the path and
        // leaves the document edited.
        QCOMPARE(saved, answer != 2);
        QCOMPARE(tst::readFile(file) == original, answer != 1);
        QCOMPARE(QFile::exists(other), answer == 0);
        QCOMPARE(d->filePath(), answer == 0 ? other : file);
        QCOMPARE(d->isDocumentEdited(), !saved);
        if (saved) { // the file saved holds what the document holds: nothing more to ask
            QCOMPARE(d->skippedPictureCount(), 0);
            // A new change and a second save must raise no question. The recorder is not cleared
            // in between, so its count stays at 1.
            d->updateChangeCount(tav::Document::ChangeDone);
            QVERIFY(controller.saveDocument(d));
            QCOMPARE(m_alerts.count(), 1);
        }
        // Chosen again in Save As, the file with the pictures asks too.
        if (answer == 2) {
            m_alerts.queued = {2};
            m_panelPaths = {file};
            QVERIFY(!controller.saveDocumentAs(d));
            QCOMPARE(m_alerts.count(), 2);
            QCOMPARE(tst::readFile(file), original);
        }
    }
};

// The moc output is included below because the class with Q_OBJECT is defined in this source and
// not in a header.
QTEST_MAIN(TestUnreadablePictures)
#include "tst_unreadablepictures.moc"
