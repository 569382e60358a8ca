/*
 * Opens each calculator window through its own controller, created on demand. Every menu slot
 * passes its pointer member and layout name to display, which creates the controller if the member
 * is null and then shows the window. controllerForAction reads the same members to find a
 * controller by slot name. Adding a window therefore takes a member, a slot and a row in that
 * table.
 */
#include "calculators/widgets/CalculatorWindows.h"

#include "calculators/widgets/GpsController.h"
#include "calculators/widgets/NitroxController.h"
#include "calculators/widgets/PhysiqueController.h"
#include "calculators/widgets/SCRCCRController.h"
#include "calculators/widgets/TrimixController.h"

#include <cstring>

CalculatorWindows::CalculatorWindows(QObject* parent) : QObject(parent) {}

CalculatorWindows::~CalculatorWindows() = default; // the controllers are children

// The pointer is taken by reference so that the new controller is stored in the member; a copy
// would create another controller at each call. The layout name counts only at creation, and later
// calls show the existing window again with its field contents.
template <typename C> void CalculatorWindows::display(C*& field, const char* windowNibName)
{
    if (!field)
        field = new C(QString::fromLatin1(windowNibName), this);
    field->showWindow();
}

void CalculatorWindows::displayConversionsWindow() { display(physiqueController, "Physique"); }
void CalculatorWindows::displayConversionsGPSWindow() { display(gpsController, "Gps"); }
// The nitrox windows share one controller class but not one instance, so several can be open
// together, each with its own fields. The layout name tells the instances apart.
void CalculatorWindows::displayProfMaxWindow() { display(profMaxNitroxController, "Nitrox Prof Max"); }
void CalculatorWindows::displayBestMixWindow() { display(bestMixNitroxController, "Nitrox Best Mix"); }
void CalculatorWindows::displayEquivalentDepthWindow() { display(equivalentDepthNitroxController, "Nitrox Equivalent Depth"); }
void CalculatorWindows::displayOxygenWindow() { display(oxygenWindowNitroxController, "Nitrox Oxygen Window"); }
void CalculatorWindows::displayBlendNitroxWindow() { display(blendNitroxController, "Blend Nitrox"); }
void CalculatorWindows::displayTrimixEAD_ENDWindow() { display(trimixEAD_ENDController, "Trimix"); }
void CalculatorWindows::displayTrimixProfMinWindow() { display(trimixProfMinController, "Trimix Prof Min"); }
void CalculatorWindows::displayBestTrimix() { display(bestTrimixController, "Best Trimix"); }
void CalculatorWindows::displaySodaTimeWindow() { display(sodaTimeController, "Soda Time"); }
void CalculatorWindows::displaySCRBreathedFracO2Window() { display(SCRBreathedFracO2Controller, "SCR Breathed Frac O2"); }
// The layout name need not resemble the slot's name, but it must be one the controller knows: with
// an unknown one loadWindow returns null and the command shows nothing.
void CalculatorWindows::displaySCRIdealFlowWindow() { display(SCRIdealFlowController, "SCR Flow Calc"); }

QObject* CalculatorWindows::controllerForAction(const char* action) const
{
    // Built at each call so that it holds the current pointers; a static table would keep the
    // nulls from before the windows were opened.
    const std::pair<const char*, QObject*> table[] = {
        {"displayConversionsWindow", physiqueController},
        {"displayConversionsGPSWindow", gpsController},
        {"displayProfMaxWindow", profMaxNitroxController},
        {"displayBestMixWindow", bestMixNitroxController},
        {"displayEquivalentDepthWindow", equivalentDepthNitroxController},
        {"displayOxygenWindow", oxygenWindowNitroxController},
        {"displayBlendNitroxWindow", blendNitroxController},
        {"displayTrimixEAD_ENDWindow", trimixEAD_ENDController},
        {"displayTrimixProfMinWindow", trimixProfMinController},
        {"displayBestTrimix", bestTrimixController},
        {"displaySodaTimeWindow", sodaTimeController},
        {"displaySCRBreathedFracO2Window", SCRBreathedFracO2Controller},
        {"displaySCRIdealFlowWindow", SCRIdealFlowController},
    };
    for (const auto& [name, controller] : table)
        if (std::strcmp(name, action) == 0)
            return controller;
    // An unknown action and a window not opened yet give the same null.
    return nullptr;
}
