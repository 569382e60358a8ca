/*
 * Creates the application's menu actions once and hangs them in a separate menu bar on each main
 * window of a document. The constructor makes the shared actions through makeAction, then installs
 * bars for the documents already open and listens for new ones. installMenuBars marks the windows
 * it has served and calls buildMenuBar for the others, now and whenever the document's windows
 * change. A bar copies the list of tools as it stands at that moment, so addToolCommand has to run
 * before the windows that should show the tool get their bar.
 */
#include "application/widgets/AppDelegate.h"

#include "application/widgets/MyDocumentController.h"
#include "platform/defaults/NotificationCenter.h"
#include "platform/documents/Actions.h"
#include "platform/documents/Document.h"
#include "platform/documents/DocumentTypes.h"
#include "platform/text/Strings.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMetaObject>
#include <QWidget>

namespace {
QString menuText(const char* key)
{
    return tav::localizedString(QString::fromUtf8(key), QStringLiteral("Main"), QString::fromUtf8(key));
}

// Edit commands go to the widget that has the focus, when it has the slot.
void sendToFocus(const char* slot)
{
    if (QWidget* w = QApplication::focusWidget()) {
        if (tav::hasSlot(w, slot))
            tav::invokeSlot(w, slot);
    }
}
} // namespace

AppDelegate::AppDelegate(MyDocumentController* controller, QObject* parent)
    : QObject(parent), m_controller(controller)
{
    // New by type: only the types that can be made.
    for (const MyDocumentController::NewAction& a : MyDocumentController::newDocumentActions()) {
        const tav::DocumentType* t = tav::DocumentTypes::shared().type(QString::fromLatin1(a.typeName));
        if (!t || !t->isRegistered())
            continue;
        // The temporary byte array lives until the end of this statement, which is enough because
        // makeAction copies the slot name.
        m_newActions << makeAction(QString::fromLatin1(a.slot), t->displayName(), controller,
                                   QByteArray(a.slot).constData());
    }

    struct EditDef { const char* name; const char* title; QKeySequence key; const char* slot; };
    // Undo and redo must stay the first two entries: buildMenuBar splits the list at index 2 to
    // put a separator after them.
    const EditDef edits[] = {
        {"undo", "Undo", QKeySequence::Undo, "undo"},
        {"redo", "Redo", QKeySequence::Redo, "redo"},
        {"cut", "Cut", QKeySequence::Cut, "cut"},
        {"copy", "Copy", QKeySequence::Copy, "copy"},
        {"paste", "Paste", QKeySequence::Paste, "paste"},
        {"selectAll", "Select All", QKeySequence::SelectAll, "selectAll"},
    };
    for (const EditDef& e : edits) {
        // With no target makeAction connects nothing; the lambda below picks the receiver at the
        // moment of the click.
        auto* a = makeAction(QString::fromLatin1(e.name), menuText(e.title), nullptr, nullptr);
        a->setShortcut(e.key);
        a->setShortcutContext(Qt::WindowShortcut);
        // The lambda keeps this pointer after the array is gone, which works because it points to
        // a string literal.
        const char* slot = e.slot;
        connect(a, &QAction::triggered, this, [slot] { sendToFocus(slot); });
        m_editActions << a;
    }

    auto* prefs = makeAction(QStringLiteral("showPreferencePanel"), menuText("Preferences…"), this, "showPreferencePanel");
    prefs->setShortcut(QKeySequence::Preferences);
    prefs->setMenuRole(QAction::PreferencesRole);
    m_toolsActions << prefs;
    m_toolsActions << makeAction(QStringLiteral("sendRenumDivesNotification"), menuText("Renumber dives…"), this,
                                 "sendRenumDivesNotification");

    m_minimize = makeAction(QStringLiteral("performMiniaturize"), menuText("Minimize"), nullptr, nullptr);
    m_minimize->setShortcut(QKeySequence(QStringLiteral("Ctrl+M")));
    connect(m_minimize, &QAction::triggered, this, [] {
        if (QWidget* w = QApplication::activeWindow())
            w->showMinimized();
    });
    m_about = makeAction(QStringLiteral("orderFrontStandardAboutPanel"), menuText("About Tavelo"), this, "showAboutPanel");

    // Documents opened before this object existed get their bars here, the later ones through the
    // signal.
    if (controller) {
        connect(controller, &tav::DocumentController::documentAdded, this, &AppDelegate::installMenuBars);
        for (tav::Document* d : controller->documents())
            installMenuBars(d);
    }
}

AppDelegate::~AppDelegate() = default;

// Each action belongs to this object, not to a window, so it survives the closing of any window
// that shows it. It is also recorded in m_all, where action() finds it by name. Without a target
// or a slot the caller has to connect it.
QAction* AppDelegate::makeAction(const QString& objectName, const QString& title, QObject* target, const char* slot)
{
    auto* a = new QAction(title, this);
    a->setObjectName(objectName);
    if (target && slot) {
        const QByteArray s(slot);
        // The guarded pointer turns the command into a no-op once the target has been destroyed.
        QPointer<QObject> t(target);
        connect(a, &QAction::triggered, this, [t, s] {
            if (t)
                tav::invokeSlot(t.data(), s.constData());
        });
    }
    m_all << a;
    return a;
}

// Only records the command; bars that are already built do not gain it.
QAction* AppDelegate::addToolCommand(const QString& objectName, const QString& title, QObject* target,
                                     const char* slot, const QString& submenu)
{
    QAction* a = makeAction(objectName, title, target, slot);
    m_tools.append({submenu, a});
    return a;
}

