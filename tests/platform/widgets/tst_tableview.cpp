// The table helper's selection semantics, header and double-click signals, and its model.
#include "platform/widgets/TableView.h"

#include <QHeaderView>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

using namespace tav;

namespace {

// Drives a TableView over an in-memory list of names and checks what it shows, edits, selects,
// signals and accepts as a drop. init() refills the names and builds and shows a new view before
// each test function and each data row, so no selection or column change carries over. The view
// reads cells through the data source, so a test changes the source directly and then calls
// reloadData() or repaints. Clicks, keys and drag events go through the widgets' real event
// handling, at positions taken from the view's own geometry, and QSignalSpy counts the signals
// that result.
class Rows : public TableDataSource {
public:
    QStringList names;
    int numberOfRows() const override { return int(names.size()); }
    QVariant cellValue(int row, const QString& col) const override
    {
        // value() gives an empty string for a row outside the list instead of asserting. Columns
        // other than "nom" hold ten times the row number, so row 3 reads 30.
        return col == QLatin1String("nom") ? QVariant(names.value(row)) : QVariant(row * 10);
    }
    QColor cellTextColor(int row, const QString& col) const override
    {
        // An invalid QColor means the cell has no colour of its own; the model then returns an
        // invalid ForegroundRole, as modelAsksTheSource() checks.
        return (row == 1 && col == QLatin1String("nom")) ? QColor(Qt::red) : QColor();
    }
    std::optional<QFont> cellFont(int row, const QString&) const override
    {
        // The column is ignored: row 2 is bold across its whole width, and the other rows supply
        // no font.
        if (row != 2)
            return std::nullopt;
        QFont f;
        f.setBold(true);
        return f;
    }
    // Column "note" of row 3 is a level cell.
    std::optional<CellLevel> level;
    std::optional<CellLevel> cellLevel(int row, const QString& col) const override
    {
        return row == 3 && col == QLatin1String("note") ? level : std::nullopt;
    }
    bool setCellValue(int row, const QString& col, const QVariant& v) override
    {
        // Returning false is what makes the model's setData() fail for a column this source does
        // not store.
        if (col != QLatin1String("nom"))
            return false;
        // operator[] needs a row that exists, unlike the value() call used for reading.
        names[row] = v.toString();
        return true;
    }
};

} // namespace

class TestTableView : public QObject {
    Q_OBJECT

    Rows m_rows;
    // Declared after m_rows so that it is destroyed first: the view is given a plain pointer to
    // the source.
    std::unique_ptr<TableView> m_view;

private slots:
    void init()
    {
        m_rows.names = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
        m_view = std::make_unique<TableView>();
        // The last field makes "nom" editable; "note" leaves it out and gets no ItemIsEditable
        // flag.
        m_view->setColumns({{QStringLiteral("nom"), QStringLiteral("Name"), 120, true},
                            {QStringLiteral("note"), QStringLiteral("Note")}});
        m_view->setDataSource(&m_rows);
        m_view->resize(400, 300);
        m_view->show();
        // Clicks, visualRect() and grabs need a laid-out window. If this check fails, Qt Test does
        // not run the test function.
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    }

