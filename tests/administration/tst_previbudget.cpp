// The budget forecast: its list cells and colours (ratings, planned expenses), its synthesis
// card (prices as their integer parts, every part of a card, the rating words), its load rule.
#include "ComboBoxes/PickLists.h"
#include "administration/Budget.h"
#include "administration/PreviBudget.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Clock.h"
#include "platform/text/Numbers.h"
#include "support/AlertRecorder.h"
#include "support/TestClock.h"
#include "support/TestText.h"

#include <QtTest>

using tst::S;

namespace {
// Checks the budget document without windows: a test fills the form model as a user would, or
// hands cards straight to the document, then reads back the form, list cells, synthesis card or
// stored values. Form results such as the total change only at a refresh, so many tests call
// updateUI() or select a row before comparing. The clock and defaults are reset before each data
// row, which makes the dates on the card predictable. The last tests feed it unreadable data and
// data under a wrong type name.
std::shared_ptr<Budget> offer(const QString& name)
{
    // Only the name is set; a test adds what it needs, and the rest keeps the defaults, numbers at
    // 0 and texts empty.
    auto b = std::make_shared<Budget>();
    b->setPrestation(name);
    return b;
}

// The part of the card between two labels' texts.
QString between(const QString& text, const QString& from, const QString& to)
{
    const qsizetype a = text.indexOf(from);
    // The search starts after the first label, so an earlier copy of the second is passed over. In
    // "\rUnit price : 12   Quantity" it gives "12". A missing label gives "(not found)", which
    // cannot be taken for an empty value.
    const qsizetype b = text.indexOf(to, a + from.size());
    return a < 0 || b < 0 ? S("(not found)") : text.mid(a + from.size(), b - a - from.size());
}
} // namespace

class TestPreviBudget : public QObject {
    Q_OBJECT
private slots:
    // The card prints the current time and the pick lists live in the defaults, so both must start
    // out the same for each row.
    void init() { tst::freshDefaultsAndClock(); }
    // Withdraws the time fixed in init, so that it does not outlast the test.
    void cleanup() { tav::setNowForTesting(QDateTime()); }

    void totalAndDiscountPrices_data()
    {
        QTest::addColumn<QStringList>("quantities"); // lines 0 .. 5
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<double>("total");
        // 2 * 10.5 + 1 * 3 = 24. The sixth line would add 3 * 100, so a loop that ran one line too
        // far would show 324.
        QTest::newRow("the sixth line is not added")
            << QStringList{"2", "1", "0", "0", "0", "3"} << QStringList{"10.5", "3", "0", "0", "0", "100"} << 24.0;
        // Floating-point sums depend on precision and order in their last digits. The expected
        // value is built in the same order, so that the text shown matches digit for digit.
        QTest::newRow("in double, added in line order")
            << QStringList{"3", "1", "1", "1", "1", "0"} << QStringList{"0.1", "0.2", "0.3", "0", "0", "0"}
            << 3 * 0.1 + 0.2 + 0.3;
        // 2.9 counts as 2, "x" as 0, and -1 stays negative: 2 * 5 + 0 * 7 - 1 * 4 = 6.
        QTest::newRow("quantities as their integers")
            << QStringList{"2.9", "x", "-1", "0", "0", "0"} << QStringList{"5", "7", "4", "0", "0", "0"} << 6.0;
        // The first product passes the int range and the second passes even that of a float, so
        // quantity and price have to be multiplied as doubles.
        QTest::newRow("no int overflow") << QStringList{"2147483647", "2147483647", "0", "0", "0", "0"}
                                         << QStringList{"1000", "1e30", "0", "0", "0", "0"}
                                         << 2147483647.0 * 1000 + 2147483647.0 * 1e30;
    }
    void totalAndDiscountPrices()
    {
        QFETCH(QStringList, quantities);
        QFETCH(QStringList, prices);
        QFETCH(double, total);
        tav::Ready<PreviBudget> d;
        d.newPrestation();
        for (int i = 0; i < 6; ++i) {
            // Values go in as the text a user would type, so turning them into numbers is part of
            // what is tested.
            d.form()->userSetValue(S("quantite_%1Field").arg(i), quantities[i]);
            d.form()->userSetValue(S("prixUnitaire_%1Field").arg(i), prices[i]);
        }
        // The form's values are in place, but the total is worked out only here.
        d.updateUI();
        QCOMPARE(d.total(), total);
        // The field must show the shortest text that reads back as the same double, which is
        // stricter than the comparison of the numbers above.
        QCOMPARE(d.form()->text(S("totalField")), tav::shortestDoubleText(total));
    }

