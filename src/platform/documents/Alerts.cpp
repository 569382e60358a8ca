/*
 * Passes alerts and beeps to handlers held in function-local statics, which are created on first
 * use and swapped by the setters.
 */
#include "platform/documents/Alerts.h"

#include <QDebug>

namespace tav {
namespace {
AlertResponder& responder()
{
    static AlertResponder r;
    return r;
}
std::function<void()>& beeper()
{
    static std::function<void()> b;
    return b;
}
} // namespace

int runAlert(const AlertRequest& request)
{
    // An empty std::function tests false; calling it would throw, so both handlers are tested
    // first.
    if (responder())
        return responder()(request);
    // No responder (a core tool without windows): take the default button.
    qWarning().noquote() << "alert:" << request.message << request.informativeText;
    return 0;
}

void beep()
{
    if (beeper())
        beeper()();
}

AlertResponder setAlertResponder(AlertResponder r)
{
    std::swap(responder(), r);
    return r;
}

std::function<void()> setBeepHandler(std::function<void()> h)
{
    std::swap(beeper(), h);
    return h;
}

} // namespace tav
