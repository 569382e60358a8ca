/*
 * Makes the consumables document's windows by naming its class and three generated layouts to the
 * makeListWindows template.
 */
#include "administration/widgets/ConsommablesWindows.h"

#include "administration/InvConso.h"
#include "application/widgets/ListWindows.h"
#include "ui_ConsommablesEdit.h"
#include "ui_ConsommablesList.h"
#include "ui_ConsommablesSynthesis.h"

ListWindows* makeConsommablesWindows(tav::Document* document)
{
    return makeListWindows<InvConso, Ui::ConsommablesList, Ui::ConsommablesEdit, Ui::ConsommablesSynthesis>(document);
}
