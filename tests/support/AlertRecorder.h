#pragma once
// Answers the alerts (tav::runAlert) and counts the beeps (tav::beep) while it lives, and
// records what was asked. The responder and beep handler it replaced are back when it dies.
#include "platform/documents/Alerts.h"

#include <QList>
#include <QStringList>

namespace tst {

class AlertRecorder {
public:
    explicit AlertRecorder(int answer = 0);
    ~AlertRecorder();
    AlertRecorder(const AlertRecorder&) = delete;
    AlertRecorder& operator=(const AlertRecorder&) = delete;

    int answer = 0; // the button chosen (0: the first, default one) ...
    QList<int> queued; // ... unless an answer is queued: those go first, one per alert
    QList<tav::AlertRequest> asked; // every alert, in order
    int beeps = 0;

    int count() const { return int(asked.size()); }
    QStringList messages() const; // the bold first lines, in order
    QStringList texts() const; // each alert's message and informative text, on two lines
    void clear(); // forgets the alerts, the queued answers and the beeps

private:
    tav::AlertResponder m_previous;
    std::function<void()> m_previousBeep;
};

// From now on every alert takes `answer`, unrecorded: for tests that only need the alerts
// out of the way (a dialog would block them).
void answerAlerts(int answer);

} // namespace tst
