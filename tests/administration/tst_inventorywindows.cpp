// The equipment inventory, the consumables inventory and the personal documents register as a
// user drives them, each from its creation by type name: cards typed into the edit window and
// added from its toolbar, one updated, a header sort, one deleted, the file saved and reopened.
// And what only the windows show: the equipment switches hiding their controls (labels too),
// its verdict in red, rows dragged to another place of its list, the consumables' date controls,
// and the lists and cards printed to PDF.
#include "ComboBoxes/PickLists.h"
#include "CompositionRoot.h"
#include "administration/DiversDocuments.h"
#include "administration/InvConso.h"
#include "administration/InvMateriel.h"
#include "application/widgets/ListWindows.h"
#include "platform/archive/Record.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Clock.h"
#include "platform/documents/DocumentTypes.h"
#include "platform/widgets/DocumentController.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/Printing.h"
#include "platform/widgets/TableView.h"
#include "platform/widgets/Toolbar.h"
#include "support/AlertRecorder.h"
#include "support/TestFiles.h"
#include "support/widgets/Conformance.h"
#include "support/widgets/PdfPrints.h"
#include "support/widgets/PrintedTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace {

// A document made by type name as File > New makes it, with its windows.
struct Opened {
    // Null when openUntitledDocumentOfType gives nothing or something that is not a ListDocument;
    // the tests check it before calling the helpers below, which dereference the pointers without
    // looking.
    ListDocument* doc = nullptr;
    // Found among the document's children, so it lives no longer than the document: once
    // saveCloseAndReopen has closed the document, neither this pointer nor any helper that goes
    // through it can be used.
    ListWindows* windows = nullptr;
    QMainWindow* edit() const { return windows->parts().editWindow; }
    tav::TableView* table() const { return windows->parts().table; }
    QString cell(int row, int column) const { return table()->model()->index(row, column).data().toString(); }
    QStringList column(const QString& id) const
    {
        QStringList out;
        // Reads the rows in the order the table shows them, so after a header click the result is
        // the sorted order.
        for (int r = 0; r < table()->model()->rowCount(); ++r)
            out << cell(r, table()->columnIndex(id));
        return out;
    }
    // Stands for a click on a toolbar item, in the edit window's toolbar unless `list` is set. The
    // enabled check matters because triggering a disabled action does nothing, and the test would
    // then fail later and far from the cause. A failed check returns from this helper alone; the
    // calling test goes on with the failure recorded.
    void item(const char* id, bool list = false) const
    {
        QAction* a = (list ? windows->listToolbar() : windows->editToolbar())->itemAction(QString::fromLatin1(id));
        QVERIFY2(a, id);
        QVERIFY2(a->isEnabled(), id);
        a->trigger();
    }
    void type(const char* outlet, const QString& text) const
    {
        auto* line = edit()->findChild<QLineEdit*>(QString::fromLatin1(outlet));
        QVERIFY2(line, outlet);
        // Selecting everything first makes the typed text replace the old value instead of being
        // inserted into it.
        line->selectAll();
        // An empty text sends no key at all through keyClicks, which would leave the old value in
        // place, so the selection is removed with the Delete key.
        if (text.isEmpty())
            QTest::keyClick(line, Qt::Key_Delete);
        else
            QTest::keyClicks(line, text);
    }
    void check(const char* outlet, bool on) const
    {
        auto* box = edit()->findChild<QCheckBox*>(QString::fromLatin1(outlet));
        QVERIFY2(box, outlet);
        // A click toggles, so it is sent only when the box is not yet in the wanted state; asking
        // for the present state sends nothing, and the box's action does not run. The point is
        // near the left edge, on the indicator, because a box stretched wider than its text does
        // not react to clicks over its whole width.
        if (box->isChecked() != on)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        QCOMPARE(box->isChecked(), on);
    }
    void clickHeader(const QString& id) const
    {
        // Scroll areas take their mouse input through the viewport, so the click goes there.
        // sectionViewportPosition already allows for horizontal scrolling, and the click lands
        // five pixels inside the section's left edge.
        QHeaderView* header = table()->horizontalHeader();
        const int section = table()->columnIndex(id);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
    }
    void clickRow(int row) const
    {
        // Clicks the middle of the row's first cell without scrolling to it, so the row must be in
        // view; the tests that use this have a handful of rows. The click goes through the table's
        // own selection, which is what loads the card into the edit window.
        const QRect r = table()->visualRect(table()->model()->index(row, 0));
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, r.center());
    }
    bool hidden(const char* outlet) const
    {
        QWidget* w = edit()->findChild<QWidget*>(QString::fromLatin1(outlet));
        // isHidden tells whether the control itself was hidden, and so works while its window is
        // not on screen, where isVisible would be false for all controls. An outlet that is not
        // found gives false, the same as a control that is not hidden.
        return w && w->isHidden();
    }
};

// Reads the records themselves in document order, without the table, so a reopened document can be
// checked with no Opened around it.
QStringList valuesOf(const ListDocument& d, const char* key)
{
    QStringList out;
    for (int i = 0; i < d.count(); ++i)
        out << d.recordAt(i)->valueForKey(QString::fromLatin1(key)).toString();
    return out;
}

} // namespace

