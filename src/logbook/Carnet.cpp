/*
 * Joins the generic list document to the dive form: the template keeps the records and the
 * selection, while this code supplies the dive-specific steps it calls back. Loading a dive fills
 * the form first, then the views that take their content from it. A refresh recomputes m_figures
 * from the form, and the gas calculations later update parts of that same struct. Preference
 * notifications end in a refresh or in signals for the windows. Export writers and the synthesis
 * side are attached from outside, and the logbook works without them.
 */
#include "logbook/Carnet.h"

#include "ComboBoxes/PickListCombo.h"
#include "ComboBoxes/PickLists.h"
#include "logbook/DiveForm.h"
#include "logbook/ProfileViewFeed.h"
#include "platform/defaults/NotificationCenter.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/documents/Actions.h"
#include "platform/documents/Clock.h"
#include "platform/documents/DocumentTypes.h"
#include "platform/documents/PrintSettings.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

namespace {

// A free function, so it can run while the ListDocument base is still being built; the constructor
// hands its result straight to that base.
ListDocument::Names carnetNames()
{
    ListDocument::Names n;
    // The type is a fixed identifier; its localized name is for display only.
    n.typeName = Carnet::documentTypeName;
    n.recordClass = &Plongee::staticClassInfo();
    n.stringTable = QStringLiteral("Carnet");
    // Goes with the page prefix "goView_" below and the slots goView_1 to goView_6: another page
    // needs its slot as well as a higher count.
    n.pageCount = 6;
    // The toolbars are the logbook's own (CarnetToolbars.cpp); the stem names its slots.
    n.actions = {.stem = QStringLiteral("Dive"), .click = QStringLiteral("handlePlongeeClick"),
                 .editWindow = QStringLiteral("editWindow"), .pagePrefix = QStringLiteral("goView_"),
                 .synthesis = QStringLiteral("divesForSynthesisWindow"), .listPrint = QStringLiteral("printLogbook"),
                 .others = {QStringLiteral("endConsoSheet"), QStringLiteral("renumDives")}};
    n.imageSuffix = QStringLiteral("Pl");
    n.texts = {.oneCard = QStringLiteral("One dive"), .cards = QStringLiteral("Total dives"),
               .countTable = QStringLiteral("Carnet"), .erase = QStringLiteral("Erase dive")};
    // The card and its window are the synthesis side's.
    n.outlets = {.countLabel = QStringLiteral("stateField"), .synthesisText = QString()};
    n.initialRow = ListDocument::Names::InitialRow::Last;
    n.printing.topMargin = 23.2;
    n.printing.scale = 0.67f;
    return n;
}

// The map is built on the first call, so a registration made during static initialisation already
// finds it. Callers get the one shared map by reference, not a copy.
QHash<QString, Carnet::ExportWriter>& exportWriters()
{
    static QHash<QString, Carnet::ExportWriter> writers;
    return writers;
}

} // namespace

const QString Carnet::documentTypeName = QStringLiteral("Carnet de plongee");

// These strings are identifiers, compared whole. They must stay identical to the keys of the table
// in registerExportWriter() and to the names under which writers are registered, or dataOfType()
// no longer recognises the type.
QStringList Carnet::exportTypeNames()
{
    return {QStringLiteral("Export Carnet CSV (Point-virgule)"), QStringLiteral("Export Carnet CSV (Virgule)"),
            QStringLiteral("Export Carnet TXT (Tabulation)"), QStringLiteral("Export Profils CSV (Virgule)"),
            QStringLiteral("Export UDCF (Universal Dive Computer Format)"),
            QStringLiteral("Export UDDF (Universal Dive Data Format)")};
}

