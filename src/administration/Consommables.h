#pragma once
// One card of the consumables inventory: a reference with its brand and use, the quantity in
// stock, the reserve below which it runs short, its storage place, an optional inventory date
// (noInventaire 1: none, the date is kept anyway) and remarks.
//
// Class version 2. Files of versions 0 and 1 hold stock and reserve as 32-bit integers.
#include "platform/archive/Record.h"

// Archive order.
#define CONSOMMABLES_FIELDS(X)                                                                                         \
    X(String, reference, setReference, 0)                                                                              \
    X(String, marque, setMarque, 0)                                                                                    \
    X(String, utilisation, setUtilisation, 0)                                                                          \
    X(Float, stock, setStock, 0)                                                                                       \
    X(Float, reserve, setReserve, 0)                                                                                   \
    X(String, rangement, setRangement, 0)                                                                              \
    X(Int, noInventaire, setNoInventaire, 0)                                                                           \
    X(Date, dateInventaire, setDateInventaire, 0)                                                                      \
    X(String, notes, setNotes, 0)

class Consommables : public tav::Record {
    TAV_RECORD(Consommables)
    TAV_FIELDS(CONSOMMABLES_FIELDS)

protected:
    bool decodeOlderField(tav::Unarchiver& coder, const tav::Field& field, int storedVersion) override;
};
