/*
 * Builds a calculator window on demand from its layout name and carries text between its named
 * controls and the calculations of derived classes. showWindow goes through window, which calls
 * the derived loadWindow and keeps the widget it returns. Controls are then looked up in that kept
 * widget by object name at each read or write.
 */
#include "calculators/widgets/CalculatorController.h"

#include "platform/text/Numbers.h"

#include <QAbstractButton>
#include <QLineEdit>

CalculatorController::CalculatorController(const QString& windowNibName, QObject* parent)
    : QObject(parent), m_windowNibName(windowNibName)
{
}

CalculatorController::~CalculatorController() = default;

QWidget* CalculatorController::window()
{
    // The flag is set before loading, so a layout that failed once is not tried again.
    if (!m_window && !m_loadTried) {
        m_loadTried = true;
        m_window.reset(loadWindow(m_windowNibName));
    }
    return m_window.get();
}

void CalculatorController::showWindow()
{
    QWidget* w = window();
    if (!w)
        return; // a layout that cannot be found leaves the command without a window
    w->show();
    w->raise();
    w->activateWindow();
}

double CalculatorController::doubleValue(const QString& field) const
{
    if (auto* edit = outlet<QLineEdit>(field))
        return tav::parseDouble(edit->text());
    return 0;
}

void CalculatorController::setStringValue(const QString& field, const QString& text) const
{
    if (auto* edit = outlet<QLineEdit>(field))
        edit->setText(text);
}

// Takes the window as a parameter because m_window is still empty while loadWindow runs, so outlet
// would find nothing.
void CalculatorController::wireAction(QWidget* window, const QString& button,
                                      const std::function<void()>& action, const QStringList& fields)
{
    if (auto* b = window->findChild<QAbstractButton*>(button))
        connect(b, &QAbstractButton::clicked, this, action);
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        // Without a list, read-only result fields are skipped; a listed name is wired even if
        // read-only.
        const bool wanted = fields.isEmpty() ? !edit->isReadOnly() : fields.contains(edit->objectName());
        if (wanted)
            connect(edit, &QLineEdit::returnPressed, this, action);
    }
}

QWidget* CalculatorController::loadLayout(const QString& windowNibName, std::initializer_list<Layout> layouts)
{
    for (const Layout& layout : layouts) {
        if (windowNibName != QLatin1String(layout.name))
            continue;
        QWidget* w = layout.build();
        // The action is wired with no field list, so the return key in an editable field acts like
        // the button.
        wireAction(w, QStringLiteral("calculateButton"), layout.action);
        return w;
    }
    return nullptr;
}
