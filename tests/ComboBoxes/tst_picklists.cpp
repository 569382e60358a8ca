/*
 * Exercises the sixteen shared pick lists: sorted lists of texts, each kept under its own key of
 * the standard user defaults. The list objects outlive a single test, so init() first puts in an
 * empty defaults store and reloads them. A test then either writes to the store and calls load()
 * or the start-up registration, or edits a list and compares both its entries and what the store
 * now holds. One list, the activities, also depends on another: until it has a stored value it
 * takes the entries of the services list.
 */
#include "ComboBoxes/PickLists.h"
#include "application/Defaults.h"
#include "platform/defaults/UserDefaults.h"

#include <QTest>

using tav::UserDefaults;

// QtTest calls init() before each test function and again before each data row, so rows cannot
// influence one another.
class TestPickLists : public QObject {
    Q_OBJECT
private slots:
    void init();
    void table_data();
    void table();
    void order_data();
    void order();
    void loadReadsStoredLists_data();
    void loadReadsStoredLists();
    void startUpRegistration();
    void activitiesFollowServicesUntilStored();
    void referencesSurviveReload();
    void editing();
};

void TestPickLists::init()
{
    // The store is replaced before the loop because load() reads the standard defaults; the other
    // way round, the lists would be refilled from the previous test's store.
    UserDefaults::setStandard(std::make_unique<UserDefaults>());
    for (PickList* l : allPickLists())
        l->load(); // empty: nothing stored
}

void TestPickLists::table_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("registered");
    // The row holds the accessor function itself, so calling it in the loop below also checks
    // which list each accessor leads to.
    struct Row { PickList& (*list)(); const char* key; const char* name; bool loaded, registered; };
    // The two flags are independent. sacDePlongee is loaded at start but not registered, and
    // tableauDesActivites is registered but not loaded, which leaves 15 registered lists out of
    // 16.
    const Row rows[] = {
        {tableauDesLieux, "lieux", "tableauDesLieux", true, true},
        {tableauDesSites, "sites", "tableauDesSites", true, true},
        {tableauDesPays, "pays", "tableauDesPays", true, true},
        {countryCodeArray, "countryCode", "countryCodeArray", true, true},
        {tableauDesPalanquees, "partenaires", "tableauDesPalanquees", true, true},
        {tableauDesEpaves, "epaves", "tableauDesEpaves", true, true},
        {tableauDesStructures, "structures", "tableauDesStructures", true, true},
        {tableauDesOrdis, "ordinateurs", "tableauDesOrdis", true, true},
        {sacDePlongee, "sac de plongee", "sacDePlongee", true, false},
        {tableauDesTypesEpaves, "type epave", "tableauDesTypesEpaves", true, true},
        {tableauDesCausesNaufrages, "cause naufrage", "tableauDesCausesNaufrages", true, true},
        {tableauDesTypesMatos, "type materiel", "tableauDesTypesMatos", true, true},
        {tableauDesMarques, "fabricants", "tableauDesMarques", true, true},
        {tableauDesMagasins, "magasins", "tableauDesMagasins", true, true},
        {tableauDesPrestations, "prestations", "tableauDesPrestations", true, true},
        {tableauDesActivites, "activite", "tableauDesActivites", false, true},
    };
    for (const Row& r : rows)
        QTest::newRow(r.name) << int(r.list().id()) << QString::fromLatin1(r.key) << QString::fromLatin1(r.name)
                              << r.loaded << r.registered;
}

void TestPickLists::table()
{
    QFETCH(int, id);
    QFETCH(QString, key);
    QFETCH(QString, name);
    PickList& l = pickList(PickListId(id));
    QCOMPARE(l.key(), key);
    QCOMPARE(l.arrayName(), name);
    // QTEST compares with the named column of the current row, so the two flags need no QFETCH.
    QTEST(l.loadedAtStart(), "loaded");
    QTEST(l.registeredAtStart(), "registered");
    // Addresses are compared, not contents: after init() all lists are empty, and equal contents
    // would not tell one from another.
    QCOMPARE(pickListForKey(key), &l);
    QCOMPARE(allPickLists().size(), 16);
    // The id doubles as the position in allPickLists(), so a list added or moved there needs an id
    // that matches, from 0 to 15 for these lists.
    QCOMPARE(allPickLists().at(id), &l);
}