    void discountPrices_data()
    {
        QTest::addColumn<QString>("units");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("shown");
        QTest::newRow("10 units at 125") << "10"
                                         << "125"
                                         << "12.50 per unit";
        // 10 / 3 = 3.333..., cut to two decimals.
        QTest::newRow("3 units at 10") << "3"
                                       << "10"
                                       << "3.33 per unit";
        // No units means no division: the field stays empty instead of showing an infinite price.
        QTest::newRow("0 units") << "0"
                                 << "125"
                                 << "";
        QTest::newRow("negative units") << "-4"
                                        << "125"
                                        << "";
        QTest::newRow("units not a number") << "ten"
                                            << "125"
                                            << "";
        // An empty price counts as 0 and still gives a result, because the units alone decide
        // whether a price is shown.
        QTest::newRow("1 unit at nothing") << "1"
                                           << ""
                                           << "0.00 per unit";
    }
    void discountPrices()
    {
        QFETCH(QString, units);
        QFETCH(QString, price);
        QFETCH(QString, shown);
        tav::Ready<PreviBudget> d;
        d.newPrestation();
        for (int card = 1; card <= 4; ++card) {
            // Only card 3 gets the units while all four get the price. Card 1 must then stay
            // empty, which shows that each card divides by its own units.
            d.form()->userSetValue(S("unitesCarte_%1Field").arg(card), card == 3 ? units : S("0"));
            d.form()->userSetValue(S("prixCarte_%1Field").arg(card), price);
        }
        d.updateUI();
        QCOMPARE(d.form()->text(S("calculPrixUnite_3Field")), shown);
        QCOMPARE(d.form()->text(S("calculPrixUnite_1Field")), QString());
    }

    void refreshFollowsTheForm()
    {
        tav::Ready<PreviBudget> d;
        d.newPrestation();
        FormModel& f = *d.form();
        // The fields of the prepaid cards open only with the discount switch, and only at a
        // refresh.
        QVERIFY(!f.isEnabled(S("prixCarte_2Field")) && !f.isEnabled(S("unitesCarte_4Field")));
        QCOMPARE(f.text(S("qualitePrixSliderInfoField")), S("N/A")); // no lookup
        QCOMPARE(f.text(S("delaiSliderInfoField")), S("N/A"));
        f.userSetValue(S("prixDegressifSwitch"), 1);
        f.userSetValue(S("qualitePrixSlider"), 2);
        // The form model itself holds the slider's range, so 9 becomes 5 and the last word is
        // found.
        f.userSetValue(S("delaiSlider"), 9); // the slider stops at 5
        d.updateUI();
        QVERIFY(f.isEnabled(S("prixCarte_2Field")) && f.isEnabled(S("unitesCarte_4Field")));
        QCOMPARE(f.text(S("qualitePrixSliderInfoField")), S("Bad"));
        QCOMPARE(f.text(S("delaiSliderInfoField")), S("Very satisfying"));
        // Sets both sliders to one code, this time as the program does and not as a user, then
        // refreshes, as the words follow only then.
        const auto words = [&](int code) {
            f.setValue(S("qualitePrixSlider"), code);
            f.setValue(S("delaiSlider"), code);
            d.updateUI();
            return f.text(S("qualitePrixSliderInfoField")) + S(" / ") + f.text(S("delaiSliderInfoField"));
        };
        QCOMPARE(words(1), S("Very bad / Very inefficient"));
        QCOMPARE(words(3), S("Medium / Medium"));
        QCOMPARE(words(4), S("Good / Satisfying"));
        QCOMPARE(words(5), S("Very good / Very satisfying"));
    }

