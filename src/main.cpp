// The composition root: registers the document types (CompositionRoot.h) and the tool windows
// with the application frame, then starts it. The frame itself includes no document or tool window.
#include "CompositionRoot.h"
#include "application/widgets/AppDelegate.h"
#include "application/widgets/MyDocumentController.h"
#include "ComboBoxes/PickLists.h"
#include "ComboBoxes/widgets/PickListEditorWindows.h"
#include "calculators/widgets/CalculatorWindows.h"
#include "platform/text/Strings.h"
#include "platform/widgets/DesktopServices.h"

#include <QApplication>

namespace {

// The slot name is handed over twice, as a QString and as the name to use with calculators, so it
// must be spelled exactly as the slot is. calculators is passed by address and has to stay alive
// while its commands can be used.
void registerToolWindows(AppDelegate& delegate, CalculatorWindows& calculators)
{
    struct Tool { const char* slot; const char* title; const char* submenu; };
    const Tool tools[] = {
        {"displayProfMaxWindow", "Maximum depth…", "Nitrox"},
        {"displayBestMixWindow", "Best mix…", "Nitrox"},
        {"displayEquivalentDepthWindow", "Equivalent air depth…", "Nitrox"},
        {"displayOxygenWindow", "Oxygen window…", "Nitrox"},
        {"displayBlendNitroxWindow", "Blending…", "Nitrox"},
        {"displayTrimixEAD_ENDWindow", "Equivalent depths…", "Trimix"},
        {"displayTrimixProfMinWindow", "Minimum depth…", "Trimix"},
        {"displayBestTrimix", "Best mix…", "Trimix"},
        {"displaySodaTimeWindow", "Soda-lime duration…", "Rebreather"},
        {"displaySCRBreathedFracO2Window", "SCR breathed oxygen fraction…", "Rebreather"},
        {"displaySCRIdealFlowWindow", "SCR ideal flow…", "Rebreather"},
        {"displayConversionsWindow", "Unit converter…", "Conversions"},
        {"displayConversionsGPSWindow", "GPS converter…", "Conversions"},
    };
    // The English text is both the lookup key and the fallback, so a title missing from the Main
    // table still shows in English. fromUtf8 is needed for the ellipsis in the titles.
    const auto text = [](const char* s) {
        return tav::localizedString(QString::fromUtf8(s), QStringLiteral("Main"), QString::fromUtf8(s));
    };
    for (const Tool& t : tools)
        delegate.addToolCommand(QString::fromLatin1(t.slot), text(t.title), &calculators, t.slot, text(t.submenu));
}

// The fifteen pick-list editors, in a submenu of Tools.
void registerPickListEditors(AppDelegate& delegate, PickListEditorWindows& editors)
{
    const auto text = [](const char* s) {
        return tav::localizedString(QString::fromUtf8(s), QStringLiteral("Main"), QString::fromUtf8(s));
    };
    // The list comes from PickListEditorWindows itself, so a command added there gets its menu
    // entry with no change here.
    for (const PickListEditorWindows::Command& c : PickListEditorWindows::commands())
        delegate.addToolCommand(QString::fromLatin1(c.slot), text(c.title), &editors, c.slot, text("Pick lists"));
}

} // namespace

int main(int argc, char** argv)
{
    // Qt needs the application object before any widget; being declared first, it is also
    // destroyed last.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelo"));
    QApplication::setOrganizationName(QStringLiteral("Tavelo"));
    QApplication::setApplicationVersion(QStringLiteral("0.1"));
    tav::installDesktopServices();

    registerDocumentTypes(); // CompositionRoot.h
    // The controller's class set-up registers the built-in defaults and the pick lists.
    MyDocumentController::setStartUpRegistration(registerBuiltInDefaultsAndPickLists);
    MyDocumentController controller;
    // Locals are destroyed in reverse order, so delegate goes before the calculators and the
    // controller whose addresses it was given.
    CalculatorWindows calculators;
    AppDelegate delegate(&controller);
    registerToolWindows(delegate, calculators);
    PickListEditorWindows pickListEditors;
    registerPickListEditors(delegate, pickListEditors);

    // Leaves with success after the whole set-up has run, without starting the controller or the
    // event loop.
    if (app.arguments().contains(QStringLiteral("--quit")))
        return 0;
    // mid(1) drops the program's own path, so only the arguments after it reach the controller.
    controller.start(app.arguments().mid(1));
    return app.exec();
}
