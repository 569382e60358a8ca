#pragma once
// One card of the dive-structure address book: a diving club or dive centre with its contact
// details, kind (0 associative, 1 commercial, 2 not applicable), rating 0..5, date of last
// update, prices (a trial dive, five dives, six courses), weekly opening hours (four strings a
// day, Monday to Sunday), a number of dives and remarks.
//
// Archived at class version 0; its reader ignores the version, so every version reads alike.
#include "directories/OpeningHours.h"
#include "platform/archive/Record.h"

// Archive order.
#define STRUCTURES_FIELDS(X) \
    X(String, nom, setNom, 0) \
    X(Int, type, setType, 0) \
    X(String, affiliation, setAffiliation, 0) \
    X(String, gerant, setGerant, 0) \
    X(String, adresse, setAdresse, 0) \
    X(Int, codePostal, setCodePostal, 0) \
    X(String, ville, setVille, 0) \
    X(String, pays, setPays, 0) \
    X(String, telephone, setTelephone, 0) \
    X(String, portable, setPortable, 0) \
    X(String, fax, setFax, 0) \
    X(String, url, setUrl, 0) \
    X(String, email, setEmail, 0) \
    X(Int, cotation, setCotation, 0) \
    X(Date, miseAJour, setMiseAJour, 0) \
    X(String, plongee_1, setPlongee_1, 0) \
    X(String, plongee_2, setPlongee_2, 0) \
    X(String, plongee_3, setPlongee_3, 0) \
    X(String, plongee_4, setPlongee_4, 0) \
    X(String, plongee_5, setPlongee_5, 0) \
    X(Float, bapteme, setBapteme, 0) \
    X(Float, prix_1, setPrix_1, 0) \
    X(Float, prix_2, setPrix_2, 0) \
    X(Float, prix_3, setPrix_3, 0) \
    X(Float, prix_4, setPrix_4, 0) \
    X(Float, prix_5, setPrix_5, 0) \
    X(String, formation_1, setFormation_1, 0) \
    X(String, formation_2, setFormation_2, 0) \
    X(String, formation_3, setFormation_3, 0) \
    X(String, formation_4, setFormation_4, 0) \
    X(String, formation_5, setFormation_5, 0) \
    X(String, formation_6, setFormation_6, 0) \
    X(Float, prixForm_1, setPrixForm_1, 0) \
    X(Float, prixForm_2, setPrixForm_2, 0) \
    X(Float, prixForm_3, setPrixForm_3, 0) \
    X(Float, prixForm_4, setPrixForm_4, 0) \
    X(Float, prixForm_5, setPrixForm_5, 0) \
    X(Float, prixForm_6, setPrixForm_6, 0) \
    OPENING_HOURS_FIELDS(X) \
    X(Int, nbPlongees, setNbPlongees, 0) \
    X(String, remarques, setRemarques, 0)

class Structures : public tav::Record {
    TAV_RECORD(Structures)
    TAV_FIELDS(STRUCTURES_FIELDS)
};
