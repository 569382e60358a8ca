// The rebreather servicing log, the compressor maintenance log and the budget forecast with
// 10,000 cards each: open and save, the synthesis card (built, and shown in its window), and
// the budget's refresh as the user types a price (the document alone, and with its windows).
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

// Moves by whole days of 86,400 seconds. n may be negative: the first rebreather card asks for
// day(-100), day(-200) and day(-300).
tav::Date day(int n)
{
    return tav::Date(700000000.0 + n * 86400.0);
}

// Card n, made from n alone so that two runs time the same data. The remainders spread the
// switches over their values: n % 4 gives 0 to 3 cells, and one card in three has the scrubber
// set.
tav::RecordPtr rebreather(int n)
{
    auto r = std::make_shared<Rebreather>();
    r->setDate(day(n));
    r->setRebreatherTime(QStringLiteral("%1 h").arg(n));
    r->setSofnoTime(tav::Date(5400));
    r->setSofnolime(n % 2);
    r->setBattery(1);
    r->setCells(1);
    r->setNbCells(n % 4);
    r->setScrubber(n % 3 == 0);
    r->setMpO2(1);
    r->setMpO2Value(1.3f);
    r->setCell1(1);
    // The three cell dates lie 100, 200 and 300 days before the card's own date, so the cells of a
    // card differ in age.
    r->setCell1_in(day(n - 100));
    r->setCell2_in(day(n - 200));
    r->setCell3_in(day(n - 300));
    r->setNotes(QStringLiteral("Flushed and dried the loop, checked the cells."));
    return r;
}

tav::RecordPtr compresseur(int n)
{
    auto c = std::make_shared<Compresseur>();
    c->setMarque(QStringLiteral("Bauer"));
    c->setModele(QStringLiteral("Junior II"));
    c->setCumulTemps(QStringLiteral("%1 h").arg(n * 3));
    c->setDate(day(n));
    // A length of time held in a Date: 3600 * 2.5 is 9000 seconds, two and a half hours.
    c->setTemps(tav::Date(3600 * 2.5));
    c->setVidange(n % 2);
    c->setTypeHuile(1);
    c->setFiltreAir(1);
    c->setCartouche(n % 3 == 0);
    c->setCharbon(1);
    c->setSoupapes(1);
    c->setAnHuile(0.1f);
    // One card in five holds -1 in place of 12, so the log mixes both values.
    c->setAnCO2(n % 5 ? 12.0f : -1.0f);
    c->setAnCO2Unit(1);
    c->setAnCO(-1);
    c->setAnH2O(25);
    c->setNotes(QStringLiteral("Oil changed, filter replaced."));
    return c;
}

// Quantities run from 0 to 6, so some cards have a first line of zero units at 25.5. The second
// line and the discount card are filled in on each one, which gives the refresh timed in main both
// kinds of price to work with.
tav::RecordPtr budget(int n)
{
    auto b = std::make_shared<Budget>();
    b->setPrestation(QStringLiteral("Explo %1").arg(n % 50));
    b->setQuantite_0(n % 7);
    b->setPrixUnitaire_0(25.5f);
    b->setSupplement_1(QStringLiteral("Nitrox"));
    b->setPrixUnitaire_1(5.0f);
    b->setQuantite_1(1);
    b->setPrixDegressif(1);
    b->setUnitesCarte_1(10);
    b->setPrixCarte_1(230.0f);
    b->setPrevDepense(n % 4 == 0);
    b->setEntreprise(QStringLiteral("Club %1").arg(n % 30));
    b->setQualitePrix(n % 6);
    // Shifted by 2 from the rating above, so the two fields never hold the same number on one
    // card.
    b->setDelai((n + 2) % 6);
    b->setMiseAJour(day(n));
    b->setNotes(QStringLiteral("Boat at 9:00, two dives."));
    return b;
}

// Open (read the file, decode, swap in) and save (archive, write through QSaveFile).
void openAndSave(const char* name, ListDocument& doc, const QString& type, const QString& path)
{
    QString error;
    // Kept outside the lambda because the size of the last save is printed at the end.
    QByteArray data;
    // Saving comes first: it leaves the file that the open timing reads. QSaveFile writes to a
    // temporary file and puts it in place on commit, so that step is part of the figure.
    const double save = bestSeconds(5, [&] {
        data = doc.dataOfType(type, &error);
        QSaveFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(data);
        f.commit();
    });
    // Each open reads into the document that is already full, so letting go of the previous cards
    // counts in the time. Afterwards the document holds decoded cards, not those made by the
    // caller, and the synthesis works on these.
    const double open = bestSeconds(5, [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        if (!doc.readFromData(f.readAll(), type, &error))
            std::fprintf(stderr, "%s: open failed: %s\n", name, qPrintable(error));
    });
    std::printf("%-22s %d cards, %.1f MB: save %.3f s, open %.3f s (target < 0.2 s each)\n", name, doc.count(),
                data.size() / 1e6, save, open);
}

