#pragma once
// Windows seen from the core: documents hold their windows as QObjects and ask for them to
// be shown or closed through the presenter the window side installs
// (tav::installWindowPresenter() in platform/widgets/DesktopServices.h). Without one (core
// tests) these calls do nothing and every window reads as hidden.
#include <QObject>
#include <memory>

namespace tav {

class WindowPresenter {
public:
    virtual ~WindowPresenter();
    virtual void bringToFront(QObject* window) = 0; // show, raise, make it the active window
    virtual void close(QObject* window) = 0;        // hide it (the document keeps it)
    virtual bool isVisible(const QObject* window) const = 0;
};

void bringWindowToFront(QObject* window);
void closeWindow(QObject* window);
bool isWindowVisible(const QObject* window);

// Installs the presenter; returns the previous one.
std::unique_ptr<WindowPresenter> setWindowPresenter(std::unique_ptr<WindowPresenter> presenter);
bool hasWindowPresenter();

} // namespace tav
