/*
 * Shows, exports and prints the same chart through drawStatisticsChart; the three ways differ in
 * the painter and the area they give it.
 */
#include "synthesis/widgets/Graphes.h"

#include "platform/documents/PrintSettings.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

Graphes::Graphes(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("graphesView"));
}

QSize Graphes::sizeHint() const
{
    return synthesis::chartSize().toSize();
}

// A view narrower than 870 is cut at the right, not squeezed. Heights count from the bottom, so a
// view 600 high has 120 empty units on top.
void Graphes::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The chart keeps its size; a taller view leaves the extra room above it.
    const QSizeF size(qMax<double>(width(), synthesis::chartSize().width()), height());
    synthesis::drawStatisticsChart(p, size, m_values, synthesis::chartStyleFromDefaults());
}

QImage Graphes::renderImage() const
{
    QImage image(synthesis::chartSize().toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; clearing them first lets a translucent background stay
    // translucent.
    image.fill(Qt::transparent);
    QPainter p(&image);
    synthesis::drawStatisticsChart(p, synthesis::chartSize(), m_values, synthesis::chartStyleFromDefaults());
    return image;
}

namespace synthesis {

int printChart(QPrinter& printer, const ChartValues& values, const ChartStyle& style)
{
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    QPainter p;
    // The result is 0 when the printer cannot be started and 1 for the page drawn.
    if (!p.begin(&printer))
        return 0;
    p.setTransform(chartPrintTransform(page.size(), printer.resolution(), tav::PrintSettings::shared()));
    drawStatisticsChart(p, chartSize(), values, style);
    p.end();
    return 1;
}

} // namespace synthesis
