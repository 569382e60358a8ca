#pragma once
// The rebreather servicing log: one card per servicing intervention (record Rebreather), a
// list document with three edit pages. Beyond the template it follows the life of five oxygen
// cells: from each cell's fitting date and the preference "cell life" it shows the end of life
// and the share of the life used (administration/CellLife.h), read afresh at every refresh and
// every synthesis card. Its document type is the localized "Rebreather" of table "Main".
#include "application/ListDocument.h"
#include "platform/archive/ArchiveValues.h"

#include <array>
#include <optional>

class RebreatherServ : public ListDocument {
    Q_OBJECT
public:
    static const QString documentTypeName; // "Rebreather", looked up in "Main"

    explicit RebreatherServ(QObject* parent = nullptr);

    // The cell-life step of the refresh for cell 1..5: the end of life from the current card's
    // stored fitting date, the share used from the date the cell's picker shows now.
    void updateCellsLifeWithDefault(int months, int cell);
    // The share of cell 1..5's life the form shows, in percent; none when it shows no number.
    std::optional<double> cellPercent(int cell) const { return m_cellPercent[size_t(cell - 1)]; }

public slots:
    void newRebreatherService() { newRecord(); }
    void addRebreatherService() { addRecord(); }
    void insertRebreatherService() { insertRecord(); }
    void updateRebreatherService() { updateRecord(); }
    void deleteRebreatherService() { deleteRecords(); }
    void prevRebreatherService() { previousRecord(); }
    void nextRebreatherService() { nextRecord(); }
    void selectLastRebreatherService(int index, bool selected) { selectLast(index, selected); }
    void editRebreatherWindow() { openEditWindow(); }
    void closeEditRebreatherWindow() { closeEditWindow(); }
    void handleRebreatherClick() { handleClick(); }
    void inventaireWindow() { openSynthesisWindow(); }
    void printRebreatherServicesList() { printList(); }
    void goRebreatherView_1() { goView(1); }
    void goRebreatherView_2() { goView(2); }
    void goRebreatherView_3() { goView(3); }
    void resetDateToNow();
    // The form reader, by its name.
    std::shared_ptr<tav::Record> addRebreatherServiceToList() { return recordFromForm(); }

protected:
    void blankFormValues() override;
    void refreshExtras() override;
    QVariant recordCellValue(const tav::Record& record, const QString& column) const override;
    QColor recordCellTextColor(const tav::Record& record, const QString& column) const override;
    StyledText buildSynthesisCard() const override;
    void appendRecordToCard(StyledText& card, const tav::Record& record) const override;

private:
    void showCellLife(int cell, const tav::Date& end, std::optional<double> percent);
    std::array<std::optional<double>, 5> m_cellPercent{};
};
