#pragma once
// The consumables inventory: cards of the consumables the diver keeps (record Consommables),
// a list document with two edit pages whose list shows each stock against its reserve, in
// colour and as a level (the "progress" column), and a synthesis card.
// Its document type is "Consommables"; it accepts files handed under that name only.
#include "application/ListDocument.h"

class InvConso : public ListDocument {
    Q_OBJECT
public:
    static const QString documentTypeName; // "Consommables"

    explicit InvConso(QObject* parent = nullptr);

    // The level of the "progress" column: stock × 10 / reserve in single precision, the
    // reserve taken as 1 when it is 0; 0 for a stock or reserve that is not a finite number.
    static float stockLevel(float stock, float reserve);
    // The list's colours of the reference and the stock: red when short, orange for a
    // reference whose stock equals its reserve, black otherwise.
    static QColor referenceColor(float stock, float reserve);
    static QColor stockColor(float stock, float reserve);

public slots:
    void newPart() { newRecord(); }
    void addPart() { addRecord(); }
    void insertPart() { insertRecord(); }
    void updatePart() { updateRecord(); }
    void deletePart() { deleteRecords(); }
    void prevPart() { previousRecord(); }
    void nextPart() { nextRecord(); }
    void selectLastPart(int index, bool selected) { selectLast(index, selected); }
    void editPartWindow() { openEditWindow(); }
    void closeEditPartWindow() { closeEditWindow(); }
    void handleConsommableClick() { handleClick(); }
    void inventaireWindow() { openSynthesisWindow(); }
    void printPartsList() { printList(); }
    void goPartView_1() { goView(1); }
    void goPartView_2() { goView(2); }
    // The inventory date picker to the current date and time.
    void resetDateToNow();
    // The form reader, by its name.
    std::shared_ptr<tav::Record> addPartToList() { return recordFromForm(); }

protected:
    void refreshExtras() override;
    QVariant sortValue(const tav::Record& record, const QString& key) const override;
    QVariant recordCellValue(const tav::Record& record, const QString& column) const override;
    std::optional<tav::CellLevel> recordCellLevel(const tav::Record& record, const QString& column) const override;
    QColor recordCellTextColor(const tav::Record& record, const QString& column) const override;
    void appendRecordToCard(StyledText& card, const tav::Record& record) const override;
};
