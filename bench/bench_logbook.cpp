// Opening and saving a large logbook, and the general refresh over many dives.
#include "BenchTiming.h"
#include "logbook/Carnet.h"
#include "logbook/DiveForm.h"
#include "logbook/GeneralRefresh.h"
#include "logbook/Plongee.h"
#include "platform/defaults/UserDefaults.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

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


} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
    const int diveCount = 3500, samples = 600;
    std::vector<PlongeePtr> dives;
    dives.reserve(diveCount);
    for (int i = 0; i < diveCount; ++i)
        dives.push_back(makeDive(i + 1, samples));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.tavlog"));
    QByteArray data;
    const double save = bestSeconds(3, [&] {
        data = logbook::archiveDives(dives);
        QSaveFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(data);
        f.commit();
    });
    const double mb = data.size() / 1e6;
    std::vector<PlongeePtr> back;
    const double open = bestSeconds(3, [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QByteArray read = f.readAll();
        QString error;
        std::vector<PlongeePtr> tmp;
        if (!logbook::unarchiveDives(read, &tmp, &error))
            std::fprintf(stderr, "open failed: %s\n", qPrintable(error));
        back = std::move(tmp);
    });
    std::printf("logbook of %d dives x %d samples: %.1f MB\n", diveCount, samples, mb);
    std::printf("save: %.3f s (%.0f MB/s), target < 0.9 s\n", save, mb / save);
    std::printf("open: %.3f s (%.0f MB/s), target < 0.6 s\n", open, mb / open);
    std::printf("reopened %zu dives, first and last equal: %s\n", back.size(),
                back.size() == dives.size() && back.front()->sameFieldsAs(*dives.front()) &&
                        back.back()->sameFieldsAs(*dives.back()) ? "yes" : "no");

    // The general refresh of a 5,000-dive logbook showing one dive (the statistics step is timed
    // on its own side).
    tav::Ready<Carnet> carnet;
    std::vector<ListDocument::RecordPtr> many(dives.begin(), dives.end());
    while (many.size() < 5000)
        many.push_back(makeDive(int(many.size()) + 1, samples));
    carnet.setRecords(std::move(many));
    carnet.selectRow(10);
    const double refresh = bestSeconds(20, [&] { carnet.updateUI(); });
    std::printf("updateUI over %d dives (form, figures, %d samples): %.3f ms, target < 5 ms\n", carnet.count(),
                samples, refresh * 1e3);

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
    return 0;
}
