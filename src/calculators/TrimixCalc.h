#pragma once
// Trimix figures: equivalent air and narcotic depths, minimum depth of a hypoxic mix and
// the best trimix for a depth. Depths are metres of sea water, 10 m per bar.
#include <QString>

#include <optional>

namespace calc {

struct EadEndResult { double ead, end; QString text; };
EadEndResult calcEAD_END(double o2Percent, double hePercent, double depth);

// No depth for an oxygen share outside 1..16 %: the text is then the "No valid datas" message.
struct ProfMinResult { std::optional<double> depth; QString text; };
ProfMinResult profMin(double o2Percent);

struct BestTrimixResult { double o2Percent, hePercent; QString text; };
BestTrimixResult calcBestTx(double depth, double end, double ppO2);

} // namespace calc
