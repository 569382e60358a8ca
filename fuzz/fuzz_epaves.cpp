// libFuzzer target of the wreck directory's reader (see DocumentFuzzer.h).
#include "DocumentFuzzer.h"
#include "directories/RepEpaves.h"

TAVELO_DOCUMENT_FUZZER(RepEpaves)
