#pragma once
// Modal alerts and the beep, raised by documents and answered by whoever is installed:
// a dialog in the application, a scripted responder in tests. All alerts go through here.
#include <QString>
#include <QStringList>
#include <functional>

namespace tav {

enum class AlertStyle { Warning, Informational, Critical };

struct AlertRequest {
    QString message;          // the bold first line
    QString informativeText;  // the smaller text below (may be empty)
    QStringList buttons;      // first is the default button; empty means one "OK"
    AlertStyle style = AlertStyle::Warning;
};

using AlertResponder = std::function<int(const AlertRequest&)>;

// Shows the alert modally; returns the index of the button chosen (0 = the first, default one).
int runAlert(const AlertRequest& request);
void beep();

// Installs the responder (the application installs the dialog one). Returns the previous one.
AlertResponder setAlertResponder(AlertResponder responder);
// Installs the beep (the application calls QApplication::beep). Tests may count beeps.
std::function<void()> setBeepHandler(std::function<void()> handler);

} // namespace tav
