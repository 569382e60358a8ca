#pragma once
// The personal documents register: cards of the diver's papers (record DiversDocs) with their
// kind, issuer, dates, renewal and scanned copy, in a list document with three edit pages. It
// has no synthesis card: its synthesis window shows what its layout holds, and every toolbar
// item is always enabled. Opening selects the last card.
// Its document type is the localized "Divers documents"; it accepts files handed under that
// name only.
#include "application/ListDocument.h"

class DiversDocuments : public ListDocument {
    Q_OBJECT
public:
    static const QString documentTypeName; // "Divers documents"

    explicit DiversDocuments(QObject* parent = nullptr);

    // The list's word of a kind 0..5 (table "Documents"); the number itself for any other.
    static QString kindWord(int kind);

    bool validateToolbarItem(const QString& identifier) const override;

public slots:
    void newDoc() { newRecord(); }
    void addDoc() { addRecord(); }
    void insertDoc() { insertRecord(); }
    void updateDoc() { updateRecord(); }
    void deleteDoc() { deleteRecords(); }
    void prevDoc() { previousRecord(); }
    void nextDoc() { nextRecord(); }
    void selectLastDoc(int index, bool selected) { selectLast(index, selected); }
    void editDocWindow() { openEditWindow(); }
    void closeEditDocWindow() { closeEditWindow(); }
    void handleDocsClick() { handleClick(); }
    // Brings the synthesis window forward; nothing is written into it.
    void inventaireDocWindow() { openSynthesisWindow(); }
    void printDocsList() { printList(); }
    void goDocView_1() { goView(1); }
    void goDocView_2() { goView(2); }
    void goDocView_3() { goView(3); }
    // The form reader, by its name.
    std::shared_ptr<tav::Record> addDocumentToList() { return recordFromForm(); }

    void fillSynthesisWindow() override { }

protected:
    void refreshExtras() override;
    QVariant recordCellValue(const tav::Record& record, const QString& column) const override;
};
