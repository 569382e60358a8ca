/*
 * Builds one set of QActions in the constructor and hangs them in a separate menu bar for each
 * window. Bars arrive by two paths: installMenuBars for the main windows a document lists, and the
 * event filter on qApp for windows as they are shown. Both check the window property tavMenuBar,
 * which keeps a window from getting a second bar. The actions must exist before the first bar is
 * built, because makeMenuBar reads the action lists once per bar. Edit commands go to the control
 * editFocus() names, which falls back on the one last noted by the focusChanged handler.
 */
#include "application/widgets/AppDelegate.h"

#include "application/widgets/MyDocumentController.h"
#include "platform/defaults/NotificationCenter.h"
#include "platform/documents/Actions.h"
#include "platform/documents/Document.h"
#include "platform/documents/DocumentTypes.h"
#include "platform/text/Strings.h"
#include "platform/widgets/EditCommands.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMetaObject>
#include <QShortcut>
#include <QWidget>

namespace {
QString menuText(const char* key)
{
    return tav::localizedString(QString::fromUtf8(key), QStringLiteral("Main"), QString::fromUtf8(key));
}

// The menu bar and its menus take the keyboard focus while they are worked from the keyboard.
bool isMenuWidget(const QWidget* w)
{
    // A null widget gives false, so the focusChanged handler treats "no focus" as an ordinary
    // change and forgets the remembered control.
    return qobject_cast<const QMenuBar*>(w) || qobject_cast<const QMenu*>(w);
}

// An ordinary window of the program: not a dialog, pop-up, tool tip or the like.
bool isOrdinaryWindow(const QWidget* w)
{
    // Needs a non-null `w`. The casts are not covered by the window type: a dialog can be given
    // the type Qt::Window, and a menu bar without a parent has it.
    return w->isWindow() && w->windowType() == Qt::Window && !qobject_cast<const QDialog*>(w) && !isMenuWidget(w);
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
        // The temporary QByteArray lives until the end of this statement, which is enough because
        // makeAction keeps its own copy of the slot name.
        m_newActions << makeAction(QString::fromLatin1(a.slot), t->displayName(), controller,
                                   QByteArray(a.slot).constData());
    }

    struct EditDef {
        tav::EditCommand command;
        const char* title;
        QKeySequence key;
    };
    // The order must be that of tav::EditCommand: updateEditCommands turns a position in
    // m_editActions back into a command. makeMenuBar also relies on Undo and Redo being the first
    // two, as it puts the separator after them.
    const EditDef edits[] = {
        {tav::EditCommand::Undo, "Undo", QKeySequence::Undo},
        {tav::EditCommand::Redo, "Redo", QKeySequence::Redo},
        {tav::EditCommand::Cut, "Cut", QKeySequence::Cut},
        {tav::EditCommand::Copy, "Copy", QKeySequence::Copy},
        {tav::EditCommand::Paste, "Paste", QKeySequence::Paste},
        {tav::EditCommand::SelectAll, "Select All", QKeySequence::SelectAll},
    };
    for (const EditDef& e : edits) {
        // No target is given, as the control to act on is known only when the command is
        // triggered; the connection below asks editFocus() then.
        auto* a = makeAction(QString::fromLatin1(tav::editCommandSlot(e.command)), menuText(e.title), nullptr, nullptr);
        a->setShortcut(e.key);
        a->setShortcutContext(Qt::WindowShortcut);
        const tav::EditCommand command = e.command;
        connect(a, &QAction::triggered, this, [this, command] { tav::runEditCommand(editFocus(), command); });
        m_editActions << a;
    }
    // Focus moving into a menu is ignored, so m_editFocus still names the control the user was in
    // when an Edit command is picked from the menu.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!isMenuWidget(now)) {
            m_editFocus = now;
            updateEditCommands();
        }
    });
    // focusChanged reports later changes only, so the control focused by now is read once here.
    m_editFocus = QApplication::focusWidget();
    updateEditCommands();

    auto* prefs = makeAction(QStringLiteral("showPreferencePanel"), menuText("Preferences…"), this, "showPreferencePanel");
    prefs->setShortcut(QKeySequence::Preferences);
    if (prefs->shortcut().isEmpty()) // some desktops name none
        prefs->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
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

    // Documents already open get their bars now, later ones through documentAdded. This comes
    // after all the actions above are made, since a bar built earlier would lack them.
    if (controller) {
        connect(controller, &tav::DocumentController::documentAdded, this, &AppDelegate::installMenuBars);
        for (tav::Document* d : controller->documents())
            installMenuBars(d);
    }
    // Every other window gets the menu bar as it is first shown.
    qApp->installEventFilter(this);
    // Windows already on screen have had their Show event before the filter was installed, so they
    // are handled here. Those given a bar just above carry the mark and are passed over.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            installMenuBar(w);
}

