#pragma once
// The profile graph's geometry as a pure function of the data it draws and the switches of
// the preferences: paths, text origins and mark origins, in the graph's own coordinates
// (y grows upward, origin at the lower left, no scaling to the view's size).
#include "profiles/ProfileSeries.h"

#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QVector>
#include <optional>

namespace ProfileConstants {
constexpr float drawSizeX = 660.0f; // W
constexpr float drawSizeY = 460.0f; // H
constexpr float offsetY = 123.0f;   // Y
// The size of a view that holds the whole graph (it spans about W + 25 by Y + H + 35).
constexpr int viewWidth = 690;
constexpr int viewHeight = 620;
} // namespace ProfileConstants

// The preference switches that change the geometry.
struct ProfileOptions {
    bool xMinorTicks = true;
    bool yMinorTicks = true;
    bool dashedLines = false;
    bool ppO2Line = false;
};

struct ProfileText {
    enum Style {
        Plain,    // the default text attributes
        AxisTitle, // "Time min": black, or the grid colour when the gradient is on
        PpO2,     // the MOD line's text, red
        TimeLabel, // the minute of a five-minute tick, plain; left out where labels crowd
    };
    QPointF origin; // lower-left corner of the text
    QString text;
    Style style = Plain;
};

// One item of the marks layer: an image (by its resource name) or a text, at its lower-left
// corner. They are drawn in this order.
struct ProfileMark {
    QString image;
    QString text;
    QPointF origin;
};

struct ProfileGeometry {
    int nbPoints = 0;
    float maxDepth = 0.0f;
    float spacing = 0.0f; // s, units between two samples (0 without samples)

    QPainterPath path;            // axes and frames, black
    QPainterPath profileTicksPath; // time and depth ticks
    QPainterPath dashedLinesPath; // depth grid
    QPainterPath profilePath;     // depth curve
    QPainterPath surfacePath;     // surface line
    QPainterPath surfaceFlagPath; // surfacing marks
    QPainterPath gazPath;         // tank pressure
    QPainterPath ppO2Path;        // MOD line

    QVector<ProfileText> frameTexts; // drawn before the fill
    QVector<ProfileMark> marks;      // drawn after the curves

    // Tick positions along the depth area's time axis (X), in drawing order.
    QVector<float> fiveMinuteTicks;
    QVector<float> minuteTicks;

    // The MOD line, when drawn.
    std::optional<float> mod;
    double ppO2Limit = 0.0;

    // The pressure series the view keeps when it had exactly one element (no samples): a
    // straight line from the start to the end pressure.
    std::optional<QVector<double>> pressTemplate;
};

// The ppO2 limit in bar of the dive's ppO2 code; none for code 0 (no limit chosen).
std::optional<double> ppO2LimitForCode(int code);

// Height of depth `d` metres for the scale `maxDepth`.
double profileDepthToY(double d, float maxDepth);

ProfileGeometry computeProfileGeometry(const ProfileData& data, const ProfileOptions& options);