// The tests share one document controller and one folder, but each opens its own document and
// closes it at the end. The controller is made once, after the defaults and the document types it
// depends on are in place.
class TestAdministrationWindows : public QObject {
    Q_OBJECT
    tav::DocumentController* m_controller = nullptr;
    // Holds the files written by all the tests, so their names must not clash where the content
    // matters; the folder is deleted with its contents when the test object is destroyed.
    QTemporaryDir m_dir;

    Opened open(const QString& typeName)
    {
        Opened o;
        o.doc = qobject_cast<ListDocument*>(m_controller->openUntitledDocumentOfType(typeName, false));
        // The windows are not returned by the controller; they are looked up as a child object of
        // the document, and stay null when it has none.
        if (o.doc)
            o.windows = o.doc->findChild<ListWindows*>();
        return o;
    }
    // Saves, closes, reopens from the file; the reopened records must be the saved ones.
    ListDocument* saveCloseAndReopen(ListDocument* doc, const QString& name)
    {
        const QString path = m_dir.filePath(name);
        QString error;
        // A save that reports success but leaves the document marked as edited counts as a failure
        // too, since closing it would then raise the question about unsaved changes.
        if (!m_controller->saveDocumentToFile(doc, path, &error) || doc->isDocumentEdited()) {
            qWarning() << "save:" << error;
            return nullptr;
        }
        // The list of records is copied before the close because the comparison below needs it
        // once the document is gone.
        const std::vector<ListDocument::RecordPtr> saved = doc->records();
        m_controller->closeDocument(doc);
        auto* again = qobject_cast<ListDocument*>(m_controller->openDocumentWithContentsOfFile(path, false, &error));
        // The null test comes first so that count() is not called on a failed opening, and the
        // equal counts make the indexes of the loop below valid on both sides.
        if (!again || again->count() != int(saved.size())) {
            qWarning() << "reopen:" << error;
            return nullptr;
        }
        // Compares position by position, so a file that kept all the cards but changed their order
        // fails as well. A difference here returns null without a warning, whereas a failed save
        // or reopening prints its error.
        for (size_t i = 0; i < saved.size(); ++i)
            if (!again->recordAt(int(i))->sameFieldsAs(*saved[i]))
                return nullptr;
        return again;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // A fresh set of defaults replaces the standard one before anything reads a preference,
        // and the types are registered before the first document is asked for by its type name.
        tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
        registerDocumentTypes();
        m_controller = new tav::DocumentController;
    }
    void cleanupTestCase()
    {
        // The recorder has to exist before the controller is deleted: it answers any alert raised
        // meanwhile with the button of index 1, so that none waits for a user.
        tst::AlertRecorder dontSave(1);
        delete m_controller;
    }
    // Qt Test runs this after each test function and each data row, even a failed one, so a time
    // fixed by one test does not reach the next.
    void cleanup() { tav::setNowForTesting(QDateTime()); }

    // ---- equipment inventory --------------------------------------------------------------

    void equipmentFromCreationToReopening()
    {
        tst::AlertRecorder alerts(0); // "OK" to Delete, "Yes" to new words
        const Opened o = open(InvMateriel::documentTypeName);
        QVERIFY(o.doc && o.windows);
        QCOMPARE(o.windows->parts().countLabel->text(), QString("0 cards"));
        const struct {
            const char* no;
            const char* type;
            const char* serial;
            bool cylinder;
        } cards[]
            = {{"1", "Regulator", "R-100", false}, {"2", "Cylinder", "C-200", true}, {"3", "Fins", "F-300", false}};
        for (const auto& c : cards) {
            o.item("newMatos", true);
            // The edit window proposes the next number by itself: with 0, 1 and 2 cards in the
            // list it must read 1, 2 and 3.
            QCOMPARE(o.edit()->findChild<QLineEdit*>("matosNoField")->text(), QString(c.no));
            o.type("serieMatosField", c.serial);
            auto* type = o.edit()->findChild<QComboBox*>("typeMatosField");
            // The type is typed into the editable part of the combo box and committed with Return.
            // Each of the three words is new to the pick list, and the question this raises is
            // answered by the recorder above.
            type->setFocus();
            type->lineEdit()->selectAll();
            QTest::keyClicks(type->lineEdit(), c.type);
            QTest::keyClick(type->lineEdit(), Qt::Key_Return);
            // The order follows what the window shows: the cylinder switch is hidden while the
            // no-inspection switch is on, and the capacity field is hidden until the cylinder
            // switch is on.
            if (c.cylinder) {
                o.check("noInspectionSwitch", false);
                o.check("blocSwitch", true);
                o.type("capaciteField", "15");
            }
            o.item("addMatos");
        }
        QCOMPARE(o.doc->count(), 3);
        QCOMPARE(o.windows->parts().countLabel->text(), QString("3 cards"));
        QCOMPARE(o.column("serieMatos"), (QStringList{"R-100", "C-200", "F-300"}));
        QCOMPARE(o.doc->recordAt(1)->valueForKey("capaciteBloc").toFloat(), 15.0f);
        QCOMPARE(o.doc->recordAt(1)->valueForKey("typeMatos").toString(), QString("Cylinder"));
        // The new words went into the equipment-type pick list.
        QCOMPARE(InvMateriel::pickListOf("typeMatosField")->entries(), (QStringList{"Cylinder", "Fins", "Regulator"}));

        // Update the fins' serial number.
        o.clickRow(2);
        // Confirms that the click brought the fins' card into the form; the update below writes
        // the form back to the selected card, so a wrong selection would overwrite another one.
        QCOMPARE(o.edit()->findChild<QLineEdit*>("serieMatosField")->text(), QString("F-300"));
        o.type("serieMatosField", "F-301");
        o.item("updateMatos");
        QCOMPARE(o.cell(2, o.table()->columnIndex("serieMatos")), QString("F-301"));

        // Sort on the serial number, descending then ascending.
        o.clickHeader("serieMatos");
        QCOMPARE(o.column("serieMatos"), (QStringList{"R-100", "F-301", "C-200"}));
        o.clickHeader("serieMatos");
        // The ascending order leaves R-100 in the last place, which is why the regulator is picked
        // by clicking row 2 below.
        QCOMPARE(o.column("serieMatos"), (QStringList{"C-200", "F-301", "R-100"}));

        // Delete the regulator.
        o.clickRow(2);
        o.item("deleteMatos", true);
        QCOMPARE(o.column("serieMatos"), (QStringList{"C-200", "F-301"}));
        // Two cards remain, numbered 2 and 3, and the proposed number is the count plus one; the
        // highest number plus one would give 4.
        QCOMPARE(o.edit()->findChild<QLineEdit*>("matosNoField")->text(), QString("3")); // blanked

        ListDocument* again = saveCloseAndReopen(o.doc, "equipment.tavequip");
        QVERIFY(again);
        // The saved order is the one the sort and the deletion left, not the order in which the
        // cards were added.
        QCOMPARE(valuesOf(*again, "serieMatos"), (QStringList{"C-200", "F-301"}));
        // The equipment list opens on its first card, while the personal documents register,
        // tested below, opens on its last.
        QCOMPARE(again->selectedRow(), 0);
        m_controller->closeDocument(again);
    }

