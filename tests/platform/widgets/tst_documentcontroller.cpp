// Document controller flows with the alert responder and the file panels scripted.
#include "TestDocument.h"

#include "platform/defaults/UserDefaults.h"
#include "platform/widgets/DocumentController.h"
#include "support/AlertRecorder.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using tav::DocumentController;

namespace {

// The path of the file written, empty when it could not be.
QString writeFile(const QString& path, const QByteArray& data)
{
    // Handing the path back lets a test write a file and keep its name in one expression.
    return tst::writeFile(path, data) ? path : QString();
}

using tst::readFile;

} // namespace

// Runs the document controller on real files in a temporary folder, with nobody at the screen.
// init gives each test fresh user defaults, a fresh controller and empty records. The panel
// responder answers from m_panelPaths and m_panelFilter and keeps the requests in m_panels, while
// m_alerts answers the alerts from its queue and keeps what they asked. A test therefore sets its
// answers before it calls the controller, then compares the result, the document, the bytes on
// disk and the number of questions. The folder is shared by the tests, so files of one remain for
// the next unless removed.
class TestDocumentController : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Made by init and destroyed by cleanup; a test may put a subclass of its own here.
    std::unique_ptr<DocumentController> m_controller;
    tst::AlertRecorder m_alerts; // its queued answers are given in turn; 0 when they run out
    QStringList m_panelPaths; // what the next panel returns
    // The filter given back as chosen, counted from 0. init does not reset it, so a test that sets
    // another value has to set it back.
    int m_panelFilter = 0;
    // Kept in the order they came; the count tells whether a panel was opened at all.
    QList<DocumentController::PanelRequest> m_panels;

    QString path(const QString& name) const { return m_dir.filePath(name); }
    // The cast is unchecked and relies on "Structures" being the type of TestDocument, registered
    // in initTestCase. A null document stays null through it.
    TestDocument* newDocument()
    {
        return static_cast<TestDocument*>(m_controller->openUntitledDocumentOfType(QStringLiteral("Structures")));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Done once for the run: the controllers that init makes later work with the same
        // registration.
        TestDocument::registerType();
    }

    void init()
    {
        // The list of recent documents is kept in the user defaults, so without fresh ones the
        // files of one test would turn up in the next one's list.
        tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
        m_alerts.clear();
        m_panels.clear();
        m_panelPaths.clear();
        // The paths are read when a panel is asked for, not when the responder is set, so a test
        // can change them between two panels. An empty list stands for a cancelled panel.
        DocumentController::setPanelResponder([this](const DocumentController::PanelRequest& r) {
            m_panels << r;
            DocumentController::PanelResult res;
            res.paths = m_panelPaths;
            res.filterIndex = m_panelFilter;
            return res;
        });
        m_controller = std::make_unique<DocumentController>();
    }

    void cleanup()
    {
        m_controller.reset();
        // Objects released with deleteLater go when their event is handled. Sending those events
        // here deletes them before the next test begins, not in the middle of it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void newDocumentOfType()
    {
        TestDocument* d = newDocument();
        QVERIFY(d);
        QCOMPARE(d->fileType(), QStringLiteral("Structures"));
        QVERIFY(d->listWindow && d->editWindow);
        QCOMPARE(d->mainWindow(), d->listWindow);
        // Both windows exist from the start, but opening shows just the main one.
        QVERIFY(d->listWindow->isVisible());
        QVERIFY(!d->editWindow->isVisible());
        // "[*]" is where Qt puts the mark of a modified window. isWindowModified switches the
        // mark, and the title text itself stays the same.
        QCOMPARE(d->listWindow->windowTitle(), QStringLiteral("Untitled[*]"));
        QCOMPARE(d->editWindow->windowTitle(), QStringLiteral("Untitled - Edit[*]"));
        QVERIFY(!d->listWindow->isWindowModified());
        d->addLine(QStringLiteral("a"));
        QVERIFY(d->listWindow->isWindowModified());
        // One change marks both windows of the document, not the main one alone.
        QVERIFY(d->editWindow->isWindowModified());
        // A second one is "Untitled 2".
        QCOMPARE(newDocument()->displayName(), QStringLiteral("Untitled 2"));
        QCOMPARE(m_controller->documents().size(), 2);
    }

    void unknownTypeOpensNothing_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("missing translation") << QStringLiteral("error !");
        QTest::newRow("registered nowhere") << QStringLiteral("Epaves");
    }
    void unknownTypeOpensNothing()
    {
        QFETCH(QString, type);
        QString error;
        QVERIFY(!m_controller->openUntitledDocumentOfType(type, true, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(m_controller->documents().isEmpty());
        // The failure is told through `error` alone; no alert is shown for a type that cannot be
        // opened.
        QVERIFY(m_alerts.asked.isEmpty());
    }

    void saveAsThenSave()
    {
        TestDocument* d = newDocument();
        d->addLine(QStringLiteral("one"));
        m_panelPaths = {path(QStringLiteral("book"))};
        QVERIFY(m_controller->saveDocument(d)); // no file yet: Save As
        QCOMPARE(m_panels.size(), 1);
        QCOMPARE(m_panels[0].kind, DocumentController::PanelRequest::Save);
        const QString file = path(QStringLiteral("book.tavstruct")); // the extension is added
        QCOMPARE(readFile(file), QByteArray("TESTDOC\none"));
        QCOMPARE(d->filePath(), file);
        QVERIFY(!d->isDocumentEdited());
        QCOMPARE(d->listWindow->windowTitle(), QStringLiteral("book.tavstruct[*]"));
        // A successful Save As does several things together: it writes the file, sets the path,
        // clears the changed mark, retitles the window and enters the file in the recent list.
        QCOMPARE(m_controller->recentDocumentURLs(), QStringList{file});
        d->addLine(QStringLiteral("two"));
        QVERIFY(m_controller->saveDocument(d));
        QCOMPARE(m_panels.size(), 1); // no second panel
        // The document is written whole again, both lines after the heading, instead of the new
        // line being added to the old file.
        QCOMPARE(readFile(file), QByteArray("TESTDOC\none\ntwo"));
    }

    void windowRetitledByItsDocumentKeepsItsTitle()
    {
        TestDocument* d = newDocument();
        // The document gives just its own part of the title; the display name in front and the
        // "[*]" at the end are added to it.
        d->editWindow->setWindowTitle(QStringLiteral("Card 3"));
        QCOMPARE(d->editWindow->windowTitle(), QStringLiteral("Untitled - Card 3[*]"));
        d->addLine(QStringLiteral("one"));
        m_panelPaths = {path(QStringLiteral("titles"))};
        QVERIFY(m_controller->saveDocument(d));
        // The save exchanges the name in front, "Untitled" for "titles.tavstruct", and leaves
        // "Card 3" alone. The window's own part has to be known apart from the full title for
        // that.
        QCOMPARE(d->editWindow->windowTitle(), QStringLiteral("titles.tavstruct - Card 3[*]"));
        QCOMPARE(d->listWindow->windowTitle(), QStringLiteral("titles.tavstruct[*]"));
    }

    // The name chosen in the panel, and the file Save As writes.
    void saveAsKeepsItsOwnExtension_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "clubs"
                                      << "clubs.tavstruct";
        QTest::newRow("its own") << "clubs.tavstruct"
                                 << "clubs.tavstruct";
        // The extension is recognised whatever its case, and the name stays as it was typed.
        QTest::newRow("its own, in capitals") << "clubs.TAVSTRUCT"
                                              << "clubs.TAVSTRUCT";
        // The extension of another document type is replaced, not kept in front of the right one.
        QTest::newRow("another type's") << "clubs.tavwrecks"
                                        << "clubs.tavstruct";
        // The logbook's type is not registered in this program, as the row with "dives.tavlog"
        // further down shows, yet its extension is replaced as well.
        QTest::newRow("the logbook's") << "clubs.tavlog"
                                       << "clubs.tavstruct";
        // A suffix that belongs to no document type is part of the name, so the extension goes
        // after it. Were it replaced, "clubs.2024" and "clubs.2025" would both end as
        // "clubs.tavstruct".
        QTest::newRow("another suffix") << "clubs.2024"
                                        << "clubs.2024.tavstruct";
        // The dot already there is used, giving one dot and not two.
        QTest::newRow("a trailing dot") << "clubs."
                                        << "clubs.tavstruct";
    }
    void saveAsKeepsItsOwnExtension()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        // A folder of its own, so that the listing below proves that one file was written and that
        // nothing is left under the chosen name.
        QTemporaryDir dir;
        TestDocument* d = newDocument();
        d->addLine(QStringLiteral("one"));
        m_panelPaths = {dir.filePath(chosen)};
        QVERIFY(m_controller->saveDocumentAs(d));
        QCOMPARE(m_panels.last().defaultSuffix, QStringLiteral("tavstruct"));
        QCOMPARE(d->filePath(), dir.filePath(written));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
        QCOMPARE(readFile(dir.filePath(written)), QByteArray("TESTDOC\none"));
        QCOMPARE(m_alerts.count(), 0);
    }

    // The panel asked about "clubs.tavwrecks"; the file written instead exists: asked first.
    void saveAsAsksBeforeReplacingTheFileItsExtensionNames_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("replace") << 0;
        QTest::newRow("cancel") << 1;
    }
    void saveAsAsksBeforeReplacingTheFileItsExtensionNames()
    {
        QFETCH(int, answer);
        const QString existing = writeFile(path(QStringLiteral("kept.tavstruct")), "TESTDOC\nold");
        TestDocument* d = newDocument();
        d->addLine(QStringLiteral("new"));
        // No file of this name exists, so a panel would have had nothing to ask about. The file it
        // turns into, "kept.tavstruct", does exist, and the controller has to ask for itself.
        m_panelPaths = {path(QStringLiteral("kept.tavwrecks"))};
        m_alerts.queued = {answer};
        QCOMPARE(m_controller->saveDocumentAs(d), answer == 0);
        QCOMPARE(m_alerts.count(), 1);
        QVERIFY(m_alerts.asked[0].message.contains(QStringLiteral("kept.tavstruct")));
        QCOMPARE(readFile(existing), answer == 0 ? QByteArray("TESTDOC\nnew") : QByteArray("TESTDOC\nold"));
        // After a cancel the document is still without a file, as if Save As had not been chosen.
        QCOMPARE(d->filePath(), answer == 0 ? existing : QString());
        // Neither answer may leave a file under the name chosen in the panel.
        QVERIFY(!QFile::exists(path(QStringLiteral("kept.tavwrecks"))));
        QFile::remove(existing);
    }

    void saveAsCancelled()
    {
        TestDocument* d = newDocument();
        d->addLine(QStringLiteral("x"));
        // init has emptied m_panelPaths, so the panel comes back without a path, which counts as a
        // cancel: no file, no new state.
        QVERIFY(!m_controller->saveDocumentAs(d));
        QVERIFY(d->isDocumentEdited());
        QVERIFY(d->filePath().isEmpty());
    }

    void saveFailureKeepsChangedState()
    {
        TestDocument* d = newDocument();
        d->addLine(QStringLiteral("x"));
        // The folder does not exist, so the write fails after the panel has been answered. The
        // document has to come out as it went in, still changed and without a path; otherwise a
        // later close would ask nothing and the line would be lost.
        m_panelPaths = {path(QStringLiteral("no/such/folder/book.tavstruct"))};
        QVERIFY(!m_controller->saveDocument(d));
        QCOMPARE(m_alerts.count(), 1);
        QVERIFY(m_alerts.asked[0].message.contains(QStringLiteral("book.tavstruct")));
        QVERIFY(d->isDocumentEdited());
        QVERIFY(d->filePath().isEmpty());
    }

    void saveAsOntoAnOpenDocumentsFileIsRefused()
    {
        const QString file = writeFile(path(QStringLiteral("taken.tavstruct")), "TESTDOC\nmine");
        QVERIFY(m_controller->openDocumentWithContentsOfFile(file));
        TestDocument* d = newDocument();
        d->addLine(QStringLiteral("other"));
        m_panelPaths = {file};
        // The file belongs to another open document. Writing over it would leave two documents
        // with one file, each able to overwrite the other, so the save is refused with an alert
        // and the bytes stay.
        QVERIFY(!m_controller->saveDocumentAs(d));
        QCOMPARE(m_alerts.count(), 1);
        QCOMPARE(readFile(file), QByteArray("TESTDOC\nmine"));
        QVERIFY(d->filePath().isEmpty());
    }

    void closeChangedDocument_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("saved");
        // Only Save writes to the file and only Cancel keeps the document open; Don't Save closes
        // it and leaves the old bytes.
        QTest::newRow("Save") << int(DocumentController::SaveChangesSave) << true << true;
        QTest::newRow("Don't Save") << int(DocumentController::SaveChangesDontSave) << true << false;
        QTest::newRow("Cancel") << int(DocumentController::SaveChangesCancel) << false << false;
    }
    void closeChangedDocument()
    {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(bool, saved);
        const QString file = writeFile(path(QStringLiteral("close.tavstruct")), "TESTDOC\nold");
        auto* d = static_cast<TestDocument*>(m_controller->openDocumentWithContentsOfFile(file));
        QVERIFY(d);
        d->addLine(QStringLiteral("new"));
        m_alerts.queued = {answer};
        // A close that succeeds may delete the document, so from here on the controller and the
        // file are looked at, not `d`.
        QCOMPARE(m_controller->closeDocument(d), closed);
        QCOMPARE(m_alerts.count(), 1);
        QCOMPARE(m_alerts.asked[0].buttons.size(), 3);
        QVERIFY(m_alerts.asked[0].message.contains(QStringLiteral("close.tavstruct")));
        QCOMPARE(m_controller->documents().size(), closed ? 0 : 1);
        QCOMPARE(readFile(file), saved ? QByteArray("TESTDOC\nold\nnew") : QByteArray("TESTDOC\nold"));
    }

    void closeUnchangedAsksNothing()
    {
        TestDocument* d = newDocument();
        QVERIFY(m_controller->closeDocument(d));
        QVERIFY(m_alerts.asked.isEmpty());
        QVERIFY(m_controller->documents().isEmpty());
    }

    void closingMainWindowClosesDocument()
    {
        TestDocument* d = newDocument();
        d->addLine(QStringLiteral("x"));
        m_alerts.queued = {DocumentController::SaveChangesCancel};
        // Closing the main window is closing the document, with the same question. Cancel makes
        // close() return false and keeps both.
        QVERIFY(!d->listWindow->close());
        QVERIFY(d->listWindow->isVisible());
        QCOMPARE(m_controller->documents().size(), 1);
        m_alerts.queued = {DocumentController::SaveChangesDontSave};
        QVERIFY(d->listWindow->close());
        QVERIFY(m_controller->documents().isEmpty());
        // One question for each of the two attempts: the cancelled one leaves nothing behind that
        // would spare the second.
        QCOMPARE(m_alerts.count(), 2);
    }

    void closingOtherWindowOnlyHidesIt()
    {
        TestDocument* d = newDocument();
        d->showWindows();
        // The controller lists its documents by their base class, so the comparison below needs a
        // pointer of that type.
        tav::Document* doc = d;
        d->editWindow->show();
        // This window is not the document's main one, so its close succeeds without a question and
        // the document stays open.
        QVERIFY(d->editWindow->close());
        QCOMPARE(m_controller->documents(), QList<tav::Document*>{doc});
        QVERIFY(d->editWindow); // kept for the next show
    }

    void quitAsksForEveryChangedDocument_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("left");
        QTest::newRow("don't save both") << QList<int>{1, 1} << 2 << 0;
        // Three documents are open, two of them changed. The cancel comes before anything is
        // closed, so all 3 remain, the unchanged one included.
        QTest::newRow("cancel at the first") << QList<int>{2} << 1 << 3;
        // The document answered with 1 is closed and stays closed after the cancel. The unchanged
        // one is still open beside the one cancelled, so 3 - 1 = 2 are left.
        QTest::newRow("cancel at the second") << QList<int>{1, 2} << 2 << 2;
    }
    void quitAsksForEveryChangedDocument()
    {
        QFETCH(QList<int>, answers);
        QFETCH(int, questions);
        QFETCH(int, left);
        newDocument()->addLine(QStringLiteral("a"));
        newDocument();                               // unchanged: no question
        newDocument()->addLine(QStringLiteral("b"));
        m_alerts.queued = answers;
        // The result is true just when nothing stays open, which is what tells a quit that it may
        // go on.
        QCOMPARE(m_controller->closeAllDocuments(), left == 0);
        QCOMPARE(m_alerts.count(), questions);
        QCOMPARE(m_controller->documents().size(), left);
    }

    void openBadFileChangesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("contents"); // empty: the file does not exist
        QTest::newRow("damaged") << QStringLiteral("bad.tavstruct") << QByteArray("garbage");
        QTest::newRow("empty") << QStringLiteral("empty.tavstruct") << QByteArray("");
        // QByteArray() is null, while the QByteArray("") of the row before is merely empty. The
        // test tells a missing file from an empty one by isNull(), so the two must not be
        // exchanged.
        QTest::newRow("missing") << QStringLiteral("missing.tavstruct") << QByteArray();
        QTest::newRow("unknown extension") << QStringLiteral("bad.xyz") << QByteArray("garbage");
        // An exception out of the document's reader has to end as an error text like the other
        // failures, not travel on through the controller.
        QTest::newRow("reader throws") << QStringLiteral("throw.tavstruct") << QByteArray("THROW");
        QTest::newRow("type not registered") << QStringLiteral("dives.tavlog") << QByteArray("garbage");
    }
    void openBadFileChangesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, contents);
        const QString good = writeFile(path(QStringLiteral("good.tavstruct")), "TESTDOC\nkeep");
        // A good document is open during the failure, so that damage to the controller's list, to
        // another document or to the recent files would show.
        auto* open = static_cast<TestDocument*>(m_controller->openDocumentWithContentsOfFile(good));
        QVERIFY(open);
        const QString file = path(name);
        // The folder is shared with other rows and tests; a file left there under this name would
        // spoil the "missing" row.
        QFile::remove(file);
        if (!contents.isNull())
            writeFile(file, contents);
        QString error;
        QVERIFY(!m_controller->openDocumentWithContentsOfFile(file, true, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(m_alerts.count(), 1);
        QVERIFY2(m_alerts.asked[0].message.contains(name), qPrintable(m_alerts.asked[0].message));
        // The message names the file and the informative text carries the reason, the same one
        // that `error` gives the caller.
        QVERIFY(m_alerts.asked[0].informativeText.contains(error));
        QCOMPARE(m_controller->documents(), QList<tav::Document*>{open});
        QCOMPARE(open->lines, QStringList{QStringLiteral("keep")});
        QVERIFY(!open->isDocumentEdited());
        // A file that could not be read is not entered in the recent list; just the good one is
        // there.
        QCOMPARE(m_controller->recentDocumentURLs(), QStringList{good});
    }

    void openTriesTypesWithoutKnownExtension()
    {
        const QString file = writeFile(path(QStringLiteral("plain.dat")), "TESTDOC\nx");
        // The extension says nothing about the type here, so the content decides. The same way
        // fails for "garbage" in "bad.xyz" above.
        tav::Document* d = m_controller->openDocumentWithContentsOfFile(file);
        QVERIFY(d);
        QCOMPARE(d->fileType(), QStringLiteral("Structures"));
        // Reading fills the document, but that does not count as a change by the user.
        QVERIFY(!d->isDocumentEdited());
    }

    void openSameFileTwiceGivesOneDocument()
    {
        const QString file = writeFile(path(QStringLiteral("twice.tavstruct")), "TESTDOC\nx");
        tav::Document* a = m_controller->openDocumentWithContentsOfFile(file);
        // The path is spelled differently, with "/./" in it, yet names the same file. Were the
        // spellings compared as they stand, a second document would open on the file, and the two
        // could overwrite each other's changes.
        QCOMPARE(m_controller->openDocumentWithContentsOfFile(m_dir.path() + QStringLiteral("/./twice.tavstruct")), a);
        QCOMPARE(m_controller->documents().size(), 1);
    }

    // A damaged file named on the command line that is also the most recent document: one
    // message, then a new document.
    void startTellsOfAnUnreadableFileOnce()
    {
        const QString file = writeFile(path(QStringLiteral("twice-told.tavstruct")), "TESTDOC\nx");
        // The file is noted while it is still good and damaged afterwards. start then meets it
        // twice: as the file named, and through RecentFirst as the most recent one.
        m_controller->noteNewRecentDocument(file);
        writeFile(file, "garbage");
        struct RecentFirst : DocumentController {
            QString defaultType() const override { return QStringLiteral("Structures"); }
            // Tries the most recent document and falls back to the base class, which opens a new
            // one, when there is none or it cannot be read.
            bool applicationOpenUntitledFile() override
            {
                const QStringList recent = recentDocumentURLs();
                if (!recent.isEmpty() && openDocumentWithContentsOfFile(recent.first()))
                    return true;
                return DocumentController::applicationOpenUntitledFile();
            }
        };
        // Takes the place of the controller that init made. The recent file noted before is still
        // known, as the list lives in the user defaults and not in the controller.
        m_controller = std::make_unique<RecentFirst>();
        m_controller->start({file});
        QCOMPARE(m_alerts.count(), 1);
        QVERIFY(m_alerts.asked[0].message.contains(QStringLiteral("twice-told.tavstruct")));
        QCOMPARE(m_controller->documents().size(), 1);
        // The document that is open has no file, so it is the new one from the fallback.
        QVERIFY(m_controller->documents().first()->filePath().isEmpty());
        // Later on, the same file is told about again.
        QVERIFY(!m_controller->openDocumentWithContentsOfFile(file));
        QCOMPARE(m_alerts.count(), 2);
    }

    void startOpensNamedFilesElseUntitled()
    {
        const QString file = writeFile(path(QStringLiteral("start.tavstruct")), "TESTDOC\nx");
        // The argument that begins with "--" is not taken for a file. One document in the end also
        // means that no untitled one is opened beside a named file.
        m_controller->start({QStringLiteral("--option"), file});
        QCOMPARE(m_controller->documents().size(), 1);
        QCOMPARE(m_controller->documents().first()->filePath(), file);
    }

    void exportLeavesTheDocumentAlone()
    {
        const QString file = writeFile(path(QStringLiteral("exp.tavstruct")), "TESTDOC\na");
        auto* d = static_cast<TestDocument*>(m_controller->openDocumentWithContentsOfFile(file));
        d->addLine(QStringLiteral("b"));
        m_panelPaths = {path(QStringLiteral("copy"))};
        // The index picks the kind of export, and with it the ".txt" that is added to "copy".
        m_panelFilter = 0; // "Text"
        QVERIFY(m_controller->exportDocument(d));
        QCOMPARE(readFile(path(QStringLiteral("copy.txt"))), QByteArray("a\nb"));
        // An export writes a copy and nothing else. Path, type, changed mark, the saved file and
        // the recent list stay as they were, whereas Save As would change the path, the mark and
        // the list.
        QCOMPARE(d->filePath(), file);
        QCOMPARE(d->fileType(), QStringLiteral("Structures"));
        QVERIFY(d->isDocumentEdited());
        QCOMPARE(readFile(file), QByteArray("TESTDOC\na"));
        QCOMPARE(m_controller->recentDocumentURLs(), QStringList{file});
        QVERIFY(m_panels.last().filters.first().contains(QStringLiteral("Plain text")));
    }

    void exportFailureIsReported()
    {
        TestDocument* d = newDocument();
        QString error;
        // The export itself fails here: its own text reaches `error`, and no file is left behind.
        QVERIFY(!m_controller->exportDocumentToFile(d, QStringLiteral("Broken"), path(QStringLiteral("b.bin")), &error));
        QCOMPARE(error, QStringLiteral("This export always fails."));
        QVERIFY(!QFile::exists(path(QStringLiteral("b.bin"))));
        // The name of an export that does not exist fails as well, instead of falling back to
        // another one.
        QVERIFY(!m_controller->exportDocumentToFile(d, QStringLiteral("Nope"), path(QStringLiteral("n")), &error));
        QVERIFY(d->filePath().isEmpty());
    }

    void revertRestoresTheFile()
    {
        const QString file = writeFile(path(QStringLiteral("rev.tavstruct")), "TESTDOC\na");
        auto* d = static_cast<TestDocument*>(m_controller->openDocumentWithContentsOfFile(file));
        d->addLine(QStringLiteral("b"));
        m_alerts.queued = {1}; // Cancel
        QVERIFY(!m_controller->revertDocumentToSaved(d));
        QCOMPARE(d->lines.size(), 2);
        m_alerts.queued = {0}; // Revert
        QVERIFY(m_controller->revertDocumentToSaved(d));
        QCOMPARE(d->lines, QStringList{QStringLiteral("a")});
        QVERIFY(!d->isDocumentEdited());
        // A file damaged since: the document keeps what it holds.
        d->addLine(QStringLiteral("c"));
        writeFile(file, "garbage");
        m_alerts.queued = {0};
        // The user agreed to the revert, but the file cannot be read. The two lines in memory and
        // the changed mark have to outlast the attempt, as they are now the one good copy.
        QVERIFY(!m_controller->revertDocumentToSaved(d));
        QCOMPARE(d->lines.size(), 2);
        QVERIFY(d->isDocumentEdited());
    }

    void recentDocumentsOrderAndPruning()
    {
        QStringList files;
        for (int i = 0; i < 12; ++i)
            files << writeFile(path(QStringLiteral("r%1.tavstruct").arg(i)), "TESTDOC\n");
        for (const QString& f : files)
            m_controller->noteNewRecentDocument(f);
        QStringList recent = m_controller->recentDocumentURLs();
        QCOMPARE(recent.size(), DocumentController::maximumRecentDocumentCount());
        QCOMPARE(recent.first(), files.last()); // most recent first
        // Noted in the order 0 to 11, the files are listed from 11 back to 2. The two oldest, 0
        // and 1, have dropped out, which makes the maximum 10.
        QCOMPARE(recent.last(), files[2]);
        m_controller->noteNewRecentDocument(files[5]); // again: moves to the front, once
        recent = m_controller->recentDocumentURLs();
        QCOMPARE(recent.first(), files[5]);
        QCOMPARE(recent.count(files[5]), 1);
        // Both files are in the list at this point. Once they are gone from the disk, reading the
        // list leaves them out: 10 - 2 = 8 remain, and the older files that dropped out do not
        // come back.
        QFile::remove(files[11]);
        QFile::remove(files[7]);
        recent = m_controller->recentDocumentURLs();
        QVERIFY(!recent.contains(files[11]) && !recent.contains(files[7]));
        QCOMPARE(recent.size(), DocumentController::maximumRecentDocumentCount() - 2);
        // Pruned in the user defaults too.
        QCOMPARE(tav::UserDefaults::standard().stringArrayForKey(QStringLiteral("recent documents")), recent);
        // A stored value of the wrong kind reads as an empty list.
        tav::UserDefaults::standard().setObject(QStringLiteral("recent documents"), 42);
        // The value is a number where a list belongs. Reading it gives no files and does not fail,
        // and the file noted next starts a new list.
        QVERIFY(m_controller->recentDocumentURLs().isEmpty());
        // The Open Recent menu lists them and opens one.
        m_controller->noteNewRecentDocument(files[0]);
        QMenu* menu = m_controller->recentDocumentsMenu();
        // The menu is filled when it is about to show. It is not opened here, so the signal is
        // sent by hand; without it the first action would not be there to read.
        emit menu->aboutToShow();
        QAction* first = menu->actions().first();
        // The action carries the full path as its data, so what it opens does not depend on the
        // text it shows.
        QCOMPARE(first->data().toString(), files[0]);
        first->trigger();
        QCOMPARE(m_controller->documents().size(), 1);
    }

    // A full disk or a limit on file sizes: the message names the file and says why, and the
    // old file stays as it was (a buffered write falls short only when flushed).
    void saveIntoAFullFileSystem_data()
    {
        QTest::addColumn<bool>("tinyFileSystem"); // else a limit on file sizes
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("size limit, one long write") << false << 100000 << "larger than the system allows";
        // Both sizes are above the limit of 1024 bytes set below. These 3000 can wait in a buffer,
        // though, so the failure may come as late as the flush, after the write itself seemed to
        // succeed.
        QTest::newRow("size limit, a buffered write") << false << 3000 << "larger than the system allows";
        // The file system holds 64 KB: enough for the small old file, not for 200000 bytes more.
        QTest::newRow("tiny file system") << true << 200000 << "the disk is full";
    }
    void saveIntoAFullFileSystem()
    {
        QFETCH(bool, tinyFileSystem);
        QFETCH(int, bytes);
        QFETCH(QString, reason);
        QTemporaryDir local;
        const QString folder = local.path();
        // Unmounts also when a check fails and the test returns early. It is declared after
        // `local` and so destroyed before it: the file system is gone when the temporary folder is
        // removed.
        struct Unmount {
            QString at;
            ~Unmount() { if (!at.isEmpty()) QProcess::execute(QStringLiteral("umount"), {at}); }
        } unmount;
        if (tinyFileSystem) {
            QProcess mount;
            mount.start(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=64k", "tmpfs", folder});
            // Mounting takes rights that a test run may lack; the row is then skipped, not failed.
            // `at` is still empty at this point, so nothing is unmounted.
            if (!mount.waitForFinished() || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0)
                QSKIP("no small file system can be mounted here");
            unmount.at = folder;
        }
        const QString file = writeFile(folder + QStringLiteral("/full.tavstruct"), "TESTDOC\nold");
        auto* d = static_cast<TestDocument*>(m_controller->openDocumentWithContentsOfFile(file));
        QVERIFY(d);
        // One line of that many characters, which alone takes the document over the limit.
        d->addLine(QString(bytes, u'x'));
        {
            // The limit holds for the whole process, so it is kept to the scope of the save. The
            // destructor lifts it even when the QVERIFY inside fails and returns.
            struct FileSizeLimit {
                rlimit before{};
                void (*handler)(int) = nullptr;
                explicit FileSizeLimit(bool on)
                {
                    getrlimit(RLIMIT_FSIZE, &before);
                    handler = std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of the process
                    rlimit small = before;
                    // Only the soft limit is lowered. A process may raise that again up to its
                    // hard limit, which the destructor depends on; a lowered hard limit could not
                    // be raised again without privileges.
                    small.rlim_cur = 1024;
                    if (on)
                        setrlimit(RLIMIT_FSIZE, &small);
                }
                ~FileSizeLimit()
                {
                    // Runs in the row without a limit too, where it puts back the values already
                    // in force.
                    setrlimit(RLIMIT_FSIZE, &before);
                    std::signal(SIGXFSZ, handler);
                }
            } limit(!tinyFileSystem);
            QVERIFY(!m_controller->saveDocument(d));
        }
        QCOMPARE(m_alerts.count(), 1);
        QVERIFY(m_alerts.asked[0].message.contains(QStringLiteral("full.tavstruct")));
        const QString why = m_alerts.asked[0].informativeText;
        // "Unknown error" is the text a Qt device gives when it has no error of its own. It must
        // not stand in for the reason, which is easily lost when the failure comes late.
        QVERIFY2(why.contains(QStringLiteral("could not be written completely")) && why.contains(reason)
                     && why.contains(QDir::toNativeSeparators(file)) && !why.contains(QStringLiteral("Unknown error")),
                 qPrintable(why));
        // The old content is whole, so a save that falls short must not have cut or overwritten
        // the file before it knew that the new content was complete.
        QCOMPARE(readFile(file), QByteArray("TESTDOC\nold"));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("full.tavstruct")}); // no part left
        QVERIFY(d->isDocumentEdited());
        m_controller->closeAllDocuments(); // before the file system goes
    }

    // A read-only file or folder: the message names the file and says why, in plain words, and
    // the old file stays as it was.
    void saveOverAReadOnlyFile_data()
    {
        QTest::addColumn<bool>("folder"); // else the file itself
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only file") << false << "the file is read-only";
        // The file itself stays writable in this row, yet the save is refused: being allowed to
        // write the file is not enough when its folder is locked.
        QTest::newRow("read-only folder") << true << "its folder is read-only";
    }
    void saveOverAReadOnlyFile()
    {
        QFETCH(bool, folder);
        QFETCH(QString, reason);
        QTemporaryDir local;
        const QString file = writeFile(local.filePath(QStringLiteral("locked.tavstruct")), "TESTDOC\nold");
        auto* d = static_cast<TestDocument*>(m_controller->openDocumentWithContentsOfFile(file));
        QVERIFY(d);
        d->addLine(QStringLiteral("new"));
        {
            // The lock covers the save alone: the file is written and opened before it, and looked
            // at after it.
            const tst::ReadOnly readOnly(folder ? local.path() : file);
            // When the lock cannot be made to hold, the save would succeed and prove nothing, so
            // the row is skipped.
            if (!readOnly.ok())
                QSKIP(tst::ReadOnly::why());
            QVERIFY(!m_controller->saveDocument(d));
        }
        QCOMPARE(m_alerts.count(), 1);
        QVERIFY(m_alerts.asked[0].message.contains(QStringLiteral("locked.tavstruct")));
        const QString why = m_alerts.asked[0].informativeText;
        // The whole text is compared, not parts of it. arg() with two arguments fills both places
        // in one pass, so a path that happened to contain "%2" would not be taken for a place.
        QCOMPARE(why,
                 QStringLiteral("“%1” could not be written: %2. The file on disk was left as it was.")
                     .arg(QDir::toNativeSeparators(file), reason));
        QCOMPARE(readFile(file), QByteArray("TESTDOC\nold"));
        QCOMPARE(QDir(local.path()).entryList(QDir::Files), QStringList{QStringLiteral("locked.tavstruct")});
        QVERIFY(d->isDocumentEdited());
    }

    // Another program saved the file since it was opened: the save asks, and each answer holds.
    void changedOnDiskAsksBeforeSaving_data()
    {
        QTest::addColumn<bool>("rewritten"); // else only its modification time changed
        QTest::addColumn<int>("answer");     // 0 Save As…, 1 Overwrite, 2 Cancel
        QTest::newRow("rewritten, save elsewhere") << true << 0;
        QTest::newRow("rewritten, overwrite") << true << 1;
        QTest::newRow("rewritten, cancel") << true << 2;
        // The bytes are the same and just the time differs. That counts as a change too and asks
        // the same question.
        QTest::newRow("touched, overwrite") << false << 1;
        QTest::newRow("touched, cancel") << false << 2;
    }
    void changedOnDiskAsksBeforeSaving()
    {
        QFETCH(bool, rewritten);
        QFETCH(int, answer);
        const QString file = writeFile(path(QStringLiteral("shared.tavstruct")), "TESTDOC\nfirst");
        const QString elsewhere = path(QStringLiteral("elsewhere.tavstruct"));
        // The row that saves elsewhere creates this file. The other rows expect to read nothing
        // there, so it is removed first.
        QFile::remove(elsewhere);
        auto* d = static_cast<TestDocument*>(m_controller->openDocumentWithContentsOfFile(file));
        QVERIFY(d);
        d->addLine(QStringLiteral("mine"));
        if (rewritten) {
            writeFile(file, "TESTDOC\ntheirs");
        } else {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // The time is set a minute back, not forward, so a check for a newer file alone would
            // miss it. A minute is also far more than the steps in which file systems keep their
            // times.
            QVERIFY(f.setFileTime(QFileInfo(file).lastModified().addSecs(-60), QFileDevice::FileModificationTime));
        }
        // Read after the other program's change: these are the bytes that have to survive unless
        // the answer is Overwrite.
        const QByteArray theirs = readFile(file);
        const QByteArray mine("TESTDOC\nfirst\nmine");
        m_alerts.queued = {answer};
        // Set for every answer but used by Save As… alone; the count of panels below shows that
        // the others open none.
        m_panelPaths = {elsewhere};
        const bool saved = m_controller->saveDocument(d);
        QCOMPARE(m_alerts.count(), 1);
        QVERIFY(m_alerts.asked[0].message.contains(QStringLiteral("shared.tavstruct")));
        // The outer parentheses keep the commas between the braces from being taken for the
        // macro's own.
        QCOMPARE(m_alerts.asked[0].buttons, (QStringList{"Save As…", "Overwrite", "Cancel"}));
        QCOMPARE(saved, answer != 2);
        QCOMPARE(readFile(file), answer == 1 ? mine : theirs);
        QCOMPARE(readFile(elsewhere), answer == 0 ? mine : QByteArray());
        QCOMPARE(m_panels.size(), answer == 0 ? 1 : 0);
        // Save As… moves the document to the new file and leaves the other program's version under
        // the old name.
        QCOMPARE(d->filePath(), answer == 0 ? elsewhere : file);
        QCOMPARE(d->isDocumentEdited(), !saved);
        if (saved) { // the file is the one last saved: the next save asks nothing
            d->addLine(QStringLiteral("more"));
            QVERIFY(m_controller->saveDocument(d));
            QCOMPARE(m_alerts.count(), 1);
        }
    }

    // Saves over a file no other program changed, Revert, Save As and the first save of a new
    // document ask nothing about changes on disk.
    void otherSavesAskNothingAboutChangesOnDisk()
    {
        const QString file = writeFile(path(QStringLiteral("own.tavstruct")), "TESTDOC\na");
        auto* d = static_cast<TestDocument*>(m_controller->openDocumentWithContentsOfFile(file));
        d->addLine(QStringLiteral("b"));
        QVERIFY(m_controller->saveDocument(d));
        d->addLine(QStringLiteral("c"));
        // The first save changes the file as well. The controller has to note the state it left,
        // or this second save would take that change for another program's and ask.
        QVERIFY(m_controller->saveDocument(d));
        QCOMPARE(m_alerts.count(), 0);
        // Reverted after another program's save: the file read then is the one saved over.
        writeFile(file, "TESTDOC\nother program");
        d->addLine(QStringLiteral("d"));
        m_alerts.queued = {0}; // Revert
        QVERIFY(m_controller->revertDocumentToSaved(d));
        QCOMPARE(d->lines, QStringList{QStringLiteral("other program")});
        d->addLine(QStringLiteral("e"));
        QVERIFY(m_controller->saveDocument(d));
        // Reverting read the other program's version, so that is now the state compared with, and
        // the save after it finds nothing changed.
        QCOMPARE(m_alerts.count(), 1); // the revert question alone
        // Save As onto its own file, changed meanwhile: the panel's own question covers it.
        writeFile(file, "TESTDOC\nchanged again");
        d->addLine(QStringLiteral("f"));
        m_panelPaths = {file};
        QVERIFY(m_controller->saveDocumentAs(d));
        // "changed again" is gone: the file holds the document's own lines, "other program" from
        // the revert and the "e" and "f" added since.
        QCOMPARE(readFile(file), QByteArray("TESTDOC\nother program\ne\nf"));
        // The first save of a new document.
        TestDocument* fresh = newDocument();
        fresh->addLine(QStringLiteral("new"));
        // The file chosen exists with other content, but this document has not read it, so there
        // is no earlier state to compare it with. Nor does the controller ask about replacing it,
        // as the panel returned this very name.
        m_panelPaths = {writeFile(path(QStringLiteral("fresh.tavstruct")), "TESTDOC\nold")};
        QVERIFY(m_controller->saveDocument(fresh));
        QCOMPARE(readFile(path(QStringLiteral("fresh.tavstruct"))), QByteArray("TESTDOC\nnew"));
        // Still the one question from the revert; neither Save As nor the first save has added
        // another.
        QCOMPARE(m_alerts.count(), 1);
    }

    void standardCommands_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QKeySequence>("shortcut");
        using C = DocumentController::Command;
        // The expected keys are taken from Qt's standard ones, not written out, so the rows hold
        // on desktops that assign them differently.
        QTest::newRow("new") << int(C::New) << "newDocument" << QKeySequence(QKeySequence::New);
        QTest::newRow("open") << int(C::Open) << "openDocument" << QKeySequence(QKeySequence::Open);
        QTest::newRow("save") << int(C::Save) << "saveDocument" << QKeySequence(QKeySequence::Save);
        QTest::newRow("print") << int(C::Print) << "printDocument" << QKeySequence(QKeySequence::Print);
        QTest::newRow("close") << int(C::Close) << "performClose" << QKeySequence(QKeySequence::Close);
        // Ctrl+Q where the desktop names no Quit key.
        QTest::newRow("quit")
            << int(C::Quit) << "terminate"
            << QKeySequence::keyBindings(QKeySequence::Quit).value(0, QKeySequence(Qt::CTRL | Qt::Key_Q));
    }
    void standardCommands()
    {
        QFETCH(int, command);
        QFETCH(QString, name);
        QFETCH(QKeySequence, shortcut);
        // The command passes through the table as an int and is turned back here. The action
        // exists as soon as the controller does, before a menu has asked for it.
        QAction* a = m_controller->action(DocumentController::Command(command));
        QVERIFY(a);
        QCOMPARE(a->objectName(), name);
        QCOMPARE(a->shortcut(), shortcut);
    }
};

// The windows and menus of the documents need the QApplication that this makes before it runs the
// test slots.
QTEST_MAIN(TestDocumentController)
#include "tst_documentcontroller.moc"
