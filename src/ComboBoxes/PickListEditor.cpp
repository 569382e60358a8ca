/*
 * Turns the editor's entry text and selected rows into changes of one PickList, which sorts and
 * stores itself, while the table reads its cells straight from that list.
 */
#include "ComboBoxes/PickListEditor.h"

#include "platform/documents/Alerts.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"

QString PickListEditor::countLabel() const
{
    const QString format = tav::localizedFormat(QStringLiteral("Entries"), QStringLiteral("Carnet"), QStringLiteral("%d"));
    return tav::format(format, m_list.count());
}

void PickListEditor::add()
{
    m_list.addEntry(m_entry);
    m_entry.clear();
}

bool PickListEditor::deleteSelection()
{
    if (m_selected.isEmpty())
        return false;
    tav::beep();
    tav::AlertRequest alert;
    alert.message = tav::localizedString(QStringLiteral("Erase selection"), QStringLiteral("Main"),
                                         QStringLiteral("\r\rerror ! "));
    alert.buttons = {QStringLiteral("OK"),
                     tav::localizedString(QStringLiteral("Cancel"), QStringLiteral("Main"), QStringLiteral("\r\rerror ! "))};
    // The answer is the index of the button: 0 is OK, and any other value keeps both entries and
    // selection.
    const bool confirmed = tav::runAlert(alert) == 0;
    if (confirmed) {
        m_list.removeEntries(m_selected);
        // The rows were positions in the list before the removal and would now point at other
        // entries.
        m_selected.clear();
    }
    m_entry.clear();
    return confirmed;
}

QVariant PickListEditor::cellValue(int row, const QString&) const
{
    if (row < 0 || row >= m_list.count())
        return QVariant();
    return m_list.at(row);
}
