/*
 * Turns a toolbar description into actions on the bar and keeps toolbars that share an identifier
 * alike. setItemIdentifiers() sanitizes a list, rebuild() fills the bar through actionFor(), and a
 * saving call then hands the result to the matching toolbars in the shared live list. Enabled
 * states are recomputed by validateVisibleItems(), which runs after a rebuild, on document signals
 * and shortly after user input through an application-wide event filter. The customisation dialog
 * edits its own copy of the list and touches the toolbar only in accept().
 */
#include "platform/widgets/Toolbar.h"

#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Document.h"
#include "platform/text/Strings.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace tav {
namespace {

QString platformText(const char* key)
{
    // fromUtf8 matters because some keys hold non-ASCII characters, such as the arrow in "Add →".
    return localizedString(QString::fromUtf8(key), QStringLiteral("Platform"), QString::fromUtf8(key));
}

// Each Toolbar adds itself in its constructor and leaves in its destructor. Entries are QPointers
// that can turn null, so loops over the list test each one before use.
QList<QPointer<Toolbar>>& liveToolbars()
{
    static QList<QPointer<Toolbar>> list;
    return list;
}

// Like a window update after every event: once a user's click or key has been handled, the
// shown items of every toolbar are validated again (coalesced into one pass).
class ValidationAfterInput : public QObject {
public:
    // Each Toolbar constructor calls this, but only the first call with an application object
    // creates the filter. The application is its parent and deletes it.
    static void install()
    {
        static ValidationAfterInput* filter = nullptr;
        if (!filter && qApp) {
            filter = new ValidationAfterInput;
            filter->setParent(qApp);
            qApp->installEventFilter(filter);
        }
    }
    // Watches events without consuming them. A filter runs before the receiver handles the event,
    // so validating here would see the old state; the zero timer waits until control is back in
    // the event loop.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonRelease:
        case QEvent::KeyRelease:
        case QEvent::WindowActivate:
            // One input can pass through here several times, for instance for the window and then
            // the widget. The flag lets only the first schedule a pass, and it is cleared before
            // validation starts so that later input can schedule another.
            if (!m_pending) {
                m_pending = true;
                QTimer::singleShot(0, this, [this] {
                    m_pending = false;
                    for (const auto& t : liveToolbars())
                        if (t && t->isVisible())
                            t->validateVisibleItems();
                });
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(o, e);
    }

private:
    bool m_pending = false;
};

QString displayModeKey(const QString& toolbarIdentifier)
{
    return QStringLiteral("Toolbar Display Mode ") + toolbarIdentifier;
}

// An identifier that is none of these is returned unchanged, so an entry in the dialog still has
// some text.
QString standardTitle(const QString& id)
{
    if (id == toolbarSeparatorItemIdentifier)
        return platformText("Separator");
    if (id == toolbarSpaceItemIdentifier)
        return platformText("Space");
    if (id == toolbarFlexibleSpaceItemIdentifier)
        return platformText("Flexible Space");
    if (id == toolbarCustomizeItemIdentifier)
        return platformText("Customize");
    return id;
}

} // namespace

Toolbar::Toolbar(ToolbarDescription description, QWidget* parent)
    : QToolBar(parent), m_description(std::move(description))
{
    // The parameter has been moved from by now, so the body reads m_description only.
    setObjectName(m_description.identifier);
    setWindowTitle(m_description.identifier);
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(32, 32));
    liveToolbars().append(this);
    ValidationAfterInput::install();
    if (m_description.autosavesConfiguration) {
        const QVariant mode = UserDefaults::standard().objectForKey(displayModeKey(identifier()));
        const int m = UserDefaults::variantToInt(mode);
        // The number is cast only when a value exists and is one of the enumerators 0 to 2. A
        // stored 7, for example, leaves the IconAndText default in place.
        if (mode.isValid() && m >= 0 && m <= 2)
            m_displayMode = DisplayMode(m);
    }
    // Both calls pass save = false: opening a toolbar must neither write the settings back nor
    // rearrange the toolbars already open.
    setDisplayMode(m_displayMode, false);
    setItemIdentifiers(m_description.initialItemIdentifiers(), false);
}

void Toolbar::setDisplayMode(DisplayMode mode, bool save)
{
    m_displayMode = mode;
    switch (mode) {
    case DisplayMode::IconAndText: setToolButtonStyle(Qt::ToolButtonTextUnderIcon); break;
    case DisplayMode::IconOnly: setToolButtonStyle(Qt::ToolButtonIconOnly); break;
    case DisplayMode::TextOnly: setToolButtonStyle(Qt::ToolButtonTextOnly); break;
    }
    if (!save)
        return;
    if (m_description.autosavesConfiguration)
        UserDefaults::standard().setInteger(displayModeKey(identifier()), int(mode));
    // Toolbars with the same identifier follow even when nothing is autosaved. Passing false keeps
    // them from saving and from calling back here without end.
    for (const auto& t : liveToolbars())
        if (t && t != this && t->identifier() == identifier())
            t->setDisplayMode(mode, false);
}

