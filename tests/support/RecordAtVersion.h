#pragma once
// A record as an older (or newer) application wrote it: a record of class R written with the
// fields that class version `fieldsOf` has (their `since` at most that), under the class
// version the file announces (`announced`; a file that holds what it announces has both
// alike). To make the files of older class versions with our own writer, and files that hold
// other than their version says.
#include "platform/archive/Record.h"

#include <QVariant>

namespace tst {

// Writes one field of `record` as the record's own writer does.
void encodeFieldAsWritten(tav::Archiver& coder, const tav::Record& record, const tav::Field& field);

template <class R> class RecordAtVersion : public R {
public:
    RecordAtVersion(const R& record, int fieldsOf, int announced)
        : R(record), m_fieldsOf(fieldsOf),
          m_info(tav::makeRecordClassInfo(R::staticClassInfo().name.constData(), announced,
                                          tav::VersionCheck::RefuseNewer, [] { return tav::ObjectPtr(); }))
    {
    }
    const tav::ClassInfo& classInfo() const override { return m_info; }
    void encodeWithCoder(tav::Archiver& coder) const override
    {
        for (const tav::Field& f : this->fieldTable().fields())
            if (f.since <= m_fieldsOf)
                encodeFieldAsWritten(coder, *this, f);
    }

private:
    int m_fieldsOf;
    tav::ClassInfo m_info;
};

} // namespace tst
