// The equipment inventory's own rules: the inspection share and verdict (fixed clock), the
// show-and-hide rules of its three switches, the form (a new card's proposals, the refresh,
// what it stores), the pick-list combo boxes, Add and Delete, the list's words and colours, its
// sort on the share, the synthesis card and the type check.
#include "ComboBoxes/PickLists.h"
#include "administration/InvMateriel.h"
#include "administration/Materiel.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Clock.h"
#include "support/AlertRecorder.h"

#include <QSignalSpy>
#include <QtTest>
#include <limits>

namespace {
// Midnight in UTC keeps the distance between two dates a whole number of days, with no hour gained
// or lost to summer time.
QDateTime utc(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0), Qt::UTC);
}

// The same instants in the type the records store, so that cards and form can be given equal
// dates.
tav::Date date(int y, int m, int d)
{
    return tav::Date::fromDateTime(utc(y, m, d));
}

// The smallest card the tests need. It says "no inspection", so a test that wants the inspection
// rules has to set that flag to 0 itself.
std::shared_ptr<Materiel> item(const QString& no)
{
    auto m = Materiel::create();
    m->setMatosNo(no);
    m->setNoInspection(1);
    return m;
}

// Asks the document for the text of a cell, so the list can be checked with no table and no
// window.
QString cell(const ListDocument& d, int row, const QString& column)
{
    return d.cellText(row, column);
}
} // namespace

