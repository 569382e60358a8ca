/*
 * Drives list documents through their own actions and reports what they hold, so that one test can
 * treat document types alike. newDocument and sampleDocument build a document through the
 * controller; sample cards go in through runAction, by slot name. stateOf and the record
 * comparisons read it back, while documentActionNames gathers names that unresolvedAction checks
 * one at a time. The functions keep no state of their own: what lasts between calls lives in the
 * document.
 */
#include "support/widgets/Conformance.h"

#include "application/widgets/ListWindows.h"
#include "platform/archive/Archiver.h"
#include "platform/archive/Record.h"
#include "platform/documents/Actions.h"
#include "platform/documents/ToolbarItems.h"
#include "platform/widgets/DocumentController.h"
#include "platform/widgets/TableView.h"

#include <QDebug>
#include <QMainWindow>
#include <QMetaMethod>
#include <QWidget>
#include <cstring>

namespace tst {

// Null has two causes: the controller made nothing, which is logged with its error, or it made a
// document of another class, which the cast turns into null without a warning.
ListDocument* newDocument(tav::DocumentController& controller, const QString& typeName)
{
    QString error;
    tav::Document* d = controller.openUntitledDocumentOfType(typeName, false, &error);
    if (!d)
        qWarning().noquote() << "no document of type" << typeName << ":" << error;
    return qobject_cast<ListDocument*>(d);
}

bool runAction(ListDocument& document, const QString& name)
{
    return tav::invokeSlot(&document, name.toLatin1(), QStringLiteral("Conformance"));
}

void addSample(ListDocument& document, const ConformanceRow& row, int n)
{
    runAction(document, document.names().actions.newItem());
    row.fillForm(document, n);
    runAction(document, document.names().actions.addItem());
}

ListDocument* sampleDocument(tav::DocumentController& controller, const ConformanceRow& row, int count)
{
    ListDocument* d = newDocument(controller, row.typeName);
    if (!d)
        return nullptr;
    for (int n = 0; n < count; ++n)
        addSample(*d, row, n);
    // Must come after the loop: the cards are added by the document's own actions, and edits they
    // count would otherwise leave the document changed.
    d->updateChangeCount(tav::Document::ChangeCleared);
    return d;
}

tav::TableView* listTable(const ListDocument& document)
{
    return document.mainWindow() ? document.mainWindow()->findChild<tav::TableView*>() : nullptr;
}

QWidget* editWindow(const ListDocument& document)
{
    const auto* windows = document.findChild<ListWindows*>(QString(), Qt::FindDirectChildrenOnly);
    return windows ? windows->parts().editWindow : nullptr;
}

QString sortByAMovingColumn(ListDocument& document)
{
    tav::TableView* table = listTable(document);
    if (!table)
        return {};
    for (const QString& column : table->columnIdentifiers()) {
        if (table->isColumnHidden(table->columnIndex(column)))
            continue;
        // Taken anew for each column, so a change is due to this column's clicks. With cards
        // already ascending, the first click may leave 0, 1, 2 and only the second give 2, 1, 0.
        const auto before = document.records();
        // As clicks on the header do: the second click sorts the other way.
        for (int click = 0; click < 2; ++click) {
            emit table->headerClicked(column);
            if (document.records() != before)
                return column;
        }
    }
    return {};
}

DocumentState stateOf(const ListDocument& document)
{
    // Follows the member order of DocumentState; the last two are both bools, so swapping them
    // would still compile.
    return {document.records(), document.selectedRows(), document.formSource(), document.isFormEdited(),
            document.isDocumentEdited()};
}

namespace {

// Numbers convert to strings too, so 12 shows as "12" in quotes; a value with no text form shows
// its type name.
QString describe(const QVariant& v)
{
    return v.canConvert<QString>() ? QStringLiteral("\"%1\"").arg(v.toString()) : QString::fromLatin1(v.typeName());
}

bool sameValue(const tav::Field& f, const QVariant& a, const QVariant& b)
{
    switch (f.kind) {
    case tav::FieldKind::String: // nil and "" are written differently
        return a.toString() == b.toString() && a.toString().isNull() == b.toString().isNull();
    case tav::FieldKind::Float:
    case tav::FieldKind::FloatAsInt: {
        // Compares bits, not values: 0.0 and -0.0 differ though == calls them equal, and a NaN
        // matches the same NaN, which == never does.
        const float x = a.toFloat(), y = b.toFloat();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    case tav::FieldKind::Object:
        // Two records read separately hold different object pointers, so the objects are compared
        // by the bytes they archive to.
        return tav::Archiver::archivedDataWithRootObject(a.value<tav::ObjectPtr>())
            == tav::Archiver::archivedDataWithRootObject(b.value<tav::ObjectPtr>());
    default: return a == b;
    }
}

} // namespace

QString recordDifference(const tav::Record& x, const tav::Record& y)
{
    // Must come first: y is read below through the fields of x's table, which are meant for a
    // record of the same class.
    if (x.className() != y.className())
        return QStringLiteral("class %1 against %2")
            .arg(QString::fromLatin1(x.className()), QString::fromLatin1(y.className()));
    for (const tav::Field& f : x.fieldTable().fields()) {
        const QVariant u = x.valueOfField(f), v = y.valueOfField(f);
        if (!sameValue(f, u, v))
            return QStringLiteral("field %1: %2 against %3").arg(QString::fromLatin1(f.name), describe(u), describe(v));
    }
    return {};
}

QString firstRecordDifference(const ListDocument& a, const ListDocument& b)
{
    // With equal counts, each index below is valid in both documents.
    if (a.count() != b.count())
        return QStringLiteral("%1 records against %2").arg(a.count()).arg(b.count());
    for (int i = 0; i < a.count(); ++i)
        if (const QString difference = recordDifference(*a.recordAt(i), *b.recordAt(i)); !difference.isEmpty())
            return QStringLiteral("record %1, %2").arg(i).arg(difference);
    return {};
}

QStringList documentActionNames(const ListDocument& document)
{
    QStringList names = document.actionNames();
    names << document.listToolbarAllowed() << document.listToolbarDefault() << document.editToolbarAllowed()
          << document.editToolbarDefault();
    for (QObject* window : document.windows())
        for (const QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->property("action").isValid())
                continue;
            const QString action = w->property("action").toString();
            // An action sent to another control of the window ("actionTarget") leads to a slot
            // of that control; one that does not stays listed, named after the control.
            if (const QString other = w->property("actionTarget").toString(); !other.isEmpty()) {
                // A name its target can run is left out, since unresolvedAction looks only at the
                // document's toolbar items and slots. One it cannot run is listed, say as
                // "table.remove", which matches no slot name there and so gets reported.
                const QObject* target = window->findChild<QObject*>(other);
                if (!target || !tav::hasSlot(target, action.toLatin1().constData()))
                    names << other + QLatin1Char('.') + action;
                continue;
            }
            names << action;
        }
    QStringList out;
    // Names gathered twice, say from the allowed and the default toolbar, are kept once, at their
    // first place; standard items are dropped.
    for (const QString& name : names)
        if (!name.isEmpty() && !tav::isStandardToolbarItem(name) && !out.contains(name))
            out << name;
    return out;
}

QString unresolvedAction(const ListDocument& document, const QString& name)
{
    if (const auto item = document.toolbarItem(name)) {
        if (item->kind == tav::ToolbarItem::Kind::View)
            return item->view ? QString() : QStringLiteral("toolbar item %1 has no view").arg(name);
        // A function needs no slot, so it settles the item before the target is looked at.
        if (item->action)
            return {};
        if (!tav::hasSlot(item->target, item->slot.constData()))
            return QStringLiteral("toolbar item %1: %2 has no slot %3()")
                .arg(name, QString::fromLatin1(item->target ? item->target->metaObject()->className() : "no target"),
                     QString::fromLatin1(item->slot));
        return {};
    }
    // A slot of the document, whatever it takes (the row selector takes a row and a flag).
    const QMetaObject* meta = document.metaObject();
    // Counts from 0, not from methodOffset(), so slots inherited from base classes are found too.
    for (int i = 0; i < meta->methodCount(); ++i)
        if (meta->method(i).methodType() == QMetaMethod::Slot && meta->method(i).name() == name.toLatin1())
            return {};
    return QStringLiteral("%1 is neither a toolbar item nor a slot of %2")
        .arg(name, QString::fromLatin1(meta->className()));
}

QList<TextKey> documentTextKeys(const ListDocument& document)
{
    const ListDocument::Names& n = document.names();
    const QString main = QStringLiteral("Main");
    QList<TextKey> keys{{n.texts.oneCard, n.texts.countTable},
                        {n.texts.cards, n.texts.countTable},
                        {n.texts.erase, main},
                        {QStringLiteral("Type ") + n.typeName, QStringLiteral("Platform")}};
    if (n.typeCheck == ListDocument::Names::TypeCheck::Localized)
        keys.append({n.typeName, main});
    return keys;
}

} // namespace tst