Toolbar::~Toolbar()
{
    liveToolbars().removeAll(this);
    liveToolbars().removeAll(nullptr);
}

// Returns the cached action for an item or makes it on first use. The result is null for an
// identifier the description does not know, and rebuild() then skips it; nulls are not cached.
QAction* Toolbar::actionFor(const QString& id)
{
    if (auto it = m_itemActions.find(id); it != m_itemActions.end())
        return *it;
    QAction* action = nullptr;
    if (id == toolbarCustomizeItemIdentifier) {
        action = new QAction(standardTitle(id), this);
        action->setToolTip(platformText("Customize the toolbar"));
        const QString icon = QStringLiteral(":/images/customize.svg");
        if (QFile::exists(icon))
            action->setIcon(QIcon(icon));
        connect(action, &QAction::triggered, this, &Toolbar::runCustomizationPalette);
    } else if (const ToolbarItem* item = m_description.item(id)) {
        if (item->kind == ToolbarItem::Kind::View) {
            auto* wa = new QWidgetAction(this);
            if (auto* w = qobject_cast<QWidget*>(item->view.data())) {
                // A QSize is valid only when neither side is negative, so a default-constructed
                // size leaves the widget's own limits alone.
                if (item->viewMinimumSize.isValid())
                    w->setMinimumSize(item->viewMinimumSize);
                if (item->viewMaximumSize.isValid())
                    w->setMaximumSize(item->viewMaximumSize);
                wa->setDefaultWidget(w); // the action owns the view from now on
            }
            action = wa;
        } else {
            action = new QAction(this);
            const QString path = item->imagePath();
            if (!path.isEmpty())
                action->setIcon(QIcon(path));
            // The lambda keeps its own copy, because id refers to a string in m_shown, which the
            // next arrangement replaces.
            const QString ident = id;
            connect(action, &QAction::triggered, this, [this, ident] {
                // Look the item up at each use: the description is the one source.
                if (const ToolbarItem* it = m_description.item(ident))
                    it->trigger();
            });
        }
        action->setText(item->label);
        action->setIconText(item->label);
        action->setToolTip(item->toolTip.isEmpty() ? item->label : item->toolTip);
        action->setData(item->effectivePaletteLabel());
    } else {
        return nullptr;
    }
    action->setObjectName(id);
    m_itemActions.insert(id, action);
    return action;
}

// Empties the bar and fills it again in the order of m_shown. clear() only takes actions off the
// bar, so item actions survive in m_itemActions, while separators and spacers have to be deleted
// here or they would pile up as children of the toolbar.
void Toolbar::rebuild()
{
    clear();
    qDeleteAll(m_standardActions);
    m_standardActions.clear();
    for (const QString& id : m_shown) {
        if (id == toolbarSeparatorItemIdentifier) {
            QAction* sep = addSeparator();
            sep->setObjectName(id);
            m_standardActions.append(sep);
        } else if (id == toolbarSpaceItemIdentifier || id == toolbarFlexibleSpaceItemIdentifier) {
            // A widget holds a given action only once, so each space gets its own action. That
            // action owns the spacer widget and deletes it in the next rebuild().
            auto* spacer = new QWidget;
            if (id == toolbarSpaceItemIdentifier)
                spacer->setFixedWidth(16);
            else
                spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            auto* wa = new QWidgetAction(this);
            wa->setDefaultWidget(spacer);
            wa->setObjectName(id);
            addAction(wa);
            m_standardActions.append(wa);
        } else if (QAction* a = actionFor(id)) {
            addAction(a);
        }
    }
    // Hidden items are not validated, so a cached action that has just come back may carry an
    // outdated enabled state.
    validateVisibleItems();
}

void Toolbar::setItemIdentifiers(const QStringList& identifiers, bool save)
{
    m_shown = m_description.sanitized(identifiers);
    rebuild();
    // Without save, only this toolbar changes. That is how the peers are called below, which ends
    // the chain after one step; each peer sanitizes the list against its own description.
    if (save) {
        if (m_description.autosavesConfiguration)
            saveToolbarConfiguration(identifier(), m_shown);
        // The other toolbars of this identifier follow.
        for (const auto& t : liveToolbars())
            if (t && t != this && t->identifier() == identifier())
                t->setItemIdentifiers(m_shown, false);
    }
    // Emitted on each call, even when the list is the same as before, and after the peers have
    // been updated.
    emit itemIdentifiersChanged(m_shown);
}

