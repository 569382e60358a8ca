// The budget forecast: its list cells and colours (ratings, planned expenses), its synthesis
// card (prices as their integer parts, every part of a card, the rating words), its load rule.
#include "administration/Budget.h"
#include "administration/PreviBudget.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Clock.h"
#include "support/TestText.h"

#include <QtTest>

using tst::S;

namespace {
std::shared_ptr<Budget> offer(const QString& name)
{
    auto b = std::make_shared<Budget>();
    b->setPrestation(name);
    return b;
}

// The part of the card between two labels' texts.
QString between(const QString& text, const QString& from, const QString& to)
{
    const qsizetype a = text.indexOf(from);
    const qsizetype b = text.indexOf(to, a + from.size());
    return a < 0 || b < 0 ? S("(not found)") : text.mid(a + from.size(), b - a - from.size());
}
} // namespace

class TestPreviBudget : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
        tav::setNowForTesting(QDateTime(QDate(2026, 12, 21), QTime(8, 0), Qt::UTC));
    }
    void cleanup() { tav::setNowForTesting(QDateTime()); }

    void listCells_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("planned");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QColor>("color");
        const QColor red = StyledText::red(), black = StyledText::black(), brown = StyledText::brown();
        QTest::newRow("not rated") << "qualitePrix" << 0 << 0 << "-" << black;
        QTest::newRow("rated 3") << "qualitePrix" << 3 << 0 << "***" << brown;
        QTest::newRow("rated 5") << "delai" << 5 << 0 << "*****" << brown;
        QTest::newRow("a code of 7 shows its number") << "qualitePrix" << 7 << 0 << "7" << brown;
        QTest::newRow("a negative code") << "delai" << -1 << 0 << "-1" << brown;
        QTest::newRow("planned, rated: brown over red") << "delai" << 2 << 1 << "**" << brown;
        QTest::newRow("planned, not rated: black") << "qualitePrix" << 0 << 1 << "-" << black;
        QTest::newRow("planned: the row red") << "prestation" << 0 << 1 << "Explo" << red;
        QTest::newRow("not planned: black") << "prestation" << 0 << 0 << "Explo" << black;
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
        if (column != u"prestation")
            b->setValueForKey(column, code);
        b->setPrevDepense(planned);
        d.setRecords({b});
        QCOMPARE(d.cellText(0, column), shown);
        QCOMPARE(d.cellColor(0, column), color);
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
        b->setPrixUnitaire_2(-0.5f);
        b->setUnitesCarte_1(10);
        b->setPrixCarte_1(125);
        b->setPrixCarte_3(3e12f); // saturates
        b->setEntreprise(S("Club"));
        b->setQualitePrix(4);
        b->setDelai(0);
        b->setNotes(S("ok"));
        b->setQuantite_5(9);          // never on the card
        b->setPrixUnitaire_5(999.0f); // never on the card
        auto other = offer(S("Bapteme"));
        other->setQualitePrix(6); // no word
        other->setDelai(5);
        d.setRecords({b, other});
        d.inventaireWindow();
        const StyledText& c = d.synthesisCard();

        const QString rule = S("\r\r--------------------");
        const auto supplement = [](const QString& name, const QString& price, const QString& quantity) {
            return S("\rSupplement : ") + name + S(" ") + price + S("   Quantity : ") + quantity;
        };
        const auto prepaid = [](const QString& units, const QString& price) {
            return S("\rCard of ") + units + S(" units at ") + price + S(" €");
        };
        const QString expected = S("Budget forecast") + rule + S("\rService : Explo\rUnit price : 12   Quantity : 2")
            + supplement(S("Nitrox"), S("7"), S("1")) + supplement(QString(), S("0"), S("0"))
            + supplement(QString(), S("0"), S("0")) + supplement(QString(), S("0"), S("0"))
            + prepaid(S("10"), S("125")) + prepaid(S("0"), S("0")) + prepaid(S("0"), S("2147483647"))
            + prepaid(S("0"), S("0")) + S("\rFirm : Club\rValue for money : Good\rTimeliness : N/A\rRemarks : ok")
            + rule + S("\rService : Bapteme\rUnit price : 0   Quantity : 0")
            + supplement(QString(), S("0"), S("0")).repeated(4) + prepaid(S("0"), S("0")).repeated(4)
            + S("\rFirm : \rValue for money : \rTimeliness : Very satisfying\rRemarks : ")
            + S("\r\rFile dir : \r\rEdition date : 2026-12-21 08:00:00 +0000");
        QCOMPARE(c.plainText(), expected);

        QCOMPARE(c.textInColor(StyledText::green()),
                 S("Budget forecast\r\rFile dir : \r\rEdition date : 2026-12-21 08:00:00 +0000"));
        QVERIFY(c.textInColor(StyledText::red()).isEmpty());
        QVERIFY(c.textInColor(QColor()).isEmpty());
        for (const StyledText::Run& run : c.runs())
            QVERIFY(!run.underline);
        const QString black = c.textInColor(StyledText::black());
        QVERIFY(black.startsWith(rule + S("\rService : \rUnit price :    Quantity : \rSupplement :    Quantity : ")));
        QVERIFY(black.contains(S("\rCard of  units at  €\rCard of ")));
        const QString blue = c.textInColor(StyledText::blue());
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
        QTest::newRow("-7.9") << -7.9f << "-7";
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
        b->setPrixUnitaire_4(price);
        d.setRecords({b});
        d.fillSynthesisWindow();
        const QString text = d.synthesisCard().plainText();
        QCOMPARE(between(text, S("\rUnit price : "), S("   Quantity")), shown);
        // The fourth supplement, nameless: a space, then its price.
        const QString fourth = text.section(S("\rSupplement : "), 4, 4);
        QCOMPARE(fourth.section(S("   Quantity"), 0, 0), S(" ") + shown);
    }

    void ratingWords_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("valueForMoney");
        QTest::addColumn<QString>("timeliness");
        QTest::newRow("0") << 0 << "N/A" << "N/A";
        QTest::newRow("1") << 1 << "Very bad" << "Very inefficient";
        QTest::newRow("2") << 2 << "Bad" << "Inefficient";
        QTest::newRow("3") << 3 << "Medium" << "Medium";
        QTest::newRow("4") << 4 << "Good" << "Satisfying";
        QTest::newRow("5") << 5 << "Very good" << "Very satisfying";
        QTest::newRow("6: none") << 6 << "" << "";
        QTest::newRow("-1: none") << -1 << "" << "";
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
        QCOMPARE(between(text, S("\rValue for money : "), S("\rTimeliness : ")), valueForMoney);
        QCOMPARE(between(text, S("\rTimeliness : "), S("\rRemarks : ")), timeliness);
    }

    void loadRefusals()
    {
        tav::Ready<PreviBudget> d;
        d.setRecords({offer(S("mine"))});
        const auto before = d.records();
        QString error;
        // Data of the type that holds no list of budget cards: refused after the log line.
        QTest::ignoreMessage(QtWarningMsg, "Format non reconnu");
        QVERIFY(!d.readFromData(QByteArray("not an archive"), S("Budget"), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(d.records() == before);
        // Another type: refused without it.
        tav::Ready<PreviBudget> other;
        other.setRecords({offer(S("theirs"))});
        const QByteArray good = other.dataOfType(S("Budget"), &error);
        QVERIFY(!d.readFromData(good, S("Compresseur"), &error));
        QVERIFY(d.records() == before);
        QVERIFY(d.readFromData(good, S("Budget"), &error));
        QCOMPARE(d.recordAt(0)->valueForKey(S("prestation")).toString(), S("theirs"));
    }
};

QTEST_GUILESS_MAIN(TestPreviBudget)
#include "tst_previbudget.moc"
