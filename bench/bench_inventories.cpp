// The equipment and consumables inventories and the personal documents register:
//  - 10,000 equipment cards and 10,000 consumables: open and save each (limit 0.2 s);
//  - a register of 200 cards each holding a 2,000 x 3,000 JPEG scan of about 1 MB: open (limit
//    1 s) and its peak memory (limit 400 MB), measured in a child process that only opens the
//    file, and the file's size against the scans' (limit: scans + 5 %).
// Prints each figure with its limit and whether it is met; exits non-zero when one is not.
#include "BenchRecords.h"
#include "BenchTiming.h"
#include "administration/Consommables.h"
#include "administration/DiversDocuments.h"
#include "administration/Documents.h"
#include "administration/InvConso.h"
#include "administration/InvMateriel.h"
#include "administration/Materiel.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kCards = 10000;
constexpr int kScans = 200;

template <class Doc> bool openAndSave(const char* what, const QString& type, std::vector<tav::RecordPtr> records)
{
    tav::Ready<Doc> source;
    source.setRecords(std::move(records));
    QString error;
    QByteArray data;
    const double save = bestSeconds(5, [&] { data = source.dataOfType(type, &error); });
    bool ok = true;
    const double open = bestSeconds(5, [&] {
        tav::Ready<Doc> d;
        ok = d.readFromData(data, type, &error) && d.count() == kCards && ok;
    });
    std::printf("%-26s %6d cards, %6.1f MB: save %.3f s (limit 0.2 s: %s), open %.3f s (limit 0.2 s: %s)%s\n", what,
                kCards, data.size() / 1e6, save, bench::below(save, 0.2), open, bench::below(open, 0.2),
                ok ? "" : "  READ FAILED");
    return ok;
}

// A 2,000 x 3,000 scan of about 1 MB: a page of texture that JPEG cannot squeeze much.
QByteArray scan()
{
    QImage img(2000, 3000, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int paper = 235 - int((seed >> 24) & 15);
            const bool ink = ((x / 9 + y / 31) % 7 == 0) && (y % 31 < 14);
            const int v = ink ? paper - 180 : paper;
            line[x] = qRgb(v, v - 4, v - 10);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPEG", 82);
    return bytes;
}

// The peak resident memory of this process image (VmHWM; getrusage would also count what a
// forking parent held before exec).
long peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// The child: opens the register file as the application does (the document reads the open
// file), prints the seconds and the peak memory.
int openRegister(const QString& path)
{
    QElapsedTimer t;
    t.start();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 2;
    auto* d = new tav::Ready<DiversDocuments>;
    QString error;
    const bool ok = d->readFromDevice(f, DiversDocuments::documentTypeName, &error) && d->count() == kScans;
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    std::printf("%.3f %ld %d\n", seconds, peakKilobytes(), ok ? 1 : 0);
    return ok ? 0 : 1;
}

bool registerOfScans(const char* program)
{
    const QByteArray base = scan();
    std::vector<tav::RecordPtr> cards;
    qint64 scanBytes = 0;
    for (int i = 0; i < kScans; ++i) {
        auto d = DiversDocs::create();
        d->setType(i % 6);
        d->setTitre(QStringLiteral("Paper %1").arg(i));
        d->setEmetteur(QStringLiteral("Issuer %1").arg(i % 9));
        d->setDate(tav::Date(600000000.0 + i * 86400.0));
        d->setRenouveler(i % 2);
        d->setDateRenouvellement(tav::Date(700000000.0 + i * 86400.0));
        // Each its own picture: bytes after the end-of-image mark are ignored by readers.
        const QByteArray bytes = base + QByteArray::number(i).rightJustified(8, '0');
        scanBytes += bytes.size();
        d->setPhotocopy(tav::ImageData(bytes));
        d->setNotes(QStringLiteral("Scanned copy %1").arg(i));
        cards.push_back(d);
    }
    tav::Ready<DiversDocuments> source;
    source.setRecords(std::move(cards));
    QString error;
    QByteArray data;
    const double save = bestSeconds(3, [&] { data = source.dataOfType(DiversDocuments::documentTypeName, &error); });

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scans.tavdocs"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size()) {
        std::printf("register: cannot write %s\n", qPrintable(path));
        return false;
    }
    out.close();
    const qint64 fileBytes = data.size();
    data.clear();

    double open = 1e30;
    long peak = 0;
    for (int run = 0; run < 3; ++run) {
        QProcess child;
        child.start(QString::fromLocal8Bit(program), {QStringLiteral("--open-register"), path});
        child.waitForFinished(-1);
        double s = 0;
        long kb = 0;
        int ok = 0;
        if (std::sscanf(child.readAllStandardOutput().constData(), "%lf %ld %d", &s, &kb, &ok) != 3 || !ok) {
            std::printf("register: the child could not open the file\n");
            return false;
        }
        open = std::min(open, s);
        peak = run == 0 ? kb : std::min(peak, kb);
    }
    const double growth = 100.0 * double(fileBytes - scanBytes) / double(scanBytes);
    std::printf("register of %d scans of %.2f MB (%d x %d JPEG): save %.3f s, open %.3f s (limit 1 s: %s)\n", kScans,
                base.size() / 1e6, 2000, 3000, save, open, bench::below(open, 1.0));
    std::printf("  memory at its peak while opening: %.0f MB (limit 400 MB: %s)\n", peak / 1024.0,
                bench::atMost(peak / 1024.0, 400));
    std::printf("  file %.1f MB, scans %.1f MB: %+.2f %% (limit +5 %%: %s)\n", fileBytes / 1e6, scanBytes / 1e6, growth,
                bench::atMost(growth, 5.0));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--open-register")
        return openRegister(QString::fromLocal8Bit(argv[2]));
    bool ok = openAndSave<InvMateriel>("equipment inventory", InvMateriel::documentTypeName, bench::equipment(kCards));
    ok = openAndSave<InvConso>("consumables inventory", InvConso::documentTypeName, bench::consumables(kCards)) && ok;
    ok = registerOfScans(argv[0]) && ok;
    return bench::exitCode(!ok);
}
