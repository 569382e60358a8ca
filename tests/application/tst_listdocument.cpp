// The list-document template, driven through the dive-structure address book (its first
// document): header sorting, count label, button states, the list operations and their end
// states, the form's source (no implicit store of a form that does not show the selected
// record, or that was not edited), print settings, toolbar items and the combo-box rule;
// the names a document exposes and its type check.
#include "application/Ratings.h"
#include "directories/AdressesStruct.h"
#include "directories/Epaves.h"
#include "directories/Structures.h"
#include "logbook/Carnet.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/PrintSettings.h"
#include "support/AlertRecorder.h"

#include <QSignalSpy>
#include <QTimeZone>
#include <QtTest>

namespace {
// A book whose town column is edited in place.
class EditableBook : public AdressesStruct {
public:
    // inPlaceCellEdit relies on this answer: setCellValue succeeds on "ville", while the same call
    // on "nom" returns false and leaves the card as it was.
    bool isColumnEditable(const QString& column) const override { return column == "ville"; }
};

// A book whose "mixed" column sorts values of every kind: nothing, numbers, dates and texts,
// with ties; its "prefixed" column texts that begin alike.
class MixedBook : public AdressesStruct {
public:
    // Opens the protected sortValue to the test, so that the expected order is computed from the
    // same values that the document sorts by.
    QVariant valueToSort(const tav::Record& record, const QString& key) const { return sortValue(record, key); }

protected:
    QVariant sortValue(const tav::Record& record, const QString& key) const override
    {
        // The card's name carries its number: fill(d, numbered(60)) names the cards "0" to "59",
        // and a name that is not a number would count as 0.
        const int n = record.valueForKey(QStringLiteral("nom")).toString().toInt();
        // Thirteen stems shared by sixty cards give ties, and the optional ends give texts that
        // are beginnings of others. Cards 1 and 27 both give "affiliation 1", card 40 gives the
        // same followed by a NUL, and card 14 gives "affiliation 1abcdef".
        if (key == QLatin1String("prefixed")) // a long shared beginning, short and long ends, NULs
            return QStringLiteral("affiliation %1").arg(n % 13) + (n % 4 == 0 ? QString(QChar(0)) : QString())
                + (n % 7 == 0 ? QStringLiteral("abcdef") : QString());
        // The other columns keep the sort values of the base class, so "nom" and "cotation" are
        // sorted here as in an ordinary address book.
        if (key != QLatin1String("mixed"))
            return AdressesStruct::sortValue(record, key);
        // Neighbouring cards get values of different kinds, so a sort has to compare across kinds.
        // Ties occur within a kind too: cards 1 and 13 both give the integer 1, and their order
        // must then come from the stability of the sort.
        switch (n % 6) {
        case 0: return QVariant();
        case 1: return n % 4;
        case 2: return double(n % 5) / 2;
        case 3: return QDateTime::fromSecsSinceEpoch(qint64(n % 3) * 86400, QTimeZone::utc());
        case 4: return QString::number(n % 7);
        default: return n % 2 == 0;
        }
    }
};

// A list document of Structures cards under the names a test gives.
class Bare : public ListDocument {
public:
    // The names are taken by value and moved into the base, so a test can go on using its own
    // Names object.
    explicit Bare(Names n) : ListDocument(std::move(n)) {}

protected:
    // The form side is inert: the record built from the form is a new Structures card without
    // values, and neither showing a record nor blanking touches the form. Tests on this class
    // should therefore look at cells, toolbar items and reading, not at the form.
    RecordPtr recordFromForm() override { return std::make_shared<Structures>(); }
    void recordToForm(const tav::Record&) override {}
    void blankFormValues() override {}
};

// Leaves "ville" and "miseAJour" unset. Several tests count on it: a sort by "ville" finds nothing
// but ties, and a card without a date shows an empty time cell.
std::shared_ptr<tav::Record> card(const QString& name, int cotation = 0)
{
    auto c = std::make_shared<Structures>();
    c->setValueForKey(QStringLiteral("nom"), name);
    c->setValueForKey(QStringLiteral("cotation"), cotation);
    c->setValueForKey(QStringLiteral("type"), 1);
    return c;
}

// The row must exist, since the record is dereferenced without a check.
QString nameAt(const ListDocument& d, int row)
{
    return d.recordAt(row)->valueForKey(QStringLiteral("nom")).toString();
}

// Reads the cards in document order, so comparing the result with a list checks both the content
// and the order.
QStringList names(const ListDocument& d)
{
    QStringList out;
    for (int i = 0; i < d.count(); ++i)
        out << nameAt(d, i);
    return out;
}

// Ratings follow the position and repeat every six cards: the first card gets 0, the sixth 5, the
// seventh 0 again. Sixty cards thus give ten per rating, which is where the ties of the "numbers
// with ties" row come from.
void fill(ListDocument& d, const QStringList& cardNames)
{
    std::vector<std::shared_ptr<tav::Record>> v;
    for (const QString& n : cardNames)
        v.push_back(card(n, int(v.size()) % 6));
    d.setRecords(std::move(v));
}

// The names sort as texts, not as numbers, so "10" comes before "9". A count of 0 gives an empty
// list, and with it an empty document.
QStringList numbered(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QString::number(i);
    return out;
}

// Two header clicks on `column` (descending, then ascending) give what a stable sort of the
// records by compareValues of `valueOf` gives.
void checkSortsAsValues(ListDocument& d, const QString& column,
                        const std::function<QVariant(const tav::Record&)>& valueOf)
{
    // Descending comes first because the first click on a column descends. The document handed in
    // must not have been sorted on this column before, or the two passes would expect the wrong
    // directions.
    for (bool ascending : {false, true}) {
        // The starting order is read again for each pass. The ascending pass thus starts from the
        // descending result, and tied records are expected in the order which that result left
        // them in.
        std::vector<std::shared_ptr<tav::Record>> expected;
        for (int i = 0; i < d.count(); ++i)
            expected.push_back(d.recordAt(i));
        // Both directions use a strict comparison, so equal values answer false either way and
        // keep their order. Descending is therefore not the ascending list reversed: ties A, B
        // stay A, B in both.
        std::stable_sort(expected.begin(), expected.end(), [&](const auto& x, const auto& y) {
            const int c = ListDocument::compareValues(valueOf(*x), valueOf(*y));
            return ascending ? c < 0 : c > 0;
        });
        // This must come after the expected list is built, since it reorders the very document
        // from which that list is read.
        d.sortByColumn(column);
        // Compares the records themselves rather than their values, so two swapped cards with
        // equal values are noticed. A failing QVERIFY2 leaves just this helper; the calling test
        // goes on after it.
        for (int i = 0; i < d.count(); ++i)
            QVERIFY2(d.recordAt(i) == expected[size_t(i)], qPrintable(QString::number(i)));
    }
}
} // namespace

