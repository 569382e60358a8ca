#include "administration/Rebreather.h"

// The reader branches on the stored version (fields since 2 and 3), so a newer file would be
// misread: it is refused.
TAV_DEFINE_RECORD(Rebreather, 3, tav::VersionCheck::RefuseNewer)
TAV_DEFINE_FIELDS(Rebreather, REBREATHER_FIELDS)

tav::Date Rebreather::fittingDate(const Rebreather& card, int cell)
{
    switch (cell) {
    case 1: return card.cell1_in();
    case 2: return card.cell2_in();
    case 3: return card.cell3_in();
    case 4: return card.cell4_in();
    case 5: return card.cell5_in();
    default: return {};
    }
}
