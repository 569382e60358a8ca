#pragma once
// One card of the rebreather servicing log: one servicing intervention with its date, the
// rebreather's time (free text), the soda-lime time (only its hour and minute mean
// something), one 0/1 flag per item dealt with, the MpO2 value in bar, the five oxygen cells
// (tracked or not, and the day each was fitted) and notes.
//
// Class version 3. Files of versions 0 and 1 hold 14 values (no MpO2, no cells), version 2
// holds 16 (no cells); the `since` column says which, and the fields an older file lacks
// keep the new card's zeros and absent dates, so no reading hook is needed. A save always
// writes all 26 values, an absent fitting date as a nil object.
#include "platform/archive/Record.h"

// Archive order = list order.
#define REBREATHER_FIELDS(X) \
    X(Date, date, setDate, 0) \
    X(String, rebreatherTime, setRebreatherTime, 0) \
    X(Date, sofnoTime, setSofnoTime, 0) \
    X(Int, sofnolime, setSofnolime, 0) \
    X(Int, disinfection, setDisinfection, 0) \
    X(Int, battery, setBattery, 0) \
    X(Int, cells, setCells, 0) \
    X(Int, nbCells, setNbCells, 0) \
    X(Int, injector, setInjector, 0) \
    X(Int, valve, setValve, 0) \
    X(Int, oRing, setORing, 0) \
    X(Int, electronicHead, setElectronicHead, 0) \
    X(Int, scrubber, setScrubber, 0) \
    X(Int, mpO2, setMpO2, 2) \
    X(Float, mpO2Value, setMpO2Value, 2) \
    X(Int, cell1, setCell1, 3) \
    X(Int, cell2, setCell2, 3) \
    X(Int, cell3, setCell3, 3) \
    X(Int, cell4, setCell4, 3) \
    X(Int, cell5, setCell5, 3) \
    X(Date, cell1_in, setCell1_in, 3) \
    X(Date, cell2_in, setCell2_in, 3) \
    X(Date, cell3_in, setCell3_in, 3) \
    X(Date, cell4_in, setCell4_in, 3) \
    X(Date, cell5_in, setCell5_in, 3) \
    X(String, notes, setNotes, 0)

class Rebreather : public tav::Record {
    TAV_RECORD(Rebreather)
    TAV_FIELDS(REBREATHER_FIELDS)
public:
    // The fitting date of cell 1..5 (nil for another number).
    static tav::Date fittingDate(const Rebreather& card, int cell);
};
