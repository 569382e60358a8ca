#pragma once
// The logbook's six export formats. Each writer reads the dives only (by their getters): it
// changes no dive, no edit form, no working series and no selection.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class Plongee;

namespace exchange {

using DiveList = std::vector<const Plongee*>; // in the logbook's stored order

// Dive list tables in Mac OS Roman, 20 columns. The CSVs quote a cell that holds their
// separator, a quote or a line break (the semicolon variant quotes every cell) and double its
// quotes; the tab variant turns tabs and line breaks inside a value into spaces. A text the
// encoding cannot hold fails the export: empty result, and `error` names the dive and the
// character.
QByteArray exportCarnetCsvSemicolon(const DiveList& dives, QString* error);
QByteArray exportCarnetCsvComma(const DiveList& dives, QString* error);
QByteArray exportCarnetTxtTab(const DiveList& dives, QString* error);
// One line per profile sample, in Mac OS Roman.
QByteArray exportProfileCSVFormat(const DiveList& dives, QString* error);
// UTF-8 XML documents.
QByteArray exportUDCFFormat(const DiveList& dives, QString* error);
QByteArray exportUDDFFormat(const DiveList& dives, QString* error);

// The export type names, as the document-type table lists them.
QStringList exportTypeNames();
// The bytes of the export `typeName`; nullopt for a name that is not an export type.
std::optional<QByteArray> exportOfType(const QString& typeName, const DiveList& dives, QString* error);

} // namespace exchange
