/*
 * Keeps the fed series and values and draws them, directly for a printer or through an image for
 * the screen. Both ways store the scale and sample count of that draw, and may replace the
 * pressure series in m_data with the computed template.
 */
#include "profiles/widgets/Profil.h"

#include "profiles/ProfileGeometry.h"
#include "profiles/ProfileRenderer.h"

#include <QImage>
#include <limits>
#include <QPainter>

Profil::Profil(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true); // the window's readout follows the pointer
    setFocusPolicy(Qt::ClickFocus);
    resize(sizeHint());
}

QVector<double> Profil::doubles(const logbook::Series& v)
{
    QVector<double> out(v.size());
    for (qsizetype i = 0; i < v.size(); ++i)
        out[i] = v.at(i);
    return out;
}

QVector<int> Profil::ints(const logbook::Series& v)
{
    QVector<int> out(v.size());
    // Values outside the int range are clamped instead of wrapping: 3000000000 becomes 2147483647.
    for (qsizetype i = 0; i < v.size(); ++i)
        out[i] = int(qBound(qint64(std::numeric_limits<int>::min()), qint64(v.intAt(i)), qint64(std::numeric_limits<int>::max())));
    return out;
}

QSize Profil::sizeHint() const
{
    return QSize(ProfileConstants::viewWidth, ProfileConstants::viewHeight);
}

void Profil::drawProfile(QPainter& painter)
{
    const ProfileGeometry g = ProfileRenderer::draw(painter, QSizeF(size()), m_data);
    m_maxDepth = g.maxDepth;
    m_nbPoints = g.nbPoints;
}

QImage Profil::renderToImage(qreal devicePixelRatio)
{
    ProfileGeometry g;
    // The geometry comes back through &g, as the return value is the image.
    QImage img = ProfileRenderer::renderImage(size(), devicePixelRatio, m_data, &g);
    m_maxDepth = g.maxDepth;
    m_nbPoints = g.nbPoints;
    return img;
}

void Profil::paintEvent(QPaintEvent*)
{
    // The image carries its pixel ratio: at ratio 2 a 700-unit width holds 1400 pixels, yet still
    // covers 700 units when drawn.
    const QImage img = renderToImage(devicePixelRatioF());
    QPainter p(this);
    p.drawImage(QPointF(0, 0), img);
}
