#pragma once
// The window side of the core's alert, beep and window interfaces. The application calls
// installDesktopServices() once at start, after creating its QApplication.
class QWidget;

namespace tav {

// Alerts as modal QMessageBoxes: the buttons in the order given, the first the default one,
// a button titled "Cancel" (or the last one) answers Escape.
void installMessageBoxAlerts();
// tav::beep() -> QApplication::beep().
void installApplicationBeep();
// tav::bringWindowToFront() and friends on QWidgets (show, raise, activate).
void installWindowPresenter();
// All three.
void installDesktopServices();

} // namespace tav
