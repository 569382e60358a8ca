/*
 * Drives a logbook document with no window: the tests play the user by writing into the form's
 * outlets by name and calling the document's actions, then read back the records, the form and the
 * selection. A dive's path runs from newDive, which fills the form, through setText and setInt to
 * addDive, which makes a record of it. The user defaults are replaced before each test, while the
 * notification center, the pick lists and Carnet's registered writers and toolbar items are shared
 * by the whole process, so a test that touches those sets its own start or undoes its change. An
 * AlertRecorder gives the answers to the document's questions and counts them.
 */
#include "ComboBoxes/PickLists.h"
#include "logbook/Carnet.h"
#include "logbook/DiveForm.h"
#include "platform/defaults/NotificationCenter.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Clock.h"
#include "platform/documents/DocumentTypes.h"

#include <QSignalSpy>
#include <QTimeZone>
#include "platform/text/Format.h"
#include "platform/text/Strings.h"
#include "support/AlertRecorder.h"
#include "support/TestText.h"

#include <QtTest>

namespace {
using tst::S;

// A logbook with dives numbered as given, added through the form.
void addDives(Carnet& c, std::initializer_list<int> numbers)
{
    // newDive comes first because it fills the whole form, a proposed number included, which
    // setInt then replaces. The list {7, 3} gives two rows in that order, with the places "Place
    // 7" and "Place 3", and no row is selected afterwards.
    for (int n : numbers) {
        c.newDive();
        c.diveForm()->setInt(S("plongeeNoField"), n);
        c.diveForm()->setText(S("lieuField"), QStringLiteral("Place %1").arg(n));
        c.addDive();
    }
}

// Follows the order of dives(), which a sort rearranges, so one comparison checks both which dives
// are left and how they are ordered.
QList<int> numbers(const Carnet& c)
{
    QList<int> out;
    for (const auto& d : c.dives())
        out << d->noPlongee();
    return out;
}

// The user types into a control of the form.
void userTypes(Carnet& c, const char* outlet, const QString& text)
{
    // setText fills the control as the document itself does, and noteUserEdit adds that a user did
    // it. Both are needed where nextDive has to store the form, since a form that was merely shown
    // is not written back.
    c.diveForm()->setText(S(outlet), text);
    c.diveForm()->noteUserEdit();
}
} // namespace

// Stands in for the synthesis side: counts the cards it is asked to fill.
class CardProbe : public QObject {
    Q_OBJECT
public:
    int fills = 0;
public slots:
    // CardProbe is a plain QObject defined here, so the logbook can reach this function only by
    // its name through Qt's meta-object. Renamed or moved out of the slots, it would leave fills
    // at 0.
    void fillSynthesisWindow() { ++fills; }
};

