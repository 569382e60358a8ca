#pragma once
// Binds the controls of a window to a FormModel by objectName: each control shows its
// field's value and writes the user's edits back (FormModel::userSetValue), and follows the
// field's enabled state. Controls with a dynamic property "action" (a slot name of `target`)
// send it: buttons when clicked, sliders and pop-ups after a user change, pick-list combo
// boxes (tav::ListComboBox) when their editing ends.
#include <QHash>
#include <QObject>
#include <QPointer>

class FormModel;
class QWidget;

class FormBinder : public QObject {
    Q_OBJECT
public:
    // `target` receives the actions; `comboItems` feeds pick-list combo boxes by outlet.
    FormBinder(FormModel* form, QObject* target, QObject* parent = nullptr);

    // Binds every control under `root` whose objectName is a field of the form, and every
    // button with an "action".
    void bind(QWidget* root);

    QWidget* control(const QString& outlet) const { return m_controls.value(outlet); }
    // Reloads a pick-list combo box's items.
    void reloadCombo(const QString& outlet);

private:
    void show(const QString& outlet);
    void showEnabled(const QString& outlet);
    void sendAction(QWidget* control);

    FormModel* m_form;
    QPointer<QObject> m_target;
    QHash<QString, QPointer<QWidget>> m_controls;
    int m_showing = 0; // > 0 while the binder itself sets a control
};
