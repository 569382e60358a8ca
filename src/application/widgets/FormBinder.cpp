#include "application/widgets/FormBinder.h"

#include "application/FormModel.h"
#include "application/ListDocument.h"
#include "platform/documents/Actions.h"
#include "platform/text/Numbers.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/ListComboBox.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>

namespace {

// A picker with a special value text shows "no date" at its minimum.
bool showsNoDate(const QDateTimeEdit& picker, const QDateTime& shown)
{
    return !picker.specialValueText().isEmpty() && shown == picker.minimumDateTime();
}

using K = FormModel::Kind;

// A lone carriage return is a line break.
QString shownText(const QString& s)
{
    if (!s.contains(QLatin1Char('\r')))
        return s;
    QString t = s;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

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

void FormBinder::sendAction(QObject* control, const char* property)
{
    const QByteArray action = control ? control->property(property).toByteArray() : QByteArray();
    if (action.isEmpty())
        return;
    // "actionTarget" names another control of the window that takes the action (a button
    // asking an image view to choose a file); otherwise the document does.
    QObject* target = m_target.data();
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

void FormBinder::bind(QWidget* root)
{
    if (!m_roots.contains(root))
        m_roots.append(root);
    // Radio groups the layout declares as button groups.
    for (QButtonGroup* group : root->findChildren<QButtonGroup*>()) {
        const FormModel::Field* f = m_form->field(group->objectName());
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
            // Only the part the picker shows changes; the rest of the stored instant stays.
            connect(picker, &QDateTimeEdit::dateTimeChanged, this, [this, picker, outlet](const QDateTime& shown) {
                if (m_showing != 0)
                    return;
                const QDateTimeEdit::Sections sections = picker->displayedSections();
                const bool date = sections & QDateTimeEdit::DateSections_Mask;
                const bool time = sections & QDateTimeEdit::TimeSections_Mask;
                QDateTime stored = m_form->date(outlet).toLocalTime();
                if (showsNoDate(*picker, shown))
                    stored = QDateTime(); // the picker's "no date"
                else if (!stored.isValid() || (date && time))
                    stored = shown;
                else if (date)
                    stored.setDate(shown.date());
                else
                    stored.setTime(shown.time());
                m_form->userSetValue(outlet, stored);
                sendAction(picker);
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
                index = int(items.size()) + i; // never selected by the form
            }
        }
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
    QObject* sender = group->property("action").isValid() ? static_cast<QObject*>(group) : w;
    connect(group, &QButtonGroup::idClicked, this, [this, outlet, sender](int index) {
        if (m_showing != 0)
            return;
        m_form->userSetValue(outlet, index);
        sendAction(sender);
    });
    show(outlet);
    showState(outlet);
}

void FormBinder::reloadCombo(const QString& outlet)
{
    if (auto* combo = qobject_cast<tav::ListComboBox*>(control(outlet))) {
        ++m_showing;
        combo->reloadData();
        --m_showing;
    }
}

bool FormBinder::eventFilter(QObject* watched, QEvent* event)
{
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
                picker->setDateTime(d.toLocalTime());
            else if (!picker->specialValueText().isEmpty())
                picker->setDateTime(picker->minimumDateTime()); // shows its "no date" text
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
        for (const QPointer<QWidget>& x : m_hiddenByForm.take(outlet))
            if (x)
                x->show();
    }
    const QColor color = m_form->textColor(outlet);
    if (color.isValid() || w->property("tavTextColored").toBool()) {
        QPalette palette = w->palette();
        const QPalette standard = w->parentWidget() ? w->parentWidget()->palette() : QPalette();
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
            palette.setColor(role, color.isValid() ? color : standard.color(role));
        w->setPalette(palette);
        w->setProperty("tavTextColored", color.isValid());
    }
}
