#pragma once
// The firm address book: cards of firms (record Entreprises), a list document with three edit
// pages, a rating shown as "?" or its number beside its slider, a list whose update dates turn
// orange and red as they age, a synthesis card and two toolbars. Its document type is
// "Entreprises"; it accepts a file whatever type name it is handed, as long as the file holds
// Entreprises cards.
#include "application/ListDocument.h"

class AdressesEts : public ListDocument {
    Q_OBJECT
public:
    static const QString documentTypeName; // "Entreprises"

    explicit AdressesEts(QObject* parent = nullptr);

    // The colour of an update date `ageSeconds` old (one year: 365 days and 6 hours): black up
    // to a year, orange up to two years, red beyond. An age on a band's edge takes the younger band.
    static QColor updateAgeColor(qint64 ageSeconds);

public slots:
    void newFirm() { newRecord(); }
    void addFirm() { addRecord(); }
    void insertFirm() { insertRecord(); }
    void updateFirm() { updateRecord(); }
    void deleteFirm() { deleteRecords(); }
    void prevFirm() { previousRecord(); }
    void nextFirm() { nextRecord(); }
    void selectLastFirm(int index, bool selected) { selectLast(index, selected); }
    void editFirmWindow() { openEditWindow(); }
    void closeEditFirmWindow() { closeEditWindow(); }
    void handlePrestationClick() { handleClick(); }
    void inventaireWindow() { openSynthesisWindow(); }
    void printFirmsList() { printList(); }
    void goFirmView_1() { goView(1); }
    void goFirmView_2() { goView(2); }
    void goFirmView_3() { goView(3); }
    void resetDateToNow();
    // The activity pick-list combo box, then the form into the card it shows.
    void endEditingActivite();
    // The form reader, by its name.
    std::shared_ptr<tav::Record> addFirmToList() { return recordFromForm(); }

public:
    QStringList comboItems(const QString& outlet) const override;

protected:
    void refreshExtras() override;
    QVariant recordCellValue(const tav::Record& record, const QString& column) const override;
    QColor recordCellTextColor(const tav::Record& record, const QString& column) const override;
    void appendRecordToCard(StyledText& card, const tav::Record& record) const override;
};
