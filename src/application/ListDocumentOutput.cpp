// The list document's synthesis card, print commands and toolbars.
#include "application/ListDocument.h"

#include "platform/archive/Record.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Alerts.h"
#include "platform/documents/Clock.h"
#include "platform/documents/PrintSettings.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"

#include <QFileDevice>
#include <QMetaObject>
#include <algorithm>

namespace {
// Table name given to tav::localizedString for the toolbar labels and tips.
const QString kMain = QStringLiteral("Main");
} // namespace

// ---- synthesis -----------------------------------------------------------------------------

void ListDocument::openSynthesisWindow()
{
    // The window is requested before the card is filled, so a directly connected receiver can set
    // up its view and then get synthesisCardChanged. With no records the request still goes out,
    // but m_synthesis keeps its previous content.
    emit synthesisWindowRequested();
    if (count() > 0)
        fillSynthesisWindow();
}

void ListDocument::fillSynthesisWindow()
{
    // Assigned before the signal, so a slot that reads m_synthesis gets the new card.
    m_synthesis = buildSynthesisCard();
    emit synthesisCardChanged();
}

// The "+0000" is literal text in the format and holds only because the time is converted to UTC
// first: 14:30 at two hours ahead of UTC gives "12:30:00 +0000".
QString ListDocument::editionDateText()
{
    // The platform's default description of a date: UTC with its offset.
    return tav::now().toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss +0000"));
}

// The day is the local one, which can differ from the UTC day: 23:30 UTC on 31 December reads
// 01/01 of the next year one hour east. An invalid date gives an empty string.
QString ListDocument::dayText(const QDateTime& date)
{
    return date.toLocalTime().toString(QStringLiteral("dd/MM/yyyy"));
}

// Goes through the QDateTime overload, so both kinds of date follow the same local-day rule.
QString ListDocument::dayText(const tav::Date& date)
{
    return dayText(date.toDateTime());
}

void ListDocument::appendCardFooter(StyledText& card) const
{
    // footerFileDirFormat() must have a placeholder for the path, as "%@" is for the date below.
    card.appendGreen(tav::format(footerFileDirFormat(), filePath()));
    card.appendGreen(tav::format(QStringLiteral("\r\rEdition date : %@"), editionDateText()));
}

// The label is a key translated by tr2, while the value goes in untouched. No separator is added
// here, so spaces and line breaks have to come from the two strings.
void ListDocument::appendCardLine(StyledText& card, const QString& labelKey, const QString& value) const
{
    card.appendBlack(tr2(labelKey));
    card.appendBlue(value);
}

// Records follow the order of m_records, between the title and the footer. Each pointer is
// dereferenced untested, so m_records must not hold null; checkLoadedRecords enforces that for
// loaded files.
StyledText ListDocument::buildSynthesisCard() const
{
    StyledText card;
    card.appendGreen(tr2(synthesisTitleKey()));
    for (const RecordPtr& r : m_records)
        appendRecordToCard(card, *r);
    appendCardFooter(card);
    return card;
}

// ---- printing ------------------------------------------------------------------------------

void ListDocument::defaultPrintingSettings()
{
    // These settings are shared, so whatever an earlier print left in these fields is overwritten.
    // Orientation is not set here; each print command sets its own after this call.
    tav::PrintSettings& p = tav::PrintSettings::shared();
    p.horizontallyCentered = false;
    p.verticallyCentered = false;
    const Names::Printing& m = m_names.printing;
    p.setMargins(m.leftMargin, m.rightMargin, m.topMargin, m.bottomMargin);
    p.scale = double(m.scale);
}

void ListDocument::printList()
{
    // The selection is cleared and the settings completed before the signal, because a directly
    // connected slot runs inside the emit and would see them half done.
    deselectAll();
    defaultPrintingSettings();
    tav::PrintSettings::shared().orientation = tav::PrintSettings::Orientation::Landscape;
    emit printRequested(PrintTarget::List);
}