// The card built and shown in the synthesis window's text view (its windows render it as it
// is filled).
void synthesis(const char* name, ListDocument& doc, QTextEdit* view)
{
    // Filled through the document, not through the view; view serves only to report how much text
    // arrived, and null prints 0.
    const double filled = bestSeconds(3, [&] { doc.fillSynthesisWindow(); });
    std::printf("%-22s synthesis card of %d cards, built and shown: %.3f s (target < 1 s); %d characters shown\n", name,
                doc.count(), filled, view ? view->document()->characterCount() : 0);
}

} // namespace

int main(int argc, char** argv)
{
    // Must precede the QApplication, which picks its platform plugin when constructed. A platform
    // chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The fresh defaults go in before the cell life is set, otherwise that value would land in the
    // store being replaced.
    tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
    tav::UserDefaults::standard().setObject(prefs::kCellLife, 18);
    registerDocumentTypes();
    tav::setAlertResponder([](const tav::AlertRequest&) { return 1; }); // no dialog: "Don't save"
    tav::DocumentController controller;
    QTemporaryDir dir;

    // What differs between the three logs: the printed name (also the file name), the document
    // type and the function that makes card n. A further log needs just another row in the table
    // below.
    struct Kind {
        const char* name;
        QString type;
        tav::RecordPtr (*make)(int);
    };
    const Kind kinds[] = {{"rebreather log", RebreatherServ::documentTypeName, rebreather},
                          {"compressor log", MaintComp::documentTypeName, compresseur},
                          {"budget forecast", PreviBudget::documentTypeName, budget}};
    for (const Kind& k : kinds) {
        auto* doc = qobject_cast<ListDocument*>(controller.openUntitledDocumentOfType(k.type, false));
        std::vector<tav::RecordPtr> cards;
        cards.reserve(kCards);
        for (int i = 0; i < kCards; ++i)
            cards.push_back(k.make(i));
        // The cards are moved in, so the local vector must not be used afterwards.
        doc->setRecords(std::move(cards));
        openAndSave(k.name, *doc, k.type, dir.filePath(QString::fromLatin1(k.name)));
        ListWindows* windows = doc->findChild<ListWindows*>();
        synthesis(k.name, *doc, windows ? windows->parts().synthesisText : nullptr);
    }

    // The budget's refresh as a price is typed: the total, the discount prices and the words,
    // with 10,000 cards and one selected. The document alone, then with its windows showing
    // (the typed key, the refresh it sends, the table told to reload).
    auto* doc = qobject_cast<PreviBudget*>(controller.openUntitledDocumentOfType(PreviBudget::documentTypeName, true));
    std::vector<tav::RecordPtr> cards;
    for (int i = 0; i < kCards; ++i)
        cards.push_back(budget(i));
    doc->setRecords(std::move(cards));
    // A row in the middle is selected before any typing, since the form edits a selected card.
    doc->selectRow(5000);
    // One refresh is too short to time well, so each timed run makes 200 and the printout divides
    // by that number.
    const int runs = 200;
    const double model = bestSeconds(5, [&] {
        for (int i = 0; i < runs; ++i) {
            // The price goes through 20 to 29 and starts again, so no two calls in a row set the
            // same value and each refresh has a real change to handle.
            doc->form()->userSetValue(QStringLiteral("prixUnitaire_0Field"), QString::number(20 + i % 10));
            doc->updateUI();
        }
    });
    // The field is found by its object name, the same string the form uses as its key above.
    // Nothing is checked for null, so this relies on the windows of the document opened with true.
    QLineEdit* price = doc->findChild<ListWindows*>()->parts().editWindow->findChild<QLineEdit*>(
        QStringLiteral("prixUnitaire_0Field"));
    const double typed = bestSeconds(5, [&] {
        for (int i = 0; i < runs; ++i) {
            // Even passes type a 5 and odd ones delete it, so the text grows by one character at
            // most; 200 being even, a run ends with as many deletions as insertions.
            QKeyEvent key(QEvent::KeyPress, i % 2 ? Qt::Key_Backspace : Qt::Key_5, Qt::NoModifier,
                          i % 2 ? QString() : QStringLiteral("5"));
            // sendEvent delivers the key before it returns, so the work done directly in response
            // falls inside the timing without an event loop.
            QCoreApplication::sendEvent(price, &key);
        }
    });
    std::printf("budget total refresh over %d cards: %.3f ms (document), %.3f ms per keystroke with its windows "
                "(target < 1 ms); total shown %s\n",
                doc->count(), model / runs * 1e3, typed / runs * 1e3,
                qPrintable(doc->form()->text(QStringLiteral("totalField"))));
    return 0;
}
