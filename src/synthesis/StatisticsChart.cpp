/*
 * Turns eleven percentages into bar geometry and paints them with axes, ticks and labels on a
 * screen, an image or a page. chartBars fixes the places and heights; drawStatisticsChart picks
 * bars out of that array by index, so the order there and the drawing steps must change together.
 * Geometry stays in y-up chart units until Flip converts a point as it is used.
 * chartPrintTransform stands apart: it gives the scale and offset to set on a painter before the
 * chart is drawn on paper.
 */
#include "synthesis/StatisticsChart.h"

#include "application/Defaults.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/text/Format.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace synthesis {
namespace {

// The chart's y-up coordinates onto the painter's y-down ones.
struct Flip {
    // Height of the drawing area, not of the chart: at 480 the axis at y = 50 lands on 430, at 600
    // on 550, so the chart stays at the bottom.
    double height;
    QPointF operator()(double x, double y) const { return QPointF(x, height - y); }
};

// A text whose lower-left corner is at (x, y) in chart coordinates.
void drawText(QPainter& p, const Flip& flip, double x, double y, const QString& text)
{
    const QFontMetricsF fm(p.font());
    // QPainter places text by its baseline, so the point is raised by the font's descent to make y
    // the lower edge of the text.
    const QPointF bottomLeft = flip(x, y);
    p.drawText(QPointF(bottomLeft.x(), bottomLeft.y() - fm.descent()), text);
}

// Three connected lines up, across and down; the bottom lies on the axis.
void addBar(QPainterPath& path, const Flip& flip, const ChartBar& b)
{
    // The bottom edge is left open: filling closes the shape by itself, and the axis line already
    // runs there.
    path.moveTo(flip(b.left, 50));
    path.lineTo(flip(b.left, b.top));
    path.lineTo(flip(b.right, b.top));
    path.lineTo(flip(b.right, 50));
}

} // namespace

ChartStyle chartStyleFromDefaults()
{
    const auto& d = tav::UserDefaults::standard();
    ChartStyle s;
    QColor c = prefs::colorForKey(prefs::kBackgroundColor);
    if (!c.isValid())
        c = Qt::white;
    c.setAlphaF(float(qBound(0.0, d.doubleForKey(prefs::kAlphaBackgroundColor), 1.0)));
    s.background = c;
    s.gradient = d.boolForKey(prefs::kGradientYes);
    s.dashedLines = d.boolForKey(prefs::kDashedLines);
    return s;
}

std::array<ChartBar, 11> chartBars(const ChartValues& v)
{
    struct Place { float left, right, labelX; };
    // Bars are 60 wide at a pitch of 65, and labels start 15 in from the left edge; the wider gap
    // from 530 to 600 parts the depth bands from the gases.
    static constexpr Place places[11] = {{80, 140, 95},   {145, 205, 160}, {210, 270, 225}, {275, 335, 290},
                                         {340, 400, 355}, {405, 465, 420}, {470, 530, 485}, {600, 660, 615},
                                         {665, 725, 680}, {730, 790, 745}, {795, 855, 810}};
    const float values[11] = {v.depth[0], v.depth[1], v.depth[2], v.depth[3], v.depth[4], v.depth[5],
                              v.depth[6], v.air,      v.nitrox,   v.trimix,   v.heliox};
    std::array<ChartBar, 11> bars{};
    for (int i = 0; i < 11; ++i) {
        // 25 % gives 400 * 25 / 100 + 50 = 150. Nothing is clamped: a value over 100 rises above
        // the end of the axis.
        const float top = grapheSizeY * values[i] / 100.f + 50.f;
        bars[size_t(i)] = {places[i].left, places[i].right, places[i].labelX, values[i], top};
    }
    return bars;
}

QSizeF chartSize()
{
    return QSizeF(870, 480);
}

