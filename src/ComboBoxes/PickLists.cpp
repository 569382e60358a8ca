/*
 * Holds the pick lists as single objects built from one table on first use, and keeps each one
 * sorted and saved under its key in the user defaults. Every edit changes the entries in memory,
 * then stores the whole list. At start-up the lists are loaded first, and what they then hold is
 * registered as default values.
 */
#include "ComboBoxes/PickLists.h"

#include "application/Defaults.h"
#include "platform/defaults/UserDefaults.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

struct ListSpec {
    PickListId id;
    const char* key;
    const char* name;
};

// Rows must stand in the order of PickListId, because pickList uses the id as an index into lists
// built from this table; a misplaced row would hand callers another list's key and entries.
constexpr ListSpec kLists[] = {
    {PickListId::Lieux, "lieux", "tableauDesLieux"},
    {PickListId::Sites, "sites", "tableauDesSites"},
    {PickListId::Pays, "pays", "tableauDesPays"},
    {PickListId::CountryCode, "countryCode", "countryCodeArray"},
    {PickListId::Partenaires, "partenaires", "tableauDesPalanquees"},
    {PickListId::Epaves, "epaves", "tableauDesEpaves"},
    {PickListId::Structures, "structures", "tableauDesStructures"},
    {PickListId::Ordinateurs, "ordinateurs", "tableauDesOrdis"},
    {PickListId::SacDePlongee, "sac de plongee", "sacDePlongee"},
    {PickListId::TypeEpave, "type epave", "tableauDesTypesEpaves"},
    {PickListId::CauseNaufrage, "cause naufrage", "tableauDesCausesNaufrages"},
    {PickListId::TypeMateriel, "type materiel", "tableauDesTypesMatos"},
    {PickListId::Fabricants, "fabricants", "tableauDesMarques"},
    {PickListId::Magasins, "magasins", "tableauDesMagasins"},
    {PickListId::Prestations, "prestations", "tableauDesPrestations"},
    {PickListId::Activite, "activite", "tableauDesActivites"},
};
constexpr size_t kCount = sizeof kLists / sizeof kLists[0];

} // namespace

PickList::PickList(PickListId id, QString key, QString name)
    : m_id(id), m_key(std::move(key)), m_name(std::move(name))
{
}

// The activities list is left out because start-up registers a value for it only after the loading
// pass.
bool PickList::loadedAtStart() const { return m_id != PickListId::Activite; }

bool PickList::registeredAtStart() const { return m_id != PickListId::SacDePlongee; }

bool PickList::lessThan(const QString& a, const QString& b)
{
    return QStringView(a).compare(QStringView(b), Qt::CaseSensitive) < 0;
}

void PickList::sortEntries(QStringList& list) { std::stable_sort(list.begin(), list.end(), lessThan); }

void PickList::load()
{
    bool ok = false;
    QStringList stored = tav::UserDefaults::standard().stringArrayForKey(m_key, &ok);
    if (!ok)
        stored.clear();
    sortEntries(stored);
    m_entries = stored;
}

void PickList::sort() { sortEntries(m_entries); }

void PickList::store() const { tav::UserDefaults::standard().setObject(m_key, QVariant(m_entries)); }

void PickList::addEntry(const QString& word)
{
    m_entries.append(word);
    sort();
    store();
}

// Rows are sorted, stripped of duplicates and removed from the highest down, so that no removal
// shifts a row still to be removed. Rows {3, 1, 3} become {1, 3}; entry 3 goes first, then entry
// 1. Without the duplicate step, a second removal at 3 would take the entry that had moved up.
void PickList::removeEntries(const QList<int>& rows)
{
    QList<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
        if (*it >= 0 && *it < m_entries.size())
            m_entries.removeAt(*it);
    store();
}

void PickList::setEntries(const QStringList& entries)
{
    m_entries = entries;
    sort();
    store();
}

PickList& pickList(PickListId id)
{
    // Built once, on the first call. The array holds pointers to separately allocated lists, so
    // the references handed out stay valid until the process ends.
    static const std::array<std::unique_ptr<PickList>, kCount> lists = [] {
        std::array<std::unique_ptr<PickList>, kCount> a;
        for (size_t i = 0; i < kCount; ++i)
            a[i].reset(new PickList(kLists[i].id, QString::fromLatin1(kLists[i].key), QString::fromLatin1(kLists[i].name)));
        return a;
    }();
    return *lists[size_t(id)];
}

PickList* pickListForKey(const QString& key)
{
    for (const ListSpec& s : kLists)
        if (key == QLatin1String(s.key))
            return &pickList(s.id);
    return nullptr;
}

QList<PickList*> allPickLists()
{
    QList<PickList*> out;
    for (const ListSpec& s : kLists)
        out << &pickList(s.id);
    return out;
}

void registerBuiltInDefaultsAndPickLists()
{
    tav::UserDefaults& defaults = tav::UserDefaults::standard();
    QVariantMap registration = prefs::builtInDefaults();
    // Must come before the next loop, which registers the entries that this one loads.
    for (PickList* list : allPickLists())
        if (list->loadedAtStart())
            list->load();
    // Replaces any built-in value under the same key. The dive-bag list fails the first test and
    // the activities list the second, so neither is added here.
    for (PickList* list : allPickLists())
        if (list->registeredAtStart() && list->loadedAtStart())
            registration.insert(list->key(), QVariant(list->entries()));
    // Until a firm-activities list is stored, loading it yields the services list.
    registration.insert(tableauDesActivites().key(), QVariant(tableauDesPrestations().entries()));
    defaults.registerDefaults(registration);
}
