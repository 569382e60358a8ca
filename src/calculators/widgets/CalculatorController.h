#pragma once
// Common part of the calculator window controllers: one controller per window, created with
// the window's layout name; the window is built from its layout on first show and kept.
// Controls are found by their outlet names; a missing control reads as 0 and takes no text.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>

class QLineEdit;

class CalculatorController : public QObject {
    Q_OBJECT
public:
    explicit CalculatorController(const QString& windowNibName, QObject* parent = nullptr);
    ~CalculatorController() override;

    QString windowNibName() const { return m_windowNibName; }
    // The window, loading the layout the first time.
    QWidget* window();
    bool isWindowLoaded() const { return m_window != nullptr; }

public slots:
    // Loads the layout on first use and brings the window to the front.
    void showWindow();

protected:
    // Builds the window of the layout and wires its controls; nullptr for an unknown layout.
    virtual QWidget* loadWindow(const QString& windowNibName) = 0;

    // A new top-level window set up by the layout's generated class.
    template <typename Ui> static QWidget* buildWindow()
    {
        auto* w = new QWidget(nullptr, Qt::Window);
        Ui ui;
        ui.setupUi(w);
        return w;
    }

    // One layout a controller class serves: its name, its window builder and the action its
    // calculate button triggers.
    struct Layout {
        const char* name;
        QWidget* (*build)();
        std::function<void()> action;
    };
    // Builds the window of the layout named `windowNibName` among `layouts` and wires its
    // "calculateButton"; nullptr when none has that name.
    QWidget* loadLayout(const QString& windowNibName, std::initializer_list<Layout> layouts);

    template <typename T> T* outlet(const QString& name) const
    {
        return m_window ? m_window->findChild<T*>(name) : nullptr;
    }
    // The field's current numeric value (text that holds no number, or no field: 0).
    double doubleValue(const QString& field) const;
    void setStringValue(const QString& field, const QString& text) const;
    // Wires the layout's button and the return key of the given text fields (by default every
    // editable one) to `action`.
    void wireAction(QWidget* window, const QString& button, const std::function<void()>& action,
                    const QStringList& fields = {});

private:
    QString m_windowNibName;
    std::unique_ptr<QWidget> m_window;
    bool m_loadTried = false;
};
