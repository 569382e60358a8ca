// libFuzzer target: the UDDF reader on arbitrary bytes must return, never crash or hang.
#include "exchange/UddfReader.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(data), qsizetype(size));
    buffer.open(QIODevice::ReadOnly);
    volatile size_t samples = 0;
    exchange::readUddf(buffer, {[&] { samples = 0; }, [&](const exchange::ImportedDive& d) {
                                    samples = samples + d.depths.size();
                                    return true;
                                }});
    return 0;
}
