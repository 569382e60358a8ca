// The rebreather servicing log: its list cells and colours, its synthesis card (text and
// colours, the cells' end of life from the last card), its type name and count label.
#include "administration/Rebreather.h"
#include "administration/RebreatherServ.h"
#include "application/Defaults.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Clock.h"
#include "support/TestText.h"

#include <QtTest>
#include <ctime>

using tst::S;

namespace {
QDateTime local(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), Qt::LocalTime);
}
tav::Date dateOf(const QDateTime& t)
{
    return tav::Date::fromDateTime(t);
}

std::shared_ptr<Rebreather> card(const QDateTime& day, const QString& notes)
{
    auto r = std::make_shared<Rebreather>();
    r->setDate(dateOf(day));
    r->setRebreatherTime(S("--:--"));
    r->setSofnoTime(dateOf(local(2001, 1, 1, 1, 30)));
    r->setNotes(notes);
    return r;
}

// A set flag's word, "Check" of table "Main".
QString check()
{
    return S("✓");
}
} // namespace

class TestRebreatherServ : public QObject {
    Q_OBJECT
    QByteArray m_zone;

private slots:
    void initTestCase()
    {
        m_zone = qgetenv("TZ");
        qputenv("TZ", "Asia/Tokyo");
        tzset();
    }
    void cleanupTestCase()
    {
        if (m_zone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_zone);
        tzset();
    }
    void init()
    {
        tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
        tav::setNowForTesting(QDateTime(QDate(2026, 12, 21), QTime(8, 0), Qt::UTC));
    }
    void cleanup() { tav::setNowForTesting(QDateTime()); }

    void typeNameAndCount()
    {
        tav::Ready<RebreatherServ> d;
        QCOMPARE(d.typeName(), S("Rebreather")); // the English text of "Main"
        QCOMPARE(d.countLabelText(), S("0 interventions"));
        d.setRecords({card(local(2024, 1, 1), S("a"))});
        QCOMPARE(d.countLabelText(), S("One intervention"));
        d.setRecords({card(local(2024, 1, 1), S("a")), card(local(2024, 1, 2), S("b"))});
        QCOMPARE(d.countLabelText(), S("2 interventions"));
    }

