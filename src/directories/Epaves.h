#pragma once
// One card of the wreck directory: identity, build and engine, history, sinking, position,
// diving conditions, ratings, a photo and remarks of one wreck.
//
// Class version 5. The list below is the archive order (not the order a reader of the card
// would expect: the history strings added at version 5 come last). Codes: materiau 0 not
// given, 1 wood, 2 iron, 3 polyester, 4 concrete; propulsion 0 not given, 1 petrol, 2 diesel,
// 3 kerosene, 4 nuclear, 5 oars, 6 steam, 7 sail, 8 towed, 9 diesel-electric; inclinaison
// 0 not given, 1 none, 2 port, 3 starboard; gpsSystem 0 not given, 1 WGS84, 2 ED50 (a label,
// nothing converts); acces and localisation 0 not given, 1 easy, 2 medium, 3 difficult;
// interet and technicite 0 not rated, 1..5. Lengths and depths of -1 mean "not given".
// The photo holds the picture file's own bytes (a chosen JPEG stays JPEG).
#include "platform/archive/Record.h"

#define EPAVES_FIELDS(X) \
    X(String, nom, setNom, 0) \
    X(String, type, setType, 0) \
    X(String, immatriculation, setImmatriculation, 0) \
    X(String, nationalite, setNationalite, 0) \
    X(Float, longueur, setLongueur, 0) \
    X(Float, largeur, setLargeur, 0) \
    X(Int, materiau, setMateriau, 0) \
    X(Int, jauge, setJauge, 0) \
    X(Int, propulsion, setPropulsion, 0) \
    X(String, dateConstruction, setDateConstruction, 0) \
    X(String, lieuConstruction, setLieuConstruction, 0) \
    X(String, dateNaufrage, setDateNaufrage, 0) \
    X(String, causeNaufrage, setCauseNaufrage, 0) \
    X(Float, pointHaut, setPointHaut, 0) \
    X(Float, pointBas, setPointBas, 0) \
    X(Int, orientationSwitch, setOrientationSwitch, 3) \
    X(Int, orientation, setOrientation, 0) \
    X(Int, inclinaison, setInclinaison, 0) \
    X(Date, dateVisite, setDateVisite, 0) \
    X(Int, aVisiter, setAVisiter, 2) \
    X(String, lieu, setLieu, 0) \
    X(String, site, setSite, 0) \
    X(String, pays, setPays, 0) \
    X(String, gps, setGps, 0) \
    X(Int, gpsSystem, setGpsSystem, 0) \
    X(Int, acces, setAcces, 0) \
    X(Int, accesBord, setAccesBord, 0) \
    X(Int, localisation, setLocalisation, 0) \
    X(Int, interet, setInteret, 0) \
    X(Int, technicite, setTechnicite, 0) \
    X(String, relevement1, setRelevement1, 0) \
    X(String, relevement2, setRelevement2, 0) \
    X(String, relevement3, setRelevement3, 0) \
    X(Image, photo, setPhoto, 0) \
    X(String, notes, setNotes, 0) \
    X(String, typeMachine, setTypeMachine, 5) \
    X(String, puissance, setPuissance, 5) \
    X(String, natureFond, setNatureFond, 5) \
    X(String, nomsPrecedents, setNomsPrecedents, 5) \
    X(String, armateur, setArmateur, 5) \
    X(String, ports, setPorts, 5) \
    X(String, capitaine, setCapitaine, 5) \
    X(String, equipage, setEquipage, 5) \
    X(String, chargement, setChargement, 5) \
    X(String, provenance, setProvenance, 5) \
    X(String, destination, setDestination, 5) \
    X(Date, miseAJour, setMiseAJour, 5)

class Epaves : public tav::Record {
    TAV_RECORD(Epaves)
    TAV_FIELDS(EPAVES_FIELDS)

protected:
    // Files before version 5 lack the eleven history strings: they read as "", not nil.
    void prepareForDecoding(int storedVersion) override;
    // Files before version 4 hold the length and beam as integers ("i").
    bool decodeOlderField(tav::Unarchiver& coder, const tav::Field& field, int storedVersion) override;
};
