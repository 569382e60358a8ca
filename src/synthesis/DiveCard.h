#pragma once
// The logbook's dive card: for each dive of a range, a block of labelled values in seven
// sections (General, Conditions, Parameters, Decompression, Gas, Equipment, Notes), each block
// ending with a separator of bullets. Labels are plain (the view's colour), values blue,
// headings red and underlined after their five leading characters.
#include "application/StyledText.h"
#include "logbook/Plongee.h"

#include <QList>
#include <functional>
#include <vector>

namespace synthesis {

// The dive separator: two line breaks, 97 bullets, two line breaks.
QString diveSeparator();

struct CardOptions {
    bool usUnits = false; // the "us units" preference: unit words only, numbers as stored
    // The logbook's gas-consumption refresh, which the card asks for at its tank blocks. It
    // works on the edit form, not on the dive shown, so one call per card has the effect of
    // one per tank.
    std::function<void()> consumptionRefresh;
};

// Appends one dive's block, separator included.
void appendDiveBlock(StyledText& card, const Plongee& dive, const CardOptions& options);

// The card of `dives` at `indices`, in that order; indices outside the array are skipped.
StyledText buildDiveCard(const std::vector<PlongeePtr>& dives, const QList<int>& indices,
                         const CardOptions& options);

// The names a stop, the first and the second tank give their gas.
QString stopGasName(int o2, int he);
QString firstTankGasName(int gaz, int o2, int he);
QString secondTankGasName(int o2, int he);

} // namespace synthesis
