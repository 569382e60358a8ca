/*
 * Fixes the template arguments of the shared window builder: AdressesEts as the document type,
 * then its list, edit and synthesis layouts.
 */
#include "directories/widgets/EntreprisesWindows.h"

#include "application/widgets/ListWindows.h"
#include "directories/AdressesEts.h"
#include "ui_EntreprisesEdit.h"
#include "ui_EntreprisesList.h"
#include "ui_EntreprisesSynthesis.h"

ListWindows* makeEntreprisesWindows(tav::Document* document)
{
    return makeListWindows<AdressesEts, Ui::EntreprisesList, Ui::EntreprisesEdit, Ui::EntreprisesSynthesis>(document);
}
