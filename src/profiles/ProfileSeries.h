#pragma once
// The seven per-sample series of a dive's profile, in their fixed order. Element i of every
// series belongs to sample i; a series of one element stands for a dive without samples.
// Lengths may differ after a hand edit, so every reader checks its index.
#include <QVector>

struct ProfileSeries {
    enum Kind { Depth = 0, Asc, Slow, Surf, Ceil, Gaz, Press, KindCount };

    QVector<double> profondeur; // depth, metres below the surface
    QVector<int> ascFlag;       // deco-stop marks (1 marked)
    QVector<int> slowFlag;      // ascent-speed alarms
    QVector<int> surfFlag;      // surfacing marks
    QVector<int> ceilFlag;      // ceiling violations
    QVector<int> gazFlag;       // gas-switch codes: 0 none, 1 bottom gas, 2..7 deco levels 1..6
    QVector<double> pressData;  // tank-1 pressure, bar; 0 or less is no reading

    static bool isReal(Kind k) { return k == Depth || k == Press; }
    QVector<double>& real(Kind k) { return k == Depth ? profondeur : pressData; }
    const QVector<double>& real(Kind k) const { return k == Depth ? profondeur : pressData; }
    QVector<int>& marks(Kind k);
    const QVector<int>& marks(Kind k) const;
    qsizetype count(Kind k) const { return isReal(k) ? real(k).size() : marks(k).size(); }

    // Gives every empty series its single zero sample (0.0 for depth and pressure, 0 for the
    // others); series that hold samples are left alone.
    void fillEmptyWithZero();

    bool operator==(const ProfileSeries&) const = default;
};

// What the graph is fed beside the series.
struct ProfileFeedValues {
    int samplingRate = 0;  // sampling-rate code
    int fracO2 = 0;        // tank-1 oxygen percentage
    int ppO2 = 0;          // ppO2 limit code of the dive
    int ean[6] = {0, 0, 0, 0, 0, 0}; // oxygen percentage of deco levels 1..6
    int pressDepart = 0;   // tank-1 start pressure, bar
    int pressFin = 0;      // tank-1 end pressure, bar

    bool operator==(const ProfileFeedValues&) const = default;
};

// Everything one graph draws: the view's own copies.
struct ProfileData {
    ProfileSeries series;
    ProfileFeedValues values;
};