void Carnet::registerExportWriter(const QString& typeName, ExportWriter writer)
{
    // An empty function withdraws the writer; dataOfType() then answers that the export is not
    // available.
    if (!writer) {
        exportWriters().remove(typeName);
        return;
    }
    // Registering a name again replaces its earlier writer.
    exportWriters().insert(typeName, std::move(writer));
    // Offered by the save panel once it can be written.
    static const QHash<QString, std::pair<const char*, const char*>> kinds{
        {QStringLiteral("Export Carnet CSV (Point-virgule)"), {"csv", "CSV (semicolons)"}},
        {QStringLiteral("Export Carnet CSV (Virgule)"), {"csv", "CSV (commas)"}},
        {QStringLiteral("Export Carnet TXT (Tabulation)"), {"txt", "Text (tabs)"}},
        {QStringLiteral("Export Profils CSV (Virgule)"), {"csv", "Profiles CSV (commas)"}},
        {QStringLiteral("Export UDCF (Universal Dive Computer Format)"), {"udcf", "UDCF"}},
        {QStringLiteral("Export UDDF (Universal Dive Data Format)"), {"uddf", "UDDF"}},
    };
    // A name outside the table keeps its writer but gets no entry among the export types. The
    // short label in each pair is what accompanies the identifier, after the file extension.
    const auto kind = kinds.constFind(typeName);
    if (kind != kinds.cend())
        tav::DocumentTypes::shared().addExportType(
            documentTypeName, {typeName, QString::fromLatin1(kind->first), QString::fromLatin1(kind->second)});
}

bool Carnet::hasExportWriter(const QString& typeName)
{
    return exportWriters().contains(typeName);
}

QStringList Carnet::columnKeys()
{
    // These are the keys under which the user's choices are stored, so they must be kept letter
    // for letter, including the underscore in "column_epave". A respelled key would lose the
    // stored choice.
    return {QStringLiteral("column numero"), QStringLiteral("column date"), QStringLiteral("column lieu"),
            QStringLiteral("column site"), QStringLiteral("column heure"), QStringLiteral("column profondeur"),
            QStringLiteral("column temps"), QStringLiteral("column temp eau"), QStringLiteral("column deco"),
            QStringLiteral("column coeff"), QStringLiteral("column visibilite"), QStringLiteral("column_epave"),
            QStringLiteral("column inoubliable"), QStringLiteral("column gaz"), QStringLiteral("column scaph")};
}

// The form is created in the call to the base constructor, which runs before m_diveForm is
// initialised, so form() already returns it. The static_cast holds because that object is the
// DiveForm made here.
Carnet::Carnet(QObject* parent) : ListDocument(carnetNames(), new DiveForm, parent), m_diveForm(static_cast<DiveForm*>(form()))
{
    observeNotifications();
    defaultPrintingSettings();
    // Set after defaultPrintingSettings(), so landscape has the last word. It is written to the
    // shared print settings, not to a copy held by this logbook.
    tav::PrintSettings::shared().orientation = tav::PrintSettings::Orientation::Landscape;

    // Every column but the rebreather one, the first time only: a column the user switched
    // off stays off.
    auto& defaults = tav::UserDefaults::standard();
    const QStringList keys = columnKeys();
    // The test is for a stored value, not for a true one: a column stored as off counts too. On a
    // first run fourteen keys are set to true and "column scaph" to false; a single key already
    // stored skips the loop for all fifteen, so a key added to the list later gets no value here.
    if (!std::any_of(keys.begin(), keys.end(), [&](const QString& k) { return defaults.hasStoredValue(k); }))
        for (const QString& k : keys)
            defaults.setBool(k, k != QLatin1String("column scaph"));

    connect(m_diveForm, &DiveForm::refreshRequested, this, &Carnet::updateUI);
}

Carnet::~Carnet() = default;

void Carnet::setUp()
{
    ListDocument::setUp();
    // The form starts as a new dive's, with both pickers at the current date and time.
    fillingForm([this] {
        // The clock is read once, so the date and the time pickers show the same instant even
        // around midnight.
        const double now = tav::Date::fromDateTime(tav::now()).timeIntervalSinceReferenceDate();
        m_diveForm->setDate(QStringLiteral("dateField"), now);
        m_diveForm->setDate(QStringLiteral("heureField"), now);
    });
}

