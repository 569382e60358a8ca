// Exchange benchmark: imports of large UDCF and UDDF files through the edit form, the readers
// alone and libxml2's reader alone for comparison, and the exports of the imported logbook.
// Prints figures; the targets are beside them.
#include "ExchangeInput.h"

#include "exchange/Exports.h"
#include "exchange/CarnetExchange.h"
#include "exchange/UddfReader.h"
#include "exchange/XmlStream.h"
#include "logbook/Carnet.h"
#include "logbook/Plongee.h"
#include "platform/documents/Alerts.h"

#include <QGuiApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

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

void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

double seconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

long long checksumOf(const std::vector<float>& depths)
{
    long long sum = 0;
    for (float v : depths)
        sum += std::llround(double(v) * 100.0);
    return sum;
}

// libxml2's reader alone: one pass over every node.
double rawParse(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    QElapsedTimer t;
    t.start();
    exchange::XmlStream s(f);
    long long nodes = 0;
    while (s.read())
        ++nodes;
    const double secs = seconds(t);
    if (s.failed() || nodes == 0)
        std::printf("  raw parse failed: %s\n", qPrintable(s.errorMessage()));
    return secs;
}

std::vector<PlongeePtr> runImport(exchange::ImportFormat format, const QString& path, const bench::Input& in, double targetSeconds)
{
    const double mb = double(in.bytes) / 1e6;
    const double raw = rawParse(path);
    std::printf("  libxml2 text reader alone, one pass: %.3f s (%.0f MB/s)\n", raw, mb / raw);

    resetPeak();
    long rssBefore = statusKb("VmRSS:");
    long long readerSum = 0;
    int readerDives = 0;
    QElapsedTimer t;
    t.start();
    const exchange::DiveSink sink{[&] { readerSum = 0, readerDives = 0; }, [&](const exchange::ImportedDive& d) {
                                      readerSum += checksumOf(d.depths);
                                      ++readerDives;
                                      return true;
                                  }};
    const exchange::ReadResult r = format == exchange::ImportFormat::Udcf ? exchange::readUdcfFile(path, sink)
                                                                          : exchange::readUddfFile(path, sink);
    const double reader = seconds(t);
    const long readerPeak = statusKb("VmHWM:") - rssBefore;
    std::printf("  exchange reader alone, one pass: %.3f s (%.0f MB/s), %d dives, checksum %s, peak +%.1f MB%s\n",
                reader, mb / reader, readerDives, readerSum == in.depthChecksum ? "ok" : "WRONG",
                double(readerPeak) / 1024.0, r.ok() ? "" : qPrintable(QStringLiteral(" (") + r.error + QLatin1Char(')')));

    tav::Ready<Carnet> carnet;
    resetPeak();
    rssBefore = statusKb("VmRSS:");
    t.restart();
    const exchange::ImportOutcome o = exchange::readIntoCarnet(carnet, format, path);
    const double full = seconds(t);
    const long peak = statusKb("VmHWM:");
    const long rssAfter = statusKb("VmRSS:");
    const std::vector<PlongeePtr> logbook = carnet.dives();
    long long importSum = 0;
    for (const PlongeePtr& p : logbook) {
        const logbook::Series s = p->profilProfondeur();
        for (qsizetype i = 1; i < s.size(); ++i)
            importSum += std::llround(s.at(i) * 100.0);
    }
    std::printf("  import into an empty logbook, through the form: %.3f s (target < %.1f s), %.0f MB/s, %.0f dives/s, %d dives, checksum %s\n",
                full, targetSeconds, mb / full, double(o.added) / full, o.added,
                importSum == in.depthChecksum ? "ok" : "WRONG");
    std::printf("  overhead of the import over the reader: %.0f %% (target < 40 %%); over libxml2's own pass: %.0f %%\n",
                (full - reader) / reader * 100.0, (full - raw) / raw * 100.0);
    std::printf("  logbook resident: %.1f MB; peak beyond the logbook: %.1f MB (target < 50 MB)\n",
                double(rssAfter - rssBefore) / 1024.0, double(std::max(0L, peak - rssAfter)) / 1024.0);
    return logbook;
}

template <typename F>
void timeExport(const char* what, F&& f, double targetSeconds)
{
    QElapsedTimer t;
    t.start();
    QString error;
    const QByteArray out = f(&error);
    const double s = seconds(t);
    std::printf("  %s: %.3f s (target < %.3f s), %.1f MB%s\n", what, s, targetSeconds, double(out.size()) / 1e6,
                error.isEmpty() ? "" : qPrintable(QStringLiteral(" ERROR ") + error));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("TAVELO_TEST", "1"); // user defaults in memory: the benchmark leaves the real ones alone
    QGuiApplication app(argc, argv);
    tav::setAlertResponder([](const tav::AlertRequest&) { return 0; });
    QTemporaryDir dir;
    const int dives = 1000, samples = 1000;

    const QString udcfPath = dir.filePath(QStringLiteral("bench.udcf"));
    const bench::Input udcf = bench::writeInput(udcfPath, bench::Format::Udcf, dives, samples);
    std::printf("UDCF: %d dives x %d samples, %.1f MB, depth checksum %lld\n", udcf.dives, udcf.samples,
                double(udcf.bytes) / 1e6, udcf.depthChecksum);
    std::vector<PlongeePtr> logbook = runImport(exchange::ImportFormat::Udcf, udcfPath, udcf, 0.5);

    if (app.arguments().contains(QStringLiteral("--udcf-only")))
        return 0;
    const QString uddfPath = dir.filePath(QStringLiteral("bench.uddf"));
    const bench::Input uddf = bench::writeInput(uddfPath, bench::Format::Uddf, dives, samples);
    std::printf("UDDF 2.2.0: %d dives x %d waypoints, %.1f MB, depth checksum %lld\n", uddf.dives, uddf.samples,
                double(uddf.bytes) / 1e6, uddf.depthChecksum);
    runImport(exchange::ImportFormat::Uddf, uddfPath, uddf, 1.5);

    std::printf("Exports of the imported UDCF logbook (%zu dives):\n", logbook.size());
    exchange::DiveList list;
    for (const PlongeePtr& p : logbook)
        list.push_back(p.get());
    timeExport("UDCF", [&](QString* e) { return exchange::exportUDCFFormat(list, e); }, 1.0);
    timeExport("UDDF", [&](QString* e) { return exchange::exportUDDFFormat(list, e); }, 1.0);
    exchange::DiveList many;
    while (many.size() < 10000)
        many.push_back(list[many.size() % list.size()]);
    timeExport("comma CSV of 10,000 dives", [&](QString* e) { return exchange::exportCarnetCsvComma(many, e); }, 0.150);
    return 0;
}
