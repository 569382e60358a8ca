#pragma once
// One card of the equipment inventory: an item of the diver's equipment with its purchase
// data, its state (0..6, see InvMateriel), its periodic inspections and, for a cylinder, its
// capacity, pressures, requalification and visual-inspection data.
//
// Class version 3. Files of versions 0 to 2 hold the purchase date as a text "dd/M/yyyy";
// versions 0 and 1 lack the state, the invoice flag and the shop (they read as 0, 0, nil).
#include "platform/archive/Record.h"

// Archive order (slots 1..23).
#define MATERIEL_FIELDS(X)                                                                                             \
    X(String, matosNo, setMatosNo, 0)                                                                                  \
    X(String, typeMatos, setTypeMatos, 0)                                                                              \
    X(String, marqueMatos, setMarqueMatos, 0)                                                                          \
    X(String, serieMatos, setSerieMatos, 0)                                                                            \
    X(Date, dateAchat, setDateAchat, 0)                                                                                \
    X(Int, quantiteMatos, setQuantiteMatos, 0)                                                                         \
    X(String, prixMatos, setPrixMatos, 0)                                                                              \
    X(Date, lastRevision, setLastRevision, 0)                                                                          \
    X(Date, nextRevision, setNextRevision, 0)                                                                          \
    X(String, firstRequalification, setFirstRequalification, 0)                                                        \
    X(Date, nextRequalification, setNextRequalification, 0)                                                            \
    X(Int, noInspection, setNoInspection, 0)                                                                           \
    X(Int, bloc, setBloc, 0)                                                                                           \
    X(Int, tiv, setTiv, 0)                                                                                             \
    X(String, noTIV, setNoTIV, 0)                                                                                      \
    X(String, nomTIV, setNomTIV, 0)                                                                                    \
    X(Float, capaciteBloc, setCapaciteBloc, 0)                                                                         \
    X(Int, pressionService, setPressionService, 0)                                                                     \
    X(Int, pressionEpreuve, setPressionEpreuve, 0)                                                                     \
    X(String, notesMatos, setNotesMatos, 0)                                                                            \
    X(Int, equipState, setEquipState, 2)                                                                               \
    X(Int, factureMatos, setFactureMatos, 2)                                                                           \
    X(String, lieuAchatMatos, setLieuAchatMatos, 2)

// The purchase date as an old file held it: read, never written (so no part of what a written
// card must read back alike).
#define MATERIEL_LOCAL_FIELDS(X) X(String, dateAchatMatos, setDateAchatMatos, 0)

class Materiel : public tav::Record {
    TAV_RECORD(Materiel)
    TAV_FIELDS(MATERIEL_FIELDS)
    TAV_FIELDS(MATERIEL_LOCAL_FIELDS)

public:
    // An old file's purchase-date text "dd/M/yyyy" as that local date at 00:00; nil when the
    // text does not parse.
    static tav::Date dateFromOldPurchaseText(const QString& text);

protected:
    bool decodeOlderField(tav::Unarchiver& coder, const tav::Field& field, int storedVersion) override;
};
