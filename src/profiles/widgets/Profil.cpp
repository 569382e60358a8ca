#include "profiles/widgets/Profil.h"

#include "profiles/ProfileGeometry.h"
#include "profiles/ProfileRenderer.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

Profil::Profil(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true); // the window's readout follows the pointer
    setFocusPolicy(Qt::ClickFocus);
    resize(sizeHint());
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

QImage Profil::renderToImage()
{
    QImage img(size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    drawProfile(p);
    return img;
}

void Profil::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawProfile(p);
}

void Profil::mouseMoveEvent(QMouseEvent* e)
{
    // Handed over in the graph's upward coordinates.
    const QPointF pos = e->position();
    emit mouseMovedInView(QPointF(pos.x(), height() - pos.y()));
    QWidget::mouseMoveEvent(e);
}