class TestCarnet : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test. unitSwitchKeepsNumbers leaves "us units" on, and columnSeeding counts
    // on column keys that no earlier logbook has stored.
    void init() { tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>()); }

    void newLogbookShowsABlankForm()
    {
        // The clock is fixed just while the logbook is made, which is when the form takes its
        // date. It is released before the checks, because a failing QCOMPARE leaves the test at
        // once and would pass the fixed time on to the next one.
        tav::setNowForTesting(QDateTime(QDate(2026, 7, 14), QTime(9, 30), Qt::UTC));
        tav::Ready<Carnet> c;
        tav::setNowForTesting({});
        QCOMPARE(c.diveForm()->text(S("coeffField")), S("-"));
        QCOMPARE(c.diveForm()->text(S("n2MixField")), S("79"));
        const double at = tav::Date::fromDateTime(QDateTime(QDate(2026, 7, 14), QTime(9, 30), Qt::UTC))
                              .timeIntervalSinceReferenceDate();
        // Both fields hold the full instant in seconds since the reference date, not the day in
        // one and the time of day in the other.
        QCOMPARE(c.diveForm()->date(S("dateField")), at);
        QCOMPARE(c.diveForm()->date(S("heureField")), at);
        QVERIFY(!c.isFormEdited());
        QVERIFY(c.selectedRows().isEmpty());
    }

    // The proposal is the last row's number plus one, not the highest plus one. With the rows 1 to
    // 5 it is 6; sorted downwards the last row is dive 1, so 2 is proposed although a dive 2
    // exists. An empty logbook proposes 1.
    void proposedNumber()
    {
        tst::AlertRecorder alerts;
        tav::Ready<Carnet> c;
        c.newDive();
        QCOMPARE(c.diveForm()->text(S("plongeeNoField")), S("1"));
        addDives(c, {1, 2, 3, 4, 5});
        c.newDive();
        QCOMPARE(c.diveForm()->text(S("plongeeNoField")), S("6"));
        c.sortByColumn(S("noPlongee")); // first click: descending
        QCOMPARE(numbers(c), (QList<int>{5, 4, 3, 2, 1}));
        c.newDive();
        QCOMPARE(c.diveForm()->text(S("plongeeNoField")), S("2"));
    }

    // 2147483647 is the largest 32-bit int, so adding one would overflow. The number is proposed
    // again unchanged, both in the form that addDive leaves and in the one newDive fills.
    void nextNumberAtTheTopOfTheRange()
    {
        tst::AlertRecorder alerts;
        tav::Ready<Carnet> c;
        addDives(c, {2147483647});
        QCOMPARE(c.diveForm()->text(S("plongeeNoField")), S("2147483647")); // after Add
        c.newDive();
        QCOMPARE(c.diveForm()->text(S("plongeeNoField")), S("2147483647"));
    }

    // addDive prepares the next form itself, without a newDive: 41 is stored, 42 is proposed, and
    // no row is selected, so the form stands for a new dive and not for the one just added.
    void addLeavesBlankFormWithNextNumber()
    {
        tst::AlertRecorder alerts;
        tav::Ready<Carnet> c;
        c.newDive();
        c.diveForm()->setInt(S("plongeeNoField"), 41);
        c.addDive();
        QCOMPARE(c.count(), 1);
        QVERIFY(c.selectedRows().isEmpty());
        QVERIFY(c.isDocumentEdited());
        QCOMPARE(c.diveForm()->text(S("plongeeNoField")), S("42"));
        QCOMPARE(c.diveForm()->text(S("coeffField")), S("-"));
        // A dive without profile carries seven one-element series.
        const auto d = c.diveAt(0);
        QCOMPARE(d->profilProfondeur().size(), 1);
        // The element types count as well as the size: one placeholder type used for all the
        // series would fail here.
        QCOMPARE(d->PRESS_Data().typeAt(0), 'd');
        QCOMPARE(d->CEIL_Flag().typeAt(0), 'i');
    }

    void insertAndUpdateNeedASelection()
    {
        tst::AlertRecorder alerts;
        tav::Ready<Carnet> c;
        addDives(c, {1, 2});
        // Adding the dives has marked the document as edited. The mark is cleared so that the
        // later check sees what insertDive and updateDive do without a selection, which is
        // nothing.
        c.updateChangeCount(tav::Document::ChangeCleared);
        c.insertDive();
        c.updateDive();
        QCOMPARE(c.count(), 2);
        QVERIFY(!c.isDocumentEdited());
        // The form's dive goes in before the selected row and the selected dive keeps its own
        // number: 1, 2 becomes 1, 9, 2.
        c.selectRow(1);
        c.diveForm()->setInt(S("plongeeNoField"), 9);
        c.insertDive();
        QCOMPARE(numbers(c), (QList<int>{1, 9, 2}));
        QVERIFY(c.isDocumentEdited());
    }

    void deleteAsksAndRemovesSelected()
    {
        tst::AlertRecorder alerts;
        tav::Ready<Carnet> c;
        addDives(c, {1, 2, 3, 4});
        alerts.clear();
        c.deleteDive(); // nothing selected: no alert
        QVERIFY(alerts.asked.isEmpty());
        c.setSelectedRows({0, 2});
        alerts.answer = 1; // Cancel
        c.deleteDive();
        QCOMPARE(c.count(), 4);
        // 0 stands for the erasing button. The cancelled attempt kept the selection, so rows 0 and
        // 2 go now, which are dives 1 and 3. Removing row 0 first and then row 2 of the shortened
        // list would take dive 4 instead and leave 2, 3.
        alerts.answer = 0;
        c.deleteDive();
        QCOMPARE(numbers(c), (QList<int>{2, 4}));
        QCOMPARE(alerts.messages().last(), tav::localizedString(S("Erase dive"), S("Main"), S("\r\rerror ! ")));
        QVERIFY(c.selectedRows().isEmpty());
    }

    void previousNextStopAtTheEnds()
    {
        tst::AlertRecorder alerts;
        tav::Ready<Carnet> c;
        addDives(c, {1, 2, 3});
        c.selectRow(0);
        c.prevDive();
        QCOMPARE(c.selectedRow(), 0);
        c.nextDive();
        c.nextDive();
        QCOMPARE(c.selectedRow(), 2);
        QCOMPARE(c.diveForm()->text(S("plongeeNoField")), S("3"));
        c.nextDive();
        QCOMPARE(c.selectedRow(), 2);
        // Without a selection neither call may pick a row. Plain arithmetic from -1 would make
        // nextDive select row 0, and prevDive would then stay there.
        c.deselectAll();
        c.nextDive();
        c.prevDive();
        QCOMPARE(c.selectedRow(), -1);
    }

    void browsingRewritesNothing()
    {
        tst::AlertRecorder alerts;
        tav::Ready<Carnet> c;
        addDives(c, {1, 2, 3});
        // Holds on to the record objects, not just their values. The comparison of addresses below
        // thus notices a record replaced by an equal one, which a comparison of fields would miss.
        const auto before = c.dives();
        c.updateChangeCount(tav::Document::ChangeCleared);
        c.selectRow(0);
        c.nextDive();
        c.nextDive();
        c.prevDive();
        c.closeEditWindow();
        const auto after = c.dives();
        for (size_t i = 0; i < before.size(); ++i)
            QCOMPARE(after[i].get(), before[i].get());
        QVERIFY(!c.isDocumentEdited());
    }

    void editedFormIsStoredByNext()
    {
        tst::AlertRecorder alerts;
        tav::Ready<Carnet> c;
        addDives(c, {1, 2});
        c.selectRow(0);
        userTypes(c, "siteField", S("La Vesse"));
        // The edited form goes into the row being left, row 0, before the selection moves on to
        // row 1 and the form is filled from there.
        c.nextDive();
        QCOMPARE(c.diveAt(0)->site(), S("La Vesse"));
        QCOMPARE(c.selectedRow(), 1);
    }

    void newFormNeverOverwrites()
    {
        tst::AlertRecorder alerts;
        tav::Ready<Carnet> c;
        addDives(c, {1, 2});
        c.selectRow(0);
        c.newDive(); // the row stays selected, the form is blank
        userTypes(c, "siteField", S("Other"));
        // The form is edited and row 0 is still selected, yet the text belongs to no record.
        // Neither stepping on nor closing the window may store it in dive 1, whose place and empty
        // site have to stay.
        c.nextDive();
        c.closeEditWindow();
        QCOMPARE(c.diveAt(0)->lieu(), S("Place 1"));
        QVERIFY(c.diveAt(0)->site().isEmpty());
    }

    // Numbers are given out in row order and not in the order of the old numbers: 7, 3, 9, 1, 2
    // becomes 101 to 105, so the former dive 1 gets 104. The zeros are set on the record itself,
    // past the form, so a renumbering that sent each dive through the form would change them.
    void renumberingChangesOnlyNumbers()
    {
        tst::AlertRecorder alerts;
        tav::Ready<Carnet> c;
        addDives(c, {7, 3, 9, 1, 2});
        // A stored deco depth of 0 is shown as 3 x level by the form; renumbering keeps the 0.
        c.diveAt(2)->setDecoDepth_Level_2(0.f);
        c.diveAt(2)->setTempEau(0);
        c.updateChangeCount(tav::Document::ChangeCleared);
        c.setRenumNumberText(S("101"));
        QSignalSpy closed(&c, &Carnet::renumWindowCloseRequested);
        c.renumDives();
        QCOMPARE(numbers(c), (QList<int>{101, 102, 103, 104, 105}));
        QCOMPARE(c.diveAt(2)->decoDepth_Level_2(), 0.f);
        QCOMPARE(c.diveAt(2)->tempEau(), 0);
        QVERIFY(c.isDocumentEdited());
        QCOMPARE(c.selectedRow(), 4);
        QCOMPARE(c.diveForm()->text(S("plongeeNoField")), S("105"));
        QCOMPARE(closed.count(), 1);

        // With no dives and no start number entered, the command still marks the document as
        // edited.
        tav::Ready<Carnet> empty;
        empty.renumDives();
        QVERIFY(empty.isDocumentEdited());
    }

    void unitSwitchKeepsNumbers()
    {
        tst::AlertRecorder alerts;
        tav::Ready<Carnet> c;
        c.newDive();
        c.diveForm()->setText(S("profondeurField"), S("30"));
        c.diveForm()->setText(S("tempEauField"), S("18"));
        c.diveForm()->setText(S("altitudeField"), S("1200"));
        c.addDive();
        c.selectRow(0);
        // Storing the setting does not touch a form that is already filled; the notification
        // posted next makes it refresh.
        tav::UserDefaults::standard().setBool(S("us units"), true);
        tav::NotificationCenter::defaultCenter().post(tav::notifications::updateEditDive);
        // Only the unit labels change; the numbers stay as typed, in the record and the form.
        QCOMPARE(c.diveForm()->text(S("ftDepthField")), S("ft"));
        QCOMPARE(c.diveForm()->text(S("profondeurField")), S("30"));
        QCOMPARE(c.diveForm()->text(S("tempEauField")), S("18"));
        // Takes the form's numbers back into the record, which closes the circle. A conversion on
        // the way would show here: 30 m is about 98 ft, and 30 ft is about 9.1 m.
        c.updateDive();
        const auto d = c.diveAt(0);
        QCOMPARE(d->profondeur(), 30.f);
        QCOMPARE(d->tempEau(), 18);
        QCOMPARE(d->altitude(), 1200);
    }

    void countAndButtons()
    {
        tst::AlertRecorder alerts;
        tav::Ready<Carnet> c;
        QCOMPARE(c.countLabelText(), tav::format(tav::localizedString(S("Total dives"), S("Carnet")), 0));
        QVERIFY(!c.diveForm()->isEnabled(S("prevButton_1")));
        QVERIFY(!c.diveForm()->isEnabled(S("nextButton_1")));
        // A single dive has a wording of its own, while 0 goes through the text with a number in
        // it.
        addDives(c, {1});
        QCOMPARE(c.countLabelText(), tav::localizedString(S("One dive"), S("Carnet")));
        addDives(c, {2, 3});
        // Row 1 of three has a neighbour on both sides, so both directions are open.
        c.selectRow(1);
        QVERIFY(c.diveForm()->isEnabled(S("prevButton_3")));
        QVERIFY(c.diveForm()->isEnabled(S("nextButton_3")));
        QCOMPARE(c.editWindowTitle(), tav::format(tav::localizedString(S("Dive number title"), S("Carnet")), 2));
    }

    void saveAndReopen()
    {
        tst::AlertRecorder alerts;
        tav::Ready<Carnet> c;
        addDives(c, {1, 2, 3});
        // Set on the record directly, with a fraction, so that a file format that rounds depths
        // would fail the field by field comparison.
        c.diveAt(1)->setDecoDepth_Level_3(4.5f);
        QString error;
        const QByteArray data = c.dataOfType(Carnet::documentTypeName, &error);
        QVERIFY(!data.isEmpty());
        tav::Ready<Carnet> back;
        QVERIFY2(back.readFromData(data, Carnet::documentTypeName, &error), qPrintable(error));
        QCOMPARE(back.count(), 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY(back.diveAt(i)->sameFieldsAs(*c.diveAt(i)));
        QVERIFY(back.selectedRows().isEmpty());
        back.windowsDidLoad(); // the window set-up selects the last dive and shows it
        QCOMPARE(back.selectedRow(), 2);
        QCOMPARE(back.diveForm()->text(S("plongeeNoField")), S("3"));

        tav::Ready<Carnet> other;
        // Good data under a type the logbook does not read is refused, as are bad bytes under the
        // right type. Neither attempt may leave dives behind.
        QVERIFY(!other.readFromData(data, S("Epaves"), &error));
        QVERIFY(!other.readFromData(QByteArray("not a logbook"), Carnet::documentTypeName, &error));
        QCOMPARE(other.count(), 0);
    }

    void exportTypes()
    {
        tav::Ready<Carnet> c;
        QString error;
        for (const QString& t : Carnet::exportTypeNames()) {
            QVERIFY(!Carnet::hasExportWriter(t));
            QVERIFY(c.dataOfType(t, &error).isEmpty());
        }
        // The type is known by name but not offered for export until a writer is registered for
        // it.
        QVERIFY(!tav::DocumentTypes::shared().exportType(Carnet::documentTypeName, Carnet::exportTypeNames().at(2)));
        Carnet::registerExportWriter(Carnet::exportTypeNames().at(2),
                                     [](Carnet&, const QString& type, QString*) { return type.toUtf8(); });
        const auto* offered = tav::DocumentTypes::shared().exportType(Carnet::documentTypeName, Carnet::exportTypeNames().at(2));
        QVERIFY(offered);
        QCOMPARE(offered->extension, S("txt"));
        // The writer returns the type it was given, so this also proves that the requested type is
        // passed on to it.
        QCOMPARE(c.dataOfType(Carnet::exportTypeNames().at(2), &error), Carnet::exportTypeNames().at(2).toUtf8());
        // An empty function takes the writer away again. The registration is not tied to one
        // logbook and would otherwise outlive this test.
        Carnet::registerExportWriter(Carnet::exportTypeNames().at(2), {});
        QVERIFY(c.dataOfType(S("Something else"), &error).isEmpty());
        QVERIFY(!error.isEmpty());
    }

    void columnSeeding()
    {
        auto& d = tav::UserDefaults::standard();
        {
            tav::Ready<Carnet> first;
            QVERIFY(d.boolForKey(S("column numero")));
            QVERIFY(d.boolForKey(S("column gaz")));
            QVERIFY(!d.boolForKey(S("column scaph")));
        }
        // The user hides the number column and shows the rebreather one: a new logbook keeps it.
        d.setBool(S("column numero"), false);
        d.setBool(S("column scaph"), true);
        // Making a logbook stores the starting columns again where none are stored. One column was
        // changed in each direction, and the stored false for the number column has to be told
        // from a key that was never set.
        tav::Ready<Carnet> second;
        QVERIFY(!d.boolForKey(S("column numero")));
        QVERIFY(d.boolForKey(S("column scaph")));
    }

    void notifications()
    {
        tst::AlertRecorder alerts;
        // Two logbooks at once, since a notification has to reach each open document and not just
        // one.
        Carnet a, b;
        QSignalSpy renumA(&a, &Carnet::renumWindowRequested), renumB(&b, &Carnet::renumWindowRequested);
        QSignalSpy columns(&a, &Carnet::columnsChangeRequested);
        QSignalSpy reloaded(&b, &ListDocument::recordsReloaded);
        auto& center = tav::NotificationCenter::defaultCenter();
        center.post(tav::notifications::renumDives);
        QCOMPARE(renumA.count(), 1);
        QCOMPARE(renumB.count(), 1);
        center.post(tav::notifications::updateColumnsTableView);
        QCOMPARE(columns.count(), 1);
        // Drops the reloads caused by the earlier notifications, so that the count belongs to
        // updateTableView alone.
        reloaded.clear();
        center.post(tav::notifications::updateTableView);
        QVERIFY(reloaded.count() >= 1);
        // A unit change shows at the next refresh both logbooks run.
        tav::UserDefaults::standard().setBool(S("us units"), true);
        center.post(tav::notifications::updateDeco);
        QCOMPARE(a.diveForm()->text(S("ftDepthField")), S("ft"));
        QCOMPARE(b.diveForm()->text(S("ftDepthField")), S("ft"));

        // The edit-form preferences refresh and refill the card; the profile ones redraw.
        CardProbe card;
        a.setSynthesisSide(&card);
        tav::UserDefaults::standard().setBool(S("us units"), false);
        center.post(tav::notifications::updateEditDive);
        QCOMPARE(a.diveForm()->text(S("ftDepthField")), S("m"));
        QCOMPARE(card.fills, 1);
        center.post(tav::notifications::updateDeco);
        // updateDeco refreshes the logbooks too but leaves the card alone, so the count stays at
        // the 1 from updateEditDive.
        QCOMPARE(card.fills, 1);
        QSignalSpy redraw(&b, &Carnet::profileRedisplayRequested);
        center.post(tav::notifications::profile);
        QCOMPARE(redraw.count(), 1);
        // card is declared after a and therefore destroyed before it. Detaching it first keeps a
        // from holding on to an object that is gone.
        a.setSynthesisSide(nullptr);
    }

    void pickListCombo()
    {
        tst::AlertRecorder alerts;
        Carnet a, b;
        // The list is shared by all logbooks and tests, so it gets a known content first. Cassis
        // is then added in sorted order, ahead of Marseille, and saved to the defaults at once.
        tableauDesLieux().setEntries({S("Marseille")});
        a.diveForm()->setText(S("lieuField"), S("Cassis"));
        a.endEditingLieu();
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(tableauDesLieux().entries(), (QStringList{S("Cassis"), S("Marseille")}));
        QCOMPARE(tav::UserDefaults::standard().stringArrayForKey(S("lieux")), (QStringList{S("Cassis"), S("Marseille")}));
        // The other logbook offers it too.
        QVERIFY(b.comboItems(S("lieuField")).contains(S("Cassis")));
        // A known word, or blanks only, asks nothing; "No" adds nothing.
        a.endEditingLieu();
        a.diveForm()->setText(S("lieuField"), S("   "));
        a.endEditingLieu();
        QCOMPARE(alerts.count(), 1);
        // 1 answers "No". The question comes although Cassis is listed, so words are compared with
        // their case; the list keeps its two entries.
        alerts.answer = 1;
        a.diveForm()->setText(S("lieuField"), S("cassis"));
        a.endEditingLieu();
        QCOMPARE(alerts.count(), 2);
        QCOMPARE(tableauDesLieux().count(), 2);
        // Fixed lists are never extended.
        QVERIFY(a.comboItems(S("volumeBlocField")).contains(S("12")));
        a.diveForm()->setText(S("volumeBlocField"), S("13"));
        a.endEditingCombo(S("volumeBlocField"));
        QCOMPARE(alerts.count(), 2);
    }

    void toolbarItems()
    {
        tav::Ready<Carnet> c;
        const auto add = c.toolbarItem(S("addDiveToList"));
        QVERIFY(add);
        QCOMPARE(add->slot, QByteArray("addDive"));
        QVERIFY(c.toolbarItem(S("newDive")));
        QVERIFY(c.toolbarItem(S("deleteDive")));
        QVERIFY(c.toolbarItem(S("insertDive")));
        QVERIFY(c.toolbarItem(S("blankFields")));
        QVERIFY(c.toolbarItem(S("saveDocument")));
        // There is no selection to delete yet, while a new dive can be started at any time.
        QVERIFY(!c.validateToolbarItem(S("deleteDive")));
        QVERIFY(c.validateToolbarItem(S("newDive")));
        tst::AlertRecorder alerts;
        QVERIFY(c.triggerToolbarItem(S("addDiveToList")));
        QCOMPARE(c.count(), 1);

        // Another part of the logbook adds an item to the list toolbar.
        int shown = 0;
        // The first flag puts the item in the list toolbar, the second, false here, keeps it out
        // of the edit window's. Its action is a function, where the logbook's own addDiveToList
        // names a slot.
        Carnet::registerToolbarExtension({S("extraItem"), true, false, [&shown](Carnet&) {
                                              tav::ToolbarItem item;
                                              item.identifier = S("extraItem");
                                              item.action = [&shown] { ++shown; };
                                              return item;
                                          }});
        QVERIFY(c.listToolbarAllowed().contains(S("extraItem")));
        QVERIFY(!c.editToolbarAllowed().contains(S("extraItem")));
        QVERIFY(c.triggerToolbarItem(S("extraItem")));
        QCOMPARE(shown, 1);
        // The same identifier with an empty maker removes the extension. It has to go before the
        // test ends, because its action refers to the local variable shown.
        Carnet::registerToolbarExtension({S("extraItem"), true, false, {}});
        QVERIFY(!c.listToolbarAllowed().contains(S("extraItem")));
    }
};

// Runs with a QCoreApplication, so no display is needed and no widget can be made in these tests.
QTEST_GUILESS_MAIN(TestCarnet)
#include "tst_carnet.moc"
