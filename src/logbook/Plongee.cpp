#include "logbook/Plongee.h"

#include <cstring>
#include <type_traits>

TAV_DEFINE_RECORD(Plongee, 25, tav::VersionCheck::RefuseNewer)

// Fields absent from older files are left at 0: each field names the first version that has it.
#define PLONGEE_TABLE_Series(name, version) ::tav::field(#name, &Plongee::m_##name, version)
#define PLONGEE_TABLE_Int(name, version) ::tav::field(#name, &Plongee::m_##name, version)
#define PLONGEE_TABLE_Float(name, version) ::tav::field(#name, &Plongee::m_##name, version)
#define PLONGEE_TABLE_String(name, version) ::tav::field(#name, &Plongee::m_##name, version)
#define PLONGEE_TABLE_Date(name, version) ::tav::field(#name, &Plongee::m_##name, version)
// The six level depths travel as the bit patterns of their floats, under "i".
#define PLONGEE_TABLE_FloatBits(name, version) ::tav::floatAsIntField(#name, &Plongee::m_##name, version)
#define PLONGEE_TABLE_ENTRY(name, Setter, kind, code, version) PLONGEE_TABLE_##kind(name, version),

const tav::FieldTable& Plongee::staticFieldTable()
{
    static const tav::FieldTable table{PLONGEE_ARCHIVED_FIELDS(PLONGEE_TABLE_ENTRY)};
    return table;
}

bool Plongee::sameFieldsAs(const Plongee& o) const
{
    auto same = [](const auto& a, const auto& b) {
        using T = std::decay_t<decltype(a)>;
        if constexpr (std::is_same_v<T, float>)
            return std::memcmp(&a, &b, sizeof a) == 0;
        else if constexpr (std::is_same_v<T, QString>)
            return a == b && a.isNull() == b.isNull();
        else
            return a == b;
    };
#define PLONGEE_EQ(name, Setter, kind, code, version) \
    if (!same(m_##name, o.m_##name)) \
        return false;
    PLONGEE_ARCHIVED_FIELDS(PLONGEE_EQ)
    PLONGEE_LOCAL_FIELDS(PLONGEE_EQ)
#undef PLONGEE_EQ
    return etranger == o.etranger;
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