    void equipmentSwitchesHideTheirControls()
    {
        const Opened o = open(InvMateriel::documentTypeName);
        QVERIFY(o.doc);
        o.item("newMatos", true);
        // Finds the label that belongs to a control through its buddy link, and gives null when no
        // label has that control as buddy, so the first use below tests the pointer before calling
        // isHidden. The cast keeps both return statements of the lambda at one type.
        const auto labelOf = [&](const char* outlet) {
            for (QLabel* l : o.edit()->findChildren<QLabel*>())
                if (l->buddy() && l->buddy()->objectName() == QLatin1String(outlet))
                    return l;
            return static_cast<QLabel*>(nullptr);
        };
        // A new card starts with the no-inspection switch on, and the other inspection controls
        // start hidden behind it.
        QVERIFY(o.hidden("blocSwitch") && o.hidden("lastRevisionField") && o.hidden("capaciteField"));
        QVERIFY(labelOf("capaciteField") && labelOf("capaciteField")->isHidden());
        o.check("noInspectionSwitch", false); // its action refreshes
        QVERIFY(!o.hidden("blocSwitch") && !o.hidden("lastRevisionField"));
        // The switches are nested: allowing inspection reveals the dates and the cylinder switch,
        // the cylinder switch reveals the capacity and the TIV switch, and the TIV switch reveals
        // the number and name fields. Each step below opens one more level.
        QVERIFY(o.hidden("tivSwitch") && o.hidden("capaciteField"));
        o.check("blocSwitch", true);
        QVERIFY(!o.hidden("tivSwitch") && !o.hidden("capaciteField") && !labelOf("capaciteField")->isHidden());
        QVERIFY(o.hidden("noTIVField"));
        o.check("tivSwitch", true);
        QVERIFY(!o.hidden("noTIVField") && !o.hidden("nomTIVField"));
        // Turned off while the TIV switch is still on: the TIV fields must disappear too, so their
        // visibility depends on both switches and not on their own alone.
        o.check("blocSwitch", false);
        QVERIFY(o.hidden("tivSwitch") && o.hidden("noTIVField") && o.hidden("capaciteField"));
        // Going back to no inspection hides the outer level again, and the requalification date
        // must then read the fixed date checked below.
        o.check("noInspectionSwitch", true);
        QVERIFY(o.hidden("blocSwitch") && o.hidden("lastRevisionField"));
        QCOMPARE(o.edit()->findChild<QDateTimeEdit*>("nextRequalificationField")->date(), QDate(1900, 1, 1));
        m_controller->closeDocument(o.doc);
    }

    void equipmentVerdictInRed()
    {
        // The verdict depends on the current time, so the clock is fixed at a moment that lies
        // after the first inspection date tried below and before the second.
        tav::setNowForTesting(QDateTime(QDate(2022, 6, 1), QTime(12, 0)));
        const Opened o = open(InvMateriel::documentTypeName);
        QVERIFY(o.doc);
        o.item("newMatos", true);
        o.check("noInspectionSwitch", false);
        auto* last = o.edit()->findChild<QDateTimeEdit*>("lastRevisionField");
        auto* next = o.edit()->findChild<QDateTimeEdit*>("nextRevisionField");
        last->setDate(QDate(2020, 1, 1)); // as a user's edit, which sends the picker's action
        next->setDate(QDate(2022, 1, 1));
        auto* verdict = o.edit()->findChild<QLabel*>("delaiDepasseField");
        // From 1 January 2020 to 1 January 2022 there are 731 days, and 882 have passed on 1 June
        // 2022. The inspection is overdue, and the bar must stand at its full 100 rather than
        // beyond.
        QCOMPARE(verdict->text(), QString("Inspection out of date"));
        QCOMPARE(verdict->palette().color(QPalette::WindowText), StyledText::red());
        QVERIFY(o.edit()->findChild<QLabel*>("pourcentageRevField")->text().endsWith(" %"));
        QCOMPARE(o.edit()->findChild<QProgressBar*>("tempsProgress")->value(), 100);
        // Moving the date past the fixed clock makes the same card current again, so both the text
        // and the colour must be worked out anew at each change; a red left over from the first
        // verdict would fail here.
        next->setDate(QDate(2024, 1, 1));
        QCOMPARE(verdict->text(), QString("Time elapsed since the last inspection"));
        QVERIFY(verdict->palette().color(QPalette::WindowText) != StyledText::red());
        m_controller->closeDocument(o.doc);
    }

