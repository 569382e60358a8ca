#pragma once
// Imports of UDCF and UDDF files into a logbook. No dive is built here: each dive of the file
// goes through the logbook's edit form as if typed by hand (blank the form, fill it, refresh,
// build a record with the form's range checks, append it), so imported dives obey the same
// rules as the others.
//
// The record builder's alerts (pressures, helium) are not shown one by one during an import:
// they are gathered, with the dive's number, into one summary shown at the end, together with
// a fault of the file. The caller marks the logbook changed when dives were added.
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "logbook/Plongee.h"

class DiveForm;

namespace exchange {

enum class ImportFormat { Udcf, Uddf };

// What an import needs of the logbook.
struct ImportTarget {
    DiveForm* form = nullptr;
    // The number ("noPlongee") of the last dive in stored order; nullopt for an empty logbook.
    std::function<std::optional<int>()> lastDiveNumber;
    // The general refresh (updateUI) run on the filled form before the record is built.
    std::function<void()> refresh;
    // Appends a new dive to the logbook's dive array (all of them once the file is read).
    std::function<void(PlongeePtr)> append;
};

struct ImportOutcome {
    int added = 0;
    QStringList alerts; // "Dive 58: <message>", in import order
    QString error;      // why the file was not read to its end, in plain words, then on a
                        // second line the reader's own; empty when it was read to its end
    bool needsSummary() const { return added == 0 || !alerts.isEmpty() || !error.isEmpty(); }
};

ImportOutcome importFile(ImportFormat format, const QString& path, const ImportTarget& target);

// The file extensions the open panel offers.
QStringList importExtensions(ImportFormat format);

// One alert for the whole import, when there is something to tell: the fault of the file, a
// file without any dive, and each dive's alerts.
void showImportSummary(const ImportOutcome& outcome, const QString& path);

} // namespace exchange