void TestPickLists::order_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("sorted");
    // The order is that of character codes, not of a dictionary: "A" (U+0041) comes before "a"
    // (U+0061), so both spellings stay as separate entries.
    QTest::newRow("case") << QStringList{"zebra", "Apple", "apple"} << QStringList{"Apple", "apple", "zebra"};
    // "Z" is U+005A, "e" U+0065, "z" U+007A and the accented e U+00E9, hence Zulu, epave, zodiac,
    // then the accented word. A locale-aware comparison would fail this row.
    QTest::newRow("accents after unaccented") << QStringList{"\u00e9pave", "zodiac", "epave", "Zulu"}
                                              << QStringList{"Zulu", "epave", "zodiac", "\u00e9pave"};
    // An empty text is a valid entry and is not dropped.
    QTest::newRow("empty entry first") << QStringList{"b", "", "a"} << QStringList{"", "a", "b"};
    QTest::newRow("duplicates kept") << QStringList{"b", "a", "b"} << QStringList{"a", "b", "b"};
    // Digits compare as characters: "10" comes before "9" because "1" is less than "9". The
    // leading space is kept and sorts ahead of both.
    QTest::newRow("digits before letters") << QStringList{"b", "10", "9", " x"} << QStringList{" x", "10", "9", "b"};
    QTest::newRow("prefix first") << QStringList{"Planier 2", "Planier"} << QStringList{"Planier", "Planier 2"};
}

void TestPickLists::order()
{
    QFETCH(QStringList, added);
    QFETCH(QStringList, sorted);
    PickList& l = tableauDesSites();
    // Entries go in one at a time, so each addEntry() has to leave the list sorted for the next.
    for (const QString& w : added)
        l.addEntry(w);
    QCOMPARE(l.entries(), sorted);
    bool ok = false;
    // The ok flag starts false and must be set by the call, which tells a stored list from a
    // missing or unusable value.
    QCOMPARE(UserDefaults::standard().stringArrayForKey(QStringLiteral("sites"), &ok), sorted); // stored whole
    QVERIFY(ok);
}

void TestPickLists::loadReadsStoredLists_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QStringList>("loaded");
    QTest::newRow("nothing") << QVariant() << QStringList{};
    QTest::newRow("string list") << QVariant(QStringList{"Cassis", "Marseille"}) << QStringList{"Cassis", "Marseille"};
    // Both list types are accepted, and loading sorts: a stored b, a is read as a, b.
    QTest::newRow("variant list") << QVariant(QVariantList{"b", "a"}) << QStringList{"a", "b"};
    QTest::newRow("one element") << QVariant(QStringList{"Nice"}) << QStringList{"Nice"};
    // One element that is no text rejects the whole list, so "a" is not kept either.
    // QVariant::toStringList() alone would turn the 3 into "3".
    QTest::newRow("not texts") << QVariant(QVariantList{"a", 3}) << QStringList{};
    // A single text does not become a list of one entry, though QVariant::toStringList() would
    // make it one.
    QTest::newRow("a text") << QVariant(QStringLiteral("Marseille")) << QStringList{};
    QTest::newRow("a number") << QVariant(12) << QStringList{};
    QTest::newRow("a dictionary") << QVariant(QVariantMap{{"a", "b"}}) << QStringList{};
    QTest::newRow("data") << QVariant(QByteArray("lieux")) << QStringList{};
}

void TestPickLists::loadReadsStoredLists()
{
    QFETCH(QVariant, stored);
    QFETCH(QStringList, loaded);
    // This entry makes the list non-empty, so the rows that expect nothing prove that load()
    // clears old entries. It comes before setObject() because addEntry() itself writes to the
    // "lieux" key.
    tableauDesLieux().addEntry(QStringLiteral("before"));
    UserDefaults::standard().setObject(QStringLiteral("lieux"), stored);
    tableauDesLieux().load();
    QCOMPARE(tableauDesLieux().entries(), loaded);
}

