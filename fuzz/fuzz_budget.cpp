// libFuzzer target of the budget forecast's reader (see DocumentFuzzer.h).
#include "DocumentFuzzer.h"
#include "administration/PreviBudget.h"

TAVELO_DOCUMENT_FUZZER(PreviBudget)
