#include "application/widgets/FormBinder.h"

#include "application/FormModel.h"
#include "application/ListDocument.h"
#include "platform/documents/Actions.h"
#include "platform/widgets/ListComboBox.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

FormBinder::FormBinder(FormModel* form, QObject* target, QObject* parent)
    : QObject(parent), m_form(form), m_target(target)
{
    connect(form, &FormModel::valueChanged, this, &FormBinder::show);
    connect(form, &FormModel::enabledChanged, this, &FormBinder::showEnabled);
}

void FormBinder::sendAction(QWidget* control)
{
    const QByteArray action = control->property("action").toByteArray();
    if (!action.isEmpty() && m_target)
        tav::invokeSlot(m_target.data(), action, QStringLiteral("Control \"%1\"").arg(control->objectName()));
}

void FormBinder::bind(QWidget* root)
{
    const QList<QWidget*> children = root->findChildren<QWidget*>();
    for (QWidget* w : children) {
        const QString outlet = w->objectName();
        if (outlet.isEmpty())
            continue;
        const FormModel::Field* field = m_form->field(outlet);
        if (!field) {
            // Buttons of the layout that send an action (previous, next, pages, ...).
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->property("action").isValid()) {
                m_controls.insert(outlet, w);
                connect(b, &QAbstractButton::clicked, this, [this, b] { sendAction(b); });
                showEnabled(outlet);
            }
            continue;
        }
        m_controls.insert(outlet, w);
        const auto edited = [this, outlet](const QVariant& v) {
            if (m_showing == 0)
                m_form->userSetValue(outlet, v);
        };
        if (auto* combo = qobject_cast<tav::ListComboBox*>(w)) {
            auto* doc = qobject_cast<ListDocument*>(m_target.data());
            if (doc)
                combo->setItemsProvider([doc, outlet] { return doc->comboItems(outlet); });
            combo->reloadData();
            connect(combo, &QComboBox::editTextChanged, this, [edited](const QString& t) { edited(t); });
            connect(combo, &tav::ListComboBox::editingEnded, this, [this, combo](const QString& t) {
                if (m_showing == 0)
                    m_form->userSetValue(combo->objectName(), t);
                sendAction(combo);
            });
        } else if (auto* popup = qobject_cast<QComboBox*>(w)) {
            popup->clear();
            popup->addItems(field->itemTitles);
            connect(popup, &QComboBox::activated, this, [this, popup, edited](int i) {
                edited(i);
                sendAction(popup);
            });
        } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
            connect(line, &QLineEdit::textEdited, this, [edited](const QString& t) { edited(t); });
        } else if (auto* slider = qobject_cast<QAbstractSlider*>(w)) {
            connect(slider, &QAbstractSlider::valueChanged, this, [this, slider, edited](int v) {
                if (m_showing)
                    return;
                edited(v);
                sendAction(slider);
            });
        } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
            connect(spin, &QSpinBox::valueChanged, this, [edited](int v) { edited(v); });
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            connect(check, &QCheckBox::toggled, this, [edited](bool on) { edited(on ? 1 : 0); });
        } else if (auto* date = qobject_cast<QDateTimeEdit*>(w)) {
            connect(date, &QDateTimeEdit::dateTimeChanged, this, [edited](const QDateTime& d) { edited(d); });
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            connect(plain, &QPlainTextEdit::textChanged, this, [plain, edited] { edited(plain->toPlainText()); });
        } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
            connect(rich, &QTextEdit::textChanged, this, [rich, edited] { edited(rich->toPlainText()); });
        }
        show(outlet);
        showEnabled(outlet);
    }
}

void FormBinder::reloadCombo(const QString& outlet)
{
    if (auto* combo = qobject_cast<tav::ListComboBox*>(control(outlet))) {
        ++m_showing;
        combo->reloadData();
        --m_showing;
    }
}

void FormBinder::show(const QString& outlet)
{
    QWidget* w = control(outlet);
    if (!w)
        return;
    const QVariant v = m_form->value(outlet);
    ++m_showing;
    if (auto* combo = qobject_cast<tav::ListComboBox*>(w)) {
        if (combo->text() != v.toString())
            combo->setText(v.toString());
    } else if (auto* popup = qobject_cast<QComboBox*>(w)) {
        popup->setCurrentIndex(v.toInt());
    } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
        if (line->text() != v.toString())
            line->setText(v.toString());
    } else if (auto* slider = qobject_cast<QAbstractSlider*>(w)) {
        slider->setValue(v.toInt());
    } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        spin->setValue(v.toInt());
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
        check->setChecked(v.toInt() != 0);
    } else if (auto* date = qobject_cast<QDateTimeEdit*>(w)) {
        date->setDateTime(v.toDateTime().toLocalTime());
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        if (plain->toPlainText() != v.toString())
            plain->setPlainText(v.toString());
    } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
        if (rich->toPlainText() != v.toString())
            rich->setPlainText(v.toString());
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(v.toString());
    }
    --m_showing;
}

void FormBinder::showEnabled(const QString& outlet)
{
    if (QWidget* w = control(outlet))
        w->setEnabled(m_form->isEnabled(outlet));
}
