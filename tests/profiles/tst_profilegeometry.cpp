// Geometry of the profile graph, the sampling-rate tables and the window's readout, all
// computed without painting.
#include "profiles/ProfileGeometry.h"
#include "profiles/ProfileReadout.h"
#include "profiles/SamplingRate.h"

#include <QtTest>
#include <cmath>

namespace {

// Builds a consistent one-gas dive. The flag series get the length of the depths, because a mark
// series of another length is dropped whole. Code 3 is one sample a minute.
ProfileData dive(const QVector<double>& depths, int code = 3)
{
    ProfileData d;
    d.series.profondeur = depths;
    const QVector<int> zeros(depths.size(), 0);
    d.series.ascFlag = d.series.slowFlag = d.series.surfFlag = d.series.ceilFlag = d.series.gazFlag = zeros;
    // A lone 0 reading stands for no measured pressures: the geometry then builds its template
    // from pressDepart and pressFin.
    d.series.pressData = {0.0};
    d.values.samplingRate = code;
    return d;
}

// Flattens a path into its elements, the opening move included, so a curve of one move and two
// lines gives three points.
QVector<QPointF> points(const QPainterPath& p)
{
    QVector<QPointF> out;
    for (int i = 0; i < p.elementCount(); ++i)
        out.append(QPointF(p.elementAt(i).x, p.elementAt(i).y));
    return out;
}

int countImages(const ProfileGeometry& g, const QString& name)
{
    int n = 0;
    for (const ProfileMark& m : g.marks)
        n += m.image == name;
    return n;
}

// Returns the first match, or nullptr. The pointer goes into g.frameTexts, so the geometry must be
// a named object that outlives it; a temporary would leave it dangling.
const ProfileText* findText(const ProfileGeometry& g, const QString& text)
{
    for (const ProfileText& t : g.frameTexts)
        if (t.text == text)
            return &t;
    return nullptr;
}

} // namespace

