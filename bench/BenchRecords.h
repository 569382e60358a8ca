/*
 * Makes test records whose values are computed from the record's index, with no clock or random
 * numbers, so two runs work on the same data. The factories that take an index return one card,
 * and made() repeats them into a list. wrecks() and firms() loop for themselves because their
 * names depend on the total, and filledRecords() fills a type from its field table instead of by
 * named setters. recordFactories() ties these list makers to document types; recordsOfType() and
 * documentTypeNames() both read that table, so a type added there reaches both.
 */
#pragma once
// Many varied records of every document type, for the benchmarks: each type's cards made as a
// user would fill them, with their flags, dates and notes.
#include "ManyDives.h"
#include "administration/Budget.h"
#include "administration/Compresseur.h"
#include "administration/Consommables.h"
#include "administration/DiversDocuments.h"
#include "administration/Documents.h"
#include "administration/InvConso.h"
#include "administration/InvMateriel.h"
#include "administration/MaintComp.h"
#include "administration/Materiel.h"
#include "administration/PreviBudget.h"
#include "administration/Rebreather.h"
#include "administration/RebreatherServ.h"
#include "directories/AdressesEts.h"
#include "directories/AdressesStruct.h"
#include "directories/Entreprises.h"
#include "directories/Epaves.h"
#include "directories/RepEpaves.h"
#include "directories/Structures.h"
#include "logbook/Carnet.h"

#include <QBuffer>
#include <QImage>
#include <vector>

