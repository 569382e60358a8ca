#include "application/widgets/FormBinder.h"

#include "application/FormModel.h"
#include "application/ListDocument.h"
#include "platform/documents/Actions.h"
#include "platform/documents/Clock.h"
#include "platform/text/Numbers.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/ListComboBox.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>

namespace {

using K = FormModel::Kind;

// Pickers work in local time. What a picker holds is chosen so that every local date and time
// of day can be shown and typed, even on the nights the clocks change: a date-only picker holds
// its date at noon, a time-only picker its time on a day without a change.
const QDate firstPickedDay(100, 1, 1), lastPickedDay(9999, 12, 31);
const QTime heldTimeOfDay(12, 0);
// A time-only picker holds its time on this day; midnight of the day before is its "no time".
const QDate timeOnlyDay(2000, 1, 2);
// A time picked while the form holds no date is taken on the day the blank forms use.
const QDate timeWithoutDay(2001, 1, 1);

enum class Parts { Date, Time, Both };

Parts partsOf(const QDateTimeEdit& picker)
{
    const QDateTimeEdit::Sections sections = picker.displayedSections();
    if (!(sections & QDateTimeEdit::TimeSections_Mask))
        return Parts::Date;
    return sections & QDateTimeEdit::DateSections_Mask ? Parts::Both : Parts::Time;
}

QDateTime local(QDate date, QTime time)
{
    return QDateTime(date, time, Qt::LocalTime);
}

// The days a picker takes: years 0100 to 9999, or a time-only picker's two days.
void setPickerRange(QDateTimeEdit& picker)
{
    const QTime lastTime(23, 59, 59, 999);
    if (partsOf(picker) == Parts::Time)
        picker.setDateTimeRange(local(timeOnlyDay.addDays(-1), QTime(0, 0)), local(timeOnlyDay, lastTime));
    else
        picker.setDateTimeRange(local(firstPickedDay, QTime(0, 0)), local(lastPickedDay, lastTime));
}

// The no-date text of a picker the layout gave none: its format with dashes for the digits.
QString noDateText(const QString& format)
{
    QString t = format;
    for (QChar& c : t)
        if (c.isLetter())
            c = QLatin1Char('-');
    return t;
}

// What a picker holds to show an instant's local date and time.
QDateTime heldValue(const QDateTimeEdit& picker, const QDateTime& instant)
{
    const QDateTime at = instant.toLocalTime();
    switch (partsOf(picker)) {
    case Parts::Date: return local(at.date(), heldTimeOfDay);
    case Parts::Time: return local(timeOnlyDay, at.time());
    case Parts::Both: break;
    }
    return at;
}

// The instant of a local date and time. A time the clocks skip that night is taken as the
// same time the day before by a time-only picker (its time of day is all it shows), else a
// gap later, as the clock on the wall then reads.
QDateTime localInstant(QDate date, QTime time, Parts parts)
{
    if (const QDateTime at = local(date, time); at.isValid())
        return at;
    if (parts == Parts::Time)
        if (const QDateTime before = local(date.addDays(-1), time); before.isValid())
            return before;
    const QDateTime wall(date, time, Qt::UTC);
    return wall.addSecs(-wall.addDays(-1).toLocalTime().offsetFromUtc()).toLocalTime();
}

// The instant a picker's value makes of the stored one: only the parts it shows change.
QDateTime pickedInstant(const QDateTimeEdit& picker, const QDateTime& shown, const QDateTime& stored)
{
    const Parts parts = partsOf(picker);
    if (parts == Parts::Both && shown.isValid())
        return shown;
    const QDateTime at = stored.toLocalTime();
    QDate date = shown.date();
    QTime time = shown.time();
    if (parts == Parts::Date)
        time = stored.isValid() ? at.time() : QTime(0, 0); // a day picked from none: its midnight
    if (parts == Parts::Time)
        date = stored.isValid() ? at.date() : timeWithoutDay;
    return localInstant(date, time, parts);
}

// A picker with a special value text shows "no date" at its minimum.
bool showsNoDate(const QDateTimeEdit& picker, const QDateTime& shown)
{
    // Both conditions are needed: without a special text the minimum is an ordinary date the user
    // may pick.
    return !picker.specialValueText().isEmpty() && shown == picker.minimumDateTime();
}

// Sets what a picker holds; a time-only picker's days are set again, as setting its value
// narrows them to that day.
void hold(QDateTimeEdit& picker, const QDateTime& value)
{
    if (picker.dateTime() == value)
        return;
    picker.setDateTime(value);
    if (partsOf(picker) == Parts::Time) {
        setPickerRange(picker);
        picker.setTime(value.time()); // its text again, against its two days
    }
}

// A lone carriage return is a line break.
QString shownText(const QString& s)
{
    if (!s.contains(QLatin1Char('\r')))
        return s;
    QString t = s;
    // The pair has to go first: "a\r\nb" becomes one break, while replacing the lone "\r" first
    // would make two.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// Setting the text again would also reset the view's undo history, so an equal text is left alone.
template <class TextView> void showPlainText(TextView* view, const QString& t)
{
    if (view->toPlainText() != t)
        view->setPlainText(t);
}

// A push button (not a check box or radio button) sends its action when clicked.
bool isPushButton(QWidget* w)
{
    return qobject_cast<QAbstractButton*>(w) && !qobject_cast<QCheckBox*>(w) && !qobject_cast<QRadioButton*>(w);
}

} // namespace

FormBinder::FormBinder(FormModel* form, QObject* target, QObject* parent)
    : QObject(parent), m_form(form), m_target(target)
{
    connect(form, &FormModel::valueChanged, this, &FormBinder::show);
    connect(form, &FormModel::controlStateChanged, this, &FormBinder::showState);
    connect(form, &FormModel::focusRequested, this, &FormBinder::focus);
}

// Does nothing for a null control or one whose property is missing or empty, so callers need not
// check whether a control has an action.
void FormBinder::sendAction(QObject* control, const char* property)
{
    const QByteArray action = control ? control->property(property).toByteArray() : QByteArray();
    if (action.isEmpty())
        return;
    // "actionTarget" names another control of the window that takes the action (a button
    // asking an image view to choose a file); otherwise the document does.
    QObject* target = m_target.data();
    // The name is looked up in the bound windows in the order they were bound, and the first match
    // takes the action. The document is not needed in this case, so it may be gone.
    if (const QString other = control->property("actionTarget").toString(); !other.isEmpty()) {
        target = nullptr;
        for (const QPointer<QWidget>& root : std::as_const(m_roots))
            if (root && (target = root->findChild<QWidget*>(other)))
                break;
    }
    else if (!target)
        return;
    tav::invokeSlot(target, action, QStringLiteral("Control \"%1\"").arg(control->objectName()));
}

// Can be called again for the same window, for instance after controls were added: a widget
// already registered under its name is skipped, so its signals are not connected twice. Button
// groups come first, because bindControl() leaves a radio field alone once its group is known.
void FormBinder::bind(QWidget* root)
{
    if (!m_roots.contains(root))
        m_roots.append(root);
    // Radio groups the layout declares as button groups.
    for (QButtonGroup* group : root->findChildren<QButtonGroup*>()) {
        const FormModel::Field* f = m_form->field(group->objectName());
        // An empty group is passed over because the container is taken from its first button.
        if (f && f->kind == K::Radio && !group->buttons().isEmpty() && m_radioGroups.value(group->objectName()) != group)
            bindRadioGroup(group->objectName(), group->buttons().first()->parentWidget(), group, group->buttons());
    }
    const QList<QWidget*> children = root->findChildren<QWidget*>();
    for (QWidget* w : children) {
        const QString outlet = w->objectName();
        if (outlet.isEmpty() || m_controls.value(outlet) == w)
            continue;
        const bool isRow = m_form->hasField(outlet);
        if (isPushButton(w) && w->property("action").isValid()) {
            auto* b = static_cast<QAbstractButton*>(w);
            connect(b, &QAbstractButton::clicked, this, [this, b] { sendAction(b); });
            // A button that is also a field gets registered by bindControl() below.
            if (!isRow) {
                m_controls.insert(outlet, w);
                showState(outlet);
            }
        }
        if (isRow)
            bindControl(outlet, w);
        else if (!m_controls.contains(outlet) && (!m_form->isEnabled(outlet) || m_form->isHidden(outlet))) {
            m_controls.insert(outlet, w); // a state the document gave before the window existed
            showState(outlet);
        }
    }
}

// Unlike control(), this also finds widgets that have no field. A find is stored in m_controls, so
// the windows are not searched again for that name.
QWidget* FormBinder::stateControl(const QString& outlet)
{
    if (QWidget* w = control(outlet))
        return w;
    // Any other named control of the bound windows takes states too.
    for (const QPointer<QWidget>& root : std::as_const(m_roots)) {
        if (!root)
            continue;
        if (auto* w = root->findChild<QWidget*>(outlet)) {
            m_controls.insert(outlet, w);
            return w;
        }
    }
    return nullptr;
}

void FormBinder::bindControl(const QString& outlet, QWidget* w)
{
    const FormModel::Field& field = *m_form->field(outlet);
    if (field.kind == K::Radio && m_radioGroups.contains(outlet))
        return; // bound by its button group
    m_controls.insert(outlet, w);
    const auto edited = [this, outlet](const QVariant& v) {
        if (m_showing == 0)
            m_form->userSetValue(outlet, v);
    };
    // The user's change, then the control's action.
    const auto acted = [this, outlet, w](const QVariant& v) {
        if (m_showing != 0)
            return;
        m_form->userSetValue(outlet, v);
        sendAction(w);
    };
    switch (field.kind) {
    case K::Text:
    case K::Combo:
    case K::TextView:
        if (auto* combo = qobject_cast<tav::ListComboBox*>(w)) {
            if (auto* doc = qobject_cast<ListDocument*>(m_target.data()))
                combo->setItemsProvider([doc, outlet] { return doc->comboItems(outlet); });
            combo->reloadData();
            combo->installEventFilter(this);
            connect(combo, &QComboBox::editTextChanged, this, edited);
            connect(combo, &tav::ListComboBox::editingEnded, this, acted);
        } else if (auto* box = qobject_cast<QComboBox*>(w)) {
            connect(box, &QComboBox::editTextChanged, this, edited);
        } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
            connect(line, &QLineEdit::textEdited, this, edited);
            // The action when the editing ends (Return, or leaving a changed field); a field
            // marked "continuous" sends it on every keystroke too.
            connect(line, &QLineEdit::editingFinished, this, [this, line] {
                if (m_showing == 0)
                    sendAction(line);
            });
            if (line->property("continuous").toBool())
                connect(line, &QLineEdit::textEdited, this, [this, line] {
                    if (m_showing == 0)
                        sendAction(line);
                });
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            connect(plain, &QPlainTextEdit::textChanged, this, [plain, edited] { edited(plain->toPlainText()); });
        } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
            connect(rich, &QTextEdit::textChanged, this, [rich, edited] { edited(rich->toPlainText()); });
        }
        break;
    case K::PopUp:
        if (auto* popup = qobject_cast<QComboBox*>(w)) {
            popup->clear();
            for (const FormModel::Item& item : field.items)
                popup->addItem(item.title, item.tag);
            connect(popup, &QComboBox::activated, this, acted);
        }
        break;
    case K::Radio: {
        QList<QAbstractButton*> buttons;
        for (QRadioButton* b : w->findChildren<QRadioButton*>())
            buttons.append(b);
        bindRadioGroup(outlet, w, new QButtonGroup(w), buttons);
        break;
    }
    case K::Check:
        if (auto* check = qobject_cast<QAbstractButton*>(w))
            connect(check, &QAbstractButton::toggled, this, [acted](bool on) { acted(on ? 1 : 0); });
        break;
    case K::Integer:
        if (auto* slider = qobject_cast<QAbstractSlider*>(w))
            connect(slider, &QAbstractSlider::valueChanged, this, acted);
        else if (auto* spin = qobject_cast<QSpinBox*>(w))
            connect(spin, &QSpinBox::valueChanged, this, acted);
        break;
    case K::Date:
    case K::Time:
        if (auto* picker = qobject_cast<QDateTimeEdit*>(w)) {
            picker->setTimeSpec(Qt::LocalTime);
            setPickerRange(*picker);
            // A field a card may lack shows when the form holds no date.
            if (field.conversion == FormModel::Conversion::DateOrNil && picker->specialValueText().isEmpty())
                picker->setSpecialValueText(noDateText(picker->displayFormat()));
            if (!picker->specialValueText().isEmpty())
                picker->installEventFilter(this);
            connect(picker, &QDateTimeEdit::dateTimeChanged, this, [this, picker] {
                if (m_showing == 0)
                    storePicked(picker);
            });
            // A day picked in the calendar is stored even when it is the one shown (today's, on
            // a picker that held no date), which changes nothing Qt would tell.
            if (QCalendarWidget* calendar = picker->calendarWidget(); calendar && !picker->specialValueText().isEmpty())
                for (auto signal : {&QCalendarWidget::clicked, &QCalendarWidget::activated})
                    connect(calendar, signal, this, [this, picker] {
                        if (m_showing == 0 && !m_form->date(picker->objectName()).isValid())
                            storePicked(picker);
                    });
        }
        break;
    case K::Image:
        if (auto* view = qobject_cast<tav::ImageView*>(w))
        {
            connect(view, &tav::ImageView::imageEdited, this, [acted](const tav::ImageData& image) {
                acted(QVariant::fromValue(image));
            });
            // The document tells the user itself of a picture that does not decode.
            if (view->property("unreadableAction").isValid())
                connect(view, &tav::ImageView::unreadable, this, [this, view] { sendAction(view, "unreadableAction"); });
        }
        break;
    case K::Label:
    case K::Box:
    case K::Level:
    case K::Button:
        break;
    }
    show(outlet);
    showState(outlet);
}

