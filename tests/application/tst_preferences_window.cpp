// The preferences window as a user drives it: its panes behind the toolbar, controls that show
// and store their keys, colour wells, the frame kept in the user defaults.
#include "application/Defaults.h"
#include "application/PreferencesModel.h"
#include "application/widgets/MyDocumentController.h"
#include "application/widgets/Preferences.h"
#include "platform/defaults/NotificationCenter.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/widgets/Toolbar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using tav::UserDefaults;

// Drives a Preferences object the way a user would and reads the outcome back from the controls
// and from the standard UserDefaults. Before a test runs, init() installs a new defaults store,
// registers the built-in values in it and then builds Preferences, so keys stored by one test
// don't reach the next. Tests that preload values write them before showWindow(), because showing
// the window is what loads the controls. Edits travel the other way, from a control to its key,
// and for some keys on to a notification.
class TestPreferencesWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensOnceOnPaneOne();
    void toolbarItems();
    void pageSwitchKeepsTopLeft();
    void controlsShowStoredValues();
    void showingAgainDropsUnstoredEdits();
    void editsAreStoredAndPosted();
    void colourWell();
    void resetButton();
    void frameIsKept();
    void frameOffEveryScreenComesBack();
    void grabPanes();

private:
    // Finds a control by its outlet name. prefWindow() is called first and its result dropped: the
    // call makes sure the window is there before the outlet is looked up. An unknown name or a
    // wrong widget type both give null from the cast, and the run then aborts, so callers can use
    // the pointer unchecked.
    template <typename T> T* control(const char* name) const
    {
        prefs->prefWindow();
        T* w = qobject_cast<T*>(prefs->outlet(QString::fromLatin1(name)));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    std::unique_ptr<Preferences> prefs;
};

void TestPreferencesWindow::init()
{
    // The order matters: registerDefaults() acts on whichever store is standard at that moment,
    // and Preferences must come up with the new store and its built-in values in place.
    UserDefaults::setStandard(std::make_unique<UserDefaults>());
    UserDefaults::standard().registerDefaults(prefs::builtInDefaults());
    prefs = std::make_unique<Preferences>();
}

// Destroys the window while the store it worked with is still the standard one; the next init()
// replaces that store.
void TestPreferencesWindow::cleanup() { prefs.reset(); }

// Works on the Preferences owned by the controller, not on the prefs member. The pointers are
// compared after the second call, so a rebuilt window would fail even if it looked the same.
void TestPreferencesWindow::opensOnceOnPaneOne()
{
    MyDocumentController controller;
    controller.showPreferencePanel();
    Preferences* p = controller.preferencesController();
    QVERIFY(p);
    QWidget* window = controller.preferences();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->objectName(), QString("prefWindow"));
    controller.showPreferencePanel();
    QCOMPARE(controller.preferencesController(), p);
    QCOMPARE(controller.preferences(), window);
    QCOMPARE(p->currentPane(), 1);
    auto* mw = p->prefWindow();
    QCOMPARE(mw->centralWidget(), p->view(1));
    QCOMPARE(mw->centralWidget()->size(), p->viewSize(1));
    window->hide();
}

void TestPreferencesWindow::toolbarItems()
{
    // The order counts as well as the names: the item at index i opens pane i + 1, so "general" is
    // pane 1 and "rebreather" is pane 6. The loop below relies on this.
    const QStringList ids{"general", "carnet", "affichage", "profil", "deco", "rebreather"};
    QCOMPARE(Preferences::toolbarAllowedItemIdentifiers("prefsToolbar"), ids);
    QCOMPARE(Preferences::toolbarDefaultItemIdentifiers("prefsToolbar"), ids);
    // Both functions answer for one toolbar identifier only; these other two names get an empty
    // list.
    QVERIFY(Preferences::toolbarAllowedItemIdentifiers("tableViewToolbar").isEmpty());
    QVERIFY(Preferences::toolbarDefaultItemIdentifiers("other").isEmpty());
    prefs->showWindow();
    tav::Toolbar* bar = prefs->toolbar();
    QCOMPARE(bar->identifier(), QString("prefsToolbar"));
    QCOMPARE(bar->itemIdentifiers(), ids);
    QCOMPARE(bar->itemAction("carnet")->text(), QString("Logbook"));
    for (int i = 0; i < ids.size(); ++i) {
        bar->itemAction(ids[i])->trigger();
        QCOMPARE(prefs->currentPane(), i + 1);
        QCOMPARE(prefs->prefWindow()->centralWidget(), prefs->view(i + 1));
    }
}

void TestPreferencesWindow::pageSwitchKeepsTopLeft()
{
    prefs->showWindow();
    QMainWindow* w = prefs->prefWindow();
    w->move(100, 80);
    // Read back instead of assuming (100, 80): move() places the window with its frame, while
    // geometry() leaves the frame out, so the two can differ by the title bar and border.
    const QPoint topLeft = w->geometry().topLeft();
    for (int pane : {4, 6, 2, 1}) {
        // The method is looked up by name at run time, 4 giving "goView_4", so these methods must
        // stay slots or otherwise invokable under exactly these names.
        QMetaObject::invokeMethod(prefs.get(), QString("goView_%1").arg(pane).toLatin1().constData());
        QCOMPARE(w->geometry().topLeft(), topLeft);
        QCOMPARE(w->centralWidget()->size(), prefs->viewSize(pane));
    }
    // Shows that the step from pane 4 to pane 6 really shrank the window. With panes of equal
    // height, a fixed top left corner would prove little.
    QVERIFY(prefs->viewSize(4).height() > prefs->viewSize(6).height());
}

