// Every list document type passes the same checks, one data row per type (rows() below): a
// file saved after a header sort reopens with the same records in the same order; damaged and
// foreign files are refused and leave the open document as it was; the record class's version
// is what the file writes and a newer one is read by the record's rule; the type names it
// accepts; Delete answered Cancel, and Insert and Update without a selection, change nothing;
// every action it names leads to a slot; every text it shows by key has one; the item model of
// its list stays consistent through Add, Insert, Delete and a sort; its reader has a fuzz
// target; its synthesis card of many records is shown whole, in paragraphs of bounded size. Documents are made as the
// application makes them (registerDocumentTypes(), the document controller).
#include "CompositionRoot.h"
#include "administration/DiversDocuments.h"
#include "administration/InvConso.h"
#include "administration/InvMateriel.h"
#include "administration/MaintComp.h"
#include "administration/PreviBudget.h"
#include "administration/RebreatherServ.h"
#include "application/widgets/ListWindows.h"
#include "directories/AdressesEts.h"
#include "directories/AdressesStruct.h"
#include "directories/RepEpaves.h"
#include "logbook/Carnet.h"
#include "logbook/DiveForm.h"
#include "platform/archive/Record.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/DocumentTypes.h"
#include "platform/text/Strings.h"
#include "platform/widgets/DocumentController.h"
#include "platform/widgets/TableView.h"
#include "support/AlertRecorder.h"
#include "support/TestFiles.h"
#include "support/TestText.h"
#include "support/widgets/Conformance.h"
#include "synthesis/CarnetSynthesis.h"
#include "synthesis/widgets/CarnetSynthesisWindows.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

using tst::ConformanceRow;
using tst::S;

