// The document-type table, its packaging files, toolbar descriptions and document windows
// seen from the core.
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Document.h"
#include "platform/documents/DocumentTypes.h"
#include "platform/documents/ToolbarItems.h"
#include "platform/documents/Windows.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace tav;

namespace {

// The smallest Document that can be built: reading accepts whatever it is given and writing
// returns no bytes. The tests can then work on the type table and the window list without a real
// file format.
class Plain : public Document {
public:
    bool readFromData(const QByteArray&, const QString&, QString*) override { return true; }
    QByteArray dataOfType(const QString&, QString*) override { return {}; }
};

// Counts its second phase.
class Staged : public Plain {
public:
    // The counter tells a skipped call (0) from a repeated one (2 or more); both must fail.
    void setUp() override { ++setUps; }
    int setUps = 0;
};

// A toolbar item's target.
class Target : public QObject {
    Q_OBJECT
public slots:
    void run() { ++runs; }

public:
    int runs = 0;
};

// Reads a file of the source tree. The directory macro is a string literal joined to "/" at
// compile time, so the path does not depend on the folder the test is started from.
QString readSource(const QString& relative)
{
    return QString::fromUtf8(tst::readFile(QStringLiteral(TAVELO_SOURCE_DIR "/") + relative));
}

} // namespace

class TestDocumentTypes : public QObject {
    Q_OBJECT
private slots:
    // QTest calls this before each test function and each data row. The type table is shared by
    // the whole process, so a factory registered by one test would otherwise still be there in the
    // next, and theTenTypes() would find a registered type. The fresh UserDefaults does the same
    // for saved toolbar configurations.
    void init()
    {
        DocumentTypes::shared().resetRegistrations();
        UserDefaults::setStandard(std::make_unique<UserDefaults>());
    }

    void theTenTypes()
    {
        const QStringList names{"Carnet de plongee", "Divers documents", "Materiel", "Rebreather", "Consommables",
                                "Compresseur", "Epaves", "Budget", "Entreprises", "Structures"};
        // List equality includes the order, so moving a type in the table fails here too.
        QCOMPARE(DocumentTypes::shared().typeNames(), names);
        QCOMPARE(DocumentTypes::shared().defaultTypeName(), QStringLiteral("Carnet de plongee"));
        // Sets drop duplicates: if two types shared an extension or a MIME type, the size below
        // would be 9 instead of 10.
        QSet<QString> extensions, mimes;
        for (const DocumentType& t : DocumentTypes::shared().types()) {
            QVERIFY(!t.extension.isEmpty() && t.extension == t.extension.toLower());
            extensions.insert(t.extension);
            mimes.insert(t.mimeType);
            QVERIFY(!t.displayName().isEmpty());
            QVERIFY(!t.isRegistered());
        }
        QCOMPARE(extensions.size(), 10);
        QCOMPARE(mimes.size(), 10);
        QCOMPARE(DocumentTypes::shared().type(QStringLiteral("Carnet de plongee"))->extension, QStringLiteral("tavlog"));
        // The type's name and its display name are separate texts. Lookups go by the name; the
        // display name is not a key.
        QCOMPARE(DocumentTypes::shared().type(QStringLiteral("Carnet de plongee"))->displayName(), QStringLiteral("Dive logbook"));
    }

