// libFuzzer target of the personal documents register's reader (see DocumentFuzzer.h).
#include "DocumentFuzzer.h"
#include "administration/DiversDocuments.h"

TAVELO_DOCUMENT_FUZZER(DiversDocuments)
