/*
 * Prints tables and styled texts to a QPrinter, and carries paper, orientation and margins between
 * a printer and PrintSettings. The print functions get a factor and a page size from
 * pageGeometry(), lay everything out in pixels of 96 per inch and let the painter scale that to
 * the device. They begin and end the painter themselves, so the printer needs its page layout
 * beforehand, which makePdfPrinter() and runPrintPanel() give it through applyPrintSettings(). The
 * scale is not part of the printer's layout; it acts through the factor alone.
 */
#include "platform/widgets/Printing.h"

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

// The replacement for the print dialog, shared by the whole process. Empty at the start, which
// makes runPrintPanel() show the real dialog.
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
    // A font sized in points is converted, as 10 pt * 96 / 72 = 13.33 gives 13 pixels; one already
    // in pixels is kept. Left in points, it would be sized by the printer's resolution and then
    // scaled a second time.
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

// At 1200 dots per inch and scale 1 the factor is 12.5, and a printable width of 9600 dots is 768
// logical pixels. At scale 0.5 the factor is 6.25 and the width 1536, so a smaller scale puts more
// on a page.
PageGeometry pageGeometry(QPrinter& printer, const PrintSettings& settings)
{
    PageGeometry g;
    const QRectF paint = printer.pageLayout().paintRectPixels(printer.resolution());
    g.factor = printer.resolution() / kLogicalDpi * settings.effectiveScale();
    g.logicalSize = QSizeF(paint.width() / g.factor, paint.height() / g.factor);
    return g;
}

} // namespace

void applyPrintSettings(QPrinter& printer, const PrintSettings& s)
{
    printer.setFullPage(false);
    const QMarginsF margins(qMax(0.0, s.leftMargin), qMax(0.0, s.topMargin), qMax(0.0, s.rightMargin),
                            qMax(0.0, s.bottomMargin));
    QPageLayout layout(s.paper.isValid() ? s.paper : QPageSize(QPageSize::A4), toQt(s.orientation),
                       QMarginsF(), QPageLayout::Point);
    // Margins that leave no room on the page fall back to none rather than failing.
    const QSizeF full = layout.fullRectPoints().size();
    // Both directions must fit or all four margins stay zero. On A4 portrait, 595 points wide,
    // left and right margins of 300 each add up to 600 and are dropped, along with top and bottom.
    if (margins.left() + margins.right() < full.width() && margins.top() + margins.bottom() < full.height()) {
        layout.setMinimumMargins(QMarginsF());
        layout.setMargins(margins);
    }
    printer.setPageLayout(layout);
}

