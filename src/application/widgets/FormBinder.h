#pragma once
// Binds the controls of a window to a FormModel by objectName: each control shows its row's
// value and states (enabled, hidden) and writes the user's edits back (userSetValue).
//
// By the row's kind: texts in line edits, combo boxes (tav::ListComboBox: fed with the target
// document's comboItems(), listed anew when it gets the focus or a click) and text views;
// labels (a lone "\r" a line break) and box titles; pop-ups in combo boxes (items from the row);
// radio groups as a QButtonGroup of that name or the radio buttons inside the widget of that
// name (item i is the i-th button); check boxes; sliders and spin boxes; date and time pickers
// (only the part the picker shows changes); level indicators as progress bars; buttons.
//
// Controls with a dynamic property "action" (a slot name of `target`) send it: buttons when
// clicked, pop-ups, radio groups, check boxes and sliders after a user change, pick-list combo
// boxes when their editing ends.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

class FormModel;
class QAbstractButton;
class QButtonGroup;
class QWidget;

class FormBinder : public QObject {
    Q_OBJECT
public:
    // `target` receives the actions; a ListDocument target feeds the combo boxes.
    FormBinder(FormModel* form, QObject* target, QObject* parent = nullptr);

    // Binds every control under `root` whose objectName is a row of the form, and every
    // button with an "action".
    void bind(QWidget* root);

    QWidget* control(const QString& outlet) const { return m_controls.value(outlet); }
    // Reloads a pick-list combo box's items.
    void reloadCombo(const QString& outlet);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindControl(const QString& outlet, QWidget* w);
    void bindRadioGroup(const QString& outlet, QWidget* w, QButtonGroup* group, const QList<QAbstractButton*>& buttons);
    void show(const QString& outlet);
    void showState(const QString& outlet);
    void focus(const QString& outlet, bool selectAll);
    void sendAction(QObject* control);

    FormModel* m_form;
    QPointer<QObject> m_target;
    QHash<QString, QPointer<QWidget>> m_controls;
    QHash<QString, QPointer<QButtonGroup>> m_radioGroups;
    QSet<QString> m_hiddenByForm;
    int m_showing = 0; // > 0 while the binder itself sets a control
};
