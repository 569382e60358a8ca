#pragma once
// Resizes a window to a new content size with its top-left corner kept in place: the window
// grows or shrinks downwards and to the right. The content is the central widget of a
// QMainWindow, the window itself otherwise.
#include <QSize>

class QWidget;

namespace tav {

// `animate`: a short QPropertyAnimation of the geometry; ignored (the size is set at once)
// while window animations are off, which they are on the offscreen platform.
void resizeWindowToSize(QWidget* window, QSize contentSize, bool animate = true);

void setWindowAnimationsEnabled(bool enabled);
bool windowAnimationsEnabled();

} // namespace tav
