/*
 * Builds the list, edit and synthesis windows for three document classes by naming each class and
 * its generated layouts to the makeListWindows template. The rebreather windows get one addition:
 * the numbers on the edit window's cell bars are rewritten from the document's cell percentages,
 * once at creation and again at each refresh or form value change.
 */
#include "administration/widgets/AdministrationWindows.h"

#include "administration/MaintComp.h"
#include "administration/PreviBudget.h"
#include "administration/RebreatherServ.h"
#include "application/widgets/ListWindows.h"
#include "ui_BudgetEdit.h"
#include "ui_BudgetList.h"
#include "ui_BudgetSynthesis.h"
#include "ui_CompresseurEdit.h"
#include "ui_CompresseurList.h"
#include "ui_CompresseurSynthesis.h"
#include "ui_RebreatherEdit.h"
#include "ui_RebreatherList.h"
#include "ui_RebreatherSynthesis.h"

#include <QMainWindow>
#include <QProgressBar>

namespace {

// A cell's life indicator says the share used as its number, also past 100 %; with no share
// (a span of 0, no fitting date) it shows no number.
void showCellPercents(RebreatherServ* doc, QMainWindow* editWindow)
{
    for (int cell = 1; cell <= 5; ++cell) {
        // The bars are found by object name, cell1Progress to cell5Progress; a name missing from
        // the layout is skipped without a message.
        auto* bar = editWindow->findChild<QProgressBar*>(QStringLiteral("cell%1Progress").arg(cell));
        if (!bar)
            continue;
        const std::optional<double> percent = doc->cellPercent(cell);
        bar->setTextVisible(percent.has_value());
        // The text is set rather than the bar's value, so 103.6 reads "104 %".
        if (percent)
            bar->setFormat(QStringLiteral("%1 %").arg(qRound64(*percent)));
    }
}

} // namespace

ListWindows* makeRebreatherWindows(tav::Document* document)
{
    ListWindows* windows
        = makeListWindows<RebreatherServ, Ui::RebreatherList, Ui::RebreatherEdit, Ui::RebreatherSynthesis>(document);
    auto* doc = qobject_cast<RebreatherServ*>(document);
    if (!windows || !doc)
        return windows;
    QMainWindow* edit = windows->parts().editWindow;
    const auto show = [doc, edit] { showCellPercents(doc, edit); };
    // The edit window is the context object, so Qt drops both connections when it is destroyed and
    // the captured pointer is not used afterwards.
    QObject::connect(doc, &ListDocument::refreshed, edit, show);
    QObject::connect(doc->form(), &FormModel::valueChanged, edit, show);
    // Signals emitted before the connections were made are lost, hence this first fill.
    show();
    return windows;
}

ListWindows* makeCompresseurWindows(tav::Document* document)
{
    return makeListWindows<MaintComp, Ui::CompresseurList, Ui::CompresseurEdit, Ui::CompresseurSynthesis>(document);
}

ListWindows* makeBudgetWindows(tav::Document* document)
{
    return makeListWindows<PreviBudget, Ui::BudgetList, Ui::BudgetEdit, Ui::BudgetSynthesis>(document);
}
