#pragma once
// Binds the controls of a window to a FormModel by objectName: each control shows its row's
// value and states (enabled, hidden) and writes the user's edits back (userSetValue).
//
// By the row's kind: texts in line edits, combo boxes (tav::ListComboBox: fed with the target
// document's comboItems(), listed anew when it gets the focus or a click) and text views;
// labels (a lone "\r" a line break) and box titles; pop-ups in combo boxes (items from the row);
// radio groups as a QButtonGroup of that name or the radio buttons inside the widget of that
// name (item i is the i-th button); check boxes; sliders and spin boxes; date and time pickers
// of any kind (in local time, every time of day typable on the nights the clocks change; only
// the part the picker shows changes; years 0100 to 9999; a picker with a special value text,
// which every picker of a row that may hold no date gets, shows it for no date, at its
// minimum, and its minimum picked is no date; entered while it shows no date, it starts from
// today's, stored once the user types into it or picks a day, today's too); level indicators
// as progress bars; image rows in a tav::ImageView; buttons.
//
// A radio group's buttons that carry a dynamic int property "tag" (a matrix's cells) stand for
// the item with that tag; others are the items in order. An item without a title keeps the
// button's text.
//
// Controls with a dynamic property "action" (a slot name of `target`) send it: buttons when
// clicked; pop-ups, radio groups, check boxes, sliders, spin boxes and date and time pickers
// after a user change; line edits when their editing ends (Return, or leaving the changed
// field; with the dynamic property "continuous" true also after each keystroke); pick-list
// combo boxes when their editing ends; image views after a user's change of picture. A
// control with a dynamic property "actionTarget" sends its action to the control of that name
// instead (a button with action "chooseFile" and actionTarget "photoView"). An image view
// with a dynamic property "unreadableAction" sends that slot of `target` when its picture
// does not decode (the document then tells the user); without it the view alerts itself.
//
// Enabled and hidden states reach any named control under the bound roots, rows or not; a
// control the form hides takes the labels whose buddy it is along.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QList>

class FormModel;
class QAbstractButton;
class QButtonGroup;
class QDateTimeEdit;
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

signals:
    // A control is about to be given the keyboard focus: the window shows it first (its page).
    void aboutToFocus(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindControl(const QString& outlet, QWidget* w);
    void bindRadioGroup(const QString& outlet, QWidget* w, QButtonGroup* group, const QList<QAbstractButton*>& buttons);
    void show(const QString& outlet);
    void showState(const QString& outlet);
    void focus(const QString& outlet, bool selectAll);
    void sendAction(QObject* control, const char* property = "action");
    // Stores what a date or time picker shows into its row, then sends its action.
    void storePicked(QDateTimeEdit* picker);

    FormModel* m_form;
    QPointer<QObject> m_target;
    QHash<QString, QPointer<QWidget>> m_controls;
    QHash<QString, QPointer<QButtonGroup>> m_radioGroups;
    QList<QPointer<QWidget>> m_roots;
    QHash<QString, QList<QPointer<QWidget>>> m_hiddenByForm; // the control and its labels
    QWidget* stateControl(const QString& outlet);
    int m_showing = 0; // > 0 while the binder itself sets a control
};
