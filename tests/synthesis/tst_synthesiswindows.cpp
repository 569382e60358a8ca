// The synthesis windows as a user drives them: the card in its text view, the statistics
// fields, the totals editor, the chart's bars, and printing the list, the card, the report
// and the chart to PDF.
#include "SynthesisFixtures.h"
#include "logbook/Carnet.h"
#include "logbook/DiveForm.h"
#include "logbook/widgets/CarnetWindows.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/PrintSettings.h"
#include "platform/documents/Windows.h"
#include "platform/widgets/DesktopServices.h"
#include "platform/widgets/Printing.h"
#include "synthesis/CarnetSynthesis.h"
#include "synthesis/widgets/CarnetSynthesisWindows.h"
#include "synthesis/widgets/Graphes.h"
#include "support/AlertRecorder.h"
#include "support/TestText.h"
#include "support/widgets/PdfPrints.h"
#include "support/widgets/WindowLookup.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace {
using tst::S;

// Whether the first page of a PDF written by us is wider than tall.
bool pdfIsLandscape(const QString& path)
{
    // The bytes are read as Latin-1, so each one becomes a character and the compressed streams of
    // the PDF cannot upset the search. The first MediaBox wins, and its origin must be 0 0. False
    // covers a portrait or square page, but also a file that cannot be opened or holds no such
    // box.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)"));
    const auto m = box.match(QString::fromLatin1(f.readAll()));
    return m.hasMatch() && m.captured(1).toDouble() > m.captured(2).toDouble();
}

// Dives numbered from 1, so row r holds dive r + 1. Depths step by 7 and wrap to stay between 5
// and 64; the gas cycles through 0, 1 and 2. All other values come unchanged from the sample dive,
// which makes totals simple multiples.
std::vector<tav::RecordPtr> dives(int n)
{
    std::vector<tav::RecordPtr> out;
    for (int i = 0; i < n; ++i) {
        auto p = fixtures::sampleDive();
        p->setNoPlongee(i + 1);
        p->setProfondeur(float(5 + (i * 7) % 60));
        p->setGaz(i % 3);
        out.push_back(p);
    }
    return out;
}
} // namespace

// Each test gets a new document with its own windows, while the temporary folder and the installed
// presenter serve the whole run. Tests act through the document or the named controls, then read
// back what the windows, the card builder or the printed PDF contain.
class TestSynthesisWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<Carnet> m_doc;
    // Not owned here: init() looks it up again from each new document, so it is to be used only
    // while m_doc lives.
    CarnetSynthesisWindows* m_windows = nullptr;
    QTemporaryDir m_dir;

    template <class T> T* child(QWidget* w, const char* name) { return tst::control<T>(w, name); }
    // Presses a button found by its object name. QVERIFY2 returns from this helper alone: a
    // missing button is recorded as a failure under its name and never dereferenced, but the
    // calling test carries on.
    void click(QWidget* w, const char* button)
    {
        auto* b = child<QPushButton>(w, button);
        QVERIFY2(b, button);
        b->click();
    }