// Gives every button the index of its item as its id, since ids are what the form stores and what
// show() looks up. With items tagged 3, 5 and 7, the button tagged 5 gets id 1, wherever it stands
// in the layout.
void FormBinder::bindRadioGroup(const QString& outlet, QWidget* w, QButtonGroup* group,
                                const QList<QAbstractButton*>& buttons)
{
    const QList<FormModel::Item> items = m_form->items(outlet);
    for (int i = 0; i < buttons.size(); ++i) {
        // A matrix's cells carry their item's tag ("tag"); other buttons are the items in order.
        int index = i;
        if (const QVariant tag = buttons[i]->property("tag"); tag.isValid()) {
            index = -1;
            for (int k = 0; k < items.size() && index < 0; ++k)
                if (items.at(k).tag == tag.toInt())
                    index = k;
            if (index < 0) {
                qWarning("Radio group \"%s\": no item has the tag %d", qPrintable(outlet), tag.toInt());
                // The button's position keeps these ids distinct: with three items, an unmatched
                // button at position 1 gets 4. Being past the items, it also skips the title
                // lookup below.
                index = int(items.size()) + i; // never selected by the form
            }
        }
        // A button from the layout's own group is already a member and only needs its id.
        if (group->buttons().contains(buttons[i]))
            group->setId(buttons[i], index);
        else
            group->addButton(buttons[i], index);
        // An item without a title keeps the layout's text.
        if (index < items.size() && !items.at(index).title.isEmpty())
            buttons[i]->setText(items.at(index).title);
    }
    group->setExclusive(true);
    m_radioGroups.insert(outlet, group);
    m_controls.insert(outlet, w);
    // An action set on the button group takes precedence over one set on the container widget.
    QObject* sender = group->property("action").isValid() ? static_cast<QObject*>(group) : w;
    // idClicked reports clicks only, so a button checked by show() does not come back here as an
    // edit.
    connect(group, &QButtonGroup::idClicked, this, [this, outlet, sender](int index) {
        if (m_showing != 0)
            return;
        m_form->userSetValue(outlet, index);
        sendAction(sender);
    });
    show(outlet);
    showState(outlet);
}

