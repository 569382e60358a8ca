#pragma once
// The logbook's general refresh (updateUI) over the dives and the edit form: the dive count
// and navigation states, the labels and enabled states of the breathing system and gas, the
// cylinder gauges, the gas mix completion, the figures of the working profile, the unit words,
// the maximum ppO2 and CNS clock, the gas summary and consumption, and the window title.
// It writes the form's display controls and returns the figures; it changes no dive.
#include "logbook/GasComputations.h"

#include <QString>
#include <functional>

class DiveForm;

namespace logbook {

struct ProfileFigures {
    float deepest = 0.f;      // deepest sample, m
    float averageDepth = 0.f; // mean of the depth series (0 for an empty series)
    int points = 0;           // samples of the depth series
    int slowCount = 0, ceilCount = 0, surfCount = 0, gazCount = 0;
};
ProfileFigures profileFigures(const DiveForm& form);

// The highest oxygen partial pressure of the dive: bottom gas at the deepest sample (or at the
// typed depth without samples) and every deco level switched on, in single precision.
float maximumPpO2(const DiveForm& form, const ProfileFigures& figures);

struct RefreshFigures {
    QString stateText;        // the dive count label
    bool prevEnabled = false;
    bool nextEnabled = false;
    ProfileFigures profile;
    float maxPpO2 = 0.f;
    double cns = 0.0;
    PressureDrops drops;
    Consumption consumption;
    QString editWindowTitle;
};

struct RefreshContext {
    int diveCount = 0;
    int selectedRow = -1;   // -1: no selection
    bool usUnits = false;   // the "us units" preference
    std::function<void()> updateStatistics; // the statistics step, filled by the synthesis side
    // The count label and the previous/next states; off when the document template, whose
    // rule they follow, has just shown them.
    bool countAndNavigation = true;
};

RefreshFigures updateUI(DiveForm& form, const RefreshContext& context);
// The part of the refresh whose values the record builder stores: tank 1's oxygen under a
// closed circuit (100 %), and the gas mix completed (helium and nitrogen). updateUI() runs it
// after the pressure drops; a batch of imported dives runs only it for each dive.
void refreshStoredValues(DiveForm& form);

// The consumption text of the edit window and the synthesis card.
QString consumptionText(const Consumption& c, float averageDepth, bool usUnits);
// The dive count label: "One dive" or "Total dives" with the count.
QString diveCountText(int count);

// "Delta pressure" and "Dive number title" filled with their number.
QString deltaPressureText(int bar);
QString diveNumberTitle(int number);

} // namespace logbook
