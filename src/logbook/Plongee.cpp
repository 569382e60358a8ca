/*
 * Builds the dive record's archive and field code from the header's field lists, and hands whole
 * arrays of dives to the generic archive functions.
 */
#include "logbook/Plongee.h"

TAV_DEFINE_RECORD(Plongee, Plongee::classVersion, tav::VersionCheck::RefuseNewer)
TAV_DEFINE_FIELDS(Plongee, PLONGEE_FIELDS)

bool Plongee::sameFieldsAs(const tav::Record& other) const
{
    // Another record class casts to null, and the leading `o &&` ends the chain before a field is
    // read.
    const auto o = dynamic_cast<const Plongee*>(&other);
#define PLONGEE_SAME_LOCAL(Kind, name, Setter, since) &&tav::sameValue(m_##name, o->m_##name)
    return o && Record::sameFieldsAs(other) PLONGEE_LOCAL_FIELDS(PLONGEE_SAME_LOCAL) && etranger == o->etranger;
#undef PLONGEE_SAME_LOCAL
}

namespace logbook {

QByteArray archiveDives(const std::vector<PlongeePtr>& dives)
{
    return tav::archiveRecords(dives);
}

bool unarchiveDives(const QByteArray& data, std::vector<PlongeePtr>* dives, QString* error)
{
    return tav::unarchiveRecords<Plongee>(data, dives, error);
}

} // namespace logbook