    void lookups_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("type"); // empty: none
        QTest::newRow("logbook") << "/tmp/mine.tavlog" << "Carnet de plongee";
        // The table holds lower-case extensions, so the file's own extension has to be matched
        // without regard to case.
        QTest::newRow("upper case") << "/tmp/CLUBS.TAVSTRUCT" << "Structures";
        QTest::newRow("other") << "/tmp/a.txt" << "";
        // The file name equals a known extension but has no dot, so it has no extension at all and
        // must find nothing.
        QTest::newRow("none") << "/tmp/tavlog" << "";
    }
    void lookups()
    {
        QFETCH(QString, file);
        QFETCH(QString, type);
        // A file of no known type gives a null pointer, compared below as an empty name.
        const DocumentType* t = DocumentTypes::shared().typeForFile(file);
        QCOMPARE(t ? t->name : QString(), type);
        // The extension may be given with its leading dot, although the table stores it without
        // one.
        QCOMPARE(DocumentTypes::shared().typeForExtension(QStringLiteral(".tavwrecks"))->name, QStringLiteral("Epaves"));
        QVERIFY(!DocumentTypes::shared().type(QStringLiteral("error !")));
        QVERIFY(!DocumentTypes::shared().type(QStringLiteral("carnet de plongee"))); // identifiers are exact
    }

    void registration()
    {
        auto& types = DocumentTypes::shared();
        // Epaves is in the table but has no factory yet, so the result is null. A name outside the
        // table is refused at registration instead.
        QVERIFY(!types.createDocument(QStringLiteral("Epaves")));
        QVERIFY(!types.registerType(QStringLiteral("Nope"), [] { return new Plain; }));
        QVERIFY(types.registerType(QStringLiteral("Epaves"), [] { return new Plain; }));
        std::unique_ptr<Document> d(types.createDocument(QStringLiteral("Epaves")));
        QVERIFY(d);
        // The factory returns a bare Plain that knows nothing of its type, so createDocument() has
        // to set the file type itself.
        QCOMPARE(d->fileType(), QStringLiteral("Epaves"));
        QVERIFY(types.addExportType(QStringLiteral("Carnet de plongee"), {"CSV", "csv", "CSV (semicolons)"}));
        QVERIFY(types.addExportType(QStringLiteral("Carnet de plongee"), {"UDDF", "uddf", "UDDF"}));
        // Export types are keyed by their first field within one document type. Adding "CSV" again
        // swaps the entry, so the count stays at 2 (CSV, UDDF) and the new description is found.
        QVERIFY(types.addExportType(QStringLiteral("Carnet de plongee"), {"CSV", "csv", "CSV ;"})); // replaces
        QCOMPARE(types.type(QStringLiteral("Carnet de plongee"))->exportTypes.size(), 2);
        QCOMPARE(types.exportType(QStringLiteral("Carnet de plongee"), QStringLiteral("CSV"))->description, QStringLiteral("CSV ;"));
        QVERIFY(!types.exportType(QStringLiteral("Epaves"), QStringLiteral("CSV")));
        QVERIFY(!types.addExportType(QStringLiteral("Nope"), {"CSV", "csv", ""}));
    }

    // setUp() is virtual, so a call from the base constructor would not reach the override in
    // Staged. It has to run after construction, and both ways of making a document must do it:
    // createDocument() for a registered factory, and Ready for an object on the stack.
    void createdDocumentsAreSetUpOnce()
    {
        auto& types = DocumentTypes::shared();
        QVERIFY(types.registerType(QStringLiteral("Epaves"), [] { return new Staged; }));
        std::unique_ptr<Document> made(types.createDocument(QStringLiteral("Epaves")));
        QCOMPARE(static_cast<Staged*>(made.get())->setUps, 1);
        Ready<Staged> ready;
        QCOMPARE(ready.setUps, 1);
    }

    void builtItemsRunTheirSlotOrSayItIsMissing_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<bool>("withTarget");
        QTest::addColumn<bool>("ran");
        QTest::newRow("slot") << QByteArray("run") << true << true;
        QTest::newRow("no such slot") << QByteArray("runAway") << true << false;
        QTest::newRow("target gone") << QByteArray("run") << false << false;
    }
    // The item gets a bare pointer to the target and the slot's name; the test keeps ownership.
    // trigger() must report whether the slot really ran, and return false both for an unknown slot
    // and for a target that no longer exists.
    void builtItemsRunTheirSlotOrSayItIsMissing()
    {
        QFETCH(QByteArray, slot);
        QFETCH(bool, withTarget);
        QFETCH(bool, ran);
        auto target = std::make_unique<Target>();
        const ToolbarItem item = makeToolbarItem(QStringLiteral("go"), QStringLiteral("Go"), QStringLiteral("go"),
                                                 QStringLiteral("Tip go"), target.get(), slot);
        QCOMPARE(item.paletteLabel, item.label);
        QVERIFY(item.isEnabled());
        // The target is destroyed after the item was built, so the item has to notice the deletion
        // by itself.
        if (!withTarget)
            target.reset();
        // Expected messages must be announced before the call that prints them, and QTest fails
        // the test if one does not come. Two are due here: Qt's own for the failed call, and one
        // naming the item and the slot.
        if (withTarget && !ran) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No such method")));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\"go\".*no slot \"runAway\"")));
        }
        QCOMPARE(item.trigger(), ran);
        if (target)
            QCOMPARE(target->runs, ran ? 1 : 0);
    }

    void builtItemsRunTheirFunction()
    {
        int runs = 0;
        bool enabled = false;
        // The enabling function is asked at each isEnabled() call: changing the captured flag is
        // enough, with no need to rebuild the item.
        const ToolbarItem item = makeToolbarItem(QStringLiteral("go"), QStringLiteral("Go"), QStringLiteral("go"),
                                                 QString(), [&runs] { ++runs; }, [&enabled] { return enabled; });
        QVERIFY(!item.isEnabled());
        enabled = true;
        QVERIFY(item.isEnabled());
        QVERIFY(item.trigger());
        QCOMPARE(runs, 1);
    }

    void packagingAgreesWithTheTable()
    {
        const QString mime = readSource(QStringLiteral("packaging/tavelo-mime.xml"));
        const QString desktop = readSource(QStringLiteral("packaging/tavelo.desktop"));
        QVERIFY(!mime.isEmpty() && !desktop.isEmpty());
        // The multiline option lets ^ and $ match at the line ends inside the file, so the key is
        // found on whatever line it stands.
        const QRegularExpression mimeLine(QStringLiteral("^MimeType=(.*)$"), QRegularExpression::MultilineOption);
        // Skipping empty parts ignores the semicolon that may end the list; otherwise ten types
        // would count as eleven.
        const QStringList desktopTypes = mimeLine.match(desktop).captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // With ten entries here and ten distinct MIME types in the table, finding each table type
        // in the list also proves that the list has no extra one.
        QCOMPARE(desktopTypes.size(), 10);
        for (const DocumentType& t : DocumentTypes::shared().types()) {
            QVERIFY2(mime.contains(QStringLiteral("<mime-type type=\"%1\">").arg(t.mimeType)), qPrintable(t.mimeType));
            QVERIFY2(mime.contains(QStringLiteral("<glob pattern=\"*.%1\"/>").arg(t.extension)), qPrintable(t.extension));
            QVERIFY(desktopTypes.contains(t.mimeType));
        }
        // %F is the desktop-entry code for a list of files, so one launch can receive several
        // documents.
        QVERIFY(desktop.contains(QStringLiteral("Exec=tavelo %F")));
    }

    void toolbarLists()
    {
        ToolbarDescription d;
        d.identifier = QStringLiteral("structEditWindowToolbar");
        ToolbarItem add;
        add.identifier = QStringLiteral("addStruct");
        int ran = 0;
        add.action = [&ran] { ++ran; };
        d.addItem(add);
        ToolbarItem noAction;
        noAction.identifier = QStringLiteral("blankFields");
        d.addItem(noAction);
        // An ordinary item is kept once, at its first place, while separators may repeat.
        // "nothing" is unknown and dropped; "customize" is kept although it was never added to
        // this description.
        QCOMPARE(d.sanitized({"addStruct", "addStruct", "separator", "separator", "nothing", "customize", "blankFields"}),
                 (QStringList{"addStruct", "separator", "separator", "customize", "blankFields"}));
        QVERIFY(d.item(QStringLiteral("addStruct"))->trigger());
        QCOMPARE(ran, 1);
        // Without an action trigger() returns false, yet the item still counts as enabled.
        QVERIFY(!d.item(QStringLiteral("blankFields"))->trigger());
        QVERIFY(d.item(QStringLiteral("blankFields"))->isEnabled());
        d.defaults = {QStringLiteral("addStruct"), QStringLiteral("blankFields")};
        // The order of these steps shows the precedence: defaults while nothing is saved, then the
        // saved list, then the defaults again once autosaving is off, even though the saved list
        // is still stored.
        QCOMPARE(d.initialItemIdentifiers(), d.defaults);
        saveToolbarConfiguration(d.identifier, {QStringLiteral("blankFields")});
        QCOMPARE(d.initialItemIdentifiers(), QStringList{QStringLiteral("blankFields")});
        d.autosavesConfiguration = false;
        QCOMPARE(d.initialItemIdentifiers(), d.defaults);
        removeToolbarConfiguration(d.identifier);
        // Starts as true so that the check passes only if the call really writes false.
        bool found = true;
        savedToolbarConfiguration(d.identifier, &found);
        QVERIFY(!found);
        ToolbarItem img;
        img.image = QStringLiteral(":/custom/path.png");
        QCOMPARE(img.imagePath(), img.image);
        img.image = QStringLiteral("no-such-image");
        QVERIFY(img.imagePath().isEmpty());
    }

    void windowsBelongToTheDocument()
    {
        // QPointer turns null when its object is deleted, which lets the test see the document
        // destroy a window.
        QPointer<QObject> main = new QObject;
        QPointer<QObject> other = new QObject;
        {
            Plain d;
            d.addWindow(other);
            d.setMainWindow(main);
            // setMainWindow() already put this window in the list, so adding it again must leave
            // two entries.
            d.addWindow(main); // once
            QCOMPARE(d.windows().size(), 2);
            QCOMPARE(d.mainWindow(), main.data());
            // Without a presenter (no windows side) these do nothing.
            d.showWindows();
            QVERIFY(!isWindowVisible(main));
            // A window deleted from outside has to leave the document's list by itself, or a
            // dangling pointer would remain.
            delete other.data();
            QCOMPARE(d.windows().size(), 1);
        }
        // The document went out of scope at the brace above and deleted the window that was still
        // in its list.
        QVERIFY(!main);
    }
};

QTEST_GUILESS_MAIN(TestDocumentTypes)
#include "tst_documenttypes.moc"
