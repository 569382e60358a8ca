/*
 * Prints tables and text documents page by page, and carries page settings to and from a QPrinter.
 * TablePrint measures and divides a table once, in its constructor; paintPage() then draws any
 * page from that layout, reading the cells from the model again. The model must therefore outlive
 * the TablePrint and keep its shape until the last page is drawn. Page size and margins come from
 * the printer's own layout, so applyPrintSettings() has to run before printing; the settings
 * passed to the print functions supply the scale and the centring.
 */
#include "platform/widgets/Printing.h"

#include "platform/widgets/TableView.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTableView>
#include <QTextDocument>
#include <QAbstractTextDocumentLayout>
#include <cmath>

namespace tav {
namespace {

// Drawing happens in screen pixels (96 per inch) scaled to the printer's resolution and by
// the settings' scale, so that a table's column widths and a text's layout print as shown.
constexpr double kLogicalDpi = 96.0;

// The one responder shared by setPrintPanelResponder() and runPrintPanel(). It is returned by
// reference so that it can be swapped in place, and starts out empty, which means the real dialog.
PrintPanelResponder& panelResponder()
{
    static PrintPanelResponder r;
    return r;
}

QPageLayout::Orientation toQt(PrintSettings::Orientation o)
{
    return o == PrintSettings::Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// A font sized in logical pixels, so that the painter's scale applies to it.
QFont logicalFont(QFont f)
{
    // A font already sized in pixels is kept. Otherwise 10 points become lround(10 * 96 / 72) = 13
    // pixels; the minimum of 1 is there because Qt does not accept a pixel size of 0.
    if (f.pixelSize() <= 0) {
        const double pt = f.pointSizeF() > 0 ? f.pointSizeF() : 10.0;
        f.setPixelSize(qMax(1, int(std::lround(pt * kLogicalDpi / 72.0))));
    }
    return f;
}

struct PageGeometry {
    double factor = 1;   // device pixels per logical pixel
    QSizeF logicalSize;  // the printable area in logical pixels
};

// At 600 dpi and an effective scale of 1 the factor is 6.25, so a printable width of 4800 device
// pixels is 768 logical pixels. At a scale of 0.5 the factor halves and the logical page doubles
// to 1536, which lets more columns and rows fit. The scale must be above zero, as the factor is a
// divisor.
PageGeometry pageGeometry(const QPageLayout& layout, int resolution, const PrintSettings& settings)
{
    PageGeometry g;
    const QRectF paint = layout.paintRectPixels(resolution);
    g.factor = resolution / kLogicalDpi * settings.effectiveScale();
    g.logicalSize = QSizeF(paint.width() / g.factor, paint.height() / g.factor);
    return g;
}

PageGeometry pageGeometry(QPrinter& printer, const PrintSettings& settings)
{
    return pageGeometry(printer.pageLayout(), printer.resolution(), settings);
}

// A level column's width when the contents give it: the bar's.
constexpr double kLevelWidth = 60;

} // namespace

void applyPrintSettings(QPrinter& printer, const PrintSettings& s)
{
    // Puts the painter's origin at the corner of the printable area, not of the paper, which
    // matches the paint rectangle that pageGeometry() measures.
    printer.setFullPage(false);
    const QMarginsF margins(qMax(0.0, s.leftMargin), qMax(0.0, s.topMargin), qMax(0.0, s.rightMargin),
                            qMax(0.0, s.bottomMargin));
    QPageLayout layout(s.paper.isValid() ? s.paper : QPageSize(QPageSize::A4), toQt(s.orientation),
                       QMarginsF(), QPageLayout::Point);
    // Margins that leave no room on the page fall back to none rather than failing.
    const QSizeF full = layout.fullRectPoints().size();
    // Both directions are tested together: on A4 portrait, about 595 points wide, left and right
    // margins of 300 each drop the top and bottom margins as well.
    if (margins.left() + margins.right() < full.width() && margins.top() + margins.bottom() < full.height()) {
        layout.setMinimumMargins(QMarginsF());
        layout.setMargins(margins);
    }
    printer.setPageLayout(layout);
}

// Overwrites paper, orientation and margins (in points, as applyPrintSettings() takes them); scale
// and centring are not touched.
void readPrintSettings(const QPrinter& printer, PrintSettings& s)
{
    const QPageLayout layout = printer.pageLayout();
    s.paper = layout.pageSize();
    s.orientation = layout.orientation() == QPageLayout::Landscape ? PrintSettings::Orientation::Landscape
                                                                   : PrintSettings::Orientation::Portrait;
    const QMarginsF m = layout.margins(QPageLayout::Point);
    // The order here is left, right, top, bottom, unlike QMarginsF, which takes left, top, right,
    // bottom.
    s.setMargins(m.left(), m.right(), m.top(), m.bottom());
}

std::unique_ptr<QPrinter> makePdfPrinter(const QString& path, const PrintSettings& settings)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    applyPrintSettings(*printer, settings);
    return printer;
}

// Two kinds of index meet here: `columns` holds the model's column numbers, while `groups` and
// `widths` go by position in `columns`. pagesDown() rounds up, so 95 rows at 40 a page give 3, and
// a table without rows still gets one page for its header.
struct TablePrint::Layout {
    QList<int> columns;
    QList<double> widths; // per entry of `columns`, logical pixels
    QList<QList<int>> groups; // the columns of each page across, as indexes into `columns`
    QFont baseFont, headerFont;
    double pad = 4, rowHeight = 0, headerHeight = 0;
    int rows = 0, rowsPerPage = 1;
    PageGeometry page;
    PrintSettings settings;
    // Pages go down each group of columns, then on to the next group.
    int pagesDown() const { return qMax(1, (rows + rowsPerPage - 1) / rowsPerPage); }
};

// An empty column list stands for every column of the model. The model is kept by pointer and not
// owned.
TablePrint::TablePrint(const QAbstractItemModel& model, const QList<int>& columnsIn, const PrintSettings& settings,
                       const QList<int>& widthsIn, const QPageLayout& pageLayout, int resolution)
    : m_model(&model), m_layout(std::make_shared<Layout>())
{
    Layout& l = *m_layout;
    l.settings = settings;
    l.columns = columnsIn;
    if (l.columns.isEmpty())
        for (int c = 0; c < model.columnCount(); ++c)
            l.columns.append(c);
    l.rows = model.rowCount();
    l.baseFont = logicalFont(QFont());
    l.headerFont = l.baseFont;
    l.headerFont.setBold(true);
    const QFontMetricsF fm(l.baseFont);
    const QFontMetricsF hfm(l.headerFont);
    // With a pad of 4, a font height of 15.5 gives rows of 22 and a header of 24 logical pixels.
    l.rowHeight = std::ceil(fm.height() + 2 * l.pad - 2);
    l.headerHeight = std::ceil(hfm.height() + 2 * l.pad);

    l.page = pageGeometry(pageLayout, resolution, settings);
    const double pageW = l.page.logicalSize.width();
    const double pageH = l.page.logicalSize.height();

    // Column widths: given, else from the contents (a level bar's at least), capped to the page.
    for (int i = 0; i < l.columns.size(); ++i) {
        // The width list may be shorter than the column list; a missing, zero or negative entry
        // means the column is measured. Measuring asks the model for every row, which costs time
        // on a long table.
        double w = i < widthsIn.size() ? widthsIn[i] : -1;
        if (w <= 0) {
            w = hfm.horizontalAdvance(model.headerData(l.columns[i], Qt::Horizontal).toString());
            for (int r = 0; r < l.rows; ++r) {
                const QModelIndex idx = model.index(r, l.columns[i]);
                w = qMax(w,
                         idx.data(DataSourceTableModel::LevelRole).isValid()
                             ? kLevelWidth
                             : fm.horizontalAdvance(idx.data().toString()));
            }
            w += 2 * l.pad;
        }
        // The cap ensures that a column fits on a page of its own; text that is cut short by it is
        // elided when painted.
        l.widths.append(qMin(w, pageW));
    }
    // Columns that do not fit across one page go on further pages, each with the header.
    double used = 0;
    for (int i = 0; i < l.columns.size(); ++i) {
        // On a page 700 wide, columns of 300, 300 and 200 make two groups: the third would reach
        // 800, so it starts the next one. The 0.01 absorbs rounding, so that columns filling the
        // page exactly stay together.
        if (l.groups.isEmpty() || used + l.widths[i] > pageW + 0.01) {
            l.groups.append(QList<int>());
            used = 0;
        }
        l.groups.last().append(i);
        used += l.widths[i];
    }
    // Even without columns there is one group, which keeps pageCount() at 1 or more and the lookup
    // in paintPage() valid.
    if (l.groups.isEmpty())
        l.groups.append(QList<int>());
    // A page 960 high with a header of 24 and rows of 22 holds int(936 / 22) = 42 rows. At least 1
    // is kept even on a page too low for a row, because pagesDown() divides by this.
    l.rowsPerPage = qMax(1, int((pageH - l.headerHeight) / l.rowHeight));
}

// The view must have a model, since it is dereferenced at once; printTable() checks that first.
TablePrint::TablePrint(const QTableView& view, const PrintSettings& settings, const QPageLayout& pageLayout,
                       int resolution)
    : TablePrint(*view.model(), visibleColumns(view).first, settings, visibleColumns(view).second, pageLayout,
                 resolution)
{
}

// Walks the header in visual order, so columns the user has moved print in the order shown. The
// two lists run in parallel, and the view's widths serve directly as logical pixels.
std::pair<QList<int>, QList<int>> TablePrint::visibleColumns(const QTableView& view)
{
    QList<int> columns, widths;
    const QHeaderView* header = view.horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical < 0 || view.isColumnHidden(logical))
            continue;
        columns.append(logical);
        widths.append(view.columnWidth(logical));
    }
    return {columns, widths};
}

