// The rebreather servicing log: its list cells and colours, its synthesis card (text and
// colours, the cells' end of life from the last card), its type name and count label.
#include "administration/Rebreather.h"
#include "administration/RebreatherServ.h"
#include "application/Defaults.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Clock.h"
#include "support/AlertRecorder.h"
#include "support/TestClock.h"
#include "support/TestText.h"

#include <QtTest>

using tst::localTime;
using tst::S;

namespace {
// Keeps the test's local QDateTime as the tav::Date type a Rebreather stores, so that expected
// values and stored ones go through the same conversion.
tav::Date dateOf(const QDateTime& t)
{
    return tav::Date::fromDateTime(t);
}

// Builds a card directly, without the form. No flag is set and no fitting date is given, so a test
// that needs either sets it on the returned card. The soda-lime time is 01:30 on 1 January 2001:
// only its time of day is shown in the list and on the synthesis card.
std::shared_ptr<Rebreather> card(const QDateTime& day, const QString& notes)
{
    auto r = std::make_shared<Rebreather>();
    r->setDate(dateOf(day));
    r->setRebreatherTime(S("--:--"));
    r->setSofnoTime(dateOf(localTime(2001, 1, 1, 1, 30)));
    r->setNotes(notes);
    return r;
}

// A card as the user types it: the blank form, then each value into its control.
std::shared_ptr<Rebreather> typed(RebreatherServ& d, const QVariantMap& values)
{
    // Blanking comes first, so a control missing from the map holds its blank-form value rather
    // than what an earlier card left there. QVariantMap then hands out the values in key order,
    // not in the order a test wrote them.
    d.blankFields();
    for (auto it = values.begin(); it != values.end(); ++it)
        d.form()->userSetValue(it.key(), it.value());
    return std::static_pointer_cast<Rebreather>(d.addRebreatherServiceToList());
}

// A set flag's word, "Check" of table "Main".
QString check()
{
    // The tick is written out here rather than looked up, so the list tests pin the character
    // itself.
    return S("✓");
}
} // namespace

// Each test makes its own document and drives it either through setRecords(), which puts cards in
// the list directly, or through the form and its actions. The fixed time zone matters because the
// end-of-life expectations are written as local dates and hours.
class TestRebreatherServ : public QObject {
    Q_OBJECT
    tst::TimeZoneForTest m_zone{"Asia/Tokyo"}; // no daylight saving

private slots:
    // Qt Test runs this before each data row too, which the "never set" row of
    // cardEndsFollowTheLastCard() needs: the row before it stores a cell life.
    void init() { tst::freshDefaultsAndClock(); }
    void cleanup() { tav::setNowForTesting(QDateTime()); }

    void typeNameAndCount()
    {
        tav::Ready<RebreatherServ> d;
        QCOMPARE(d.typeName(), S("Rebreather")); // the English text of "Main"
        QCOMPARE(d.countLabelText(), S("0 interventions"));
        d.setRecords({card(localTime(2024, 1, 1), S("a"))});
        QCOMPARE(d.countLabelText(), S("One intervention"));
        // setRecords() replaces the list instead of adding to it: after the one-card call, these
        // two cards give 2, not 3.
        d.setRecords({card(localTime(2024, 1, 1), S("a")), card(localTime(2024, 1, 2), S("b"))});
        QCOMPARE(d.countLabelText(), S("2 interventions"));
    }

