/*
 * Describes toolbar items, runs them, and decides which identifiers a toolbar starts with. An item
 * acts either through a function or through a named slot on a target. The starting list is the
 * saved one when autosaving is on and a readable list is stored, otherwise the defaults; both pass
 * through sanitized(), so identifiers the toolbar no longer knows drop out. Saved lists live in
 * the user defaults under a key built from the toolbar's identifier.
 */
#include "platform/documents/ToolbarItems.h"

#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Actions.h"

#include <QFile>
#include <QMetaObject>

namespace tav {

bool isStandardToolbarItem(const QString& id)
{
    return id == toolbarSeparatorItemIdentifier || id == toolbarSpaceItemIdentifier
        || id == toolbarFlexibleSpaceItemIdentifier || id == toolbarCustomizeItemIdentifier;
}

bool isRepeatableToolbarItem(const QString& id)
{
    // The customize item is standard but missing here, so sanitized() keeps it only once.
    return id == toolbarSeparatorItemIdentifier || id == toolbarSpaceItemIdentifier
        || id == toolbarFlexibleSpaceItemIdentifier;
}

QString ToolbarItem::imagePath() const
{
    if (image.isEmpty())
        return {};
    // A path starting with a colon is already a Qt resource path and is returned without checking
    // that it exists.
    if (image.startsWith(QLatin1Char(':')))
        return image;
    // The order is the preference: "save" gives ":/images/save.svg" if that exists, and only then
    // the .png.
    for (const char* ext : {".svg", ".png"}) {
        const QString p = QStringLiteral(":/images/") + image + QLatin1String(ext);
        if (QFile::exists(p))
            return p;
    }
    return {};
}

bool ToolbarItem::trigger() const
{
    // A function takes precedence over target and slot when an item has both.
    if (action) {
        action();
        return true;
    }
    if (!target || slot.isEmpty())
        return false;
    // A slot the target does not have is a fault of the item's table: say which.
    return invokeSlot(target.data(), slot, QStringLiteral("Toolbar item \"%1\"").arg(identifier));
}

static ToolbarItem describedItem(const QString& identifier, const QString& label, const QString& image,
                                 const QString& toolTip, std::function<bool()> validate)
{
    ToolbarItem item;
    item.identifier = identifier;
    item.label = label;
    // The palette label starts out the same as the label; a caller can change it on the returned
    // item.
    item.paletteLabel = label;
    item.image = image;
    item.toolTip = toolTip;
    item.validate = std::move(validate);
    return item;
}

ToolbarItem makeToolbarItem(const QString& identifier, const QString& label, const QString& image,
                            const QString& toolTip, QObject* target, const QByteArray& slot,
                            std::function<bool()> validate)
{
    ToolbarItem item = describedItem(identifier, label, image, toolTip, std::move(validate));
    item.target = target;
    item.slot = slot;
    return item;
}

ToolbarItem makeToolbarItem(const QString& identifier, const QString& label, const QString& image,
                            const QString& toolTip, std::function<void()> action,
                            std::function<bool()> validate)
{
    ToolbarItem item = describedItem(identifier, label, image, toolTip, std::move(validate));
    item.action = std::move(action);
    return item;
}

const ToolbarItem* ToolbarDescription::item(const QString& identifier) const
{
    // The pointer leads into this description's items, so it must not outlive them or a change to
    // the list.
    for (const auto& i : items)
        if (i.identifier == identifier)
            return &i;
    return nullptr;
}

QStringList ToolbarDescription::sanitized(const QStringList& identifiers) const
{
    QStringList out;
    for (const QString& id : identifiers) {
        if (isRepeatableToolbarItem(id)) {
            // Repeatable items skip the duplicate test. With one known item "a", the list a,
            // separator, a, x, separator becomes a, separator, separator.
            out.append(id);
        } else if ((id == toolbarCustomizeItemIdentifier || item(id)) && !out.contains(id)) {
            out.append(id);
        }
    }
    return out;
}

QStringList ToolbarDescription::initialItemIdentifiers() const
{
    if (autosavesConfiguration) {
        bool found = false;
        const QStringList saved = savedToolbarConfiguration(identifier, &found);
        // The flag decides, not the list's length: a stored list that is validly empty gives an
        // empty toolbar rather than the defaults.
        if (found)
            return sanitized(saved);
    }
    return sanitized(defaults);
}

QString toolbarConfigurationKey(const QString& toolbarIdentifier)
{
    return QStringLiteral("Toolbar Configuration ") + toolbarIdentifier;
}

QStringList savedToolbarConfiguration(const QString& toolbarIdentifier, bool* found)
{
    // Stays false when nothing is stored, so absent and unreadable values look alike to the
    // caller.
    bool ok = false;
    const QString key = toolbarConfigurationKey(toolbarIdentifier);
    QStringList list;
    // The stored value is outside input: anything but a list of texts counts as absent.
    if (UserDefaults::standard().hasStoredValue(key))
        list = UserDefaults::standard().stringArrayForKey(key, &ok);
    if (found)
        *found = ok;
    return ok ? list : QStringList();
}

void saveToolbarConfiguration(const QString& toolbarIdentifier, const QStringList& identifiers)
{
    // Saving, reading and removing all build the key with toolbarConfigurationKey, so they must
    // keep sharing it to reach the same entry.
    UserDefaults::standard().setObject(toolbarConfigurationKey(toolbarIdentifier), QVariant(identifiers));
}

void removeToolbarConfiguration(const QString& toolbarIdentifier)
{
    UserDefaults::standard().removeObject(toolbarConfigurationKey(toolbarIdentifier));
}

} // namespace tav