namespace {

// Sample dive n: its number, place, site and depth.
void fillDive(ListDocument& document, int n)
{
    static const char* const places[] = {"Marseille", "Cassis", "Nice", "Antibes"};
    DiveForm& form = *qobject_cast<Carnet*>(&document)->diveForm();
    form.setInt(S("plongeeNoField"), 40 - n);
    form.setText(S("lieuField"), S(places[n % 4]));
    form.setText(S("siteField"), S("Site %1").arg(n));
    form.setText(S("profondeurField"), QString::number(12.5 + n));
}

// Sample card n: its name, town, postcode and a price.
void fillStructure(ListDocument& document, int n)
{
    static const char* const names[] = {"Bravo", "Charlie", "Alpha", "Delta"};
    FormModel& form = *document.form();
    form.setValue(S("nomField"), S(names[n % 4]));
    form.setValue(S("villeField"), S("Ville %1").arg(n));
    form.setValue(S("codePostalField"), QString::number(13000 + n));
    form.setValue(S("baptemeField"), QString::number(30.5 + n));
}

// Sample wreck n: its name, country, length and a depth given as "-" once.
void fillWreck(ListDocument& document, int n)
{
    static const char* const names[] = {"Togo", "Donator", "Arroyo", "Grec"};
    FormModel& form = *document.form();
    form.setValue(S("nomEpaveField"), S(names[n % 4]));
    form.setValue(S("paysEpaveField"), S("Pays %1").arg(n));
    form.setValue(S("longueurEpaveField"), QString::number(40.5 + n));
    form.setValue(S("pointHautEpaveField"), n == 1 ? S("-") : QString::number(20 + n));
    form.selectTag(S("propulsionPopUp"), n + 1);
}

// Sample firm n: its name, town, postcode with its zero and a rating.
void fillFirm(ListDocument& document, int n)
{
    static const char* const names[] = {"Subchandler", "Aqualung", "Marine Compresseurs", "Bleu"};
    FormModel& form = *document.form();
    form.setValue(S("nomField"), S(names[n % 4]));
    form.setValue(S("villeField"), S("Ville %1").arg(n));
    form.setValue(S("codePostalField"), S("0600%1").arg(n));
    form.setValue(S("cotationSlider"), n + 1);
}

// Sample equipment card n: its number, type, serial number and a cylinder's capacity.
void fillEquipment(ListDocument& document, int n)
{
    static const char* const types[] = {"Regulator", "Fins", "Cylinder", "Mask"};
    FormModel& form = *document.form();
    form.setValue(S("matosNoField"), QString::number(20 - n));
    form.setValue(S("typeMatosField"), S(types[n % 4]));
    form.setValue(S("serieMatosField"), S("SN-%1").arg(n));
    form.setValue(S("capaciteField"), QString::number(12.2 + n));
}

// Sample consumable n: its reference, brand, stock and reserve.
void fillConsumable(ListDocument& document, int n)
{
    static const char* const references[] = {"O-ring", "Silicone", "Battery", "Strap"};
    FormModel& form = *document.form();
    form.setValue(S("referenceField"), S(references[n % 4]));
    form.setValue(S("marqueField"), S("Brand %1").arg(n));
    form.setValue(S("stockField"), QString::number(2.5 + n));
    form.setValue(S("reserveField"), QString::number(3 - n));
}

// Sample paper n: its kind, title, issuer and renewal.
void fillPaper(ListDocument& document, int n)
{
    static const char* const titles[] = {"Licence", "Medical", "Insurance", "Brevet"};
    FormModel& form = *document.form();
    form.selectTag(S("typeDocPopUp"), (4 - n) % 6);
    form.setValue(S("titreField"), S(titles[n % 4]));
    form.setValue(S("emetteurField"), S("Issuer %1").arg(n));
    form.setState(S("renouvelerSwitch"), n % 2);
}

// Sample intervention n: its notes, the rebreather's time, a flag, MpO2 and a fitting date.
void fillRebreather(ListDocument& document, int n)
{
    static const char* const notes[] = {"Flushed", "Dried", "Alarm", "Cells"};
    FormModel& form = *document.form();
    form.setValue(S("notesField"), S(notes[n % 4]));
    form.setValue(S("rebreatherTimeField"), S("%1 h").arg(100 - n));
    form.setValue(S("batterySwitch"), n % 2);
    form.setValue(S("mpO2ValueField"), QString::number(1.3 + n));
    form.setValue(S("cell2_in"), QDateTime(QDate(2024, 3, 1 + n), QTime(0, 0)));
}

// Sample service n: brand and remarks, an operation with its choice, an analysis.
void fillCompresseur(ListDocument& document, int n)
{
    static const char* const brands[] = {"Coltri", "Bauer", "Nardi", "Aerotecnica"};
    FormModel& form = *document.form();
    form.setValue(S("marqueField"), S(brands[n % 4]));
    form.setValue(S("notesField"), S("Service %1").arg(n));
    form.setValue(S("vidangeSwitch"), 1);
    form.selectTag(S("typeHuileMatrix"), n % 2);
    form.setValue(S("anCO2Field"), n == 1 ? S("-") : QString::number(0.5 + n));
    form.selectTag(S("anCO2UnitPopUp"), n % 2);
}

// Sample offer n: its service, firm, a price line and a rating.
void fillBudget(ListDocument& document, int n)
{
    static const char* const services[] = {"Nitrox", "Explo", "Baptême", "Trimix"};
    FormModel& form = *document.form();
    form.setValue(S("prestationField"), S(services[n % 4]));
    form.setValue(S("nomEtsField"), S("Club %1").arg(n));
    form.setValue(S("quantite_0Field"), QString::number(n + 1));
    form.setValue(S("prixUnitaire_0Field"), QString::number(25.5 + n));
    form.setValue(S("qualitePrixSlider"), n % 6);
}

// One row per document type: its type name, the function that types sample card n into its
// form (see tst::ConformanceRow), and AnyTypeName when it reads a file whatever type name the
// file is handed with. A new document type adds its line here.
const QList<ConformanceRow>& rows()
{
    static const QList<ConformanceRow> rows{
        {Carnet::documentTypeName, fillDive},
        {AdressesStruct::documentTypeName, fillStructure, ConformanceRow::AnyTypeName},
        {RepEpaves::documentTypeName, fillWreck},
        {AdressesEts::documentTypeName, fillFirm, ConformanceRow::AnyTypeName},
        {InvMateriel::documentTypeName, fillEquipment},
        {InvConso::documentTypeName, fillConsumable},
        {DiversDocuments::documentTypeName, fillPaper},
        {RebreatherServ::documentTypeName, fillRebreather},
        {MaintComp::documentTypeName, fillCompresseur},
        {PreviBudget::documentTypeName, fillBudget},
    };
    return rows;
}

void addRows()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < rows().size(); ++i)
        QTest::newRow(qPrintable(rows()[i].typeName)) << i;
}

