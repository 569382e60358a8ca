// Closing and quitting with a dive selected and edited in the form but not yet stored: the save
// question covers the edit, and the answer decides whether the file gets it.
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

// Runs Carnet documents through a DocumentController: closing or quitting with a pending form
// edit, opening broken files, and closing after merely looking at a dive. The tests that change or
// damage a logbook get theirs from savedLogbook(), and each test has its own controller and
// temporary directory. The one recorder, m_alerts, is shared by all tests and keeps what it
// recorded, so a test clears it just before the step whose alerts it counts. initTestCase() has to
// run first, because it registers the document type that the controller is asked for.
class TestCloseFlows : public QObject {
    Q_OBJECT
    tst::AlertRecorder m_alerts;

    // A new logbook of one dive per place, saved to `path` and left open.
    Carnet* savedLogbook(tav::DocumentController& controller, const QString& path, const QStringList& places)
    {
        QString error;
        auto* doc = qobject_cast<Carnet*>(controller.openUntitledDocumentOfType(Carnet::documentTypeName, false, &error));
        if (!doc)
            return nullptr;
        for (const QString& place : places) {
            // The place goes into the form between newDive() and addDive(), so that the added dive
            // carries it.
            doc->newDive();
            doc->diveForm()->setText(S("lieuField"), place);
            doc->addDive();
        }
        // A failed save gives null just as a failed creation does, so callers need a single check.
        return controller.saveDocumentToFile(doc, path, &error) ? doc : nullptr;
    }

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
        // The deselected rows answer Save and still expect Cassis: an edit kept by mistake would
        // show in the file as well as in the alert count.
        QTest::addColumn<bool>("deselect");
        QTest::newRow("close, save") << false << int(tav::DocumentController::SaveChangesSave) << S("Porquerolles") << false;
        QTest::newRow("close, don't save") << false << int(tav::DocumentController::SaveChangesDontSave) << S("Cassis") << false;
        QTest::newRow("quit, save") << true << int(tav::DocumentController::SaveChangesSave) << S("Porquerolles") << false;
        QTest::newRow("quit, don't save") << true << int(tav::DocumentController::SaveChangesDontSave) << S("Cassis") << false;
        // The form is stored only into the selected dive it shows: with none selected, the
        // edit goes nowhere and the unchanged document asks nothing.
        QTest::newRow("deselected, close")
            << false << int(tav::DocumentController::SaveChangesSave) << S("Cassis") << true;
        QTest::newRow("deselected, quit")
            << true << int(tav::DocumentController::SaveChangesSave) << S("Cassis") << true;
    }
    // Traced for "close, save": the file is first written with Cassis, the form then holds
    // Porquerolles, the one alert is answered with Save, and the file opened again must read
    // Porquerolles. With "don't save" it must still read Cassis.
    void formEditAskedOnClose()
    {
        QFETCH(bool, quit);
        QFETCH(int, answer);
        QFETCH(QString, placeInFile);
        QFETCH(bool, deselect);
        tav::DocumentController controller;
        QString error;
        QTemporaryDir dir;
        const QString path = dir.filePath(S("dives.tavlog"));
        Carnet* doc = savedLogbook(controller, path, {S("Cassis")});
        QVERIFY(doc);

        // The user shows the dive and types a new place, then closes without leaving the form.
        doc->selectRow(0);
        doc->diveForm()->setText(S("lieuField"), S("Porquerolles"));
        // setText() is also how savedLogbook() fills the form from code; this call is what marks
        // the new text as an edit made by the user.
        doc->diveForm()->noteUserEdit();
        if (deselect) // a click on the table's empty area
            doc->deselectAll();
        // The answer stays set from one row to the next, so each row sets its own before closing.
        m_alerts.answer = answer;
        m_alerts.clear();
        // Both answers let the close go through, so true is expected in every row.
        QVERIFY(quit ? controller.closeAllDocuments() : controller.closeDocument(doc));
        QCOMPARE(m_alerts.count(), deselect ? 0 : 1);
        QVERIFY(controller.documents().isEmpty());

        // The result is read from the file through a new document, since the closed one could only
        // show what was in memory.
        auto* back = qobject_cast<Carnet*>(controller.openDocumentWithContentsOfFile(path, false, &error, false));
        QVERIFY2(back, qPrintable(error));
        // Still one dive: the edit must change the selected dive, not add another.
        QCOMPARE(back->count(), 1);
        QCOMPARE(back->diveAt(0)->lieu(), placeInFile);
        QVERIFY(controller.closeDocument(back));
    }

    void openFaultsInPlainWords_data()
    {
        QTest::addColumn<int>("keep");      // bytes of a good logbook kept; -1: other bytes
        QTest::addColumn<QByteArray>("other");
        QTest::addColumn<QString>("plain"); // the first line of the reason
        QTest::addColumn<QString>("detail"); // on the second line
        const QString app = QCoreApplication::applicationName();
        QTest::newRow("empty") << 0 << QByteArray() << S("The file is empty.") << S("empty");
        QTest::newRow("cut in half") << -2 << QByteArray()
            << S("The file ends before it is complete: it may have been cut short while it was copied or saved.")
            << S("at byte");
        QTest::newRow("cut near its end") << -3 << QByteArray()
            << S("The file ends before it is complete: it may have been cut short while it was copied or saved.")
            << S("at byte");
        QTest::newRow("a text file") << -1 << QByteArray("Dive 1, Cassis, 30 m\n")
            << S("The file is damaged, or it is not a %1 document.").arg(app) << S("typed-stream");
    }
    void openFaultsInPlainWords()
    {
        QFETCH(int, keep);
        QFETCH(QByteArray, other);
        QFETCH(QString, plain);
        QFETCH(QString, detail);
        tav::DocumentController controller;
        QString error;
        QTemporaryDir dir;
        const QString good = dir.filePath(S("good.tavlog"));
        Carnet* doc = savedLogbook(controller, good, {S("Cassis"), S("Riou"), S("Sormiou")});
        QVERIFY(doc);
        QVERIFY(controller.closeDocument(doc));
        QByteArray bytes = other;
        // Only -1 skips this block and writes the row's own bytes; -2 and -3 are codes for cuts,
        // not lengths.
        if (keep >= 0 || keep < -1) {
            QFile f(good);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray all = f.readAll();
            // For a good file of 1000 bytes, 0 keeps nothing, -2 keeps the first 500 and -3 keeps
            // 992, all but the last 8.
            bytes = keep >= 0 ? all.left(keep) : keep == -2 ? all.left(all.size() / 2) : all.left(all.size() - 8);
        }
        const QString bad = dir.filePath(S("bad.tavlog"));
        QFile out(bad);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        // Closing flushes QFile's buffer; before that, the controller could find a file still
        // lacking its bytes.
        out.close();
        m_alerts.clear();
        QVERIFY(!controller.openDocumentWithContentsOfFile(bad, false, &error));
        // Must come before at(0), which needs a non-empty list.
        QCOMPARE(m_alerts.count(), 1);
        const tav::AlertRequest& a = m_alerts.asked.at(0);
        QVERIFY2(a.message.contains(S("bad.tavlog")), qPrintable(a.message));
        const QStringList lines = a.informativeText.split(QLatin1Char('\n'));
        // value() gives an empty string for a missing line, so a shorter text fails the comparison
        // instead of stopping the program.
        QCOMPARE(lines.value(0), plain);
        QVERIFY2(lines.value(1).contains(detail), qPrintable(a.informativeText));
        // The technical detail belongs to the second line of the informative text and must not
        // leak into the alert's main message.
        QVERIFY(!a.message.contains(detail));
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
        // Selecting fills the form without noteUserEdit(), so the document just saved must still
        // count as unchanged.
        doc->selectRow(0); // shown, not edited
        m_alerts.clear();
        QVERIFY(controller.closeDocument(doc));
        QCOMPARE(m_alerts.count(), 0);
    }
};

QTEST_MAIN(TestCloseFlows)
#include "tst_closeflows.moc"
