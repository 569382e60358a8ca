#pragma once
// What an exchange reader found in one dive, as the edit form takes it: each set value goes
// into its control; an absent one leaves the control as the blank form set it.
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace exchange {

struct ImportedDive {
    QDateTime date;                    // dateField; invalid: no date that can be read (not imported)
    QDateTime time;                    // heureField (only its time of day is shown)
    std::optional<QString> place;      // lieuField
    std::optional<QString> waterTemperature; // tempEauField
    std::optional<QString> airTemperature;   // tempAirField
    std::optional<QString> altitude;   // altitudeField
    std::optional<QString> surfaceInterval;  // surfaceField
    std::optional<QString> maxDepth;   // profondeurField
    std::optional<QString> diveTime;   // tempsField, whole minutes
    std::optional<QString> notes;      // notesField
    std::optional<int> samplingRate;   // samplingRatePopUp tag; absent keeps the pop-up as it was

    struct Gas {
        int kind = -1;                 // gazPopUp tag; -1 keeps the blank form's (air)
        QString o2, he, n2;            // o2MixField, heMixField, n2MixField
    };
    std::optional<Gas> gas;
    std::optional<QString> tankVolume;     // volumeBlocField
    std::optional<QString> startPressure;  // departField
    std::optional<QString> endPressure;    // finField

    // Depth samples in metres, appended after the blank form's leading zero; each gets a
    // zero in the five mark series.
    std::vector<float> depths;
};

// Outcome of reading a file: how many whole dives of its last group were handed over, and why
// reading stopped early (empty when the file was read to its end): the fault in plain words,
// then on a second line the parser's own message.
struct ReadResult {
    int dives = 0;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

} // namespace exchange
