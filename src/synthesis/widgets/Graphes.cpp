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
    image.fill(Qt::transparent);
    QPainter p(&image);
    synthesis::drawStatisticsChart(p, synthesis::chartSize(), m_values, synthesis::chartStyleFromDefaults());
    return image;
}

namespace synthesis {

int printChart(QPrinter& printer, const ChartValues& values, const ChartStyle& style)
{
    const tav::PrintSettings& settings = tav::PrintSettings::shared();
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    // Chart coordinates are points.
    const double factor = printer.resolution() / 72.0 * settings.effectiveScale();
    const QSizeF size = chartSize();
    QPainter p;
    if (!p.begin(&printer))
        return 0;
    double x0 = 0, y0 = 0;
    if (settings.horizontallyCentered && size.width() * factor < page.width())
        x0 = (page.width() - size.width() * factor) / 2;
    if (settings.verticallyCentered && size.height() * factor < page.height())
        y0 = (page.height() - size.height() * factor) / 2;
    p.translate(x0, y0);
    p.scale(factor, factor);
    drawStatisticsChart(p, size, values, style);
    p.end();
    return 1;
}

} // namespace synthesis
