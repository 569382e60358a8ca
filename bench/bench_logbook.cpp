// Opening and saving a large logbook, and the general refresh over many dives. The first open
// is timed in a new process each time (what a user's open costs, without this process's warm
// heap), with the peak memory it took beside the file's size. Exits non-zero when a target is missed or a reopened
// logbook differs from the one saved.
#include "BenchTiming.h"
#include "logbook/Carnet.h"
#include "logbook/DiveForm.h"
#include "logbook/Plongee.h"
#include "platform/defaults/UserDefaults.h"
#include "synthesis/CarnetSynthesis.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kDives = 3500, kSamples = 600, kRuns = 5;

PlongeePtr makeDive(int n, int samples)
{
    auto p = std::make_shared<Plongee>();
    p->setNoPlongee(n);
    p->setDate(tav::Date(700000000.0 + n * 86400.0));
    p->setHeure(tav::Date(3600.0 * 10));
    p->setLieu(QStringLiteral("Marseille"));
    p->setSite(QStringLiteral("Impériaux %1").arg(n % 40));
    p->setPays(QStringLiteral("France"));
    p->setCountryCode(QStringLiteral("FR"));
    p->setGps(QStringLiteral("43°12'00\"N - 005°20'00\"E"));
    p->setPartenaires(QStringLiteral("Anne, Paul"));
    p->setNotes(QStringLiteral("A calm dive along the wall, groupers and a moray."));
    p->setProfondeur(20.5f + float(n % 30));
    p->setTemps(45 + n % 20);
    p->setTempEau(17);
    p->setO2Mix(21);
    p->setPressionDepart(200);
    p->setPressionFin(50);
    p->setDecoDepth_Level_1(3.f);
    tav::NumberArray depth, press, asc, slow, surf, ceil, gaz;
    depth.reserve(samples);
    for (int i = 0; i < samples; ++i) {
        depth.append(i < samples / 2 ? i * 0.11 : (samples - i) * 0.11);
        press.append(200.0 - i * 0.25);
        asc.appendInt(0);
        slow.appendInt(i == 400 ? 1 : 0);
        surf.appendInt(i == samples - 1 ? 1 : 0);
        ceil.appendInt(0);
        gaz.appendInt(0);
    }
    p->setProfilProfondeur(depth);
    p->setASC_Flag(asc);
    p->setSLOW_Flag(slow);
    p->setSURF_Flag(surf);
    p->setCEIL_Flag(ceil);
    p->setGAZ_Flag(gaz);
    p->setPRESS_Data(press);
    return p;
}

std::vector<PlongeePtr> makeDives()
{
    std::vector<PlongeePtr> dives;
    dives.reserve(kDives);
    for (int i = 0; i < kDives; ++i)
        dives.push_back(makeDive(i + 1, kSamples));
    return dives;
}

long statusKb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLong();
    return 0;
}

// The application's open of a logbook file into a new document.
bool openLogbook(const QString& path, Carnet& carnet, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return false;
    }
    return carnet.readFromDevice(f, Carnet::documentTypeName, error);
}

bool sameDives(const Carnet& carnet, const std::vector<PlongeePtr>& expected)
{
    if (carnet.count() != int(expected.size()))
        return false;
    for (int i = 0; i < carnet.count(); ++i)
        if (!carnet.diveAt(i)->sameFieldsAs(*expected[size_t(i)]))
            return false;
    return true;
}

