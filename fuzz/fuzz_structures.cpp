// libFuzzer target of the dive-structure address book's reader (see DocumentFuzzer.h).
#include "DocumentFuzzer.h"
#include "directories/AdressesStruct.h"

TAVELO_DOCUMENT_FUZZER(AdressesStruct)