void FormBinder::storePicked(QDateTimeEdit* picker)
{
    const QString outlet = picker->objectName();
    const QDateTime shown = picker->dateTime();
    m_form->userSetValue(
        outlet, showsNoDate(*picker, shown) ? QDateTime() : pickedInstant(*picker, shown, m_form->date(outlet)));
    sendAction(picker);
}

void FormBinder::reloadCombo(const QString& outlet)
{
    if (auto* combo = qobject_cast<tav::ListComboBox*>(control(outlet))) {
        // Refilling the list can change the edit text; the raised counter keeps that from reaching
        // the form.
        ++m_showing;
        combo->reloadData();
        --m_showing;
    }
}

bool FormBinder::eventFilter(QObject* watched, QEvent* event)
{
    // The no-date text cannot be typed over: a user starting on it types over the current
    // date, which is stored only once changed; left unchanged, the picker shows no date again.
    if (auto* picker = qobject_cast<QDateTimeEdit*>(watched)) {
        const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
        const bool edits = key
            && ((!key->text().isEmpty() && key->text().front().isDigit()) || key->key() == Qt::Key_Up
                || key->key() == Qt::Key_Down || key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown);
        const bool starts = event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress
            || event->type() == QEvent::Wheel || edits;
        const bool noneStored = !m_form->date(picker->objectName()).isValid();
        if (starts && showsNoDate(*picker, picker->dateTime())) {
            ++m_showing;
            hold(*picker, heldValue(*picker, tav::now()));
            picker->setSelectedSection(picker->sectionAt(0));
            --m_showing;
        } else if (event->type() == QEvent::FocusOut && noneStored
                   && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            show(picker->objectName());
        }
        // Typing starts the date: what it shows is stored first, so digits that leave it as it
        // was (today's) keep it too; the key then changes it as typed.
        if (edits && noneStored && m_showing == 0)
            storePicked(picker);
        return QObject::eventFilter(watched, event);
    }
    // A pick list shared with other documents may have grown since: list its items anew.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
        auto* combo = qobject_cast<tav::ListComboBox*>(watched);
        auto* doc = qobject_cast<ListDocument*>(m_target.data());
        if (combo && doc && doc->comboItems(combo->objectName()) != combo->stringList())
            reloadCombo(combo->objectName());
    }
    return QObject::eventFilter(watched, event);
}

