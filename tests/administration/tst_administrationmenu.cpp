// File > New makes each of the equipment inventory, the consumables inventory and the personal
// documents register, as the application registers them.
#include "CompositionRoot.h"
#include "administration/DiversDocuments.h"
#include "administration/InvConso.h"
#include "administration/InvMateriel.h"
#include "application/widgets/AppDelegate.h"
#include "application/widgets/MyDocumentController.h"
#include "platform/defaults/UserDefaults.h"
#include "support/AlertRecorder.h"

#include <QAction>
#include <QtTest>

// Goes through the real menu actions and the application's own type registration, so it checks the
// whole path from a menu item to an open document.
class TestAdministrationMenu : public QObject {
    Q_OBJECT
private slots:
    void newByType_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("className");
        QTest::newRow("equipment") << "newMaterielDocumentMenuAction" << InvMateriel::documentTypeName << "InvMateriel";
        QTest::newRow("consumables") << "newConsommablesDocumentMenuAction" << InvConso::documentTypeName << "InvConso";
        QTest::newRow("register") << "newDocumentDocumentMenuAction" << DiversDocuments::documentTypeName
                                  << "DiversDocuments";
    }
    void newByType()
    {
        QFETCH(QString, action);
        QFETCH(QString, type);
        QFETCH(QString, className);
        tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
        // Registration comes before the trigger, so that the document types are known when the
        // action asks for a new one.
        registerDocumentTypes();
        // Declared ahead of the controller and the delegate, so it is destroyed after them and
        // still answers alerts raised while they are taken down.
        tst::AlertRecorder dontSave(1);
        MyDocumentController controller;
        AppDelegate delegate(&controller);
        QAction* item = delegate.action(action);
        // The action is looked up by its name; a misspelt or removed one stops the row here, with
        // the name in the message, before the pointer is used.
        QVERIFY2(item, qPrintable(action));
        item->trigger();
        QCOMPARE(controller.documents().size(), 1);
        tav::Document* d = controller.documents().first();
        // The meta-object gives the class of the object actually made, whatever the type of the
        // pointer.
        QCOMPARE(QString::fromLatin1(d->metaObject()->className()), className);
        QCOMPARE(d->fileType(), type);
        QVERIFY(d->mainWindow());
    }
};

// The documents open windows, which need the QApplication that QTEST_MAIN creates.
QTEST_MAIN(TestAdministrationMenu)
#include "tst_administrationmenu.moc"
