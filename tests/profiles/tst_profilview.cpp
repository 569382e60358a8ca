// The profile view and its window: drawing into an image, the readout, printing to PDF.
#include "application/Defaults.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/widgets/Printing.h"
#include "profiles/ProfileGeometry.h"
#include "profiles/ProfileRenderer.h"
#include "profiles/widgets/Profil.h"
#include "profiles/widgets/ProfilWindowController.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void feedSquareDive(Profil& v, int samples = 61)
{
    QVector<double> depth(samples);
    for (int i = 0; i < samples; ++i)
        depth[i] = i < 5 ? i * 6.0 : (i > samples - 6 ? (samples - 1 - i) * 6.0 : 30.0);
    v.setProfilData(depth);
    const QVector<int> zeros(samples, 0);
    QVector<int> asc = zeros;
    asc[samples - 8] = 1;
    v.setPalierFlag(asc);
    v.setVitesseFlag(zeros);
    v.setCeilingFlag(zeros);
    v.setSurfaceFlag(zeros);
    QVector<int> gaz = zeros;
    gaz[20] = 2;
    v.setGazFlag(gaz);
    v.setPressData({0.0});
    v.setFracO2(32);
    v.setPpO2(3);
    v.setPressDepart(200);
    v.setPressFin(60);
    v.setSamplingRate(3);
    v.setEan_5m(50);
}

void setPlainPreferences()
{
    auto& d = tav::UserDefaults::standard();
    prefs::setColorForKey("plot color", Qt::red);
    prefs::setColorForKey("background color", Qt::white);
    d.setObject("alpha background color", 1.0);
    d.setObject("fill plot", false);
    d.setObject("gradient yes", false);
    d.setObject("dashed lines", true);
    d.setObject("ppO2 line", true);
    prefs::setColorForKey("gradient lines color", QColor(179, 179, 179));
    d.setObject("x minor ticks", true);
    d.setObject("y minor ticks", true);
}

// A pixel of the image at a point of the graph's upward coordinates.
QColor pixelAt(const QImage& img, double x, double y)
{
    return img.pixelColor(int(x), int(img.height() - y));
}

// A one-unit line falls across two pixel rows, each partly covered: one of the rows around
// the point leans clearly to the colour.
bool tintedNear(const QImage& img, double x, double y, QRgb rgb)
{
    for (int dy = -1; dy <= 1; ++dy) {
        const QColor c = pixelAt(img, x, y + dy);
        const int v[3] = {c.red(), c.green(), c.blue()};
        const int want[3] = {qRed(rgb), qGreen(rgb), qBlue(rgb)};
        bool ok = true;
        for (int k = 0; k < 3; ++k)
            ok = ok && (want[k] ? v[k] > 200 : v[k] < 170);
        if (ok)
            return true;
    }
    return false;
}
bool reddishNear(const QImage& img, double x, double y) { return tintedNear(img, x, y, qRgb(255, 0, 0)); }

} // namespace

class TestProfilView : public QObject {
    Q_OBJECT
private slots:
    void init() { setPlainPreferences(); }

    void rendersTheCurve()
    {
        Profil v;
        QCOMPARE(v.size(), QSize(ProfileConstants::viewWidth, ProfileConstants::viewHeight));
        feedSquareDive(v);
        const QImage img = v.renderToImage();
        QCOMPARE(img.size(), v.size());
        QCOMPARE(v.nbPoints(), 61);
        QCOMPARE(v.maxDepth(), 31.0f);
        const QString out = QDir::temp().filePath("tavelo_profile_view.png");
        img.save(out);
        // The bottom segment of the curve at 30 m, in the plot colour; white above it.
        const double y30 = profileDepthToY(30, 31.0f);
        int red = 0;
        for (int i = 10; i < 50; ++i)
            red += reddishNear(img, 30 + i * (650.0 / 61), y30);
        QVERIFY2(red == 40, qPrintable(QString::number(red)));
        QCOMPARE(pixelAt(img, 300, y30 + 60), QColor(Qt::white));
        // The surface line in blue.
        QVERIFY(pixelAt(img, 400, 583).blue() > 200);
        // The pressure template was kept: a straight line from 200 to 60 bar.
        QCOMPARE(v.pressData().size(), 61);
        QCOMPARE(v.pressData().first(), 200.0);
        QCOMPARE(v.pressData().last(), 60.0);
    }

