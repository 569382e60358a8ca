#pragma once
// Nitrox figures: maximum operating depth, best mix, equivalent air depth, oxygen window
// and oxygen top-up. Depths are metres of sea water, 10 m per bar. Each function gives the
// numbers and the result text shown in the window.
#include <QString>

namespace calc {

// The partial pressure of the ppO2 pop-up's item position; 1.4 bar for any other (or -1).
double ppO2ForPosition(int position);

struct ProfMaxResult { double mod; QString text; };
ProfMaxResult profMax(double fracO2Percent, double ppO2);

struct BestMixResult { double o2Percent; QString text; };
BestMixResult bestMix(double depth, double ppO2);

struct EadResult { double ead; QString text; };
EadResult profEquivalente(double fracO2Percent, double depth);

struct OxygenWindowResult { double a, b, c; QString text; };
OxygenWindowResult oxygenWindow(double fracO2Percent, double minPpO2);

struct BlendResult { double o2ToAdd, o2PercentOfAdded; QString text; };
BlendResult blendNitrox(double initialPressure, double initialO2Percent,
                        double finalPressure, double finalO2Percent);

} // namespace calc