    void equipmentRowsDraggedWithinTheList_data()
    {
        QTest::addColumn<QList<int>>("dragged");
        QTest::addColumn<int>("onto"); // the row under the drop, upper half
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QList<int>>("selected");
        // A drop on the upper half of row 0 inserts above it, so D goes before A and the selection
        // follows it to row 0.
        QTest::newRow("last to the top") << QList<int>{3} << 0 << QStringList{"D", "A", "B", "C"} << QList<int>{0};
        // The rows are inserted above D, at index 3. Taking A and B out of the places before it
        // moves that index back by two, so they land at 1 and 2, still in their own order, and
        // those become the selected rows.
        QTest::newRow("two rows down") << QList<int>{0, 1} << 3 << QStringList{"C", "A", "B", "D"} << QList<int>{1, 2};
        // Nothing moves, and the document must then not be marked as edited.
        QTest::newRow("onto itself") << QList<int>{1} << 1 << QStringList{"A", "B", "C", "D"} << QList<int>{1};
    }
    void equipmentRowsDraggedWithinTheList()
    {
        QFETCH(QList<int>, dragged);
        QFETCH(int, onto);
        QFETCH(QStringList, order);
        QFETCH(QList<int>, selected);
        const Opened o = open(InvMateriel::documentTypeName);
        QVERIFY(o.doc);
        std::vector<std::shared_ptr<tav::Record>> cards;
        for (const char* no : {"A", "B", "C", "D"}) {
            // The cards are made through the form and handed over together with setRecords. This
            // set-up must leave the document unedited, because the case that moves nothing expects
            // it to be unedited after the drop.
            o.doc->blankFields();
            o.doc->form()->setValue("matosNoField", QString::fromLatin1(no));
            cards.push_back(qobject_cast<InvMateriel*>(o.doc)->addEquipmentToList());
        }
        o.doc->setRecords(cards);
        QCOMPARE(o.table()->rowMoveType(), InvMateriel::MovedRowsUTI);
        o.table()->selectRowIndexes(dragged);
        // The test owns the dragged data and keeps it until the end, since the drag events only
        // point to it.
        const std::unique_ptr<QMimeData> data(o.table()->rowMoveData(o.table()->selectedRowIndexes()));
        // Two pixels below the row's top edge is in its upper half, which means an insertion above
        // the row; the expected orders in the data depend on it.
        const QPoint at = o.table()->visualRect(o.table()->model()->index(onto, 0)).topLeft() + QPoint(3, 2);
        // The events are built and sent by hand because a real drag runs its own event loop until
        // the mouse is released. The enter event has to be accepted first, as in a real drag,
        // where a refused one is not followed by a drop.
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(o.table()->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(o.table()->viewport(), &drop);
        QCOMPARE(o.column("matosNo"), order);
        QCOMPARE(o.table()->selectedRowIndexes(), selected);
        // The table and the document each give their selected rows, and both must follow the moved
        // cards; if they differed, a later update or deletion could reach another card than the
        // one shown as selected.
        QCOMPARE(o.doc->selectedRows(), selected);
        QCOMPARE(o.doc->isDocumentEdited(), order != QStringList({"A", "B", "C", "D"}));
        // Nothing else is taken: text, or rows of another list.
        QMimeData text;
        text.setText("A");
        QDragEnterEvent other(at, Qt::CopyAction, &text, Qt::LeftButton, {});
        QCoreApplication::sendEvent(o.table()->viewport(), &other);
        QVERIFY(!other.isAccepted());
        // A second document of the same type has the same kind of row data, so the refusal below
        // must rest on which list the rows come from and not on the data's type alone.
        const Opened second = open(InvMateriel::documentTypeName);
        const std::unique_ptr<QMimeData> foreign(second.table()->rowMoveData({0}));
        QDragEnterEvent fromElsewhere(at, Qt::MoveAction, foreign.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(o.table()->viewport(), &fromElsewhere);
        QVERIFY(!fromElsewhere.isAccepted());
        // Set up before the two closings because the first list is marked as edited whenever its
        // order changed; the button of index 1 leaves the changes unsaved.
        tst::AlertRecorder dontSave(1);
        m_controller->closeDocument(second.doc);
        m_controller->closeDocument(o.doc);
    }

    // ---- consumables inventory ------------------------------------------------------------

    void consumablesFromCreationToReopening()
    {
        tst::AlertRecorder alerts(0);
        const Opened o = open(InvConso::documentTypeName);
        QVERIFY(o.doc && o.windows);
        const struct {
            const char* reference;
            const char* stock;
            const char* reserve;
        } parts[] = {{"O-ring", "2", "4"}, {"Grease", "4", "4"}, {"Battery", "5", "4"}};
        for (const auto& p : parts) {
            o.item("newPart", true);
            // A new part starts without an inventory date, so the date and the button that fills
            // it are hidden until the switch is turned off.
            QVERIFY(o.hidden("dateInventaireField") && o.hidden("dateNowBtn"));
            o.type("referenceField", p.reference);
            o.type("stockField", p.stock);
            o.type("reserveField", p.reserve);
            o.item("addPart");
        }
        // The level is ten times the stock over the reserve: 2 of 4 gives 5, 4 of 4 gives 10 and 5
        // of 4 gives 12.5, so a stock above the reserve is not cut off at 10.
        QCOMPARE(o.column("progress"), (QStringList{"5.000000", "10.000000", "12.500000"}));
        const int ref = o.table()->columnIndex("reference");
        // A stock below the reserve colours the reference red, and a stock exactly equal to it
        // orange, so the equal case is a warning of its own.
        QCOMPARE(o.table()->model()->index(0, ref).data(Qt::ForegroundRole).value<QColor>(), StyledText::red());
        QCOMPARE(o.table()->model()->index(1, ref).data(Qt::ForegroundRole).value<QColor>(), StyledText::orange());
        // Add leaves the new card in the form.
        QCOMPARE(o.edit()->findChild<QLineEdit*>("referenceField")->text(), QString("Battery"));

        // Update: the grease gets an inventory date.
        o.clickRow(1);
        o.check("noInventaireSwitch", false);
        QVERIFY(!o.hidden("dateInventaireField") && !o.hidden("dateNowBtn"));
        // The clock is fixed before the click because the button writes the current date, which
        // the list then shows with the day first.
        tav::setNowForTesting(QDateTime(QDate(2024, 5, 3), QTime(9, 30)));
        QTest::mouseClick(o.edit()->findChild<QWidget*>("dateNowBtn"), Qt::LeftButton);
        o.type("stockField", "1");
        o.item("updatePart");
        QCOMPARE(o.cell(1, o.table()->columnIndex("dateInventaire")), QString("03/05/2024"));
        // The stock of 1 against a reserve of 4 gives 2.5, which shows that the update recomputes
        // the level.
        QCOMPARE(o.cell(1, o.table()->columnIndex("progress")), QString("2.500000"));

        o.clickHeader("progress");
        // The first click sorts in descending order, by number: 12.5, 5, 2.5. Compared as texts,
        // 12.5 would come last, because its first character is the smallest.
        QCOMPARE(o.column("reference"), (QStringList{"Battery", "O-ring", "Grease"}));
        o.clickRow(0);
        o.item("deletePart", true);
        QCOMPARE(o.column("reference"), (QStringList{"O-ring", "Grease"}));

        ListDocument* again = saveCloseAndReopen(o.doc, "consumables.tavconso");
        QVERIFY(again);
        QCOMPARE(valuesOf(*again, "reference"), (QStringList{"O-ring", "Grease"}));
        m_controller->closeDocument(again);
    }

    // ---- personal documents register ------------------------------------------------------

    void registerFromCreationToReopening()
    {
        tst::AlertRecorder alerts(0);
        // A scanned copy on disk, and a file that is no picture.
        QImage scan(300, 200, QImage::Format_RGB32);
        scan.fill(QColor(240, 236, 220));
        const QString jpegPath = m_dir.filePath("licence.jpg");
        QVERIFY(scan.save(jpegPath, "JPEG", 85));
        // The file's bytes are kept as the reference for the stored picture; encoding the image
        // again could give other bytes for the same picture.
        const QByteArray jpeg = [&] {
            QFile f(jpegPath);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        const QString notAPicture = m_dir.filePath("notes.jpg");
        {
            // The inner block closes the file, so its content is on disk before the view tries to
            // load it. Its name ends like a picture's, so the refusal has to come from the
            // content.
            QFile f(notAPicture);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a picture");
        }

        const Opened o = open(DiversDocuments::documentTypeName);
        QVERIFY(o.doc && o.windows);
        QCOMPARE(o.windows->parts().countLabel->text(), QString("0 cards"));
        for (const char* id : {"imprimer", "deleteDoc", "synthese"})
            QVERIFY(o.windows->listToolbar()->isItemEnabled(id));
        auto* view = o.edit()->findChild<tav::ImageView*>("photocopyView");
        QVERIFY(view);
        const struct {
            const char* title;
            int kind;
            bool scanned;
        } papers[] = {{"Licence", 4, true}, {"Medical", 2, false}, {"Attestation", 0, false}};
        for (const auto& p : papers) {
            o.item("newDoc", true);
            o.type("titreField", p.title);
            auto* kind = o.edit()->findChild<QComboBox*>("typeDocPopUp");
            // Setting the index from code does not emit activated, which Qt sends only for a
            // user's choice, so the signal is emitted by hand to run the action behind it.
            kind->setCurrentIndex(p.kind);
            emit kind->activated(p.kind);
            if (p.scanned) {
                // Counted from the present value because the recorder lives through the whole test
                // and may already hold other alerts.
                const int before = alerts.count();
                QVERIFY(!view->setImageFromFile(notAPicture)); // refused, the user told
                QCOMPARE(alerts.count(), before + 1);
                QVERIFY(view->setImageFromFile(jpegPath));
            }
            o.item("addDoc");
        }
        QCOMPARE(o.column("titre"), (QStringList{"Licence", "Medical", "Attestation"}));
        QCOMPARE(o.column("type"), (QStringList{"Licence", "Medical certificate", "Attestation"}));
        // The accessor is called png, yet here it must return the JPEG file's own bytes, so the
        // picture is stored as it was read and not converted.
        QCOMPARE(o.doc->recordAt(0)->valueForKey("photocopy").value<tav::ImageData>().png(), jpeg);
        // The second card was made just after the one with the scan; a null picture shows that a
        // new card does not take over the previous one's image.
        QVERIFY(o.doc->recordAt(1)->valueForKey("photocopy").value<tav::ImageData>().isNull());

        // Update: the medical certificate is to be renewed; its picker follows the switch.
        o.clickRow(1);
        auto* renewal = o.edit()->findChild<QDateTimeEdit*>("dateRenouvellementField");
        QVERIFY(!renewal->isEnabled());
        o.check("renouvelerSwitch", true);
        QVERIFY(renewal->isEnabled());
        renewal->setDate(QDate(2027, 3, 1));
        o.item("updateDoc");
        QCOMPARE(o.doc->recordAt(1)->valueForKey("renouveler").toInt(), 1);
        QCOMPARE(o.cell(1, o.table()->columnIndex("dateRenouvellement")), QString("01/03/2027"));

        // The synthesis window shows and nothing is written into it.
        o.item("synthese", true);
        QVERIFY(o.windows->parts().synthesisText);
        QCOMPARE(o.windows->parts().synthesisText->objectName(), QString("repertoireField"));
        QVERIFY(o.windows->parts().synthesisText->toPlainText().isEmpty());

        o.clickHeader("titre");
        // Descending by title on the first click, which puts Attestation in row 2, the row deleted
        // next.
        QCOMPARE(o.column("titre"), (QStringList{"Medical", "Licence", "Attestation"}));
        o.clickRow(2);
        o.item("deleteDoc", true);
        QCOMPARE(o.column("titre"), (QStringList{"Medical", "Licence"}));

        ListDocument* again = saveCloseAndReopen(o.doc, "papers.tavdocs");
        QVERIFY(again);
        QCOMPARE(valuesOf(*again, "titre"), (QStringList{"Medical", "Licence"}));
        // Opening selects the last card and shows it, its scan the file's own bytes.
        QCOMPARE(again->selectedRow(), 1);
        auto* shown = again->findChild<ListWindows*>()->parts().editWindow->findChild<tav::ImageView*>("photocopyView");
        QCOMPARE(shown->image().png(), jpeg);
        QCOMPARE(shown->decodedImage().size(), QSize(300, 200));
        m_controller->closeDocument(again);
    }

    // ---- files that are not what their class version says --------------------------------

    void fileNotAsItsVersionSaysIsRefused_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("fault");
        // Our files, their class version lowered: the older layout finds other values.
        QTest::newRow("equipment at version 2") << InvMateriel::documentTypeName << 2 << "a string";
        QTest::newRow("consumables at version 1") << InvConso::documentTypeName << 1 << "type 'i' was expected";
    }
    void fileNotAsItsVersionSaysIsRefused()
    {
        QFETCH(QString, type);
        QFETCH(int, version);
        QFETCH(QString, fault);
        const Opened o = open(type);
        QVERIFY(o.doc);
        // One record is enough, but there must be one: the class version changed below is that of
        // the record class.
        o.doc->newRecord();
        o.doc->addRecord();
        QString error;
        const QByteArray good = o.doc->dataOfType(type, &error);
        const QByteArray bad = tst::withStoredClassVersion(good, *o.doc->names().recordClass, version);
        // Makes sure that the version was really changed; with identical bytes the test would open
        // a good file and say nothing about the refusal.
        QVERIFY(bad != good);
        // The extension comes from the registered type, so the file is taken for a document of
        // that type and the opening gets as far as reading its content.
        const QString path
            = m_dir.filePath(QStringLiteral("older.") + tav::DocumentTypes::shared().type(type)->extension);
        QVERIFY(tst::writeFile(path, bad));
        // Counted before the attempt, so that a refused file which left a half-made document in
        // the controller would be noticed.
        const int documents = int(m_controller->documents().size());
        tst::AlertRecorder alerts(0);
        QVERIFY(!m_controller->openDocumentWithContentsOfFile(path, true, &error, true));
        QCOMPARE(alerts.count(), 1);
        QVERIFY2(alerts.messages().first().contains(QFileInfo(path).fileName()), qPrintable(alerts.messages().first()));
        // The alert must carry the reader's own reason, which tells this refusal from one for
        // another cause, such as a file that cannot be opened.
        QVERIFY2(alerts.texts().first().contains(fault), qPrintable(alerts.texts().first()));
        QCOMPARE(int(m_controller->documents().size()), documents);
        QCOMPARE(o.doc->count(), 1);
        tst::AlertRecorder dontSave(1);
        m_controller->closeDocument(o.doc);
    }

    // ---- printing -------------------------------------------------------------------------

    // The level column prints the bars the list shows, not the numbers behind them.
    void levelColumnPrintsBars_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("equipment") << InvMateriel::documentTypeName;
        QTest::newRow("consumables") << InvConso::documentTypeName;
    }
    void levelColumnPrintsBars()
    {
        QFETCH(QString, type);
        const Opened o = open(type);
        QVERIFY(o.doc);
        // Read once, so that all the dates below are measured from the same moment.
        const QDateTime now = tav::now();
        for (int i = 0; i < 3; ++i) {
            o.doc->newRecord();
            if (type == InvConso::documentTypeName) {
                // Gives stocks of 5, 9 and 13 against a reserve of 10, and so bars both below and
                // above the reserve.
                o.doc->form()->setValue("stockField", QString::number(5 + 4 * i));
                o.doc->form()->setValue("reserveField", "10");
            } else {
                // With the next inspection 30 days ahead, 30 of 60 days have passed for the first
                // card, 50 of 80 for the second and 70 of 100 for the third, so the bars differ in
                // length.
                o.doc->form()->setValue("lastRevisionField", now.addDays(-30 - 20 * i));
                o.doc->form()->setValue("nextRevisionField", now.addDays(30));
            }
            o.doc->addRecord();
        }
        tav::TableView* table = o.table();
        const int column = table->columnIndex("progress");
        QVERIFY(column >= 0 && !table->isColumnHidden(column));
        QVERIFY(!table->model()->index(0, column).data().toString().isEmpty()); // a number behind the bar
        // A copy of the shared settings, so the changes below do not reach the other tests. Full
        // scale and no centring let the table start at the left edge of the printable area, which
        // the position worked out below relies on.
        tav::PrintSettings settings = tav::PrintSettings::shared();
        settings.scale = 1;
        settings.orientation = tav::PrintSettings::Orientation::Landscape;
        settings.horizontallyCentered = settings.verticallyCentered = false;
        auto printer = tav::makePdfPrinter(m_dir.filePath("levels.pdf"), settings);
        const tav::TablePrint print(*table, settings, printer->pageLayout(), tst::kPrintedDpi);
        // Where the column prints: after the visible columns before it at their widths, on a
        // further page when the columns do not fit across one (the rows fit down one page).
        const int pageWidth = printer->pageLayout().paintRectPixels(tst::kPrintedDpi).width();
        int left = 0, pageAcross = 0;
        const QHeaderView* header = table->horizontalHeader();
        // Goes by visual position, because a header's columns may be shown in another order than
        // the model's, and skips hidden columns, which take no room on paper.
        for (int visual = 0; visual <= header->visualIndex(column); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (table->isColumnHidden(logical))
                continue;
            // A column that does not fit whole starts the next page. On a page 700 wide, columns
            // of 300, 300 and 200 put the third at the left of the second page, as 600 + 200 is
            // more than 700. The test on left keeps a column wider than a page from leaving an
            // empty page before it.
            if (left > 0 && left + table->columnWidth(logical) > pageWidth) {
                ++pageAcross;
                left = 0;
            }
            // The width of the level column itself is not added, so the loop ends with left at
            // that column's own left edge.
            if (logical != column)
                left += table->columnWidth(logical);
        }
        QVERIFY(pageAcross < print.pageCount());
        const QImage page = tst::printedTablePage(print, printer->pageLayout(), pageAcross);
        // One pixel is left out on each side, so lines drawn along the column's edges are not
        // counted as content.
        const tst::PrintedColumn printed = tst::printedColumn(page, left + 1, left + table->columnWidth(column) - 1);
        QVERIFY(printed.barPixels > 0);
        // Digits would print as dark pixels, so none at all, together with some bar pixels, means
        // that the bar replaced the number.
        QCOMPARE(printed.darkPixels, 0);
        tst::AlertRecorder dontSave(1);
        m_controller->closeDocument(o.doc);
    }

    void listsAndCardsPrintToPdf_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("firstWords");
        QTest::newRow("equipment") << InvMateriel::documentTypeName << "Equipment inventory";
        QTest::newRow("consumables") << InvConso::documentTypeName << "Consumables inventory";
    }
    void listsAndCardsPrintToPdf()
    {
        QFETCH(QString, type);
        QFETCH(QString, firstWords);
        const Opened o = open(type);
        QVERIFY(o.doc);
        for (int i = 0; i < 12; ++i) {
            o.doc->newRecord();
            o.doc->form()->setValue(type == InvConso::documentTypeName ? "referenceField" : "serieMatosField",
                                    QString("Card %1").arg(i));
            o.doc->addRecord();
        }
        o.item("synthese", true);
        const QString text = o.windows->parts().synthesisText->toPlainText();
        QVERIFY(text.startsWith(firstWords));
        // One line of dashes for each of the 12 cards. QString::count also counts overlapping
        // matches, so a longer line of dashes would be counted more than once and fail.
        QCOMPARE(text.count("--------------------"), 12);
        for (bool list : {true, false}) {
            const QString path = m_dir.filePath(QString("%1-%2.pdf").arg(type, list ? "list" : "card"));
            {
                // The recorder lives in its own block, so it is gone before the page count below
                // reads the file.
                tst::PdfPrints prints(path);
                if (list)
                    o.item("imprimer", true);
                else
                    o.doc->printSynthesis();
                QCOMPARE(prints.prints, 1);
            }
            QVERIFY(tav::pdfPageCount(path) >= 1);
            // QFile::copy does not overwrite, so a PDF left in that folder by an earlier run stays
            // as it is.
            if (qEnvironmentVariableIsSet("TAVELO_LOOK_DIR"))
                QFile::copy(path, QDir(qEnvironmentVariable("TAVELO_LOOK_DIR")).filePath(QFileInfo(path).fileName()));
        }
        tst::AlertRecorder dontSave(1);
        m_controller->closeDocument(o.doc);
    }
    // Pictures of the windows for a person to look at, when TAVELO_LOOK_DIR names a folder.
    void look_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("pages");
        QTest::newRow("equipment") << InvMateriel::documentTypeName << 3;
        QTest::newRow("consumables") << InvConso::documentTypeName << 2;
        QTest::newRow("register") << DiversDocuments::documentTypeName << 3;
    }
    void look()
    {
        QFETCH(QString, type);
        QFETCH(int, pages);
        if (!qEnvironmentVariableIsSet("TAVELO_LOOK_DIR"))
            QSKIP("TAVELO_LOOK_DIR is not set");
        const QDir dir(qEnvironmentVariable("TAVELO_LOOK_DIR"));
        const Opened o = open(type);
        QVERIFY(o.doc);
        FormModel& f = *o.doc->form();
        const bool equipment = type == InvMateriel::documentTypeName;
        for (int i = 0; i < 5; ++i) {
            o.doc->newRecord();
            if (equipment) {
                f.setValue("typeMatosField", QStringList{"Regulator", "Cylinder", "Fins", "Computer", "Mask"}[i]);
                f.setValue("marqueMatosField", QStringList{"Aqualung", "Roth", "Mares", "Suunto", "Cressi"}[i]);
                f.setValue("serieMatosField", QString("SN-%1").arg(1000 + i * 37));
                f.setValue("prixMatosField", QString("%1 EUR").arg(120 + i * 55));
                f.setState("factureSwitch", i % 2);
                f.selectTag("equipStatePopUp", i);
                // Cards 1 and 3 get an inspection: 300 of 600 days have passed for the first, 900
                // of 1000 for the second, which gives a half-full and a nearly full bar. The
                // others keep the state of a new card.
                if (i % 2 == 1) {
                    f.setState("noInspectionSwitch", 0);
                    f.setState("blocSwitch", 1);
                    f.setState("tivSwitch", 1);
                    f.setValue("lastRevisionField", tav::now().addDays(-300 * i));
                    f.setValue("nextRevisionField", tav::now().addDays(400 - 100 * i));
                    f.setValue("capaciteField", "15");
                    f.setValue("pressionServiceField", "232");
                    f.setValue("pressionEpreuveField", "348");
                    f.setValue("nomTIVField", "Marc");
                    f.setValue("noTIVField", QString("T-%1").arg(i));
                }
            } else if (type == DiversDocuments::documentTypeName) {
                f.selectTag("typeDocPopUp", i);
                f.setValue("titreField", QStringList{"Level 2", "Nitrox", "Medical", "Invoice", "Licence"}[i]);
                f.setValue("emetteurField", QString("Issuer %1").arg(i));
                f.setState("renouvelerSwitch", i % 2);
                // A drawn page with evenly spaced lines takes the place of a scan, so the test
                // needs no picture file.
                QImage page(600, 850, QImage::Format_RGB32);
                page.fill(QColor(250, 248, 240));
                for (int y = 60; y < 800; y += 28)
                    for (int x = 50; x < 550; ++x)
                        page.setPixel(x, y, qRgb(60, 60, 90));
                f.setValue("photocopyView", QVariant::fromValue(tav::ImageData::fromImage(page)));
            } else {
                f.setValue("referenceField", QStringList{"O-ring", "Grease", "Battery", "Strap", "Tape"}[i]);
                f.setValue("marqueField", QString("Brand %1").arg(i));
                // Stocks of 0, 2, 4, 6 and 8 against a reserve of 4 show an empty level, one below
                // the reserve, one equal to it and two above.
                f.setValue("stockField", QString::number(i * 2));
                f.setValue("reserveField", "4");
                f.setState("noInventaireSwitch", i % 2);
            }
            o.doc->addRecord();
        }
        o.windows->parts().listWindow->resize(1100, 320);
        QVERIFY(o.windows->parts().listWindow->grab().save(dir.filePath(type + "-list.png")));
        // Row 3 of the equipment is one of the two cards with inspection and cylinder fields
        // filled in, so the pages of its edit window have something to show.
        o.clickRow(equipment ? 3 : 2);
        // The pages are numbered from 1, and each is brought to the front before its picture is
        // taken.
        for (int page = 1; page <= pages; ++page) {
            o.doc->goView(page);
            QVERIFY(o.edit()->grab().save(dir.filePath(QString("%1-edit-%2.png").arg(type).arg(page))));
        }
        o.item("synthese", true);
        QVERIFY(o.windows->parts().synthesisWindow->grab().save(dir.filePath(type + "-card.png")));
        tst::AlertRecorder dontSave(1);
        m_controller->closeDocument(o.doc);
    }
};

// Supplies the main function with the application object that widgets need. The class has Q_OBJECT
// inside a .cpp file, so its moc file is included after it, where the class is fully defined.
QTEST_MAIN(TestAdministrationWindows)
#include "tst_inventorywindows.moc"
