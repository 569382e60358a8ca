// Paint of a 10-hour dive at one-second samples (36,000 samples with alarm and gas marks)
// offscreen into an image of the view's size; prints milliseconds per frame (target < 16).
#include "BenchTiming.h"
#include "application/Defaults.h"
#include "platform/defaults/UserDefaults.h"
#include "profiles/ProfileGeometry.h"
#include "profiles/ProfileRenderer.h"

#include <QColor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <ctime>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
    auto& d = tav::UserDefaults::standard();
    prefs::setColorForKey("plot color", QColor(Qt::red));
    prefs::setColorForKey("background color", QColor(Qt::gray));
    d.setObject("alpha background color", 0.5);
    d.setObject("fill plot", true);
    prefs::setColorForKey("fill color", QColor(Qt::blue));
    d.setObject("alpha fill color", 0.5);
    d.setObject("gradient yes", true);
    prefs::setColorForKey("gradient lines color", QColor(179, 179, 179));
    d.setObject("x minor ticks", true);
    d.setObject("y minor ticks", true);
    d.setObject("dashed lines", true);
    d.setObject("ppO2 line", true);

    const int n = 36000;
    ProfileData data;
    auto& s = data.series;
    s.profondeur.resize(n);
    s.ascFlag.fill(0, n);
    s.slowFlag.fill(0, n);
    s.surfFlag.fill(0, n);
    s.ceilFlag.fill(0, n);
    s.gazFlag.fill(0, n);
    s.pressData.resize(n);
    // A long cave or saturation-style dive: quick descent, slow multilevel ascent, the sensor's
    // small noise on every sample.
    quint32 noise = 12345;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / n;
        noise = noise * 1664525u + 1013904223u;
        const double jitter = (double(noise >> 8) / double(1 << 24) - 0.5) * 0.3;
        const double level = t < 0.01 ? 4000.0 * t : 40.0 - 35.0 * std::floor(t * 12.0) / 12.0;
        s.profondeur[i] = qMax(0.0, level + 2.0 * std::sin(i / 900.0) + jitter);
        s.pressData[i] = 230.0 - 180.0 * t;
        if (i % 600 == 300)
            s.ascFlag[i] = 1;
        if (i % 1500 == 700)
            s.slowFlag[i] = 1;
        if (i % 2000 == 1000)
            s.ceilFlag[i] = 1;
        if (i % 5000 == 2500)
            s.surfFlag[i] = 1;
        if (i % 3000 == 1500)
            s.gazFlag[i] = 1 + (i / 3000) % 7;
    }
    data.values.samplingRate = 6;
    data.values.fracO2 = 32;
    data.values.ppO2 = 3;
    for (int k = 0; k < 6; ++k)
        data.values.ean[k] = 50 + 10 * k;

    // The view's own road to the screen: one offscreen image per paint.
    const QSize size(ProfileConstants::viewWidth, ProfileConstants::viewHeight);
    QImage img;
    auto frame = [&] { img = ProfileRenderer::renderImage(size, 1.0, data); };
    frame(); // warm the image cache and fonts

    // Wall time, and the processor time of the whole process (the raster engine hands large
    // fills to its thread pool; on a busy machine waiting for those threads dominates).
    const int frames = 60;
    QElapsedTimer timer;
    const std::clock_t cpu0 = std::clock();
    timer.start();
    for (int i = 0; i < frames; ++i)
        frame();
    const double perFrame = double(timer.nsecsElapsed()) / 1e6 / frames;
    const double cpuPerFrame = double(std::clock() - cpu0) * 1000.0 / CLOCKS_PER_SEC / frames;

    timer.restart();
    ProfileOptions o;
    o.dashedLines = o.ppO2Line = true;
    for (int i = 0; i < frames; ++i)
        (void)computeProfileGeometry(data, o);
    const double geometry = double(timer.nsecsElapsed()) / 1e6 / frames;

    std::printf(
        "profile paint, %d samples with marks, %dx%d: %.2f ms per frame (processor %.2f ms, of which geometry %.2f ms);"
        " target < 16 ms: %s\n",
        n, img.width(), img.height(), perFrame, cpuPerFrame, geometry, bench::below(perFrame, 16.0));
    if (argc > 1)
        img.save(QString::fromLocal8Bit(argv[1]));
    // Its check: a frame of the view's size was drawn.
    return bench::exitCode(img.size() != size);
}
