#pragma once
// The budget forecast: one card per priced service a firm offers (record Budget), a list
// document with three edit pages. Its own: the total of the service and its four supplements
// and the four prepaid cards' unit prices, computed from the form as the user types; the
// services pick-list combo box; the value-for-money and timeliness ratings with their words;
// planned expenses shown in red. Its document type is the literal "Budget".
#include "application/ListDocument.h"

class PreviBudget : public ListDocument {
    Q_OBJECT
public:
    static const QString documentTypeName; // "Budget"

    explicit PreviBudget(QObject* parent = nullptr);

    // The form's computed figures: the total of the service and its four supplements
    // (quantities times unit prices, in double), and prepaid card 1..4's price per unit
    // (empty for no units).
    double total() const;
    QString discountPriceText(int card) const;
    QStringList comboItems(const QString& outlet) const override;

public slots:
    void newPrestation() { newRecord(); }
    void addPrestation() { addRecord(); }
    void insertPrestation() { insertRecord(); }
    void updatePrestation() { updateRecord(); }
    void deletePrestation() { deleteRecords(); }
    void prevPrestation() { previousRecord(); }
    void nextPrestation() { nextRecord(); }
    void selectLastPrestation(int index, bool selected) { selectLast(index, selected); }
    void editBudgetWindow() { openEditWindow(); }
    void closeEditPrestationWindow() { closeEditWindow(); }
    void handlePrestationClick() { handleClick(); }
    void inventaireWindow() { openSynthesisWindow(); }
    void printPrestationsList() { printList(); }
    void goBudgetView_1() { goView(1); }
    void goBudgetView_2() { goView(2); }
    void goBudgetView_3() { goView(3); }
    void resetDateToNow();
    // The services combo box's end of editing: a new word may join the pick list, which is
    // then sorted and stored; then the form is stored into the card it shows.
    void endEditingPrestation();
    // The form reader, by its name.
    std::shared_ptr<tav::Record> addPrestationToList() { return recordFromForm(); }

protected:
    void recordToForm(const tav::Record& record) override;
    void didRefuseRecords() override;
    void refreshExtras() override;
    QVariant recordCellValue(const tav::Record& record, const QString& column) const override;
    QColor recordCellTextColor(const tav::Record& record, const QString& column) const override;
    void appendRecordToCard(StyledText& card, const tav::Record& record) const override;
    QString footerFileDirFormat() const override { return QStringLiteral("\r\rFile dir : %@"); }
};