AppDelegate::~AppDelegate() = default;

// Each action is a child of this object and is listed in m_all, where action() and the shortcut
// fallback of installMenuBar find it. With a null `target` or `slot` nothing is connected, and the
// caller connects the action itself.
QAction* AppDelegate::makeAction(const QString& objectName, const QString& title, QObject* target, const char* slot)
{
    auto* a = new QAction(title, this);
    a->setObjectName(objectName);
    if (target && slot) {
        const QByteArray s(slot);
        // The connection's context is this object, not the target, so it outlasts a deleted
        // target; the QPointer then turns null and the command does nothing.
        QPointer<QObject> t(target);
        connect(a, &QAction::triggered, this, [t, s] {
            if (t)
                tav::invokeSlot(t.data(), s.constData());
        });
    }
    m_all << a;
    return a;
}

QAction* AppDelegate::addToolCommand(const QString& objectName, const QString& title, QObject* target,
                                     const char* slot, const QString& submenu)
{
    QAction* a = makeAction(objectName, title, target, slot);
    // Only bars built after this call show the command, as makeMenuBar goes through m_tools once
    // for each bar. Register tools before the windows that should list them are shown.
    m_tools.append({submenu, a});
    return a;
}

// Searches the shared actions first, then the controller's children at any depth; the first match
// wins where two actions bear the same name.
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

QWidget* AppDelegate::editFocus() const
{
    QWidget* w = QApplication::focusWidget();
    // The result may be null: nothing was focused before, or the remembered control has been
    // deleted and the QPointer cleared itself.
    return !w || isMenuWidget(w) ? m_editFocus.data() : w;
}

void AppDelegate::updateEditCommands()
{
    // A command the focused control cannot carry out is disabled (so is its shortcut, which
    // the control would not take either).
    QWidget* focus = editFocus();
    for (int i = 0; i < m_editActions.size(); ++i)
        m_editActions[i]->setEnabled(tav::editCommandTarget(focus, tav::EditCommand(i)));
}

bool AppDelegate::eventFilter(QObject* watched, QEvent* event)
{
    // Only a widget being shown as a window is one: a widget made without a parent may be
    // put into another later.
    if (event->type() == QEvent::Show)
        if (auto* w = qobject_cast<QWidget*>(watched); w && w->isWindow())
            installMenuBar(w);
    // The event is only observed: the base class's answer lets it go on to the widget, which is
    // shown as usual.
    return QObject::eventFilter(watched, event);
}

void AppDelegate::installMenuBar(QWidget* window)
{
    if (!window || !isOrdinaryWindow(window) || window->property("tavMenuBar").toBool())
        return;
    // Set before it is known whether a bar can be placed, so a window that gets shortcuts alone
    // does not get them added again each time it is shown.
    window->setProperty("tavMenuBar", true);
    QMenuBar* bar = nullptr;
    // Main windows are tested first because a QMainWindow has a layout of its own too and would
    // otherwise take the second branch.
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        bar = buildMenuBar(main);
    } else if (QLayout* layout = window->layout()) {
        bar = makeMenuBar(window);
        layout->setMenuBar(bar);
    }
    if (bar) {
        // The window took its size without the bar as it was being shown: room for it.
        if (!window->testAttribute(Qt::WA_Resized)) {
            window->adjustSize();
            // adjustSize() sets WA_Resized; clearing it again leaves the window counted as one
            // that was never given an explicit size.
            window->setAttribute(Qt::WA_Resized, false);
        } else {
            // A size set explicitly is kept for the contents: a window 400 high with a bar that
            // wants 25 becomes 425 high.
            window->resize(window->width(), window->height() + bar->sizeHint().height());
        }
    } else {
        // Nowhere to put a bar: the shortcuts at least.
        for (QAction* a : m_all)
            if (!a->shortcut().isEmpty())
                window->addAction(a);
        if (m_controller)
            for (QAction* a : m_controller->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
                if (!a->shortcut().isEmpty())
                    window->addAction(a);
    }
}

