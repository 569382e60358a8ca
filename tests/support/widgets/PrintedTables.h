#pragma once
// A printed table's pages as pictures, and what one of its columns shows there: for checks
// that a column prints its cells' bars and no text.
#include "platform/widgets/Printing.h"

#include <QImage>
#include <QPageLayout>

namespace tst {

// The resolution the pictures are drawn at: one printed pixel per screen pixel at scale 1.
constexpr int kPrintedDpi = 96;

// Page `page` of `print` (laid out for `layout` at kPrintedDpi) on white paper.
QImage printedTablePage(const tav::TablePrint& print, const QPageLayout& layout, int page = 0);

// What the body of a column (between x = left and right, below the header) shows.
struct PrintedColumn {
    int barPixels = 0; // in a level bar's fill colours (green, yellow or red)
    int darkPixels = 0; // near black: text
};
PrintedColumn printedColumn(const QImage& page, int left, int right);

} // namespace tst