    void preferencesReadAtEachPaint()
    {
        Profil v;
        feedSquareDive(v);
        const double y30 = profileDepthToY(30, 31.0f);
        QVERIFY(reddishNear(v.renderToImage(), 300, y30));
        prefs::setColorForKey("plot color", Qt::green);
        const QImage green = v.renderToImage();
        QVERIFY(!reddishNear(green, 300, y30));
        QVERIFY(tintedNear(green, 300, y30, qRgb(0, 255, 0)));
        // Fill on: under the curve takes the fill colour.
        tav::UserDefaults::standard().setObject("fill plot", true);
        prefs::setColorForKey("fill color", Qt::blue);
        tav::UserDefaults::standard().setObject("alpha fill color", 1.0);
        QCOMPARE(pixelAt(v.renderToImage(), 300, y30 + 100), QColor(Qt::blue));
    }

    void colourWithoutValueKeepsTheColourInForce()
    {
        Profil v;
        feedSquareDive(v);
        // A metre tick on the depth axis, in the grid colour.
        const double y1 = profileDepthToY(1, 31.0f);
        auto tickLightness = [&](const QImage& img) {
            return qMin(pixelAt(img, 33, y1).lightness(), pixelAt(img, 33, y1 + 1).lightness());
        };
        QVERIFY(tickLightness(v.renderToImage()) > 150);
        // No value: the black of the frame drawn just before stays in force.
        tav::UserDefaults::standard().removeObject("gradient lines color");
        QVERIFY(tickLightness(v.renderToImage()) < 100);
    }

    void neverFedViewDrawsTheFrame()
    {
        Profil v;
        const QImage img = v.renderToImage();
        QCOMPARE(v.nbPoints(), 0);
        // The depth axis in black.
        QVERIFY(qMin(pixelAt(img, 29.5, 400).lightness(), pixelAt(img, 30.5, 400).lightness()) < 150);
    }

    void setterCopies()
    {
        Profil v;
        QVector<double> depth{1, 2, 3};
        v.setProfilData(depth);
        depth[0] = 99;
        QCOMPARE(v.profilData().first(), 1.0);
    }