int TablePrint::pageCount() const
{
    return int(m_layout->groups.size()) * m_layout->pagesDown();
}

void TablePrint::paintPage(QPainter& painter, int pageIndex) const
{
    const Layout& l = *m_layout;
    const QAbstractItemModel& model = *m_model;
    if (pageIndex < 0 || pageIndex >= pageCount())
        return;
    // With 95 rows, 40 to a page and two groups, pagesDown() is 3. Page 4 is then in group 4 / 3 =
    // 1, at 4 % 3 = 1 pages down, and shows rows 40 to 79.
    const QList<int>& group = l.groups[pageIndex / l.pagesDown()];
    const int first = (pageIndex % l.pagesDown()) * l.rowsPerPage;
    const int last = qMin(l.rows, first + l.rowsPerPage);
    const double pageW = l.page.logicalSize.width();
    const double pageH = l.page.logicalSize.height();
    const QFontMetricsF hfm(l.headerFont);
    double groupWidth = 0;
    for (int i : group)
        groupWidth += l.widths[i];
    const double tableH = l.headerHeight + (last - first) * l.rowHeight;
    double x0 = 0, y0 = 0;
    if (l.settings.horizontallyCentered && groupWidth < pageW)
        x0 = (pageW - groupWidth) / 2;
    // Only a table whose rows all fit on one page is centred vertically; otherwise a short last
    // page would start lower than the pages before it.
    if (l.settings.verticallyCentered && tableH < pageH && l.rows <= l.rowsPerPage)
        y0 = (pageH - tableH) / 2;
    const double pad = l.pad;
    painter.save();
    painter.scale(l.page.factor, l.page.factor);
    // Comes after the scaling, so the offsets are in logical pixels like all the coordinates
    // below.
    painter.translate(x0, y0);
    // Header
    double x = 0;
    painter.setFont(l.headerFont);
    for (int i : group) {
        const QRectF cell(x, 0, l.widths[i], l.headerHeight);
        painter.fillRect(cell, QColor(235, 235, 235));
        painter.setPen(QColor(160, 160, 160));
        painter.drawRect(cell);
        painter.setPen(Qt::black);
        const QString title = model.headerData(l.columns[i], Qt::Horizontal).toString();
        painter.drawText(cell.adjusted(pad, 0, -pad, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         hfm.elidedText(title, Qt::ElideRight, cell.width() - 2 * pad));
        x += l.widths[i];
    }
    // Rows
    for (int r = first; r < last; ++r) {
        const double y = l.headerHeight + (r - first) * l.rowHeight;
        x = 0;
        for (int i : group) {
            const QModelIndex idx = model.index(r, l.columns[i]);
            const QRectF cell(x, y, l.widths[i], l.rowHeight);
            // Advanced before the cell is drawn, so that the `continue` for a level cell cannot
            // leave the next column in the wrong place.
            x += l.widths[i];
            const QVariant bg = idx.data(Qt::BackgroundRole);
            // The background goes first, as it would cover the rule and the text.
            if (bg.canConvert<QColor>() && bg.value<QColor>().isValid())
                painter.fillRect(cell, bg.value<QColor>());
            painter.setPen(QColor(210, 210, 210));
            painter.drawLine(cell.bottomLeft(), cell.bottomRight());
            // A level cell prints its bar, as the list shows it, not its number.
            if (const QVariant level = idx.data(DataSourceTableModel::LevelRole); level.isValid()) {
                LevelCellDelegate::drawLevelBar(painter, cell, level.value<CellLevel>(), QColor(160, 160, 160),
                                                Qt::white);
                continue;
            }
            const QVariant fontV = idx.data(Qt::FontRole);
            // A cell's own font needs the same conversion to pixels as the base font, or the
            // printer's resolution would enlarge it on top of the painter's scale.
            const QFont f = fontV.canConvert<QFont>() ? logicalFont(fontV.value<QFont>()) : l.baseFont;
            painter.setFont(f);
            const QVariant fg = idx.data(Qt::ForegroundRole);
            painter.setPen(fg.canConvert<QColor>() && fg.value<QColor>().isValid() ? fg.value<QColor>()
                                                                                   : QColor(Qt::black));
            // Only the horizontal part of the model's alignment is used; text is centred
            // vertically in its row whatever the model says.
            const QVariant al = idx.data(Qt::TextAlignmentRole);
            const Qt::Alignment align
                = al.isValid() ? Qt::Alignment(al.toInt() & Qt::AlignHorizontal_Mask) : Qt::Alignment(Qt::AlignLeft);
            const QString text = idx.data(Qt::DisplayRole).toString();
            painter.drawText(cell.adjusted(pad, 0, -pad, 0), Qt::AlignVCenter | align,
                             QFontMetricsF(f).elidedText(text, Qt::ElideRight, cell.width() - 2 * pad));
        }
    }
    painter.restore();
}

namespace {
// Returns the number of pages painted, or 0 when the printer cannot be started.
int printPages(QPrinter& printer, const TablePrint& table)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    const int pages = table.pageCount();
    for (int p = 0; p < pages; ++p) {
        // A new page is begun between pages only: the printer already starts on the first, and one
        // after the last would come out blank.
        if (p > 0)
            printer.newPage();
        table.paintPage(painter, p);
    }
    painter.end();
    return pages;
}
} // namespace