void readPrintSettings(const QPrinter& printer, PrintSettings& s)
{
    const QPageLayout layout = printer.pageLayout();
    s.paper = layout.pageSize();
    s.orientation = layout.orientation() == QPageLayout::Landscape ? PrintSettings::Orientation::Landscape
                                                                   : PrintSettings::Orientation::Portrait;
    const QMarginsF m = layout.margins(QPageLayout::Point);
    // The order here is left, right, top, bottom, unlike the left, top, right, bottom of
    // QMarginsF. Scale and centring are left as they were, since the printer does not hold them.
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

// Works in three passes: settles the column widths, splits the columns into groups that fit the
// page width, then draws the rows page by page for one group after another. The printed order is
// therefore all rows of the first group, then all rows of the next.
int printTable(QPrinter& printer, const QAbstractItemModel& model, const QList<int>& columnsIn,
               const PrintSettings& settings, const QList<int>& widthsIn)
{
    QList<int> columns = columnsIn;
    if (columns.isEmpty())
        for (int c = 0; c < model.columnCount(); ++c)
            columns.append(c);
    const int rows = model.rowCount();
    const QFont baseFont = logicalFont(QFont());
    QFont headerFont = baseFont;
    headerFont.setBold(true);
    // Measured on fonts sized in logical pixels, so widths and heights are in the same units as
    // the page size. With a font height of 15, a row is 21 high and the header 23.
    const QFontMetricsF fm(baseFont);
    const QFontMetricsF hfm(headerFont);
    const double pad = 4;
    const double rowHeight = std::ceil(fm.height() + 2 * pad - 2);
    const double headerHeight = std::ceil(hfm.height() + 2 * pad);

    const PageGeometry g = pageGeometry(printer, settings);
    const double pageW = g.logicalSize.width();
    const double pageH = g.logicalSize.height();

    // Column widths: given, else from the contents (capped to the page).
    QList<double> widths;
    for (int i = 0; i < columns.size(); ++i) {
        // A width that is missing, zero or negative is measured from the header and the text of
        // every row, which reads the whole column from the model.
        double w = i < widthsIn.size() ? widthsIn[i] : -1;
        if (w <= 0) {
            w = hfm.horizontalAdvance(model.headerData(columns[i], Qt::Horizontal).toString());
            for (int r = 0; r < rows; ++r)
                w = qMax(w, fm.horizontalAdvance(model.index(r, columns[i]).data().toString()));
            w += 2 * pad;
        }
        // Capped so that a column never exceeds a page; longer text is elided when drawn.
        widths.append(qMin(w, pageW));
    }
    // Columns that do not fit across one page go on further pages, each with the header.
    QList<QList<int>> groups; // indexes into `columns`
    double used = 0;
    for (int i = 0; i < columns.size(); ++i) {
        // With a page of 700 and widths of 300, 300 and 200, the first two share a group and the
        // third, reaching 800, starts a new one. The 0.01 keeps rounding from pushing out a column
        // that just fits.
        if (groups.isEmpty() || used + widths[i] > pageW + 0.01) {
            groups.append(QList<int>());
            used = 0;
        }
        groups.last().append(i);
        used += widths[i];
    }
    // A table without columns still gets one empty group, so the page loop runs and the page count
    // is not zero.
    if (groups.isEmpty())
        groups.append(QList<int>());
    // At least one row, even on a page too low for it: a step of zero would keep the page loop
    // from ending. A height of 1000 with a header of 23 and rows of 21 gives 46.
    const int rowsPerPage = qMax(1, int((pageH - headerHeight) / rowHeight));

    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    int pages = 0;
    for (const QList<int>& group : groups) {
        double groupWidth = 0;
        for (int i : group)
            groupWidth += widths[i];
        // The test for zero lets an empty table print a page with its header. 100 rows at 46 per
        // page start at 0, 46 and 92.
        for (int first = 0; first == 0 || first < rows; first += rowsPerPage) {
            // The painter starts on the first page, so a new page is asked for only between pages,
            // also when the column group changes.
            if (pages > 0)
                printer.newPage();
            ++pages;
            const int last = qMin(rows, first + rowsPerPage);
            const double tableH = headerHeight + (last - first) * rowHeight;
            double x0 = 0, y0 = 0;
            if (settings.horizontallyCentered && groupWidth < pageW)
                x0 = (pageW - groupWidth) / 2;
            // Centred only when all rows fit on one page; otherwise a short last page would start
            // lower than the ones before it.
            if (settings.verticallyCentered && tableH < pageH && rows <= rowsPerPage)
                y0 = (pageH - tableH) / 2;
            // Saved and restored for each page, or the scale and offset would add up from page to
            // page. The offset comes after the scale and so counts in logical pixels.
            painter.save();
            painter.scale(g.factor, g.factor);
            painter.translate(x0, y0);
            // Header
            double x = 0;
            painter.setFont(headerFont);
            for (int i : group) {
                const QRectF cell(x, 0, widths[i], headerHeight);
                painter.fillRect(cell, QColor(235, 235, 235));
                painter.setPen(QColor(160, 160, 160));
                painter.drawRect(cell);
                painter.setPen(Qt::black);
                const QString title = model.headerData(columns[i], Qt::Horizontal).toString();
                painter.drawText(cell.adjusted(pad, 0, -pad, 0), Qt::AlignVCenter | Qt::AlignLeft,
                                 hfm.elidedText(title, Qt::ElideRight, cell.width() - 2 * pad));
                x += widths[i];
            }
            // Rows
            for (int r = first; r < last; ++r) {
                const double y = headerHeight + (r - first) * rowHeight;
                x = 0;
                for (int i : group) {
                    const QModelIndex idx = model.index(r, columns[i]);
                    const QRectF cell(x, y, widths[i], rowHeight);
                    const QVariant bg = idx.data(Qt::BackgroundRole);
                    if (bg.canConvert<QColor>() && bg.value<QColor>().isValid())
                        painter.fillRect(cell, bg.value<QColor>());
                    painter.setPen(QColor(210, 210, 210));
                    painter.drawLine(cell.bottomLeft(), cell.bottomRight());
                    const QVariant fontV = idx.data(Qt::FontRole);
                    // The cell's own font goes through the same conversion, and the text is elided
                    // with its metrics. The row height stays that of the base font.
                    const QFont f = fontV.canConvert<QFont>() ? logicalFont(fontV.value<QFont>()) : baseFont;
                    painter.setFont(f);
                    const QVariant fg = idx.data(Qt::ForegroundRole);
                    painter.setPen(fg.canConvert<QColor>() && fg.value<QColor>().isValid() ? fg.value<QColor>()
                                                                                           : QColor(Qt::black));
                    const QVariant al = idx.data(Qt::TextAlignmentRole);
                    // Only the horizontal part of the model's alignment is used, since cells are
                    // centred vertically in any case.
                    const Qt::Alignment align = al.isValid() ? Qt::Alignment(al.toInt() & Qt::AlignHorizontal_Mask)
                                                             : Qt::Alignment(Qt::AlignLeft);
                    const QString text = idx.data(Qt::DisplayRole).toString();
                    painter.drawText(cell.adjusted(pad, 0, -pad, 0), Qt::AlignVCenter | align,
                                     QFontMetricsF(f).elidedText(text, Qt::ElideRight, cell.width() - 2 * pad));
                    x += widths[i];
                }
            }
            painter.restore();
            if (rows == 0)
                break;
        }
    }
    painter.end();
    return pages;
}

int printTable(QPrinter& printer, const QTableView& view, const PrintSettings& settings)
{
    const QAbstractItemModel* model = view.model();
    if (!model)
        return 0;
    QList<int> columns, widths;
    const QHeaderView* header = view.horizontalHeader();
    // Walks the header by visual position, so columns the user has moved print where they are
    // seen. `columns` and `widths` grow together, because the other overload pairs them by
    // position.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical < 0 || view.isColumnHidden(logical))
            continue;
        columns.append(logical);
        widths.append(view.columnWidth(logical));
    }
    return printTable(printer, *model, columns, settings, widths);
}

