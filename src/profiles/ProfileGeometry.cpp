#include "profiles/ProfileGeometry.h"

#include "platform/text/Numbers.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"
#include "profiles/SamplingRate.h"

#include <cmath>

using namespace ProfileConstants;

namespace {
constexpr float W = drawSizeX;
constexpr float H = drawSizeY;
constexpr float Y = offsetY;

// Ticks closer than one unit would merge into a solid bar (and a scale from an absurd depth
// would take forever to walk), so depth ticks stop being drawn past these scales.
constexpr float kMaxMinorTickDepth = H - 30.0f;
constexpr float kMaxMajorTickDepth = 5.0f * (H - 30.0f);

// A depth sample as the graph uses it: one that does not fit a float counts as the surface.
double sampleDepth(const QVector<double>& depths, int i)
{
    const double d = depths[i];
    return std::isfinite(float(d)) ? d : 0.0;
}

void addLine(QPainterPath& p, double x0, double y0, double x1, double y1)
{
    p.moveTo(x0, y0);
    p.lineTo(x1, y1);
}

// Positions along a time axis: the five-minute rule walks q by the width of five minutes,
// the minute rule walks the same steps in a space five times wider. A step that would not
// move q (five minutes narrower than one unit) ends the walk instead of looping forever.
QVector<float> tickPositions(float f, bool minutes)
{
    QVector<float> out;
    const float limit = minutes ? 5.0f * W : W;
    const float drawLimit = minutes ? 5.0f * (W - 20.0f) : W - 20.0f;
    float q = 0.0f;
    while (q < limit) {
        if (q < drawLimit)
            out.append(minutes ? 30.0f + float(int(q) / 5) : 30.0f + q);
        const float nextQ = std::floor(q + f);
        if (!(nextQ > q))
            break;
        q = nextQ;
    }
    return out;
}

const QString kTable = QStringLiteral("Profil");

QString number3(int v)
{
    return tav::format(QStringLiteral("%3d"), v);
}
} // namespace

std::optional<double> ppO2LimitForCode(int code)
{
    switch (code) {
    case 0: return std::nullopt;
    case 1: return double(1.2f);
    case 2: return double(1.3f);
    case 3: return double(1.4f);
    case 4: return 1.5;
    case 5: return double(1.6f);
    case 6: return 1.1;
    case 7: return 1.0;
    case 8: return 0.9;
    case 9: return 0.8;
    case 10: return 0.7;
    default: return double(1.6f);
    }
}

double profileDepthToY(double d, float maxDepth)
{
    return double(Y + H) - d * double(H - 30.0f) / double(maxDepth);
}

