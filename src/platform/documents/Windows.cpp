/*
 * Forwards window requests to one process-wide presenter, after checking for a null window or an
 * absent presenter.
 */
#include "platform/documents/Windows.h"

namespace tav {
namespace {
std::unique_ptr<WindowPresenter>& presenter()
{
    static std::unique_ptr<WindowPresenter> p;
    return p;
}
} // namespace

WindowPresenter::~WindowPresenter() = default;

void bringWindowToFront(QObject* window)
{
    if (window && presenter())
        presenter()->bringToFront(window);
}

void closeWindow(QObject* window)
{
    if (window && presenter())
        presenter()->close(window);
}

bool isWindowVisible(const QObject* window)
{
    return window && presenter() && presenter()->isVisible(window);
}

std::unique_ptr<WindowPresenter> setWindowPresenter(std::unique_ptr<WindowPresenter> p)
{
    // After the swap `p` holds the former presenter, so its ownership passes to the caller;
    // passing null uninstalls.
    std::swap(presenter(), p);
    return p;
}

bool hasWindowPresenter() { return bool(presenter()); }

} // namespace tav
