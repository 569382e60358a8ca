#pragma once
// The statistics bar chart: the shares of the seven depth bands and of the four gases as
// vertical bars over a percentage axis. Laid out in chart coordinates with the origin at the
// bottom-left corner and y growing upward (the plot's origin at (50, 50), 100 % at y = 450);
// drawn with QPainter into any device (the chart view, an image, a printer).
#include "platform/documents/PrintSettings.h"
#include "synthesis/Statistics.h"

#include <QColor>
#include <QSizeF>
#include <QTransform>
#include <array>

class QPainter;

namespace synthesis {

inline constexpr float grapheSizeX = 850;   // right end of the horizontal axis
inline constexpr float grapheSizeY = 400;   // height of the 100 % bar
inline constexpr float grapheOffsetY = 23;  // baseline of the labels under the axis

struct ChartStyle {
    QColor background = Qt::white; // alpha included
    bool gradient = false;         // "gradient yes": the grid is stroked
    bool dashedLines = false;      // "dashed lines": the grid is laid out
};
// From the preferences "background color", "alpha background color", "gradient yes" and
// "dashed lines", read now.
ChartStyle chartStyleFromDefaults();

struct ChartBar {
    float left, right, labelX;
    float value; // percent
    float top;   // grapheSizeY * value / 100 + 50, single precision
};
// The eleven bars in drawing order: depth bands 1 to 7, air, nitrox, trimix, heliox.
std::array<ChartBar, 11> chartBars(const ChartValues& values);

// The size the chart needs: x from 0 to 870, y from 0 to 480 (one line above a 100 % bar).
QSizeF chartSize();

// Draws the chart over `size` (chart coordinates, y up, mapped onto the painter's y down).
void drawStatisticsChart(QPainter& painter, const QSizeF& size, const ChartValues& values, const ChartStyle& style);

// Where the printed chart goes, from chart units to the device pixels of a printable area of
// `printable` at `resolution` dots per inch: a chart unit is a point at the settings' scale,
// less when the chart would not fit the area (paper and margins), its proportions kept;
// centred as the settings say.
QTransform chartPrintTransform(const QSizeF& printable, double resolution, const tav::PrintSettings& settings);

} // namespace synthesis
