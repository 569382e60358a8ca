/*
 * Keeps the widgets under one root and a DiveForm in step, pairing them by object name. The
 * constructor binds the descendants whose names the form knows. From then on bind()'s connections
 * carry the user's edits into the form, and show() writes the form's values and enabled states
 * back when controlChanged arrives. Both directions share m_showing: while it is set, change
 * signals raised by the binder's own writes are ignored. Choices in pop-ups, radio groups and
 * check boxes also make the form emit refreshRequested.
 */
#include "logbook/widgets/DiveFormBinder.h"

#include "logbook/DiveForm.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSlider>
#include <QTimeZone>

namespace {
constexpr qint64 kUnixToReferenceMs = 978307200000LL;

QDateTime localFromSeconds(double seconds)
{
    // The form counts seconds from a point 978307200 s after the Unix epoch: 1.5 becomes
    // 978307201500 ms, and secondsFromLocal() turns that back into 1.5.
    return QDateTime::fromMSecsSinceEpoch(qint64(seconds * 1000.0) + kUnixToReferenceMs);
}
double secondsFromLocal(const QDateTime& dt)
{
    return double(dt.toMSecsSinceEpoch() - kUnixToReferenceMs) / 1000.0;
}
// A lone carriage return is a line break.
QString shownText(const QString& s)
{
    QString t = s;
    // The pair must go first: otherwise "a\r\nb" would end up with two line breaks instead of one.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}
} // namespace

DiveFormBinder::DiveFormBinder(DiveForm* form, QWidget* root, QObject* parent) : QObject(parent), m_form(form)
{
    // The list is taken before bind() adds radio buttons of its own, so those are not visited.
    // When two widgets share a name, the first one found is bound and the other is left alone.
    const auto children = root->findChildren<QWidget*>();
    for (QWidget* w : children)
        if (!w->objectName().isEmpty() && form->has(w->objectName()) && !m_widgets.contains(w->objectName()))
            bind(w->objectName(), w);
    // Several binders can serve one form; each one skips the controls that its own root does not
    // hold.
    connect(form, &DiveForm::controlChanged, this, [this](const QString& o) {
        if (m_widgets.contains(o))
            show(o);
    });
    connect(form, &DiveForm::comboItemsChanged, this, &DiveFormBinder::reloadItems);
    connect(form, &DiveForm::focusRequested, this, [this](const QString& o, bool selectAll) {
        QWidget* w = m_widgets.value(o);
        if (!w)
            return;
        w->setFocus();
        if (auto* le = qobject_cast<QLineEdit*>(w); le && selectAll)
            le->selectAll();
    });
    // bind() mostly wires signals, so the form's values first reach the widgets here.
    refreshAll();
}

void DiveFormBinder::refreshAll()
{
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it)
        show(it.key());
}

void DiveFormBinder::reloadItems(const QString& outlet)
{
    auto* cb = qobject_cast<QComboBox*>(m_widgets.value(outlet));
    if (!cb || m_form->kind(outlet) != DiveForm::Kind::Combo)
        return;
    const QStringList items = m_form->comboItems(outlet);
    QStringList shown;
    for (int i = 0; i < cb->count(); ++i)
        shown << cb->itemText(i);
    // An unchanged list is left alone, which spares the text and cursor of a field in use.
    if (shown == items)
        return;
    // clear() also empties the edit field and signals it; without the flag, that empty text would
    // overwrite the form's. The text is put back from the form afterwards.
    m_showing = true;
    cb->clear();
    cb->addItems(items);
    cb->setEditText(m_form->text(outlet));
    m_showing = false;
}

bool DiveFormBinder::eventFilter(QObject* watched, QEvent* event)
{
    // A pick list shared with other documents may have grown since: list its items anew.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)
        if (auto* w = qobject_cast<QWidget*>(watched))
            reloadItems(w->objectName());
    // The base class returns false, so the event still reaches the combo box.
    return QObject::eventFilter(watched, event);
}

void DiveFormBinder::userEdit()
{
    if (!m_showing)
        m_form->noteUserEdit();
}

