// The dive table with 10,000 dives: the time to build the list window, to ask every cell of
// one screenful (text, colours, font, picture) as a paint does, to paint the table, to reload
// it, and to ask every cell of the whole logbook once (what a print of the list asks).
#include "ManyDives.h"
#include "application/Defaults.h"
#include "logbook/Carnet.h"
#include "logbook/widgets/CarnetWindows.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/widgets/DesktopServices.h"
#include "platform/widgets/TableView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPixmap>
#include <cstdio>

namespace {

// Reads the timer without stopping it, so the callers restart it before each new step.
double ms(QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// Asks the model directly, as a view would, with no painting in the figure. The row range is cut
// at the end of the table, so asking for too many rows is harmless.
double askCells(tav::TableView* table, int firstRow, int rows)
{
    QAbstractItemModel* m = table->model();
    QElapsedTimer t;
    t.start();
    // Counts the valid answers. The test after the timing can never be true; it makes the count
    // used, so the asking has a visible result.
    int seen = 0;
    for (int r = firstRow; r < firstRow + rows && r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(r, c);
            for (int role : {int(Qt::DisplayRole), int(Qt::ForegroundRole), int(Qt::BackgroundRole), int(Qt::FontRole),
                             int(Qt::DecorationRole)})
                seen += m->data(i, role).isValid();
        }
    const double elapsed = ms(t);
    if (seen < 0)
        std::puts("");
    return elapsed;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("TAVELO_TEST", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tav::installDesktopServices();
    // These preferences make cells work out colours and units, so the timings cover the costlier
    // case. They are set before the windows are built.
    auto& d = tav::UserDefaults::standard();
    d.setBool(prefs::kMixInColor, true);
    d.setBool(prefs::kForeignInColor, true);
    d.setObject(prefs::kCountryCode, QStringLiteral("FRA"));
    d.setBool(prefs::kDisplayUnits, true);
    d.setBool(prefs::kDepthTimeInColor, true);
    d.setBool(prefs::kLowTemperatureInColor, true);
    d.setObject(prefs::kLowTemperatureValue, QStringLiteral("12"));
    d.setBool(prefs::kNocturnesInColor, true);

    const int n = 10000;
    tav::Ready<Carnet> carnet;
    carnet.setRecords(bench::manyDives(n));
    QElapsedTimer t;
    t.start();
    makeCarnetWindows(&carnet);
    const double open = ms(t);
    QMainWindow* list = nullptr;
    for (QObject* w : carnet.windows())
        if (w->objectName() == QLatin1String("_tableViewWindow"))
            list = qobject_cast<QMainWindow*>(w);
    auto* table = list->findChild<tav::TableView*>(QStringLiteral("_plongeesTableView"));
    list->resize(1200, 800);
    list->show();

    const int screen = 40;
    // Starts at row 5000, away from either end.
    const double cells = askCells(table, n / 2, screen);
    t.restart();
    // grab renders the window into a pixmap before it returns, so no event loop is needed to get
    // the paint time.
    QPixmap shot = list->grab();
    const double paint = ms(t);
    t.restart();
    table->reloadData();
    const double reload = ms(t);
    t.restart();
    // Scrolling and the paint that follows are one figure, as a user sees them.
    table->scrollToBottom();
    QPixmap shot2 = list->grab();
    const double scroll = ms(t);
    // Comes last and asks all rows, including the 40 asked earlier.
    const double all = askCells(table, 0, n);

    std::printf("dive table, %d dives, %d columns\n", n, table->model()->columnCount());
    std::printf("  list window built:             %8.1f ms\n", open);
    std::printf("  one screenful of cells (%d rows, 5 roles): %8.2f ms\n", screen, cells);
    std::printf("  paint of the window:           %8.1f ms\n", paint);
    std::printf("  reload:                        %8.2f ms\n", reload);
    std::printf("  scroll to the end and paint:   %8.1f ms\n", scroll);
    std::printf("  every cell of the logbook:     %8.1f ms (%.2f us a cell)\n", all,
                all * 1000.0 / (double(n) * table->model()->columnCount()));
    // Exit code 0 if both pictures were made, 1 if either is null.
    return shot.isNull() || shot2.isNull();
}