int printTextDocument(QPrinter& printer, const QTextDocument& source, const PrintSettings& settings)
{
    const PageGeometry g = pageGeometry(printer, settings);
    // Laid out on a copy, so the page size and paint device set here do not disturb a document
    // that is on screen.
    std::unique_ptr<QTextDocument> doc(source.clone());
    doc->documentLayout()->setPaintDevice(nullptr); // lay out in screen pixels
    doc->setPageSize(g.logicalSize);
    // Setting the page size makes the layout break the text into pages, so the count is valid only
    // after it.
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
        painter.save();
        painter.scale(g.factor, g.factor);
        // The laid-out text is one tall strip, pulled up by a page height per page: at a height of
        // 1000, the page with p = 2 shows 2000 to 3000.
        painter.translate(x0, y0 - p * g.logicalSize.height());
        // Given in the strip's coordinates, since the painter is already moved. Without it, text
        // of the neighbouring pages would run into the margins.
        const QRectF clip(0, p * g.logicalSize.height(), g.logicalSize.width(), g.logicalSize.height());
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = clip;
        // Text without a colour of its own prints black, whatever the palette on screen.
        ctx.palette.setColor(QPalette::Text, Qt::black);
        painter.setClipRect(clip);
        doc->documentLayout()->draw(&painter, ctx);
        painter.restore();
    }
    painter.end();
    return pageCount;
}

PrintPanelResponder setPrintPanelResponder(PrintPanelResponder responder)
{
    // After the swap the parameter holds the former responder, which goes back to the caller so
    // that it can be restored later.
    std::swap(panelResponder(), responder);
    return responder;
}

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
    // Runs while the local printer is alive; `print` must not keep the reference.
    print(printer);
    return true;
}

bool runPageLayout(QWidget* parent, PrintSettings& settings)
{
    QPrinter printer(QPrinter::HighResolution);
    applyPrintSettings(printer, settings);
    QPageSetupDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Written back only on acceptance, so cancelling leaves the caller's settings untouched.
    readPrintSettings(printer, settings);
    return true;
}

int pdfPageCount(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(f.readAll());
    // The lookahead passes over "/Type /Pages", the nodes of the page tree, which would otherwise
    // be counted as pages. Latin-1 turns every byte into one character, so binary data in the file
    // does no harm. A file that cannot be opened gives -1, apart from a count of 0.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    int n = 0;
    for (auto it = page.globalMatch(text); it.hasNext(); it.next())
        ++n;
    return n;
}

} // namespace tav