void Toolbar::restoreDefaults() { setItemIdentifiers(m_description.defaults, true); }

QAction* Toolbar::itemAction(const QString& id) const
{
    // m_itemActions also keeps the actions of hidden items, so m_shown decides whether there is an
    // answer. Repeatable identifiers can appear several times and have no single action to return.
    if (!m_shown.contains(id) || isRepeatableToolbarItem(id))
        return nullptr;
    return m_itemActions.value(id);
}

bool Toolbar::isItemEnabled(const QString& id) const
{
    QAction* a = itemAction(id);
    return a && a->isEnabled();
}

void Toolbar::validateVisibleItems()
{
    for (const QString& id : m_shown) {
        // Identifiers without a description item, such as separators, are passed over and keep
        // their enabled state.
        const ToolbarItem* item = m_description.item(id);
        QAction* a = m_itemActions.value(id);
        if (item && a)
            a->setEnabled(item->isEnabled());
    }
}

// Calls add up: a document given earlier stays connected until it or the toolbar is destroyed.
// Null is ignored.
void Toolbar::validateWith(Document* document)
{
    if (!document)
        return;
    connect(document, &Document::stateChanged, this, &Toolbar::validateVisibleItems);
    connect(document, &Document::editedChanged, this, &Toolbar::validateVisibleItems);
    validateVisibleItems();
}

void Toolbar::runCustomizationPalette()
{
    if (!m_description.allowsUserCustomization)
        return;
    // exec() blocks until the dialog closes, so it can live on the stack. Its result is not
    // needed, since accept() applies the changes itself.
    ToolbarCustomizationDialog dialog(this, window());
    dialog.exec();
}

void Toolbar::contextMenuEvent(QContextMenuEvent* event)
{
    // The base class handling leaves the event to the parent widget, so a main window can still
    // show its own menu.
    if (!m_description.allowsUserCustomization)
        return QToolBar::contextMenuEvent(event);
    QMenu menu(this);
    menu.addAction(platformText("Customize Toolbar…"), this, &Toolbar::runCustomizationPalette);
    menu.exec(event->globalPos());
}

// ---- Customisation dialog

ToolbarCustomizationDialog::ToolbarCustomizationDialog(Toolbar* toolbar, QWidget* parent)
    : QDialog(parent), m_toolbar(toolbar), m_current(toolbar->itemIdentifiers())
{
    setObjectName(QStringLiteral("toolbarCustomizationDialog"));
    setWindowTitle(platformText("Customize Toolbar"));
    setModal(true);
    m_available = new QListWidget(this);
    m_available->setObjectName(QStringLiteral("availableList"));
    m_shown = new QListWidget(this);
    m_shown->setObjectName(QStringLiteral("currentList"));
    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(platformText(text), this);
        b->setObjectName(QString::fromUtf8(name));
        // Push buttons in a QDialog are auto-default, so Enter could press one of these instead of
        // OK.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* add = button("addButton", "Add →");
    QPushButton* remove = button("removeButton", "← Remove");
    QPushButton* up = button("upButton", "Move Up");
    QPushButton* down = button("downButton", "Move Down");
    QPushButton* defaults = button("defaultsButton", "Restore Defaults");
    connect(add, &QPushButton::clicked, this, [this] {
        if (auto* it = m_available->currentItem()) {
            // The new item goes below the selected one: with row 2 selected it is inserted at 3.
            // With no selection, -1 makes addItem() append it.
            const int at = m_shown->currentRow() >= 0 ? m_shown->currentRow() + 1 : -1;
            addItem(it->data(Qt::UserRole).toString(), at);
        }
    });
    // The double-click has already made the item current, which is what the add handler reads.
    connect(m_available, &QListWidget::itemDoubleClicked, add, &QPushButton::click);
    connect(remove, &QPushButton::clicked, this, [this] { removeItemAt(m_shown->currentRow()); });
    // The ends need no check here, as moveItem() refuses bad positions: row 0 would go to -1, and
    // having no selection gives a source of -1.
    connect(up, &QPushButton::clicked, this, [this] {
        const int r = m_shown->currentRow();
        moveItem(r, r - 1);
    });
    connect(down, &QPushButton::clicked, this, [this] {
        const int r = m_shown->currentRow();
        moveItem(r, r + 1);
    });
    connect(defaults, &QPushButton::clicked, this, &ToolbarCustomizationDialog::restoreDefaults);

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    for (QPushButton* b : {add, remove, up, down})
        middle->addWidget(b);
    middle->addStretch();
    middle->addWidget(defaults);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(platformText("Available items"), this));
    left->addWidget(m_available);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(platformText("Toolbar items"), this));
    right->addWidget(m_shown);
    auto* lists = new QHBoxLayout;
    lists->addLayout(left);
    lists->addLayout(middle);
    lists->addLayout(right);
    m_mode = new QComboBox(this);
    m_mode->setObjectName(QStringLiteral("displayModeCombo"));
    // The order must match the DisplayMode values 0, 1 and 2, because the index is converted to
    // and from the enum directly.
    m_mode->addItems({platformText("Icon and Text"), platformText("Icon Only"), platformText("Text Only")});
    m_mode->setCurrentIndex(int(toolbar->displayMode()));
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(new QLabel(platformText("Show:"), this));
    modeRow->addWidget(m_mode);
    modeRow->addStretch();
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &ToolbarCustomizationDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* main = new QVBoxLayout(this);
    main->addLayout(lists);
    main->addLayout(modeRow);
    main->addWidget(box);
    refresh();
}