void Carnet::observeNotifications()
{
    namespace n = tav::notifications;
    auto& center = tav::NotificationCenter::defaultCenter();
    center.addObserver(this, n::updateTableView, nullptr, [this](const tav::Notification&) { prefsTableViewReceptor(); });
    center.addObserver(this, n::updateColumnsTableView, nullptr,
                       [this](const tav::Notification&) { prefsColumnsTableViewReceptor(); });
    center.addObserver(this, n::profile, nullptr, [this](const tav::Notification&) { prefsProfileReceptor(); });
    center.addObserver(this, n::updateEditDive, nullptr, [this](const tav::Notification&) { prefsEditDiveReceptor(); });
    center.addObserver(this, n::updateDeco, nullptr, [this](const tav::Notification&) { prefsDecoReceptor(); });
    center.addObserver(this, n::renumDives, nullptr, [this](const tav::Notification&) { sendRenumDivesReceptor(); });
}

PlongeePtr Carnet::diveAt(int row) const
{
    // The cast is unchecked and relies on the list holding nothing but Plongee records.
    // proposedDiveNumber() passes -1 for an empty logbook and counts on a null result.
    return std::static_pointer_cast<Plongee>(recordAt(row));
}

std::vector<PlongeePtr> Carnet::dives() const
{
    // The vector is a snapshot of the list, but its pointers share the dives: changing a dive
    // through it changes the logbook's own, while adding or removing entries does not.
    std::vector<PlongeePtr> out;
    out.reserve(records().size());
    for (const RecordPtr& r : records())
        out.push_back(std::static_pointer_cast<Plongee>(r));
    return out;
}

int Carnet::proposedDiveNumber() const
{
    const PlongeePtr last = diveAt(count() - 1);
    // The last row decides, not the highest number: dives 10, 12, 7 propose 8. The sum is made in
    // 64 bits because adding 1 to the largest int would overflow before it could be clamped.
    return last ? tav::clampToInt(qint64(last->noPlongee()) + 1) : 1;
}

// ---- storage ---------------------------------------------------------------------------------

QByteArray Carnet::dataOfType(const QString& typeName, QString* error)
{
    if (typeName == documentTypeName)
        return logbook::archiveDives(dives());
    // Tested before the writers are looked up, so a writer registered under a name outside
    // exportTypeNames() is never called.
    if (exportTypeNames().contains(typeName)) {
        const auto it = exportWriters().constFind(typeName);
        // The writer receives the caller's error pointer as it is, so it has to accept null, as
        // the branches below do.
        if (it != exportWriters().cend())
            return (*it)(*this, typeName, error);
        if (error)
            *error = tr("The export \"%1\" is not available.").arg(typeName);
        return {};
    }
    if (error)
        *error = tr("A dive logbook cannot be written as \"%1\".").arg(typeName);
    return {};
}

void Carnet::didLoadRecords()
{
    updateUI();
    // Without a window no row is selected here. An empty logbook passes -1 as the index.
    if (hasWindows())
        selectLast(count() - 1, false);
}

// ---- form ------------------------------------------------------------------------------------

ListDocument::RecordPtr Carnet::recordFromForm()
{
    return m_diveForm->addDiveToList();
}

PlongeePtr Carnet::addDiveToList()
{
    return m_diveForm->addDiveToList();
}

void Carnet::blankFields()
{
    ListDocument::blankFields();
}

void Carnet::recordToForm(const tav::Record& record)
{
    const auto& dive = static_cast<const Plongee&>(record);
    // Must come first: the profile title and the location text below are built from the form's
    // fields, not from the record, and would otherwise describe the dive shown before.
    m_diveForm->loadDive(dive);
    if (m_profileView)
        m_diveForm->feedProfileView(*m_profileView);
    if (m_statGraphesHook)
        m_statGraphesHook();
    m_profilWindowTitle = tav::format(tav::localizedFormat(QStringLiteral("Dive number profile title"), QStringLiteral("Carnet"),
                                                                QStringLiteral("%d")),
                                      m_diveForm->intValue(QStringLiteral("plongeeNoField")));
    emit profilWindowTitleChanged(m_profilWindowTitle);
    // Lieu "Nice" and site "Cap" give "Nice - Cap ", trailing blank included; with both empty the
    // dash remains.
    m_diveForm->setText(QStringLiteral("profilLocationField"),
                        tav::format(QStringLiteral("%@ - %@ "), m_diveForm->text(QStringLiteral("lieuField")),
                                    m_diveForm->text(QStringLiteral("siteField"))));
    m_diveForm->updateSlider();
    if (m_profilInfoHook)
        m_profilInfoHook();
    fillSynthesisWindow();
}