ProfileGeometry computeProfileGeometry(const ProfileData& data, const ProfileOptions& options)
{
    ProfileGeometry g;
    const ProfileSeries& s = data.series;
    const ProfileFeedValues& v = data.values;
    const QVector<double>& depths = s.profondeur;
    const int n = int(qMin<qsizetype>(depths.size(), std::numeric_limits<int>::max()));
    g.nbPoints = n;

    // Frame 1: the vertical scale.
    float deepest = 0.0f;
    for (int i = 0; i < n; ++i) {
        const float d = float(sampleDepth(depths, i));
        if (d > deepest)
            deepest = d;
    }
    g.maxDepth = deepest + 1.0f;
    const float maxDepth = g.maxDepth;
    auto yOf = [maxDepth](double d) { return double(Y + H) - d * double(H - 30.0f) / double(maxDepth); };

    // Frame 2: a lone pressure element means no pressure samples.
    QVector<double> press = s.pressData;
    if (press.size() == 1 && n > 0) {
        QVector<double> t(n, 0.0);
        t[0] = double(v.pressDepart);
        t[n - 1] = double(v.pressFin);
        press = t;
        g.pressTemplate = t;
    }

    // The height of every sample, used by the curve and the marks.
    QVector<double> ys(n);
    for (int i = 0; i < n; ++i)
        ys[i] = yOf(sampleDepth(depths, i));

    const float spacing = n > 0 ? ((W - 10.0f) - float(n)) / float(n) + 1.0f : 0.0f;
    g.spacing = spacing;
    auto uOf = [spacing](int i) { return float(i) * spacing; };
    auto xOf = [&uOf](int i) { return 30.0f + uOf(i); };

    // Frame 4: time axis.
    addLine(g.path, 30, Y + 20, W + 20, Y + 20);
    g.frameTexts.append({QPointF(W - 60, Y + 30), tav::localizedString(QStringLiteral("Time min"), kTable), ProfileText::AxisTitle});
    addLine(g.profileTicksPath, W + 15, Y + 25, W + 20, Y + 20);
    addLine(g.path, W + 20, Y + 20, W + 15, Y + 15);

    // Frame 5, 6: time ticks (none without samples: there is no time scale).
    if (n > 0) {
        const float f = spacing * SamplingRate::samplesPerFiveMinutes(v.samplingRate);
        if (options.xMinorTicks)
            g.minuteTicks = tickPositions(f, true);
        g.fiveMinuteTicks = tickPositions(f, false);
    }
    for (float x : g.minuteTicks)
        addLine(g.profileTicksPath, x, Y + 20, x, Y + 25);
    for (int k = 0; k < g.fiveMinuteTicks.size(); ++k) {
        const float x = g.fiveMinuteTicks[k];
        addLine(g.profileTicksPath, x, Y + 20, x, Y + 28);
        g.frameTexts.append({QPointF(x - 5, Y), tav::format(QStringLiteral("%d"), k * 5), ProfileText::TimeLabel});
    }

    // Frame 7..10: depth axis, ticks and grid.
    addLine(g.path, 30, Y + 20, 30, Y + H + 15);
    g.frameTexts.append({QPointF(8, Y + H + 20), tav::localizedString(QStringLiteral("Depth m"), kTable), ProfileText::Plain});
    if (options.yMinorTicks && maxDepth <= kMaxMinorTickDepth) {
        for (int d = 0; float(d) < maxDepth; ++d)
            addLine(g.profileTicksPath, 30, yOf(d), 35, yOf(d));
    }
    if (maxDepth <= kMaxMajorTickDepth) {
        for (int d = 0; float(d) < maxDepth; d += 5) {
            const double y = yOf(d);
            addLine(g.profileTicksPath, 30, y, 38, y);
            g.frameTexts.append({QPointF(8, y - 8), tav::format(QStringLiteral("%d"), d), ProfileText::Plain});
            if (options.dashedLines)
                addLine(g.dashedLinesPath, 30, y, y > Y + 50 ? W + 20 : W - 70, y);
        }
    }

    // Frame 11: the gas bar.
    addLine(g.path, 30, 20, W + 20, 20);
    addLine(g.path, W + 15, 25, W + 20, 20);
    addLine(g.path, W + 20, 20, W + 15, 15);
    for (float x : g.minuteTicks)
        addLine(g.path, x, 20, x, 25);
    for (float x : g.fiveMinuteTicks)
        addLine(g.path, x, 20, x, 28);
    addLine(g.path, 30, 20, 30, 80);
    g.frameTexts.append({QPointF(30, 85), tav::localizedString(QStringLiteral("Gas bar"), kTable), ProfileText::Plain});
    for (double y : {80.0, 65.0, 50.0, 35.0})
        addLine(g.path, 30, y, 38, y);
    if (options.yMinorTicks)
        for (double y : {72.5, 57.5, 42.5, 27.5})
            addLine(g.path, 30, y, 35, y);
    const double p0 = press.isEmpty() ? 0.0 : press[0];
    const int p0Label = tav::saturatingInt(p0);
    g.frameTexts.append({QPointF(3, 71), number3(p0Label), ProfileText::Plain});
    g.frameTexts.append({QPointF(3, 42), number3(p0Label / 2), ProfileText::Plain});
    g.frameTexts.append({QPointF(3, 13), number3(0), ProfileText::Plain});

    // Curves 1: the depth curve, back on the surface one spacing after the last sample.
    if (n > 0) {
        g.profilePath.reserve(n + 2);
        g.profilePath.moveTo(30, Y + H);
        for (int i = 0; i < n; ++i)
            g.profilePath.lineTo(xOf(i), ys[i]);
        g.profilePath.lineTo(30.0f + float(n) * spacing, Y + H);
    }

    // Curves 2: the surface line.
    addLine(g.surfacePath, 30, Y + H, W + 20, Y + H);

    // Curves 3: the MOD of the tank-1 gas at the dive's ppO2 limit.
    if (options.ppO2Line) {
        if (const auto limit = ppO2LimitForCode(v.ppO2)) {
            g.ppO2Limit = *limit;
            const float mod = float((*limit / (double(v.fracO2) / 100.0) - 1.0) * 10.0);
            if (mod < maxDepth + 1.0f) {
                g.mod = mod;
                const double y = yOf(mod);
                const bool longLine = y > Y + 50;
                addLine(g.ppO2Path, 30, y, longLine ? W + 20 : W - 70, y);
                const double textY = double(Y + H) - double(mod) * double(H - 35.0f) / double(maxDepth);
                g.frameTexts.append({QPointF(longLine ? W - 50 : W - 140, textY),
                                     tav::format(tav::localizedFormat(QStringLiteral("PpO2"), kTable, QStringLiteral("%f")), *limit), ProfileText::PpO2});
            }
        }
    }

    // Curves 4: the gas curve, only where there are readings and a scale.
    if (n > 0 && std::isfinite(p0) && p0 > 0.0) {
        g.gazPath.reserve(n + 1);
        g.gazPath.moveTo(30, 80);
        const int m = int(qMin<qsizetype>(n, press.size()));
        for (int i = 0; i < m; ++i) {
            const double p = press[i];
            if (std::isfinite(p) && p > 0.0)
                g.gazPath.lineTo(xOf(i), p * 60.0 / p0 + 20.0);
        }
    }

    // Marks: a series of another length than the depth series draws none of its marks.
    auto usable = [n](const QVector<int>& m) { return n > 0 && m.size() == n; };
    const bool asc = usable(s.ascFlag), slow = usable(s.slowFlag), ceil = usable(s.ceilFlag);
    const bool surf = usable(s.surfFlag), gaz = usable(s.gazFlag);
    if (!(asc || slow || ceil || surf || gaz))
        return g;
    const QString bottomGas = tav::localizedString(QStringLiteral("Bottom gas"), kTable);
    const QString o2 = tav::localizedString(QStringLiteral("O2"), kTable);
    const QString imgAsc = QStringLiteral("alarmeASC"), imgSlow = QStringLiteral("alarmeSLOW");
    const QString imgCeil = QStringLiteral("alarmeCEIL"), imgGaz = QStringLiteral("alarmeGAZ");
    const QString imgGazO2 = QStringLiteral("alarmeGAZO2");
    for (int i = 0; i < n; ++i) {
        const double u = uOf(i);
        const double yi = ys[i];
        if (asc && s.ascFlag[i] == 1)
            g.marks.append({imgAsc, QString(), QPointF(u + 26, yi - 8)});
        if (slow && s.slowFlag[i] == 1)
            g.marks.append({imgSlow, QString(), QPointF(u + 23, yi)});
        if (ceil && s.ceilFlag[i] == 1)
            g.marks.append({imgCeil, QString(), QPointF(u + 23, yi)});
        if (surf && i < n - 1 && s.surfFlag[i] == 1) {
            // On the first sample the peak starts where the curve does, at the surface.
            const double xPrev = i > 0 ? xOf(i - 1) : 30.0;
            const double yPrev = i > 0 ? ys[i - 1] + 1 : double(Y + H);
            const double xi = xOf(i);
            g.surfaceFlagPath.moveTo(xPrev, yPrev);
            g.surfaceFlagPath.lineTo((xPrev + xi) / 2, Y + H - 1);
            g.surfaceFlagPath.lineTo(xi, yi + 1);
        }
        if (!gaz)
            continue;
        const int code = s.gazFlag[i];
        if (code == 1) {
            g.marks.append({imgGaz, QString(), QPointF(u - 27, yi)});
            g.marks.append({QString(), bottomGas, QPointF(u - 12, yi + 14)});
        } else if (code == 2 && v.ean[0] >= 98) {
            g.marks.append({imgGazO2, QString(), QPointF(u, yi)});
            g.marks.append({QString(), o2, QPointF(u + 3, yi + 18)});
        } else if (code >= 2 && code <= 7) {
            g.marks.append({imgGaz, QString(), QPointF(u - 27, yi)});
            g.marks.append({QString(), tav::format(QStringLiteral("EAN%d"), v.ean[code - 2]), QPointF(u - 25, yi + 14)});
        }
    }
    return g;
}
