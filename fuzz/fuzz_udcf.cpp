// libFuzzer target: the UDCF reader on arbitrary bytes.
#include "ExchangeFuzzer.h"
#include "exchange/UdcfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzing::fuzzExchangeReader(exchange::readUdcf, data, size);
}
