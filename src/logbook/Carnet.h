#pragma once
// The dive logbook document: a list document of dives (Plongee) with its six-page edit form
// (DiveForm), the general refresh and gas figures, the proposed dive number, the renumbering,
// the notifications of the preferences and the export types of its save.
#include "application/ListDocument.h"
#include "logbook/GeneralRefresh.h"
#include "logbook/Plongee.h"

#include <QHash>
#include <QPointer>
#include <QSize>
#include <functional>

class DiveForm;
class ProfileViewFeed;

class Carnet : public ListDocument {
    Q_OBJECT
public:
    static const QString documentTypeName; // "Carnet de plongee"
    // The six export types, in the order the save compares them.
    static QStringList exportTypeNames();

    // Writers of the export types, installed by the exchange side. A type without a writer is
    // not offered and gives no data.
    using ExportWriter = std::function<QByteArray(Carnet& logbook, const QString& typeName, QString* error)>;
    static void registerExportWriter(const QString& typeName, ExportWriter writer);
    static bool hasExportWriter(const QString& typeName);

    // Toolbar items that other parts of the logbook add (profile, imports, statistics...):
    // made for each logbook, offered in the list and/or edit toolbar after the logbook's own.
    struct ToolbarExtension {
        QString identifier;
        bool listToolbar = true;
        bool editToolbar = false;
        std::function<tav::ToolbarItem(Carnet& logbook)> make;
    };
    static void registerToolbarExtension(const ToolbarExtension& extension);

    // The column-visibility switches of the dive table, in table order.
    static QStringList columnKeys();

    explicit Carnet(QObject* parent = nullptr);
    ~Carnet() override;
    // The template's set-up, then both date pickers at the current date and time.
    void setUp() override;

    // The edit form: the document's form() itself.
    DiveForm* diveForm() const { return m_diveForm; }
    PlongeePtr diveAt(int row) const;
    std::vector<PlongeePtr> dives() const;

    // The last dive's number (in list order) plus one; 1 for an empty logbook.
    int proposedDiveNumber() const;

    // The profile graph fed by editFields (not owned; may be null).
    void setProfileView(ProfileViewFeed* view) { m_profileView = view; }
    ProfileViewFeed* profileView() const { return m_profileView; }

    // Steps that other parts of the logbook fill in: the statistics of the refresh, the
    // statistics chart and the profile data editor of editFields.
    void setStatisticsHook(std::function<void()> f) { m_statisticsHook = std::move(f); }
    void setStatGraphesHook(std::function<void()> f) { m_statGraphesHook = std::move(f); }
    void setProfilInfoHook(std::function<void()> f) { m_profilInfoHook = std::move(f); }

    // What the last refresh computed (figures, consumption, pressure drops).
    const logbook::RefreshFigures& refreshFigures() const { return m_figures; }
    float averageDepth() const { return m_figures.profile.averageDepth; }
    QString editWindowTitle() const { return m_editWindowTitle; }
    QString profilWindowTitle() const { return m_profilWindowTitle; }

    // The renumbering window's start-number field.
    QString renumNumberText() const { return m_renumNumberText; }
    void setRenumNumberText(const QString& t) { m_renumNumberText = t; }

    QByteArray dataOfType(const QString& typeName, QString* error) override;

    // The card, statistics and printing side of the logbook, one per logbook, attached by the
    // synthesis subsystem. The card, statistics and print actions below are answered by its
    // slots of the same names; without it they do nothing.
    void setSynthesisSide(QObject* side) { m_synthesisSide = side; }
    QObject* synthesisSide() const { return m_synthesisSide; }

    // Toolbars (CarnetToolbars.cpp): the logbook's own items, plus the registered extensions.
    QString listToolbarIdentifier() const override; // "tableViewToolbar"
    QString editToolbarIdentifier() const override; // "editWindowToolbar"
    std::optional<tav::ToolbarItem> toolbarItem(const QString& identifier) const override;
    QStringList listToolbarAllowed() const override;
    QStringList listToolbarDefault() const override;
    QStringList editToolbarAllowed() const override;
    QStringList editToolbarDefault() const override;
    bool validateToolbarItem(const QString& identifier) const override;
    // The view of the "rechercher" item (made by the window side before the toolbars).
    void setSearchView(QObject* view, const QSize& size);

