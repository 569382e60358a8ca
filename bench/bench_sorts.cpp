// Header sorts of every document type at 10,000 and 100,000 records, every column of its list:
// the slowest column's sort of 100,000 records, the growth from 10,000 to 100,000 and the same
// sort with every row selected (Ctrl+A) beside the sort with none, their runs taking turns.
// Each sort starts from the records' first order, with every processor's caches emptied first: a
// header is clicked after other work, so a list's records are not in the caches then, at any
// size (a warm list of 10,000 would fit them, one of 100,000 not, and the growth would be the
// caches' rather than the sort's). Exits non-zero when a target is missed.
#include "BenchApplication.h"
#include "BenchRecords.h"
#include "BenchTiming.h"
#include "CompositionRoot.h"
#include "platform/documents/DocumentTypes.h"
#include "platform/widgets/TableView.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <pthread.h>
#include <sched.h>
#include <thread>

namespace {

constexpr int kRuns = 15;

std::unique_ptr<ListDocument> documentOf(const QString& typeName)
{
    return std::unique_ptr<ListDocument>(
        qobject_cast<ListDocument*>(tav::DocumentTypes::shared().createDocument(typeName)));
}

// The columns of the document type's list window, those shown.
QStringList listColumns(const QString& typeName)
{
    const auto doc = documentOf(typeName);
    tav::DocumentTypes::shared().type(typeName)->makeWindows(doc.get());
    const auto* table = doc->mainWindow() ? doc->mainWindow()->findChild<tav::TableView*>() : nullptr;
    QStringList out;
    if (table)
        for (const QString& c : table->columnIdentifiers())
            if (!table->isColumnHidden(table->columnIndex(c)))
                out << c;
    return out;
}

// Reads over more memory than the processor caches hold, from every processor the program may
// run on: on a machine with several last-level caches (chiplets, or a virtual machine whose
// processors move between them), records left in another processor's cache would still be
// warm when the sort runs there.
void emptyCaches()
{
    static const std::vector<char> sweep(size_t(64) << 20, 1);
    std::vector<int> cpus;
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &allowed))
                cpus.push_back(c);
    if (cpus.empty())
        cpus.push_back(-1);
    std::vector<std::thread> sweepers;
    std::atomic<unsigned> sum = 0;
    for (int cpu : cpus)
        sweepers.emplace_back([cpu, &sum] {
            if (cpu >= 0) {
                cpu_set_t one;
                CPU_ZERO(&one);
                CPU_SET(cpu, &one);
                pthread_setaffinity_np(pthread_self(), sizeof one, &one);
            }
            unsigned s = 0;
            for (size_t i = 0; i < sweep.size(); i += 64)
                s += unsigned(sweep[i]);
            sum += s;
        });
    for (std::thread& t : sweepers)
        t.join();
    if (sum == 0)
        std::abort(); // never: the sum keeps the reads
}

// One sort by `column` from the first order, the rows selected or not.
double sortOnce(ListDocument& doc, const std::vector<tav::RecordPtr>& records, const QString& column, bool allSelected)
{
    doc.setRecords(records);
    if (allSelected) {
        QList<int> rows(doc.count());
        for (int i = 0; i < doc.count(); ++i)
            rows[i] = i;
        doc.setSelectedRows(rows, doc.count() - 1);
    }
    emptyCaches();
    return bestSeconds(1, [&] { doc.sortByColumn(column); });
}

} // namespace

int main(int argc, char** argv)
{
    BenchApplication app(argc, argv);
    registerDocumentTypes();
    std::printf("header sorts, every column of each list, best of %d:\n", kRuns);
    // Document type names on the command line: those only.
    const QStringList only = app.arguments().mid(1);
    for (const QString& type : bench::documentTypeNames()) {
        if (!only.isEmpty() && !only.contains(type))
            continue;
        const QStringList columns = listColumns(type);
        const std::vector<tav::RecordPtr> many = bench::recordsOfType(type, 100000);
        const std::vector<tav::RecordPtr> some(many.begin(), many.begin() + 10000);
        const auto doc = documentOf(type);
        QString slowest;
        double worst = 0, worstGrowth = 0, worstSelected = 0;
        QString growthColumn, selectedColumn;
        for (const QString& column : columns) {
            double ten = 1e30, hundred = 1e30, selected = 1e30;
            for (int run = 0; run < kRuns; ++run) {
                ten = std::min(ten, sortOnce(*doc, some, column, false));
                hundred = std::min(hundred, sortOnce(*doc, many, column, false));
                selected = std::min(selected, sortOnce(*doc, many, column, true));
            }
            if (hundred > worst) {
                worst = hundred;
                slowest = column;
            }
            if (hundred / ten > worstGrowth) {
                worstGrowth = hundred / ten;
                growthColumn = column;
            }
            if (selected / hundred > worstSelected) {
                worstSelected = selected / hundred;
                selectedColumn = column;
            }
        }
        doc->setRecords({});
        std::printf("  %-18s %2lld columns; slowest by %s: %.1f ms at 100,000 (target < 100 ms: %s); "
                    "growth 10k -> 100k at most %.1fx, by %s (target <= 13x: %s); every row selected at most "
                    "%.2fx none, by %s (target <= 1.2x: %s)\n",
                    qPrintable(type), (long long)columns.size(), qPrintable(slowest), worst * 1e3,
                    bench::below(worst, 0.1), worstGrowth, qPrintable(growthColumn), bench::atMost(worstGrowth, 13.0),
                    worstSelected, qPrintable(selectedColumn), bench::atMost(worstSelected, 1.2));
    }
    return bench::exitCode();
}
