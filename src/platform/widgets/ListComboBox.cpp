/*
 * Reports the end of an edit once, by way of the m_dirty flag. Typing, picking an item and Return
 * set it; endEditing() emits editingEnded() if it is set and clears it, so the focus loss after
 * Return finds nothing to report. Changes made by code leave no new edit behind.
 */
#include "platform/widgets/ListComboBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace tav {

ListComboBox::ListComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert); // the list is the pick list's, changed by its owner
    setDuplicatesEnabled(false);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_dirty = true; });
    connect(this, &QComboBox::activated, this, [this](int) {
        if (!m_reloading) {
            m_dirty = true;
            endEditing();
        }
    });
}

void ListComboBox::setStringList(const QStringList& items)
{
    m_provider = {};
    m_items = items;
    reloadData();
}

void ListComboBox::setItemsProvider(std::function<QStringList()> provider)
{
    m_provider = std::move(provider);
    reloadData();
}

QStringList ListComboBox::stringList() const { return m_items; }

void ListComboBox::reloadData()
{
    if (m_provider)
        m_items = m_provider();
    // Read before clear(), which empties the edit field as well. m_dirty is put back afterwards,
    // so text typed before a reload still ends its edit when the focus leaves.
    const QString text = currentText();
    m_reloading = true;
    const bool dirty = m_dirty;
    clear();
    addItems(m_items);
    setEditText(text);
    m_dirty = dirty;
    m_reloading = false;
}

void ListComboBox::setText(const QString& text)
{
    m_reloading = true;
    setEditText(text);
    m_reloading = false;
    m_dirty = false;
}

void ListComboBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_dirty = true; // Return always ends an edit
        endEditing();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void ListComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    // The popup taking the focus does not end the edit.
    if (event->reason() != Qt::PopupFocusReason)
        endEditing();
}

void ListComboBox::endEditing()
{
    if (!m_dirty)
        return;
    // Cleared before the signal, so a slot that takes the focus away does not cause a second one.
    m_dirty = false;
    emit editingEnded(currentText());
}

} // namespace tav
