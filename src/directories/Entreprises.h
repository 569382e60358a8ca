#pragma once
// One card of the firm address book: a firm with its postal address, phone, fax, e-mail and
// web addresses, activity (normally a word of the activity pick list), rating 0..5 (0 not
// rated), date of last update, weekly opening hours (four strings a day: start and end of two
// ranges, Monday to Sunday) and remarks.
//
// Class version 3. The list below is the archive order, which differs from the order of the
// form: email and url come before activite, miseAJour before the hours, cotation last.
// codePostal is text since version 2 (leading zeros kept); older files hold an integer.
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
    X(String, horaireLundi_1, setHoraireLundi_1, 0) \
    X(String, horaireLundi_2, setHoraireLundi_2, 0) \
    X(String, horaireLundi_3, setHoraireLundi_3, 0) \
    X(String, horaireLundi_4, setHoraireLundi_4, 0) \
    X(String, horaireMardi_1, setHoraireMardi_1, 0) \
    X(String, horaireMardi_2, setHoraireMardi_2, 0) \
    X(String, horaireMardi_3, setHoraireMardi_3, 0) \
    X(String, horaireMardi_4, setHoraireMardi_4, 0) \
    X(String, horaireMercredi_1, setHoraireMercredi_1, 0) \
    X(String, horaireMercredi_2, setHoraireMercredi_2, 0) \
    X(String, horaireMercredi_3, setHoraireMercredi_3, 0) \
    X(String, horaireMercredi_4, setHoraireMercredi_4, 0) \
    X(String, horaireJeudi_1, setHoraireJeudi_1, 0) \
    X(String, horaireJeudi_2, setHoraireJeudi_2, 0) \
    X(String, horaireJeudi_3, setHoraireJeudi_3, 0) \
    X(String, horaireJeudi_4, setHoraireJeudi_4, 0) \
    X(String, horaireVendredi_1, setHoraireVendredi_1, 0) \
    X(String, horaireVendredi_2, setHoraireVendredi_2, 0) \
    X(String, horaireVendredi_3, setHoraireVendredi_3, 0) \
    X(String, horaireVendredi_4, setHoraireVendredi_4, 0) \
    X(String, horaireSamedi_1, setHoraireSamedi_1, 0) \
    X(String, horaireSamedi_2, setHoraireSamedi_2, 0) \
    X(String, horaireSamedi_3, setHoraireSamedi_3, 0) \
    X(String, horaireSamedi_4, setHoraireSamedi_4, 0) \
    X(String, horaireDimanche_1, setHoraireDimanche_1, 0) \
    X(String, horaireDimanche_2, setHoraireDimanche_2, 0) \
    X(String, horaireDimanche_3, setHoraireDimanche_3, 0) \
    X(String, horaireDimanche_4, setHoraireDimanche_4, 0) \
    X(String, remarques, setRemarques, 0) \
    X(Int, cotation, setCotation, 3)

class Entreprises : public tav::Record {
    TAV_RECORD(Entreprises)
    TAV_FIELDS(ENTREPRISES_FIELDS)

protected:
    // Files of versions 0 and 1 hold the postal code as an integer ("i").
    bool decodeOlderField(tav::Unarchiver& coder, const tav::Field& field, int storedVersion) override;
};
