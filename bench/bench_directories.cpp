// The wreck directory and the firm address book at 10,000 cards each: open and save the file,
// a header sort, and the synthesis card of every card built and shown in its window.
#include "BenchApplication.h"
#include "BenchTiming.h"
#include "CompositionRoot.h"
#include "directories/AdressesEts.h"
#include "directories/Entreprises.h"
#include "directories/Epaves.h"
#include "directories/RepEpaves.h"
#include "platform/documents/Document.h"
#include "platform/documents/DocumentTypes.h"
#include "application/widgets/ListWindows.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMainWindow>
#include <QTextDocument>
#include <QTextEdit>
#include <cstdio>
#include <memory>

namespace {

constexpr int kCards = 10000;

// A JPEG made in memory, so the benchmark needs no image file.
QByteArray thumbnail()
{
    QImage image(120, 80, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 2, y * 3, (x * y) % 256));
    QByteArray bytes;
    // The buffer writes straight into bytes. Declared after it, the buffer is also destroyed
    // first.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

std::vector<tav::RecordPtr> wrecks()
{
    static const char* const names[] = {"Donator", "Togo", "Grec", "Le Liban", "Sagona", "Rubis", "Dalton", "Prosper"};
    // Encoded once and given to one card in ten, so the file carries 1,000 photos without the cost
    // of 1,000 encodings.
    const QByteArray photo = thumbnail();
    std::vector<tav::RecordPtr> out;
    for (int i = 0; i < kCards; ++i) {
        auto w = std::make_shared<Epaves>();
        // 7919 shares no factor with 10,000, so each number from 0 to 9999 comes up once, in
        // scattered order: 0, 7919, 5838, 3757. The names are all different and the sort finds
        // them out of order.
        w->setNom(QStringLiteral("%1 %2").arg(QLatin1String(names[i % 8])).arg((i * 7919) % kCards));
        w->setType(QStringLiteral("Cargo"));
        w->setImmatriculation(QStringLiteral("F-%1").arg(i));
        w->setNationalite(QStringLiteral("France"));
        w->setLongueur(20.f + float(i % 150) + 0.5f);
        w->setLargeur(float(4 + i % 20));
        w->setMateriau(i % 5);
        w->setJauge(100 * (i % 90));
        w->setPropulsion(i % 10);
        w->setDateConstruction(QStringLiteral("12/04/1921"));
        w->setLieuConstruction(QStringLiteral("Glasgow"));
        w->setDateNaufrage(QStringLiteral("03/11/1943"));
        w->setCauseNaufrage(QStringLiteral("Torpedo"));
        w->setPointHaut(float(i % 40));
        // Always 12 more than the value set just above.
        w->setPointBas(float(i % 40 + 12));
        w->setOrientationSwitch(i % 2);
        w->setOrientation(i % 360);
        w->setInclinaison(i % 4);
        w->setDateVisite(tav::Date(600000000.0 + i * 3600.0));
        w->setAVisiter(i % 3 == 0);
        w->setLieu(QStringLiteral("Marseille"));
        w->setSite(QStringLiteral("Riou %1").arg(i % 30));
        w->setPays(QStringLiteral("France"));
        w->setGps(QStringLiteral("43°12'00\"N - 005°20'00\"E"));
        w->setGpsSystem(i % 3);
        w->setAcces(i % 4);
        w->setAccesBord(i % 2);
        w->setLocalisation(i % 4);
        w->setInteret(i % 6);
        // Changes once every six cards while the field above changes on each, so 36 cards in a row
        // cover all pairs of the two.
        w->setTechnicite((i / 6) % 6);
        w->setRelevement1(QStringLiteral("Lighthouse 042"));
        w->setRelevement2(QStringLiteral("Church 117"));
        w->setRelevement3(QStringLiteral("Cape 250"));
        if (i % 10 == 0)
            w->setPhoto(tav::ImageData(photo));
        w->setNotes(QStringLiteral("Bow broken off, boilers standing; congers in the engine room."));
        // These texts are set by key, in one loop, with 50 different values for each key.
        for (const char* key : {"typeMachine", "puissance", "natureFond", "nomsPrecedents", "armateur", "ports",
                                "capitaine", "equipage", "chargement", "provenance", "destination"})
            w->setValueForKey(QLatin1String(key), QStringLiteral("%1 %2").arg(QLatin1String(key)).arg(i % 50));
        // Goes back two hours per card, while the visit date goes forward one hour: the two dates
        // order the cards in opposite ways.
        w->setMiseAJour(tav::Date(780000000.0 - i * 7200.0));
        out.push_back(w);
    }
    return out;
}

std::vector<tav::RecordPtr> firms()
{
    std::vector<tav::RecordPtr> out;
    for (int i = 0; i < kCards; ++i) {
        auto f = std::make_shared<Entreprises>();
        // Fills whatever text fields the record has with a number below 997. The first letter of
        // the field's name shifts it, so fields starting with different letters differ: for i = 1,
        // a name in 'a' gives 128 and one in 'b' 129.
        for (const tav::Field& field : f->fieldTable().fields())
            if (field.kind == tav::FieldKind::String)
                f->setValueForKey(QLatin1String(field.name), QStringLiteral("%1").arg((i * 31 + int(field.name[0])) % 997));
        // Comes after the loop, which would otherwise replace these texts with numbers. The firm
        // names are scattered as those of the wrecks are.
        f->setEntreprise(QStringLiteral("Firm %1").arg((i * 7919) % kCards));
        f->setActivite(QStringLiteral("Compressor service"));
        f->setRemarques(QStringLiteral("Open on Sunday mornings in summer; ask for Marc."));
        f->setCotation(i % 6);
        f->setMiseAJour(tav::Date(780000000.0 - i * 7200.0));
        out.push_back(f);
    }
    return out;
}

// Open, save, a header sort and the card of one document type, `records` in it.
bool run(const char* what, const QString& typeName, const std::vector<tav::RecordPtr>& records,
         const QString& firstColumn, const QString& numberColumn)
{
    // A type that makes no list document gives null here, and the run then reports failure.
    auto* doc = qobject_cast<ListDocument*>(tav::DocumentTypes::shared().createDocument(typeName));
    if (!doc)
        return false;
    // The vector is const, so the document receives shared pointers to the same cards and the
    // caller's list stays as it is.
    doc->setRecords(records);
    QString error;
    QByteArray data;
    // Encodes into memory, with no file written. The last result is what the open timing decodes,
    // so this must run first.
    const double save = bestSeconds(5, [&] { data = doc->dataOfType(typeName, &error); });
    // Each open reads into a new document, as opening a file does (no records to free first).
    std::vector<std::unique_ptr<tav::Document>> opened;
    const double open = bestSeconds(5, [&] {
        opened.emplace_back(tav::DocumentTypes::shared().createDocument(typeName));
        if (!opened.back()->readFromData(data, typeName, &error))
            std::printf("open failed: %s\n", qPrintable(error));
    });
    // Done after the timing, so freeing the five documents is not counted.
    opened.clear();
    std::printf("%s, %d cards (%.1f MB): open %.3f s, save %.3f s (targets < 0.2 s each)\n", what, doc->count(),
                double(data.size()) / 1e6, open, save);

    // Sorts one document five times, so each run after the first starts from the order the one
    // before left.
    const double sort = bestSeconds(5, [&] { doc->sortByColumn(firstColumn); });
    const double sortNumber = bestSeconds(5, [&] { doc->sortByColumn(numberColumn); });
    std::printf("%s: header sort by %s %.1f ms, by %s %.1f ms (target < 50 ms)\n", what, qPrintable(firstColumn),
                sort * 1e3, qPrintable(numberColumn), sortNumber * 1e3);

    // The card built alone (no windows yet), then as the synthesis toolbar item makes it: built,
    // put into the synthesis window, the window shown and painted.
    const double build = bestSeconds(3, [&] { doc->fillSynthesisWindow(); });
    // Only now, since the build above is meant to run without windows. The lookup that follows
    // finds them as a child of the document.
    tav::DocumentTypes::shared().type(typeName)->makeWindows(doc);
    auto* windows = doc->findChild<ListWindows*>();
    const double card = bestSeconds(3, [&] {
        // Goes through the toolbar item; repaint then paints at once, and processEvents handles
        // what was queued, so the figure includes what the user waits for.
        doc->triggerToolbarItem(QStringLiteral("synthese"));
        windows->parts().synthesisWindow->repaint();
        QApplication::processEvents();
    });
    std::printf("%s: synthesis card of every card, built and shown %.3f s (target < 1 s; building it alone %.3f s), "
                "%lld characters\n",
                what, card, build, (long long)windows->parts().synthesisText->document()->characterCount());
    // The windows object, being a child of the document, is deleted with it, so nothing may use it
    // after this.
    delete doc;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    BenchApplication app(argc, argv);
    registerDocumentTypes();
    // The firms are made and timed only if the wreck run succeeded, as && stops at the first
    // failure.
    const bool ok = run("wreck directory", RepEpaves::documentTypeName, wrecks(), QStringLiteral("nom"),
                        QStringLiteral("pointBas"))
        && run("firm address book", AdressesEts::documentTypeName, firms(), QStringLiteral("entreprise"),
               QStringLiteral("miseAJour"));
    return ok ? 0 : 1;
}
