// Closing and quitting with a dive edited in the form but not yet stored: the save question
// covers the edit, and the answer decides whether the file gets it.
#include "logbook/Carnet.h"
#include "logbook/DiveForm.h"
#include "logbook/widgets/CarnetWindows.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/DocumentTypes.h"
#include "platform/widgets/DesktopServices.h"
#include "platform/widgets/DocumentController.h"
#include "support/AlertRecorder.h"
#include "support/TestText.h"

#include <QTemporaryDir>
#include <QtTest>

using tst::S;

class TestCloseFlows : public QObject {
    Q_OBJECT
    tst::AlertRecorder m_alerts;

private slots:
    void initTestCase()
    {
        tav::installWindowPresenter();
        tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
        tav::DocumentTypes::shared().registerType(Carnet::documentTypeName, [] { return new Carnet; },
                                                  [](tav::Document* d) { makeCarnetWindows(d); });
    }

    void formEditAskedOnClose_data()
    {
        QTest::addColumn<bool>("quit");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("placeInFile");
        QTest::addColumn<bool>("deselect");
        QTest::newRow("close, save") << false << int(tav::DocumentController::SaveChangesSave) << S("Porquerolles") << false;
        QTest::newRow("close, don't save") << false << int(tav::DocumentController::SaveChangesDontSave) << S("Cassis") << false;
        QTest::newRow("quit, save") << true << int(tav::DocumentController::SaveChangesSave) << S("Porquerolles") << false;
        QTest::newRow("quit, don't save") << true << int(tav::DocumentController::SaveChangesDontSave) << S("Cassis") << false;
        QTest::newRow("deselected, close, save") << false << int(tav::DocumentController::SaveChangesSave) << S("Porquerolles") << true;
        QTest::newRow("deselected, quit, save") << true << int(tav::DocumentController::SaveChangesSave) << S("Porquerolles") << true;
    }
    void formEditAskedOnClose()
    {
        QFETCH(bool, quit);
        QFETCH(int, answer);
        QFETCH(QString, placeInFile);
        QFETCH(bool, deselect);
        tav::DocumentController controller;
        QString error;
        auto* doc = qobject_cast<Carnet*>(controller.openUntitledDocumentOfType(Carnet::documentTypeName, false, &error));
        QVERIFY2(doc, qPrintable(error));
        doc->newDive();
        doc->diveForm()->setText(S("lieuField"), S("Cassis"));
        doc->addDive();
        QTemporaryDir dir;
        const QString path = dir.filePath(S("dives.tavlog"));
        QVERIFY2(controller.saveDocumentToFile(doc, path, &error), qPrintable(error));

        // The user shows the dive and types a new place, then closes without leaving the form.
        doc->selectRow(0);
        doc->diveForm()->setText(S("lieuField"), S("Porquerolles"));
        doc->diveForm()->noteUserEdit();
        if (deselect) // a click on the table's empty area
            doc->deselectAll();
        m_alerts.answer = answer;
        m_alerts.clear();
        QVERIFY(quit ? controller.closeAllDocuments() : controller.closeDocument(doc));
        QCOMPARE(m_alerts.count(), 1);
        QVERIFY(controller.documents().isEmpty());

        auto* back = qobject_cast<Carnet*>(controller.openDocumentWithContentsOfFile(path, false, &error, false));
        QVERIFY2(back, qPrintable(error));
        QCOMPARE(back->count(), 1);
        QCOMPARE(back->diveAt(0)->lieu(), placeInFile);
        QVERIFY(controller.closeDocument(back));
    }

    void browsingAsksNothing()
    {
        tav::DocumentController controller;
        QString error;
        auto* doc = qobject_cast<Carnet*>(controller.openUntitledDocumentOfType(Carnet::documentTypeName, false, &error));
        QVERIFY2(doc, qPrintable(error));
        doc->newDive();
        doc->addDive();
        QTemporaryDir dir;
        QVERIFY2(controller.saveDocumentToFile(doc, dir.filePath(S("a.tavlog")), &error), qPrintable(error));
        doc->selectRow(0); // shown, not edited
        m_alerts.clear();
        QVERIFY(controller.closeDocument(doc));
        QCOMPARE(m_alerts.count(), 0);
    }
};

QTEST_MAIN(TestCloseFlows)
#include "tst_closeflows.moc"