void DiveFormBinder::bind(const QString& outlet, QWidget* w)
{
    // Inserted first because reloadItems(), called below for combos, finds the widget through this
    // map. A widget whose class does not suit its kind stays in the map without edit wiring, and
    // show() still sets its enabled state.
    m_widgets.insert(outlet, w);
    using K = DiveForm::Kind;
    switch (m_form->kind(outlet)) {
    case K::Text:
        // textEdited is emitted for the user's typing but not for setText(), so no m_showing test
        // is needed before storing.
        if (auto* le = qobject_cast<QLineEdit*>(w))
            connect(le, &QLineEdit::textEdited, this, [this, outlet](const QString& t) {
                m_form->setText(outlet, t);
                userEdit();
            });
        break;
    case K::Combo:
        if (auto* cb = qobject_cast<QComboBox*>(w)) {
            // Must come before lineEdit() below, which is null for a combo box that is not
            // editable.
            cb->setEditable(true);
            // Enter would otherwise add the typed text to a list whose items come from the form.
            cb->setInsertPolicy(QComboBox::NoInsert);
            reloadItems(outlet);
            connect(cb, &QComboBox::currentTextChanged, this, [this, outlet](const QString& t) {
                if (m_showing)
                    return;
                m_form->setText(outlet, t);
                userEdit();
            });
            cb->installEventFilter(this);
            // The pick-list rule runs when the user ends editing a text he changed, not when
            // the focus merely passes through.
            if (QLineEdit* le = cb->lineEdit()) {
                connect(le, &QLineEdit::textEdited, le, [le] { le->setProperty("tavTyped", true); });
                connect(le, &QLineEdit::editingFinished, this, [this, outlet, le] {
                    if (!le->property("tavTyped").toBool())
                        return;
                    // Cleared before the signal, so a second editingFinished, such as the focus
                    // loss after Enter, does not run the rule again for the same text.
                    le->setProperty("tavTyped", false);
                    emit m_form->comboEditingEnded(outlet);
                });
            }
        }
        break;
    case K::TextView:
        if (auto* te = qobject_cast<QPlainTextEdit*>(w))
            connect(te, &QPlainTextEdit::textChanged, this, [this, outlet, te] {
                if (m_showing)
                    return;
                m_form->setText(outlet, te->toPlainText());
                userEdit();
            });
        break;
    case K::PopUp:
        if (auto* cb = qobject_cast<QComboBox*>(w)) {
            cb->setEditable(false);
            for (const auto& item : m_form->items(outlet))
                cb->addItem(item.title, item.tag);
            // activated is emitted for the user's choice only, so setCurrentIndex() in show() does
            // not come back here.
            connect(cb, &QComboBox::activated, this, [this, outlet](int index) {
                m_form->selectIndex(outlet, index);
                userEdit();
                emit m_form->refreshRequested();
            });
        }
        break;
    case K::Radio: {
        auto* group = new QButtonGroup(w);
        // A widget can have only one layout, so one set in the form file is reused.
        auto* layout = w->layout() ? w->layout() : new QHBoxLayout(w);
        const auto items = m_form->items(outlet);
        for (int i = 0; i < items.size(); ++i) {
            auto* rb = new QRadioButton(items.at(i).title, w);
            // The tag goes into the name only; the group's id is the position. For outlet "abc", a
            // first item with tag 3 is named "abc_3" and has id 0, the index that selectIndex()
            // receives.
            rb->setObjectName(outlet + QLatin1Char('_') + QString::number(items.at(i).tag));
            layout->addWidget(rb);
            group->addButton(rb, i);
        }
        connect(group, &QButtonGroup::idClicked, this, [this, outlet](int index) {
            m_form->selectIndex(outlet, index);
            userEdit();
            emit m_form->refreshRequested();
        });
        // show() gets the group back through this property, stored as a QObject pointer.
        w->setProperty("tavButtonGroup", QVariant::fromValue(static_cast<QObject*>(group)));
        break;
    }
    case K::Check:
        if (auto* ck = qobject_cast<QCheckBox*>(w))
            connect(ck, &QCheckBox::clicked, this, [this, outlet](bool on) {
                m_form->setState(outlet, on ? 1 : 0);
                userEdit();
                emit m_form->refreshRequested();
            });
        break;
    case K::Date:
    case K::Time:
        if (auto* de = qobject_cast<QDateTimeEdit*>(w)) {
            const bool timeOnly = m_form->kind(outlet) == K::Time;
            // Only the part the picker shows changes; the rest of the stored instant stays.
            connect(de, &QDateTimeEdit::dateTimeChanged, this, [this, outlet, timeOnly](const QDateTime& shown) {
                if (m_showing)
                    return;
                // With 3 May 14:30 stored, picking 5 May in a date field stores 5 May 14:30;
                // picking 16:00 in a time field stores 3 May 16:00.
                QDateTime stored = localFromSeconds(m_form->date(outlet));
                if (timeOnly)
                    stored.setTime(shown.time());
                else
                    stored.setDate(shown.date());
                m_form->setDate(outlet, secondsFromLocal(stored));
                userEdit();
            });
        }
        break;
    case K::Slider:
        if (auto* sl = qobject_cast<QSlider*>(w))
            connect(sl, &QSlider::valueChanged, this, [this, outlet](int v) {
                // valueChanged also fires for setValue() in show(), hence the test. updateSlider()
                // runs last, once the form holds the new value.
                if (m_showing)
                    return;
                m_form->setSliderValue(outlet, v);
                userEdit();
                m_form->updateSlider();
            });
        break;
    // These kinds carry no value from the widget to the form; show() alone serves them.
    case K::Label:
    case K::Level:
    case K::Button:
    case K::Box:
        break;
    }
}

