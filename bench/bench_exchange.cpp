// Exchange benchmark: imports of large UDCF and UDDF files through the application's own path
// (a logbook with its synthesis side and its windows, made but hidden), into an empty logbook
// and into one of 10,000 dives, beside libxml2's own pass over the same file (its text reader,
// the targets' peer), libxml2's bare SAX pass (the parser the readers use, with no tree: the
// floor) and the exchange reader alone; then the exports of the imported logbook. Every figure is the best of several
// runs and the targets are ratios to a peer measured in the same run, so they hold on a busy
// machine; the runs of the figures compared take turns, so a busy spell of the machine does not
// fall on one of them only. Exits non-zero when a target is missed or a check fails (a checksum, a dive count, an
// export error).
#include "BenchTiming.h"
#include "ExchangeInput.h"
#include "ManyDives.h"

#include "exchange/CarnetExchange.h"
#include "exchange/Exports.h"
#include "exchange/UddfReader.h"
#include "logbook/Carnet.h"
#include "logbook/Plongee.h"
#include "logbook/widgets/CarnetWindows.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Alerts.h"
#include "platform/widgets/DesktopServices.h"
#include "profiles/widgets/CarnetProfileWindows.h"
#include "synthesis/widgets/CarnetSynthesisWindows.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/xmlreader.h>

#include <cmath>
#include <cstring>
#include <cstdio>
#include <memory>

namespace {

constexpr int kRuns = 7;
bool g_failed = false;

void check(bool ok, const char* what)
{
    if (ok)
        return;
    std::printf("  CHECK FAILED: %s\n", what);
    g_failed = true;
}

long long checksumOf(const std::vector<float>& depths)
{
    long long sum = 0;
    for (float v : depths)
        sum += std::llround(double(v) * 100.0);
    return sum;
}

// libxml2's own streaming pass: every node read, nothing kept, with the options the readers use.
double libxml2Pass(const QString& path)
{
    long long nodes = 0;
    const double s = bestSeconds(1, [&] {
        const int options = XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NOBLANKS | XML_PARSE_COMPACT;
        xmlTextReaderPtr r = xmlReaderForFile(QFile::encodeName(path).constData(), nullptr, options);
        nodes = 0;
        int ret = 0;
        while (r && (ret = xmlTextReaderRead(r)) == 1)
            ++nodes;
        if (ret < 0)
            nodes = -1;
        if (r)
            xmlFreeTextReader(r);
    });
    check(nodes > 0, "libxml2 read the whole file");
    return s;
}

// libxml2's SAX parser fed the file in blocks, every element and text counted, nothing kept.
double saxPass(const QString& path)
{
    static long long nodes = 0;
    bool ok = false;
    const double s = bestSeconds(1, [&] {
        xmlSAXHandler sax;
        std::memset(&sax, 0, sizeof sax);
        xmlSAXVersion(&sax, 2);
        sax.startElementNs = [](void*, const xmlChar*, const xmlChar*, const xmlChar*, int, const xmlChar**, int, int,
                                const xmlChar**) { ++nodes; };
        sax.endElementNs = [](void*, const xmlChar*, const xmlChar*, const xmlChar*) { ++nodes; };
        sax.characters = [](void*, const xmlChar*, int) { ++nodes; };
        nodes = 0;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return;
        xmlParserCtxtPtr c = xmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, nullptr);
        xmlCtxtUseOptions(c, XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NOBLANKS | XML_PARSE_COMPACT);
        std::vector<char> block(64 * 1024);
        qint64 n;
        while ((n = f.read(block.data(), qint64(block.size()))) > 0)
            xmlParseChunk(c, block.data(), int(n), 0);
        xmlParseChunk(c, nullptr, 0, 1);
        ok = c->wellFormed;
        if (c->myDoc)
            xmlFreeDoc(c->myDoc);
        xmlFreeParserCtxt(c);
    });
    check(ok && nodes > 0, "libxml2's SAX pass read the whole file");
    return s;
}

double readerAlone(exchange::ImportFormat format, const QString& path, const bench::Input& in)
{
    long long sum = 0;
    int dives = 0;
    QString error;
    const double s = bestSeconds(1, [&] {
        const exchange::DiveSink sink{[&] { sum = 0, dives = 0; }, [&](const exchange::ImportedDive& d) {
                                          sum += checksumOf(d.depths);
                                          ++dives;
                                          return true;
                                      }};
        const exchange::ReadResult r = format == exchange::ImportFormat::Udcf ? exchange::readUdcfFile(path, sink)
                                                                              : exchange::readUddfFile(path, sink);
        error = r.error;
    });
    check(error.isEmpty() && dives == in.dives && sum == in.depthChecksum, "the reader's dives and depth checksum");
    return s;
}

// A logbook as a user has it: its synthesis side and every window of the logbook made (hidden).
std::unique_ptr<Carnet> makeLogbook(bool withWindows, const std::vector<ListDocument::RecordPtr>& earlier)
{
    auto carnet = std::make_unique<tav::Ready<Carnet>>();
    if (!earlier.empty())
        carnet->setRecords(earlier);
    if (withWindows)
        makeCarnetWindows(carnet.get());
    return carnet;
}