    void windowReadout()
    {
        ProfilWindowController c;
        QCOMPARE(c.window()->objectName(), QStringLiteral("profilWindow"));
        QVERIFY(c.window()->findChild<Profil*>("myView"));
        QVERIFY(c.window()->findChild<QLabel*>("myTextField"));
        feedSquareDive(*c.myView());
        c.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(c.window()));
        c.myView()->repaint();
        QCOMPARE(c.myView()->maxDepth(), 31.0f);
        // The readout takes the code from the sampling-rate pop-up's selected tag.
        c.myView()->setSamplingRate(0); // the pop-up's tag wins over the view's code
        c.setSamplingRatePopUp([] { return 3; });
        const QPoint origin = c.myView()->mapTo(c.window(), QPoint(0, 0));
        const int h = c.myView()->height();
        // 650 units right of the left axis with 61 one-minute samples: 60 minutes, at 30 m.
        c.mouseMoved(QPointF(origin.x() + 680, origin.y() + h - profileDepthToY(30, 31.0f)));
        QCOMPARE(c.myTextField()->text(), QStringLiteral("Depth: 30.0 m   Time: 60.0 min"));
        // At the time axis: no depth.
        c.mouseMoved(QPointF(origin.x() + 355, origin.y() + h - 140));
        QCOMPARE(c.myTextField()->text(), QStringLiteral("Depth: -   Time: 30.0 min"));
        // Outside the graph the last text stays.
        c.mouseMoved(QPointF(origin.x() - 5, origin.y() - 5));
        QCOMPARE(c.myTextField()->text(), QStringLiteral("Depth: -   Time: 30.0 min"));
        // A real mouse move over the view reaches the readout.
        QTest::mouseMove(c.myView(), QPoint(30, h - 300));
        QTRY_VERIFY(c.myTextField()->text().contains(QLatin1String("Time: 0.0 min")));
    }

    void printsToPdfAtItsOwnSettings()
    {
        QTemporaryDir dir;
        ProfilWindowController c;
        feedSquareDive(*c.myView());
        auto& s = tav::PrintSettings::shared();
        s.orientation = tav::PrintSettings::Orientation::Landscape; // as Page Setup may leave it
        s.scale = 1.3;
        const QString pdf = dir.filePath("profile.pdf");
        QVERIFY(c.printToPdf(pdf));
        QCOMPARE(tav::pdfPageCount(pdf), 1);
        QVERIFY(s.orientation == tav::PrintSettings::Orientation::Portrait);
        QCOMPARE(s.scale, 0.75);
        QCOMPARE(s.leftMargin, 10.0);
        QCOMPARE(s.topMargin, 20.0);
        QVERIFY(s.horizontallyCentered);
        QVERIFY(!s.verticallyCentered);
        // The print command goes through the print panel with the same settings.
        bool asked = false;
        tav::setPrintPanelResponder([&](QPrinter&) { asked = true; return false; });
        s.scale = 2;
        c.print();
        QVERIFY(asked);
        QCOMPARE(s.scale, 0.75);
        tav::setPrintPanelResponder({});
    }

    void timeLabelsKeepClearOfEachOther_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("samples");
        QTest::addColumn<int>("minutes");   // the dive's length
        QTest::addColumn<bool>("everyLabel");
        QTest::newRow("one hour at one minute") << 3 << 61 << 60 << true;
        QTest::newRow("3 hours at 5 s") << 7 << 2160 << 180 << false;
        QTest::newRow("2500 samples at 5 s") << 7 << 2500 << 208 << false;
        QTest::newRow("3 hours at 1 s") << 6 << 10800 << 180 << false;
        QTest::newRow("8 hours at 10 s") << 0 << 2880 << 480 << false;
    }
    void timeLabelsKeepClearOfEachOther()
    {
        QFETCH(int, code);
        QFETCH(int, samples);
        QFETCH(int, minutes);
        QFETCH(bool, everyLabel);
        ProfileData d;
        d.series.profondeur = QVector<double>(samples, 20.0);
        d.series.pressData = {0.0};
        d.values.samplingRate = code;
        const ProfileGeometry g = computeProfileGeometry(d, {});
        const QList<ProfileText> shown = ProfileRenderer::shownTimeLabels(g);
        // Every tick stays, with its label in the geometry.
        int labels = 0;
        for (const ProfileText& t : g.frameTexts)
            labels += t.style == ProfileText::TimeLabel;
        QCOMPARE(labels, g.fiveMinuteTicks.size());
        QVERIFY(g.fiveMinuteTicks.size() >= minutes / 5);
        QCOMPARE(shown.size() == labels, everyLabel);
        // Evenly spaced from 0, by 5, 10, 15, 30, 60 ... minutes, and no two boxes meet.
        QCOMPARE(shown.first().text, QStringLiteral("0"));
        QVERIFY(shown.size() >= 3);
        const int step = shown[1].text.toInt();
        QVERIFY2(QList<int>({5, 10, 15, 30, 60, 120}).contains(step), qPrintable(QString::number(step)));
        for (qsizetype k = 1; k < shown.size(); ++k) {
            QCOMPARE(shown[k].text.toInt(), int(k) * step);
            const QRectF before = ProfileRenderer::plainTextRect(shown[k - 1]);
            const QRectF box = ProfileRenderer::plainTextRect(shown[k]);
            QVERIFY2(!before.intersects(box), qPrintable(shown[k].text));
        }
        if (everyLabel)
            return;
        // On the drawing: the box of a left-out label stays blank, a shown one is inked.
        Profil v;
        v.setProfilData(d.series.profondeur);
        v.setPressData(d.series.pressData);
        v.setSamplingRate(code);
        const QImage img = v.renderToImage();
        const auto inked = [&](const ProfileText& t) {
            const QRectF box = ProfileRenderer::plainTextRect(t);
            for (int x = int(box.left()) + 1; x < int(box.right()); ++x)
                for (int y = int(box.top()) + 2; y < int(box.bottom()) - 1; ++y)
                    if (pixelAt(img, x, y).lightness() < 128)
                        return true;
            return false;
        };
        QVERIFY(inked(shown[1]));
        int blank = 0;
        for (const ProfileText& t : g.frameTexts) {
            if (t.style != ProfileText::TimeLabel || t.text.toInt() % step == 0)
                continue;
            const QRectF box = ProfileRenderer::plainTextRect(t).adjusted(-1, 0, 1, 0);
            if (std::none_of(shown.begin(), shown.end(),
                             [&](const ProfileText& s) { return ProfileRenderer::plainTextRect(s).intersects(box); })) {
                QVERIFY2(!inked(t), qPrintable(t.text));
                ++blank;
            }
        }
        QVERIFY(blank > 0);
    }

    void titleAndLocation()
    {
        ProfilWindowController c;
        c.showDiveTitle(42);
        QCOMPARE(c.window()->windowTitle(), QStringLiteral("Profile of dive number 42"));
        c.showLocation("Marseille", "Planier");
        QCOMPARE(c.profilLocationField()->text(), QStringLiteral("Marseille - Planier "));
    }
};

QTEST_MAIN(TestProfilView)
#include "tst_profilview.moc"
