/*
 * Connects the logbook to the format code in both directions. Registration adds export writers,
 * which pass read-only dive pointers to exportOfType, and toolbar items, which go through the
 * installed panel to readIntoCarnet. An import collects its new dives in a local vector while
 * importFile works through the edit form, then appends them in one step inside a batch.
 */
#include "exchange/CarnetExchange.h"

#include "exchange/Exports.h"
#include "logbook/Carnet.h"
#include "platform/documents/ToolbarItems.h"
#include "platform/text/Strings.h"

#include <QPointer>

namespace exchange {
namespace {

// Built on first use, so a panel can be installed during static initialisation of another file. It
// stays empty until setImportPanel is called.
ImportPanel& panel()
{
    static ImportPanel p;
    return p;
}

void importWithPanel(Carnet& carnet, ImportFormat format)
{
    if (!panel())
        return;
    // The panel may answer after this function has returned; the pointer turns null if the logbook
    // is destroyed meanwhile, and the answer is then dropped.
    QPointer<Carnet> target(&carnet);
    panel()(format, importExtensions(format), [target, format](const QString& path) {
        if (target && !path.isEmpty())
            readIntoCarnet(*target, format, path);
    });
}

// A toolbar item of both logbook toolbars, always enabled.
void registerImportItem(const QString& identifier, const QString& label, const QString& toolTip, void (*action)(Carnet&))
{
    // Captures by value, because the item is made after this call's arguments are gone.
    Carnet::registerToolbarExtension({identifier, true, true, [=](Carnet& logbook) {
        const QPointer<Carnet> carnet(&logbook);
        return tav::makeToolbarItem(
            identifier, label, identifier, toolTip,
            [carnet, action] {
                if (carnet)
                    action(*carnet);
            },
            [] { return true; });
    }});
}

} // namespace

void registerCarnetExchange()
{
    // A repeated call returns here, so no item or writer is registered twice.
    static bool done = false;
    if (std::exchange(done, true))
        return;
    const QString table = QStringLiteral("Carnet");
    registerImportItem(QStringLiteral("importUDCF"), tav::localizedString(QStringLiteral("Import UDCF"), table),
                       tav::localizedString(QStringLiteral("Tip import UDCF"), table), importUDCF);
    registerImportItem(QStringLiteral("importUDDF"), tav::localizedString(QStringLiteral("Import UDDF"), table),
                       tav::localizedString(QStringLiteral("Tip import UDDF"), table), importUDDF);
    for (const QString& name : exportTypeNames())
        Carnet::registerExportWriter(name, [](Carnet& carnet, const QString& type, QString* error) {
            // Holds the dives while the raw pointers in the list below are in use.
            const std::vector<PlongeePtr> dives = carnet.dives();
            DiveList list;
            list.reserve(dives.size());
            for (const PlongeePtr& p : dives)
                list.push_back(p.get());
            return exportOfType(type, list, error).value_or(QByteArray());
        });
}

ImportOutcome readIntoCarnet(Carnet& carnet, ImportFormat format, const QString& path)
{
    // The import blanks the form: edits to the dive it shows are stored first, as moving to
    // another dive would.
    carnet.storeFormIfEdited();
    ImportOutcome outcome;
    {
        // Each dive's steps refresh the form; the windows show the end state once.
        const ListDocument::Batch batch(carnet);
        // Must outlive the importFile call: the target's append function keeps a reference to it.
        std::vector<ListDocument::RecordPtr> added;
        outcome = importFile(format, path, importTargetOf(carnet, added));
        // Appended at the end of the logbook, which is marked changed when any was added.
        carnet.appendImportedRecords(std::move(added));
    }
    // Runs after the batch's scope has closed, so the alert does not hold up the windows' update.
    showImportSummary(outcome, path);
    return outcome;
}

ImportTarget importTargetOf(Carnet& carnet, std::vector<std::shared_ptr<tav::Record>>& added)
{
    ImportTarget target;
    target.form = carnet.diveForm();
    target.lastDiveNumber = [&carnet]() -> std::optional<int> {
        // A null dive becomes nullopt, and importFile then numbers from 1; a last dive numbered 57
        // makes the first import 58.
        const PlongeePtr last = carnet.diveAt(carnet.count() - 1);
        return last ? std::optional<int>(last->noPlongee()) : std::nullopt;
    };
    target.refresh = [&carnet] { carnet.updateUI(); };
    target.append = [&added](PlongeePtr p) { added.push_back(std::move(p)); };
    return target;
}

ImportPanel setImportPanel(ImportPanel p)
{
    return std::exchange(panel(), std::move(p));
}

void importUDCF(Carnet& carnet) { importWithPanel(carnet, ImportFormat::Udcf); }
void importUDDF(Carnet& carnet) { importWithPanel(carnet, ImportFormat::Uddf); }

} // namespace exchange
