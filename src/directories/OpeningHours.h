#pragma once
// The weekly opening hours that the dive-structure and firm cards share: four strings a day,
// Monday to Sunday (horaireLundi_1 .. horaireDimanche_4), the start and end of two ranges.
#include <QString>
#include <QStringList>

class StyledText;
namespace tav {
class Record;
}

namespace openinghours {

// The day's stem in the field names ("Lundi") and its label key ("Monday"), Monday first.
struct Day {
    const char* stem;
    const char* label;
};
extern const Day days[7];

// The field name of a day's string 1..4 ("horaireLundi_1").
QString key(const Day& day, int index);

// The hours on a card: for each day its label (a key of `table`, black), then its four strings
// (blue) as first " - " second " / " third " - " fourth, the separators black.
void appendToCard(StyledText& card, const tav::Record& record, const QString& table);

} // namespace openinghours