void drawStatisticsChart(QPainter& p, const QSizeF& size, const ChartValues& values, const ChartStyle& style)
{
    const Flip flip{size.height()};
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(QRectF(QPointF(0, 0), size), style.background);
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(Qt::black);

    QPainterPath path, airPath, nitroxPath, trimixPath, ticksPath, dashedPath;

    // Axes, their labels and the ticks.
    path.moveTo(flip(50, 50));
    path.lineTo(flip(grapheSizeX, 50));
    const struct { double x; const char* text; } labels[] = {
        {90, "0 - 9 m"},    {148, "10 - 19 m"}, {215, "20 - 29 m"}, {278, "30 - 39 m"}, {345, "40 - 49 m"},
        {410, "50 - 59 m"}, {475, "60 m et +"}, {620, "Air"},       {679, "Nitrox"},    {744, "Trimix"},
        {807, "Heliox"}};
    for (const auto& l : labels)
        drawText(p, flip, l.x, grapheOffsetY, QString::fromLatin1(l.text));
    path.moveTo(flip(50, 50));
    path.lineTo(flip(50, grapheSizeY + 50));
    // Eleven ticks, 40 units apart: 30 % is at 40 * 3 + 50 = 170. The text starts 7 units lower to
    // sit beside its tick.
    for (int i = 0; i <= 10; ++i) {
        const double y = grapheSizeY / 10 * i + 50;
        ticksPath.moveTo(flip(50, y));
        ticksPath.lineTo(flip(58, y));
        drawText(p, flip, 6, y - 7, tav::format(QStringLiteral("%d %%"), 10 * i));
        if (style.dashedLines && i >= 1) {
            dashedPath.moveTo(flip(50, y));
            dashedPath.lineTo(flip(850, y));
        }
    }

    // The bars, each filled where its group ends, then labelled with its value.
    const auto bars = chartBars(values);
    const auto label = [&](const ChartBar& b) {
        drawText(p, flip, b.labelX, b.top, tav::format(QStringLiteral("%.1f %%"), double(b.value)));
    };
    for (int i = 0; i < 7; ++i) {
        addBar(path, flip, bars[size_t(i)]);
        // The seven depth bars share one path with the axes, so a single fill after the last bar
        // colours them all; the axes are bare lines and enclose no area.
        if (i == 6)
            p.fillPath(path, QColor::fromRgbF(0, 0, 1, 1));
        label(bars[size_t(i)]);
    }
    addBar(airPath, flip, bars[7]);
    p.fillPath(airPath, QColor::fromRgbF(1, 1, 1, 1));
    label(bars[7]);
    addBar(nitroxPath, flip, bars[8]);
    p.fillPath(nitroxPath, QColor::fromRgbF(0, 1, 0));
    label(bars[8]);
    addBar(trimixPath, flip, bars[9]);
    label(bars[9]);
    addBar(trimixPath, flip, bars[10]);
    label(bars[10]);
    p.fillPath(trimixPath, QColor::fromRgbF(0.6, 0.4, 0.2));

    // Strokes, in black.
    p.setBrush(Qt::NoBrush);
    // Outlines come after the fills so that no fill covers them; with no brush set, drawPath
    // leaves the colours alone.
    p.setPen(QPen(Qt::black, 1.0));
    p.drawPath(path);
    p.drawPath(airPath);
    p.drawPath(nitroxPath);
    p.drawPath(trimixPath);
    if (style.gradient && !dashedPath.isEmpty()) {
        QPen dashed(Qt::black, 0.1);
        dashed.setDashPattern({5 / 0.1, 3 / 0.1}); // in pen widths: 5 points drawn, 3 blank
        dashed.setDashOffset(0);
        p.setPen(dashed);
        p.drawPath(dashedPath);
    }
    p.setPen(QPen(Qt::black, 1.0));
    p.drawPath(ticksPath);
    p.restore();
}

QTransform chartPrintTransform(const QSizeF& printable, double resolution, const tav::PrintSettings& settings)
{
    const QSizeF size = chartSize();
    double factor = resolution / 72.0 * settings.effectiveScale();
    // A page narrower than the chart at that scale (portrait A4 is) takes it smaller.
    const double fit = qMin(printable.width() / size.width(), printable.height() / size.height());
    // At 600 dpi and scale 1 the factor is 8.33. A printable area of 4500 by 6600 pixels fits
    // min(5.17, 13.75) = 5.17, so the factor drops to that. An empty area gives no usable fit and
    // leaves the factor as it is.
    if (fit > 0 && factor > fit)
        factor = fit;
    double x0 = 0, y0 = 0;
    if (settings.horizontallyCentered)
        x0 = qMax(0.0, (printable.width() - size.width() * factor) / 2);
    if (settings.verticallyCentered)
        y0 = qMax(0.0, (printable.height() - size.height() * factor) / 2);
    // Scale first, then shift, so x0 and y0 count in device pixels and are not scaled themselves.
    return QTransform::fromScale(factor, factor) * QTransform::fromTranslate(x0, y0);
}

} // namespace synthesis
