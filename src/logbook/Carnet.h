#pragma once
// The dive logbook document: a list document of dives (Plongee) with its six-page edit form
// (DiveForm), the general refresh and gas figures, the proposed dive number, the renumbering,
// the notifications of the preferences and the export types of its save.
#include "application/ListDocument.h"
#include "logbook/GeneralRefresh.h"
#include "logbook/Plongee.h"

#include <QHash>
#include <QPointer>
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

    std::optional<tav::ToolbarItem> toolbarItem(const QString& identifier) const override;
    QStringList listToolbarAllowed() const override;
    QStringList editToolbarAllowed() const override;
    QStringList comboItems(const QString& outlet) const override;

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
    // Margins 23.2/25/10/10 points, scale 0.67, not centred.
    void defaultPrintingSettings() override;

signals:
    void editWindowTitleChanged(const QString& title);
    void profilWindowTitleChanged(const QString& title);
    void columnsChangeRequested();        // the dive table rebuilds its columns
    void profileRedisplayRequested();     // the profile graph redraws
    void renumWindowRequested();
    void renumWindowCloseRequested();
    void consoSheetRequested();
    void consoSheetCloseRequested();

protected:
    RecordPtr recordFromForm() override;
    void recordToForm(const tav::Record& record) override;
    void blankFormValues() override;
    void refreshExtras() override;
    void selectInitialRows() override;
    void didLoadRecords() override;
    bool acceptsTypeName(const QString& typeName) const override;
    QVariant recordCellValue(const tav::Record& record, const QString& column) const override;

private:
    void observeNotifications();
    void forwardToSynthesis(const char* action);
    QPointer<QObject> m_synthesisSide;
    DiveForm* m_diveForm;
    ProfileViewFeed* m_profileView = nullptr;
    std::function<void()> m_statisticsHook, m_statGraphesHook, m_profilInfoHook;
    logbook::RefreshFigures m_figures;
    QString m_editWindowTitle;
    QString m_profilWindowTitle;
    QString m_renumNumberText = QStringLiteral("1");
    int m_editCount = 0;
    bool m_refreshing = false;
};
