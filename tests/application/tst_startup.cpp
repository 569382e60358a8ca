// Start-up and the application's menu commands: what opens with nothing to open (memo window,
// most recent document, else a new document of the first type, also when the most recent one
// cannot be reopened), the new-document actions and their default type, the preferences
// command, the renumbering command and the menu bar of a document window.
#include "application/widgets/AppDelegate.h"
#include "application/widgets/MyDocumentController.h"
#include "directories/AdressesStruct.h"
#include "directories/widgets/StructuresWindows.h"
#include "platform/defaults/NotificationCenter.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/DocumentTypes.h"
#include "platform/documents/Windows.h"
#include "support/AlertRecorder.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Stands in for the logbook: the frame only needs a document of the first type.
class FakeLogbook : public tav::Document {
public:
    // Accepts exactly the bytes that dataOfType() writes, so a saved document can be read again.
    // Anything else fails with a message in *error, which must not be null.
    bool readFromData(const QByteArray& data, const QString&, QString* error) override
    {
        if (data == "log")
            return true;
        *error = QStringLiteral("not a logbook");
        return false;
    }
    QByteArray dataOfType(const QString&, QString*) override { return "log"; }
};
} // namespace

// The tests share one controller, made in initTestCase(), so whatever it remembers passes from
// test to test unless init() or cleanup() undoes it. A test that changes other lasting state, such
// as the preferences factory, has to restore it itself.
class TestStartup : public QObject {
    Q_OBJECT
    MyDocumentController* controller = nullptr;
    tst::AlertRecorder alerts{1}; // "Don't Save" when closing, else the second button

    // Starts from an empty registry, so a second call replaces the types instead of adding to
    // them. The logbook is registered after "Structures" and is still the default type when
    // present; without it the default falls to "Structures".
    void registerTypes(bool withLogbook)
    {
        auto& types = tav::DocumentTypes::shared();
        types.resetRegistrations();
        types.registerType("Structures", [] { return new AdressesStruct; }, [](tav::Document* d) { makeStructuresWindows(d); });
        if (withLogbook)
            types.registerType("Carnet de plongee", [] { return new FakeLogbook; });
    }
    // Keeps the order of controller->documents(), which the tests compare as the order of opening.
    QStringList openTypes() const
    {
        QStringList t;
        for (tav::Document* d : controller->documents())
            t << d->fileType();
        return t;
    }

private slots:
    void initTestCase()
    {
        // Installed before the controller is made, so the controller starts on an empty store and
        // not on the user's own settings.
        tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
        registerTypes(true);
        controller = new MyDocumentController;
    }
    void cleanupTestCase() { delete controller; }
    void init()
    {
        // Clears what decides the start-up choice: the memo flag, the recent documents and the
        // registered types, which some tests cut down to "Structures". The alert count is reset
        // too, because tests compare it with exact numbers.
        alerts.clear();
        tav::UserDefaults::standard().removeObject("pense bete");
        controller->clearRecentDocuments();
        registerTypes(true);
    }
    void cleanup()
    {
        // The memo window is not one of the documents, so closing them leaves it open and it is
        // hidden separately. It may also not exist yet, hence the null check.
        controller->closeAllDocuments();
        if (auto* w = controller->penseBeteWindow())
            w->hide();
    }

    // No test code registers defaults in the new store, so anything found here was put there by
    // the application's own set-up.
    void initializeRegistersDefaults()
    {
        // The built-in values are in place before any document exists.
        QVERIFY(!tav::UserDefaults::standard().registrationDomain().isEmpty());
    }

    // With no recent document and no memo flag, neither of the other choices applies and exactly
    // one new logbook opens, without an alert.
    void firstLaunchOpensOneNewLogbook()
    {
        QVERIFY(controller->applicationOpenUntitledFile());
        QCOMPARE(openTypes(), QStringList{"Carnet de plongee"});
        QVERIFY(!tav::isWindowVisible(controller->penseBeteWindow()));
        QCOMPARE(alerts.count(), 0);
    }

    void withoutLogbookTheFirstRegisteredType()
    {
        registerTypes(false);
        QCOMPARE(controller->defaultType(), QString("Structures"));
        QVERIFY(controller->applicationOpenUntitledFile());
        QCOMPARE(openTypes(), QStringList{"Structures"});
    }

    void mostRecentDocumentReopens()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("clubs.tavstruct");
        // A "Structures" document is used on purpose: it is not the default type while the logbook
        // is registered, so the type alone tells a reopened file from a new document.
        auto* doc = controller->openUntitledDocumentOfType("Structures", false);
        QVERIFY(doc);
        QVERIFY(controller->saveDocumentToFile(doc, path));
        controller->closeAllDocuments();
        // Noted after closing, so this path is the most recent entry whatever saving and closing
        // did to the list.
        controller->noteNewRecentDocument(path);