namespace bench {

// Steps of 86400 seconds put consecutive n exactly one day apart. Negative n is allowed and gives
// earlier days: rebreather() asks for day(n - 100), which for n = 0 lies 100 days before the base.
inline tav::Date day(int n)
{
    return tav::Date(700000000.0 + n * 86400.0);
}

// The moduli differ so that the flags combine: n = 6 gives sofnolime 0, two cells and the scrubber
// set, n = 7 gives 1, 3 and unset.
inline tav::RecordPtr rebreather(int n)
{
    auto r = std::make_shared<Rebreather>();
    r->setDate(day(n));
    r->setRebreatherTime(QStringLiteral("%1 h").arg(n));
    // The same date type carries a length of time here, as a plain count of seconds: 5400 is one
    // and a half hours.
    r->setSofnoTime(tav::Date(5400));
    r->setSofnolime(n % 2);
    r->setBattery(1);
    r->setCells(1);
    r->setNbCells(n % 4);
    r->setScrubber(n % 3 == 0);
    r->setMpO2(1);
    r->setMpO2Value(1.3f);
    r->setCell1(1);
    // The three cells date from 100, 200 and 300 days before the card, so their ages differ within
    // a card and stay the same from card to card.
    r->setCell1_in(day(n - 100));
    r->setCell2_in(day(n - 200));
    r->setCell3_in(day(n - 300));
    r->setNotes(QStringLiteral("Flushed and dried the loop, checked the cells."));
    return r;
}

// The running total grows by 3 h a card while each service lasts 2.5 h (9000 seconds), so the
// total is not the sum of the services.
inline tav::RecordPtr compresseur(int n)
{
    auto c = std::make_shared<Compresseur>();
    c->setMarque(QStringLiteral("Bauer"));
    c->setModele(QStringLiteral("Junior II"));
    c->setCumulTemps(QStringLiteral("%1 h").arg(n * 3));
    c->setDate(day(n));
    c->setTemps(tav::Date(3600 * 2.5));
    c->setVidange(n % 2);
    c->setTypeHuile(1);
    c->setFiltreAir(1);
    c->setCartouche(n % 3 == 0);
    c->setCharbon(1);
    c->setSoupapes(1);
    c->setAnHuile(0.1f);
    // Cards whose index is a multiple of 5 get -1 and the others 12, so both values occur in the
    // one log.
    c->setAnCO2(n % 5 ? 12.0f : -1.0f);
    c->setAnCO2Unit(1);
    c->setAnCO(-1);
    c->setAnH2O(25);
    c->setNotes(QStringLiteral("Oil changed, filter replaced."));
    return c;
}

// The quantity runs from 0 to 6, so one line in seven has a quantity of zero beside a unit price
// of 25.5.
inline tav::RecordPtr budget(int n)
{
    auto b = std::make_shared<Budget>();
    b->setPrestation(QStringLiteral("Explo %1").arg(n % 50));
    b->setQuantite_0(n % 7);
    b->setPrixUnitaire_0(25.5f);
    b->setSupplement_1(QStringLiteral("Nitrox"));
    b->setPrixUnitaire_1(5.0f);
    b->setQuantite_1(1);
    b->setPrixDegressif(1);
    b->setUnitesCarte_1(10);
    b->setPrixCarte_1(230.0f);
    b->setPrevDepense(n % 4 == 0);
    b->setEntreprise(QStringLiteral("Club %1").arg(n % 30));
    b->setQualitePrix(n % 6);
    // Shifted by two against the mark above, so the two never agree on a card: n = 0 gives 0 and
    // 2, n = 4 gives 4 and 0.
    b->setDelai((n + 2) % 6);
    b->setMiseAJour(day(n));
    b->setNotes(QStringLiteral("Boat at 9:00, two dives."));
    return b;
}

// Encodes a 120 by 80 colour pattern as JPEG bytes.
inline QByteArray thumbnail()
{
    QImage image(120, 80, QImage::Format_RGB32);
    // Red reaches 119 * 2 = 238 and green 79 * 3 = 237, which fit a colour byte; x * y reaches
    // 9401, so only blue needs the modulo.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 2, y * 3, (x * y) % 256));
    QByteArray bytes;
    // The buffer writes straight into `bytes`, which therefore has to be declared first and
    // outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

// An n of 0 gives an empty list, since the modulo by n is reached only inside the loop.
inline std::vector<tav::RecordPtr> wrecks(int n)
{
    static const char* const names[] = {"Donator", "Togo", "Grec", "Le Liban", "Sagona", "Rubis", "Dalton", "Prosper"};
    // Encoded once before the loop, so the cost of the JPEG is not paid again for each wreck with
    // a photo.
    const QByteArray photo = thumbnail();
    std::vector<tav::RecordPtr> out;
    for (int i = 0; i < n; ++i) {
        auto w = std::make_shared<Epaves>();
        // 7919 is prime, so unless n is a multiple of it the numbers are 0 to n - 1 shuffled, each
        // used once, and the names do not arrive sorted. With n = 10,000, i = 1 gives 7919 and i =
        // 2 gives 5838. The product stays within a 32-bit int up to i = 271,181.
        w->setNom(QStringLiteral("%1 %2").arg(QLatin1String(names[i % 8])).arg((i * 7919) % n));
        w->setType(QStringLiteral("Cargo"));
        w->setImmatriculation(QStringLiteral("F-%1").arg(i));
        w->setNationalite(QStringLiteral("France"));
        w->setLongueur(20.f + float(i % 150) + 0.5f);
        w->setLargeur(float(4 + i % 20));
        w->setMateriau(i % 5);
        w->setJauge(100 * (i % 90));
        w->setPropulsion(i % 10);
        w->setDateConstruction(QStringLiteral("12/04/1921"));
        w->setLieuConstruction(QStringLiteral("Glasgow"));
        w->setDateNaufrage(QStringLiteral("03/11/1943"));
        w->setCauseNaufrage(QStringLiteral("Torpedo"));
        w->setPointHaut(float(i % 40));
        // The bottom is 12 below the top on each wreck, so the pair stays consistent: i = 45 gives
        // 5 and 17.
        w->setPointBas(float(i % 40 + 12));
        w->setOrientationSwitch(i % 2);
        w->setOrientation(i % 360);
        w->setInclinaison(i % 4);
        w->setDateVisite(tav::Date(600000000.0 + i * 3600.0));
        w->setAVisiter(i % 3 == 0);
        w->setLieu(QStringLiteral("Marseille"));
        w->setSite(QStringLiteral("Riou %1").arg(i % 30));
        w->setPays(QStringLiteral("France"));
        w->setGps(QStringLiteral("43°12'00\"N - 005°20'00\"E"));
        w->setGpsSystem(i % 3);
        w->setAcces(i % 4);
        w->setAccesBord(i % 2);
        w->setLocalisation(i % 4);
        w->setInteret(i % 6);
        // Dividing by 6 first makes this mark change only once the one above has run through its
        // six values, so 36 consecutive wrecks cover all 36 pairs.
        w->setTechnicite((i / 6) % 6);
        w->setRelevement1(QStringLiteral("Lighthouse 042"));
        w->setRelevement2(QStringLiteral("Church 117"));
        w->setRelevement3(QStringLiteral("Cape 250"));
        // One wreck in ten carries the photo, so 10,000 wrecks hold 1,000 of them.
        if (i % 10 == 0)
            w->setPhoto(tav::ImageData(photo));
        w->setNotes(QStringLiteral("Bow broken off, boilers standing; congers in the engine room."));
        for (const char* key : {"typeMachine", "puissance", "natureFond", "nomsPrecedents", "armateur", "ports",
                                "capitaine", "equipage", "chargement", "provenance", "destination"})
            w->setValueForKey(QLatin1String(key), QStringLiteral("%1 %2").arg(QLatin1String(key)).arg(i % 50));
        // Goes back two hours a record while the visit date above goes forward one hour, so
        // sorting by either date gives opposite orders.
        w->setMiseAJour(tav::Date(780000000.0 - i * 7200.0));
        out.push_back(w);
    }
    return out;
}

// Needs no list of the string fields: the record's own field table names them.
inline std::vector<tav::RecordPtr> firms(int n)
{
    std::vector<tav::RecordPtr> out;
    for (int i = 0; i < n; ++i) {
        auto f = std::make_shared<Entreprises>();
        // The number depends on the index and the first letter of the field's name: for i = 2 and
        // a name in 'a' (97) it is 62 + 97 = 159. Fields that share a first letter hold the same
        // text within a record.
        for (const tav::Field& field : f->fieldTable().fields())
            if (field.kind == tav::FieldKind::String)
                f->setValueForKey(QLatin1String(field.name),
                                  QStringLiteral("%1").arg((i * 31 + int(field.name[0])) % 997));
        // The named setters come after the loop over the table, which would otherwise overwrite
        // the string fields among them.
        f->setEntreprise(QStringLiteral("Firm %1").arg((i * 7919) % n));
        f->setActivite(QStringLiteral("Compressor service"));
        f->setRemarques(QStringLiteral("Open on Sunday mornings in summer; ask for Marc."));
        f->setCotation(i % 6);
        f->setMiseAJour(tav::Date(780000000.0 - i * 7200.0));
        out.push_back(f);
    }
    return out;
}

// Values that belong together are chosen by related moduli: the type is Cylinder exactly when the
// bloc flag is set (i % 3 == 0), and the tiv flag (i % 6 == 0) falls only on such cards.
inline tav::RecordPtr equipmentCard(int i)
{
    auto m = Materiel::create();
    m->setMatosNo(QString::number(i + 1));
    m->setTypeMatos(i % 3 ? QStringLiteral("Regulator") : QStringLiteral("Cylinder"));
    m->setMarqueMatos(QStringLiteral("Manufacturer %1").arg(i % 40));
    m->setSerieMatos(QStringLiteral("SN-%1-%2").arg(i).arg(i * 7919 % 100000));
    m->setDateAchat(tav::Date(300000000.0 + i * 86400.0));
    m->setQuantiteMatos(1 + i % 3);
    m->setPrixMatos(QStringLiteral("%1 EUR").arg(50 + i % 700));
    m->setLastRevision(tav::Date(600000000.0 + i * 3600.0));
    // Starts 31,536,000 seconds, or 365 days, after the last revision and advances at the same
    // rate, so the gap is one year on each card.
    m->setNextRevision(tav::Date(631536000.0 + i * 3600.0));
    m->setFirstRequalification(QStringLiteral("03/2001"));
    m->setNextRequalification(tav::Date(700000000.0));
    m->setBloc(i % 3 == 0);
    m->setTiv(i % 6 == 0);
    m->setNoTIV(QStringLiteral("T-%1").arg(i));
    m->setNomTIV(QStringLiteral("Technician %1").arg(i % 12));
    m->setCapaciteBloc(12.0f + float(i % 4) * 0.5f);
    // Both pressures follow the parity of i, so 200 goes with 300 and 232 with 348.
    m->setPressionService(200 + i % 2 * 32);
    m->setPressionEpreuve(300 + i % 2 * 48);
    m->setNotesMatos(QStringLiteral("Serviced at the shop; see the invoice of card %1.").arg(i));
    m->setEquipState(i % 7);
    m->setFactureMatos(i % 2);
    m->setLieuAchatMatos(QStringLiteral("Shop %1").arg(i % 25));
    return m;
}

// Stock and reserve have different periods, so either may be the larger: i = 8 gives 8.5 against
// 8, i = 17 gives 0.5 against 8.
inline tav::RecordPtr consumable(int i)
{
    auto c = Consommables::create();
    c->setReference(QStringLiteral("REF-%1").arg(i));
    c->setMarque(QStringLiteral("Brand %1").arg(i % 30));
    c->setUtilisation(QStringLiteral("Use %1").arg(i % 50));
    c->setStock(float(i % 17) + 0.5f);
    c->setReserve(float(i % 9));
    c->setRangement(QStringLiteral("Box %1").arg(i % 60));
    c->setNoInventaire(i % 2);
    c->setDateInventaire(tav::Date(650000000.0 + i * 60.0));
    c->setNotes(QStringLiteral("Keep away from sunlight (%1)").arg(i));
    return c;
}

// Every text field a text of its own, every number and date varied (the types without a
// factory above).
template <class R> std::vector<tav::RecordPtr> filledRecords(int n)
{
    std::vector<tav::RecordPtr> out;
    out.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        auto r = std::make_shared<R>();
        for (const tav::Field& field : r->fieldTable().fields()) {
            // For i = 3 and a field in 's' (115) this is 93 + 115 = 208: the text ends in 208, an
            // int gets 208 % 6 = 4, a float 52.0 and a date day(2291).
            const int v = (i * 31 + int(field.name[0])) % 997;
            switch (field.kind) {
            case tav::FieldKind::String:
                r->setValueForKey(QLatin1String(field.name),
                                  QStringLiteral("%1 %2").arg(QLatin1String(field.name)).arg(v));
                break;
            case tav::FieldKind::Int: r->setValueForKey(QLatin1String(field.name), v % 6); break;
            case tav::FieldKind::Float:
            case tav::FieldKind::FloatAsInt: r->setValueForKey(QLatin1String(field.name), v / 4.0); break;
            case tav::FieldKind::Date:
                // The date is a type of its own, so it has to be wrapped explicitly to travel in a
                // QVariant.
                r->setValueForKey(QLatin1String(field.name), QVariant::fromValue(day(v * 11 + i % 13)));
                break;
            default: break;
            }
        }
        out.push_back(r);
    }
    return out;
}

// n records of one factory: make(0) .. make(n - 1).
inline std::vector<tav::RecordPtr> made(int n, tav::RecordPtr (*make)(int))
{
    // n must not be negative: as a size_t it would become huge and reserve() would throw.
    std::vector<tav::RecordPtr> out;
    out.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        out.push_back(make(i));
    return out;
}
// This and the four wrappers below give a one-card factory the list-making signature that
// RecordsOfType::make holds.
inline std::vector<tav::RecordPtr> rebreatherCards(int n)
{
    return made(n, rebreather);
}
inline std::vector<tav::RecordPtr> compressorServices(int n)
{
    return made(n, compresseur);
}
inline std::vector<tav::RecordPtr> equipment(int n)
{
    return made(n, equipmentCard);
}
inline std::vector<tav::RecordPtr> consumables(int n)
{
    return made(n, consumable);
}
inline std::vector<tav::RecordPtr> budgetLines(int n)
{
    return made(n, budget);
}

// Each document type (in the order the application registers them) and its records.
struct RecordsOfType {
    QString typeName;
    // A plain function pointer, so a row takes a free function or a template instance such as
    // filledRecords<Structures>, but not a lambda that captures. The return type must match
    // exactly.
    std::vector<tav::RecordPtr> (*make)(int n);
};
inline const std::vector<RecordsOfType>& recordFactories()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and the type names are not read before someone asks.
    static const std::vector<RecordsOfType> rows{
        {Carnet::documentTypeName, manyDives},
        {AdressesStruct::documentTypeName, filledRecords<Structures>},
        {RepEpaves::documentTypeName, wrecks},
        {AdressesEts::documentTypeName, firms},
        {InvMateriel::documentTypeName, equipment},
        {InvConso::documentTypeName, consumables},
        {DiversDocuments::documentTypeName, filledRecords<DiversDocs>},
        {RebreatherServ::documentTypeName, rebreatherCards},
        {MaintComp::documentTypeName, compressorServices},
        {PreviBudget::documentTypeName, budgetLines},
    };
    return rows;
}

// n records of the document type `typeName` (none for a type without a factory).
inline std::vector<tav::RecordPtr> recordsOfType(const QString& typeName, int n)
{
    // Each call makes the records anew, so two documents filled from here share no record.
    for (const RecordsOfType& r : recordFactories())
        if (r.typeName == typeName)
            return r.make(n);
    return {};
}

// The names come in the order of the rows, which is the order in which a benchmark looping over
// them runs.
inline QStringList documentTypeNames()
{
    QStringList out;
    for (const RecordsOfType& r : recordFactories())
        out << r.typeName;
    return out;
}

} // namespace bench
