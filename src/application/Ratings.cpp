/*
 * Turns a 0 to 5 rating into words: ratingWord looks up what ratingKey picks for a slider, while
 * cotationCellWord composes its own key for a list cell.
 */
#include "application/Ratings.h"

#include "platform/text/Strings.h"

namespace ratings {

QString ratingKey(int rating, Scale scale)
{
    static const char* const money[] = {"Very bad", "Bad", "Medium", "Good", "Very good"};
    static const char* const timeliness[] = {"Very inefficient", "Inefficient", "Medium", "Satisfying", "Very satisfying"};
    if (rating == 0)
        return {};
    const char* const* words = scale == Scale::Timeliness ? timeliness : money;
    // The last word also catches values outside 1 to 5, which keeps the index in bounds: 3 reads
    // words[2], 7 and -1 read words[4].
    return QLatin1String(words[rating >= 1 && rating <= 4 ? rating - 1 : 4]);
}

QString ratingWord(int rating, Scale scale)
{
    if (rating == 0)
        return QStringLiteral("N/A");
    return tav::localizedString(ratingKey(rating, scale), QStringLiteral("Budget"), QStringLiteral("\r\rerror ! "));
}

QString cotationCellWord(int rating, bool otherAsNumber)
{
    if (rating < 0 || rating > 5)
        return otherAsNumber ? QString::number(rating) : QString();
    return tav::localizedString(QStringLiteral("Cotation %1").arg(rating), QStringLiteral("Main"));
}

} // namespace ratings
