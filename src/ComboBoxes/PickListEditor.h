#pragma once
// One list of a pick-list editor window, without the window: the entry field's text, the
// table's selected rows and the count label, with Add and Delete. It is also the table's
// data source (one column, the entries). The editor windows (widgets/ComboControllers.h) show it.
#include "ComboBoxes/PickLists.h"
#include "platform/documents/TableDataSource.h"

#include <QList>
#include <QString>

class PickListEditor : public tav::TableDataSource {
public:
    explicit PickListEditor(PickList& list) : m_list(list) {}

    PickList& list() const { return m_list; }

    QString entryText() const { return m_entry; }
    void setEntryText(const QString& text) { m_entry = text; }
    QList<int> selectedRows() const { return m_selected; }
    void setSelectedRows(const QList<int>& rows) { m_selected = rows; }

    // The localized "Entries" of table "Carnet" with the number of entries.
    QString countLabel() const;

    // Appends the entry text as it is (empty texts and duplicates too), sorts, stores the
    // whole list, empties the entry text.
    void add();
    // Nothing selected: nothing happens and false. Otherwise a beep and the alert "Erase
    // selection" (OK, Cancel); OK removes every selected entry at once, deselects and stores.
    // The entry text is emptied either way. True when entries were removed.
    bool deleteSelection();

    int numberOfRows() const override { return m_list.count(); }
    QVariant cellValue(int row, const QString& columnId) const override;

private:
    PickList& m_list;
    QString m_entry;
    QList<int> m_selected;
};