void TestPreferencesWindow::controlsShowStoredValues()
{
    UserDefaults& d = UserDefaults::standard();
    d.setObject(prefs::kTankVolume, 12);
    d.setBool(prefs::kColumnGaz, true);
    d.setBool(prefs::kColorItem, true);
    d.setObject(prefs::kColouredTheme, 1);
    d.setObject(prefs::kCountryCode, QStringLiteral("CHE"));
    prefs->showWindow();
    QCOMPARE(control<QLineEdit>("volumeBlocField")->text(), QString("12"));
    QCOMPARE(control<QLineEdit>("countryCodeField")->text(), QString("CHE"));
    // Nothing was stored for this field above, so it shows a value the test did not write, unlike
    // the 12 and "CHE" before it.
    QCOMPARE(control<QLineEdit>("stopIntervalField")->text(), QString("3"));
    QVERIFY(control<QCheckBox>("gazColumnSwitch")->isChecked());
    QVERIFY(!control<QCheckBox>("scaphColumnSwitch")->isChecked());
    QCOMPARE(control<QComboBox>("themeInColorPopUp")->currentIndex(), 1);
    QCOMPARE(control<QComboBox>("themeInColorPopUp")->currentData().toInt(), 1);
    // Dependent controls follow their switches.
    QVERIFY(control<QLineEdit>("textInColorField")->isEnabled());
    QVERIFY(!control<QLineEdit>("tempValueField")->isEnabled());
    QVERIFY(!control<QPushButton>("lowTemperatureWell")->isEnabled());
    QVERIFY(control<QPushButton>("fillColorWell")->isEnabled());
    QVERIFY(!control<QPushButton>("gradientLinesColorWell")->isEnabled());
    QCOMPARE(control<QLabel>("fahrTempField")->text(), QString::fromUtf8("°C"));

    // Save writes back what is stored.
    control<QPushButton>("savePrefs")->click();
    // A full round trip: the number 12 became the text "12" in the field and has to return as the
    // integer 12.
    QCOMPARE(d.integerForKey(prefs::kTankVolume), 12);
    QVERIFY(d.boolForKey(prefs::kColumnGaz));
    QCOMPARE(d.integerForKey(prefs::kColouredTheme), 1);
}

void TestPreferencesWindow::showingAgainDropsUnstoredEdits()
{
    UserDefaults& d = UserDefaults::standard();
    prefs->showWindow();
    prefs->prefWindow()->hide();
    // Stored elsewhere while the window was closed (the logbook writes its columns).
    d.setBool(prefs::kColumnScaph, true);
    d.setObject(prefs::kTankPressure, 200);
    // setText() does not emit editingFinished, the signal that stores a field, so the 99 exists
    // only in the widget.
    control<QLineEdit>("volumeBlocField")->setText("99"); // typed, never finished
    prefs->showWindow();
    QVERIFY(control<QCheckBox>("scaphColumnSwitch")->isChecked());
    QCOMPARE(control<QLineEdit>("pressionBlocField")->text(), QString("200"));
    QCOMPARE(control<QLineEdit>("volumeBlocField")->text(), QString());
    // Save writes what the controls show. Had the window kept its old state, this click would put
    // false over the column switch and 99 into the tank volume.
    control<QPushButton>("savePrefs")->click();
    QVERIFY(d.boolForKey(prefs::kColumnScaph));
    QCOMPARE(d.integerForKey(prefs::kTankPressure), 200);
    // An empty field saves as no value at all, so the key stays absent instead of becoming 0 or an
    // empty string.
    QVERIFY(!d.hasStoredValue(prefs::kTankVolume));
}

void TestPreferencesWindow::editsAreStoredAndPosted()
{
    prefs->showWindow();
    QObject owner;
    QStringList posts;
    bool stored = false;
    tav::NotificationCenter::defaultCenter().addObserver(&owner, tav::notifications::updateColumnsTableView, nullptr,
                                                         [&](const tav::Notification& n) {
                                                             posts << n.name;
                                                             // Reads the key inside the observer to pin the
                                                             // order: the value must be stored before the
                                                             // notification goes out, or an observer that rereads
                                                             // the defaults would get the old one.
                                                             stored = UserDefaults::standard().boolForKey(prefs::kColumnGaz);
                                                         });
    prefs->goView_3();
    control<QCheckBox>("gazColumnSwitch")->click();
    QCOMPARE(posts, QStringList{"updateColumnsTableView"});
    QVERIFY(stored);

    prefs->goView_1();
    auto* field = control<QLineEdit>("volumeBlocField");
    field->setText("18");
    // Emitted by hand, since setText() alone does not signal the end of an edit as Return or
    // leaving the field does.
    emit field->editingFinished();
    QCOMPARE(UserDefaults::standard().integerForKey(prefs::kTankVolume), 18);

    prefs->goView_2();
    auto* sw = control<QCheckBox>("tableColorSwitch");
    QVERIFY(control<QPushButton>("profondeurWell")->isEnabled());
    // The switch starts on without the test storing anything, so this one click turns it off,
    // clears the key and disables both wells.
    sw->click();
    QVERIFY(!UserDefaults::standard().boolForKey(prefs::kDepthTimeInColor));
    QVERIFY(!control<QPushButton>("profondeurWell")->isEnabled());
    QVERIFY(!control<QPushButton>("dureeWell")->isEnabled());

    prefs->goView_1();
    control<QCheckBox>("usUnitsSwitch")->click();
    QCOMPARE(control<QLabel>("fahrTempField")->text(), QString::fromUtf8("°F"));
}

