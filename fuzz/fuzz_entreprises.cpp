// libFuzzer target of the firm address book's reader (see DocumentFuzzer.h).
#include "DocumentFuzzer.h"
#include "directories/AdressesEts.h"

TAVELO_DOCUMENT_FUZZER(AdressesEts)
