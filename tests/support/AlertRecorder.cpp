/*
 * Installs itself as the alert responder and beep handler on construction and puts the earlier
 * ones back on destruction, so nested recorders must end in reverse order.
 */
#include "support/AlertRecorder.h"

namespace tst {

AlertRecorder::AlertRecorder(int a) : answer(a)
{
    // The handlers capture `this`, so they must not outlast the recorder.
    m_previous = tav::setAlertResponder([this](const tav::AlertRequest& r) {
        asked << r;
        return queued.isEmpty() ? answer : queued.takeFirst();
    });
    m_previousBeep = tav::setBeepHandler([this] { ++beeps; });
}

AlertRecorder::~AlertRecorder()
{
    tav::setAlertResponder(m_previous);
    tav::setBeepHandler(m_previousBeep);
}

QStringList AlertRecorder::messages() const
{
    QStringList out;
    for (const tav::AlertRequest& r : asked)
        out << r.message;
    return out;
}

QStringList AlertRecorder::texts() const
{
    QStringList out;
    for (const tav::AlertRequest& r : asked)
        out << r.message + QLatin1Char('\n') + r.informativeText;
    return out;
}

void AlertRecorder::clear()
{
    // `answer` survives, so later alerts still get it.
    asked.clear();
    queued.clear();
    beeps = 0;
}

void answerAlerts(int answer)
{
    tav::setAlertResponder([answer](const tav::AlertRequest&) { return answer; });
}

} // namespace tst
