#pragma once
// What every fuzz target shares: a quiet, self-contained set-up (user defaults in memory, every
// alert answered, no log lines) and seeds a target makes itself. With TAVELO_FUZZ_SEEDS naming a
// folder (tests/run_fuzzer.sh sets it), a target writes its seeds there before the run starts,
// so its seeds follow its code and need no files of their own.
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Alerts.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace fuzzing {

inline void quietSetUp()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>()); // never the user's store
    tav::setAlertResponder([](const tav::AlertRequest&) { return 0; });
    tav::setBeepHandler([] {});
}

using Seeds = std::vector<std::pair<QString, QByteArray>>;

inline void writeSeeds(const Seeds& seeds)
{
    const QString folder = qEnvironmentVariable("TAVELO_FUZZ_SEEDS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    for (const auto& [name, bytes] : seeds) {
        QFile f(QDir(folder).filePath(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
}

inline QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace fuzzing