// ---- list operations -------------------------------------------------------------------------

void Carnet::newDive()
{
    blankFields();
    emit editWindowRequested();
    // Set after blankFields(), which would otherwise clear it. No dive is added to the list yet;
    // addDive() does that.
    m_diveForm->setInt(QStringLiteral("plongeeNoField"), proposedDiveNumber());
    // The number shown is the one selected for typing over (blankFields() selected the old one).
    m_diveForm->requestFocus(QStringLiteral("plongeeNoField"), true);
    updateUI();
}

void Carnet::addDive()
{
    addRecord();
    // The new dive is taken to be the last row. After adding number 41 the field shows 42, ready
    // for the next entry; with no row at all the fallback gives 1.
    const PlongeePtr added = diveAt(count() - 1);
    m_diveForm->setInt(QStringLiteral("plongeeNoField"),
                       added ? tav::clampToInt(qint64(added->noPlongee()) + 1) : proposedDiveNumber());
    m_diveForm->requestFocus(QStringLiteral("plongeeNoField"), true);
    updateUI();
}

void Carnet::renumDives()
{
    // Edits the form holds for the selected dive are kept; then only the numbers change.
    storeFormIfEdited();
    for (int i = 0; i < count(); ++i) {
        const int start = tav::parseInt(m_renumNumberText);
        // Numbers follow the list order: a start of 100 over three dives gives 100, 101, 102. The
        // sum is made in 64 bits and held to the int range, so a start near the limit repeats the
        // largest int instead of wrapping to a negative number.
        diveAt(i)->setNoPlongee(int(qBound(qint64(INT32_MIN), qint64(start) + i, qint64(INT32_MAX))));
    }
    markChanged();
    emit recordsReloaded();
    // The form still shows the old number and has to be loaded again. If the last row is already
    // selected the selection does not change, so its handler is called directly.
    if (count() > 0) {
        // The last dive stays selected and shown, as the renumbering ends on it.
        if (selectedRow() == count() - 1)
            changementSelectionMaTableView();
        else
            selectRow(count() - 1);
    }
    updateUI();
    emit renumWindowCloseRequested();
}

// ---- form actions ----------------------------------------------------------------------------

void Carnet::razAir() { m_diveForm->razAir(); }
void Carnet::razNitrox() { m_diveForm->razNitrox(); }
void Carnet::razHeliox() { m_diveForm->razHeliox(); }
void Carnet::updateSlider() { m_diveForm->updateSlider(); }

void Carnet::calcDeltaPressure()
{
    const auto f = [this](const char* o) { return m_diveForm->intValue(QString::fromLatin1(o)); };
    // Only the pressure drops of m_figures are replaced here; its other figures stay as the last
    // refresh left them.
    m_figures.drops = logbook::calcDeltaPressure(f("departField"), f("finField"), f("depart_2Field"), f("fin_2Field"));
    m_diveForm->setText(QStringLiteral("deltaPressureField"),
                        logbook::deltaPressureText(m_figures.drops.tank1));
    m_diveForm->setText(QStringLiteral("deltaPressure_2Field"),
                        logbook::deltaPressureText(m_figures.drops.tank2));
}

void Carnet::calculVolumeAirConsomme()
{
    const auto f = [this](const char* o) { return m_diveForm->intValue(QString::fromLatin1(o)); };
    // The average depth comes from the last refresh, not from the form, so a profile changed since
    // then counts only after updateUI(). Storing the consumption leaves the depth alone, so the
    // text below uses the same value.
    m_figures.consumption = logbook::calculVolumeAirConsomme(f("departField"), f("finField"), f("tempsField"),
                                                             f("volumeBlocField"), averageDepth());
    m_diveForm->setText(QStringLiteral("consoField"),
                        logbook::consumptionText(m_figures.consumption, averageDepth(),
                                                 tav::UserDefaults::standard().boolForKey(QStringLiteral("us units"))));
}