// Lets a test table hold the enumeration in a column. It has to stand outside the unnamed
// namespace and before typeCheckOnOpen, which uses the type with addColumn and QFETCH.
Q_DECLARE_METATYPE(ListDocument::Names::TypeCheck)

class TestListDocument : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again for each data row. The fresh defaults
    // keep a list stored by one comboRule row from being found by the next, where hasStoredValue
    // must be false.
    void init()
    {
        tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
    }

    void headerClicks_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("first click descends") << QStringList{"nom"} << QStringList{"C", "B", "A"};
        QTest::newRow("second click ascends") << QStringList{"nom", "nom"} << QStringList{"A", "B", "C"};
        QTest::newRow("third click descends") << QStringList{"nom", "nom", "nom"} << QStringList{"C", "B", "A"};
        // Back to a column after another: its stored direction, not flipped.
        QTest::newRow("A, B, A") << QStringList{"nom", "ville", "nom"} << QStringList{"C", "B", "A"};
        // Traced: "nom" descends to C B A, then ascends to A B C. "ville" is unset on these cards,
        // so that click moves nothing, and the return to "nom" takes up its ascending direction
        // again.
        QTest::newRow("A, A, B, A") << QStringList{"nom", "nom", "ville", "nom"} << QStringList{"A", "B", "C"};
    }
    void headerClicks()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, expected);
        tav::Ready<AdressesStruct> d;
        // The starting order B A C is neither ascending nor descending, so a click that did
        // nothing would fail every row of the table.
        fill(d, {"B", "A", "C"});
        for (const QString& c : clicks)
            d.sortByColumn(c);
        QCOMPARE(names(d), expected);
        // Sorting changes the order shown but does not count as an edit, unlike moveRecords, which
        // marks the document.
        QVERIFY(!d.isDocumentEdited());
    }

    void sortKeepsSelectionOnSameRecord()
    {
        tav::Ready<AdressesStruct> d;
        fill(d, {"B", "A", "C"});
        d.selectRow(1); // "A"
        QCOMPARE(d.form()->text("nomField"), QString("A"));
        // Leaves an unsaved edit in the form while "A" stands at row 1; the sort must keep form
        // and record together.
        d.form()->userSetValue("villeField", "Nice");
        d.sortByColumn("nom"); // C B A
        QCOMPARE(d.selectedRow(), 2);
        QCOMPARE(d.currentIndex(), 2);
        // The selection followed "A" from row 1 to row 2, the last one, so the Next state has to
        // be refreshed by the sort as well.
        QVERIFY(!d.nextEnabled());
        // The edit still belongs to "A": Previous stores it there, not into the card now at row 1.
        d.prevStruct();
        // Row 2 holds "A" after the sort. Had the edit been stored by the old row number, "Nice"
        // would be found on "B" at row 1, which the next check excludes.
        QCOMPARE(d.recordAt(2)->valueForKey("ville").toString(), QString("Nice"));
        QCOMPARE(d.recordAt(1)->valueForKey("ville").toString(), QString());
        QCOMPARE(d.selectedRow(), 1);
        QCOMPARE(d.form()->text("nomField"), QString("B"));
    }

    void sortFollowsTheRuleAndKeepsTies_data()
    {
        // Each row names a column of MixedBook; "mixed" and "prefixed" take their values from its
        // sortValue override, the other two from the base class.
        QTest::addColumn<QString>("column");
        QTest::newRow("texts") << "nom";
        QTest::newRow("numbers with ties") << "cotation";
        QTest::newRow("values of every kind") << "mixed";
        QTest::newRow("texts that begin alike") << "prefixed";
    }
    void sortFollowsTheRuleAndKeepsTies()
    {
        QFETCH(QString, column);
        tav::Ready<MixedBook> d;
        fill(d, numbered(60));
        // The lambda asks the document for its sort value, so what is tested is the ordering and
        // the handling of ties, not the choice of the value.
        checkSortsAsValues(d, column, [&](const tav::Record& r) { return d.valueToSort(r, column); });
    }

    // A column of stored texts is read from the records themselves: unset and empty texts,
    // long shared beginnings, NULs, characters outside the basic plane, and a card of another
    // class among them (asked for its value) sort as their values do.
    void storedTextsSortAsTheirValues()
    {
        // The list holds repeated texts and is cycled through by ninety cards, so equal names
        // occur far apart and their relative order is checked too.
        const QStringList tricky{"Firm 1234", "", "Firm 12345", "Firm 1234 ", "a\u0000b", "a\u0000", "Firm 123",
                                 "\U0001F600", "\uFFFD", "Z", "z", "Firm 1234567890123", "Firm 1234567890124",
                                 "Firm 12345678901234567890123456789012345678A", "Firm 12345678901234567890123456789012345678",
                                 "Firm 12345678901234567890123456789012345678A", "Firm 12345678901234567890123456789012345678\u0000"};
        std::vector<std::shared_ptr<tav::Record>> cards;
        for (int i = 0; i < 90; ++i) {
            // Picks cards 3, 14, 25 and so on up to 80, eight in all, whose name was not set at
            // all. They stand beside cards whose name is the empty text, and the two must sort as
            // compareValues orders their values.
            if (i % 11 == 3) {
                cards.push_back(std::make_shared<Structures>()); // "nom" never set
            } else if (i == 40) {
                // A card of another class in the middle of the list. Its name equals the first
                // text of the list, so it has to tie with the Structures cards of that name and
                // keep its place among them.
                auto wreck = std::make_shared<Epaves>();
                wreck->setValueForKey(QStringLiteral("nom"), QStringLiteral("Firm 1234"));
                cards.push_back(wreck);
            } else {
                cards.push_back(card(tricky[i % tricky.size()]));
            }
        }
        tav::Ready<AdressesStruct> d;
        d.setRecords(cards);
        // Here the expected values are read straight from the records: for a stored text column,
        // the sort has to give the same order as the stored values themselves.
        checkSortsAsValues(d, "nom", [](const tav::Record& r) { return r.valueForKey(QStringLiteral("nom")); });
    }

    void textsCompareCodeUnitByCodeUnit()
    {
        // Long common beginnings, a text and its own beginning, a NUL, accents, a character
        // outside the basic plane, upper and lower case.
        const QStringList texts{"",           "a",          "a\u0000",    "a\u0000b", "ab",          "Firm 1234",
                                "Firm 1235",  "Firm 12345", "Firm 1234 ", "Firm 123", "é",           "e\u0301",
                                "\U0001F600", "\uFFFD",     "Z",          "z",        "aaaaaaaaaaa", "aaaaaaaaaab"};
        for (const QString& a : texts)
            for (const QString& b : texts) {
                // QString::compare promises just the sign, while compareValues must return exactly
                // -1, 0 or 1, hence the reduction. Case-sensitive comparison goes by UTF-16 code
                // unit: U+1F600 starts with the surrogate D83D and so comes before U+FFFD,
                // although its code point is higher.
                const int c = QString::compare(a, b, Qt::CaseSensitive);
                QCOMPARE(ListDocument::compareValues(a, b), c < 0 ? -1 : (c > 0 ? 1 : 0));
            }
    }

    void sortKeepsManySelectedRecords_data()
    {
        QTest::addColumn<int>("step");
        // Steps of 3 select rows 0, 3, up to 48. The main row 12 used below is a multiple of both
        // steps, so it belongs to the selection in either case.
        QTest::newRow("every third row") << 3;
        QTest::newRow("every row") << 1;
    }
    void sortKeepsManySelectedRecords()
    {
        QFETCH(int, step);
        tav::Ready<AdressesStruct> d;
        fill(d, numbered(50));
        QList<int> rows;
        for (int i = 0; i < d.count(); i += step)
            rows << i;
        // The second argument names the row that is the main selection, the one the form shows.
        // Without it the checks on selectedRow and on the form would have no fixed card to expect.
        d.setSelectedRows(rows, 12);
        QStringList selected;
        for (int r : d.selectedRows())
            selected << nameAt(d, r);
        // A first click, so the names descend as texts: "9", "8", "7", "6", "5", "49", "48" and so
        // on. Nearly all rows change, which makes selections kept by row number fail.
        d.sortByColumn("nom");
        QStringList after;
        for (int r : d.selectedRows())
            after << nameAt(d, r);
        // The selected rows come back in a new order after the sort, so both lists are sorted to
        // compare which cards are selected, not where they stand.
        selected.sort();
        after.sort();
        QCOMPARE(after, selected);
        QCOMPARE(nameAt(d, d.selectedRow()), QString("12"));
        QCOMPARE(d.form()->text("nomField"), QString("12"));
    }

    void moveRecords_data()
    {
        QTest::addColumn<QList<int>>("rows");
        // The drop row is a gap counted in the list before the move: 0 is above the first card,
        // and 5, the number of cards, is below the last.
        QTest::addColumn<int>("dropRow");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QList<int>>("selected");
        QTest::newRow("one row up") << QList<int>{3} << 1 << QStringList{"A", "D", "B", "C", "E"} << QList<int>{1};
        // Card A leaves row 0, so the gap 3 becomes 2 once A is taken out. A lands between C and
        // D, and the new selection is row 2, not 3.
        QTest::newRow("one row down") << QList<int>{0} << 3 << QStringList{"B", "C", "A", "D", "E"} << QList<int>{2};
        QTest::newRow("to the end") << QList<int>{1} << 5 << QStringList{"A", "C", "D", "E", "B"} << QList<int>{4};
        QTest::newRow("two rows to the top")
            << QList<int>{1, 3} << 0 << QStringList{"B", "D", "A", "C", "E"} << QList<int>{0, 1};
        // One of the two moved rows lies above the gap, so the block starts at 2 - 1 = 1. A and E
        // end up side by side in their former order.
        QTest::newRow("rows around the drop")
            << QList<int>{0, 4} << 2 << QStringList{"B", "A", "E", "C", "D"} << QList<int>{1, 2};
        // Row 3 counts once although it is given twice, and -1 and 9 lie outside the five cards,
        // so the result is that of moving D alone to the top.
        QTest::newRow("repeats and outsiders ignored")
            << QList<int>{3, 3, -1, 9} << 0 << QStringList{"D", "A", "B", "C", "E"} << QList<int>{0};
    }
    void moveRecords()
    {
        QFETCH(QList<int>, rows);
        QFETCH(int, dropRow);
        QFETCH(QStringList, order);
        QFETCH(QList<int>, selected);
        tav::Ready<AdressesStruct> d;
        fill(d, {"A", "B", "C", "D", "E"});
        d.setSelectedRows(rows);
        d.form()->userSetValue("villeField", "Nice"); // an edit the move must keep
        // The return value tells whether the order changed; moveRecordsThatChangeNothing covers
        // the false answers.
        QVERIFY(d.moveRecords(rows, dropRow));
        QCOMPARE(names(d), order);
        QCOMPARE(d.selectedRows(), selected);
        QVERIFY(d.isDocumentEdited());
        // The edit is still in the form after the move, neither lost nor replaced by reloading the
        // card from the list.
        QCOMPARE(d.form()->text("villeField"), QString("Nice"));
        // With several rows moved, the current card is the last one of the moved block, and the
        // form must show that same card.
        QCOMPARE(d.currentIndex(), selected.last());
        QCOMPARE(d.form()->text("nomField"), nameAt(d, d.currentIndex()));
    }

    void moveRecordsThatChangeNothing_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("dropRow");
        QTest::newRow("onto itself") << QList<int>{2} << 2;
        // The gap below row 2 is 3. With the card taken out it becomes 2, its old place, so this
        // is no move although the two numbers differ.
        QTest::newRow("just below itself") << QList<int>{2} << 3;
        QTest::newRow("a block onto itself") << QList<int>{1, 2} << 1;
        QTest::newRow("no row") << QList<int>{} << 0;
        QTest::newRow("only outsiders") << QList<int>{7} << 0;
    }
    void moveRecordsThatChangeNothing()
    {
        QFETCH(QList<int>, rows);
        QFETCH(int, dropRow);
        tav::Ready<AdressesStruct> d;
        fill(d, {"A", "B", "C", "D", "E"});
        // A move without effect has to answer false and leave the document unmarked; otherwise a
        // drag dropped where it began would count as an edit.
        QVERIFY(!d.moveRecords(rows, dropRow));
        QCOMPARE(names(d), (QStringList{"A", "B", "C", "D", "E"}));
        QVERIFY(!d.isDocumentEdited());
    }

    void moveOtherRowsThanTheSelectedOnes()
    {
        // The moved rows become the selection, and the form shows the last of them.
        tav::Ready<AdressesStruct> d;
        fill(d, {"A", "B", "C"});
        // Selects "A" first, so that the selection found afterwards can come only from the move of
        // "C".
        d.selectRow(0);
        QVERIFY(d.moveRecords({2}, 0));
        QCOMPARE(names(d), (QStringList{"C", "A", "B"}));
        QCOMPARE(d.selectedRows(), QList<int>{0});
        QCOMPARE(d.form()->text("nomField"), QString("C"));
    }

    void countLabel_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("label");
        QTest::newRow("none") << 0 << "0 cards";
        // The single card is the special case, written in words; zero takes the plural form like
        // any other count.
        QTest::newRow("one") << 1 << "One card";
        QTest::newRow("two") << 2 << "2 cards";
    }
    void countLabel()
    {
        QFETCH(int, n);
        QFETCH(QString, label);
        tav::Ready<AdressesStruct> d;
        fill(d, numbered(n));
        QCOMPARE(d.countLabelText(), label);
    }

    void buttonStates_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("prev");
        QTest::addColumn<bool>("next");
        // Row -1 stands for no selection, which turns off both Previous and Next even when the
        // document holds cards.
        QTest::newRow("empty") << 0 << -1 << false << false;
        QTest::newRow("one card selected") << 1 << 0 << false << false;
        QTest::newRow("first of three") << 3 << 0 << false << true;
        QTest::newRow("middle") << 3 << 1 << true << true;
        QTest::newRow("last") << 3 << 2 << true << false;
        QTest::newRow("no selection") << 3 << -1 << false << false;
    }
    void buttonStates()
    {
        QFETCH(int, n);
        QFETCH(int, row);
        QFETCH(bool, prev);
        QFETCH(bool, next);
        tav::Ready<AdressesStruct> d;
        fill(d, numbered(n));
        d.selectRow(row);
        QCOMPARE(d.previousEnabled(), prev);
        QCOMPARE(d.nextEnabled(), next);
        // The form carries one pair of buttons on each of its four pages, and they all have to
        // follow the same state.
        for (int p = 1; p <= 4; ++p) {
            QCOMPARE(d.form()->isEnabled(QString("prevButton_%1").arg(p)), prev);
            QCOMPARE(d.form()->isEnabled(QString("nextButton_%1").arg(p)), next);
        }
        // These commands depend on whether the book holds a card, not on the selection: in the "no
        // selection" row they are enabled too. Insert and Update then have to cope with a missing
        // selection themselves, as insertAndUpdateWithoutSelection checks.
        for (const char* id : {"imprimer", "insertStructure", "updateStructure", "deleteStructure", "synthese"})
            QCOMPARE(d.validateToolbarItem(id), n > 0);
        // These need no existing card, so they stay enabled in an empty book, where newStructure
        // and addStructure create the first one.
        for (const char* id : {"saveDocument", "newStructure", "addStructure", "blankFields"})
            QVERIFY(d.validateToolbarItem(id));
    }

    void deleteSeveral_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("left");
        // Rows 1, 2 and 4 are b, c and e. Removing them from the top down without adjusting the
        // later row numbers would take the wrong cards, and the remaining names would show it.
        QTest::newRow("OK") << 0 << QStringList{"a", "d"};
        QTest::newRow("Cancel") << 1 << QStringList{"a", "b", "c", "d", "e"};
    }
    void deleteSeveral()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, left);
        // The recorder has to exist before deleteStructure runs, as it gives the answer to the
        // question. The answer is a button number: 0 for OK, 1 for Cancel.
        tst::AlertRecorder responder(answer);
        tav::Ready<AdressesStruct> d;
        fill(d, {"a", "b", "c", "d", "e"});
        d.setSelectedRows({1, 2, 4});
        d.deleteStructure();
        QCOMPARE(responder.count(), 1);
        QCOMPARE(responder.beeps, 1);
        QCOMPARE(responder.messages().first(), QString("Delete the selected cards?"));
        QCOMPARE(names(d), left);
        QCOMPARE(d.isDocumentEdited(), answer == 0);
        // After a deletion nothing is selected; after Cancel the three rows stay selected, so the
        // user can go on from there.
        QCOMPARE(d.selectedRows().isEmpty(), answer == 0);
    }

    void deleteWithoutSelectionAsksNothing()
    {
        tst::AlertRecorder responder;
        tav::Ready<AdressesStruct> d;
        fill(d, {"a"});
        d.deselectAll();
        d.deleteStructure();
        QCOMPARE(responder.count(), 0);
        QCOMPARE(d.count(), 1);
    }

    void insertAndUpdateWithoutSelection()
    {
        tav::Ready<AdressesStruct> d;
        fill(d, {"a", "b"});
        d.deselectAll();
        // Puts an edit in the form, so that a command that stored it somewhere despite the missing
        // selection would be noticed.
        d.form()->userSetValue("nomField", "x");
        // Taken by value before the two calls, so the comparison shows that no card was added,
        // removed or exchanged for another.
        const auto before = d.records();
        d.insertStructure();
        d.updateStructure();
        QVERIFY(d.records() == before);
        QVERIFY(!d.isDocumentEdited());
    }

    void insertAtSelectedRow()
    {
        tav::Ready<AdressesStruct> d;
        fill(d, {"a", "b", "c"});
        d.selectRow(2);
        d.form()->userSetValue("nomField", "new");
        d.insertStructure();
        // The new card takes row 2 and pushes "c" to row 3. The selected row number stays 2 and
        // now means the new card.
        QCOMPARE(names(d), (QStringList{"a", "b", "new", "c"}));
        QCOMPARE(d.selectedRow(), 2);
        QVERIFY(d.isDocumentEdited());
        // The form now belongs to the inserted card, so a later edit goes into it;
        // insertMakesTheNewCardTheFormSource follows that through.
        QCOMPARE(d.formSource(), d.recordAt(2));
    }

    void addOnEmptyDocument()
    {
        tav::Ready<AdressesStruct> d;
        d.newStructure();
        d.form()->userSetValue("nomField", "Club");
        d.form()->userSetValue("codePostalField", "06000");
        d.addStructure();
        QCOMPARE(d.count(), 1);
        QCOMPARE(nameAt(d, 0), QString("Club"));
        // The postal code is kept as a number, so the leading zero typed in the form is gone from
        // the record: "06000" becomes 6000.
        QCOMPARE(d.recordAt(0)->valueForKey("codePostal").toInt(), 6000);
        QVERIFY(d.selectedRows().isEmpty());
        QVERIFY(d.isDocumentEdited());
        // Adding clears the form for the next card. Cleared does not mean empty everywhere: the
        // type goes back to 1 and the opening hours to "-".
        QCOMPARE(d.form()->text("nomField"), QString());
        QCOMPARE(d.form()->integer("typePopUp"), 1);
        QCOMPARE(d.form()->text("horaireDimanche_4Field"), QString("-"));
        // With no form source, the blank form cannot be stored over the card just added.
        QVERIFY(!d.formSource());
        QCOMPARE(d.countLabelText(), QString("One card"));
    }

    void browsingStoresNothing()
    {
        tav::Ready<AdressesStruct> d;
        fill(d, {"a", "b", "c"});
        d.selectRow(0);
        // Keeps a hold on the record itself, so that the later check tells an untouched card from
        // an equal one rebuilt from the form.
        const auto first = d.recordAt(0);
        d.nextStruct();
        d.nextStruct();
        d.prevStruct();
        d.closeEditStructWindow();
        QCOMPARE(d.recordAt(0), first); // not replaced by a rebuilt card
        QVERIFY(!d.isDocumentEdited());
        // Two steps forward and one back from row 0 end at row 1.
        QCOMPARE(d.selectedRow(), 1);
        QCOMPARE(d.form()->text("nomField"), QString("b"));
    }

    void editedFormIsStoredByNextAndClose()
    {
        tav::Ready<AdressesStruct> d;
        fill(d, {"a", "b"});
        d.selectRow(0);
        d.form()->userSetValue("nomField", "A!");
        // Next stores the edited form into row 0 before it moves on and loads "b"; in the opposite
        // order the edit would be lost.
        d.nextStruct();
        QCOMPARE(names(d), (QStringList{"A!", "b"}));
        QVERIFY(d.isDocumentEdited());
        // Edits the second card, to show that closing the window stores a pending edit just as
        // Next does.
        d.form()->userSetValue("nomField", "B!");
        d.closeEditStructWindow();
        QCOMPARE(names(d), (QStringList{"A!", "B!"}));
    }

    void insertMakesTheNewCardTheFormSource()
    {
        tav::Ready<AdressesStruct> d;
        fill(d, {"a", "b"});
        d.selectRow(1);
        d.form()->userSetValue("nomField", "n");
        d.insertStructure();
        d.form()->userSetValue("nomField", "m");
        d.nextStruct(); // stores into the inserted card, not into "b" under it
        QCOMPARE(names(d), (QStringList{"a", "m", "b"}));
    }

    void eraseClearsTheFormSource()
    {
        tav::Ready<AdressesStruct> d;
        fill(d, {"a", "b"});
        d.selectRow(0);
        d.blankFields();
        QVERIFY(!d.formSource());
        QVERIFY(d.selectedRows().isEmpty()); // this book's Erase deselects
        // Selecting the row again makes it the form source once more, so the edit that follows
        // could be stored if a selection change did that.
        d.selectRow(0);
        d.form()->userSetValue("nomField", "x");
        d.selectRow(1);
        QCOMPARE(names(d), (QStringList{"a", "b"})); // a selection change alone stores nothing
    }

    void inPlaceCellEdit()
    {
        tav::Ready<EditableBook> d;
        fill(d, {"a", "b"});
        d.selectRow(0);
        QVERIFY(d.setCellValue(0, "ville", "Nice"));
        QCOMPARE(d.form()->text("villeField"), QString("Nice")); // the form shows the edited card
        QVERIFY(d.isDocumentEdited());
        // Refusals by column and by row: "nom" is not editable in this book, and row 5 does not
        // exist in a list of two.
        QVERIFY(!d.setCellValue(1, "nom", "x"));
        QVERIFY(!d.setCellValue(5, "ville", "x"));
        QCOMPARE(nameAt(d, 1), QString("b"));
        // Stores into row 1 while the form shows row 0, so the form must not be reloaded with the
        // other card's town.
        QVERIFY(d.setCellValue(1, "ville", "Brest"));
        QCOMPARE(d.form()->text("villeField"), QString("Nice")); // another card: the form stays
    }

    void importsMarkChangedAndClearTheFormSource()
    {
        tav::Ready<AdressesStruct> d;
        fill(d, {"a"});
        d.selectRow(0);
        // An import that brings nothing is no change, so the document stays unmarked.
        d.appendImportedRecords({});
        QVERIFY(!d.isDocumentEdited());
        d.appendImportedRecords({card("b"), card("c")});
        QCOMPARE(names(d), (QStringList{"a", "b", "c"}));
        QVERIFY(d.isDocumentEdited());
        // The import cuts the link between the form and card "a", although that card was selected
        // before and is still in the list.
        QVERIFY(!d.formSource());
        QCOMPARE(d.countLabelText(), QString("3 cards"));
    }

    void ratingWords_data()
    {
        QTest::addColumn<int>("cotation");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("0") << 0 << "N/A" << "-" << StyledText::black();
        QTest::newRow("1") << 1 << "Very bad" << "*" << StyledText::brown();
        QTest::newRow("2") << 2 << "Bad" << "**" << StyledText::brown();
        QTest::newRow("3") << 3 << "Medium" << "***" << StyledText::brown();
        QTest::newRow("4") << 4 << "Good" << "****" << StyledText::brown();
        QTest::newRow("5") << 5 << "Very good" << "*****" << StyledText::brown();
        // Ratings outside 0..5 (from a file): no word in the list, still brown; the slider clamps.
        QTest::newRow("7") << 7 << "Very good" << "" << StyledText::brown();
        QTest::newRow("-1") << -1 << "N/A" << "" << StyledText::brown();
    }
    void ratingWords()
    {
        QFETCH(int, cotation);
        QFETCH(QString, word);
        QFETCH(QString, cell);
        QFETCH(QColor, colour);
        tav::Ready<AdressesStruct> d;
        d.setRecords({card("x", cotation)});
        // The slider is set to the raw rating. A 7 is held at 5 and gives "Very good", and a -1 is
        // held at 0 and gives "N/A", while the table cell still works from the unclamped number in
        // the record.
        d.form()->userSetValue("cotationSlider", cotation);
        // Setting the slider does not by itself bring the word up to date here; updateUI derives
        // it from the slider's value.
        d.updateUI();
        QCOMPARE(d.form()->text("cotationSliderInfoField"), word);
        QCOMPARE(d.cellText(0, "cotation"), cell);
        QCOMPARE(d.cellColor(0, "cotation"), colour);
        // An invalid colour means that the cell has none of its own; the rating column is the one
        // that sets a colour.
        QVERIFY(!d.cellColor(0, "nom").isValid());
        QCOMPARE(d.cellText(0, "nom"), QString("x"));
    }

    void flagAndTimeColumnsAndItemImages()
    {
        ListDocument::Names names;
        names.typeName = "Kind";
        names.recordClass = &Structures::staticClassInfo();
        // The stem is the variable part of the action names: with "Service" the items are
        // newService, insertService and deleteService, as the toolbar checks below show.
        names.actions = {.stem = "Service"};
        names.imageSuffix = "Comp";
        // Images named here take precedence over the one built from the suffix; insertService is
        // left out on purpose so that the suffix rule still applies to it.
        names.itemImages = {{"newService", "addSoda"}, {"deleteService", "deleteSoda"}};
        names.table = {.flagColumns = {"cotation"}, .timeColumns = {"miseAJour"}};
        tav::Ready<Bare> d(names);
        // The 59 seconds and the single-digit hour check the time format: the cell must read
        // "07:05", cut and not rounded to 07:06, with leading zeros.
        const QDateTime at(QDate(2024, 5, 3), QTime(7, 5, 59));
        std::vector<std::shared_ptr<tav::Record>> cards;
        // Only a stored 1 counts as set. The values 2 and -1, which are not zero either, must show
        // an empty cell like 0.
        for (const int flag : {1, 0, 2, -1}) {
            cards.push_back(card("x", flag));
            cards.back()->setValueForKey("miseAJour", at);
        }
        // The fifth card has no date at all, and its time cell has to be empty rather than
        // "00:00".
        cards.push_back(card("nil date"));
        d.setRecords(std::move(cards));
        QCOMPARE(ListDocument::flagCellText(true), QString::fromUtf8("✓"));
        QCOMPARE(ListDocument::flagCellText(false), QString());
        const QStringList flags{d.cellText(0, "cotation"), d.cellText(1, "cotation"), d.cellText(2, "cotation"), d.cellText(3, "cotation")};
        QCOMPARE(flags, (QStringList{QString::fromUtf8("✓"), "", "", ""}));
        QCOMPARE(d.cellText(0, "miseAJour"), QString("07:05"));
        QCOMPARE(d.cellText(4, "miseAJour"), QString());
        QCOMPARE(d.cellText(0, "nom"), QString("x")); // other columns as before
        // Sorting still compares the stored values.
        d.sortByColumn("cotation");
        // The first click descends, so the card with 2 comes first. Its cell text is empty, so a
        // sort by what the cells show would have put the check mark on top.
        QCOMPARE(d.recordAt(0)->valueForKey("cotation").toInt(), 2);

        QCOMPARE(d.toolbarItem("newService")->image, QString("addSoda"));
        QCOMPARE(d.toolbarItem("deleteService")->image, QString("deleteSoda"));
        QCOMPARE(d.toolbarItem("insertService")->image, QString("insererComp")); // the suffix rule
    }

    void ratingScales_data()
    {
        QTest::addColumn<int>("rating");
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("timeliness");
        QTest::addColumn<QString>("cellOrNumber");
        QTest::newRow("0") << 0 << "" << "" << "-";
        QTest::newRow("1") << 1 << "Very bad" << "Very inefficient" << "*";
        QTest::newRow("3") << 3 << "Medium" << "Medium" << "***";
        QTest::newRow("4") << 4 << "Good" << "Satisfying" << "****";
        QTest::newRow("5") << 5 << "Very good" << "Very satisfying" << "*****";
        QTest::newRow("7") << 7 << "Very good" << "Very satisfying" << "7";
        // Unlike the slider, the rating scale does not bring -1 back to 0: any value other than 0
        // to 4 takes the top word in these rows, so 7 and -1 read alike.
        QTest::newRow("-1") << -1 << "Very good" << "Very satisfying" << "-1";
    }
    void ratingScales()
    {
        QFETCH(int, rating);
        QFETCH(QString, money);
        QFETCH(QString, timeliness);
        QFETCH(QString, cellOrNumber);
        QCOMPARE(ratings::ratingKey(rating), money);
        QCOMPARE(ratings::ratingKey(rating, ratings::Scale::Timeliness), timeliness);
        // Ties "N/A" to 0 in both directions. ratingKey gives an empty text for 0, and ratingWord
        // turns that case into a word to show.
        QCOMPARE(ratings::ratingWord(rating, ratings::Scale::Timeliness) == "N/A", rating == 0);
        // With true, a rating outside 0 to 5 is written as its number. The address book's own
        // rating cell stays empty for the same value, as ratingWords expects for 7 and -1.
        QCOMPARE(ratings::cotationCellWord(rating, true), cellOrNumber);
    }

    void printCommands()
    {
        tav::Ready<AdressesStruct> d;
        fill(d, {"a", "b"});
        d.selectRow(1);
        auto& p = tav::PrintSettings::shared();
        // The print settings are shared and init() does not reset them. They are first set against
        // what the list needs, so the checks below prove that the print command sets them itself.
        p.orientation = tav::PrintSettings::Orientation::Portrait; // as a page layout may have left it
        p.horizontallyCentered = true;
        QSignalSpy spy(&d, &ListDocument::printRequested);
        d.printStructuresList();
        // Printing the list drops the selection made above.
        QVERIFY(d.selectedRows().isEmpty());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<ListDocument::PrintTarget>(), ListDocument::PrintTarget::List);
        QCOMPARE(p.orientation, tav::PrintSettings::Orientation::Landscape);
        QCOMPARE(p.topMargin, 24.8);
        QCOMPARE(p.bottomMargin, 25.0);
        QCOMPARE(p.leftMargin, 10.0);
        QCOMPARE(p.rightMargin, 10.0);
        // The scale is kept with the precision of a float. double(0.7f) is about 0.69999999, too
        // far from the double 0.7 for QCOMPARE's tolerance, so the expected value is converted the
        // same way.
        QCOMPARE(p.scale, double(0.7f));
        QVERIFY(!p.horizontallyCentered && !p.verticallyCentered);
        // Run straight after the list print, so the orientation has to change back from landscape
        // within the same shared settings.
        d.printSynthesis();
        QCOMPARE(p.orientation, tav::PrintSettings::Orientation::Portrait);
        QCOMPARE(spy.at(1).at(0).value<ListDocument::PrintTarget>(), ListDocument::PrintTarget::Synthesis);
    }

    void toolbarItems()
    {
        tav::Ready<AdressesStruct> d;
        QCOMPARE(d.listToolbarIdentifier(), QString("structTableViewWindowToolbar"));
        QCOMPARE(d.editToolbarIdentifier(), QString("structEditWindowToolbar"));
        const QString sep = tav::toolbarSeparatorItemIdentifier;
        const QString custom = tav::toolbarCustomizeItemIdentifier;
        const QString flex = tav::toolbarFlexibleSpaceItemIdentifier;
        const auto list = d.listToolbarDescription();
        QCOMPARE(list.allowed, (QStringList{"saveDocument", "imprimer", sep, "newStructure", "deleteStructure", "synthese", sep, custom, flex}));
        QCOMPARE(list.defaults, list.allowed);
        const auto edit = d.editToolbarDescription();
        QCOMPARE(edit.allowed, (QStringList{"addStructure", "insertStructure", "updateStructure", "blankFields", "synthese", sep, custom, flex}));
        // The default set starts with saveDocument, which is missing from the allowed set. The
        // item must nevertheless exist in the description, or the toolbar would name an item that
        // it cannot build.
        QCOMPARE(edit.defaults, QStringList{"saveDocument"} + edit.allowed);
        QVERIFY(edit.item("saveDocument")); // shown at first, though not offered

        const auto insert = d.toolbarItem("insertStructure");
        QVERIFY(insert);
        QCOMPARE(insert->label, QString("Insert"));
        QCOMPARE(insert->paletteLabel, QString("Insert"));
        QCOMPARE(insert->image, QString("insererSt"));
        QCOMPARE(insert->toolTip, QString("Insert the card before the selected one"));
        QCOMPARE(insert->slot, QByteArray("insertStructure"));
        // The item takes its state from the document at the time it is asked for; after a card is
        // filled in below, a newly fetched item is enabled.
        QVERIFY(!insert->isEnabled()); // empty book
        // An item's identifier and its slot may differ: "imprimer" calls printStructuresList,
        // while most of the checked commands bear the name of their slot.
        QCOMPARE(d.toolbarItem("imprimer")->slot, QByteArray("printStructuresList"));
        QCOMPARE(d.toolbarItem("newStructure")->image, QString("ajouterSt"));
        // An identifier from another kind of document yields no item, instead of an empty one.
        QVERIFY(!d.toolbarItem("newDive"));

        QSignalSpy edited(&d, &ListDocument::editWindowRequested);
        QVERIFY(d.triggerToolbarItem("newStructure"));
        QCOMPARE(edited.count(), 1);
        QSignalSpy synth(&d, &ListDocument::synthesisWindowRequested);
        // Triggering does not ask whether the item is enabled: "synthese" is not valid in an empty
        // book, yet its window is requested.
        QVERIFY(d.triggerToolbarItem("synthese"));
        QCOMPARE(synth.count(), 1);
        QVERIFY(d.synthesisCard().isEmpty()); // an empty book leaves the card as it was
        fill(d, {"a"});
        QVERIFY(d.toolbarItem("insertStructure")->isEnabled());
    }

    void actionNamesAreSlots_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("some");
        QTest::newRow("address book")
            << "Structures"
            << QStringList{"newStructure", "addStructure", "insertStructure", "updateStructure", "deleteStructure",
                           "prevStruct", "nextStruct", "selectLastStruct", "handleStructureClick", "editStructWindow",
                           "closeEditStructWindow", "goStructView_1", "goStructView_4", "inventaireWindow",
                           "printStructuresList", "printSynthesis", "resetDateToNow", "saveDocument", "blankFields"};
        QTest::newRow("logbook") << "Carnet de plongee"
                                 << QStringList{"newDive", "addDive", "insertDive", "updateDive", "deleteDive", "prevDive",
                                                "nextDive", "selectLastDive", "handlePlongeeClick", "editWindow",
                                                "goView_6", "printLogbook", "divesForSynthesisWindow",
                                                "showStatisticsWindow", "renumDives", "blankFields"};
    }
    void actionNamesAreSlots()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, some);
        // Held through the base class so that one test body serves both documents. metaObject() is
        // virtual and still gives the slots of the actual class.
        std::unique_ptr<ListDocument> d;
        if (type == "Structures")
            d = std::make_unique<tav::Ready<AdressesStruct>>();
        else
            d = std::make_unique<tav::Ready<Carnet>>();
        const QStringList names = d->actionNames();
        for (const QString& name : some)
            QVERIFY2(names.contains(name), qPrintable(name));
        // The address book has four pages, so the list of actions must stop at goStructView_4; the
        // logbook uses other names altogether.
        QVERIFY(!names.contains(QString("goStructView_5")));
        const QMetaObject* meta = d->metaObject();
        // Goes through the whole list, not just the sample in the table. An action name with no
        // method behind it could not be called by name.
        for (const QString& name : names) {
            bool found = false;
            for (int i = 0; i < meta->methodCount() && !found; ++i)
                found = meta->method(i).name() == name.toLatin1();
            QVERIFY2(found, qPrintable(name));
        }
    }

    void typeCheckOnOpen_data()
    {
        using Check = ListDocument::Names::TypeCheck;
        QTest::addColumn<Check>("check");
        QTest::addColumn<QString>("handed");
        QTest::addColumn<bool>("opens");
        // "Kind" has no text in table "Main": its localized name is the fallback "error !".
        QTest::newRow("none, any name") << Check::None << "Whatever" << true;
        QTest::newRow("literal, same") << Check::Literal << "Kind" << true;
        QTest::newRow("literal, other") << Check::Literal << "Other" << false;
        // With the localized check the literal type name is refused: what counts is the text
        // looked up for it, as the next row shows.
        QTest::newRow("localized, the literal") << Check::Localized << "Kind" << false;
        QTest::newRow("localized, its text") << Check::Localized << "error !" << true;
    }
    void typeCheckOnOpen()
    {
        QFETCH(ListDocument::Names::TypeCheck, check);
        QFETCH(QString, handed);
        QFETCH(bool, opens);
        tav::Ready<AdressesStruct> source;
        fill(source, {"a"});
        ListDocument::Names names;
        names.typeName = "Kind";
        names.typeCheck = check;
        names.recordClass = &Structures::staticClassInfo();
        tav::Ready<Bare> d(names);
        QString error;
        // The data comes from an address book and holds a Structures card, which fits the record
        // class given above. Only the type name handed over decides whether it opens.
        QCOMPARE(d.readFromData(source.dataOfType("Structures", nullptr), handed, &error), opens);
        // A refused document stays empty and reports an error text; an accepted one holds the card
        // and leaves the error empty.
        QCOMPARE(d.count(), opens ? 1 : 0);
        QCOMPARE(error.isEmpty(), opens);
    }

    void pageSwitch()
    {
        tav::Ready<AdressesStruct> d;
        QSignalSpy spy(&d, &ListDocument::pageRequested);
        d.goStructView_3();
        QCOMPARE(d.currentPage(), 3);
        // A page outside the four is ignored: the current page stays 3 and no second signal is
        // sent.
        d.goView(5); // no such page
        QCOMPARE(d.currentPage(), 3);
        QCOMPARE(spy.count(), 1);
    }

    void comboRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("alerts");
        QTest::addColumn<QStringList>("stored");
        // Only a word offered sorts and stores the list; any other text leaves it as it was.
        QTest::newRow("known word") << "Bravo" << 0 << 0 << QStringList{"Bravo", "Alpha"};
        QTest::newRow("new word, yes") << "Aaron" << 0 << 1 << QStringList{"Aaron", "Alpha", "Bravo"};
        // Declining keeps the word out, yet the list is still sorted and stored, because the
        // question was asked.
        QTest::newRow("new word, no") << "Aaron" << 1 << 1 << QStringList{"Alpha", "Bravo"};
        QTest::newRow("blank") << "  " << 0 << 0 << QStringList{"Bravo", "Alpha"};
        QTest::newRow("empty") << "" << 0 << 0 << QStringList{"Bravo", "Alpha"};
    }
    void comboRule()
    {
        QFETCH(QString, text);
        QFETCH(int, answer);
        QFETCH(int, alerts);
        QFETCH(QStringList, stored);
        tst::AlertRecorder responder(answer);
        QStringList list{"Bravo", "Alpha"};
        // The rule changes the list passed to it and returns true when it asked, whatever the
        // answer was. The same condition therefore predicts the return value, the alert and the
        // stored defaults.
        QCOMPARE(ListDocument::endEditingComboRule(text, list, "type epave"), alerts > 0);
        QCOMPARE(responder.count(), alerts);
        QCOMPARE(list, stored);
        // Relies on the fresh defaults from init(): a value left by an earlier row would make the
        // rows without an alert fail.
        QCOMPARE(tav::UserDefaults::standard().hasStoredValue("type epave"), alerts > 0);
        if (alerts > 0)
            QCOMPARE(tav::UserDefaults::standard().stringArrayForKey("type epave"), stored);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The test class is declared in a
// source file, so the moc output has to be included after it.
QTEST_GUILESS_MAIN(TestListDocument)
#include "tst_listdocument.moc"
