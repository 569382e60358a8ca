// libFuzzer target of the compressor maintenance log's reader (see DocumentFuzzer.h).
#include "DocumentFuzzer.h"
#include "administration/MaintComp.h"

TAVELO_DOCUMENT_FUZZER(MaintComp)