    QStringList comboItems(const QString& outlet) const override;

    // The dive table (CarnetTable.cpp; the cell rules are logbook/DiveTable.h). The cells read
    // the preferences each time they are asked for.
    QColor cellTextColor(int row, const QString& column) const override;
    QColor cellBackgroundColor(int row, const QString& column) const override;
    std::optional<QFont> cellFont(int row, const QString& column) const override;
    QVariant cellDecoration(int row, const QString& column) const override;
    // An in-place edit: stored into the dive's field (a text with no leading number leaves a
    // number field as it was), the logbook marked changed, and the form reloaded when it shows
    // that dive (its pending edits stored first).
    bool setCellValue(int row, const QString& column, const QVariant& value) override;
    bool isColumnEditable(const QString& column) const override;

    // Find: the search field's text and the result text.
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text) { m_searchText = text; }
    QString foundDivesText() const { return m_foundDivesText; }

    // The confirmation of a new pick-list word: beep, alert naming the word; true on Yes
    // (the word is then appended to `list`).
    static bool addItemFromComboBox(const QString& word, QStringList& list);

    // The record builder: a new dive from the form, with its checks; the list is not touched.
    PlongeePtr addDiveToList();

public slots:
    void newDive();
    void addDive();
    void insertDive() { insertRecord(); }
    void updateDive() { updateRecord(); }
    void deleteDive() { deleteRecords(); }
    void prevDive() { previousRecord(); }
    void nextDive() { nextRecord(); }
    void selectLastDive(int index, bool selected) { selectLast(index, selected); }
    void editWindow() { openEditWindow(); }
    void handlePlongeeClick() { handleClick(); }
    void renumDives();
    void goView_1() { goView(1); }
    void goView_2() { goView(2); }
    void goView_3() { goView(3); }
    void goView_4() { goView(4); }
    void goView_5() { goView(5); }
    void goView_6() { goView(6); }

    void razAir();
    void razNitrox();
    void razHeliox();
    void updateSlider();
    void calcDeltaPressure();
    void calculVolumeAirConsomme();
    // The CNS percentage of a dive spent at `ppO2` (bar) for `minutes`.
    double calculSncClock(double ppO2, double minutes) const { return logbook::calculSncClock(ppO2, minutes); }
    void profilArraysDefaultContent();
    void consommation();
    void endConsoSheet();

    void blankFields() override;
    void updateUI() override;

    // The end of editing of a pick-list combo box: a new word is offered to its list (the user
    // is asked), then the list is sorted and stored.
    void endEditingCombo(const QString& outlet);
    void endEditingLieu() { endEditingCombo(QStringLiteral("lieuField")); }
    void endEditingSite() { endEditingCombo(QStringLiteral("siteField")); }
    void endEditingPays() { endEditingCombo(QStringLiteral("paysField")); }
    void endEditingCountryCode() { endEditingCombo(QStringLiteral("countryCodeField")); }
    void endEditingPalanquee() { endEditingCombo(QStringLiteral("palanqueeField")); }
    void endEditingEpaves() { endEditingCombo(QStringLiteral("epavesField")); }
    void endEditingStructure() { endEditingCombo(QStringLiteral("structureField")); }
    void endEditingOrdi() { endEditingCombo(QStringLiteral("ordinateurField")); }
    // The twelve dive-bag boxes share one list.
    void addItemToBag(const QString& outlet) { endEditingCombo(outlet); }
    void endEditingEquipement_1() { addItemToBag(QStringLiteral("equip_1Field")); }
    void endEditingEquipement_2() { addItemToBag(QStringLiteral("equip_2Field")); }
    void endEditingEquipement_3() { addItemToBag(QStringLiteral("equip_3Field")); }
    void endEditingEquipement_4() { addItemToBag(QStringLiteral("equip_4Field")); }
    void endEditingEquipement_5() { addItemToBag(QStringLiteral("equip_5Field")); }
    void endEditingEquipement_6() { addItemToBag(QStringLiteral("equip_6Field")); }
    void endEditingEquipement_7() { addItemToBag(QStringLiteral("equip_7Field")); }
    void endEditingEquipement_8() { addItemToBag(QStringLiteral("equip_8Field")); }
    void endEditingEquipement_9() { addItemToBag(QStringLiteral("equip_9Field")); }
    void endEditingEquipement_10() { addItemToBag(QStringLiteral("equip_10Field")); }
    void endEditingEquipement_11() { addItemToBag(QStringLiteral("equip_11Field")); }
    void endEditingEquipement_12() { addItemToBag(QStringLiteral("equip_12Field")); }

    // Find (the search field's menu): selects every dive whose field holds the search text.
    void findTextWithField(const QString& key);
    void findInBateaux() { findTextWithField(QStringLiteral("bateau")); }
    void findInEpaves() { findTextWithField(QStringLiteral("epaves")); }
    void findInNotes() { findTextWithField(QStringLiteral("notes")); }
    void findInOrdinateurs() { findTextWithField(QStringLiteral("ordinateur")); }
    void findInPartenaires() { findTextWithField(QStringLiteral("partenaires")); }

    // The dive table rebuilds its columns from the visibility switches.
    void displayColumnsInTableView() { emit columnsChangeRequested(); }

    // Receptors of the preference notifications.
    void prefsTableViewReceptor();
    void prefsColumnsTableViewReceptor();
    void prefsProfileReceptor();
    void prefsEditDiveReceptor();
    void prefsDecoReceptor();
    void sendRenumDivesReceptor();

    // Synthesis card, statistics, chart and printing (answered by the synthesis side).
    void divesForSynthesisWindow() { forwardToSynthesis("divesForSynthesisWindow"); }
    void syntheseWindow() { forwardToSynthesis("syntheseWindow"); }
    void fillSynthesisWindow() override;
    void showStatisticsWindow() { forwardToSynthesis("showStatisticsWindow"); }
    void updateStatistics() { forwardToSynthesis("updateStatistics"); }
    void showEditStatisticsWindow() { forwardToSynthesis("showEditStatisticsWindow"); }
    void validateStatisticsValues() { forwardToSynthesis("validateStatisticsValues"); }
    void statsSynthesisWindow() { forwardToSynthesis("statsSynthesisWindow"); }
    void fillStatisticsField() { forwardToSynthesis("fillStatisticsField"); }
    void displayGraphesWindow() { forwardToSynthesis("displayGraphesWindow"); }
    void setDataForStatGraphes() { forwardToSynthesis("setDataForStatGraphes"); }
    void printLogbook() { printList(); }
    void printStatistics() { forwardToSynthesis("printStatistics"); }
    void runPageLayout() { forwardToSynthesis("runPageLayout"); }

