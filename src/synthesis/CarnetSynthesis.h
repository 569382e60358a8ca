#pragma once
// The logbook's synthesis side, one per logbook: the dive card (the selected dive or every
// dive) with its dive-choice panel, the statistics with the previous-dive totals and their
// editor, the statistics report, the chart's values and the print commands. It is the model of
// those windows: the statistics window's fields are held here as texts, so the report and the
// chart read the very figures the window shows. The windows (synthesis/widgets/) only show it
// and forward the user's actions; the logbook forwards its actions of the same names here.
#include "application/StyledText.h"
#include "synthesis/Statistics.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

class Carnet;

class CarnetSynthesis : public QObject {
    Q_OBJECT
public:
    // Attaches itself to `carnet` (as its synthesis side and statistics steps); owned by it.
    explicit CarnetSynthesis(Carnet* carnet);
    ~CarnetSynthesis() override;

    static CarnetSynthesis* of(const Carnet* carnet);
    Carnet* carnet() const { return m_carnet; }

    // ---- dive card ---------------------------------------------------------------------------
    enum Choice { SelectedDive = 0, AllDives = 1 };
    // The dive-choice panel's radio matrix `selectedDivesMatrix` (its selected tag).
    int selectedDivesTag() const { return m_choice; }
    void setSelectedDivesTag(int tag);
    // The card as last built (what the synthesis window shows and prints).
    const StyledText& card() const { return m_card; }
    // Whether the card waits to be rebuilt: the card of all dives after a dive load, or any
    // card after a change of the dives, while its window is hidden.
    bool isCardStale() const { return m_cardStale; }
    // Rebuilds a waiting card (the window was shown, or is about to print).
    void ensureCardUpToDate();
    // Whether the synthesis window is on screen (told by the window side). While it is, a
    // waiting card is rebuilt once control returns to the event loop, however many dives
    // changed before; while it is hidden, the card waits.
    void setCardShown(bool shown);
    bool isCardShown() const { return m_cardShown; }
    // How many times the card was built (tests; the all-dives card is not built per dive load).
    int cardBuildCount() const { return m_cardBuilds; }

    // ---- statistics window ----------------------------------------------------------------------
    // The text of a field of the statistics window ("statEpavesField", "statStateField", ...).
    QString fieldText(const QString& outlet) const { return m_fields.value(outlet); }
    const QHash<QString, QString>& fields() const { return m_fields; }
    const synthesis::Statistics& statistics() const { return m_statistics; }
    // The switch `previousDivesNoSwitch`: on leaves the previous-dive totals out. A change
    // takes effect at the next computation. Totals the user never stored are left out too.
    bool previousDivesNoSwitch() const { return m_leaveOutPrevious; }
    void setPreviousDivesNoSwitch(bool on) { m_leaveOutPrevious = on; }
    // `_statisticsValues`: the dictionary last read or written.
    const QVariantMap& statisticsValues() const { return m_statisticsValues; }

    // ---- previous-dive totals editor --------------------------------------------------------------
    // The texts of its 36 fields, by outlet ("statSumEpavesField", ...).
    QString editorFieldText(const QString& outlet) const { return m_editorFields.value(outlet); }
    void setEditorFieldText(const QString& outlet, const QString& text);
    const QHash<QString, QString>& editorFields() const { return m_editorFields; }

    // ---- report and chart -----------------------------------------------------------------------
    const StyledText& report() const { return m_report; }
    const synthesis::ChartValues& chartValues() const { return m_chart; }

    enum class PrintTarget { Statistics, Chart };

public slots:
    // Card.
    void divesForSynthesisWindow();  // the dive-choice panel to the front
    void syntheseWindow();           // the panel's confirm: closes it, shows the card, builds it
    void fillSynthesisWindow();      // builds the card (the card of all dives when it is shown)
    // Statistics.
    void showStatisticsWindow();
    void updateStatistics();
    void showEditStatisticsWindow();
    void validateStatisticsValues();
    // Report.
    void statsSynthesisWindow();
    void fillStatisticsField();
    // Chart.
    void setDataForStatGraphes();
    void displayGraphesWindow();
    // Printing.
    void printStatistics();          // the report, rebuilt first, portrait
    void printGraphes();             // the chart, with its own settings
    void runPageLayout();            // Page Setup on the shared settings

signals:
    void choicePanelRequested();
    void choicePanelCloseRequested();
    void synthesisWindowRequested();
    void cardChanged();
    void statisticsWindowRequested();
    void statisticsChanged();        // the fields changed
    void editorWindowRequested();
    void editorWindowCloseRequested();
    void editorFieldsChanged();
    void reportWindowRequested();
    void reportChanged();
    void chartWindowRequested();
    void chartChanged();
    void printRequested(CarnetSynthesis::PrintTarget target);
    void pageLayoutRequested();

private:
    void buildCard();
    void reloadStatisticsValues();
    bool previousTotalsLeftOut() const;
    void cardOutOfDate();

    QPointer<Carnet> m_carnet;
    int m_choice = SelectedDive;
    StyledText m_card;
    bool m_cardStale = false;
    bool m_cardShown = false;
    bool m_rebuildPending = false;
    int m_cardBuilds = 0;
    QHash<QString, QString> m_fields;
    synthesis::Statistics m_statistics;
    bool m_leaveOutPrevious = false;
    QVariantMap m_statisticsValues;
    QHash<QString, QString> m_editorFields;
    StyledText m_report;
    synthesis::ChartValues m_chart;
};
Q_DECLARE_METATYPE(CarnetSynthesis::PrintTarget)
