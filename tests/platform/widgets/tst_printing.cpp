// Printing to PDF with the shared print settings: pages of a table and of a styled text;
// level cells print as bars.
#include "platform/documents/PrintSettings.h"
#include "platform/documents/TableDataSource.h"
#include "platform/widgets/Printing.h"
#include "support/widgets/PrintedTables.h"

#include <QPrinter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <cmath>

using namespace tav;

namespace {

// Builds a table whose cells name their own place, for instance "cell 2.1" for row 2, column 1.
// The model takes ownership of the items, and the caller owns the model.
std::unique_ptr<QStandardItemModel> makeModel(int rows, int cols)
{
    auto m = std::make_unique<QStandardItemModel>(rows, cols);
    for (int c = 0; c < cols; ++c)
        m->setHeaderData(c, Qt::Horizontal, QStringLiteral("Column %1").arg(c));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            m->setItem(r, c, new QStandardItem(QStringLiteral("cell %1.%2").arg(r).arg(c)));
    return m;
}

// Margins go in as left, right, top, bottom, in points. Both centring flags are turned off, so the
// tests differ only in scale and orientation.
PrintSettings listSettings(double scale, PrintSettings::Orientation o)
{
    PrintSettings s;
    s.setMargins(10, 10, 24.8, 25);
    s.scale = scale;
    s.orientation = o;
    s.horizontallyCentered = s.verticallyCentered = false;
    return s;
}

} // namespace

// Qt Test runs the private slots as tests and pairs each _data slot with the test of the same
// name. The tests share one temporary directory, which goes away with the object, so each printout
// needs its own file name.
class TestPrinting : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Returns the page count that printTable reports, after comparing it with the count read back
    // from the PDF.
    int printModel(int rows, const PrintSettings& s, const QString& name, int cols = 3)
    {
        const auto model = makeModel(rows, cols);
        const QString path = m_dir.filePath(name);
        int pages = 0;
        {
            // The printer lives only inside this block, so it is gone before the file is opened
            // for counting.
            auto printer = makePdfPrinter(path, s);
            pages = printTable(*printer, *model, {}, s);
        }
        // QCOMPARE returns without a value on failure, which does not compile in a function
        // returning int, hence the lambda. A mismatch is still recorded as a failure, but the
        // caller carries on with the returned count.
        [&] { QCOMPARE(pdfPageCount(path), pages); }();
        return pages;
    }

