#pragma once
// A toolbar made from a ToolbarDescription (platform/documents/ToolbarItems.h): one QAction
// per shown item, objectName = item identifier; separators, spaces and flexible spaces;
// validation of the shown items; user customisation saved under the toolbar's identifier.
// Toolbars of the same identifier (two open logbooks) follow each other's customisation.
// Shown items are validated after each user click or key press in the application, and
// on every Document::stateChanged of the document given to validateWith().
#include "platform/documents/ToolbarItems.h"

#include <QDialog>
#include <QHash>
#include <QToolBar>

class QComboBox;
class QListWidget;
class QWidgetAction;

namespace tav {

class Document;

class Toolbar : public QToolBar {
    Q_OBJECT
public:
    explicit Toolbar(ToolbarDescription description, QWidget* parent = nullptr);
    ~Toolbar() override;

    QString identifier() const { return m_description.identifier; }
    const ToolbarDescription& description() const { return m_description; }

    // The identifiers shown, in order (standard identifiers included).
    QStringList itemIdentifiers() const { return m_shown; }
    // Shows these (sanitized); with `save`, stores them under the identifier (when the
    // description autosaves) and updates the other toolbars of the same identifier.
    void setItemIdentifiers(const QStringList& identifiers, bool save = true);
    void restoreDefaults(); // the default list, saved

    // How items show, saved under "Toolbar Display Mode <identifier>" like the arrangement.
    enum class DisplayMode { IconAndText = 0, IconOnly = 1, TextOnly = 2 };
    DisplayMode displayMode() const { return m_displayMode; }
    void setDisplayMode(DisplayMode mode, bool save = true);

    // The action of a shown item (its objectName is the identifier), null when not shown.
    QAction* itemAction(const QString& identifier) const;
    bool isItemEnabled(const QString& identifier) const;

    // Revalidates after every change of `document` or its selection (Document::stateChanged
    // and editedChanged), and once now.
    void validateWith(Document* document);

public slots:
    // Sets each shown item's enabled state from its validate function.
    void validateVisibleItems();
    // The customisation dialog (add, remove, reorder, restore the defaults).
    void runCustomizationPalette();

signals:
    void itemIdentifiersChanged(const QStringList& identifiers);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QAction* actionFor(const QString& identifier);
    void rebuild();

    ToolbarDescription m_description;
    QStringList m_shown;
    QHash<QString, QAction*> m_itemActions; // made once per item identifier, kept when hidden
    QList<QAction*> m_standardActions;      // separators and spaces of the current arrangement
    DisplayMode m_displayMode = DisplayMode::IconAndText;
};

// The customisation dialog: the items the toolbar allows (separators and spaces always,
// other items when not shown yet) beside the shown ones. Controls by objectName:
// "availableList", "currentList", "addButton", "removeButton", "upButton", "downButton",
// "defaultsButton", "displayModeCombo"; accept() applies and saves.
class ToolbarCustomizationDialog : public QDialog {
    Q_OBJECT
public:
    explicit ToolbarCustomizationDialog(Toolbar* toolbar, QWidget* parent = nullptr);

    QStringList availableIdentifiers() const;
    QStringList currentIdentifiers() const { return m_current; }

public slots:
    void addItem(const QString& identifier, int position = -1); // -1: at the end
    void removeItemAt(int position);
    void moveItem(int from, int to);
    void restoreDefaults();
    void accept() override;

private:
    void refresh();
    QString titleFor(const QString& identifier) const;
    Toolbar* m_toolbar;
    QStringList m_current;
    QListWidget* m_available;
    QListWidget* m_shown;
    QComboBox* m_mode;
};

} // namespace tav
