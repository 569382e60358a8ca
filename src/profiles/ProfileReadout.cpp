/*
 * Turns a point of the graph into a time and a depth, then into localized text. Depth is scaled by
 * the last draw's scale or the deepest sample, time by the sample count and the rate code.
 */
#include "profiles/ProfileReadout.h"

#include "profiles/ProfileGeometry.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"
#include "profiles/SamplingRate.h"

#include <cmath>

QString ProfileReadout::text() const
{
    const QString table = QStringLiteral("Profil");
    if (depth)
        return tav::format(tav::localizedFormat(QStringLiteral("Depth time"), table, QStringLiteral("%f %f")),
                           double(*depth), double(time));
    return tav::format(tav::localizedFormat(QStringLiteral("Depth no value"), table, QStringLiteral("%f")), double(time));
}

ProfileReadout computeProfileReadout(const QPointF& q, const QVector<double>& depths, float maxDepth,
                                     int samplingRateCode)
{
    using namespace ProfileConstants;
    // NaN and infinite samples never widen the scale.
    float scale = maxDepth;
    for (double d : depths) {
        const float f = float(d);
        if (std::isfinite(f) && f > scale)
            scale = f;
    }
    const qsizetype n = depths.size();
    // Code 0 gives 3900: with 391 samples, x = 680 reads 650 * 390 / 3900 = 65 minutes.
    const double divisor = SamplingRate::readoutDivisor(samplingRateCode);

    ProfileReadout r;
    // With fewer than two samples there is no time scale: the time reads 0.
    float t = n < 2 ? 0.0f : float((q.x() - 30.0) * double(n - 1) / divisor);
    float d = scale * ((drawSizeY + offsetY) - float(q.y())) / (drawSizeY - 30.0f);
    // Written as a negated test so that NaN also becomes 0.
    if (!(d >= 0.0f) || n < 2)
        d = 0.0f;
    if (!(t > 0.0f))
        t = 0.0f;
    r.time = t;
    // At exactly 145 the depth stays unset, and text() then shows the time alone.
    if (q.y() > 145.0)
        r.depth = d;
    return r;
}
