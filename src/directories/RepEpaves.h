#pragma once
// The wreck directory: cards of wrecks (record Epaves), a list document with five edit pages,
// a list whose cells put codes into words and units and colour the name and the two ratings, a
// synthesis card with headings, and two toolbars. Its document type is "Epaves" and it opens
// only files handed with that type name.
#include "application/ListDocument.h"

class Epaves;

class RepEpaves : public ListDocument {
    Q_OBJECT
public:
    static const QString documentTypeName; // "Epaves"

    explicit RepEpaves(QObject* parent = nullptr);

    // The list's and the card's word for a propulsion code ("N/A" outside 1..9).
    static QString propulsionWord(int code);
    // The depth rule of the form: "-" or a negative number is -1 (not given), a number is itself.
    static float depthFromText(const QString& text);
    // How the form shows a depth: "-" for -1, else the number.
    static QString depthText(float depth);

public slots:
    void newWreck() { newRecord(); }
    void addWreck() { addRecord(); }
    void insertWreck() { insertRecord(); }
    void updateWreck() { updateRecord(); }
    void deleteWreck() { deleteRecords(); }
    void prevWreck() { previousRecord(); }
    void nextWreck() { nextRecord(); }
    void selectLastWreck(int index, bool selected) { selectLast(index, selected); }
    void editWreckWindow() { openEditWindow(); }
    void closeEditWreckWindow() { closeEditWindow(); }
    void handleEpavesClick() { handleClick(); }
    void repertoireEpavesWindow() { openSynthesisWindow(); }
    void printWrecksList() { printList(); }
    void goWreckView_1() { goView(1); }
    void goWreckView_2() { goView(2); }
    void goWreckView_3() { goView(3); }
    void goWreckView_4() { goView(4); }
    void goWreckView_5() { goView(5); }
    void resetDateToNow();
    // The orientation slider: its value into the orientation field, then the form into the
    // wreck it shows.
    void getOrientationSliderValue();
    // The two pick-list combo boxes (wreck types, causes of sinking), then the form into the
    // wreck it shows.
    void endEditingTypeEpave();
    void endEditingCauseNaufrage();
    // Erase: the blank values, then the refresh.
    void blankFields() override;
    // The form reader, by its name.
    std::shared_ptr<tav::Record> addWreckToList() { return recordFromForm(); }

public:
    QStringList comboItems(const QString& outlet) const override;

protected:
    RecordPtr recordFromForm() override;
    void recordToForm(const tav::Record& record) override;
    void blankFormValues() override;
    void refreshExtras() override;
    QVariant recordCellValue(const tav::Record& record, const QString& column) const override;
    QColor recordCellTextColor(const tav::Record& record, const QString& column) const override;
    QString synthesisTitleKey() const override { return QStringLiteral("Wrecks"); }
    StyledText buildSynthesisCard() const override;
    void appendRecordToCard(StyledText& card, const tav::Record& record) const override;
};