void TestPreferencesWindow::colourWell()
{
    prefs->showWindow();
    int asked = 0;
    // Replaces the colour dialog, which would otherwise wait for a user. The first call answers
    // dark green; the second returns an invalid QColor, which counts as a cancel and must leave
    // the stored dark green alone.
    auto previous = Preferences::setColorChooser([&asked](const QColor& current, QWidget*) {
        ++asked;
        return asked == 1 ? QColor(Qt::darkGreen) : QColor(); // then a cancel
    });
    control<QPushButton>("plotColorWell")->click();
    QCOMPARE(prefs::colorForKey(prefs::kPlotColor), QColor(Qt::darkGreen));
    QCOMPARE(prefs->model()->color("plotColorWell"), QColor(Qt::darkGreen));
    control<QPushButton>("plotColorWell")->click();
    QCOMPARE(asked, 2);
    QCOMPARE(prefs::colorForKey(prefs::kPlotColor), QColor(Qt::darkGreen));
    // The chooser is static, so it outlives this test, and the lambda refers to the local counter;
    // the earlier chooser has to be put back before that counter goes away.
    Preferences::setColorChooser(previous);
}

void TestPreferencesWindow::resetButton()
{
    UserDefaults::standard().setBool(prefs::kColumnGaz, true);
    prefs->showWindow();
    QVERIFY(control<QCheckBox>("gazColumnSwitch")->isChecked());
    control<QPushButton>("resetPreferences")->click();
    QVERIFY(!control<QCheckBox>("gazColumnSwitch")->isChecked());
    // Reset is more than clearing the keys: with no stored tank volume this field is empty, as
    // showingAgainDropsUnstoredEdits() shows, yet after a reset it reads 15.
    QCOMPARE(control<QLineEdit>("volumeBlocField")->text(), QString("15"));
    QCOMPARE(control<QLineEdit>("cellLifeField")->text(), QString("18"));
    QCOMPARE(UserDefaults::standard().integerForKey(prefs::kCellLife), 18);
}

void TestPreferencesWindow::frameIsKept()
{
    prefs->showWindow();
    prefs->prefWindow()->move(140, 90);
    const QPoint where = prefs->prefWindow()->pos();
    prefs->prefWindow()->hide();
    // Hiding the window stores the frame as text that starts with x and y, for example "140 90 ".
    // The space after y keeps a longer number such as 900 from matching.
    QVERIFY(UserDefaults::standard().stringForKey(Preferences::frameKey()).startsWith(
        QString("%1 %2 ").arg(where.x()).arg(where.y())));
    // A second Preferences has no memory of the first window's position, so it can only get it
    // from the stored frame.
    prefs = std::make_unique<Preferences>();
    prefs->showWindow();
    QCOMPARE(prefs->prefWindow()->pos(), where);
}

void TestPreferencesWindow::frameOffEveryScreenComesBack()
{
    // Same layout as the saved frame: x, y, then two more numbers. It must be stored before the
    // window is first shown.
    UserDefaults::standard().setObject(Preferences::frameKey(), QString("-4000 -3000 500 400"));
    prefs->showWindow();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Only the top left corner, frame included, has to land in the usable area; the rest of the
    // window may still reach past it.
    QVERIFY(area.contains(prefs->prefWindow()->frameGeometry().topLeft()));
}

void TestPreferencesWindow::grabPanes()
{
    const QString dir = qEnvironmentVariable("TAVELO_GRAB_DIR");
    // Without the variable the test counts as skipped, not failed. With it, the directory must
    // already exist, because save() does not create it and returns false, which fails the test.
    // The files are prefs_1.png to prefs_6.png.
    if (dir.isEmpty())
        QSKIP("set TAVELO_GRAB_DIR to write the panes as PNG files");
    prefs->showWindow();
    for (int pane = 1; pane <= 6; ++pane) {
        QMetaObject::invokeMethod(prefs.get(), QString("goView_%1").arg(pane).toLatin1().constData());
        QVERIFY(prefs->prefWindow()->grab().save(QString("%1/prefs_%2.png").arg(dir).arg(pane)));
    }
}

QTEST_MAIN(TestPreferencesWindow)
#include "tst_preferences_window.moc"
