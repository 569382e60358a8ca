#pragma once
// Rebreather figures: soda-lime duration, and for a semi-closed rebreather with a constant
// injection of nitrox, the breathed oxygen fraction and the ideal injection flow, each with
// its table of eleven rows for the oxygen consumptions 0.8 to 1.8.
#include <QString>

#include <array>
#include <optional>

namespace calc {

struct SodaTimeResult {
    std::optional<int> hours, minutes; // empty when the duration is not a usable number
    QString text;
};
SodaTimeResult calcSodaTime(double weight, double capacity, double metabolicProduction);

// Text colour of a table row; Keep leaves the colour the row had (a value that is not a number).
enum class RowColour { Black, Red, Keep };

// Red below 20.9 %, black from 20.9 % up.
RowColour breathedFracColour(double percent);
// Red below 3 or above 20, black from 3 to 20 inclusive.
RowColour idealFlowColour(double flow);

struct TableRow {
    double consumption;
    double value;
    QString text;
    RowColour colour;
};

// The row consumptions, each its own constant.
constexpr std::array<double, 11> kRowConsumptions{0.8, 0.9, 1.0, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8};

struct TableResult {
    double value;
    QString text;
    std::array<TableRow, 11> rows;
};

TableResult calcBreathedFracO2(double supplyO2Percent, double flow, double consumption);
TableResult calcIdealFlow(double supplyO2Percent, double wantedO2Percent, double consumption);

// The suffix of a row's field ("08" for 0.8 ... "18" for 1.8).
QString rowSuffix(int row);

} // namespace calc