void DiveFormBinder::show(const QString& outlet)
{
    QWidget* w = m_widgets.value(outlet);
    if (!w)
        return;
    // Covers the whole write, since setEditText(), setPlainText(), setDateTime() and setValue()
    // raise the signals that bind() listens to.
    m_showing = true;
    using K = DiveForm::Kind;
    const K kind = m_form->kind(outlet);
    switch (kind) {
    case K::Text:
        // An edit can come straight back here through controlChanged; rewriting an equal text
        // would move the cursor to the end while the user types.
        if (auto* le = qobject_cast<QLineEdit*>(w); le && le->text() != m_form->text(outlet))
            le->setText(m_form->text(outlet));
        break;
    case K::Combo:
        if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->currentText() != m_form->text(outlet))
            cb->setEditText(m_form->text(outlet));
        break;
    case K::TextView:
        if (auto* te = qobject_cast<QPlainTextEdit*>(w); te && te->toPlainText() != m_form->text(outlet))
            te->setPlainText(m_form->text(outlet));
        break;
    case K::PopUp:
        if (auto* cb = qobject_cast<QComboBox*>(w))
            cb->setCurrentIndex(m_form->selectedIndex(outlet));
        break;
    case K::Radio:
        if (auto* group = qobject_cast<QButtonGroup*>(w->property("tavButtonGroup").value<QObject*>())) {
            const int sel = m_form->selectedIndex(outlet);
            if (QAbstractButton* b = group->button(sel)) {
                b->setChecked(true);
            } else {
                // An exclusive group does not let its checked button be unchecked, so exclusivity
                // is lifted while all are cleared. This happens when the selected index matches no
                // button.
                group->setExclusive(false);
                for (QAbstractButton* x : group->buttons())
                    x->setChecked(false);
                group->setExclusive(true);
            }
        }
        break;
    case K::Check:
        if (auto* ck = qobject_cast<QCheckBox*>(w))
            ck->setChecked(m_form->state(outlet) != 0);
        break;
    case K::Date:
    case K::Time:
        if (auto* de = qobject_cast<QDateTimeEdit*>(w))
            de->setDateTime(localFromSeconds(m_form->date(outlet)));
        break;
    case K::Slider:
        if (auto* sl = qobject_cast<QSlider*>(w))
            sl->setValue(m_form->sliderValue(outlet));
        break;
    case K::Label:
        if (auto* lb = qobject_cast<QLabel*>(w))
            lb->setText(shownText(m_form->text(outlet)));
        break;
    case K::Level:
        if (auto* pb = qobject_cast<QProgressBar*>(w)) {
            const auto lv = m_form->level(outlet);
            // The range is set first because the bar ignores values outside it. With a maximum of
            // 200, a level of 230 shows as 200 and one of -5 as 0.
            pb->setRange(0, qMax(0, int(lv.maximum)));
            pb->setValue(qBound(0, int(lv.value), qMax(0, int(lv.maximum))));
        }
        break;
    case K::Box:
        if (auto* gb = qobject_cast<QGroupBox*>(w))
            gb->setTitle(m_form->text(outlet));
        break;
    case K::Button:
        break;
    }
    w->setEnabled(m_form->isEnabled(outlet));
    // The form's hidden state is applied to gauges and buttons alone, while the enabled state
    // above goes to every kind.
    if (kind == K::Level || kind == K::Button)
        w->setVisible(!m_form->isHidden(outlet));
    m_showing = false;
}
