// The toolbars and count labels of the equipment inventory, the consumables inventory and the
// personal documents register: their identifiers, item lists, images and actions, and which
// items are enabled with no card, one card and two.
#include "administration/DiversDocuments.h"
#include "administration/InvConso.h"
#include "administration/InvMateriel.h"
#include "platform/archive/Record.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/text/Strings.h"

#include <QtTest>
#include <functional>

namespace {

struct Item {
    const char* id;
    const char* image;
    const char* slot;
};

// Holds what differs between the three documents; toolbars() builds the expected identifiers,
// images and slots from these parts, so that one test body serves all three.
struct DocumentToolbars {
    // Makes a new document on each call, and the caller owns it.
    std::function<ListDocument*()> make;
    QString prefix; // of the toolbar identifiers
    QString stem; // of the item identifiers: newMatos ...
    QString synthesisSlot;
    QString printSlot;
    // Appended to the image names: "ajouter" with "Mat" gives "ajouterMat".
    QString imageSuffix;
    // When set, items are expected to be enabled even with no card.
    bool alwaysEnabled = false;
};

// Any type other than the two inventories falls through to the personal documents register, so a
// fourth document would need its own branch here.
DocumentToolbars toolbarsOf(const QString& type)
{
    if (type == InvMateriel::documentTypeName)
        return {
            [] { return new tav::Ready<InvMateriel>; }, "equip", "Matos", "inventaireWindow", "printMatosList", "Mat"};
    if (type == InvConso::documentTypeName)
        return {[] { return new tav::Ready<InvConso>; },
                "consommables",
                "Part",
                "inventaireWindow",
                "printPartsList",
                "Cons"};
    // The register is the one document that sets alwaysEnabled; the initialisers above stop short
    // of it and keep the default, false.
    return {[] { return new tav::Ready<DiversDocuments>; },
            "doc",
            "Doc",
            "inventaireDocWindow",
            "printDocsList",
            "Ep",
            true};
}

} // namespace

class TestAdministrationToolbars : public QObject {
    Q_OBJECT
private slots:
    void init() { tav::UserDefaults::setStandard(std::make_unique<tav::UserDefaults>()); }

    void toolbars_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("cards");
        QTest::addColumn<QString>("count");
        for (const QString& type :
             {InvMateriel::documentTypeName, InvConso::documentTypeName, DiversDocuments::documentTypeName}) {
            // Zero takes the plural form with its number, while a single card is spelt out as "One
            // card".
            QTest::newRow(qPrintable(type + ": no card")) << type << 0 << "0 cards";
            QTest::newRow(qPrintable(type + ": one card")) << type << 1 << "One card";
            QTest::newRow(qPrintable(type + ": two cards")) << type << 2 << "2 cards";
        }
    }
    void toolbars()
    {
        QFETCH(QString, type);
        QFETCH(int, cards);
        QFETCH(QString, count);
        const DocumentToolbars t = toolbarsOf(type);
        std::unique_ptr<ListDocument> d(t.make());
        std::vector<std::shared_ptr<tav::Record>> v;
        // Cards are made through the document's own record class, so this loop needs no knowledge
        // of the three card types. They stay blank, since only their number counts here.
        for (int i = 0; i < cards; ++i)
            v.push_back(std::dynamic_pointer_cast<tav::Record>(d->names().recordClass->create()));
        d->setRecords(v);
        QCOMPARE(d->countLabelText(), count);

        const QString s = t.stem;
        // For the equipment this is "equipTableViewWindowToolbar".
        QCOMPARE(d->listToolbarIdentifier(), t.prefix + "TableViewWindowToolbar");
        QCOMPARE(d->editToolbarIdentifier(), t.prefix + "EditWindowToolbar");
        // The order is part of the check, as is the separator that appears twice. With the stem
        // "Matos", the items are "newMatos" and "deleteMatos".
        QCOMPARE(d->listToolbarAllowed(),
                 (QStringList{"saveDocument", "imprimer", "separator", "new" + s, "delete" + s, "synthese", "separator",
                              "customize", "flexibleSpace"}));
        // The default set equals the allowed set, so an item added to one must be added to the
        // other.
        QCOMPARE(d->listToolbarDefault(), d->listToolbarAllowed());
        QCOMPARE(d->editToolbarAllowed(),
                 (QStringList{"add" + s, "insert" + s, "update" + s, "blankFields", "synthese", "separator",
                              "customize", "flexibleSpace"}));
        QCOMPARE(d->editToolbarDefault(), d->editToolbarAllowed());

        const QString images = t.imageSuffix;
        // needsCards marks the items that act on existing cards; saving, adding and erasing make
        // sense in an empty document.
        const struct {
            QString id, image, slot, label;
            bool needsCards;
        } items[] = {
            {"saveDocument", "enregistrer", "saveDocument", "Save", false},
            {"imprimer", "imprimante", t.printSlot, "Print", true},
            {"new" + s, "ajouter" + images, "new" + s, "Add", false},
            {"add" + s, "ajouter" + images, "add" + s, "Add", false},
            {"insert" + s, "inserer" + images, "insert" + s, "Insert", true},
            {"update" + s, "valider" + images, "update" + s, "Update", true},
            {"delete" + s, "supprimer" + images, "delete" + s, "Delete", true},
            {"synthese", "texte", t.synthesisSlot, "Synthesis card", true},
            {"blankFields", "raz", "blankFields", "Erase", false},
        };
        for (const auto& i : items) {
            const auto item = d->toolbarItem(i.id);
            QVERIFY2(item, qPrintable(i.id));
            QCOMPARE(item->image, i.image);
            QCOMPARE(item->slot, i.slot.toLatin1());
            // The label is looked up in the same "Main" table as the item's own, so the check does
            // not depend on the language.
            QCOMPARE(item->label, tav::localizedString(i.label, "Main"));
            // The document itself receives the action, so each slot named above has to exist on
            // it.
            QCOMPARE(item->target.data(), d.get());
            // With no card, "imprimer" expects false || !true || false, so it is disabled in the
            // inventories; in the register the first term is true and it stays enabled. One card
            // is enough to enable it everywhere.
            QCOMPARE(d->validateToolbarItem(i.id), t.alwaysEnabled || !i.needsCards || cards > 0);
        }
        // An identifier that belongs to another document gives no item, rather than an empty one.
        QVERIFY(!d->toolbarItem("newStructure"));
    }
};

QTEST_GUILESS_MAIN(TestAdministrationToolbars)
#include "tst_administrationtoolbars.moc"