// Unlike printList, this keeps the selection. It does not rebuild the card either; that is done by
// fillSynthesisWindow.
void ListDocument::printSynthesis()
{
    defaultPrintingSettings();
    tav::PrintSettings::shared().orientation = tav::PrintSettings::Orientation::Portrait;
    emit printRequested(PrintTarget::Synthesis);
}

// ---- toolbars ------------------------------------------------------------------------------

QString ListDocument::listToolbarIdentifier() const
{
    // Documents with different prefixes get different identifiers, and the suffix separates the
    // list toolbar from the edit toolbar.
    return m_names.toolbarPrefix + QStringLiteral("TableViewWindowToolbar");
}

QString ListDocument::editToolbarIdentifier() const
{
    return m_names.toolbarPrefix + QStringLiteral("EditWindowToolbar");
}

// Looks the identifier up in a table rebuilt on each call, since most identifiers and slots come
// from m_names. The item keeps a pointer to this document as its target and in its validation
// callback, so it must not be used after the document is gone.
std::optional<tav::ToolbarItem> ListDocument::toolbarItem(const QString& id) const
{
    // label and tip are keys to localize, slot is the name of the method to call, and image is
    // used only when m_names.itemImages has no entry for the identifier.
    struct Row { QString identifier; const char* label; QString image; const char* tip; QString slot; };
    const Names::Actions& a = m_names.actions;
    const QString& s = m_names.imageSuffix;
    const Row rows[] = {
        {QStringLiteral("saveDocument"), "Save", QStringLiteral("enregistrer"), "Tip save", QStringLiteral("saveDocument")},
        {QStringLiteral("imprimer"), "Print", QStringLiteral("imprimante"), "Tip print", a.listPrint},
        {a.newItem(), "Add", QStringLiteral("ajouter") + s, "Tip add", a.newItem()},
        {a.addItem(), "Add", QStringLiteral("ajouter") + s, "Tip add", a.addItem()},
        {a.insertItem(), "Insert", QStringLiteral("inserer") + s, "Tip insert", a.insertItem()},
        {a.updateItem(), "Update", QStringLiteral("valider") + s, "Tip update", a.updateItem()},
        {a.deleteItem(), "Delete", QStringLiteral("supprimer") + s, "Tip delete", a.deleteItem()},
        {QStringLiteral("synthese"), "Synthesis card", QStringLiteral("texte"), "Tip synthesis card", a.synthesis},
        {QStringLiteral("blankFields"), "Erase", QStringLiteral("raz"), "Tip erase", QStringLiteral("blankFields")},
    };
    for (const Row& r : rows) {
        // An action left unnamed has an empty identifier and is skipped, so an empty id never
        // matches. If two rows share an identifier, the first one wins.
        if (r.identifier.isEmpty() || r.identifier != id)
            continue;
        // Copied because rows disappears on return while the validation callback lives on with the
        // item.
        const QString identifier = r.identifier;
        // The const_cast lets this const method hand out an item whose slot may change the
        // document.
        return tav::makeToolbarItem(identifier, tav::localizedString(QLatin1String(r.label), kMain),
                                    m_names.itemImages.value(identifier, r.image),
                                    tav::localizedString(QLatin1String(r.tip), kMain),
                                    const_cast<ListDocument*>(this), r.slot.toLatin1(),
                                    [this, identifier] { return validateToolbarItem(identifier); });
    }
    // Separator, flexible space and customize identifiers end here too, as they have no row.
    return std::nullopt;
}

QStringList ListDocument::listToolbarAllowed() const
{
    const Names::Actions& a = m_names.actions;
    // Unnamed actions leave empty strings in this list; toolbarItem gives no item for them.
    return {QStringLiteral("saveDocument"), QStringLiteral("imprimer"), tav::toolbarSeparatorItemIdentifier,
            a.newItem(), a.deleteItem(), QStringLiteral("synthese"), tav::toolbarSeparatorItemIdentifier,
            tav::toolbarCustomizeItemIdentifier, tav::toolbarFlexibleSpaceItemIdentifier};
}

