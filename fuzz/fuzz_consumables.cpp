// libFuzzer target of the consumables inventory's reader (see DocumentFuzzer.h).
#include "DocumentFuzzer.h"
#include "administration/InvConso.h"

TAVELO_DOCUMENT_FUZZER(InvConso)
