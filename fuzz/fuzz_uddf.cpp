// libFuzzer target: the UDDF reader on arbitrary bytes.
#include "ExchangeFuzzer.h"
#include "exchange/UddfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzing::fuzzExchangeReader(exchange::readUddf, data, size);
}