    // Goes both ways: typed values into a new card, then a card's values back into the form.
    void formAndCard()
    {
        tav::Ready<PreviBudget> d;
        d.newPrestation();
        FormModel& f = *d.form();
        QVERIFY(!f.date(S("miseAJourField")).isValid()); // "--/--/----": no date
        QCOMPARE(f.text(S("quantite_3Field")), S("0"));
        QCOMPARE(f.text(S("prixCarte_1Field")), S("0"));
        f.userSetValue(S("prestationField"), S("Explo"));
        f.userSetValue(S("prixUnitaire_5Field"), S("12.3456789"));
        f.userSetValue(S("quantite_5Field"), S("4"));
        f.userSetValue(S("unitesCarte_2Field"), S("10"));
        f.userSetValue(S("prixCarte_2Field"), S("99.99"));
        f.userSetValue(S("qualitePrixSlider"), 4);
        f.userSetValue(S("prevDepenseSwitch"), 1);
        f.userSetValue(S("nomEtsField"), S("Club"));
        // The call returns the base record type. The cast is unchecked, and holds because this
        // document makes Budget cards.
        auto b = std::static_pointer_cast<Budget>(d.addPrestationToList());
        QVERIFY(b->miseAJour().isNull()); // no date picked, none kept
        // Prices are kept as floats, so the typed digits are compared with the nearest float and
        // not with the double.
        QCOMPARE(b->prixUnitaire_5(), 12.3456789f);
        QCOMPARE(b->quantite_5(), 4);
        QCOMPARE(b->prixCarte_2(), 99.99f);
        QCOMPARE(b->qualitePrix(), 4);
        QCOMPARE(b->prevDepense(), 1);
        QCOMPARE(b->entreprise(), S("Club"));
        QCOMPARE(b->notes(), S(""));
        d.resetDateToNow();
        // Exact equality is possible because the clock stands still during the test.
        QCOMPARE(std::static_pointer_cast<Budget>(d.addPrestationToList())->miseAJour().toDateTime(), tav::now());

        // Into the form: numbers as the float's shortest text; the discount prices emptied
        // until the next refresh (a double click shows the card without one).
        auto nilNotes = offer(S("x"));
        nilNotes->setPrixUnitaire_0(12.5f);
        nilNotes->setUnitesCarte_1(10);
        nilNotes->setPrixCarte_1(125);
        d.setRecords({b, nilNotes});
        d.selectRow(1);
        // Selecting a row refreshes the form, so 125 / 10 is worked out at once.
        QCOMPARE(f.text(S("calculPrixUnite_1Field")), S("12.50 per unit"));
        d.selectRow(0);
        d.selectRow(1);
        // Fills the form once more from the card already selected, but without a refresh: the
        // price seen above is gone, while the card's own numbers stay.
        d.editBudgetWindow();
        QCOMPARE(f.text(S("calculPrixUnite_1Field")), QString());
        QCOMPARE(f.text(S("prixUnitaire_0Field")), S("12.5"));
        QCOMPARE(f.text(S("notesField")), QString());
    }

    // Add: appended and selected, refreshed, then the form blanked and no row selected; the
    // refresh made with the new card selected stays until the next one.
    void addEndsBlank()
    {
        tav::Ready<PreviBudget> d;
        // Two cards are there first, so the new one lands at index 2 and has a card before it.
        d.setRecords({offer(S("a")), offer(S("b"))});
        d.newPrestation();
        d.form()->userSetValue(S("prestationField"), S("c"));
        d.form()->userSetValue(S("quantite_0Field"), S("2"));
        d.form()->userSetValue(S("prixUnitaire_0Field"), S("5"));
        d.form()->userSetValue(S("qualitePrixSlider"), 5);
        d.addPrestation();
        QCOMPARE(d.count(), 3);
        QCOMPARE(d.recordAt(2)->valueForKey(S("prestation")).toString(), S("c"));
        QVERIFY(d.selectedRows().isEmpty());
        QCOMPARE(d.form()->text(S("prestationField")), QString());
        // 2 * 5 from the card just added, although the form is already blank: blanking it does not
        // work the total out again.
        QCOMPARE(d.form()->text(S("totalField")), S("10"));
        QCOMPARE(d.form()->text(S("qualitePrixSliderInfoField")), S("Very good"));
        // Also left from the moment when row 2 was selected. The button is enabled, so the step
        // back must itself cope with having no row.
        QVERIFY(d.previousEnabled());
        d.prevPrestation(); // no row selected: nothing
        QVERIFY(d.selectedRows().isEmpty());
        // The next refresh reads the blank form, and with no row selected there is no previous
        // card.
        d.updateUI();
        QCOMPARE(d.form()->text(S("totalField")), S("0"));
        QVERIFY(!d.previousEnabled());
    }