signals:
    void editWindowTitleChanged(const QString& title);
    void profilWindowTitleChanged(const QString& title);
    void columnsChangeRequested();        // the dive table rebuilds its columns
    void profileRedisplayRequested();     // the profile graph redraws
    void renumWindowRequested();
    void renumWindowCloseRequested();
    void consoSheetRequested();
    void consoSheetCloseRequested();
    void foundDivesTextChanged(const QString& text);

protected:
    RecordPtr recordFromForm() override;
    void recordToForm(const tav::Record& record) override;
    void refreshExtras() override;
    void refreshStoredValues() override;
    void didLoadRecords() override;
    QVariant recordCellValue(const tav::Record& record, const QString& column) const override;

private:
    void observeNotifications();
    void forwardToSynthesis(const char* action);
    QPointer<QObject> m_synthesisSide;
    static QString comboAlertMessage(const QString& word); // names the word offered
    QPointer<QObject> m_searchView;
    QSize m_searchViewSize;
    QString m_searchText;
    QString m_foundDivesText;
    DiveForm* m_diveForm;
    ProfileViewFeed* m_profileView = nullptr;
    std::function<void()> m_statisticsHook, m_statGraphesHook, m_profilInfoHook;
    logbook::RefreshFigures m_figures;
    QString m_editWindowTitle;
    QString m_profilWindowTitle;
    QString m_renumNumberText = QStringLiteral("1");
    bool m_refreshing = false;
};
