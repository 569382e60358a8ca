// The logbook's two toolbars: the list window's ("tableViewToolbar", with the search field) and
// the edit window's ("editWindowToolbar"). Items whose windows belong to other parts of the
// logbook (profile, profile data, the imports) are made by their registered extensions.
#include "logbook/Carnet.h"

#include "platform/text/Strings.h"


namespace {

const QString kMain = QStringLiteral("Main");
const QString kCarnet = QStringLiteral("Carnet");

QList<Carnet::ToolbarExtension>& toolbarExtensions()
{
    // One list serves all logbooks. As a local static it is built at its first use, so an
    // extension can be registered even while other static objects are still being set up.
    static QList<Carnet::ToolbarExtension> extensions;
    return extensions;
}

// One built-in button. The slot is held by name, so renaming a slot in Carnet means changing its
// row here too.
struct ItemRow {
    const char* identifier;
    QString label;
    const char* image;
    QString toolTip;
    const char* slot;
};

// Labels and tooltips by their keys; every key falls back to "error !".
QList<ItemRow> itemRows()
{
    // The identifier and the slot can differ: "imprimer" runs printLogbook and "addDiveToList"
    // runs addDive. "newDive" and "addDiveToList" share label, picture and tooltip but call
    // different slots, so each toolbar must name the right one.
    return {
        {"saveDocument", tav::localizedString(QStringLiteral("Save"), kMain), "enregistrer",
         tav::localizedString(QStringLiteral("Tip save"), kCarnet), "saveDocument"},
        {"imprimer", tav::localizedString(QStringLiteral("Print"), kMain), "imprimante",
         tav::localizedString(QStringLiteral("Tip print"), kCarnet), "printLogbook"},
        {"newDive", tav::localizedString(QStringLiteral("Add"), kMain), "ajouterPl",
         tav::localizedString(QStringLiteral("Tip add"), kCarnet), "newDive"},
        {"deleteDive", tav::localizedString(QStringLiteral("Delete"), kMain), "supprimerPl",
         tav::localizedString(QStringLiteral("Tip delete"), kCarnet), "deleteDive"},
        {"synthese", tav::localizedString(QStringLiteral("Synthesis card"), kMain), "texte",
         tav::localizedString(QStringLiteral("Tip synthesis card"), kCarnet), "divesForSynthesisWindow"},
        {"statistics", tav::localizedString(QStringLiteral("Statistics"), kCarnet), "statistics",
         tav::localizedString(QStringLiteral("Tip statistics"), kCarnet), "showStatisticsWindow"},
        {"addDiveToList", tav::localizedString(QStringLiteral("Add"), kMain), "ajouterPl",
         tav::localizedString(QStringLiteral("Tip add"), kCarnet), "addDive"},
        {"insertDive", tav::localizedString(QStringLiteral("Insert"), kMain), "insererPl",
         tav::localizedString(QStringLiteral("Tip insert"), kCarnet), "insertDive"},
        {"blankFields", tav::localizedString(QStringLiteral("Erase"), kMain), "raz",
         tav::localizedString(QStringLiteral("Tip erase"), kMain), "blankFields"},
    };
}

// Extension items not in the logbook's own lists are offered too (never shown by default).
QStringList withExtensions(QStringList own, bool list)
{
    // The logbook's own order is kept and the extensions follow in order of registration. An
    // identifier already present is not repeated: an extension for "profil" keeps the place that
    // the own list gives it.
    for (const Carnet::ToolbarExtension& e : toolbarExtensions())
        if ((list ? e.listToolbar : e.editToolbar) && !own.contains(e.identifier))
            own << e.identifier;
    return own;
}

} // namespace

void Carnet::registerToolbarExtension(const ToolbarExtension& extension)
{
    auto& list = toolbarExtensions();
    // A second registration under the same identifier replaces the first and moves to the end of
    // the list. One without a make function only removes the earlier entry; nothing empty may be
    // stored, because toolbarItem calls make without testing it.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const ToolbarExtension& e) { return e.identifier == extension.identifier; }),
               list.end());
    if (extension.make)
        list.append(extension);
}

QString Carnet::listToolbarIdentifier() const
{
    return QStringLiteral("tableViewToolbar");
}

QString Carnet::editToolbarIdentifier() const
{
    return QStringLiteral("editWindowToolbar");
}

void Carnet::setSearchView(QObject* view, const QSize& size)
{
    // The view is held by a guarded pointer and is not owned. When it is destroyed the pointer
    // becomes null, and toolbarItem stops giving the search item.
    m_searchView = view;
    m_searchViewSize = size;
}

