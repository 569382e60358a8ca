#pragma once
// The compressor maintenance log: one card per service of the breathing-air compressor
// (record Compresseur; the program calls a card a revision), a list document with three edit
// pages. Its own: the four air analyses, where "-" (or an integer part below -1) means not
// measured (-1); the operations' switches and their radio groups; an edit toolbar that begins
// with Save; a synthesis card that names the compressor once, then lists only what each
// service did and measured. Its document type is the literal "Compresseur".
#include "application/ListDocument.h"

class MaintComp : public ListDocument {
    Q_OBJECT
public:
    static const QString documentTypeName; // "Compresseur"

    explicit MaintComp(QObject* parent = nullptr);

    // An analysis as the form gives it: "-" or an integer part below -1 is -1 (not
    // measured); any other text its number as a float ("abc" is 0).
    static float analysisFromText(const QString& text);
    // An analysis as the form shows it: "-" for -1, else its shortest text.
    static QString analysisText(float value);

    QStringList editToolbarAllowed() const override;

public slots:
    void newService() { newRecord(); }
    void addService() { addRecord(); }
    void insertService() { insertRecord(); }
    void updateService() { updateRecord(); }
    void deleteService() { deleteRecords(); }
    void prevService() { previousRecord(); }
    void nextService() { nextRecord(); }
    void selectLastService(int index, bool selected) { selectLast(index, selected); }
    void editCompWindow() { openEditWindow(); }
    void closeEditServiceWindow() { closeEditWindow(); }
    void handleMaintenanceClick() { handleClick(); }
    void inventaireWindow() { openSynthesisWindow(); }
    void printServicesList() { printList(); }
    void goCompView_1() { goView(1); }
    void goCompView_2() { goView(2); }
    void goCompView_3() { goView(3); }
    // The form reader, by its name.
    std::shared_ptr<tav::Record> addServiceToList() { return recordFromForm(); }

protected:
    RecordPtr recordFromForm() override;
    void recordToForm(const tav::Record& record) override;
    void refreshExtras() override;
    QVariant recordCellValue(const tav::Record& record, const QString& column) const override;
    QColor recordCellTextColor(const tav::Record& record, const QString& column) const override;
    StyledText buildSynthesisCard() const override;
};