// The import through the application's path (readIntoCarnet) into a logbook made for it outside
// the timing; checks the dives added and their depths.
double applicationImport(exchange::ImportFormat format, const QString& path, const bench::Input& in, bool withWindows,
                         const std::vector<ListDocument::RecordPtr>& earlier)
{
    std::unique_ptr<Carnet> carnet = makeLogbook(withWindows, earlier);
    bool ok = true;
    const double s = bestSeconds(1, [&] {
        const exchange::ImportOutcome o = exchange::readIntoCarnet(*carnet, format, path);
        ok = o.added == in.dives && o.error.isEmpty();
    });
    long long sum = 0;
    const int first = int(earlier.size());
    ok = ok && carnet->count() == first + in.dives;
    for (int i = first; i < carnet->count(); ++i) {
        const logbook::Series depth = carnet->diveAt(i)->profilProfondeur();
        for (qsizetype k = 1; k < depth.size(); ++k)
            sum += std::llround(depth.at(k) * 100.0);
    }
    ok = ok && sum == in.depthChecksum && carnet->diveAt(carnet->count() - 1)->noPlongee() == first + in.dives;
    check(ok, "the imported dives, their numbers and their depth checksum");
    return s;
}

void runFormat(exchange::ImportFormat format, const QString& path, const bench::Input& in, double limit,
               const std::vector<ListDocument::RecordPtr>& tenThousand)
{
    const double mb = double(in.bytes) / 1e6;
    // The best of each, their runs taking turns.
    double raw = 1e30, sax = 1e30, reader = 1e30, bare = 1e30, empty = 1e30, full = 1e30;
    for (int run = 0; run < kRuns && !g_failed; ++run) {
        raw = std::min(raw, libxml2Pass(path));
        sax = std::min(sax, saxPass(path));
        reader = std::min(reader, readerAlone(format, path, in));
        bare = std::min(bare, applicationImport(format, path, in, false, {}));
        empty = std::min(empty, applicationImport(format, path, in, true, {}));
        full = std::min(full, applicationImport(format, path, in, true, tenThousand));
    }
    std::printf("  libxml2's own pass:                      %.3f s (%.0f MB/s)\n", raw, mb / raw);
    std::printf("  libxml2's bare SAX pass (no tree):       %.3f s, %.2fx libxml2\n", sax, sax / raw);
    std::printf("  exchange reader alone:                   %.3f s, %.2fx libxml2, %.2fx its SAX pass\n", reader,
                reader / raw, reader / sax);
    std::printf("  import into a bare logbook (no windows): %.3f s, %.2fx libxml2\n", bare, bare / raw);
    std::printf(
        "  import into an empty logbook, windows:   %.3f s, %.2fx libxml2 (target <= %.1fx: %s), %.0f dives/s\n", empty,
        empty / raw, limit, bench::atMost(empty / raw, limit), in.dives / empty);
    std::printf("  import into 10,000 dives, windows:       %.3f s, %.2fx the empty logbook's (target <= 1.1x: %s)\n",
                full, full / empty, bench::atMost(full / empty, 1.1));
}

void timeExport(const char* what, const std::function<QByteArray(QString*)>& f, double targetSeconds)
{
    QString error;
    qsizetype bytes = 0;
    const double s = bestSeconds(kRuns, [&] {
        const QByteArray out = f(&error);
        bytes = out.size();
    });
    std::printf("  %s: %.3f s (target < %.3f s: %s), %.1f MB\n", what, s, targetSeconds, bench::below(s, targetSeconds),
                double(bytes) / 1e6);
    check(error.isEmpty() && bytes > 0, what);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TAVELO_TEST", "1"); // user defaults in memory: the benchmark leaves the real ones alone
    QApplication app(argc, argv);
    tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>());
    tav::installDesktopServices();
    tav::setAlertResponder([](const tav::AlertRequest&) { return 0; });
    // The logbook's windows as the application makes them.
    exchange::registerCarnetExchange();
    registerCarnetProfileWindows();
    installCarnetSynthesis();

    QTemporaryDir dir;
    const int dives = 1000, samples = 1000;
    const std::vector<ListDocument::RecordPtr> tenThousand = bench::manyDives(10000);

    const QString udcfPath = dir.filePath(QStringLiteral("bench.udcf"));
    const bench::Input udcf = bench::writeInput(udcfPath, bench::Format::Udcf, dives, samples);
    std::printf("UDCF: %d dives x %d samples, %.1f MB (best of %d runs)\n", udcf.dives, udcf.samples,
                double(udcf.bytes) / 1e6, kRuns);
    runFormat(exchange::ImportFormat::Udcf, udcfPath, udcf, 1.8, tenThousand);

    if (!app.arguments().contains(QStringLiteral("--udcf-only"))) {
        const QString uddfPath = dir.filePath(QStringLiteral("bench.uddf"));
        const bench::Input uddf = bench::writeInput(uddfPath, bench::Format::Uddf, dives, samples);
        std::printf("UDDF 2.2.0: %d dives x %d waypoints, %.1f MB (best of %d runs)\n", uddf.dives, uddf.samples,
                    double(uddf.bytes) / 1e6, kRuns);
        runFormat(exchange::ImportFormat::Uddf, uddfPath, uddf, 1.4, tenThousand);

        tav::Ready<Carnet> carnet;
        exchange::readIntoCarnet(carnet, exchange::ImportFormat::Udcf, udcfPath);
        const std::vector<PlongeePtr> logbook = carnet.dives();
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
    }
    if (g_failed)
        std::printf("a check failed\n");
    return bench::exitCode(g_failed);
}
