#pragma once
// Document files as older versions of the application wrote them: records of one class under
// an older class version, each holding the fields that version had (or any items a test writes
// byte by byte, to make files that do not hold what their version announces).
#include "platform/archive/Record.h"
#include "support/ArchiveVersions.h"

#include <functional>
#include <memory>
#include <vector>

namespace tst {

// Writes one card's items after its class chain.
using CardWriter = std::function<void(tav::Archiver& coder)>;

// A document file (the archive of an array) of one card per writer, all of class `className`
// stored with `version`.
QByteArray olderFile(const QByteArray& className, int version, const std::vector<CardWriter>& cards);

// Writes a field another way than the table says (an int where version 5 writes a float);
// returns false to write it as the table says.
using OlderField = std::function<bool(tav::Archiver& coder, const tav::Record& record, const tav::Field& field)>;

// The file of `records` (one class) as class version `version` wrote it: each field of the table
// that version has (Field::since), in table order, `otherwise` first asked for each.
QByteArray recordsAtVersion(const std::vector<tav::RecordPtr>& records, int version, const OlderField& otherwise = {});

// The number of items (fields) the table gives a file of class version `version`.
int itemCount(const tav::FieldTable& table, int version);

} // namespace tst