int printTable(QPrinter& printer, const QAbstractItemModel& model, const QList<int>& columns,
               const PrintSettings& settings, const QList<int>& columnWidths)
{
    return printPages(printer,
                      TablePrint(model, columns, settings, columnWidths, printer.pageLayout(), printer.resolution()));
}

int printTable(QPrinter& printer, const QTableView& view, const PrintSettings& settings)
{
    if (!view.model())
        return 0;
    return printPages(printer, TablePrint(view, settings, printer.pageLayout(), printer.resolution()));
}

int printTextDocument(QPrinter& printer, const QTextDocument& source, const PrintSettings& settings)
{
    const PageGeometry g = pageGeometry(printer, settings);
    // The copy takes the page size and layout changes, so a document open in an editor keeps its
    // own.
    std::unique_ptr<QTextDocument> doc(source.clone());
    doc->documentLayout()->setPaintDevice(nullptr); // lay out in screen pixels
    doc->setPageSize(g.logicalSize);
    const int pageCount = qMax(1, doc->pageCount());
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    // The text is laid out on the page width; a one-page text may be centred vertically.
    const double x0 = 0;
    double y0 = 0;
    if (pageCount == 1 && settings.verticallyCentered) {
        const double h = doc->documentLayout()->documentSize().height();
        if (h < g.logicalSize.height())
            y0 = (g.logicalSize.height() - h) / 2;
    }
    for (int p = 0; p < pageCount; ++p) {
        if (p > 0)
            printer.newPage();
        // Each page starts again from the unscaled painter; without this the scale of one page
        // would multiply into the next.
        painter.save();
        painter.scale(g.factor, g.factor);
        // Moves page p of the one long layout up to the top of the paper: with a page height of
        // 900, page 2 is shifted by -1800. The clip covers the same stretch, which keeps lines of
        // the neighbouring pages out.
        painter.translate(x0, y0 - p * g.logicalSize.height());
        const QRectF clip(0, p * g.logicalSize.height(), g.logicalSize.width(), g.logicalSize.height());
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = clip;
        // Text without a colour of its own would otherwise take the palette's, which can be light
        // under a dark theme.
        ctx.palette.setColor(QPalette::Text, Qt::black);
        painter.setClipRect(clip);
        doc->documentLayout()->draw(&painter, ctx);
        painter.restore();
    }
    painter.end();
    return pageCount;
}

