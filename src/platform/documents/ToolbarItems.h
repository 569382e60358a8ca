#pragma once
// Toolbar descriptions, on the core side so a document can describe its toolbars and their
// validation without windows: items by identifier (label, palette label, image, tooltip,
// target and slot or a function, a validation function), the allowed and default
// identifier lists, and the saved arrangement per toolbar identifier in the user defaults.
// platform/widgets/Toolbar.h shows them.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

namespace tav {

// Standard identifiers, usable in allowed and default lists.
inline const QString toolbarSeparatorItemIdentifier = QStringLiteral("separator");
inline const QString toolbarSpaceItemIdentifier = QStringLiteral("space");
inline const QString toolbarFlexibleSpaceItemIdentifier = QStringLiteral("flexibleSpace");
inline const QString toolbarCustomizeItemIdentifier = QStringLiteral("customize");
bool isStandardToolbarItem(const QString& identifier);
// Items that may appear more than once in one toolbar (separators and spaces).
bool isRepeatableToolbarItem(const QString& identifier);

struct ToolbarItem {
    enum class Kind { Action, View };

    QString identifier;   // also the QAction's objectName
    QString label;
    QString paletteLabel; // empty: the label
    QString image;        // "enregistrer" -> ":/images/enregistrer.svg" (or .png); a path starting with ':' as is
    QString toolTip;
    Kind kind = Kind::Action;

    // Action: `action` when set, else the slot `slot` (a name without arguments,
    // "saveDocument") invoked on `target`.
    QPointer<QObject> target;
    QByteArray slot;
    std::function<void()> action;

    // Enabled state, asked by the toolbar's validateVisibleItems(); null: always enabled.
    std::function<bool()> validate;

    // View: the widget shown in the toolbar (a search field ...), made by the window side and
    // handed over as a QObject (the toolbar takes it over); its size is kept between the
    // minimum and maximum sizes when they are valid.
    QPointer<QObject> view;
    QSize viewMinimumSize;
    QSize viewMaximumSize;

    QString effectivePaletteLabel() const { return paletteLabel.isEmpty() ? label : paletteLabel; }
    // The resource path of the image, or empty when there is none.
    QString imagePath() const;
    // Runs the action (function, else slot). Returns false when there is nothing to run, and
    // also, with a warning naming the item, when the target has no such slot.
    bool trigger() const;
    bool isEnabled() const { return !validate || validate(); }
};

// The one builder of action items: label and palette label alike, the image by name, the
// tooltip (texts already localized); the item runs `slot` of `target` (a slot without
// arguments, by name), or `action`; enabled while `validate` answers true (null: always).
ToolbarItem makeToolbarItem(const QString& identifier, const QString& label, const QString& image,
                            const QString& toolTip, QObject* target, const QByteArray& slot,
                            std::function<bool()> validate = {});
ToolbarItem makeToolbarItem(const QString& identifier, const QString& label, const QString& image,
                            const QString& toolTip, std::function<void()> action,
                            std::function<bool()> validate = {});

struct ToolbarDescription {
    QString identifier;        // "tableViewToolbar"; the saved arrangement is kept under it
    QList<ToolbarItem> items;  // every item the toolbar can make (its item factory)
    QStringList allowed;       // what the customisation dialog offers
    QStringList defaults;      // may hold an item `allowed` lacks
    bool allowsUserCustomization = true;
    bool autosavesConfiguration = true;

    // The item for `identifier`, null for an identifier the factory does not know.
    const ToolbarItem* item(const QString& identifier) const;
    void addItem(const ToolbarItem& item) { items.append(item); }

    // The identifiers to show: the saved arrangement when there is a valid one, else the
    // defaults; identifiers the factory cannot make are dropped.
    QStringList initialItemIdentifiers() const;
    // Keeps only what can be shown: known items (once each) and standard items.
    QStringList sanitized(const QStringList& identifiers) const;
};

// The arrangement saved for a toolbar, under the user-defaults key "Toolbar Configuration <id>".
QString toolbarConfigurationKey(const QString& toolbarIdentifier);
QStringList savedToolbarConfiguration(const QString& toolbarIdentifier, bool* found = nullptr);
void saveToolbarConfiguration(const QString& toolbarIdentifier, const QStringList& identifiers);
void removeToolbarConfiguration(const QString& toolbarIdentifier);

} // namespace tav
