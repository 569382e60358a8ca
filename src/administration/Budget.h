#pragma once
// One card of the budget forecast: a priced service offered by a firm. The base line
// (quantite_0, prixUnitaire_0), four supplements (name, quantity, unit price), a sixth price
// line that is kept but enters neither the total nor the card, prepaid cards (prixDegressif
// 0/1; units and whole-card price for cards 1..4), the planned-expense flag, the firm, two
// ratings 0..5 (0 = not rated), the date of the last update and remarks. Prices are floats
// in the user's currency.
//
// Class version 1, one layout: every stored version reads alike.
#include "platform/archive/Record.h"

// Archive order = list order.
#define BUDGET_FIELDS(X) \
    X(String, prestation, setPrestation, 0) \
    X(Int, quantite_0, setQuantite_0, 0) \
    X(Int, quantite_1, setQuantite_1, 0) \
    X(Int, quantite_2, setQuantite_2, 0) \
    X(Int, quantite_3, setQuantite_3, 0) \
    X(Int, quantite_4, setQuantite_4, 0) \
    X(Int, quantite_5, setQuantite_5, 0) \
    X(Float, prixUnitaire_0, setPrixUnitaire_0, 0) \
    X(Float, prixUnitaire_1, setPrixUnitaire_1, 0) \
    X(Float, prixUnitaire_2, setPrixUnitaire_2, 0) \
    X(Float, prixUnitaire_3, setPrixUnitaire_3, 0) \
    X(Float, prixUnitaire_4, setPrixUnitaire_4, 0) \
    X(Float, prixUnitaire_5, setPrixUnitaire_5, 0) \
    X(String, supplement_1, setSupplement_1, 0) \
    X(String, supplement_2, setSupplement_2, 0) \
    X(String, supplement_3, setSupplement_3, 0) \
    X(String, supplement_4, setSupplement_4, 0) \
    X(Int, prixDegressif, setPrixDegressif, 0) \
    X(Int, unitesCarte_1, setUnitesCarte_1, 0) \
    X(Int, unitesCarte_2, setUnitesCarte_2, 0) \
    X(Int, unitesCarte_3, setUnitesCarte_3, 0) \
    X(Int, unitesCarte_4, setUnitesCarte_4, 0) \
    X(Float, prixCarte_1, setPrixCarte_1, 0) \
    X(Float, prixCarte_2, setPrixCarte_2, 0) \
    X(Float, prixCarte_3, setPrixCarte_3, 0) \
    X(Float, prixCarte_4, setPrixCarte_4, 0) \
    X(Int, prevDepense, setPrevDepense, 0) \
    X(String, entreprise, setEntreprise, 0) \
    X(Int, qualitePrix, setQualitePrix, 0) \
    X(Int, delai, setDelai, 0) \
    X(Date, miseAJour, setMiseAJour, 0) \
    X(String, notes, setNotes, 0)

class Budget : public tav::Record {
    TAV_RECORD(Budget)
    TAV_FIELDS(BUDGET_FIELDS)
};
