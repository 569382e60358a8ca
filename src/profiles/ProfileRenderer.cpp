#include "profiles/ProfileRenderer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <cmath>

using namespace ProfileConstants;

namespace ProfileRenderer {
namespace {

double clampAlpha(double a)
{
    return std::isfinite(a) ? qBound(0.0, a, 1.0) : 0.0;
}

QColor withAlpha(QColor c, double alpha)
{
    c.setAlphaF(float(clampAlpha(alpha)));
    return c;
}

QPen strokePen(const QColor& c, qreal width)
{
    QPen pen(c, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    return pen;
}

QFont defaultFont()
{
    QFont f(QStringLiteral("Helvetica"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(12);
    return f;
}

QFont titleFont()
{
    QFont f(QStringLiteral("Lucida Grande"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    return f;
}

// Draws texts and images with their lower-left corner at a point of the graph's upward
// coordinates, upright, in a painter whose y grows downward.
struct Upright {
    QPainter& p;
    qreal height;

    void text(const QPointF& origin, const QString& s, const QFont& font, const QColor& color)
    {
        p.setFont(font);
        p.setPen(color);
        const QFontMetricsF fm(font, p.device());
        p.drawText(QPointF(origin.x(), height - origin.y() - fm.descent()), s);
    }
    void image(const QPointF& origin, const QImage& img)
    {
        if (img.isNull())
            return;
        const QSizeF size = img.deviceIndependentSize();
        p.drawImage(QRectF(QPointF(origin.x(), height - origin.y() - size.height()), size), img);
    }
};

// A curve with many samples per device pixel column, reduced to what the column shows: its
// first and last point and its highest and lowest, in order. Only for a single polyline
// whose x never decreases (the depth and gas curves); anything else is returned as it is.
// Filling a dense zigzag costs the rasterizer one edge per sample, which a long dive at
// one-second samples cannot afford at every paint.
QPainterPath reducedToPixelColumns(const QPainterPath& path, double unitsPerPixel)
{
    const int count = path.elementCount();
    if (!(unitsPerPixel > 0) || count < 64)
        return path;
    const double span = path.elementAt(count - 1).x - path.elementAt(0).x;
    if (!(span >= 0) || double(count) < 4.0 * span / unitsPerPixel)
        return path;
    QPainterPath out;
    struct Bucket { long long key; int first, last, lo, hi; };
    Bucket b{0, -1, -1, -1, -1};
    auto flush = [&] {
        if (b.first < 0)
            return;
        int idx[4] = {b.first, b.lo, b.hi, b.last};
        std::sort(idx, idx + 4);
        int prev = -1;
        for (int i : idx) {
            if (i == prev)
                continue;
            prev = i;
            const QPainterPath::Element& e = path.elementAt(i);
            if (out.elementCount() == 0)
                out.moveTo(e.x, e.y);
            else
                out.lineTo(e.x, e.y);
        }
    };
    double lastX = path.elementAt(0).x;
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        if ((i == 0) != e.isMoveTo() || !(e.x >= lastX) || (!e.isMoveTo() && !e.isLineTo()))
            return path;
        lastX = e.x;
        const long long key = (long long)std::floor(e.x / unitsPerPixel);
        if (b.first < 0 || key != b.key) {
            flush();
            b = {key, i, i, i, i};
            continue;
        }
        b.last = i;
        if (e.y < path.elementAt(b.lo).y)
            b.lo = i;
        if (e.y > path.elementAt(b.hi).y)
            b.hi = i;
    }
    flush();
    return out;
}

// Room kept between two time labels.
constexpr double kLabelGap = 4.0;

} // namespace

QRectF plainTextRect(const ProfileText& text)
{
    const QFontMetricsF fm(defaultFont());
    return QRectF(text.origin.x(), text.origin.y(), fm.horizontalAdvance(text.text), fm.height());
}

QList<ProfileText> shownTimeLabels(const ProfileGeometry& g)
{
    QList<ProfileText> labels;
    for (const ProfileText& t : g.frameTexts)
        if (t.style == ProfileText::TimeLabel)
            labels.append(t);
    QList<QRectF> boxes;
    for (const ProfileText& t : labels)
        boxes.append(plainTextRect(t));
    // Steps of 1, 2, 3, 6, 12, 24 ... labels: 5, 10, 15, 30, 60, 120 ... minutes.
    for (qsizetype step = 1; step < labels.size(); step = step < 3 ? step + 1 : step * 2) {
        bool clear = true;
        for (qsizetype k = step; k < labels.size() && clear; k += step)
            clear = boxes[k - step].right() + kLabelGap <= boxes[k].left();
        if (!clear)
            continue;
        QList<ProfileText> shown;
        for (qsizetype k = 0; k < labels.size(); k += step)
            shown.append(labels[k]);
        return shown;
    }
    return labels.mid(0, 1);
}

QImage markImage(const QString& name, qreal devicePixelRatio)
{
    static QHash<QString, QImage> cache;
    const QString key = name + QLatin1Char('@') + QString::number(devicePixelRatio);
    auto it = cache.find(key);
    if (it != cache.end())
        return *it;
    QImage img;
    for (const char* ext : {".svg", ".png"}) {
        QImageReader reader(QStringLiteral(":/images/") + name + QLatin1String(ext));
        if (!reader.canRead())
            continue;
        const QSize own = reader.size();
        if (own.isValid() && devicePixelRatio != 1.0)
            reader.setScaledSize((QSizeF(own) * devicePixelRatio).toSize());
        img = reader.read();
        if (!img.isNull()) {
            img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            img.setDevicePixelRatio(devicePixelRatio);
            break;
        }
    }
    cache.insert(key, img);
    return img;
}

void paint(QPainter& painter, const QSizeF& viewSize, const ProfileGeometry& g, const ProfilePreferences& prefs)
{
    const float W = drawSizeX, H = drawSizeY, Y = offsetY;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);

    const qreal h = viewSize.height();
    const QTransform base = painter.worldTransform();
    const QTransform upward = QTransform(1, 0, 0, -1, 0, h) * base;
    Upright upright{painter, h};
    const bool scaled = std::abs(base.m11()) > 1.01 || std::abs(base.m22()) > 1.01;
    const qreal imageRatio = scaled ? 4.0 : 1.0;

    // The dense curves as the device shows them.
    const double unitsPerPixel = 1.0 / qMax(std::abs(base.m11()), 1e-9);
    const QPainterPath profilePath = reducedToPixelColumns(g.profilePath, unitsPerPixel);
    const QPainterPath gazPath = reducedToPixelColumns(g.gazPath, unitsPerPixel);

    // The colour in force: each step that names a colour with no stored value keeps it.
    QColor color = Qt::black;

    // 1. Background.
    if (prefs.backgroundColor)
        color = *prefs.backgroundColor;
    color = withAlpha(color, prefs.alphaBackground);
    painter.fillRect(QRectF(QPointF(0, 0), viewSize), color);

    // 2. The blue gradient from the time axis (black) to the surface (blue), line by line.
    painter.setWorldTransform(upward);
    if (prefs.gradient) {
        const int lines = int(H - 20);
        QLinearGradient grad(0, Y + 20, 0, Y + 20 + lines - 1);
        grad.setColorAt(0, QColor::fromRgbF(0, 0, 0, 1));
        const QColor last = QColor::fromRgbF(0, 0, float(lines - 1) / float(lines), 1);
        grad.setColorAt(1, last);
        painter.fillRect(QRectF(30, Y + 20 - 0.5, W - 10, lines), grad);
        color = last;
    }

    // 4, 5. Texts of the frame and the MOD line, under the fill.
    painter.setWorldTransform(base);
    const QFont plainFont = defaultFont();
    const QFont lucida = titleFont();
    const QColor titleColor = prefs.gradient && prefs.gradientLinesColor ? *prefs.gradientLinesColor : QColor(Qt::black);
    for (const ProfileText& t : g.frameTexts) {
        switch (t.style) {
        case ProfileText::Plain: upright.text(t.origin, t.text, plainFont, Qt::black); break;
        case ProfileText::AxisTitle: upright.text(t.origin, t.text, lucida, titleColor); break;
        case ProfileText::PpO2: upright.text(t.origin, t.text, lucida, Qt::red); break;
        case ProfileText::TimeLabel: break;
        }
    }
    for (const ProfileText& t : shownTimeLabels(g))
        upright.text(t.origin, t.text, plainFont, Qt::black);

    painter.setWorldTransform(upward);
    painter.setBrush(Qt::NoBrush);
    // 6. Fill under the curve (the open curve closes along the surface).
    if (prefs.fillColor)
        color = *prefs.fillColor;
    color = withAlpha(color, prefs.alphaFill);
    if (prefs.fillPlot && !profilePath.isEmpty()) {
        QPainterPath fill = profilePath;
        fill.setFillRule(Qt::OddEvenFill);
        painter.fillPath(fill, color);
    }

    // 7. Axes and frames.
    color = Qt::black;
    painter.strokePath(g.path, strokePen(color, 1.0));

    // 8. Grid and ticks.
    if (prefs.gradientLinesColor)
        color = *prefs.gradientLinesColor;
    if (!g.dashedLinesPath.isEmpty()) {
        QPen dashed = strokePen(color, 0.5);
        dashed.setDashPattern({5.0 / 0.5, 3.0 / 0.5}); // in units of the pen's width
        painter.strokePath(g.dashedLinesPath, dashed);
    }
    painter.strokePath(g.profileTicksPath, strokePen(color, 1.0));

    // 9. The depth curve.
    if (prefs.plotColor)
        color = *prefs.plotColor;
    painter.strokePath(profilePath, strokePen(color, 1.0));

    // 10. The surface line.
    color = Qt::blue;
    painter.strokePath(g.surfacePath, strokePen(color, 1.0));

    // 11. Alarm and gas-switch marks.
    if (!g.marks.isEmpty()) {
        painter.setWorldTransform(base);
        for (const ProfileMark& m : g.marks) {
            if (!m.image.isEmpty())
                upright.image(m.origin, markImage(m.image, imageRatio));
            else
                upright.text(m.origin, m.text, plainFont, Qt::black);
        }
        painter.setWorldTransform(upward);
    }

    // 12. Surfacing marks, gas curve, MOD line.
    painter.strokePath(g.surfaceFlagPath, strokePen(Qt::green, 1.0));
    painter.strokePath(gazPath, strokePen(Qt::blue, 1.0));
    if (!g.ppO2Path.isEmpty()) {
        QPen dashed = strokePen(Qt::red, 1.0);
        dashed.setDashPattern({3.0, 3.0});
        painter.strokePath(g.ppO2Path, dashed);
    }
    painter.restore();
}

ProfileGeometry draw(QPainter& painter, const QSizeF& viewSize, ProfileData& data)
{
    const ProfilePreferences prefs = ProfilePreferences::read();
    ProfileGeometry g = computeProfileGeometry(data, prefs.options);
    if (g.pressTemplate)
        data.series.pressData = *g.pressTemplate;
    paint(painter, viewSize, g, prefs);
    return g;
}

QImage renderImage(const QSize& size, qreal devicePixelRatio, ProfileData& data, ProfileGeometry* drawn)
{
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QImage img((QSizeF(size) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    // The preferences are read here, on the caller's thread; the worker only draws.
    const ProfilePreferences prefs = ProfilePreferences::read();
    ProfileGeometry g = computeProfileGeometry(data, prefs.options);
    if (g.pressTemplate)
        data.series.pressData = *g.pressTemplate;
    auto work = [&] {
        img.fill(Qt::white);
        QPainter p(&img);
        paint(p, QSizeF(size), g, prefs);
    };
    // The caller waits for the worker, so the two never touch the data (nor the image cache)
    // at the same time.
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool->contains(QThread::currentThread())) {
        work();
    } else {
        QSemaphore done;
        if (pool->tryStart([&] { work(); done.release(); }))
            done.acquire();
        else
            work();
    }
    if (drawn)
        *drawn = std::move(g);
    return img;
}

} // namespace ProfileRenderer
