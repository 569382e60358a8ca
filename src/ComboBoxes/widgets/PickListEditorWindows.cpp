/*
 * Opens each pick-list editor on demand and finds it again by command name. A show slot passes its
 * own controller member to the show() template, which creates the controller as a child of this
 * object the first time and reuses it later. controllerForAction() goes the other way, from slot
 * name through the commands() table to a layout name and then to the child that carries it. The
 * layout names in that table and in the slots therefore have to agree.
 */
#include "ComboBoxes/widgets/PickListEditorWindows.h"

#include "ComboBoxes/widgets/ComboControllers.h"

PickListEditorWindows::PickListEditorWindows(QObject* parent) : QObject(parent) {}

PickListEditorWindows::~PickListEditorWindows() = default; // the controllers are children

// The list is built once, on the first call, and shared afterwards, so the returned reference
// stays valid. A new command needs a row here, a slot and a controller member.
const QList<PickListEditorWindows::Command>& PickListEditorWindows::commands()
{
    static const QList<Command> c = {
        {"showSacWindow", "Dive bag…", "ComboSacDePlongee"},
        {"showLieuWindow", "Places…", "ComboLieu"},
        {"showSiteWindow", "Dive sites…", "ComboSite"},
        {"showPaysWindow", "Countries…", "ComboPays"},
        {"showPalanqueeWindow", "Dive buddies…", "ComboPalanquee"},
        {"showEpaveWindow", "Wrecks…", "ComboEpaves"},
        {"showStructureWindow", "Dive structures…", "ComboStructures"},
        {"showOrdiWindow", "Dive computers…", "ComboOrdi"},
        {"showTypesMatosWindow", "Equipment types…", "ComboTypesMatos"},
        {"showMagasinsWindow", "Shops…", "ComboMagasinsMatos"},
        {"showMarquesWindow", "Manufacturers…", "ComboMarques"},
        {"showPrestationWindow", "Services…", "ComboPrestation"},
        {"showActiviteWindow", "Firm activities…", "ComboActivite"},
        {"showTypeEpaveWindow", "Wreck types…", "ComboTypeEpave"},
        {"showNaufrageWindow", "Causes of sinking…", "ComboNaufrage"},    };
    return c;
}

// The pointer is taken by reference, so the new controller is stored in the caller's member and
// the next call finds it. Making this object the parent ties the controller's lifetime to it.
template <typename C> void PickListEditorWindows::show(C*& field, const char* windowNibName)
{
    if (!field)
        field = new C(QString::fromLatin1(windowNibName), this);
    field->showWindow();
}

// Maps a slot name to its controller without creating one. For example, "showSacWindow" leads to
// "ComboSacDePlongee", and the child with that windowNibName() is returned. An unknown action, or
// an editor not opened yet, gives null.
ComboListController* PickListEditorWindows::controllerForAction(const char* action) const
{
    for (const Command& command : commands()) {
        if (qstrcmp(command.slot, action) != 0)
            continue;
        // Only direct children are searched, which is where show() puts the controllers.
        for (ComboListController* c : findChildren<ComboListController*>(Qt::FindDirectChildrenOnly))
            if (c->windowNibName() == QLatin1String(command.windowNibName))
                return c;
    }
    return nullptr;
}

void PickListEditorWindows::showSacWindow() { show(comboSacController, "ComboSacDePlongee"); }
void PickListEditorWindows::showLieuWindow() { show(comboLieuController, "ComboLieu"); }
void PickListEditorWindows::showSiteWindow() { show(comboSiteController, "ComboSite"); }
void PickListEditorWindows::showPaysWindow() { show(comboPaysController, "ComboPays"); }
void PickListEditorWindows::showPalanqueeWindow() { show(comboPalanqueeController, "ComboPalanquee"); }
void PickListEditorWindows::showEpaveWindow() { show(comboEpavesController, "ComboEpaves"); }
void PickListEditorWindows::showStructureWindow() { show(comboStructuresController, "ComboStructures"); }
void PickListEditorWindows::showOrdiWindow() { show(comboOrdiController, "ComboOrdi"); }
// Here and in the slots below, load() must come before show(), because showWindow() fills the
// table from the list at that moment; a later load would leave the old rows on screen.
void PickListEditorWindows::showTypesMatosWindow() { tableauDesTypesMatos().load(); show(comboTypesMatosController, "ComboTypesMatos"); }
void PickListEditorWindows::showMagasinsWindow() { tableauDesMagasins().load(); show(comboMagasinsMatosController, "ComboMagasinsMatos"); }
void PickListEditorWindows::showMarquesWindow() { tableauDesMarques().load(); show(comboMarquesController, "ComboMarques"); }
void PickListEditorWindows::showPrestationWindow() { tableauDesPrestations().load(); show(comboPrestationController, "ComboPrestation"); }
void PickListEditorWindows::showActiviteWindow() { tableauDesActivites().load(); show(comboActiviteController, "ComboActivite"); }
void PickListEditorWindows::showTypeEpaveWindow() { tableauDesTypesEpaves().load(); show(comboTypeEpaveController, "ComboTypeEpave"); }
void PickListEditorWindows::showNaufrageWindow() { tableauDesCausesNaufrages().load(); show(comboNaufrageController, "ComboNaufrage"); }
