/*
 * Hands a document to the shared makeListWindows template, with AdressesStruct as the expected
 * type and the list, edit and synthesis layouts.
 */
#include "directories/widgets/StructuresWindows.h"

#include "application/widgets/ListWindows.h"
#include "directories/AdressesStruct.h"
#include "ui_StructuresEdit.h"
#include "ui_StructuresList.h"
#include "ui_StructuresSynthesis.h"

ListWindows* makeStructuresWindows(tav::Document* document)
{
    return makeListWindows<AdressesStruct, Ui::StructuresList, Ui::StructuresEdit, Ui::StructuresSynthesis>(document);
}
