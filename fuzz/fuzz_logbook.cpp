// libFuzzer target of the logbook's reader (see DocumentFuzzer.h).
#include "DocumentFuzzer.h"
#include "logbook/Carnet.h"

TAVELO_DOCUMENT_FUZZER(Carnet)