void TestPickLists::startUpRegistration()
{
    UserDefaults& d = UserDefaults::standard();
    // Stored out of order on purpose: the registered value checked below is sorted, so it comes
    // from the loaded list and not straight from the store.
    d.setObject(QStringLiteral("pays"), QStringList{"France", "Espagne"});
    d.setObject(QStringLiteral("sac de plongee"), QStringList{"Masque"});
    d.setObject(QStringLiteral("prestations"), QStringList{"Gonflage"});
    registerBuiltInDefaultsAndPickLists();
    const QVariantMap reg = d.registrationDomain();
    QCOMPARE(tableauDesPays().entries(), (QStringList{"Espagne", "France"}));
    QCOMPARE(sacDePlongee().entries(), QStringList{"Masque"});
    QCOMPARE(reg.value(QStringLiteral("pays")).toStringList(), (QStringList{"Espagne", "France"}));
    QVERIFY(!reg.contains(QStringLiteral("sac de plongee")));
    // Nothing is stored for the activities, so the services' entries are registered under their
    // key.
    QCOMPARE(reg.value(QStringLiteral("activite")).toStringList(), QStringList{"Gonflage"});
    // Lists with nothing stored are registered as empty lists, and read back as lists.
    QVERIFY(reg.contains(QStringLiteral("lieux")));
    bool ok = false;
    QVERIFY(d.stringArrayForKey(QStringLiteral("lieux"), &ok).isEmpty());
    QVERIFY(ok);
    // The type matters: an empty QStringList is still read back as a list, where an invalid value
    // would be taken for nothing stored.
    QCOMPARE(d.objectForKey(QStringLiteral("lieux")).typeId(), QMetaType::QStringList);
    // Preferences are in the same domain.
    QCOMPARE(reg.value(prefs::kStopInterval), QVariant(QStringLiteral("3")));
    // 15 is the 16 lists less "sac de plongee". The sum also requires that no list shares its key
    // with a preference, since a shared key would be counted once.
    QCOMPARE(reg.size(), prefs::builtInDefaults().size() + 15);
    // The firm activities are not loaded at start.
    QVERIFY(tableauDesActivites().entries().isEmpty());
}

void TestPickLists::activitiesFollowServicesUntilStored()
{
    UserDefaults& d = UserDefaults::standard();
    d.setObject(QStringLiteral("prestations"), QStringList{"Gonflage", "Bapteme"});
    registerBuiltInDefaultsAndPickLists();
    // Start-up leaves this list unloaded. With nothing stored under its own key, load() falls back
    // on the registered copy of the services.
    tableauDesActivites().load();
    QCOMPARE(tableauDesActivites().entries(), (QStringList{"Bapteme", "Gonflage"}));
    // Adding an entry stores the whole list under its own key, the two inherited entries included.
    // From then on load() finds that value ahead of the registered one, and the services list
    // stays as it was.
    tableauDesActivites().addEntry(QStringLiteral("Club"));
    tableauDesActivites().load();
    QCOMPARE(tableauDesActivites().entries(), (QStringList{"Bapteme", "Club", "Gonflage"}));
    QCOMPARE(tableauDesPrestations().entries(), (QStringList{"Bapteme", "Gonflage"}));
}

void TestPickLists::referencesSurviveReload()
{
    PickList& shops = tableauDesMagasins();
    // Callers may hold on to this reference, so load() has to refill the same QStringList object;
    // replacing the object would leave the reference dangling.
    const QStringList& entries = shops.entries();
    shops.addEntry(QStringLiteral("Plongee Shop"));
    UserDefaults::standard().setObject(QStringLiteral("magasins"), QStringList{"A", "B"});
    shops.load();
    QCOMPARE(&tableauDesMagasins(), &shops);
    QCOMPARE(entries, (QStringList{"A", "B"}));
    QVERIFY(tableauDesTypesMatos().entries().isEmpty()); // a separate list
}

void TestPickLists::editing()
{
    PickList& l = tableauDesOrdis();
    l.setEntries({"d", "b", "a", "c"});
    QCOMPARE(l.entries(), (QStringList{"a", "b", "c", "d"}));
    // Positions refer to the list as it was before the call. From a, b, c, d, position 3 takes d
    // and 0 takes a; the repeated 0 does not go on to take b, and 9 and -1 are out of range and
    // ignored.
    l.removeEntries({3, 0, 0, 9, -1});
    QCOMPARE(l.entries(), (QStringList{"b", "c"}));
    QCOMPARE(UserDefaults::standard().stringArrayForKey(QStringLiteral("ordinateurs")), (QStringList{"b", "c"}));
    QCOMPARE(l.count(), 2);
    QCOMPARE(l.at(1), QStringLiteral("c"));
    // A position past the end gives an empty text instead of failing.
    QCOMPARE(l.at(5), QString());
    QVERIFY(PickList::lessThan(QStringLiteral("Apple"), QStringLiteral("apple")));
    // The comparison is strict, as sorting requires: an entry never comes before itself.
    QVERIFY(!PickList::lessThan(QStringLiteral("a"), QStringLiteral("a")));
}

QTEST_GUILESS_MAIN(TestPickLists)
#include "tst_picklists.moc"
