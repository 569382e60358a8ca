#pragma once
// The sixteen process-wide pick lists: sorted lists of words offered by the documents' combo
// boxes and edited in the pick-list editors. Each list is one object that lives for the whole
// process and is stored whole in the user defaults under its key; a reload replaces its
// contents, never the object, so a reference to it (or to its entries()) never dangles.
// Nobody is notified of a change: readers use the list each time they need it.
#include <QList>
#include <QString>
#include <QStringList>

enum class PickListId {
    Lieux, Sites, Pays, CountryCode, Partenaires, Epaves, Structures, Ordinateurs, SacDePlongee,
    TypeEpave, CauseNaufrage, TypeMateriel, Fabricants, Magasins, Prestations, Activite,
};

class PickList {
public:
    PickListId id() const { return m_id; }
    const QString& key() const { return m_key; }        // the user-defaults key ("lieux")
    const QString& arrayName() const { return m_name; } // the list's name in code ("tableauDesLieux")
    bool loadedAtStart() const;  // all but the firm activities
    bool registeredAtStart() const; // all but the dive-bag items

    const QStringList& entries() const { return m_entries; }
    int count() const { return int(m_entries.size()); }
    QString at(int i) const { return m_entries.value(i); }

    // Replaces the contents with the list stored under the key (registered value included);
    // nothing stored, or a stored value that is not a list of texts, gives an empty list.
    // The copy is sorted, so damaged or foreign data cannot break the order readers rely on.
    void load();
    // Appends `word` as it is (empty texts and duplicates included), sorts, stores.
    void addEntry(const QString& word);
    // Removes the entries at `rows` at once (rows out of range are ignored), stores.
    void removeEntries(const QList<int>& rows);
    // Replaces the contents, sorts, stores.
    void setEntries(const QStringList& entries);
    void sort();
    void store() const; // the whole list under its key

    // The platform's compare: order: plain comparison of UTF-16 code units, case-sensitive
    // ("Apple" < "apple" < "zebra"; accented letters after every unaccented one).
    static bool lessThan(const QString& a, const QString& b);
    static void sortEntries(QStringList& list);

private:
    friend PickList& pickList(PickListId id);
    PickList(PickListId id, QString key, QString name);
    PickList(const PickList&) = delete;
    PickList& operator=(const PickList&) = delete;
    PickListId m_id;
    QString m_key;
    QString m_name;
    QStringList m_entries;
};

PickList& pickList(PickListId id);
PickList* pickListForKey(const QString& key); // null for an unknown key
QList<PickList*> allPickLists();              // in the order of PickListId

// The lists by their names in code.
inline PickList& tableauDesLieux() { return pickList(PickListId::Lieux); }
inline PickList& tableauDesSites() { return pickList(PickListId::Sites); }
inline PickList& tableauDesPays() { return pickList(PickListId::Pays); }
inline PickList& countryCodeArray() { return pickList(PickListId::CountryCode); }
inline PickList& tableauDesPalanquees() { return pickList(PickListId::Partenaires); }
inline PickList& tableauDesEpaves() { return pickList(PickListId::Epaves); }
inline PickList& tableauDesStructures() { return pickList(PickListId::Structures); }
inline PickList& tableauDesOrdis() { return pickList(PickListId::Ordinateurs); }
inline PickList& sacDePlongee() { return pickList(PickListId::SacDePlongee); }
inline PickList& tableauDesTypesEpaves() { return pickList(PickListId::TypeEpave); }
inline PickList& tableauDesCausesNaufrages() { return pickList(PickListId::CauseNaufrage); }
inline PickList& tableauDesTypesMatos() { return pickList(PickListId::TypeMateriel); }
inline PickList& tableauDesMarques() { return pickList(PickListId::Fabricants); }
inline PickList& tableauDesMagasins() { return pickList(PickListId::Magasins); }
inline PickList& tableauDesPrestations() { return pickList(PickListId::Prestations); }
inline PickList& tableauDesActivites() { return pickList(PickListId::Activite); }

// Start-up: builds the registration domain from the built-in preference values, loads the
// fifteen lists loaded at start, adds every registered list under its key as just loaded
// (the services list a second time under "activite"), and registers it all with the standard
// user defaults. Runs once, before any document exists.
void registerBuiltInDefaultsAndPickLists();
