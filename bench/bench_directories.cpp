// The wreck directory and the firm address book at 10,000 cards each: open and save the file,
// a header sort, and the synthesis card of every card built and shown in its window.
#include "BenchApplication.h"
#include "BenchCards.h"
#include "BenchRecords.h"
#include "BenchTiming.h"
#include "CompositionRoot.h"
#include "platform/documents/Document.h"
#include "platform/documents/DocumentTypes.h"

#include <QApplication>
#include <QTextDocument>
#include <QTextEdit>
#include <cstdio>
#include <memory>

namespace {

constexpr int kCards = 10000;

// Open, save, a header sort and the card of one document type, `records` in it.
bool run(const char* what, const QString& typeName, const std::vector<tav::RecordPtr>& records,
         const QString& firstColumn, const QString& numberColumn)
{
    auto* doc = qobject_cast<ListDocument*>(tav::DocumentTypes::shared().createDocument(typeName));
    if (!doc)
        return false;
    doc->setRecords(records);
    QString error;
    QByteArray data;
    const double save = bestSeconds(5, [&] { data = doc->dataOfType(typeName, &error); });
    // Each open reads into a new document, as opening a file does (no records to free first).
    std::vector<std::unique_ptr<tav::Document>> opened;
    const double open = bestSeconds(5, [&] {
        opened.emplace_back(tav::DocumentTypes::shared().createDocument(typeName));
        if (!opened.back()->readFromData(data, typeName, &error))
            std::printf("open failed: %s\n", qPrintable(error));
    });
    opened.clear();
    std::printf("%s, %d cards (%.1f MB): open %.3f s (target < 0.2 s: %s), save %.3f s (target < 0.2 s: %s)\n", what,
                doc->count(), double(data.size()) / 1e6, open, bench::below(open, 0.2), save, bench::below(save, 0.2));

    const double sort = bestSeconds(5, [&] { doc->sortByColumn(firstColumn); });
    const double sortNumber = bestSeconds(5, [&] { doc->sortByColumn(numberColumn); });
    std::printf("%s: header sort by %s %.1f ms (target < 50 ms: %s), by %s %.1f ms (target < 50 ms: %s)\n", what,
                qPrintable(firstColumn), sort * 1e3, bench::below(sort, 0.05), qPrintable(numberColumn),
                sortNumber * 1e3, bench::below(sortNumber, 0.05));

    // The card built alone (no windows yet), then as the synthesis toolbar item makes it: built,
    // put into the synthesis window, the window shown and painted.
    const double build = bestSeconds(3, [&] { doc->fillSynthesisWindow(); });
    tav::DocumentTypes::shared().type(typeName)->makeWindows(doc);
    const double card = bestSeconds(3, [&] { bench::showCard(*doc); });
    std::printf(
        "%s: synthesis card of every card, built and shown %.3f s (target < 1 s: %s; building it alone %.3f s), "
        "%lld characters\n",
        what, card, bench::below(card, 1.0), build, (long long)bench::cardView(*doc)->document()->characterCount());
    delete doc;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    BenchApplication app(argc, argv);
    registerDocumentTypes();
    const bool ok = run("wreck directory", RepEpaves::documentTypeName, bench::wrecks(kCards), QStringLiteral("nom"),
                        QStringLiteral("pointBas"))
        && run("firm address book", AdressesEts::documentTypeName, bench::firms(kCards), QStringLiteral("entreprise"),
               QStringLiteral("miseAJour"));
    return bench::exitCode(!ok);
}