std::optional<tav::ToolbarItem> Carnet::toolbarItem(const QString& identifier) const
{
    // Extensions are asked first, so one registered under a built-in identifier takes the place of
    // the built-in item. The method is const, but an item acts on the logbook, hence the cast.
    for (const ToolbarExtension& e : toolbarExtensions())
        if (e.identifier == identifier)
            return e.make(const_cast<Carnet&>(*this));
    if (identifier == QLatin1String("rechercher")) {
        // The search field; without a view (no window) there is no item.
        if (!m_searchView)
            return std::nullopt;
        tav::ToolbarItem item;
        item.identifier = identifier;
        item.kind = tav::ToolbarItem::Kind::View;
        item.label = tav::localizedString(QStringLiteral("Find"), kCarnet);
        item.paletteLabel = item.label;
        item.view = m_searchView;
        // Equal minimum and maximum sizes keep the search field at the size given to
        // setSearchView.
        item.viewMinimumSize = m_searchViewSize;
        item.viewMaximumSize = m_searchViewSize;
        return item;
    }
    // The closure keeps a pointer to this logbook, so the item may be validated only while the
    // logbook exists. It asks validateToolbarItem each time, so the answer follows the current
    // number of dives.
    for (const ItemRow& r : itemRows())
        if (identifier == QLatin1String(r.identifier))
            return tav::makeToolbarItem(identifier, r.label, QString::fromLatin1(r.image), r.toolTip,
                                        const_cast<Carnet*>(this), r.slot,
                                        [this, identifier] { return validateToolbarItem(identifier); });
    // Names such as "profil" or "importUDCF" stand in the lists below but have no row above. Until
    // an extension is registered for them they end here, without an item.
    return std::nullopt;
}

bool Carnet::validateToolbarItem(const QString& identifier) const
{
    // These actions need at least one dive. With an empty logbook "deleteDive" is refused while
    // "newDive" and "addDiveToList" stay available, so a first dive can be entered.
    static const QStringList needDives{QStringLiteral("imprimer"), QStringLiteral("insertDive"),
                                       QStringLiteral("deleteDive"), QStringLiteral("profil"),
                                       QStringLiteral("profilData"), QStringLiteral("synthese"),
                                       QStringLiteral("statistics")};
    return !needDives.contains(identifier) || count() > 0;
}

QStringList Carnet::listToolbarAllowed() const
{
    // What the user may place in the list toolbar. An item used in the default list below should
    // be named here too; the search field is offered in this toolbar and not in the edit one.
    return withExtensions({QStringLiteral("saveDocument"), QStringLiteral("imprimer"), QStringLiteral("newDive"),
                           QStringLiteral("deleteDive"), QStringLiteral("profil"), QStringLiteral("profilData"),
                           QStringLiteral("importUDCF"), QStringLiteral("importUDDF"), QStringLiteral("synthese"),
                           QStringLiteral("statistics"), tav::toolbarSpaceItemIdentifier,
                           tav::toolbarFlexibleSpaceItemIdentifier, tav::toolbarSeparatorItemIdentifier,
                           tav::toolbarCustomizeItemIdentifier, QStringLiteral("rechercher")},
                          true);
}

QStringList Carnet::listToolbarDefault() const
{
    // The starting layout, in display order. "profilData" and the fixed space are allowed but left
    // out here, and the separator is used twice.
    return {QStringLiteral("saveDocument"), QStringLiteral("imprimer"), tav::toolbarSeparatorItemIdentifier,
            QStringLiteral("newDive"), QStringLiteral("deleteDive"), QStringLiteral("profil"),
            QStringLiteral("importUDCF"), QStringLiteral("importUDDF"), QStringLiteral("synthese"),
            QStringLiteral("statistics"), tav::toolbarSeparatorItemIdentifier, tav::toolbarCustomizeItemIdentifier,
            tav::toolbarFlexibleSpaceItemIdentifier, QStringLiteral("rechercher")};
}

QStringList Carnet::editToolbarAllowed() const
{
    // The false flag selects the extensions meant for the edit toolbar. Printing, deleting and the
    // statistics are not among the logbook's own items for this window.
    return withExtensions({QStringLiteral("addDiveToList"), QStringLiteral("insertDive"), QStringLiteral("blankFields"),
                           QStringLiteral("profil"), QStringLiteral("profilData"), QStringLiteral("importUDCF"),
                           QStringLiteral("importUDDF"), tav::toolbarSpaceItemIdentifier,
                           tav::toolbarFlexibleSpaceItemIdentifier, tav::toolbarSeparatorItemIdentifier,
                           tav::toolbarCustomizeItemIdentifier},
                          false);
}

QStringList Carnet::editToolbarDefault() const
{
    // Unlike the list toolbar, this layout starts with "profilData" in place. Only the fixed space
    // is allowed without being shown.
    return {QStringLiteral("addDiveToList"), QStringLiteral("insertDive"), QStringLiteral("blankFields"),
            QStringLiteral("profil"), QStringLiteral("profilData"), QStringLiteral("importUDCF"),
            QStringLiteral("importUDDF"), tav::toolbarSeparatorItemIdentifier, tav::toolbarCustomizeItemIdentifier,
            tav::toolbarFlexibleSpaceItemIdentifier};
}
