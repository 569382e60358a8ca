// The consumables inventory's own rules: the stock-against-reserve colours and level, the
// inventory-date cell and controls, the form, Add and Delete, the sort on the level, the
// synthesis card and the type check.
#include "administration/Consommables.h"
#include "administration/InvConso.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Clock.h"
#include "support/AlertRecorder.h"

#include <QtTest>
#include <limits>

namespace {
// Builds a card with just the three fields the level and the colours depend on. The other fields
// stay as create() left them, so a test sets a switch or a date itself when it matters.
std::shared_ptr<Consommables> part(const QString& reference, float stock, float reserve)
{
    auto c = Consommables::create();
    c->setReference(reference);
    c->setStock(stock);
    c->setReserve(reserve);
    return c;
}

const QColor kOrange = StyledText::orange();
} // namespace

// Most tests load cards with setRecords() or start a blank form with newPart(), then read back
// cells, colours, form fields or the card built from the form. The document is created inside the
// test, so a sort, a selection or an edit does not reach the next one.
class TestInvConso : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row, so a setting
    // stored by one case cannot change the next.
    void init() { tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>()); }

    // The expected level is ten times stock over reserve: 2 of 4 gives 5, 5 of 4 gives 12.5. The
    // text has six decimals.
    void levelAndColours_data()
    {
        QTest::addColumn<float>("stock");
        QTest::addColumn<float>("reserve");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QColor>("reference");
        QTest::addColumn<QColor>("stockColor");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        QTest::newRow("short") << 2.0f << 4.0f << "5.000000" << StyledText::red() << StyledText::red();
        // Equality has its own case: the reference turns orange while the stock stays black. The
        // stock goes red only when it is strictly below the reserve.
        QTest::newRow("at the reserve") << 4.0f << 4.0f << "10.000000" << kOrange << StyledText::black();
        QTest::newRow("above") << 5.0f << 4.0f << "12.500000" << StyledText::black() << StyledText::black();
        // With a zero reserve there is no division by zero: the level is ten times the stock, so 3
        // gives 30.
        QTest::newRow("no reserve") << 3.0f << 0.0f << "30.000000" << StyledText::black() << StyledText::black();
        // Zero equals zero, so this counts as being at the reserve and the reference is orange,
        // although the level is 0.
        QTest::newRow("nothing at all") << 0.0f << 0.0f << "0.000000" << kOrange << StyledText::black();
        QTest::newRow("fractions") << 0.5f << 0.25f << "20.000000" << StyledText::black() << StyledText::black();
        // A NaN is neither below nor equal to the reserve, so no warning colour applies, and the
        // level falls back to 0 instead of showing "nan".
        QTest::newRow("nan stock from a file")
            << nan << 4.0f << "0.000000" << StyledText::black() << StyledText::black();
        QTest::newRow("infinite stock from a file")
            << inf << 1.0f << "0.000000" << StyledText::black() << StyledText::black();
        // Both inputs are finite, but 3e38 / 0.5 * 10 is about 6e39, above the largest float
        // (about 3.4e38). The result is handled like an infinite stock: level 0.
        QTest::newRow("level beyond a float")
            << 3e38f << 0.5f << "0.000000" << StyledText::black() << StyledText::black();
    }
    void levelAndColours()
    {
        QFETCH(float, stock);
        QFETCH(float, reserve);
        QFETCH(QString, level);
        QFETCH(QColor, reference);
        QFETCH(QColor, stockColor);
        tav::Ready<InvConso> d;
        d.setRecords({part("R", stock, reserve)});
        QCOMPARE(d.cellText(0, "progress"), level);
        QCOMPARE(d.cellColor(0, "reference"), reference);
        QCOMPARE(d.cellColor(0, "stock"), stockColor);
        // An invalid QColor means the cell sets no colour of its own, which differs from the
        // explicit black expected of the reference and the stock.
        QCOMPARE(d.cellColor(0, "reserve"), QColor());
        QCOMPARE(d.cellColor(0, "marque"), QColor());
    }

    void inventoryDateCell()
    {
        tav::Ready<InvConso> d;
        auto without = part("A", 1, 1);
        without->setNoInventaire(1);
        // Both cards hold the same date, so only the switch can explain why the first cell is
        // empty.
        without->setDateInventaire(tav::Date(700000000.0));
        auto with = part("B", 1, 1);
        with->setDateInventaire(tav::Date(700000000.0));
        d.setRecords({without, with});
        QCOMPARE(d.cellText(0, "dateInventaire"), QString());
        // The cell shows the local day, so the expected text is converted from the same instant
        // and the test holds in any time zone.
        QCOMPARE(d.cellText(1, "dateInventaire"),
                 tav::Date(700000000.0).toDateTime().toLocalTime().toString("dd/MM/yyyy"));
        QCOMPARE(d.cellText(1, "stock"), QString("1"));
        // The date is kept whatever the switch, and the column sorts on it.
        d.sortByColumn("dateInventaire");
        // The two dates are equal, so the sort finds a tie and A keeps its place. A blank cell
        // must not be ranked as a missing date.
        QCOMPARE(d.cellText(0, "reference"), QString("A"));
    }

    void sortsOnTheLevel()
    {
        tav::Ready<InvConso> d;
        // The levels are 5, 30 and 10. Sorting on the raw stock would give half, triple, full, so
        // the order checked below can only come from the level.
        d.setRecords({part("half", 2, 4), part("triple", 3, 0), part("full", 4, 4)});
        d.sortByColumn("progress");
        // The first call on a column sorts it descending, and a second call on the same column
        // reverses it.
        d.sortByColumn("progress"); // ascending
        QStringList order;
        for (int i = 0; i < d.count(); ++i)
            order << d.cellText(i, "reference");
        QCOMPARE(order, (QStringList{"half", "full", "triple"}));
    }

    void synthesisCard()
    {
        // The edition date is part of the compared text, so the clock is pinned. Passing an
        // invalid QDateTime at the end releases it for the next tests.
        tav::setNowForTesting(QDateTime(QDate(2026, 12, 21), QTime(8, 0), Qt::UTC));
        tav::Ready<InvConso> d;
        auto a = part("O-ring", 3, 1);
        a->setMarque("Viton");
        a->setUtilisation("first stage");
        a->setRangement("box 3");
        a->setNotes("spare");
        a->setNoInventaire(0);
        a->setDateInventaire(tav::Date(700000000.0));
        // A fractional stock, to check that 2.5 keeps its decimal while 3 and 0 print without any.
        // The empty fields of this card must still print their labels.
        auto b = part("Grease", 2.5f, 1);
        auto c = part("Tape", 0, 2);
        d.setRecords({a, b, c});
        d.inventaireWindow();
        const StyledText& card = d.synthesisCard();
        const QString expected = QString("Consumables inventory")
            + "\r\r--------------------\rReference : O-ring\rBrand : Viton\rUse : first stage\rIn stock : 3"
              "\rStorage : box 3\rRemarks : spare"
            + "\r\r--------------------\rReference : Grease\rBrand : \rUse : \rIn stock : 2.5\rStorage : \rRemarks : "
            + "\r\r--------------------\rReference : Tape\rBrand : \rUse : \rIn stock : 0\rStorage : \rRemarks : "
            + "\rFile dir : \r\rEdition date : 2026-12-21 08:00:00 +0000";
        QCOMPARE(card.plainText(), expected);
        // Blue marks the values alone. Their runs are joined without separators, and empty fields
        // add nothing, hence "Grease2.5Tape0".
        QCOMPARE(card.textInColor(StyledText::blue()), QString("O-ringVitonfirst stage3box 3spareGrease2.5Tape0"));
        QCOMPARE(card.textInColor(StyledText::green()),
                 QString("Consumables inventory\rFile dir : \r\rEdition date : 2026-12-21 08:00:00 +0000"));
        // No text may be left without an explicit colour. Tape is short, 0 against 2, yet the card
        // does not use the red of the table.
        QVERIFY(card.textInColor(QColor()).isEmpty());
        QVERIFY(card.textInColor(StyledText::red()).isEmpty());
        for (const auto& run : card.runs())
            QVERIFY(!run.underline);
        tav::setNowForTesting(QDateTime());
    }

    void blankForm()
    {
        // The form takes its date from the clock, so exact comparisons with tav::now() need it
        // pinned.
        tav::setNowForTesting(QDateTime(QDate(2024, 5, 3), QTime(9, 30), Qt::UTC));
        tav::Ready<InvConso> d;
        d.newPart();
        const FormModel& f = *d.form();
        QCOMPARE(f.text("stockField"), QString());
        // State 1 means no inventory date: a new card starts with the date controls hidden, though
        // the field is already filled with the current time.
        QCOMPARE(f.state("noInventaireSwitch"), 1);
        QCOMPARE(f.date("dateInventaireField"), tav::now());
        QVERIFY(f.isHidden("dateInventaireField"));
        QVERIFY(f.isHidden("dateNowBtn"));
        // addPartToList() returns the card made from the form as a base pointer. The cast is
        // unchecked and relies on this document creating Consommables. Empty quantity fields
        // become 0.
        const auto c = std::static_pointer_cast<Consommables>(d.addPartToList());
        QCOMPARE(c->stock(), 0.0f);
        QCOMPARE(c->reserve(), 0.0f);
        QCOMPARE(c->noInventaire(), 1);
        QCOMPARE(c->dateInventaire().toDateTime(), tav::now());
        QCOMPARE(c->reference(), QString(""));
        tav::setNowForTesting(QDateTime());
    }

    void inventoryDateControls()
    {
        tav::Ready<InvConso> d;
        auto with = part("A", 1, 1);
        with->setDateInventaire(tav::Date(700000000.0));
        auto without = part("B", 1, 1);
        without->setNoInventaire(1);
        without->setDateInventaire(tav::Date(710000000.0));
        d.setRecords({with, without});
        // Selecting a row loads its card into the form. This one never set the switch, so its date
        // controls show.
        d.selectRow(0);
        QVERIFY(!d.form()->isHidden("dateInventaireField"));
        QVERIFY(!d.form()->isHidden("dateNowBtn"));
        d.selectRow(1);
        QVERIFY(d.form()->isHidden("dateInventaireField"));
        QVERIFY(d.form()->isHidden("dateNowBtn"));
        // Hidden, its date is still stored.
        QCOMPARE(d.addPartToList()->valueForKey("dateInventaire"), without->valueForKey("dateInventaire"));
        tav::setNowForTesting(QDateTime(QDate(2024, 5, 3), QTime(9, 30), Qt::UTC));
        // The button's action changes the form field and marks the form as edited, even while the
        // date controls are hidden.
        d.resetDateToNow();
        QCOMPARE(d.form()->date("dateInventaireField"), tav::now());
        QVERIFY(d.isFormEdited());
        tav::setNowForTesting(QDateTime());
    }

    // The longest leading number is kept and the rest ignored: "2,5" stops at the comma and gives
    // 2, and "  7 boxes" gives 7. Text with no leading number gives 0, not an error.
    void typedQuantities_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<float>("stored");
        QTest::newRow("number") << "12" << 12.0f;
        QTest::newRow("fraction") << "2.5" << 2.5f;
        QTest::newRow("comma") << "2,5" << 2.0f;
        QTest::newRow("exponent") << "1e3" << 1000.0f;
        QTest::newRow("no leading number") << "abc" << 0.0f;
        QTest::newRow("blanks first") << "  7 boxes" << 7.0f;
    }
    void typedQuantities()
    {
        QFETCH(QString, typed);
        QFETCH(float, stored);
        tav::Ready<InvConso> d;
        d.newPart();
        d.form()->userSetValue("stockField", typed);
        d.form()->userSetValue("reserveField", typed);
        const auto c = std::static_pointer_cast<Consommables>(d.addPartToList());
        QCOMPARE(c->stock(), stored);
        QCOMPARE(c->reserve(), stored);
    }

    void addEndsShowingTheNewCard()
    {
        tav::Ready<InvConso> d;
        d.setRecords({part("A", 1, 1)});
        d.newPart();
        d.form()->userSetValue("referenceField", "B");
        d.form()->userSetValue("stockField", "3");
        // Switching the inventory date on makes the date field visible. The last check uses this
        // to show that the form still holds the new card after the add.
        d.form()->userSetValue("noInventaireSwitch", 0);
        d.addPart();
        QCOMPARE(d.count(), 2);
        // After an add no row is selected, so the form shows B without being tied to a row of the
        // table.
        QVERIFY(d.selectedRows().isEmpty());
        QVERIFY(d.isDocumentEdited());
        QCOMPARE(d.form()->text("referenceField"), QString("B"));
        QCOMPARE(d.form()->text("stockField"), QString("3"));
        QVERIFY(!d.form()->isHidden("dateInventaireField"));
    }

    void deleteKeepsTheForm()
    {
        // The recorder has to exist before deletePart(), which raises exactly one alert on the way
        // to removing the row.
        tst::AlertRecorder alerts(0);
        tav::Ready<InvConso> d;
        d.setRecords({part("A", 1, 1), part("B", 2, 1)});
        d.selectRow(1);
        d.deletePart();
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(d.count(), 1);
        QVERIFY(d.selectedRows().isEmpty());
        // B is gone from the list, but its values stay in the form.
        QCOMPARE(d.form()->text("referenceField"), QString("B"));
    }

    void typeCheck_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("its own") << "Consommables" << true;
        QTest::newRow("the equipment's") << "Materiel" << false;
        QTest::newRow("missing translation") << "error !" << false;
    }
    void typeCheck()
    {
        QFETCH(QString, type);
        QFETCH(bool, accepted);
        tav::Ready<InvConso> d;
        d.setRecords({part("R", 1, 1)});
        QString error;
        // The bytes are valid in all three rows and only the announced type changes, so a refusal
        // comes from the type name alone and must leave the new document empty.
        const QByteArray data = d.dataOfType("Consommables", &error);
        tav::Ready<InvConso> again;
        QCOMPARE(again.readFromData(data, type, &error), accepted);
        QCOMPARE(again.count(), accepted ? 1 : 0);
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TestInvConso)
#include "tst_invconso.moc"
