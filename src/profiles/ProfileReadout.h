#pragma once
// The profile window's readout: time and depth under the pointer, from a point in the
// graph's upward coordinates.
#include <QPointF>
#include <QString>
#include <QVector>
#include <optional>

struct ProfileReadout {
    float time = 0.0f;           // minutes
    std::optional<float> depth;  // metres; none at or below the depth area's time axis

    // "Depth time" with the depth and the time, or "Depth no value" with the time alone.
    QString text() const;
};

// `maxDepth` is the graph's scale of its last draw; `samplingRateCode` picks the divisor.
ProfileReadout computeProfileReadout(const QPointF& viewPoint, const QVector<double>& depths,
                                     float maxDepth, int samplingRateCode);