    void toolbars()
    {
        tav::Ready<RebreatherServ> d;
        QCOMPARE(d.listToolbarIdentifier(), S("rebreatherTableViewWindowToolbar"));
        QCOMPARE(d.editToolbarIdentifier(), S("rebreatherEditWindowToolbar"));
        const QList<QPair<const char*, const char*>> images{{"newRebreatherService", "addSoda"},
                                                            {"addRebreatherService", "addSoda"},
                                                            {"insertRebreatherService", "insertSoda"},
                                                            {"updateRebreatherService", "updateSoda"},
                                                            {"deleteRebreatherService", "deleteSoda"},
                                                            {"imprimer", "imprimante"},
                                                            {"synthese", "texte"},
                                                            {"blankFields", "raz"},
                                                            {"saveDocument", "enregistrer"}};
        for (const auto& [id, image] : images)
            QCOMPARE(d.toolbarItem(S(id))->image, S(image));
        // An identifier the document does not know gives no item, so the result has to be tested
        // before it is dereferenced.
        QVERIFY(!d.toolbarItem(S("newService")));
        for (const char* id :
             {"imprimer", "insertRebreatherService", "updateRebreatherService", "deleteRebreatherService", "synthese"})
            QVERIFY2(!d.validateToolbarItem(S(id)), id);
        // One card is enough to enable these items; the test selects no row first.
        d.setRecords({card(localTime(2024, 1, 1), S("a"))});
        for (const char* id : {"imprimer", "insertRebreatherService", "synthese", "newRebreatherService"})
            QVERIFY2(d.validateToolbarItem(S(id)), id);
    }

