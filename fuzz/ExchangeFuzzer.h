#pragma once
// The exchange readers' fuzz targets: a reader on arbitrary bytes must return, never crash or
// hang, and give the same dives, samples and fault when its input comes a few bytes at a time.
#include "exchange/UdcfReader.h"
#include "support/TrickleDevice.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace fuzzing {

using ExchangeReader = exchange::ReadResult (*)(QIODevice&, const exchange::DiveSink&);

inline int fuzzExchangeReader(ExchangeReader read, const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    struct Seen {
        size_t dives = 0, samples = 0;
        exchange::ReadResult result;
    };
    const auto readFrom = [&](QIODevice& device) {
        Seen seen;
        seen.result = read(device, {[&] { seen.dives = seen.samples = 0; }, [&](const exchange::ImportedDive& d) {
                                        ++seen.dives;
                                        seen.samples += d.depths.size();
                                        return true;
                                    }});
        return seen;
    };
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const Seen whole = readFrom(buffer);
    tst::TrickleDevice trickle(bytes, size ? 1 + data[0] % 13 : 1);
    const Seen pieces = readFrom(trickle);
    if (whole.dives != pieces.dives || whole.samples != pieces.samples || whole.result.dives != pieces.result.dives
        || whole.result.error != pieces.result.error)
        std::abort();
    return 0;
}

} // namespace fuzzing
