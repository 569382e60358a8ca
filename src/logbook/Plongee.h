#pragma once
// One dive of the logbook, a record of the archive layer. Its fields are declared once in
// PlongeeFields.h; that table drives the archive (class version 25, with the branches for
// older files), key-value access by field name (table columns, sorting, find, exports) and
// the typed accessors. The series setters keep their own copy (the arrays are implicitly
// shared), a nil series reads as an empty one, and a nil string stays apart from "".
#include "logbook/PlongeeFields.h"
#include "logbook/PlongeeTypes.h"
#include "platform/archive/Record.h"

#include <memory>
#include <vector>

class Plongee : public tav::Record {
    TAV_RECORD(Plongee)
public:
    static constexpr int classVersion = 25;
    static constexpr int archivedFieldCount = 134;

#define PLONGEE_PROPERTY(name, Setter, kind, code, version) \
    TAV_PROPERTY(logbook::FieldType<logbook::FieldKind::kind>, name, set##Setter)
    PLONGEE_ARCHIVED_FIELDS(PLONGEE_PROPERTY)
    PLONGEE_LOCAL_FIELDS(PLONGEE_PROPERTY)
#undef PLONGEE_PROPERTY

public:
    Plongee() = default;
    // Every field equal, floats bit for bit, nil strings apart from empty ones.
    bool sameFieldsAs(const Plongee& other) const;

    // Never archived, no accessors: 0 in every record.
    int etranger = 0;
};

using PlongeePtr = std::shared_ptr<Plongee>;

namespace logbook {
// The logbook file: the archive of the array of dives, and back. On failure `dives` is
// unchanged and `error` says why.
QByteArray archiveDives(const std::vector<PlongeePtr>& dives);
bool unarchiveDives(const QByteArray& data, std::vector<PlongeePtr>* dives, QString* error);
} // namespace logbook
