#pragma once
// One card of the compressor maintenance log: one service of the breathing-air compressor.
// The compressor (brand, model, cumulative running time as typed), the service's date and
// running time (hour and minute of `temps`), the operations done as 0/1 switches with their
// codes (typeHuile 0 synthetic / 1 mineral, operationFiltre 0 cleaning / 1 replacement,
// intSoupape 0 verification / 1 re-calibration), four air analyses (-1 = not measured;
// anCO2Unit and anCOUnit 0 ml/m3 / 1 ppm) and remarks.
//
// Class version 1, one layout: every stored version reads alike.
#include "platform/archive/Record.h"

// Archive order = list order.
#define COMPRESSEUR_FIELDS(X) \
    X(String, marque, setMarque, 0) \
    X(String, modele, setModele, 0) \
    X(String, cumulTemps, setCumulTemps, 0) \
    X(Date, date, setDate, 0) \
    X(Date, temps, setTemps, 0) \
    X(Int, vidange, setVidange, 0) \
    X(Int, typeHuile, setTypeHuile, 0) \
    X(Int, filtreAir, setFiltreAir, 0) \
    X(Int, operationFiltre, setOperationFiltre, 0) \
    X(Int, cartouche, setCartouche, 0) \
    X(Int, charbon, setCharbon, 0) \
    X(Int, alumine, setAlumine, 0) \
    X(Int, tamis, setTamis, 0) \
    X(Int, depoussierage, setDepoussierage, 0) \
    X(Int, controles, setControles, 0) \
    X(Int, soupapes, setSoupapes, 0) \
    X(Int, intSoupape, setIntSoupape, 0) \
    X(Float, anHuile, setAnHuile, 0) \
    X(Float, anCO2, setAnCO2, 0) \
    X(Float, anCO, setAnCO, 0) \
    X(Float, anH2O, setAnH2O, 0) \
    X(Int, anCO2Unit, setAnCO2Unit, 0) \
    X(Int, anCOUnit, setAnCOUnit, 0) \
    X(String, notes, setNotes, 0)

class Compresseur : public tav::Record {
    TAV_RECORD(Compresseur)
    TAV_FIELDS(COMPRESSEUR_FIELDS)
};
