#pragma once
// Printing with the application-wide print settings (platform/documents/PrintSettings.h):
// a table over as many pages as it needs with its header repeated on each, and a styled
// text, to a printer chosen in the print dialog or to a PDF file.
#include "platform/documents/PrintSettings.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

class QAbstractItemModel;
class QPageLayout;
class QPainter;
class QPrinter;
class QTableView;
class QTextDocument;
class QWidget;

namespace tav {

// Paper, orientation and margins from the settings into `printer` (full page off).
void applyPrintSettings(QPrinter& printer, const PrintSettings& settings);
// Back from a printer after Page Setup: paper, orientation and margins.
void readPrintSettings(const QPrinter& printer, PrintSettings& settings);

// A printer that writes a PDF file, set up from the settings.
std::unique_ptr<QPrinter> makePdfPrinter(const QString& path, const PrintSettings& settings = PrintSettings::shared());

// The pages of a printed table: `columns` (model column indexes, in that order; empty: all)
// of `model`, every row, at the settings' scale, with the header on each page; column widths
// in pixels (empty: from the contents). Columns that do not fit across a page go on further
// pages. Laid out for pages of `pageLayout` at `resolution` dots per inch; each page paints
// onto any painter of that resolution (a printer's page, an image), from its paint rect's
// top-left corner. Level cells (DataSourceTableModel::LevelRole) print as the list's bars.
// The model must outlive it.
class TablePrint {
public:
    TablePrint(const QAbstractItemModel& model, const QList<int>& columns, const PrintSettings& settings,
               const QList<int>& columnWidths, const QPageLayout& pageLayout, int resolution);
    // The visible columns of a table view, in their visual order and widths.
    TablePrint(const QTableView& view, const PrintSettings& settings, const QPageLayout& pageLayout, int resolution);

    int pageCount() const;
    void paintPage(QPainter& painter, int page) const; // 0-based

private:
    struct Layout;
    static std::pair<QList<int>, QList<int>> visibleColumns(const QTableView& view);
    const QAbstractItemModel* m_model;
    std::shared_ptr<Layout> m_layout;
};

// Prints a table (TablePrint above) on `printer`. Returns the number of pages printed (0 on a
// printer that cannot start).
int printTable(QPrinter& printer, const QAbstractItemModel& model, const QList<int>& columns,
               const PrintSettings& settings = PrintSettings::shared(), const QList<int>& columnWidths = {});
// The visible columns of a table view, in their visual order and widths.
int printTable(QPrinter& printer, const QTableView& view, const PrintSettings& settings = PrintSettings::shared());
// A styled text laid out on the page width at the settings' scale. Returns the pages printed.
int printTextDocument(QPrinter& printer, const QTextDocument& document,
                      const PrintSettings& settings = PrintSettings::shared());

// Runs the print dialog on a printer set up from the settings, then `print` on it when the
// user accepts. Returns false when cancelled. Tests replace the dialog with a responder.
bool runPrintPanel(QWidget* parent, const std::function<void(QPrinter&)>& print,
                   const PrintSettings& settings = PrintSettings::shared());
using PrintPanelResponder = std::function<bool(QPrinter& printer)>; // false: cancelled
PrintPanelResponder setPrintPanelResponder(PrintPanelResponder responder);

// Page Setup: QPageSetupDialog edits paper, orientation and margins of the shared settings.
// Returns false when cancelled.
bool runPageLayout(QWidget* parent, PrintSettings& settings = PrintSettings::shared());

// The number of pages of a PDF file written by us (tests and checks).
int pdfPageCount(const QString& path);

} // namespace tav
