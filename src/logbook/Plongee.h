#pragma once
// One dive of the logbook, a record of the archive layer. Its fields are listed once below;
// that list drives the archive (class version 25, with the branches for older files),
// key-value access by field name (table columns, sorting, find, exports) and the typed
// accessors. The series setters keep their own copy (the arrays are implicitly shared), a nil
// series reads as an empty one, and a nil string stays apart from "".
#include "logbook/PlongeeTypes.h"
#include "platform/archive/Record.h"

#include <memory>
#include <vector>

// Archive order. The six level depths travel as the bit patterns of their floats, under "i";
// fields absent from older files are left at 0.
#define PLONGEE_FIELDS(X) \
    X(Numbers, profilProfondeur, setProfilProfondeur, 0) \
    X(Numbers, ASC_Flag, setASC_Flag, 0) \
    X(Numbers, SLOW_Flag, setSLOW_Flag, 0) \
    X(Numbers, SURF_Flag, setSURF_Flag, 0) \
    X(Numbers, CEIL_Flag, setCEIL_Flag, 0) \
    X(Numbers, GAZ_Flag, setGAZ_Flag, 0) \
    X(Numbers, PRESS_Data, setPRESS_Data, 0) \
    X(Int, noPlongee, setNoPlongee, 0) \
    X(Int, coeff, setCoeff, 0) \
    X(Int, pmBm, setPmBm, 0) \
    X(Date, date, setDate, 0) \
    X(String, lieu, setLieu, 0) \
    X(String, site, setSite, 0) \
    X(String, pays, setPays, 0) \
    X(String, countryCode, setCountryCode, 0) \
    X(String, gps, setGps, 0) \
    X(Int, gpsSystem, setGpsSystem, 0) \
    X(String, partenaires, setPartenaires, 0) \
    X(String, epaves, setEpaves, 0) \
    X(String, structure, setStructure, 0) \
    X(String, bateau, setBateau, 0) \
    X(String, surface, setSurface, 0) \
    X(Date, heure, setHeure, 0) \
    X(Float, profondeur, setProfondeur, 0) \
    X(Int, temps, setTemps, 0) \
    X(Int, altitude, setAltitude, 0) \
    X(Int, deco, setDeco, 0) \
    X(Int, deco_TTS, setDeco_TTS, 24) \
    X(Int, deco_Level_3_sw, setDeco_Level_3_sw, 0) \
    X(Int, deco_Level_2_sw, setDeco_Level_2_sw, 0) \
    X(Int, deco_Level_1_sw, setDeco_Level_1_sw, 0) \
    X(Int, deco_Level_4_sw, setDeco_Level_4_sw, 0) \
    X(Int, deco_Level_5_sw, setDeco_Level_5_sw, 0) \
    X(Int, deco_Level_6_sw, setDeco_Level_6_sw, 25) \
    X(Int, decoO2_Level_1, setDecoO2_Level_1, 0) \
    X(Int, decoO2_Level_2, setDecoO2_Level_2, 0) \
    X(Int, decoO2_Level_3, setDecoO2_Level_3, 0) \
    X(Int, decoO2_Level_4, setDecoO2_Level_4, 0) \
    X(Int, decoO2_Level_5, setDecoO2_Level_5, 0) \
    X(Int, decoO2_Level_6, setDecoO2_Level_6, 25) \
    X(Int, decoHe_Level_1, setDecoHe_Level_1, 0) \
    X(Int, decoHe_Level_2, setDecoHe_Level_2, 0) \
    X(Int, decoHe_Level_3, setDecoHe_Level_3, 0) \
    X(Int, decoHe_Level_4, setDecoHe_Level_4, 0) \
    X(Int, decoHe_Level_5, setDecoHe_Level_5, 0) \
    X(Int, decoHe_Level_6, setDecoHe_Level_6, 25) \
    X(FloatAsInt, decoDepth_Level_1, setDecoDepth_Level_1, 0) \
    X(FloatAsInt, decoDepth_Level_2, setDecoDepth_Level_2, 0) \
    X(FloatAsInt, decoDepth_Level_3, setDecoDepth_Level_3, 0) \
    X(FloatAsInt, decoDepth_Level_4, setDecoDepth_Level_4, 0) \
    X(FloatAsInt, decoDepth_Level_5, setDecoDepth_Level_5, 0) \
    X(FloatAsInt, decoDepth_Level_6, setDecoDepth_Level_6, 25) \
    X(Int, decoTime_Level_1, setDecoTime_Level_1, 0) \
    X(Int, decoTime_Level_2, setDecoTime_Level_2, 0) \
    X(Int, decoTime_Level_3, setDecoTime_Level_3, 0) \
    X(Int, decoTime_Level_4, setDecoTime_Level_4, 0) \
    X(Int, decoTime_Level_5, setDecoTime_Level_5, 0) \
    X(Int, decoTime_Level_6, setDecoTime_Level_6, 25) \
    X(Int, volPony1, setVolPony1, 0) \
    X(Int, volPony2, setVolPony2, 0) \
    X(Int, volPony3, setVolPony3, 0) \
    X(Int, pressDepartPony1, setPressDepartPony1, 0) \
    X(Int, pressDepartPony2, setPressDepartPony2, 0) \
    X(Int, pressDepartPony3, setPressDepartPony3, 0) \
    X(Int, pressFinPony1, setPressFinPony1, 0) \
    X(Int, pressFinPony2, setPressFinPony2, 0) \
    X(Int, pressFinPony3, setPressFinPony3, 0) \
    X(Int, volBailout1, setVolBailout1, 0) \
    X(Int, volBailout2, setVolBailout2, 0) \
    X(Int, pressDepartBailout1, setPressDepartBailout1, 0) \
    X(Int, pressDepartBailout2, setPressDepartBailout2, 0) \
    X(Int, pressFinBailout1, setPressFinBailout1, 0) \
    X(Int, pressFinBailout2, setPressFinBailout2, 0) \
    X(Int, O2Bailout1, setO2Bailout1, 0) \
    X(Int, O2Bailout2, setO2Bailout2, 0) \
    X(Int, HeBailout1, setHeBailout1, 0) \
    X(Int, HeBailout2, setHeBailout2, 0) \
    X(Int, alliageBloc, setAlliageBloc, 0) \
    X(Int, volumeBloc, setVolumeBloc, 0) \
    X(Int, pressionBloc, setPressionBloc, 0) \
    X(Int, pressionDepart, setPressionDepart, 0) \
    X(Int, pressionFin, setPressionFin, 0) \
    X(Int, gaz, setGaz, 0) \
    X(Float, flow, setFlow, 0) \
    X(Int, o2Mix, setO2Mix, 0) \
    X(Int, heMix, setHeMix, 0) \
    X(Int, alliageBloc_2, setAlliageBloc_2, 0) \
    X(Int, volumeBloc_2, setVolumeBloc_2, 0) \
    X(Int, pressionBloc_2, setPressionBloc_2, 0) \
    X(Int, pressionDepart_2, setPressionDepart_2, 0) \
    X(Int, pressionFin_2, setPressionFin_2, 0) \
    X(Int, gaz_2, setGaz_2, 0) \
    X(Int, o2Mix_2, setO2Mix_2, 0) \
    X(Int, heMix_2, setHeMix_2, 0) \
    X(Int, ppO2, setPpO2, 0) \
    X(Int, lowSetpoint, setLowSetpoint, 25) \
    X(String, decoSoftName, setDecoSoftName, 0) \
    X(String, decoAlgoType, setDecoAlgoType, 0) \
    X(String, decoConservatism, setDecoConservatism, 0) \
    X(Int, highGF, setHighGF, 25) \
    X(Int, lowGF, setLowGF, 25) \
    X(String, runtime, setRuntime, 0) \
    X(Int, meteo, setMeteo, 0) \
    X(Int, ventSecteur, setVentSecteur, 0) \
    X(Int, ventForce, setVentForce, 0) \
    X(Int, visibilite, setVisibilite, 0) \
    X(Int, courant, setCourant, 0) \
    X(Int, typePlongee, setTypePlongee, 0) \
    X(Int, nocturne, setNocturne, 0) \
    X(Int, tempEau, setTempEau, 0) \
    X(Int, tempAir, setTempAir, 0) \
    X(Int, inoubliable, setInoubliable, 0) \
    X(Int, combinaison, setCombinaison, 0) \
    X(String, fabricant, setFabricant, 0) \
    X(String, ordinateur, setOrdinateur, 0) \
    X(String, serie, setSerie, 0) \
    X(Int, samplingRate, setSamplingRate, 0) \
    X(String, equip_1, setEquip_1, 0) \
    X(String, equip_2, setEquip_2, 0) \
    X(String, equip_3, setEquip_3, 0) \
    X(String, equip_4, setEquip_4, 0) \
    X(String, equip_5, setEquip_5, 0) \
    X(String, equip_6, setEquip_6, 0) \
    X(String, equip_7, setEquip_7, 0) \
    X(String, equip_8, setEquip_8, 0) \
    X(String, equip_9, setEquip_9, 0) \
    X(String, equip_10, setEquip_10, 0) \
    X(String, equip_11, setEquip_11, 0) \
    X(String, equip_12, setEquip_12, 0) \
    X(Int, rebreather, setRebreather, 0) \
    X(Float, lestage, setLestage, 0) \
    X(Int, configuration, setConfiguration, 0) \
    X(String, notes, setNotes, 0) \
    X(Int, difficulte, setDifficulte, 0)

// Never archived and never set by the program: 0 in every record.
#define PLONGEE_LOCAL_FIELDS(X) \
    X(Int, computerMode, setComputerMode, 0)

class Plongee : public tav::Record {
    TAV_RECORD(Plongee)
    TAV_FIELDS(PLONGEE_FIELDS)
    TAV_FIELDS(PLONGEE_LOCAL_FIELDS)

public:
    static constexpr int classVersion = 25;
    static constexpr int archivedFieldCount = 134;

    Plongee() = default;
    // Every field equal, the local ones too: floats bit for bit, nil strings apart from empty
    // ones.
    bool sameFieldsAs(const tav::Record& other) const override;

    // Never archived, no accessors: 0 in every record.
    int etranger = 0;
};

using PlongeePtr = std::shared_ptr<Plongee>;

namespace logbook {
// The logbook file: the archive of the array of dives, and back. On failure `dives` is
// unchanged and `error` says why.
QByteArray archiveDives(const std::vector<PlongeePtr>& dives);
bool unarchiveDives(const QByteArray& data, std::vector<PlongeePtr>* dives, QString* error);
} // namespace logbook