// The expected numbers share one layout: the graph starts at x = 30 and is 650 units wide, the
// surface is at y = 583 and the depth range takes 430 units below it. A change of that layout has
// to be carried through these tests.
class TestProfileGeometry : public QObject {
    Q_OBJECT
private slots:
    // The columns depend on each other: perFive is 300 / interval and divisor is 130 * perFive, so
    // code 4 gives 300 / 120 = 2.5 and 325. Codes outside the table use the numbers of code 0 but
    // have no interval and an empty delta text.
    void samplingTables_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("interval"); // -1: none
        QTest::addColumn<float>("perFive");
        QTest::addColumn<double>("divisor");
        QTest::addColumn<QString>("delta");
        QTest::newRow("0") << 0 << 10 << 30.0f << 3900.0 << "10.0";
        QTest::newRow("1") << 1 << 20 << 15.0f << 1950.0 << "20.0";
        QTest::newRow("2") << 2 << 30 << 10.0f << 1300.0 << "30.0";
        QTest::newRow("3") << 3 << 60 << 5.0f << 650.0 << "60.0";
        QTest::newRow("4: a fraction") << 4 << 120 << 2.5f << 325.0 << "120.0";
        QTest::newRow("5") << 5 << 4 << 75.0f << 9750.0 << "4.0";
        QTest::newRow("6: one second") << 6 << 1 << 300.0f << 39000.0 << "1.0";
        QTest::newRow("7") << 7 << 5 << 60.0f << 7800.0 << "5.0";
        QTest::newRow("8") << 8 << -1 << 30.0f << 3900.0 << "";
        QTest::newRow("negative") << -1 << -1 << 30.0f << 3900.0 << "";
    }
    void samplingTables()
    {
        QFETCH(int, code);
        QFETCH(int, interval);
        QFETCH(float, perFive);
        QFETCH(double, divisor);
        QFETCH(QString, delta);
        QCOMPARE(SamplingRate::intervalSeconds(code).value_or(-1), interval);
        QCOMPARE(SamplingRate::samplesPerFiveMinutes(code), perFive);
        QCOMPARE(SamplingRate::readoutDivisor(code), divisor);
        QCOMPARE(SamplingRate::deltaText(code), delta);
        // The way back from interval to code is checked just for real intervals; the -1 rows have
        // none to look up.
        if (interval > 0)
            QCOMPARE(SamplingRate::codeForInterval(interval).value_or(-1), code);
    }
    // An interval that is not in the table gives no code: 15 s is not rounded to the 10 s or 20 s
    // entry.
    void intervalWithoutCode()
    {
        QVERIFY(!SamplingRate::codeForInterval(15));
        QVERIFY(!SamplingRate::codeForInterval(0));
    }

    // Spacing is 650 / n, written for the uneven cases as (650 - n) / n + 1. For 24 samples that
    // is 626 / 24 + 1 = 27.08 units; for 36000 it falls to about 0.018 and must stay above zero.
    void sampleSpacing_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<float>("spacing");
        QTest::newRow("650 samples") << 650 << 1.0f;
        QTest::newRow("65 samples") << 65 << 10.0f;
        QTest::newRow("24 samples") << 24 << ((650.0f - 24.0f) / 24.0f + 1.0f);
        QTest::newRow("36000 samples") << 36000 << ((650.0f - 36000.0f) / 36000.0f + 1.0f);
    }
    void sampleSpacing()
    {
        QFETCH(int, n);
        QFETCH(float, spacing);
        QVector<double> depths(n);
        // Depths run from 10 to 16, and the scale ends one metre below the deepest sample, hence
        // the 17 expected further on.
        for (int i = 0; i < n; ++i)
            depths[i] = 10.0 + (i % 7);
        const ProfileGeometry g = computeProfileGeometry(dive(depths), {});
        QCOMPARE(g.spacing, spacing);
        QCOMPARE(g.nbPoints, n);
        QCOMPARE(g.maxDepth, 17.0f);
        const QVector<QPointF> pts = points(g.profilePath);
        // The path has two points more than the samples: it starts on the surface at the left axis
        // and comes back to the surface at the end. Sample i is therefore element i + 1.
        QCOMPARE(pts.size(), n + 2);
        QCOMPARE(pts.first(), QPointF(30, 583));
        for (int i : {0, 1, n / 2, n - 1}) {
            QCOMPARE(pts[i + 1].x(), double(30.0f + float(i) * spacing));
            QCOMPARE(pts[i + 1].y(), 583.0 - depths[i] * 430.0 / 17.0);
        }
        // The closing point lies one spacing to the right of the last sample, which puts it at the
        // right edge, 30 + 650 = 680.
        QCOMPARE(pts.last(), QPointF(double(30.0f + float(n) * spacing), 583));
    }

    // Y grows upward, so a deeper point has a smaller y: 583 - 21 * 430 / 21 = 153.
    void depthScale()
    {
        // The surface at Y + H, maxDepth at Y + 30.
        QCOMPARE(profileDepthToY(0, 21.0f), 583.0);
        QCOMPARE(profileDepthToY(21, 21.0f), 153.0);
    }

    void fiveMinuteTicks_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("n");
        QTest::addColumn<QVector<float>>("firstTicks");
        QTest::addColumn<int>("count");
        // Code 4 with 24 samples: five minutes span 2.5 * 650 / 24 units, the position truncated
        // at each step.
        QTest::newRow("code 4, 24 samples") << 4 << 24 << QVector<float>{30, 97, 164, 231} << 10;
        // Code 3 with 61 samples: 5 * 650 / 61 = 53.28 units.
        QTest::newRow("code 3, 61 samples") << 3 << 61 << QVector<float>{30, 83, 136, 189} << 13;
        // One tick per 5 units: 650 samples at one minute each give 130 five-minute ticks.
        QTest::newRow("code 3, 650 samples") << 3 << 650 << QVector<float>{30, 35, 40, 45} << 128;
    }
    // Ticks run from 30 and stop short of 670. With the step truncated to 67 that leaves 10 ticks,
    // 30 to 633; with a step of 5 it leaves 128, so the last two of the 130 are not drawn.
    void fiveMinuteTicks()
    {
        QFETCH(int, code);
        QFETCH(int, n);
        QFETCH(QVector<float>, firstTicks);
        QFETCH(int, count);
        const ProfileGeometry g = computeProfileGeometry(dive(QVector<double>(n, 5.0), code), {});
        QCOMPARE(g.fiveMinuteTicks.mid(0, firstTicks.size()), firstTicks);
        QCOMPARE(g.fiveMinuteTicks.size(), count);
        QVERIFY(g.fiveMinuteTicks.last() < 30 + 640);
        // The labels count 0, 5, 10 ... with the ticks drawn.
        const ProfileText* last = findText(g, QString::number((count - 1) * 5));
        QVERIFY(last);
        QCOMPARE(last->origin, QPointF(g.fiveMinuteTicks.last() - 5, 123));
        // The search covers all the frame's texts, not just the time labels. The rows look for 50,
        // 65 and 640, which must not appear, since no tick was made for them.
        QVERIFY(!findText(g, QString::number(count * 5)) || count * 5 <= 20);
    }
    void minuteTicks()
    {
        // In the wider space the ticks start at 5 * 30 = 150 and go on to 217, 284 and 351.
        // Dividing by 5 and truncating gives 43, 56 and 70, so the gaps are not all equal.
        const ProfileGeometry g = computeProfileGeometry(dive(QVector<double>(24, 5.0), 4), {});
        // The same truncated steps in a space five times wider: 67 / 5 = 13 units.
        QCOMPARE(g.minuteTicks.mid(0, 4), (QVector<float>{30, 43, 56, 70}));
        QVERIFY(g.minuteTicks.last() < 30 + 640);
        // The option empties the tick list itself, so a renderer has nothing to filter out.
        ProfileOptions noMinor;
        noMinor.xMinorTicks = false;
        QVERIFY(computeProfileGeometry(dive(QVector<double>(24, 5.0), 4), noMinor).minuteTicks.isEmpty());
    }

    // The scale ends at deepest + 1. At 23 m the line, at 24.375 m, is slightly past the scale's
    // end of 24 m and is still drawn, but shortened; at 20 m it is too far beyond 21 m. The text
    // starts 70 units before the line's end.
    void modLine_data()
    {
        QTest::addColumn<double>("deepest");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("fracO2");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<double>("lineEnd");
        QTest::addColumn<double>("textX");
        QTest::newRow("1.1 bar, 20 m: beyond the scale") << 20.0 << 6 << 32 << false << 0.0 << 0.0;
        QTest::newRow("1.1 bar, 23 m: short line") << 23.0 << 6 << 32 << true << 590.0 << 520.0;
        QTest::newRow("1.1 bar, 40 m: long line") << 40.0 << 6 << 32 << true << 680.0 << 610.0;
        QTest::newRow("no ppO2 code") << 40.0 << 0 << 32 << false << 0.0 << 0.0;
        QTest::newRow("no oxygen") << 40.0 << 3 << 0 << false << 0.0 << 0.0;
    }
    void modLine()
    {
        QFETCH(double, deepest);
        QFETCH(int, code);
        QFETCH(int, fracO2);
        QFETCH(bool, drawn);
        QFETCH(double, lineEnd);
        QFETCH(double, textX);
        ProfileData d = dive({0.0, deepest, 3.0});
        d.values.ppO2 = code;
        d.values.fracO2 = fracO2;
        ProfileOptions o;
        o.ppO2Line = true;
        const ProfileGeometry g = computeProfileGeometry(d, o);
        QCOMPARE(bool(g.mod), drawn);
        QCOMPARE(g.ppO2Path.isEmpty(), !drawn);
        if (!drawn)
            return;
        // Code 6 is 1.1 bar and the oxygen share is in percent: (1.1 / 0.32 - 1) * 10 = 24.375 m.
        QCOMPARE(*g.mod, 24.375f);
        const double y = 583.0 - 24.375 * 430.0 / double(g.maxDepth);
        QCOMPARE(points(g.ppO2Path), (QVector<QPointF>{QPointF(30, y), QPointF(lineEnd, y)}));
        const ProfileText* t = nullptr;
        for (const ProfileText& x : g.frameTexts)
            if (x.style == ProfileText::PpO2)
                t = &x;
        QVERIFY(t);
        // The text is scaled with 425 instead of 430, which lifts it off the line: by 24.375 * 5 /
        // 41, about 3 units, for the 40 m dive.
        QCOMPARE(t->origin, QPointF(textX, 583.0 - 24.375 * 425.0 / double(g.maxDepth)));
        QVERIFY(t->text.contains(QLatin1String("1.1")));
        // Off by default.
        QVERIFY(!computeProfileGeometry(d, {}).mod);
    }
    // The limit for code 1 is a float widened to double, so comparing with a plain 1.2 would fail.
    // Code 42 still gets a limit, 1.6, whereas code 0 gets none, and that is what suppresses the
    // line.
    void ppO2Limits()
    {
        QCOMPARE(*ppO2LimitForCode(1), 1.2000000476837158);
        QCOMPARE(*ppO2LimitForCode(4), 1.5);
        QCOMPARE(*ppO2LimitForCode(10), 0.7);
        QCOMPARE(*ppO2LimitForCode(42), double(1.6f));
        QVERIFY(!ppO2LimitForCode(0));
    }

    void pressureTemplate()
    {
        ProfileData d = dive(QVector<double>(10, 12.0));
        // A ceiling mark in the middle must not leak into the template: entry 4 stays 0.
        d.series.ceilFlag[4] = 1;
        d.values.pressDepart = 200;
        d.values.pressFin = 50;
        const ProfileGeometry g = computeProfileGeometry(d, {});
        QVERIFY(g.pressTemplate);
        QVector<double> expected(10, 0.0);
        expected[0] = 200;
        expected[9] = 50;
        QCOMPARE(*g.pressTemplate, expected);
        const QVector<QPointF> gas = points(g.gazPath);
        // The zeros between the two ends are skipped as missing readings, so one straight line
        // remains. Heights are 20 + 60 * p / 200 with 200 as the first pressure: 200 bar gives 80
        // and 50 bar gives 35.
        QCOMPARE(gas, (QVector<QPointF>{QPointF(30, 80), QPointF(double(30.0f + 9 * g.spacing), 35)}));
        // Gas bar scale from the first pressure.
        QVERIFY(findText(g, QStringLiteral("200")));
        QVERIFY(findText(g, QStringLiteral("100")));
        QVERIFY(findText(g, QStringLiteral("  0")));
    }
    void singleSurfaceSample()
    {
        ProfileData d = dive({0.0});
        d.values.pressDepart = 200;
        d.values.pressFin = 50;
        const ProfileGeometry g = computeProfileGeometry(d, {});
        // The extra metre keeps the scale above zero even when the whole dive is at the surface,
        // so the depth conversion never divides by 0 here.
        QCOMPARE(g.maxDepth, 1.0f);
        // Two points instead of n + 2 = 3: the sample lies exactly on the starting point, and
        // QPainterPath drops a line to the current position.
        QCOMPARE(points(g.profilePath), (QVector<QPointF>{QPointF(30, 583), QPointF(680, 583)}));
        QVERIFY(g.marks.isEmpty());
        // A single point: the move and a line onto itself, which the path folds into the move.
        QCOMPARE(points(g.gazPath), (QVector<QPointF>{QPointF(30, 80)}));
    }
    // A skipped reading keeps its place in time: 150 bar is the third sample, so it is drawn two
    // spacings from the axis.
    void pressureSamples()
    {
        ProfileData d = dive({1, 2, 3, 4});
        d.series.pressData = {200, 0, 150, -1};
        const ProfileGeometry g = computeProfileGeometry(d, {});
        QVERIFY(!g.pressTemplate);
        // Readings at 0 or below are skipped; the line runs straight across them.
        QCOMPARE(points(g.gazPath), (QVector<QPointF>{QPointF(30, 80), QPointF(double(30.0f + 2 * g.spacing), 65)}));
    }

    void marks()
    {
        ProfileData d = dive({0, 10, 20, 15, 5, 0});
        d.series.ascFlag[2] = 1;
        d.series.slowFlag[3] = 1;
        d.series.ceilFlag[3] = 2; // only 1 is a mark
        // Code 1 is the bottom gas, 2 takes its name from ean[0] and 3 from ean[1]. Code 9 is
        // unknown and gives neither image nor text.
        d.series.gazFlag = {0, 1, 2, 3, 9, 0};
        d.values.ean[0] = 100;
        d.values.ean[1] = 50;
        const ProfileGeometry g = computeProfileGeometry(d, {});
        const float s = g.spacing;
        auto yAt = [&](int i) { return 583.0 - d.series.profondeur[i] * 430.0 / 21.0; };
        QCOMPARE(countImages(g, "alarmeCEIL"), 0);
        QCOMPARE(countImages(g, "alarmeASC"), 1);
        QCOMPARE(countImages(g, "alarmeGAZ"), 2);
        QCOMPARE(countImages(g, "alarmeGAZO2"), 1);
        // The order matters: marks go sample by sample, with the alarm before the gas change, and
        // a gas image is followed directly by its label as a separate mark.
        QVector<ProfileMark> expected{
            {"alarmeGAZ", "", QPointF(double(1 * s) - 27, yAt(1))},
            {"", "Bottom gas", QPointF(double(1 * s) - 12, yAt(1) + 14)},
            {"alarmeASC", "", QPointF(double(2 * s) + 26, yAt(2) - 8)},
            {"alarmeGAZO2", "", QPointF(double(2 * s), yAt(2))},
            {"", "O2", QPointF(double(2 * s) + 3, yAt(2) + 18)},
            {"alarmeSLOW", "", QPointF(double(3 * s) + 23, yAt(3))},
            {"alarmeGAZ", "", QPointF(double(3 * s) - 27, yAt(3))},
            {"", "EAN50", QPointF(double(3 * s) - 25, yAt(3) + 14)},
        };
        QCOMPARE(g.marks.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(g.marks[i].image, expected[i].image);
            QCOMPARE(g.marks[i].text, expected[i].text);
            QCOMPARE(g.marks[i].origin, expected[i].origin);
        }
        // With 50 instead of 100 the same gas change is no longer pure oxygen: it takes the
        // ordinary gas image, and its label, still at index 4, becomes EAN50.
        d.values.ean[0] = 50;
        const ProfileGeometry g50 = computeProfileGeometry(d, {});
        QCOMPARE(countImages(g50, "alarmeGAZO2"), 0);
        QCOMPARE(g50.marks[4].text, QStringLiteral("EAN50"));
    }
    void markSeriesOfAnotherLength()
    {
        ProfileData d = dive({0, 10, 20, 15});
        d.series.ascFlag = {1, 1, 1};       // one short: none of its marks
        d.series.slowFlag = {0, 1, 0, 0, 1}; // one long: none either
        d.series.ceilFlag = {0, 0, 1, 0};
        const ProfileGeometry g = computeProfileGeometry(d, {});
        QCOMPARE(countImages(g, "alarmeASC"), 0);
        QCOMPARE(countImages(g, "alarmeSLOW"), 0);
        QCOMPARE(countImages(g, "alarmeCEIL"), 1);
    }
    // A surfacing is drawn as a peak from the sample before the flagged one, through the midpoint
    // at 582, just under the surface line, to the flagged sample. Both ends sit one unit above the
    // curve.
    void surfacingMarks()
    {
        ProfileData d = dive({0, 10, 2, 10, 0});
        d.series.surfFlag = {0, 0, 1, 0, 1}; // the last sample draws nothing
        ProfileGeometry g = computeProfileGeometry(d, {});
        const double x1 = 30.0f + g.spacing, x2 = 30.0f + 2 * g.spacing;
        const double y1 = 583.0 - 10 * 430.0 / 11, y2 = 583.0 - 2 * 430.0 / 11;
        QCOMPARE(points(g.surfaceFlagPath),
                 (QVector<QPointF>{QPointF(x1, y1 + 1), QPointF((x1 + x2) / 2, 582), QPointF(x2, y2 + 1)}));
        // On the first sample the peak starts at the surface, where the curve starts.
        d.series.surfFlag = {1, 0, 0, 0, 0};
        g = computeProfileGeometry(d, {});
        QCOMPARE(points(g.surfaceFlagPath),
                 (QVector<QPointF>{QPointF(30, 583), QPointF(30, 582), QPointF(30, 584)}));
    }

    // With no samples the frame and its captions are still produced, and maxDepth falls back to 1;
    // what depends on the sample spacing stays empty.
    void emptyDepthSeries()
    {
        ProfileData d;
        const ProfileGeometry g = computeProfileGeometry(d, {});
        QCOMPARE(g.nbPoints, 0);
        QCOMPARE(g.maxDepth, 1.0f);
        QVERIFY(g.profilePath.isEmpty());
        QVERIFY(g.gazPath.isEmpty());
        QVERIFY(g.fiveMinuteTicks.isEmpty());
        QVERIFY(!g.path.isEmpty());
        QVERIFY(findText(g, QStringLiteral("Gas (bar)")));
        QVERIFY(g.marks.isEmpty());
    }
    void noStartPressureNoGasCurve()
    {
        ProfileData d = dive({1, 2, 3});
        // The first reading sets the gas scale, so a 0 there leaves nothing to scale by and the
        // later valid readings are not drawn either.
        d.series.pressData = {0, 150, 120};
        QVERIFY(computeProfileGeometry(d, {}).gazPath.isEmpty());
        d.series.pressData = {200, 150}; // shorter: drawn where it has values
        QCOMPARE(computeProfileGeometry(d, {}).gazPath.elementCount(), 2);
    }
    void absurdValuesStayBounded()
    {
        // A very long dive at a long interval: five minutes narrower than one unit.
        ProfileData d = dive(QVector<double>(36000, 3.0), 0);
        // Five minutes are 30 * 650 / 36000 = 0.54 units. Truncating 30.54 gives 30 again, so the
        // tick loop would never advance; it has to end after the first tick.
        ProfileGeometry g = computeProfileGeometry(d, {});
        QCOMPARE(g.fiveMinuteTicks, QVector<float>{30});
        // An impossible depth and non-numbers do not hang the depth ticks nor reach the curve.
        d = dive({1e9, std::nan(""), INFINITY, 5});
        g = computeProfileGeometry(d, {});
        QCOMPARE(g.maxDepth, 1e9f + 1.0f);
        // Element 2 is the second sample, the NaN, which is put on the surface. The infinity does
        // not count towards maxDepth either.
        QCOMPARE(points(g.profilePath)[2].y(), 583.0);
    }

    // Time is (x - 30) * (n - 1) / divisor: 325 * 100 / 325 = 100 minutes for code 4. Depth is
    // maxDepth * (583 - y) / 430. Positions left of the axis or above the surface are clamped to
    // 0, and fewer than two samples read as 0 for both.
    void readout_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("code");
        QTest::addColumn<float>("maxDepth");
        QTest::addColumn<float>("time");
        QTest::addColumn<bool>("hasDepth");
        QTest::addColumn<float>("depth");
        QTest::newRow("left axis") << 30.0 << 300.0 << 61 << 3 << 21.0f << 0.0f << true << 21.0f * 283.0f / 430.0f;
        QTest::newRow("left of the axis") << 10.0 << 300.0 << 61 << 3 << 21.0f << 0.0f << true << 21.0f * 283.0f / 430.0f;
        QTest::newRow("60 s, 61 samples") << 680.0 << 583.0 << 61 << 3 << 21.0f << 60.0f << true << 0.0f;
        QTest::newRow("120 s, 101 samples") << 355.0 << 153.0 << 101 << 4 << 21.0f << 100.0f << true << 21.0f;
        QTest::newRow("time axis: no depth") << 355.0 << 145.0 << 101 << 4 << 21.0f << 100.0f << false << 0.0f;
        QTest::newRow("above the surface") << 355.0 << 600.0 << 101 << 4 << 21.0f << 100.0f << true << 0.0f;
        QTest::newRow("unknown code") << 420.0 << 583.0 << 11 << 9 << 21.0f << 1.0f << true << 0.0f;
        QTest::newRow("single sample") << 355.0 << 300.0 << 1 << 3 << 1.0f << 0.0f << true << 0.0f;
        QTest::newRow("no samples") << 355.0 << 300.0 << 0 << 3 << 0.0f << 0.0f << true << 0.0f;
    }
    void readout()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, n);
        QFETCH(int, code);
        QFETCH(float, maxDepth);
        QFETCH(float, time);
        QFETCH(bool, hasDepth);
        QFETCH(float, depth);
        const ProfileReadout r = computeProfileReadout(QPointF(x, y), QVector<double>(n, 5.0), maxDepth, code);
        QCOMPARE(r.time, time);
        QCOMPARE(bool(r.depth), hasDepth);
        // A missing depth must not be dereferenced, so the depth column of that row is just a
        // filler.
        if (hasDepth)
            QCOMPARE(*r.depth, depth);
    }
    void readoutScaleFollowsDeeperSamples()
    {
        // A series fed after the last draw that is deeper than its scale.
        const ProfileReadout r = computeProfileReadout(QPointF(100, 153), {0, 30, 0}, 21.0f, 3);
        // At y = 153 the readout gives the full scale, here the deepest sample itself, without the
        // extra metre that the drawn scale adds.
        QCOMPARE(*r.depth, 30.0f);
    }
    void readoutTexts()
    {
        ProfileReadout r;
        r.time = 12.5f;
        QCOMPARE(r.text(), QStringLiteral("Depth: -   Time: 12.5 min"));
        r.depth = 18.25f;
        // 18.25 is exact in binary, a true tie, and is printed as 18.2 rather than 18.3.
        QCOMPARE(r.text(), QStringLiteral("Depth: 18.2 m   Time: 12.5 min"));
    }
};

// Runs without a GUI application, so code tested here must not need fonts, pixmaps or widgets.
QTEST_GUILESS_MAIN(TestProfileGeometry)
#include "tst_profilegeometry.moc"
