// The synthesis card of every document type at 1,000 and 10,000 records, as the user opens it
// (the toolbar item, the window shown and painted), the sizes taking turns in one process; its
// whole layout and a scroll to its middle beside it; and the compressor log's card of 5,000
// services printed to PDF. Exits non-zero when a target is missed.
#include "BenchApplication.h"
#include "BenchCards.h"
#include "BenchRecords.h"
#include "BenchTiming.h"
#include "CompositionRoot.h"
#include "application/Defaults.h"
#include "platform/documents/DocumentTypes.h"
#include "platform/widgets/Printing.h"

#include <QAbstractTextDocumentLayout>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cstdio>
#include <memory>

namespace {

constexpr int kRuns = 3;

std::unique_ptr<ListDocument> documentOf(const QString& typeName, int n)
{
    std::unique_ptr<ListDocument> doc(
        qobject_cast<ListDocument*>(tav::DocumentTypes::shared().createDocument(typeName)));
    doc->setRecords(bench::recordsOfType(typeName, n));
    tav::DocumentTypes::shared().type(typeName)->makeWindows(doc.get());
    return doc;
}

} // namespace

int main(int argc, char** argv)
{
    BenchApplication app(argc, argv);
    tav::UserDefaults::standard().setObject(prefs::kCellLife, 18);
    registerDocumentTypes();

    std::printf("synthesis card, built and shown through its toolbar item (best of %d):\n", kRuns);
    for (const QString& type : bench::documentTypeNames()) {
        const auto small = documentOf(type, 1000), large = documentOf(type, 10000);
        double one = 1e30, ten = 1e30;
        for (int run = 0; run < kRuns; ++run) {
            one = std::min(one, bestSeconds(1, [&] { bench::showCard(*small); }));
            ten = std::min(ten, bestSeconds(1, [&] { bench::showCard(*large); }));
        }
        QTextEdit* view = bench::cardView(*large);
        QTextDocument* doc = view->document();
        const double laidOut = bestSeconds(1, [&] { doc->documentLayout()->documentSize(); });
        const double scroll = bestSeconds(1, [&] {
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
            view->window()->repaint();
        });
        std::printf("  %-18s 1,000: %.3f s, 10,000: %.3f s (target < 1 s: %s), 10k/1k %.1fx (target <= 15x: %s); "
                    "%lld characters in %d paragraphs, the rest laid out %.3f s, a scroll to its middle %.3f s\n",
                    qPrintable(type), one, ten, bench::below(ten, 1.0), ten / one, bench::atMost(ten / one, 15.0),
                    (long long)doc->characterCount(), doc->blockCount(), laidOut, scroll);
    }

    // The compressor log's card printed, as Print in its synthesis window does, to a PDF.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("card.pdf"));
    bench::printPanelsToPdf(pdf);
    const auto compressor = documentOf(MaintComp::documentTypeName, 5000);
    bench::showCard(*compressor);
    const double printed = bestSeconds(kRuns, [&] { compressor->printSynthesis(); });
    std::printf("compressor log's card of 5,000 services printed to PDF: %.3f s (target < 2 s: %s), %d pages\n",
                printed, bench::below(printed, 2.0), tav::pdfPageCount(pdf));
    return bench::exitCode();
}
