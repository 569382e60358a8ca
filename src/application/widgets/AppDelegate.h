#pragma once
// The menu commands of the application and the menu bar of every window (Linux has no global
// menu: each window carries its own, built by buildMenuBar() from the same shared actions).
// Document windows and tool windows alike (calculators, pick-list editors, preferences, the memo
// window) get it as they are first shown, so the application's commands and shortcuts work
// whichever window is in front, also with no document open. File: New by type (the types that
// have a factory), then the document controller's commands; Edit (carried out in the focused
// control, platform/widgets/EditCommands.h); Tools: preferences, dive renumbering and the tool
// windows registered with addToolCommand() (calculators, pick-list editors); Window; Help.
// Menu titles carry mnemonics (Alt+F ...); F10 opens the first menu.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class MyDocumentController;
class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QEvent;
class QWidget;

namespace tav {
class Document;
}

class AppDelegate : public QObject {
    Q_OBJECT
public:
    explicit AppDelegate(MyDocumentController* controller, QObject* parent = nullptr);
    ~AppDelegate() override;

    // A Tools command: `slot` (no arguments) of `target`, shown as `title` in the submenu
    // `submenu` of Tools (empty: Tools itself). Its QAction's objectName is `objectName`.
    QAction* addToolCommand(const QString& objectName, const QString& title, QObject* target,
                            const char* slot, const QString& submenu = QString());

    // The menu bar of one window (its QActions are shared by every window).
    QMenuBar* buildMenuBar(QMainWindow* window);
    // Gives `window` the menu bar once: a main window's own, a plain window's at the top of its
    // layout; a window without a layout gets the commands' shortcuts alone. Done for every
    // ordinary window (not dialogs, pop-ups or tool tips) as it is first shown.
    void installMenuBar(QWidget* window);
    // Gives every main window of `document` its menu bar (done for each new document).
    void installMenuBars(tav::Document* document);

    // A shared action by objectName (new-document, tool and standard commands), or null.
    QAction* action(const QString& objectName) const;

public slots:
    // Asks every open logbook to show its renumbering window.
    void sendRenumDivesNotification();
    void showPreferencePanel();
    void showAboutPanel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenuBar* makeMenuBar(QWidget* window);
    // The control the Edit commands act on: the focused one, or the one focused before the
    // menu bar took the keyboard.
    QWidget* editFocus() const;
    void updateEditCommands();
    QAction* makeAction(const QString& objectName, const QString& title, QObject* target, const char* slot);
    void fillWindowMenu(QMenu* menu);

    QPointer<MyDocumentController> m_controller;
    QList<QAction*> m_newActions;
    QList<QAction*> m_editActions; // in the order of tav::EditCommand
    QPointer<QWidget> m_editFocus;
    QList<QAction*> m_toolsActions; // preferences, renumbering
    struct Tool {
        QString submenu;
        QAction* action;
    };
    QList<Tool> m_tools;
    QList<QAction*> m_all;
    QAction* m_minimize = nullptr;
    QAction* m_about = nullptr;
};
