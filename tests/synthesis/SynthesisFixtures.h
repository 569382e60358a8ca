#pragma once
// Dives and helpers shared by the synthesis tests.
#include "application/StyledText.h"
#include "logbook/Plongee.h"

#include <QDateTime>
#include <QStringList>

namespace fixtures {

inline tav::Date localDate(int y, int m, int d, int h = 0, int min = 0)
{
    return tav::Date::fromDateTime(QDateTime(QDate(y, m, d), QTime(h, min), Qt::LocalTime));
}

// An open-circuit nitrox dive on a wreck, air tables, one tank, two equipment items.
inline PlongeePtr sampleDive()
{
    auto p = Plongee::create();
    p->setNoPlongee(12);
    p->setDate(localDate(2024, 6, 15));
    p->setLieu(QStringLiteral("Marseille"));
    p->setSite(QStringLiteral("Planier"));
    p->setPays(QStringLiteral("France"));
    p->setGpsSystem(1);
    p->setGps(QStringLiteral("43°12'N - 005°14'E"));
    p->setCoeff(80);
    p->setPmBm(1);
    p->setEpaves(QStringLiteral("Chaouen"));
    p->setPartenaires(QStringLiteral("Ann"));
    p->setStructure(QStringLiteral("Club"));
    p->setBateau(QStringLiteral("Alize"));
    p->setMeteo(0);
    p->setVentForce(3);
    p->setVentSecteur(2);
    p->setCourant(1);
    p->setVisibilite(2);
    p->setTempEau(18);
    p->setTempAir(25);
    p->setTypePlongee(0);
    p->setDifficulte(2);
    p->setProfondeur(32.5f);
    p->setTemps(45);
    p->setSurface(QStringLiteral("02:00"));
    p->setHeure(localDate(2024, 6, 15, 10, 30));
    p->setDeco(1);
    p->setAlliageBloc(0);
    p->setVolumeBloc(12);
    p->setPressionBloc(232);
    p->setPressionDepart(200);
    p->setPressionFin(50);
    p->setGaz(1);
    p->setO2Mix(32);
    p->setEquip_1(QStringLiteral("Mask"));
    p->setEquip_2(QStringLiteral(""));
    p->setEquip_3(QStringLiteral("Fins"));
    p->setLestage(4.f);
    p->setNotes(QStringLiteral("Nice"));
    return p;
}

// The runs of a styled text, each marked by its style: [P] plain, [B] blue, [K] black,
// [G] green, [R] red, [U] red underlined.
inline QString dump(const StyledText& t)
{
    QString out;
    for (const StyledText::Run& r : t.runs()) {
        QString mark = QStringLiteral("?");
        if (!r.color.isValid())
            mark = QStringLiteral("P");
        else if (r.color == StyledText::blue())
            mark = QStringLiteral("B");
        else if (r.color == StyledText::black())
            mark = QStringLiteral("K");
        else if (r.color == StyledText::green())
            mark = QStringLiteral("G");
        else if (r.color == StyledText::red())
            mark = r.underline ? QStringLiteral("U") : QStringLiteral("R");
        out += QLatin1Char('[') + mark + QLatin1Char(']') + r.text;
    }
    return out;
}

} // namespace fixtures