void Carnet::profilArraysDefaultContent()
{
    m_diveForm->profilArraysDefaultContent();
}

void Carnet::consommation()
{
    emit consoSheetRequested();
    calculVolumeAirConsomme();
}

void Carnet::endConsoSheet()
{
    emit consoSheetCloseRequested();
}

// ---- refresh ---------------------------------------------------------------------------------

void Carnet::updateUI()
{
    // A refresh asked for while one runs (the slider's word) is the same refresh.
    if (m_refreshing)
        return;
    // The flag must be cleared on every way out: an early return added between these lines would
    // turn all later refreshes into no-ops.
    m_refreshing = true;
    ListDocument::updateUI();
    m_refreshing = false;
}

void Carnet::refreshExtras()
{
    // Built anew on each refresh, so the current selection and the units preference are picked up
    // without being cached.
    logbook::RefreshContext ctx;
    ctx.diveCount = count();
    ctx.selectedRow = selectedRow();
    ctx.usUnits = tav::UserDefaults::standard().boolForKey(QStringLiteral("us units"));
    ctx.updateStatistics = m_statisticsHook;
    ctx.countAndNavigation = false; // the template's updateUI shows them
    // Replaces all the figures at once, including those set by calcDeltaPressure() and
    // calculVolumeAirConsomme().
    m_figures = logbook::updateUI(*m_diveForm, ctx);
    // Refreshes are frequent, so the title is announced only when it differs from the last one.
    if (m_figures.editWindowTitle != m_editWindowTitle) {
        m_editWindowTitle = m_figures.editWindowTitle;
        emit editWindowTitleChanged(m_editWindowTitle);
    }
}

void Carnet::refreshStoredValues()
{
    logbook::refreshStoredValues(*m_diveForm);
}

// ---- pick-list combo boxes -------------------------------------------------------------------

QStringList Carnet::comboItems(const QString& outlet) const
{
    return m_diveForm->comboItems(outlet);
}

void Carnet::endEditingCombo(const QString& outlet)
{
    PickList* list = pickListForKey(DiveForm::pickListKey(outlet));
    // An outlet without a pick list is ignored, and its text stays as typed.
    if (!list)
        return;
    // The alert names the word offered.
    endEditingPickListCombo(*this, outlet, *list, comboAlertMessage(m_diveForm->text(outlet)));
}

// ---- notifications ---------------------------------------------------------------------------

void Carnet::prefsTableViewReceptor()
{
    // The cells read the preferences each time they are asked for, so having the table read its
    // rows again is enough.
    emit recordsReloaded();
}

void Carnet::prefsColumnsTableViewReceptor()
{
    // The columns come first, so that the rows are then read again into the new set.
    emit columnsChangeRequested();
    emit recordsReloaded();
}

void Carnet::prefsProfileReceptor()
{
    // The view is a plain pointer that does not clear itself: whoever set it must call
    // setProfileView(nullptr) before destroying it. The signal below goes out with or without a
    // view.
    if (m_profileView)
        m_profileView->requestRedisplay();
    emit profileRedisplayRequested();
}

void Carnet::prefsEditDiveReceptor()
{
    updateUI();
    fillSynthesisWindow();
}

// ---- synthesis side -------------------------------------------------------------------------

void Carnet::forwardToSynthesis(const char* action)
{
    // The pointer is a QPointer and becomes null when the side is destroyed, so the action then
    // does nothing. The slot is found by its name as text, so renaming one on the other side is
    // not caught at compile time; the direct connection runs it before this call returns.
    if (m_synthesisSide)
        tav::invokeSlot(m_synthesisSide, action, QString(), Qt::DirectConnection);
}

void Carnet::fillSynthesisWindow()
{
    // The logbook's card is the dive card of the synthesis side, not the template's.
    forwardToSynthesis("fillSynthesisWindow");
}

void Carnet::prefsDecoReceptor()
{
    updateUI();
}

void Carnet::sendRenumDivesReceptor()
{
    // Only asks for the window. The numbers change later, when renumDives() runs with the start
    // number held in m_renumNumberText.
    emit renumWindowRequested();
}