// The child: one open, timed, then its peak memory; then the check against the dives the parent
// saved (made again here, the same). Prints "seconds peak-kB"; exits 2 when they differ.
int openInThisProcess(const QString& path)
{
    const long before = statusKb("VmRSS:");
    QString error;
    tav::Ready<Carnet> carnet;
    bool ok = false;
    const double s = bestSeconds(1, [&] { ok = openLogbook(path, carnet, &error); });
    const long peak = statusKb("VmHWM:") - before;
    if (!ok) {
        std::fprintf(stderr, "open failed: %s\n", qPrintable(error));
        return 2;
    }
    std::printf("%.6f %ld\n", s, peak);
    std::fflush(stdout);
    return sameDives(carnet, makeDives()) ? 0 : 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--open"))
        return openInThisProcess(args.at(2));

    bool failed = false;
    const std::vector<PlongeePtr> dives = makeDives();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.tavlog"));
    QByteArray data;
    const double save = bestSeconds(kRuns, [&] {
        data = logbook::archiveDives(dives);
        QSaveFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(data);
        f.commit();
    });
    const double mb = data.size() / 1e6;
    const qint64 fileBytes = data.size();
    data.clear();
    std::printf("logbook of %d dives x %d samples: %.1f MB\n", kDives, kSamples, mb);
    std::printf("save: %.3f s (%.0f MB/s), target < 0.6 s: %s\n", save, mb / save, bench::below(save, 0.6));

    // The first open, each in a new process.
    double open = 1e30;
    long peakKb = 0;
    for (int run = 0; run < kRuns; ++run) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--open"), path});
        child.waitForFinished(-1);
        const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
        if (child.exitCode() != 0 || out.size() != 2) {
            std::printf("  the open in a new process failed or gave back another logbook (exit %d) %s\n",
                        child.exitCode(), child.readAllStandardError().constData());
            failed = true;
            break;
        }
        open = std::min(open, out.at(0).toDouble());
        peakKb = std::max(peakKb, out.at(1).toLong());
    }
    const double peakRatio = double(peakKb) * 1024.0 / double(fileBytes);
    std::printf("first open in a new process: %.3f s (%.0f MB/s), target < 0.45 s: %s\n", open, mb / open,
                bench::below(open, 0.45));
    std::printf("  its peak memory: %.1f MB, %.2fx the file (target <= 1.5x: %s)\n", double(peakKb) / 1024.0, peakRatio,
                bench::atMost(peakRatio, 1.5));

    // Opened again here, the whole logbook compared with the one saved.
    tav::Ready<Carnet> reopened;
    QString error;
    const bool read = openLogbook(path, reopened, &error);
    const bool same = read && sameDives(reopened, dives);
    std::printf("reopened %d dives, every field equal: %s\n", reopened.count(), same ? "yes" : "NO");
    failed = failed || !same;

    // The general refresh of a 5,000-dive logbook showing one dive, its statistics step included.
    tav::Ready<Carnet> carnet;
    new CarnetSynthesis(&carnet);
    std::vector<ListDocument::RecordPtr> many(dives.begin(), dives.end());
    while (many.size() < 5000)
        many.push_back(makeDive(int(many.size()) + 1, kSamples));
    carnet.setRecords(std::move(many));
    carnet.selectRow(10);
    const double refresh = bestSeconds(20, [&] { carnet.updateUI(); });
    std::printf("updateUI over %d dives (form, figures, statistics, %d samples): %.3f ms, target < 5 ms: %s\n",
                carnet.count(), kSamples, refresh * 1e3, bench::below(refresh, 5e-3));

    // The edit form's own work per dive: a stored dive shown, and a blank form filled and built
    // into a new dive (what an import does for each dive it reads).
    DiveForm form;
    const int formRuns = 2000;
    const double load = bestSeconds(5, [&] {
        for (int i = 0; i < formRuns; ++i)
            form.loadDive(*dives[size_t(i)]);
    });
    const double build = bestSeconds(5, [&] {
        for (int i = 0; i < formRuns; ++i) {
            form.blankFields();
            form.setText(QStringLiteral("lieuField"), QStringLiteral("Marseille"));
            form.setText(QStringLiteral("profondeurField"), QStringLiteral("32.5"));
            form.setText(QStringLiteral("tempsField"), QStringLiteral("41"));
            form.setText(QStringLiteral("departField"), QStringLiteral("200"));
            form.setText(QStringLiteral("finField"), QStringLiteral("60"));
            form.addDiveToList();
        }
    });
    std::printf("form: load a dive %.2f us, blank + fill + build a dive %.2f us\n", load / formRuns * 1e6,
                build / formRuns * 1e6);
    return bench::exitCode(failed);
}
