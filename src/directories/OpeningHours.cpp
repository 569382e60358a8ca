/*
 * Writes a card's weekly hours by building each field name from a day's stem and a number and
 * reading the record by that name, so it needs no knowledge of the record's class.
 */
#include "directories/OpeningHours.h"

#include "application/StyledText.h"
#include "platform/archive/Record.h"
#include "platform/text/Strings.h"

namespace openinghours {

const Day days[7] = {
    {"Lundi", "Monday"},    {"Mardi", "Tuesday"},   {"Mercredi", "Wednesday"}, {"Jeudi", "Thursday"},
    {"Vendredi", "Friday"}, {"Samedi", "Saturday"}, {"Dimanche", "Sunday"},
};

QString key(const Day& day, int index)
{
    return QStringLiteral("horaire%1_%2").arg(QLatin1String(day.stem)).arg(index);
}

void appendToCard(StyledText& card, const tav::Record& record, const QString& table)
{
    static const char* const separators[] = {" - ", " / ", " - "};
    for (const Day& day : days) {
        card.appendBlack(tav::localizedString(QLatin1String(day.label), table));
        for (int i = 1; i <= 4; ++i) {
            // Strings 2 to 4 take the separator before them, hence i - 2: string 3 gets
            // separators[1], the slash between the two ranges.
            if (i > 1)
                card.appendBlack(QLatin1String(separators[i - 2]));
            card.appendBlue(record.valueForKey(key(day, i)).toString());
        }
    }
}

} // namespace openinghours
