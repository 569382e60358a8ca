/*
 * Paints one page of a table print into an image, then counts bar and text pixels in one column,
 * so that a test can tell from pixels alone what was printed.
 */
#include "support/widgets/PrintedTables.h"

#include "platform/widgets/TableView.h"

#include <QPainter>

namespace tst {

QImage printedTablePage(const tav::TablePrint& print, const QPageLayout& layout, int page)
{
    const QRect paint = layout.paintRectPixels(kPrintedDpi);
    QImage image(paint.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    print.paintPage(painter, page);
    return image;
}

PrintedColumn printedColumn(const QImage& page, int left, int right)
{
    // The header is the band of its grey fill at the top of the page.
    const QRgb headerGrey = qRgb(235, 235, 235);
    const int probe = left + 2;
    int top = 0;
    // The last grey row wins: grey down to row 19 gives top = 21. Without grey in the first 80
    // rows, top stays 0 and the count covers the full height.
    for (int y = 0; y < qMin(page.height(), 80); ++y)
        if (page.pixel(probe, y) == headerGrey)
            top = y + 2;
    QList<QRgb> barColours;
    for (auto state : {tav::CellLevel::State::Normal, tav::CellLevel::State::Warning, tav::CellLevel::State::Critical})
        barColours.append(tav::LevelCellDelegate::fillColor(state).rgb());
    PrintedColumn out;
    for (int y = top; y < page.height(); ++y)
        for (int x = qMax(0, left); x < qMin(right, page.width()); ++x) {
            const QRgb p = page.pixel(x, y);
            // Bar colours are tested first, so a dark fill is never counted as text.
            if (barColours.contains(p))
                ++out.barPixels;
            else if (qGray(p) < 90)
                ++out.darkPixels;
        }
    return out;
}

} // namespace tst
