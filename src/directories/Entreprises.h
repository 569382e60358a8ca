#pragma once
// One card of the firm address book: a firm with its postal address, phone, fax, e-mail and
// web addresses, activity (normally a word of the activity pick list), rating 0..5 (0 not
// rated), date of last update, weekly opening hours (four strings a day: start and end of two
// ranges, Monday to Sunday) and remarks.
//
// Class version 3. The list below is the archive order, which differs from the order of the
// form: email and url come before activite, miseAJour before the hours, cotation last.
// codePostal is text since version 2 (leading zeros kept); older files hold an integer.
#include "directories/OpeningHours.h"
#include "platform/archive/Record.h"

#define ENTREPRISES_FIELDS(X) \
    X(String, entreprise, setEntreprise, 0) \
    X(String, adresse, setAdresse, 0) \
    X(String, codePostal, setCodePostal, 0) \
    X(String, ville, setVille, 0) \
    X(String, pays, setPays, 0) \
    X(String, telephone, setTelephone, 0) \
    X(String, fax, setFax, 0) \
    X(String, email, setEmail, 0) \
    X(String, url, setUrl, 0) \
    X(String, activite, setActivite, 0) \
    X(Date, miseAJour, setMiseAJour, 0) \
    OPENING_HOURS_FIELDS(X) \
    X(String, remarques, setRemarques, 0) \
    X(Int, cotation, setCotation, 3)

class Entreprises : public tav::Record {
    TAV_RECORD(Entreprises)
    TAV_FIELDS(ENTREPRISES_FIELDS)

protected:
    // Files of versions 0 and 1 hold the postal code as an integer ("i").
    bool decodeOlderField(tav::Unarchiver& coder, const tav::Field& field, int storedVersion) override;
};
