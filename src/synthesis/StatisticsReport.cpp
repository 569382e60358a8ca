/*
 * Builds the statistics report as one run of coloured text from field texts the caller has already
 * worked out. Three small lambdas append to the same StyledText, so the order of the calls is the
 * order of the report. Labels come from localized strings and figures from the hash by field name;
 * the two use different keys and are paired by hand. Field names also come in pairs, statXField
 * for a count and statP_XField for its share.
 */
#include "synthesis/StatisticsReport.h"

#include "platform/text/Format.h"
#include "platform/text/Strings.h"

namespace synthesis {
namespace {
// Passed as the second argument of every string lookup here.
const QString kCarnet = QStringLiteral("Carnet");
} // namespace

// leaveOutPrevious adds a note and changes no figure, so the fields passed in must already match
// it. A field missing from the hash yields an empty text, not an error: its label then has nothing
// after it, or empty brackets.
StyledText buildStatisticsReport(const QHash<QString, QString>& f, bool leaveOutPrevious, const QString& filePath,
                                 const QString& editionDate)
{
    StyledText r;
    // Captures r by reference, as the other two lambdas do: a call appends to the report at once.
    const auto heading = [&r](const QString& text) { r.appendRed(text, true); };
    // A label, then the count and its share: "%@\t\t(%@)".
    const auto line = [&](const QString& label, const char* count, const char* percent) {
        // A count of 12 with the share text 24 % becomes 12, two tabs and (24 %), in blue after
        // the black label.
        r.appendBlack(label);
        r.appendBlue(tav::format(QStringLiteral("%@\t\t(%@)"), f.value(QString::fromLatin1(count)),
                                 f.value(QString::fromLatin1(percent))));
    };
    // For figures without a share: the label, then the text of one field.
    const auto figure = [&](const QString& label, const char* field) {
        r.appendBlack(label);
        r.appendBlue(f.value(QString::fromLatin1(field)));
    };

    r.appendGreen(tav::localizedString(QStringLiteral("Statistics header"), kCarnet));
    // The two breaks leave an empty line between the header and the field's text.
    r.appendBlue(QStringLiteral("\r\r") + f.value(QStringLiteral("statStateField")));
    if (leaveOutPrevious)
        r.appendBlack(tav::localizedString(QStringLiteral("Statistics no prev dives"), kCarnet));

    heading(tav::localizedString(QStringLiteral("Statistics dive type"), kCarnet));
    // Each call names a label key, a count field and a share field. Labels and fields are not
    // spelled alike (quarry goes with statCarriereField), so a swapped name would still compile
    // and print another type's figures.
    line(tav::localizedString(QStringLiteral("Statistics bio"), kCarnet), "statBioField", "statP_BioField");
    line(tav::localizedString(QStringLiteral("Statistics quarry"), kCarnet), "statCarriereField", "statP_CarriereField");
    line(tav::localizedString(QStringLiteral("Statistics drift"), kCarnet), "statDerivanteField", "statP_DerivanteField");
    line(tav::localizedString(QStringLiteral("Statistics wrecks"), kCarnet), "statEpavesField", "statP_EpavesField");
    line(tav::localizedString(QStringLiteral("Statistics recreational"), kCarnet), "statExploField", "statP_ExploField");
    line(tav::localizedString(QStringLiteral("Statistics training"), kCarnet), "statFormationField", "statP_FormationField");
    line(tav::localizedString(QStringLiteral("Statistics night"), kCarnet), "statNocturneField", "statP_NocturneField");
    line(tav::localizedString(QStringLiteral("Statistics photo"), kCarnet), "statPhotoField", "statP_PhotoField");
    line(tav::localizedString(QStringLiteral("Statistics recuperation"), kCarnet), "statRecupField", "statP_RecupField");
    line(tav::localizedString(QStringLiteral("Statistics ice"), kCarnet), "statGlaceField", "statP_GlaceField");
    line(tav::localizedString(QStringLiteral("Statistics cave"), kCarnet), "statSpeleoField", "statP_SpeleoField");
    line(tav::localizedString(QStringLiteral("Statistics tek"), kCarnet), "statTekField", "statP_TekField");
    line(tav::localizedString(QStringLiteral("Statistics work"), kCarnet), "statTravailField", "statP_TravailField");
    line(tav::localizedString(QStringLiteral("Statistics video"), kCarnet), "statVideoField", "statP_VideoField");
    line(tav::localizedString(QStringLiteral("Statistics other"), kCarnet), "statAutreField", "statP_AutreField");

    heading(tav::localizedString(QStringLiteral("Statistics gas"), kCarnet));
    // The four gases come in the same order as the last four bars of the chart.
    line(tav::localizedString(QStringLiteral("Statistics air"), kCarnet), "statAirField", "statP_AirField");
    line(tav::localizedString(QStringLiteral("Statistics nitrox"), kCarnet), "statNitroxField", "statP_NitroxField");
    line(tav::localizedString(QStringLiteral("Statistics trimix"), kCarnet), "statTrimixField", "statP_TrimixField");
    line(tav::localizedString(QStringLiteral("Statistics heliox"), kCarnet), "statHelioxField", "statP_HelioxField");

    heading(tav::localizedString(QStringLiteral("Statistics depth"), kCarnet));
    // The band number stands in the label key and in both field names, and has to agree in all
    // three.
    line(tav::localizedString(QStringLiteral("Statistics prof_1"), kCarnet), "statProf_1Field", "statP_Prof_1Field");
    line(tav::localizedString(QStringLiteral("Statistics prof_2"), kCarnet), "statProf_2Field", "statP_Prof_2Field");
    line(tav::localizedString(QStringLiteral("Statistics prof_3"), kCarnet), "statProf_3Field", "statP_Prof_3Field");
    line(tav::localizedString(QStringLiteral("Statistics prof_4"), kCarnet), "statProf_4Field", "statP_Prof_4Field");
    line(tav::localizedString(QStringLiteral("Statistics prof_5"), kCarnet), "statProf_5Field", "statP_Prof_5Field");
    line(tav::localizedString(QStringLiteral("Statistics prof_6"), kCarnet), "statProf_6Field", "statP_Prof_6Field");
    line(tav::localizedString(QStringLiteral("Statistics prof_7"), kCarnet), "statProf_7Field", "statP_Prof_7Field");

    heading(tav::localizedString(QStringLiteral("Statistics min max"), kCarnet));
    // From here on a line has one value and no share.
    figure(tav::localizedString(QStringLiteral("Statistics prof max"), kCarnet), "statProfMaxField");
    figure(tav::localizedString(QStringLiteral("Statistics temps max"), kCarnet), "statTempsMaxField");
    figure(tav::localizedString(QStringLiteral("Statistics somme prof"), kCarnet), "statProfTotalField");
    figure(tav::localizedString(QStringLiteral("Statistics somme temps"), kCarnet), "statTempsTotalField");
    figure(tav::localizedString(QStringLiteral("Statistics prof moy"), kCarnet), "statProfMoyField");
    figure(tav::localizedString(QStringLiteral("Statistics temps moy"), kCarnet), "statTempsMoyField");
    figure(tav::localizedString(QStringLiteral("Statistics temp min"), kCarnet), "statTempEauMinField");
    figure(tav::localizedString(QStringLiteral("Statistics temp max"), kCarnet), "statTempEauMaxField");
    figure(tav::localizedString(QStringLiteral("Statistics temp moy"), kCarnet), "statTempEauMoyField");

    // A plain black label, with no red heading and no figure of its own.
    r.appendBlack(tav::localizedString(QStringLiteral("Statistics current"), kCarnet));
    // The path and the date are printed as handed in. Both footer formats bring their own leading
    // breaks, as no separate call ends a line.
    r.appendGreen(tav::format(QStringLiteral("\rFile dir : %@"), filePath));
    r.appendGreen(tav::format(QStringLiteral("\r\rEdition date : %@"), editionDate));
    return r;
}

} // namespace synthesis