QStringList ListDocument::editToolbarAllowed() const
{
    const Names::Actions& a = m_names.actions;
    return {a.addItem(), a.insertItem(), a.updateItem(), QStringLiteral("blankFields"),
            QStringLiteral("synthese"), tav::toolbarSeparatorItemIdentifier, tav::toolbarCustomizeItemIdentifier,
            tav::toolbarFlexibleSpaceItemIdentifier};
}

// Commands that need an existing record are enabled only when the list has one. Any other
// identifier, even an unknown one, is reported as enabled.
bool ListDocument::validateToolbarItem(const QString& id) const
{
    const Names::Actions& a = m_names.actions;
    if (id == QLatin1String("imprimer") || id == a.insertItem() || id == a.updateItem() || id == a.deleteItem()
        || id == QLatin1String("synthese"))
        return count() > 0;
    return true;
}

static tav::ToolbarDescription describeToolbar(const ListDocument& d, const QString& identifier,
                                               const QStringList& allowed, const QStringList& defaults)
{
    // Items are built for the allowed identifiers, then for defaults not already among them.
    // Allowed A, separator, B with defaults B, C gives items for A, B and C: B is not repeated,
    // and the separator stays in the allowed list without an item.
    tav::ToolbarDescription t;
    t.identifier = identifier;
    t.allowed = allowed;
    t.defaults = defaults;
    QStringList ids = allowed;
    for (const QString& id : defaults)
        if (!ids.contains(id))
            ids.append(id);
    for (const QString& id : ids)
        if (auto item = d.toolbarItem(id))
            t.addItem(*item);
    return t;
}

tav::ToolbarDescription ListDocument::listToolbarDescription() const
{
    return describeToolbar(*this, listToolbarIdentifier(), listToolbarAllowed(), listToolbarDefault());
}

tav::ToolbarDescription ListDocument::editToolbarDescription() const
{
    return describeToolbar(*this, editToolbarIdentifier(), editToolbarAllowed(), editToolbarDefault());
}

bool ListDocument::triggerToolbarItem(const QString& identifier)
{
    // An unknown identifier returns false and nothing is triggered; otherwise the result is that
    // of the trigger.
    const auto item = toolbarItem(identifier);
    return item && item->trigger();
}

QStringList ListDocument::actionNames() const
{
    QStringList out;
    // Drops empty names and repeats, keeping the order of first appearance.
    const auto add = [&out](const QString& name) {
        if (!name.isEmpty() && !out.contains(name))
            out.append(name);
    };
    const Names::Actions& a = m_names.actions;
    for (const QString& name : {a.newItem(), a.addItem(), a.insertItem(), a.updateItem(), a.deleteItem(), a.previous(),
                                a.next(), a.rowSelector(), a.click, a.editWindow, a.closeEditWindow, a.synthesis,
                                a.listPrint, QStringLiteral("printSynthesis")})
        add(name);
    // Page actions are numbered from 1: a prefix "page" with a pageCount of 3 adds page1, page2
    // and page3.
    if (!a.pagePrefix.isEmpty())
        for (int p = 1; p <= m_names.pageCount; ++p)
            add(a.pagePrefix + QString::number(p));
    for (const QString& name : a.others)
        add(name);
    // Adds the slots reached through toolbar items, such as saveDocument and blankFields, which
    // the fixed list above does not name. Only items that target this document count.
    for (const QStringList& ids : {listToolbarAllowed(), listToolbarDefault(), editToolbarAllowed(), editToolbarDefault()})
        for (const QString& id : ids)
            if (const auto item = toolbarItem(id); item && item->target == this)
                add(QString::fromLatin1(item->slot));
    return out;
}

void ListDocument::saveDocument()
{
    // Nothing is written here; saving is left to whatever is connected to the signal.
    emit saveDocumentRequested();
}
