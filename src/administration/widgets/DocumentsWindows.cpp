/*
 * Makes the personal documents register's windows by naming its class and three generated layouts
 * to the makeListWindows template.
 */
#include "administration/widgets/DocumentsWindows.h"

#include "administration/DiversDocuments.h"
#include "application/widgets/ListWindows.h"
#include "ui_DocumentsEdit.h"
#include "ui_DocumentsList.h"
#include "ui_DocumentsSynthesis.h"

ListWindows* makeDocumentsWindows(tav::Document* document)
{
    return makeListWindows<DiversDocuments, Ui::DocumentsList, Ui::DocumentsEdit, Ui::DocumentsSynthesis>(document);
}
