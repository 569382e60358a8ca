#pragma once
// An editable combo box fed by a string list (a pick list), whose end-of-editing signal
// fires once per edit: on Return, on choosing an item of the list, and on losing the focus
// after the text changed since the last end of editing. Return followed by a focus change
// fires once.
#include <QComboBox>
#include <QStringList>
#include <functional>

namespace tav {

class ListComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ListComboBox(QWidget* parent = nullptr);

    // The items, from a fixed list or from a function asked at each reloadData().
    void setStringList(const QStringList& items);
    void setItemsProvider(std::function<QStringList()> provider);
    QStringList stringList() const;
    // Re-reads the items; the text typed stays.
    void reloadData();

    QString text() const { return currentText(); }
    void setText(const QString& text); // programmatic: no end-of-editing signal

signals:
    void editingEnded(const QString& text);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void endEditing();
    std::function<QStringList()> m_provider;
    QStringList m_items;
    bool m_dirty = false;
    bool m_reloading = false;
};

} // namespace tav