private slots:
    // Runs once, before the first init(), so the presenter, the alert answers and the synthesis
    // part are in place when the first document is made.
    void initTestCase()
    {
        tav::installWindowPresenter();
        tst::answerAlerts(0);
        installCarnetSynthesis();
    }
    // Runs before each test. The user defaults are replaced before the document is built, so
    // totals stored by one test, such as the 16 dives of switchAndEditor(), do not reach the next.
    void init()
    {
        tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
        m_doc = std::make_unique<tav::Ready<Carnet>>();
        QVERIFY(makeCarnetWindows(m_doc.get()));
        m_windows = CarnetSynthesisWindows::of(m_doc.get());
        QVERIFY(m_windows);
    }
    void cleanup() { m_doc.reset(); }

    void toolbarItems()
    {
        m_doc->setRecords(dives(2));
        QVERIFY(m_doc->triggerToolbarItem(S("statistics")));
        QVERIFY(tav::isWindowVisible(m_windows->statisticsWindow()));
        QCOMPARE(child<QLabel>(m_windows->statisticsWindow(), "statStateField")->text(), S("2 dives"));
        QVERIFY(m_doc->triggerToolbarItem(S("synthese")));
        QVERIFY(tav::isWindowVisible(m_windows->choicePanel()));
        // Must exist before the print is triggered: it sends the output to the given file and
        // counts the prints.
        tst::PdfPrints prints(m_dir.filePath(S("toolbar.pdf")));
        QVERIFY(m_doc->triggerToolbarItem(S("imprimer")));
        QCOMPARE(prints.prints, 1);
        QVERIFY(pdfIsLandscape(prints.path));
    }

    void cardInTextView()
    {
        m_doc->setRecords(dives(3));
        m_doc->selectRow(1);
        // Row 1 is dive 2. The text is expected straight after the selection, with no turn of the
        // event loop between them.
        QVERIFY(m_windows->syntheseField()->toPlainText().startsWith(S("Dive number: 2")));
        // The choice panel: every dive, confirmed.
        m_doc->divesForSynthesisWindow();
        QVERIFY(tav::isWindowVisible(m_windows->choicePanel()));
        child<QRadioButton>(m_windows->choicePanel(), "allDivesCell")->setChecked(true);
        // One click has to do three things: close the panel, open the card window and fill it for
        // the chosen dives, here three cards with one "Dive number: " each.
        click(m_windows->choicePanel(), "syntheseWindowButton");
        QVERIFY(!tav::isWindowVisible(m_windows->choicePanel()));
        QVERIFY(tav::isWindowVisible(m_windows->synthesisWindow()));
        QCOMPARE(m_windows->syntheseField()->toPlainText().count(S("Dive number: ")), 3);
        // The blue of values and the red underlined headings reach the view.
        QTextCursor c(m_windows->syntheseField()->document());
        // A cursor reports the format of the character before it. The + 1 places it after the G of
        // the heading; without it, the format read would be that of the text preceding the
        // heading.
        c.setPosition(m_windows->syntheseField()->toPlainText().indexOf(S("General")) + 1);
        QCOMPARE(c.charFormat().foreground().color(), QColor(Qt::red));
        QVERIFY(c.charFormat().fontUnderline());
        if (qEnvironmentVariableIsSet("TAVELO_SAVE_IMAGES")) {
            m_windows->synthesisWindow()->resize(560, 900);
            m_windows->synthesisWindow()->grab().save(qEnvironmentVariable("TAVELO_SAVE_IMAGES") + S("/card.png"));
        }
    }

    void shownCardFollowsTheDives()
    {
        CarnetSynthesis* side = m_windows->side();
        QTextEdit* view = m_windows->syntheseField();
        m_doc->setRecords(dives(3));
        m_doc->divesForSynthesisWindow();
        child<QRadioButton>(m_windows->choicePanel(), "allDivesCell")->setChecked(true);
        click(m_windows->choicePanel(), "syntheseWindowButton");
        QVERIFY(tav::isWindowVisible(m_windows->synthesisWindow()));
        QVERIFY(side->isCardShown());
        // Lets any rebuild still queued from opening the window finish, so that the count read
        // next is a steady baseline.
        QCoreApplication::processEvents();
        int builds = side->cardBuildCount();

        // Two dives edited in one turn of the event loop: the card follows once.
        QVERIFY(m_doc->setCellValue(0, S("site"), S("Riou")));
        QVERIFY(m_doc->setCellValue(2, S("site"), S("Maïre")));
        // The edits only mark the card; nothing is built until the event loop turns. Two edits
        // must then cost one build, not two.
        QCOMPARE(side->cardBuildCount(), builds);
        QCoreApplication::processEvents();
        QCOMPARE(side->cardBuildCount(), builds + 1);
        QVERIFY(view->toPlainText().contains(S("Riou")));
        QVERIFY(view->toPlainText().contains(S("Maïre")));
        // A dive stored from the form and a deleted one, likewise.
        m_doc->selectRow(1);
        // Read after the selection, so a build made by selecting is not put down to the update.
        // Anything the selection left queued has to merge with the update into a single build.
        builds = side->cardBuildCount();
        m_doc->diveForm()->setText(S("siteField"), S("Impériaux"));
        m_doc->updateDive();
        QCoreApplication::processEvents();
        QCOMPARE(side->cardBuildCount(), builds + 1);
        QVERIFY(view->toPlainText().contains(S("Impériaux")));
        // Row 0 is the dive renamed Riou, so deleting it must take that name out of the card and
        // leave two of the three dives.
        m_doc->selectRow(0);
        m_doc->deleteDive();
        QCoreApplication::processEvents();
        QCOMPARE(view->toPlainText().count(S("Dive number: ")), 2);
        QVERIFY(!view->toPlainText().contains(S("Riou")));

        // Hidden, it waits; shown again, it is rebuilt at once.
        tav::closeWindow(m_windows->synthesisWindow());
        QVERIFY(!side->isCardShown());
        builds = side->cardBuildCount();
        QVERIFY(m_doc->setCellValue(0, S("site"), S("Jarre")));
        QCoreApplication::processEvents();
        QCOMPARE(side->cardBuildCount(), builds);
        QVERIFY(side->isCardStale());
        tav::bringWindowToFront(m_windows->synthesisWindow());
        // No events are processed first: showing the window has to rebuild the stale card within
        // the call itself.
        QCOMPARE(side->cardBuildCount(), builds + 1);
        QVERIFY(view->toPlainText().contains(S("Jarre")));

        // The card of the selected dive follows an update of it too.
        side->setSelectedDivesTag(CarnetSynthesis::SelectedDive);
        m_doc->selectRow(0);
        m_doc->diveForm()->setText(S("siteField"), S("Tiboulen"));
        m_doc->updateDive();
        QCoreApplication::processEvents();
        QVERIFY(view->toPlainText().contains(S("Tiboulen")));
    }

    void switchAndEditor()
    {
        m_doc->setRecords(dives(4));
        m_doc->showStatisticsWindow();
        QWidget* stats = m_windows->statisticsWindow();
        m_doc->showEditStatisticsWindow();
        QWidget* editor = m_windows->editStatisticsWindow();
        QVERIFY(tav::isWindowVisible(editor));
        auto* total = child<QLineEdit>(editor, "statSumDivesField");
        QCOMPARE(total->text(), S("0"));
        total->setText(S("16"));
        // QLineEdit emits textEdited only for typing, not for setText(), so the signal is sent by
        // hand to make the editor notice the new value.
        emit total->textEdited(total->text());
        click(editor, "validateStatisticsValuesButton");
        QVERIFY(!tav::isWindowVisible(editor));
        // 16 earlier dives typed in the editor plus the 4 of the logbook.
        QCOMPARE(child<QLabel>(stats, "statStateField")->text(), S("20 dives"));
        // 180 minutes is 45 for each of the 4 logbook dives. Only the number of earlier dives was
        // typed, so they add to the count and not to the time.
        QCOMPARE(child<QLabel>(stats, "statTempsTotalField")->text(), S("3 h 00 min.\n(180 min.)"));
        // Leaving the earlier dives out takes effect on the open window at once, 20 back to 4, and
        // the report opened next must say so.
        child<QCheckBox>(stats, "previousDivesNoSwitch")->setChecked(true);
        QCOMPARE(child<QLabel>(stats, "statStateField")->text(), S("4 dives"));
        click(stats, "statsSynthesisWindowButton");
        QVERIFY(m_windows->statisticsField()->toPlainText().contains(S("previous dives left out")));
    }

    void chartBars()
    {
        // Four dives in bands 1, 2, 3 and 3; two on air, one nitrox, one trimix.
        auto d = dives(4);
        const float depths[] = {5, 12, 25, 28};
        // The records are held by their base type, so each is cast to Plongee to set its depth.
        for (int i = 0; i < 4; ++i)
            std::static_pointer_cast<Plongee>(d[size_t(i)])->setProfondeur(depths[i]);
        std::static_pointer_cast<Plongee>(d[3])->setGaz(0);
        m_doc->setRecords(d);
        m_doc->displayGraphesWindow();
        QVERIFY(tav::isWindowVisible(m_windows->graphesStatisticsWindow()));
        Graphes* view = m_windows->graphesView();
        const auto bars = synthesis::chartBars(view->values());
        // A top is 50 + 4 × the percentage: 50 is the axis, 25 % gives 150 and 50 % gives 250. The
        // gas bars start at index 7.
        QCOMPARE(bars[0].top, 150.f); // 25 %
        QCOMPARE(bars[1].top, 150.f);
        QCOMPARE(bars[2].top, 250.f); // 50 %
        QCOMPARE(bars[3].top, 50.f);  // flat on the axis
        QCOMPARE(bars[7].top, 250.f); // air 50 %
        QCOMPARE(bars[8].top, 150.f);
        QCOMPARE(bars[9].top, 150.f);
        QCOMPARE(bars[10].top, 50.f);
        QCOMPARE(bars[10].right, 855.f);
        // The drawing: blue depth bars up to their top, green nitrox, nothing above.
        const QImage image = view->renderImage();
        if (qEnvironmentVariableIsSet("TAVELO_SAVE_IMAGES")) // to look at it
            image.save(qEnvironmentVariable("TAVELO_SAVE_IMAGES") + S("/chart.png"));
        // Chart heights run up from the bottom while image rows run down from the top, so a point
        // at height y is read at row h - y.
        const int h = image.height();
        QCOMPARE(image.pixelColor(110, h - 100), QColor(Qt::blue));
        // Ten units either side of the third bar's top at 250: 240 is still inside the bar, 260 is
        // above it.
        QCOMPARE(image.pixelColor(240, h - 240), QColor(Qt::blue));
        QVERIFY(image.pixelColor(240, h - 260) != QColor(Qt::blue));
        QCOMPARE(image.pixelColor(695, h - 100), QColor(Qt::green));
        QVERIFY(image.pixelColor(695, h - 160) != QColor(Qt::green));
        // Exact comparison works because 0.6, 0.4 and 0.2 fall on whole 8-bit values: 153, 102 and
        // 51.
        QCOMPARE(image.pixelColor(760, h - 100), QColor::fromRgbF(0.6, 0.4, 0.2));
    }

    void printedChartInsideThePage_data()
    {
        QTest::addColumn<QPageSize::PageSizeId>("paper");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<double>("margin");
        // The last bar ends at 855 units, about 641 points at 75 %. A4 portrait leaves 595 - 20 =
        // 575 points between its margins, so the chart must shrink; A4 landscape and A3 portrait
        // leave 822, so it keeps its scale.
        QTest::addColumn<bool>("atItsScale"); // the chart fits at 75 %
        QTest::newRow("A4 portrait") << QPageSize::A4 << false << 10.0 << false;
        QTest::newRow("A4 landscape") << QPageSize::A4 << true << 10.0 << true;
        QTest::newRow("Letter portrait") << QPageSize::Letter << false << 10.0 << false;
        QTest::newRow("A5 portrait, wide margins") << QPageSize::A5 << false << 60.0 << false;
        QTest::newRow("A3 portrait") << QPageSize::A3 << false << 10.0 << true;
    }
    void printedChartInsideThePage()
    {
        QFETCH(QPageSize::PageSizeId, paper);
        QFETCH(bool, landscape);
        QFETCH(double, margin);
        QFETCH(bool, atItsScale);
        tav::PrintSettings s;
        s.paper = QPageSize(paper);
        s.orientation = landscape ? tav::PrintSettings::Orientation::Landscape : tav::PrintSettings::Orientation::Portrait;
        s.setMargins(margin, margin, 20, 20);
        s.scale = 0.75;
        s.horizontallyCentered = true;
        s.verticallyCentered = false;
        const double dpi = 1200;
        // The same margins as in the settings, but QMarginsF takes them as left, top, right,
        // bottom.
        const QPageLayout layout(s.paper, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                 QMarginsF(margin, 20, margin, 20), QPageLayout::Point);
        // Only the size is kept, since the transform is checked in coordinates that start at the
        // corner of the printable area.
        const QSizeF printable = layout.paintRectPixels(int(dpi)).size();
        const QTransform t = synthesis::chartPrintTransform(printable, dpi, s);
        QCOMPARE(t.m11(), t.m22()); // proportions kept
        // Tested both ways. At 75 % the factor is 1200 / 72 × 0.75 = 12.5 pixels per unit; where
        // the chart fits it must be exactly that, and where it does not it must differ.
        QCOMPARE(qFuzzyCompare(t.m11(), dpi / 72 * 0.75), atItsScale);
        // The ink of the chart, its texts included, at the fullest values, drawn with room
        // around it on a transparent ground.
        synthesis::ChartValues full;
        // Four gases at 100 % cannot occur in a logbook, but they give the tallest bars, so the
        // chart is measured at its greatest extent.
        full.depth.fill(100.f);
        full.air = full.nitrox = full.trimix = full.heliox = 100.f;
        synthesis::ChartStyle clear;
        clear.background = Qt::transparent;
        // Texts may reach beyond the chart's own rectangle. The spare border keeps them from being
        // clipped by the image and so missed; it is subtracted again when the ink is measured.
        const int room = 100;
        QImage image((synthesis::chartSize() + QSizeF(2 * room, 2 * room)).toSize(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.translate(room, room);
        synthesis::drawStatisticsChart(painter, synthesis::chartSize(), full, clear);
        painter.end();
        // Starts null and grows by one-pixel rectangles, ending as the smallest rectangle around
        // every pixel that is not fully transparent. Its coordinates are those of the chart and
        // may be negative.
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0)
                    ink |= QRect(x - room, y - room, 1, 1);
        // Makes sure a chart was really drawn before its position is judged.
        QVERIFY(ink.width() > 800);
        const QRectF drawn = t.mapRect(QRectF(ink));
        QVERIFY2(QRectF(QPointF(0, 0), printable).contains(drawn), qPrintable(QStringLiteral("%1 %2 in %3")
                     .arg(drawn.left()).arg(drawn.right()).arg(printable.width())));
        // The ink need not be symmetrical within the chart, so its centre may lie up to a
        // twentieth of the printable width from the middle.
        QVERIFY(qAbs(drawn.center().x() - printable.width() / 2) < printable.width() / 20);
    }

    void printsToPdf()
    {
        // Every print below goes to this one path, so the file has to be examined before the next
        // print replaces it.
        const QString pdf = m_dir.filePath(S("out.pdf"));
        tst::PdfPrints prints(pdf);
        m_doc->setRecords(dives(1));
        m_doc->printLogbook();
        QCOMPARE(prints.prints, 1);
        QCOMPARE(tav::pdfPageCount(pdf), 1);
        QVERIFY(pdfIsLandscape(pdf));
        // The setting comes from a float, and 0.67f widened to double is not the double 0.67; the
        // literal goes through the same conversion to compare equal.
        QCOMPARE(tav::PrintSettings::shared().scale, double(0.67f));
        QCOMPARE(tav::PrintSettings::shared().topMargin, 23.2);

        // A long list prints on as many pages as it needs, each page a share of the rows.
        m_doc->setRecords(dives(300));
        m_doc->selectRow(3);
        m_doc->printLogbook();
        // Printing the list drops the row selected just before.
        QVERIFY(m_doc->selectedRows().isEmpty());
        const int listPages = tav::pdfPageCount(pdf);
        QVERIFY(listPages >= 5);
        QVERIFY(pdfIsLandscape(pdf));
        m_doc->setRecords(dives(600));
        m_doc->printLogbook();
        // Twice the rows need not take twice the pages, as the last page of the shorter list may
        // be partly empty. If 300 rows take 5 pages they fill more than 4, so 600 fill more than 8
        // and need at least 9.
        QVERIFY(tav::pdfPageCount(pdf) >= 2 * listPages - 1);

        // The card of every dive, built before it prints, portrait, over many pages.
        m_windows->side()->setSelectedDivesTag(CarnetSynthesis::AllDives);
        // With the card window hidden, new records and a selection leave the card stale, which is
        // the state printSynthesis() has to deal with.
        m_doc->setRecords(dives(20));
        m_doc->selectRow(0); // the card waits
        QVERIFY(m_windows->side()->isCardStale());
        // Set to the opposite on purpose: a portrait result then shows that printing the card
        // chooses its own orientation.
        tav::PrintSettings::shared().orientation = tav::PrintSettings::Orientation::Landscape;
        m_doc->printSynthesis();
        QVERIFY(!m_windows->side()->isCardStale());
        QVERIFY(!pdfIsLandscape(pdf));
        const int cardPages = tav::pdfPageCount(pdf);
        QVERIFY(cardPages >= 10);

        // The report, rebuilt first even though its window never opened.
        m_doc->printStatistics();
        QVERIFY(m_windows->statisticsField()->toPlainText().contains(S("20 dives")));
        QCOMPARE(tav::pdfPageCount(pdf), 1);
        QVERIFY(!pdfIsLandscape(pdf));

        // The chart with its own settings.
        m_windows->side()->printGraphes();
        QCOMPARE(tav::pdfPageCount(pdf), 1);
        QVERIFY(!pdfIsLandscape(pdf));
        QCOMPARE(tav::PrintSettings::shared().scale, double(0.75f));
        QVERIFY(tav::PrintSettings::shared().horizontallyCentered);
        // Three lists of 1, 300 and 600 dives, then the card, the report and the chart: each
        // request printed exactly once.
        QCOMPARE(prints.prints, 6);
    }
};

QTEST_MAIN(TestSynthesisWindows)
#include "tst_synthesiswindows.moc"