class TestInvMateriel : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // A new object for every test and data row, so nothing one of them stores in the defaults
        // is found by the next.
        tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
        // The common "today", 1 January 2021. A test that needs another day sets it again before
        // it makes its document.
        tav::setNowForTesting(utc(2021, 1, 1));
    }
    // Gives the clock back after each test or data row, whether it passed or failed.
    void cleanup() { tav::setNowForTesting(QDateTime()); }

    // The share is the time from the last inspection to now, over the time from the last to the
    // next, times 100. Each row gives the exact share, the text made from it and the verdict.
    void inspectionShare_data()
    {
        QTest::addColumn<QDateTime>("last");
        QTest::addColumn<QDateTime>("next");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<double>("share");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("outOfDate");
        // 2020 is a leap year, so 366 of 731 days have passed: 50.07, shown as "50 %".
        QTest::newRow("half way") << utc(2020, 1, 1) << utc(2022, 1, 1) << utc(2021, 1, 1) << 100.0 * 366 / 731
                                  << "50 %" << false;
        // The limit belongs to the late side: exactly 100 already counts as out of date.
        QTest::newRow("due day") << utc(2020, 1, 1) << utc(2022, 1, 1) << utc(2022, 1, 1) << 100.0 << "100 %" << true;
        // The share goes on growing after the due date. 1096 of 731 days is 149.9, and the text is
        // rounded to the nearest whole number, not cut.
        QTest::newRow("overdue") << utc(2020, 1, 1) << utc(2022, 1, 1) << utc(2023, 1, 1) << 100.0 * 1096 / 731
                                 << "150 %" << true;
        // Equal dates leave no period to divide by, so the share is 0 by rule and the card is
        // never late.
        QTest::newRow("same dates") << utc(2020, 1, 1) << utc(2020, 1, 1) << utc(2021, 1, 1) << 0.0 << "0 %" << false;
        QTest::newRow("same dates, now then")
            << utc(2021, 1, 1) << utc(2021, 1, 1) << utc(2021, 1, 1) << 0.0 << "0 %" << false;
        // An inspection dated 181 days ahead gives a negative share of -49.6, shown as "-50 %". It
        // is not raised to 0.
        QTest::newRow("last in the future")
            << utc(2021, 7, 1) << utc(2022, 7, 1) << utc(2021, 1, 1) << -100.0 * 181 / 365 << "-50 %" << false;
        // Without a last date there is nothing to measure from, and the share is 0 as for equal
        // dates.
        QTest::newRow("no last date") << QDateTime() << utc(2022, 1, 1) << utc(2021, 1, 1) << 0.0 << "0 %" << false;
        // The smallest period that is not zero. 3818448000 seconds over a thousandth of a second
        // gives a share far beyond the range of an int, and the text still has to show all of its
        // digits.
        QTest::newRow("one millisecond apart, long ago")
            << utc(1900, 1, 1) << utc(1900, 1, 1).addMSecs(1) << utc(2021, 1, 1) << 100.0 * 3818448000.0 / 0.001
            << "381844800000000 %" << true;
    }
    void inspectionShare()
    {
        QFETCH(QDateTime, last);
        QFETCH(QDateTime, next);
        QFETCH(QDateTime, now);
        QFETCH(double, share);
        QFETCH(QString, text);
        QFETCH(bool, outOfDate);
        const double s = InvMateriel::inspectionShare(last, next, now);
        // A division by zero would give an infinity or a value that is not a number; neither may
        // leave this function.
        QVERIFY(std::isfinite(s));
        // The tolerance grows with the expected share, because a fixed one would be too strict for
        // the huge row. Below 1 it stays at 1e-9.
        QVERIFY2(qAbs(s - share) <= 1e-9 * qMax(1.0, qAbs(share)), qPrintable(QString::number(s, 'g', 17)));
        QCOMPARE(InvMateriel::shareText(s), text);
        QCOMPARE(InvMateriel::isOutOfDate(s), outOfDate);
    }

    void listShareInSinglePrecision()
    {
        tav::Ready<InvMateriel> d;
        // item() leaves "no inspection" on, yet row 0 is expected to show a share: this column
        // goes by the two dates alone.
        auto m = item("1");
        m->setLastRevision(date(2020, 1, 1));
        m->setNextRevision(date(2022, 1, 1));
        auto same = item("2");
        same->setLastRevision(date(2020, 1, 1));
        same->setNextRevision(date(2020, 1, 1));
        d.setRecords({m, same});
        // The sixth decimal shows the precision. 366 / 731 gives 50.068399 in double precision,
        // and the list has the single-precision 50.068401.
        QCOMPARE(cell(d, 0, "progress"), QString("50.068401"));
        // Equal dates, as the no-inspection switch makes them: 0, whatever noInspection says.
        QCOMPARE(cell(d, 1, "progress"), QString("0.000000"));
    }

    void showAndHide_data()
    {
        // The rules are tested as a plain function of the three switches, apart from the form. The
        // order of the expected flags is the one in which showAndHide() lists the fields of the
        // result.
        QTest::addColumn<bool>("noInspection");
        QTest::addColumn<bool>("bloc");
        QTest::addColumn<bool>("tiv");
        // switches hidden, tiv switch hidden, pickers hidden, cylinder hidden, tiv fields hidden,
        // bloc and tiv after, dates reset
        QTest::addColumn<QList<bool>>("expected");
        using L = QList<bool>;
        // "No inspection" overrides everything: both other switches come back off and the dates
        // are to be reset. No other row resets them.
        QTest::newRow("no inspection turns both off")
            << true << true << true << L{true, true, true, true, true, false, false, true};
        QTest::newRow("inspection only") << false << false << false
                                         << L{false, true, false, true, true, false, false, false};
        // The visual inspection flag keeps its value while its switch and fields are hidden,
        // because only "no inspection" clears it.
        QTest::newRow("visual inspection without cylinder")
            << false << false << true << L{false, true, false, true, true, false, true, false};
        QTest::newRow("cylinder") << false << true << false << L{false, false, false, false, true, true, false, false};
        QTest::newRow("cylinder under visual inspection")
            << false << true << true << L{false, false, false, false, false, true, true, false};
    }
    void showAndHide()
    {
        QFETCH(bool, noInspection);
        QFETCH(bool, bloc);
        QFETCH(bool, tiv);
        QFETCH(QList<bool>, expected);
        const auto c = InvMateriel::inspectionControls(noInspection, bloc, tiv);
        // The result is unpacked into a list so that one comparison covers it. The order here has
        // to match the data rows.
        QCOMPARE((QList<bool>{c.switchesHidden, c.tivSwitchHidden, c.pickersHidden, c.cylinderHidden, c.tivFieldsHidden,
                              c.bloc, c.tiv, c.datesReset}),
                 expected);
    }

    // The pickers show local time. Midnight UTC would appear as 31 December 1899 west of
    // Greenwich, so the date has to be midnight in the local zone.
    void noInspectionDateIsLocal1900()
    {
        const QDateTime d = InvMateriel::noInspectionDate();
        QCOMPARE(d.timeSpec(), Qt::LocalTime);
        QCOMPARE(d.date(), QDate(1900, 1, 1));
        QCOMPARE(d.time(), QTime(0, 0));
    }

    void stateWordsAndColours_data()
    {
        // States 0 to 6 have a word and a colour. A number outside that range is shown as itself,
        // with an invalid colour that stands for "none", so an unexpected value in a file stays
        // readable.
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QColor>("color");
        QTest::newRow("0") << 0 << "In service" << QColor::fromRgbF(0.12f, 0.53f, 0.01f, 1.0f);
        QTest::newRow("1") << 1 << "To be repaired" << StyledText::orange();
        QTest::newRow("2") << 2 << "Withdrawn" << StyledText::red();
        QTest::newRow("3") << 3 << "Given away" << StyledText::blue();
        QTest::newRow("4") << 4 << "Sold" << StyledText::blue();
        QTest::newRow("5") << 5 << "Lost" << StyledText::red();
        QTest::newRow("6") << 6 << "To be replaced" << StyledText::orange();
        QTest::newRow("outside") << 7 << "7" << QColor();
        QTest::newRow("negative") << -1 << "-1" << QColor();
    }
    void stateWordsAndColours()
    {
        QFETCH(int, state);
        QFETCH(QString, word);
        QFETCH(QColor, color);
        tav::Ready<InvMateriel> d;
        auto m = item("1");
        m->setEquipState(state);
        d.setRecords({m});
        QCOMPARE(cell(d, 0, "equipState"), word);
        QCOMPARE(d.cellColor(0, "equipState"), color);
    }

    void listCells()
    {
        tav::Ready<InvMateriel> d;
        auto a = item("1");
        // The card has a next date but no inspection, so the cell must show "-" and not the date.
        a->setNextRevision(date(2022, 1, 1));
        a->setFactureMatos(1);
        auto b = item("2");
        b->setNoInspection(0);
        b->setNextRevision(date(2022, 3, 4));
        d.setRecords({a, b});
        QCOMPARE(cell(d, 0, "nextRevision"), QString("-"));
        // The cell shows the local day, and midnight UTC can fall on the day before in some zones.
        // The expected text is converted the same way, so the test holds in any of them.
        QCOMPARE(cell(d, 1, "nextRevision"), QDateTime(utc(2022, 3, 4)).toLocalTime().toString("dd/MM/yyyy"));
        // The invoice column holds a mark and not a word. Only its presence is checked, along with
        // its red colour.
        QVERIFY(!cell(d, 0, "factureMatos").isEmpty());
        QCOMPARE(cell(d, 1, "factureMatos"), QString());
        QCOMPARE(d.cellColor(0, "factureMatos"), StyledText::red());
        QCOMPARE(d.cellColor(1, "matosNo"), StyledText::brown());
        QCOMPARE(d.cellColor(1, "typeMatos"), QColor());
        QCOMPARE(cell(d, 1, "matosNo"), QString("2"));
    }

    void sortsOnTheShare()
    {
        tav::Ready<InvMateriel> d;
        std::vector<std::shared_ptr<tav::Record>> cards;
        // On 1 January 2021 the card from 2021 stands at 0 %, the one from 2020 at 100 % and the
        // one from 2019 at about 200 % (731 of 365 days). They are given out of order so that the
        // sort has work to do.
        for (int year : {2021, 2019, 2020}) { // last inspections, each due a year later
            auto m = item(QString::number(year));
            m->setLastRevision(date(year, 1, 1));
            m->setNextRevision(date(year + 1, 1, 1));
            cards.push_back(m);
        }
        d.setRecords(cards);
        d.sortByColumn("progress"); // descending: the most overdue first
        QCOMPARE(cell(d, 0, "matosNo"), QString("2019"));
        QCOMPARE(cell(d, 2, "matosNo"), QString("2021"));
        // Sorting the list this way does not count as a change to the document.
        QVERIFY(!d.isDocumentEdited());
    }

    void synthesisCard_data()
    {
        QTest::addColumn<int>("noInspection");
        QTest::addColumn<int>("bloc");
        QTest::addColumn<int>("tiv");
        QTest::addColumn<float>("capacity");
        QTest::addColumn<int>("invoice");
        // middle is the only part of the card that varies between the rows; the test puts the
        // fixed beginning and end around it. Lines are separated by a carriage return.
        QTest::addColumn<QString>("middle"); // from the invoice line to the state line
        const QString inspections = "\rLast inspection : 01/06/2020\rNext inspection : 01/06/2022";
        // The capacity is printed as a whole number, cut and not rounded: 12.9 becomes 12.
        const QString cylinder = "\rbloc\rCapacity (l) : 12\rService pressure (bar) : 232"
                                 "\rTest pressure (bar) : 348\rFirst requalification : 2001"
                                 "\rNext requalification : 01/06/2026";
        const QString visual = "\rVisual inspection by : Marc\rVisual inspection No : T-9";
        // The cylinder and visual inspection flags are on but print nothing, since "no inspection"
        // drops the whole inspection part, dates included.
        QTest::newRow("no inspection") << 1 << 1 << 1 << 12.9f << 0 << "\rInvoice held : No";
        QTest::newRow("cylinder under visual inspection")
            << 0 << 1 << 1 << 12.9f << 1 << "\rInvoice held : Yes" + inspections + cylinder + visual;
        // The text prints the inspector's lines without a cylinder, whereas the form hides those
        // fields in the same case.
        QTest::newRow("visual inspection without cylinder")
            << 0 << 0 << 1 << 12.9f << 1 << "\rInvoice held : Yes" + inspections + visual;
        // Two edges at once: -0.5 is cut towards zero and prints as 0, and an invoice flag that is
        // neither 0 nor 1 prints neither "Yes" nor "No".
        QTest::newRow("capacity -0.5, odd invoice flag")
            << 0 << 1 << 0 << -0.5f << 2
            << "\rInvoice held : " + inspections + QString(cylinder).replace("(l) : 12", "(l) : 0");
        // 1e20 does not fit an int, and converting it directly is undefined in C++. The printed
        // capacity stops at the largest int instead.
        QTest::newRow("capacity beyond int")
            << 0 << 1 << 0 << 1e20f << 0
            << "\rInvoice held : No" + inspections + QString(cylinder).replace("(l) : 12", "(l) : 2147483647");
    }
    void synthesisCard()
    {
        QFETCH(int, noInspection);
        QFETCH(int, bloc);
        QFETCH(int, tiv);
        QFETCH(float, capacity);
        QFETCH(int, invoice);
        QFETCH(QString, middle);
        // Fixed in UTC because the edition date at the foot of the card is printed with the offset
        // +0000.
        tav::setNowForTesting(QDateTime(QDate(2026, 12, 21), QTime(8, 0), Qt::UTC));
        tav::Ready<InvMateriel> d;
        auto m = Materiel::create();
        m->setMatosNo("7");
        m->setTypeMatos("Cylinder");
        m->setMarqueMatos("Roth");
        m->setSerieMatos(QString()); // absent: empty
        // The card's dates are printed as local days, so they are stored from local midnight and
        // come out the same in every zone.
        m->setDateAchat(tav::Date::fromDateTime(QDate(2009, 3, 5).startOfDay()));
        m->setLieuAchatMatos("Shop");
        m->setQuantiteMatos(2);
        m->setPrixMatos("310 EUR");
        m->setFactureMatos(invoice);
        m->setNoInspection(noInspection);
        m->setLastRevision(tav::Date::fromDateTime(QDate(2020, 6, 1).startOfDay()));
        m->setNextRevision(tav::Date::fromDateTime(QDate(2022, 6, 1).startOfDay()));
        m->setBloc(bloc);
        m->setTiv(tiv);
        m->setCapaciteBloc(capacity);
        m->setPressionService(232);
        m->setPressionEpreuve(348);
        m->setFirstRequalification("2001");
        m->setNextRequalification(tav::Date::fromDateTime(QDate(2026, 6, 1).startOfDay()));
        m->setNomTIV("Marc");
        m->setNoTIV("T-9");
        m->setEquipState(1);
        m->setNotesMatos("15 l steel");
        d.setRecords({m});
        // Opening the synthesis is what fills the card, so it has to come before the text is read.
        d.inventaireWindow();
        const StyledText& card = d.synthesisCard();
        const QString expected = "Equipment inventory" + QString("\r\r--------------------")
            + "\rCard No : 7\rType : Cylinder\rManufacturer : Roth\rSerial No : \rPurchase date : 05/03/2009"
            + "\rShop : Shop\rQuantity : 2\rPrice : 310 EUR" + middle + "\rState : To be repaired\rRemarks : 15 l steel"
            + "\rFile dir : \r\rEdition date : 2026-12-21 08:00:00 +0000";
        QCOMPARE(card.plainText(), expected);
        // textInColor joins the runs of one colour. Green is used for the title and the closing
        // lines only.
        QCOMPARE(card.textInColor(StyledText::green()),
                 QString("Equipment inventory\rFile dir : \r\rEdition date : 2026-12-21 08:00:00 +0000"));
        QVERIFY(card.textInColor(StyledText::red()).isEmpty());
        // An invalid colour would mean a run was written without choosing one.
        QVERIFY(card.textInColor(QColor()).isEmpty());
        for (const auto& run : card.runs())
            QVERIFY(!run.underline);
        // Values are blue and labels black, so the blue text is the bare values run together. The
        // empty serial number leaves no trace between "Roth" and the date.
        QVERIFY(card.textInColor(StyledText::blue()).startsWith("7CylinderRoth05/03/2009Shop2310 EUR"));
        QVERIFY(card.textInColor(StyledText::black()).startsWith("\r\r--------------------\rCard No : \rType : "));
        // The "bloc" line is a heading and so black. It is there only for a cylinder under
        // inspection.
        if (bloc == 1 && noInspection == 0)
            QVERIFY(card.textInColor(StyledText::black()).contains("\rbloc\rCapacity (l) : "));
    }

    void cardsInListOrderAndAnOldCardsShop()
    {
        tav::Ready<InvMateriel> d;
        auto a = item("A");
        auto b = item("B"); // as read from a version-1 file: no shop
        // B is put before A on purpose: the synthesis has to follow the list and not the card
        // numbers.
        d.setRecords({b, a});
        d.fillSynthesisWindow();
        const QString text = d.synthesisCard().plainText();
        QCOMPARE(text.count("--------------------"), 2);
        QVERIFY(text.indexOf("Card No : B") < text.indexOf("Card No : A"));
        // A shop that was never set prints as an empty value, and its line stays in place.
        QVERIFY(text.contains("\rShop : \rQuantity : 0"));
    }

    // With an empty list not even the title is written.
    void synthesisOnlyWithCards()
    {
        tav::Ready<InvMateriel> d;
        d.inventaireWindow();
        QVERIFY(d.synthesisCard().isEmpty());
    }

    // ---- the form -------------------------------------------------------------------------

    void newCardProposals()
    {
        tav::Ready<InvMateriel> d;
        d.setRecords({item("1"), item("2"), item("3"), item("4")});
        // A card is selected first, so that the empty selection checked at the end is the work of
        // New.
        d.selectRow(1);
        d.newMatos();
        const FormModel& f = *d.form();
        // Four cards are in the list, so the number proposed is 5.
        QCOMPARE(f.text("matosNoField"), QString("5"));
        QCOMPARE(f.text("quantiteMatosField"), QString("1"));
        // The purchase date can be compared exactly because the clock is fixed; with the real one
        // the two calls could differ.
        QCOMPARE(f.date("dateAchatField"), tav::now());
        QCOMPARE(f.state("noInspectionSwitch"), 1);
        QCOMPARE(f.selectedTag("equipStatePopUp"), 0);
        QVERIFY(d.selectedRows().isEmpty());
        // The refresh after New: no inspection, so its controls are hidden and dated 1900.
        for (const char* picker : {"lastRevisionField", "nextRevisionField", "nextRequalificationField"})
            QCOMPARE(f.date(picker), InvMateriel::noInspectionDate());
        for (const char* hidden :
             {"blocSwitch", "tivSwitch", "lastRevisionField", "nextRevisionField", "capaciteField", "noTIVField"})
            QVERIFY2(f.isHidden(hidden), hidden);
        QCOMPARE(f.text("pourcentageRevField"), QString("0 %"));
    }

    void refreshShowsAndHides_data()
    {
        QTest::addColumn<int>("noInspection");
        QTest::addColumn<int>("bloc");
        QTest::addColumn<int>("tiv");
        QTest::addColumn<QStringList>("hidden");
        // The groups below mirror the controls that appear and disappear together, so each row is
        // a sum of groups.
        const QStringList cylinder{"firstRequalificationField", "nextRequalificationField", "capaciteField",
                                   "pressionServiceField", "pressionEpreuveField"};
        const QStringList visual{"noTIVField", "nomTIVField"};
        QTest::newRow("no inspection") << 1 << 1 << 1
                                       << QStringList{"blocSwitch", "tivSwitch", "lastRevisionField",
                                                      "nextRevisionField"}
                + cylinder + visual;
        // The visual inspection switch is on, but without the cylinder it is hidden along with its
        // fields, and its state is kept.
        QTest::newRow("inspection only") << 0 << 0 << 1 << QStringList{"tivSwitch"} + cylinder + visual;
        QTest::newRow("cylinder") << 0 << 1 << 0 << visual;
        QTest::newRow("cylinder under visual inspection") << 0 << 1 << 1 << QStringList{};
    }
    void refreshShowsAndHides()
    {
        QFETCH(int, noInspection);
        QFETCH(int, bloc);
        QFETCH(int, tiv);
        QFETCH(QStringList, hidden);
        tav::Ready<InvMateriel> d;
        FormModel& f = *d.form();
        f.userSetValue("noInspectionSwitch", noInspection);
        f.userSetValue("blocSwitch", bloc);
        f.userSetValue("tivSwitch", tiv);
        // The three switches are set first, then one refresh applies the rules to their
        // combination.
        d.updateUI();
        // Every outlet is checked both ways, so a control wrongly hidden fails as surely as one
        // wrongly shown.
        for (const char* outlet : {"blocSwitch", "tivSwitch", "lastRevisionField", "nextRevisionField",
                                   "firstRequalificationField", "nextRequalificationField", "capaciteField",
                                   "pressionServiceField", "pressionEpreuveField", "noTIVField", "nomTIVField"})
            QVERIFY2(f.isHidden(outlet) == hidden.contains(outlet), outlet);
        // Only "no inspection" changes the other two switches. In the other rows the refresh hides
        // controls without touching what was chosen.
        QCOMPARE(f.state("blocSwitch"), noInspection ? 0 : bloc);
        QCOMPARE(f.state("tivSwitch"), noInspection ? 0 : tiv);
    }

    void shareAndVerdictInTheForm_data()
    {
        // The dates are the same in every row, 1 January 2020 and 2022, and only today moves: 366,
        // 731 and -365 of 731 days.
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QColor>("color");
        QTest::newRow("half way") << utc(2021, 1, 1) << "50 %"
                                  << "Time elapsed since the last inspection" << QColor();
        QTest::newRow("due") << utc(2022, 1, 1) << "100 %"
                             << "Inspection out of date" << StyledText::red();
        QTest::newRow("not started") << utc(2019, 1, 1) << "-50 %"
                                     << "Time elapsed since the last inspection" << QColor();
    }
    void shareAndVerdictInTheForm()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, text);
        QFETCH(QString, verdict);
        QFETCH(QColor, color);
        // Set before the document is made, so no refresh can work with the date from init().
        tav::setNowForTesting(now);
        tav::Ready<InvMateriel> d;
        FormModel& f = *d.form();
        // "No inspection" has to be off before the refresh, which would otherwise reset both dates
        // to 1900 and bring the share to 0.
        f.userSetValue("noInspectionSwitch", 0);
        f.userSetValue("lastRevisionField", utc(2020, 1, 1));
        f.userSetValue("nextRevisionField", utc(2022, 1, 1));
        d.updateUI();
        QCOMPARE(f.text("pourcentageRevField"), text);
        // The level gets the share itself, neither rounded like the text nor kept between 0 and
        // 100. Limiting what the bar shows is left to whatever displays it.
        QCOMPARE(f.level("tempsProgress").value, InvMateriel::inspectionShare(utc(2020, 1, 1), utc(2022, 1, 1), now));
        QCOMPARE(f.level("tempsProgress").maximum, 100.0);
        QCOMPARE(f.text("delaiDepasseField"), verdict);
        // An invalid colour means the normal text colour, so only the late row has one of its own.
        QCOMPARE(f.textColor("delaiDepasseField"), color);
        // The no-inspection switch: the share is 0 whatever the dates were.
        f.userSetValue("noInspectionSwitch", 1);
        d.updateUI();
        QCOMPARE(f.text("pourcentageRevField"), QString("0 %"));
        QCOMPARE(f.textColor("delaiDepasseField"), QColor());
    }

    // Follows a card from the form back to its record. The refresh changes the form, and the
    // update then stores what the form holds, so the reset values reach the card.
    void cardStoredAfterTheNoInspectionRefresh()
    {
        tav::Ready<InvMateriel> d;
        auto m = item("1");
        m->setNoInspection(0);
        m->setLastRevision(date(2020, 1, 1));
        m->setNextRevision(date(2022, 1, 1));
        m->setBloc(1);
        m->setCapaciteBloc(15);
        d.setRecords({m});
        // Selecting the row loads the card into the form and refreshes it, as the 50 % checked
        // next shows.
        d.selectRow(0);
        QCOMPARE(d.form()->text("pourcentageRevField"), QString("50 %"));
        d.form()->userSetValue("noInspectionSwitch", 1);
        // The refresh has to run before the update. It clears the cylinder switch and resets the
        // dates, and without it the old values would be stored next to the new flag.
        d.updateUI();
        d.updateMatos();
        const auto stored = std::static_pointer_cast<Materiel>(d.recordAt(0));
        QCOMPARE(stored->noInspection(), 1);
        QCOMPARE(stored->bloc(), 0);
        // The record gives its dates in UTC while the "no inspection" date is local, so the latter
        // is converted before the comparison.
        QCOMPARE(stored->lastRevision().toDateTime(), InvMateriel::noInspectionDate().toUTC());
        QCOMPARE(stored->nextRequalification().toDateTime(), InvMateriel::noInspectionDate().toUTC());
        // The hidden cylinder values are stored with the card.
        QCOMPARE(stored->capaciteBloc(), 15.0f);
        QCOMPARE(cell(d, 0, "nextRevision"), QString("-"));
        QCOMPARE(cell(d, 0, "progress"), QString("0.000000"));
    }

    // A round trip: the card is loaded into the form, a second card is made from the form, and the
    // two must be equal in every field. A field missing from either direction fails here.
    void formShowsAndStoresEveryField()
    {
        tav::Ready<InvMateriel> d;
        // Made without item(), so inspection is not switched off and the refresh leaves the dates
        // and the cylinder alone.
        auto m = Materiel::create();
        m->setMatosNo("12");
        m->setTypeMatos("Cylinder");
        m->setMarqueMatos("Roth");
        m->setSerieMatos("SN");
        m->setDateAchat(date(2009, 3, 5));
        m->setQuantiteMatos(2);
        m->setPrixMatos("310,50 EUR");
        m->setFactureMatos(1);
        m->setLieuAchatMatos("Shop");
        m->setEquipState(6);
        m->setLastRevision(date(2020, 1, 1));
        m->setNextRevision(date(2022, 1, 1));
        m->setFirstRequalification("03/2001");
        m->setNextRequalification(date(2026, 1, 1));
        m->setBloc(1);
        m->setTiv(1);
        m->setNoTIV("T-9");
        m->setNomTIV("Marc");
        // 12.2 has no exact binary form. The field has to show "12.2" and not a longer tail, and
        // reading it back has to give the same float.
        m->setCapaciteBloc(12.2f);
        m->setPressionService(232);
        m->setPressionEpreuve(348);
        m->setNotesMatos("15 l");
        d.setRecords({m});
        d.selectRow(0);
        QCOMPARE(d.form()->text("quantiteMatosField"), QString("2"));
        QCOMPARE(d.form()->text("capaciteField"), QString("12.2"));
        QCOMPARE(d.form()->selectedTag("equipStatePopUp"), 6);
        const auto again = d.addEquipmentToList();
        QVERIFY(again->sameFieldsAs(*m));
    }

    // The state menu has no item for 9. Storing the form must give the card its old number back
    // instead of the first item's.
    void stateOutsideTheItemsIsKept()
    {
        tav::Ready<InvMateriel> d;
        auto m = item("1");
        m->setEquipState(9);
        d.setRecords({m});
        d.selectRow(0);
        QCOMPARE(d.addEquipmentToList()->valueForKey("equipState").toInt(), 9);
    }

    // Free text typed into number fields: what stands before the first unusable character counts.
    void typedNumbers_data()
    {
        QTest::addColumn<QString>("outlet");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("quantity") << "quantiteMatosField"
                                  << "3 pieces"
                                  << "quantiteMatos" << QVariant(3);
        // A number too large for an int is stored as the largest int and does not wrap round.
        QTest::newRow("quantity beyond int") << "quantiteMatosField"
                                             << "99999999999"
                                             << "quantiteMatos" << QVariant(std::numeric_limits<int>::max());
        QTest::newRow("capacity") << "capaciteField"
                                  << "12.25"
                                  << "capaciteBloc" << QVariant(12.25f);
        // A comma ends the number, so "12,5" is stored as 12; only a point starts the decimals.
        QTest::newRow("capacity, comma") << "capaciteField"
                                         << "12,5"
                                         << "capaciteBloc" << QVariant(12.0f);
        // Text that does not begin with a number is stored as 0.
        QTest::newRow("pressure not a number") << "pressionServiceField"
                                               << "bar"
                                               << "pressionService" << QVariant(0);
        // The price is kept as text, so its comma and currency survive.
        QTest::newRow("price as typed") << "prixMatosField"
                                        << "12,50 EUR"
                                        << "prixMatos" << QVariant("12,50 EUR");
    }
    void typedNumbers()
    {
        QFETCH(QString, outlet);
        QFETCH(QString, typed);
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        tav::Ready<InvMateriel> d;
        d.newMatos();
        d.form()->userSetValue(outlet, typed);
        // The variants are compared with their types, so a number stored as text would not pass.
        QCOMPARE(d.addEquipmentToList()->valueForKey(key), stored);
    }

    void addEndsBlankWithNothingSelected()
    {
        tav::Ready<InvMateriel> d;
        d.setRecords({item("1")});
        d.newMatos();
        d.form()->userSetValue("serieMatosField", "SN-2");
        d.form()->userSetValue("noInspectionSwitch", 0);
        d.form()->userSetValue("blocSwitch", 1);
        d.updateUI();
        // The field has to be visible before Add. Otherwise finding it hidden afterwards would not
        // show that the form was refreshed.
        QVERIFY(!d.form()->isHidden("capaciteField"));
        d.addMatos();
        QCOMPARE(d.count(), 2);
        QCOMPARE(d.recordAt(1)->valueForKey("serieMatos").toString(), QString("SN-2"));
        // The number came from the proposal made by New with one card in the list, not from
        // typing.
        QCOMPARE(d.recordAt(1)->valueForKey("matosNo").toString(), QString("2"));
        QVERIFY(d.selectedRows().isEmpty());
        QVERIFY(d.isDocumentEdited());
        // Blank, and refreshed after blanking: no inspection hides the cylinder again.
        QCOMPARE(d.form()->text("matosNoField"), QString("3"));
        QCOMPARE(d.form()->text("serieMatosField"), QString());
        QVERIFY(d.form()->isHidden("capaciteField"));
        QVERIFY(d.form()->isHidden("blocSwitch"));
        QCOMPARE(d.countLabelText(), QString("2 cards"));
    }

    void deleteBlanksTheForm()
    {
        // Deleting asks first, and answer 0 confirms. The count checked below shows that exactly
        // one question was asked.
        tst::AlertRecorder alerts(0);
        tav::Ready<InvMateriel> d;
        d.setRecords({item("1"), item("2"), item("3")});
        d.selectRow(1);
        QCOMPARE(d.form()->text("matosNoField"), QString("2"));
        d.deleteMatos();
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(d.count(), 2);
        QVERIFY(d.selectedRows().isEmpty());
        // Two cards are left, so the blank form proposes 3. The proposal follows the number of
        // cards and not the highest number in use, since card 3 is still in the list.
        QCOMPARE(d.form()->text("matosNoField"), QString("3"));
        QVERIFY(d.isDocumentEdited());
    }

    void comboEndOfEditing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("outlet");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("alerts");
        QTest::addColumn<QStringList>("list");
        // Tells a list that was written to the defaults from one that was left alone, which the
        // entries cannot show when they did not change.
        QTest::addColumn<bool>("stored"); // the list written to the user defaults
        const QStringList start{"Aqualung", "Mares"}; // as loaded: sorted
        QTest::newRow("new word, yes") << "endEditingMarque"
                                       << "marqueMatosField"
                                       << "Beuchat" << 0 << 1 << QStringList{"Aqualung", "Beuchat", "Mares"} << true;
        // Refusing the word leaves the list as it was, but the list is still written to the
        // defaults.
        QTest::newRow("new word, no") << "endEditingMarque"
                                      << "marqueMatosField"
                                      << "Beuchat" << 1 << 1 << QStringList{"Aqualung", "Mares"} << true;
        // Blanks count as nothing typed: no question is asked and nothing is written.
        QTest::newRow("blanks only") << "endEditingMarque"
                                     << "marqueMatosField"
                                     << "   " << 0 << 0 << start << false;
        QTest::newRow("word already listed") << "endEditingMarque"
                                             << "marqueMatosField"
                                             << "Mares" << 0 << 0 << start << false;
        // The word is compared as typed, with its spaces, so " Mares " is new and the question
        // comes. It is also kept with them, and the leading space sorts it first.
        QTest::newRow("listed once trimmed")
            << "endEditingMarque"
            << "marqueMatosField"
            << " Mares " << 0 << 1 << QStringList{" Mares ", "Aqualung", "Mares"} << true;
        QTest::newRow("equipment types") << "endEditingType"
                                         << "typeMatosField"
                                         << "Computer" << 0 << 1 << QStringList{"Aqualung", "Computer", "Mares"}
                                         << true;
        QTest::newRow("shops") << "endEditingMagasin"
                               << "lieuAchatMatosField"
                               << "Dive shop" << 0 << 1 << QStringList{"Aqualung", "Dive shop", "Mares"} << true;
    }
    void comboEndOfEditing()
    {
        QFETCH(QString, action);
        QFETCH(QString, outlet);
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(int, alerts);
        QFETCH(QStringList, list);
        QFETCH(bool, stored);
        PickList& pickList = *InvMateriel::pickListOf(outlet);
        // The entries are given out of order; the rows expect them sorted.
        pickList.setEntries({"Mares", "Aqualung"});
        const QStringList sentinel{"not stored"};
        // A marker is stored under the list's own key. If it is still there after the action, the
        // action wrote nothing. It is placed after setEntries, so filling the list cannot
        // overwrite it.
        tav::UserDefaults::standard().setObject(pickList.key(), sentinel);
        tst::AlertRecorder recorder(answer);
        tav::Ready<InvMateriel> d;
        d.setRecords({item("1")});
        d.selectRow(0);
        QSignalSpy reloads(&d, &ListDocument::comboItemsChanged);
        d.form()->userSetValue(outlet, typed);
        // The action is called by name, as the data row gives it. invokeMethod returns false for a
        // name that does not exist, so a renamed action fails here.
        QVERIFY(QMetaObject::invokeMethod(&d, qPrintable(action)));
        QCOMPARE(recorder.count(), alerts);
        // The question has to name the word, so that the user knows what would be added.
        if (alerts)
            QVERIFY(recorder.messages().first().contains(typed));
        QCOMPARE(pickList.entries(), list);
        QCOMPARE(tav::UserDefaults::standard().stringArrayForKey(pickList.key()), stored ? list : sentinel);
        // The combo boxes must be told to reload when the list was written. More than one signal
        // is accepted.
        QVERIFY(reloads.count() >= (stored ? 1 : 0));
        // The card is not touched: the word reaches it when the form is next stored.
        QCOMPARE(d.recordAt(0)->valueForKey(outlet.chopped(5)).toString(), QString());
        // A longer pick list is no change to the document, so ending the editing of a combo box
        // must not lead to a question about saving.
        QVERIFY(!d.isDocumentEdited());
        QCOMPARE(d.comboItems(outlet), list);
    }

    void typeCheck()
    {
        tav::Ready<InvMateriel> d;
        d.setRecords({item("1")});
        QString error;
        // The data is valid and is read twice, once under its own type name and once under
        // another. The second refusal can therefore only come from the name.
        const QByteArray data = d.dataOfType("Materiel", &error);
        tav::Ready<InvMateriel> again;
        QVERIFY(again.readFromData(data, "Materiel", &error));
        QCOMPARE(again.count(), 1);
        tav::Ready<InvMateriel> other;
        QVERIFY(!other.readFromData(data, "Consommables", &error));
        QVERIFY(!error.isEmpty());
        // A refusal must leave the document empty, with no card taken over from the data.
        QCOMPARE(other.count(), 0);
    }
};

// These tests use the document and its form without widgets, so no GUI application is started.
QTEST_GUILESS_MAIN(TestInvMateriel)
#include "tst_invmateriel.moc"