    // Deleting empties the selection but not the form, which goes on showing the card that is
    // gone.
    void deleteKeepsTheForm()
    {
        tst::AlertRecorder alerts(0);
        tav::Ready<PreviBudget> d;
        d.setRecords({offer(S("a")), offer(S("b"))});
        d.selectRow(1);
        d.deletePrestation();
        QCOMPARE(d.count(), 1);
        QVERIFY(d.selectedRows().isEmpty());
        QCOMPARE(d.form()->text(S("prestationField")), S("b"));
    }

    void endEditingService_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer"); // 0 Yes, 1 No
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QStringList>("list");
        QTest::newRow("a new word, Yes") << "Nitrox" << 0 << true << QStringList{"Baptême", "Explo", "Nitrox"};
        // Refusing the word keeps it out of the list, yet the list is still written back in sorted
        // order.
        QTest::newRow("a new word, No: still sorted and stored")
            << "Nitrox" << 1 << true << QStringList{"Baptême", "Explo"};
        QTest::newRow("a known word") << "Explo" << 0 << false << QStringList{"Baptême", "Explo"};
        // Only spaces make a text count as empty here; the next row shows that tabs do not.
        QTest::newRow("only spaces: never offered") << "   " << 0 << false << QStringList{"Baptême", "Explo"};
        QTest::newRow("only tabs: offered") << "\t\t" << 0 << true << QStringList{"\t\t", "Baptême", "Explo"};
        // The text is compared as typed, so the spaces make it a different word from "Explo".
        QTest::newRow("spaces around a known word: offered untrimmed")
            << " Explo " << 0 << true << QStringList{" Explo ", "Baptême", "Explo"};
    }
    void endEditingService()
    {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(QStringList, list);
        // A reference to the shared list, which outlives the test. That is why both its entries
        // and its stored form are set here.
        PickList& services = pickList(PickListId::Prestations);
        services.setEntries({S("Explo"), S("Baptême")});
        // Stored out of order on purpose: a sorted value afterwards proves a write, an unsorted
        // one proves there was none.
        tav::UserDefaults::standard().setObject(services.key(), QStringList{S("Explo"), S("Baptême")}); // unsorted
        tst::AlertRecorder alerts(answer);
        tav::Ready<PreviBudget> d;
        d.setRecords({offer(S("a"))});
        // A selected row is needed for the typed text to be stored in a card.
        d.selectRow(0);
        d.form()->userSetValue(S("prestationField"), typed);
        d.endEditingPrestation();
        QCOMPARE(alerts.count(), asked ? 1 : 0);
        // The entries read back sorted in each row, even where nothing was asked and the stored
        // list is unchanged.
        QCOMPARE(services.entries(), list);
        // ...sorted and stored when a word was offered, else left as it was.
        const QStringList stored = asked ? list : QStringList{S("Explo"), S("Baptême")};
        QCOMPARE(tav::UserDefaults::standard().objectForKey(services.key()).toStringList(), stored);
        QCOMPARE(d.comboItems(S("prestationField")), list);
        // The form is stored into the card it shows.
        QCOMPARE(d.recordAt(0)->valueForKey(S("prestation")).toString(), typed);
        QVERIFY(d.isDocumentEdited());
    }

    void endEditingWithoutSelectionStoresNothing()
    {
        tst::AlertRecorder alerts(1);
        tav::Ready<PreviBudget> d;
        d.setRecords({offer(S("a"))});
        // A blank form belongs to no card, so ending the editing has nowhere to store the text.
        // Card "a" must not receive it by accident.
        d.newPrestation();
        d.form()->userSetValue(S("prestationField"), S("Other"));
        d.endEditingPrestation();
        QCOMPARE(d.recordAt(0)->valueForKey(S("prestation")).toString(), S("a"));
        QVERIFY(!d.isDocumentEdited());
        // Closing the window is a second moment at which a form could be stored, and it must not
        // mark the document as edited either.
        d.closeEditPrestationWindow();
        QVERIFY(!d.isDocumentEdited());
    }

    void listCells_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("planned");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QColor>("color");
        const QColor red = StyledText::red(), black = StyledText::black(), brown = StyledText::brown();
        QTest::newRow("not rated") << "qualitePrix" << 0 << 0 << "-" << black;
        // Codes 1 to 5 show as that many stars, 0 as a dash, and a code outside 0 to 5 as its
        // number.
        QTest::newRow("rated 3") << "qualitePrix" << 3 << 0 << "***" << brown;
        QTest::newRow("rated 5") << "delai" << 5 << 0 << "*****" << brown;
        QTest::newRow("a code of 7 shows its number") << "qualitePrix" << 7 << 0 << "7" << brown;
        QTest::newRow("a negative code") << "delai" << -1 << 0 << "-1" << brown;
        QTest::newRow("planned, rated: brown over red") << "delai" << 2 << 1 << "**" << brown;
        // The rating colour is decided before the row colour, and for code 0 it is black, even in
        // a planned row.
        QTest::newRow("planned, not rated: black") << "qualitePrix" << 0 << 1 << "-" << black;
        QTest::newRow("planned: the row red") << "prestation" << 0 << 1 << "Explo" << red;
        QTest::newRow("not planned: black") << "prestation" << 0 << 0 << "Explo" << black;
        // Planned means exactly 1. Another nonzero value leaves the row black.
        QTest::newRow("planned at 2 is not planned") << "prestation" << 0 << 2 << "Explo" << black;
    }
    void listCells()
    {
        QFETCH(QString, column);
        QFETCH(int, code);
        QFETCH(int, planned);
        QFETCH(QString, shown);
        QFETCH(QColor, color);
        tav::Ready<PreviBudget> d;
        auto b = offer(S("Explo"));
        // For the name column the code has no use, and writing it would replace "Explo" with a
        // number.
        if (column != u"prestation")
            b->setValueForKey(column, code);
        b->setPrevDepense(planned);
        d.setRecords({b});
        QCOMPARE(d.cellText(0, column), shown);
        QCOMPARE(d.cellColor(0, column), color);
        // A price column follows the row colour alone, so it is red in the rows where the rating
        // cells are brown or black.
        QCOMPARE(d.cellColor(0, S("prixUnitaire_0")), planned == 1 ? StyledText::red() : StyledText::black());
    }

    void synthesisCard()
    {
        tav::Ready<PreviBudget> d;
        auto b = offer(S("Explo"));
        b->setPrixUnitaire_0(12.5f);
        b->setQuantite_0(2);
        b->setSupplement_1(S("Nitrox"));
        b->setPrixUnitaire_1(7.9f);
        b->setQuantite_1(1);
        // Cut to its integer part this is 0, and the expected text shows it without a minus sign.
        b->setPrixUnitaire_2(-0.5f);
        b->setUnitesCarte_1(10);
        b->setPrixCarte_1(125);
        b->setPrixCarte_3(3e12f); // saturates
        b->setEntreprise(S("Club"));
        b->setQualitePrix(4);
        b->setDelai(0);
        b->setNotes(S("ok"));
        b->setQuantite_5(9); // never on the card
        b->setPrixUnitaire_5(999.0f); // never on the card
        auto other = offer(S("Bapteme"));
        // One past the last rating: the card leaves the word out, where the list would show the
        // number.
        other->setQualitePrix(6); // no word
        other->setDelai(5);
        d.setRecords({b, other});
        d.inventaireWindow();
        const StyledText& c = d.synthesisCard();

        // Lines are parted by a carriage return, not a newline, so the expected text uses the same
        // character.
        const QString rule = S("\r\r--------------------");
        // The space after the name is written even when there is no name, which leaves two spaces
        // before the price.
        const auto supplement = [](const QString& name, const QString& price, const QString& quantity) {
            return S("\rSupplement : ") + name + S(" ") + price + S("   Quantity : ") + quantity;
        };
        const auto prepaid = [](const QString& units, const QString& price) {
            return S("\rCard of ") + units + S(" units at ") + price + S(" €");
        };
        const QString expected = S("Budget forecast") + rule + S("\rService : Explo\rUnit price : 12   Quantity : 2")
            + supplement(S("Nitrox"), S("7"), S("1")) + supplement(QString(), S("0"), S("0"))
            + supplement(QString(), S("0"), S("0")) + supplement(QString(), S("0"), S("0")) + prepaid(S("10"), S("125"))
            + prepaid(S("0"), S("0")) + prepaid(S("0"), S("2147483647")) + prepaid(S("0"), S("0"))
            + S("\rFirm : Club\rValue for money : Good\rTimeliness : N/A\rRemarks : ok") + rule
            + S("\rService : Bapteme\rUnit price : 0   Quantity : 0")
            + supplement(QString(), S("0"), S("0")).repeated(4) + prepaid(S("0"), S("0")).repeated(4)
            + S("\rFirm : \rValue for money : \rTimeliness : Very satisfying\rRemarks : ")
            + S("\r\rFile dir : \r\rEdition date : 2026-12-21 08:00:00 +0000");
        QCOMPARE(c.plainText(), expected);

        // The colours split the card by role, and this comparison holds the whole green part: the
        // title and the closing lines.
        QCOMPARE(c.textInColor(StyledText::green()),
                 S("Budget forecast\r\rFile dir : \r\rEdition date : 2026-12-21 08:00:00 +0000"));
        QVERIFY(c.textInColor(StyledText::red()).isEmpty());
        // An invalid colour would mean a piece added without one, so nothing may be found under
        // it.
        QVERIFY(c.textInColor(QColor()).isEmpty());
        for (const StyledText::Run& run : c.runs())
            QVERIFY(!run.underline);
        const QString black = c.textInColor(StyledText::black());
        // Black holds the labels only. With the values taken out the labels close up, which leaves
        // the runs of spaces seen here.
        QVERIFY(black.startsWith(rule + S("\rService : \rUnit price :    Quantity : \rSupplement :    Quantity : ")));
        QVERIFY(black.contains(S("\rCard of  units at  €\rCard of ")));
        const QString blue = c.textInColor(StyledText::blue());
        // Blue holds the values, joined without gaps: "Explo", "12", "2", then "Nitrox 7" and "1",
        // then the nameless supplement's " 0" and "0".
        QVERIFY(blue.startsWith(S("Explo122Nitrox 71 00")));
        QVERIFY(blue.contains(S("Club") + S("Good") + S("N/A") + S("ok")));
    }

    void pricesAsTheirIntegerParts_data()
    {
        QTest::addColumn<float>("price");
        QTest::addColumn<QString>("shown");
        QTest::newRow("12.5") << 12.5f << "12";
        QTest::newRow("7.9") << 7.9f << "7";
        QTest::newRow("-0.5") << -0.5f << "0";
        // Cut toward zero. Rounding down would give -8.
        QTest::newRow("-7.9") << -7.9f << "-7";
        // Converting a float beyond the int range, or one that is not a number, is undefined in
        // C++, so these rows pin down the limits and the 0.
        QTest::newRow("too large") << 1e30f << "2147483647";
        QTest::newRow("too small") << -1e30f << "-2147483648";
        QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << "0";
    }
    void pricesAsTheirIntegerParts()
    {
        QFETCH(float, price);
        QFETCH(QString, shown);
        tav::Ready<PreviBudget> d;
        auto b = offer(S("x"));
        b->setPrixUnitaire_0(price);
        // The first price and the last supplement's both get the value, so that the same rule is
        // checked at both ends of the printed lines.
        b->setPrixUnitaire_4(price);
        d.setRecords({b});
        d.fillSynthesisWindow();
        const QString text = d.synthesisCard().plainText();
        QCOMPARE(between(text, S("\rUnit price : "), S("   Quantity")), shown);
        // The fourth supplement, nameless: a space, then its price.
        const QString fourth = text.section(S("\rSupplement : "), 4, 4);
        // Splitting at the supplement label puts the text before the first one at index 0, so
        // index 4 is the fourth.
        QCOMPARE(fourth.section(S("   Quantity"), 0, 0), S(" ") + shown);
    }

    void ratingWords_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("valueForMoney");
        QTest::addColumn<QString>("timeliness");
        QTest::newRow("0") << 0 << "N/A"
                           << "N/A";
        QTest::newRow("1") << 1 << "Very bad"
                           << "Very inefficient";
        QTest::newRow("2") << 2 << "Bad"
                           << "Inefficient";
        QTest::newRow("3") << 3 << "Medium"
                           << "Medium";
        QTest::newRow("4") << 4 << "Good"
                           << "Satisfying";
        QTest::newRow("5") << 5 << "Very good"
                           << "Very satisfying";
        // Codes on either side of 0 to 5 give an empty text, unlike 0, which has a word of its
        // own.
        QTest::newRow("6: none") << 6 << ""
                                 << "";
        QTest::newRow("-1: none") << -1 << ""
                                  << "";
    }
    void ratingWords()
    {
        QFETCH(int, code);
        QFETCH(QString, valueForMoney);
        QFETCH(QString, timeliness);
        tav::Ready<PreviBudget> d;
        auto b = offer(S("x"));
        b->setQualitePrix(code);
        b->setDelai(code);
        d.setRecords({b});
        d.fillSynthesisWindow();
        const QString text = d.synthesisCard().plainText();
        // The label that follows marks the end of the value, so an empty word is told apart from a
        // missing line.
        QCOMPARE(between(text, S("\rValue for money : "), S("\rTimeliness : ")), valueForMoney);
        QCOMPARE(between(text, S("\rTimeliness : "), S("\rRemarks : ")), timeliness);
    }

    // The controller opens a file by reading it from the open file; a copy in memory is read
    // whole. Both say the same of a file that holds no budget cards.
    void loadRefusals_data()
    {
        QTest::addColumn<bool>("fromOpenFile");
        QTest::newRow("whole data") << false;
        QTest::newRow("open file") << true;
    }
    // Tried as a budget while the controller looks for the type a file of another extension
    // holds: refused without the line, which would speak of a budget the file never was.
    void refusalWhileTryingTheFileSaysNothing()
    {
        // Turns this one warning into a failure for the rest of the test, so it must be set before
        // the reading starts.
        QTest::failOnWarning("Format non reconnu");
        tav::Ready<PreviBudget> d;
        d.setTryingFile(true);
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write("not an archive");
        // Writing leaves the position at the end of the file, and a read from there would find no
        // data.
        QVERIFY(file.seek(0));
        QString error;
        QVERIFY(!d.readFromDevice(file, S("Budget"), &error));
        // Only the log line is held back: the caller still gets the refusal and its reason.
        QVERIFY(!error.isEmpty());
    }

    void loadRefusals()
    {
        QFETCH(bool, fromOpenFile);
        tav::Ready<PreviBudget> d;
        d.setRecords({offer(S("mine"))});
        // A copy of the list of pointers. Comparing it later shows that the same card objects are
        // still there, not merely equal ones.
        const auto before = d.records();
        QString error;
        // Data of the type that holds no list of budget cards: refused after the log line.
        QTest::ignoreMessage(QtWarningMsg, "Format non reconnu");
        // The message announced above must really appear: Qt Test fails a test whose expected
        // message never comes.
        const QByteArray notAnArchive("not an archive");
        if (fromOpenFile) {
            QTemporaryFile file;
            QVERIFY(file.open());
            file.write(notAnArchive);
            QVERIFY(file.seek(0));
            QVERIFY(!d.readFromDevice(file, S("Budget"), &error));
        } else {
            QVERIFY(!d.readFromData(notAnArchive, S("Budget"), &error));
        }
        QVERIFY(!error.isEmpty());
        QVERIFY(d.records() == before);
        // Another type: refused without it.
        tav::Ready<PreviBudget> other;
        other.setRecords({offer(S("theirs"))});
        // Valid bytes, used twice below: refused under another type's name, then accepted under
        // their own. The type name alone makes the difference.
        const QByteArray good = other.dataOfType(S("Budget"), &error);
        QVERIFY(!d.readFromData(good, S("Compresseur"), &error));
        QVERIFY(d.records() == before);
        // A successful read replaces the cards, so "mine" gives way to "theirs".
        QVERIFY(d.readFromData(good, S("Budget"), &error));
        QCOMPARE(d.recordAt(0)->valueForKey(S("prestation")).toString(), S("theirs"));
    }
};

// No window is made, so a QCoreApplication is enough and the tests run without a display.
QTEST_GUILESS_MAIN(TestPreviBudget)
#include "tst_previbudget.moc"
