/*
 * Pairs RepEpaves with its three generated layouts and leaves building and binding to the shared
 * makeListWindows template.
 */
#include "directories/widgets/EpavesWindows.h"

#include "application/widgets/ListWindows.h"
#include "directories/RepEpaves.h"
#include "ui_EpavesEdit.h"
#include "ui_EpavesList.h"
#include "ui_EpavesSynthesis.h"

ListWindows* makeEpavesWindows(tav::Document* document)
{
    return makeListWindows<RepEpaves, Ui::EpavesList, Ui::EpavesEdit, Ui::EpavesSynthesis>(document);
}
