// Every list document type passes the same checks, one data row per type (rows() below): a
// file saved after a header sort reopens with the same records in the same order; damaged
// files are refused and leave the open document as it was, and so is another type's file read
// into it, which opened as a file opens as its own type; Save As keeps the type's extension; the record class's version
// is what the file writes and a newer one is read by the record's rule; the type names it
// accepts; Delete answered Cancel, and Insert and Update without a selection, change nothing;
// every action it names leads to a slot; every text it shows by key has one; the item model of
// its list stays consistent through Add, Insert, Delete and a sort; its reader has a fuzz
// target; closing or quitting after Add leaves the added card as it was; Revert leaves no
// discarded value in the form; a pick-list combo box left with blanks or a known word leaves
// its list as it was; its synthesis card of many records is shown whole, in paragraphs of
// bounded size. Documents are made as the application makes them
// (registerDocumentTypes(), the document controller).
#include "ComboBoxes/PickLists.h"
#include "CompositionRoot.h"
#include "administration/DiversDocuments.h"
#include "administration/InvConso.h"
#include "administration/InvMateriel.h"
#include "administration/MaintComp.h"
#include "administration/PreviBudget.h"
#include "administration/RebreatherServ.h"
#include "application/FormModel.h"
#include "application/widgets/ListWindows.h"
#include "directories/AdressesEts.h"
#include "directories/AdressesStruct.h"
#include "directories/RepEpaves.h"
#include "logbook/Carnet.h"
#include "logbook/DiveForm.h"
#include "platform/archive/Record.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Clock.h"
#include "platform/documents/DocumentTypes.h"
#include "platform/text/Strings.h"
#include "platform/widgets/DocumentController.h"
#include "platform/widgets/ListComboBox.h"
#include "platform/widgets/TableView.h"
#include "support/AlertRecorder.h"
#include "support/TestClock.h"
#include "support/TestFiles.h"
#include "support/TestText.h"
#include "support/widgets/Conformance.h"
#include "support/widgets/WindowLookup.h"
#include "synthesis/CarnetSynthesis.h"
#include "synthesis/widgets/CarnetSynthesisWindows.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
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
        tav::setNowForTesting({});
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
        auto* again = qobject_cast<ListDocument*>(
            m_controller->openDocumentWithContentsOfFile(copyOf(file), false, &error, false));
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
        QString otherType;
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
            otherType = other->fileType();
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
        tav::Document* opened = m_controller->openDocumentWithContentsOfFile(file, false, &error, false);
        if (!otherType.isEmpty()) {
            // Another type's records: opened as that type.
            QVERIFY2(opened, qPrintable(error));
            QCOMPARE(opened->fileType(), otherType);
            QCOMPARE(int(m_controller->documents().size()), open + 1);
        } else {
            QVERIFY(!opened);
            QVERIFY(!error.isEmpty());
            QCOMPARE(int(m_controller->documents().size()), open);
        }
        QVERIFY(tst::stateOf(*doc) == before);
    }

    // Saved under every other type's extension: Save As puts the type's own extension in its
    // place, and a copy under the other extension opens as this type with the same records.
    void underAnotherTypesExtension_data() { addRows(); }
    void underAnotherTypesExtension()
    {
        QFETCH(int, row);
        ListDocument* doc = tst::sampleDocument(*m_controller, rows()[row]);
        QVERIFY(doc);
        const QString own = extensionOf(doc->names().typeName);
        tst::AlertRecorder alerts;
        QStringList chosen;
        QString suggested;
        const auto previous = tav::DocumentController::setPanelResponder([&](const auto& request) {
            suggested = request.suggestedName;
            tav::DocumentController::PanelResult result;
            result.paths = chosen;
            return result;
        });
        for (const tav::DocumentType& other : tav::DocumentTypes::shared().types()) {
            if (other.extension == own)
                continue;
            const QString name = S("odd%1.").arg(row); // the rows share the folder
            chosen = {path(name + other.extension)};
            QVERIFY(m_controller->saveDocumentAs(doc));
            QCOMPARE(doc->filePath(), path(name + own));
            QVERIFY(!QFile::exists(chosen.first()));

            const QString copy = path(S("copy%1.").arg(row) + other.extension);
            QVERIFY(tst::writeFile(copy, fileOf(*doc)));
            QString error;
            tav::Document* again = m_controller->openDocumentWithContentsOfFile(copy, false, &error, false);
            QVERIFY2(again, qPrintable(other.name + S(": ") + error));
            QCOMPARE(again->fileType(), doc->names().typeName);
            // Saved again elsewhere, it is offered its own extension.
            chosen.clear();
            QVERIFY(!m_controller->saveDocumentAs(again));
            QCOMPARE(suggested, S("copy%1.").arg(row) + own);
            const QString difference = tst::firstRecordDifference(*doc, *qobject_cast<ListDocument*>(again));
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
            QVERIFY(m_controller->closeDocument(again));
        }
        tav::DocumentController::setPanelResponder(previous);
        QCOMPARE(alerts.count(), 0);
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

    // A new document's windows are not placed before they first show: the window manager
    // places them (a forced corner would put a title bar off screen), page switches included;
    // once shown, a page switch keeps the edit window's top-left corner, and so does its next
    // show.
    void windowsPlacedByTheWindowManager_data() { addRows(); }
    void windowsPlacedByTheWindowManager()
    {
        QFETCH(int, row);
        ListDocument* doc = tst::newDocument(*m_controller, rows()[row].typeName);
        QVERIFY(doc);
        const auto placed = [doc] {
            QStringList out;
            for (QObject* o : doc->windows())
                if (auto* w = qobject_cast<QWidget*>(o); w && w->testAttribute(Qt::WA_Moved))
                    out << w->windowTitle();
            return out.join(S(", "));
        };
        QVERIFY2(placed().isEmpty(), qPrintable(placed()));
        const int pages = doc->names().pageCount;
        for (int page = pages; page >= 1; --page)
            doc->goView(page);
        QVERIFY2(placed().isEmpty(), qPrintable(placed()));

        QWidget* edit = tst::editWindow(*doc);
        QVERIFY(edit);
        edit->show();
        QVERIFY(QTest::qWaitForWindowExposed(edit));
        edit->move(edit->pos() + QPoint(37, 23));
        const QPoint where = edit->pos();
        doc->goView(pages);
        QCOMPARE(edit->pos(), where);
        edit->hide();
        doc->goView(1);
        edit->show();
        QVERIFY(QTest::qWaitForWindowExposed(edit));
        QCOMPARE(edit->pos(), where);
        edit->hide();
    }

    // After New and after Add, a field given the keyboard focus is on the page the edit
    // window shows, whichever page it showed before: what the user types goes where it seems to.
    void focusedFieldIsOnTheShownPage_data() { addRows(); }
    void focusedFieldIsOnTheShownPage()
    {
        QFETCH(int, row);
        ListDocument* doc = tst::sampleDocument(*m_controller, rows()[row], 1);
        QVERIFY(doc);
        const int pages = doc->names().pageCount;
        if (pages < 2)
            QSKIP("one page");
        QWidget* edit = tst::editWindow(*doc);
        QVERIFY(edit);
        edit->show();
        edit->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(edit));
        QSignalSpy focus(doc->form(), &FormModel::focusRequested);
        int requests = 0;
        for (const QString& action : {doc->names().actions.newItem(), doc->names().actions.addItem()}) {
            doc->goView(pages);
            if (action == doc->names().actions.addItem())
                rows()[row].fillForm(*doc, 1);
            focus.clear();
            QVERIFY(tst::runAction(*doc, action));
            requests += int(focus.size());
            if (focus.isEmpty())
                continue;
            QWidget* field = edit->focusWidget();
            QVERIFY2(field && field->objectName() == focus.last().first().toString(), qPrintable(action));
            QVERIFY2(field->isVisibleTo(edit), qPrintable(action + S(": ") + field->objectName()));
            if (auto* line = qobject_cast<QLineEdit*>(field); line && !line->text().isEmpty())
                QVERIFY2(line->hasSelectedText(), qPrintable(action));
        }
        edit->hide();
        if (requests == 0)
            QSKIP("no field asked for the focus");
    }

    // Click a row, then Shift+arrows: the selection grows and shrinks from the clicked row, which
    // stays in it, and a Shift+click extends from it too; Delete then deletes those rows and no
    // other.
    void shiftSelectionKeepsTheClickedRow_data() { addRows(); }
    void shiftSelectionKeepsTheClickedRow()
    {
        QFETCH(int, row);
        ListDocument* doc = tst::sampleDocument(*m_controller, rows()[row], 3);
        QVERIFY(doc);
        tst::addSample(*doc, rows()[row], 3);
        const auto records = doc->records();
        tav::TableView* table = tst::listTable(*doc);
        QVERIFY(table);
        QWidget* window = table->window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        int column = 0;
        while (table->isColumnHidden(column))
            ++column;
        const auto click = [&](int r, Qt::KeyboardModifiers modifiers = {}) {
            QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers,
                              table->visualRect(table->model()->index(r, column)).center());
        };
        const auto key = [&](Qt::Key k) { QTest::keyClick(table, k, Qt::ShiftModifier); };

        click(1);
        QCOMPARE(doc->selectedRows(), QList<int>({1}));
        key(Qt::Key_Down);
        QCOMPARE(doc->selectedRows(), QList<int>({1, 2}));
        key(Qt::Key_Down);
        QCOMPARE(doc->selectedRows(), QList<int>({1, 2, 3}));
        QCOMPARE(doc->selectedRow(), 3);
        key(Qt::Key_Up);
        QCOMPARE(doc->selectedRows(), QList<int>({1, 2}));
        click(3, Qt::ShiftModifier);
        QCOMPARE(doc->selectedRows(), QList<int>({1, 2, 3}));

        click(0);
        click(2);
        QCOMPARE(doc->selectedRows(), QList<int>({2}));
        key(Qt::Key_Up);
        key(Qt::Key_Up);
        QCOMPARE(doc->selectedRows(), QList<int>({0, 1, 2}));
        key(Qt::Key_Down);
        QCOMPARE(doc->selectedRows(), QList<int>({1, 2}));

        tst::AlertRecorder ok(0);
        QTest::keyClick(table, Qt::Key_Delete);
        QCOMPARE(ok.count(), 1);
        QCOMPARE(doc->count(), 2);
        QVERIFY(doc->records()[0] == records[0]);
        QVERIFY(doc->records()[1] == records[3]);
        window->hide();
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

    // After Add the user starts the next card over the form, then closes the document or quits
    // and cancels the save question: the card just added is as it was added.
    void closingAfterAddKeepsTheAddedCard_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("quit");
        for (int i = 0; i < rows().size(); ++i)
            for (const bool quit : {false, true})
                QTest::addRow("%s: %s", qPrintable(rows()[i].typeName), quit ? "quit" : "close") << i << quit;
    }
    void closingAfterAddKeepsTheAddedCard()
    {
        QFETCH(int, row);
        QFETCH(bool, quit);
        tav::setNowForTesting(tst::testNow()); // blank dates alike in both documents
        ListDocument* doc = tst::newDocument(*m_controller, rows()[row].typeName);
        QVERIFY(doc);
        tst::addSample(*doc, rows()[row], 0);
        QCOMPARE(doc->count(), 1);
        const ListDocument::RecordPtr added = doc->recordAt(0);
        QVERIFY(doc->selectedRows().isEmpty());

        QWidget* edit = tst::editWindow(*doc);
        QVERIFY(edit);
        const char* outlet = textFieldOfRecord(*doc, *edit, *added);
        QVERIFY2(outlet, "no text field of the card in the edit window");
        QVERIFY(tst::typeInto(edit, outlet, S("Typed over")));
        QVERIFY(doc->isFormEdited());

        tst::AlertRecorder cancel(int(tav::DocumentController::SaveChangesCancel));
        QVERIFY(!(quit ? m_controller->closeAllDocuments() : m_controller->closeDocument(doc)));
        QCOMPARE(cancel.count(), 1); // the question about the Add
        QCOMPARE(doc->count(), 1);
        QVERIFY(doc->recordAt(0) == added);

        QString error;
        const QString file = path(S("added.") + extensionOf(doc->names().typeName));
        QVERIFY2(m_controller->saveDocumentToFile(doc, file, &error), qPrintable(error));
        auto* saved = qobject_cast<ListDocument*>(
            m_controller->openDocumentWithContentsOfFile(copyOf(file), false, &error, false));
        QVERIFY2(saved, qPrintable(error));
        ListDocument* expected = tst::sampleDocument(*m_controller, rows()[row], 1);
        QVERIFY(expected);
        const QString difference = tst::firstRecordDifference(*expected, *saved);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Revert discards what the form showed: it shows the selected card of the file read again,
    // or the blank form, so a later Add builds no card from the discarded values.
    void revertShowsTheRevertedDocument_data() { addRows(); }
    void revertShowsTheRevertedDocument()
    {
        QFETCH(int, row);
        const ConformanceRow& r = rows()[row];
        tav::setNowForTesting(tst::testNow());
        ListDocument* doc = tst::sampleDocument(*m_controller, r);
        QVERIFY(doc);
        QString error;
        const QString file = path(S("reverted.") + extensionOf(doc->names().typeName));
        QVERIFY2(m_controller->saveDocumentToFile(doc, file, &error), qPrintable(error));
        // Card 1 updated to card 3, then card 4 typed and not stored.
        doc->selectRow(1);
        r.fillForm(*doc, 3);
        doc->form()->noteUserEdit();
        QVERIFY(tst::runAction(*doc, doc->names().actions.updateItem()));
        r.fillForm(*doc, 4);
        doc->form()->noteUserEdit();
        QVERIFY(doc->isDocumentEdited());

        QVERIFY(m_controller->revertDocumentToSaved(doc)); // answered Revert
        QVERIFY(!doc->isDocumentEdited());
        QVERIFY(!doc->isFormEdited());
        if (doc->selectedRow() >= 0)
            QVERIFY(doc->formSource() == doc->currentRecord());
        QVERIFY(tst::runAction(*doc, doc->names().actions.addItem()));
        QCOMPARE(doc->count(), 4);
        const tav::Record& built = *doc->recordAt(3);

        // What Add gives in the file as it was saved: after New, or with one of its cards shown.
        auto* saved = qobject_cast<ListDocument*>(
            m_controller->openDocumentWithContentsOfFile(copyOf(file), false, &error, false));
        QVERIFY2(saved, qPrintable(error));
        QVERIFY(tst::runAction(*saved, saved->names().actions.newItem()));
        QVERIFY(tst::runAction(*saved, saved->names().actions.addItem()));
        for (int i = 0; i < 3; ++i) {
            saved->selectRow(i);
            QVERIFY(tst::runAction(*saved, saved->names().actions.addItem()));
        }
        QCOMPARE(saved->count(), 7);
        QStringList differences;
        for (int i = 3; i < 7; ++i)
            differences << tst::recordDifference(built, *saved->recordAt(i));
        QVERIFY2(differences.contains(QString()), qPrintable(differences.join(S("; "))));
    }

    // A pick-list combo box left with blanks or with a word its list holds asks nothing and
    // leaves the list as it was: not re-sorted, not stored, so a list still taken from its
    // registered default keeps following it. A new word is offered and stored.
    void pickListComboLeftWithoutNewWord_data() { addRows(); }
    void pickListComboLeftWithoutNewWord()
    {
        QFETCH(int, row);
        tav::UserDefaults& defaults = tav::UserDefaults::standard();
        QVariantMap registered;
        for (const PickList* list : allPickLists())
            registered.insert(list->key(), QStringList{S("Alpha ") + list->key(), S("Bravo ") + list->key()});
        defaults.registerDefaults(registered);
        for (PickList* list : allPickLists())
            list->load();
        ListDocument* doc = tst::newDocument(*m_controller, rows()[row].typeName);
        QVERIFY(doc);
        QWidget* edit = tst::editWindow(*doc);
        QVERIFY(edit);
        // Each combo box of the edit window on a pick list (told by its items).
        QList<QPair<QString, PickList*>> combos;
        for (const tav::ListComboBox* combo : edit->findChildren<tav::ListComboBox*>())
            for (PickList* list : allPickLists())
                if (!combo->objectName().isEmpty() && doc->comboItems(combo->objectName()) == list->entries())
                    combos.append({combo->objectName(), list});
        if (combos.isEmpty())
            QSKIP("no pick-list combo box");

        tst::AlertRecorder alerts(0);
        for (const auto& [outlet, list] : combos)
            for (const QString& text : {S("   "), S(" "), S("Bravo ") + list->key()}) {
                QVERIFY(tst::typeInto(edit, qPrintable(outlet), text));
                QCOMPARE(doc->form()->text(outlet), text);
                QVERIFY2(alerts.count() == 0, qPrintable(outlet + S(": \"") + text + S("\"")));
                for (const PickList* any : allPickLists()) {
                    QVERIFY2(!defaults.hasStoredValue(any->key()), qPrintable(outlet + S(" stored ") + any->key()));
                    QCOMPARE(any->entries(), registered.value(any->key()).toStringList());
                }
            }
        // A new word is offered once, and its list stored with it.
        for (const auto& [outlet, list] : combos) {
            alerts.clear();
            const QString word = S("Charlie ") + outlet; // lists can be shared by several boxes
            QVERIFY(tst::typeInto(edit, qPrintable(outlet), word));
            QVERIFY2(alerts.count() == 1, qPrintable(outlet));
            QVERIFY2(defaults.stringArrayForKey(list->key()).contains(word), qPrintable(outlet));
        }
    }

private:
    // A copy of a saved file, to open beside the document that holds it (the file is open).
    QString copyOf(const QString& file) const
    {
        const QString copy = path(S("copy-") + QFileInfo(file).fileName());
        QFile::remove(copy);
        return tst::writeFile(copy, tst::readFile(file)) ? copy : QString();
    }

    // A text field of the edit window, enabled and editable, that shows a text of `record`.
    static const char* textFieldOfRecord(const ListDocument& doc, const QWidget& edit, const tav::Record& record)
    {
        static QByteArray name;
        for (const QLineEdit* line : edit.findChildren<QLineEdit*>()) {
            const FormModel::Field* field = doc.form()->field(line->objectName());
            if (!field || field->kind != FormModel::Kind::Text || field->key.isEmpty() || !line->isEnabled()
                || line->isReadOnly() || record.valueForKey(field->key).typeId() != QMetaType::QString)
                continue;
            name = line->objectName().toLatin1();
            return name.constData();
        }
        return nullptr;
    }
};

QTEST_MAIN(TestConformance)
#include "tst_conformance.moc"