    // The green column says whether the column is a coloured one, not whether the cell has text: a
    // flag column is green even when its cell is empty.
    void listCells_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("green");
        // Three rows per flag, because only the value 1 gives the tick. 0 and 2 both give an empty
        // cell, so a test for "not zero" would fail on the third row.
        for (const char* flag :
             {"sofnolime", "disinfection", "battery", "injector", "valve", "oRing", "electronicHead", "scrubber"}) {
            QTest::addRow("%s set", flag) << S(flag) << QVariant(1) << check() << true;
            QTest::addRow("%s off", flag) << S(flag) << QVariant(0) << QString() << true;
            QTest::addRow("%s 2", flag) << S(flag) << QVariant(2) << QString() << true;
        }
        // This column shows its stored number in black, where the flag columns above would show a
        // green tick for the same 1.
        QTest::newRow("cells replaced: not a flag column") << "cells" << QVariant(1) << "1" << false;
        QTest::newRow("no cell count") << "nbCells" << QVariant(0) << "" << false;
        QTest::newRow("cell count") << "nbCells" << QVariant(3) << "3" << false;
        // Zero stands for no measurement and is shown as nothing, not as "0". The next row checks
        // that the float nearest to 1.3, about 1.29999995, is still printed as "1.3".
        QTest::newRow("no MpO2") << "mpO2Value" << QVariant(0.0f) << "" << false;
        QTest::newRow("MpO2") << "mpO2Value" << QVariant(1.3f) << "1.3" << false;
        QTest::newRow("soda-lime time of day")
            << "sofnoTime" << QVariant(localTime(2001, 1, 1, 1, 30)) << "01:30" << false;
        QTest::newRow("no soda-lime time") << "sofnoTime" << QVariant(QDateTime()) << "" << false;
        QTest::newRow("date") << "date" << QVariant(localTime(2024, 3, 1)) << "01/03/2024" << false;
        QTest::newRow("notes") << "notes" << QVariant(S("dried")) << "dried" << false;
    }
    void listCells()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QFETCH(bool, green);
        tav::Ready<RebreatherServ> d;
        auto r = std::make_shared<Rebreather>();
        // The second condition lets the null-date row through if the setter refuses an invalid
        // date; the cell has to come out empty either way.
        QVERIFY(r->setValueForKey(column, stored) || !stored.toDateTime().isValid());
        d.setRecords({r});
        QCOMPARE(d.cellText(0, column), shown);
        QCOMPARE(d.cellColor(0, column), green ? StyledText::green() : StyledText::black());
    }

    // Checks the card twice: first as one plain text, then split by colour. The green, red, blue,
    // black and uncoloured parts together make up the whole text, so a run that changes colour
    // breaks two of the comparisons.
    void synthesisCard()
    {
        tav::UserDefaults::standard().setObject(prefs::kCellLife, 18);
        tav::Ready<RebreatherServ> d;
        auto first = card(localTime(2024, 2, 10), S("first"));
        first->setSofnolime(1);
        first->setBattery(1);
        first->setScrubber(2); // not exactly 1: no word
        first->setNbCells(3); // never printed
        auto last = card(localTime(2024, 3, 2), S("last"));
        last->setMpO2(1);
        last->setMpO2Value(1.3f);
        // Ends are counted in months of 2629800 seconds (30.4375 days), not calendar months. 18 of
        // them make 547 days and 21 hours, so 1 March 2024 leads to 30 August 2025; the same span
        // takes cell 5 from 15 January 2023 to 15 July 2024.
        last->setCell2_in(dateOf(localTime(2024, 3, 1)));
        last->setCell5_in(dateOf(localTime(2023, 1, 15)));
        d.setRecords({first, last});
        d.inventaireWindow();
        const StyledText& c = d.synthesisCard();

        // Lines are broken with a carriage return alone. The separator comes after the cell block
        // and after each card, hence three times for two cards.
        const QString separator = S("\r----------------------------------------\r");
        // All five cell lines are printed, with nothing after the colon where the last card has no
        // fitting date. Cards follow in list order, and a flag that is not set leaves no line
        // behind. The closing date is written in UTC, not in the test's zone.
        const QString expected = S("Rebreather servicing log") + S("\r\r-- Oxygen cells, end of life")
            + S("\rCell 1 : ") + S("\rCell 2 : 30/08/2025") + S("\rCell 3 : ") + S("\rCell 4 : ")
            + S("\rCell 5 : 15/07/2024") + separator
            + S("Date : 10/02/2024\rRebreather time : --:--\rSoda lime time : 01:30 h")
            + S("\rSoda lime changed\rBattery") + S("\rRemarks : first") + separator
            + S("Date : 02/03/2024\rRebreather time : --:--\rSoda lime time : 01:30 h") + S("\rMpO2 measured : 1.3 bar")
            + S("\rRemarks : last") + separator + S("\rFile dir : \r\rEdition date : 2026-12-21 08:00:00 +0000");
        QCOMPARE(c.plainText(), expected);

        QCOMPARE(c.textInColor(StyledText::green()),
                 S("Rebreather servicing log\rFile dir : \r\rEdition date : 2026-12-21 08:00:00 +0000"));
        // The two line breaks belong to the red run. With "-- " they make five characters, which
        // is why the underline checked below starts at the sixth.
        QCOMPARE(c.textInColor(StyledText::red()), S("\r\r-- Oxygen cells, end of life"));
        QString underlined;
        for (const StyledText::Run& run : c.runs())
            if (run.underline)
                underlined += run.text;
        QCOMPARE(underlined, S("Oxygen cells, end of life")); // from the sixth character
        // textInColor() joins the runs without anything between them, so values stand side by side
        // here. Flag lines and the MpO2 line are blue as a whole, label included, while the other
        // lines have a black label and a blue value.
        QCOMPARE(c.textInColor(StyledText::blue()),
                 S("30/08/202515/07/2024") + S("10/02/2024--:--01:30\rSoda lime changed\rBatteryfirst")
                     + S("02/03/2024--:--01:30\rMpO2 measured : 1.3 barlast"));
        // The two spaces before "h" are the end of the label and the start of the unit, on either
        // side of the blue 01:30.
        QCOMPARE(c.textInColor(StyledText::black()),
                 S("Date : \rRebreather time : \rSoda lime time :  h\rRemarks : ").repeated(2));
        // The cell labels and the separators carry no colour at all.
        QCOMPARE(c.textInColor(QColor()),
                 S("\rCell 1 : \rCell 2 : \rCell 3 : \rCell 4 : \rCell 5 : ") + separator.repeated(3));
    }

    void cardEndsFollowTheLastCard_data()
    {
        QTest::addColumn<int>("months");
        QTest::addColumn<QString>("cell2");
        QTest::newRow("18 months") << 18 << "30/08/2025";
        QTest::newRow("0 months: the fitting day") << 0 << "01/03/2024";
        // -1 is only this test's mark for "store nothing"; it never reaches the preferences. A
        // missing life gives the same end as 0 months.
        QTest::newRow("never set") << -1 << "01/03/2024";
        // 1000 × 2629800 is 2629800000 seconds, more than a signed 32-bit integer holds
        // (2147483647), so this row fails if the product is computed in 32 bits. The span is 30437
        // days and 12 hours.
        QTest::newRow("1000 months") << 1000 << "02/07/2107";
    }
    void cardEndsFollowTheLastCard()
    {
        QFETCH(int, months);
        QFETCH(QString, cell2);
        if (months >= 0)
            tav::UserDefaults::standard().setObject(prefs::kCellLife, months);
        tav::Ready<RebreatherServ> d;
        auto a = card(localTime(2024, 5, 1), S("a"));
        a->setCell2_in(dateOf(localTime(2024, 3, 1)));
        auto b = card(localTime(2024, 1, 1), S("b"));
        b->setCell2_in(dateOf(localTime(2020, 1, 1)));
        // The card of 1 May stands last, and its cell 2 was fitted on 1 March 2024, the date the
        // rows start from.
        d.setRecords({b, a});
        d.fillSynthesisWindow();
        // Including the start of the next line pins the whole value: a time printed after the date
        // would not match.
        QVERIFY(d.synthesisCard().plainText().contains(S("\rCell 2 : ") + cell2 + S("\rCell 3")));
        // After a header sort the ends come from the card then last.
        d.sortByColumn(S("date")); // descending: a, b
        d.fillSynthesisWindow();
        // Card b is now last and its cell 2 dates from 2020, so the end differs for each row. What
        // counts is the position in the list, not the latest card date.
        QVERIFY(!d.synthesisCard().plainText().contains(S("\rCell 2 : ") + cell2 + S("\rCell 3")));
    }

    void blankForm()
    {
        tav::Ready<RebreatherServ> d;
        d.setRecords({card(localTime(2024, 1, 1), S("a"))});
        // A row is selected so that the empty selection checked below is the work of
        // newRebreatherService().
        d.selectRow(0);
        d.newRebreatherService();
        const FormModel& f = *d.form();
        QVERIFY(d.selectedRows().isEmpty());
        QCOMPARE(f.date(S("dateField")), tav::now());
        QCOMPARE(f.text(S("rebreatherTimeField")), S("--:--"));
        QCOMPARE(f.date(S("sofnoTimeField")), localTime(2001, 1, 1));
        QCOMPARE(f.text(S("mpO2ValueField")), S("0"));
        QCOMPARE(f.selectedTag(S("nbCellsPopUp")), 0);
        for (int c = 1; c <= 5; ++c) {
            QCOMPARE(f.date(S("cell%1_in").arg(c)), localTime(1900, 1, 1));
            QCOMPARE(f.state(S("cell%1Switch").arg(c)), 0);
            QCOMPARE(f.text(S("cell%1_outField").arg(c)), QString());
            // No share is given although the picker holds a date: the 1900 of the blank form does
            // not count as a cell in use here.
            QVERIFY(!d.cellPercent(c));
        }
        QCOMPARE(f.text(S("notesField")), QString());
        // Stored as it stands: every flag 0, the fitting dates those of the blank form.
        const auto r = std::static_pointer_cast<Rebreather>(d.addRebreatherServiceToList());
        QCOMPARE(r->rebreatherTime(), S("--:--"));
        // The blank form's 1900 is stored as a real date when a new card is added. This differs
        // from a card read without fitting dates, which cardWithoutFittingDates() covers.
        QCOMPARE(r->cell3_in(), dateOf(localTime(1900, 1, 1)));
        QCOMPARE(r->notes(), S(""));
        // QString treats a null and an empty string as equal, so the comparison above cannot tell
        // them apart and this check is needed.
        QVERIFY(!r->notes().isNull());
    }

    void formToCard_data()
    {
        QTest::addColumn<QString>("outlet");
        QTest::addColumn<QVariant>("typed");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("MpO2 as the nearest float")
            << "mpO2ValueField" << QVariant("1.3") << "mpO2Value" << QVariant(1.3f);
        // Text that is no number is stored as 0, which the list then shows as an empty cell.
        QTest::newRow("MpO2 not a number") << "mpO2ValueField" << QVariant("x") << "mpO2Value" << QVariant(0.0f);
        QTest::newRow("a switch") << "valveSwitch" << QVariant(1) << "valve" << QVariant(1);
        QTest::newRow("the cell count by tag") << "nbCellsPopUp" << QVariant(3) << "nbCells" << QVariant(3);
        QTest::newRow("the rebreather's time")
            << "rebreatherTimeField" << QVariant("102 h") << "rebreatherTime" << QVariant(S("102 h"));
        // Midnight on 1 March in Tokyo is 15:00 on 29 February in UTC, nine hours earlier: the
        // same instant, so the stored date must not move.
        QTest::newRow("a fitting date") << "cell4_in" << QVariant(localTime(2024, 3, 1)) << "cell4_in"
                                        << QVariant(localTime(2024, 3, 1).toUTC());
        QTest::newRow("notes") << "notesField" << QVariant("dried") << "notes" << QVariant(S("dried"));
    }
    void formToCard()
    {
        QFETCH(QString, outlet);
        QFETCH(QVariant, typed);
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        tav::Ready<RebreatherServ> d;
        // The leading :: is required because the fetched variable named typed hides the helper
        // function.
        QCOMPARE(::typed(d, {{outlet, typed}})->valueForKey(key), stored);
    }

    // A card of an older file has no fitting dates: the pickers show none, and storing the
    // card keeps none (never the blank form's 1900).
    void cardWithoutFittingDates()
    {
        tav::Ready<RebreatherServ> d;
        auto old = card(localTime(2023, 6, 1), S("old"));
        d.setRecords({old});
        d.selectRow(0);
        for (int c = 1; c <= 5; ++c)
            QVERIFY(!d.form()->date(S("cell%1_in").arg(c)).isValid());
        d.form()->userSetValue(S("notesField"), S("checked"));
        d.updateRebreatherService();
        const auto stored = std::static_pointer_cast<Rebreather>(d.recordAt(0));
        // Update puts a new object in the list instead of changing the old one, so a pointer taken
        // before it no longer leads to the listed card and recordAt() must be called again.
        QVERIFY(stored != old);
        QCOMPARE(stored->notes(), S("checked"));
        for (int c = 1; c <= 5; ++c)
            QVERIFY(Rebreather::fittingDate(*stored, c).isNull());
        // One the user picks is stored.
        d.form()->userSetValue(S("cell2_in"), localTime(2024, 3, 1));
        // No selectRow() comes in between: the row is still current after the first update.
        d.updateRebreatherService();
        QCOMPARE(std::static_pointer_cast<Rebreather>(d.recordAt(0))->cell2_in(), dateOf(localTime(2024, 3, 1)));
    }

    void cellLifeRefresh()
    {
        tav::UserDefaults::standard().setObject(prefs::kCellLife, 18);
        // Nine months of 2629800 seconds are 273 days, 22 hours and 30 minutes, which puts the
        // present at 22:30 on 29 November 2024.
        tav::setNowForTesting(localTime(2024, 3, 1).addSecs(9 * 2629800)); // nine months after fitting
        tav::Ready<RebreatherServ> d;
        auto r = card(localTime(2024, 3, 1), S("x"));
        r->setCell1(1);
        r->setCell1_in(dateOf(localTime(2024, 3, 1)));
        r->setCell2_in(dateOf(localTime(2024, 3, 1).addSecs(9 * 2629800))); // fitted today
        // The last card has no fitting dates, yet the fields below are filled: the form follows
        // the selected card, while the synthesis card follows the last one.
        d.setRecords({r, card(localTime(2024, 4, 1), S("y"))});
        d.selectRow(0);
        const FormModel& f = *d.form();
        QCOMPARE(f.text(S("cell1_outField")), S("30/08/2025 21:00"));
        // Nine months elapsed out of 18, half of the life.
        QCOMPARE(*d.cellPercent(1), 50.0);
        QCOMPARE(f.level(S("cell1Progress")).value, 50.0);
        QCOMPARE(*d.cellPercent(2), 0.0);
        // Cells 3 to 5 have no fitting date: no end, no number.
        QCOMPARE(f.text(S("cell3_outField")), QString());
        // No value is not the same as 0: cell 2, fitted today, has a share of 0.0, while cell 3
        // has none. The indicators cannot show the difference, as both stand at 0.
        QVERIFY(!d.cellPercent(3));
        QCOMPARE(f.level(S("cell3Progress")).value, 0.0);
        // Only tracked cells show their controls; all five are computed.
        QVERIFY(!f.isHidden(S("cell1_in")) && !f.isHidden(S("cell1Progress")) && !f.isHidden(S("cell1_outField")));
        QVERIFY(f.isHidden(S("cell2_in")) && f.isHidden(S("cell2Progress")) && f.isHidden(S("cell2_outField")));
        QCOMPARE(f.text(S("cell2_outField")),
                 localTime(2024, 3, 1).addSecs(27 * 2629800).toString(S("dd/MM/yyyy HH:mm")));

        // A picker moved without storing: the share follows it at the next refresh, the end
        // follows the stored date.
        d.form()->userSetValue(S("cell1_in"), localTime(2024, 3, 1).addSecs(4 * 2629800));
        QCOMPARE(*d.cellPercent(1), 50.0); // not refreshed yet
        d.updateUI();
        QCOMPARE(f.text(S("cell1_outField")), S("30/08/2025 21:00"));
        // The picker is at month 4, the present at month 9 and the stored end at month 18: 5
        // months out of 14, about 35.7 percent.
        QCOMPARE(*d.cellPercent(1), 100.0 * 5 * 2629800 / (14 * 2629800));

        // A changed preference shows at the next refresh only.
        tav::UserDefaults::standard().setObject(prefs::kCellLife, 12);
        QCOMPARE(f.text(S("cell1_outField")), S("30/08/2025 21:00"));
        d.goRebreatherView_3();
        // Twelve months of 2629800 seconds are 365 days and 6 hours, hence the 06:00.
        QCOMPARE(f.text(S("cell1_outField")), S("01/03/2025 06:00"));

        // A life of 0 months: a span of 0 on the fitting day, the indicator empty.
        tav::UserDefaults::standard().setObject(prefs::kCellLife, 0);
        // The picker goes back to the stored fitting date, so that it coincides with the end and
        // the span is exactly 0. No share can be computed from it, and cellPercent() gives no
        // value.
        d.form()->userSetValue(S("cell1_in"), localTime(2024, 3, 1));
        d.updateUI();
        QCOMPARE(f.text(S("cell1_outField")), S("01/03/2024 00:00"));
        QVERIFY(!d.cellPercent(1));
        QCOMPARE(f.level(S("cell1Progress")).value, 0.0);
        // Above 816 months: no wrap.
        tav::UserDefaults::standard().setObject(prefs::kCellLife, 900);
        // 900 × 2629800 is 2366820000 seconds, again beyond a signed 32-bit integer; the expected
        // value below is widened to qint64 for the same reason.
        d.updateUI();
        QCOMPARE(f.text(S("cell1_outField")),
                 localTime(2024, 3, 1).addSecs(qint64(900) * 2629800).toString(S("dd/MM/yyyy HH:mm")));
        QVERIFY(qFuzzyCompare(*d.cellPercent(1), 1.0)); // nine months of 900

        // With no card current the step is skipped: the fields keep what they showed.
        const QString shown = f.text(S("cell1_outField"));
        d.deselectAll();
        // The life is changed from 900 to 18 so that a recomputation would be visible in the
        // field.
        tav::UserDefaults::standard().setObject(prefs::kCellLife, 18);
        d.updateUI();
        QCOMPARE(f.text(S("cell1_outField")), shown);
        // New blanks them.
        d.newRebreatherService();
        QCOMPARE(f.text(S("cell1_outField")), QString());
        QVERIFY(!d.cellPercent(1));
    }

    // A switch changes only its own value when the user sets it; enabling and showing the controls
    // that depend on it is left to updateUI().
    void cellCountFollowsItsSwitch()
    {
        tav::Ready<RebreatherServ> d;
        d.newRebreatherService();
        QVERIFY(!d.form()->isEnabled(S("nbCellsPopUp")));
        d.form()->userSetValue(S("cellsSwitch"), 1);
        QVERIFY(!d.form()->isEnabled(S("nbCellsPopUp"))); // at the next refresh
        d.updateUI();
        QVERIFY(d.form()->isEnabled(S("nbCellsPopUp")));
        d.form()->userSetValue(S("cell4Switch"), 1);
        d.updateUI();
        QVERIFY(!d.form()->isHidden(S("cell4_in")));
        // Each cell follows its own switch: turning on cell 4 does not bring up cell 5.
        QVERIFY(d.form()->isHidden(S("cell5_in")));
    }

    void addThenDelete()
    {
        // Answer 0 is the first button, OK, so the deletion below goes ahead.
        tst::AlertRecorder alerts(0);
        tav::UserDefaults::standard().setObject(prefs::kCellLife, 18);
        tav::Ready<RebreatherServ> d;
        d.setRecords({card(localTime(2024, 1, 1), S("first"))});
        d.newRebreatherService();
        d.form()->userSetValue(S("notesField"), S("new"));
        d.form()->userSetValue(S("cell1_in"), localTime(2024, 3, 1));
        d.addRebreatherService();
        // The new card last, not selected, the form showing it (and its cells' life).
        QCOMPARE(d.count(), 2);
        QCOMPARE(d.recordAt(1)->valueForKey(S("notes")).toString(), S("new"));
        QVERIFY(d.selectedRows().isEmpty());
        QCOMPARE(d.form()->text(S("notesField")), S("new"));
        // The end of life is already computed although no row is selected and updateUI() was not
        // called here: adding a card makes it the current one and refreshes its cells.
        QCOMPARE(d.form()->text(S("cell1_outField")), S("30/08/2025 21:00"));
        QVERIFY(d.isDocumentEdited());

        // Delete answered OK: gone, nothing selected, the form blank.
        d.selectRow(0);
        d.deleteRebreatherService();
        QCOMPARE(alerts.count(), 1);
        // The card named "new" remains, but the form does not move on to it; it is left blank.
        QCOMPARE(d.count(), 1);
        QVERIFY(d.selectedRows().isEmpty());
        QCOMPARE(d.form()->text(S("notesField")), QString());
        QCOMPARE(d.form()->text(S("cell1_outField")), QString());
    }

    // With no records, inventaireWindow() leaves the synthesis card as it was: empty at first, and
    // later still holding the text of a card that is no longer in the list.
    void emptyLogKeepsTheCard()
    {
        tav::Ready<RebreatherServ> d;
        d.inventaireWindow();
        QVERIFY(d.synthesisCard().isEmpty());
        d.setRecords({card(localTime(2024, 1, 1), S("x"))});
        d.inventaireWindow();
        const QString filled = d.synthesisCard().plainText();
        d.setRecords({});
        d.inventaireWindow();
        QCOMPARE(d.synthesisCard().plainText(), filled);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file is included after
// it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestRebreatherServ)
#include "tst_rebreatherserv.moc"
