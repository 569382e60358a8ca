/*
 * Holds the state behind the logbook's card, statistics, report and chart windows, and asks for
 * windows and printing through signals. Statistics flow one way: the stored previous totals and
 * the dive records give m_statistics, these give the texts in m_fields, and both the report and
 * the chart are made from those texts. The card is separate: changes mark it stale, and it is
 * rebuilt at once, on the next event loop pass or when its window is shown, depending on the
 * choice and on visibility. The carnet calls back through two hooks, which the destructor removes.
 */
#include "synthesis/CarnetSynthesis.h"

#include "application/Defaults.h"
#include "logbook/Carnet.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/PrintSettings.h"
#include "synthesis/DiveCard.h"
#include "synthesis/StatisticsReport.h"

#include <QRegularExpression>
#include <QTimer>

CarnetSynthesis::CarnetSynthesis(Carnet* carnet) : QObject(carnet), m_carnet(carnet)
{
    Q_ASSERT(carnet);
    setObjectName(QStringLiteral("carnetSynthesis"));
    carnet->setSynthesisSide(this);
    // Both hooks capture this, so they must not outlive the object; the destructor clears them.
    carnet->setStatisticsHook([this] { updateStatistics(); });
    carnet->setStatGraphesHook([this] { setDataForStatGraphes(); });
    connect(carnet, &ListDocument::recordsChanged, this, &CarnetSynthesis::cardOutOfDate);
    // Fills the fields and the chart values at once, so they are readable before the carnet
    // reports a change.
    updateStatistics();
}

CarnetSynthesis::~CarnetSynthesis()
{
    // When the carnet's QObject destructor deletes this child, the QPointer is already null and
    // the carnet is not called. The comparison leaves the hooks in place if another object has
    // become the synthesis side.
    if (m_carnet && m_carnet->synthesisSide() == this) {
        m_carnet->setSynthesisSide(nullptr);
        m_carnet->setStatisticsHook({});
        m_carnet->setStatGraphesHook({});
    }
}

CarnetSynthesis* CarnetSynthesis::of(const Carnet* carnet)
{
    return carnet ? qobject_cast<CarnetSynthesis*>(carnet->synthesisSide()) : nullptr;
}

// ---- dive card ---------------------------------------------------------------------------------

void CarnetSynthesis::setSelectedDivesTag(int tag)
{
    // Any tag other than AllDives falls back to SelectedDive, so m_choice holds one of the two
    // values only.
    m_choice = tag == AllDives ? AllDives : SelectedDive;
}

void CarnetSynthesis::divesForSynthesisWindow()
{
    emit choicePanelRequested();
}

void CarnetSynthesis::syntheseWindow()
{
    emit choicePanelCloseRequested();
    emit synthesisWindowRequested();
    buildCard();
}

void CarnetSynthesis::fillSynthesisWindow()
{
    // The card of every dive does not depend on the dive loaded: it waits until its window is
    // shown or printed instead of being rebuilt at each step through the logbook.
    if (m_choice == AllDives) {
        cardOutOfDate();
        return;
    }
    buildCard();
}

void CarnetSynthesis::ensureCardUpToDate()
{
    if (m_cardStale)
        buildCard();
}

void CarnetSynthesis::setCardShown(bool shown)
{
    m_cardShown = shown;
    if (shown)
        ensureCardUpToDate();
}

void CarnetSynthesis::cardOutOfDate()
{
    m_cardStale = true;
    // A card on screen follows the dives; an import or a renumbering that changes many of
    // them rebuilds it once.
    if (!m_cardShown || m_rebuildPending)
        return;
    m_rebuildPending = true;
    // Passing this as context drops the call if the object is destroyed first. The window may have
    // been hidden meanwhile; the card then stays stale until it is shown again.
    QTimer::singleShot(0, this, [this] {
        m_rebuildPending = false;
        if (m_cardShown)
            ensureCardUpToDate();
    });
}

void CarnetSynthesis::buildCard()
{
    // Cleared before the build rather than after it, so a change reported while the card is being
    // built marks it stale again instead of being lost.
    m_cardStale = false;
    ++m_cardBuilds;
    QList<int> indices;
    if (m_carnet) {
        const int n = m_carnet->count();
        if (m_choice == AllDives) {
            indices.reserve(n);
            for (int i = 0; i < n; ++i)
                indices.append(i);
        } else {
            // The row the table reports as selected; none (or one outside the array) reads nothing.
            const int row = m_carnet->selectedRow();
            if (row >= 0 && row < n)
                indices.append(row);
        }
    }
    synthesis::CardOptions options;
    options.usUnits = tav::UserDefaults::standard().boolForKey(prefs::kUsUnits);
    // The callback holds a guarded pointer and does nothing if the carnet is gone when it is
    // called.
    QPointer<Carnet> carnet = m_carnet;
    options.consumptionRefresh = [carnet] {
        if (carnet)
            carnet->calculVolumeAirConsomme();
    };
    // Indices are gathered only from a live carnet, so a non-empty list also means that m_carnet
    // can be dereferenced.
    m_card = indices.isEmpty() ? StyledText() : synthesis::buildDiveCard(m_carnet->dives(), indices, options);
    emit cardChanged();
}

