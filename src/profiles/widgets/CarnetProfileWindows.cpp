#include "profiles/widgets/CarnetProfileWindows.h"

#include "logbook/Carnet.h"
#include "logbook/DiveForm.h"
#include "profiles/CarnetProfiles.h"
#include "profiles/widgets/Profil.h"
#include "profiles/widgets/ProfilWindowController.h"
#include "profiles/widgets/ProfileEditorWindow.h"

#include <QLabel>

namespace {
void bringToFront(QWidget* w)
{
    w->show();
    w->raise();
    w->activateWindow();
}
} // namespace

CarnetProfileWindows::CarnetProfileWindows(Carnet* carnet)
    : QObject(carnet)
    , m_carnet(carnet)
    , m_profiles(CarnetProfiles::of(carnet) ? CarnetProfiles::of(carnet) : new CarnetProfiles(carnet))
    , m_controller(new ProfilWindowController(this))
    , m_editor(new ProfileEditorWindow(m_profiles->editor()))
{
    DiveForm* form = carnet->diveForm();
    carnet->setProfileView(m_controller->myView());
    m_controller->setSamplingRatePopUp([form] { return form->selectedTag(QStringLiteral("samplingRatePopUp")); });

    // The title and the place line follow the dive the edit form loads.
    QWidget* window = m_controller->window();
    if (!carnet->profilWindowTitle().isEmpty())
        window->setWindowTitle(carnet->profilWindowTitle());
    connect(carnet, &Carnet::profilWindowTitleChanged, window, &QWidget::setWindowTitle);
    connect(form, &DiveForm::controlChanged, this, [this, form](const QString& outlet) {
        if (outlet == QLatin1String("profilLocationField"))
            m_controller->profilLocationField()->setText(form->text(outlet));
    });
    connect(carnet, &Carnet::profileRedisplayRequested, m_controller->myView(), qOverload<>(&QWidget::update));

    connect(m_profiles, &CarnetProfiles::profilWindowRequested, this, &CarnetProfileWindows::displayProfilWindow);
    connect(m_profiles, &CarnetProfiles::editorWindowRequested, this, &CarnetProfileWindows::showEditorWindow);
    connect(m_editor, &ProfileEditorWindow::importProfilRequested, m_profiles, &CarnetProfiles::importProfil);
}

CarnetProfileWindows::~CarnetProfileWindows()
{
    if (m_carnet && m_carnet->profileView() == m_controller->myView())
        m_carnet->setProfileView(nullptr);
    delete m_editor;
}

QWidget* CarnetProfileWindows::profilWindow() const
{
    return m_controller->window();
}

void CarnetProfileWindows::displayProfilWindow()
{
    bringToFront(m_controller->window());
}

void CarnetProfileWindows::showEditorWindow()
{
    bringToFront(m_editor);
}