// The actions made here win over the controller's of the same name, and among equal names the one
// made first is returned.
QAction* AppDelegate::action(const QString& objectName) const
{
    for (QAction* a : m_all)
        if (a->objectName() == objectName)
            return a;
    if (m_controller)
        for (QAction* a : m_controller->findChildren<QAction*>())
            if (a->objectName() == objectName)
                return a;
    return nullptr;
}

// The window owns the bar and its menus, but the actions in them are shared, so a change to an
// action's text or enabled state shows in every window.
QMenuBar* AppDelegate::buildMenuBar(QMainWindow* window)
{
    auto* bar = new QMenuBar(window);

    QMenu* file = bar->addMenu(menuText("File"));
    file->setObjectName(QStringLiteral("fileMenu"));
    if (m_controller)
        m_controller->populateFileMenu(file);
    if (!m_newActions.isEmpty()) {
        QMenu* byType = new QMenu(menuText("New Document"), file);
        byType->setObjectName(QStringLiteral("newDocumentMenu"));
        byType->addActions(m_newActions);
        const QList<QAction*> existing = file->actions();
        // Places the submenu second, before the entry now at index 1. With fewer than two entries
        // the null position appends it instead.
        file->insertMenu(existing.size() > 1 ? existing.at(1) : nullptr, byType);
    }

    QMenu* edit = bar->addMenu(menuText("Edit"));
    edit->setObjectName(QStringLiteral("editMenu"));
    edit->addActions(m_editActions.mid(0, 2));
    edit->addSeparator();
    edit->addActions(m_editActions.mid(2));

    QMenu* tools = bar->addMenu(menuText("Tools"));
    tools->setObjectName(QStringLiteral("toolsMenu"));
    tools->addActions(m_toolsActions);
    QHash<QString, QMenu*> submenus;
    bool separated = false;
    // The separator is added with the first tool, so an empty list leaves no stray line. Tools
    // naming the same submenu title share one submenu, placed where the first of them comes.
    for (const Tool& t : m_tools) {
        if (!separated) {
            tools->addSeparator();
            separated = true;
        }
        QMenu* into = tools;
        if (!t.submenu.isEmpty()) {
            into = submenus.value(t.submenu);
            if (!into) {
                into = tools->addMenu(t.submenu);
                submenus.insert(t.submenu, into);
            }
        }
        into->addAction(t.action);
    }

    QMenu* windowMenu = bar->addMenu(menuText("Window"));
    windowMenu->setObjectName(QStringLiteral("windowMenu"));
    connect(windowMenu, &QMenu::aboutToShow, this, [this, windowMenu] { fillWindowMenu(windowMenu); });
    // This early fill attaches Minimize to the window before the menu is first opened; without it
    // Ctrl+M would not work until then.
    fillWindowMenu(windowMenu);

    QMenu* help = bar->addMenu(menuText("Help"));
    help->setObjectName(QStringLiteral("helpMenu"));
    help->addAction(m_about);

    window->setMenuBar(bar);
    return bar;
}

void AppDelegate::fillWindowMenu(QMenu* menu)
{
    // Deletes the window entries of the last fill, which the menu owns. The Minimize action
    // belongs to this object and is only taken out, so it can be added again.
    menu->clear();
    menu->addAction(m_minimize);
    menu->addSeparator();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->windowTitle().isEmpty() || qobject_cast<QMenu*>(w))
            continue;
        // "[*]" is Qt's placeholder for the modified mark, and windowTitle() returns it
        // unreplaced: "Dives[*]" is listed as "Dives".
        QAction* a = menu->addAction(QString(w->windowTitle()).remove(QStringLiteral("[*]")));
        a->setCheckable(true);
        a->setChecked(w == QApplication::activeWindow());
        // The window can be destroyed while its entry is still in the menu, hence the guarded
        // pointer.
        QPointer<QWidget> target(w);
        connect(a, &QAction::triggered, menu, [target] {
            if (target) {
                target->showNormal();
                target->raise();
                target->activateWindow();
            }
        });
    }
}

void AppDelegate::installMenuBars(tav::Document* document)
{
    if (!document)
        return;
    // Runs again at each windowsChanged; the "tavMenuBar" mark keeps a window from getting a
    // second bar in place of its first.
    const auto install = [this, document] {
        for (QObject* o : document->windows()) {
            auto* w = qobject_cast<QMainWindow*>(o);
            if (w && !w->property("tavMenuBar").toBool()) {
                w->setProperty("tavMenuBar", true);
                buildMenuBar(w);
            }
        }
    };
    install();
    // A second call for the same document must not connect again. The document is the sender, so
    // the connection ends with it and the captured pointer is not used afterwards.
    if (!document->property("tavMenuWatch").toBool()) {
        document->setProperty("tavMenuWatch", true);
        connect(document, &tav::Document::windowsChanged, this, install);
    }
}

void AppDelegate::sendRenumDivesNotification()
{
    tav::NotificationCenter::defaultCenter().post(tav::notifications::renumDives, sender());
}

void AppDelegate::showPreferencePanel()
{
    if (m_controller)
        m_controller->showPreferencePanel();
}

void AppDelegate::showAboutPanel()
{
    QMessageBox::about(QApplication::activeWindow(), menuText("About Tavelo"),
                       QStringLiteral("Tavelo %1\n%2").arg(QApplication::applicationVersion(),
                                                           menuText("A dive logbook.")));
}
