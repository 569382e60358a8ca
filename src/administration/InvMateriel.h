#pragma once
// The equipment inventory: cards of the diver's equipment (record Materiel), a list document
// with three edit pages, the periodic-inspection share (a number, a level and a verdict), three
// switches that show and hide the inspection, cylinder and visual-inspection controls, three
// pick-list combo boxes (equipment types, manufacturers, shops), the state colours of its list,
// a synthesis card, and rows that the user drags to another place in the list.
// Its document type is the localized "Materiel"; it accepts files handed under that name only.
#include "application/ListDocument.h"

#include <QColor>
#include <QDateTime>

class PickList;

class InvMateriel : public ListDocument {
    Q_OBJECT
public:
    static const QString documentTypeName; // "Materiel"
    // The pasteboard type of the list's rows: a drag of rows within the list moves them.
    static const QString MovedRowsUTI; // "materiel"

    explicit InvMateriel(QObject* parent = nullptr);

    // ---- the inventory's rules, usable without a document -----------------------------------
    // What the form stores in the inspection dates of an item without periodic inspection:
    // 1900-01-01 00:00 local time.
    static QDateTime noInspectionDate();
    // The elapsed share of the inspection interval in percent, (last − now) × (−100) / (next −
    // last), in double precision as the form computes it: 0 when the two dates are equal or
    // either is missing, and never nan or inf.
    static double inspectionShare(const QDateTime& last, const QDateTime& next, const QDateTime& now);
    // The same in single precision, as the list's "progress" column computes it.
    static float listInspectionShare(const QDateTime& last, const QDateTime& next, const QDateTime& now);
    // The share as the form shows it: "50 %".
    static QString shareText(double share);
    // Whether the verdict is "Out of date" (red) rather than "Elapsed time".
    static bool isOutOfDate(double share) { return share >= 100.0; }

    // The state word of a code 0..6 (table "Materiel"), `fallback` when the key has no text;
    // the code's number for any other code.
    static QString stateWord(int state, const QString& fallback);
    // The list's colour of a state; invalid (the layout's) for a code outside 0..6.
    static QColor stateColor(int state);

    // What a refresh shows and sets, from the three switches.
    struct InspectionControls {
        bool switchesHidden; // blocSwitch and tivSwitch
        bool tivSwitchHidden;
        bool pickersHidden; // lastRevisionField and nextRevisionField
        bool cylinderHidden; // requalification, capacity and pressures
        bool tivFieldsHidden; // noTIVField and nomTIVField
        bool bloc, tiv; // the switches after the refresh (off without inspection)
        bool datesReset; // the three pickers get noInspectionDate()
    };
    static InspectionControls inspectionControls(bool noInspection, bool bloc, bool tiv);

    // The pick list of a combo box of the form, or null.
    static PickList* pickListOf(const QString& outlet);
    QStringList comboItems(const QString& outlet) const override;

public slots:
    void newMatos() { newRecord(); }
    // Blanks the form after appending and refreshes last, so the blank form's switches rule.
    void addMatos()
    {
        addRecord();
        updateUI();
    }
    void insertMatos() { insertRecord(); }
    void updateMatos() { updateRecord(); }
    void deleteMatos() { deleteRecords(); }
    void prevEquip() { previousRecord(); }
    void nextEquip() { nextRecord(); }
    void selectLastEquip(int index, bool selected) { selectLast(index, selected); }
    void editMatosWindow() { openEditWindow(); }
    void closeEditEquipWindow() { closeEditWindow(); }
    void handleMatosClick() { handleClick(); }
    void inventaireWindow() { openSynthesisWindow(); }
    void printMatosList() { printList(); }
    void goEquipView_1() { goView(1); }
    void goEquipView_2() { goView(2); }
    void goEquipView_3() { goView(3); }
    // The end of editing of the three pick-list combo boxes.
    void endEditingType() { endEditingCombo(QStringLiteral("typeMatosField")); }
    void endEditingMarque() { endEditingCombo(QStringLiteral("marqueMatosField")); }
    void endEditingMagasin() { endEditingCombo(QStringLiteral("lieuAchatMatosField")); }
    // The form reader, by its name.
    std::shared_ptr<tav::Record> addEquipmentToList() { return recordFromForm(); }

protected:
    void blankFormValues() override;
    void refreshExtras() override;
    QVariant sortValue(const tav::Record& record, const QString& key) const override;
    QVariant recordCellValue(const tav::Record& record, const QString& column) const override;
    std::optional<tav::CellLevel> recordCellLevel(const tav::Record& record, const QString& column) const override;
    QColor recordCellTextColor(const tav::Record& record, const QString& column) const override;
    void appendRecordToCard(StyledText& card, const tav::Record& record) const override;

private:
    // A new word of a pick-list combo box: asked, then the list sorted and stored. A text that
    // is blank or already listed changes nothing. The card is not touched.
    void endEditingCombo(const QString& outlet);
    float listShare(const tav::Record& record) const;
};
