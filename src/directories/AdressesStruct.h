#pragma once
// The dive-structure address book: cards of diving clubs and dive centres (record Structures),
// a list document with four edit pages, a rating word, a synthesis card and two toolbars.
// Its document type is "Structures"; it accepts a file whatever type name it is handed, as
// long as the file holds Structures cards.
#include "application/ListDocument.h"

class AdressesStruct : public ListDocument {
    Q_OBJECT
public:
    static const QString documentTypeName; // "Structures"

    explicit AdressesStruct(QObject* parent = nullptr);

    QStringList editToolbarDefault() const override;

public slots:
    void newStructure() { newRecord(); }
    void addStructure() { addRecord(); }
    void insertStructure() { insertRecord(); }
    void updateStructure() { updateRecord(); }
    void deleteStructure() { deleteRecords(); }
    void prevStruct() { previousRecord(); }
    void nextStruct() { nextRecord(); }
    void selectLastStruct(int index, bool selected) { selectLast(index, selected); }
    void editStructWindow() { openEditWindow(); }
    void closeEditStructWindow() { closeEditWindow(); }
    void handleStructureClick() { handleClick(); }
    void inventaireWindow() { openSynthesisWindow(); }
    void printStructuresList() { printList(); }
    void goStructView_1() { goView(1); }
    void goStructView_2() { goView(2); }
    void goStructView_3() { goView(3); }
    void goStructView_4() { goView(4); }
    void resetDateToNow();
    // The form reader, by its name.
    std::shared_ptr<tav::Record> addStructureToList() { return recordFromForm(); }

protected:
    void refreshExtras() override;
    QVariant recordCellValue(const tav::Record& record, const QString& column) const override;
    QColor recordCellTextColor(const tav::Record& record, const QString& column) const override;
    void appendRecordToCard(StyledText& card, const tav::Record& record) const override;
};
