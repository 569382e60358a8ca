#pragma once
// A logbook of many short dives (no profiles) with varied places, depths, gases and marks, for
// the benchmarks that need a large logbook around what they time.
#include "logbook/Plongee.h"
#include "application/ListDocument.h"

#include <vector>

namespace bench {

inline std::vector<ListDocument::RecordPtr> manyDives(int n)
{
    std::vector<ListDocument::RecordPtr> out;
    out.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        auto d = Plongee::create();
        d->setNoPlongee(i + 1);
        d->setLieu(QStringLiteral("Place %1").arg(i % 97));
        d->setSite(QStringLiteral("Site %1").arg(i % 331));
        d->setProfondeur(float(10 + i % 50) + 0.5f);
        d->setTemps(30 + i % 40);
        d->setTempEau(i % 25);
        d->setGaz(i % 4);
        d->setO2Mix(21 + i % 15);
        d->setRebreather(i % 5);
        d->setCountryCode(i % 3 ? QStringLiteral("FRA") : QStringLiteral("ESP"));
        d->setInoubliable(i % 5);
        d->setNocturne(i % 7 == 0);
        out.push_back(d);
    }
    return out;
}

} // namespace bench
