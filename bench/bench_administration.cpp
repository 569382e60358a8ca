// The rebreather servicing log, the compressor maintenance log and the budget forecast with
// 10,000 cards each: open and save, the synthesis card (built, and shown in its window), and
// the budget's refresh as the user types a price (the document alone, and with its windows).
#include "BenchApplication.h"
#include "BenchCards.h"
#include "BenchRecords.h"
#include "BenchTiming.h"
#include "CompositionRoot.h"
#include "administration/Budget.h"
#include "administration/Compresseur.h"
#include "administration/MaintComp.h"
#include "administration/PreviBudget.h"
#include "administration/Rebreather.h"
#include "administration/RebreatherServ.h"
#include "application/Defaults.h"
#include "application/widgets/ListWindows.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Alerts.h"
#include "platform/widgets/DocumentController.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <cstdio>

namespace {

const int kCards = 10000;

// Open (read the file, decode, swap in) and save (archive, write through QSaveFile).
void openAndSave(const char* name, ListDocument& doc, const QString& type, const QString& path)
{
    QString error;
    QByteArray data;
    const double save = bestSeconds(5, [&] {
        data = doc.dataOfType(type, &error);
        QSaveFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(data);
        f.commit();
    });
    const double open = bestSeconds(5, [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        if (!doc.readFromData(f.readAll(), type, &error))
            std::fprintf(stderr, "%s: open failed: %s\n", name, qPrintable(error));
    });
    std::printf("%-22s %d cards, %.1f MB: save %.3f s (target < 0.2 s: %s), open %.3f s (target < 0.2 s: %s)\n", name,
                doc.count(), data.size() / 1e6, save, bench::below(save, 0.2), open, bench::below(open, 0.2));
}

// The card as the user opens it: the toolbar item, the window shown and painted.
void showCardOf(const char* name, ListDocument& doc)
{
    const double shown = bestSeconds(3, [&] { bench::showCard(doc); });
    QTextEdit* view = bench::cardView(doc);
    std::printf("%-22s synthesis card of %d cards, built and shown: %.3f s (target < 1 s: %s); %d characters shown\n",
                name, doc.count(), shown, bench::below(shown, 1.0), view ? view->document()->characterCount() : 0);
}

} // namespace

int main(int argc, char** argv)
{
    BenchApplication app(argc, argv);
    tav::UserDefaults::standard().setObject(prefs::kCellLife, 18);
    registerDocumentTypes();
    tav::setAlertResponder([](const tav::AlertRequest&) { return 1; }); // no dialog: "Don't save"
    tav::DocumentController controller;
    QTemporaryDir dir;

    struct Kind {
        const char* name;
        QString type;
    };
    const Kind kinds[] = {{"rebreather log", RebreatherServ::documentTypeName},
                          {"compressor log", MaintComp::documentTypeName},
                          {"budget forecast", PreviBudget::documentTypeName}};
    for (const Kind& k : kinds) {
        auto* doc = qobject_cast<ListDocument*>(controller.openUntitledDocumentOfType(k.type, false));
        doc->setRecords(bench::recordsOfType(k.type, kCards));
        openAndSave(k.name, *doc, k.type, dir.filePath(QString::fromLatin1(k.name)));
        showCardOf(k.name, *doc);
    }

    // The budget's refresh as a price is typed: the total, the discount prices and the words,
    // with 10,000 cards and one selected. The document alone, then with its windows showing
    // (the typed key, the refresh it sends, the table told to reload).
    auto* doc = qobject_cast<PreviBudget*>(controller.openUntitledDocumentOfType(PreviBudget::documentTypeName, true));
    doc->setRecords(bench::budgetLines(kCards));
    doc->selectRow(5000);
    const int runs = 200;
    const double model = bestSeconds(5, [&] {
        for (int i = 0; i < runs; ++i) {
            doc->form()->userSetValue(QStringLiteral("prixUnitaire_0Field"), QString::number(20 + i % 10));
            doc->updateUI();
        }
    });
    QLineEdit* price = doc->findChild<ListWindows*>()->parts().editWindow->findChild<QLineEdit*>(
        QStringLiteral("prixUnitaire_0Field"));
    const double typed = bestSeconds(5, [&] {
        for (int i = 0; i < runs; ++i) {
            QKeyEvent key(QEvent::KeyPress, i % 2 ? Qt::Key_Backspace : Qt::Key_5, Qt::NoModifier,
                          i % 2 ? QString() : QStringLiteral("5"));
            QCoreApplication::sendEvent(price, &key);
        }
    });
    std::printf("budget total refresh over %d cards: %.3f ms (document), %.3f ms per keystroke with its windows "
                "(target < 1 ms: %s); total shown %s\n",
                doc->count(), model / runs * 1e3, typed / runs * 1e3, bench::below(typed / runs, 1e-3),
                qPrintable(doc->form()->text(QStringLiteral("totalField"))));
    return bench::exitCode();
}
