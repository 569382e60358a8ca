#include "profiles/CarnetProfiles.h"

#include "logbook/Carnet.h"
#include "logbook/DiveForm.h"

CarnetProfiles::CarnetProfiles(Carnet* carnet)
    : QObject(carnet)
    , m_carnet(carnet)
{
    setObjectName(QStringLiteral("carnetProfiles"));
    carnet->setProfilInfoHook([this] { updateProfilInfo(); });
}

CarnetProfiles::~CarnetProfiles()
{
    if (m_carnet)
        m_carnet->setProfilInfoHook({});
}

CarnetProfiles* CarnetProfiles::of(const Carnet* carnet)
{
    return carnet ? carnet->findChild<CarnetProfiles*>(QStringLiteral("carnetProfiles"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

void CarnetProfiles::displayProfilWindow()
{
    emit profilWindowRequested();
}

void CarnetProfiles::profilInfo()
{
    emit editorWindowRequested();
    updateProfilInfo();
}

void CarnetProfiles::updateProfilInfo()
{
    if (m_carnet)
        m_editor.updateProfilInfo(*m_carnet->diveForm());
}

void CarnetProfiles::importProfil()
{
    if (!m_carnet)
        return;
    DiveForm& form = *m_carnet->diveForm();
    const bool replaced = m_editor.replaceSwitchedSeries(form);
    // With the selected dive in the form the form is stored and reloaded even when no switch is
    // on: the import doubles as a store of the form's other edits.
    const auto selected = m_carnet->recordAt(m_carnet->selectedRow());
    if (selected && m_carnet->formSource() == selected) {
        m_carnet->updateDive();
        // Reload the form from the stored dive: the graph and the editor show the new series.
        m_carnet->changementSelectionMaTableView();
        return;
    }
    // A new dive being entered, or a form that does not show the selected dive: the series
    // wait in the working copies, and the form counts as edited.
    if (replaced)
        form.noteUserEdit();
}

void CarnetProfiles::selectAllSwitches()
{
    m_editor.selectAllSwitches();
}
