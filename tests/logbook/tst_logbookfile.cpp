// A logbook made, saved and reopened through the document machinery, as the application does.
#include "logbook/Carnet.h"
#include "logbook/DiveForm.h"
#include "logbook/widgets/CarnetWindows.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/DocumentTypes.h"
#include "platform/widgets/DesktopServices.h"
#include "platform/widgets/DocumentController.h"
#include "support/AlertRecorder.h"
#include "support/TestFiles.h"
#include "support/TestText.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

using tst::S;

class TestLogbookFile : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests. The type must be registered before a controller can create or
    // open a Carnet; the registration pairs the factory with the function that builds the windows
    // of a new document.
    void initTestCase()
    {
        tav::installWindowPresenter();
        tst::answerAlerts(0);
        tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
        tav::DocumentTypes::shared().registerType(Carnet::documentTypeName, [] { return new Carnet; },
                                                  [](tav::Document* d) { makeCarnetWindows(d); });
    }

    // Three dives go through the one form of the document, then to disk and back. The form is
    // reused, so each pass sets its fields again between newDive and addDive.
    void saveAndReopenKeepsEveryField()
    {
        tav::DocumentController controller;
        QString error;
        auto* doc = qobject_cast<Carnet*>(controller.openUntitledDocumentOfType(Carnet::documentTypeName, false, &error));
        QVERIFY2(doc, qPrintable(error));
        DiveForm* f = doc->diveForm();
        for (int n = 1; n <= 3; ++n) {
            doc->newDive();
            f->setText(S("lieuField"), QStringLiteral("Île Maïre %1").arg(n));
            f->setText(S("profondeurField"), S("32.7"));
            f->setText(S("tempsField"), S("48"));
            // Only the second dive leaves the water temperature blank, to check that a blank
            // survives next to real values.
            f->setText(S("tempEauField"), n == 2 ? S("") : S("14"));
            f->setText(S("depthDeco_Level_1_Field"), S("4.5"));
            f->setState(S("deco_Level_6_Switch"), 1);
            f->selectTag(S("typePlongeePopUp"), 0);
            f->selectTag(S("lowSetpointPopUp"), 2);
            f->setText(S("notesField"), S("Line one\nLine two"));
            // Clearing first gives each dive exactly five samples, whatever the form still held
            // from the dive before.
            f->_plgProfilProfondeur.clear();
            for (double d : {0.0, 12.5, 32.7, 6.0, 0.0})
                f->_plgProfilProfondeur.append(d);
            doc->addDive();
        }
        QCOMPARE(doc->count(), 3);
        // A blank temperature is stored as -50, which keeps it distinct from a real 0.
        QCOMPARE(doc->diveAt(1)->tempEau(), -50);

        QTemporaryDir dir;
        const QString path = dir.filePath(S("dives.tavlog"));
        QVERIFY2(controller.saveDocumentToFile(doc, path, &error), qPrintable(error));
        QVERIFY(!doc->isDocumentEdited());
        // Taken by value and before the close, so that the comparison further down reads its own
        // container and does not go through the closed document.
        const auto saved = doc->dives();
        QVERIFY(controller.closeDocument(doc));

        auto* back = qobject_cast<Carnet*>(controller.openDocumentWithContentsOfFile(path, false, &error, false));
        QVERIFY2(back, qPrintable(error));
        QCOMPARE(back->count(), 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY(back->diveAt(i)->sameFieldsAs(*saved[size_t(i)]));
        QCOMPARE(back->diveAt(0)->decoDepth_Level_1(), 4.5f);
        QCOMPARE(back->diveAt(2)->profilProfondeur().size(), 5);
        // The window set-up selected the last dive and the form shows it.
        QCOMPARE(back->selectedRow(), 2);
        QCOMPARE(back->diveForm()->text(S("lieuField")), QStringLiteral("Île Maïre 3"));
        // Filling the form on opening must not count as an edit.
        QVERIFY(!back->isDocumentEdited());
    }

    // The content starts with the streamtyped signature, so the refusal has to come from decoding
    // what follows it. A failed open must give a message and leave no document in the controller.
    void foreignFileIsRefused()
    {
        tav::DocumentController controller;
        QTemporaryDir dir;
        const QString path = dir.filePath(S("broken.tavlog"));
        QVERIFY(tst::writeFile(path, "\x04\x0bstreamtyped\x81\xe8\x03\x84\x01@garbage"));
        QString error;
        QVERIFY(!controller.openDocumentWithContentsOfFile(path, false, &error, false));
        QVERIFY(!error.isEmpty());
        QVERIFY(controller.documents().isEmpty());
    }
};

QTEST_MAIN(TestLogbookFile)
#include "tst_logbookfile.moc"
