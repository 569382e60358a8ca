/*
 * Connects the core's alert, beep and window interfaces to Qt widgets. The install functions
 * register a handler for each, and core calls then arrive here: an alert request becomes a modal
 * message box that answers with the index of the chosen button, and window requests act on the
 * top-level widget of the object passed. A QApplication must exist before the handlers are used.
 */
#include "platform/widgets/DesktopServices.h"

#include "platform/documents/Alerts.h"
#include "platform/documents/Windows.h"
#include "platform/text/Strings.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace tav {
namespace {

int messageBoxAlert(const AlertRequest& request)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(QApplication::applicationName());
    switch (request.style) {
    case AlertStyle::Warning: box.setIcon(QMessageBox::Warning); break;
    case AlertStyle::Informational: box.setIcon(QMessageBox::Information); break;
    case AlertStyle::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    // A lone "\r" in our texts is a line break.
    QString message = request.message;
    QString informative = request.informativeText;
    message.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    informative.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(message.trimmed());
    box.setInformativeText(informative.trimmed());
    QStringList titles = request.buttons;
    if (titles.isEmpty())
        titles << QStringLiteral("OK");
    QList<QPushButton*> buttons;
    const QString cancel = localizedString(QStringLiteral("Cancel"), QStringLiteral("Main"), QStringLiteral("Cancel"));
    QPushButton* escape = nullptr;
    for (const QString& title : titles) {
        // Our own roles keep the buttons in the order given (the first is the default).
        QPushButton* b = box.addButton(title, QMessageBox::ActionRole);
        buttons.append(b);
        // Both the translated and the English title are recognised, since a request may carry
        // either.
        if (title == cancel || title == QLatin1String("Cancel"))
            escape = b;
    }
    box.setDefaultButton(buttons.first());
    box.setEscapeButton(escape ? escape : buttons.last());
    box.exec();
    const int i = int(buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
    // When no listed button was clicked, the answer is that of the Escape button: for "Save",
    // "Don't Save", "Cancel" it is 2.
    return i < 0 ? int(buttons.indexOf(escape ? escape : buttons.last())) : i;
}

// Null or an object that is not a widget gives null; a child widget gives its top-level window.
QWidget* asWindow(const QObject* o)
{
    auto* w = qobject_cast<QWidget*>(const_cast<QObject*>(o));
    return w ? w->window() : nullptr;
}

class WidgetPresenter final : public WindowPresenter {
public:
    void bringToFront(QObject* window) override
    {
        if (QWidget* w = asWindow(window)) {
            // show() alone would leave a minimised window minimised.
            if (w->isMinimized())
                w->showNormal();
            else
                w->show();
            w->raise();
            w->activateWindow();
        }
    }
    void close(QObject* window) override
    {
        // Hiding sends no close event, so it does not start the questions that closing a
        // document's main window asks.
        if (QWidget* w = asWindow(window))
            w->hide();
    }
    bool isVisible(const QObject* window) const override
    {
        QWidget* w = asWindow(window);
        return w && w->isVisible();
    }
};

} // namespace

void installMessageBoxAlerts() { setAlertResponder(messageBoxAlert); }
void installApplicationBeep() { setBeepHandler([] { QApplication::beep(); }); }
void installWindowPresenter() { setWindowPresenter(std::make_unique<WidgetPresenter>()); }

void installDesktopServices()
{
    installMessageBoxAlerts();
    installApplicationBeep();
    installWindowPresenter();
}

} // namespace tav
