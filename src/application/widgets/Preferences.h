#pragma once
// The preferences window: six panes behind a fixed toolbar ("prefsToolbar"), each control
// bound to its key through PreferencesModel. A user's change is stored at once and then
// posted, so open logbooks see the new value. The window is built on first show; every show
// puts the stored values back into the controls first, so Save never writes a layout default.
#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class PreferencesModel;
class QMainWindow;
class QWidget;

#include "platform/widgets/Toolbar.h"

class Preferences : public QObject {
    Q_OBJECT
public:
    explicit Preferences(QObject* parent = nullptr);
    ~Preferences() override;

    PreferencesModel* model() const { return m_model; }
    // The window, loading the layout the first time.
    QMainWindow* prefWindow();
    bool isWindowLoaded() const { return m_window != nullptr; }
    tav::Toolbar* toolbar() const { return m_toolbar; }
    int currentPane() const { return m_current; }
    QSize viewSize(int pane) const { return m_viewSizes.value(pane - 1); }
    QWidget* view(int pane) const;
    // A control of any pane (shown or not) by its outlet name.
    QWidget* outlet(const QString& name) const;

    // The toolbar delegate's answers.
    static const QString toolbarIdentifier; // "prefsToolbar"
    static QStringList toolbarAllowedItemIdentifiers(const QString& toolbarIdentifier);
    static QStringList toolbarDefaultItemIdentifiers(const QString& toolbarIdentifier);

    // The colour chooser of the wells (a QColorDialog); tests install their own. An invalid
    // colour means the user cancelled.
    using ColorChooser = std::function<QColor(const QColor& current, QWidget* parent)>;
    static ColorChooser setColorChooser(ColorChooser chooser);

    // The user-defaults key of the window's frame.
    static QString frameKey();

public slots:
    void showWindow();
    void goView_1() { goView(1); }
    void goView_2() { goView(2); }
    void goView_3() { goView(3); }
    void goView_4() { goView(4); }
    void goView_5() { goView(5); }
    void goView_6() { goView(6); }
    void updateUI();
    void savePrefs();
    void resetPreferences();
    void updateInterface();
    void updateTableViewNotification();
    void updateColumnsTableViewNotification();
    void updateEditDiveNotification();
    void updateProfileNotification();
    void updateDecoNotification();
    void updateRebreatherNotification();
    // A colour well was clicked: the chooser, then the user's edit.
    void chooseColor(const QString& outlet);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void awakeFromNib();
    void setupToolbarPrefs();
    void bindControls();
    void showControl(const QString& outlet);
    void showEnabledStates();
    void showAllControls();
    void goView(int pane);
    void installContentView(QWidget* view);
    void saveFrame();
    void restoreFrame();

    PreferencesModel* m_model;
    std::unique_ptr<QMainWindow> m_window;
    QPointer<tav::Toolbar> m_toolbar;
    QList<QPointer<QWidget>> m_views;
    QList<QSize> m_viewSizes;
    QPointer<QWidget> m_blankView;
    QWidget* m_stash = nullptr; // parent of the panes not shown
    QHash<QString, QPointer<QWidget>> m_controls;
    int m_current = 0;
    int m_showing = 0;
};
