// The heavy paths of the synthesis side: the statistics over 100,000 dives, the card of every
// dive of a 5,000-dive logbook, and the PDF of a 5,000-row dive list.
#include "BenchApplication.h"
#include "BenchTiming.h"
#include "logbook/Carnet.h"
#include "logbook/widgets/CarnetWindows.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Alerts.h"
#include "platform/widgets/DesktopServices.h"
#include "platform/widgets/Printing.h"
#include "synthesis/CarnetSynthesis.h"
#include "synthesis/DiveCard.h"
#include "synthesis/Statistics.h"
#include "synthesis/widgets/CarnetSynthesisWindows.h"
#include "application/StyledText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <cstdio>
#include <functional>

namespace {

// Every varying field comes from n through a remainder, so the same n gives the same dive and the
// values spread over their ranges. Dive 63 gets site "Impériaux 23", type 3, nocturne true (63 % 7
// is 0), depth 63.5, time 48 and water temperature -50.
PlongeePtr makeDive(int n)
{
    auto p = std::make_shared<Plongee>();
    p->setNoPlongee(n);
    // Dates step by one day of 86,400 seconds, so the dives come in date order and no two share a
    // date.
    p->setDate(tav::Date(700000000.0 + n * 86400.0));
    p->setHeure(tav::Date(3600.0 * 10));
    p->setLieu(QStringLiteral("Marseille"));
    p->setSite(QStringLiteral("Impériaux %1").arg(n % 40));
    p->setPays(QStringLiteral("France"));
    p->setGps(QStringLiteral("43°12'00\"N - 005°20'00\"E"));
    p->setPartenaires(QStringLiteral("Anne, Paul"));
    p->setNotes(QStringLiteral("A calm dive along the wall, groupers and a moray."));
    p->setTypePlongee(n % 15);
    p->setNocturne(n % 7 == 0);
    p->setRebreather(n % 5);
    p->setGaz(n % 6);
    p->setO2Mix(32);
    p->setProfondeur(float(n % 70) + 0.5f);
    p->setTemps(45 + n % 20);
    // Multiples of 9 get -50, the rest 12 to 26: dive 10 gets 12 + 10 = 22, dive 18 gets -50.
    p->setTempEau(n % 9 == 0 ? -50 : 12 + n % 15);
    p->setVolumeBloc(12);
    p->setPressionDepart(200);
    p->setPressionFin(50);
    p->setDecoTime_Level_1(3);
    p->setDecoDepth_Level_1(3.f);
    p->setEquip_1(QStringLiteral("Mask"));
    return p;
}


double bestMs(int runs, const std::function<void()>& f) { return bestSeconds(runs, f) * 1e3; }

} // namespace

int main(int argc, char** argv)
{
    BenchApplication app(argc, argv);

    // Statistics over 100,000 dives, with the field texts.
    std::vector<tav::RecordPtr> many;
    many.reserve(100000);
    for (int i = 0; i < 100000; ++i)
        many.push_back(makeDive(i + 1));
    const QVariantMap previous{{QStringLiteral("total plongees"), 120}, {QStringLiteral("epaves"), 12}};
    // Sizes and counts of the computed results gather here, so the timed work has a use; a total
    // still at 0 is what the exit code is told of at the end.
    long long check = 0;
    const double stats = bestMs(10, [&] {
        const auto s = synthesis::computeStatistics(many, previous, false);
        check += synthesis::statisticsFieldTexts(s).size() + s.diveCount;
    });
    std::printf("statistics over 100,000 dives: %.2f ms (target < 15 ms: %s)\n", stats, bench::below(stats, 15));

    // The card of every dive of a 5,000-dive logbook, built and put into its text view.
    installCarnetSynthesis();
    tav::Ready<Carnet> carnet;
    makeCarnetWindows(&carnet);
    // Copies the pointers, not the dives: the logbook shares its 5,000 records with the
    // statistics' list.
    std::vector<tav::RecordPtr> five(many.begin(), many.begin() + 5000);
    carnet.setRecords(five);
    auto* side = CarnetSynthesis::of(&carnet);
    // Chosen before the timing, so that the card covers the whole logbook rather than a selection
    // of rows.
    side->setSelectedDivesTag(CarnetSynthesis::AllDives);
    const double card = bestMs(3, [&] { carnet.syntheseWindow(); });
    auto* windows = CarnetSynthesisWindows::of(&carnet);
    std::printf("card of 5,000 dives (built and shown): %.1f ms (target < 1000 ms: %s), %lld characters\n", card,
                bench::below(card, 1000), (long long)windows->syntheseField()->document()->characterCount());
    // The unchecked cast holds because makeDive made every record in the list.
    std::vector<PlongeePtr> fiveDives;
    for (const auto& r : five)
        fiveDives.push_back(std::static_pointer_cast<Plongee>(r));
    QList<int> all;
    for (int i = 0; i < 5000; ++i)
        all << i;
    // Stops at the styled runs, with no text document involved, so it shows how much of the time
    // above goes into building the card.
    const double cardModel = bestMs(3, [&] { check += synthesis::buildDiveCard(fiveDives, all, {}).runs().size(); });
    std::printf("card of 5,000 dives (styled runs only): %.1f ms\n", cardModel);
    // Built once outside the timing, so that the next figure holds the rendering alone.
    const StyledText built = synthesis::buildDiveCard(fiveDives, all, {});
    // A new document for each run: its creation and destruction count too, and no run renders over
    // an earlier one's text.
    const double render = bestMs(3, [&] {
        QTextDocument doc;
        built.renderInto(doc);
        check += doc.characterCount();
    });
    std::printf("card of 5,000 dives (into a detached document): %.1f ms\n", render);

    // The PDF of the 5,000-row dive list, landscape, every visible column.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    // Set once for both print jobs below, which write to this same path, so the list's pages are
    // counted before the card is printed.
    bench::printPanelsToPdf(pdf);
    const double list = bestMs(2, [&] { carnet.printLogbook(); });
    std::printf("PDF of a 5,000-row dive list: %.0f ms (target < 5000 ms: %s), %d pages\n", list,
                bench::below(list, 5000), tav::pdfPageCount(pdf));
    const double cardPdf = bestMs(1, [&] { carnet.printSynthesis(); });
    std::printf("PDF of the card of 5,000 dives: %.0f ms, %d pages\n", cardPdf, tav::pdfPageCount(pdf));
    return bench::exitCode(check == 0);
}