void FormBinder::focus(const QString& outlet, bool selectAll)
{
    QWidget* w = control(outlet);
    if (!w)
        return;
    emit aboutToFocus(w);
    w->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(w); line && selectAll)
        line->selectAll();
}

void FormBinder::show(const QString& outlet)
{
    QWidget* w = control(outlet);
    const FormModel::Field* field = m_form->field(outlet);
    if (!w || !field)
        return;
    ++m_showing;
    switch (field->kind) {
    case K::Text:
    case K::Combo:
    case K::TextView:
    case K::Label:
    case K::Box: {
        // Editable controls are set only when they show another text (their cursor stays).
        const QString t = m_form->text(outlet);
        if (auto* box = qobject_cast<QComboBox*>(w)) {
            if (box->currentText() != t) {
                if (auto* combo = qobject_cast<tav::ListComboBox*>(box))
                    combo->setText(t); // not an end of editing
                else
                    box->setEditText(t);
            }
        } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
            if (line->text() != t)
                line->setText(t);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            showPlainText(plain, t);
        } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
            showPlainText(rich, t);
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setText(shownText(t));
        } else if (auto* titled = qobject_cast<QGroupBox*>(w)) {
            titled->setTitle(t);
        }
        break;
    }
    case K::PopUp:
        if (auto* popup = qobject_cast<QComboBox*>(w))
            popup->setCurrentIndex(m_form->selectedIndex(outlet));
        break;
    case K::Radio:
        if (QButtonGroup* group = m_radioGroups.value(outlet)) {
            if (QAbstractButton* b = group->button(m_form->selectedIndex(outlet))) {
                b->setChecked(true);
            } else {
                group->setExclusive(false);
                for (QAbstractButton* x : group->buttons())
                    x->setChecked(false);
                group->setExclusive(true);
            }
        }
        break;
    case K::Check:
        if (auto* check = qobject_cast<QAbstractButton*>(w))
            check->setChecked(m_form->state(outlet) != 0);
        break;
    case K::Integer:
        if (auto* slider = qobject_cast<QAbstractSlider*>(w))
            slider->setValue(m_form->integer(outlet));
        else if (auto* spin = qobject_cast<QSpinBox*>(w))
            spin->setValue(m_form->integer(outlet));
        break;
    case K::Date:
    case K::Time:
        if (auto* picker = qobject_cast<QDateTimeEdit*>(w)) {
            const QDateTime d = m_form->date(outlet);
            if (d.isValid())
                hold(*picker, heldValue(*picker, d));
            else if (!picker->specialValueText().isEmpty())
                hold(*picker, picker->minimumDateTime()); // shows its "no date" text
        }
        break;
    case K::Level:
        if (auto* bar = qobject_cast<QProgressBar*>(w)) {
            const FormModel::Level l = m_form->level(outlet);
            const int maximum = qMax(0, tav::saturatingInt(l.maximum));
            bar->setRange(0, maximum);
            bar->setValue(qBound(0, tav::saturatingInt(l.value), maximum));
        }
        break;
    case K::Image:
        if (auto* view = qobject_cast<tav::ImageView*>(w))
            view->setImage(m_form->image(outlet));
        break;
    case K::Button:
        break;
    }
    --m_showing;
}