// The description comes first, so an item it defines under a standard identifier shows its own
// palette label.
QString ToolbarCustomizationDialog::titleFor(const QString& id) const
{
    if (const ToolbarItem* item = m_toolbar->description().item(id))
        return item->effectivePaletteLabel();
    return standardTitle(id);
}

QStringList ToolbarCustomizationDialog::availableIdentifiers() const
{
    QStringList out;
    for (const QString& id : m_toolbar->description().allowed) {
        if (out.contains(id))
            continue;
        // Identifiers that are neither standard nor described are left out, since the toolbar
        // could not make an action for them. With A, a separator and B allowed and A shown, the
        // result is the separator, B, then the two kinds of space.
        const bool makeable = isStandardToolbarItem(id) || m_toolbar->description().item(id);
        if (makeable && (isRepeatableToolbarItem(id) || !m_current.contains(id)))
            out.append(id);
    }
    // Separators and spaces are always offered.
    for (const QString& id : {toolbarSeparatorItemIdentifier, toolbarSpaceItemIdentifier,
                              toolbarFlexibleSpaceItemIdentifier})
        if (!out.contains(id))
            out.append(id);
    return out;
}

void ToolbarCustomizationDialog::refresh()
{
    auto fill = [this](QListWidget* list, const QStringList& ids) {
        // clear() loses the current row, so it is remembered and clamped afterwards. Removing the
        // last of five rows gives qMin(4, 3), which selects the new last row; an empty list gives
        // -1, no selection.
        const int row = list->currentRow();
        list->clear();
        for (const QString& id : ids) {
            // Constructing the item with the list as parent appends it and gives the list
            // ownership. Titles are localized, so the identifier travels in UserRole.
            auto* it = new QListWidgetItem(titleFor(id), list);
            it->setData(Qt::UserRole, id);
            if (const ToolbarItem* item = m_toolbar->description().item(id)) {
                const QString path = item->imagePath();
                if (!path.isEmpty())
                    it->setIcon(QIcon(path));
            }
        }
        list->setCurrentRow(qMin(row, int(list->count()) - 1));
    };
    fill(m_available, availableIdentifiers());
    fill(m_shown, m_current);
}

void ToolbarCustomizationDialog::addItem(const QString& id, int position)
{
    // Refuses what the dialog does not offer, including a second copy of an item that is not
    // repeatable.
    if (!availableIdentifiers().contains(id))
        return;
    if (position < 0 || position > m_current.size())
        position = int(m_current.size());
    m_current.insert(position, id);
    refresh();
    // Must follow refresh(), which puts back the row selected before the insertion.
    m_shown->setCurrentRow(position);
}

void ToolbarCustomizationDialog::removeItemAt(int position)
{
    // Also covers the Remove button with nothing selected, where the row is -1.
    if (position < 0 || position >= m_current.size())
        return;
    m_current.removeAt(position);
    refresh();
}

void ToolbarCustomizationDialog::moveItem(int from, int to)
{
    if (from < 0 || from >= m_current.size() || to < 0 || to >= m_current.size())
        return;
    // The target is the index after the move: moving 0 to 2 in A, B, C gives B, C, A.
    m_current.move(from, to);
    refresh();
    m_shown->setCurrentRow(to);
}

// Changes only the dialog's copy, so Cancel still undoes it. The display mode choice stays as it
// is.
void ToolbarCustomizationDialog::restoreDefaults()
{
    m_current = m_toolbar->description().sanitized(m_toolbar->description().defaults);
    refresh();
}

void ToolbarCustomizationDialog::accept()
{
    m_toolbar->setItemIdentifiers(m_current, true);
    // A combo box without a selection reports -1, which qBound turns into 0, IconAndText.
    m_toolbar->setDisplayMode(Toolbar::DisplayMode(qBound(0, m_mode->currentIndex(), 2)), true);
    QDialog::accept();
}

} // namespace tav
