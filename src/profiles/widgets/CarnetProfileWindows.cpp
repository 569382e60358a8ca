/*
 * Adds the profile windows and two toolbar items to logbooks. Registration stores factories; when
 * one runs for a logbook, it builds a CarnetProfileWindows that connects the logbook, its edit
 * form and its profile side to the two windows. A toolbar click goes to CarnetProfiles, whose
 * request signals come back here to bring the matching window to the front.
 */
#include "profiles/widgets/CarnetProfileWindows.h"

#include "logbook/Carnet.h"
#include "logbook/DiveForm.h"
#include "profiles/CarnetProfiles.h"
#include "profiles/widgets/Profil.h"
#include "profiles/widgets/ProfilWindowController.h"
#include "profiles/widgets/ProfileEditorWindow.h"

#include "logbook/widgets/CarnetWindows.h"
#include "platform/documents/ToolbarItems.h"
#include "platform/text/Strings.h"

#include <QLabel>

namespace {
// show() alone would leave a window that is already open behind the others, hence the raise and
// the activation.
void bringToFront(QWidget* w)
{
    w->show();
    w->raise();
    w->activateWindow();
}

// A logbook toolbar item that runs `action` on the logbook's profile side, enabled while the
// logbook holds at least one dive; in both toolbars.
void registerProfileItem(const QString& identifier, const QString& label, const QString& toolTip, const QString& image,
                         void (CarnetProfiles::*action)())
{
    // The factory runs after this call has returned, so it captures the strings and the action by
    // value.
    Carnet::registerToolbarExtension({identifier, true, true, [=](Carnet& logbook) {
        // The item's callbacks may outlive the logbook; the guarded pointer then reads null and
        // the enabled test gives false.
        const QPointer<Carnet> carnet(&logbook);
        return tav::makeToolbarItem(
            identifier, label, image, toolTip,
            [carnet, action] {
                if (CarnetProfiles* p = CarnetProfiles::of(carnet))
                    (p->*action)();
            },
            [carnet] { return carnet && carnet->count() > 0; });
    }});
}
} // namespace

void registerCarnetProfileWindows()
{
    // The pointer is not kept: the new object makes itself a child of the logbook, which deletes
    // it.
    addCarnetWindowExtension([](Carnet& logbook, QMainWindow*, QMainWindow*) { new CarnetProfileWindows(&logbook); });
    const QString table = QStringLiteral("Carnet");
    registerProfileItem(QStringLiteral("profil"), tav::localizedString(QStringLiteral("Profile"), table),
                        tav::localizedString(QStringLiteral("Tip profile"), table), QStringLiteral("ProfilPl"),
                        &CarnetProfiles::displayProfilWindow);
    registerProfileItem(QStringLiteral("profilData"), tav::localizedString(QStringLiteral("Profile datas"), table),
                        tav::localizedString(QStringLiteral("Tip profile datas"), table), QStringLiteral("profilData"),
                        &CarnetProfiles::profilInfo);
}

// Reuses the logbook's CarnetProfiles when there is one and makes it otherwise. m_profiles must
// stay declared before m_editor, because members are initialized in declaration order and the
// editor window is built from m_profiles->editor().
CarnetProfileWindows::CarnetProfileWindows(Carnet* carnet)
    : QObject(carnet)
    , m_carnet(carnet)
    , m_profiles(CarnetProfiles::of(carnet) ? CarnetProfiles::of(carnet) : new CarnetProfiles(carnet))
    , m_controller(new ProfilWindowController(this))
    , m_editor(new ProfileEditorWindow(m_profiles->editor()))
{
    DiveForm* form = carnet->diveForm();
    carnet->setProfileView(m_controller->myView());
    // A function rather than a value, so each call reads the form's current selection.
    m_controller->setSamplingRatePopUp([form] { return form->selectedTag(QStringLiteral("samplingRatePopUp")); });

    // The title and the place line follow the dive the edit form loads.
    QWidget* window = m_controller->window();
    // The signal connected below reports only later changes, so a title that is already set is
    // copied here first.
    if (!carnet->profilWindowTitle().isEmpty())
        window->setWindowTitle(carnet->profilWindowTitle());
    connect(carnet, &Carnet::profilWindowTitleChanged, window, &QWidget::setWindowTitle);
    connect(form, &FormModel::valueChanged, this, [this, form](const QString& outlet) {
        if (outlet == QLatin1String("profilLocationField"))
            m_controller->profilLocationField()->setText(form->text(outlet));
    });
    // update() has several overloads; qOverload<> picks the one without arguments. It only
    // schedules a paint, so requests in quick succession merge into one.
    connect(carnet, &Carnet::profileRedisplayRequested, m_controller->myView(), qOverload<>(&QWidget::update));

    connect(m_profiles, &CarnetProfiles::profilWindowRequested, this, &CarnetProfileWindows::displayProfilWindow);
    connect(m_profiles, &CarnetProfiles::editorWindowRequested, this, &CarnetProfileWindows::showEditorWindow);
    connect(m_editor, &ProfileEditorWindow::importProfilRequested, m_profiles, &CarnetProfiles::importProfil);
}

CarnetProfileWindows::~CarnetProfileWindows()
{
    // When the logbook itself is being destroyed, m_carnet is already null by the time its
    // children are deleted, and this step is skipped. Otherwise the view is withdrawn only if it
    // is still ours, so that another view set since then stays in place.
    if (m_carnet && m_carnet->profileView() == m_controller->myView())
        m_carnet->setProfileView(nullptr);
    // This object owns the editor window and deletes it by hand, while m_profiles, whose editor
    // the window was built on, is still a valid member.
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