        QVERIFY(controller->applicationOpenUntitledFile());
        QCOMPARE(openTypes(), QStringList{"Structures"});
        QCOMPARE(controller->documents().first()->filePath(), QFileInfo(path).absoluteFilePath());
        QCOMPARE(alerts.count(), 0);
    }

    void unreadableRecentDocumentSaysSoAndOpensALogbook()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("broken.tavstruct");
        // The file exists and has the right extension, so the failure comes from reading its
        // contents and not from a missing file.
        QVERIFY(tst::writeFile(path, "not an archive"));
        controller->noteNewRecentDocument(path);

        QVERIFY(controller->applicationOpenUntitledFile());
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(openTypes(), QStringList{"Carnet de plongee"});
        // An empty path shows that the logbook is a new document and not the broken file opened
        // under another type.
        QVERIFY(controller->documents().first()->filePath().isEmpty());
    }

    void memoWindowAndADocument()
    {
        // The flag adds the memo window to the start-up choice without replacing it: a logbook
        // must still open.
        tav::UserDefaults::standard().setBool("pense bete", true);
        QVERIFY(controller->applicationOpenUntitledFile());
        QVERIFY(tav::isWindowVisible(controller->penseBeteWindow()));
        QCOMPARE(openTypes(), QStringList{"Carnet de plongee"});
    }

    void reactivationRunsTheSameChoice()
    {
        controller->applicationOpenUntitledFile();
        // Closing everything puts the controller back to having nothing open. The untitled
        // document was never saved, so it leaves no recent file and the second call opens a new
        // logbook again.
        controller->closeAllDocuments();
        controller->applicationOpenUntitledFile();
        QCOMPARE(openTypes(), QStringList{"Carnet de plongee"});
    }

    void newDocumentActionsClearTheDefaultType()
    {
        controller->newStructureDocumentMenuAction();
        controller->newStructureDocumentMenuAction();
        controller->newCarnetDocumentMenuAction();
        QCOMPARE(openTypes(), (QStringList{"Structures", "Structures", "Carnet de plongee"}));
        QVERIFY(controller->documents().at(0) != controller->documents().at(1));
        // Each action asks for its own type for one document only. If "Structures" stayed behind
        // as the default, the plain New below would open the wrong type.
        QCOMPARE(controller->defaultType(), QString("Carnet de plongee"));
        controller->newDocument(); // the plain New: the first type
        QCOMPARE(openTypes().last(), QString("Carnet de plongee"));
    }

    void actionOfAnUnbuiltTypeOpensNothing()
    {
        // registerTypes() never registers a type for this action, so there is nothing to create;
        // the default type must survive the failed attempt as well.
        controller->newEpavesDocumentMenuAction();
        QVERIFY(controller->documents().isEmpty());
        QCOMPARE(controller->defaultType(), QString("Carnet de plongee"));
    }

    void preferencesMadeOnce()
    {
        int made = 0;
        // Counts how often the window is built: two commands, one window. This holds only if no
        // earlier test has shown the preferences, because the shared controller keeps the window
        // it made.
        MyDocumentController::setPreferencesWindowFactory([&made] {
            ++made;
            return new QWidget;
        });
        controller->showPreferencePanel();
        controller->showPreferencePanel();
        QCOMPARE(made, 1);
        QVERIFY(tav::isWindowVisible(controller->preferences()));
        controller->preferences()->hide();
        // The factory is static and its lambda refers to the local counter, so it is replaced by
        // an empty one before that counter goes out of scope.
        MyDocumentController::setPreferencesWindowFactory({});
    }

    void renumberingCommandPosts()
    {
        AppDelegate delegate(controller);
        QObject observer;
        int posts = 0;
        tav::NotificationCenter::defaultCenter().addObserver(&observer, tav::notifications::renumDives, nullptr,
                                                             [&posts](const tav::Notification&) { ++posts; });
        // Triggered through the action, so the check covers the link from the menu command to the
        // notification, not just the posting.
        delegate.action("sendRenumDivesNotification")->trigger();
        QCOMPARE(posts, 1);
    }

    void menuBarOfADocumentWindow()
    {
        registerTypes(false); // no logbook: its new-document action stays out of the menu
        AppDelegate delegate(controller);
        QObject calculators;
        // deleteLater is used only because a plain QObject has a slot of that name; the command is
        // added and looked up but not triggered.
        delegate.addToolCommand("displayProfMaxWindow", "Maximum depth…", &calculators, "deleteLater", "Nitrox");
        controller->newStructureDocumentMenuAction();
        auto* list = qobject_cast<QMainWindow*>(controller->documents().first()->mainWindow());
        QVERIFY(list);
        QMenuBar* bar = list->menuBar();
        QStringList menus;
        // Each entry of the bar must be a menu, since menu() is used unchecked. The comparison
        // below fixes both the set of menus and their order.
        for (QAction* a : bar->actions())
            menus << a->menu()->objectName();
        QCOMPARE(menus, (QStringList{"fileMenu", "editMenu", "toolsMenu", "windowMenu", "helpMenu"}));
        auto* byType = bar->findChild<QMenu*>("newDocumentMenu");
        QVERIFY(byType);
        QStringList news;
        for (QAction* a : byType->actions())
            news << a->objectName();
        QCOMPARE(news, QStringList{"newStructureDocumentMenuAction"});
        QStringList file;
        // Entries without an object name, such as separators, are left out.
        for (QAction* a : bar->findChild<QMenu*>("fileMenu")->actions())
            if (!a->objectName().isEmpty())
                file << a->objectName();
        // Checks presence only: further entries or another order in the file menu would still
        // pass. QVERIFY2 prints the name that is absent.
        for (const char* name : {"newDocument", "openDocument", "performClose", "saveDocument", "saveDocumentAs",
                                 "revertDocumentToSaved", "exportDocument", "runPageLayout", "printDocument", "terminate"})
            QVERIFY2(file.contains(name), name);
        QVERIFY(delegate.action("displayProfMaxWindow"));
        // The edit window has its own menu bar too.
        auto* edit = list->findChild<QMainWindow*>("structuresEditWindow");
        Q_UNUSED(edit)
        for (QObject* o : controller->documents().first()->windows())
            if (auto* w = qobject_cast<QMainWindow*>(o))
                QVERIFY(w->menuBar()->findChild<QMenu*>("toolsMenu"));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
