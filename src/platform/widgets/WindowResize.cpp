#include "platform/widgets/WindowResize.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QPropertyAnimation>
#include <QWidget>

namespace tav {
namespace {
int& animationsSetting()
{
    static int s = -1; // -1: on except on the offscreen platform
    return s;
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
    // The top-left corner stays; the window grows or shrinks downwards and to the right.
    const QRect end(clientTopLeft, target);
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
    window->move(topLeft);
}

} // namespace tav