// Does not look at the tavMenuBar mark itself; the callers here check it first.
QMenuBar* AppDelegate::buildMenuBar(QMainWindow* window)
{
    QMenuBar* bar = makeMenuBar(window);
    window->setMenuBar(bar);
    return bar;
}

QMenuBar* AppDelegate::makeMenuBar(QWidget* window)
{
    window->setProperty("tavMenuBar", true);
    auto* bar = new QMenuBar(window);

    QMenu* file = bar->addMenu(menuText("&File"));
    file->setObjectName(QStringLiteral("fileMenu"));
    if (m_controller)
        m_controller->populateFileMenu(file);
    if (!m_newActions.isEmpty()) {
        QMenu* byType = new QMenu(menuText("New Document"), file);
        byType->setObjectName(QStringLiteral("newDocumentMenu"));
        byType->addActions(m_newActions);
        // The submenu goes second, after the controller's first entry: from A, B, C comes A, New
        // Document, B, C. With one entry or none the position is null, and insertMenu appends.
        const QList<QAction*> existing = file->actions();
        file->insertMenu(existing.size() > 1 ? existing.at(1) : nullptr, byType);
    }

    QMenu* edit = bar->addMenu(menuText("&Edit"));
    edit->setObjectName(QStringLiteral("editMenu"));
    edit->addActions(m_editActions.mid(0, 2));
    edit->addSeparator();
    edit->addActions(m_editActions.mid(2));
    // What the focused control can do may change without the focus moving, for instance with its
    // selection, so the states are computed afresh as the menu opens.
    connect(edit, &QMenu::aboutToShow, this, &AppDelegate::updateEditCommands);

    QMenu* tools = bar->addMenu(menuText("&Tools"));
    tools->setObjectName(QStringLiteral("toolsMenu"));
    tools->addActions(m_toolsActions);
    // Submenus are matched by title within this bar. Tools registered as X, none, X give one
    // submenu X holding two commands, followed by one command directly in Tools. The separator
    // appears only if there is a tool at all.
    QHash<QString, QMenu*> submenus;
    bool separated = false;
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

    QMenu* windowMenu = bar->addMenu(menuText("&Window"));
    windowMenu->setObjectName(QStringLiteral("windowMenu"));
    connect(windowMenu, &QMenu::aboutToShow, this, [this, windowMenu] { fillWindowMenu(windowMenu); });
    // Filled at once as well as on opening, so that Minimize and its shortcut belong to the window
    // before the menu is first opened.
    fillWindowMenu(windowMenu);

    QMenu* help = bar->addMenu(menuText("&Help"));
    help->setObjectName(QStringLiteral("helpMenu"));
    help->addAction(m_about);

    // F10 opens the first menu, as on other desktop applications.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
    f10->setObjectName(QStringLiteral("menuBarShortcut"));
    connect(f10, &QShortcut::activated, bar, [bar] {
        if (!bar->actions().isEmpty())
            bar->setActiveAction(bar->actions().first());
    });
    return bar;
}

void AppDelegate::fillWindowMenu(QMenu* menu)
{
    // clear() deletes only actions the menu owns: the window entries go, while the shared
    // m_minimize, a child of this object, survives and is added again.
    menu->clear();
    menu->addAction(m_minimize);
    menu->addSeparator();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->windowTitle().isEmpty() || qobject_cast<QMenu*>(w))
            continue;
        // "[*]" is Qt's placeholder for the modified mark in a window title: "Log[*]" is listed as
        // "Log".
        QAction* a = menu->addAction(QString(w->windowTitle()).remove(QStringLiteral("[*]")));
        a->setCheckable(true);
        a->setChecked(w == QApplication::activeWindow());
        // The window may be deleted while its entry is still in the menu; the entry then does
        // nothing.
        QPointer<QWidget> target(w);
        connect(a, &QAction::triggered, menu, [target] {
            if (target) {
                // Restored first, since a minimized window would not come into view by being
                // raised alone.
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
    // Run now and again at each windowsChanged, as a document may gain windows later; windows
    // already marked are skipped, so repeating it is harmless.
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
    // Qt cannot refuse a duplicate connection to a lambda, so this property keeps a second call
    // for the same document from connecting again.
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