    void modelAsksTheSource()
    {
        DataSourceTableModel* m = m_view->tableModel();
        QCOMPARE(m->rowCount(), 4);
        QCOMPARE(m->columnCount(), 2);
        QCOMPARE(m->index(1, 0).data().toString(), QStringLiteral("b"));
        QCOMPARE(m->index(3, 1).data().toInt(), 30);
        QCOMPARE(m->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        QVERIFY(!m->index(0, 0).data(Qt::ForegroundRole).isValid());
        QVERIFY(m->index(2, 1).data(Qt::FontRole).value<QFont>().bold());
        QCOMPARE(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Name"));
        QVERIFY(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
        QVERIFY(!(m->flags(m->index(0, 1)) & Qt::ItemIsEditable));
        QVERIFY(m->setData(m->index(0, 0), QStringLiteral("z"), Qt::EditRole));
        QCOMPARE(m_rows.names[0], QStringLiteral("z"));
        // The model passes on the source's refusal: setCellValue() returns false for "note".
        QVERIFY(!m->setData(m->index(0, 1), 5, Qt::EditRole));
        QCOMPARE(m_view->columnIdentifier(1), QStringLiteral("note"));
        // Column changes keep the selected rows.
        m_view->selectRowIndex(2);
        m_view->addColumn({QStringLiteral("extra"), QStringLiteral("Extra")});
        QCOMPARE(m_view->selectedRowIndexes(), QList<int>{2});
        // Index 2 is the column just added, so the row selection has to spread to cells that did
        // not exist when row 2 was selected.
        QVERIFY(m_view->selectionModel()->isSelected(m->index(2, 2)));
        QVERIFY(m_view->removeColumn(QStringLiteral("extra")));
        QCOMPARE(m_view->selectedRow(), 2);
        QVERIFY(m_view->moveColumn(QStringLiteral("note"), 0));
        QCOMPARE(m_view->columnIdentifiers(), (QStringList{QStringLiteral("note"), QStringLiteral("nom")}));
    }

    void reloadKeepsTheSelection()
    {
        QSignalSpy spy(m_view.get(), &TableView::selectionDidChange);
        m_view->selectRowIndexes({1, 3});
        QCOMPARE(spy.count(), 1);
        m_rows.names << QStringLiteral("e");
        m_view->reloadData();
        QCOMPARE(m_view->selectedRowIndexes(), (QList<int>{1, 3}));
        QCOMPARE(spy.count(), 1); // nothing changed: nothing notified
        QCOMPARE(m_view->tableModel()->rowCount(), 5);
        // Rows that are gone leave the selection, which notifies.
        m_rows.names = {QStringLiteral("a"), QStringLiteral("b")};
        // Of the selected rows 1 and 3, only row 1 exists among the two that remain. The selection
        // shrinks to {1}, which is the second notification.
        m_view->reloadData();
        QCOMPARE(m_view->selectedRowIndexes(), QList<int>{1});
        QCOMPARE(m_view->selectedRow(), 1);
        QCOMPARE(spy.count(), 2);
    }

    void programmaticSelectNotifiesOnlyChanges()
    {
        QSignalSpy spy(m_view.get(), &TableView::selectionDidChange);
        m_view->selectRowIndex(2);
        QCOMPARE(spy.count(), 1);
        m_view->selectRowIndex(2);
        QCOMPARE(spy.count(), 1);
        // With four rows, 7 is outside. The call still replaces the selection, so {2} becomes
        // empty and that counts as a change.
        m_view->selectRowIndex(7); // out of range: nothing selected
        QCOMPARE(spy.count(), 2);
        QCOMPARE(m_view->selectedRow(), -1);
        // The selection is already empty, so neither this call nor the -1 below changes it or
        // notifies.
        m_view->deselectAll();
        QCOMPARE(spy.count(), 2);
        m_view->selectRowIndex(-1);
        QCOMPARE(spy.count(), 2);
    }

    void lastSelectedRow_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<bool>("extend");
        QTest::addColumn<int>("last");
        QTest::newRow("one") << QList<int>{2} << false << 2;
        // The last row is the one given last, not the highest: {3, 0} yields 0.
        QTest::newRow("several, last given last") << QList<int>{3, 0} << false << 0;
        // Row 3 is selected beforehand, so extending by row 1 gives {1, 3} with 1 as the last.
        QTest::newRow("extended") << QList<int>{1} << true << 1;
    }
    void lastSelectedRow()
    {
        QFETCH(QList<int>, rows);
        QFETCH(bool, extend);
        QFETCH(int, last);
        // Starting from row 3 makes replacing and extending give different results in the "one"
        // and "extended" rows.
        m_view->selectRowIndex(3);
        m_view->selectRowIndexes(rows, extend);
        QCOMPARE(m_view->selectedRow(), last);
        if (extend)
            QVERIFY(m_view->isRowSelected(3));
        // Deselecting the last selected row leaves another selected one as the last.
        if (m_view->numberOfSelectedRows() > 1) {
            // Both cases that get here keep row 3: {3, 0} without 0, and {1, 3} without 1. The
            // "one" case has a single selected row and skips this.
            m_view->deselectRow(last);
            QVERIFY(m_view->selectedRow() >= 0 && m_view->isRowSelected(m_view->selectedRow()));
        }
    }

    void userClicksSelectAndSignal()
    {
        QSignalSpy sel(m_view.get(), &TableView::selectionDidChange);
        QSignalSpy click(m_view.get(), &TableView::rowClicked);
        QSignalSpy dbl(m_view.get(), &TableView::rowDoubleClicked);
        // Column 1 is not editable, so the double click further down cannot start an edit.
        const QPoint cell = m_view->visualRect(m_view->tableModel()->index(2, 1)).center();
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(m_view->selectedRowIndexes(), QList<int>{2});
        QCOMPARE(m_view->selectedRow(), 2);
        QCOMPARE(sel.count(), 1);
        QCOMPARE(click.count(), 1);
        QCOMPARE(click.first().first().toInt(), 2);
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, cell); // same row again
        QCOMPARE(sel.count(), 1);
        QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(dbl.count(), 1);
        QCOMPARE(dbl.first().first().toInt(), 2);
        // Ctrl-click adds a row; it becomes the last selected one.
        const QPoint other = m_view->visualRect(m_view->tableModel()->index(0, 1)).center();
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::ControlModifier, other);
        // The indexes come back in ascending order whatever the click order; only selectedRow()
        // tells which row was picked last.
        QCOMPARE(m_view->selectedRowIndexes(), (QList<int>{0, 2}));
        QCOMPARE(m_view->selectedRow(), 0);
    }

