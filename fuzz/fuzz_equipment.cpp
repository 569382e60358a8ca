// libFuzzer target of the equipment inventory's reader (see DocumentFuzzer.h).
#include "DocumentFuzzer.h"
#include "administration/InvMateriel.h"

TAVELO_DOCUMENT_FUZZER(InvMateriel)
