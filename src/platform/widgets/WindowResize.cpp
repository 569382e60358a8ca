#include "platform/widgets/WindowResize.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPropertyAnimation>
#include <QScreen>
#include <QWidget>

namespace tav {
namespace {
int& animationsSetting()
{
    static int s = -1; // -1: on except on the offscreen platform
    return s;
}

QMargins marginsOf(const QWidget* w)
{
    const QRect f = w->frameGeometry(), g = w->geometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

// The frame the window manager draws around `window`: its own once it has one, else that of
// another shown window of the program (a window never shown has none yet; they are all framed alike).
QMargins frameMargins(const QWidget* window)
{
    if (const QMargins own = marginsOf(window); !own.isNull())
        return own;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != window && w->isVisible() && w->windowType() == Qt::Window)
            if (const QMargins m = marginsOf(w); !m.isNull())
                return m;
    return {};
}

// How far a shown window whose inside becomes `client` moves for its frame to stay on its
// screen: left or up by what it would cross of the right or bottom edge, where it fits at all.
QPoint shiftOntoScreen(const QWidget* window, const QRect& client)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return {};
    const QRect area = screen->availableGeometry();
    const QRect frame = client.marginsAdded(frameMargins(window));
    QPoint shift;
    if (frame.width() <= area.width() && frame.right() > area.right())
        shift.setX(area.right() - frame.right());
    if (frame.height() <= area.height() && frame.bottom() > area.bottom())
        shift.setY(area.bottom() - frame.bottom());
    return shift;
}
} // namespace

void setWindowAnimationsEnabled(bool enabled) { animationsSetting() = enabled ? 1 : 0; }

bool windowAnimationsEnabled()
{
    if (animationsSetting() >= 0)
        return animationsSetting() == 1;
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

void resizeWindowToSize(QWidget* window, QSize contentSize, bool animate)
{
    if (!window || !contentSize.isValid())
        return;
    window = window->window();
    // The content's share of the window: the rest (tool bars, status bar) keeps its size.
    QSize extra(0, 0);
    if (auto* mw = qobject_cast<QMainWindow*>(window); mw && mw->centralWidget())
        extra = mw->size() - mw->centralWidget()->size();
    const QSize target = contentSize + extra;
    // A resize still animating ends where it was going: its end is where the window is.
    QPoint topLeft = window->pos();
    QPoint clientTopLeft = window->geometry().topLeft();
    if (auto* running = window->findChild<QPropertyAnimation*>(QStringLiteral("tavResizeAnimation"),
                                                               Qt::FindDirectChildrenOnly)) {
        clientTopLeft = running->endValue().toRect().topLeft();
        topLeft += clientTopLeft - window->geometry().topLeft();
        running->stop();
        delete running;
    }
    // The top-left corner stays; the window grows or shrinks downwards and to the right, and
    // moves back only as far as keeps it on its screen.
    QRect end(clientTopLeft, target);
    if (window->isVisible()) {
        const QPoint shift = shiftOntoScreen(window, end);
        end.translate(shift);
        topLeft += shift;
    }
    if (animate && windowAnimationsEnabled() && window->isVisible()) {
        auto* anim = new QPropertyAnimation(window, "geometry", window);
        anim->setObjectName(QStringLiteral("tavResizeAnimation"));
        anim->setDuration(150);
        anim->setStartValue(window->geometry());
        anim->setEndValue(end);
        anim->start(QAbstractAnimation::DeleteWhenStopped);
        return;
    }
    window->resize(target);
    // A window never shown keeps no place of its own: the window manager places it when it
    // first shows (a forced corner would put its title bar off screen).
    if (window->testAttribute(Qt::WA_WState_Created))
        window->move(topLeft);
}

QPoint keptOnScreen(QPoint topLeft, QSize frameSize, const QList<QRect>& areas)
{
    if (areas.isEmpty())
        return topLeft;
    // The area holding the corner, else the one nearest to it.
    QRect area = areas.first();
    qint64 best = -1;
    for (const QRect& a : areas) {
        const qint64 dx = topLeft.x() < a.left() ? a.left() - topLeft.x() : qMax(0, topLeft.x() - a.right());
        const qint64 dy = topLeft.y() < a.top() ? a.top() - topLeft.y() : qMax(0, topLeft.y() - a.bottom());
        const qint64 distance = dx * dx + dy * dy;
        if (best < 0 || distance < best) {
            best = distance;
            area = a;
        }
    }
    // Inside it where the frame fits, else from its top-left corner: the title bar is in reach.
    const int x = qBound(area.left(), topLeft.x(), qMax(area.left(), area.right() + 1 - frameSize.width()));
    const int y = qBound(area.top(), topLeft.y(), qMax(area.top(), area.bottom() + 1 - frameSize.height()));
    return {x, y};
}

void moveWindowOnScreen(QWidget* window, QPoint frameTopLeft)
{
    if (!window)
        return;
    window = window->window();
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    const QMargins frame = frameMargins(window);
    const QPoint kept = keptOnScreen(frameTopLeft, window->size().grownBy(frame), areas);
    // The inside goes where that frame puts it: before a window's first show the window system
    // knows no frame and may take a place given as the frame's for the inside's (X11 does, so
    // the title bar would rise by its height at every start). With no frame known, Qt's guess.
    if (frame.isNull())
        window->move(kept);
    else
        window->setGeometry(QRect(kept + QPoint(frame.left(), frame.top()), window->size()));
}

} // namespace tav
