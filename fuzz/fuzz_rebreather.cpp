// libFuzzer target of the rebreather servicing log's reader (see DocumentFuzzer.h).
#include "DocumentFuzzer.h"
#include "administration/RebreatherServ.h"

TAVELO_DOCUMENT_FUZZER(RebreatherServ)
