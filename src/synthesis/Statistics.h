#pragma once
// The logbook's statistics: counts of the dives by type, night, technical, breathing system,
// gas and depth band with their shares, the deepest and longest dive, total and mean depth and
// time, and the water temperatures; optionally starting from the user's previous-dive totals
// (the dictionary under "statistics values", shared by every logbook). Every counter and sum
// is 64-bit, so no total overflows whatever the stored values say.
#include "logbook/Plongee.h"

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace synthesis {

inline const QString kStatisticsValuesKey = QStringLiteral("statistics values");

// One of the 29 counted categories: its key in the previous-dive totals and its fields.
struct StatCategory {
    const char* key;
    const char* countField;
    const char* percentField;
    const char* editorField;
};
constexpr int kCategoryCount = 29;
const std::array<StatCategory, kCategoryCount>& statCategories();
// Category indexes used by the chart and the report.
enum Category {
    Epaves, Explo, Photo, Speleo, Video, Travail, Autre, Derivante, Glace, Formation, Bio, Carriere, Recup,
    Nocturne, Tek, CO, SCR, CCR, AirGas, NitroxGas, TrimixGas, HelioxGas,
    Prof1, Prof2, Prof3, Prof4, Prof5, Prof6, Prof7
};

// The seven other entries of the previous-dive totals.
struct StatExtra {
    const char* key;
    const char* editorField;
};
const std::array<StatExtra, 7>& statExtras(); // "prof max", "temps max", "temperature min",
                                              // "temperature max", "total profondeur",
                                              // "total temps", "total plongees"
// The 36 keys, categories first.
QStringList statisticsKeys();
// The editor field of each key.
QString editorFieldOfKey(const QString& key);

// The integer value of an entry (a number or a decimal text; 0 when absent or without digits).
long long previousValue(const QVariantMap& totals, const QString& key);

struct Statistics {
    std::array<int64_t, kCategoryCount> counts{};
    int64_t diveCount = 0;     // N: the logbook's dives, plus the previous ones when counted
    int64_t profMax = 0, profTotal = 0;
    int64_t tempsMax = 0, tempsTotal = 0;
    // The coldest and warmest water: none when no dive gives a temperature and no previous
    // totals are counted.
    std::optional<int64_t> tempEauMin, tempEauMax;
    int64_t tempEauSum = 0, tempEauCount = 0; // the dives' own: previous dives add nothing
    // N, or 1 for no dive: the divisor of the shares and means.
    int64_t divisor() const { return diveCount == 0 ? 1 : diveCount; }
};

// `leaveOutPrevious`: the statistics window's switch (on: the previous totals are left out).
Statistics computeStatistics(const std::vector<PlongeePtr>& dives, const QVariantMap& previousTotals,
                             bool leaveOutPrevious);
// The same over a logbook's records (every one a Plongee).
Statistics computeStatistics(const std::vector<tav::RecordPtr>& dives, const QVariantMap& previousTotals,
                             bool leaveOutPrevious);

// The texts of the statistics window's fields, by outlet name ("statEpavesField", ...).
QHash<QString, QString> statisticsFieldTexts(const Statistics& s);

// The shares the chart draws: depth bands 1 to 7, then air, nitrox, trimix, heliox (percent).
struct ChartValues {
    std::array<float, 7> depth{};
    float air = 0, nitrox = 0, trimix = 0, heliox = 0;
    bool operator==(const ChartValues&) const = default;
};
// From the count fields' texts, divided by the logbook's dives (plus "total plongees" when the
// previous totals count), 1 when none.
ChartValues chartValuesFromFields(const QHash<QString, QString>& fields, int logbookDiveCount,
                                  const QVariantMap& previousTotals, bool leaveOutPrevious);

} // namespace synthesis
