#pragma once
// What the conformance test (tests/application/tst_conformance.cpp) needs to check every list
// document type alike: a row per type, documents made as the application makes them, sample
// cards added through the document's own items, snapshots to tell "unchanged", the actions and
// text keys a document names.
#include "application/ListDocument.h"
#include "support/ArchiveVersions.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace tav {
class DocumentController;
class Record;
class TableView;
} // namespace tav

namespace tst {

// One document type of the conformance test.
struct ConformanceRow {
    QString typeName; // the literal type name: "Structures"
    // Puts sample card n (n = 0, 1, 2, ...) into the document's form, as a user would type it.
    // Cards of different n differ, and the cards 0, 1, 2 are in no sorted order in at least one
    // column of the list, so that a header sort moves them.
    std::function<void(ListDocument& document, int n)> fillForm;
    // The document's rule for the type name a file is handed with: its own only (typeName(),
    // the looked-up text where the type name is localized), or any.
    enum TypeNames { OwnTypeNameOnly, AnyTypeName } typeNames = OwnTypeNameOnly;
};

// A new document of `typeName` as File > New makes it (the controller and the document-type
// table, windows made but not shown). Null when the type is unknown, unregistered or not a list
// document.
ListDocument* newDocument(tav::DocumentController& controller, const QString& typeName);

// Runs the action `name` of the document (a slot without argument, as a menu or a button
// does); false, with a warning, when it has none.
bool runAction(ListDocument& document, const QString& name);

// Adds sample card n through the document's actions: New, the row's form filler, Add.
void addSample(ListDocument& document, const ConformanceRow& row, int n);
// A new document of the row's type holding the sample cards 0 .. count-1, unchanged since.
ListDocument* sampleDocument(tav::DocumentController& controller, const ConformanceRow& row, int count = 3);

// The table of the document's list window (its main window).
tav::TableView* listTable(const ListDocument& document);
// The document's edit window; null without windows.
QWidget* editWindow(const ListDocument& document);

// Clicks the headers of the list window, each once and again for the other direction, until
// a sort changes the order of the records; returns that column, empty when none does.
QString sortByAMovingColumn(ListDocument& document);

// What a refused file must leave as it was: the records (the same objects, in order), the
// selection, the form's source, its edited flag and the document's changed state.
struct DocumentState {
    std::vector<ListDocument::RecordPtr> records;
    QList<int> selection;
    ListDocument::RecordPtr formSource;
    bool formEdited = false;
    bool edited = false;
    bool operator==(const DocumentState&) const = default;
};
DocumentState stateOf(const ListDocument& document);

// The first difference between the records of `a` and `b` ("record 2, field nom: ..."):
// their number, their order and every field of their field table; empty when they are equal.
QString firstRecordDifference(const ListDocument& a, const ListDocument& b);
// The same for two records ("field nom: ..."): their class and every field.
QString recordDifference(const tav::Record& a, const tav::Record& b);

// Every action name the document gives: its actionNames() (the slots its Names name), its two
// toolbars' item identifiers (extensions' items included), and the "action" of its windows'
// buttons (one sent to another control, "actionTarget", is listed as "control.action" only
// when that control has no such slot).
QStringList documentActionNames(const ListDocument& document);
// Why an action name leads nowhere, empty when it leads somewhere: a toolbar item of that
// identifier runs a function or a slot (no argument) its target has, else the name is a slot
// of the document.
QString unresolvedAction(const ListDocument& document, const QString& name);

// The texts the document shows by key (its count label, its delete alert, its type name when
// localized) as {key, table}.
struct TextKey {
    QString key;
    QString table;
};
QList<TextKey> documentTextKeys(const ListDocument& document);

} // namespace tst