    void listCells_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("green");
        for (const char* flag : {"sofnolime", "disinfection", "battery", "injector", "valve", "oRing", "electronicHead",
                                 "scrubber"}) {
            QTest::addRow("%s set", flag) << S(flag) << QVariant(1) << check() << true;
            QTest::addRow("%s off", flag) << S(flag) << QVariant(0) << QString() << true;
            QTest::addRow("%s 2", flag) << S(flag) << QVariant(2) << QString() << true;
        }
        QTest::newRow("cells replaced: not a flag column") << "cells" << QVariant(1) << "1" << false;
        QTest::newRow("no cell count") << "nbCells" << QVariant(0) << "" << false;
        QTest::newRow("cell count") << "nbCells" << QVariant(3) << "3" << false;
        QTest::newRow("no MpO2") << "mpO2Value" << QVariant(0.0f) << "" << false;
        QTest::newRow("MpO2") << "mpO2Value" << QVariant(1.3f) << "1.3" << false;
        QTest::newRow("soda-lime time of day") << "sofnoTime" << QVariant(local(2001, 1, 1, 1, 30)) << "01:30" << false;
        QTest::newRow("no soda-lime time") << "sofnoTime" << QVariant(QDateTime()) << "" << false;
        QTest::newRow("date") << "date" << QVariant(local(2024, 3, 1)) << "01/03/2024" << false;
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
        QVERIFY(r->setValueForKey(column, stored) || !stored.toDateTime().isValid());
        d.setRecords({r});
        QCOMPARE(d.cellText(0, column), shown);
        QCOMPARE(d.cellColor(0, column), green ? StyledText::green() : StyledText::black());
    }

    void synthesisCard()
    {
        tav::UserDefaults::standard().setObject(prefs::kCellLife, 18);
        tav::Ready<RebreatherServ> d;
        auto first = card(local(2024, 2, 10), S("first"));
        first->setSofnolime(1);
        first->setBattery(1);
        first->setScrubber(2); // not exactly 1: no word
        first->setNbCells(3);  // never printed
        auto last = card(local(2024, 3, 2), S("last"));
        last->setMpO2(1);
        last->setMpO2Value(1.3f);
        last->setCell2_in(dateOf(local(2024, 3, 1)));
        last->setCell5_in(dateOf(local(2023, 1, 15)));
        d.setRecords({first, last});
        d.inventaireWindow();
        const StyledText& c = d.synthesisCard();

        const QString separator = S("\r----------------------------------------\r");
        const QString expected = S("Rebreather servicing log") + S("\r\r-- Oxygen cells, end of life")
            + S("\rCell 1 : ") + S("\rCell 2 : 30/08/2025") + S("\rCell 3 : ") + S("\rCell 4 : ")
            + S("\rCell 5 : 15/07/2024") + separator
            + S("Date : 10/02/2024\rRebreather time : --:--\rSoda lime time : 01:30 h")
            + S("\rSoda lime changed\rBattery") + S("\rRemarks : first") + separator
            + S("Date : 02/03/2024\rRebreather time : --:--\rSoda lime time : 01:30 h")
            + S("\rMpO2 measured : 1.3 bar") + S("\rRemarks : last") + separator
            + S("\rFile dir : \r\rEdition date : 2026-12-21 08:00:00 +0000");
        QCOMPARE(c.plainText(), expected);

        QCOMPARE(c.textInColor(StyledText::green()),
                 S("Rebreather servicing log\rFile dir : \r\rEdition date : 2026-12-21 08:00:00 +0000"));
        QCOMPARE(c.textInColor(StyledText::red()), S("\r\r-- Oxygen cells, end of life"));
        QString underlined;
        for (const StyledText::Run& run : c.runs())
            if (run.underline)
                underlined += run.text;
        QCOMPARE(underlined, S("Oxygen cells, end of life")); // from the sixth character
        QCOMPARE(c.textInColor(StyledText::blue()),
                 S("30/08/202515/07/2024") + S("10/02/2024--:--01:30\rSoda lime changed\rBatteryfirst")
                     + S("02/03/2024--:--01:30\rMpO2 measured : 1.3 barlast"));
        QCOMPARE(c.textInColor(StyledText::black()),
                 S("Date : \rRebreather time : \rSoda lime time :  h\rRemarks : ").repeated(2));
        // The cell labels and the separators carry no colour at all.
        QCOMPARE(c.textInColor(QColor()), S("\rCell 1 : \rCell 2 : \rCell 3 : \rCell 4 : \rCell 5 : ") + separator.repeated(3));
    }

    void cardEndsFollowTheLastCard_data()
    {
        QTest::addColumn<int>("months");
        QTest::addColumn<QString>("cell2");
        QTest::newRow("18 months") << 18 << "30/08/2025";
        QTest::newRow("0 months: the fitting day") << 0 << "01/03/2024";
        QTest::newRow("never set") << -1 << "01/03/2024";
        QTest::newRow("1000 months") << 1000 << "02/07/2107";
    }
    void cardEndsFollowTheLastCard()
    {
        QFETCH(int, months);
        QFETCH(QString, cell2);
        if (months >= 0)
            tav::UserDefaults::standard().setObject(prefs::kCellLife, months);
        tav::Ready<RebreatherServ> d;
        auto a = card(local(2024, 5, 1), S("a"));
        a->setCell2_in(dateOf(local(2024, 3, 1)));
        auto b = card(local(2024, 1, 1), S("b"));
        b->setCell2_in(dateOf(local(2020, 1, 1)));
        d.setRecords({b, a});
        d.fillSynthesisWindow();
        QVERIFY(d.synthesisCard().plainText().contains(S("\rCell 2 : ") + cell2 + S("\rCell 3")));
        // After a header sort the ends come from the card then last.
        d.sortByColumn(S("date")); // descending: a, b
        d.fillSynthesisWindow();
        QVERIFY(!d.synthesisCard().plainText().contains(S("\rCell 2 : ") + cell2 + S("\rCell 3")));
    }

    void emptyLogKeepsTheCard()
    {
        tav::Ready<RebreatherServ> d;
        d.inventaireWindow();
        QVERIFY(d.synthesisCard().isEmpty());
        d.setRecords({card(local(2024, 1, 1), S("x"))});
        d.inventaireWindow();
        const QString filled = d.synthesisCard().plainText();
        d.setRecords({});
        d.inventaireWindow();
        QCOMPARE(d.synthesisCard().plainText(), filled);
    }
};

QTEST_GUILESS_MAIN(TestRebreatherServ)
#include "tst_rebreatherserv.moc"