// The document's synthesis card shown as its synthesis command shows it (the logbook's: every
// dive); its text view, and the card.
QTextEdit* showCard(ListDocument& doc, StyledText* card)
{
    if (auto* carnet = qobject_cast<Carnet*>(&doc)) {
        CarnetSynthesis* side = CarnetSynthesis::of(carnet);
        side->setSelectedDivesTag(CarnetSynthesis::AllDives);
        side->syntheseWindow();
        *card = side->card();
        return CarnetSynthesisWindows::of(carnet)->syntheseField();
    }
    if (!tst::runAction(doc, doc.names().actions.synthesis))
        return nullptr;
    *card = doc.synthesisCard();
    const auto* windows = doc.findChild<ListWindows*>();
    return windows ? windows->parts().synthesisText : nullptr;
}

QString extensionOf(const QString& typeName)
{
    return tav::DocumentTypes::shared().type(typeName)->extension;
}

QByteArray fileOf(ListDocument& document)
{
    QString error;
    return document.dataOfType(document.names().typeName, &error);
}

} // namespace

class TestConformance : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<tav::DocumentController> m_controller;

    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        registerDocumentTypes(); // windows made, never shown: no presenter
    }
    void init()
    {
        tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
        tst::answerAlerts(0);
        m_controller = std::make_unique<tav::DocumentController>();
    }
    void cleanup()
    {
        m_controller.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void savedAfterSortReopensAlike_data() { addRows(); }
    void savedAfterSortReopensAlike()
    {
        QFETCH(int, row);
        ListDocument* doc = tst::sampleDocument(*m_controller, rows()[row]);
        QVERIFY(doc);
        QCOMPARE(doc->count(), 3);
        const QString column = tst::sortByAMovingColumn(*doc);
        QVERIFY2(!column.isEmpty(), "no header sort moves the sample cards");
        const QString file = path(S("sorted.") + extensionOf(doc->names().typeName));
        QString error;
        QVERIFY2(m_controller->saveDocumentToFile(doc, file, &error), qPrintable(error));
        // A copy, as the saved file itself is open.
        const QString copy = path(S("copy.") + extensionOf(doc->names().typeName));
        QVERIFY(tst::writeFile(copy, tst::readFile(file)));
        auto* again
            = qobject_cast<ListDocument*>(m_controller->openDocumentWithContentsOfFile(copy, false, &error, false));
        QVERIFY2(again, qPrintable(error));
        QVERIFY(again != doc);
        QCOMPARE(again->fileType(), doc->names().typeName);
        const QString difference = tst::firstRecordDifference(*doc, *again);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QVERIFY(!again->isDocumentEdited());
    }

    void damagedAndForeignFilesRefused_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("damage");
        for (int i = 0; i < rows().size(); ++i)
            for (const char* damage : {"empty", "truncated to half", "last byte cut", "random bytes",
                                       "random bytes after the header", "another type's file"})
                QTest::addRow("%s: %s", qPrintable(rows()[i].typeName), damage) << i << S(damage);
    }
    void damagedAndForeignFilesRefused()
    {
        QFETCH(int, row);
        QFETCH(QString, damage);
        ListDocument* doc = tst::sampleDocument(*m_controller, rows()[row]);
        QVERIFY(doc);
        const QByteArray good = fileOf(*doc);
        QRandomGenerator random(13);
        QByteArray noise(700, Qt::Uninitialized);
        for (char& c : noise)
            c = char(random.bounded(256));
        QByteArray bad;
        if (damage == u"truncated to half")
            bad = good.left(good.size() / 2);
        else if (damage == u"last byte cut")
            bad = good.chopped(1);
        else if (damage == u"random bytes")
            bad = noise;
        else if (damage == u"random bytes after the header")
            bad = good.left(16) + noise;
        else if (damage == u"another type's file") {
            ListDocument* other = tst::sampleDocument(*m_controller, rows()[(row + 1) % rows().size()]);
            QVERIFY(other);
            if (other->names().recordClass == doc->names().recordClass)
                QSKIP("one document type only");
            bad = fileOf(*other);
        }
        doc->selectRow(1);
        const tst::DocumentState before = tst::stateOf(*doc);
        const int open = int(m_controller->documents().size());

        // Read into the open document (as Revert does): refused, nothing changed.
        QString error;
        QVERIFY(!doc->readFromData(bad, doc->names().typeName, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(tst::stateOf(*doc) == before);
        // Opened as a file of the type: refused with the reason, nothing opened.
        const QString file = path(S("bad.") + extensionOf(doc->names().typeName));
        QVERIFY(tst::writeFile(file, bad));
        error.clear();
        QVERIFY(!m_controller->openDocumentWithContentsOfFile(file, false, &error, false));
        QVERIFY(!error.isEmpty());
        QCOMPARE(int(m_controller->documents().size()), open);
        QVERIFY(tst::stateOf(*doc) == before);
    }

    void classVersionAsDeclared_data() { addRows(); }
    void classVersionAsDeclared()
    {
        QFETCH(int, row);
        ListDocument* doc = tst::sampleDocument(*m_controller, rows()[row]);
        QVERIFY(doc);
        const tav::ClassInfo& info = *doc->names().recordClass;
        for (const tav::Field& f : doc->recordAt(0)->fieldTable().fields())
            QVERIFY2(f.since <= info.version, f.name);
        const QByteArray good = fileOf(*doc);
        QCOMPARE(tst::storedClassVersion(good, info), info.version);

        // A newer version: refused where the reader branches on it, else read alike.
        const QByteArray newer = tst::withStoredClassVersion(good, info, info.version + 1);
        QCOMPARE(tst::storedClassVersion(newer, info), info.version + 1);
        ListDocument* reader = tst::newDocument(*m_controller, doc->names().typeName);
        QVERIFY(reader);
        const tst::DocumentState before = tst::stateOf(*reader);
        QString error;
        const bool read = reader->readFromData(newer, doc->names().typeName, &error);
        QCOMPARE(read, !info.refusesNewerVersion);
        if (read) {
            const QString difference = tst::firstRecordDifference(*doc, *reader);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        } else {
            QVERIFY(!error.isEmpty());
            QVERIFY(tst::stateOf(*reader) == before);
        }
    }

    void typeNamesByTheDocumentsRule_data() { addRows(); }
    void typeNamesByTheDocumentsRule()
    {
        QFETCH(int, row);
        ListDocument* doc = tst::sampleDocument(*m_controller, rows()[row]);
        QVERIFY(doc);
        const QByteArray good = fileOf(*doc);
        // Every type's name, and what a lookup gives for a missing translation.
        const QStringList names = tav::DocumentTypes::shared().typeNames() << S("error !");
        for (const QString& name : names) {
            const bool accepted = name == doc->typeName() || rows()[row].typeNames == ConformanceRow::AnyTypeName;
            ListDocument* reader = tst::newDocument(*m_controller, doc->names().typeName);
            QVERIFY(reader);
            QString error;
            QVERIFY2(reader->readFromData(good, name, &error) == accepted, qPrintable(name + S(": ") + error));
            QCOMPARE(reader->count(), accepted ? doc->count() : 0);
        }
    }

    void deleteCancelledLeavesEverything_data() { addRows(); }
    void deleteCancelledLeavesEverything()
    {
        QFETCH(int, row);
        ListDocument* doc = tst::sampleDocument(*m_controller, rows()[row]);
        QVERIFY(doc);
        doc->setSelectedRows({0, 2});
        const tst::DocumentState before = tst::stateOf(*doc);
        tst::AlertRecorder cancel(1); // OK, Cancel
        QVERIFY(tst::runAction(*doc, doc->names().actions.deleteItem()));
        QCOMPARE(cancel.count(), 1);
        QVERIFY(tst::stateOf(*doc) == before);
    }

    void insertAndUpdateWithoutSelectionDoNothing_data() { addRows(); }
    void insertAndUpdateWithoutSelectionDoNothing()
    {
        QFETCH(int, row);
        ListDocument* doc = tst::sampleDocument(*m_controller, rows()[row]);
        QVERIFY(doc);
        doc->deselectAll();
        rows()[row].fillForm(*doc, 3);
        const tst::DocumentState before = tst::stateOf(*doc);
        int tried = 0;
        for (const QString& action : {doc->names().actions.insertItem(), doc->names().actions.updateItem()}) {
            if (action.isEmpty())
                continue;
            ++tried;
            QVERIFY2(tst::runAction(*doc, action), qPrintable(action));
            QVERIFY2(tst::stateOf(*doc) == before, qPrintable(action));
        }
        QVERIFY(tried > 0);
    }

    void everyNamedActionLeadsToASlot_data() { addRows(); }
    void everyNamedActionLeadsToASlot()
    {
        QFETCH(int, row);
        ListDocument* doc = tst::newDocument(*m_controller, rows()[row].typeName);
        QVERIFY(doc);
        const QStringList names = tst::documentActionNames(*doc);
        QVERIFY(names.size() > 5);
        QStringList unresolved;
        for (const QString& name : names)
            if (const QString why = tst::unresolvedAction(*doc, name); !why.isEmpty())
                unresolved << why;
        QVERIFY2(unresolved.isEmpty(), qPrintable(unresolved.join(S("; "))));
    }

    // Its reader is fuzzed: a fuzz/fuzz_<name>.cpp holds TAVELO_DOCUMENT_FUZZER(<its class>).
    void readerHasAFuzzTarget_data() { addRows(); }
    void readerHasAFuzzTarget()
    {
        QFETCH(int, row);
        ListDocument* doc = tst::newDocument(*m_controller, rows()[row].typeName);
        QVERIFY(doc);
        const QString target = S("TAVELO_DOCUMENT_FUZZER(%1)").arg(QString::fromLatin1(doc->metaObject()->className()));
        QDir fuzz(S(TAVELO_SOURCE_DIR "/fuzz"));
        const QStringList files = fuzz.entryList({S("fuzz_*.cpp")}, QDir::Files);
        const bool found = std::any_of(files.begin(), files.end(), [&](const QString& f) {
            return QString::fromUtf8(tst::readFile(fuzz.filePath(f))).contains(target);
        });
        QVERIFY2(found, qPrintable(S("no fuzz target holds ") + target));
    }

    void everyTextKeyHasAText_data() { addRows(); }
    void everyTextKeyHasAText()
    {
        QFETCH(int, row);
        ListDocument* doc = tst::newDocument(*m_controller, rows()[row].typeName);
        QVERIFY(doc);
        const QString missing = S("\x01missing");
        for (const tst::TextKey& k : tst::documentTextKeys(*doc))
            QVERIFY2(tav::localizedString(k.key, k.table, missing) != missing, qPrintable(k.table + S(": ") + k.key));
        // The toolbar items' labels and tips are looked up with the fallback "error !".
        for (const tav::ToolbarDescription& bar : {doc->listToolbarDescription(), doc->editToolbarDescription()})
            for (const tav::ToolbarItem& item : bar.items) {
                QVERIFY2(item.label != u"error !", qPrintable(item.identifier));
                QVERIFY2(item.toolTip != u"error !", qPrintable(item.identifier));
            }
    }

    void cardShownInBoundedParagraphs_data() { addRows(); }
    void cardShownInBoundedParagraphs()
    {
        QFETCH(int, row);
        ListDocument* doc = tst::sampleDocument(*m_controller, rows()[row]);
        QVERIFY(doc);
        // The samples again and again, each a record of its own.
        std::vector<ListDocument::RecordPtr> many;
        for (int i = 0; i < 300; ++i) {
            const ListDocument::RecordPtr& sample = doc->recordAt(i % 3);
            auto copy = std::dynamic_pointer_cast<tav::Record>(sample->classInfo().create());
            QVERIFY(copy);
            copy->copyFieldsFrom(*sample);
            many.push_back(copy);
        }
        doc->setRecords(std::move(many));
        StyledText card;
        QTextEdit* view = showCard(*doc, &card);
        QVERIFY(view);
        const QString expected
            = card.plainText().replace(S("\r\n"), S("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        const QString shown = view->document()->toPlainText().replace(QChar::LineSeparator, QLatin1Char('\n'));
        QCOMPARE(shown, expected);
        int longest = 0;
        for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next())
            longest = std::max(longest, b.length());
        QVERIFY2(longest <= 1100, qPrintable(QString::number(longest)));
        if (expected.size() > 20000)
            QVERIFY(view->document()->blockCount() > expected.size() / 2000);
    }

    void listModelStaysConsistent_data() { addRows(); }
    void listModelStaysConsistent()
    {
        QFETCH(int, row);
        const ConformanceRow& r = rows()[row];
        ListDocument* doc = tst::newDocument(*m_controller, r.typeName);
        QVERIFY(doc);
        tav::TableView* table = tst::listTable(*doc);
        QVERIFY(table);
        QAbstractItemModelTester tester(table->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (int n = 0; n < 3; ++n)
            tst::addSample(*doc, r, n);
        QCOMPARE(table->model()->rowCount(), 3);
        doc->selectRow(1);
        r.fillForm(*doc, 3);
        QVERIFY(tst::runAction(*doc, doc->names().actions.insertItem()));
        QCOMPARE(table->model()->rowCount(), 4);
        doc->setSelectedRows({0, 2});
        QVERIFY(tst::runAction(*doc, doc->names().actions.deleteItem())); // answered OK
        QCOMPARE(table->model()->rowCount(), 2);
        QVERIFY(!tst::sortByAMovingColumn(*doc).isEmpty());
        QCOMPARE(table->model()->rowCount(), doc->count());
    }
};

QTEST_MAIN(TestConformance)
#include "tst_conformance.moc"