void FormBinder::showState(const QString& outlet)
{
    QWidget* w = stateControl(outlet);
    if (!w)
        return;
    w->setEnabled(m_form->isEnabled(outlet));
    // Only what the form hid is shown again: the layout's own hidden widgets stay hidden. The
    // labels naming the control (their buddy) hide and show with it.
    if (m_form->isHidden(outlet)) {
        // The list is made only at the first hiding. Made again while hidden, it would leave out
        // the labels, which are hidden by then, and they would not come back.
        if (!m_hiddenByForm.contains(outlet)) {
            QList<QPointer<QWidget>> hidden{w};
            for (const QPointer<QWidget>& root : std::as_const(m_roots))
                if (root)
                    for (QLabel* label : root->findChildren<QLabel*>())
                        if (label->buddy() == w && !label->isHidden())
                            hidden.append(label);
            for (const QPointer<QWidget>& x : hidden)
                x->hide();
            m_hiddenByForm.insert(outlet, hidden);
        }
    } else if (m_hiddenByForm.contains(outlet)) {
        // Taking the entry out lets the next hiding record its labels afresh; widgets destroyed in
        // the meantime are skipped.
        for (const QPointer<QWidget>& x : m_hiddenByForm.take(outlet))
            if (x)
                x->show();
    }
    const QColor color = m_form->textColor(outlet);
    // The property remembers that a colour was set here, so that it can be undone when the form's
    // colour becomes invalid again. Widgets that never had one keep their palette untouched.
    if (color.isValid() || w->property("tavTextColored").toBool()) {
        QPalette palette = w->palette();
        // The parent's palette supplies the colours to return to, as the widget's own palette
        // holds the one set earlier.
        const QPalette standard = w->parentWidget() ? w->parentWidget()->palette() : QPalette();
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
            palette.setColor(role, color.isValid() ? color : standard.color(role));
        w->setPalette(palette);
        w->setProperty("tavTextColored", color.isValid());
    }
}