private slots:
    void tablePages_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("expected"); // -1: more than one page
        QTest::newRow("empty table: one page with its header") << 0 << 1;
        QTest::newRow("a few rows") << 5 << 1;
        QTest::newRow("many rows") << 400 << -1;
    }
    void tablePages()
    {
        QFETCH(int, rows);
        QFETCH(int, expected);
        const int pages = printModel(rows, listSettings(1.0, PrintSettings::Orientation::Portrait),
                                     QStringLiteral("t%1.pdf").arg(rows));
        if (expected > 0)
            QCOMPARE(pages, expected);
        else
            QVERIFY(pages > 1);
    }

    // Each run changes one setting against the first, so a different page count can only come from
    // that setting.
    void pagesFollowScaleAndOrientation()
    {
        const int full = printModel(400, listSettings(1.0, PrintSettings::Orientation::Portrait), QStringLiteral("a.pdf"));
        const int small = printModel(400, listSettings(0.5, PrintSettings::Orientation::Portrait), QStringLiteral("b.pdf"));
        const int wide = printModel(400, listSettings(1.0, PrintSettings::Orientation::Landscape), QStringLiteral("c.pdf"));
        QVERIFY2(small < full, qPrintable(QStringLiteral("%1 %2").arg(small).arg(full)));
        QVERIFY(wide > full); // fewer rows fit on a landscape page
        // Rows split evenly: a page holds the same number of rows each time.
        const int twice = printModel(800, listSettings(1.0, PrintSettings::Orientation::Portrait), QStringLiteral("d.pdf"));
        // With k rows to a page the counts are 400/k and 800/k, both rounded up. For k = 45 that
        // gives 9 and 18, exactly double; for k = 48 it gives 9 and 17, one less, because two
        // part-filled pages merge into one.
        QVERIFY(twice >= 2 * full - 1 && twice <= 2 * full);
    }

    void wideTablesGoOnFurtherPages()
    {
        // 40 columns do not fit across one page: more pages, each with the header.
        const int narrow = printModel(5, listSettings(1.0, PrintSettings::Orientation::Portrait), QStringLiteral("n.pdf"), 3);
        const int wide = printModel(5, listSettings(1.0, PrintSettings::Orientation::Portrait), QStringLiteral("w.pdf"), 40);
        // Five rows fit on one page, so any further pages of the 40-column table come from its
        // width alone.
        QCOMPARE(narrow, 1);
        QVERIFY(wide > 1);
    }

    // A level cell prints its bar as the list draws it, not the number it holds; the other
    // cells print their text.
    void levelCellsPrintAsBars()
    {
        QStandardItemModel model(3, 3);
        for (int r = 0; r < 3; ++r) {
            model.setItem(r, 0, new QStandardItem(QStringLiteral("Regulator %1").arg(r)));
            // The item keeps a number as its text, so a printout that ignored the level would
            // leave dark pixels in this column.
            auto* level = new QStandardItem(QStringLiteral("50.557480"));
            // The three values are about 50.6, 70.6 and 90.6 on a range of 0 to 100, so the last
            // one lies past the warning limit and none reaches the critical one.
            level->setData(QVariant::fromValue(CellLevel{.minimum = 0,
                                                         .maximum = 100,
                                                         .warning = 75,
                                                         .critical = 100,
                                                         .value = 50.55748 + 20 * r}),
                           DataSourceTableModel::LevelRole);
            model.setItem(r, 1, level);
            model.setItem(r, 2, new QStandardItem(QStringLiteral("12.500000")));
        }
        const PrintSettings s = listSettings(1.0, PrintSettings::Orientation::Landscape);
        auto printer = makePdfPrinter(m_dir.filePath(QStringLiteral("levels.pdf")), s);
        // Fixed column widths put the column edges at 0, 150, 270 and 420, which the pixel checks
        // below rely on.
        const TablePrint print(model, {}, s, {150, 120, 150}, printer->pageLayout(), tst::kPrintedDpi);
        QCOMPARE(print.pageCount(), 1);
        const QImage page = tst::printedTablePage(print, printer->pageLayout());
        const tst::PrintedColumn text = tst::printedColumn(page, 0, 150);
        const tst::PrintedColumn level = tst::printedColumn(page, 150, 270);
        QVERIFY(text.darkPixels > 0);
        QCOMPARE(text.barPixels, 0);
        // No dark pixels here means the number was not drawn next to or over the bar.
        QCOMPARE(level.darkPixels, 0);
        QVERIFY(level.barPixels > 0);
        // About half, two thirds and nine tenths of each bar are filled.
        const int barHeight = int(std::round(level.barPixels / ((0.506 + 0.706 + 0.906) * (120 - 8))));
        // Filled area divided by total filled length gives the height. The fractions add up to
        // 2.118 and the full bar length is taken as 112, so the length is about 237; some 2847 bar
        // pixels would mean a height of 12.
        QVERIFY2(barHeight >= 8 && barHeight <= 20, qPrintable(QString::number(barHeight)));
        // Widths from the contents: the level column is as wide as a bar, not as its number.
        QCOMPARE(printTable(*printer, model, {}, s), 1);
    }

    void visibleColumnsOfAView()
    {
        const auto model = makeModel(3, 4);
        QTableView view;
        // The view does not own the model. It is declared after the model, so it is destroyed
        // first.
        view.setModel(model.get());
        view.setColumnHidden(1, true);
        const QString path = m_dir.filePath(QStringLiteral("view.pdf"));
        auto printer = makePdfPrinter(path, listSettings(0.7, PrintSettings::Orientation::Landscape));
        QCOMPARE(printTable(*printer, view, listSettings(0.7, PrintSettings::Orientation::Landscape)), 1);
        QCOMPARE(printer->pageLayout().orientation(), QPageLayout::Landscape);
        QCOMPARE(printer->pageLayout().margins(QPageLayout::Point).left(), 10.0);
    }

    void textPages_data()
    {
        QTest::addColumn<int>("paragraphs");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("several");
        QTest::newRow("short card") << 3 << 0.7 << false;
        QTest::newRow("long card") << 300 << 1.0 << true;
    }
    void textPages()
    {
        QFETCH(int, paragraphs);
        QFETCH(double, scale);
        QFETCH(bool, several);
        QTextDocument doc;
        QString html = QStringLiteral("<p style='color:green'>Inventory</p>");
        for (int i = 0; i < paragraphs; ++i)
            html += QStringLiteral("<p>Name : <span style='color:blue'>Club %1</span></p>").arg(i);
        doc.setHtml(html);
        PrintSettings s = listSettings(scale, PrintSettings::Orientation::Portrait);
        // The paragraph count in the name keeps the two data rows from writing to the same file.
        const QString path = m_dir.filePath(QStringLiteral("text%1.pdf").arg(paragraphs));
        int pages = 0;
        {
            auto printer = makePdfPrinter(path, s);
            pages = printTextDocument(*printer, doc, s);
        }
        QCOMPARE(pdfPageCount(path), pages);
        QCOMPARE(pages > 1, several);
        // Half the scale, about half the pages.
        if (several) {
            s.scale = 0.5;
            const QString half = m_dir.filePath(QStringLiteral("half.pdf"));
            auto printer = makePdfPrinter(half, s);
            // The printer is still alive here, so the returned count is used rather than one read
            // from the file.
            const int fewer = printTextDocument(*printer, doc, s);
            QVERIFY(fewer < pages);
        }
    }

    void settingsRoundTripThroughAPrinter()
    {
        PrintSettings s;
        // Left and right differ so that swapping them on the way through the printer would show.
        s.setMargins(10, 12, 24.8, 25);
        s.orientation = PrintSettings::Orientation::Landscape;
        s.paper = QPageSize(QPageSize::Letter);
        QPrinter printer;
        applyPrintSettings(printer, s);
        PrintSettings back;
        readPrintSettings(printer, back);
        QCOMPARE(back.orientation, s.orientation);
        QCOMPARE(back.paper.id(), QPageSize::Letter);
        QCOMPARE(back.leftMargin, 10.0);
        QCOMPARE(back.rightMargin, 12.0);
        // The fractional margin may be rounded on its way through the page layout, so it is
        // compared with a tolerance.
        QVERIFY(qAbs(back.topMargin - 24.8) < 0.01);
        // A scale that makes no sense prints at full size.
        s.scale = 0;
        QCOMPARE(s.effectiveScale(), 1.0);
        s.scale = qQNaN();
        // NaN compares false with every number, so a check for zero or less alone would not catch
        // it.
        QCOMPARE(s.effectiveScale(), 1.0);
    }

    void printPanelResponder()
    {
        int printed = 0;
        // The responder answers in place of the user. False stands for a cancelled panel, and the
        // print callback must then not run.
        setPrintPanelResponder([](QPrinter&) { return false; });
        QVERIFY(!runPrintPanel(nullptr, [&](QPrinter&) { ++printed; }));
        QCOMPARE(printed, 0);
        const QString path = m_dir.filePath(QStringLiteral("panel.pdf"));
        // Accepting with PDF output set lets the callback print to a file, with no real printer
        // needed.
        setPrintPanelResponder([&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(path);
            return true;
        });
        const auto model = makeModel(2, 2);
        QVERIFY(runPrintPanel(nullptr, [&](QPrinter& p) { printed = printTable(p, *model, {}); }));
        QCOMPARE(printed, 1);
        QCOMPARE(pdfPageCount(path), 1);
        // The responder holds a reference to the local path, so it must not outlive this test.
        setPrintPanelResponder({});
    }
};

// The tests use a widget, so they need the application object this macro creates. The moc include
// below is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