// ---- statistics --------------------------------------------------------------------------------

void CarnetSynthesis::reloadStatisticsValues()
{
    m_statisticsValues = tav::UserDefaults::standard().dictionaryForKey(synthesis::kStatisticsValuesKey);
}

void CarnetSynthesis::showStatisticsWindow()
{
    emit statisticsWindowRequested();
    updateStatistics();
}

bool CarnetSynthesis::previousTotalsLeftOut() const
{
    // Totals never stored are not totals of zero dives at 0 m and 0 °C: they are left out.
    return m_leaveOutPrevious || !tav::UserDefaults::standard().hasStoredValue(synthesis::kStatisticsValuesKey);
}

void CarnetSynthesis::updateStatistics()
{
    // The stored totals are read again each time, so m_statisticsValues is replaced by what the
    // defaults hold.
    reloadStatisticsValues();
    const bool leaveOut = previousTotalsLeftOut();
    if (m_carnet)
        m_statistics = synthesis::computeStatistics(m_carnet->records(), m_statisticsValues, leaveOut);
    else
        m_statistics = synthesis::computeStatistics(std::vector<PlongeePtr>(), m_statisticsValues, leaveOut);
    m_fields = synthesis::statisticsFieldTexts(m_statistics);
    // Listeners run before the chart is recomputed: during this signal chartValues() is still the
    // previous set, and chartChanged announces the new one.
    emit statisticsChanged();
    setDataForStatGraphes();
}

void CarnetSynthesis::showEditStatisticsWindow()
{
    reloadStatisticsValues();
    emit editorWindowRequested();
    // Texts typed earlier and not validated are overwritten here by the stored totals.
    for (const QString& key : synthesis::statisticsKeys())
        m_editorFields.insert(synthesis::editorFieldOfKey(key),
                              QString::number(synthesis::previousValue(m_statisticsValues, key)));
    emit editorFieldsChanged();
}

void CarnetSynthesis::setEditorFieldText(const QString& outlet, const QString& text)
{
    m_editorFields.insert(outlet, text);
}

void CarnetSynthesis::validateStatisticsValues()
{
    // Each field's value: a whole number as a number, any other text as it was typed (its
    // readers take its leading integer, 0 without digits).
    static const QRegularExpression integer(QStringLiteral("^\\s*[-+]?\\d{1,18}\\s*$"));
    QVariantMap values;
    for (const QString& key : synthesis::statisticsKeys()) {
        const QString text = m_editorFields.value(synthesis::editorFieldOfKey(key));
        if (integer.match(text).hasMatch())
            values.insert(key, QVariant(text.trimmed().toLongLong()));
        else
            values.insert(key, QVariant(text));
    }
    m_statisticsValues = values;
    emit editorWindowCloseRequested();
    // Must be stored before updateStatistics, which reads the dictionary back from the defaults.
    // Once it is stored, previousTotalsLeftOut depends on the switch alone.
    tav::UserDefaults::standard().setObject(synthesis::kStatisticsValuesKey, values);
    updateStatistics();
    setDataForStatGraphes();
}

// ---- report and chart -----------------------------------------------------------------------------

void CarnetSynthesis::statsSynthesisWindow()
{
    emit reportWindowRequested();
    fillStatisticsField();
}

void CarnetSynthesis::fillStatisticsField()
{
    // Uses m_fields as they stand and computes no statistics, so the report matches the last
    // updateStatistics.
    m_report = synthesis::buildStatisticsReport(m_fields, m_leaveOutPrevious, m_carnet ? m_carnet->filePath() : QString(),
                                                ListDocument::editionDateText());
    emit reportChanged();
}

void CarnetSynthesis::setDataForStatGraphes()
{
    m_chart = synthesis::chartValuesFromFields(m_fields, m_carnet ? m_carnet->count() : 0, m_statisticsValues,
                                               previousTotalsLeftOut());
    emit chartChanged();
}

void CarnetSynthesis::displayGraphesWindow()
{
    // The values are refreshed before the window is requested, so it opens on current figures.
    setDataForStatGraphes();
    emit chartWindowRequested();
}

// ---- printing -------------------------------------------------------------------------------------

void CarnetSynthesis::printStatistics()
{
    fillStatisticsField();
    if (m_carnet)
        m_carnet->defaultPrintingSettings();
    // Set after defaultPrintingSettings so that portrait wins over whatever orientation the
    // carnet's defaults chose.
    tav::PrintSettings::shared().orientation = tav::PrintSettings::Orientation::Portrait;
    emit printRequested(PrintTarget::Statistics);
}

void CarnetSynthesis::printGraphes()
{
    // These are the shared settings, so the values stay in force after this print until something
    // else writes them.
    tav::PrintSettings& p = tav::PrintSettings::shared();
    p.orientation = tav::PrintSettings::Orientation::Portrait;
    p.horizontallyCentered = true;
    p.verticallyCentered = false;
    p.setMargins(10, 10, 20, 20);
    p.scale = double(0.75f);
    emit printRequested(PrintTarget::Chart);
}

void CarnetSynthesis::runPageLayout()
{
    emit pageLayoutRequested();
}
