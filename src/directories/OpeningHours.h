#pragma once
// The weekly opening hours that the dive-structure and firm cards share: four strings a day,
// Monday to Sunday (horaireLundi_1 .. horaireDimanche_4), the start and end of two ranges.
#include <QString>
#include <QStringList>

// The 28 fields of the hours as entries of a record's field list (Record.h), Monday to Sunday,
// strings 1 to 4 of each day.
#define OPENING_HOURS_FIELDS(X) \
    X(String, horaireLundi_1, setHoraireLundi_1, 0) \
    X(String, horaireLundi_2, setHoraireLundi_2, 0) \
    X(String, horaireLundi_3, setHoraireLundi_3, 0) \
    X(String, horaireLundi_4, setHoraireLundi_4, 0) \
    X(String, horaireMardi_1, setHoraireMardi_1, 0) \
    X(String, horaireMardi_2, setHoraireMardi_2, 0) \
    X(String, horaireMardi_3, setHoraireMardi_3, 0) \
    X(String, horaireMardi_4, setHoraireMardi_4, 0) \
    X(String, horaireMercredi_1, setHoraireMercredi_1, 0) \
    X(String, horaireMercredi_2, setHoraireMercredi_2, 0) \
    X(String, horaireMercredi_3, setHoraireMercredi_3, 0) \
    X(String, horaireMercredi_4, setHoraireMercredi_4, 0) \
    X(String, horaireJeudi_1, setHoraireJeudi_1, 0) \
    X(String, horaireJeudi_2, setHoraireJeudi_2, 0) \
    X(String, horaireJeudi_3, setHoraireJeudi_3, 0) \
    X(String, horaireJeudi_4, setHoraireJeudi_4, 0) \
    X(String, horaireVendredi_1, setHoraireVendredi_1, 0) \
    X(String, horaireVendredi_2, setHoraireVendredi_2, 0) \
    X(String, horaireVendredi_3, setHoraireVendredi_3, 0) \
    X(String, horaireVendredi_4, setHoraireVendredi_4, 0) \
    X(String, horaireSamedi_1, setHoraireSamedi_1, 0) \
    X(String, horaireSamedi_2, setHoraireSamedi_2, 0) \
    X(String, horaireSamedi_3, setHoraireSamedi_3, 0) \
    X(String, horaireSamedi_4, setHoraireSamedi_4, 0) \
    X(String, horaireDimanche_1, setHoraireDimanche_1, 0) \
    X(String, horaireDimanche_2, setHoraireDimanche_2, 0) \
    X(String, horaireDimanche_3, setHoraireDimanche_3, 0) \
    X(String, horaireDimanche_4, setHoraireDimanche_4, 0)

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
