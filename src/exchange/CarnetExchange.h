#pragma once
// The exchange side of the logbook document: the writers of its six export types, and the
// UDCF and UDDF imports (importUDCF:, readUDCF: and their UDDF twins).
#include "exchange/Import.h"

#include <functional>
#include <memory>
#include <vector>

class Carnet;
namespace tav {
class Record;
}

namespace exchange {

// Gives the logbook's save its six export writers and its toolbars the two import items; run
// once at start-up. The writers only read the dives: the edit form, the working series and the
// selection stay as they were.
void registerCarnetExchange();

// Reads `path` into `carnet`: edits to the dive the form shows are stored first; then every dive
// of the file's last group goes through the edit form and the record builder, appended in file
// order; the table is reloaded, the logbook is marked changed
// when dives were added, and one summary tells the builder's alerts and a fault of the file.
ImportOutcome readIntoCarnet(Carnet& carnet, ImportFormat format, const QString& path);
// What the import needs of `carnet` (its form, its last dive's number, its refresh); the dives
// built go to `added`, for appendImportedRecords.
ImportTarget importTargetOf(Carnet& carnet, std::vector<std::shared_ptr<tav::Record>>& added);
inline ImportOutcome readUDCF(Carnet& carnet, const QString& path) { return readIntoCarnet(carnet, ImportFormat::Udcf, path); }
inline ImportOutcome readUDDF(Carnet& carnet, const QString& path) { return readIntoCarnet(carnet, ImportFormat::Uddf, path); }

// The open panel: asks for one file with the format's extensions and calls `done` with its path
// (not at all when the user cancels). The window side installs it; without one nothing is asked.
using ImportPanel = std::function<void(ImportFormat format, const QStringList& extensions,
                                       std::function<void(const QString& path)> done)>;
ImportPanel setImportPanel(ImportPanel panel); // returns the previous one

// The toolbar actions: the open panel, then readIntoCarnet with the chosen file.
void importUDCF(Carnet& carnet);
void importUDDF(Carnet& carnet);

} // namespace exchange
