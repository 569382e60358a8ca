/*
 * Ties the document classes to the code that builds their windows, the one place where the
 * subsystems meet. Ten types go into the shared table, each with a window factory, and four
 * further calls then let the exchange, profile and synthesis parts add their own pieces.
 */
#include "CompositionRoot.h"

#include "administration/DiversDocuments.h"
#include "administration/InvConso.h"
#include "administration/InvMateriel.h"
#include "administration/MaintComp.h"
#include "administration/PreviBudget.h"
#include "administration/RebreatherServ.h"
#include "administration/widgets/AdministrationWindows.h"
#include "administration/widgets/ConsommablesWindows.h"
#include "administration/widgets/DocumentsWindows.h"
#include "administration/widgets/MaterielWindows.h"
#include "directories/AdressesEts.h"
#include "directories/AdressesStruct.h"
#include "directories/RepEpaves.h"
#include "directories/widgets/EntreprisesWindows.h"
#include "directories/widgets/EpavesWindows.h"
#include "directories/widgets/StructuresWindows.h"
#include "exchange/CarnetExchange.h"
#include "exchange/widgets/ImportPanel.h"
#include "logbook/Carnet.h"
#include "logbook/widgets/CarnetWindows.h"
#include "platform/documents/DocumentTypes.h"
#include "profiles/widgets/CarnetProfileWindows.h"
#include "synthesis/widgets/CarnetSynthesisWindows.h"

// Has to run before a document is opened, since the table is what links a type to its windows.
void registerDocumentTypes()
{
    tav::DocumentTypes& types = tav::DocumentTypes::shared();
    // The factory is passed on, not called, so these lines create no window. A new document type
    // needs its own line here.
    types.registerType<Carnet>(makeCarnetWindows);
    types.registerType<AdressesStruct>(makeStructuresWindows);
    types.registerType<RepEpaves>(makeEpavesWindows);
    types.registerType<AdressesEts>(makeEntreprisesWindows);
    types.registerType<InvMateriel>(makeMaterielWindows);
    types.registerType<InvConso>(makeConsommablesWindows);
    types.registerType<DiversDocuments>(makeDocumentsWindows);
    types.registerType<RebreatherServ>(makeRebreatherWindows);
    types.registerType<MaintComp>(makeCompresseurWindows);
    types.registerType<PreviBudget>(makeBudgetWindows);
    // From here on the calls extend what is registered above, and they follow the Carnet entry
    // they build on.
    exchange::registerCarnetExchange(); // the logbook's six export types, its import toolbar items
    exchange::widgets::installImportPanel(); // the open panel of its UDCF and UDDF imports
    registerCarnetProfileWindows(); // the profile window and data editor, their toolbar items
    installCarnetSynthesis(); // the card, statistics, report and chart windows
}
