#pragma once
// Resizes a window to a new content size with its top-left corner kept in place: the window
// grows or shrinks downwards and to the right. The content is the central widget of a
// QMainWindow, the window itself otherwise.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace tav {

// A window never shown is only resized: it is placed by the window manager when it shows.
// `animate`: a short QPropertyAnimation of the geometry; ignored (the size is set at once)
// while window animations are off, which they are on the offscreen platform.
void resizeWindowToSize(QWidget* window, QSize contentSize, bool animate = true);

// Moves a window to a remembered place of its frame's top-left corner, kept on a screen: the
// screen's available area holding the corner, else the nearest one, with the whole frame
// inside where it fits, else its top-left corner (the title bar stays in reach).
void moveWindowOnScreen(QWidget* window, QPoint frameTopLeft);
// The corner moveWindowOnScreen() uses for a frame of `frameSize` among screen areas `areas`.
QPoint keptOnScreen(QPoint topLeft, QSize frameSize, const QList<QRect>& areas);

void setWindowAnimationsEnabled(bool enabled);
bool windowAnimationsEnabled();

} // namespace tav