    // A Shift selection grows from the row the user clicked, across reloads of the same rows;
    // once the program selects another row (a sort moved the record), it grows from that one.
    void shiftSelectionAnchor()
    {
        QSignalSpy changes(m_view.get(), &TableView::selectionDidChange);
        // Each change of the selection reloads the table, as a document does.
        connect(m_view.get(), &TableView::selectionDidChange, m_view.get(), &TableView::reloadData);
        const auto click = [this](int row) {
            QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {},
                              m_view->visualRect(m_view->tableModel()->index(row, 0)).center());
        };
        // Keys go to the view itself, whereas mouse events go to its viewport.
        const auto shift = [this](Qt::Key key) { QTest::keyClick(m_view.get(), key, Qt::ShiftModifier); };
        click(1);
        shift(Qt::Key_Down);
        shift(Qt::Key_Down);
        QCOMPARE(m_view->selectedRowIndexes(), QList<int>({1, 2, 3}));
        QCOMPARE(m_view->selectedRow(), 3);
        // The anchor is still row 1 although every step so far triggered a reload. The current row
        // moves from 3 to 2, leaving 1 to 2 selected.
        shift(Qt::Key_Up);
        QCOMPARE(m_view->selectedRowIndexes(), QList<int>({1, 2}));

        // The current row was 2. Selecting row 3 moves both the current row and the anchor there,
        // so Shift+Up covers 2 to 3 rather than reaching back to row 1.
        m_view->selectRowIndex(3);
        shift(Qt::Key_Up);
        QCOMPARE(m_view->selectedRowIndexes(), QList<int>({2, 3}));
        // The current row stays, the selection is the program's: it grows from that row.
        shift(Qt::Key_Down);
        // The current row goes from 2 back to the anchor at 3, so the range shrinks to that single
        // row.
        QCOMPARE(m_view->selectedRowIndexes(), QList<int>({3}));
        // The anchor becomes the last row given, 1. Shift+Down then selects 1 to 2 and drops row
        // 0.
        m_view->selectRowIndexes({0, 1});
        shift(Qt::Key_Down);
        QCOMPARE(m_view->selectedRowIndexes(), QList<int>({1, 2}));
        // Proves that the connected reload really ran during the steps above.
        QVERIFY(changes.count() > 0);
    }

    void levelStates_data()
    {
        QTest::addColumn<double>("warning");
        QTest::addColumn<double>("critical");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("state");
        QTest::addColumn<double>("fraction");
        using S = CellLevel::State;
        // High is bad (0..100, warning 75, critical 100).
        QTest::newRow("low") << 75.0 << 100.0 << 50.0 << int(S::Normal) << 0.5;
        // Thresholds are inclusive: a value equal to the warning is already a warning, and 75 of
        // 0..100 gives 0.75.
        QTest::newRow("at warning") << 75.0 << 100.0 << 75.0 << int(S::Warning) << 0.75;
        QTest::newRow("at critical") << 75.0 << 100.0 << 100.0 << int(S::Critical) << 1.0;
        // The fraction is clamped to 1, so 130 cannot draw a bar wider than its cell.
        QTest::newRow("beyond") << 75.0 << 100.0 << 130.0 << int(S::Critical) << 1.0;
        // Low is bad (warning 15, critical 10).
        QTest::newRow("full") << 15.0 << 10.0 << 20.0 << int(S::Normal) << 0.2;
        // A critical level below the warning reverses the direction: values at or under 15 warn,
        // and those at or under 10 are critical.
        QTest::newRow("low warning") << 15.0 << 10.0 << 15.0 << int(S::Warning) << 0.15;
        QTest::newRow("low critical") << 15.0 << 10.0 << 5.0 << int(S::Critical) << 0.05;
        // The lower end is clamped too: -3 gives 0, not -0.03.
        QTest::newRow("below the minimum") << 15.0 << 10.0 << -3.0 << int(S::Critical) << 0.0;
        // Two zero thresholds mean none are set. Taken literally, 99 would be past both and
        // critical.
        QTest::newRow("no thresholds") << 0.0 << 0.0 << 99.0 << int(S::Normal) << 0.99;
        // NaN fails every ordered comparison, so it needs a defined outcome: normal state and an
        // empty bar.
        QTest::newRow("not a number") << 75.0 << 100.0 << qQNaN() << int(S::Normal) << 0.0;
    }
    void levelStates()
    {
        QFETCH(double, warning);
        QFETCH(double, critical);
        QFETCH(double, value);
        QFETCH(int, state);
        QFETCH(double, fraction);
        const CellLevel l{.minimum = 0, .maximum = 100, .warning = warning, .critical = critical, .value = value};
        // The state is compared as an int because the data column holds it as one.
        QCOMPARE(int(l.state()), state);
        QCOMPARE(l.fraction(), fraction);
    }

    void levelCellsAreDrawnAsBars()
    {
        // The value sits on the critical threshold and fills the range, so the middle of the cell
        // must show the critical colour.
        m_rows.level = CellLevel{.minimum = 0, .maximum = 100, .warning = 75, .critical = 100, .value = 100};
        m_view->reloadData();
        const QModelIndex cell = m_view->model()->index(3, 1);
        QCOMPARE(cell.data(DataSourceTableModel::LevelRole).value<CellLevel>(), *m_rows.level);
        QCOMPARE(cell.data(Qt::DisplayRole), QVariant(30)); // the text stays the value
        QVERIFY(!m_view->model()->index(2, 1).data(DataSourceTableModel::LevelRole).isValid());
        const QRect r = m_view->visualRect(cell);
        // visualRect() gives viewport coordinates, so the viewport is grabbed, not the whole view
        // with its headers.
        const QImage shot = m_view->viewport()->grab().toImage();
        const auto fill = [](CellLevel::State state) { return LevelCellDelegate::fillColor(state).rgb(); };
        QCOMPARE(shot.pixel(r.left() + r.width() / 2, r.center().y()), fill(CellLevel::State::Critical));
        m_rows.level->value = 10; // a tenth: the middle of the cell is empty
        // No reload here: the new level has to be picked up from the source when the cell is
        // painted.
        m_view->viewport()->update();
        const QImage low = m_view->viewport()->grab().toImage();
        // The sample must fall inside the filled tenth, so this relies on a cell wider than about
        // 50 pixels.
        QCOMPARE(low.pixel(r.left() + 5, r.center().y()), fill(CellLevel::State::Normal));
        QVERIFY(low.pixel(r.left() + r.width() / 2, r.center().y()) != fill(CellLevel::State::Normal));
    }

    void headerClickSignalsTheColumn()
    {
        QSignalSpy spy(m_view.get(), &TableView::headerClicked);
        m_view->selectRowIndex(1);
        QHeaderView* h = m_view->horizontalHeader();
        // sectionViewportPosition() allows for scrolling; the 5 pixels put the click inside
        // section 1.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, h->height() / 2));
        QCOMPARE(spy.count(), 1);
        // The signal carries the column's identifier, not its title "Note" or its index.
        QCOMPARE(spy.first().first().toString(), QStringLiteral("note"));
        QCOMPARE(m_view->selectedRowIndexes(), QList<int>{1}); // the header click selects no column
        m_view->setSortIndicator(QStringLiteral("note"), false);
        QCOMPARE(h->sortIndicatorSection(), 1);
        QCOMPARE(h->sortIndicatorOrder(), Qt::DescendingOrder);
    }
    void rowMovesAreOffByDefault()
    {
        QVERIFY(m_view->rowMoveType().isEmpty());
        QVERIFY(!m_view->viewport()->acceptDrops());
        QVERIFY(!(m_view->tableModel()->flags(m_view->tableModel()->index(0, 0)) & Qt::ItemIsDragEnabled));
        // Without a move type, what rowMoveData() returns yields no rows, even for this same
        // table.
        QVERIFY(m_view->rowsOfMoveData(m_view->rowMoveData({1})).isEmpty());
    }

    void rowMoveData_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QByteArray>("payload"); // "@" stands for the table's own token
        QTest::addColumn<QList<int>>("rows");
        // Rows come back in ascending order, whatever their order in the payload.
        QTest::newRow("own rows") << QByteArray("rows") << QByteArray("@ 3 1") << QList<int>{1, 3};
        QTest::newRow("repeats") << QByteArray("rows") << QByteArray("@ 2 2") << QList<int>{2};
        QTest::newRow("another table's") << QByteArray("rows") << QByteArray("1234 1") << QList<int>{};
        QTest::newRow("no rows") << QByteArray("rows") << QByteArray("@") << QList<int>{};
        // With four rows, 4 is one past the end. One bad entry rejects the whole list, so the
        // valid row 1 is lost as well.
        QTest::newRow("row outside") << QByteArray("rows") << QByteArray("@ 1 4") << QList<int>{};
        QTest::newRow("not a row") << QByteArray("rows") << QByteArray("@ 1 x") << QList<int>{};
        QTest::newRow("negative") << QByteArray("rows") << QByteArray("@ -1") << QList<int>{};
        // The payload would be valid; only its format differs from the table's move type.
        QTest::newRow("other type") << QByteArray("text/plain") << QByteArray("@ 1") << QList<int>{};
    }
    void rowMoveData()
    {
        QFETCH(QByteArray, format);
        QFETCH(QByteArray, payload);
        QFETCH(QList<int>, rows);
        m_view->setRowMoveType(QStringLiteral("rows"));
        QVERIFY(m_view->tableModel()->flags(m_view->tableModel()->index(0, 1)) & Qt::ItemIsDragEnabled);
        // The token is the one the table's own drags carry.
        const std::unique_ptr<QMimeData> own(m_view->rowMoveData({0}));
        // The payload is the token followed by row numbers, separated by spaces, so the first
        // piece is the token.
        const QByteArray token = own->data(QStringLiteral("rows")).split(' ').first();
        QMimeData data;
        data.setData(QString::fromLatin1(format), QByteArray(payload).replace('@', token));
        QCOMPARE(m_view->rowsOfMoveData(&data), rows);
    }

    void droppingRowsAsksToMoveThem_data()
    {
        QTest::addColumn<int>("y"); // in rows from the top
        QTest::addColumn<int>("dropRow");
        QTest::newRow("upper half of row 0") << 0 << 0;
        QTest::newRow("lower half of row 1") << 1 << 2;
        // A drop under the rows gives the row count, 4, which means after the last row.
        QTest::newRow("below the last row") << 9 << 4;
    }
    void droppingRowsAsksToMoveThem()
    {
        QFETCH(int, y);
        QFETCH(int, dropRow);
        m_view->setRowMoveType(QStringLiteral("rows"));
        QSignalSpy spy(m_view.get(), &TableView::rowsMoveRequested);
        const int h = m_view->rowHeight(0);
        // For y = 1 the point is h + h - 2, two pixels above the bottom of row 1, hence a drop
        // before row 2. Otherwise it is two pixels below a row's top.
        const QPoint at(10, y * h + (y == 1 ? h - 2 : 2));
        // The drag and drop events only point to this data, so it has to outlive both. The rows
        // are given as 3, 1 and signalled as 1, 3.
        const std::unique_ptr<QMimeData> data(m_view->rowMoveData({3, 1}));
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(m_view->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(m_view->viewport(), &drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy[0][0].value<QList<int>>(), (QList<int>{1, 3}));
        QCOMPARE(spy[0][1].toInt(), dropRow);
    }

    void dropsOfOtherDataAreRefused()
    {
        m_view->setRowMoveType(QStringLiteral("rows"));
        QSignalSpy spy(m_view.get(), &TableView::rowsMoveRequested);
        QMimeData text;
        text.setText(QStringLiteral("1"));
        QMimeData forged;
        // The format is right, but the leading "0" is not this table's token.
        forged.setData(QStringLiteral("rows"), "0 1");
        for (QMimeData* data : {&text, &forged}) {
            QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(m_view->viewport(), &enter);
            QVERIFY(!enter.isAccepted());
            // The drop is sent although the enter was refused, so the drop handler has to reject
            // the data on its own.
            QDropEvent drop(QPoint(5, 5), Qt::MoveAction, data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(m_view->viewport(), &drop);
        }
        QCOMPARE(spy.count(), 0);
    }
};

// Supplies a main() that creates the application object widgets need. The moc include below is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestTableView)
#include "tst_tableview.moc"