// After the swap the parameter holds the previous responder, so a caller can put it back later.
// Setting an empty one brings the dialog back.
PrintPanelResponder setPrintPanelResponder(PrintPanelResponder responder)
{
    std::swap(panelResponder(), responder);
    return responder;
}

// Calls `print` before returning, with the printer as the panel left it. The user may have changed
// paper or orientation there, so `print` should go by the printer's page layout. False means the
// panel was cancelled and nothing was printed.
bool runPrintPanel(QWidget* parent, const std::function<void(QPrinter&)>& print, const PrintSettings& settings)
{
    QPrinter printer(QPrinter::HighResolution);
    applyPrintSettings(printer, settings);
    if (panelResponder()) {
        if (!panelResponder()(printer))
            return false;
    } else {
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    print(printer);
    return true;
}

// The settings change only when the dialog is accepted.
bool runPageLayout(QWidget* parent, PrintSettings& settings)
{
    QPrinter printer(QPrinter::HighResolution);
    applyPrintSettings(printer, settings);
    QPageSetupDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    readPrintSettings(printer, settings);
    return true;
}

// Counts page objects by searching the file's bytes, so it relies on them standing uncompressed in
// the file. Returns -1 when the file cannot be opened.
int pdfPageCount(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // Latin-1 turns every byte into one character, so binary data between the objects does not
    // upset the search.
    const QString text = QString::fromLatin1(f.readAll());
    // The lookahead counts "/Type /Page" but not "/Type /Pages", the node that groups pages.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    int n = 0;
    for (auto it = page.globalMatch(text); it.hasNext(); it.next())
        ++n;
    return n;
}

} // namespace tav
